#!/usr/bin/env python3
"""Plans a play-through of all five levels on murkdelve-sim, so that it can be replayed into the real
window.

    route.py SIM PLAN.json      writes the plan: a list of [time_ms, "keydown KEY" | "keyup KEY"]

Times count from the New Game click. The game is a function of its key events and their times, so a
route found on virtual time plays the same in the window as long as the keys arrive on time.

Every level starts from a freshly built screen whose timers all start when it is entered, so each
level is planned on its own, entered straight from the level select, with times counted from that
entry; the levels are then stitched together, level N+1 starting at the Space that leaves level N,
and the whole plan is checked once from the New Game.

A level's guano and bats do not depend on the miner, so one recorded run of a level tells where the
guano is at every guano tick. Walks along a floor are searched on that record (stand, left or right
every 20 ms), keeping clear of every drop also with the whole plan 90 ms early or late. The other
moves (jetpack hops, elevator rides) are fixed key patterns whose start is searched: each candidate
is simulated with every event shifted by each of SHIFTS and taken only when the miner survives and
ends where he should in all of them.
"""
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

SHIFTS = (0, -90, 90, -45, 45)
MARGIN = 90          # the walk search keeps clear of the guano this many ms either side
GRID = 20            # walking decisions are made on the walking timer's interval
WIDTH, HEIGHT = 375, 615   # the miner's box
SCREEN = 15360
GUANO_TICK = 16


class Sim:
    """Runs murkdelve-sim in a private program folder."""

    def __init__(self, sim):
        self.sim = os.path.abspath(sim)
        self.dir = tempfile.mkdtemp(prefix='murkdelve-route-')
        for name in os.listdir(os.path.dirname(self.sim)):
            if name.endswith('.wav'):
                shutil.copy(os.path.join(os.path.dirname(self.sim), name), self.dir)
        self.env = dict(os.environ, LOGIN='player', NWUSERNAME='', USERNAME='')
        self.pool = concurrent.futures.ThreadPoolExecutor(max_workers=max(2, os.cpu_count() or 2))
        self.runs = 0

    def close(self):
        self.pool.shutdown()
        shutil.rmtree(self.dir, ignore_errors=True)

    def __call__(self, script):
        self.runs += 1
        for attempt in range(10):
            # The runner may be being rebuilt: retry a little later.
            try:
                out = subprocess.run([self.sim, '--dir', self.dir], input=script, capture_output=True, text=True,
                                     env=self.env)
            except OSError:
                time.sleep(3)
                continue
            if out.returncode == 0:
                return out.stdout.splitlines()
            time.sleep(3)
        raise RuntimeError(f'murkdelve-sim failed: {out.stderr.strip()}')


def entry(level):
    """The commands that enter a level; the level's clock starts with the last of them."""
    if level == 1:
        return ['click lblNewGame']
    return ['set HighestLevel 5', 'set lblLoad.Visible True', 'click lblLoad', f'type "{level}"', 'click cmdCode']


def script(start, events, probes, names):
    """A script: the start commands, then the events at their times with `print names` at each probe
    time (after the events of that millisecond)."""
    items = sorted([(t, 0, a) for t, a in events] + [(t, 1, None) for t in probes], key=lambda e: (e[0], e[1]))
    lines, now = list(start), 0
    for t, kind, action in items:
        if t > now:
            lines.append(f'wait {t - now}')
            now = t
        lines.append(action if kind == 0 else 'print ' + ' '.join(names))
    return '\n'.join(lines) + '\n'


def shifted(events, d):
    return [(max(0, t + d), a) for t, a in events]


class Died(Exception):
    pass


