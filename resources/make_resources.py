#!/usr/bin/env python3
"""Makes Sortelia's artwork: the icon, the logo, the turning drum and the drum sound.

Run it from anywhere with Debian's Python and Pillow:

    apt-get install python3-pil fonts-liberation
    /usr/bin/python3 resources/make_resources.py

It writes icon.png, logo.gif, drum.gif and s_bombo.wav beside itself. Every random choice comes
from a fixed seed, so running it again gives the same bytes. The products are committed; the build
needs neither Python nor Pillow.
"""

import math
import os
import random
import struct

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONT_DIR = "/usr/share/fonts/truetype/liberation"
FONT_BOLD = os.path.join(FONT_DIR, "LiberationSans-Bold.ttf")


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    return tuple(int(round(lerp(x, y, t))) for x, y in zip(c1, c2))


def shrink(img, size):
    """Box-filter a supersampled RGBA picture down, with premultiplied alpha."""
    return img.convert("RGBa").resize(size, Image.BOX).convert("RGBA")


def to_palette(img, colours):
    """An RGB picture as a palette picture, median cut, no dithering."""
    return img.convert("RGB").quantize(colors=colours, method=Image.Quantize.MEDIANCUT,
                                       dither=Image.Dither.NONE)


def draw_ball(d, cx, cy, r, colour, shade=0.55):
    """A shiny ball: dark rim, body, highlight up and to the left."""
    dark = mix(colour, (0, 0, 0), shade)
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=dark)
    r2 = r * 0.86
    ox, oy = -r * 0.08, -r * 0.08
    d.ellipse((cx + ox - r2, cy + oy - r2, cx + ox + r2, cy + oy + r2), fill=colour)
    r3 = r * 0.30
    hx, hy = cx - r * 0.35, cy - r * 0.38
    d.ellipse((hx - r3, hy - r3, hx + r3, hy + r3), fill=mix(colour, (255, 255, 255), 0.75))


# ---------------------------------------------------------------- icon

ICON_COLOURS = [
    (0, 0, 0), (255, 255, 255), (10, 40, 150), (30, 80, 220), (110, 160, 240), (200, 225, 255),
    (230, 20, 20), (140, 0, 0), (255, 210, 0), (170, 120, 0), (40, 180, 40), (60, 60, 72),
    (120, 120, 130), (150, 190, 245), (250, 150, 150),
]


def make_icon(path):
    """32 x 32, 16 colours: a blue wire drum with a red numbered ball in front."""
    ss = 8
    big = 32 * ss
    img = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)

    def s(v):
        return v * ss

    # Stand: a dark foot under the drum.
    d.polygon([(s(7), s(30.5)), (s(25), s(30.5)), (s(22), s(27)), (s(10), s(27))],
              fill=(70, 70, 80, 255))
    d.rectangle((s(14.8), s(24), s(17.2), s(28)), fill=(70, 70, 80, 255))

    # The cage: a pale disc inside a wire globe.
    cx, cy, r = s(15), s(13.5), s(12)
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(200, 225, 255, 255))
    wire = (10, 50, 190, 255)
    w = int(s(1.6))
    for k in (0.35, 0.72):  # meridians, as ellipses around the vertical axis
        d.ellipse((cx - r * k, cy - r, cx + r * k, cy + r), outline=wire, width=int(s(1.2)))
    for yk in (-0.5, 0.5):  # parallels
        yy = cy + r * yk
        half = r * math.sqrt(1 - yk * yk)
        d.ellipse((cx - half, yy - r * 0.18, cx + half, yy + r * 0.18), outline=wire,
                  width=int(s(1.2)))
    d.line((cx - r, cy, cx + r, cy), fill=wire, width=int(s(1.2)))
    d.ellipse((cx - r, cy - r, cx + r, cy + r), outline=wire, width=w)

    # Balls inside at the bottom of the cage.
    draw_ball(d, s(10), s(20), s(3), (255, 210, 0, 255))
    draw_ball(d, s(15), s(21.2), s(2.6), (40, 190, 40, 255))

    # The drawn ball in front, with its number on a white disc.
    bx, by, br = s(24), s(22), s(7.5)
    d.ellipse((bx - br, by - br, bx + br, by + br), fill=(150, 0, 0, 255))
    d.ellipse((bx - br * 0.92, by - br * 0.92, bx + br * 0.88, by + br * 0.88),
              fill=(230, 20, 20, 255))
    wr = br * 0.64
    d.ellipse((bx - wr, by - wr, bx + wr, by + wr), fill=(255, 255, 255, 255))
    font = ImageFont.truetype(FONT_BOLD, int(s(8.5)))
    d.text((bx, by + s(0.4)), "7", font=font, fill=(0, 0, 0, 255), anchor="mm",
           stroke_width=int(s(0.35)), stroke_fill=(0, 0, 0, 255))

    small = shrink(img, (32, 32))

    # Each opaque pixel takes the nearest of 15 fixed colours; index 0 is clear.
    palette = [(255, 0, 255)] + ICON_COLOURS
    out = Image.new("P", (32, 32), 0)
    out.putpalette([c for rgb in palette for c in rgb])
    for yy in range(32):
        for xx in range(32):
            red, green, blue, alpha = small.getpixel((xx, yy))
            if alpha < 110:
                continue
            best = min(range(1, 16), key=lambda i: (palette[i][0] - red) ** 2 * 3
                       + (palette[i][1] - green) ** 2 * 4 + (palette[i][2] - blue) ** 2 * 2)
            out.putpixel((xx, yy), best)
    out.save(path, format="PNG", transparency=0, bits=4, optimize=False)


