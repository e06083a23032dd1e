// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "event_router.h"

#include <QCoreApplication>

namespace runtime::x11 {

// The application must already exist, and fallback must outlive the router, since only a reference
// is kept.
EventRouter::EventRouter(WindowListener& fallback)
    : fallback_(fallback)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

EventRouter::~EventRouter()
{
    // At teardown the application may already be gone, so there is nothing to remove from.
    if (auto* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool EventRouter::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
{
    // Only xcb events are routed. afterEach runs for every one of them, including types route
    // ignores.
    if (type == "xcb_generic_event_t") {
        route(static_cast<const xcb_generic_event_t*>(message));
        if (afterEach_)
            afterEach_();
    }
    // Returning false lets the toolkit handle every event as well.
    return false;
}

void EventRouter::route(const xcb_generic_event_t* event)
{
    // The mask clears the high bit that marks events sent with SendEvent, so those are routed like
    // real ones.
    switch (event->response_type & 0x7f) {
    case XCB_DESTROY_NOTIFY: {
        const xcb_window_t w = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
        listenerOf(w).destroyed(w);
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const xcb_window_t w = reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window;
        listenerOf(w).configured(w);
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        listenerOf(change->window).propertyChanged(*change);
        break;
    }
    default:
        break;
    }
}

// A window with no registered listener goes to the fallback. listen on the same window replaces
// the earlier listener.
WindowListener& EventRouter::listenerOf(xcb_window_t w)
{
    const auto it = listeners_.find(w);
    return it != listeners_.end() ? *it->second : fallback_;
}

} // namespace runtime::x11
