// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <xcb/xcb.h>

namespace runtime::x11 {

class Connection;
class Placement;

// What the window manager or another client does to a shown window that
// would leave the child without a usable screen, undone.
class OutsideActions {
public:
    OutsideActions(const Connection& x, Placement& placement);

    // A window destroyed by another client (xdotool windowclose, a session
    // tool) is closed as by its close box: its screen is unloaded, and with
    // no screen left the program ends.
    void destroyed(xcb_window_t w);
    // A window the manager has shaded (openbox rolls it up to its title bar
    // at a turn of the mouse wheel) is rolled down again, as a minimised one
    // is put back: the child would see a screen without its controls.
    void stateChanged(xcb_window_t w);

private:
    const Connection& x_;
    Placement& placement_;
};

} // namespace runtime::x11
