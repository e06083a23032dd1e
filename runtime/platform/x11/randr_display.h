// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform.h"

#include <functional>
#include <optional>

namespace runtime::x11 {

class Connection;

// The primary display with its size exact: the toolkit rounds a display's
// size in device-independent pixels, the server knows it in device pixels.
// Asked again only when the toolkit sees the displays change.
class RandrDisplay {
public:
    explicit RandrDisplay(const Connection& x);

    Display primary(const std::function<Display()>& fromToolkit) const;

private:
    std::optional<QRect> monitorAt(QPoint corner) const;

    const Connection& x_;
    mutable std::optional<Display> primary_;
};

} // namespace runtime::x11
