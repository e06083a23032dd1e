// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace runtime::x11 {

class Connection;

// Under XWayland weston 14, busy, now and then frames a window mapped as
// another of the program's goes and never draws it nor gives it the focus:
// the child would see no window at all. Such a window, still without the
// focus after a while and with no other window holding it, is mapped again:
// to the compositor a new window, with a new surface from XWayland.
class LostWindowRemap {
public:
    explicit LostWindowRemap(const Connection& x);

    // The window was just mapped.
    void watch(QWidget* window);

private:
    void mapAgainIfLost(QWidget* window, int tries);
    // Whether some window has the keyboard focus, rather than none or
    // whichever is under the pointer.
    bool focusHeld() const;

    const Connection& x_;
};

} // namespace runtime::x11
