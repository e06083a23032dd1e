// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wm_support.h"

#include "connection.h"
#include "xcb_reply.h"

#include <QByteArray>
#include <QtGlobal>

namespace runtime::x11 {
namespace {

// The server says so (Xwayland 23 and later) or the session does.
bool serverIsXWayland(xcb_connection_t* c)
{
    // The environment is checked first, so the server is asked only when it gives no answer.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland")
        return true;
    // sizeof counts the closing null byte, hence the minus one.
    static constexpr char name[] = "XWAYLAND";
    Reply<xcb_query_extension_reply_t> r(
        xcb_query_extension_reply(c, xcb_query_extension(c, sizeof name - 1, name), nullptr));
    // A failed request counts as not XWayland.
    return r && r->present;
}

} // namespace

WmSupport::WmSupport(const Connection& x)
    : x_(x)
    , xwayland_(serverIsXWayland(x.raw()))
{
}

Support WmSupport::support() const
{
    // The answer is cached until propertyChanged drops it.
    if (!support_) {
        xcb_connection_t* c = x_.raw();
        const Atoms& atoms = x_.atoms();
        // Both asked at once: one wait for the server.
        const auto checkCookie = xcb_get_property(c, 0, x_.root(), atoms.check, XCB_ATOM_WINDOW, 0, 1);
        // The length is in 32-bit units, so at most 4096 atoms are read.
        const auto supportedCookie = xcb_get_property(c, 0, x_.root(), atoms.supported, XCB_ATOM_ATOM, 0, 4096);
        Support s;
        const auto check = propertyValues(xcb_get_property_reply(c, checkCookie, nullptr));
        const auto supported = propertyValues(xcb_get_property_reply(c, supportedCookie, nullptr));
        // Without a check window on the root, a _NET_SUPPORTED left behind by a manager no longer
        // running is ignored, and both flags stay false.
        if (!check.empty()) {
            for (uint32_t a : supported) {
                s.answersBeforeMap |= a == atoms.requestFrame;
                s.tellsFrames |= a == atoms.frameExtents;
            }
        }
        support_ = s;
    }
    return *support_;
}

void WmSupport::propertyChanged(const xcb_property_notify_event_t& change)
{
    // Any other root property leaves the cached support as it is.
    if (change.atom != x_.atoms().check && change.atom != x_.atoms().supported)
        return;
    // The cache is dropped before the callback, so whatever the callback forgets and asks again
    // reads the new manager's support.
    support_.reset();
    if (managerChanged_)
        managerChanged_();
}

} // namespace runtime::x11
