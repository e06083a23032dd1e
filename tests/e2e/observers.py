# SPDX-FileCopyrightText: 2026 The Cifrella developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a suite sees the program through. An observer starts the program,
acts on it (keys, a click on a control of the design), waits for a screen
and reads it; the scenarios (scenarios.py) are written against this. Here
the base and the plain one, which reads the screen's pixels and the boxes
through the clipboard; the accessibility bus's is in bus.py, the others in
the suites that alone use them."""

import os
import re
import subprocess
import time

from design import BACKGROUNDS, BRAVO, CLIENT_H, CLIENT_W, MESSAGE, TITLES, cell_rect
from session import CheckFailed, Program, poll
from x11 import BG_PROBE, INPUT_SETTLE, centre_offset, frame_centred, outer


class Observer:
    """The program's runs, and the moves a scenario makes: an action is keys
    ("alt+i") or a control's rectangle in the design (PARTI)."""

    log_prefix = "cifrella"

    def __init__(self, desktop, binary, artifacts):
        self.d = desktop
        self.binary = binary
        self.artifacts = artifacts
        self.runs = 0
        self.program = None

    def env(self, changes):
        return dict(self.d.env, **changes)

    def launch(self, binary=None, args=(), cwd=None, **env):
        self.runs += 1
        self.program = Program(binary or self.binary, self.env(env),
                               os.path.join(self.artifacts, f"{self.log_prefix}-{self.runs}.log"), args, cwd)
        return self.program

    def stop(self):
        """Ends the program of the sequence that ended."""
        if self.program:
            self.program.stop()
            self.program = None

    def act(self, action):
        if isinstance(action, str):
            self.press(*action.split())
        else:
            self.click(action)

    def step(self, action, screen, timeout=None):
        """An action, then the screen it must bring."""
        self.act(action)
        return self.wait_for_screen(screen, *(() if timeout is None else (timeout,)))

    def press(self, *keys):
        raise NotImplementedError

    def click(self, rect):
        raise NotImplementedError

    def wait_for_screen(self, kind, timeout=10):
        raise NotImplementedError


