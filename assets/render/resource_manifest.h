// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <span>

// Every resource path the program is built with; made by the build from
// the lists of pictures, icon and fonts.
std::span<const char* const> cifrellaResourceManifest();
