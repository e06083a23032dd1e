// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What each window manager measured so far does with a screen's window: the
// frame it tells and when, and where the window lands for the position
// asked; from that, where the X11 platform asks for a 548 × 350 client area
// centred on a 1024 × 768 display and where it ends up. A manager found to
// behave otherwise is a new row.

#include "placement_rules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using runtime::x11::Landing;
using runtime::x11::Margins;
using runtime::x11::Point;
using runtime::x11::Support;

enum class Told {
    OnRequest, // before the map, in answer to _NET_REQUEST_FRAME_EXTENTS
    EmptyOnRequest, // the request answered with an empty frame, the real one after the map
    AfterMap, // no request supported; told once the window is up
    Never,
};

enum class Lands {
    ClientAtAsked, // static gravity honoured
    FrameAtAsked, // the corner of the drawn frame where the client area was asked to go
};

struct Manager {
    std::string name;
    std::vector<uint32_t> told; // _NET_FRAME_EXTENTS as on the wire: left, right, top, bottom
    Told when;
    Lands lands;
    Point drawn; // the drawn frame's left and top, where the frame lands at the point asked
    bool xwayland;
    // Expected:
    bool probe;
    Point offset; // the client area from the outer corner asked for
    Point client; // where the centred client area lands
};

std::ostream& operator<<(std::ostream& out, const Manager& m)
{
    return out << m.name;
}

const Manager kManagers[] = {
    // Measured here (Debian 12, Xvfb), by a bare window asking for its frame
    // and by the desktop suites' frame report.
    {"openbox", {1, 1, 20, 1}, Told::OnRequest, Lands::ClientAtAsked, {}, false, false, {1, 20}, {238, 218}},
    {"xfwm4", {5, 5, 29, 5}, Told::OnRequest, Lands::ClientAtAsked, {}, false, false, {5, 29}, {238, 221}},
    {"metacity", {0, 0, 37, 0}, Told::OnRequest, Lands::ClientAtAsked, {}, false, false, {0, 37}, {238, 227}},
    {"mutter 43", {0, 0, 37, 0}, Told::OnRequest, Lands::ClientAtAsked, {}, false, false, {0, 37}, {238, 227}},
    {"kwin 5", {0, 0, 41, 0}, Told::AfterMap, Lands::ClientAtAsked, {}, false, false, {0, 41}, {238, 229}},
    {"icewm 3.3", {5, 5, 24, 5}, Told::OnRequest, Lands::ClientAtAsked, {}, false, false, {5, 24}, {238, 218}},
    // Tells no frame, draws one of 6 px with a 27 px title bar (the right and
    // bottom as weston 14's).
    {"weston 10", {}, Told::Never, Lands::FrameAtAsked, {6, 27}, true, false, {0, 0}, {244, 236}},
    // Debian 13: the frames as its desktop suites report them; when mutter 48
    // and kwin 6 tell them as the code's comments record (mutter answers the
    // request with an empty frame and tells the real one from its frames
    // client about 50 ms after the map).
    {"mutter 48", {0, 0, 39, 0}, Told::EmptyOnRequest, Lands::ClientAtAsked, {}, false, false, {0, 39},
        {238, 228}},
    {"kwin 6", {1, 1, 36, 1}, Told::AfterMap, Lands::ClientAtAsked, {}, false, false, {1, 36}, {238, 226}},
    {"icewm 3.7", {4, 4, 24, 4}, Told::OnRequest, Lands::ClientAtAsked, {}, false, false, {4, 24}, {238, 219}},
    // weston 14: from the README (38,38,59,38 told, of which 32 px shadow)
    // and the code's comments (frames at the point asked, told after the map).
    {"weston 14", {38, 38, 59, 38}, Told::AfterMap, Lands::FrameAtAsked, {6, 27}, true, true, {0, 0},
        {238, 219}},
};

constexpr Point kDisplay{1024, 768};
constexpr Point kClient{548, 350};
// Where the first window is asked to go while nothing is known.
constexpr Point kFirstAsked{200, 150};

Support supportOf(Told when)
{
    switch (when) {
    case Told::OnRequest:
    case Told::EmptyOnRequest:
        return {true, true};
    case Told::AfterMap:
        return {false, true};
    case Told::Never:
        break;
    }
    return {};
}

