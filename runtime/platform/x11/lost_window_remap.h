// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <xcb/xcb.h>

#include <functional>

class QWidget;

namespace runtime::x11 {

class Connection;

// Under XWayland weston 14, busy, now and then takes a window mapped as
// another of the program's goes and never shows it nor gives it the focus:
// the child would see no window at all. Such a window, still without the
// focus after a while, with no other window holding it and untouched by the
// window manager, is mapped again: to the compositor a new window, with a
// new surface from XWayland.
//
// A window the manager has taken in hand (framed it, told its frame or set
// its state) is not lost, only not focused: GNOME Shell's overview, open
// while a screen changes, keeps the focus. Mapped again there, mutter would
// put it back where its frame had been, its title bar's height higher each
// time.
class LostWindowRemap {
public:
    explicit LostWindowRemap(const Connection& x);

    // The window was just mapped; placeAgain places it as at its first show.
    void watch(QWidget* window, const std::function<void()>& placeAgain);

private:
    void mapAgainIfLost(QWidget* window, const std::function<void()>& placeAgain, int tries);
    // Whether some window has the keyboard focus, rather than none or
    // whichever is under the pointer.
    bool focusHeld() const;
    bool takenInHand(xcb_window_t w) const;

    const Connection& x_;
};

} // namespace runtime::x11
