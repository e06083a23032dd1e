// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "event_router.h"
#include "placement_rules.h"

#include <functional>
#include <optional>

namespace runtime::x11 {

class Connection;

// What the running window manager supports, and whether the X server is
// XWayland. Read again whenever the root window says the manager has
// changed (a manager may come or go while the program runs).
class WmSupport final : public WindowListener {
public:
    explicit WmSupport(const Connection& x);

    Support support() const;
    bool answersBeforeMap() const { return support().answersBeforeMap; }
    bool xwayland() const { return xwayland_; }
    // Whatever was learnt about the manager before it changed is forgotten.
    void onManagerChanged(std::function<void()> forget) { managerChanged_ = std::move(forget); }

    void propertyChanged(const xcb_property_notify_event_t& change) override;

private:
    const Connection& x_;
    const bool xwayland_;
    mutable std::optional<Support> support_;
    std::function<void()> managerChanged_;
};

} // namespace runtime::x11
