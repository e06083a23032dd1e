// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cursor_blink.h"

#include <QApplication>
#include <QTimer>

namespace runtime {
namespace {

// A single timer shared by every box: each restart turns blinking back on and starts a ten-second
// countdown again, and when the countdown runs out the flash time is set to 0, leaving the cursor
// shown steadily.
class CursorBlink : public QObject {
public:
    static CursorBlink& instance()
    {
        // Built on the first restart, so the application must exist by then.
        static CursorBlink blink;
        return blink;
    }

    void restart()
    {
        if (desktopFlashTime_ <= 0)
            return; // the desktop does not blink its cursors
        // The flash time is set again only if the timer has zeroed it.
        if (QApplication::cursorFlashTime() != desktopFlashTime_)
            QApplication::setCursorFlashTime(desktopFlashTime_);
        stop_.start();
    }

private:
    CursorBlink()
        : desktopFlashTime_(QApplication::cursorFlashTime())
    {
        stop_.setSingleShot(true);
        stop_.setInterval(kBlinkTimeoutMs);
        connect(&stop_, &QTimer::timeout, this, [] { QApplication::setCursorFlashTime(0); });
    }

    static constexpr int kBlinkTimeoutMs = 10000;
    int desktopFlashTime_;
    QTimer stop_;
};


} // namespace

void restartCursorBlink()
{
    CursorBlink::instance().restart();
}

} // namespace runtime
