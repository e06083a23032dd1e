// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "placement.h"

#include "connection.h"
#include "wm_support.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace runtime::x11 {

Placement::Placement(const Connection& x, const WmSupport& support)
    : x_(x)
    , support_(support)
{
}

QPointer<QWidget> Placement::take(xcb_window_t w)
{
    const auto it = shown_.find(w);
    if (it == shown_.end())
        return nullptr;
    QPointer<QWidget> window = it->second.window;
    if (window)
        shown_.erase(it);
    return window;
}

void Placement::configured(xcb_window_t w)
{
    if (landing_.known)
        return;
    if (const auto it = shown_.find(w); it != shown_.end())
        learnFrom(it->second, w);
}

// A manager that frames a window late (mutter 48 tells the real frame about
// 50 ms after the map, kwin only after it) has it placed again.
void Placement::frameTold(xcb_window_t w, QMargins told)
{
    const auto it = shown_.find(w);
    if (it == shown_.end() || !placesAgain(toMargins(it->second.frame), toMargins(told)))
        return;
    it->second.frame = told;
    if (!learnFrom(it->second, w))
        QMetaObject::invokeMethod(qApp, it->second.placeAgain, Qt::QueuedConnection);
}

// Learnt once the window sits in its frame where the manager means it to
// (weston frames a window at the display's corner first). True when the
// window was placed the other way: such a manager (weston) does not move a
// window it has mapped, nor one it maps again, so that first window keeps
// its place and the next ones are placed its way.
bool Placement::learnFrom(const Shown& shown, xcb_window_t w)
{
    if (landing_.known || !worthLearning(support_.support(), toMargins(shown.frame)))
        return false;
    const auto at = x_.rootPositionIfFramed(w);
    if (!at)
        return false;
    if (const auto learnt = landingFrom(toMargins(shown.frame), toPoint(shown.requested), toPoint(*at)))
        landing_ = *learnt;
    return landing_.known && landing_.framesAtRequest;
}

} // namespace runtime::x11
