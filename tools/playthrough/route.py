#!/usr/bin/env python3
"""Plans a play-through of all five levels on murkdelve-sim, to be played in the real window too
(play.sh) and checked by tests/playthrough/run.sh.

    route.py SIM PLAN.json      writes the plan: a list of [time_ms, "keydown KEY" | "keyup KEY"],
                                one event a line, and reports each level's win and points

Times count from the New Game click. The game is a function of its key events and their times, so a
route found on virtual time plays the same in the window as long as the keys arrive on time.

Every level starts from a freshly built screen whose timers all start when it is entered, so each
level is planned on its own, entered straight from the level select, with times counted from that
entry. The levels are then stitched together, level N+1 starting at the Space that leaves level N,
and the whole plan is played once from the New Game to check it.

Robustness: keys typed by hand or sent by a tool come a little early or late. A step is taken only
when the miner survives it and ends where he should also with every event of the level shifted by
each of SHIFTS (-90 to 90 ms); where no such step exists, the level goes on for a smaller span
(LADDER) and the report says so. Walking and elevator keys are let go half a timer step after the
last step they are held for (tidy), a second jetpack burst must also work 15 ms early or late, and
walks keep a step away from the ends of a floor and (levels 1 to 4) from the guano, so that a key
that takes a step more or less does not matter.

A level's guano does not depend on the miner (except on level 5, see record_guano), so one recorded
run tells where every drop is at every guano tick. Walks along a floor are searched on that record:
stand, left or right on every 20 ms step of the walking timer, clear of the drops in every shift.
Hops (a jetpack burst, a walk off an edge) are searched together with the walk to their take-off
place: the hop's path, from a run without guano, must be clear of the recorded drops, and then the
whole is simulated in every shift.
"""
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

LADDER = [90, 45, 20, 0]     # how far (ms) the events may come early or late; the first that works


