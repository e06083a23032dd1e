// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How window managers frame and place a window, as plain arithmetic: what
// the X11 platform learns from the server is decided here, with no toolkit
// and no X connection, so that each manager's measured behaviour can be
// checked as a row of a table.

#include <cstdint>
#include <optional>
#include <vector>

namespace runtime::x11 {

// In device pixels, in the toolkit's order (not the wire's).
struct Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    friend bool operator==(const Margins&, const Margins&) = default;
};

struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// What the running manager says it supports in _NET_SUPPORTED (nothing when
// no manager has a check window up).
struct Support {
    bool answersBeforeMap = false; // _NET_REQUEST_FRAME_EXTENTS
    bool tellsFrames = false; // _NET_FRAME_EXTENTS
};

// How the running manager places a framed window, learnt from the first
// one it frames: weston's puts the corner of the frame it draws where the
// client area was asked to go, and tells a frame that includes the shadow
// around it.
struct Landing {
    bool known = false;
    bool framesAtRequest = false;
    int shadow = 0;
    friend bool operator==(const Landing&, const Landing&) = default;
};

// _NET_FRAME_EXTENTS as read (left, right, top, bottom); none unless it has
// all four.
std::optional<Margins> frameFromWire(const std::vector<uint32_t>& values);

// A manager that answers before the map frames windows as asked; one that
// does not (weston, kwin) is watched until its way is known, from a window
// with a frame told.
bool worthLearning(Support support, Margins placedWith);

// Where the client area of a framed window lies against where it was asked
// to go: at the same point (the manager honours the toolkit's static
// gravity), or shifted by the visible part of the frame (the frame's corner
// at the point asked for), the rest of the told frame being shadow. None
// while neither fits: a shift without shadow is a frame not yet in place.
std::optional<Landing> landingFrom(Margins told, Point asked, Point actual);

// The part of a told frame that is drawn; an empty frame stays empty.
Margins visible(Margins told, Landing landing);

// Where the client area lies from the outer corner asked for; none from a
// manager that puts the frame's corner where the client area was asked.
Point clientOffset(Landing landing, Margins visibleFrame);

// An empty frame is a window leaving its frame (openbox tells one as it
// lets a window go), not the frame the next screen will have.
bool standsInForOthers(Margins told);

// A shown window is placed again when told a frame other than the one it
// was placed with; an empty one told later is the manager taking its frame
// off for a while (maximised, full screen, minimised).
bool placesAgain(Margins placedWith, Margins told);

// Whether, under XWayland and with nothing learnt yet, the first window
// waits for a probe: a manager there that tells frames but answers no
// request before the map (weston 14) takes a window's position from the
// moment it is made and never moves it after.
bool probeWanted(Support support);

} // namespace runtime::x11
