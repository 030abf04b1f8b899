#!/usr/bin/env python3
"""Generates the sample game's pictures, sounds and music into sample/ and
converts the UTF-8 text sources of tools/sample_text/ into Shift-JIS (cp932).

Everything is drawn and synthesised here from code (shapes, gradients,
ordered dithering, outlines, a 5 x 7 pixel font, oscillators, note lists);
nothing is taken from elsewhere.  Only the Python standard library is used.
Every random choice comes from a fixed seed, so running the script again
rewrites byte-identical files.

    python3 tools/make_sample.py            # everything
    python3 tools/make_sample.py --text     # only the text conversion
    python3 tools/make_sample.py --only title.bmp kettei.wav
    python3 tools/make_sample.py --check    # is sample/ up to date?

File formats
  * BMP: BITMAPINFOHEADER, bottom-up rows, BI_RGB.  A picture with at most
    255 colours is written with 8 bits per pixel and a full 256-entry
    palette that always holds pure green (0, 255, 0); the game makes pure
    green its colour key, and with that entry present the key never lands
    on the nearest "almost green" colour of a picture that has no
    transparent pixels.  Pictures with more colours are written 24-bit.
  * WAV: PCM, 16-bit, mono, 22050 Hz.
  * MIDI: Standard MIDI File, format 1, 96 ticks per quarter note, General
    MIDI programs, percussion on channel 10.  Looping songs end exactly on
    a bar line so the loop keeps the beat.

Pictures and their layouts (pure green = transparent wherever it appears)
  title.bmp            640 x 480  logo, robot silhouette, dusk sky; calm
                                  ground where the title menu (320, 400)
                                  and the save list (500, 260) are drawn.
  window.bmp            96 x 96   3 x 3 cells of 32: corners, edges, centre
                                  (centre opaque; the frame and a band of
                                  body colour fill the outer 10 pixels of
                                  the border cells, the rest of them is
                                  keyed so the stretched centre, inset by
                                  10, shows through).
  NumberW.bmp          440 x 40   11 cells of 40 x 40: 0..9 and ':'.
  BhpNumber.bmp         90 x 16   10 cells of 9 x 16: 0..9.
  mapunder0/1.bmp      160 x 160  lower chips, 10 x 10 of 16 x 16.
  mapup0/1.bmp         160 x 160  upper chips, 10 x 10 of 16 x 16.
  Wchara0..5.bmp        72 x 128  3 columns (step left, stand, step right)
                                  x 8 rows (direction d = up, right, down,
                                  left: row 2d upper half, row 2d+1 lower
                                  half) of 24 x 16.  0 hero, 1 old
                                  engineer, 2 girl, 3 townsperson, 4 guard
                                  robot, 5 cat.
  WcharaB0.bmp         144 x 256  the same layout with 48 x 32 cells: the
                                  hero's robot walking on the field.
  pict_sunset.bmp      640 x 480  landscape at sunset (full screen).
  pict_robot.bmp       200 x 200  portrait of the hero's robot (keyed).
  pict_sign.bmp        160 x 96   a wooden notice board (keyed).
  blueValdrenStatus.bmp 160 x 180 the hero's robot for the status panel
                                  (keyed; the panel draws it at +180, +98).
  Bmascot0.bmp         960 x 96   the battle EFFECT sheet (the battle's
                                  effect sprite always loads sheet 0):
                                  cells of 96 x 96: 0 spark, 1 big spark,
                                  2..4 explosion, 5 shot, 6 beam, 7 slash,
                                  8 shield, 9 charge aura.
  Bmascot1.bmp         768 x 96   1 the hero's robot, 2 a heavy red robot,
  Bmascot2.bmp         768 x 96   3 a light yellow scout; all face left
  Bmascot3.bmp         768 x 96   (the enemy side is drawn mirrored).
                                  Robot cells: 0 stand, 1 stand (breath),
                                  2 wind-up, 3 strike / fire, 4 hit,
                                  5 guard / evade, 6 charge, 7 wrecked.
                                  Every cell is square, drawn at 192 x 192.
  BhpMertor.bmp        514 x 44   HP frame, drawn at (64, 32): troughs for
                                  the enemy HP bar (x 67..218, y 6..27),
                                  the player HP bar (x 295..446), gauge
                                  troughs (x 7..218 and 295..506, y 33..39)
                                  and digit plates under the HP numbers.
  BhpBar.bmp             8 x 21   HP bar, stretched (stored upside down, as
  BacBar.bmp             8 x 4    the HUD draws the bars flipped).
  BbatteryWindow.bmp    94 x 32   DP meter window; cells land at x 7..87.
  BbatteryMertor.bmp    80 x 18   5 battery cells of 16 (14 drawn + 2 keyed
                                  gap): exactly five, because the enemy meter
                                  shows the columns from 78 - 16 * DP on, the
                                  meter window and the DP charge box hold five
                                  cells, and the box's right arrow stops at 5.
                                  So no battery of parts.pts gives more than
                                  5 DP (checked when the texts are converted).
  Bbg0.bmp, Bbg1.bmp   320 x 240  battle backgrounds (drawn 640 x 480):
                                  0 plains at day, 1 junkyard at dusk.
  Bcloud.bmp           320 x 64   clouds for a scrolling layer (keyed).
  rKit.bmp              64 x 64   the default item and weapon picture (a
                                  repair kit, also item 0's own);
                                  item_battery, item_oil, item_chip,
                                  item_grenade, item_key, wpn_fist,
                                  wpn_rifle, wpn_missile, wpn_rod, wpn_blade,
                                  wpn_jammer, wpn_gravity (.bmp): 64 x 64,
                                  keyed, named by the "pict" lines of
                                  Item.itm and skil.skl (every item and
                                  weapon has one; checked).

Chip plan (both tilesets; tileset 0 is the town, tileset 1 the junkyard at
dusk, drawn in its own materials with the same meanings).  Lower chips
0..49 are walkable ground and 50..99 are walls:
   0 grass            1 grass with flowers   2 dirt path       3 stone floor
   4 water            5 sand                 6 wood floor      7 dark grass
   8 brick wall       9 stone wall
  10..19 grass: 10 plain, 11 pebbles, 12 yellow flowers, 13 blue flowers,
         14 red and white flowers, 15 dark patches, 16 dark grass with
         flowers, 17 rough grass, 18 grass with sand on the south side,
         19 grass with sand on the north side
  20..29 path: 20..23 grass on the north, east, south, west side,
         24..27 grass on the NW, NE, SW, SE corner sides, 28 pebbly path,
         29 rough path
  30..39 floors: 30 small flagstones, 31 checker tiles, 32 red carpet,
         33 blue carpet, 34 metal plate, 35 dark wood, 36 mossy stone,
         37 stairs, 38 door mat, 39 grating
  40..49 water: 40..43 grass on the N, E, S, W side, 44..47 grass on the
         NW, NE, SW, SE sides, 48 lily pads, 49 wooden bridge
  50..59 the pictures of 0..9 as walls (54 water, 58 brick, 59 stone wall)
  60 brick wall top   61 stone wall top      62 cliff face     63 cliff top
  64 brick wall with window                  65 hedge          66 fence on
  grass               67 shelf               68 counter        69 black
  70..77 the water edges 40..47 as walls     78 deep water     79 water
  with rocks          80 tree trunk          81 boulder        82 barrel
  83 crate            84 console             85 pipes          86 lamp post
  87 bookshelf        88 bed                 89 stove
  90..99 the floors 30..39 as walls
Upper chips 0..49 are drawn under the characters, and 50 + n is the same
picture as n drawn over them:
   0 empty (all pure green)                  1 tree top        2 roof left
   3 roof middle      4 roof right           5 house wall with window
   6 house door       7 fence                8 rock (scrap heap in tileset 1)
   9 sign            10 bush                11 flowers         12 well
  13 tree trunk      14 lamp post           15 barrel          16 crate
  17 signpost        18 mailbox             19 stump           20 plain wall
  21 fence post (vertical fence)            22 gear            23 oil drum
  24 robot wreck     25 potted plant        26 bench       27..49 empty

Sounds: carsol, kettei, bstart, cancel, door, item, step, rain (2 s loop)
and Bsound0..4 (0 hit, 1 shot, 2 charge, 3 evade, 4 explosion).
Music: title.mid, town.mid, field.mid, battle.mid (looping) and
victory.mid (once).

Battle motions: motion.date, 300 records of 2,401 little-endian int32 (per
frame: robot cell, x, y; effect cell, x, y; sound; then the last frame's
number; then per frame the white flash).  Authored: 0 leap and pose (every
robot's entrance, victory and defeat), 1 punch, 2 shot, 3 missile volley,
4 stun-rod dash, 5 heat-sword slash, 10 light hit, 11 side-step (miss),
12 energy hit, 13 explosion hit, 20 repair, 21 overboost, 22 grenade,
30 drop-in entrance, 31 leap and pose, 32 explosion into a wreck, 270 turn
start.  Every other number is the robot standing for six frames.

Text: every file under tools/sample_text/ is written to sample/ under the
same relative name, re-encoded from UTF-8 to cp932; line endings are kept
byte for byte.  A leading UTF-8 BOM is dropped, and the few characters
whose Unicode form differs between JIS and cp932 (wave dash, minus, ...)
are mapped to the cp932 form.  Before they are written, the texts are
checked against what the sample ships: every item and weapon names a
picture made here, no battery gives more DP than the battery meter has
cells, and every enemy that a map or a script names has its enemy file.
"""

import argparse
import math
import os
import random
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "sample")
TEXT_SRC = os.path.join(ROOT, "tools", "sample_text")

KEY = 0x00FF00          # the game's transparent colour


# ---------------------------------------------------------------------------
# Colours
# ---------------------------------------------------------------------------

def rgb(r, g, b):
    return (max(0, min(255, int(r))) << 16) | (max(0, min(255, int(g))) << 8) | max(0, min(255, int(b)))


def split(c):
    return (c >> 16) & 255, (c >> 8) & 255, c & 255


def mix(c0, c1, t):
    r0, g0, b0 = split(c0)
    r1, g1, b1 = split(c1)
    return rgb(r0 + (r1 - r0) * t + 0.5, g0 + (g1 - g0) * t + 0.5, b0 + (b1 - b0) * t + 0.5)


def shade(c, f):
    """f < 1 darkens, f > 1 lightens towards white."""
    r, g, b = split(c)
    if f <= 1:
        return rgb(r * f, g * f, b * f)
    t = f - 1
    return rgb(r + (255 - r) * t, g + (255 - g) * t, b + (255 - b) * t)


def safe(c):
    """Never let a drawn colour be the colour key by accident."""
    return 0x00FE00 if c == KEY else c


BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def bayer(x, y):
    """Ordered-dither threshold in [0, 1)."""
    return (BAYER4[y & 3][x & 3] + 0.5) / 16.0


# ---------------------------------------------------------------------------
# Canvas and drawing primitives
# ---------------------------------------------------------------------------

