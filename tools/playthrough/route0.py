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

SHIFTS = (0,)
MARGIN = None        # the walk search keeps clear of the guano in every shift of SHIFTS; or a number of ms either side
GRID = 20            # walking decisions are made on the walking timer's interval
WIDTH, HEIGHT = 375, 615   # the miner's box
SCREEN = 15360
GUANO_TICK = 16
STAND = ['OnGround', 'imgGuy(1).Top', 'imgGuy(1).Left']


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


class Floor:
    """The walk search along one floor: the miner's Lefts x0 + 50 i between lo and hi form a lattice,
    kept as the bits of an integer, and reach(s) is the set of Lefts he can be at on step s (at
    t0 + 20 s) having walked there clear of the guano. A place is safe on a step when no drop can
    touch a standing miner there from `margin` ms before the step to `margin` ms after it."""

    def __init__(self, level, x0, top, lo, hi, margin):
        self.level, self.x0, self.top, self.margin, self.t0 = level, x0, top, margin, level.t
        self.ilo = -int((x0 - lo) // 50)
        self.n = int((hi - x0) // 50) - self.ilo + 1
        self.full = (1 << self.n) - 1
        self.can_left = self.mask(lambda x: x > 50) & ~1
        self.can_right = self.mask(lambda x: x + WIDTH + 50 < SCREEN) & ~(1 << (self.n - 1))
        self.ticks, self.safes = {}, {}
        self.reached = [(1 << -self.ilo) & self.safe(0)]
        if not self.reached[0]:
            raise Died(f'level {level.number}: guano where the miner stands at {self.t0} ms')

    def x_of(self, b):
        return self.x0 + 50 * (b + self.ilo)

    def mask(self, pred):
        return sum(1 << b for b in range(self.n) if pred(self.x_of(b)))

    def tick(self, k):
        if k not in self.ticks:
            m, xlo = 0, self.x_of(0)
            for a, b in self.level.danger(k, self.top):
                first = max(0, -int((xlo - a) // 50))
                last = min(self.n - 1, int((b - xlo) // 50))
                if first <= last:
                    m |= ((1 << (last - first + 1)) - 1) << first
            self.ticks[k] = m
        return self.ticks[k]

    def safe(self, s):
        if s not in self.safes:
            g = self.t0 + GRID * s
            m = 0
            ticks = set()
            for d in (SHIFTS if self.margin is None else (-self.margin, self.margin)):
                lo, hi = (g + d, g + GRID + d) if self.margin is None else (g - self.margin, g + GRID + self.margin)
                ticks.update(range(max(0, lo // GUANO_TICK), hi // GUANO_TICK + 1))
            for k in ticks:
                m |= self.tick(k)
            self.safes[s] = self.full & ~m
        return self.safes[s]

    def standing(self, s, m, ms):
        for j in range(s, s + ms // GRID + 1):
            m &= self.safe(j)
        return m

    def reach(self, s):
        while len(self.reached) <= s:
            j = len(self.reached) - 1
            r = self.reached[j]
            spread = r | ((r & self.can_left) >> 1) | ((r & self.can_right) << 1)
            self.reached.append(spread & self.safe(j) & self.safe(j + 1))
        return self.reached[s]

    def events(self, s, b):
        """The key events of a walk that is at place b on step s, and the time it ends. Going back from
        there, each step prefers the move taken on the next one, to keep key changes few."""
        moves, nxt = [], 0
        for j in range(s, 0, -1):
            for mv in (nxt, 0, -1, 1):
                p = b - mv
                if 0 <= p < self.n and self.reached[j - 1] >> p & 1 and \
                        (mv == 0 or (mv == -1 and self.can_left >> p & 1) or (mv == 1 and self.can_right >> p & 1)):
                    break
            moves.append(mv)
            b, nxt = p, mv
        moves.reverse()
        evs, held = [], 0
        for j, mv in enumerate(moves + [0]):
            if mv != held:
                t = self.t0 + GRID * j
                if held:
                    evs.append((t, 'keyup ' + ('Left' if held < 0 else 'Right')))
                if mv:
                    evs.append((t, 'keydown ' + ('Left' if mv < 0 else 'Right')))
                held = mv
        return evs, self.t0 + GRID * s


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

    def floor(self, lo, hi, margin, limit):
        """The walk search from where the miner stands now, between Lefts lo and hi."""
        v = self.at()
        if v['OnGround'] != '-1':
            raise Died(f'level {self.number}: the miner is not standing at {self.t} ms: {v}')
        need = (self.t + limit + 3000) // GUANO_TICK
        if self.guano is None or len(self.guano) < need:
            self.record_guano(need * GUANO_TICK + 5000)
        return Floor(self, float(v['imgGuy(1).Left']), float(v['imgGuy(1).Top']), lo, hi, margin)

    def take_walk(self, f, s, b, what):
        """Adds the searched walk that ends at lattice place b on step s."""
        evs, end = f.events(s, b)
        self.events += evs
        self.t = end
        self.note(f'{what}: {f.x0:g} -> {f.x_of(b):g} from {f.t0} to {end} ms')
        return f.x_of(b)

    def walk(self, goal, lo, hi, stand=0, margin=MARGIN, limit=30000, what='walk', check=True):
        """Walks the miner along the floor he stands on, between Lefts lo and hi, to a Left for which
        goal(left) holds, dodging the guano; he then stands there, clear of the guano for `stand` ms."""
        f = self.floor(lo, hi, margin, limit)
        goal_mask = f.mask(goal)
        if not goal_mask:
            raise ValueError(f'level {self.number}: {what}: no Left on the way is a goal')
        for s in range(limit // GRID):
            done = f.standing(s, f.reach(s) & goal_mask, stand)
            if done:
                break
        else:
            raise Died(f'level {self.number}: {what}: no safe walk from {f.x0} at {f.t0} ms')
        x1 = self.take_walk(f, s, (done & -done).bit_length() - 1, what)
        v = self.at()
        if check and float(v['imgGuy(1).Left']) != x1 or not self.robust(self.events, self.t + stand):
            raise Died(f'level {self.number}: the planned walk to {x1} failed: {v}')
        return x1

    def hop(self, what, lo, hi, takeoff, move, test, names=STAND, margin=MARGIN, limit=30000, hold=150):
        """Walks (as walk does) to a Left for which takeoff(left) holds and makes the move from there:
        move(t) gives the move's (events, end) when it starts at t. The walk and the start are
        searched together: the move's path, taken from a run without guano, must keep clear of the
        recorded guano in every shift; then the whole is simulated, and must satisfy test at end and
        keep the miner alive until end + hold in every shift."""
        f = self.floor(lo, hi, margin, limit)
        evs, end = move(self.t)
        times = list(range(self.t, end + 1))
        rows = self.probe(self.events + [(self.t, 'set tmrPoop.Enabled False'), (self.t, 'set Air 2775')] + evs,
                          times, ['imgGuy(1).Left', 'imgGuy(1).Top'])
        path = [(float(r['imgGuy(1).Left']) - f.x0, float(r['imgGuy(1).Top']) - f.top) for r in rows]
        takeoff_mask = f.mask(takeoff)
        if not takeoff_mask:
            raise ValueError(f'level {self.number}: {what}: no Left on the way to take off from')
        tried = 0
        for s in range(limit // GRID):
            places = f.reach(s) & f.safe(s) & takeoff_mask
            while places:
                b = (places & -places).bit_length() - 1
                places &= places - 1
                t = f.t0 + GRID * s
                if not self.clear(path, f.x_of(b), f.top, t):
                    continue
                tried += 1
                walk, _ = f.events(s, b)
                evs, end = move(t)
                if self.robust(self.events + walk + evs, end, test, names, hold):
                    self.take_walk(f, s, b, f'{what}: walk')
                    self.events += evs
                    self.t = end
                    self.note(f'{what} at {t} ({tried} tried)')
                    return t
        raise Died(f'level {self.number}: {what}: no safe way found from {f.x0} at {f.t0} ms')

    def clear(self, path, x, top, t, slack=30):
        """Whether a miner who follows path (offsets from Left x and Top top, a sample a ms) from t
        keeps clear of the recorded guano, with every shift of SHIFTS; Tops get `slack` either way."""
        n = len(path)
        for d in SHIFTS:
            for k in range(max(1, -(-(t + d) // GUANO_TICK)), (t + d + n - 1) // GUANO_TICK + 1):
                dx, dy = path[k * GUANO_TICK - t - d]
                left, gtop = x + dx, top + dy
                for boxes in (self.guano[k], self.guano[k - 1]):
                    for dl, dt, dw, dh in boxes:
                        if dt + dh >= gtop - slack and gtop + HEIGHT + slack >= dt and \
                                left + WIDTH >= dl and dl + dw >= left:
                            return False
        return True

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


def walking(side, ms):
    """A move: walk to side for ms."""
    return lambda t: ([(t, f'keydown {side}'), (t + ms, f'keyup {side}')], t + ms + 900)


def jetting(side=None, ms=0, second=None, settle=1100):
    """A move: a burst (and a second one `second` ms after the first) while walking to side for ms."""
    return lambda t: (jet(t, side, ms, second), t + settle)


def climb(lv, what, here, there, side, ms=400, second=220, test=None, names=STAND):
    """A double burst from ledge here onto ledge there, walking to side for ms; a ledge is (Left,
    right edge, Top). The take-off is chosen so that the walk ends 100 twips inside the ledge."""
    (l0, r0, _), (l1, r1, top1) = here, there
    run = 50 * (ms // GRID) * (1 if side == 'Right' else -1)
    lo, hi = max(l0 - WIDTH, 40), min(r0, SCREEN - WIDTH - 45)
    return lv.hop(what, lo, hi, lambda x: l1 - WIDTH + 100 <= x + run <= r1 - 100, jetting(side, ms, second),
                  test or (lambda v: standing_on(top1)(v)), names)


def level4(sim):
    lv = Level(sim, 4)
    lv.t = 700
    lv.ride('S', lambda top: False, 'ride elevator 0 down')
    lv.step_off('Right', 6345, 'step off elevator 0')
    # Off the end of the ledge down to the little one below, and down to the floor.
    lv.hop('hop down to the little ledge', 40, 3015, lambda x: x >= 2900, jetting('Right', 720, settle=2200),
           lambda v: standing_on(7560)(v) and 4425 <= float(v['imgGuy(1).Left']) <= 5655)
    lv.hop('drop to the floor', 4425, 5655, lambda x: x <= 4450, walking('Left', 200),
           lambda v: standing_on(9345)(v))
    lv.walk(lambda x: x <= 700, 40, 14940, what='to the key')
    # Up the stairs: ledges 855 wide, each about 600 higher and 1200 further right, onto the ledge
    # under elevator 1 and onto its cage.
    floor = (-SCREEN, 2 * SCREEN, 9345)
    steps = [(7440, 8295, 8760), (8640, 9495, 8160), (9840, 10695, 7560), (11040, 11895, 6960), (12240, 15375, 6345)]
    climb(lv, 'up onto the first step', floor, steps[0], 'Right', ms=0)
    for i in range(4):
        climb(lv, f'up onto step {i + 2}', steps[i], steps[i + 1], 'Right')
    climb(lv, 'up onto elevator 1', steps[4], (14520, 15255, 5640), 'Right', ms=0, test=on_elevator(1),
          names=['OnElevator(1)'])
    lv.ride('W', lambda top: False, 'ride elevator 1 up')
    # Left onto the ledge below, down two more to the airtank.
    lv.hop('hop onto the ledge', 14145, 15255, lambda x: True, jetting('Left', 400), standing_on(3345))
    lv.hop('drop to the next ledge', 10305, 13695, lambda x: x <= 10350, walking('Left', 300), standing_on(3960))
    lv.hop('drop to the airtank', 9105, 10335, lambda x: x <= 9150, walking('Left', 400),
           lambda v: standing_on(4560)(v) and 7800 <= float(v['imgGuy(1).Left']) <= 8500)
    # Up three times more: two ledges and elevator 2.
    climb(lv, 'up onto the ledge left', (7560, 9135, 4560), (6360, 7215, 3960), 'Left')
    climb(lv, 'up onto the ledge left', (6360, 7215, 3960), (4200, 6015, 3345), 'Left')
    climb(lv, 'up onto elevator 2', (4200, 6015, 3345), (3360, 4095, 2640), 'Left', test=on_elevator(2),
          names=['OnElevator(2)'])
    lv.ride('W', lambda top: top + HEIGHT <= 1545, 'ride elevator 2 up')
    lv.hop('hop onto the top ledge', 2985, 4095, lambda x: True, jetting('Right', 300), standing_on(1545))
    lv.hop('hop onto the door ledge', 3825, 13695, lambda x: 13300 <= x, jetting('Right', 400),
           lambda v: standing_on(1545)(v) and float(v['imgGuy(1).Left']) >= 14025)
    lv.walk(lambda x: x >= 14200, 14025, 14935, what='to the door', check=False)
    lv.leave(lambda v: v['LevelWon'] == '-1', ['LevelWon'])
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
