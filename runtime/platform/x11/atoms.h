// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <xcb/xcb.h>

namespace runtime::x11 {

// The atoms the runtime writes or reads, interned once in one round trip.
struct Atoms {
    xcb_atom_t wmState, skipTaskbar, skipPager, requestFrame, frameExtents, supported, check, shaded, windowType,
        typeNormal, icccmState;

    explicit Atoms(xcb_connection_t* c);
};

} // namespace runtime::x11
