// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <xcb/xcb.h>

#include <functional>
#include <vector>

namespace runtime::x11 {

class Connection;
class FrameExtents;
class Placement;

// The probe: a framed window of the screens' kind, asked for far off every
// display (weston honours the position a program asks for), learnt from
// like a shown window and destroyed once the manager's way is known, or
// after a while; whatever waits for it runs then. It takes no focus and
// starts iconic, so that a manager that places windows its own way (kwin)
// does not show it.
class Probe {
public:
    Probe(const Connection& x, Placement& placement, FrameExtents& frames);

    void start(std::function<void()> then);
    void end();
    bool running() const { return probe_ != XCB_NONE; }
    bool done() const { return probed_; }
    // Its late events are let pass.
    bool gone(xcb_window_t w) const { return w == gone_; }
    // The manager changed: a probe is due again.
    void forgetDone() { probed_ = false; }

private:
    const Connection& x_;
    Placement& placement_;
    FrameExtents& frames_;
    xcb_window_t probe_ = XCB_NONE;
    xcb_window_t gone_ = XCB_NONE;
    bool probed_ = false;
    std::vector<std::function<void()>> waiting_;
};

} // namespace runtime::x11
