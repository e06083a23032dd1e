// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace runtime {

// As on the GNOME desktop, the text cursor stops blinking after ten seconds
// without typing or clicking in a box, and stays shown; the next key, click
// or focus on a box starts it again. An idle screen then costs nothing.
void restartCursorBlink();

} // namespace runtime