# ---------------------------------------------------------------- logo

LOGO_COLOURS = [
    (255, 40, 40),    # red
    (255, 150, 0),    # orange
    (255, 235, 0),    # yellow
    (60, 230, 40),    # green
    (0, 220, 255),    # cyan
    (80, 140, 255),   # blue
    (200, 80, 255),   # violet
    (255, 60, 200),   # pink
]


def fit_font(text, width, start):
    size = start
    while size > 10:
        font = ImageFont.truetype(FONT_BOLD, size)
        if font.getlength(text) <= width:
            return font
        size -= 1
    return ImageFont.truetype(FONT_BOLD, size)


def make_logo(path):
    """325 x 200, one frame: "Equipo" / "Sortelia", a bright colour per letter, on black."""
    ss = 3
    W, H = 325 * ss, 200 * ss
    img = Image.new("RGB", (W, H), (0, 0, 0))
    lines = [("Equipo", 92 * ss, 296 * ss), ("Sortelia", 96 * ss, 312 * ss)]
    baselines = [76 * ss, 178 * ss]
    stroke = 2 * ss
    colour_index = 0
    for (text, start, width), base in zip(lines, baselines):
        font = fit_font(text, width - 2 * stroke, start)
        total = font.getlength(text)
        x = (W - total) / 2
        for pos, ch in enumerate(text):
            colour = LOGO_COLOURS[colour_index % len(LOGO_COLOURS)]
            colour_index += 1
            mask = Image.new("L", (W, H), 0)
            md = ImageDraw.Draw(mask)
            md.text((x, base), ch, font=font, fill=255, anchor="ls",
                    stroke_width=stroke, stroke_fill=255)
            # Each letter lighter at the top, full colour from the middle down.
            top, bottom = mask.getbbox()[1], mask.getbbox()[3]
            grad = Image.new("RGB", (1, H))
            for yy in range(H):
                t = min(1.0, max(0.0, (yy - top) / max(1, (bottom - top) * 0.6)))
                grad.putpixel((0, yy), mix(mix(colour, (255, 255, 255), 0.55), colour, t))
            img.paste(grad.resize((W, H)), mask=mask)
            # Kerning comes from the whole word's advance, not the single letter's.
            x += font.getlength(text[:pos + 1]) - font.getlength(text[:pos])
    small = img.resize((325, 200), Image.BOX)
    to_palette(small, 64).save(path, format="GIF", optimize=False)


# ---------------------------------------------------------------- drum

def rot_x(p, a):
    x, y, z = p
    c, s = math.cos(a), math.sin(a)
    return (x, y * c - z * s, y * s + z * c)


def rot_y(p, a):
    x, y, z = p
    c, s = math.cos(a), math.sin(a)
    return (x * c + z * s, y, -x * s + z * c)


