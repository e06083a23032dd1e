// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lost_window_remap.h"

#include "connection.h"
#include "xcb_reply.h"

#include <QTimer>
#include <QWidget>

namespace runtime::x11 {
namespace {

// How long a window may go without the focus before it is taken for lost
// and mapped again, and how many times.
constexpr int kLostAfterMs = 1000;
constexpr int kMapTries = 3;

} // namespace

LostWindowRemap::LostWindowRemap(const Connection& x)
    : x_(x)
{
}

void LostWindowRemap::watch(QWidget* window, const std::function<void()>& placeAgain)
{
    mapAgainIfLost(window, placeAgain, kMapTries);
}

void LostWindowRemap::mapAgainIfLost(QWidget* window, const std::function<void()>& placeAgain, int tries)
{
    QTimer::singleShot(kLostAfterMs, window, [this, window, placeAgain, tries] {
        const auto w = xcb_window_t(window->internalWinId());
        if (!w || !window->isVisible() || window->isActiveWindow() || focusHeld() || takenInHand(w))
            return;
        // Withdrawn, the window is mapped as at its first show: placed, and
        // off the taskbar and the pager (a manager clears that state on
        // withdrawal).
        xcb_unmap_window(x_.raw(), w);
        placeAgain();
        x_.keepOffTaskbar(w);
        xcb_map_window(x_.raw(), w);
        x_.flush();
        if (tries > 1)
            mapAgainIfLost(window, placeAgain, tries - 1);
    });
}

bool LostWindowRemap::focusHeld() const
{
    xcb_connection_t* c = x_.raw();
    Reply<xcb_get_input_focus_reply_t> r(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return r && r->focus != XCB_NONE && r->focus != XCB_INPUT_FOCUS_POINTER_ROOT && r->focus != x_.root();
}

bool LostWindowRemap::takenInHand(xcb_window_t w) const
{
    const Atoms& atoms = x_.atoms();
    return x_.rootPositionIfFramed(w) || !x_.cardinals(w, atoms.frameExtents, XCB_ATOM_CARDINAL).empty()
        || !x_.cardinals(w, atoms.icccmState, atoms.icccmState).empty();
}

} // namespace runtime::x11