class Canvas:
    def __init__(self, w, h, fill=KEY):
        self.w = w
        self.h = h
        self.px = [fill] * (w * h)

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = list(self.px)
        return c

    def get(self, x, y, default=KEY):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y * self.w + x]
        return default

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = c

    def rect(self, x, y, w, h, c):
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.w, x + w), min(self.h, y + h)
        if x1 <= x0:
            return
        for yy in range(y0, y1):
            base = yy * self.w
            self.px[base + x0:base + x1] = [c] * (x1 - x0)

    def frame(self, x, y, w, h, c):
        self.rect(x, y, w, 1, c)
        self.rect(x, y + h - 1, w, 1, c)
        self.rect(x, y, 1, h, c)
        self.rect(x + w - 1, y, 1, h, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            if width == 1:
                self.set(x0, y0, c)
            else:
                self.rect(x0 - width // 2, y0 - width // 2, width, width, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def ellipse(self, cx, cy, rx, ry, c):
        """Filled ellipse around the pixel centre (cx, cy); radii may be .5."""
        if rx <= 0 or ry <= 0:
            return
        for yy in range(int(math.floor(cy - ry)), int(math.ceil(cy + ry)) + 1):
            dy = (yy + 0.5 - (cy + 0.5)) / ry
            if abs(dy) > 1:
                continue
            half = rx * math.sqrt(1 - dy * dy)
            xa = int(math.ceil(cx + 0.5 - half - 0.5))
            xb = int(math.floor(cx + 0.5 + half - 0.5))
            if xb >= xa:
                self.rect(xa, yy, xb - xa + 1, 1, c)

    def circle(self, cx, cy, r, c):
        self.ellipse(cx, cy, r, r, c)

    def poly(self, pts, c):
        """Filled polygon by scanline (pixel centres inside are set)."""
        ys = [p[1] for p in pts]
        n = len(pts)
        for yy in range(max(0, int(min(ys))), min(self.h, int(math.ceil(max(ys))) + 1)):
            yc = yy + 0.5
            xs = []
            for i in range(n):
                (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % n]
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                xa = int(math.ceil(xs[i] - 0.5))
                xb = int(math.floor(xs[i + 1] - 0.5))
                if xb >= xa:
                    self.rect(xa, yy, xb - xa + 1, 1, c)

    def vgradient(self, x, y, w, h, stops, steps=None, dither=True):
        """Vertical gradient through the colour stops [(t, colour), ...],
        quantised to `steps` bands and dithered between neighbouring bands
        so that big pictures keep a small palette."""
        if steps is None:
            steps = max(2, h // 6)
        bands = [_gradient_at(stops, i / (steps - 1)) for i in range(steps)]
        for yy in range(max(0, y), min(self.h, y + h)):
            t = (yy - y) / max(1, h - 1) * (steps - 1)
            i = int(t)
            f = t - i
            for xx in range(max(0, x), min(self.w, x + w)):
                k = i + (1 if dither and f > bayer(xx, yy) else 0)
                self.px[yy * self.w + xx] = bands[min(k, steps - 1)]

    def dither(self, x, y, w, h, c, level, mask=None):
        """Overlay colour c on a share `level` (0..1) of the pixels."""
        for yy in range(max(0, y), min(self.h, y + h)):
            for xx in range(max(0, x), min(self.w, x + w)):
                if level > bayer(xx, yy):
                    if mask is None or self.px[yy * self.w + xx] == mask:
                        self.px[yy * self.w + xx] = c

    def outline(self, c, key=KEY, diagonal=False):
        """Key pixels next to a drawn pixel become c."""
        src = list(self.px)
        w, h = self.w, self.h
        nb = [(-1, 0), (1, 0), (0, -1), (0, 1)]
        if diagonal:
            nb += [(-1, -1), (1, -1), (-1, 1), (1, 1)]
        for yy in range(h):
            for xx in range(w):
                if src[yy * w + xx] != key:
                    continue
                for dx, dy in nb:
                    nx, ny = xx + dx, yy + dy
                    if 0 <= nx < w and 0 <= ny < h and src[ny * w + nx] != key:
                        self.px[yy * w + xx] = c
                        break

    def blit(self, src, x, y, key=KEY, flip=False):
        for yy in range(src.h):
            ty = y + yy
            if not 0 <= ty < self.h:
                continue
            for xx in range(src.w):
                c = src.px[yy * src.w + (src.w - 1 - xx if flip else xx)]
                if c == key:
                    continue
                tx = x + xx
                if 0 <= tx < self.w:
                    self.px[ty * self.w + tx] = c

    def crop(self, x, y, w, h):
        c = Canvas(w, h)
        for yy in range(h):
            for xx in range(w):
                c.px[yy * w + xx] = self.get(x + xx, y + yy)
        return c

    def flipped(self):
        c = Canvas(self.w, self.h)
        for yy in range(self.h):
            row = self.px[yy * self.w:(yy + 1) * self.w]
            c.px[yy * self.w:(yy + 1) * self.w] = row[::-1]
        return c

    def vflipped(self):
        c = Canvas(self.w, self.h)
        for yy in range(self.h):
            c.px[yy * self.w:(yy + 1) * self.w] = self.px[(self.h - 1 - yy) * self.w:(self.h - yy) * self.w]
        return c

    def scaled(self, k):
        c = Canvas(self.w * k, self.h * k)
        for yy in range(c.h):
            for xx in range(c.w):
                c.px[yy * c.w + xx] = self.px[(yy // k) * self.w + xx // k]
        return c

    def recolour(self, fn):
        self.px = [fn(p) if p != KEY else p for p in self.px]

    def shade_edges(self, light, dark, key=KEY):
        """Lighten pixels whose upper-left neighbour is key, darken those whose
        lower-right neighbour is key: a cheap bevel for sprites."""
        src = list(self.px)
        w, h = self.w, self.h
        for yy in range(h):
            for xx in range(w):
                c = src[yy * w + xx]
                if c == key:
                    continue
                up = src[(yy - 1) * w + xx] if yy > 0 else key
                lf = src[yy * w + xx - 1] if xx > 0 else key
                dn = src[(yy + 1) * w + xx] if yy < h - 1 else key
                rt = src[yy * w + xx + 1] if xx < w - 1 else key
                if dn == key or rt == key:
                    self.px[yy * w + xx] = shade(c, dark)
                elif up == key or lf == key:
                    self.px[yy * w + xx] = shade(c, light)


def _gradient_at(stops, t):
    for i in range(len(stops) - 1):
        t0, c0 = stops[i]
        t1, c1 = stops[i + 1]
        if t <= t1:
            return mix(c0, c1, 0 if t1 == t0 else (t - t0) / (t1 - t0))
    return stops[-1][1]


def noise_grid(w, h, cell, seed):
    """Smooth value noise in [0, 1], tileable over w x h when cell divides them."""
    rnd = random.Random(seed)
    gw, gh = max(1, w // cell), max(1, h // cell)
    grid = [[rnd.random() for _ in range(gw)] for _ in range(gh)]
    out = []
    for y in range(h):
        row = []
        fy = y / cell
        y0 = int(fy) % gh
        y1 = (y0 + 1) % gh
        ty = fy - int(fy)
        ty = ty * ty * (3 - 2 * ty)
        for x in range(w):
            fx = x / cell
            x0 = int(fx) % gw
            x1 = (x0 + 1) % gw
            tx = fx - int(fx)
            tx = tx * tx * (3 - 2 * tx)
            a = grid[y0][x0] + (grid[y0][x1] - grid[y0][x0]) * tx
            b = grid[y1][x0] + (grid[y1][x1] - grid[y1][x0]) * tx
            row.append(a + (b - a) * ty)
        out.append(row)
    return out


# ---------------------------------------------------------------------------
# 5 x 7 pixel font
# ---------------------------------------------------------------------------

FONT = {
    "0": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    ":": ["00000", "01100", "01100", "00000", "01100", "01100", "00000"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "10001", "11001", "10101", "10011", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    " ": ["00000"] * 7,
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    ".": ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    "+": ["00000", "00100", "00100", "11111", "00100", "00100", "00000"],
}

# The logo letters are wider and squarer than the text font.
LOGO_FONT = {
    "T": ["1111111", "1111111", "0011100", "0011100", "0011100", "0011100", "0011100"],
    "O": ["0111110", "1100011", "1100011", "1100011", "1100011", "1100011", "0111110"],
    "R": ["1111110", "1100011", "1100011", "1111110", "1101100", "1100110", "1100011"],
    "M": ["1100011", "1110111", "1111111", "1101011", "1100011", "1100011", "1100011"],
    "E": ["1111111", "1100000", "1100000", "1111110", "1100000", "1100000", "1111111"],
    "L": ["1100000", "1100000", "1100000", "1100000", "1100000", "1100000", "1111111"],
    "I": ["1111", "0110", "0110", "0110", "0110", "0110", "1111"],
    "N": ["1100011", "1110011", "1111011", "1101111", "1100111", "1100011", "1100011"],
}


def text_width(text, scale=1, gap=1, font=FONT):
    return sum((len(font[ch][0]) + gap) * scale for ch in text) - gap * scale


def draw_text(cv, x, y, text, colour, scale=1, gap=1, font=FONT):
    for ch in text:
        glyph = font[ch]
        for gy, row in enumerate(glyph):
            for gx, bit in enumerate(row):
                if bit == "1":
                    cv.rect(x + gx * scale, y + gy * scale, scale, scale, colour)
        x += (len(glyph[0]) + gap) * scale
    return x


# ---------------------------------------------------------------------------
# File writers
# ---------------------------------------------------------------------------

def bmp_bytes(cv):
    """BMP with BITMAPINFOHEADER, bottom-up, BI_RGB; 8-bit when it fits."""
    colours = sorted(set(cv.px))
    w, h = cv.w, cv.h
    if len(colours) <= 256 - (0 if KEY in colours else 1):
        if KEY not in colours:
            colours.append(KEY)
        palette = colours + [0] * (256 - len(colours))
        index = {c: i for i, c in enumerate(colours)}
        stride = (w + 3) & ~3
        data = bytearray()
        for y in range(h - 1, -1, -1):
            row = bytes(index[c] for c in cv.px[y * w:(y + 1) * w])
            data += row + b"\0" * (stride - w)
        pal = bytearray()
        for c in palette:
            r, g, b = split(c)
            pal += bytes((b, g, r, 0))
        bits, used = 8, 256
    else:
        stride = (w * 3 + 3) & ~3
        data = bytearray()
        for y in range(h - 1, -1, -1):
            row = bytearray()
            for c in cv.px[y * w:(y + 1) * w]:
                row += bytes((c & 255, (c >> 8) & 255, (c >> 16) & 255))
            data += row + b"\0" * (stride - w * 3)
        pal = b""
        bits, used = 24, 0
    offset = 14 + 40 + len(pal)
    head = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bits, 0, len(data), 2835, 2835, used, 0)
    return head + info + bytes(pal) + bytes(data)


RATE = 22050


def normalise(samples, peak):
    top = max(1e-9, max(abs(v) for v in samples))
    return [v * peak / top for v in samples]


def wav_bytes(samples):
    """16-bit mono PCM from floats in -1..1."""
    pcm = bytearray()
    for s in samples:
        v = int(round(max(-1.0, min(1.0, s)) * 32767))
        pcm += struct.pack("<h", v)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(pcm)) + bytes(pcm)
    if len(pcm) & 1:
        body += b"\0"
    return b"RIFF" + struct.pack("<I", len(body)) + body


TPQ = 96                 # MIDI ticks per quarter note
SIXTEENTH = TPQ // 4


def _varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append((n & 0x7F) | 0x80)
        n >>= 7
    return bytes(reversed(out))


def midi_bytes(tempo_bpm, tracks, length_ticks, title="", time_sig=(4, 4)):
    """tracks: list of dicts {channel, program, volume, notes: [(start, dur,
    pitch, velocity)]}.  Every track ends at length_ticks."""
    chunks = []
    meta = bytearray()
    if title:
        t = title.encode("ascii")
        meta += b"\0\xFF\x03" + _varlen(len(t)) + t
    us = int(round(60000000 / tempo_bpm))
    meta += b"\0\xFF\x51\x03" + us.to_bytes(3, "big")
    num, den = time_sig
    meta += b"\0\xFF\x58\x04" + bytes((num, int(math.log2(den)), 24, 8))
    meta += _varlen(length_ticks) + b"\xFF\x2F\0"
    chunks.append(meta)
    for tr in tracks:
        ch = tr["channel"]
        events = []            # (tick, order, bytes): note-offs sort first
        for start, dur, pitch, vel in tr["notes"]:
            end = min(start + dur, length_ticks)
            if start >= length_ticks or end <= start:
                continue
            events.append((start, 1, bytes((0x90 | ch, pitch, vel))))
            events.append((end, 0, bytes((0x80 | ch, pitch, 0))))
        events.sort(key=lambda e: (e[0], e[1], e[2]))
        body = bytearray()
        if ch != 9:
            body += b"\0" + bytes((0xC0 | ch, tr["program"]))
        body += b"\0" + bytes((0xB0 | ch, 7, tr.get("volume", 100)))
        body += b"\0" + bytes((0xB0 | ch, 10, tr.get("pan", 64)))
        if tr.get("reverb") is not None:
            body += b"\0" + bytes((0xB0 | ch, 91, tr["reverb"]))
        now = 0
        for tick, _, ev in events:
            body += _varlen(tick - now) + ev
            now = tick
        body += _varlen(length_ticks - now) + b"\xFF\x2F\0"
        chunks.append(body)
    out = bytearray(b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TPQ))
    for c in chunks:
        out += b"MTrk" + struct.pack(">I", len(c)) + bytes(c)
    return bytes(out)


CHECK = {"on": False, "stale": []}   # --check: compare instead of writing


def write_file(name, data):
    path = os.path.join(OUT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    old = None
    if os.path.exists(path):
        with open(path, "rb") as f:
            old = f.read()
    if CHECK["on"]:
        if old != data:
            CHECK["stale"].append(name)
        return len(data)
    if old != data:
        with open(path, "wb") as f:
            f.write(data)
    return len(data)


# ---------------------------------------------------------------------------
# Interface pictures: window skin, digits, battle HUD
# ---------------------------------------------------------------------------

WIN_OUTLINE = rgb(12, 16, 36)
WIN_BEVEL = [rgb(236, 242, 255), rgb(190, 204, 232), rgb(140, 156, 196)]
WIN_INNER_LINE = rgb(28, 34, 70)
WIN_TOP = rgb(40, 58, 140)
WIN_BOTTOM = rgb(18, 26, 78)


def _window_pixel(d, fill):
    """Colour at inward distance d from the window's outer edge."""
    if d < 0:
        return KEY
    if d < 1:
        return WIN_OUTLINE
    if d < 4:
        return WIN_BEVEL[min(2, int(d - 1))]
    if d < 5:
        return WIN_INNER_LINE
    if d < 10:
        return fill
    return KEY


def make_window():
    """Window skin: a rounded silver frame with a dark blue body.  The frame
    and a band of body colour fill the outer 10 pixels of every border cell
    (the stretched centre starts 10 pixels in and shows through the rest)."""
    cv = Canvas(96, 96)
    radius = 9.0

    def body(t):                      # body colour at relative height t
        return mix(WIN_TOP, WIN_BOTTOM, t)

    for cy in range(3):
        for cx in range(3):
            for y in range(32):
                for x in range(32):
                    # distance from the outer edge of the box for this cell
                    dx = x + 0.5 if cx == 0 else (31.5 - x if cx == 2 else 99)
                    dy = y + 0.5 if cy == 0 else (31.5 - y if cy == 2 else 99)
                    if dx < radius and dy < radius:
                        d = radius - math.hypot(radius - dx, radius - dy)
                    else:
                        d = min(dx, dy)
                    t = {0: 0.0, 2: 1.0}.get(cy, y / 31.0)
                    if cx == 1 and cy == 1:
                        c = body(y / 31.0)
                    else:
                        c = _window_pixel(d, body(t))
                    cv.set(cx * 32 + x, cy * 32 + y, c)
    return cv


def _bold_glyph(ch, sx, sy, bold):
    """Glyph as a canvas of 1/0 cells scaled (sx, sy), widened by `bold`."""
    g = FONT[ch]
    w, h = 5 * sx + bold, 7 * sy
    on = [[False] * w for _ in range(h)]
    for gy, row in enumerate(g):
        for gx, bit in enumerate(row):
            if bit == "1":
                for yy in range(gy * sy, gy * sy + sy):
                    for xx in range(gx * sx, gx * sx + sx + bold):
                        on[yy][xx] = True
    return on


def _digit_cell(ch, cw, ch_h, sx, sy, bold, ox, oy, top, bottom, edge, thick):
    cv = Canvas(cw, ch_h)
    on = _bold_glyph(ch, sx, sy, bold)
    gh = len(on)
    for y, row in enumerate(on):
        for x, v in enumerate(row):
            if v:
                cv.set(ox + x, oy + y, mix(top, bottom, y / max(1, gh - 1)))
    for _ in range(thick):
        cv.outline(edge, diagonal=True)
    return cv


def make_number_white():
    cv = Canvas(440, 40)
    for i, ch in enumerate("0123456789:"):
        cell = _digit_cell(ch, 40, 40, 4, 4, 1, 7, 6, rgb(255, 255, 255), rgb(176, 200, 236),
                           rgb(16, 20, 48), 2)
        cv.blit(cell, i * 40, 0)
    return cv


def make_number_hp():
    cv = Canvas(90, 16)
    for i, ch in enumerate("0123456789"):
        cell = _digit_cell(ch, 9, 16, 1, 2, 1, 1, 1, rgb(255, 250, 210), rgb(240, 200, 90),
                           rgb(24, 16, 8), 1)
        cv.blit(cell, i * 9, 0)
    return cv


HUD_DARK = rgb(14, 18, 34)
HUD_METAL = [rgb(210, 216, 228), rgb(150, 160, 182), rgb(96, 106, 132), rgb(60, 66, 90)]


def _bevel_box(cv, x, y, w, h, face, light, dark, outline=HUD_DARK):
    cv.rect(x, y, w, h, outline)
    cv.rect(x + 1, y + 1, w - 2, h - 2, face)
    cv.rect(x + 1, y + 1, w - 2, 1, light)
    cv.rect(x + 1, y + 1, 1, h - 2, light)
    cv.rect(x + 1, y + h - 2, w - 2, 1, dark)
    cv.rect(x + w - 2, y + 1, 1, h - 2, dark)


def _trough(cv, x, y, w, h):
    cv.rect(x - 1, y - 1, w + 2, h + 2, HUD_DARK)
    cv.vgradient(x, y, w, h, [(0, rgb(6, 8, 18)), (1, rgb(30, 34, 56))], steps=4)


def make_hp_frame():
    """HP frame: enemy on the left, player on the right, mirrored around the
    middle plate."""
    w, h = 514, 44
    cv = Canvas(w, h)
    # main plate with rounded ends
    cv.poly([(6, 0), (w - 6, 0), (w, 6), (w, h - 6), (w - 6, h), (6, h), (0, h - 6), (0, 6)], HUD_DARK)
    cv.poly([(7, 1), (w - 7, 1), (w - 1, 7), (w - 1, h - 7), (w - 7, h - 1), (7, h - 1), (1, h - 7), (1, 7)],
            HUD_METAL[2])
    cv.vgradient(3, 2, w - 6, h - 4, [(0, HUD_METAL[0]), (0.45, HUD_METAL[1]), (1, HUD_METAL[3])], steps=6)
    # rivets
    for x in (12, w - 13, 240, w - 241):
        cv.circle(x, 4, 1.5, HUD_METAL[3])
        cv.set(x - 1, 3, HUD_METAL[0])
    # bar troughs (the bars are stretched over these)
    _trough(cv, 67, 6, 151, 21)
    _trough(cv, 295, 6, 151, 21)
    _trough(cv, 7, 34, 211, 4)
    _trough(cv, 295, 34, 211, 4)
    # digit plates under the HP numbers (digits end at x 57 and x 503)
    _trough(cv, 14, 7, 46, 19)
    _trough(cv, 456, 7, 50, 19)
    # centre emblem: "VS" on a red plate
    _bevel_box(cv, 226, 4, 62, 36, rgb(170, 30, 36), rgb(240, 96, 90), rgb(96, 12, 20))
    draw_text(cv, 238, 12, "VS", rgb(40, 4, 8), scale=3, gap=1)
    draw_text(cv, 237, 11, "VS", rgb(255, 236, 160), scale=3, gap=1)
    return cv


def make_hp_bar():
    # stored upside down: the HUD flips it vertically when drawing
    cv = Canvas(8, 21)
    cv.vgradient(0, 0, 8, 21, [(0, rgb(150, 255, 170)), (0.3, rgb(60, 220, 90)), (1, rgb(10, 110, 40))], steps=7)
    cv.rect(0, 0, 8, 2, rgb(200, 255, 210))
    return cv.vflipped()


def make_gauge_bar():
    cv = Canvas(8, 4)
    for y, c in enumerate([rgb(255, 250, 190), rgb(255, 214, 60), rgb(230, 150, 20), rgb(160, 80, 10)]):
        cv.rect(0, y, 8, 1, c)
    return cv.vflipped()


def make_battery_window():
    w, h = 94, 32
    cv = Canvas(w, h)
    cv.rect(0, 0, w, h, HUD_DARK)
    cv.vgradient(1, 1, w - 2, h - 2, [(0, HUD_METAL[0]), (1, HUD_METAL[3])], steps=5)
    for (x, y) in ((0, 0), (1, 0), (0, 1), (w - 1, 0), (w - 2, 0), (w - 1, 1),
                   (0, h - 1), (1, h - 1), (0, h - 2), (w - 1, h - 1), (w - 2, h - 1), (w - 1, h - 2)):
        cv.set(x, y, KEY)
    for x, y in ((1, 1), (w - 2, 1), (1, h - 2), (w - 2, h - 2)):
        cv.set(x, y, HUD_DARK)
    _trough(cv, 6, 6, 82, 20)
    for k in range(1, 5):                       # faint slot marks
        cv.rect(6 + 16 * k + 1, 7, 1, 18, rgb(40, 46, 74))
    return cv


BATTERY_CELLS = 5       # cells of BbatteryMertor.bmp, one per DP


def make_battery_meter():
    cv = Canvas(16 * BATTERY_CELLS, 18)
    for k in range(BATTERY_CELLS):
        x = 16 * k
        cv.rect(x, 0, 14, 18, rgb(8, 40, 24))
        cv.vgradient(x + 1, 1, 12, 16, [(0, rgb(210, 255, 200)), (0.35, rgb(80, 230, 110)),
                                        (1, rgb(16, 120, 60))], steps=5)
        cv.rect(x + 2, 2, 4, 1, rgb(245, 255, 240))
    return cv


# ---------------------------------------------------------------------------
# Sound effects
# ---------------------------------------------------------------------------

def _n(seconds):
    return int(seconds * RATE)


def osc(kind, phase):
    """One sample of a waveform at phase (in cycles)."""
    p = phase % 1.0
    if kind == "sine":
        return math.sin(2 * math.pi * p)
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "pulse":
        return 1.0 if p < 0.25 else -1.0
    if kind == "tri":
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    if kind == "saw":
        return 2 * p - 1
    raise ValueError(kind)


def tone(seconds, freq, kind="sine", attack=0.003, decay=None, vol=0.5, vibrato=0.0):
    """A tone whose frequency may be a function of time; exponential decay."""
    n = _n(seconds)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * 6 * t)
        phase += f / RATE
        env = min(1.0, t / attack) if attack else 1.0
        if decay:
            env *= math.exp(-t / decay)
        # short fade at the very end avoids a click
        env *= min(1.0, (n - i) / (0.004 * RATE))
        out.append(vol * env * osc(kind, phase))
    return out


def noise(seconds, seed, vol=0.5, decay=None, cutoff=None, attack=0.002):
    """White noise through an optional one-pole low-pass with a cutoff that
    may vary in time."""
    rnd = random.Random(seed)
    n = _n(seconds)
    out = []
    y = 0.0
    for i in range(n):
        t = i / RATE
        x = rnd.uniform(-1, 1)
        if cutoff is not None:
            fc = cutoff(t) if callable(cutoff) else cutoff
            a = 1 - math.exp(-2 * math.pi * fc / RATE)
            y += a * (x - y)
            x = y * (1.6 if fc < 3000 else 1.0)
        env = min(1.0, t / attack) if attack else 1.0
        if decay:
            env *= math.exp(-t / decay)
        env *= min(1.0, (n - i) / (0.004 * RATE))
        out.append(vol * env * x)
    return out


def mixdown(*parts):
    """Sum (offset_seconds, samples) parts."""
    n = max(_n(off) + len(s) for off, s in parts)
    out = [0.0] * n
    for off, s in parts:
        o = _n(off)
        for i, v in enumerate(s):
            out[o + i] += v
    return out


def sfx_carsol():
    return mixdown((0, tone(0.045, 1760, "pulse", decay=0.015, vol=0.35)),
                   (0, tone(0.045, 3520, "sine", decay=0.008, vol=0.15)))


def sfx_kettei():
    a = tone(0.18, 1046.5, "sine", decay=0.06, vol=0.45)
    b = tone(0.32, 1568.0, "sine", decay=0.10, vol=0.45)
    sparkle = tone(0.32, 3136.0, "tri", decay=0.05, vol=0.10)
    return mixdown((0, a), (0, tone(0.18, 2093, "pulse", decay=0.02, vol=0.08)), (0.06, b), (0.06, sparkle))


def sfx_cancel():
    return mixdown((0, tone(0.12, lambda t: 700 - 2400 * t, "square", decay=0.05, vol=0.28)))


def sfx_bstart():
    """Battle alarm: a rising sweep under two alarm beeps and a whoosh."""
    sweep = tone(0.9, lambda t: 180 + 900 * t, "saw", attack=0.05, decay=0.5, vol=0.22)
    whoosh = noise(0.9, 11, vol=0.35, cutoff=lambda t: 300 + 5000 * t, attack=0.3, decay=0.35)
    beep1 = tone(0.12, 1318.5, "square", vol=0.18)
    beep2 = tone(0.12, 1318.5, "square", vol=0.18)
    beep3 = tone(0.25, 1760.0, "square", decay=0.15, vol=0.18)
    return mixdown((0, sweep), (0, whoosh), (0.0, beep1), (0.16, beep2), (0.32, beep3))


def sfx_door():
    creak = tone(0.32, lambda t: 190 + 60 * math.sin(t * 31), "saw", attack=0.02, vol=0.12)
    for i in range(len(creak)):
        creak[i] *= 0.5 + 0.5 * math.sin(i / RATE * 2 * math.pi * 23)
    thump = mixdown((0, tone(0.2, lambda t: 110 - 140 * t, "sine", decay=0.06, vol=0.6)),
                    (0, noise(0.12, 21, vol=0.4, cutoff=900, decay=0.03)))
    return mixdown((0, creak), (0.3, thump))


def sfx_item():
    notes = [1046.5, 1318.5, 1568.0, 2093.0]
    parts = [(i * 0.07, tone(0.3 if i < 3 else 0.6, f, "pulse", decay=0.12 if i < 3 else 0.25, vol=0.22))
             for i, f in enumerate(notes)]
    parts += [(i * 0.07, tone(0.3, f * 2, "sine", decay=0.05, vol=0.1)) for i, f in enumerate(notes)]
    return mixdown(*parts)


def sfx_step():
    return mixdown((0, noise(0.07, 31, vol=0.35, cutoff=700, decay=0.018)),
                   (0, tone(0.06, 90, "sine", decay=0.02, vol=0.3)))


def sfx_hit():
    return mixdown((0, noise(0.3, 41, vol=0.6, cutoff=lambda t: 4000 - 9000 * t if t < 0.4 else 400, decay=0.07)),
                   (0, tone(0.3, lambda t: 160 - 300 * t, "sine", decay=0.08, vol=0.7)),
                   (0, tone(0.05, 1200, "square", decay=0.01, vol=0.2)))


def sfx_shot():
    return mixdown((0, tone(0.32, lambda t: 1600 * math.exp(-t * 9) + 120, "square", decay=0.12, vol=0.3)),
                   (0, noise(0.1, 51, vol=0.25, cutoff=3000, decay=0.03)))


def sfx_charge():
    s = tone(0.8, lambda t: 200 + 1100 * t * t, "tri", attack=0.05, vol=0.4)
    for i in range(len(s)):
        s[i] *= 0.65 + 0.35 * math.sin(2 * math.pi * (8 + 20 * i / len(s)) * i / RATE)
    return mixdown((0, s), (0.7, tone(0.25, 1760, "sine", decay=0.08, vol=0.3)))


def sfx_evade():
    return mixdown((0, noise(0.35, 61, vol=0.5, cutoff=lambda t: 600 + 9000 * math.sin(math.pi * t / 0.35),
                             attack=0.08, decay=0.15)))


def sfx_explosion():
    boom = noise(1.2, 71, vol=0.8, cutoff=lambda t: 2500 * math.exp(-t * 3) + 120, decay=0.35)
    rumble = tone(1.0, lambda t: 70 - 30 * t, "sine", decay=0.3, vol=0.5)
    crack = noise(0.08, 72, vol=0.5, decay=0.02)
    return mixdown((0, boom), (0, rumble), (0, crack), (0.15, noise(0.6, 73, vol=0.35, cutoff=900, decay=0.2)))


def sfx_rain():
    """Two seconds of rain that loops: soft filtered noise with drops."""
    n = _n(2.0)
    base = noise(2.0, 81, vol=0.22, cutoff=2200, attack=0)
    hiss = noise(2.0, 82, vol=0.06, attack=0)
    rnd = random.Random(83)
    out = [base[i] + hiss[i] for i in range(n)]
    for _ in range(60):
        at = rnd.randrange(0, n - _n(0.03))
        f = rnd.uniform(2500, 5000)
        drop = tone(0.03, f, "sine", attack=0, decay=0.006, vol=rnd.uniform(0.05, 0.14))
        for i, v in enumerate(drop):
            out[at + i] += v
    # the filtered noise starts from rest: fade the first and last 20 ms
    # into each other so the loop point is seamless
    k = _n(0.02)
    for i in range(k):
        t = i / k
        out[i] = out[i] * t + out[n - k + i] * (1 - t)
    return out[:n - k]


# ---------------------------------------------------------------------------
# Music: note lists turned into Standard MIDI Files
# ---------------------------------------------------------------------------

NOTE_BASE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
BAR = 16 * SIXTEENTH


def pitch(name):
    """'C#5' -> MIDI note number (C4 = 60)."""
    n = NOTE_BASE[name[0]]
    i = 1
    while i < len(name) and name[i] in "#b":
        n += 1 if name[i] == "#" else -1
        i += 1
    return n + 12 * (int(name[i:]) + 1)


def melody(text, vel=100, start=0, legato=0.9):
    """'E5:4 r:2 G5:2 ...' (lengths in sixteenths) -> note tuples."""
    notes = []
    t = start
    for tok in text.split():
        if tok == "|":
            continue
        name, length = tok.split(":")
        dur = int(length) * SIXTEENTH
        if name != "r":
            notes.append((t, max(1, int(dur * legato)), pitch(name), vel))
        t += dur
    return notes


CHORD_SHAPES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
                "maj7": (0, 4, 7, 11), "sus4": (0, 5, 7)}


def chord(name):
    """'Am' -> (root pitch class, intervals)."""
    root = NOTE_BASE[name[0]]
    rest = name[1:]
    if rest[:1] in ("#", "b"):
        root += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return root % 12, CHORD_SHAPES[rest]


def chord_track(progression, octave, pattern, vel=70):
    """progression: one chord per bar ('F G' splits the bar in two halves).
    pattern(root_note, intervals, start, length) -> notes."""
    notes = []
    for bar, in_bar in enumerate(progression):
        names = in_bar.split()
        each = BAR // len(names)
        for k, name in enumerate(names):
            root, iv = chord(name)
            notes += pattern(12 * (octave + 1) + root, iv, bar * BAR + k * each, each, vel)
    return notes


def pad(root, iv, start, length, vel):
    return [(start, length - 4, root + i, vel) for i in iv]


def arpeggio(step):
    def pat(root, iv, start, length, vel):
        tones = [root + i for i in iv] + [root + 12]
        order = [0, 1, 2, 3, 2, 1] if len(tones) >= 4 else [0, 1, 2, 1]
        out = []
        for j, t in enumerate(range(start, start + length, step)):
            out.append((t, step - 2, tones[order[j % len(order)]], vel - (0 if j % 2 == 0 else 12)))
        return out
    return pat


def bass_walk(style):
    def pat(root, iv, start, length, vel):
        fifth = root + 7
        out = []
        if style == "eighths":
            for j, t in enumerate(range(start, start + length, 2 * SIXTEENTH)):
                out.append((t, 2 * SIXTEENTH - 4, root + (12 if j % 4 == 3 else 0), vel))
        elif style == "octaves":
            for j, t in enumerate(range(start, start + length, 2 * SIXTEENTH)):
                out.append((t, 2 * SIXTEENTH - 6, root + (12 if j % 2 else 0), vel))
        else:                                        # root and fifth
            half = length // 2
            out.append((start, half - 6, root, vel))
            out.append((start + half, half - 6, fifth - 12 if fifth - 12 >= 28 else fifth, vel - 10))
        return out
    return pat


DRUMS = {"k": 36, "s": 38, "h": 42, "o": 46, "c": 49, "r": 37, "t": 45, "T": 50, "i": 51}


def drum_bars(bars, patterns, vel=90):
    """patterns: {drum letter: 16-step string} applied to each bar; an 'x'
    is a normal hit, 'X' an accent."""
    notes = []
    for bar in range(bars):
        pats = patterns(bar) if callable(patterns) else patterns
        for letter, steps in pats.items():
            for i, s in enumerate(steps):
                if s in "xX":
                    v = min(127, vel + 25) if s == "X" else vel - (15 if letter in "hi" else 0)
                    notes.append((bar * BAR + i * SIXTEENTH, SIXTEENTH, DRUMS[letter], v))
    return notes


def song(tempo, bars, tracks, title):
    return midi_bytes(tempo, tracks, bars * BAR, title=title)


def track(channel, program, notes, volume=100, pan=64, reverb=None):
    return {"channel": channel, "program": program, "notes": notes, "volume": volume, "pan": pan,
            "reverb": reverb}


def music_title():
    prog = ["C", "Am", "F", "G", "C", "Am", "F G", "C"]
    mel = melody("G4:4 C5:4 E5:4 G5:4 | A5:6 G5:2 E5:4 C5:4 | F5:4 A5:4 C6:6 A5:2 | G5:8 F5:2 E5:2 D5:4 |"
                 " E5:4 G5:4 C6:6 B5:2 | A5:4 E5:4 A5:4 C6:4 | A5:4 F5:4 G5:4 B5:4 | C6:12 r:4", vel=104)
    drums = drum_bars(8, lambda b: {"c": "x" if b in (0, 4) else "", "k": "x.......x.......",
                                    "s": "........x......." if b % 2 else "", "T": "............xxxx" if b == 7 else ""},
                      vel=80)
    return song(96, 8, [
        track(0, 61, mel, 110, 64, 60),
        track(1, 48, chord_track(prog, 4, pad, 62), 90, 50, 80),
        track(2, 33, chord_track(prog, 2, bass_walk("fifth"), 96), 100, 64),
        track(3, 46, chord_track(prog, 5, arpeggio(2 * SIXTEENTH), 58), 70, 90, 70),
        track(9, 0, drums, 90),
    ], "Tormelin Title")


def music_town():
    prog = ["F", "Dm", "Bb", "C", "F", "Dm", "Gm C", "F"]
    mel = melody("C5:4 F5:4 A5:4 G5:2 F5:2 | D5:4 F5:4 A5:6 r:2 | Bb4:4 D5:4 F5:4 D5:2 Bb4:2 | C5:6 E5:2 G5:4 r:4 |"
                 " A5:4 G5:2 F5:2 C5:4 F5:4 | D5:2 E5:2 F5:4 A5:4 D6:4 | D6:4 C6:2 Bb5:2 A5:4 G5:4 | F5:12 r:4",
                 vel=96)
    drums = drum_bars(8, {"k": "x.......x.......", "r": "....x.......x...", "h": "x.x.x.x.x.x.x.x."}, vel=64)
    return song(100, 8, [
        track(0, 73, mel, 110, 64, 60),
        track(1, 24, chord_track(prog, 4, arpeggio(2 * SIXTEENTH), 70), 90, 44, 50),
        track(2, 32, chord_track(prog, 2, bass_walk("fifth"), 90), 100, 64),
        track(3, 11, melody("r:16 r:16 r:16 C6:2 E6:2 G6:4 r:8 r:16 r:16 r:16 F6:2 E6:2 C6:4 r:8", vel=60), 70,
              84, 60),
        track(9, 0, drums, 80),
    ], "Tormelin Town")


def music_field():
    prog = ["D", "C", "G", "D", "D", "C", "G A", "D"]
    mel = melody("D5:3 A4:1 D5:4 F#5:4 A5:4 | G5:4 E5:4 C5:4 E5:4 | D5:6 B4:2 G4:4 B4:4 | A4:12 r:4 |"
                 " D5:3 A4:1 D5:4 F#5:4 A5:4 | C6:4 B5:2 A5:2 G5:4 E5:4 | D5:4 G5:4 E5:4 C#5:4 | D5:12 r:4",
                 vel=100)
    drums = drum_bars(8, lambda b: {"k": "x.....x.x.......", "s": "....x.......x...",
                                    "h": "x.x.x.x.x.x.x.x.", "c": "x" if b == 0 else ""}, vel=84)
    return song(138, 8, [
        track(0, 80, mel, 96, 64, 40),
        track(1, 48, chord_track(prog, 4, pad, 58), 84, 40, 70),
        track(2, 38, chord_track(prog, 2, bass_walk("eighths"), 96), 100, 64),
        track(3, 62, chord_track(prog, 4, lambda r, iv, s, l, v: [(s + 6 * SIXTEENTH, 2 * SIXTEENTH, r + i, v)
                                                                   for i in iv], 70), 80, 88),
        track(9, 0, drums, 90),
    ], "Tormelin Field")


def music_battle():
    prog = ["Am", "F", "G", "E", "Am", "F", "Dm", "E7"]
    mel = melody("A5:2 A5:2 r:2 A5:2 G5:2 A5:2 C6:4 | A5:2 F5:2 r:2 F5:2 E5:2 F5:2 A5:4 |"
                 " G5:2 G5:2 r:2 G5:2 F5:2 G5:2 B5:4 | G#5:4 B5:4 E6:4 D6:4 |"
                 " C6:4 B5:2 A5:2 E5:4 A5:4 | F5:4 A5:2 C6:2 F6:4 E6:4 | D6:4 C6:2 B5:2 A5:4 F5:4 |"
                 " G#5:4 B5:4 E6:6 D6:2", vel=108)
    drums = drum_bars(8, lambda b: {"k": "x.....x.x.x.....", "s": "....x.......x..x" if b % 4 == 3 else "....x.......x...",
                                    "h": "xxxxxxxxxxxxxxxx", "c": "x" if b % 4 == 0 else ""}, vel=92)
    stabs = chord_track(prog, 4, lambda r, iv, s, l, v: [(s + o, SIXTEENTH * 2, r + i, v)
                                                          for o in (0, 6 * SIXTEENTH, 12 * SIXTEENTH) for i in iv], 80)
    return song(168, 8, [
        track(0, 81, mel, 92, 64, 30),
        track(1, 30, stabs, 72, 40, 30),
        track(2, 38, chord_track(prog, 2, bass_walk("octaves"), 104), 105, 64),
        track(3, 48, chord_track(prog, 4, pad, 54), 70, 90, 60),
        track(9, 0, drums, 96),
    ], "Tormelin Battle")


def music_victory():
    prog = ["C", "F", "G", "C", "C"]
    mel = melody("G4:2 C5:2 E5:2 G5:6 E5:2 G5:2 | A5:4 F5:4 C6:8 | B5:2 A5:2 G5:2 F5:2 E5:4 D5:4 |"
                 " C5:4 G5:4 C6:8 | C6:14 r:2", vel=110, legato=0.95)
    drums = drum_bars(5, lambda b: {"s": "x.x.x.xxxxxxxxxx" if b == 0 else ("x" if b < 4 else ""),
                                    "c": "x" if b in (1, 4) else "", "k": "x.......x......." if b < 4 else "x"}, vel=86)
    return song(132, 5, [
        track(0, 56, mel, 112, 64, 50),
        track(1, 61, chord_track(prog, 4, pad, 76), 92, 48, 60),
        track(2, 58, chord_track(prog, 2, lambda r, iv, s, l, v: [(s, l - 8, r, v)], 92), 100, 64),
        track(3, 47, [(0, 24, 43, 100), (BAR * 4, BAR, 36, 110)], 90, 70),
        track(9, 0, drums, 90),
    ], "Tormelin Victory")


# ---------------------------------------------------------------------------
# Field chips (16 x 16, drawn at 32 x 32 by the game)
# ---------------------------------------------------------------------------

THEMES = {
    0: {   # the town: green meadows, stone and brick
        "grass": [rgb(58, 132, 48), rgb(76, 160, 56), rgb(104, 188, 72), rgb(40, 100, 40)],
        "dark": [rgb(34, 92, 40), rgb(46, 112, 46), rgb(64, 136, 56), rgb(24, 70, 30)],
        "flowers": [rgb(255, 255, 255), rgb(255, 220, 60), rgb(240, 80, 90), rgb(140, 160, 255)],
        "dirt": [rgb(150, 110, 64), rgb(176, 136, 84), rgb(200, 164, 108), rgb(118, 84, 48)],
        "stone": [rgb(150, 150, 156), rgb(176, 176, 184), rgb(206, 206, 212), rgb(96, 96, 108)],
        "water": [rgb(40, 96, 200), rgb(56, 124, 224), rgb(150, 210, 255), rgb(28, 64, 150)],
        "sand": [rgb(214, 192, 128), rgb(230, 212, 150), rgb(246, 234, 186), rgb(184, 160, 100)],
        "wood": [rgb(156, 98, 52), rgb(180, 120, 66), rgb(206, 150, 90), rgb(104, 62, 32)],
        "brick": [rgb(170, 70, 50), rgb(196, 92, 64), rgb(226, 132, 100), rgb(96, 84, 80)],
        "wall": [rgb(120, 118, 126), rgb(146, 144, 152), rgb(180, 178, 186), rgb(70, 68, 78)],
        "metal_floor": False,
    },
    1: {   # the junkyard at dusk: dry weeds, rust, gravel and oily pools
        "grass": [rgb(116, 112, 56), rgb(138, 130, 68), rgb(166, 156, 88), rgb(88, 80, 44)],
        "dark": [rgb(74, 60, 46), rgb(90, 74, 56), rgb(112, 94, 70), rgb(54, 42, 34)],
        "flowers": [rgb(200, 200, 210), rgb(220, 140, 60), rgb(150, 150, 160), rgb(230, 200, 90)],
        "dirt": [rgb(124, 112, 100), rgb(146, 134, 120), rgb(172, 160, 146), rgb(94, 84, 76)],
        "stone": [rgb(110, 120, 130), rgb(136, 146, 158), rgb(176, 186, 196), rgb(70, 76, 88)],
        "water": [rgb(36, 70, 76), rgb(48, 90, 96), rgb(150, 120, 200), rgb(22, 46, 52)],
        "sand": [rgb(176, 110, 66), rgb(196, 130, 80), rgb(220, 160, 106), rgb(140, 84, 50)],
        "wood": [rgb(112, 80, 56), rgb(132, 96, 66), rgb(156, 118, 84), rgb(74, 52, 36)],
        "brick": [rgb(150, 80, 44), rgb(176, 100, 56), rgb(206, 134, 80), rgb(90, 50, 30)],
        "wall": [rgb(96, 106, 118), rgb(120, 132, 146), rgb(160, 172, 186), rgb(56, 62, 72)],
        "metal_floor": True,
    },
}


def chip_noise(pal, seed, cell=4, amount=0.5):
    """A tileable 16 x 16 dithered texture using the palette's four tones
    (0 base, 1 mid, 2 light, 3 dark)."""
    cv = Canvas(16, 16)
    nz = noise_grid(16, 16, cell, seed)
    for y in range(16):
        for x in range(16):
            v = (nz[y][x] - 0.5) * amount * 2 + 0.5 + (bayer(x, y) - 0.5) * 0.35
            c = pal[3] if v < 0.25 else pal[0] if v < 0.5 else pal[1] if v < 0.8 else pal[2]
            cv.set(x, y, c)
    return cv


def chip_grass(th, seed, dark=False, extra=None):
    pal = th["dark" if dark else "grass"]
    cv = chip_noise(pal, seed, 8, 0.35)
    rnd = random.Random(seed)
    for _ in range(7):                  # small blades: a light tip over a dark root
        x, y = rnd.randrange(16), rnd.randrange(16)
        cv.set(x, y, pal[3])
        cv.set((x + 1) % 16, y, pal[3])
        cv.set(x, (y - 1) % 16, pal[2])
        cv.set((x + 1) % 16, (y - 2) % 16, pal[2])
    if extra:
        extra(cv, rnd)
    return cv


def _flowers(colours, count):
    def draw(cv, rnd):
        for _ in range(count):
            x, y = rnd.randrange(1, 14), rnd.randrange(1, 14)
            c = rnd.choice(colours)
            for dx, dy in ((0, -1), (-1, 0), (1, 0), (0, 1)):
                cv.set(x + dx, y + dy, c)
            cv.set(x, y, rgb(255, 230, 80) if c != rgb(255, 220, 60) else rgb(200, 120, 40))
    return draw


def _pebbles(pal, count):
    def draw(cv, rnd):
        for _ in range(count):
            x, y = rnd.randrange(1, 14), rnd.randrange(1, 14)
            cv.rect(x, y, 2, 1, pal[2])
            cv.rect(x, y + 1, 2, 1, pal[3])
    return draw


def chip_dirt(th, seed, pebbles=3):
    cv = chip_noise(th["dirt"], seed, 4, 0.45)
    _pebbles(th["stone"], pebbles)(cv, random.Random(seed))
    return cv


def chip_stone_floor(th, seed, small=False, moss=False):
    pal = th["stone"]
    cv = chip_noise([pal[0], pal[1], pal[1], pal[0]], seed, 4, 0.4)
    if th["metal_floor"]:               # riveted plate
        cv.frame(0, 0, 16, 16, pal[3])
        cv.rect(1, 1, 14, 1, pal[2])
        cv.rect(1, 1, 1, 14, pal[2])
        for x, y in ((3, 3), (12, 3), (3, 12), (12, 12)):
            cv.set(x, y, pal[2])
            cv.set(x + 1, y + 1, pal[3])
        if small:
            cv.rect(1, 8, 14, 1, pal[3])
        return cv
    size = 4 if small else 8
    for y in range(0, 16, size):
        off = (size // 2) if (y // size) % 2 and not small else 0
        for x in range(0, 16, size):
            xx = (x + off) % 16
            for i in range(size):
                cv.set((xx + i) % 16, y + size - 1, pal[3])
                cv.set((xx + size - 1) % 16, y + i, pal[3])
                if i < size - 1:
                    cv.set((xx + i) % 16, y, pal[2])
                    cv.set(xx % 16, y + i, pal[2])
    if moss:
        rnd = random.Random(seed + 7)
        for _ in range(14):
            cv.set(rnd.randrange(16), rnd.randrange(16), th["grass"][rnd.randrange(3)])
    return cv


def chip_water(th, seed, phase=0):
    pal = th["water"]
    cv = Canvas(16, 16, pal[0])
    nz = noise_grid(16, 16, 8, seed)
    for y in range(16):
        for x in range(16):
            v = nz[y][x] + 0.15 * math.sin((x + 2 * y + phase) * math.pi / 4)
            cv.set(x, y, pal[3] if v < 0.3 else pal[0] if v < 0.62 else pal[1])
    rnd = random.Random(seed)
    for _ in range(3):                  # glints
        x, y = rnd.randrange(1, 12), rnd.randrange(1, 15)
        cv.rect(x, y, 3, 1, pal[2])
        cv.set(x + 1, y - 1, pal[1])
    return cv


def chip_sand(th, seed):
    cv = chip_noise(th["sand"], seed, 4, 0.3)
    rnd = random.Random(seed)
    for _ in range(6):
        cv.set(rnd.randrange(16), rnd.randrange(16), th["sand"][3])
    return cv


def chip_wood(th, seed, dark=False):
    pal = th["wood"]
    if dark:
        pal = [shade(c, 0.78) for c in pal]
    cv = Canvas(16, 16, pal[0])
    rnd = random.Random(seed)
    for row in range(4):
        y = row * 4
        cv.rect(0, y, 16, 1, pal[2])
        cv.rect(0, y + 3, 16, 1, pal[3])
        for x in range(16):
            if rnd.random() < 0.25:
                cv.set(x, y + 1 + rnd.randrange(2), pal[1])
        seam = (row * 7 + 3) % 16
        cv.rect(seam, y, 1, 4, pal[3])
    return cv


def chip_brick(th, seed):
    pal = th["brick"]
    cv = Canvas(16, 16, pal[3])
    if th["metal_floor"]:               # corrugated rusty sheet
        for x in range(16):
            c = [pal[2], pal[1], pal[0], pal[3]][x % 4]
            cv.rect(x, 0, 1, 16, c)
        rnd = random.Random(seed)
        for _ in range(10):
            cv.set(rnd.randrange(16), rnd.randrange(16), rgb(110, 60, 30))
        return cv
    for row in range(4):
        y = row * 4
        off = 4 if row % 2 else 0
        for bx in range(-1, 3):
            x = bx * 8 + off
            cv.rect(x, y, 7, 3, pal[0])
            cv.rect(x, y, 7, 1, pal[2])
            cv.rect(x + 6, y, 1, 3, pal[1])
    return cv


def chip_stone_wall(th, seed):
    pal = th["wall"]
    cv = Canvas(16, 16, pal[3])
    if th["metal_floor"]:               # riveted panel wall
        cv.vgradient(0, 0, 16, 16, [(0, pal[2]), (1, pal[0])], steps=4)
        cv.rect(0, 7, 16, 1, pal[3])
        cv.rect(0, 15, 16, 1, pal[3])
        for x in (2, 13):
            for y in (2, 10):
                cv.set(x, y, pal[3])
                cv.set(x, y - 1, pal[2])
        return cv
    stones = [(0, 0, 9, 6), (9, 0, 7, 6), (0, 6, 5, 5), (5, 6, 11, 5), (0, 11, 8, 5), (8, 11, 8, 5)]
    rnd = random.Random(seed)
    for x, y, w, h in stones:
        face = pal[rnd.randrange(2)]
        cv.rect(x, y, w - 1, h - 1, face)
        cv.rect(x, y, w - 1, 1, pal[2])
        cv.rect(x, y, 1, h - 1, pal[2])
    return cv


def edge_blend(inner, outer, sides, seed, rim=None):
    """`inner` with `outer` showing along the given sides ('n', 'e', 's', 'w'
    or corner pairs); the boundary wobbles a little and gets a rim colour."""
    cv = inner.copy()
    rnd = random.Random(seed)
    depth = [4 + rnd.randrange(2) for _ in range(16)]
    for y in range(16):
        for x in range(16):
            d = 99
            if "n" in sides:
                d = min(d, y - depth[x] + 4)
            if "s" in sides:
                d = min(d, 15 - y - depth[x] + 4)
            if "w" in sides:
                d = min(d, x - depth[y] + 4)
            if "e" in sides:
                d = min(d, 15 - x - depth[y] + 4)
            if d < 4:
                cv.set(x, y, outer.get(x, y))
            elif d < 5 and rim is not None:
                cv.set(x, y, rim)
    return cv


def _water_edge(th, sides, seed):
    return edge_blend(chip_water(th, 400), chip_grass(th, 1), sides, seed, rim=th["water"][2])


def lower_chips(tid):
    """The 100 lower chips of a tileset (walkable 0..49, walls 50..99)."""
    th = THEMES[tid]
    c = {}
    grass = chip_grass(th, 1)
    c[0] = grass
    c[1] = chip_grass(th, 2, extra=_flowers(th["flowers"], 4))
    c[2] = chip_dirt(th, 3)
    c[3] = chip_stone_floor(th, 4)
    c[4] = chip_water(th, 400)
    c[5] = chip_sand(th, 6)
    c[6] = chip_wood(th, 7)
    c[7] = chip_grass(th, 8, dark=True)
    c[8] = chip_brick(th, 9)
    c[9] = chip_stone_wall(th, 10)
    # 10..19 ground variants
    c[10] = chip_grass(th, 11)
    c[11] = chip_grass(th, 12, extra=_pebbles(th["stone"], 2))
    c[12] = chip_grass(th, 13, extra=_flowers([th["flowers"][1]], 3))
    c[13] = chip_grass(th, 14, extra=_flowers([th["flowers"][3]], 3))
    c[14] = chip_grass(th, 15, extra=_flowers([th["flowers"][2], th["flowers"][0]], 5))
    c[15] = edge_blend(grass, chip_grass(th, 8, dark=True), "nesw", 16)
    c[16] = chip_grass(th, 17, dark=True, extra=_flowers([th["flowers"][0]], 2))
    c[17] = chip_noise(th["grass"], 18, 2, 0.6)
    c[18] = edge_blend(grass, chip_sand(th, 6), "s", 19, rim=th["grass"][3])
    c[19] = edge_blend(grass, chip_sand(th, 6), "n", 20, rim=th["sand"][3])
    # 20..29 path: edges towards grass, corners, variants
    path = c[2]
    for i, sides in enumerate(["n", "e", "s", "w", "nw", "ne", "sw", "se"]):
        c[20 + i] = edge_blend(path, grass, sides, 21 + i, rim=th["dirt"][3])
    c[28] = chip_dirt(th, 29, pebbles=7)
    c[29] = chip_noise(th["dirt"], 30, 8, 0.55)
    # 30..39 floors
    c[30] = chip_stone_floor(th, 31, small=True)
    c[31] = _checker(th)
    c[32] = _carpet(rgb(168, 40, 52), rgb(224, 184, 72))
    c[33] = _carpet(rgb(44, 70, 160), rgb(220, 220, 230))
    c[34] = chip_stone_floor(dict(th, metal_floor=True), 35)
    c[35] = chip_wood(th, 36, dark=True)
    c[36] = chip_stone_floor(th, 37, moss=True)
    c[37] = _stairs(th)
    c[38] = _doormat(th)
    c[39] = _grating(th)
    # 40..49 water edges: grass on the named sides, lily pads, bridge
    for i, sides in enumerate(["n", "e", "s", "w", "nw", "ne", "sw", "se"]):
        c[40 + i] = _water_edge(th, sides, 41 + i)
    c[48] = chip_water(th, 400)
    _lily(c[48])
    c[49] = _bridge(th)
    # 50..59: the same pictures as 0..9, as walls
    for i in range(10):
        c[50 + i] = c[i]
    c[60] = _wall_top(c[8], th["brick"])
    c[61] = _wall_top(c[9], th["wall"])
    c[62] = _cliff(th)
    c[63] = edge_blend(_cliff(th), grass, "n", 64, rim=th["grass"][3])
    c[64] = _window_in(c[8])
    c[65] = _hedge(th)
    c[66] = _fence_on(grass, th)
    c[67] = _shelf(th)
    c[68] = _counter(th)
    c[69] = Canvas(16, 16, rgb(8, 8, 12))
    for i in range(8):
        c[70 + i] = c[40 + i]
    c[78] = chip_water(th, 401)
    c[78].recolour(lambda p: shade(p, 0.72))
    c[79] = chip_water(th, 402)
    _rocks_in(c[79], th)
    c[80] = _on_ground(grass, _trunk)
    c[81] = _on_ground(grass, lambda cv: _rock(cv, th))
    c[82] = _on_ground(c[3], _barrel)
    c[83] = _on_ground(c[3], _crate)
    c[84] = _on_ground(c[34], _console)
    c[85] = _pipes(th)
    c[86] = _on_ground(c[2], _lamp)
    c[87] = _on_ground(c[6], _bookshelf)
    c[88] = _on_ground(c[6], _bed)
    c[89] = _on_ground(c[6], _stove)
    for i in range(10):
        c[90 + i] = c[30 + i]
    return c


def _checker(th):
    cv = Canvas(16, 16)
    a, b = th["stone"][2], th["stone"][3]
    for y in range(16):
        for x in range(16):
            cv.set(x, y, a if ((x // 8) + (y // 8)) % 2 == 0 else b)
    cv.rect(0, 0, 16, 1, shade(a, 1.1))
    return cv


def _carpet(base, trim):
    cv = Canvas(16, 16, base)
    for y in range(16):
        for x in range(16):
            if (x + y) % 4 == 0 and (x - y) % 8 == 0:
                cv.set(x, y, shade(base, 1.25))
    cv.dither(0, 0, 16, 16, shade(base, 0.85), 0.2)
    cv.rect(0, 1, 16, 1, trim)
    cv.rect(0, 14, 16, 1, trim)
    return cv


def _stairs(th):
    pal = th["stone"]
    cv = Canvas(16, 16, pal[0])
    for i in range(4):
        y = i * 4
        cv.rect(0, y, 16, 1, pal[2])
        cv.rect(0, y + 1, 16, 2, pal[1])
        cv.rect(0, y + 3, 16, 1, pal[3])
    return cv


def _doormat(th):
    cv = chip_stone_floor(th, 4)
    cv.rect(2, 4, 12, 8, rgb(120, 60, 40))
    cv.frame(2, 4, 12, 8, rgb(80, 36, 24))
    cv.dither(3, 5, 10, 6, rgb(150, 86, 56), 0.5)
    return cv


def _grating(th):
    pal = th["stone"]
    cv = Canvas(16, 16, rgb(20, 22, 28))
    for i in range(0, 16, 4):
        cv.rect(i, 0, 2, 16, pal[1])
        cv.rect(i, 0, 1, 16, pal[2])
    cv.frame(0, 0, 16, 16, pal[3])
    return cv


def _lily(cv):
    for x, y in ((4, 5), (11, 11)):
        cv.circle(x, y, 2.5, rgb(60, 150, 60))
        cv.set(x + 1, y - 1, rgb(40, 100, 40))
        cv.set(x - 1, y - 1, rgb(120, 200, 100))
    cv.set(11, 10, rgb(255, 160, 200))


def _bridge(th):
    pal = th["wood"]
    cv = chip_water(th, 400)
    for y in range(0, 16, 4):
        cv.rect(1, y, 14, 3, pal[1])
        cv.rect(1, y, 14, 1, pal[2])
        cv.rect(1, y + 2, 14, 1, pal[3])
    cv.rect(0, 0, 1, 16, pal[3])
    cv.rect(15, 0, 1, 16, pal[3])
    return cv


def _wall_top(wall, pal):
    cv = wall.copy()
    cv.rect(0, 0, 16, 4, pal[2])
    cv.rect(0, 3, 16, 1, pal[3])
    cv.rect(0, 4, 16, 1, shade(pal[3], 0.7))
    return cv


def _cliff(th):
    pal = th["dirt"]
    cv = Canvas(16, 16, pal[0])
    rnd = random.Random(63)
    for x in range(16):
        for y in range(16):
            v = math.sin(x * 0.9 + rnd.random()) * 0.5 + 0.5
            cv.set(x, y, pal[3] if v < 0.25 else pal[0] if v < 0.7 else pal[1])
    for x in range(0, 16, 5):
        cv.rect(x, 0, 1, 16, shade(pal[3], 0.8))
    return cv


def _window_in(wall):
    cv = wall.copy()
    cv.rect(3, 3, 10, 9, rgb(60, 40, 30))
    cv.rect(4, 4, 8, 7, rgb(140, 200, 240))
    cv.rect(4, 4, 8, 2, rgb(210, 240, 255))
    cv.rect(7, 4, 1, 7, rgb(60, 40, 30))
    cv.rect(3, 12, 10, 1, rgb(220, 220, 220))
    return cv


def _hedge(th):
    pal = th["dark"]
    cv = chip_noise(pal, 66, 4, 0.6)
    cv.rect(0, 14, 16, 2, pal[3])
    for x in range(0, 16, 3):
        cv.set(x, 1, pal[2])
        cv.set(x + 1, 0, pal[2])
    return cv


def _fence_on(ground, th):
    cv = ground.copy()
    _fence(cv, th["wood"])
    return cv


def _fence(cv, pal):
    for x in (1, 7, 13):
        cv.rect(x, 3, 2, 12, pal[1])
        cv.rect(x, 3, 1, 12, pal[2])
        cv.rect(x, 14, 2, 1, pal[3])
        cv.set(x, 2, pal[2])
    cv.rect(0, 5, 16, 2, pal[2])
    cv.rect(0, 6, 16, 1, pal[3])
    cv.rect(0, 10, 16, 2, pal[2])
    cv.rect(0, 11, 16, 1, pal[3])


def _shelf(th):
    pal = th["wood"]
    cv = Canvas(16, 16, pal[3])
    for y in (1, 6, 11):
        cv.rect(1, y, 14, 4, rgb(40, 28, 20))
        cv.rect(1, y + 4, 14, 1, pal[2])
    rnd = random.Random(67)
    for y in (1, 6, 11):
        x = 2
        while x < 14:
            c = rnd.choice([rgb(200, 60, 60), rgb(60, 120, 200), rgb(220, 200, 80), rgb(90, 170, 90)])
            w = rnd.randrange(1, 3)
            cv.rect(x, y + 1, w, 3, c)
            x += w + 1
    return cv


def _counter(th):
    pal = th["wood"]
    cv = Canvas(16, 16, pal[1])
    cv.rect(0, 0, 16, 5, pal[2])
    cv.rect(0, 5, 16, 1, pal[3])
    for x in range(2, 16, 5):
        cv.rect(x, 7, 1, 9, pal[3])
    return cv


def _rocks_in(cv, th):
    _rock(cv, th, 5, 6, 3)
    _rock(cv, th, 11, 11, 2)


def _rock(cv, th, cx=8, cy=9, r=5):
    pal = th["wall"]
    cv.ellipse(cx, cy, r + 1, r, rgb(20, 20, 28))
    cv.ellipse(cx, cy, r, r - 1, pal[0])
    cv.ellipse(cx - 1, cy - 1, r - 2, r - 2, pal[1])
    cv.rect(cx - r // 2, cy - r + 1, max(1, r // 2), 1, pal[2])


def _on_ground(ground, draw):
    cv = Canvas(16, 16)
    draw(cv)
    base = ground.copy()
    base.blit(cv, 0, 0)
    return base


def _trunk(cv):
    cv.rect(5, 0, 6, 14, rgb(110, 70, 40))
    cv.rect(5, 0, 2, 14, rgb(150, 100, 60))
    cv.rect(9, 0, 2, 14, rgb(80, 50, 30))
    cv.rect(3, 13, 10, 2, rgb(90, 56, 32))


def _barrel(cv):
    cv.rect(3, 2, 10, 13, rgb(30, 20, 16))
    cv.rect(4, 3, 8, 11, rgb(150, 96, 50))
    cv.rect(4, 3, 2, 11, rgb(190, 130, 70))
    cv.rect(4, 5, 8, 1, rgb(90, 90, 100))
    cv.rect(4, 11, 8, 1, rgb(90, 90, 100))
    cv.ellipse(8, 3, 4, 1.5, rgb(110, 70, 36))


def _crate(cv):
    cv.rect(2, 3, 12, 12, rgb(60, 36, 20))
    cv.rect(3, 4, 10, 10, rgb(196, 150, 90))
    cv.line(3, 4, 12, 13, rgb(140, 96, 50))
    cv.line(12, 4, 3, 13, rgb(140, 96, 50))
    cv.frame(3, 4, 10, 10, rgb(150, 104, 60))


def _console(cv):
    cv.rect(1, 2, 14, 13, rgb(30, 34, 44))
    cv.rect(2, 3, 12, 11, rgb(120, 130, 150))
    cv.rect(3, 4, 10, 5, rgb(20, 60, 40))
    cv.rect(4, 5, 5, 1, rgb(120, 255, 160))
    cv.rect(4, 7, 7, 1, rgb(80, 200, 120))
    for i, col in enumerate((rgb(255, 80, 80), rgb(255, 220, 60), rgb(80, 200, 255))):
        cv.rect(4 + i * 3, 11, 2, 2, col)


def _pipes(th):
    cv = Canvas(16, 16, th["wall"][3])
    for y in (2, 9):
        cv.rect(0, y, 16, 5, th["stone"][1])
        cv.rect(0, y, 16, 1, th["stone"][2])
        cv.rect(0, y + 4, 16, 1, th["stone"][3])
        cv.rect(6, y - 1, 3, 7, th["stone"][3])
        cv.rect(7, y - 1, 1, 7, th["stone"][2])
    return cv


def _lamp(cv):
    cv.rect(7, 3, 2, 12, rgb(50, 50, 60))
    cv.rect(5, 14, 6, 2, rgb(40, 40, 48))
    cv.rect(5, 0, 6, 4, rgb(40, 40, 48))
    cv.rect(6, 1, 4, 2, rgb(255, 240, 160))


def _bookshelf(cv):
    cv.rect(1, 0, 14, 16, rgb(70, 44, 28))
    for y in (1, 6, 11):
        cv.rect(2, y, 12, 4, rgb(36, 24, 16))
        x = 2
        for k in range(6):
            c = [rgb(190, 60, 60), rgb(60, 110, 190), rgb(220, 190, 80), rgb(70, 160, 90)][(y + k) % 4]
            cv.rect(x, y + (k % 2), 2, 4 - (k % 2), c)
            x += 2


def _bed(cv):
    cv.rect(2, 0, 12, 16, rgb(80, 50, 30))
    cv.rect(3, 1, 10, 4, rgb(240, 240, 240))
    cv.rect(3, 5, 10, 10, rgb(80, 120, 200))
    cv.rect(3, 5, 10, 1, rgb(140, 170, 230))


def _stove(cv):
    cv.rect(2, 2, 12, 13, rgb(40, 40, 46))
    cv.rect(3, 3, 10, 4, rgb(90, 90, 100))
    cv.rect(4, 9, 8, 5, rgb(20, 20, 24))
    cv.rect(5, 11, 6, 2, rgb(255, 140, 40))
    cv.rect(6, 11, 4, 1, rgb(255, 230, 120))


def sheet_from(chips):
    cv = Canvas(160, 160)
    for n in range(100):
        if n in chips:
            cv.blit(chips[n], (n % 10) * 16, (n // 10) * 16, key=None)
    return cv


def make_mapunder(tid):
    return sheet_from(lower_chips(tid))


OUTLINE = rgb(24, 20, 28)


def _sprite(draw, outline=OUTLINE):
    """A 16 x 16 upper chip: draw on key, then outline."""
    cv = Canvas(16, 16)
    draw(cv)
    if outline is not None:
        cv.outline(outline)
    return cv


def up_tree(th, cv):
    pal = th["dark"] if th["metal_floor"] else th["grass"]
    if th["metal_floor"]:            # a bare, twisted tree
        cv.line(8, 15, 8, 6, rgb(80, 60, 44), 2)
        cv.line(8, 8, 3, 3, rgb(80, 60, 44))
        cv.line(8, 7, 13, 2, rgb(80, 60, 44))
        cv.line(5, 5, 5, 1, rgb(80, 60, 44))
        for x, y in ((3, 3), (13, 2), (5, 1), (10, 5), (2, 6)):
            cv.rect(x - 1, y - 1, 3, 2, rgb(130, 110, 60))
        return
    cv.ellipse(7.5, 8, 7.5, 7.5, pal[3])
    cv.ellipse(7.5, 7.5, 7, 6.5, pal[0])
    cv.ellipse(6, 5.5, 4.5, 3.5, pal[1])
    cv.ellipse(5, 4.5, 2, 1.5, pal[2])
    for x, y in ((10, 10), (4, 11), (12, 6), (8, 12)):
        cv.rect(x, y, 2, 1, pal[3])


def up_roof(part, th):
    def draw(cv):
        base = rgb(176, 58, 50) if not th["metal_floor"] else rgb(120, 126, 136)
        dark, light = shade(base, 0.65), shade(base, 1.25)
        cv.rect(0, 0, 16, 16, base)
        for y in range(0, 16, 4):          # shingle rows
            cv.rect(0, y + 3, 16, 1, dark)
            off = 2 if (y // 4) % 2 else 0
            for x in range(off, 16, 4):
                cv.set(x, y, light)
                cv.rect(x + 3, y, 1, 3, shade(base, 0.85))
        if part == "left":
            for y in range(16):
                for x in range(0, max(0, 7 - y // 2)):
                    cv.set(x, y, KEY)
            for y in range(16):
                cv.set(7 - y // 2 if 7 - y // 2 >= 0 else 0, y, dark)
        if part == "right":
            for y in range(16):
                for x in range(16 - max(0, 7 - y // 2), 16):
                    cv.set(x, y, KEY)
            for y in range(16):
                cv.set(min(15, 8 + y // 2), y, dark)
        cv.rect(0, 15, 16, 1, shade(base, 0.45))
    return draw


def _house_wall(th, cv):
    if th["metal_floor"]:
        for x in range(16):
            cv.rect(x, 0, 1, 16, [rgb(150, 150, 160), rgb(120, 124, 134), rgb(96, 100, 110), rgb(130, 134, 144)][x % 4])
    else:
        cv.rect(0, 0, 16, 16, rgb(236, 220, 180))
        cv.dither(0, 0, 16, 16, rgb(214, 196, 156), 0.2)
        cv.rect(0, 0, 16, 1, rgb(150, 110, 70))
        cv.rect(0, 15, 16, 1, rgb(150, 110, 70))


def up_wall_window(th):
    def draw(cv):
        _house_wall(th, cv)
        cv.rect(3, 3, 10, 9, rgb(90, 60, 40))
        cv.rect(4, 4, 8, 7, rgb(120, 180, 230))
        cv.rect(4, 4, 8, 2, rgb(200, 236, 255))
        cv.rect(7, 4, 2, 7, rgb(90, 60, 40))
        cv.rect(4, 7, 8, 1, rgb(90, 60, 40))
        cv.rect(2, 12, 12, 2, rgb(120, 80, 50))
        cv.set(4, 11, rgb(240, 80, 90))
        cv.set(11, 11, rgb(255, 220, 60))
    return draw


def up_door(th):
    def draw(cv):
        _house_wall(th, cv)
        cv.rect(3, 2, 10, 14, rgb(70, 40, 24))
        cv.rect(4, 3, 8, 13, rgb(150, 90, 46))
        cv.rect(4, 3, 8, 1, rgb(190, 126, 70))
        cv.rect(7, 3, 1, 13, rgb(110, 64, 32))
        cv.rect(10, 9, 1, 2, rgb(255, 220, 80))
        cv.rect(4, 6, 3, 2, rgb(120, 180, 230))
        cv.rect(8, 6, 3, 2, rgb(120, 180, 230))
    return draw


def up_fence(th, vertical=False):
    def draw(cv):
        pal = th["wood"] if not th["metal_floor"] else [rgb(130, 136, 146), rgb(110, 116, 126), rgb(170, 176, 186),
                                                      rgb(70, 74, 84)]
        if vertical:
            cv.rect(6, 0, 4, 16, pal[1])
            cv.rect(6, 0, 1, 16, pal[2])
            cv.rect(5, 3, 6, 2, pal[2])
            cv.rect(5, 11, 6, 2, pal[2])
        else:
            _fence(cv, pal)
    return draw


def up_rock(th):
    def draw(cv):
        if th["metal_floor"]:           # a heap of scrap
            cv.poly([(1, 15), (5, 6), (9, 4), (13, 8), (15, 15)], rgb(110, 100, 96))
            cv.rect(4, 9, 5, 2, rgb(170, 90, 50))
            cv.circle(11, 11, 2, rgb(150, 156, 170))
            cv.set(11, 11, rgb(60, 60, 70))
            cv.line(6, 13, 13, 6, rgb(190, 190, 200))
            return
        _rock(cv, th, 8, 9, 6)
    return draw


def up_sign(th):
    def draw(cv):
        cv.rect(7, 9, 2, 7, rgb(110, 70, 40))
        cv.rect(1, 2, 14, 8, rgb(90, 56, 30))
        cv.rect(2, 3, 12, 6, rgb(200, 150, 90))
        for y in (4, 6):
            cv.rect(4, y, 8, 1, rgb(110, 70, 40))
    return draw


def up_bush(th):
    def draw(cv):
        pal = th["dark"]
        cv.ellipse(7.5, 10, 7.5, 5.5, pal[0])
        cv.ellipse(5, 8, 4, 3.5, pal[1])
        cv.ellipse(11, 8.5, 3.5, 3, pal[1])
        cv.rect(4, 6, 2, 1, pal[2])
        cv.rect(10, 7, 2, 1, pal[2])
        if not th["metal_floor"]:
            cv.set(6, 11, rgb(240, 70, 80))
            cv.set(11, 12, rgb(240, 70, 80))
    return draw


def up_flowers(th):
    def draw(cv):
        rnd = random.Random(111 + (5 if th["metal_floor"] else 0))
        for _ in range(5):
            x, y = rnd.randrange(2, 13), rnd.randrange(4, 13)
            cv.rect(x, y + 1, 1, 3, th["grass"][3])
            c = rnd.choice(th["flowers"])
            for dx, dy in ((0, -1), (-1, 0), (1, 0), (0, 1)):
                cv.set(x + dx, y + dy, c)
            cv.set(x, y, rgb(255, 240, 120))
    return draw


def up_well(th):
    def draw(cv):
        stone = th["wall"]
        cv.rect(2, 8, 12, 8, stone[0])
        for x in range(2, 14, 4):
            cv.rect(x, 8, 1, 8, stone[3])
        cv.rect(2, 11, 12, 1, stone[3])
        cv.ellipse(7.5, 8, 6, 2, stone[2])
        cv.ellipse(7.5, 8, 4.5, 1.2, rgb(20, 40, 80))
        cv.rect(2, 1, 1, 8, rgb(110, 70, 40))
        cv.rect(13, 1, 1, 8, rgb(110, 70, 40))
        cv.poly([(0, 2), (8, -2), (16, 2)], rgb(176, 58, 50))
        cv.rect(1, 2, 14, 1, rgb(120, 40, 36))
        cv.rect(7, 3, 1, 4, rgb(160, 160, 160))
    return draw


def up_trunk(th):
    def draw(cv):
        cv.rect(6, 0, 4, 14, rgb(110, 70, 40))
        cv.rect(6, 0, 1, 14, rgb(150, 100, 60))
        cv.rect(4, 13, 8, 2, rgb(90, 56, 32))
    return draw


def up_lamp(th):
    def draw(cv):
        _lamp(cv)
    return draw


def up_barrel(th):
    return _barrel


def up_crate(th):
    return _crate


def up_stump(th):
    def draw(cv):
        cv.rect(4, 8, 8, 6, rgb(110, 70, 40))
        cv.ellipse(7.5, 8, 4, 1.5, rgb(200, 160, 100))
        cv.set(7, 8, rgb(150, 100, 60))
    return draw


def up_mailbox(th):
    def draw(cv):
        cv.rect(7, 8, 2, 8, rgb(90, 60, 40))
        cv.rect(3, 3, 10, 6, rgb(200, 40, 40))
        cv.rect(3, 3, 10, 1, rgb(240, 110, 100))
        cv.rect(5, 5, 5, 1, rgb(60, 10, 10))
    return draw


def up_signpost(th):
    def draw(cv):
        cv.rect(7, 4, 2, 12, rgb(110, 70, 40))
        cv.poly([(2, 2), (12, 2), (15, 5), (12, 8), (2, 8)], rgb(200, 150, 90))
        cv.rect(4, 5, 6, 1, rgb(110, 70, 40))
    return draw


def up_gear(th):
    def draw(cv):
        for k in range(8):
            a = k * math.pi / 4
            cv.rect(int(7.5 + 6 * math.cos(a)) - 1, int(7.5 + 6 * math.sin(a)) - 1, 3, 3, rgb(150, 156, 170))
        cv.circle(7.5, 7.5, 5, rgb(150, 156, 170))
        cv.circle(7.5, 7.5, 2, KEY)
        cv.rect(5, 4, 2, 1, rgb(210, 214, 224))
    return draw


def up_drum(th):
    def draw(cv):
        cv.rect(3, 2, 10, 13, rgb(40, 90, 160))
        cv.rect(3, 2, 3, 13, rgb(80, 140, 210))
        cv.rect(3, 5, 10, 1, rgb(20, 50, 100))
        cv.rect(3, 11, 10, 1, rgb(20, 50, 100))
        cv.ellipse(7.5, 2, 5, 1.5, rgb(30, 70, 130))
        cv.rect(6, 7, 4, 3, rgb(240, 220, 60))
    return draw


def up_wreck(th):
    def draw(cv):
        cv.rect(2, 8, 12, 7, rgb(120, 130, 146))
        cv.rect(2, 8, 12, 1, rgb(180, 190, 204))
        cv.rect(4, 3, 7, 6, rgb(100, 110, 126))
        cv.rect(5, 5, 5, 2, rgb(30, 30, 40))
        cv.set(6, 5, rgb(255, 80, 60))
        cv.line(11, 4, 14, 1, rgb(90, 90, 100))
        cv.rect(5, 11, 3, 2, rgb(170, 90, 50))
    return draw


def up_pot(th):
    def draw(cv):
        cv.poly([(4, 10), (12, 10), (11, 15), (5, 15)], rgb(190, 100, 60))
        cv.rect(4, 10, 8, 1, rgb(230, 150, 100))
        cv.ellipse(8, 7, 4, 3.5, th["grass"][1])
        cv.set(6, 6, rgb(255, 230, 90))
        cv.set(9, 5, rgb(240, 80, 100))
    return draw


def up_bench(th):
    def draw(cv):
        pal = th["wood"]
        cv.rect(1, 7, 14, 3, pal[1])
        cv.rect(1, 7, 14, 1, pal[2])
        cv.rect(1, 4, 14, 2, pal[1])
        cv.rect(2, 10, 2, 5, pal[3])
        cv.rect(12, 10, 2, 5, pal[3])
    return draw


def upper_chips(tid):
    """The upper chips: 0 empty, 1..12 as planned, extra decor after; 50+n
    repeats chip n (drawn over the characters)."""
    th = THEMES[tid]
    makers = {
        1: lambda cv: up_tree(th, cv),
        2: up_roof("left", th), 3: up_roof("middle", th), 4: up_roof("right", th),
        5: up_wall_window(th), 6: up_door(th), 7: up_fence(th), 8: up_rock(th), 9: up_sign(th),
        10: up_bush(th), 11: up_flowers(th), 12: up_well(th),
        13: up_trunk(th), 14: up_lamp(th), 15: up_barrel(th), 16: up_crate(th), 17: up_signpost(th),
        18: up_mailbox(th), 19: up_stump(th),
        20: lambda cv: _house_wall(th, cv), 21: up_fence(th, vertical=True), 22: up_gear(th),
        23: up_drum(th), 24: up_wreck(th), 25: up_pot(th), 26: up_bench(th),
    }
    c = {0: Canvas(16, 16)}
    full = {2, 3, 4, 5, 6, 20}        # chips that fill their whole square get no outline
    for n, draw in makers.items():
        c[n] = _sprite(draw, None if n in full else OUTLINE)
    for n in range(27, 50):
        c[n] = Canvas(16, 16)
    for n in range(50):
        c[50 + n] = c[n]
    return c


def make_mapup(tid):
    return sheet_from(upper_chips(tid))


# ---------------------------------------------------------------------------
# Field characters: 24 x 32 figures cut into an upper and a lower half
# ---------------------------------------------------------------------------

SKIN = rgb(252, 208, 168)
EYE = rgb(30, 24, 40)

PEOPLE = {
    0: dict(hair=rgb(130, 70, 30), style="spiky", top=rgb(240, 128, 40), trim=rgb(250, 220, 80),
            legs=rgb(48, 64, 128), shoes=rgb(90, 50, 30), goggles=True),
    1: dict(hair=rgb(226, 226, 232), style="bald", top=rgb(128, 96, 64), trim=rgb(220, 210, 180),
            legs=rgb(96, 72, 50), shoes=rgb(60, 40, 30), beard=True, coat=True, glasses=True),
    2: dict(hair=rgb(236, 110, 150), style="long", top=rgb(230, 70, 80), trim=rgb(255, 240, 240),
            legs=SKIN, shoes=rgb(170, 40, 50), skirt=True),
    3: dict(hair=rgb(60, 40, 30), style="cap", cap=rgb(50, 150, 80), top=rgb(90, 170, 110),
            trim=rgb(240, 240, 220), legs=rgb(120, 90, 60), shoes=rgb(60, 40, 30)),
}


def _person(p, d, pose):
    """Draw a person facing d (0 up, 1 right, 2 down) in step pose 0/1/2."""
    cv = Canvas(24, 32)
    step = pose - 1                    # -1 left foot forward, 0 stand, 1 right
    dark_top = shade(p["top"], 0.75)
    hair = p["hair"]
    hair_dark = shade(hair, 0.7)
    # legs and shoes
    if d == 1:
        legs_x = (10, 12) if step == 0 else (8, 14)
        for i, x in enumerate(legs_x):
            col = p["legs"] if i == 0 or step == 0 else shade(p["legs"], 0.8)
            cv.rect(x, 26, 2, 4, col)
            cv.rect(x, 29, 3, 2, p["shoes"])
    else:
        for i, x in enumerate((9, 13)):
            lift = 1 if (step == -1 and i == 0) or (step == 1 and i == 1) else 0
            cv.rect(x, 26 - lift, 2, 4, p["legs"])
            cv.rect(x, 29 - lift, 2, 2, p["shoes"])
    # body
    if d == 1:
        cv.rect(9, 19, 7, 8, p["top"])
        cv.rect(9, 19, 7, 1, shade(p["top"], 1.15))
        if p.get("coat"):
            cv.rect(9, 26, 7, 3, dark_top)
        if p.get("skirt"):
            cv.rect(8, 24, 9, 4, p["top"])
            cv.rect(8, 27, 9, 1, p["trim"])
        ax = 11 + 2 * step if step else 11
        cv.rect(ax, 20, 3, 5, dark_top)
        cv.rect(ax, 25, 3, 1, SKIN)
    else:
        cv.rect(8, 19, 8, 8, p["top"])
        cv.rect(8, 19, 8, 1, shade(p["top"], 1.15))
        if p.get("coat"):
            cv.rect(8, 26, 8, 3, dark_top)
            if d == 2:
                cv.rect(11, 20, 2, 9, dark_top)
        if p.get("skirt"):
            cv.rect(7, 24, 10, 4, p["top"])
            cv.rect(7, 27, 10, 1, p["trim"])
        if d == 2 and not p.get("coat"):
            cv.rect(11, 20, 2, 3, p["trim"])          # collar / zip
        for i, x in enumerate((6, 16)):
            sw = step * (1 if i == 0 else -1)
            cv.rect(x, 20 + max(0, sw), 2, 5, dark_top)
            cv.rect(x, 25 + max(0, sw), 2, 1, SKIN)
    # head
    cy = 13
    cv.ellipse(11.5, cy, 6, 5.5, SKIN)
    cv.rect(10, 18, 4, 1, shade(SKIN, 0.85))           # neck shadow
    style = p["style"]
    if d == 2:                                          # front
        if style == "spiky":
            cv.ellipse(11.5, cy - 2, 6.5, 4, hair)
            for x in (5, 8, 11, 14, 17):
                cv.poly([(x, 9), (x + 2, 4), (x + 4, 9)], hair)
            cv.rect(6, 11, 2, 4, hair)
            cv.rect(16, 11, 2, 4, hair)
        elif style == "long":
            cv.ellipse(11.5, cy - 2, 6.5, 4, hair)
            cv.rect(5, 11, 3, 10, hair)
            cv.rect(16, 11, 3, 10, hair)
            cv.rect(9, 9, 6, 2, hair)
            cv.rect(16, 7, 3, 2, p["trim"])              # ribbon
        elif style == "bald":
            cv.rect(5, 11, 3, 4, hair)
            cv.rect(16, 11, 3, 4, hair)
        elif style == "cap":
            cv.ellipse(11.5, cy - 3, 6.5, 3.5, p["cap"])
            cv.rect(6, 10, 12, 2, shade(p["cap"], 0.7))
            cv.rect(6, 11, 2, 3, hair)
            cv.rect(16, 11, 2, 3, hair)
        cv.rect(9, 13, 1, 2, EYE)
        cv.rect(14, 13, 1, 2, EYE)
        cv.set(8, 15, rgb(240, 150, 140))
        cv.set(15, 15, rgb(240, 150, 140))
        if p.get("glasses"):
            cv.frame(8, 12, 3, 3, rgb(90, 90, 100))
            cv.frame(13, 12, 3, 3, rgb(90, 90, 100))
        if p.get("beard"):
            cv.ellipse(11.5, 17, 5, 3, hair)
            cv.rect(10, 16, 4, 1, rgb(200, 120, 110))
        if p.get("goggles"):
            cv.rect(6, 9, 12, 1, rgb(60, 60, 70))
            cv.rect(8, 8, 3, 2, rgb(120, 220, 255))
            cv.rect(13, 8, 3, 2, rgb(120, 220, 255))
    elif d == 0:                                        # back
        if style == "cap":
            cv.ellipse(11.5, cy - 2, 6.5, 4.5, p["cap"])
            cv.ellipse(11.5, cy + 2, 6, 3, hair)
        elif style == "bald":
            cv.ellipse(11.5, cy + 2, 6, 3, hair)
        else:
            cv.ellipse(11.5, cy, 6.5, 6, hair)
            cv.rect(8, 15, 8, 1, hair_dark)
            if style == "spiky":
                for x in (5, 8, 11, 14, 17):
                    cv.poly([(x, 9), (x + 2, 4), (x + 4, 9)], hair)
            if style == "long":
                cv.rect(6, 12, 12, 10, hair)
                cv.rect(6, 21, 12, 1, hair_dark)
                cv.rect(10, 7, 4, 2, p["trim"])
        if p.get("goggles"):
            cv.rect(5, 9, 14, 1, rgb(60, 60, 70))
    else:                                               # side, facing right
        if style == "spiky":
            cv.ellipse(10.5, cy - 1, 6, 5, hair)
            for x in (4, 7, 10, 13):
                cv.poly([(x, 10), (x - 2, 5), (x + 4, 7)], hair)
            cv.rect(5, 10, 4, 6, hair)
        elif style == "long":
            cv.ellipse(10.5, cy - 1, 6, 5, hair)
            cv.rect(5, 10, 5, 12, hair)
            cv.rect(6, 7, 2, 3, p["trim"])
        elif style == "bald":
            cv.rect(6, 10, 4, 5, hair)
        elif style == "cap":
            cv.ellipse(11.5, cy - 3, 6.5, 3.5, p["cap"])
            cv.rect(13, 10, 6, 2, shade(p["cap"], 0.7))
            cv.rect(6, 11, 3, 3, hair)
        cv.rect(15, 13, 1, 2, EYE)
        cv.set(16, 15, rgb(240, 150, 140))
        if p.get("glasses"):
            cv.frame(14, 12, 3, 3, rgb(90, 90, 100))
        if p.get("beard"):
            cv.ellipse(14, 17, 3.5, 2.5, hair)
        if p.get("goggles"):
            cv.rect(6, 9, 11, 1, rgb(60, 60, 70))
            cv.rect(14, 8, 3, 2, rgb(120, 220, 255))
    cv.outline(OUTLINE)
    return cv


def _guard_robot(d, pose):
    cv = Canvas(24, 32)
    step = pose - 1
    body, light, dark = rgb(110, 140, 170), rgb(170, 200, 226), rgb(64, 84, 110)
    # legs
    if d == 1:
        xs = (10, 12) if step == 0 else (8, 14)
        for x in xs:
            cv.rect(x, 25, 3, 5, dark)
            cv.rect(x - 1, 29, 5, 2, rgb(50, 54, 64))
    else:
        for i, x in enumerate((8, 13)):
            lift = 1 if (step == -1 and i == 0) or (step == 1 and i == 1) else 0
            cv.rect(x, 25 - lift, 3, 5, dark)
            cv.rect(x - 1, 29 - lift, 5, 2, rgb(50, 54, 64))
    # torso
    cv.rect(6, 16, 12, 10, body)
    cv.rect(6, 16, 12, 2, light)
    cv.rect(6, 24, 12, 2, dark)
    if d == 2:
        cv.rect(10, 19, 4, 3, rgb(255, 200, 60))
        cv.rect(11, 20, 2, 1, rgb(255, 255, 200))
    if d != 1:
        for i, x in enumerate((3, 18)):
            sw = step * (1 if i == 0 else -1)
            cv.rect(x, 17 + max(0, sw), 3, 7, body)
            cv.rect(x, 23 + max(0, sw), 3, 2, dark)
    else:
        cv.rect(10 + step, 18, 4, 7, light)
    # head
    cv.rect(7, 7, 10, 8, body)
    cv.rect(7, 7, 10, 2, light)
    cv.rect(10, 15, 4, 1, dark)
    cv.rect(11, 2, 1, 5, dark)
    cv.rect(10, 1, 3, 2, rgb(255, 70, 60))
    if d == 2:
        cv.rect(8, 10, 8, 3, rgb(20, 24, 40))
        cv.rect(10, 11, 2, 1, rgb(80, 255, 200))
        cv.rect(13, 11, 2, 1, rgb(80, 255, 200))
    elif d == 1:
        cv.rect(12, 10, 6, 3, rgb(20, 24, 40))
        cv.rect(15, 11, 2, 1, rgb(80, 255, 200))
    else:
        cv.rect(9, 10, 6, 2, dark)
    cv.outline(OUTLINE)
    return cv


def _cat(d, pose):
    cv = Canvas(24, 32)
    step = pose - 1
    fur, light, dark = rgb(236, 150, 60), rgb(252, 200, 120), rgb(180, 100, 40)
    if d == 1:
        cv.ellipse(10, 25, 6, 3, fur)                       # body
        for x, up in ((6, step == -1), (9, step == 1), (12, step == 1), (14, step == -1)):
            cv.rect(x, 27 - int(up), 2, 3, fur if not up else light)
        cv.line(4, 24, 1, 19, fur, 2)                       # tail
        cv.ellipse(16, 21, 4, 3.5, fur)                     # head
        cv.poly([(13, 19), (14, 15), (16, 18)], fur)
        cv.poly([(17, 18), (19, 15), (20, 19)], fur)
        cv.set(18, 21, EYE)
        cv.set(20, 22, rgb(240, 120, 120))
        cv.rect(7, 23, 2, 1, dark)
        cv.rect(10, 23, 2, 1, dark)
    else:
        cv.ellipse(11.5, 25, 4.5, 4, fur)
        for i, x in enumerate((8, 14)):
            lift = 1 if (step == -1 and i == 0) or (step == 1 and i == 1) else 0
            cv.rect(x, 28 - lift, 2, 3, light)
        if d == 0:
            cv.line(12, 27, 16, 20 + step, fur, 2)          # tail up
        cv.ellipse(11.5, 20, 5, 4, fur)
        cv.poly([(6.5, 19), (7.5, 14), (10.5, 17)], fur)
        cv.poly([(12.5, 17), (15.5, 14), (16.5, 19)], fur)
        if d == 2:
            cv.set(9, 20, EYE)
            cv.set(14, 20, EYE)
            cv.set(11, 22, rgb(240, 120, 120))
            cv.set(12, 22, rgb(240, 120, 120))
            cv.rect(10, 26, 4, 3, light)
        else:
            cv.rect(9, 18, 6, 1, dark)
    cv.outline(OUTLINE)
    return cv


def _figure(n, d, pose):
    if n in PEOPLE:
        return _person(PEOPLE[n], d, pose)
    if n == 4:
        return _guard_robot(d, pose)
    return _cat(d, pose)


def character_sheet(figure, cw, chh):
    """Lay out a walking sheet: for direction d, row 2d holds the upper
    halves and row 2d+1 the lower halves; columns are the step poses."""
    cv = Canvas(cw * 3, chh * 8)
    for d in range(4):
        for pose in range(3):
            if d == 3:                  # left is the mirrored right view, poses swapped too
                fig = figure(1, 2 - pose).flipped()
            else:
                fig = figure(d, pose)
            cv.blit(fig.crop(0, 0, cw, chh), pose * cw, (2 * d) * chh)
            cv.blit(fig.crop(0, chh, cw, chh), pose * cw, (2 * d + 1) * chh)
    return cv


def make_wchara(n):
    return character_sheet(lambda d, pose: _figure(n, d, pose), 24, 16)


# ---------------------------------------------------------------------------
# Robots
# ---------------------------------------------------------------------------

HERO_MECH = dict(main=rgb(58, 110, 214), light=rgb(140, 190, 255), dark=rgb(30, 56, 130),
                 white=rgb(236, 240, 250), accent=rgb(255, 208, 48), joint=rgb(70, 74, 90),
                 eye=rgb(90, 255, 170))


def _rr(cv, x, y, w, h, c, light=None, dark=None):
    """Box with a light top-left and dark bottom-right rim."""
    cv.rect(x, y, w, h, c)
    if light is not None:
        cv.rect(x, y, w, 1, light)
        cv.rect(x, y, 1, h, light)
    if dark is not None:
        cv.rect(x, y + h - 1, w, 1, dark)
        cv.rect(x + w - 1, y, 1, h, dark)


def _mech_field(d, pose, m=HERO_MECH):
    """The hero's robot on the field: a 48 x 64 figure."""
    cv = Canvas(48, 64)
    step = pose - 1
    M, L, D, W, A, J = m["main"], m["light"], m["dark"], m["white"], m["accent"], m["joint"]
    if d == 1:                                            # side view, facing right
        legs_x = (18, 23) if step == 0 else (14, 26)
        for i, x in enumerate(legs_x):
            col = M if i == 1 else D
            _rr(cv, x, 42, 8, 14, col, L if col == M else None, D)
            _rr(cv, x - 1, 55, 12, 7, W, None, J)
            cv.rect(x + 1, 46, 6, 3, J)
        _rr(cv, 15, 20, 20, 22, M, L, D)                 # torso
        _rr(cv, 8, 22, 8, 16, J)                           # backpack
        cv.rect(6, 36, 6, 4, rgb(255, 150, 40))
        cv.rect(27, 24, 6, 8, A)
        _rr(cv, 17, 38, 16, 6, W, None, J)
        _rr(cv, 18, 6, 14, 14, W, None, J)               # head
        cv.rect(26, 11, 7, 4, rgb(20, 24, 40))
        cv.rect(29, 12, 3, 2, m["eye"])
        cv.poly([(22, 7), (27, 0), (26, 7)], A)
        ax = 20 + 3 * step                                # near arm swings
        _rr(cv, ax - 2, 20, 12, 10, M, L, D)             # shoulder
        _rr(cv, ax, 29, 7, 12, W, None, J)
        _rr(cv, ax - 1, 40, 9, 7, J)
    else:
        for i, x in enumerate((13, 27)):
            lift = 2 if (step == -1 and i == 0) or (step == 1 and i == 1) else 0
            _rr(cv, x, 42 - lift, 8, 14, M, L, D)
            cv.rect(x + 1, 46 - lift, 6, 3, J)
            _rr(cv, x - 1, 55 - lift, 10, 7, W, None, J)
        _rr(cv, 12, 20, 24, 22, M, L, D)                 # torso
        _rr(cv, 15, 38, 18, 6, W, None, J)
        for i, x in enumerate((2, 36)):                   # arms and shoulders
            sw = step * (1 if i == 0 else -1)
            _rr(cv, x + 2, 29 + max(0, sw), 6, 12, W, None, J)
            _rr(cv, x + 1, 40 + max(0, sw), 8, 7, J)
            _rr(cv, x, 18, 10, 12, M, L, D)
            cv.rect(x + 2, 20, 6, 2, A)
        _rr(cv, 17, 6, 14, 14, W, None, J)               # head
        if d == 2:
            _rr(cv, 16, 24, 16, 10, A, shade(A, 1.3), shade(A, 0.7))
            cv.rect(20, 26, 8, 2, rgb(255, 250, 200))
            cv.rect(19, 11, 10, 4, rgb(20, 24, 40))
            cv.rect(20, 12, 3, 2, m["eye"])
            cv.rect(25, 12, 3, 2, m["eye"])
            cv.poly([(16, 8), (24, 11), (32, 8), (33, 2), (24, 8), (15, 2)], A)
        else:
            _rr(cv, 15, 22, 18, 16, J)                    # backpack
            cv.rect(17, 36, 5, 4, rgb(255, 150, 40))
            cv.rect(26, 36, 5, 4, rgb(255, 150, 40))
            cv.poly([(16, 8), (24, 6), (32, 8), (33, 2), (24, 5), (15, 2)], A)
    cv.outline(OUTLINE)
    return cv


def make_wchara_big():
    return character_sheet(_mech_field, 48, 32)


# Battle robots are drawn from transformed polygons, facing left, in 96 x 96.

def _xf(pts, pivot, angle, off):
    px, py = pivot
    ca, sa = math.cos(angle), math.sin(angle)
    return [(px + (x - px) * ca - (y - py) * sa + off[0], py + (x - px) * sa + (y - py) * ca + off[1])
            for x, y in pts]


def _limb(cv, polys, pivot, angle, off=(0, 0)):
    for pts, col in polys:
        cv.poly(_xf(pts, pivot, angle, off), col)


def _box(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


ROBOTS = {
    "hero": dict(HERO_MECH, build="knight"),
    "crusher": dict(main=rgb(196, 52, 48), light=rgb(250, 130, 110), dark=rgb(110, 24, 30),
                    white=rgb(90, 90, 100), accent=rgb(250, 180, 40), joint=rgb(50, 46, 54),
                    eye=rgb(255, 60, 60), build="heavy"),
    "scout": dict(main=rgb(214, 196, 60), light=rgb(255, 244, 150), dark=rgb(126, 110, 30),
                  white=rgb(70, 90, 80), accent=rgb(60, 220, 200), joint=rgb(44, 50, 56),
                  eye=rgb(255, 90, 200), build="scout"),
}

POSES = {   # body offset, body tilt, front arm angle, back arm angle, leg spread, extra
    0: dict(off=(0, 0), tilt=0.0, arm=0.15, back=0.05, spread=0),
    1: dict(off=(0, 1), tilt=0.0, arm=0.22, back=0.10, spread=0),
    2: dict(off=(3, 1), tilt=0.12, arm=-1.1, back=0.4, spread=2),
    3: dict(off=(-6, 0), tilt=-0.12, arm=1.45, back=-0.2, spread=6),
    4: dict(off=(6, 0), tilt=0.28, arm=-0.5, back=0.6, spread=3),
    5: dict(off=(2, 2), tilt=0.05, arm=0.9, back=0.9, spread=1, guard=True),
    6: dict(off=(0, 2), tilt=-0.04, arm=0.5, back=0.5, spread=4, glow=True),
    7: dict(off=(4, 22), tilt=0.9, arm=-0.2, back=0.2, spread=0, wreck=True),
}


def battle_robot(kind, cell):
    r = ROBOTS[kind]
    p = POSES[cell]
    M, L, D, W, A, J = r["main"], r["light"], r["dark"], r["white"], r["accent"], r["joint"]
    build = r["build"]
    cv = Canvas(96, 96)
    ox, oy = p["off"]
    hip = (50 + ox, 58 + oy)
    wide = 1.25 if build == "heavy" else (0.8 if build == "scout" else 1.0)

    def leg(dx, col, spread):
        top = (hip[0] + dx, hip[1])
        knee = (top[0] - spread, top[1] + 16)
        foot = (knee[0] + 2 + spread // 2, 90)
        th = int(8 * wide)
        cv.poly([(top[0] - th / 2, top[1]), (top[0] + th / 2, top[1]), (knee[0] + th / 2, knee[1]),
                 (knee[0] - th / 2, knee[1])], col)
        cv.poly([(knee[0] - th / 2, knee[1]), (knee[0] + th / 2, knee[1]), (foot[0] + th / 2 + 1, foot[1] - 4),
                 (foot[0] - th / 2 - 1, foot[1] - 4)], shade(col, 1.1))
        cv.circle(knee[0], knee[1], th / 2 + 0.5, J)
        cv.poly([(foot[0] - th / 2 - 6, foot[1]), (foot[0] - th / 2 - 3, foot[1] - 5),
                 (foot[0] + th / 2 + 2, foot[1] - 5), (foot[0] + th / 2 + 3, foot[1])], W)

    if not p.get("wreck"):
        leg(6, D, -p["spread"])                       # back leg
    # back arm behind the body
    shoulder_b = (hip[0] + 10, hip[1] - 26)
    arm_len = 22 if build != "heavy" else 26
    if not p.get("wreck"):
        _limb(cv, [(_box(shoulder_b[0] - 4, shoulder_b[1], 8, arm_len), D),
                   (_box(shoulder_b[0] - 5, shoulder_b[1] + arm_len - 2, 10, 8), J)], shoulder_b, p["back"])
    # torso, tilted around the hip
    bw = int(26 * wide)
    torso = [(hip[0] - bw // 2 - 2, hip[1] - 30), (hip[0] + bw // 2 + 2, hip[1] - 30),
             (hip[0] + bw // 2, hip[1] - 2), (hip[0] - bw // 2 + 2, hip[1] - 2)]
    back_pack = _box(hip[0] + bw // 2 - 2, hip[1] - 30, 10, 22)
    t = p["tilt"]
    _limb(cv, [(back_pack, J), (_box(hip[0] + bw // 2 + 2, hip[1] - 12, 6, 4), rgb(255, 150, 40))], hip, t)
    _limb(cv, [(torso, M)], hip, t)
    chest = _box(hip[0] - bw // 2 + 2, hip[1] - 24, bw // 2, 10)
    _limb(cv, [(chest, A), (_box(hip[0] - bw // 2 + 4, hip[1] - 22, bw // 2 - 4, 2), shade(A, 1.35)),
               (_box(hip[0] - bw // 2 + 2, hip[1] - 8, bw - 2, 7), W)], hip, t)
    # head
    neck = (hip[0] - 2, hip[1] - 30)
    if build == "heavy":
        nx, ny = neck
        dome = [(nx - 10, ny + 1), (nx - 10, ny - 7), (nx - 6, ny - 13), (nx + 4, ny - 13), (nx + 9, ny - 7),
                (nx + 9, ny + 1)]
        head = [(dome, W), (_box(nx - 10, ny - 8, 14, 4), rgb(20, 20, 30)),
                (_box(nx - 9, ny - 7, 4, 2), r["eye"]), (_box(nx - 5, ny - 12, 8, 2), shade(W, 1.4)),
                ([(nx - 2, ny - 13), (nx + 1, ny - 20), (nx + 4, ny - 13)], A)]
    elif build == "scout":
        head = [([(neck[0] - 14, neck[1] - 6), (neck[0] - 2, neck[1] - 14), (neck[0] + 8, neck[1] - 10),
                  (neck[0] + 6, neck[1]), (neck[0] - 4, neck[1])], M),
                (_box(neck[0] - 8, neck[1] - 8, 5, 3), r["eye"]),
                ([(neck[0] + 2, neck[1] - 12), (neck[0] + 14, neck[1] - 22), (neck[0] + 6, neck[1] - 10)], A)]
    else:
        head = [(_box(neck[0] - 5, neck[1] - 13, 12, 13), M), (_box(neck[0] - 6, neck[1] - 9, 8, 8), W),
                (_box(neck[0] - 6, neck[1] - 8, 6, 3), rgb(20, 24, 40)),
                (_box(neck[0] - 5, neck[1] - 7, 3, 1), r["eye"]),
                (_box(neck[0] - 4, neck[1] - 13, 9, 2), L),
                ([(neck[0] - 1, neck[1] - 12), (neck[0] - 9, neck[1] - 21), (neck[0] + 2, neck[1] - 13)], A),
                ([(neck[0] + 2, neck[1] - 12), (neck[0] + 8, neck[1] - 22), (neck[0] + 5, neck[1] - 12)], A)]
    _limb(cv, head, hip, t)
    if not p.get("wreck"):
        leg(-6, M, p["spread"])                       # front leg
    # front arm with its weapon, pivoting at the shoulder
    sx, sy = _xf([(hip[0] - 4, hip[1] - 24)], hip, t, (0, 0))[0]
    sh = (int(sx), int(sy))
    parts = [(_box(sh[0] - 4, sh[1], 9, arm_len), W)]
    if build == "heavy":                              # big claw
        parts += [(_box(sh[0] - 8, sh[1] + arm_len - 2, 16, 10), M),
                  ([(sh[0] - 8, sh[1] + arm_len + 8), (sh[0] - 12, sh[1] + arm_len + 16), (sh[0] - 3, sh[1] + arm_len + 8)], J),
                  ([(sh[0] + 3, sh[1] + arm_len + 8), (sh[0] + 6, sh[1] + arm_len + 17), (sh[0] + 8, sh[1] + arm_len + 8)], J)]
    elif build == "scout":                            # blade
        parts += [(_box(sh[0] - 4, sh[1] + arm_len - 2, 9, 6), J),
                  ([(sh[0] - 2, sh[1] + arm_len + 4), (sh[0] + 2, sh[1] + arm_len + 4), (sh[0], sh[1] + arm_len + 24)],
                   rgb(220, 240, 255))]
    else:                                             # arm cannon
        parts += [(_box(sh[0] - 5, sh[1] + arm_len - 4, 11, 14), J),
                  (_box(sh[0] - 3, sh[1] + arm_len + 10, 7, 5), rgb(30, 34, 44)),
                  (_box(sh[0] - 4, sh[1] + arm_len - 2, 9, 2), A)]
    if build == "heavy":                              # spiked shoulder plate
        parts += [([(sh[0] - 6, sh[1] - 8), (sh[0] - 2, sh[1] - 16), (sh[0] + 2, sh[1] - 8)], A)]
    parts += [(_box(sh[0] - 9, sh[1] - 6, 18, 14), M), (_box(sh[0] - 7, sh[1] - 4, 14, 3), L)]
    if p.get("guard"):
        parts += [(_box(sh[0] - 14, sh[1] + 4, 6, 30), rgb(120, 200, 255))]
    # the arm hangs down (angle 0) and swings forward (positive turns it to the left)
    _limb(cv, parts, sh, p["arm"])
    if p.get("wreck"):
        cv.recolour(lambda c: mix(c, rgb(40, 36, 40), 0.45))
        rnd = random.Random(7)
        for _ in range(6):
            x, y = rnd.randrange(24, 76), rnd.randrange(60, 88)
            cv.circle(x, y, rnd.randrange(2, 5), rgb(70, 66, 72))
        for k in range(4):
            cv.circle(40 + k * 6, 50 - k * 9, 4 + k, rgb(120, 120, 128))
    cv.outline(OUTLINE)
    if p.get("glow"):
        cv.outline(rgb(255, 240, 120))
        cv.outline(rgb(255, 180, 40))
    if cell == 4:                                     # hit: flash the rims white
        cv.shade_edges(1.6, 0.7)
    else:
        cv.shade_edges(1.12, 0.8)
    return cv


def make_bmascot_robot(kind):
    cv = Canvas(96 * 8, 96)
    for cell in range(8):
        cv.blit(battle_robot(kind, cell), cell * 96, 0)
    return cv


def _bbox(cv):
    xs = [i % cv.w for i, c in enumerate(cv.px) if c != KEY]
    ys = [i // cv.w for i, c in enumerate(cv.px) if c != KEY]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def _fit(src, w, h, bottom=False):
    """Crop a sprite to its content and centre it on a w x h canvas."""
    x0, y0, x1, y1 = _bbox(src)
    part = src.crop(x0, y0, x1 - x0, y1 - y0)
    cv = Canvas(w, h)
    cv.blit(part, (w - part.w) // 2, (h - part.h) if bottom else (h - part.h) // 2)
    return cv


# ---------------------------------------------------------------------------
# Battle effects (the effect sprite's sheet, number 0)
# ---------------------------------------------------------------------------

FIRE = [rgb(255, 255, 230), rgb(255, 236, 120), rgb(255, 170, 50), rgb(230, 80, 30), rgb(120, 40, 30)]


def _burst(cv, cx, cy, r, spikes, seed, cols):
    rnd = random.Random(seed)
    pts = []
    for k in range(spikes * 2):
        a = k * math.pi / spikes + rnd.uniform(-0.15, 0.15)
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    cv.poly(pts, cols[0])
    inner = [(cx + (x - cx) * 0.6, cy + (y - cy) * 0.6) for x, y in pts]
    cv.poly(inner, cols[1])
    cv.circle(cx, cy, r * 0.18, cols[2])


def effect_cell(i):
    cv = Canvas(96, 96)
    if i in (0, 1):
        r = 20 if i == 0 else 40
        _burst(cv, 48, 48, r, 8 if i == 0 else 10, i, [FIRE[1], FIRE[0], rgb(255, 255, 255)])
        cv.outline(FIRE[2])
    elif i in (2, 3, 4):
        rnd = random.Random(20 + i)
        size = [18, 30, 40][i - 2]
        if i == 4:                                   # smoke thinning out
            for _ in range(9):
                cv.circle(48 + rnd.randrange(-24, 24), 48 + rnd.randrange(-22, 18), rnd.randrange(8, 16),
                          rnd.choice([rgb(96, 92, 96), rgb(130, 126, 130), rgb(70, 66, 72)]))
            for _ in range(7):
                cv.circle(48 + rnd.randrange(-20, 20), 48 + rnd.randrange(-20, 20), rnd.randrange(4, 9), FIRE[3])
            cv.dither(0, 0, 96, 96, KEY, 0.3)
        else:
            for k, c in enumerate(FIRE[3::-1]):
                for _ in range(5):
                    rr = size * (1 - k * 0.22) * rnd.uniform(0.5, 0.8)
                    cv.circle(48 + rnd.randrange(-size // 3, size // 3 + 1), 48 + rnd.randrange(-size // 3, size // 3 + 1),
                              rr, c)
        cv.outline(FIRE[4])
    elif i == 5:                                     # energy shot flying left
        cv.ellipse(40, 48, 12, 8, rgb(120, 220, 255))
        cv.ellipse(38, 48, 8, 5, rgb(230, 250, 255))
        for k in range(4):
            cv.rect(54 + k * 8, 46 - (k % 2) * 2, 6 - k, 4, rgb(120, 220, 255))
        cv.outline(rgb(40, 100, 200))
    elif i == 6:                                     # beam across the cell
        cv.rect(0, 40, 96, 16, rgb(80, 180, 255))
        cv.rect(0, 43, 96, 10, rgb(180, 236, 255))
        cv.rect(0, 46, 96, 4, rgb(255, 255, 255))
        for x in range(0, 96, 12):
            cv.rect(x, 38, 4, 2, rgb(180, 236, 255))
            cv.rect(x + 6, 56, 4, 2, rgb(180, 236, 255))
    elif i == 7:                                     # slash arc
        for k in range(10):
            r = 38 - k
            col = rgb(255, 255, 255) if 3 < k < 7 else rgb(170, 220, 255)
            for a in range(-60, 61, 2):
                t = math.radians(a + 180)
                w = 1 - abs(a) / 70
                if k < 10 * w:
                    cv.set(int(60 + r * math.cos(t)), int(48 + r * math.sin(t)), col)
        cv.outline(rgb(60, 120, 220))
    elif i == 8:                                     # shield: dithered so the robot shows through
        cv.ellipse(40, 48, 16, 40, rgb(120, 210, 255))
        cv.ellipse(40, 48, 12, 36, rgb(70, 160, 240))
        cv.dither(0, 0, 96, 96, KEY, 0.5, mask=rgb(70, 160, 240))
        for y in range(16, 82, 10):
            cv.rect(32, y, 16, 1, rgb(200, 240, 255))
    elif i == 9:                                     # charge aura: ring of sparks
        rnd = random.Random(99)
        for k in range(16):
            a = k * math.pi / 8
            r = 36 + rnd.randrange(-4, 5)
            x, y = 48 + r * math.cos(a), 48 + r * math.sin(a)
            cv.rect(int(x) - 2, int(y) - 2, 4, 4, FIRE[1])
            cv.set(int(x), int(y), FIRE[0])
            cv.line(int(x), int(y), int(48 + (r - 8) * math.cos(a)), int(48 + (r - 8) * math.sin(a)), FIRE[2])
        cv.outline(FIRE[3])
    return cv


def make_effects():
    cv = Canvas(96 * 10, 96)
    for i in range(10):
        cv.blit(effect_cell(i), i * 96, 0)
    return cv


# ---------------------------------------------------------------------------
# Scenery: title, sunset picture, battle backgrounds, clouds
# ---------------------------------------------------------------------------

def _stars(cv, y1, seed, count):
    rnd = random.Random(seed)
    for _ in range(count):
        x, y = rnd.randrange(cv.w), rnd.randrange(y1)
        b = rnd.choice([rgb(255, 255, 255), rgb(200, 210, 255), rgb(255, 240, 200)])
        cv.set(x, y, b)
        if rnd.random() < 0.12:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                cv.set(x + dx, y + dy, rgb(150, 150, 210))


def _ridge(cv, base_y, amp, seed, colour, cell=64, x_scale=1):
    nz = noise_grid(cv.w, 1, cell, seed)[0]
    nz2 = noise_grid(cv.w, 1, cell // 4, seed + 1)[0]
    for x in range(cv.w):
        top = int(base_y - amp * nz[x] - amp * 0.3 * nz2[x])
        cv.rect(x, top, 1, cv.h - top, colour)


def _sun(cv, cx, cy, r, horizon):
    for y in range(cy - r, min(cy + r, horizon)):
        t = (y - (cy - r)) / (2 * r)
        c = mix(rgb(255, 244, 170), rgb(255, 120, 60), t)
        if y > cy and (y - cy) % 8 < (y - cy) // 8:   # retro stripes near the bottom
            continue
        half = int(math.sqrt(max(0, r * r - (y - cy) ** 2)))
        cv.rect(cx - half, y, 2 * half, 1, c)


def _cloud(cv, x, y, w, seed, light, dark):
    """A flat-bottomed cumulus: a long base with round puffs on top."""
    rnd = random.Random(seed)
    h = max(6, w // 8)
    puffs = []
    n = max(2, w // 22)
    for k in range(n):
        cx = x + w * (k + 0.5) / n + rnd.randrange(-4, 5)
        r = h * rnd.uniform(0.9, 1.5) * (1.2 if 0 < k < n - 1 else 0.9)
        puffs.append((cx, y - r * 0.5, r))
    cv.ellipse(x + w / 2, y + 1, w / 2 + 2, h * 0.6 + 2, dark)
    for cx, cy, r in puffs:
        cv.ellipse(cx, cy + 1, r + 1, r * 0.8 + 1, dark)
    for cx, cy, r in puffs:
        cv.ellipse(cx - 1, cy - 1, r, r * 0.8, light)
    cv.ellipse(x + w / 2, y - 1, w / 2, h * 0.5, light)
    cv.rect(int(x + 4), int(y + h * 0.5), int(w - 8), 1, dark)


def _silhouette(sprite, tint, amount, rim):
    """Darken a sprite towards a dusk tint, keeping its shading, and light
    its right and top edges with a rim colour."""
    out = sprite.copy()
    w, h = sprite.w, sprite.h
    for y in range(h):
        for x in range(w):
            c = sprite.px[y * w + x]
            if c == KEY:
                continue
            r, g, b = split(c)
            glow = g > 200 and r < 160                # the robot's eye stays bright
            if glow:
                out.px[y * w + x] = rgb(140, 255, 210)
            elif (x + 1 < w and sprite.px[y * w + x + 1] == KEY) or (y > 0 and sprite.px[(y - 1) * w + x] == KEY):
                out.px[y * w + x] = rim
            else:
                out.px[y * w + x] = mix(c, tint, amount)
    return out


def _logo(cv, text, x, y, scale):
    """Block letters: each font pixel is a bevelled block, gold to orange
    from top to bottom, with an outline and a drop shadow."""
    glyph_h = 7 * scale
    layer = Canvas(cv.w, cv.h)
    xx = x
    for ch in text:
        g = LOGO_FONT[ch]
        for gy, row in enumerate(g):
            for gx, bit in enumerate(row):
                if bit != "1":
                    continue
                bx, by = xx + gx * scale, y + gy * scale
                t = (gy + 0.5) / 7
                face = _gradient_at([(0, rgb(255, 246, 170)), (0.45, rgb(255, 200, 60)), (1, rgb(226, 96, 30))], t)
                layer.rect(bx, by, scale, scale, face)
        xx += (len(g[0]) + 1) * scale
    shadow = Canvas(cv.w, cv.h)
    for i, c in enumerate(layer.px):
        if c != KEY:
            shadow.px[i] = rgb(40, 16, 56)
    shadow.outline(rgb(40, 16, 56))
    shadow.outline(rgb(40, 16, 56))
    cv.blit(shadow, 5, 6)
    layer.shade_edges(1.35, 0.72)
    layer.outline(rgb(60, 20, 30), diagonal=True)
    layer.outline(rgb(255, 250, 220))
    layer.outline(rgb(40, 16, 56))
    cv.blit(layer, 0, 0)
    return glyph_h


def make_title():
    cv = Canvas(640, 480)
    horizon = 318
    cv.vgradient(0, 0, 640, horizon, [(0, rgb(14, 14, 48)), (0.45, rgb(62, 40, 110)), (0.75, rgb(190, 90, 120)),
                                      (1, rgb(255, 170, 90))], steps=28)
    _stars(cv, 170, 5, 160)
    _sun(cv, 470, 300, 64, horizon)
    _cloud(cv, 360, 200, 120, 3, rgb(250, 170, 160), rgb(170, 90, 130))
    _cloud(cv, 520, 150, 90, 4, rgb(230, 150, 170), rgb(140, 80, 130))
    _ridge(cv, 300, 46, 31, rgb(84, 46, 106), cell=80)
    _ridge(cv, 318, 22, 32, rgb(50, 30, 76), cell=40)
    # calm ground where the menus go
    cv.vgradient(0, 330, 640, 150, [(0, rgb(40, 30, 70)), (0.3, rgb(24, 40, 60)), (1, rgb(8, 14, 26))], steps=10)
    cv.rect(0, 328, 640, 2, rgb(110, 70, 120))
    rnd = random.Random(8)
    for _ in range(40):                              # faint grass glints
        x, y = rnd.randrange(640), rnd.randrange(336, 480)
        cv.set(x, y, rgb(60, 70, 100))
    # the hero's robot, as a big silhouette lit from the sunset on the right
    for k in range(14):                              # the sun's reflection on the wet ground
        y = 334 + k * 4 + k * k // 3
        half = max(4, 46 - k * 3)
        cv.rect(470 - half + (k * 7) % 11 - 5, y, 2 * half, 1 + (k < 4), mix(rgb(255, 180, 110), rgb(60, 50, 90), k / 14))
    robot = battle_robot("hero", 0).flipped().scaled(3)
    sil = _silhouette(robot, rgb(30, 20, 56), 0.72, rgb(255, 160, 100))
    cv.blit(sil, -24, 330 - 288 + 14)
    # logo and subtitle
    w = text_width("TORMELIN", 8, 1, LOGO_FONT)
    _logo(cv, "TORMELIN", (640 - w) // 2, 40, 8)
    sub = "A ROBOT ROLE-PLAYING GAME"
    sw = text_width(sub, 2)
    draw_text(cv, (640 - sw) // 2 + 2, 122, sub, rgb(30, 10, 40), 2)
    draw_text(cv, (640 - sw) // 2, 120, sub, rgb(255, 236, 200), 2)
    return cv


def make_sunset():
    cv = Canvas(640, 480)
    horizon = 300
    cv.vgradient(0, 0, 640, horizon, [(0, rgb(40, 40, 110)), (0.4, rgb(150, 80, 140)), (0.75, rgb(250, 130, 90)),
                                      (1, rgb(255, 210, 120))], steps=30)
    _sun(cv, 320, 270, 70, horizon)
    for k, (x, y, w) in enumerate([(40, 90, 160), (380, 70, 200), (200, 170, 140), (500, 200, 110)]):
        _cloud(cv, x, y, w, 50 + k, rgb(255, 190, 150), rgb(190, 100, 120))
    _ridge(cv, 290, 60, 61, rgb(110, 60, 110), cell=100)
    _ridge(cv, 300, 24, 62, rgb(70, 40, 90), cell=50)
    # the lake mirrors the sky in broken stripes
    cv.vgradient(0, 300, 640, 90, [(0, rgb(250, 160, 110)), (1, rgb(60, 40, 100))], steps=12)
    rnd = random.Random(63)
    for y in range(302, 390, 3):
        for _ in range(6):
            x = rnd.randrange(640)
            cv.rect(x, y, rnd.randrange(8, 40), 1, rgb(255, 220, 150) if abs(x - 320) < 90 else rgb(130, 80, 130))
    # the near hill with the town
    _ridge(cv, 400, 20, 64, rgb(30, 24, 50), cell=160)
    for k, x in enumerate(range(60, 600, 70)):
        h = 26 + (k * 7) % 18
        base = 392 + (k * 5) % 8
        cv.rect(x, base - h, 40, h + 8, rgb(30, 24, 50))
        cv.poly([(x - 6, base - h), (x + 20, base - h - 20), (x + 46, base - h)], rgb(30, 24, 50))
        for wx in (x + 8, x + 26):
            cv.rect(wx, base - h + 8, 6, 6, rgb(255, 220, 120))
    cv.rect(0, 410, 640, 70, rgb(22, 18, 36))
    cv.vgradient(0, 410, 640, 70, [(0, rgb(30, 24, 50)), (1, rgb(10, 8, 20))], steps=6)
    return cv


def make_battle_bg(kind):
    cv = Canvas(320, 240)
    if kind == 0:
        cv.vgradient(0, 0, 320, 120, [(0, rgb(60, 120, 220)), (1, rgb(190, 226, 255))], steps=12)
        _cloud(cv, 30, 40, 80, 71, rgb(255, 255, 255), rgb(200, 214, 240))
        _cloud(cv, 200, 26, 90, 72, rgb(255, 255, 255), rgb(200, 214, 240))
        _ridge(cv, 112, 26, 73, rgb(110, 150, 190), cell=64)
        _ridge(cv, 120, 12, 74, rgb(70, 130, 80), cell=32)
        cv.vgradient(0, 122, 320, 118, [(0, rgb(90, 170, 70)), (1, rgb(50, 120, 50))], steps=8)
        for k in range(1, 9):                         # perspective furrows
            y = 122 + int(118 * (k / 9) ** 1.6)
            cv.rect(0, y, 320, 1, rgb(70, 140, 60))
        for x in range(-320, 640, 40):
            cv.line(160 + (x - 160) // 6, 122, x, 239, rgb(80, 156, 64))
    else:
        cv.vgradient(0, 0, 320, 122, [(0, rgb(50, 30, 70)), (0.6, rgb(200, 100, 80)), (1, rgb(250, 180, 100))],
                     steps=14)
        _sun(cv, 240, 110, 26, 120)
        rnd = random.Random(81)
        for k in range(9):                            # scrap heaps
            x = rnd.randrange(-20, 320)
            h = rnd.randrange(20, 50)
            cv.poly([(x - 40, 124), (x - 10, 124 - h), (x + 6, 124 - h + 6), (x + 40, 124)], rgb(60, 40, 60))
            cv.line(x - 10, 124 - h, x - 20, 124 - h - 10, rgb(60, 40, 60), 2)
        cv.vgradient(0, 122, 320, 118, [(0, rgb(110, 80, 70)), (1, rgb(60, 44, 40))], steps=8)
        for _ in range(80):
            x, y = rnd.randrange(320), rnd.randrange(126, 240)
            cv.rect(x, y, rnd.randrange(2, 6), 1, rgb(140, 110, 96))
    return cv


def make_clouds():
    cv = Canvas(320, 64)
    _cloud(cv, 10, 30, 90, 91, rgb(255, 255, 255), rgb(196, 210, 236))
    _cloud(cv, 170, 22, 60, 92, rgb(255, 255, 255), rgb(196, 210, 236))
    _cloud(cv, 250, 40, 50, 93, rgb(255, 255, 255), rgb(196, 210, 236))
    return cv


# ---------------------------------------------------------------------------
# Battle motions: "motion.date"
# ---------------------------------------------------------------------------
#
# A motion is a list of frames, each shown for three game frames (about 51 ms).
# Offsets are measured from the acting robot's resting place; a negative x is
# towards the opponent on both sides (the left side is mirrored), so the
# opponent's centre is at x -320.  Robots are drawn 192 x 192 around their
# centre, their feet about 90 below it.
#
# Attacks and the receiver's reactions start on the same game frame, so every
# attack lands on frame IMPACT and every reaction answers on that frame.

MOTION_COUNT = 300
MOTION_FRAMES = 300
IMPACT = 7
FOE = -320                  # the opponent's centre, as an offset

# Robot cells (Bmascot1..3) and effect cells (Bmascot0).
STAND, BREATH, WINDUP, STRIKE, HIT, GUARD, CHARGE, WRECK = range(8)
SPARK, BIG_SPARK, BLAST1, BLAST2, BLAST3, SHOT, BEAM, SLASH, SHIELD, AURA = range(10)
NONE = -1
# Battle sounds (Bsound0..4).
S_HIT, S_SHOT, S_CHARGE, S_EVADE, S_BOOM = range(5)


def fr(cell=STAND, x=0, y=0, fx=NONE, ex=0, ey=0, snd=NONE, flash=0):
    """One frame: the robot's cell and offset, the effect's cell and offset,
    the sound and the white flash."""
    return (cell, x, y, fx, ex, ey, snd, flash)


def still(n, cell=STAND, x=0, y=0):
    return [fr(cell, x, y) for _ in range(n)]


def motion_punch():                                  # 1: dash in and punch
    return (still(1) + [fr(WINDUP, 8), fr(WINDUP, 14, 2),
                        fr(STRIKE, -70, -6, snd=S_EVADE), fr(STRIKE, -150, -8), fr(STRIKE, -200, -4),
                        fr(STRIKE, -214),
                        fr(STRIKE, -222, fx=SPARK, ex=-296, ey=-14, snd=S_HIT),
                        fr(STRIKE, -218, fx=BIG_SPARK, ex=-300, ey=-14),
                        fr(STRIKE, -210), fr(STAND, -150, -6), fr(STAND, -80, -8),
                        fr(STAND, -24, -2), fr(BREATH), fr(STAND)])


def motion_shot():                                   # 2: rifle / jamming shot
    return (still(1) + [fr(WINDUP, 6), fr(WINDUP, 8),
                        fr(STRIKE, 14, fx=SPARK, ex=-92, ey=-14, snd=S_SHOT),
                        fr(STRIKE, 10, fx=SHOT, ex=-140, ey=-12),
                        fr(STRIKE, 6, fx=SHOT, ex=-200, ey=-12),
                        fr(STRIKE, 4, fx=SHOT, ex=-262, ey=-12),
                        fr(STRIKE, 2),
                        fr(STAND), fr(BREATH), fr(BREATH), fr(STAND), fr(STAND), fr(STAND)])


def motion_missile():                                # 3: missile volley / gravity cannon
    return (still(1) + [fr(WINDUP, 6, 4), fr(CHARGE, 6, fx=AURA, snd=S_CHARGE),
                        fr(STRIKE, 20, fx=SHOT, ex=-96, ey=-40, snd=S_SHOT, flash=0),
                        fr(STRIKE, 16, fx=SHOT, ex=-150, ey=-72),
                        fr(STRIKE, 10, fx=SHOT, ex=-212, ey=-76),
                        fr(STRIKE, 6, fx=SHOT, ex=-272, ey=-44),
                        fr(STAND, 4),
                        fr(STAND), fr(BREATH), fr(BREATH), fr(STAND), fr(STAND), fr(STAND)])


def motion_stun_rod():                               # 4: electric dash (after-images)
    return (still(1) + [fr(WINDUP, 10), fr(WINDUP, 14, fx=SPARK, ex=-40, ey=-20),
                        fr(STRIKE, -90, -4, snd=S_EVADE), fr(STRIKE, -170, -6), fr(STRIKE, -216, -2),
                        fr(STRIKE, -222),
                        fr(STRIKE, -226, fx=BIG_SPARK, ex=-300, ey=-10, snd=S_HIT),
                        fr(STRIKE, -222, fx=SPARK, ex=-304, ey=-30),
                        fr(GUARD, -200, -10, fx=SPARK, ex=-296, ey=6),
                        fr(GUARD, -140, -12), fr(GUARD, -70, -6), fr(STAND, -10), fr(STAND)])


def motion_heat_sword():                             # 5: charged slash (after-images)
    return (still(1) + [fr(WINDUP, 10, 2), fr(WINDUP, 12, 4, fx=AURA, snd=S_CHARGE),
                        fr(STRIKE, -110, -8, snd=S_EVADE), fr(STRIKE, -200, -10), fr(STRIKE, -226, -4),
                        fr(STRIKE, -232, fx=SLASH, ex=-290, ey=-20),
                        fr(STRIKE, -236, fx=SLASH, ex=-306, ey=4, snd=S_HIT),
                        fr(STRIKE, -230), fr(STRIKE, -226),
                        fr(STAND, -150, -10), fr(STAND, -70, -8), fr(STAND, -12), fr(BREATH), fr(STAND)])


def motion_leap():                                   # 0 and 31: leap and land, then pose
    return [fr(STAND), fr(WINDUP, 0, 6), fr(WINDUP, 0, 10, snd=S_EVADE),
            fr(GUARD, 0, -50), fr(GUARD, 0, -92), fr(GUARD, 0, -110), fr(GUARD, 0, -96),
            fr(GUARD, 0, -56), fr(STRIKE, 0, -8),
            fr(WINDUP, 0, 8, fx=SPARK, ex=0, ey=80, snd=S_HIT), fr(STAND, 0, 2, fx=SPARK, ex=0, ey=86),
            fr(CHARGE, 0, 0, fx=AURA, snd=S_CHARGE), fr(CHARGE, 0, -4, fx=AURA), fr(CHARGE, 0, -2, fx=AURA),
            fr(BREATH), fr(STAND)]


def motion_entrance():                               # 30: drop in from above
    frames = [fr(GUARD, 0, y) for y in (-420, -330, -240, -160, -90, -36)]
    return frames + [fr(WINDUP, 0, 10, fx=BIG_SPARK, ex=0, ey=84, snd=S_HIT),
                     fr(WINDUP, 0, 6, fx=SPARK, ex=0, ey=88), fr(STAND, 0, 2),
                     fr(CHARGE, 0, -2, fx=AURA, snd=S_CHARGE), fr(CHARGE, 0, -2, fx=AURA),
                     fr(BREATH), fr(STAND)]


def motion_defeat():                                 # 32: sparks, explosion, a wreck
    shake = [fr(HIT, dx, 0, fx=SPARK if k % 2 else BIG_SPARK, ex=(-30, 24, -10, 36)[k], ey=(-40, -10, 20, -56)[k],
                snd=S_HIT if k % 2 == 0 else NONE) for k, dx in enumerate((6, -6, 8, -8))]
    return (still(1, HIT) + shake +
            [fr(HIT, 4, fx=BLAST1, snd=S_BOOM, flash=1), fr(HIT, 10, -6, fx=BLAST2),
             fr(WRECK, 14, 4, fx=BLAST3, ex=0, ey=-20), fr(WRECK, 14, 10, fx=BLAST3, ex=6, ey=-44),
             fr(WRECK, 14, 12, fx=SPARK, ex=-20, ey=10), fr(WRECK, 14, 12), fr(WRECK, 14, 12)])


def motion_turn_start():                             # 270: a glint before acting
    return [fr(STAND), fr(BREATH, 0, -2), fr(CHARGE, 0, -4, fx=SPARK, ex=-10, ey=-62),
            fr(CHARGE, 0, -4, fx=SPARK, ex=4, ey=-50), fr(BREATH, 0, -2), fr(STAND, 0, -8),
            fr(STAND, 0, -12), fr(STAND, 0, -6), fr(STAND)]


def _react(frames):
    """A receiver's motion: standing until the blow lands on frame IMPACT."""
    return still(IMPACT) + frames


def motion_hit_light():                              # 10: knocked back by a punch
    return _react([fr(HIT, 14, fx=SPARK, ex=-6, ey=-16, snd=S_HIT), fr(HIT, 22, -4, fx=BIG_SPARK, ex=-6, ey=-16),
                   fr(HIT, 18), fr(HIT, 10), fr(STAND, 4), fr(STAND)])


def motion_miss():                                   # 11: a quick side-step (after-images)
    return (still(IMPACT - 2) +
            [fr(GUARD, 40, -22, snd=S_EVADE), fr(GUARD, 76, -34), fr(GUARD, 92, -22), fr(GUARD, 92, 0),
             fr(GUARD, 70), fr(STAND, 38), fr(STAND, 10), fr(STAND)])


def motion_hit_energy():                             # 12: a crackling hit from a shot or a stun rod
    return _react([fr(HIT, 10, fx=BIG_SPARK, ex=0, ey=-14, snd=S_HIT), fr(HIT, 18, fx=SPARK, ex=16, ey=-40),
                   fr(HIT, 10, fx=BIG_SPARK, ex=-10, ey=10), fr(HIT, 16, fx=SPARK, ex=4, ey=-24),
                   fr(HIT, 8), fr(STAND, 4), fr(STAND)])


def motion_hit_heavy():                              # 13: caught in an explosion
    return _react([fr(HIT, 20, -6, fx=BLAST1, snd=S_BOOM, flash=1), fr(HIT, 34, -10, fx=BLAST2),
                   fr(HIT, 40, -4, fx=BLAST3, ex=0, ey=-10), fr(HIT, 36, 0, fx=BLAST3, ex=-8, ey=-40),
                   fr(HIT, 24), fr(STAND, 12), fr(STAND)])


def motion_repair():                                 # 20: repair kit on oneself
    twinkles = [(-30, -50), (34, -20), (-14, 20), (22, -70), (-40, -4), (8, -36)]
    return ([fr(STAND), fr(CHARGE, fx=AURA, snd=S_CHARGE), fr(CHARGE, fx=AURA)] +
            [fr(CHARGE if k % 2 else BREATH, 0, -2 * (k % 2), fx=SPARK, ex=x, ey=y) for k, (x, y) in enumerate(twinkles)] +
            [fr(BREATH, fx=BIG_SPARK, ex=0, ey=-20, snd=S_HIT), fr(BREATH), fr(STAND)])


def motion_boost():                                  # 21: overboost on oneself
    return ([fr(WINDUP, 0, 6), fr(CHARGE, 0, 4, fx=AURA, snd=S_CHARGE), fr(CHARGE, 0, 0, fx=AURA),
             fr(CHARGE, 0, -4, fx=BIG_SPARK, ey=-10, flash=1)] +
            [fr(CHARGE, 0, (-6, -2, -6, -2)[k], fx=AURA) for k in range(4)] +
            [fr(STRIKE, -8, fx=SPARK, ex=-60, ey=-40, snd=S_HIT), fr(BREATH), fr(STAND)])


def motion_grenade():                                # 22: a grenade thrown in an arc
    return (still(1) + [fr(WINDUP, 10, 2), fr(WINDUP, 16, 4),
                        fr(STRIKE, 0, -4, fx=SHOT, ex=-90, ey=-70, snd=S_EVADE),
                        fr(STRIKE, -4, fx=SHOT, ex=-160, ey=-112),
                        fr(STAND, fx=SHOT, ex=-226, ey=-104),
                        fr(STAND, fx=SHOT, ex=-282, ey=-56),
                        fr(STAND), fr(BREATH), fr(BREATH), fr(STAND), fr(STAND), fr(STAND), fr(STAND)])


# Numbers used by the sample: every robot's entrance, victory and defeat motion
# is 0 (nothing sets them) and its turn start 270; the weapons of skil.skl and
# the items of Item.itm name the rest.  30..32 are spare entrance, victory
# and defeat motions for robots that name their own.
MOTIONS = {
    0: motion_leap, 1: motion_punch, 2: motion_shot, 3: motion_missile, 4: motion_stun_rod,
    5: motion_heat_sword, 10: motion_hit_light, 11: motion_miss, 12: motion_hit_energy,
    13: motion_hit_heavy, 20: motion_repair, 21: motion_boost, 22: motion_grenade,
    30: motion_entrance, 31: motion_leap, 32: motion_defeat, 270: motion_turn_start,
}


def motion_record(frames):
    """One 9,604-byte record: the six per-frame arrays of the robot and the
    effect, the sounds, the last frame's number, the flashes; little-endian
    int32.  Frames past the end repeat the last one, quietly."""
    assert 1 <= len(frames) <= MOTION_FRAMES
    last = frames[-1]
    assert last[3] == NONE and last[6] == NONE and last[7] == 0, "a held last frame must be quiet"
    rows = frames + [last] * (MOTION_FRAMES - len(frames))
    columns = [[row[k] for row in rows] for k in range(8)]
    values = []
    for k in range(7):
        values += columns[k]
    values.append(len(frames) - 1)
    values += columns[7]
    return struct.pack("<%di" % len(values), *values)


def make_motions():
    standing = motion_record(still(6))               # unused numbers: the robot just stands
    out = bytearray()
    for n in range(MOTION_COUNT):
        out += motion_record(MOTIONS[n]()) if n in MOTIONS else standing
    assert len(out) == MOTION_COUNT * 2401 * 4
    return bytes(out)


# ---------------------------------------------------------------------------
# Pictures for scripts, the status panel and the item lists
# ---------------------------------------------------------------------------

def make_pict_robot():
    cv = Canvas(200, 200)
    cv.circle(100, 100, 94, rgb(20, 30, 70))
    cv.circle(100, 100, 90, rgb(255, 208, 48))
    cv.circle(100, 100, 86, rgb(30, 50, 110))
    for y in range(200):
        for x in range(200):
            if cv.get(x, y) == rgb(30, 50, 110) and (x + y) % 8 == 0:
                cv.set(x, y, rgb(44, 70, 140))
    robot = battle_robot("hero", 0).flipped().scaled(2)
    cv.blit(_fit(robot, 200, 196), 0, 4)
    return cv


def make_status_picture():
    robot = battle_robot("hero", 0).flipped().scaled(2)
    return _fit(robot, 160, 180, bottom=True)


def make_pict_sign():
    cv = Canvas(160, 96)
    wood = THEMES[0]["wood"]
    for x in (18, 136):
        cv.rect(x, 40, 8, 56, wood[3])
        cv.rect(x, 40, 3, 56, wood[1])
    cv.rect(4, 4, 152, 70, wood[3])
    for y in range(8, 70, 8):
        cv.rect(8, y, 144, 7, wood[1])
        cv.rect(8, y, 144, 1, wood[2])
    cv.poly([(0, 8), (80, -10), (160, 8), (160, 14), (80, -4), (0, 14)], rgb(150, 50, 40))
    rnd = random.Random(12)
    for k, (x, y, w, h) in enumerate([(18, 14, 50, 40), (80, 18, 56, 30), (96, 50, 40, 18)]):
        cv.rect(x, y, w, h, rgb(246, 240, 220))
        cv.rect(x + w, y + 2, 2, h, rgb(110, 70, 40))
        for ly in range(y + 6, y + h - 4, 5):
            cv.rect(x + 5, ly, rnd.randrange(w // 2, w - 8), 1, rgb(90, 90, 110))
        cv.circle(x + w // 2, y + 2, 2, rgb(220, 50, 50))
    cv.outline(OUTLINE)
    return cv


def _item(draw):
    cv = Canvas(64, 64)
    draw(cv)
    cv.outline(OUTLINE)
    cv.shade_edges(1.15, 0.8)
    return cv


def make_item_pictures():
    def kit(cv):                                     # red tool box with a wrench
        cv.rect(8, 24, 48, 30, rgb(200, 40, 40))
        cv.rect(8, 24, 48, 6, rgb(240, 90, 80))
        cv.rect(8, 36, 48, 3, rgb(120, 20, 24))
        cv.rect(24, 14, 16, 4, rgb(80, 80, 90))
        cv.rect(22, 14, 4, 12, rgb(80, 80, 90))
        cv.rect(38, 14, 4, 12, rgb(80, 80, 90))
        cv.rect(28, 40, 8, 6, rgb(250, 210, 60))
        cv.line(40, 48, 58, 30, rgb(190, 196, 210), 3)
        cv.circle(58, 29, 4, rgb(190, 196, 210))
        cv.circle(59, 27, 1.5, KEY)

    def battery(cv):
        cv.rect(18, 10, 28, 46, rgb(40, 60, 50))
        cv.rect(20, 12, 24, 42, rgb(70, 200, 110))
        cv.rect(20, 12, 6, 42, rgb(150, 250, 170))
        cv.rect(26, 4, 12, 6, rgb(190, 196, 210))
        cv.poly([(34, 18), (26, 34), (32, 34), (28, 48), (40, 28), (33, 28), (38, 18)], rgb(255, 240, 90))

    def oil(cv):
        cv.poly([(12, 56), (12, 26), (22, 18), (44, 18), (52, 26), (52, 56)], rgb(60, 110, 200))
        cv.rect(12, 34, 40, 12, rgb(250, 210, 60))
        cv.rect(18, 38, 28, 4, rgb(40, 40, 60))
        cv.poly([(44, 20), (58, 6), (61, 9), (50, 24)], rgb(190, 196, 210))
        cv.circle(16, 10, 3, rgb(30, 30, 40))

    def chip(cv):                                    # custom chip part
        cv.rect(14, 14, 36, 36, rgb(40, 60, 70))
        cv.rect(18, 18, 28, 28, rgb(60, 180, 160))
        cv.rect(24, 24, 16, 16, rgb(30, 40, 50))
        for k in range(5):
            for x, y, w, h in ((8, 17 + k * 7, 6, 2), (50, 17 + k * 7, 6, 2), (17 + k * 7, 8, 2, 6), (17 + k * 7, 50, 2, 6)):
                cv.rect(x, y, w, h, rgb(230, 200, 90))

    def rifle(cv):
        cv.poly([(4, 30), (46, 26), (60, 28), (60, 34), (46, 36), (4, 38)], rgb(90, 100, 120))
        cv.rect(4, 30, 42, 3, rgb(150, 160, 180))
        cv.rect(20, 36, 8, 16, rgb(60, 66, 80))
        cv.rect(32, 20, 14, 6, rgb(60, 66, 80))
        cv.rect(34, 21, 5, 3, rgb(120, 220, 255))
        cv.rect(56, 29, 6, 4, rgb(255, 200, 60))

    def blade(cv):
        cv.poly([(10, 54), (48, 8), (56, 6), (54, 14), (14, 58)], rgb(220, 236, 255))
        cv.line(12, 55, 52, 9, rgb(140, 170, 210))
        cv.rect(10, 44, 12, 4, rgb(250, 200, 60))
        cv.line(8, 56, 14, 50, rgb(120, 70, 40), 3)

    def missile(cv):
        cv.rect(8, 16, 40, 36, rgb(110, 120, 90))
        cv.rect(8, 16, 40, 4, rgb(160, 170, 130))
        for y in (24, 38):
            for x in (14, 28):
                cv.circle(x + 3, y + 3, 5, rgb(30, 30, 40))
                cv.circle(x + 3, y + 3, 3, rgb(230, 60, 50))
        cv.rect(48, 24, 8, 20, rgb(80, 86, 70))

    def fist(cv):
        cv.rect(14, 20, 30, 26, rgb(58, 110, 214))
        cv.rect(14, 20, 30, 5, rgb(140, 190, 255))
        for k in range(4):
            cv.rect(16 + k * 7, 14, 6, 8, rgb(236, 240, 250))
        cv.rect(44, 26, 10, 16, rgb(70, 74, 90))
        cv.poly([(54, 28), (62, 24), (62, 44), (54, 40)], rgb(255, 150, 40))

    def grenade(cv):                                 # a round grenade with its lever and pin
        cv.circle(30, 38, 19, rgb(60, 96, 50))
        cv.circle(25, 32, 7, rgb(110, 150, 90))
        for y in (30, 40, 50):
            cv.rect(13, y, 35, 2, rgb(36, 60, 32))
        cv.rect(24, 12, 14, 8, rgb(150, 156, 170))
        cv.poly([(37, 13), (54, 24), (52, 28), (36, 19)], rgb(190, 196, 210))
        cv.circle(20, 12, 6, rgb(230, 200, 90))
        cv.circle(20, 12, 3, KEY)

    def key(cv):                                     # an old brass key
        brass, dark = rgb(200, 160, 70), rgb(130, 96, 40)
        cv.circle(16, 32, 12, brass)
        cv.circle(16, 32, 5, KEY)
        cv.rect(26, 29, 32, 7, brass)
        cv.rect(26, 34, 32, 2, dark)
        for x in (44, 52):
            cv.rect(x, 36, 5, 10, brass)
        cv.rect(30, 24, 3, 5, dark)

    def rod(cv):                                     # a stun rod crackling at its tip
        cv.line(10, 56, 44, 22, rgb(70, 74, 90), 6)
        cv.line(10, 56, 22, 44, rgb(200, 60, 40), 6)
        cv.circle(47, 18, 6, rgb(120, 220, 255))
        cv.circle(47, 18, 3, rgb(240, 252, 255))
        for (x0, y0, x1, y1) in ((52, 12, 60, 4), (54, 20, 62, 22), (42, 10, 40, 2)):
            cv.line(x0, y0, x1, y1, rgb(255, 240, 90), 2)

    def jammer(cv):                                  # a shell that sends out waves
        cv.poly([(8, 30), (30, 24), (42, 32), (30, 40), (8, 34)], rgb(150, 110, 190))
        cv.rect(8, 28, 6, 8, rgb(90, 70, 120))
        cv.circle(30, 32, 3, rgb(255, 240, 90))
        for r in (14, 20, 26):
            for k in range(-14, 15):
                a = k * 0.05
                cv.rect(int(32 + r * math.cos(a)), int(31 + r * math.sin(a)), 2, 2, rgb(120, 220, 255))

    def gravity(cv):                                 # a cannon with a dark sphere in its mouth
        cv.rect(6, 24, 36, 18, rgb(80, 86, 110))
        cv.rect(6, 24, 36, 4, rgb(140, 150, 180))
        cv.rect(14, 42, 10, 12, rgb(60, 64, 84))
        cv.circle(46, 33, 14, rgb(90, 40, 140))
        cv.circle(46, 33, 9, rgb(40, 16, 70))
        cv.circle(46, 33, 4, rgb(10, 4, 20))
        cv.circle(42, 28, 2, rgb(200, 160, 255))

    return {"rKit.bmp": _item(kit), "item_battery.bmp": _item(battery), "item_oil.bmp": _item(oil),
            "item_chip.bmp": _item(chip), "item_grenade.bmp": _item(grenade), "item_key.bmp": _item(key),
            "wpn_rifle.bmp": _item(rifle), "wpn_blade.bmp": _item(blade), "wpn_missile.bmp": _item(missile),
            "wpn_fist.bmp": _item(fist), "wpn_rod.bmp": _item(rod), "wpn_jammer.bmp": _item(jammer),
            "wpn_gravity.bmp": _item(gravity)}


# ---------------------------------------------------------------------------
# Text sources: UTF-8 in tools/sample_text/, cp932 in sample/
# ---------------------------------------------------------------------------

# Characters whose usual Unicode form has no cp932 code, mapped to the form
# that cp932 has (what a Japanese Windows editor would have saved).
CP932_FORMS = {
    "\u301C": "\uFF5E",   # wave dash
    "\u2016": "\u2225",   # double vertical line
    "\u2212": "\uFF0D",   # minus sign
    "\u00A2": "\uFFE0",   # cent sign
    "\u00A3": "\uFFE1",   # pound sign
    "\u00AC": "\uFFE2",   # not sign
    "\u2014": "\u2015",   # em dash
}


def to_cp932(data, name):
    """UTF-8 bytes -> cp932 bytes; line endings and everything else kept."""
    text = data.decode("utf-8")
    if text.startswith("\uFEFF"):
        text = text[1:]
    text = "".join(CP932_FORMS.get(ch, ch) for ch in text)
    try:
        return text.encode("cp932")
    except UnicodeEncodeError as e:
        line = text.count("\n", 0, e.start) + 1
        raise SystemExit("%s:%d: %r has no Shift-JIS (cp932) code" % (name, line, text[e.start]))


def _text_lines(name):
    """The words of each line of a text source, comment lines left out."""
    path = os.path.join(TEXT_SRC, name)
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8-sig") as fh:
        return [line.split() for line in fh if line.split() and not line.lstrip().startswith("//")]


def check_texts(pictures):
    """The texts agree with what the sample ships (see the module notes)."""
    problems = []
    for name, keyword in (("Item.itm", "itemset"), ("skil.skl", "weaponset")):
        lines = _text_lines(name)
        indexes = {w[1] for w in lines if w[0] == keyword}
        picts = {w[1]: w[2] for w in lines if w[0] == "pict" and len(w) > 2}
        for i in sorted(indexes - set(picts), key=int):
            problems.append("%s: %s %s has no pict line" % (name, keyword, i))
        for i, pict in sorted(picts.items()):
            if pict not in pictures:
                problems.append("%s: pict %s names %s, which is not made here" % (name, i, pict))
    for w in _text_lines("parts.pts"):
        if w[0] == "battery" and int(w[3]) > BATTERY_CELLS:
            problems.append("parts.pts: battery %s gives %s DP; the meter shows %d" % (w[1], w[3], BATTERY_CELLS))
    for base, dirs, files in os.walk(TEXT_SRC):
        for f in sorted(files):
            rel = os.path.relpath(os.path.join(base, f), TEXT_SRC)
            for w in _text_lines(rel):
                named = (w[0] == "setenemy" and f.endswith(".set")) or (w[0] == "battle" and f.endswith(".eve"))
                if named and len(w) > 1 and not os.path.exists(os.path.join(TEXT_SRC, w[1] + ".ene")):
                    problems.append("%s: enemy %s has no %s.ene" % (rel, w[1], w[1]))
    if problems:
        raise SystemExit("sample texts:\n  " + "\n  ".join(problems))


def convert_texts():
    written = []
    if not os.path.isdir(TEXT_SRC):
        return written
    for base, dirs, files in os.walk(TEXT_SRC):
        dirs.sort()
        for f in sorted(files):
            src = os.path.join(base, f)
            rel = os.path.relpath(src, TEXT_SRC)
            with open(src, "rb") as fh:
                data = fh.read()
            size = write_file(rel, to_cp932(data, rel))
            written.append((rel, size))
    return written


# ---------------------------------------------------------------------------
# The asset list
# ---------------------------------------------------------------------------

def _opaque(make):
    """Pictures drawn without transparency must not contain the key colour."""
    def build():
        cv = make()
        if KEY in cv.px:
            i = cv.px.index(KEY)
            raise SystemExit("key colour left in an opaque picture at (%d, %d)" % (i % cv.w, i // cv.w))
        return cv
    return build


def _window_checked():
    cv = make_window()
    centre = cv.crop(32, 32, 32, 32)
    assert KEY not in centre.px, "the window centre is drawn without the key and must be opaque"
    return cv


def picture_assets():
    items = {}
    for name, cv in make_item_pictures().items():
        items[name] = (lambda c=cv: c)
    pics = {
        "title.bmp": _opaque(make_title),
        "window.bmp": _window_checked,
        "NumberW.bmp": make_number_white,
        "BhpNumber.bmp": make_number_hp,
        "mapunder0.bmp": lambda: make_mapunder(0),
        "mapup0.bmp": lambda: make_mapup(0),
        "mapunder1.bmp": lambda: make_mapunder(1),
        "mapup1.bmp": lambda: make_mapup(1),
        "WcharaB0.bmp": make_wchara_big,
        "pict_sunset.bmp": _opaque(make_sunset),
        "pict_robot.bmp": make_pict_robot,
        "pict_sign.bmp": make_pict_sign,
        "blueValdrenStatus.bmp": make_status_picture,
        "Bmascot0.bmp": make_effects,
        "Bmascot1.bmp": lambda: make_bmascot_robot("hero"),
        "Bmascot2.bmp": lambda: make_bmascot_robot("crusher"),
        "Bmascot3.bmp": lambda: make_bmascot_robot("scout"),
        "BhpMertor.bmp": make_hp_frame,
        "BhpBar.bmp": make_hp_bar,
        "BacBar.bmp": make_gauge_bar,
        "BbatteryWindow.bmp": make_battery_window,
        "BbatteryMertor.bmp": make_battery_meter,
        "Bbg0.bmp": _opaque(lambda: make_battle_bg(0)),
        "Bbg1.bmp": _opaque(lambda: make_battle_bg(1)),
        "Bcloud.bmp": make_clouds,
    }
    for n in range(6):
        pics["Wchara%d.bmp" % n] = (lambda n=n: make_wchara(n))
    pics.update(items)
    return pics


SOUNDS = {   # file: (synth, peak)
    "carsol.wav": (sfx_carsol, 0.45), "kettei.wav": (sfx_kettei, 0.6), "bstart.wav": (sfx_bstart, 0.7),
    "cancel.wav": (sfx_cancel, 0.45), "door.wav": (sfx_door, 0.7), "item.wav": (sfx_item, 0.6),
    "step.wav": (sfx_step, 0.5), "rain.wav": (sfx_rain, 0.4),
    "Bsound0.wav": (sfx_hit, 0.8), "Bsound1.wav": (sfx_shot, 0.7), "Bsound2.wav": (sfx_charge, 0.6),
    "Bsound3.wav": (sfx_evade, 0.6), "Bsound4.wav": (sfx_explosion, 0.85),
}

MUSIC = {"title.mid": music_title, "town.mid": music_town, "field.mid": music_field,
         "battle.mid": music_battle, "victory.mid": music_victory}


def main(argv=None):
    ap = argparse.ArgumentParser(description="Generate the sample game's data into sample/.")
    ap.add_argument("--text", action="store_true", help="only convert tools/sample_text/")
    ap.add_argument("--only", nargs="*", metavar="FILE", help="only these generated files")
    ap.add_argument("--check", action="store_true",
                    help="write nothing; fail when a file in sample/ differs from what would be generated")
    ap.add_argument("-q", "--quiet", action="store_true")
    args = ap.parse_args(argv)
    CHECK["on"] = args.check
    os.makedirs(OUT, exist_ok=True)
    done = []
    if not args.text:
        jobs = []
        for name, make in picture_assets().items():
            jobs.append((name, lambda make=make: bmp_bytes(make())))
        for name, (synth, peak) in SOUNDS.items():
            jobs.append((name, lambda synth=synth, peak=peak: wav_bytes(normalise(synth(), peak))))
        for name, compose in MUSIC.items():
            jobs.append((name, compose))
        jobs.append(("motion.date", make_motions))
        wanted = set(args.only or [])
        unknown = wanted - {n for n, _ in jobs}
        if unknown:
            ap.error("unknown file(s): " + ", ".join(sorted(unknown)))
        for name, job in sorted(jobs):
            if wanted and name not in wanted:
                continue
            done.append((name, write_file(name, job())))
    if not args.only:
        check_texts(picture_assets())
        done += convert_texts()
    if not args.quiet:
        for name, size in done:
            print("%8d  %s" % (size, name))
        print("%8d  total, %d files" % (sum(s for _, s in done), len(done)))
    if CHECK["stale"]:
        print("out of date in sample/: " + ", ".join(CHECK["stale"]), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
