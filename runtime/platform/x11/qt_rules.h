// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "placement_rules.h"

#include <QMargins>
#include <QPoint>

namespace runtime::x11 {

// Between the toolkit's types and the rules' plain ones.
inline Margins toMargins(const QMargins& m)
{
    return {m.left(), m.top(), m.right(), m.bottom()};
}

inline QMargins toQMargins(const Margins& m)
{
    return {m.left, m.top, m.right, m.bottom};
}

inline Point toPoint(const QPoint& p)
{
    return {p.x(), p.y()};
}

inline QPoint toQPoint(const Point& p)
{
    return {p.x, p.y};
}

} // namespace runtime::x11
