// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "randr_display.h"

#include "connection.h"
#include "display_watcher.h"
#include "xcb_reply.h"

#include <xcb/randr.h>

namespace runtime::x11 {

RandrDisplay::RandrDisplay(const Connection& x)
    : x_(x)
{
    // Dropping the cached display makes the next call ask the server again.
    onDisplaysChanged(DisplayListener::Forgets, [this] { primary_.reset(); });
}

Display RandrDisplay::primary(const std::function<Display()>& fromToolkit) const
{
    // Computed once and kept in a mutable member, since primary is const.
    if (!primary_) {
        Display d = fromToolkit();
        // A monitor matches only when its top-left corner equals the toolkit's origin exactly;
        // with no match the toolkit's own rectangle is kept.
        if (auto exact = monitorAt(d.origin))
            d.native = *exact;
        primary_ = d;
    }
    return *primary_;
}

std::optional<QRect> RandrDisplay::monitorAt(QPoint corner) const
{
    xcb_connection_t* c = x_.raw();
    Reply<xcb_randr_get_monitors_reply_t> r(
        xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, x_.root(), 1), nullptr));
    // A failed request counts as no matching monitor.
    if (!r)
        return std::nullopt;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(r.p); it.rem; xcb_randr_monitor_info_next(&it))
        if (it.data->x == corner.x() && it.data->y == corner.y())
            return QRect(it.data->x, it.data->y, it.data->width, it.data->height);
    return std::nullopt;
}

} // namespace runtime::x11