def shifts(span):
    """The shifts a plan is simulated with to stand for all from -span to span ms, the extremes first:
    steps of 15 ms (10 for small spans) meet the 13 ms world tick at ever other phases, at all
    thirteen for 90 ms."""
    step = 15 if span > 20 else 10
    return tuple([0] + [d for k in range(span // step, 0, -1) for d in (-k * step, k * step)])


SHIFTS = shifts(LADDER[0])
GRID = 20                   # walking decisions are made on the walking timer's interval
WIDTH, HEIGHT = 375, 615    # the miner's box
SCREEN = 15360
GUANO_TICK = 16
STAND = ['OnGround', 'imgGuy(1).Top', 'imgGuy(1).Left']
RED = '&H000000FF&'


class Sim:
    """Runs murkdelve-sim in a private program folder that holds the sound files."""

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
        for _ in range(10):
            # The runner may be being rebuilt: try again a little later.
            try:
                out = subprocess.run([self.sim, '--dir', self.dir], input=script, capture_output=True, text=True,
                                     env=self.env)
            except OSError:
                time.sleep(3)
                continue
            if out.returncode == 0:
                return out.stdout.splitlines()
            if out.stderr.startswith('line '):
                break
            time.sleep(3)
        raise RuntimeError(f'murkdelve-sim failed: {out.stderr.strip()}')


def entry(level):
    """The commands that enter a level; the level's clock starts with the last of them."""
    if level == 1:
        return ['click lblNewGame']
    return ['set HighestLevel 5', 'set lblLoad.Visible True', 'click lblLoad', f'type "{level}"', 'click cmdCode']


def script(start, events, probes, names):
    """A script: the start commands, then the events at their times, with `print names` at each probe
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
    """No safe way was found."""


class Floor:
    """The walk search along one floor (or elevator cage). The miner's Lefts x0 + 50 i between lo and
    hi form a lattice, kept as the bits of an integer; reach(s) is the set of Lefts he can be at on
    step s (at t0 + 20 s) having walked there clear of the guano. A place is safe on a step when no
    drop can touch a miner standing there during the step, with the plan shifted by any shift."""

    def __init__(self, level, x0, top, lo, hi):
        self.level, self.x0, self.top, self.t0 = level, x0, top, level.t
        self.ilo = -int((x0 - lo) // 50)
        self.n = int((hi - x0) // 50) - self.ilo + 1
        self.full = (1 << self.n) - 1
        self.can_left = self.mask(lambda x: x > 50) & ~1
        self.can_right = self.mask(lambda x: x + WIDTH + 50 < SCREEN) & ~(1 << (self.n - 1))
        self.ticks, self.safes = {}, {}
        self.reached = [(1 << -self.ilo) & self.safe(0)]
        if not self.reached[0]:
            raise Died(f'guano where the miner stands at {self.t0} ms')

    def x_of(self, b):
        return self.x0 + 50 * (b + self.ilo)

    def mask(self, pred):
        return sum(1 << b for b in range(self.n) if pred(self.x_of(b)))

    def tick(self, k, d):
        if (k, d) not in self.ticks:
            m, xlo = 0, self.x_of(0)
            for a, b in self.level.danger(k, self.top, d):
                first = max(0, -int((xlo - a) // 50))
                last = min(self.n - 1, int((b - xlo) // 50))
                if first <= last:
                    m |= ((1 << (last - first + 1)) - 1) << first
            self.ticks[k, d] = m
        return self.ticks[k, d]

    def safe(self, s):
        if s not in self.safes:
            g = self.t0 + GRID * s
            m = 0
            for d, ticks in self.level.windows(g, g + GRID):
                for k in ticks:
                    m |= self.tick(k, d)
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


class Level:
    """Plans one level: `events` are the key events so far and `t` the time the plan has reached, both
    in ms from the level's entry."""

    ALIVE = ['Lives', 'tmrDead.Enabled']

    def __init__(self, sim, number, span=LADDER[0]):
        self.sim, self.number = sim, number
        self.events, self.t = [], 0
        self.guano = None
        self.fight = number == 5
        # Drops are kept a step away sideways, in case a key that comes early or late takes a step
        # more or less; the Bat King's guano is too thick for that.
        self.slack = 0 if self.fight else 50
        self.span = span
        self.shifts = shifts(self.span)
        self.weak = []          # the steps planned for less than +-LADDER[0] ms
        self.won = None

    def note(self, text):
        print(f'  level {self.number}: {text}', file=sys.stderr)

    # -- running the level

    def probe(self, events, times, names):
        """Values of names at each of times (unshifted), as a list of dicts."""
        lines = self.sim(script(entry(self.number), events, times, names))
        n = len(names)
        return [dict(line.split('=', 1) for line in lines[i:i + n]) for i in range(0, len(lines), n)]

    def at(self, t=None, names=('imgGuy(1).Left', 'imgGuy(1).Top', 'OnGround', 'Lives', 'tmrDead.Enabled')):
        return self.probe(self.events, [self.t if t is None else t], list(names))[0]

    def robust(self, events, end, test=None, names=(), hold=0, shifts=None):
        """True when, with every event shifted by each shift, the miner is alive at `end`, `test`
        holds on names there, and he is still alive `hold` ms later."""
        names = self.ALIVE + list(names)
        shifts = shifts or self.shifts

        def good(d):
            rows = self.probe(shifted(events, d), [end + d, end + hold + d], names)
            return all(v['Lives'] == '2' and v['tmrDead.Enabled'] == 'False' for v in rows) and \
                (test is None or test(rows[0]))
        return good(0) and all(self.sim.pool.map(good, shifts[1:]))

    def careful(self, what, step):
        """Runs the planning step; where it finds no way, with fewer shifts."""
        while True:
            try:
                return step()
            except Died as e:
                i = LADDER.index(self.span)
                if i + 1 == len(LADDER):
                    raise Died(f'level {self.number}: {what}: {e}')
                self.span = LADDER[i + 1]
                self.shifts = shifts(self.span)
                self.guano = None
                self.weak.append(f'{what} (from {self.t} ms) and after: +-{self.span} ms')
                self.note(f'{what}: {e}; going on for +-{self.span} ms')

    def settle(self):
        """Waits until the miner has first landed, and a little more, so that no shift brings the next
        move before it."""
        times = list(range(self.t, self.t + 3000, 10))
        for t, r in zip(times, self.probe(self.events, times, ['OnGround'])):
            if r['OnGround'] == '-1':
                self.t = t + 100 - t % 10
                return

    # -- guano

    def record_guano(self, until):
        """Where every visible drop is after each guano tick up to `until`: guano[d][k] lists the drops
        at the time 16 k with the plan so far shifted by d. The guano does not depend on the miner, so
        one record (d = 0) serves every shift; except on level 5, where each stalactite makes it fall
        faster and the Bat King's defeat ends it: there it is recorded anew for each shift, from the
        plan so far, for every walk."""
        count = int(self.probe([], [0], ['shpPoop.Count'])[0]['shpPoop.Count'])
        props = ('Left', 'Top', 'Width', 'Height', 'Visible')
        names = [f'shpPoop({j}).{p}' for j in range(count) for p in props]

        def record(d):
            rows = self.probe(shifted(self.events, d), range(0, until + 1, GUANO_TICK), names)
            return [[tuple(float(r[f'shpPoop({j}).{p}']) for p in props[:4]) for j in range(count)
                     if k == 0 or r[f'shpPoop({j}).Visible'] == 'True'] for k, r in enumerate(rows)]
        if self.fight:
            self.guano = dict(zip(self.shifts, self.sim.pool.map(record, self.shifts)))
        else:
            self.guano = {0: record(0)}

    def windows(self, start, end):
        """The guano records and their ticks that a miner meets from start to end ms of the plan, in
        every shift: on levels 1 to 4 every shift from -span to span, on level 5 each shift."""
        if self.fight:
            return [(d, range(max(0, (start + d) // GUANO_TICK), (end + d) // GUANO_TICK + 1)) for d in self.shifts]
        return [(0, range(max(0, (start - self.span) // GUANO_TICK), (end + self.span) // GUANO_TICK + 1))]

    def danger(self, k, top, d):
        """The miner Lefts, as closed intervals, at which guano tick k can hit a miner whose Top is top,
        in record d: each drop is tested where it was before and after the tick's move."""
        spans = []
        for boxes in (self.guano[d][k], self.guano[d][max(0, k - 1)]):
            for left, dtop, width, height in boxes:
                if dtop + height >= top and top + HEIGHT >= dtop:
                    spans.append((left - WIDTH - self.slack, left + width + self.slack))
        return spans

    def clear(self, path, x, top, t, slack=30):
        """Whether a miner who follows path (offsets from Left x and Top top, a sample a millisecond)
        from t keeps clear of the recorded guano in every shift (levels 1 to 4: from -span to span in
        steps of 3 ms); Tops get `slack` either way."""
        n = len(path)
        for d in (self.shifts if self.fight else range(-self.span, self.span + 1, 3)):
            g = self.guano[d if self.fight else 0]
            for k in range(max(1, -(-(t + d) // GUANO_TICK)), (t + d + n - 1) // GUANO_TICK + 1):
                dx, dy = path[k * GUANO_TICK - t - d]
                left, gtop = x + dx, top + dy
                for boxes in (g[k], g[k - 1]):
                    for dl, dt, dw, dh in boxes:
                        if dt + dh >= gtop - slack and gtop + HEIGHT + slack >= dt and \
                                left + WIDTH + self.slack >= dl and dl + dw + self.slack >= left:
                            return False
        return True

    # -- walking and hopping

    def floor(self, lo, hi, limit):
        """The walk search from where the miner stands now, between Lefts lo and hi, the ends of what
        he stands on; it keeps a step away from them, in case the window takes a step more."""
        v = self.at()
        if v['OnGround'] != '-1':
            raise Died(f'the miner is not standing at {self.t} ms: {v}')
        need = (self.t + limit + 3000) // GUANO_TICK
        if self.guano is None or len(self.guano[0]) < need or self.fight:
            self.record_guano(need * GUANO_TICK + 5000)
        x = float(v['imgGuy(1).Left'])
        lo, hi = min(x, lo + 50 if lo > 50 else lo), max(x, hi - 50 if hi + WIDTH + 50 < SCREEN else hi)
        return Floor(self, x, float(v['imgGuy(1).Top']), lo, hi)

    def take_walk(self, f, s, b, what):
        """Adds the searched walk that ends at lattice place b on step s."""
        evs, end = f.events(s, b)
        self.events += evs
        self.t = end
        return f.x_of(b)

    def walk(self, what, goal, lo, hi, stand=0, limit=30000, check=True, escape=0):
        """Walks the miner along the floor he stands on, between Lefts lo and hi, to a Left for which
        goal(left) holds, dodging the guano; he then stands there, clear of the guano for `stand` ms.
        With `escape`, the walk must end where he can go on dodging for that many ms more."""
        return self.careful(what, lambda: self._walk(what, goal, lo, hi, stand, limit, check, escape))

    def _walk(self, what, goal, lo, hi, stand, limit, check, escape):
        f = self.floor(lo, hi, limit)
        goal_mask = f.mask(goal)
        if not goal_mask:
            raise ValueError(f'level {self.number}: {what}: no Left on the way is a goal')
        events, t, guano = list(self.events), self.t, self.guano
        for s in range(limit // GRID):
            done = f.standing(s, f.reach(s) & goal_mask, stand)
            while done:
                b = (done & -done).bit_length() - 1
                done &= done - 1
                x1 = self.take_walk(f, s, b, what)
                if self.robust(self.events, self.t + stand) and (not escape or self.can_escape(lo, hi, escape)):
                    v = self.at()
                    if check and float(v['imgGuy(1).Left']) != x1:
                        raise RuntimeError(f'level {self.number}: {what}: the miner is not at {x1}: {v}')
                    self.note(f'{what}: {f.x0:g} -> {x1:g} from {t} to {self.t} ms')
                    return x1
                self.events, self.t, self.guano = list(events), t, guano
        raise Died(f'no safe walk from {f.x0:g} at {f.t0} ms')

    def can_escape(self, lo, hi, ms):
        """Whether the miner, standing where the plan leaves him, can keep clear of the guano for ms."""
        try:
            return bool(self.floor(lo, hi, ms + 1000).reach(ms // GRID))
        except Died:
            return False

    def hop(self, what, lo, hi, takeoff, move, test, names=STAND, limit=30000, hold=150, after=None):
        """Walks (as walk does) to a Left for which takeoff(left) holds and makes the move from there:
        move(t) gives the move's (events, end) when it starts at t; the move ends when the miner has
        come to rest. The walk and the start are searched together: the move's path from each take-off
        place, taken from a run without guano, must keep clear of the recorded guano in every shift;
        then the whole is simulated, and must satisfy test at the end and keep the miner alive for
        `hold` ms more, in every shift. With `after`, the Lefts (lo, hi) of the floor he lands on,
        he must be able to go on dodging the guano there."""
        return self.careful(what, lambda: self._hop(what, lo, hi, takeoff, move, test, names, limit, hold, after))

    def _hop(self, what, lo, hi, takeoff, move, test, names, limit, hold, after):
        f = self.floor(lo, hi, limit)
        takeoff_mask = f.mask(takeoff)
        if not takeoff_mask:
            raise ValueError(f'level {self.number}: {what}: no Left on the way to take off from')
        paths = {}
        tried = 0
        for s in range(limit // GRID):
            places = f.reach(s) & f.safe(s) & takeoff_mask
            while places:
                b = (places & -places).bit_length() - 1
                places &= places - 1
                t = f.t0 + GRID * s
                if b not in paths:
                    paths[b] = self.path(move, f.x_of(b), f.top)
                path = paths[b]
                if not self.clear(path, f.x_of(b), f.top, t):
                    continue
                tried += 1
                walk, _ = f.events(s, b)
                evs, _ = move(t)
                end = t + len(path) + 100
                # A second burst must also work 15 ms early or late.
                if self.robust(self.events + walk + evs, end, test, names, hold) and \
                        all(self.robust(self.events + walk + other(t)[0], end, test, names, hold, (0,))
                            for other in getattr(move, 'others', ())):
                    events, now, guano = list(self.events), self.t, self.guano
                    x = self.take_walk(f, s, b, what)
                    self.events += evs
                    self.t = end
                    if after and not self.can_escape(*after, 2000):
                        self.events, self.t, self.guano = events, now, guano
                        continue
                    self.note(f'{what}: walk {f.x0:g} -> {x:g} from {f.t0} ms, off at {t} ms ({tried} tried), '
                              f'down by {end} ms')
                    return t
        raise Died(f'no safe hop from {f.x0:g} at {f.t0} ms')

    def path(self, move, x, top):
        """The miner's path, as offsets from Left x and Top top a sample a millisecond, when he makes
        the move from Left x on the floor where he stands now, in a run without guano; it ends when
        he has come to rest."""
        evs, end = move(self.t)
        put = [(self.t, f'set imgGuy({i}).Left {x:g}') for i in range(1, 9)]
        times = list(range(self.t, end + 1))
        rows = self.probe(self.events + put + [(self.t, 'set tmrPoop.Enabled False'), (self.t, 'set Air 2775')] + evs,
                          times, ['imgGuy(1).Left', 'imgGuy(1).Top'])
        path = [(float(r['imgGuy(1).Left']) - x, float(r['imgGuy(1).Top']) - top) for r in rows]
        last = max([i for i in range(1, len(path)) if path[i] != path[i - 1]] + [1])
        return path[:last + 1]

    # -- other moves

    def search(self, what, make, test=None, names=(), hold=150, tries=150, step=20, after=None):
        """Makes a move at the first start, from now on in steps of `step` ms, that holds: make(t) gives
        the move's (events, end); test must hold at end and the miner must live until end + hold,
        in every shift; with `after`, as for hop."""
        def step_():
            for k in range(tries):
                t = self.t + k * step
                evs, end = make(t)
                if self.robust(self.events + evs, end, test, names, hold):
                    events, now, guano = list(self.events), self.t, self.guano
                    self.events += evs
                    self.t = end
                    if after and not self.can_escape(*after, 2000):
                        self.events, self.t, self.guano = events, now, guano
                        continue
                    self.note(f'{what} at {t} ms')
                    return t
            raise Died(f'no safe start after {self.t} ms')
        return self.careful(what, step_)

    def ride(self, what, key, until=lambda top: False, limit=15000):
        """Holds key from now until the miner's Top satisfies until(top), or the elevator stops
        (checked on its 15 ms steps), then lets go."""
        t0 = self.t
        times = list(range(t0, t0 + limit, 15))
        rows = self.probe(self.events + [(t0, f'keydown {key}')], times, ['imgGuy(1).Top'])
        for i, (t, r) in enumerate(zip(times, rows)):
            if until(float(r['imgGuy(1).Top'])) or i > 3 and len({x['imgGuy(1).Top'] for x in rows[i - 3:i + 1]}) == 1:
                break
        evs = [(t0, f'keydown {key}'), (t, f'keyup {key}')]
        if not self.robust(self.events + evs, t, hold=100):
            raise Died(f'level {self.number}: {what}: the ride from {t0} to {t} ms is not safe')
        self.events += evs
        self.t = t
        self.note(f'{what}: from {t0} to {t} ms, Top {r["imgGuy(1).Top"]}')

    def step_off(self, what, side, floor, after=None):
        """Walks to `side` off the elevator until the miner stands on the floor whose Top is floor."""
        t0 = self.t
        times = list(range(t0 + 20, t0 + 3000, 20))
        rows = self.probe(self.events + [(t0, f'keydown {side}')], times, STAND)
        for t, r in zip(times, rows):
            if standing_on(floor)(r):
                break
        else:
            raise Died(f'level {self.number}: {what}: he never stands on {floor}')
        ms = t - t0 + 20
        self.search(what, lambda t: ([(t, f'keydown {side}'), (t + ms, f'keyup {side}')], t + ms + 100),
                    standing_on(floor), STAND, after=after)

    def wait_for(self, what, test, names, limit=20000):
        """Moves the plan on to the first time (10 ms steps) that test holds on names."""
        times = list(range(self.t, self.t + limit, 10))
        for t, r in zip(times, self.probe(self.events, times, list(names))):
            if test(r):
                self.t = t
                return t
        raise Died(f'level {self.number}: {what} never happens')

    def crown(self, second=230, rounds=8, spread=range(-90, 91)):
        """Takes the crown with `rounds` double bursts from under it. A burst reaches it only for some
        10 ms, and the crown is tested every 30 ms, so whether a burst takes it depends on its phase
        to the game's timers, a matter of luck when keys come a little early or late. Each burst is
        timed to take the crown in as many as it can of the shifts in `spread` (ms) that the fewest
        bursts so far take it in; so every shift is met by some burst, and luck gets several chances.
        A burst goes straight up, so it is tried out on the plan without the bursts before it."""
        count, bursts = dict.fromkeys(spread, 0), []
        for attempt in range(rounds):
            # Where the crown will be: aim at it for the top of a burst, some 450 ms after its start.
            times = list(range(self.t, self.t + 6000, 10))
            rows = self.probe(self.events, times, ['imgCrown.Left'])
            where = {t: float(r['imgCrown.Left']) for t, r in zip(times, rows)}
            x = float(self.at()['imgGuy(1).Left'])
            for _ in range(3):
                arrive = self.t + int(abs(x - float(self.at()['imgGuy(1).Left'])) / 2.5) + 200
                x = where[arrive - (arrive - self.t) % 10 + 450] + 390 - WIDTH / 2
            self.walk(f'under the crown ({attempt + 1})', lambda left: abs(left - x) <= 25, 40, 14940)
            base = self.t
            starts = list(range(base + min(spread), base + 30 + max(spread)))
            plain = [e for e in self.events if e not in bursts]

            def takes(t):
                v = self.probe(plain + jet(t, second=second), [t + 700], ['imgCrown.Visible'])[0]
                return v['imgCrown.Visible'] == 'False'
            took = dict(zip(starts, self.sim.pool.map(takes, starts)))
            j = max(range(30), key=lambda j: tuple(sum(took[base + j + d] for d in spread if count[d] == c)
                                                   for c in range(rounds)) + (-j,))
            for d in spread:
                count[d] += took[base + j + d]
            bursts += jet(base + j, second=second)
            self.events += jet(base + j, second=second)
            self.t = base + j + 1000
            self.note(f'burst for the crown at {base + j} ms; each shift is now met by '
                      f'{min(count.values())} to {max(count.values())} bursts')
        self.expect('taking the crown', lambda v: v['imgCrown.Visible'] == 'False' and v['OnGround'] == '-1',
                    ['imgCrown.Visible', 'OnGround'])
        if not min(count.values()):
            self.weak.append(f'the crown: missed with shifts {[d for d in spread if not count[d]]} ms')

    def expect(self, what, test, names, later=0):
        """Fails unless test holds on names `later` ms from now, in every shift."""
        if not self.robust(self.events, self.t + later, test, names):
            raise Died(f'level {self.number}: {what} does not hold at {self.t + later} ms')

    def leave(self, won, names, after=100):
        """Waits for the win (won(values of names)) and presses Space to go on."""
        times = list(range(self.t, self.t + 3000, 10))
        rows = self.probe(self.events, times, list(names))
        for t, r in zip(times, rows):
            if won(r):
                break
        else:
            raise Died(f'level {self.number}: no win after {self.t} ms')
        self.won = t
        t += after
        self.events = tidy(self.events)
        if not self.robust(self.events, t - 1, won, names):
            raise Died(f'level {self.number}: the win at {t - after} ms is not certain')
        self.events += [(t, 'keydown Space'), (t, 'keyup Space')]
        self.t = t
        self.note(f'won by {self.won} ms, Space at {t} ms')


# -- moves

STEPS = {'Left': 20, 'Right': 20, 'W': 15, 'S': 15}     # the interval of the timer each key runs


def tidy(events):
    """The same plan with each walking or elevator key let go half a timer step after the step it
    was held for, not on that step, so that a key that comes a little early or late takes the same
    number of steps; and a key let go and pressed again in the same millisecond, on the timer's beat,
    just stays down. The game does the same with either plan."""
    out, held = [], {}
    for t, action in sorted(events, key=lambda e: e[0]):
        verb, key = action.split(' ', 1)
        step = STEPS.get(key)
        if step is None:
            out.append((t, action))
        elif verb == 'keydown':
            since, up = held.get(key, (None, None))
            if up is not None and up == t and (up - since) % step == 0:
                held[key] = (since, None)
                continue
            if up is not None:
                out.append((min(since + (up - since) // step * step + step // 2, t), f'keyup {key}'))
            held[key] = (t, None)
            out.append((t, action))
        else:
            held[key] = (held[key][0], t)
    for key, (since, up) in held.items():
        if up is not None:
            step = STEPS[key]
            out.append((since + (up - since) // step * step + step // 2, f'keyup {key}'))
    return sorted(out, key=lambda e: e[0])


def jet(t, side=None, walk=0, second=None):
    """A jetpack burst at t (a second press `second` ms later), walking to `side` for `walk` ms."""
    evs = [(t, 'keydown Space'), (t, 'keyup Space')]
    if second is not None:
        evs += [(t + second, 'keydown Space'), (t + second, 'keyup Space')]
    if side and walk:
        evs += [(t, f'keydown {side}'), (t + walk, f'keyup {side}')]
    return evs


def walking(side, ms):
    """A move: walk to side for ms."""
    return lambda t: ([(t, f'keydown {side}'), (t + ms, f'keyup {side}')], t + ms + 1500)


def jetting(side=None, ms=0, second=None):
    """A move: a burst (and a second one `second` ms after the first) while walking to side for ms;
    with a second burst, `others` are the same with the second one 15 ms early and late."""
    def move(t, second=second):
        return jet(t, side, ms, second), t + 2000
    if second is not None:
        move.others = [lambda t: move(t, second - 15), lambda t: move(t, second + 15)]
    return move


def on_elevator(i):
    return lambda v: v[f'OnElevator({i})'] == '-1'


def standing_on(floor, lo=-SCREEN, hi=2 * SCREEN):
    """The miner stands on a ground whose Top is floor, with his Left from lo to hi."""
    return lambda v: v['OnGround'] == '-1' and abs(float(v['imgGuy(1).Top']) + HEIGHT - floor) < 40 and \
        lo <= float(v['imgGuy(1).Left']) <= hi


def on(lv, what, place, move, lo, hi, takeoff=lambda x: True, after=None):
    """Hops onto a place: ('cage', i) is elevator i, a number the floor with that Top (whose Lefts
    run as `after` says)."""
    if isinstance(place, tuple):
        return lv.hop(what, lo, hi, takeoff, move, on_elevator(place[1]), [f'OnElevator({place[1]})'])
    return lv.hop(what, lo, hi, takeoff, move, standing_on(place), after=after)


def climb(lv, what, here, there, side, ms=400, second=200, test=None, names=STAND):
    """A double burst from ledge here onto ledge there, walking to side for ms; a ledge is (Left,
    right edge, Top). The take-off is chosen so that the walk ends 100 twips inside the ledge."""
    (l0, r0, _), (l1, r1, top1) = here, there
    run = 50 * (ms // GRID) * (1 if side == 'Right' else -1)
    lo, hi = max(l0 - WIDTH, 40), min(r0, SCREEN - WIDTH - 45)
    return lv.hop(what, lo, hi, lambda x: l1 - WIDTH + 100 <= x + run <= r1 - 100, jetting(side, ms, second),
                  test or standing_on(top1), names, after=None if test else (max(l1 - WIDTH, 40), min(r1, 14940)))


# -- the levels

def level1(sim, span=LADDER[0]):
    lv = Level(sim, 1, span)
    lv.settle()
    # Hop left onto the elevator, ride it down to the bottom floor, right for the key.
    on(lv, 'hop onto the elevator', ('cage', 0), jetting('Left', 380), 705, 14940, lambda x: 795 <= x <= 1825)
    lv.ride('ride down', 'S')
    lv.step_off('step off the elevator', 'Right', 7200, (40, 14940))
    lv.walk('to the key', lambda x: x >= 13500, 40, 14940)
    # Back under the elevator, up past the first floor, and right into the door.
    on(lv, 'hop onto the elevator', ('cage', 0), jetting(), 40, 14940, lambda x: x <= 800)
    lv.ride('ride up', 'W')
    on(lv, 'walk off onto the top floor', 2400, walking('Right', 400), 40, 975, after=(705, 14940))
    lv.walk('to the door', lambda x: x >= 13440, 705, 14940, check=False)
    lv.leave(lambda v: v['LevelWon'] == '-1', ['LevelWon'])
    return lv


def level2(sim, span=LADDER[0]):
    lv = Level(sim, 2, span)
    lv.settle()
    # Right along the top floor, off its end onto the elevator and down to the middle floor, for the
    # airtank there; back onto the elevator and down to the bottom floor.
    on(lv, 'walk onto the elevator', ('cage', 0), walking('Right', 300), 40, 13215, lambda x: x >= 13050)
    lv.ride('ride down to the middle floor', 'S', lambda top: top + HEIGHT >= 3965)
    on(lv, 'hop onto the middle floor', 3945, jetting('Left', 400), 13545, 14775, after=(40, 13215))
    lv.walk('to the airtank', lambda x: x <= 12500, 40, 13215)
    on(lv, 'hop back onto the elevator', ('cage', 0), jetting('Right', 400), 40, 13215, lambda x: x >= 12900)
    lv.ride('ride down', 'S')
    lv.step_off('step off the elevator', 'Left', 6345, (6585, 14940))
    # Left over the gap in the bottom floor to the key, and back.
    lv.hop('hop over the gap', 6585, 14940, lambda x: x <= 6700, jetting('Left', 480), standing_on(6345, hi=5775),
           after=(40, 5775))
    lv.walk('to the key', lambda x: x <= 1100, 40, 5775)
    lv.hop('hop over the gap', 40, 5775, lambda x: x >= 5650, jetting('Right', 480), standing_on(6345, lo=6585),
           after=(6585, 14940))
    # Onto the elevator, up to the middle floor and left past the airtank to the door.
    on(lv, 'hop onto the elevator', ('cage', 0), jetting(), 6585, 14940, lambda x: 13700 <= x <= 14600)
    lv.ride('ride up', 'W', lambda top: top + HEIGHT <= 3945)
    on(lv, 'hop onto the middle floor', 3945, jetting('Left', 400), 13545, 14775, after=(40, 13215))
    lv.walk('to the door', lambda x: x <= 1300, 40, 13215, check=False)
    lv.leave(lambda v: v['LevelWon'] == '-1', ['LevelWon'])
    return lv


def level3(sim, span=LADDER[0]):
    lv = Level(sim, 3, span)
    lv.settle()
    # Down the zigzag: elevator 0 on the left, 1 on the right, 2 on the left, each reached by a
    # double burst from the end of the floor above its shaft.
    on(lv, 'hop onto elevator 0', ('cage', 0), jetting('Left', 400, 200), 1305, 14940, lambda x: 1305 <= x <= 2115)
    lv.ride('ride elevator 0 down', 'S')
    lv.step_off('step off elevator 0', 'Right', 3945, (40, 13695))
    on(lv, 'hop onto elevator 1', ('cage', 1), jetting('Right', 300, 200), 40, 13695, lambda x: 13135 <= x)
    lv.ride('ride elevator 1 down', 'S')
    lv.step_off('step off elevator 1', 'Left', 6345, (1305, 14940))
    # Onto elevator 2 right over the airtank, which fills the air on the way down.
    lv.hop('hop onto elevator 2', 1305, 14940, lambda x: 1385 <= x <= 1935, jetting('Left', 400, 200),
           lambda v: on_elevator(2)(v) and 300 <= float(v['imgGuy(1).Left']) <= 1000,
           ['OnElevator(2)', 'imgGuy(1).Left'])
    lv.ride('ride elevator 2 down', 'S')
    lv.step_off('step off elevator 2', 'Right', 8745, (40, 14940))
    lv.walk('to the key', lambda x: x >= 13850, 40, 14940)
    # And up again the same way, past the airtank again.
    on(lv, 'hop onto elevator 2', ('cage', 2), jetting(), 40, 14940, lambda x: 385 <= x <= 935)
    lv.ride('ride elevator 2 up', 'W', lambda top: top + HEIGHT <= 6345)
    on(lv, 'hop onto the third floor', 6345, jetting('Right', 300), 105, 1215, after=(1305, 14940))
    on(lv, 'hop onto elevator 1', ('cage', 1), jetting(), 1305, 14940, lambda x: 13850 <= x <= 14700)
    lv.ride('ride elevator 1 up', 'W', lambda top: top + HEIGHT <= 3945)
    on(lv, 'hop onto the second floor', 3945, jetting('Left', 300), 13785, 14895, after=(40, 13695))
    on(lv, 'hop onto elevator 0', ('cage', 0), jetting(), 40, 13695, lambda x: 200 <= x <= 1000)
    lv.ride('ride elevator 0 up', 'W', lambda top: top + HEIGHT <= 1545)
    on(lv, 'hop onto the top floor', 1545, jetting('Right', 300), 105, 1215, after=(1305, 14940))
    lv.walk('to the door', lambda x: x >= 13800, 1305, 14940, check=False)
    lv.leave(lambda v: v['LevelWon'] == '-1', ['LevelWon'])
    return lv


def level4(sim, span=LADDER[0]):
    lv = Level(sim, 4, span)
    lv.settle()
    lv.ride('ride elevator 0 down', 'S')
    lv.step_off('step off elevator 0', 'Right', 6345, (40, 3015))
    # Off the end of the ledge down to the little one below, and down to the floor for the key.
    lv.hop('hop down to the little ledge', 40, 3015, lambda x: x >= 2900, jetting('Right', 720),
           standing_on(7560, 4425, 5655), after=(4425, 5655))
    lv.hop('drop to the floor', 4425, 5655, lambda x: x <= 4550, walking('Left', 200), standing_on(9345),
           after=(40, 14940))
    lv.walk('to the key', lambda x: x <= 700, 40, 14940)
    # Right to the airtank on the floor; the rest of the way is too long on one tank.
    lv.walk('to the airtank on the floor', lambda x: x >= 14350, 40, 14940)
    # Up the stairs: ledges 855 wide, each about 600 higher and 1200 further right, onto the ledge
    # under elevator 1 and onto its cage.
    floor = (-SCREEN, 2 * SCREEN, 9345)
    steps = [(7440, 8295, 8760), (8640, 9495, 8160), (9840, 10695, 7560), (11040, 11895, 6960), (12240, 15375, 6345)]
    climb(lv, 'up onto the first step', floor, steps[0], 'Right', ms=0)
    for i in range(4):
        climb(lv, f'up onto step {i + 2}', steps[i], steps[i + 1], 'Right')
    climb(lv, 'up onto elevator 1', steps[4], (14520, 15255, 5640), 'Right', ms=0, test=on_elevator(1),
          names=['OnElevator(1)'])
    lv.ride('ride elevator 1 up', 'W')
    # Left onto the ledge below, down two more to the second airtank.
    on(lv, 'hop onto the ledge', 3345, jetting('Left', 400), 14145, 15255, after=(10305, 13695))
    lv.hop('drop to the next ledge', 10305, 13695, lambda x: x <= 11000, walking('Left', 300), standing_on(3960),
           after=(9105, 10335))
    lv.hop('drop to the airtank', 9105, 10335, lambda x: x <= 9550, walking('Left', 400),
           standing_on(4560, 7800, 8500), after=(7185, 9135))
    # Up three times more: two ledges and elevator 2, which rises to the top ledge.
    climb(lv, 'up onto the ledge on the left', (7560, 9135, 4560), (6360, 7215, 3960), 'Left')
    climb(lv, 'up onto the next ledge', (6360, 7215, 3960), (4200, 6015, 3345), 'Left')
    climb(lv, 'up onto elevator 2', (4200, 6015, 3345), (3360, 4095, 2640), 'Left', test=on_elevator(2),
          names=['OnElevator(2)'])
    lv.ride('ride elevator 2 up', 'W', lambda top: top + HEIGHT <= 1545)
    on(lv, 'hop onto the top ledge', 1545, jetting('Right', 300), 2985, 4095, after=(3825, 13695))
    lv.hop('hop onto the door ledge', 3825, 13695, lambda x: 13300 <= x, jetting('Right', 400),
           standing_on(1545, lo=14025), after=(14025, 14935))
    lv.walk('to the door', lambda x: x >= 14200, 14025, 14935, check=False)
    lv.leave(lambda v: v['LevelWon'] == '-1', ['LevelWon'])
    return lv


def level5(sim, span=LADDER[0]):
    lv = Level(sim, 5, span)
    lv.settle()
    lv.ride('ride the elevator down', 'S')
    lv.step_off('step off the elevator', 'Right', 9720, (40, 14940))
    # The fight: the green button drops the next stalactite on the Bat King; right, left, right.
    for i, (side, goal) in enumerate((('right', lambda x: 13450 <= x), ('left', lambda x: x <= 3550),
                                      ('right', lambda x: 13450 <= x))):
        button = 1 if side == 'right' else 0
        lv.walk(f'to the {side} button', goal, 40, 14940, stand=40, escape=3000)
        lv.expect(f'press {i + 1}', lambda v: v[f'shpButton({button}).FillColor'] == RED,
                  [f'shpButton({button}).FillColor'], 40)
    lv.expect('the defeat', lambda v: v['KingDefeated'] == '-1', ['KingDefeated'], 400)
    # Key and crown drop to where a burst reaches them; the air runs out no more.
    lv.wait_for('the key landing', lambda v: float(v['imgKey.Top']) >= 8400, ['imgKey.Top'])
    lv.hop('jump for the key', 40, 14940, lambda x: 8200 <= x <= 8500, jetting(),
           lambda v: v['imgKey.Visible'] == 'False', ['imgKey.Visible'])
    lv.wait_for('the crown landing', lambda v: float(v['imgCrown.Top']) >= 7620, ['imgCrown.Top'])
    lv.crown()
    lv.walk('to the door', lambda x: 10150 <= x <= 11050, 40, 14940, check=False)
    lv.leave(lambda v: v['lblWin.Visible'] == 'True', ['lblWin.Visible'])
    return lv


LEVELS = [level1, level2, level3, level4, level5]


def plan_level(sim, plan):
    """Plans a level; where that fails (say, the air runs out), all of it again for a smaller span."""
    for span in LADDER:
        try:
            lv = plan(sim, span)
            if span != LADDER[0]:
                lv.weak.insert(0, f'the whole level: +-{span} ms')
            return lv
        except Died as e:
            print(f'{e}; planning the whole level again for a smaller span', file=sys.stderr)
    raise Died(f'no plan for {plan.__name__}')


def stitch(levels):
    """One plan from the levels' plans: each level starts at the Space that leaves the one before."""
    plan, starts, offset = [], [], 0
    for lv in levels:
        starts.append(offset)
        plan += [(offset + t, a) for t, a in lv.events]
        offset += lv.t
    return sorted(plan, key=lambda e: e[0]), starts


def verify(sim, plan, levels, starts):
    """Plays the whole plan from the New Game and reports each level's win and points."""
    end = starts[-1] + levels[-1].t + 500
    times = [s + lv.t - 1 for s, lv in zip(starts, levels)] + [end]
    names = ['screen', 'Points', 'Lives', 'CurrentLevel', 'HighestLevel']
    lines = sim(script(entry(1), plan, times, names))
    rows = [dict(line.split('=', 1) for line in lines[i:i + len(names)]) for i in range(0, len(lines), len(names))]
    before = 0
    for i, (s, lv, r) in enumerate(zip(starts, levels, rows)):
        print(f'level {i + 1}: entered at {s} ms, won at {s + lv.won} ms, left at {s + lv.t} ms, lives {r["Lives"]}, '
              f'{int(r["Points"]) - before} points (total {r["Points"]})')
        before = int(r['Points'])
        for w in lv.weak:
            print(f'  planned with fewer shifts: {w}')
    last = rows[-1]
    print(f'at the end ({end} ms): {last}')
    if last['screen'] != 'frmMenu' or last['CurrentLevel'] != '6' or last['HighestLevel'] != '6' or \
            any(r['Lives'] != '2' for r in rows[:-1]):
        sys.exit('the plan does not win the game without a death')
    return last


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sim_path, out = sys.argv[1], sys.argv[2]
    began = time.monotonic()
    sim = Sim(sim_path)
    try:
        levels = [plan_level(sim, plan) for plan in LEVELS]
        plan, starts = stitch(levels)
        verify(sim, plan, levels, starts)
    finally:
        sim.close()
    with open(out, 'w') as f:
        f.write('[\n' + ',\n'.join(json.dumps([t, a]) for t, a in plan) + '\n]\n')
    print(f'{len(plan)} events written to {out}; planned with {sim.runs} runs in {time.monotonic() - began:.0f} s')


if __name__ == '__main__':
    main()
