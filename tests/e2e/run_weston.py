#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Cifrella developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Cifrella on a Wayland desktop: weston with XWayland, inside Xvfb.

Two runs of the program built in --build-dir. Started with WAYLAND_DISPLAY
and DISPLAY (XWayland) set and QT_QPA_PLATFORM unset, it must run on X11,
get the focus, be placed by itself and be playable from the keyboard. Started
with QT_QPA_PLATFORM=wayland it must run on Wayland, move between screens
from the keyboard and survive the maximise and minimise buttons of the title
bar that Qt draws there. Neither run may write anything on standard error.

Two stand-ins for what weston 14 and Qt's Wayland client do now and then
on a busy machine: a window manager, on an Xvfb of its own, that loses the
program's first map (the program must map its window again, but not while
another window has the focus); and a build of the program that never lets
go as the toolkit closes (it must still end, with status 0).

Keys and clicks go to the outer Xvfb (xdotool), where weston reads them;
windows are found in screenshots by their background colour, X windows
also through XWayland; what a box shows is read from the screen.
"""

import argparse
import os
import re
import shutil
import sys
import threading
import time

import Xlib.X
import Xlib.display

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session  # noqa: E402
from design import BACKGROUNDS, CLIENT_H, CLIENT_W, PARTI, SCREEN_H, SCREEN_W, TITLES, cell_rect  # noqa: E402
from observers import Observer  # noqa: E402
from scenarios import TOUR, Play  # noqa: E402
from session import CheckFailed, XServer, poll  # noqa: E402
from weston import Weston  # noqa: E402
from x11 import INPUT_SETTLE, XDisplay, centre, frame_centred, outer  # noqa: E402

# Qt's own title bar under Wayland (bradient): button centres from the
# client area's top-left corner.
MAXIMISE = (508, -15)
MINIMISE = (485, -15)
INK = 25  # dark pixels of a box showing a number: "1" has about 34, a caret under 20


class OnWeston(Observer):
    """The program on weston: keys and clicks sent to the outer Xvfb, where
    weston reads them; what a box shows read from the outer screen. X
    windows are also read through XWayland."""

    on_x = False

    def __init__(self, outer_display, weston, binary, artifacts):
        super().__init__(outer_display, binary, artifacts)
        self.w = weston
        self.x = XDisplay(weston.xwayland_display)
        self.origin = None
        self.after = None  # the action that brought the screen

    def env(self, changes):
        env = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
        env.update(self.w.env, LANG="C.UTF-8")
        env.update(changes)
        return env

    def act(self, action):
        self.after = action
        super().act(action)

    def press(self, *keys):
        self.d.xdo("key", *keys)

    def click(self, rect, *then):
        self.point(*centre(self.origin, rect), *then)

    def point(self, x, y, *then):
        # The pointer brought there in two motions, as a hand would: weston 14
        # gave a click that came with the one motion that brought the pointer
        # in to a point elsewhere on its X display. On an X window, clicked
        # once XWayland has the pointer there: weston, busy, may pass the
        # motion on late.
        self.d.xdo("mousemove", x - 1, y - 1, "sleep", "0.2", "mousemove", x, y)
        if self.on_x and not poll(lambda: self.x.run("xdotool", "getmouselocation").startswith(f"x:{x} y:{y} "), 5):
            raise CheckFailed(f"XWayland never had the pointer at {x}, {y}")
        self.d.xdo("sleep", "0.1", "click", "1", *then)

    def park_pointer(self):
        self.d.xdo("mousemove", SCREEN_W - 5, SCREEN_H - 5)

    def box_ink(self, n):
        """Dark pixels inside a box, its frame left out: digits, not the caret."""
        image = self.d.grab()
        cx, cy = centre(self.origin, cell_rect(n))
        return sum(max(image.pixel(x, y)) < 110 for y in range(cy - 14, cy + 15) for x in range(cx - 14, cx + 15))

    def type_into_empty_box(self):
        # Read from the screen, not through the clipboard: weston 10's bridge
        # between the X and Wayland clipboards can loop on itself when X
        # owners come and go, until weston runs out of file descriptors.
        self.park_pointer()
        inked = {n: self.box_ink(n) for n in range(1, 10)}
        empty = [n for n, ink in inked.items() if ink < INK]
        if len(empty) != 6:
            raise CheckFailed(f"expected three revealed boxes, dark pixels per box {inked}")
        n = empty[0]
        self.click(cell_rect(n), "type", "--delay", "20", "17")
        self.park_pointer()
        if not poll(lambda: self.box_ink(n) >= inked[n] + 2 * INK, 2):
            raise CheckFailed(f"typed 17 into box {n}, which shows {self.box_ink(n)} dark pixels")

    def clean_stderr(self, what):
        err = self.program.output()
        if err.strip():
            raise CheckFailed(f"{what}: the program wrote:\n{err}")

    def puzzle_and_out(self, where):
        """The puzzle by the picture button, a box typed into; Esc, Esc ends with status 0; stderr empty."""
        self.step(PARTI, "puzzle")
        self.type_into_empty_box()
        self.step("Escape", "start")
        self.press("Escape")
        self.program.wait_exit("Esc on the start screen")
        self.clean_stderr(where)


class XWayland(OnWeston):
    """The program on X11 through XWayland: each screen the only, focused X
    window, placed by the program."""

    log_prefix = "cifrella-xwayland"
    on_x = True

    def active(self):
        m = re.search(r"window id # (0x[0-9a-f]+)", self.x.run("xprop", "-root", "_NET_ACTIVE_WINDOW"))
        return int(m.group(1), 16) if m else None

    def shown(self, kind, timeout=10):
        """Waits for the screen as the only visible X window, focused; returns its client origin."""
        seen = []

        def found():
            wins = self.x.program_windows()
            seen[:] = [(w, self.x.title(w)) for w in wins]
            if len(wins) != 1 or seen[0][1] != TITLES[kind]:
                return None
            x, y, _, _ = self.x.geometry(wins[0])
            if self.active() != int(wins[0]) or x is None:
                return None
            # Mapped, the window is framed at (0, 0) and only then moved: its
            # place is known once the X origin and the picture agree.
            shown = self.d.grab().find(BACKGROUNDS[kind])
            return (x, y) if shown and shown[:2] == (x, y) else None

        origin = poll(found, timeout)
        if not origin:
            raise CheckFailed(f"expected the {kind} screen as the only, focused X window; saw {seen}, "
                              f"active {self.active()}, X focus {self.x.run('xdotool', 'getwindowfocus').strip()}"
                              f"\n{self.x.run('xwininfo', '-root', '-children')}")
        time.sleep(INPUT_SETTLE)
        return origin

    def wait_for_screen(self, kind, timeout=10):
        """The screen, its place checked: weston 14 tells a frame that takes
        in an even shadow, so the visible frame is centred where the told one
        is; weston 10 tells none, and the program centres the client area with
        its frame's corner there (the frame below and right)."""
        origin = self.origin = self.shown(kind, timeout)
        told = self.x.frame_extents(self.x.program_windows()[0])
        want = ((SCREEN_W - CLIENT_W) // 2, (SCREEN_H - CLIENT_H) // 2)
        if not told:
            if not (0 <= origin[0] - want[0] <= 16 and 0 <= origin[1] - want[1] <= 40):
                raise CheckFailed(f"after {self.after} the {kind} screen's client area is at {origin}, "
                                  f"expected just inside {want}")
            return
        frame = outer(origin + (CLIENT_W, CLIENT_H), told)
        if not frame_centred(frame):
            raise CheckFailed(f"after {self.after} the {kind} screen's frame is at {frame}; "
                              f"client area at {origin}, frame {told}")


class Wayland(OnWeston):
    """The program on Wayland itself: each screen found by its colour alone on the desktop."""

    log_prefix = "cifrella-wayland"

    def wait_for_screen(self, kind, timeout=10):
        """Waits for the screen alone on the desktop, at its fixed size; keeps its client rectangle."""
        others = [c for k, c in BACKGROUNDS.items() if k != kind]
        last = []

        def found():
            image = self.d.grab()
            rect = image.find(BACKGROUNDS[kind])
            last[:] = [rect]
            if not rect or rect[2:] != (CLIENT_W, CLIENT_H) or any(image.find(c) for c in others):
                return None
            return rect

        rect = poll(found, timeout)
        if not rect:
            raise CheckFailed(f"expected the {kind} screen alone at {CLIENT_W}x{CLIENT_H}, found {last}")
        time.sleep(INPUT_SETTLE)
        self.rect, self.origin = rect, rect[:2]


class LosingManager(threading.Thread):
    """A window manager standing in for weston 14 under load, which now and
    then takes a window's map and never shows it: this one loses every
    window's first map and shows and focuses the window when it is mapped
    again. With a window of its own holding the focus, it shows it first."""

    def __init__(self, display, focus_own):
        super().__init__(daemon=True)
        self.x = Xlib.display.Display(display)
        root = self.x.screen().root
        root.change_attributes(event_mask=Xlib.X.SubstructureRedirectMask | Xlib.X.SubstructureNotifyMask)
        if focus_own:
            own = root.create_window(0, 0, 100, 100, 0, Xlib.X.CopyFromParent)
            own.map()
            own.set_input_focus(Xlib.X.RevertToPointerRoot, Xlib.X.CurrentTime)
        self.x.sync()
        self.maps = []  # (time, window) of each map asked for
        self.ending = False
        self.start()

    def run(self):
        while not self.ending:
            while self.x.pending_events():
                e = self.x.next_event()
                if e.type == Xlib.X.ConfigureRequest:
                    e.window.configure(x=e.x, y=e.y, width=e.width, height=e.height)
                elif e.type == Xlib.X.MapRequest:
                    self.maps.append((time.monotonic(), e.window.id))
                    if len(self.maps) > 1:
                        e.window.map()
                        e.window.set_input_focus(Xlib.X.RevertToPointerRoot, Xlib.X.CurrentTime)
                    self.x.flush()
            time.sleep(0.01)

    def stop(self):
        self.ending = True
        self.join()
        self.x.close()


def lost(x, focus_own):
    """The program's window lost by the window manager: mapped again once
    after a while when no other window has the focus, never when one has."""
    def run():
        xvfb = XServer(x.artifacts, (SCREEN_W, SCREEN_H))
        manager = LosingManager(xvfb.display, focus_own)
        try:
            p = x.launch(DISPLAY=xvfb.display)
            if not poll(lambda: manager.maps, 10):
                raise CheckFailed("the program mapped no window")
            time.sleep(3.5)
            first, *again = manager.maps
            if focus_own:
                if again:
                    raise CheckFailed(f"mapped again {again[0][0] - first[0]:.1f} s later, while another window "
                                      "had the focus")
                return
            if len(again) != 1 or not 0.8 <= again[0][0] - first[0] <= 2.5:
                raise CheckFailed(f"the lost window mapped again at {[t - first[0] for t, _ in again]} s")
            XDisplay(xvfb.display).run("xdotool", "key", "Escape")
            p.wait_exit("Esc on the start screen mapped again")
            x.clean_stderr("mapped again")
        finally:
            x.stop()
            manager.stop()
            xvfb.stop()
    return run


def x11_steps(x):
    def start():
        x.launch()
        x.after = "the first show"
        x.wait_for_screen("start")
        x.first = x.origin

    def same_place(kind):
        if x.origin != x.first:
            raise CheckFailed(f"after {x.after} the {kind} screen is at {x.origin}, not {x.first}")
    return [
        ("WAYLAND_DISPLAY and DISPLAY set, QT_QPA_PLATFORM unset: X11, focused, placed by the program", start),
        ("Alt+I / Esc and Alt+I / Alt+O: one focused window each time, in the same place",
         lambda: Play(x).walk(TOUR, same_place)),
        ("puzzle: a box takes typed digits; Esc, Esc ends with status 0; stderr empty",
         lambda: x.puzzle_and_out("on X11")),
    ]


def wayland_steps(wl, probe):
    def start():
        wl.launch(QT_QPA_PLATFORM="wayland")
        wl.wait_for_screen("start")
        if wl.x.program_windows():
            raise CheckFailed("QT_QPA_PLATFORM=wayland, yet the program has X windows")

    def title_button(button, what):
        wl.point(wl.origin[0] + button[0], wl.origin[1] + button[1])
        wl.park_pointer()
        time.sleep(0.5)
        if not wl.program.alive():
            raise CheckFailed(f"{what} ended the program: {wl.program.output()}")

    def maximise():
        before = wl.rect
        for _ in range(2):
            title_button(MAXIMISE, "maximise")
            wl.wait_for_screen("start")
            if wl.rect != before:
                raise CheckFailed(f"after maximise the window is at {wl.rect}, was {before}")

    def minimise():
        title_button(MINIMISE, "minimise")
        wl.wait_for_screen("start")
        # Still focused: the keyboard moves on.
        Play(wl).walk(TOUR)

    def teardown():
        """Qt's Wayland client, deadlocked as it disconnects, stood in for by a
        build of the program that never lets go once it has ended."""
        wl.launch(probe, ["teardown"], QT_QPA_PLATFORM="wayland")
        wl.wait_for_screen("start")
        t0 = time.monotonic()
        wl.press("Escape")
        wl.program.wait_exit("Esc on the start screen, the toolkit hanging as it closes")
        print(f"      ended {time.monotonic() - t0:.1f} s after Esc", flush=True)
    return [
        ("QT_QPA_PLATFORM=wayland: start screen on Wayland, 548x350", start),
        ("Alt+I / Esc and Alt+I / Alt+O from the keyboard", lambda: Play(wl).walk(TOUR)),
        ("maximise button twice: still running, 548x350, same place", maximise),
        ("minimise button: the window comes back, focused", minimise),
        ("puzzle: a box takes typed digits; Esc, Esc ends with status 0; stderr empty",
         lambda: wl.puzzle_and_out("on Wayland")),
    ], [
        ("the toolkit hanging as it closes: Esc still ends the program with status 0", teardown),
    ]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build-dir", required=True)
    ap.add_argument("--artifacts")

    def body(args, artifacts, stack):
        missing = [tool for tool in ("weston", "Xvfb", "xdotool", "import", "xprop", "xwininfo")
                   if not shutil.which(tool)]
        if missing:
            raise CheckFailed(f"missing: {', '.join(missing)}")
        t0 = time.monotonic()
        binary = session.installed_program(os.path.abspath(args.build_dir))
        xvfb = XServer(artifacts, (SCREEN_W, SCREEN_H))
        stack.callback(xvfb.stop)
        outer = xvfb.display
        weston = stack.enter_context(Weston(outer, artifacts, SCREEN_W, SCREEN_H))
        weston.focus_outputs()
        weston.sync_pointer()
        print(f"WESTON: {binary}; Xvfb {outer}, Wayland {weston.socket}, XWayland {weston.xwayland_display} "
              f"(ready in {time.monotonic() - t0:.1f} s)", flush=True)
        screen = XDisplay(outer)
        screen.xdo("mousemove", SCREEN_W - 5, SCREEN_H - 5)
        probe = os.path.join(os.path.abspath(args.build_dir), "tests", "fault", "cifrella_fault_probe")
        x, wl = (kind(screen, weston, binary, artifacts) for kind in (XWayland, Wayland))
        runner = session.Runner("WESTON", artifacts, "weston", screen.screenshot, lambda: (x.stop(), wl.stop()))
        return runner.run(
            [("a window the window manager lost is mapped again after a second, once, and plays", lost(x, False))],
            [("a window the window manager lost is not mapped again while another window has the focus",
              lost(x, True))],
            x11_steps(x), *wayland_steps(wl, probe))
    return session.main("WESTON", ap, lambda args: os.path.join(args.build_dir, "e2e-artifacts", "weston"), body)


if __name__ == "__main__":
    sys.exit(main())
