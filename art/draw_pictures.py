#!/usr/bin/env python3
"""Draws Murkdelve's pictures as pixel art and writes them as XPM sources.

Run from anywhere:  python3 art/draw_pictures.py
It rewrites art/xpm/<name>.xpm next to this script. The XPM files are what the
game compiles in; this script is kept so the pictures can be redrawn.

Every picture is drawn on a coarse grid of "big pixels" (blocks of several real
pixels) because the game shows them stretched into small boxes with
nearest-neighbour sampling; one block must survive as at least one screen pixel.
Black is part of every picture except the pointer.
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "xpm")

BG = "."


class Img:
    """A grid of single-character palette keys."""

    def __init__(self, w, h, fill=BG):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    @staticmethod
    def from_rows(rows):
        w = len(rows[0])
        for i, r in enumerate(rows):
            if len(r) != w:
                raise ValueError("row %d is %d wide, expected %d: %r" % (i, len(r), w, r))
        img = Img(w, len(rows))
        img.px = [list(r) for r in rows]
        return img

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return BG

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x, y, w, h, c):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, c)

    def shape(self, inside, c):
        """Fills every cell whose centre satisfies inside(x, y)."""
        for y in range(self.h):
            for x in range(self.w):
                if inside(x + 0.5, y + 0.5):
                    self.px[y][x] = c

    def polygon(self, pts, c):
        self.shape(lambda x, y: point_in_polygon(x, y, pts), c)

    def ellipse(self, cx, cy, rx, ry, c):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            for dx in range(width):
                for dy in range(width):
                    self.put(int(x) + dx - width // 2, int(y) + dy - width // 2, c)

    def paste(self, other, ox, oy, skip=" "):
        for y in range(other.h):
            for x in range(other.w):
                c = other.px[y][x]
                if c not in skip:
                    self.put(ox + x, oy + y, c)

    def scaled(self, bw, bh=None):
        bh = bw if bh is None else bh
        out = Img(self.w * bw, self.h * bh)
        for y in range(out.h):
            row = self.px[y // bh]
            out.px[y] = [row[x // bw] for x in range(out.w)]
        return out

    def mirrored(self):
        out = Img(self.w, self.h)
        out.px = [list(reversed(r)) for r in self.px]
        return out

    def cropped(self, x0, y0, w, h):
        out = Img(w, h)
        for y in range(h):
            for x in range(w):
                out.px[y][x] = self.get(x0 + x, y0 + y)
        return out

    def recolored(self, mapping):
        out = Img(self.w, self.h)
        out.px = [[mapping.get(c, c) for c in r] for r in self.px]
        return out

    def bevel(self, body, light, dark, is_body=None):
        """Shades a solid shape: cells open to the upper left get `light`,
        cells open to the lower right get `dark`."""
        is_body = is_body or (lambda c: c == body)
        src = [r[:] for r in self.px]

        def solid(x, y):
            return 0 <= x < self.w and 0 <= y < self.h and is_body(src[y][x])

        for y in range(self.h):
            for x in range(self.w):
                if src[y][x] != body:
                    continue
                if not solid(x + 1, y) or not solid(x, y + 1):
                    self.px[y][x] = dark
                elif not solid(x - 1, y) or not solid(x, y - 1):
                    self.px[y][x] = light


def point_in_polygon(x, y, pts):
    inside = False
    n = len(pts)
    for i in range(n):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % n]
        if (y0 > y) != (y1 > y):
            xc = x0 + (y - y0) * (x1 - x0) / (y1 - y0)
            if x < xc:
                inside = not inside
    return inside


def sym(half_rows, centre=True):
    """Completes a left-right symmetric grid from its left half (with the centre
    column as the last character when the width is odd)."""
    rows = []
    for r in half_rows:
        rows.append(r + r[-2::-1] if centre else r + r[::-1])
    return rows


def on_canvas(sprite, w, h, ox, oy):
    canvas = Img(w, h)
    canvas.paste(sprite, ox, oy, skip="")
    return canvas


# ---------------------------------------------------------------------------
# XPM output


def write_xpm(name, img, palette):
    used = []
    for row in img.px:
        for c in row:
            if c not in used:
                used.append(c)
    for c in used:
        if c not in palette:
            raise KeyError("%s: colour key %r has no colour" % (name, c))
    lines = ["%d %d %d 1" % (img.w, img.h, len(used))]
    for c in used:
        lines.append("%s c %s" % (c, palette[c]))
    for row in img.px:
        lines.append("".join(row))
    body = ",\n".join('"%s"' % l for l in lines)
    text = "/* XPM */\nstatic const char* const xpm_%s[] = {\n%s};\n" % (name, body)
    with open(os.path.join(OUT, name + ".xpm"), "w") as f:
        f.write(text)


# ---------------------------------------------------------------------------
# Jerry the miner: 19 x 28..30 blocks of 6 pixels, facing right, airtank on
# his back.

MINER_PALETTE = {
    ".": "#000000",
    "R": "#d8282c",  # cap
    "r": "#8c1418",
    "P": "#ff6a5a",
    "Y": "#ffe24a",  # cap lamp, flame core
    "y": "#c89a20",
    "S": "#f3b98a",  # skin
    "s": "#c4865a",
    "h": "#5a3418",  # hair, moustache
    "k": "#1c1c28",  # eye
    "B": "#2e6ae0",  # shirt
    "L": "#6e9cff",  # sleeve
    "D": "#1f3c9c",  # trousers
    "b": "#122466",  # cloth creases
    "N": "#7a4a22",  # boots, belt
    "n": "#402410",
    "G": "#aab0ba",  # airtank
    "W": "#eef2f6",
    "g": "#5c626c",
    "O": "#ff8c1a",  # jetpack flame
    "F": "#e2381a",
}

MINER_HEAD = [
    # 0123456789012345678
    "...................",  # 0
    "........rRRRRR.....",  # 1
    ".......rRRPRRRYY...",  # 2
    ".......rRRRRRRYY...",  # 3
    ".......rrRRRRRRRRR.",  # 4
    ".......hhSSSSSS....",  # 5
    ".......hSSSSSkSS...",  # 6
    ".......hSSSSSSSSS..",  # 7
    ".......hsSSSShhh...",  # 8
    ".....gg.sSSSSSS....",  # 9
    "....gGGg.sSSSs.....",  # 10
]

MINER_BODY_STILL = [
    "...gGWGGnnnBBBBb...",  # 11
    "...gGWGGbBnLLBBBb..",  # 12
    "...gGWGGbBBLLBBBb..",  # 13
    "...gGWGGbBBLLBBBb..",  # 14
    "...gGWGGbBBLLBBBb..",  # 15
    "...gGWGGbBBLLBBBb..",  # 16
    "...gGWGGbBBSSBBBb..",  # 17
    "...gGGGGnNNSSNyNn..",  # 18
]

MINER_LEGS_STILL = [
    "....gGGgbDDDDDDDb..",  # 19
    ".....gg.bDDDbDDDb..",  # 20
    "........bDDDbDDDb..",  # 21
    "........bDDDbDDDb..",  # 22
    "........bDDDbDDDb..",  # 23
    "........bDDDbDDDb..",  # 24
    "........bDDDbDDDb..",  # 25
    "........nNNNnNNNNN.",  # 26
    "........nNNNnNNNNNN",  # 27
]

MINER_BODY_WALK = [
    "...gGWGGnnnBBBBb...",  # 11
    "...gGWGGbBnLLBBBb..",  # 12
    "...gGWGGbBBBLLBBb..",  # 13
    "...gGWGGbBBBLLBBb..",  # 14
    "...gGWGGbBBBBLLBb..",  # 15
    "...gGWGGbBBBBLLBb..",  # 16
    "...gGWGGbBBBBBSSb..",  # 17
    "...gGGGGnNNNNyNSS..",  # 18
]

MINER_LEGS_WALK = [
    "....gGGgbDDDDDDDb..",  # 19
    ".....gg.bDDDbDDDDb.",  # 20
    ".......bDDDb.bDDDb.",  # 21
    "......bDDDb..bDDDb.",  # 22
    "......bDDb....bDDDb",  # 23
    ".....bDDDb....bDDDb",  # 24
    ".....bDDb......bDDb",  # 25
    ".....bDDb......bDDb",  # 26
    "...nNNNNb......nNNN",  # 27
    "...nNNNNn......nNNN",  # 28
]

MINER_BODY_JUMP = [
    "...gGWGGnnnBBBBbSS.",  # 11
    "...gGWGGbBBnBBLLSS.",  # 12
    "...gGWGGbBBBnLLL...",  # 13
    "...gGWGGbBBBBBBBb..",  # 14
    "...gGWGGbBBBBBBBb..",  # 15
    "...gGWGGbBBBBBBBb..",  # 16
    "...gGWGGbBBBBBBBb..",  # 17
    "...gGGGGnNNNNyNNn..",  # 18
]

MINER_LEGS_JUMP = [
    "....gGGgbDDDDDDDb..",  # 19
    "...FOYYOFbDDDDDDDb.",  # 20
    "...FOYYOFbDDDbDDDb.",  # 21
    "...FOYYOF.bDDbDDDb.",  # 22
    "..FOOYYOOFbDDbDDDb.",  # 23
    "...FOYYOF.bDDbDDDb.",  # 24
    "...FOOYOF.nNNnNNNN.",  # 25
    "....FOYF..nNNnNNNNN",  # 26
    "....FOOF...........",  # 27
    ".....FF............",  # 28
    ".....F.............",  # 29
]


def miner(head, body, legs):
    return Img.from_rows(head + body + legs).scaled(6)


def miner_pictures():
    still = miner(MINER_HEAD, MINER_BODY_STILL, MINER_LEGS_STILL)  # 114 x 168
    walk = miner(MINER_HEAD, MINER_BODY_WALK, MINER_LEGS_WALK)  # 114 x 174
    jump = miner(MINER_HEAD, MINER_BODY_JUMP, MINER_LEGS_JUMP)  # 114 x 180

    # Standing pictures are 171 high: three black rows on top keep his feet on
    # the bottom edge.
    still = still.cropped(0, -3, 114, 171)

    # Dying: the standing miner in reds, by brightness.
    reds = {
        "R": "1", "r": "3", "P": "2", "Y": "5", "y": "1", "S": "2", "s": "1",
        "h": "4", "k": "4", "B": "1", "L": "2", "D": "3", "b": "4", "N": "4",
        "n": "4", "G": "2", "W": "5", "g": "3",
    }
    death = still.recolored(reds)
    death_palette = {
        ".": "#000000", "1": "#d0181c", "2": "#ff5040", "3": "#8a0c10",
        "4": "#4c0406", "5": "#ffa090",
    }

    pics = [
        ("miner_still", still, MINER_PALETTE),
        ("miner_still_left", still.mirrored(), MINER_PALETTE),
        ("miner_move", walk, MINER_PALETTE),
        # 173 high: the empty top row goes.
        ("miner_move_left", walk.mirrored().cropped(0, 1, 114, 173), MINER_PALETTE),
        ("miner_jump", jump, MINER_PALETTE),
        # 112 x 178: two empty columns behind him and the flame's last two rows go.
        ("miner_jump_left", jump.mirrored().cropped(0, 0, 112, 178), MINER_PALETTE),
        ("miner_death_right", death, death_palette),
        ("miner_death_left", death.mirrored().cropped(0, 1, 112, 170), death_palette),
    ]
    return pics


# ---------------------------------------------------------------------------
# The small bats: blocks of 6 pixels.

BAT_PALETTE = {
    ".": "#000000",
    "G": "#8c919a",
    "g": "#4e535c",
    "W": "#c6cad2",
    "R": "#ff2a2a",
    "w": "#ffffff",
}

BAT1_HALF = [  # wings raised; 33 wide
    #0123456789012345 6
    ".................",  # 0
    "..g..............",  # 1
    "..gg.............",  # 2
    "..gGg............",  # 3
    "..gGGg........g..",  # 4
    "..gGGGg.......gg.",  # 5
    "..gGGGGg.....gWGg",  # 6
    "..gGGGGGg....gRGG",  # 7
    "..gGGgGGGg..gGGGG",  # 8
    "..gGg.gGGGg.gGGwG",  # 9
    "..gg...gGGGggGGGG",  # 10
    "..g.....gGGGGGWGG",  # 11
    ".........gGgGGGGG",  # 12
    "..........g.gGGGG",  # 13
    ".............g.gg",  # 14
    ".................",  # 15
]

BAT2_HALF = [  # wings lowered; 31 wide
    #0123456789012345
    "................",  # 0
    "................",  # 1
    "................",  # 2
    "................",  # 3
    ".............g..",  # 4
    ".............gg.",  # 5
    "............gWGg",  # 6
    "............gRGG",  # 7
    "......ggggggGGGG",  # 8
    "...ggGGGGGGGGGwG",  # 9
    ".gGGGGGGGGGGGGGG",  # 10
    "gGGGGgGGGGgGWGGG",  # 11
    "gGGgg.gGGg.gGGGG",  # 12
    "gGg....gg...gGGG",  # 13
    "gg...........g.g",  # 14
    "g...............",  # 15
]


def bat_pictures():
    bat1 = Img.from_rows(sym(BAT1_HALF)).scaled(6)  # 198 x 96
    bat2 = Img.from_rows(sym(BAT2_HALF)).scaled(6)  # 186 x 96
    return [
        ("bat1", on_canvas(bat1, 201, 98, 1, 1), BAT_PALETTE),
        ("bat2", on_canvas(bat2, 194, 98, 4, 1), BAT_PALETTE),
    ]


# ---------------------------------------------------------------------------
# Doors: 19 x 29 blocks of 5 pixels.

DOOR_PALETTE = {
    ".": "#000000",
    "1": "#9a9ea6",  # stone
    "2": "#7c8088",
    "3": "#b8bcc4",
    "4": "#54585f",  # stone shadow
    "5": "#d4d8de",  # stone light
    "m": "#2e3034",  # mortar
    "W": "#8a5428",  # wood
    "w": "#5e3516",
    "V": "#a8703a",
    "i": "#3a3c40",  # iron bands
    "K": "#ffd23a",  # knob
    "k": "#b08818",
    "H": "#fff4a8",
}

DOOR_W, DOOR_H = 19, 29
DOOR_CX = 9.5
DOOR_ARCH_Y = 9.0  # centre of both arches
DOOR_INNER_R = 5.5
DOOR_OUTER_R = 9.5


def inside_arch(x, y, r, bottom):
    if y > bottom:
        return False
    if y >= DOOR_ARCH_Y:
        return abs(x - DOOR_CX) <= r
    return (x - DOOR_CX) ** 2 + (y - DOOR_ARCH_Y) ** 2 <= r * r


def door_frame():
    img = Img(DOOR_W, DOOR_H)
    stone_of = {}
    # Pillars: courses of stones two blocks high, alternating joints.
    for y in range(DOOR_H):
        for x in range(DOOR_W):
            cx, cy = x + 0.5, y + 0.5
            outer = inside_arch(cx, cy, DOOR_OUTER_R, DOOR_H)
            inner = inside_arch(cx, cy, DOOR_INNER_R, DOOR_H)
            if not outer or inner:
                continue
            if cy < DOOR_ARCH_Y:
                # Arch: wedge-shaped stones by angle.
                ang = math.atan2(DOOR_ARCH_Y - cy, cx - DOOR_CX)
                stone_of[(x, y)] = ("a", int(ang / (math.pi / 5)))
            else:
                course = (y - int(DOOR_ARCH_Y)) // 4
                side = 0 if x < DOOR_CX else 1
                stone_of[(x, y)] = ("p", side, course)
    shades = ["1", "2", "1", "3", "2", "1", "3"]
    ids = {}
    for key in sorted(set(stone_of.values())):
        ids[key] = shades[len(ids) % len(shades)]
    for (x, y), key in stone_of.items():
        img.put(x, y, ids[key])
    # Each stone: mortar under and beside it, light along its top and left,
    # shadow where the frame ends.
    for (x, y), key in stone_of.items():
        below = stone_of.get((x, y + 1))
        right = stone_of.get((x + 1, y))
        above = stone_of.get((x, y - 1))
        left = stone_of.get((x - 1, y))
        if (below is not None and below != key) or (right is not None and right != key):
            img.put(x, y, "m")
        elif below is None or right is None:
            img.put(x, y, "4")
        elif above != key or left != key:
            img.put(x, y, "5")
    return img


def door_pictures():
    frame = door_frame()
    locked = Img(DOOR_W, DOOR_H)
    locked.paste(frame, 0, 0, skip="")
    for y in range(DOOR_H):
        for x in range(DOOR_W):
            if inside_arch(x + 0.5, y + 0.5, DOOR_INNER_R, DOOR_H):
                # Planks three blocks wide: a lit edge, the board, a dark joint.
                c = "wVW"[(x - 4) % 3] if x not in (4, 14) else "w"
                locked.put(x, y, c)
    for y in (9, 23):
        for x in range(4, 15):
            locked.put(x, y, "i")
    # The knob, right of the middle.
    locked.rect(12, 15, 2, 2, "K")
    locked.put(12, 15, "H")
    locked.put(13, 16, "k")

    # The open doorway: the stone frame alone.
    doorway = Img(DOOR_W, DOOR_H)
    doorway.paste(frame, 0, 0, skip="")

    return [
        ("locked_door", on_canvas(locked.scaled(5), 98, 149, 1, 4), DOOR_PALETTE),
        ("open_doorway", on_canvas(doorway.scaled(5), 98, 149, 1, 4), DOOR_PALETTE),
    ]


# ---------------------------------------------------------------------------
# The key: 33 x 15 blocks of 6 pixels.

KEY_PALETTE = {
    ".": "#000000",
    "K": "#f2c21e",
    "H": "#fff18a",
    "k": "#a87a08",
}


def key_picture():
    img = Img(33, 15)
    img.ellipse(7, 7.5, 6.6, 6.6, "K")  # the bow
    img.ellipse(7, 7.5, 3.1, 3.1, BG)
    img.rect(13, 6, 19, 3, "K")  # the shank
    img.rect(15, 4, 2, 7, "K")  # collar
    img.rect(23, 9, 2, 3, "K")  # the bit's wards
    img.rect(26, 9, 2, 4, "K")
    img.rect(29, 9, 3, 3, "K")
    img.bevel("K", "H", "k")
    return [("key", on_canvas(img.scaled(6), 198, 95, 0, 2), KEY_PALETTE)]


# ---------------------------------------------------------------------------
# The airtank: 15 x 47 blocks of 6 pixels.

TANK_PALETTE = {
    ".": "#000000",
    "1": "#0e2a6e",  # blue, darkest to lightest
    "2": "#1a44b0",
    "3": "#2a62e0",
    "4": "#5a90ff",
    "5": "#a8c8ff",
    "W": "#ffffff",
    "g": "#5c626c",
    "G": "#aab0ba",
    "H": "#e6eaee",
    "Y": "#ffd23a",
    "y": "#b08818",
}

# Cylinder shading across the body, left to right (13 columns).
TANK_SHADE = "1345433322221"

AIR_LETTERS = [
    ".W..WWW.WW.",
    "W.W..W..W.W",
    "WWW..W..WW.",
    "W.W..W..W.W",
    "W.W.WWW.W.W",
]


def airtank_picture():
    img = Img(15, 47)
    # The valve and its handle.
    img.rect(5, 0, 5, 1, "G")
    img.put(5, 0, "H")
    img.put(9, 0, "g")
    img.rect(6, 1, 3, 3, "G")
    img.put(6, 1, "H")
    img.put(6, 2, "H")
    img.rect(8, 1, 1, 3, "g")
    img.rect(9, 2, 2, 1, "g")  # outlet
    # Body with a rounded top and bottom.
    top, bottom = 4, 46
    for y in range(top, bottom + 1):
        inset = {top: 3, top + 1: 1, bottom: 3, bottom - 1: 1}.get(y, 0)
        for i, c in enumerate(TANK_SHADE):
            if inset <= i < 13 - inset:
                img.put(1 + i, y, c)
    # Two yellow bands and the word.
    for y in (14, 28):
        for i in range(13):
            img.put(1 + i, y, "Y" if TANK_SHADE[i] not in "12" else "y")
    for r, row in enumerate(AIR_LETTERS):
        for i, c in enumerate(row):
            if c == "W":
                img.put(2 + i, 18 + r, "W")
    return [("airtank", on_canvas(img.scaled(6), 95, 285, 2, 1), TANK_PALETTE)]


# ---------------------------------------------------------------------------
# The Bat King: 93 x 25 blocks of 5 pixels, symmetric about block 46 so that
# his head sits under the crown.

KING_PALETTE = {
    ".": "#000000",
    "M": "#6c707c",  # wing membrane
    "m": "#50535d",
    "b": "#2c2e34",  # bones, outlines
    "B": "#9ca0aa",  # wing arm
    "F": "#5e6068",  # body fur
    "f": "#44464c",
    "H": "#8e929c",  # head
    "h": "#b4b8c0",
    "d": "#33353a",
    "R": "#ff2020",  # eyes
    "r": "#ffb0a0",
    "W": "#ffffff",  # fangs
    "k": "#120a0a",  # mouth
}

KING_C = 46  # centre column


def king_half(wrist, tips):
    """Draws the left half of the Bat King; the right half is its mirror."""
    img = Img(KING_C + 1, 25)
    shoulder = (40.0, 11.0)
    hip = (41.0, 19.0)
    # Membrane: shoulder, wrist, then each finger tip with a scallop pulled in
    # between neighbours, back to the hip.
    pts = [shoulder, wrist]
    for i, t in enumerate(tips):
        pts.append(t)
        nxt = tips[i + 1] if i + 1 < len(tips) else hip
        mx, my = (t[0] + nxt[0]) / 2, (t[1] + nxt[1]) / 2
        pts.append((mx + (wrist[0] - mx) * 0.22, my + (wrist[1] - my) * 0.22))
    pts.append(hip)
    img.polygon(pts, "M")
    # Darker panel between the first two fingers for depth.
    img.polygon([wrist, tips[0], tips[1]], "m")
    # Finger bones from the wrist, the arm from the shoulder.
    for t in tips:
        img.line(wrist[0], wrist[1], t[0], t[1], "b")
    img.line(shoulder[0], shoulder[1] - 1, wrist[0], wrist[1], "B", width=2)
    img.line(shoulder[0], shoulder[1], wrist[0], wrist[1] + 1, "b")
    img.put(int(wrist[0]) - 1, int(wrist[1]) - 1, "B")  # thumb claw
    img.put(int(wrist[0]) - 1, int(wrist[1]) - 2, "h")
    # Body: a furry oval under the head.
    img.ellipse(KING_C + 0.5, 17.5, 7.5, 7.0, "F")
    for y in range(13, 25, 2):
        for x in range(KING_C - 6, KING_C + 1, 3):
            if img.get(x, y) == "F":
                img.put(x + (y // 2) % 2, y, "f")
    # Feet.
    img.rect(KING_C - 4, 23, 2, 2, "d")
    # Head: a square with ears.
    img.rect(KING_C - 5, 8, 6, 10, "H")
    img.rect(KING_C - 5, 8, 6, 1, "h")
    img.rect(KING_C - 5, 8, 1, 10, "h")
    img.rect(KING_C - 5, 17, 6, 1, "d")
    img.rect(KING_C - 7, 4, 2, 5, "H")  # ear, beside the crown
    img.put(KING_C - 7, 3, "H")
    img.rect(KING_C - 7, 4, 1, 5, "h")
    img.put(KING_C - 6, 5, "d")
    img.put(KING_C - 6, 6, "d")
    # Eyes.
    img.rect(KING_C - 4, 10, 3, 2, "R")
    img.put(KING_C - 4, 10, "r")
    img.rect(KING_C - 3, 12, 2, 1, "d")  # brow shadow under the eye
    # Mouth and fangs.
    img.rect(KING_C - 3, 14, 4, 2, "k")
    img.put(KING_C - 2, 14, "W")
    img.put(KING_C - 2, 15, "W")
    img.put(KING_C - 2, 16, "W")
    return img


def king_picture(wrist, tips):
    half = king_half(wrist, tips)
    rows = sym(["".join(r) for r in half.px])
    full = Img.from_rows(rows)  # 93 x 25
    return on_canvas(full.scaled(5), 479, 125, 0, 0)


def king_pictures():
    up = king_picture((20.0, 2.0), [(0.5, 0.5), (3.0, 13.0), (13.0, 19.5), (27.0, 22.0)])
    down = king_picture((19.0, 8.0), [(0.5, 10.0), (5.0, 20.0), (15.0, 24.0), (28.0, 24.5)])
    return [
        ("batking1", up, KING_PALETTE),
        ("batking2", down, KING_PALETTE),
    ]


# ---------------------------------------------------------------------------
# The crown: 35 x 26 blocks of 8 pixels.

CROWN_PALETTE = {
    ".": "#000000",
    "K": "#f5c518",
    "H": "#fff28a",
    "k": "#a87808",
    "R": "#e81818",
    "r": "#8c0808",
    "E": "#20c040",
    "e": "#0c6a1c",
    "W": "#ffffff",
}


RED_JEWEL = [
    ".RRR.",
    "RWRRr",
    "RRRRr",
    "RRRrr",
    ".rrr.",
]

GREEN_JEWEL = [
    ".EE.",
    "EWEe",
    "EEEe",
    ".ee.",
]


def crown_picture():
    img = Img(35, 26)
    band_top, band_bottom = 16, 24
    img.rect(1, band_top, 33, band_bottom - band_top + 1, "K")
    # Five points, the middle one tallest, each a triangle with a ball on its tip.
    for cx, tip in ((2, 8), (9, 5), (17, 2), (25, 5), (32, 8)):
        for y in range(tip + 2, band_top):
            hw = (y - tip - 2) * 0.7
            for x in range(35):
                if abs(x - cx) <= hw + 0.5:
                    img.put(x, y, "K")
        img.rect(cx - 1, tip - 1, 3, 3, "K")
    img.bevel("K", "H", "k")
    # A rim along the top of the band and a shadow under it.
    for x in range(1, 34):
        img.put(x, band_top, "H" if x < 33 else "k")
        img.put(x, band_bottom, "k")
    img.paste(Img.from_rows(RED_JEWEL), 15, 18, skip=".")
    img.paste(Img.from_rows(GREEN_JEWEL), 7, 19, skip=".")
    img.paste(Img.from_rows(GREEN_JEWEL), 24, 19, skip=".")
    return [("crown", on_canvas(img.scaled(8), 292, 212, 6, 2), CROWN_PALETTE)]


# ---------------------------------------------------------------------------
# The stalactite is shown at its own 37 x 44 size, so it is drawn pixel by pixel.

STAG_PALETTE = {
    ".": "#000000",
    "L": "#b8844a",
    "M": "#8e5e2c",
    "D": "#603c18",
    "d": "#3e260e",
}


def stalactite_picture():
    img = Img(37, 44)
    cx = 18.5
    for y in range(44):
        # Width falls off from the full top to a point, in two-pixel steps.
        hw = 18.5 * (1.0 - (y // 2 * 2) / 44.0) ** 1.15
        if y < 3:
            hw = 18.5
        for x in range(37):
            d = x + 0.5 - cx
            if abs(d) > hw:
                continue
            rel = d / max(hw, 0.5)
            if rel < -0.45:
                c = "L"
            elif rel < 0.25:
                c = "M"
            elif rel < 0.8:
                c = "D"
            else:
                c = "d"
            img.put(x, y, c)
    # Rings of dripped stone.
    for y in (8, 17, 26):
        for x in range(37):
            if img.get(x, y) in "LM":
                img.put(x, y, "D")
    return [("stalactite", img, STAG_PALETTE)]


# ---------------------------------------------------------------------------
# Window icon: Jerry's head, 16 x 16 blocks of 4 pixels. Pointer: nothing.

ICON_HALF = [
    #01234567
    "........",  # 0
    "....rRRR",  # 1
    "...rRRRY",  # 2
    "..rRRRYY",  # 3
    "..rRRRYY",  # 4
    "..rRRRRR",  # 5
    ".rrrrrrr",  # 6
    "..hSSSSS",  # 7
    "..SSkSSS",  # 8
    "..SSkSSS",  # 9
    "..sSSSSS",  # 10
    "...SShhh",  # 11
    "...sSSSS",  # 12
    "....sSSS",  # 13
    ".BBBBsSS",  # 14
    "BBBBBBLL",  # 15
]


def icon_picture():
    img = Img.from_rows(sym(ICON_HALF, centre=False)).scaled(4)
    return [("window_icon", img, MINER_PALETTE)]


def pointer_picture():
    return [("pointer", Img(32, 32, fill=" "), {" ": "None"})]


def main():
    os.makedirs(OUT, exist_ok=True)
    pics = (
        miner_pictures()
        + bat_pictures()
        + door_pictures()
        + key_picture()
        + airtank_picture()
        + king_pictures()
        + crown_picture()
        + stalactite_picture()
        + icon_picture()
        + pointer_picture()
    )
    for name, img, palette in pics:
        write_xpm(name, img, palette)
        print("%-18s %3d x %3d" % (name, img.w, img.h))


if __name__ == "__main__":
    main()
