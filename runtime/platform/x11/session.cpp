// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two doors platform.cpp opens into the X11 side.

#include "x11_platform.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace runtime {

bool x11ServesThisSession()
{
    // A variable set to an empty string counts as unset.
    auto set = [](const char* name) { return !qEnvironmentVariableIsEmpty(name); };
    // A platform forced by the user, or no X display, rules X11 out; so does a session that shows
    // no sign of Wayland.
    if (set("QT_QPA_PLATFORM") || !set("DISPLAY"))
        return false;
    if (!set("WAYLAND_DISPLAY") && qgetenv("XDG_SESSION_TYPE") != "wayland")
        return false;
    // A throwaway connection only tests that an X server answers.
    xcb_connection_t* x11 = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(x11) == 0;
    xcb_disconnect(x11);
    return answers;
}

Platform* x11Platform()
{
    // The static is built on the first call only: a null result, with no application or no X11
    // connection yet, is kept for every later call too.
    static x11::X11Platform* x11 = [] {
        auto* native = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        return native && native->connection() ? new x11::X11Platform(native->connection()) : nullptr;
    }();
    return x11;
}

} // namespace runtime
