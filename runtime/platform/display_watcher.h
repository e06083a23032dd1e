// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one watcher of the displays: one added or removed, the primary one
// changed, a display's size or scale changed. Each change is told first, at
// once, to what keeps facts about the displays, so that it forgets them; then,
// from a fresh turn of the event loop, once the toolkit has taken the change
// in, to what places windows by those facts.

#include <functional>

namespace runtime {

enum class DisplayListener {
    Forgets, // told at once
    Places, // told from a fresh turn of the event loop
};

// Listens for as long as the program runs; needs the toolkit started.
void onDisplaysChanged(DisplayListener kind, std::function<void()> listener);

} // namespace runtime
