// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform.h"

#include "window_keeper.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace runtime {

#ifdef CIFRELLA_X11
Platform* x11Platform(); // nullptr unless the toolkit runs on X11
bool x11ServesThisSession();
#endif
#ifdef Q_OS_WIN
Platform* windowsPlatform();
#endif
Platform* waylandPlatform();

namespace {

// Set by usePlatform; while it is non-null, platform() returns it ahead of every real platform.
Platform* replacement = nullptr;

} // namespace

// With no primary screen the result is a default Display: an empty rectangle and ratio 1.
// Otherwise, for a logical 1280x720 screen at ratio 1.5, the result is native 1920x1080, with the
// corner left at its logical position.
Display Platform::primaryDisplay() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect logical = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    // Rounded rather than truncated: 1366 at ratio 1.25 gives 1707.5, which becomes 1708.
    const QSize native(int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio)));
    return {QRect(logical.topLeft(), native), ratio, logical.topLeft()};
}

Qt::WindowFlags Platform::windowFlags() const
{
    return windowKind() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint;
}

// A hidden window gives empty margins. Otherwise each side is the gap between frameGeometry and
// geometry, scaled: a 30-pixel title bar at ratio 2 becomes 60.
QMargins Platform::frameExtents(QWidget* window)
{
    if (!window->isVisible())
        return {};
    const QRect outer = window->frameGeometry(), inner = window->geometry();
    const qreal r = window->devicePixelRatioF();
    auto native = [r](int logical) { return int(std::lround(logical * r)); };
    // right() and bottom() are both inclusive, so their differences equal the differences in outer
    // edges.
    return {native(inner.left() - outer.left()), native(inner.top() - outer.top()),
        native(outer.right() - inner.right()), native(outer.bottom() - inner.bottom())};
}

QPoint Platform::clientOffset(QWidget* window)
{
    const QMargins m = frameExtents(window);
    return {m.left(), m.top()};
}

QSize Platform::nativeSize(QWidget* window) const
{
    const qreal r = window->devicePixelRatioF();
    return {int(std::lround(window->width() * r)), int(std::lround(window->height() * r))};
}

void Platform::prepareWindow(QWidget* window)
{
    // winId() is called only for its side effect of creating the native window.
    window->winId();
}

void Platform::present(QWidget* window, const std::function<void()>&)
{
    showWithKeyboard(window);
}

void Platform::windowStateChanged(QWidget* window)
{
    putBack(window);
}

// Order: the replacement, then X11 when it is in use, then Windows (which always returns on
// Windows builds), then Wayland by platform name, and last a plain static fallback.
Platform& platform()
{
    if (replacement)
        return *replacement;
#ifdef CIFRELLA_X11
    if (Platform* x11 = x11Platform())
        return *x11;
#endif
#ifdef Q_OS_WIN
    return *windowsPlatform();
#endif
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        return *waylandPlatform();
    static Platform plain;
    return plain;
}

void usePlatform(Platform* p)
{
    replacement = p;
}

std::vector<std::string> toolkitArguments(const char* program)
{
    // A null program name becomes "cifrella" as the first argument.
    std::vector<std::string> args{program ? program : "cifrella"};
#ifdef CIFRELLA_X11
    // This forces the toolkit's xcb backend for the session.
    if (x11ServesThisSession())
        args.insert(args.end(), {"-platform", "xcb"});
#endif
    return args;
}

} // namespace runtime
