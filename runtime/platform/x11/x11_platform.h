// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The platform under X11. A screen's window is a normal top level kept off
// the taskbar and the pager (_NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER, written before the window is first mapped), and
// the window manager is asked for the frame it will put around it
// (_NET_REQUEST_FRAME_EXTENTS). The answer, _NET_FRAME_EXTENTS, comes later
// as a property change that a native event filter picks up: nothing waits
// for it, and the window is mapped, placed with its real frame, once it is
// in. Under a Wayland compositor whose window manager tells frames only
// once a window is up (weston 14), a probe is mapped first: an empty window
// far off the displays, whose frame and place tell how the program's windows
// will be framed.

#include "platform.h"

#include "connection.h"
#include "event_router.h"
#include "frame_extents.h"
#include "lost_window_remap.h"
#include "mapping.h"
#include "outside_actions.h"
#include "placement.h"
#include "probe.h"
#include "randr_display.h"
#include "wm_support.h"

namespace runtime::x11 {

class X11Platform final : public Platform, private WindowListener {
public:
    explicit X11Platform(xcb_connection_t* c);

    Display primaryDisplay() const override;
    void windowMade(QWidget* window) override;
    QMargins frameExtents(QWidget* window) override;
    QPoint clientOffset(QWidget* window) override;
    // A normal top level (_NET_WM_WINDOW_TYPE_NORMAL) without minimise and
    // maximise functions: every window manager maps, frames and focuses it
    // and keeps it off the taskbar as asked. Not a utility window (weston
    // leaves those unmanaged) and not a dialog: mutter and metacity put a
    // dialog with no parent window on the taskbar whatever it asks.
    Qt::WindowType windowKind() const override { return Qt::Window; }
    void prepareWindow(QWidget* window) override;
    void present(QWidget* window, const std::function<void()>& placeAgain) override;
    // Not under XWayland: there the X windows are drawn by the Wayland
    // compositor itself (weston loses the first click on a new window while
    // the one it replaced is still mapped).
    bool keepsLeavingWindowUntilPainted() const override { return !support_.xwayland(); }

private:
    bool probeDue() const;

    void destroyed(xcb_window_t w) override { outside_.destroyed(w); }
    void configured(xcb_window_t w) override { placement_.configured(w); }
    void propertyChanged(const xcb_property_notify_event_t& change) override;

    Connection x_;
    WmSupport support_;
    FrameExtents frames_;
    Placement placement_;
    Probe probe_;
    OutsideActions outside_;
    LostWindowRemap remap_;
    Mapping mapping_;
    EventRouter router_;
    RandrDisplay display_;
};

} // namespace runtime::x11
