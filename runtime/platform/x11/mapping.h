// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QWidget;

namespace runtime {
class Platform;
}

namespace runtime::x11 {

class FrameExtents;
class LostWindowRemap;
class Placement;
class WmSupport;

// Maps a prepared window placed with the frame it will have: at once when
// that frame is known or cannot be known before the map, else once the
// manager answers, or after a while if it does not.
class Mapping {
public:
    Mapping(Platform& platform, const WmSupport& support, FrameExtents& frames, Placement& placement,
        LostWindowRemap& remap);

    void map(QWidget* window, const std::function<void()>& placeAgain);

private:
    void mapNow(QWidget* window, const std::function<void()>& placeAgain);

    Platform& platform_;
    const WmSupport& support_;
    FrameExtents& frames_;
    Placement& placement_;
    LostWindowRemap& remap_;
};

} // namespace runtime::x11
