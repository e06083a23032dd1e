// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frame_extents.h"

#include "connection.h"
#include "placement_rules.h"
#include "qt_rules.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace runtime::x11 {

FrameExtents::FrameExtents(const Connection& x)
    : x_(x)
{
}

void FrameExtents::ask(xcb_window_t w)
{
    // Creates an empty waiting list if none exists, so runWaiting later sees that a request was
    // made; calls already waiting are kept.
    waiting_[w];
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = w;
    // The request carries no data; only the window and the message type matter.
    event.type = x_.atoms().requestFrame;
    x_.sendToRoot(event);
}

// A cached answer is returned, even a cached absence, so the property is read only once until
// toldAgain or forget clears it.
std::optional<QMargins> FrameExtents::read(xcb_window_t w)
{
    if (const auto it = frames_.find(w); it != frames_.end())
        return it->second;
    std::optional<QMargins> m;
    if (const auto told = frameFromWire(x_.cardinals(w, x_.atoms().frameExtents, XCB_ATOM_CARDINAL)))
        m = toQMargins(*told);
    frames_[w] = m;
    return m;
}

// Drops the cached answer and reads afresh. Margins that standsInForOthers accepts are also kept
// in last_.
std::optional<QMargins> FrameExtents::toldAgain(xcb_window_t w)
{
    frames_.erase(w);
    const auto told = read(w);
    if (told && standsInForOthers(toMargins(*told)))
        last_ = *told;
    return told;
}

// Each waiting call is posted to the event loop rather than run now. The entry is erased, so a
// second runWaiting for the same window does nothing.
void FrameExtents::runWaiting(xcb_window_t w)
{
    const auto it = waiting_.find(w);
    if (it == waiting_.end())
        return;
    for (auto& call : it->second)
        QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection);
    waiting_.erase(it);
}

// Both the waiting calls and the cached answer go, so a reused window id starts fresh.
void FrameExtents::forget(xcb_window_t w)
{
    waiting_.erase(w);
    frames_.erase(w);
}

} // namespace runtime::x11
