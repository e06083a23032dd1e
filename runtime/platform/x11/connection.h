// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "atoms.h"

#include <QPoint>

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace runtime::x11 {

// The toolkit's connection to the X server, its root window and atoms, and
// the few requests more than one part of the platform makes.
class Connection {
public:
    explicit Connection(xcb_connection_t* c);

    xcb_connection_t* raw() const { return c_; }
    xcb_window_t root() const { return root_; }
    const Atoms& atoms() const { return atoms_; }

    std::vector<uint32_t> cardinals(xcb_window_t w, xcb_atom_t property, xcb_atom_t type) const;
    // Sent as the window manager wants requests about managed windows.
    void sendToRoot(const xcb_client_message_event_t& event) const;
    // Off the taskbar and the pager, asked before the first map.
    void keepOffTaskbar(xcb_window_t w) const;
    // None while the window is not in a frame (still a child of the root).
    std::optional<QPoint> rootPositionIfFramed(xcb_window_t w) const;
    void flush() const { xcb_flush(c_); }

private:
    xcb_connection_t* c_;
    xcb_window_t root_;
    Atoms atoms_;
};

} // namespace runtime::x11
