// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "placement_rules.h"

namespace runtime::x11 {

std::optional<Margins> frameFromWire(const std::vector<uint32_t>& v)
{
    if (v.size() != 4)
        return std::nullopt;
    // The wire's order (left, right, top, bottom) is turned into the toolkit's: {2, 3, 30, 4}
    // gives left 2, top 30, right 3, bottom 4.
    return Margins{int(v[0]), int(v[2]), int(v[1]), int(v[3])};
}

bool worthLearning(Support support, Margins placedWith)
{
    // An empty frame leaves no shift to measure against.
    return !support.answersBeforeMap && !placedWith.empty();
}

std::optional<Landing> landingFrom(Margins told, Point asked, Point actual)
{
    const Point shift{actual.x - asked.x, actual.y - asked.y};
    if (shift == Point{})
        return Landing{true, false, 0};
    // Example: told {24, 56, 24, 24}, asked (100, 100), actual (108, 140) gives shift (8, 40) and
    // shadow 24 − 8 = 16; the top also gives 56 − 40 = 16, and right and bottom are at least 16,
    // so the frame's corner is at the request with a shadow of 16.
    const int shadow = told.left - shift.x;
    if (shadow > 0 && told.top - shift.y == shadow && told.right >= shadow && told.bottom >= shadow)
        return Landing{true, true, shadow};
    return std::nullopt;
}

Margins visible(Margins told, Landing landing)
{
    const int s = landing.shadow;
    return told.empty() ? told : Margins{told.left - s, told.top - s, told.right - s, told.bottom - s};
}

Point clientOffset(Landing landing, Margins visibleFrame)
{
    return landing.framesAtRequest ? Point{} : Point{visibleFrame.left, visibleFrame.top};
}

bool standsInForOthers(Margins told)
{
    return !told.empty();
}

bool placesAgain(Margins placedWith, Margins told)
{
    return told != placedWith && !told.empty();
}

bool probeWanted(Support support)
{
    return !support.answersBeforeMap && support.tellsFrames;
}

} // namespace runtime::x11
