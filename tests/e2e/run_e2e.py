#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Cifrella developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end run of an installed Cifrella.

The installed program is driven under Xvfb with openbox as window manager,
using real mouse clicks and key presses through xdotool. Box contents are
read back through the clipboard (ctrl+a, ctrl+c) and the red message is
found by looking at screen pixels.
"""

import argparse
import os
import sys
import tempfile
import time

import session
from design import INSTRUCTIONS_BG, PARTI, PUZZLE_BG, START_BG
from observers import Pixels
import scenarios
from session import CheckFailed, poll
from x11 import FirstSeen


class Play(scenarios.Play):
    """The checks only an X desktop allows: what its window manager does to the window."""

    MOVES = 300

    def open_and_type(self):
        self.open_puzzle()
        n = self.missing()[0]
        self.o.type_into(n, self.right(n))
        if self.o.read_box(n) != self.right(n):
            raise CheckFailed(f"box {n} does not hold the {self.right(n)} typed into it")

    def minimise(self):
        d, w = self.o.d, self.o.win
        d.xdo("windowminimize", w)
        t0 = time.monotonic()

        def back():
            state = d.run("xprop", "-id", w, "_NET_WM_STATE", "WM_STATE")
            return ("IsViewable" in d.run("xwininfo", "-id", w) and "_NET_WM_STATE_HIDDEN" not in state
                    and "Iconic" not in state and d.active() == w)
        if not poll(back, 1.0, 0.02):
            raise CheckFailed(f"the minimised window is not back and focused within a second: "
                              f"{d.run('xprop', '-id', w, '_NET_WM_STATE', 'WM_STATE')!r}, active {d.active()}")
        print(f"      shown again and focused after {1000 * (time.monotonic() - t0):.0f} ms", flush=True)
        self.o.wait_for_screen("puzzle")

    def maximise(self):
        for states in ("maximized_vert,maximized_horz", "fullscreen"):
            self.o.d.run("wmctrl", "-i", "-r", self.o.win, "-b", f"add,{states}", check=True)
            time.sleep(0.5)  # what the window manager may do takes a moment; nothing to wait on
            if self.p.proc.poll() is not None:
                raise CheckFailed(f"the program ended after a {states} request")
            self.o.wait_for_screen("puzzle")

    def openings(self, count):
        """Opens the puzzle from the start screen and goes back, count times,
        each screen painted on the display within 1.5 s."""
        def run():
            unpainted = 0
            for i in range(count):
                for action, kind in ((PARTI, "puzzle"), ("Escape", "start")):
                    try:
                        self.o.step(action, kind, timeout=1.5)
                    except CheckFailed:
                        unpainted += 1
                        self.o.wait_for_screen(kind)  # wait longer before going on
            print(f"      {count} openings and returns: {unpainted} screens not painted within 1.5 s", flush=True)
            if unpainted:
                raise CheckFailed(f"{unpainted} of {2 * count} screens were not painted within 1.5 s")
        return run

    def shaded(self):
        d, w = self.o.d, self.o.win
        d.run("wmctrl", "-i", "-r", w, "-b", "add,shaded", check=True)
        if not poll(lambda: "_NET_WM_STATE_SHADED" not in d.run("xprop", "-id", w, "_NET_WM_STATE")
                    and "IsViewable" in d.run("xwininfo", "-id", w), 2):
            raise CheckFailed(f"still shaded: {d.run('xprop', '-id', w, '_NET_WM_STATE')!r}")
        self.o.wait_for_screen("start")

    def moves(self):
        """As many moves as the input guard lets a quick child make, by keys
        and clicks, each new screen caught at the moment it is mapped."""
        # Each way, and the background the screen it opens paints.
        ways = (("alt+i", INSTRUCTIONS_BG), ("Escape", START_BG), (PARTI, PUZZLE_BG), ("Escape", START_BG))
        d = self.o.d
        watch = FirstSeen(d.display)
        try:
            for i in range(self.MOVES):
                what, background = ways[i % len(ways)]
                before = len(watch.first)
                if isinstance(what, str):
                    d.xdo("key", "--clearmodifiers", what)
                else:
                    self.o.click(what)
                if not poll(lambda: len(watch.first) > before and len(watch.mapped) == 1, 5, 0.005):
                    raise CheckFailed(f"move {i + 1} ({what}): {len(watch.first) - before} windows mapped, "
                                      f"{len(watch.mapped)} shown")
                d.settle(background, f"move {i + 1} ({what}): the new screen")
        finally:
            screens, elsewhere = watch.stop()
        print(f"      {len(screens)} screens mapped, {len(elsewhere)} off the centre {elsewhere[:5]}", flush=True)
        if len(screens) != self.MOVES or elsewhere:
            raise CheckFailed(f"{len(elsewhere)} of {len(screens)} screens mapped off the centre")
        self.o.wait_for_screen("start")

    def destroyed(self):
        self.o.d.xdo("windowclose", self.o.win)
        self.o.wait_exit("the window destroyed from outside")

    def quit_runs(self):
        def start_keys(*keys):
            self.start()
            self.o.press(*keys)
            self.o.wait_exit(f"{'+'.join(keys)} on the start screen")

        def close_instructions():
            self.start()
            self.o.step("alt+i", "instructions")
            self.close_instructions()

        return [
            [("Esc and Alt+E on the start screen end the program with status 0",
              lambda: (start_keys("Escape"), start_keys("alt+e")))],
            [("closing the instructions window ends the program with status 0", close_instructions)],
        ]

    def close_instructions(self):
        self.o.press("alt+F4")
        self.o.wait_exit("closing the instructions window")

    def play_steps(self):
        return [
            ("start screen alone, 548x350, centred, fixed size, skip taskbar", self.start),
            ("instructions: Alt+I / Esc and Alt+I / Alt+O", self.tour),
            ("picture button opens the puzzle with three revealed boxes", self.open_puzzle),
            ("Conferma on an empty grid keeps the deal; message wiped 3 s after the last check",
             self.empty_check),
            ("one box with a leading space is the only one emptied; fixing it is praised",
             self.near_miss_fixed),
            ("solving deal 1 brings praise and a new deal", lambda: self.solve_once(1)),
            ("solving deal 2 brings praise and a new deal", lambda: self.solve_once(2)),
            ("solving deal 3 brings praise and a new deal", lambda: self.solve_once(3)),
            ("Esc back to the start screen, then a new puzzle", self.back_and_again),
            ("closing the puzzle window ends the program with status 0", self.close_puzzle),
        ]

    def desktop_steps(self, openings):
        steps = [
            ("start screen alone, 548x350, centred, a focused normal window off the taskbar and pager", self.start),
            ("instructions and back by the keyboard, focused after every move", self.tour),
            ("the picture button opens the puzzle; a box takes the digits typed into it", self.open_and_type),
            ("a minimise by the window manager is undone within a second", self.minimise),
            ("a maximise or full-screen request leaves the designed size", self.maximise),
            ("Esc back to the start screen, then a new puzzle", self.back_and_again),
        ]
        if openings:
            steps.append((f"{openings} openings of the puzzle, each painted", self.openings(openings)))
        steps.append(("closing the puzzle window ends the program with status 0", self.close_puzzle))
        return steps

    def hands_steps(self):
        return self.child_steps() + [
            (f"{self.MOVES} moves as quick as the guard allows: each screen mapped at the centre", self.moves),
            ("a shade by the window manager is undone", self.shaded),
            ("the window destroyed from outside: the program ends with status 0", self.destroyed),
        ]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    where = ap.add_mutually_exclusive_group(required=True)
    where.add_argument("--build-dir", help="a build tree, whose program is installed into e2e-install")
    where.add_argument("--program", help="a program installed elsewhere, such as a package's /usr/bin/cifrella")
    ap.add_argument("--artifacts")
    ap.add_argument("--desktop", help="a window manager of session.MANAGERS: the checks every desktop must pass")
    ap.add_argument("--openings", type=int, default=0, help="with --desktop: open the puzzle so many times more")
    ap.add_argument("--hands", action="store_true", help="a child's hands: double clicks, held keys")

    def artifacts(args):
        top = os.path.join(args.build_dir, "e2e-artifacts") if args.build_dir else tempfile.mkdtemp(prefix="cifrella-")
        return os.path.join(top, "hands" if args.hands else args.desktop or "openbox")

    def body(args, artifacts, stack):
        binary = args.program or session.installed_program(os.path.abspath(args.build_dir))
        desktop = session.Desktop(args.desktop or "openbox", artifacts)
        stack.callback(desktop.stop)
        observer = Pixels(desktop, binary, artifacts, strict_focus=bool(args.desktop))
        stack.callback(observer.close)
        wm = desktop.wm
        print(f"E2E: {binary} on display {desktop.display}, {wm.wm_name} (compositing: {wm.compositing})", flush=True)
        runner = session.Runner("E2E", artifacts, "e2e", desktop.screenshot, observer.stop)
        play = Play(observer)
        if args.hands:
            return runner.run(play.hands_steps())
        return runner.run(play.desktop_steps(args.openings) if args.desktop else play.play_steps(),
                          *play.quit_runs())
    return session.main("E2E", ap, artifacts, body)


if __name__ == "__main__":
    sys.exit(main())
