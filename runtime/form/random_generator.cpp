// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "random_generator.h"

#include <chrono>

namespace runtime {

RandomGenerator::RandomGenerator(std::uint64_t seed)
    : engine_(seed)
{
}

RandomGenerator::RandomGenerator(std::function<std::uint64_t()> bits)
    : bits_(std::move(bits))
{
}

float RandomGenerator::Rnd()
{
    // When test bits are given they replace the engine, so seed() and Randomize() then have no
    // effect on Rnd().
    const std::uint64_t bits = bits_ ? bits_() : engine_();
    // For example, bits with only the top bit set give 0x800000 × 2^-24 = 0.5.
    return static_cast<float>(bits >> 40) * 0x1p-24f;
}

void RandomGenerator::Randomize()
{
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto mono = std::chrono::steady_clock::now().time_since_epoch().count();
    // Shifting the monotonic count keeps equal counts from cancelling each other out in the XOR.
    engine_.seed(static_cast<std::uint64_t>(wall) ^ (static_cast<std::uint64_t>(mono) << 1));
}

} // namespace runtime