Point landsAt(const Manager& m, Point asked)
{
    return m.lands == Lands::FrameAtAsked ? Point{asked.x + m.drawn.x, asked.y + m.drawn.y} : asked;
}

// The frame in the end, once told.
Margins toldFrame(const Manager& m)
{
    return runtime::x11::frameFromWire(m.told).value_or(Margins{});
}

// What the platform learns from the first window the manager frames.
Landing learnt(const Manager& m)
{
    const Margins told = toldFrame(m);
    if (!runtime::x11::worthLearning(supportOf(m.when), told))
        return {};
    return runtime::x11::landingFrom(told, kFirstAsked, landsAt(m, kFirstAsked)).value_or(Landing{});
}

class Managers : public testing::TestWithParam<Manager> { };

TEST_P(Managers, LearnsHowTheManagerPlacesAFramedWindow)
{
    const Manager& m = GetParam();
    const Landing landing = learnt(m);
    const bool watched = m.when == Told::AfterMap;
    EXPECT_EQ(landing.known, watched);
    EXPECT_EQ(landing.framesAtRequest, watched && m.lands == Lands::FrameAtAsked);
}

TEST_P(Managers, CentresTheVisibleFrame)
{
    const Manager& m = GetParam();
    const Landing landing = learnt(m);
    const Margins frame = runtime::x11::visible(toldFrame(m), landing);
    const Point offset = runtime::x11::clientOffset(landing, frame);
    EXPECT_EQ(offset, m.offset);
    const Point outer{(kDisplay.x - kClient.x - frame.left - frame.right) / 2,
        (kDisplay.y - kClient.y - frame.top - frame.bottom) / 2};
    EXPECT_EQ(landsAt(m, {outer.x + offset.x, outer.y + offset.y}), m.client);
}

TEST_P(Managers, ProbesOnlyWhereTheFirstWindowCouldNotBePlacedAgain)
{
    const Manager& m = GetParam();
    EXPECT_EQ(m.xwayland && runtime::x11::probeWanted(supportOf(m.when)), m.probe);
}

TEST_P(Managers, PlacesAgainWhenTheFrameComesAfterTheMap)
{
    // Mapped with the frame known then: the answer to the request, or none.
    const Manager& m = GetParam();
    const Margins atMap = m.when == Told::OnRequest ? toldFrame(m) : Margins{};
    const bool late = m.when == Told::AfterMap || m.when == Told::EmptyOnRequest;
    EXPECT_EQ(runtime::x11::placesAgain(atMap, toldFrame(m)), late);
}

INSTANTIATE_TEST_SUITE_P(Measured, Managers, testing::ValuesIn(kManagers),
    [](const testing::TestParamInfo<Manager>& info) {
        std::string name;
        for (char c : info.param.name)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// openbox tells an empty frame to a window it lets go; any manager takes
// its frame off a maximised or full-screen window.
TEST(EmptyFrame, NeitherStandsInNorPlacesAgain)
{
    const Margins real{1, 20, 1, 1};
    EXPECT_FALSE(runtime::x11::standsInForOthers(Margins{}));
    EXPECT_TRUE(runtime::x11::standsInForOthers(real));
    EXPECT_FALSE(runtime::x11::placesAgain(real, Margins{}));
    EXPECT_EQ(runtime::x11::visible(Margins{}, Landing{true, true, 32}), Margins{});
}

TEST(FrameFromWire, OnlyAllFour)
{
    EXPECT_EQ(runtime::x11::frameFromWire({1, 2, 3, 4}), (Margins{1, 3, 2, 4}));
    EXPECT_EQ(runtime::x11::frameFromWire({1, 2, 3}), std::nullopt);
    EXPECT_EQ(runtime::x11::frameFromWire({}), std::nullopt);
}

// A shift that is not the told frame less an even shadow is a frame not yet
// in place: nothing is learnt from it.
TEST(Landing, NotLearntFromAFrameNotYetInPlace)
{
    const Margins told{38, 59, 38, 38};
    EXPECT_EQ(runtime::x11::landingFrom(told, {0, 0}, {6, 0}), std::nullopt);
    EXPECT_EQ(runtime::x11::landingFrom(told, {0, 0}, {38, 59}), std::nullopt);
}

} // namespace
