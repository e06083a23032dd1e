# SPDX-FileCopyrightText: 2026 The Cifrella developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The X helpers every suite uses: the command-line tools on a display (run,
xdotool, keys, a click on a rectangle's centre, screenshots, a window's
geometry, title and frame), the few requests made through python3-xlib (the
window manager's check window, a selection's owner, the windows the server
maps), the screen's pixels, and the one test of a centred frame."""

import os
import re
import select
import subprocess
import threading
import time

import Xlib.display
import Xlib.error
import Xlib.X

SCREEN = (1024, 768)
# Where a screen's background is read, from the client area's corner.
BG_PROBE = (4, 4)
# The program drops a click or key press that reaches a new screen or a new
# exercise before it has painted or within the double-click interval after
# (Qt's 400 ms where no desktop sets another), and 150 ms more: a deliberate
# press comes later.
INPUT_SETTLE = 0.6
WINDOW_NAMES = "^Cifrella$|^Istruzioni$"


class CheckFailed(Exception):
    pass


def poll(condition, timeout, interval=0.02):
    """Calls condition() until it returns something truthy or time runs out."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result or time.monotonic() >= deadline:
            return result
        time.sleep(interval)


def outer(client, extents):
    """The rectangle of a window's frame, from its client area and the frame
    extents (left, right, top, bottom) the window manager told."""
    x, y, w, h = client
    left, right, top, bottom = extents
    return x - left, y - top, w + left + right, h + top + bottom


def centre_offset(rect, area=(0, 0) + SCREEN):
    """How far a rectangle's centre is from an area's (the display's)."""
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return x + w / 2 - (ax + aw / 2), y + h / 2 - (ay + ah / 2)


def frame_centred(rect, area=(0, 0) + SCREEN, within=1):
    """A frame is centred when its centre is within 1 px of the area's."""
    return all(abs(d) <= within for d in centre_offset(rect, area))


def centre(origin, rect, scale=1):
    """The point at the centre of a client rectangle, in design pixels scaled to the device's."""
    x, y, w, h = rect
    return origin[0] + int((x + w / 2) * scale), origin[1] + int((y + h / 2) * scale)


def is_frame_window(wm_class):
    """mutter 48 draws the frames in a client of its own, whose frame windows
    carry the title of the window they frame."""
    return "mutter-x11-frames" in wm_class


class XDisplay:
    """The command-line X tools on one display."""

    timeout = 10

    def __init__(self, display, env=None):
        self.name = display
        self.env = env if env is not None else dict(os.environ, DISPLAY=display)

    def run(self, *args, check=False, input=None, timeout=None):
        """Runs a command on the display; what it printed."""
        r = subprocess.run(args, env=self.env, input=input, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           stdin=None if input is not None else subprocess.DEVNULL, timeout=timeout or self.timeout)
        if check and r.returncode != 0:
            raise CheckFailed(f"{' '.join(args)} failed with status {r.returncode}: "
                              f"{r.stderr.decode('utf-8', 'replace').strip()}")
        return r.stdout.decode("utf-8", "replace")

    def xdo(self, *args):
        return self.run("xdotool", *map(str, args), check=True)

    def keys(self, *keys):
        """Key presses to whichever window has the focus, modifiers held down cleared first."""
        self.xdo("key", "--clearmodifiers", *keys)

    def click(self, x, y, *then, button=1):
        """A click at a point of the display, then more xdotool commands."""
        here = re.findall(r"^[XY]=(\d+)$", self.run("xdotool", "getmouselocation", "--shell"), re.M)
        # mousemove --sync waits for motion, which never comes if the pointer is already there.
        sync = ["--sync"] if [int(v) for v in here] != [x, y] else []
        self.xdo("mousemove", *sync, x, y, "click", button, *then)

    def click_rect(self, origin, rect, *then, scale=1):
        """A click on the centre of a client rectangle."""
        self.click(*centre(origin, rect, scale), *then)

    def grab(self):
        r = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=self.env,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=10)
        return Image(r.stdout)

    def screenshot(self, path):
        self.run("import", "-window", "root", path)

    def program_windows(self):
        """The program's viewable windows, not a manager's frames."""
        ids = self.run("xdotool", "search", "--onlyvisible", "--name", WINDOW_NAMES).split()
        return [w for w in ids if "IsViewable" in self.run("xwininfo", "-id", w)
                and not is_frame_window(self.run("xprop", "-id", w, "WM_CLASS"))]

    def title(self, w):
        m = re.search(r'^WM_NAME\([A-Z0-9_]+\) = "(.*)"$', self.run("xprop", "-id", w, "WM_NAME"), re.M)
        return m.group(1) if m else None

    def geometry(self, w):
        """A window's client area as the X server holds it: root position and
        size (xwininfo; a reparenting manager's frame left out), None where not told."""
        info = self.run("xwininfo", "-id", w)
        found = [re.search(rf"{name}:\s+(-?\d+)", info)
                 for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
        return tuple(int(m.group(1)) if m else None for m in found)

    def frame_extents(self, w):
        """The frame the window manager told (_NET_FRAME_EXTENTS: left, right,
        top, bottom), or None."""
        m = re.search(r"= (\d+), (\d+), (\d+), (\d+)", self.run("xprop", "-id", w, "_NET_FRAME_EXTENTS"))
        return tuple(map(int, m.groups())) if m else None

    def active(self):
        return self.run("xdotool", "getactivewindow").strip()

    def painted(self, background):
        """The active window is painted with that background: the time from
        which the program's input guard is counted."""
        # xdotool's own getwindowgeometry counts a reparenting manager's
        # frame in the position; xwininfo gives the client's.
        active = self.active()
        x, y, _, _ = self.geometry(active) if active else (None, None, 0, 0)
        seen = x is not None and self.grab().pixel(x + BG_PROBE[0], y + BG_PROBE[1])
        self.last_seen = f"active window {active or 'none'} at {x}, {y}, its background {seen}"
        return seen == background

    def settle(self, background, what="the new screen", timeout=10):
        """Waits until a new screen is painted and active, then out its input
        guard: a press sooner is dropped by design."""
        if not poll(lambda: self.painted(background), timeout):
            raise CheckFailed(f"{what} not painted and active within {timeout} s (last seen: {self.last_seen})")
        time.sleep(INPUT_SETTLE)


class Image:
    """A screenshot's pixels, three bytes each."""

    def __init__(self, data, width=SCREEN[0]):
        self.data = data
        self.width = width

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3]) if i + 3 <= len(self.data) else None

    def pixels(self, origin, rect):
        x0, y0, w, h = rect
        for y in range(origin[1] + y0, origin[1] + y0 + h):
            for x in range(origin[0] + x0, origin[0] + x0 + w):
                yield x, self.pixel(x, y) or (0, 0, 0)

    def red(self, origin, rect):
        """Count and horizontal extent of pure-red pixels inside a client rectangle."""
        xs = [x for x, (r, g, b) in self.pixels(origin, rect) if r > 200 and g < 60 and b < 60]
        return len(xs), (max(xs) - min(xs) + 1) if xs else 0

    def find(self, colour):
        """The rectangle of the window whose background is colour: its top row
        and left column are bare background."""
        c = bytes(colour)
        stride = self.width * 3
        height = len(self.data) // stride
        for y in range(height):
            row = self.data[y * stride:(y + 1) * stride]
            i = row.find(c * 40)
            while i >= 0 and i % 3:
                i = row.find(c * 40, i + 1)
            if i < 0:
                continue
            x = i // 3
            w = h = 0
            while x + w < self.width and row[(x + w) * 3:(x + w) * 3 + 3] == c:
                w += 1
            while y + h < height and self.data[(y + h) * stride + x * 3:(y + h) * stride + x * 3 + 3] == c:
                h += 1
            return x, y, w, h
        return None