def make_drum(path):
    """62 x 60, 24 frames of 50 ms: a blue wire globe turning once on its axle, on grey."""
    ss = 4
    W, H = 62 * ss, 60 * ss
    frames = 24
    R = 19.5 * ss
    cx, cy = 31 * ss, 25 * ss
    yaw = math.radians(28)     # the right end of the axle comes toward the viewer
    pitch = math.radians(14)   # seen a little from above

    def view(p):
        """Drum coordinates (axle along x) to screen x, y and depth (positive is nearer)."""
        p = rot_y(p, yaw)
        p = rot_x(p, -pitch)
        x, y, z = p
        return (cx + R * x, cy - R * y, z)

    ground = (192, 192, 192)
    wire_front, wire_back = (20, 70, 235), (95, 120, 175)
    metal = (60, 62, 72)
    balls = [
        # colour, angle around the axle at rest (0 is straight down), place along the axle,
        # swing, phase, cycles per turn
        ((255, 215, 0), -0.70, -0.45, 0.45, 0.0, 2),
        ((235, 30, 30), 0.05, -0.10, 0.55, 1.7, 2),
        ((40, 190, 50), 0.75, -0.40, 0.40, 3.1, 3),
        ((255, 255, 255), -0.35, 0.40, 0.50, 4.4, 2),
        ((255, 130, 0), 0.45, 0.35, 0.45, 5.5, 3),
    ]

    out = []
    for f in range(frames):
        w = 2 * math.pi * f / frames
        img = Image.new("RGB", (W, H), ground)
        d = ImageDraw.Draw(img)
        d.ellipse((6 * ss, 54 * ss, 56 * ss, 60.5 * ss), fill=(165, 165, 165))  # shadow

        # Stand: a foot and two arms up to the ends of the axle.
        left = view((-1.12, 0, 0))
        right = view((1.12, 0, 0))
        foot_y = 56 * ss
        d.polygon([(8 * ss, foot_y + 2.5 * ss), (54 * ss, foot_y + 2.5 * ss),
                   (50 * ss, foot_y - 1.5 * ss), (12 * ss, foot_y - 1.5 * ss)], fill=metal)
        arm = int(2.2 * ss)
        d.line((left[0], left[1], 16 * ss, foot_y - 1.5 * ss), fill=mix(metal, ground, 0.3),
               width=arm)
        d.line((right[0], right[1], 46 * ss, foot_y - 1.5 * ss), fill=metal, width=arm)

        # Wires as short segments, each with its depth.
        segments = []

        def polyline(points):
            for a, b in zip(points, points[1:]):
                pa, pb = view(a), view(b)
                segments.append(((pa[2] + pb[2]) / 2, pa, pb))

        steps = 48
        for k in range(4):  # four great circles through the axle ends: eight meridians
            phi = k * math.pi / 4
            pts = []
            for i in range(steps + 1):
                t = 2 * math.pi * i / steps
                p = (math.cos(t), math.sin(t) * math.cos(phi), math.sin(t) * math.sin(phi))
                pts.append(rot_x(p, w))
            polyline(pts)
        for x0 in (-0.62, 0.0, 0.62):  # parallels round the axle
            rr = math.sqrt(1 - x0 * x0)
            pts = [(x0, rr * math.cos(2 * math.pi * i / steps),
                    rr * math.sin(2 * math.pi * i / steps)) for i in range(steps + 1)]
            polyline(pts)

        def wire(depth):
            t = (depth + 1) / 2
            return mix(wire_back, wire_front, t), int(lerp(1.2, 2.4, t) * ss)

        for depth, pa, pb in sorted(s for s in segments if s[0] < 0):
            colour, width = wire(depth)
            d.line((pa[0], pa[1], pb[0], pb[1]), fill=colour, width=width)

        # Balls tumbling at the bottom of the cage, carried up by the turn and falling back.
        placed = []
        for colour, rest, along, swing, phase, cycles in balls:
            ang = rest + swing * math.sin(cycles * w + phase) + 0.25
            lift = 0.70 + 0.06 * math.cos(cycles * w + phase)
            p = (along, -lift * math.cos(ang), -lift * math.sin(ang))
            placed.append((view(p), colour))
        for (sx, sy, depth), colour in sorted(placed, key=lambda b: b[0][2]):
            draw_ball(d, sx, sy, 4.2 * ss * (1 + 0.08 * depth), colour, 0.5)

        for depth, pa, pb in sorted(s for s in segments if s[0] >= 0):
            colour, width = wire(depth)
            d.line((pa[0], pa[1], pb[0], pb[1]), fill=colour, width=width)

        # Hubs at the ends of the axle, and the crank on the near end turning with the drum.
        for (hx, hy, _), r in ((left, 2.0), (right, 2.4)):
            d.ellipse((hx - r * ss, hy - r * ss, hx + r * ss, hy + r * ss), fill=metal)
        arm_end = view((1.12, 0.55 * math.cos(w + 0.8), 0.55 * math.sin(w + 0.8)))
        knob = view((1.32, 0.55 * math.cos(w + 0.8), 0.55 * math.sin(w + 0.8)))
        d.line((right[0], right[1], arm_end[0], arm_end[1]), fill=metal, width=int(1.8 * ss))
        d.line((arm_end[0], arm_end[1], knob[0], knob[1]), fill=(200, 20, 20),
               width=int(2.6 * ss))
        out.append(img.resize((62, 60), Image.BOX))

    # One palette for every frame, so that the colours do not flicker.
    sheet = Image.new("RGB", (62, 60 * frames))
    for i, fr in enumerate(out):
        sheet.paste(fr, (0, 60 * i))
    pal = to_palette(sheet, 128)
    pframes = [fr.quantize(palette=pal, dither=Image.Dither.NONE) for fr in out]
    pframes[0].save(path, format="GIF", save_all=True, append_images=pframes[1:],
                    duration=50, loop=0, disposal=1, optimize=False)


