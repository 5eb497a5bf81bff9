#!/usr/bin/env python3
"""Turns a planned route into a demo that the game plays in its window without drift.

    plan_to_demo.py PLAN.json DEMO.txt [--start MS] [--shots SHOTS.json --outdir DIR] [--after LINE]...

The plan's times count from the New Game click, which the demo makes START ms (default 1000)
after the program starts. SHOTS maps a picture's name to its time in the plan's terms; each becomes
a snapshot of the window at exactly that moment, saved as DIR/NAME.png. Each --after LINE is a
runner command played a second apart once the route is done (for example "click lblLoad").
"""
import argparse
import json


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('plan')
    ap.add_argument('demo')
    ap.add_argument('--start', type=int, default=1000)
    ap.add_argument('--shots')
    ap.add_argument('--outdir', default='.')
    ap.add_argument('--after', action='append', default=[])
    a = ap.parse_args()
    events = [(a.start + t, action) for t, action in json.load(open(a.plan))]
    if a.shots:
        # A picture comes before the events of its own millisecond.
        events += [(a.start + t, f'snapshot {a.outdir}/{name}.png') for name, t in json.load(open(a.shots)).items()]
    events.sort(key=lambda e: (e[0], not e[1].startswith('snapshot')))
    lines, now = ['# A route through the game, made by plan_to_demo.py.', f'wait {a.start}', 'click lblNewGame'], a.start
    for at, action in events:
        if at > now:
            lines.append(f'wait {at - now}')
            now = at
        lines.append(action)
    for line in a.after:
        lines += ['wait 1000', line]
    open(a.demo, 'w').write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