class X11:
    """A connection to an X server (python3-xlib) for the few requests the
    harness makes itself: the window manager's check window and name, and a
    selection's owner."""

    def __init__(self, display):
        self.d = Xlib.display.Display(display)
        self.root = self.d.screen().root

    def close(self):
        self.d.close()

    def property(self, window, name):
        """A property's values, or None when unset or the window is gone."""
        try:
            window = self.d.create_resource_object("window", window) if isinstance(window, int) else window
            prop = window.get_full_property(self.d.intern_atom(name), Xlib.X.AnyPropertyType)
        except Xlib.error.XError:
            return None
        return prop.value if prop else None

    def selection_owner(self, name):
        owner = self.d.get_selection_owner(self.d.intern_atom(name))
        return owner.id if owner else 0

    def wm_check(self):
        """The window manager's check window, when one is running."""
        check = self.property(self.root, "_NET_SUPPORTING_WM_CHECK")
        if not check:
            return 0
        own = self.property(check[0], "_NET_SUPPORTING_WM_CHECK")
        return check[0] if own and own[0] == check[0] else 0

    def wm_name(self):
        check = self.wm_check()
        name = self.property(check, "_NET_WM_NAME") if check else None
        return (name.decode("utf-8", "replace") if isinstance(name, bytes) else name) if name else None


class FirstSeen(threading.Thread):
    """Keeps, for each top-level window the X server maps, the rectangle of
    its outer edges (borders included) at the moment of the map: the
    server's own notifications of the root window's children, read on a
    connection of their own."""

    def __init__(self, display):
        super().__init__(daemon=True)
        self.x = X11(display)
        self.x.root.change_attributes(event_mask=Xlib.X.SubstructureNotifyMask)
        self.x.d.sync()
        self.first = []
        self.mapped = set()
        self.error = None
        self._done = threading.Event()
        self.start()

    def run(self):
        geometry = {}
        try:
            while not self._done.is_set():
                if not self.x.d.pending_events() and not select.select([self.x.d.fileno()], [], [], 0.1)[0]:
                    continue
                event = self.x.d.next_event()
                window = event.window.id
                if event.type in (Xlib.X.CreateNotify, Xlib.X.ConfigureNotify):
                    geometry[window] = (event.x, event.y, event.width, event.height, event.border_width)
                elif event.type == Xlib.X.MapNotify and window in geometry:
                    x, y, w, h, border = geometry[window]
                    self.mapped.add(window)
                    self.first.append((window, (x, y, w + 2 * border, h + 2 * border), time.monotonic()))
                elif event.type in (Xlib.X.DestroyNotify, Xlib.X.UnmapNotify):
                    self.mapped.discard(window)
        except (OSError, Xlib.error.ConnectionClosedError) as e:
            self.error = e
        finally:
            self.x.close()

    def stop(self):
        """Stops watching; returns the screens mapped (windows of at least
        100 x 100) and those among them whose frame was not centred."""
        self._done.set()
        self.join(5)
        if self.error:
            raise OSError(f"the window watch failed: {self.error}")
        screens = [rect for _, rect, _ in self.first if rect[2] >= 100 and rect[3] >= 100]
        return screens, [r for r in screens if not frame_centred(r)]
