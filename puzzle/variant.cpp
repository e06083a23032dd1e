// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "variant.h"

#include <cmath>
#include <cstdio>

namespace puzzle {

double Variant::number() const
{
    if (const auto* i = std::get_if<std::int16_t>(&value_))
        return *i;
    if (const auto* f = std::get_if<float>(&value_))
        return *f;
    // Empty reads as 0, so an unset square number selects the never-written index 0.
    return 0.0;
}

std::string Variant::text() const
{
    if (const auto* i = std::get_if<std::int16_t>(&value_))
        return valueText(*i);
    if (const auto* f = std::get_if<float>(&value_)) {
        char buf[32];
        // Up to seven significant digits: 14.0f prints as 14, without a decimal point.
        std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(*f));
        return buf;
    }
    return {};
}

std::string valueText(std::int16_t value)
{
    // Negatives keep their minus sign; there is no padding.
    return std::to_string(value);
}

} // namespace puzzle
