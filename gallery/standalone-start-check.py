#!/usr/bin/env python3
"""Starts the built Standalone twice on the X display it is given (an Xvfb without a window
manager) and checks that its whole window lies on the screen once the bottom strip and the
optional lanes are in. The second start begins where JUCE stored the first one's position.

    standalone-start-check.py STANDALONE ZOOM PRESET [SCREENSHOT.png]

PRESET becomes the default preset: it should show the bottom strip and optional lanes. Each start
runs in a private home and XDG folders, with the zoom in the settings file and ALSA's default
device a null one. Prints FAILED (and exits 1) when a window is not whole on the screen."""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# What the preset shows, unzoomed: the four fixed lanes (482), velocity (69), ratchet (53) and the
# bottom strip (161). A window taller than its screen less 32 px is shrunk to that.
DESIGN_HEIGHT = 482 + 69 + 53 + 161
MONITOR_MARGIN = 32
SIZE_SLACK = 3  # rounding of the zoom

APPEAR_DEADLINE = 60.0  # a Debug build on a busy machine starts slowly
GROW_DEADLINE = 30.0
PLACE_DEADLINE = 10.0
QUIT_DEADLINE = 30.0
POLL = 0.1
SCREENSHOT_SETTLE = 2.0

x = ctypes.cdll.LoadLibrary("libX11.so.6")
Window = ctypes.c_ulong
Atom = ctypes.c_ulong


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", Window), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", Atom),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]


class XTextProperty(ctypes.Structure):
    _fields_ = [("value", ctypes.c_void_p), ("encoding", Atom), ("format", ctypes.c_int), ("nitems", ctypes.c_ulong)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = Atom
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = Window
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                         ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(XWindowAttributes)]
x.XGetWMName.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(XTextProperty)]
x.XFree.argtypes = [ctypes.c_void_p]
x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int,
                                    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                    ctypes.POINTER(Window)]
x.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]

IS_VIEWABLE = 2
CLIENT_MESSAGE = 33

display = x.XOpenDisplay(None)
if not display:
    print("FAILED: no X display")
    sys.exit(1)

# A bare Xvfb lacks the window-manager atoms that JUCE 7 sets without checking.
for name in ("WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE",
             "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE_NORMAL"):
    x.XInternAtom(display, name.encode(), 0)
x.XSync(display, 0)

root = x.XDefaultRootWindow(display)
screen_w = x.XDisplayWidth(display, 0)
screen_h = x.XDisplayHeight(display, 0)


def window_name(w):
    # JUCE names its windows in UTF-8, which XFetchName does not return.
    name = XTextProperty()
    if not x.XGetWMName(display, w, ctypes.byref(name)) or not name.value:
        return ""
    text = ctypes.string_at(name.value, name.nitems).decode(errors="replace")
    x.XFree(name.value)
    return text


def app_window():
    """The Standalone's main window as (id, x, y, width, height), or None while there is none."""
    root_ret, parent_ret = Window(), Window()
    children = ctypes.POINTER(Window)()
    count = ctypes.c_uint()
    x.XSync(display, 0)
    if not x.XQueryTree(display, root, ctypes.byref(root_ret), ctypes.byref(parent_ret), ctypes.byref(children),
                        ctypes.byref(count)):
        return None
    found = None
    for i in range(count.value):
        w = children[i]
        attributes = XWindowAttributes()
        if not x.XGetWindowAttributes(display, w, ctypes.byref(attributes)):
            continue
        if attributes.map_state != IS_VIEWABLE or attributes.override_redirect or window_name(w) != "Trelvo":
            continue
        rx, ry, child = ctypes.c_int(), ctypes.c_int(), Window()
        x.XTranslateCoordinates(display, w, root, 0, 0, ctypes.byref(rx), ctypes.byref(ry), ctypes.byref(child))
        candidate = (w, rx.value, ry.value, attributes.width, attributes.height)
        if found is None or candidate[3] * candidate[4] > found[3] * found[4]:
            found = candidate
    if children:
        x.XFree(children)
    return found


def poll(deadline, probe):
    """probe() until it gives something true or the deadline passes; its last result."""
    end = time.monotonic() + deadline
    while True:
        result = probe()
        if result or time.monotonic() > end:
            return result
        time.sleep(POLL)


