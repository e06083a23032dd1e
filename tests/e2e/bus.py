# SPDX-FileCopyrightText: 2026 The Cifrella developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as the accessibility bus shows it, for the suites that read
it there: the accessibility suite and the screen reader's. Its observer
acts as a child does (xdotool) and reads every screen through AT-SPI."""

import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

from design import BACKGROUNDS, BRAVO, CONFERMA, ISTRUZIONI, MESSAGE, PARTI, TITLES, box_name  # noqa: E402
from observers import Observer  # noqa: E402
from session import CheckFailed, poll, stop_process  # noqa: E402
from x11 import INPUT_SETTLE  # noqa: E402

A11Y_ENV = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1"}
# Each screen by a control only it has.
FIRST_CONTROL = {"start": "Esci", "instructions": "OK", "puzzle": "Conferma"}
CONTROLS = {PARTI: "Inizia l'esercizio", ISTRUZIONI: "Istruzioni", CONFERMA: "Conferma"}


def start(stack):
    """The accessibility bus in this session, ended by the stack. A call to
    the program then waits up to 10 s for its answer (the library's own
    0.8 s is less than a sanitizer build may take on a busy machine)."""
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    stack.callback(stop_process, launcher, 5)
    if not poll(lambda: subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                        "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                                       capture_output=True).returncode == 0, 15):
        raise CheckFailed("the accessibility bus did not start")
    Atspi.set_timeout(10000, 30000)


def children(acc):
    """The children of an accessible as they are now; a window that is being
    closed may lose them while they are read."""
    try:
        return [c for c in acc if c is not None] if acc is not None else []
    except GLib.Error:
        return []


def pump():
    ctx = GLib.MainContext.default()
    while ctx.pending():
        ctx.iteration(False)


class Bus(Observer):
    """The program as the accessibility bus shows it, moved with real input."""

    log_prefix = "a11y"

    def __init__(self, desktop, binary, artifacts):
        super().__init__(desktop, binary, artifacts)
        self.events = []
        self.listening = False

    def env(self, changes):
        return dict(self.d.env, **A11Y_ENV, **changes)

    def launch(self, binary=None, args=(), cwd=None, **env):
        """The program, once it is on the bus."""
        program = super().launch(binary, args, cwd, **env)
        if not poll(lambda: self.app() is not None and self.windows(), 10):
            raise CheckFailed("the program did not appear on the accessibility bus")
        return program

    # Input

    def press(self, *keys):
        self.d.keys(*keys)

    def click(self, target, button=1):
        """A click on an accessible's centre, or a control's of the design."""
        x, y, w, h = self.extents(self.named(CONTROLS[target]) if isinstance(target, tuple) else target)
        self.d.click(x + w // 2, y + h // 2, button=button)

    def type_into(self, n, text):
        box = self.box(n)
        self.click(box)
        if not poll(lambda: self.focused() == box_name(n), 3):
            raise CheckFailed(f"{box_name(n)} did not take the focus")
        self.press("ctrl+a", "BackSpace")
        if text:
            self.d.xdo("type", "--delay", "5", text)
        if not poll(lambda: self.text(self.box(n)) == text, 3):
            raise CheckFailed(f"{box_name(n)} holds {self.text(self.box(n))!r} after typing {text!r}")

    def confirm(self, verdict, what=None):
        self.press("alt+c")
        if not poll(lambda: self.message() == verdict, 3):
            raise CheckFailed(f"message {self.message()!r}, expected {verdict!r}")
        if verdict == BRAVO:
            time.sleep(INPUT_SETTLE)  # a new exercise

    # Screens

    def shows(self, kind):
        """The one window on the bus is the screen's."""
        try:
            w = self.window(0.2)
            return w.name == TITLES[kind] and any(c.name == FIRST_CONTROL[kind] for c in children(w))
        except (CheckFailed, GLib.Error):
            return False

    def wait_for_screen(self, kind, timeout=5):
        first_control = FIRST_CONTROL[kind]
        if not poll(lambda: self.shows(kind), timeout):
            raise CheckFailed(f"expected the screen with {first_control!r}, saw "
                              f"{[(w.name, [c.name for c in children(w)]) for w in self.windows()]}")
        # The bus may tell of the new window a moment before the X server has
        # mapped it or unmapped the old one, or before it has painted: input
        # waits out the program's guard from the paint.
        self.d.settle(BACKGROUNDS[kind], f"the screen with {first_control!r}")
        counts = []
        if not poll(lambda: counts.append(len(self.d.program_windows())) or counts[-1] == 1, 3):
            raise CheckFailed(f"{counts[-1]} windows visible on the X server")

    # Reading

    @property
    def pid(self):
        return self.program.proc.pid

    def app(self):
        for a in children(pyatspi.Registry.getDesktop(0)):
            try:
                if a.get_process_id() == self.pid:
                    return a
            except GLib.Error:
                continue
        return None

    def windows(self):
        a = self.app()
        shown = []
        for w in children(a):
            try:
                if pyatspi.STATE_SHOWING in w.getState().getStates():
                    shown.append(w)
            except GLib.Error:
                pass
        return shown

    def shown(self):
        """The one window showing, or None."""
        ws = self.windows()
        return ws[0] if len(ws) == 1 else None

    def window(self, timeout=5):
        w = poll(self.shown, timeout)
        if not w:
            raise CheckFailed(f"expected one window on the bus, saw {[x.name for x in self.windows()]}")
        return w

    def controls(self):
        return children(self.window())

    def named(self, name):
        for c in self.controls():
            if c.name == name:
                return c
        raise CheckFailed(f"no control named {name!r}; saw {[c.name for c in self.controls()]}")

    def at(self, x, y, w, h):
        """The control at a client rectangle (pixels) of the window."""
        win = self.window()
        wx, wy = self.extents(win)[:2]
        for c in children(win):
            if self.extents(c) == (wx + x, wy + y, w, h):
                return c
        raise CheckFailed(f"no control at {(x, y, w, h)}")

    @staticmethod
    def extents(acc):
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (e.x, e.y, e.width, e.height)

    @staticmethod
    def text(acc):
        return acc.queryText().getText(0, -1)

    def box(self, n):
        return self.named(box_name(n))

    def grid(self):
        return [self.text(self.box(n)) for n in range(1, 10)]

    def read_grid(self):
        return dict(zip(range(1, 10), self.grid()))

    def key(self):
        return self.at(320, 64, 41, 25).name

    def message(self):
        return self.at(*MESSAGE).name

    def focused(self):
        for c in self.controls():
            if pyatspi.STATE_FOCUSED in c.getState().getStates():
                return c.name
        return None

    def listen(self):
        if not self.listening:
            for kind in ("object:property-change:accessible-name", "object:text-changed",
                         "object:visible-data-changed", "object:announcement"):
                pyatspi.Registry.registerEventListener(self.events.append, kind)
            self.listening = True
