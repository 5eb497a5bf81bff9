#!/usr/bin/env python3
"""Replays a plan of key events into the real game window with xdotool, and takes screenshots.

    replay.py PLAN.json SHOTS.json OUTDIR [OFFSET_MS]

The game opens at the menu; Ctrl-N starts the new game, and the plan's times (ms) count from
there. SHOTS maps a picture's name to the time it is taken ("menu" pictures may come before 0).
OFFSET_MS moves every event later (positive) or earlier.
"""
import ctypes
import json
import os
import subprocess
import sys
import time

KEYS = {'Left': 'Left', 'Right': 'Right', 'Up': 'Up', 'Down': 'Down', 'Space': 'space', 'S': 's', 'W': 'w',
        'A': 'a', 'D': 'd', 'Esc': 'Escape', 'Y': 'y', 'N': 'n'}


class Keyboard:
    """Key events through the XTest extension: a key a tenth of a millisecond, where starting an
    xdotool process for each would make the timing drift by tens of milliseconds."""

    def __init__(self):
        self.x11 = ctypes.CDLL('libX11.so.6')
        self.xtst = ctypes.CDLL('libXtst.so.6')
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(None)

    def send(self, name, down):
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1 if down else 0, 0)
        self.x11.XFlush(self.display)


def main():
    plan = json.load(open(sys.argv[1]))
    shots = json.loads(open(sys.argv[2]).read()) if os.path.exists(sys.argv[2]) else json.loads(sys.argv[2])
    outdir = sys.argv[3]
    offset = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    events = sorted([(t, a) for t, a in plan] + [(t, 'shot ' + n) for n, t in shots.items()], key=lambda e: e[0])
    subprocess.run(['xdotool', 'search', '--sync', '--onlyvisible', '--name', '^Murkdelve$'], capture_output=True)
    time.sleep(1.0)
    subprocess.run(['xdotool', 'key', 'ctrl+n'])
    keyboard = Keyboard()
    t0 = time.monotonic() + offset / 1000.0
    for t, action in events:
        delay = t0 + t / 1000.0 - time.monotonic()
        if delay > 0:
            time.sleep(delay)
        verb, arg = action.split(' ', 1)
        if verb == 'shot':
            subprocess.Popen(['import', '-window', 'root', os.path.join(outdir, arg + '.png')])
        else:
            keyboard.send(KEYS[arg], verb == 'keydown')
    time.sleep(1.5)


if __name__ == '__main__':
    main()
