#!/usr/bin/env python3
"""Plans a play-through of level 1 on murkdelve-sim, so that it can be replayed into the real window.

Times count from the new game. The game is a function of its key events and their times, so a
route found on virtual time plays
the the same in the window as long as the keys arrive on time. Walking is greedy: the miner walks while
the next 700 ms of walking are safe from guano (also with every event 90 ms early or late), and
waits otherwise.

    route.py SIM PLAN.json      writes the plan: a list of [time_ms, "keydown KEY" | "keyup KEY"]
"""
import json
import subprocess
import sys

STEP = 50
SHIFTS = (0, -90, 90, -45, 45)


def script(plan, end, names):
    lines, now = ['click lblNewGame'], 0
    for t, action in sorted(plan, key=lambda e: e[0]):
        if t > end:
            break
        if t > now:
            lines.append(f'wait {t - now}')
            now = t
        lines.append(action)
    if end > now:
        lines.append(f'wait {end - now}')
    lines.append('print ' + ' '.join(names))
    return '\n'.join(lines) + '\n'


def run(sim, plan, end, names):
    out = subprocess.run([sim], input=script(plan, end, names), capture_output=True, text=True).stdout
    return dict(line.split('=', 1) for line in out.splitlines() if '=' in line)


def alive(sim, plan, end):
    for d in SHIFTS:
        o = run(sim, [(t + d, a) for t, a in plan], end + d, ['Lives', 'tmrDead.Enabled'])
        if o.get('Lives') != '2' or o.get('tmrDead.Enabled') != 'False':
            return False
    return True


def walk(sim, plan, t, key, done, look=700):
    held = False
    while True:
        o = run(sim, plan, t, ['imgGuy(1).Left', 'imgKey.Visible', 'LevelWon', 'Lives', 'tmrDead.Enabled'])
        if done(o):
            if held:
                plan.append((t, f'keyup {key}'))
            return t
        if o['tmrDead.Enabled'] != 'False' or o['Lives'] != '2':
            sys.exit(f'the miner died at {t} ms: {o}')
        trial = plan + ([] if held else [(t, f'keydown {key}')])
        if alive(sim, trial, t + look):
            if not held:
                plan.append((t, f'keydown {key}'))
                held = True
        elif held:
            plan.append((t, f'keyup {key}'))
            held = False
        t += STEP


def main():
    sim, out = sys.argv[1], sys.argv[2]
    # Jet from the floor onto the elevator, ride it down to the bottom floor.
    plan = [(1200, 'keydown Left'), (1200, 'keydown Space'), (1200, 'keyup Space'), (1580, 'keyup Left'),
            (1680, 'keydown S'), (7180, 'keyup S')]
    # Right for the key, back left to the shaft.
    t = walk(sim, plan, 7200, 'Right', lambda o: o['imgKey.Visible'] == 'False' and float(o['imgGuy(1).Left']) >= 14000)
    t = walk(sim, plan, t + 100, 'Left', lambda o: float(o['imgGuy(1).Left']) <= 60)
    # Jet onto the elevator and ride it up past the first floor.
    plan += [(t + 50, 'keydown Space'), (t + 50, 'keyup Space'), (t + 650, 'keydown W'), (t + 5650, 'keyup W')]
    # Right into the open door.
    t = walk(sim, plan, t + 5700, 'Right', lambda o: o['LevelWon'] == '-1')
    json.dump(plan, open(out, 'w'))
    print(f'won at {t} ms', file=sys.stderr)


if __name__ == '__main__':
    main()
