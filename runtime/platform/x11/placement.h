// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "placement_rules.h"
#include "qt_rules.h"

#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <xcb/xcb.h>

#include <functional>
#include <map>

namespace runtime::x11 {

class Connection;
class WmSupport;

// The windows shown, each with how to place it again and the frame it was
// placed with, and how the running manager places a framed window, learnt
// from the first of them it frames.
class Placement {
public:
    struct Shown {
        QPointer<QWidget> window;
        std::function<void()> placeAgain;
        QMargins frame;
        QPoint requested; // the client area's position asked for, device pixels
    };

    Placement(const Connection& x, const WmSupport& support);

    void shown(xcb_window_t w, Shown shown) { shown_[w] = std::move(shown); }
    bool isShown(xcb_window_t w) const { return shown_.count(w) != 0; }
    // No longer shown; the window, if it still is one.
    QPointer<QWidget> take(xcb_window_t w);
    void forget(xcb_window_t w) { shown_.erase(w); }

    // The window sits somewhere new: perhaps in its frame at last.
    void configured(xcb_window_t w);
    void frameTold(xcb_window_t w, QMargins told);

    Landing landing() const { return landing_; }
    QMargins visible(QMargins told) const { return toQMargins(x11::visible(toMargins(told), landing_)); }
    // The manager changed: its way is to be learnt anew.
    void forgetLanding() { landing_ = {}; }

private:
    bool learnFrom(const Shown& shown, xcb_window_t w);

    const Connection& x_;
    const WmSupport& support_;
    std::map<xcb_window_t, Shown> shown_;
    Landing landing_;
};

} // namespace runtime::x11
