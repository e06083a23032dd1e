// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Wayland, where the compositor places, raises and focuses windows and the
// toolkit draws the title bar itself.

#include "platform.h"
#include "window_keeper.h"

#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace runtime {
namespace {

constexpr std::chrono::seconds kToolkitEndWait{3};

class WaylandPlatform : public Platform {
public:
    bool placesWindows() const override { return false; }
    void prepareWindow(QWidget* window) override
    {
        window->winId();
        keepFromCompositor(window);
    }
    void present(QWidget* window, const std::function<void()>&) override { window->show(); }
    void windowStateChanged(QWidget*) override { }

    // Qt's Wayland client can deadlock as it disconnects: its event thread
    // waits in wl_display_read_events for a reader that never reads, and the
    // display's destructor waits for the thread (Qt 6.8 on a busy machine).
    // The windows are gone; the process would never end. The toolkit is
    // given a few seconds to close, then the program ends with its status
    // anyway.
    void toolkitEnding(int status) override
    {
        try {
            std::thread([status] {
                std::this_thread::sleep_for(kToolkitEndWait);
                std::fflush(nullptr);
                std::_Exit(status);
            }).detach();
        } catch (const std::system_error&) {
            // No thread to be had: the toolkit closes as it can.
        }
    }
};

} // namespace

Platform* waylandPlatform()
{
    static WaylandPlatform wayland;
    return &wayland;
}

} // namespace runtime
