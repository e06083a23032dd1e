// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "probe.h"

#include "connection.h"
#include "frame_extents.h"
#include "placement.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <utility>

namespace runtime::x11 {

Probe::Probe(const Connection& x, Placement& placement, FrameExtents& frames)
    : x_(x)
    , placement_(placement)
    , frames_(frames)
{
}

void Probe::start(std::function<void()> then)
{
    // Every caller is queued; a start while a probe is up only waits for that probe.
    waiting_.push_back(std::move(then));
    if (probe_)
        return;
    xcb_connection_t* c = x_.raw();
    // The probe gets a fresh id on each start; a 64 by 64 window under the root, selecting
    // configure and property events, so that its move and its frame reach the event handlers like
    // a shown window's.
    probe_ = xcb_generate_id(c);
    const QPoint at(-8000, -8000);
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe_, x_.root(), int16_t(at.x()), int16_t(at.y()), 64, 64, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    // The other size-hint fields stay zero.
    uint32_t sizeHints[18] = {1 | 4, uint32_t(at.x()), uint32_t(at.y())}; // USPosition, PPosition
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, probe_, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
        18, sizeHints);
    const uint32_t hints[9] = {1 | 2, 0, 3}; // no input, iconic
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, probe_, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
    x_.keepOffTaskbar(probe_);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, probe_, x_.atoms().windowType, XCB_ATOM_ATOM, 32, 1,
        &x_.atoms().typeNormal);
    xcb_map_window(c, probe_);
    x_.flush();
    // Registered with no widget and a no-op placeAgain, with its asked position as the request, so
    // Placement learns the landing from it as from a real window.
    placement_.shown(probe_, {nullptr, [] { }, QMargins(), at});
    QTimer::singleShot(kFrameWaitMs, qApp, [this] { end(); });
}

void Probe::end()
{
    // Whichever of the learning or the timer ends it first does the work; a later call finds no
    // probe and does nothing.
    if (!probe_)
        return;
    placement_.forget(probe_);
    frames_.forgetRead(probe_);
    xcb_destroy_window(x_.raw(), probe_);
    x_.flush();
    gone_ = std::exchange(probe_, XCB_NONE);
    // The probe counts as done whether the manager's way was learnt or the wait ran out.
    probed_ = true;
    // Queued, so the callers run after end has returned and the probe's state is settled.
    for (auto& call : std::exchange(waiting_, {}))
        QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection);
}

} // namespace runtime::x11
