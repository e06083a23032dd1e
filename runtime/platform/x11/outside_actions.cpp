// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "outside_actions.h"

#include "connection.h"
#include "placement.h"

#include <QMetaObject>

#include <algorithm>

namespace runtime::x11 {

// Both references are kept for the object's life, so the connection and the placement must outlive
// it.
OutsideActions::OutsideActions(const Connection& x, Placement& placement)
    : x_(x)
    , placement_(placement)
{
}

void OutsideActions::destroyed(xcb_window_t w)
{
    // take yields a window only while its widget is alive, and only then drops the window from the
    // shown ones.
    QPointer<QWidget> window = placement_.take(w);
    if (!window)
        return;
    // The close is queued so that it runs outside event handling; by then the widget may be gone,
    // hidden or given a new native window, and each check skips the close in that case.
    QMetaObject::invokeMethod(window, [window, w] {
        if (window && window->isVisible() && xcb_window_t(window->internalWinId()) == w)
            window->close();
    }, Qt::QueuedConnection);
}

void OutsideActions::stateChanged(xcb_window_t w)
{
    const Atoms& atoms = x_.atoms();
    // Only shown windows are rolled down, and nothing is done when the shaded atom is not known.
    if (!placement_.isShown(w) || atoms.shaded == XCB_ATOM_NONE)
        return;
    const auto states = x_.cardinals(w, atoms.wmState, XCB_ATOM_ATOM);
    if (std::find(states.begin(), states.end(), atoms.shaded) == states.end())
        return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = w;
    event.type = atoms.wmState;
    event.data.data32[0] = 0; // remove
    event.data.data32[1] = atoms.shaded;
    // The third field stays zero, so no second state is named.
    event.data.data32[3] = 1; // asked by an application
    x_.sendToRoot(event);
    x_.flush();
}

} // namespace runtime::x11
