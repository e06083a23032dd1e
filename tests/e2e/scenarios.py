# SPDX-FileCopyrightText: 2026 The Cifrella developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The scenarios, written once against an observer (observers.py): rows of
(action, the screen it brings, what must then hold), and the steps made of
them, held by a Play: the tour of the screens, opening the puzzle, a near
miss, solving, and a child's hands."""

import re
import time

from design import BRAVO, CONFERMA, CORREGGITI, FINE, ISTRUZIONI, OK, PARTI, PATTERNS, SQUARES
from session import CheckFailed


def solve(revealed):
    """The square of the catalogue that shows the revealed cells {cell: int}."""
    for sq in SQUARES:
        if all(sq[n - 1] == v for n, v in revealed.items()):
            return {n: sq[n - 1] for n in range(1, 10)}, sq[9]
    raise CheckFailed(f"revealed {revealed} match no square of the catalogue")


# (action, screen, expectation): keys or a control's rectangle; the screen
# the observer must then find; a Play's check to make there, or None.
TOUR = (("alt+i", "instructions", None), ("Escape", "start", None),
        ("alt+i", "instructions", None), ("alt+o", "start", None))
INSTRUCTIONS_AND_BACK = TOUR[:2]
OPEN_PUZZLE = ((PARTI, "puzzle", lambda play: play.deal("first deal")),)
BACK_TO_START = (("Escape", "start", None),)
NEAR_MISSES = (" {}", "0{}", "+{}", "{},0")  # a box's right value as a child may mistype it


