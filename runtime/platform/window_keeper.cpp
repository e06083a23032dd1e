// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_keeper.h"

#include <QAccessible>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <set>
#include <utility>

namespace runtime {
namespace {

// How long a window manager's minimise effect may last.
constexpr int kRepaintAfterPutBackMs = 400;
// How long a window the user has left may wait for the one shown in its
// place to paint.
constexpr int kLeavingWaitMs = 1000;
// How much longer it stays while a screen reader listens.
constexpr int kScreenReaderWaitMs = 500;

// Under Wayland the toolkit draws the title bar itself, with minimise and
// maximise buttons whatever the window's flags, and the compositor places,
// raises and focuses windows. A fixed-size window that the compositor
// maximises would break the protocol and end the program; one it minimises
// would never come back on a desktop without a taskbar. Both are undone.
class CompositorKeeper : public QObject {
public:
    explicit CompositorKeeper(QWidget* window)
        : QObject(window)
        , window_(window)
        , size_(window->size())
    {
        QWindow* native = window->windowHandle();
        // Emitted as a request leaves, before the compositor has answered;
        // the window's own state-change events carry the compositor's answers.
        connect(native, &QWindow::windowStateChanged, this, &CompositorKeeper::requested);
        native->installEventFilter(this);
    }

private:
    void requested(Qt::WindowState state)
    {
        if (state == Qt::WindowMaximized || state == Qt::WindowFullScreen) {
            // The compositor will insist on its own size: the limits are
            // lifted until it has put the window back to normal.
            window_->setMinimumSize(0, 0);
            window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            enlarged_ = true;
        } else if (state == Qt::WindowMinimized) {
            // Shown anew, the window is a new one to the compositor, placed
            // and focused like any other.
            QMetaObject::invokeMethod(
                this,
                [w = window_] {
                    w->hide();
                    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                    w->show();
                },
                Qt::QueuedConnection);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::WindowStateChange || !event->spontaneous())
            return false;
        const Qt::WindowStates state = static_cast<QWindow*>(watched)->windowStates();
        if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
            // Granted: asked back at once.
            QMetaObject::invokeMethod(
                this, [w = window_] { w->setWindowState(Qt::WindowNoState); }, Qt::QueuedConnection);
        } else if (enlarged_) {
            window_->setFixedSize(size_);
            enlarged_ = false;
        }
        return false;
    }

    QWidget* window_;
    QSize size_;
    bool enlarged_ = false;
};

std::set<const QWidget*>& leavingWindows()
{
    static std::set<const QWidget*> windows;
    return windows;
}

} // namespace

void showWithKeyboard(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void putBack(QWidget* window)
{
    constexpr Qt::WindowStates changed = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (!(window->windowState() & changed))
        return;
    // Put back from a fresh turn of the event loop, once the window
    // manager has finished with the window: there is no taskbar button to
    // bring a minimised window back by, and the size is fixed.
    QTimer::singleShot(0, window, [window, changed] {
        if (window->isVisible() || (window->windowState() & Qt::WindowMinimized)) {
            window->setWindowState(window->windowState() & ~changed);
            showWithKeyboard(window);
            // Painted anew once the manager's minimise effect is over: metacity's
            // compositor, given the window back during the effect, kept showing
            // the effect's last frames over it.
            QTimer::singleShot(kRepaintAfterPutBackMs, window, [window] { window->repaint(); });
        }
    });
}

void keepFromCompositor(QWidget* window)
{
    new CompositorKeeper(window);
}

// A screen reader that sees the focus leave for no window at all (Orca 48)
// takes the next window for one it was already in and does not read its
// description: the window left waits for the next to paint and to take the
// keyboard.
class LeavingWindow : public QObject {
public:
    LeavingWindow(QWidget* leaving, QWidget* next, std::shared_ptr<void> owner)
        : leaving_(leaving)
        , next_(next)
        , owner_(std::move(owner))
    {
        if (!next) {
            deleteLater();
            return;
        }
        leavingWindows().insert(leaving);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &LeavingWindow::goOnceActive);
        connect(next, &QObject::destroyed, this, &LeavingWindow::go);
        QTimer::singleShot(kLeavingWaitMs, this, &LeavingWindow::go);
    }

    ~LeavingWindow() override { leavingWindows().erase(leaving_); }

    void painted()
    {
        painted_ = true;
        goOnceActive();
    }

private:
    void goOnceActive()
    {
        if (painted_ && next_ && next_->isActiveWindow())
            go();
    }

    void go()
    {
        if (std::exchange(gone_, true))
            return;
        // A screen reader learns of the move from the key that made it only
        // after the program has acted on it; the window left stays active to
        // it a while longer (see the window's accessibility).
        if (QAccessible::isActive() && next_) {
            QTimer::singleShot(kScreenReaderWaitMs, this, [this] {
                leaving_->hide();
                deleteLater();
            });
            return;
        }
        leaving_->hide();
        deleteLater();
    }

    QWidget* leaving_;
    QPointer<QWidget> next_;
    std::shared_ptr<void> owner_;
    bool painted_ = false;
    bool gone_ = false;
};

LeavingWindow* holdLeaving(QWidget* leaving, QWidget* next, std::shared_ptr<void> owner)
{
    return new LeavingWindow(leaving, next, std::move(owner));
}

void successorPainted(LeavingWindow* held)
{
    held->painted();
}

bool isLeaving(const QWidget* window)
{
    return leavingWindows().count(window) != 0;
}

} // namespace runtime
