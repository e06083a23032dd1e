#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Cifrella developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end run of an installed Cifrella as a screen reader meets it.

The program runs under Xvfb with openbox inside its own D-Bus session with
the accessibility bus started, and is driven with real input (xdotool) while
everything it shows is read back through AT-SPI: the boxes, the key, the
message, which control has the focus, the names of the controls, the
context menu of a box, and the run-time error report.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

import session
from session import CheckFailed, in_own_session, poll

# The accessibility bus puts its socket in the runtime directory.
in_own_session("XDG_RUNTIME_DIR")

import gi  # noqa: E402

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

import bus  # noqa: E402
import scenarios  # noqa: E402
from bus import Bus, children, pump  # noqa: E402
from design import BRAVO, CORREGGITI, MESSAGE, PARTI, box_name  # noqa: E402
from scenarios import INSTRUCTIONS_AND_BACK, NEAR_MISSES, OPEN_PUZZLE  # noqa: E402
from x11 import FirstSeen  # noqa: E402

MOVES = 200  # between the screens in the soak


class Play(scenarios.Play):
    """One run of the program walked through as a child with a screen reader."""

    memory_check = True

    def deal(self, what="the deal"):
        """The square and pattern on screen: a catalogue square, and its key."""
        grid = super().deal(what)
        if self.o.key() != str(self.key):
            raise CheckFailed(f"grid {grid} with key {self.o.key()!r}: the catalogue's square has key {self.key}")
        return grid

    def wait_quiet(self):
        if not poll(lambda: self.o.message() == "", 5):
            raise CheckFailed("message not wiped")

    def start(self):
        super().start()
        r = self.o
        names = [c.name for c in r.controls()]
        for needed in ("Inizia l'esercizio", "Istruzioni", "Esci"):
            if needed not in names:
                raise CheckFailed(f"start screen controls {names} lack {needed!r}")
        roles = {c.name: c.getRoleName() for c in r.controls()}
        pictures = [n for n, role in roles.items() if role == "image"]
        if len(pictures) != 3 or not all(pictures):
            raise CheckFailed(f"start screen pictures: {roles}")

    def instructions(self):
        def read(screen):
            if screen != "instructions":
                return
            text = [c.name for c in self.o.controls() if c.getRoleName() == "label"]
            if not text or not text[0].startswith("Nel quadrato proposto") or len(text[0]) != 350:
                raise CheckFailed(f"instruction text read as {text}")
            if not any("1 8 3" in c.name for c in self.o.controls()):
                raise CheckFailed("the example square has no description")
        self.walk(INSTRUCTIONS_AND_BACK, read)

    def puzzle(self):
        r = self.o
        self.walk(OPEN_PUZZLE)
        names = [c.name for c in r.controls()]
        for needed in [box_name(n) for n in range(1, 10)] + ["Conferma", "Fine"]:
            if needed not in names:
                raise CheckFailed(f"puzzle controls {names} lack {needed!r}")
        if r.focused() != box_name(1) or r.message() != "":
            raise CheckFailed(f"focus {r.focused()!r}, message {r.message()!r} on a fresh puzzle")

    def empty_check(self):
        r = self.o
        r.listen()
        before = r.grid()
        r.confirm(CORREGGITI)
        if r.grid() != before or r.focused() != box_name(1):
            raise CheckFailed(f"after an empty check: grid {r.grid()}, focus {r.focused()!r}")

    def announced(self):
        label = self.o.at(*MESSAGE)
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline:
            pump()
            for e in self.o.events:
                if e.source == label:
                    print(f"      the message label sent {e.type}", flush=True)
                    return
            time.sleep(0.05)
        raise CheckFailed(f"no event from the message label; saw {[e.type for e in self.o.events][:10]}")

    def timer(self):
        t0 = time.monotonic()
        self.o.confirm(CORREGGITI)
        time.sleep(1.5)
        t1 = time.monotonic()
        self.o.confirm(CORREGGITI)
        if not poll(lambda: self.o.message() == "", 5, 0.02):
            raise CheckFailed("the message was never wiped")
        gone = time.monotonic()
        if not 3.0 <= gone - t1 <= 4.5:
            raise CheckFailed(f"message wiped {gone - t1:.2f} s after the second check "
                              f"({gone - t0:.2f} s after the first)")

    def near_misses(self):
        for variant in NEAR_MISSES:
            cell = self.near_miss(variant)
            grid = self.o.read_grid()
            expected = {n: "" if n == cell else self.right(n) for n in range(1, 10)}
            if grid != expected:
                raise CheckFailed(f"{variant.format(self.right(cell))!r} in {box_name(cell)}: grid {grid}, "
                                  f"expected {expected}")
            self.wait_quiet()

    def overwritten(self):
        cell = min(self.revealed)
        self.fill({n: str(self.square[n] + 1) if n == cell else self.right(n) for n in sorted(self.missing() + [cell])})
        self.o.confirm(CORREGGITI)
        if self.o.text(self.o.box(cell)) != "":
            raise CheckFailed(f"overwritten revealed box holds {self.o.text(self.o.box(cell))!r}")
        self.wait_quiet()

    def solves(self):
        for i in range(10):
            self.fill({n: self.right(n) for n in range(1, 10)
                       if n not in self.revealed or not self.o.text(self.o.box(n))})
            self.o.confirm(BRAVO)
            self.deal()
            if self.o.focused() != box_name(1):
                raise CheckFailed(f"focus {self.o.focused()!r} after Bravo")
            self.wait_quiet()

    def long_paste(self):
        text = "7" * 100000
        owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-loops", "1"], env=self.o.d.env,
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        owner.stdin.write(text.encode())
        owner.stdin.close()
        r = self.o
        try:
            missing = min(self.missing())
            r.click(r.box(missing))
            r.press("ctrl+a", "BackSpace", "ctrl+v")
            count = poll(lambda: r.box(missing).queryText().characterCount == len(text) and 1, 5)
            if not count:
                raise CheckFailed(f"box holds {r.box(missing).queryText().characterCount} characters")
            r.confirm(CORREGGITI)
            if r.text(r.box(missing)) != "":
                raise CheckFailed("the long text was not emptied")
        finally:
            owner.kill()
            owner.wait()
        self.wait_quiet()

    def soak(self):
        def rss():
            with open(f"/proc/{self.p.proc.pid}/status") as f:
                return next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))
        self.o.step("Escape", "start")
        after40 = None
        watch = FirstSeen(self.o.d.display)
        # Every way there and back: Alt+I, the picture button; Esc, Alt+O, Alt+F.
        for i in range(1, MOVES // 2 + 1):
            if i % 2:
                self.o.step("alt+i", "instructions")
                self.o.step("Escape" if i % 4 == 1 else "alt+o", "start")
            else:
                self.o.step(PARTI, "puzzle")
                self.o.step("Escape" if i % 4 == 2 else "alt+f", "start")
            if i == 20:
                after40 = rss()
        screens, elsewhere = watch.stop()
        growth = rss() - after40
        print(f"      resident memory after 40 moves {after40} kB, after {MOVES} {after40 + growth} kB; "
              f"{len(screens)} screens mapped, {len(elsewhere)} off the centre {elsewhere[:5]}", flush=True)
        if self.memory_check and growth > 2048:
            raise CheckFailed(f"resident memory grew by {growth} kB over {MOVES - 40} moves")
        if len(screens) < MOVES or elsewhere:
            raise CheckFailed(f"{len(elsewhere)} of {len(screens)} screens mapped off the centre")

    def close(self):
        self.o.press("alt+F4")
        try:
            rc = self.p.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            raise CheckFailed("the program was still running after Alt+F4")
        if rc != 0:
            raise CheckFailed(f"exit status {rc} after Alt+F4")

    def steps(self):
        return [
            ("start screen: controls and pictures named for a screen reader", self.start),
            ("instructions read through the bus; Esc back", self.instructions),
            ("puzzle: nine named boxes, a catalogue square and pattern, its key, focus on box 1", self.puzzle),
            ("empty check: 'Attento... Correggiti!' read, revealed boxes kept, focus on box 1", self.empty_check),
            ("a new message is announced on the bus", self.announced),
            ("message timer: a second check restarts the 3 s count", self.timer),
            ("near misses (space, leading zero, plus, decimal comma) empty only their box", self.near_misses),
            ("an overwritten revealed box is emptied and not restored", self.overwritten),
            ("ten right grids: 'Bravo!' and a new catalogue deal each time", self.solves),
            ("a pasted 100 000-character text is held whole and emptied by the check", self.long_paste),
            (f"{MOVES} moves between screens by every way: one window each, mapped at the centre, memory steady",
             self.soak),
            ("Alt+F4 ends the program with status 0", self.close),
        ]


def context_menu(o):
    def run():
        o.launch(LANG="en_US.UTF-8", LANGUAGE="en", LC_ALL="en_US.UTF-8")
        o.click(PARTI)
        o.wait_for_screen("puzzle")
        # A popup menu is a top-level window of its own that the bus does
        # not list under the application: it is found by the event it sends
        # when it shows.
        menus = []

        def shown(event):
            try:
                if event.detail1 == 1 and event.source.getRoleName() == "popup menu":
                    menus.append(event.source)
            except GLib.Error:
                pass
        pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
        try:
            o.click(o.box(2), 3)

            def items():
                pump()
                for menu in menus:
                    try:
                        names = [c.name.replace("&", "").split("\t")[0] for c in menu if c is not None]
                    except GLib.Error:
                        continue
                    if len(names) >= 7:
                        return names
                return None
            names = poll(items, 5) or []
        finally:
            pyatspi.Registry.deregisterEventListener(shown, "object:state-changed:showing")
        wanted = ["Annulla", "Rifai", "Taglia", "Copia", "Incolla", "Elimina", "Seleziona tutto"]
        if not all(w in names for w in wanted):
            raise CheckFailed(f"context menu read as {names}")
        print(f"      context menu: {', '.join(names)}", flush=True)
        o.press("Escape")
        o.program.stop()
    return ("the context menu of a box is Italian on an English desktop", run)


def error_report(o, build, fault, words):
    def run():
        probe = os.path.join(build, "tests", "fault", "cifrella_fault_probe")
        home = tempfile.mkdtemp(prefix="cifrella-home-")
        p = o.launch(probe, [fault], home, HOME=home, XDG_CONFIG_HOME=f"{home}/config",
                     XDG_CACHE_HOME=f"{home}/cache", XDG_DATA_HOME=f"{home}/data", XDG_STATE_HOME=f"{home}/state")
        o.click(PARTI)

        def report():
            for w in children(o.app()):
                texts = [c.name for c in children(w) if c.getRoleName() == "label"]
                if w.name == "Cifrella" and any(t.startswith(words) for t in texts):
                    return True
            return False
        if not poll(report, 5):
            raise CheckFailed(f"no report titled Cifrella saying {words!r}; windows "
                              f"{[(w.name, [c.name for c in children(w)]) for w in children(o.app())]}")
        o.d.screenshot(os.path.join(o.artifacts, f"a11y-report-{fault}.png"))
        o.press("Return")
        try:
            rc = p.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            raise CheckFailed("the program did not end after the report")
        if rc == 0:
            raise CheckFailed("the program ended with status 0 after a run-time error")
        written = [os.path.join(d, f) for d, _, files in os.walk(home) for f in files]
        shutil.rmtree(home, ignore_errors=True)
        if written:
            raise CheckFailed(f"the report left files behind: {written}")
        p.stop()
    return (f"a {fault} fault is reported as '{words}' under the title Cifrella, then the program ends "
            f"with a non-zero status and nothing written", run)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build-dir", required=True)
    ap.add_argument("--artifacts")
    ap.add_argument("--no-memory-check", action="store_true",
                    help="report resident memory in the soak without judging it (sanitizer builds)")
    ap.add_argument("--only", choices=("play", "menu", "faults"), help="run one group of checks")

    def body(args, artifacts, stack):
        build = os.path.abspath(args.build_dir)
        binary = session.installed_program(build)
        bus.start(stack)
        desktop = session.Desktop("openbox", artifacts)
        stack.callback(desktop.stop)
        os.environ["DISPLAY"] = desktop.display
        o = Bus(desktop, binary, artifacts)
        play = Play(o)
        play.memory_check = not args.no_memory_check
        groups = {
            "play": [play.steps()],
            "menu": [[context_menu(o)]],
            "faults": [[error_report(o, build, "subscript", "Errore di run-time: indice fuori intervallo.")],
                       [error_report(o, build, "contract", "Errore di run-time: errore interno del programma.")]],
        }
        runner = session.Runner("A11Y", artifacts, "a11y", desktop.screenshot, o.stop)
        runner.run(*(steps for name, sequences in groups.items() if args.only in (None, name)
                     for steps in sequences))
        return runner.passed, runner.failed + runner.skipped
    return session.main("A11Y", ap, lambda args: os.path.join(args.build_dir, "e2e-artifacts"), body)


if __name__ == "__main__":
    sys.exit(main())
