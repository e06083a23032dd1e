#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Cifrella developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Cifrella on the displays children use: at every scale, on the primary
one of two monitors, and under a dark colour scheme.

    run_displays.py --build-dir DIR scales|monitors|dark

scales:   Xvfb 2048x1536 with openbox; the program at QT_SCALE_FACTOR 1.25,
          1.5 and 2 and at Xft.dpi 192: every screen's outer frame centred
          within 1 device pixel, from the first window on.
monitors: Xorg's dummy driver with two 1024x768 monitors side by side, the
          primary on the right: every screen centred on the primary.
dark:     qt6ct's "darker" scheme: the key, the instruction text and the
          board's outline drawn dark on the design's backgrounds, and a
          screenshot of each screen kept with the artefacts.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session  # noqa: E402
from design import CLIENT_H, CLIENT_W, ESCI, FINE, PARTI, TITLES  # noqa: E402
from observers import Observer  # noqa: E402
from scenarios import INSTRUCTIONS_AND_BACK, Play  # noqa: E402
from session import SCREEN, CheckFailed, Program, poll  # noqa: E402
from x11 import INPUT_SETTLE, centre_offset, frame_centred, outer  # noqa: E402

XORG_DUMMY = """\
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoAddGPU" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 65536
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
    Modeline "2048x768" 130.0 2048 2096 2128 2208 768 771 777 790
    Modeline "1024x768" 65.0 1024 1048 1184 1344 768 771 777 806
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "2048x768" "1024x768"
        Virtual 2048 768
    EndSubSection
EndSection
"""
QT6CT = """\
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion
"""


def desktop(artifacts, size=SCREEN, two_monitors=False, dpi=None):
    """An X server with openbox: one monitor, or two side by side (Xorg's
    dummy driver, the primary on the right)."""
    conf = None
    if two_monitors:
        conf = os.path.join(artifacts, "dummy.conf")
        with open(conf, "w") as f:
            f.write(XORG_DUMMY)

    def set_up(d):
        d.timeout = 20
        if two_monitors:
            d.run("xrandr", "--addmode", "DUMMY1", "1024x768", check=True)
            d.run("xrandr", "--output", "DUMMY0", "--mode", "1024x768", "--pos", "0x0",
                  "--output", "DUMMY1", "--mode", "1024x768", "--pos", "1024x0", "--primary", check=True)
        if dpi:
            d.run("xrdb", "-nocpp", "-merge", check=True, input=f"Xft.dpi: {dpi}\n".encode())
    return session.Desktop("openbox", artifacts, size, conf, set_up)


def primary(d):
    """The primary monitor's rectangle, as the X server lists it."""
    for line in d.run("xrandr", "--listmonitors").splitlines():
        m = re.search(r"\d+: \+\*\S+ (\d+)/\d+x(\d+)/\d+\+(\d+)\+(\d+)", line)
        if m:
            w, h, x, y = map(int, m.groups())
            return x, y, w, h
    w, h = map(int, re.search(r"dimensions:\s+(\d+)x(\d+)", d.run("xdpyinfo")).groups())
    return 0, 0, w, h