class Pixels(Observer):
    """The program on an X desktop as a sighted child meets it: each screen
    the only window, found by its title and background colour, its frame
    checked; the red message read from the pixels, the boxes through the
    clipboard. With strict_focus the window must have the focus by itself."""

    def __init__(self, desktop, binary, artifacts, strict_focus=False):
        super().__init__(desktop, binary, artifacts)
        self.strict_focus = strict_focus
        self.win = self.origin = None
        self.reported = set()  # the screens whose frame has been printed
        self.clip_owner = None
        self.reads = 0
        self.wrong_width = None  # of the warning, once seen

    def close(self):
        self.release_clipboard()

    def wait_exit(self, what, timeout=5):
        self.program.wait_exit(what, timeout)
        left = self.d.program_windows()
        if left:
            raise CheckFailed(f"{what}: windows still visible after exit: {left}")

    # Screens

    def wait_for_screen(self, kind, timeout=10):
        """Waits until the given screen is the only visible window and checks
        its frame; keeps its window and client origin."""
        d = self.d
        seen = []

        def identify():
            wins = d.program_windows()
            seen[:] = [(w, d.title(w)) for w in wins]
            if len(wins) != 1 or seen[0][1] != TITLES[kind]:
                return None
            w = seen[0][0]
            if kind == "instructions":
                return w
            geo = d.geometry(w)
            if geo[0] is None:  # gone since it was listed
                return None
            return w if d.grab().pixel(geo[0] + BG_PROBE[0], geo[1] + BG_PROBE[1]) == BACKGROUNDS[kind] else None

        w = poll(identify, timeout)
        if not w:
            raise CheckFailed(f"expected the {kind} screen as the only visible window, saw {seen}")
        settled = time.monotonic() + INPUT_SETTLE
        self.check_frame(w, kind)
        self.win, self.origin = w, d.geometry(w)[:2]
        time.sleep(max(0.0, settled - time.monotonic()))

    def check_frame(self, w, kind):
        d = self.d
        state = {}

        def centred():
            client = d.geometry(w)
            ext = d.frame_extents(w)
            state.update(client=client, extents=ext)
            if ext is None:
                return False
            state["frame"] = outer(client, ext)
            return frame_centred(state["frame"])

        ok = poll(centred, 2)
        if state["client"][2:] != (CLIENT_W, CLIENT_H):
            raise CheckFailed(f"{kind} client size {state['client'][2:]}, wanted {CLIENT_W}x{CLIENT_H}")
        if not ok:
            raise CheckFailed(f"{kind} window not centred: client {state['client']}, "
                              f"frame extents {state['extents']}, frame {state.get('frame')}")
        if self.strict_focus and kind not in self.reported:
            self.reported.add(kind)
            dx, dy = centre_offset(state["frame"])
            print(f"      {kind}: frame extents {state['extents']}, outer centre off the display's by "
                  f"({dx:+g}, {dy:+g}) px", flush=True)
        props = d.run("xprop", "-id", w, "_NET_WM_STATE", "WM_NORMAL_HINTS", "_NET_WM_WINDOW_TYPE")
        for atom in ("_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_WINDOW_TYPE_NORMAL"):
            if atom not in props:
                raise CheckFailed(f"{kind} window lacks {atom}: {props!r}")
        if self.strict_focus and not poll(lambda: d.active() == w, 2):
            raise CheckFailed(f"{kind} window is not focused after the move (active: {d.active()})")
        mins = re.search(r"minimum size: (\d+) by (\d+)", props)
        maxs = re.search(r"maximum size: (\d+) by (\d+)", props)
        fixed = (str(CLIENT_W), str(CLIENT_H))
        if not (mins and maxs and mins.groups() == maxs.groups() == fixed):
            raise CheckFailed(f"{kind} window is resizable: {props!r}")

    # Input

    def press(self, *keys):
        """Presses keys in the screen's window. On the desktop runs the window
        must have the focus by itself; elsewhere it is given it first."""
        w = self.win
        if self.d.active() != w:
            if self.strict_focus:
                if not poll(lambda: self.d.active() == w, 2):
                    raise CheckFailed(f"window {w} does not have the focus (active: {self.d.active()})")
            else:
                self.d.xdo("windowactivate", "--sync", w)
        self.d.xdo("key", *keys)

    def click(self, rect, *then):
        self.d.click_rect(self.origin, rect, *then)

    def double_click(self, rect, gap_ms):
        x, y, w, h = rect
        x, y = self.origin[0] + x + w // 2, self.origin[1] + y + h // 2
        self.d.xdo("mousemove", x, y, "sleep", "0.05", "click", "1", "sleep", f"{gap_ms / 1000:.3f}", "click", "1")

    def type_into(self, n, text):
        self.click(cell_rect(n), "type", "--delay", "20", text)

    def type_here(self, text):
        """Types into the box that has the focus."""
        self.d.xdo("type", "--delay", "20", text)

    # The clipboard

    def clipboard(self):
        r = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.d.env,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=5)
        return r.stdout.decode("utf-8", "replace") if r.returncode == 0 else ""

    def own_clipboard(self, text):
        """Puts text on the clipboard from a foreground xclip that is reaped
        here. A clipboard manager (mutter's) takes the clipboard over when its
        owner ends, and on a busy machine may do so after the new owner has
        taken it: then the new owner takes it again."""
        for _ in range(3):
            self.release_clipboard()
            self.clip_owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard"], env=self.d.env,
                                               stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL)
            self.clip_owner.stdin.write(text.encode())
            self.clip_owner.stdin.close()
            if poll(lambda: self.clipboard() == text, 1.5, 0.01):
                return
        raise CheckFailed("could not put a marker on the clipboard")

    def release_clipboard(self):
        if self.clip_owner:
            self.clip_owner.terminate()
            self.clip_owner.wait()
            self.clip_owner = None

    # Reading

    def read_box(self, n):
        """Copies a box's text through the clipboard; an empty box copies nothing,
        so the marker put there beforehand stays."""
        self.reads += 1
        marker = f"<marker {self.reads}>"
        self.own_clipboard(marker)
        self.click(cell_rect(n), "key", "ctrl+a", "ctrl+c")
        return poll(lambda: (lambda c: c != marker and c)(self.clipboard()), 0.4, 0.02) or ""

    def read_grid(self):
        return {n: self.read_box(n) for n in range(1, 10)}

    def message(self):
        """Count and width of the red message's pixels."""
        return self.d.grab().red(self.origin, MESSAGE)

    def wait_message(self, what):
        m = poll(lambda: (lambda c: c[0] >= 20 and c)(self.message()), 2)
        if not m:
            raise CheckFailed(f"{what}: no red message in the message area")
        return m

    def wait_no_message(self, timeout=5, failure="the red message is still shown"):
        if not poll(lambda: self.message()[0] == 0, timeout):
            raise CheckFailed(failure)

    def confirm(self, verdict, what):
        """Alt+C, then the message: the warning, whose width is returned, or
        the praise, narrower than the warning once that has been seen."""
        if verdict == BRAVO:
            self.wait_no_message()
        self.press("alt+c")
        width = self.wait_message(what)[1]
        if verdict == BRAVO:
            time.sleep(INPUT_SETTLE)  # a new exercise
            if self.wrong_width and width >= 0.75 * self.wrong_width:
                raise CheckFailed(f"{what}: the message is as wide as the warning ({width} px vs "
                                  f"{self.wrong_width} px), not the praise")
        return width