class Level:
    """Plans one level. `events` are the key events so far, `t` the time the plan has reached (ms
    from the level's entry)."""

    ALIVE = ['Lives', 'tmrDead.Enabled']

    def __init__(self, sim, number):
        self.sim, self.number = sim, number
        self.events, self.t = [], 0
        self.guano = None

    # -- running the level

    def probe(self, events, times, names):
        """Values of names at each of times (shift 0), a list of dicts."""
        lines = self.sim(script(entry(self.number), events, times, names))
        n = len(names)
        return [dict(line.split('=', 1) for line in lines[i:i + n]) for i in range(0, len(lines), n)]

    def at(self, t=None, names=('imgGuy(1).Left', 'imgGuy(1).Top', 'OnGround', 'Lives', 'tmrDead.Enabled')):
        return self.probe(self.events, [self.t if t is None else t], list(names))[0]

    def robust(self, events, end, test=None, names=(), hold=0):
        """True when, with every event shifted by each of SHIFTS, the miner is alive at `end`, `test`
        holds on names there, and he is still alive `hold` ms later."""
        return self.robust_all([(events, end)], test, names, hold) == 0

    def robust_all(self, candidates, test=None, names=(), hold=0):
        """The index of the first of candidates, (events, end) pairs, that is robust as above, or None.
        All are tried unshifted first, two at a time."""
        names = self.ALIVE + list(names)

        def good(events, end, d):
            rows = self.probe(shifted(events, d), [end + d, end + hold + d], names)
            return all(v['Lives'] == '2' and v['tmrDead.Enabled'] == 'False' for v in rows) and \
                (test is None or test(rows[0]))
        plain = list(self.sim.pool.map(lambda c: good(c[0], c[1], 0), candidates))
        for i, (events, end) in enumerate(candidates):
            if plain[i] and all(self.sim.pool.map(lambda d: good(events, end, d), SHIFTS[1:])):
                return i
        return None

    def search(self, what, make, test=None, names=(), hold=150, start=0, tries=150, step=20):
        """Takes the first candidate that holds: make(t) gives (events, end) for a move started at t,
        or a list of such choices; the miner must satisfy test at end and stay alive until end + hold,
        in every shift."""
        for k in range(tries):
            t = self.t + start + k * step
            choices = make(t)
            choices = choices if isinstance(choices, list) else [choices]
            i = self.robust_all([(self.events + evs, end) for evs, end in choices], test, names, hold)
            if i is not None:
                evs, end = choices[i]
                self.events += evs
                self.t = end
                self.note(f'{what} at {t}' + (f' ({evs})' if len(choices) > 1 else ''))
                return t
        raise Died(f'level {self.number}: found no safe way to {what} after {self.t} ms')

    def note(self, text):
        print(f'  level {self.number}: {text}', file=sys.stderr)

    # -- guano

    def record_guano(self, until):
        """Where every drop is after each guano tick up to `until`; index k is the time 16 k."""
        count = int(self.probe([], [0], ['shpPoop.Count'])[0]['shpPoop.Count'])
        names = [f'shpPoop({j}).{p}' for j in range(count) for p in ('Left', 'Top', 'Width', 'Height')]
        rows = self.probe([], range(0, until + 1, GUANO_TICK), names)
        self.guano = [[tuple(float(r[f'shpPoop({j}).{p}']) for p in ('Left', 'Top', 'Width', 'Height'))
                       for j in range(count)] for r in rows]

    def danger(self, k, top):
        """The miner Lefts, as closed intervals, at which guano tick k can hit a miner whose Top is top:
        each drop is tested where it was before and after the tick's move."""
        spans = []
        for boxes in (self.guano[k], self.guano[max(0, k - 1)]):
            for left, dtop, width, height in boxes:
                if dtop + height >= top and top + HEIGHT >= dtop:
                    spans.append((left - WIDTH, left + width))
        return spans

    # -- walking along a floor

    def walk(self, goal, lo, hi, stand=0, margin=MARGIN, limit=30000, what='walk', check=True):
        """Walks the miner along the floor he stands on, between Lefts lo and hi, to a Left for which
        goal(left) holds, dodging the guano; he then stands there, clear of the guano for `stand` ms.
        Searches stand, left and right on the walking timer's 20 ms steps."""
        v = self.at()
        x0, top = float(v['imgGuy(1).Left']), float(v['imgGuy(1).Top'])
        if v['OnGround'] != '-1':
            raise Died(f'level {self.number}: the miner is not standing at {self.t} ms: {v}')
        t0 = self.t
        need = (t0 + limit + stand + margin + 200) // GUANO_TICK + 2
        if self.guano is None or len(self.guano) < need:
            self.record_guano(need * GUANO_TICK + 2000)
        # Lattice of reachable Lefts: x0 + 50 i.
        ilo = -int((x0 - lo) // 50)
        ihi = int((hi - x0) // 50)
        n = ihi - ilo + 1
        full = (1 << n) - 1

        def x_of(b):
            return x0 + 50 * (b + ilo)

        can_left = sum(1 << b for b in range(1, n) if x_of(b) > 50)
        can_right = sum(1 << b for b in range(n - 1) if x_of(b) + WIDTH + 50 < SCREEN)
        goal_mask = sum(1 << b for b in range(n) if goal(x_of(b)))
        if not goal_mask:
            raise ValueError(f'level {self.number}: {what}: no Left from {x0} on the way is a goal')
        tick_masks = {}

        def tick_mask(k):
            if k not in tick_masks:
                m = 0
                for a, b in self.danger(k, top):
                    first = max(0, -int((x0 + 50 * ilo - a) // 50))   # ceil((a - xlo) / 50)
                    last = min(n - 1, int((b - x0 - 50 * ilo) // 50))
                    if first <= last:
                        m |= ((1 << (last - first + 1)) - 1) << first
                tick_masks[k] = m
            return tick_masks[k]

        safe_cache = {}

        def safe(s):
            if s not in safe_cache:
                g = t0 + GRID * s
                m = 0
                for k in range(max(0, (g - margin) // GUANO_TICK), (g + GRID + margin) // GUANO_TICK + 1):
                    m |= tick_mask(k)
                safe_cache[s] = full & ~m
            return safe_cache[s]

        def standing(s, m):
            for j in range(s, s + stand // GRID + 1):
                m &= safe(j)
            return m

        start = 1 << (-ilo)
        reach = [start & safe(0)]
        if not reach[0]:
            raise Died(f'level {self.number}: guano where the miner stands at {t0} ms')
        for s in range(limit // GRID):
            r = reach[s]
            done = standing(s, r & goal_mask)
            if done:
                break
            spread = r | ((r & can_left) >> 1) | ((r & can_right) << 1)
            reach.append(spread & safe(s) & safe(s + 1))
        else:
            raise Died(f'level {self.number}: no safe walk to the goal from {x0} at {t0} ms')
        # Back from the goal: at each step prefer the move taken next, to keep key changes few.
        b = (done & -done).bit_length() - 1
        moves, nxt = [], 0
        for j in range(s, 0, -1):
            for mv in (nxt, 0, -1, 1):
                p = b - mv
                if 0 <= p < n and reach[j - 1] >> p & 1 and \
                        (mv == 0 or (mv == -1 and can_left >> p & 1) or (mv == 1 and can_right >> p & 1)):
                    break
            moves.append(mv)
            b, nxt = p, mv
        moves.reverse()
        evs, held = [], 0
        for j, mv in enumerate(moves + [0]):
            if mv != held:
                t = t0 + GRID * j
                if held:
                    evs.append((t, 'keyup ' + ('Left' if held < 0 else 'Right')))
                if mv:
                    evs.append((t, 'keydown ' + ('Left' if mv < 0 else 'Right')))
                held = mv
        end = t0 + GRID * s
        x1 = x_of((done & -done).bit_length() - 1)
        self.events += evs
        self.t = end
        v = self.at()
        if check and float(v['imgGuy(1).Left']) != x1 or not self.robust(self.events, end + stand):
            raise Died(f'level {self.number}: the planned walk to {x1} failed: {v}')
        self.note(f'{what}: {x0:g} -> {x1:g} from {t0} to {end} ms')
        return x1

    # -- elevators

    def ride(self, key, until, what='ride', limit=15000):
        """Holds key from now until the miner's Top satisfies until(top) (checked on the elevator's
        15 ms steps), then lets go."""
        t0 = self.t
        times = list(range(t0, t0 + limit, 15))
        rows = self.probe(self.events + [(t0, f'keydown {key}')], times, ['imgGuy(1).Top'])
        for i, (t, r) in enumerate(zip(times, rows)):
            if until(float(r['imgGuy(1).Top'])) or i > 3 and len({x['imgGuy(1).Top'] for x in rows[i - 3:i + 1]}) == 1:
                break
        else:
            raise Died(f'level {self.number}: the ride never got there')
        evs = [(t0, f'keydown {key}'), (t, f'keyup {key}')]
        if not self.robust(self.events + evs, t + 100):
            raise Died(f'level {self.number}: the ride from {t0} to {t} is not safe')
        self.events += evs
        self.t = t
        self.note(f'{what} from {t0} to {t} ms, Top {r["imgGuy(1).Top"]}')
        return t

    def step_off(self, side, floor, what='step off'):
        """Walks to `side` from the elevator until the miner stands on the floor whose top is floor."""
        t0 = self.t
        times = list(range(t0 + 20, t0 + 3000, 20))
        rows = self.probe(self.events + [(t0, f'keydown {side}')], times, STAND)
        for t, r in zip(times, rows):
            if standing_on(floor)(r):
                break
        else:
            raise Died(f'level {self.number}: {what}: never stood on {floor}')
        dur = t - t0 + 20
        return self.search(what, lambda t: ([(t, f'keydown {side}'), (t + dur, f'keyup {side}')], t + dur + 100),
                           standing_on(floor), STAND)

    def wait(self, ms):
        self.t += ms

    def leave(self, won, names, after=100):
        """Waits for the win (won(values) on names) and presses Space to go on."""
        times = list(range(self.t, self.t + 3000, 10))
        rows = self.probe(self.events, times, list(names))
        for t, r in zip(times, rows):
            if won(r):
                break
        else:
            raise Died(f'level {self.number}: no win after {self.t} ms')
        t += after
        if not self.robust(self.events, t, won, names):
            raise Died(f'level {self.number}: the win at {t - after} ms is not certain')
        self.events += [(t, 'keydown Space'), (t, 'keyup Space')]
        self.t = t
        self.note(f'won by {t - after} ms, Space at {t} ms')


def jet(t, side=None, walk=0, second=None):
    """A jetpack burst at t (a second press `second` ms later), walking to `side` for `walk` ms."""
    evs = [(t, 'keydown Space'), (t, 'keyup Space')]
    if second is not None:
        evs += [(t + second, 'keydown Space'), (t + second, 'keyup Space')]
    if side and walk:
        evs += [(t, f'keydown {side}'), (t + walk, f'keyup {side}')]
    return evs


def on_elevator(i):
    return lambda v: v[f'OnElevator({i})'] == '-1'


def level1(sim):
    lv = Level(sim, 1)
    lv.t = 800
    # Hop left onto the elevator and ride it down to the bottom floor.
    lv.search('hop onto the elevator', lambda t: (jet(t, 'Left', 380), t + 700), on_elevator(0), ['OnElevator(0)'])
    lv.ride('S', lambda top: top >= 6495, 'ride down')
    lv.step_off('Right', 7200)
    # Right for the key, back left under the elevator.
    lv.walk(lambda x: x >= 13500, 40, 14940, what='to the key')
    lv.walk(lambda x: x <= 500, 40, 14940, stand=300, what='back to the shaft')
    lv.search('hop onto the elevator', lambda t: (jet(t), t + 700), on_elevator(0), ['OnElevator(0)'])
    lv.ride('W', lambda top: top <= 45, 'ride up')
    lv.search('walk off onto the top floor', lambda t: ([(t, 'keydown Right'), (t + 400, 'keyup Right')], t + 1000),
              lambda v: v['OnGround'] == '-1', ['OnGround'])
    lv.walk(lambda x: x >= 13440, 1080 - WIDTH, 14940, what='to the door', check=False)
    lv.leave(lambda v: v['LevelWon'] == '-1', ['LevelWon'])
    return lv


def level2(sim):
    lv = Level(sim, 2)
    lv.t = 700
    # Right along the top floor and off its end onto the elevator; down to the bottom floor.
    lv.walk(lambda x: x >= 13150, 40, 13215, stand=200, what='to the end of the top floor')
    lv.search('walk onto the elevator', lambda t: ([(t, 'keydown Right'), (t + 300, 'keyup Right')], t + 500),
              on_elevator(0), ['OnElevator(0)'])
    lv.ride('S', lambda top: False, 'ride down')
    lv.step_off('Left', 6345)
    # Left to the gap in the bottom floor, over it, on to the key.
    lv.walk(lambda x: x <= 6600, 6585, 14940, stand=300, what='to the gap')
    lv.search('hop over the gap', lambda t: (jet(t, 'Left', 400), t + 800),
              lambda v: v['OnGround'] == '-1' and float(v['imgGuy(1).Left']) <= 5775, ['OnGround', 'imgGuy(1).Left'])
    lv.walk(lambda x: x <= 1100, 40, 5775, what='to the key')
    lv.walk(lambda x: x >= 5700, 40, 5775, stand=300, what='back to the gap')
    lv.search('hop over the gap', lambda t: (jet(t, 'Right', 400), t + 800),
              lambda v: v['OnGround'] == '-1' and float(v['imgGuy(1).Left']) >= 6585, ['OnGround', 'imgGuy(1).Left'])
    # Under the elevator, onto it, up to the middle floor and left past the airtank to the door.
    lv.walk(lambda x: x >= 13700, 6585, 14940, stand=300, what='to the elevator')
    lv.search('hop onto the elevator', lambda t: (jet(t), t + 700), on_elevator(0), ['OnElevator(0)'])
    lv.ride('W', lambda top: top + HEIGHT <= 3945, 'ride up')
    lv.search('hop onto the middle floor', lambda t: (jet(t, 'Left', 400), t + 900),
              lambda v: v['OnGround'] == '-1' and abs(float(v['imgGuy(1).Top']) + HEIGHT - 3945) < 40,
              ['OnGround', 'imgGuy(1).Top'])
    lv.walk(lambda x: x <= 1300, 40, 13215, what='to the door', check=False)
    lv.leave(lambda v: v['LevelWon'] == '-1', ['LevelWon'])
    return lv


def standing_on(floor):
    """The miner stands on a ground whose top is floor."""
    return lambda v: v['OnGround'] == '-1' and abs(float(v['imgGuy(1).Top']) + HEIGHT - floor) < 40


STAND = ['OnGround', 'imgGuy(1).Top', 'imgGuy(1).Left']


def level3(sim):
    lv = Level(sim, 3)
    lv.t = 700
    # Down the zigzag: elevator 0 on the left, 1 on the right, 2 on the left, each reached by a
    # double burst from the end of the floor above its shaft.
    lv.search('hop onto elevator 0', lambda t: (jet(t, 'Left', 400, second=220), t + 900), on_elevator(0), ['OnElevator(0)'])
    lv.ride('S', lambda top: False, 'ride elevator 0 down')
    lv.step_off('Right', 3945, 'step off elevator 0')
    lv.walk(lambda x: x >= 13650, 40, 13695, stand=300, what='to elevator 1')
    lv.search('hop onto elevator 1', lambda t: (jet(t, 'Right', 300, second=220), t + 900), on_elevator(1), ['OnElevator(1)'])
    lv.ride('S', lambda top: False, 'ride elevator 1 down')
    lv.step_off('Left', 6345, 'step off elevator 1')
    lv.walk(lambda x: x <= 1350, 1305, 14940, stand=300, what='to elevator 2')
    # Land on the cage over the airtank, which refills the air on the way down.
    lv.search('hop onto elevator 2', lambda t: (jet(t, 'Left', 400, second=220), t + 900),
              lambda v: on_elevator(2)(v) and 300 <= float(v['imgGuy(1).Left']) <= 1000, ['OnElevator(2)', 'imgGuy(1).Left'])
    lv.ride('S', lambda top: False, 'ride elevator 2 down')
    lv.step_off('Right', 8745, 'step off elevator 2')
    lv.walk(lambda x: x >= 13850, 40, 14940, what='to the key')
    # And up again the same way.
    lv.walk(lambda x: 300 <= x <= 1000, 40, 14940, stand=300, what='back to elevator 2')
    lv.search('hop onto elevator 2', lambda t: (jet(t), t + 700), on_elevator(2), ['OnElevator(2)'])
    lv.ride('W', lambda top: top + HEIGHT <= 6345, 'ride elevator 2 up')
    lv.search('hop onto the third floor', lambda t: (jet(t, 'Right', 300), t + 900), standing_on(6345), STAND)
    lv.walk(lambda x: x >= 13850, 1305, 14940, stand=300, what='to elevator 1')
    lv.search('hop onto elevator 1', lambda t: (jet(t), t + 700), on_elevator(1), ['OnElevator(1)'])
    lv.ride('W', lambda top: top + HEIGHT <= 3945, 'ride elevator 1 up')
    lv.search('hop onto the second floor', lambda t: (jet(t, 'Left', 300), t + 900), standing_on(3945), STAND)
    lv.walk(lambda x: x <= 1000, 40, 13695, stand=300, what='to elevator 0')
    lv.search('hop onto elevator 0', lambda t: (jet(t), t + 700), on_elevator(0), ['OnElevator(0)'])
    lv.ride('W', lambda top: top + HEIGHT <= 1545, 'ride elevator 0 up')
    lv.search('hop onto the top floor', lambda t: (jet(t, 'Right', 300), t + 900), standing_on(1545), STAND)
    lv.walk(lambda x: x >= 13800, 1305, 14940, what='to the door', check=False)
    lv.leave(lambda v: v['LevelWon'] == '-1', ['LevelWon'])
    return lv


def hops(t, side, walks, second=None, settle=1200):
    """Choices for a hop at t: a burst (and a second one) while walking to side for each of walks ms."""
    return [(jet(t, side, w, second), t + settle) for w in walks]


def level4(sim):
    lv = Level(sim, 4)
    lv.t = 700
    lv.ride('S', lambda top: False, 'ride elevator 0 down')
    lv.step_off('Right', 6345, 'step off elevator 0')
    lv.walk(lambda x: x >= 2950, 40, 3015, stand=300, what='to the end of the ledge')
    lv.search('hop down to the little ledge', lambda t: hops(t, 'Right', range(560, 1000, 40)),
              lambda v: standing_on(7560)(v) and 4425 <= float(v['imgGuy(1).Left']) <= 5655, STAND)
    lv.step_off('Left', 9345, 'drop to the floor')
    lv.walk(lambda x: x <= 700, 40, 14940, what='to the key')
    # The stairs: ledges 855 wide, each 600 higher and 1200 further right.
    lv.walk(lambda x: 7500 <= x <= 7800, 40, 14940, stand=300, what='under the stairs')
    lv.search('up onto the first step', lambda t: hops(t, 'Right', range(0, 200, 40), second=220),
              lambda v: standing_on(8760)(v), STAND)
    for i, (left, top) in enumerate(((8640, 8160), (9840, 7560), (11040, 6960), (12240, 6345))):
        lv.search(f'up onto step {i + 2}', lambda t: hops(t, 'Right', range(200, 800, 40), second=220),
                  lambda v: standing_on(top)(v) and float(v['imgGuy(1).Left']) >= left - WIDTH, STAND)
    return lv


LEVELS = [level4, level1, level2, level3]


def main():
    sim_path, out = sys.argv[1], sys.argv[2]
    began = time.monotonic()
    sim = Sim(sim_path)
    try:
        for plan in LEVELS:
            lv = plan(sim)
            print(lv.events, lv.t)
    finally:
        sim.close()
    print(f'{sim.runs} runs, {time.monotonic() - began:.1f} s', file=sys.stderr)


if __name__ == '__main__':
    main()