class Frames(Observer):
    """Each screen as the X server holds it, at a scale: its frame centred on
    the primary monitor."""

    def __init__(self, desktop, binary, artifacts, ratio):
        super().__init__(desktop, binary, artifacts)
        self.ratio = ratio
        self.win = self.origin = None

    def launch(self, log, **env):
        self.program = Program(self.binary, self.env(env), os.path.join(self.artifacts, log))
        return self.program

    def window(self, title):
        """The one viewable window, once it has that title and its frame."""
        state = {}

        def one():
            ids = self.d.program_windows()
            state["seen"] = ids
            if len(ids) != 1 or f'"{title}"' not in self.d.run("xprop", "-id", ids[0], "WM_NAME"):
                return None
            return ids[0] if self.d.frame_extents(ids[0]) else None
        w = poll(one, 10)
        if not w:
            raise CheckFailed(f"no single window titled {title}; saw {state.get('seen')}")
        time.sleep(INPUT_SETTLE)
        return w

    def frame(self, w):
        client = self.d.geometry(w)
        wanted = (round(CLIENT_W * self.ratio), round(CLIENT_H * self.ratio))
        if client[2:] != wanted:
            raise CheckFailed(f"client area {client[2]}x{client[3]} device pixels, wanted {wanted[0]}x{wanted[1]}")
        return outer(client, self.d.frame_extents(w)), client[:2]

    def wait_for_screen(self, kind, timeout=10):
        title = TITLES[kind]
        if kind == "puzzle":
            poll(lambda: len(self.d.run("xdotool", "search", "--onlyvisible", "--name", "^Cifrella$").split()) == 1
                 and self.window("Cifrella") != self.win, 5)
        w = self.window(title)
        area = primary(self.d)
        found = poll(lambda: (lambda f: f if frame_centred(f[0], area) else None)(self.frame(w)), 2)
        (dx, dy) = centre_offset(self.frame(w)[0] if not found else found[0], area)
        cx, cy = dx + area[0] + area[2] / 2, dy + area[1] + area[3] / 2
        if not found:
            raise CheckFailed(f"{title}: frame centre ({cx}, {cy}), primary display's centre "
                              f"{(area[0] + area[2] / 2, area[1] + area[3] / 2)}")
        print(f"      {title}: frame centre ({cx:g}, {cy:g}), off by ({dx:+g}, {dy:+g})", flush=True)
        self.win, self.origin = w, found[1]

    def press(self, *keys):
        self.d.run("xdotool", "windowactivate", "--sync", self.win)
        self.d.run("xdotool", "key", *keys, check=True)

    def click(self, rect):
        self.d.click_rect(self.origin, rect, scale=self.ratio)


def walk(d, binary, env, ratio, log, shots=None):
    """Start screen, instructions, start again, puzzle: each one centred."""
    o = Frames(d, binary, os.path.dirname(log), ratio)
    try:
        o.launch(os.path.basename(log), **env)
        o.wait_for_screen("start")
        taken = set()

        def shoot(screen):
            if shots and screen not in taken:
                taken.add(screen)
                shots(screen)
        shoot("start")
        Play(o).walk(INSTRUCTIONS_AND_BACK + ((PARTI, "puzzle", None),), shoot)
    finally:
        o.stop()


def scales(binary, artifacts, stack):
    big = []

    def scale(factor):
        def run():
            if not big:
                big.append(stack.enter_context(desktop(artifacts, size=(2048, 1536))))
            print(f"   QT_SCALE_FACTOR={factor}", flush=True)
            walk(big[0], binary, {"QT_SCALE_FACTOR": factor}, float(factor),
                 os.path.join(artifacts, f"scale-{factor}.log"))
        return f"scale {factor}", run

    def dpi():
        for d in big:
            d.stop()
        with desktop(artifacts, size=(2048, 1536), dpi=192) as d:
            print("   Xft.dpi 192", flush=True)
            walk(d, binary, {}, 2.0, os.path.join(artifacts, "dpi-192.log"))
    return [scale("1.25"), scale("1.5"), scale("2"), ("Xft.dpi 192", dpi)]


def monitors(binary, artifacts, stack):
    def run():
        with desktop(artifacts, two_monitors=True) as d:
            print(f"   primary monitor {primary(d)}", flush=True)
            walk(d, binary, {}, 1.0, os.path.join(artifacts, "monitors.log"))
    return [("two monitors, primary on the right", run)]


def resize(binary, artifacts, stack):
    """A projector connected: the display goes from 1368 x 768 to 800 x 600
    under the shown screen, which is centred again."""
    def run():
        with desktop(artifacts, two_monitors=True) as d:
            d.run("xrandr", "--output", "DUMMY1", "--off", check=True)
            d.run("xrandr", "--fb", "1368x768", "--output", "DUMMY0", "--mode", "1368x768", "--primary", check=True)
            o = Frames(d, binary, artifacts, 1.0)
            try:
                o.launch("resize.log")
                print(f"   display {primary(d)}", flush=True)
                o.wait_for_screen("start")
                before = o.origin
                d.run("xrandr", "--fb", "800x600", "--output", "DUMMY0", "--mode", "800x600", check=True)
                print(f"   display {primary(d)}", flush=True)
                o.wait_for_screen("start")
                if o.origin == before:
                    raise CheckFailed(f"the start screen stayed at {before}")
                if o.program.proc.poll() is not None:
                    raise CheckFailed("the program ended")
            finally:
                o.stop()
    return [("display 1368 x 768 to 800 x 600: centred again", run)]


