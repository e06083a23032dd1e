// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "connection.h"

#include "xcb_reply.h"

namespace runtime::x11 {

// The root is taken from the first screen in the server's setup data.
Connection::Connection(xcb_connection_t* c)
    : c_(c)
    , root_(xcb_setup_roots_iterator(xcb_get_setup(c)).data->root)
    , atoms_(c)
{
}

// Reads at most 1024 32-bit units from the start of the property, without deleting it, filtered by
// type.
std::vector<uint32_t> Connection::cardinals(xcb_window_t w, xcb_atom_t property, xcb_atom_t type) const
{
    return propertyValues(xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, property, type, 0, 1024), nullptr));
}

void Connection::sendToRoot(const xcb_client_message_event_t& event) const
{
    // The mask lets the window manager, which selects substructure redirect on the root, receive
    // the message; propagation is off.
    xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
        reinterpret_cast<const char*>(&event));
}

void Connection::keepOffTaskbar(xcb_window_t w) const
{
    const xcb_atom_t states[] = {atoms_.skipTaskbar, atoms_.skipPager};
    // Replace mode: any other entries in the window's _NET_WM_STATE are overwritten by exactly
    // these two 32-bit atoms.
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, atoms_.wmState, XCB_ATOM_ATOM, 32, 2, states);
}

std::optional<QPoint> Connection::rootPositionIfFramed(xcb_window_t w) const
{
    // A failed query, or a window whose parent is still the root, so not yet in a frame, gives no
    // position.
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr));
    if (!tree || tree->parent == root_)
        return std::nullopt;
    // Translating the window's (0,0) into root coordinates gives where its client area's corner
    // lies on the root.
    Reply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, w, root_, 0, 0), nullptr));
    if (!at)
        return std::nullopt;
    return QPoint(at->dst_x, at->dst_y);
}

} // namespace runtime::x11
