// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mapping.h"

#include "frame_extents.h"
#include "lost_window_remap.h"
#include "placement.h"
#include "platform.h"
#include "wm_support.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <memory>

namespace runtime::x11 {

Mapping::Mapping(Platform& platform, const WmSupport& support, FrameExtents& frames, Placement& placement,
    LostWindowRemap& remap)
    : platform_(platform)
    , support_(support)
    , frames_(frames)
    , placement_(placement)
    , remap_(remap)
{
}

void Mapping::map(QWidget* window, const std::function<void()>& placeAgain)
{
    const auto requested = [window] {
        const qreal r = window->devicePixelRatioF();
        return QPoint(int(std::lround(window->x() * r)), int(std::lround(window->y() * r)));
    };
    QPointer<QWidget> guard(window);
    const auto w = static_cast<xcb_window_t>(window->winId());
    if (frames_.read(w)) {
        // The answer is in: placed with it, whatever frame stood in.
        frames_.stopWaiting(w);
        placeAgain();
        placement_.shown(w, {guard, placeAgain, *frames_.read(w), requested()});
        mapNow(window, placeAgain);
        return;
    }
    const auto known = frames_.last();
    if (known || !frames_.waiting(w)) {
        // The frame of a window of the same kind stood in, or none where
        // the manager tells the frame only once the window is up (kwin,
        // mutter 48); the window is placed again as soon as it is told.
        placement_.shown(w, {guard, placeAgain, known.value_or(QMargins()), requested()});
        mapNow(window, placeAgain);
        return;
    }
    // Nothing known yet: mapped once the answer is in, placed with the
    // real frame; or after a while if none comes.
    auto done = std::make_shared<bool>(false);
    auto show = [this, w, guard, placeAgain, done, requested] {
        if (*done || !guard)
            return;
        *done = true;
        placeAgain();
        placement_.shown(w, {guard, placeAgain, frames_.read(w).value_or(QMargins()), requested()});
        mapNow(guard, placeAgain);
    };
    frames_.whenTold(w, show);
    QTimer::singleShot(kFrameWaitMs, window, show);
}

// Shown by the toolkit, and under XWayland watched in case the compositor
// loses it.
void Mapping::mapNow(QWidget* window, const std::function<void()>& placeAgain)
{
    platform_.Platform::present(window, placeAgain);
    if (support_.xwayland())
        remap_.watch(window, placeAgain);
}

} // namespace runtime::x11