class Play:
    """The steps of a suite, holding what they share: the observer, the
    program's run, and the deal on the screen."""

    def __init__(self, observer):
        self.o = observer
        self.revealed = self.square = None

    p = property(lambda self: self.o.program)

    def walk(self, rows, then=None):
        """Each row's action, its screen, its expectation; then(screen) after each, if given."""
        for action, screen, expect in rows:
            self.o.step(action, screen)
            if expect:
                expect(self)
            if then:
                then(screen)

    def start(self):
        self.o.launch()
        self.o.wait_for_screen("start")

    def tour(self):
        self.walk(TOUR)

    def open_puzzle(self):
        self.walk(OPEN_PUZZLE)

    def deal(self, what):
        """The boxes shown: a dealt pattern of plain numbers 0..24, which
        show a square of the catalogue (its key kept)."""
        grid = self.o.read_grid()
        filled = {n: v for n, v in grid.items() if v != ""}
        if set(filled) not in PATTERNS:
            raise CheckFailed(f"{what}: filled boxes {sorted(filled)} are not a dealt pattern; grid {grid}")
        if not all(re.fullmatch(r"\d+", v) and 0 <= int(v) <= 24 and str(int(v)) == v for v in filled.values()):
            raise CheckFailed(f"{what}: revealed values are not plain numbers 0..24: {filled}")
        self.revealed = {n: int(v) for n, v in filled.items()}
        self.square, self.key = solve(self.revealed)
        return grid

    def missing(self):
        return [n for n in range(1, 10) if n not in self.revealed]

    def right(self, n):
        return str(self.square[n])

    def expect_grid(self, what, expected):
        grid = self.o.read_grid()
        if grid != expected:
            raise CheckFailed(f"{what}: grid {grid}, expected {expected}")

    def fill(self, values):
        for n, text in values.items():
            self.o.type_into(n, text)

    def near_miss(self, variant):
        """The missing boxes filled right but the first, whose value is
        written as variant; checked: the warning. That box is returned."""
        near = self.missing()[0]
        self.fill({n: variant.format(self.right(n)) if n == near else self.right(n) for n in self.missing()})
        self.o.confirm(CORREGGITI, "check with one wrong box")
        return near

    def bravo(self, what):
        """Conferma on a complete grid: the praise and a new deal."""
        self.o.confirm(BRAVO, what)
        self.deal(f"{what}, new deal")

    def solve_once(self, k):
        self.fill({n: self.right(n) for n in self.missing()})
        self.bravo(f"solved grid {k}")

    # Pixels and the clipboard (observers.Pixels) only

    def empty_check(self):
        """The warning on an empty grid, its 3 s count restarted by a second check."""
        o = self.o
        t0 = time.monotonic()
        o.wrong_width = o.confirm(CORREGGITI, "check of an empty grid")
        time.sleep(max(0.0, t0 + 1.5 - time.monotonic()))
        t1 = time.monotonic()
        o.press("alt+c")
        time.sleep(max(0.0, t1 + 2.1 - time.monotonic()))
        if o.message()[0] < 20:
            raise CheckFailed("message gone 2 s after a second check (count not restarted)")
        o.wait_no_message(t1 + 5 - time.monotonic(), "message still shown 5 s after the last check")
        gone = time.monotonic() - t1
        if not 3.0 <= gone <= 4.5:
            raise CheckFailed(f"message wiped {gone:.2f} s after the check, expected 3.0-4.5 s")
        self.expect_grid("after checking an empty grid", {n: str(self.revealed.get(n, "")) for n in range(1, 10)})

    def near_miss_fixed(self):
        """A leading space in one box: only it emptied; fixed, the praise."""
        near = self.near_miss(" {}")
        expected = {n: self.right(n) for n in range(1, 10)}
        if near == 1:
            # The focus is back in the first box, which was just emptied.
            self.o.type_here(expected[1])
            self.expect_grid("after typing into the focused first box", expected)
        else:
            self.expect_grid("after checking with one wrong box", {**expected, near: ""})
            self.o.type_into(near, expected[near])
        self.bravo("check of the corrected grid")

    def escape_to_start(self):
        self.walk(BACK_TO_START)

    def back_and_again(self):
        win = self.o.win
        self.o.wait_for_screen("puzzle")
        if self.o.win != win:
            raise CheckFailed("another puzzle window")
        self.walk(BACK_TO_START + ((PARTI, "puzzle", lambda play: play.deal("deal after coming back")),))

    def close_puzzle(self):
        self.o.press("alt+F4")
        self.o.wait_exit("closing the puzzle window")

    def escape_ends(self):
        self.o.press("Escape")
        self.o.wait_exit("Esc on the start screen")

    # A child's hands

    GAPS_MS = (80, 250, 400)

    def still(self, kind, what):
        time.sleep(1.0)  # long enough for a wrong move to have happened
        if self.p.proc.poll() is not None:
            raise CheckFailed(f"{what}: the program ended with status {self.p.proc.returncode}")
        self.o.wait_for_screen(kind)

    def double_clicks(self):
        self.start()
        for gap in self.GAPS_MS:
            for opener, screen, closer, name in ((PARTI, "puzzle", FINE, "Fine"),
                                                 (ISTRUZIONI, "instructions", OK, "OK")):
                self.o.step(opener, screen)
                self.o.double_click(closer, gap)
                self.still("start", f"{name} double-clicked {gap} ms apart")

    def praise_kept(self):
        self.open_puzzle()
        self.o.wrong_width = self.o.confirm(CORREGGITI, "check of an empty grid")
        for gap in self.GAPS_MS:
            self.fill({n: self.right(n) for n in self.missing()})
            self.o.double_click(CONFERMA, gap)
            time.sleep(1.0)
            count, width = self.o.message()
            if count < 20 or width >= 0.75 * self.o.wrong_width:
                raise CheckFailed(f"Conferma double-clicked {gap} ms apart on a right grid: message "
                                  f"{width} px wide ({count} red pixels), the warning is {self.o.wrong_width} px")
            self.deal(f"after the double click {gap} ms apart")

    def held_escape(self):
        self.o.d.run("xset", "r", "on")
        self.walk(BACK_TO_START)  # Fine: the start screen
        self.o.step(PARTI, "puzzle")
        self.o.d.xdo("keydown", "Escape", "sleep", "1", "keyup", "Escape")
        self.still("start", "Esc held for 1 s on the puzzle")

    def held_confirm(self):
        """Alt+C held down on a grid with one wrong box: each repeat is one
        more check of the same grid."""
        self.o.step(PARTI, "puzzle")
        self.deal("the deal")
        wrong, *right = self.missing()
        self.fill({wrong: str(self.square[wrong] + 1), **{n: self.right(n) for n in right}})
        # C let go before Alt, as the fingers would: xdotool's "keyup alt+c"
        # lets Alt go first, and the C repeating meanwhile is then typed.
        self.o.d.xdo("keydown", "alt", "keydown", "c", "sleep", "1", "keyup", "c", "keyup", "alt")
        self.still("puzzle", "Alt+C held for 1 s")
        count, width = self.o.message()
        if count < 20 or width < 0.75 * self.o.wrong_width:
            raise CheckFailed(f"Alt+C held: message {width} px wide ({count} red pixels), "
                              f"the warning is {self.o.wrong_width} px")
        self.expect_grid("Alt+C held", {n: "" if n == wrong else self.right(n) for n in range(1, 10)})
        self.walk(BACK_TO_START)

    def child_steps(self):
        """What a child's hands do on any desktop: double clicks, a held key."""
        return [
            ("Fine and OK double-clicked 80, 250 and 400 ms apart: the start screen, the program running",
             self.double_clicks),
            ("Conferma double-clicked on a right grid: Bravo! stays", self.praise_kept),
            ("Esc held for 1 s with auto-repeat on the puzzle: the start screen, the program running",
             self.held_escape),
            ("Alt+C held for 1 s with auto-repeat on a grid with one wrong box: the warning, that box emptied, "
             "the rest kept, the program running", self.held_confirm),
        ]
