// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "random_source.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace puzzle {

int drawWhole(float r, int n)
{
    // NaN fails both comparisons and is rejected too.
    if (!(r >= 0.0f && r < 1.0f))
        throw std::logic_error("random source returned " + std::to_string(r) + ", outside [0, 1)");
    // E.g. r = 0.5, n = 27: 13.5 + 1 floors to 14.
    const double whole = std::floor(static_cast<double>(r) * n + 1.0);
    return static_cast<int>(whole);
}

} // namespace puzzle