def inside(window):
    _, wx, wy, ww, wh = window
    return wx >= 0 and wy >= 0 and wx + ww <= screen_w and wy + wh <= screen_h


def ask_to_close(w):
    """What a window manager sends for the close button: JUCE's Standalone saves and quits."""
    event = XEvent()
    event.xclient.type = CLIENT_MESSAGE
    event.xclient.window = w
    event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.l[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.xclient.l[1] = 0  # CurrentTime
    x.XSendEvent(display, w, 0, 0, ctypes.byref(event))
    x.XFlush(display)


def write_settings(home, zoom, preset):
    config = os.path.join(home, "config")
    os.makedirs(os.path.join(config, "Brannow"))
    with open(os.path.join(config, "Brannow", "Trelvo.ini"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n\n<PROPERTIES>\n'
                f'  <VALUE name="window_scalefactor" val="{zoom}"/>\n</PROPERTIES>\n')
    presets = os.path.join(home, "data", "Audio", "Presets", "Trelvo", "Trelvo Presets")
    os.makedirs(presets)
    shutil.copyfile(preset, os.path.join(presets, "Default.trelvotemp"))
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write("pcm.!default { type null }\n")


def start(app, home, label, zoom, screenshot):
    """One start; True when its window ends whole on the screen."""
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"))
    process = subprocess.Popen([app], env=env, stdin=subprocess.DEVNULL)
    ok = False
    try:
        window = poll(APPEAR_DEADLINE, app_window)
        if window is None:
            print(f"FAILED {label}: no window within {APPEAR_DEADLINE:.0f} s")
            return False
        first = window
        # Grown: the editor holds the strip and the lanes (the window adds JUCE's title bar).
        full = min(int(DESIGN_HEIGHT * zoom), screen_h - MONITOR_MARGIN) - SIZE_SLACK
        window = poll(GROW_DEADLINE, lambda: (lambda w: w if w and w[4] >= full else None)(app_window()))
        if window is None:
            last = app_window()
            print(f"FAILED {label}: the window did not grow to {full} px or more (last {last})")
            return False
        placed = poll(PLACE_DEADLINE, lambda: (lambda w: w if w and inside(w) else None)(app_window()))
        final = placed or app_window() or window
        _, wx, wy, ww, wh = final
        print(f"{label}: first seen at y {first[2]}..{first[2] + first[4]} ({first[3]}x{first[4]}), "
              f"grown to {ww}x{wh} at x {wx}..{wx + ww}, y {wy}..{wy + wh} on a {screen_w}x{screen_h} screen")
        ok = placed is not None
        if not ok:
            print(f"FAILED {label}: the window is not whole on the screen "
                  f"({max(0, wy + wh - screen_h)} px below it, {max(0, -wy)} px above it)")
        if screenshot:
            # Only a picture to look at, checked by nobody: a moment for the moved window's repaint.
            time.sleep(SCREENSHOT_SETTLE)
            subprocess.run(["import", "-window", "root", screenshot], check=False)
            print(f"{label}: screenshot {screenshot}")
        ask_to_close(final[0])
        try:
            process.wait(timeout=QUIT_DEADLINE)
        except subprocess.TimeoutExpired:
            print(f"FAILED {label}: the Standalone did not quit within {QUIT_DEADLINE:.0f} s")
            ok = False
        return ok
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def main():
    app, zoom, preset = sys.argv[1], float(sys.argv[2]), sys.argv[3]
    screenshot = sys.argv[4] if len(sys.argv) > 4 else None
    with tempfile.TemporaryDirectory(prefix="trelvo-start-") as home:
        write_settings(home, zoom, preset)
        label = f"{screen_w}x{screen_h} zoom {zoom:g}"
        ok = start(app, home, label + ", first start", zoom, screenshot)
        stored = os.path.join(home, ".config", "Trelvo.settings")
        if not os.path.exists(stored):
            print(f"FAILED {label}: JUCE stored no window position ({stored})")
            ok = False
        # From the position JUCE stored, at the zoom the first start left in the settings.
        ok = start(app, home, label + ", second start", zoom, None) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
