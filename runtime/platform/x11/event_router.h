// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

#include <functional>
#include <map>

namespace runtime::x11 {

// What a part of the platform hears about a window.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    virtual void destroyed(xcb_window_t) { }
    virtual void configured(xcb_window_t) { }
    virtual void propertyChanged(const xcb_property_notify_event_t&) { }
};

// Picks the X events the platform cares about out of the toolkit's and
// hands each to the listener of its window (the root's to whoever watches
// the window manager, every other to the fallback); the toolkit sees every
// event as well.
class EventRouter final : private QAbstractNativeEventFilter {
public:
    explicit EventRouter(WindowListener& fallback);
    ~EventRouter() override;
    EventRouter(const EventRouter&) = delete;
    EventRouter& operator=(const EventRouter&) = delete;

    void listen(xcb_window_t w, WindowListener& listener) { listeners_[w] = &listener; }
    // Run after each event, once its listener is done.
    void afterEach(std::function<void()> then) { afterEach_ = std::move(then); }

private:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override;
    void route(const xcb_generic_event_t* event);
    WindowListener& listenerOf(xcb_window_t w);

    WindowListener& fallback_;
    std::map<xcb_window_t, WindowListener*> listeners_;
    std::function<void()> afterEach_;
};

} // namespace runtime::x11
