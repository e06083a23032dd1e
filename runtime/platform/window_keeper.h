// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Keeps each screen's window where the child finds it. The windows have no
// taskbar button and a fixed size: whatever a window manager or compositor
// does to one that the program cannot let stand (a minimise, a maximise, full
// screen, a shade, a close from outside) is undone here or by the platform
// that alone can undo it, which then puts the window back through here. A
// window the user leaves may stay on the display until the one shown in its
// place has painted.

#include <memory>

class QWidget;

namespace runtime {

// Shows a window, raised, with the keyboard.
void showWithKeyboard(QWidget* window);

// A window manager minimised, maximised or made full screen a window: it is
// put back to normal from a fresh turn of the event loop, once the manager
// has finished with it, shown with the keyboard and painted anew after the
// manager's effect.
void putBack(QWidget* window);

// Where the compositor alone places and focuses windows (Wayland): undoes its
// maximise, full screen and minimise of the window, for the window's life.
void keepFromCompositor(QWidget* window);

// A window the user has left, to go once the window shown in its place
// (next) has painted its first frame (told with successorPainted) and holds
// the keyboard, or a second has passed; a screen reader gets half a second
// more. Until then it stays shown and isLeaving; then it is hidden, and owner,
// which holds it, is let go from a fresh turn of the event loop. Without next
// it goes at once.
class LeavingWindow;
LeavingWindow* holdLeaving(QWidget* leaving, QWidget* next, std::shared_ptr<void> owner);
void successorPainted(LeavingWindow* held);
bool isLeaving(const QWidget* window);

} // namespace runtime
