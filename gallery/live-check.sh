#!/usr/bin/env bash
# Checks, under an X server of its own (Xvfb; needs xvfb, xauth, python3 and libXtst), the looks
# that read JUCE's mouse state: the combo box's hover, ArpBox's hover background, CcMenu's tint
# and MenuBox's pressed colour under the real pointer and a held button; the rename dialog; and the
# velocity lane's menu opened in the plug-in's window by a real click. Run by ctest as
# LiveCheck, or by hand:
#   bash gallery/live-check.sh build/debug
# A bare Xvfb lacks the window-manager atoms that JUCE 7 sets without checking, so they are
# interned first; -noreset keeps them after that client leaves.
set -euo pipefail
build=${1:-build/debug}
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" sh -c '
python3 - <<"PY"
import ctypes
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
d = x.XOpenDisplay(None)
for name in ("WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
             "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
             "_NET_WM_WINDOW_TYPE_NORMAL"):
    x.XInternAtom(d, name.encode(), 0)
x.XSync(d, 0)
PY
"$0"/gallery/TrelvoGallery --live "$0"/gallery/png' "$build"
