// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "atoms.h"

#include "xcb_reply.h"

#include <cstring>
#include <iterator>

namespace runtime::x11 {

// Every intern request is sent before any reply is read, so the eleven names cost one round trip
// rather than eleven.
Atoms::Atoms(xcb_connection_t* c)
{
    const char* names[] = {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
        "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS",
        "_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_WM_STATE_SHADED",
        "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "WM_STATE"};
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i)
        cookies[i] = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    // Must list the fields in the same order as names; the shared index pairs each reply with its
    // field.
    xcb_atom_t* out[] = {&wmState, &skipTaskbar, &skipPager, &requestFrame, &frameExtents,
        &supported, &check, &shaded, &windowType, &typeNormal, &icccmState};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        // A failed request, whose error is not collected, leaves that atom as XCB_ATOM_NONE.
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookies[i], nullptr));
        *out[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
}

} // namespace runtime::x11