# ---------------------------------------------------------------- sound

RATE = 48000
FRAMES = 44615  # 178,460 bytes of 16-bit stereo samples, about 0.93 s


def rms(*chans):
    return math.sqrt(sum(v * v for ch in chans for v in ch) / sum(len(ch) for ch in chans))


def one_pole(signal, cutoff):
    """A first-order low-pass."""
    a = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    out, y = [], 0.0
    for x in signal:
        y += a * (x - y)
        out.append(y)
    return out


def high_pass(signal, cutoff):
    """A first-order high-pass."""
    k = math.exp(-2 * math.pi * cutoff / RATE)
    out, px, py = [], 0.0, 0.0
    for x in signal:
        py = k * (py + x - px)
        px = x
        out.append(py)
    return out


def make_sound(path):
    """The drum turning: balls clattering inside a wire cage, over a low rumble."""
    rnd = random.Random(20221)
    n = FRAMES
    turn = 0.34  # seconds per turn of the drum

    # Rumble: low noise, the same on both sides with a little of each side's own, and the
    # axle's hum, both swelling with the turn.
    common = [rnd.uniform(-1, 1) for _ in range(n)]
    rumble = []
    for side in range(2):
        own = [rnd.uniform(-1, 1) for _ in range(n)]
        noise = [c + 0.4 * o for c, o in zip(common, own)]
        low = high_pass(one_pole(one_pole(one_pole(noise, 160), 160), 160), 35)
        level = rms(low)
        ch = []
        for i in range(n):
            t = i / RATE
            swell = 0.7 + 0.3 * math.sin(2 * math.pi * t / turn + side * 0.4)
            hum = 0.5 * math.sin(2 * math.pi * 62 * t) + 0.3 * math.sin(2 * math.pi * 93 * t + 1)
            ch.append(swell * (low[i] / level + hum))
        rumble.append(ch)
    level = rms(*rumble)
    rumble = [[v / level for v in ch] for ch in rumble]

    # Rolling: the balls sliding over one another, a soft mid-band noise.
    roll = []
    for side in range(2):
        noise = [rnd.uniform(-1, 1) for _ in range(n)]
        band = high_pass(high_pass(one_pole(one_pole(noise, 1400), 1400), 350), 350)
        ch = []
        for i in range(n):
            t = i / RATE
            ch.append(band[i] * (0.55 + 0.45 * math.sin(2 * math.pi * 2 * t / turn + 2 + side)))
        roll.append(ch)
    level = rms(*roll)
    roll = [[v / level for v in ch] for ch in roll]

    # Clicks: balls striking balls, dense while they tumble over, in bursts once a half turn.
    clicks = [[0.0] * n, [0.0] * n]

    def add(start, pan, delay, wave):
        gains = (math.cos((pan + 1) * math.pi / 4), math.sin((pan + 1) * math.pi / 4))
        shifts = (int(max(0.0, delay) * RATE), int(max(0.0, -delay) * RATE))
        for ch, g, d in zip(clicks, gains, shifts):
            for j, v in enumerate(wave):
                if start + j + d < n:
                    ch[start + j + d] += g * v

    def ring(partials, decay, noise, length):
        """A struck body: damped partials (frequency, level) after a short noise burst."""
        m = int(length * RATE)
        wave = []
        ph = [rnd.uniform(0, 2 * math.pi) for _ in partials]
        for j in range(m):
            t = j / RATE
            env = math.exp(-t / decay) * min(1.0, t / 0.00015)
            v = sum(l * math.sin(2 * math.pi * fr * t + p) for (fr, l), p in zip(partials, ph))
            if t < 0.0008:
                v += noise * rnd.uniform(-1, 1) * (1 - t / 0.0008)
            wave.append(env * v)
        return wave

    t = 0.004
    while t < n / RATE - 0.06:
        phase = (t / turn) % 0.5 * 2
        rate = 100 + 180 * math.exp(-((phase - 0.45) / 0.22) ** 2)
        loud = math.exp(rnd.uniform(math.log(0.06), 0))
        f0 = rnd.uniform(1800, 5200)
        partials = [(f0, 1.0), (f0 * rnd.uniform(1.55, 2.45), rnd.uniform(0.2, 0.6)),
                    (rnd.uniform(6500, 9500), rnd.uniform(0.05, 0.25))]
        decay = rnd.uniform(0.0012, 0.0045) * (3000 / f0) ** 0.5
        add(int(t * RATE), rnd.uniform(-0.8, 0.8), rnd.uniform(-0.0003, 0.0003),
            [loud * v for v in ring(partials, decay, 0.6, decay * 7)])
        # Now and then a ball knocks on the wire, or drops on the ones below.
        if rnd.random() < 0.18:
            f1 = rnd.uniform(6000, 9000)
            add(int(t * RATE) + rnd.randint(0, 300), rnd.uniform(-0.9, 0.9), 0.0,
                [0.35 * loud * v for v in ring([(f1, 1.0), (f1 * 1.41, 0.5)], 0.006, 0.2, 0.03)])
        if rnd.random() < 0.15:
            f2 = rnd.uniform(350, 800)
            add(int(t * RATE), rnd.uniform(-0.5, 0.5), 0.0,
                [0.6 * loud * v for v in ring([(f2, 1.0), (f2 * 2.3, 0.3)], 0.012, 0.3, 0.06)])
        t += rnd.expovariate(rate)
    peak = max(abs(v) for ch in clicks for v in ch)
    clicks = [[v / peak for v in ch] for ch in clicks]

    # The mix, then a short fade in and a long fade out to silence.
    mixed = [[0.80 * c + 0.065 * r + 0.022 * o for c, r, o in zip(cc, rr, oo)]
             for cc, rr, oo in zip(clicks, rumble, roll)]
    fade_in, fade_out = int(0.006 * RATE), int(0.20 * RATE)
    for ch in mixed:
        for i in range(fade_in):
            ch[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_in)
        for i in range(fade_out):
            ch[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_out)
        ch[n - 1] = 0.0

    peak = max(abs(v) for ch in mixed for v in ch)
    scale = 0.50 * 32767 / peak  # peak at -6 dBFS
    data = bytearray()
    for left, right in zip(*mixed):
        data += struct.pack("<hh", int(round(left * scale)), int(round(right * scale)))
    assert len(data) == FRAMES * 4

    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 2, RATE, RATE * 4, 4, 16)
    header += b"data" + struct.pack("<I", len(data))
    with open(path, "wb") as f:
        f.write(header + bytes(data))


def main():
    make_icon(os.path.join(HERE, "icon.png"))
    make_logo(os.path.join(HERE, "logo.gif"))
    make_drum(os.path.join(HERE, "drum.gif"))
    make_sound(os.path.join(HERE, "s_bombo.wav"))


if __name__ == "__main__":
    main()
