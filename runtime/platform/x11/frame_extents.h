// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>

#include <xcb/xcb.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace runtime::x11 {

class Connection;

// How long a window waits to be mapped for the window manager's answer
// (metacity and mutter take up to 200 ms for a program's first window).
constexpr int kFrameWaitMs = 300;

// The frames the window manager announces (_NET_FRAME_EXTENTS), asked for
// (_NET_REQUEST_FRAME_EXTENTS) and kept once read; the answer comes later as
// a property change, and whatever waits for it runs then.
class FrameExtents {
public:
    explicit FrameExtents(const Connection& x);

    void ask(xcb_window_t w);
    // A window's frame as announced, or that it has announced none yet.
    std::optional<QMargins> read(xcb_window_t w);
    // The manager changed the window's frame: read anew, and kept as the
    // frame that stands in for windows not yet told theirs.
    std::optional<QMargins> toldAgain(xcb_window_t w);
    // The frame last announced for any window of the program: all screens
    // have one kind of window, so one kind of frame.
    const std::optional<QMargins>& last() const { return last_; }

    bool waiting(xcb_window_t w) const { return waiting_.count(w) != 0; }
    void whenTold(xcb_window_t w, std::function<void()> then) { waiting_[w].push_back(std::move(then)); }
    void stopWaiting(xcb_window_t w) { waiting_.erase(w); }
    // Run outside the event filter: what runs may map windows.
    void runWaiting(xcb_window_t w);

    void forgetRead(xcb_window_t w) { frames_.erase(w); }
    void forget(xcb_window_t w);

private:
    const Connection& x_;
    std::map<xcb_window_t, std::optional<QMargins>> frames_;
    std::map<xcb_window_t, std::vector<std::function<void()>>> waiting_;
    std::optional<QMargins> last_;
};

} // namespace runtime::x11
