// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "x11_platform.h"

#include "qt_rules.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace runtime::x11 {

X11Platform::X11Platform(xcb_connection_t* c)
    : x_(c)
    , support_(x_)
    , frames_(x_)
    , placement_(x_, support_)
    , probe_(x_, placement_, frames_)
    , outside_(x_, placement_)
    , remap_(x_)
    , mapping_(*this, support_, frames_, placement_, remap_)
    , router_(*this)
    , display_(x_)
{
    router_.listen(x_.root(), support_);
    support_.onManagerChanged([this] {
        placement_.forgetLanding();
        probe_.forgetDone();
    });
    // The probe ends as soon as a window has shown how frames are placed.
    router_.afterEach([this] {
        if (probe_.running() && placement_.landing().known)
            probe_.end();
    });
}

Display X11Platform::primaryDisplay() const
{
    return display_.primary([this] { return Platform::primaryDisplay(); });
}

void X11Platform::windowMade(QWidget* window)
{
    // Asking makes the native window: only where the window manager
    // answers, since some (weston's, for XWayland) take a window's
    // position only from the moment it is made.
    if (support_.answersBeforeMap())
        prepareWindow(window);
}

QMargins X11Platform::frameExtents(QWidget* window)
{
    if (const xcb_window_t w = xcb_window_t(window->internalWinId())) {
        if (auto m = frames_.read(w))
            return placement_.visible(*m);
        if (window->isVisible())
            return Platform::frameExtents(window);
    }
    return placement_.visible(frames_.last().value_or(QMargins()));
}

QPoint X11Platform::clientOffset(QWidget* window)
{
    // The frame is read only where it counts: reading asks the server.
    const Landing landing = placement_.landing();
    const QMargins frame = landing.framesAtRequest ? QMargins() : frameExtents(window);
    return toQPoint(x11::clientOffset(landing, toMargins(frame)));
}

void X11Platform::prepareWindow(QWidget* window)
{
    // Not made before the probe is done: weston takes a window's position
    // from the moment it is made.
    if (window->internalWinId() || probeDue())
        return;
    const auto w = static_cast<xcb_window_t>(window->winId());
    // The toolkit keeps the state atoms written before the map.
    x_.keepOffTaskbar(w);
    QObject::connect(window, &QObject::destroyed, qApp, [this, w] {
        frames_.forget(w);
        placement_.forget(w);
    });
    if (support_.answersBeforeMap())
        frames_.ask(w); // after the type: the frame depends on it
    x_.flush();
}

void X11Platform::present(QWidget* window, const std::function<void()>& placeAgain)
{
    if (window->isVisible()) {
        Platform::present(window, placeAgain);
        return;
    }
    QPointer<QWidget> guard(window);
    if (probeDue()) {
        // Made and mapped once the probe has told the frame, or after a while.
        probe_.start([this, guard, placeAgain] {
            if (guard && !guard->isVisible()) {
                placeAgain();
                present(guard, placeAgain);
            }
        });
        return;
    }
    prepareWindow(window);
    mapping_.map(window, placeAgain);
}

bool X11Platform::probeDue() const
{
    const bool learnt = probe_.done() || frames_.last() || placement_.landing().known;
    return support_.xwayland() && !learnt && probeWanted(support_.support());
}

void X11Platform::propertyChanged(const xcb_property_notify_event_t& change)
{
    if (probe_.gone(change.window))
        return;
    const Atoms& atoms = x_.atoms();
    if (change.atom == atoms.wmState && change.state == XCB_PROPERTY_NEW_VALUE)
        outside_.stateChanged(change.window);
    if (change.atom != atoms.frameExtents || change.state != XCB_PROPERTY_NEW_VALUE)
        return;
    const auto told = frames_.toldAgain(change.window);
    placement_.frameTold(change.window, told.value_or(QMargins()));
    frames_.runWaiting(change.window);
}

} // namespace runtime::x11