def dark(binary, artifacts, stack):
    def run():
        config = tempfile.mkdtemp(prefix="cifrella-qt6ct-")
        os.makedirs(os.path.join(config, "qt6ct"))
        with open(os.path.join(config, "qt6ct", "qt6ct.conf"), "w") as f:
            f.write(QT6CT)
        taken = {}
        try:
            with desktop(artifacts) as d:
                def shot(screen):
                    path = os.path.join(artifacts, f"dark-{NAMES[screen]}.png")
                    time.sleep(0.3)  # the last paint after the window manager's frame
                    d.run("import", "-window", "root", path)
                    taken[NAMES[screen]] = path
                walk(d, binary, {"QT_QPA_PLATFORMTHEME": "qt6ct", "XDG_CONFIG_HOME": config}, 1.0,
                     os.path.join(artifacts, "dark.log"), shot)
        finally:
            shutil.rmtree(config, ignore_errors=True)
        # The dark scheme reached the program: the buttons' faces are dark.
        for name, rects in (("start", {"cmdesci": ESCI}),
                            ("istruzioni", {"lblistruzioni": (24, 72, 249, 225)}),
                            ("puzzle", {"lblchiave": (320, 64, 41, 25), "Shape1 outline": (304, 112, 153, 2),
                                        "cmdfine": FINE})):
            print(f"      {name}: {taken[name]}", flush=True)
            ink = ink_counts(taken[name], rects)
            for control, (dark_pixels, light_pixels, mean) in ink.items():
                print(f"      {control}: {dark_pixels} dark pixels, {light_pixels} light, mean luma {mean:.0f}",
                      flush=True)
                if control.startswith("cmd"):
                    if mean > 110:
                        raise CheckFailed(f"{name}: {control} is not drawn in the dark scheme")
                elif dark_pixels < 30:
                    raise CheckFailed(f"{name}: {control} has no dark ink on its light background")
                elif control.startswith("lbl") and light_pixels > dark_pixels:
                    raise CheckFailed(f"{name}: {control} is drawn light")
    return [("darker scheme: the key, the instructions and the outline readable", run)]


NAMES = {"start": "start", "instructions": "istruzioni", "puzzle": "puzzle"}


def ink_counts(png, rects):
    """Dark (luma < 80) and light-grey pixels, and the mean luma, inside client rectangles,
    the client found as the one window's top-left on the screenshot."""
    size = subprocess.run(["identify", "-format", "%w %h", png], capture_output=True, text=True).stdout.split()
    w, h = int(size[0]), int(size[1])
    data = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], capture_output=True).stdout
    # The client area is the first row and column of the screen's own
    # background colour below the frame's title bar.
    backgrounds = {(255, 128, 128), (255, 192, 128), (192, 255, 255)}
    origin = None
    for y in range(h):
        for x in range(w):
            i = (y * w + x) * 3
            if tuple(data[i:i + 3]) in backgrounds:
                origin = (x, y)
                break
        if origin:
            break
    out = {}
    for name, (rx, ry, rw, rh) in rects.items():
        dark_pixels = light = 0
        total = 0.0
        for y in range(origin[1] + ry, origin[1] + ry + rh):
            for x in range(origin[0] + rx, origin[0] + rx + rw):
                i = (y * w + x) * 3
                r, g, b = data[i:i + 3]
                luma = 0.299 * r + 0.587 * g + 0.114 * b
                dark_pixels += luma < 80
                light += 170 < luma < 235 and abs(r - g) < 20 and abs(g - b) < 20
                total += luma
        out[name] = (dark_pixels, light, total / (rw * rh))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build-dir", required=True)
    ap.add_argument("--artifacts")
    ap.add_argument("what", choices=("scales", "monitors", "resize", "dark"))

    def body(args, artifacts, stack):
        binary = session.installed_program(os.path.abspath(args.build_dir))
        checks = {"scales": scales, "monitors": monitors, "resize": resize, "dark": dark}[args.what]
        return session.Runner("DISPLAYS", artifacts, args.what).run(checks(binary, artifacts, stack))
    return session.main("DISPLAYS", ap, lambda args: os.path.join(args.build_dir, "e2e-artifacts", args.what), body)


if __name__ == "__main__":
    sys.exit(main())
