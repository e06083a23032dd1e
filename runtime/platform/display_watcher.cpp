// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "display_watcher.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>

#include <utility>
#include <vector>

namespace runtime {
namespace {

// One object for the whole program holds both lists of listeners; its constructor ties every
// screen's signals, and the application's, to changed().
class DisplayWatcher {
public:
    static DisplayWatcher& instance()
    {
        // Built on the first call, which must come after the toolkit has started, because the
        // constructor uses qGuiApp; it then lives until the program ends.
        static DisplayWatcher watcher;
        return watcher;
    }

    // Any kind other than Forgets joins places_. Listeners are never removed, and one added twice
    // is called twice.
    void add(DisplayListener kind, std::function<void()> listener)
    {
        (kind == DisplayListener::Forgets ? forgets_ : places_).push_back(std::move(listener));
    }

private:
    DisplayWatcher()
    {
        auto* app = qGuiApp;
        for (QScreen* screen : QGuiApplication::screens())
            watch(screen);
        // A screen added later is watched for geometry changes too, before the change is reported.
        QObject::connect(app, &QGuiApplication::screenAdded, app, [this](QScreen* screen) {
            watch(screen);
            changed();
        });
        QObject::connect(app, &QGuiApplication::screenRemoved, app, [this] { changed(); });
        QObject::connect(app, &QGuiApplication::primaryScreenChanged, app, [this] { changed(); });
    }

    void watch(QScreen* screen)
    {
        // The connection lives as long as the screen, which is its sender.
        QObject::connect(screen, &QScreen::geometryChanged, qGuiApp, [this] { changed(); });
    }

    // Forget-listeners run inside the signal itself; place-listeners run only after control
    // returns to the event loop. Two changes in one turn therefore queue two rounds of placing.
    void changed()
    {
        for (const auto& forget : forgets_)
            forget();
        // Queued, so the toolkit has finished taking in the change before windows are placed by
        // it.
        QMetaObject::invokeMethod(qGuiApp, [this] {
            for (const auto& place : places_)
                place();
        }, Qt::QueuedConnection);
    }

    std::vector<std::function<void()>> forgets_;
    std::vector<std::function<void()>> places_;
};

} // namespace

void onDisplaysChanged(DisplayListener kind, std::function<void()> listener)
{
    DisplayWatcher::instance().add(kind, std::move(listener));
}

} // namespace runtime
