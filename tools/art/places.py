"""Backgrounds, on a square of 1024 that is cropped to the screen. They stay dim so that the board stands out."""
import random

from parts import *


def sky(top, bottom):
    return (f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="0.55" stop-color="{bottom}"/></linearGradient></defs>'
            '<rect width="1024" height="1024" fill="url(#sky)"/>')


def sparks(chance, count, color, top, bottom):
    return "".join(dot(chance.randrange(1024), chance.randrange(top, bottom), chance.choice((1, 1.5, 2.5)), color,
                       opacity=chance.choice((0.4, 0.8))) for _ in range(count))


def ridge(chance, y, height, color, smooth):
    outline = f"M0 1024V{y}"
    for x in range(0, 1024, 256):
        peak = f"{x + chance.randrange(80, 176)} {y - chance.randrange(height // 2, height)}"
        outline += f"{'Q' if smooth else 'L'}{peak} {x + 256} {y + chance.randrange(-20, 20)}"
    return patch(outline + "V1024z", color)


def pines(chance, y, height, color):
    trees = ""
    for x in range(0, 1060, height // 3):
        h = chance.randrange(height * 2 // 3, height)
        w = h // 8
        trees += f"M{x} {y - h}l{w} {h // 3}h-{w // 2}l{w} {h // 3}h-{w // 2}l{w} {h // 3 + 4}h-{4 * w}" \
                 f"l{w}-{h // 3 + 4}h-{w // 2}l{w}-{h // 3}h-{w // 2}z"
    return patch(f"{trees}M0 {y}h1024V1024H0z", color)


def openings(y, width, height):
    outline = ""
    for x in range(512 - width // 2 - 4 * width, 1024, width):
        gap, rise = width * 2 // 3, height * 3 // 4
        outline += f"M{x + width // 6} {y}h{gap}v-{rise // 2}q0-{rise // 3} -{gap // 2}-{rise // 2}q-{gap // 2} {rise // 6} -{gap // 2} {rise // 2}z"
    return outline


def arches(y, width, height, color):
    return f'<path d="M0 {y - height}h1024V1024H0z{openings(y, width, height)}" fill="{color}" fill-rule="evenodd"/>'


def mosaic(chance, y, colors):
    """The paving, in rows that widen towards the viewer."""
    tiles, size = "", 22
    while y < 1024:
        for x in range(512 % (4 * size) - 4 * size, 1024 + size, 4 * size):
            if chance.random() < 0.6:
                tiles += patch(f"M{x} {y}l{2 * size - 4} {size - 2}-{2 * size - 4} {size - 2}-{2 * size - 4}-{size - 2}z", chance.choice(colors), 0.1)
        y, size = y + 2 * size, size + 7
    return tiles


def watchtower(x, y, color, window):
    """A stone tower on the skyline, with one lit window: the last watch over the lowlands."""
    return (patch(f"M{x - 34} {y}l8-150h52l8 150zM{x - 46} {y - 150}h92v-26l-14 10-12-12-12 12-12-12-12 12-12-12-12 12-6-4z"
                  f"M{x - 30} {y - 176}l30-40 30 40z", color) +
            glow(x, y - 104, 26, window) + patch(f"M{x - 8} {y - 90}v-22q8-10 16 0v22z", window))


def lanterns(spots, color):
    """Lanterns on posts across the meadow, each in its own soft light."""
    return "".join(patch(f"M{x - 3} {y + 10}v-{height + 10}h6v{height + 10}z", "#120f38") + glow(x, y - height - 8, 34, color) +
                   patch(f"M{x - 8} {y - height - 18}h16l-2 20h-12z", color) for x, y, height in spots)


def lantern_meadow(chance):
    return [sky("#2b2478", "#e8807a"), sparks(chance, 50, WHITE, 0, 200), glow(620, 290, 190, "#ffe0a0"), dot(620, 290, 64, "#ffe9b8"),
            ridge(chance, 350, 170, "#7a4c96", False), watchtower(860, 410, "#4e3c88", "#ffd27a"),
            ridge(chance, 420, 130, "#4e3c88", True), pines(chance, 500, 110, "#2f3070"), ridge(chance, 590, 100, "#1f2058", True),
            lanterns(((110, 600, 60), (330, 620, 48), (700, 610, 56), (930, 630, 44)), "#ffd27a"),
            mosaic(chance, 620, ("#ff5a5f", GOLD, "#52d98a", "#5cb8ff")), sparks(chance, 40, GOLD, 400, 1000)]


def whisperwood(chance):
    return [sky("#101c4a", "#2f8c8c"), sparks(chance, 60, WHITE, 0, 240), glow(400, 170, 150, "#d8fff0"), dot(400, 170, 50, "#e8fff6"),
            pines(chance, 380, 150, "#226878"), pines(chance, 480, 220, "#184a66"), pines(chance, 620, 300, "#112c4e"),
            mosaic(chance, 650, ("#52d98a", "#5cb8ff")), sparks(chance, 70, "#c8ff6a", 260, 1000)]


def ripples(chance, top, bottom, color):
    """Short strokes of light on still water, thinning towards the far side."""
    strokes = ""
    for _ in range(36):
        x, y = chance.randrange(1024), chance.randrange(top, bottom)
        half = 10 + (y - top) * 60 // (bottom - top)
        strokes += f"M{x - half} {y}q{half} -6 {2 * half} 0"
    return f'<path d="{strokes}" fill="none" stroke="{color}" stroke-width="4" opacity="0.35"/>'


def sunken_arcade(chance):
    """The drowned arcade: its arches stand in the flood, and the water holds their reflection."""
    return [sky("#181850", "#4a7ad0"), sparks(chance, 80, WHITE, 0, 300), glow(512, 330, 200, "#b8e0ff"),
            ridge(chance, 380, 240, "#34509e", False), arches(500, 150, 230, "#28387e"), patch("M0 500h1024v524H0z", "#1a2058"),
            mosaic(chance, 660, ("#5cb8ff", "#b478ff", WHITE)), patch("M0 500h1024v170H0z", "#3a6ad0", 0.22),
            f'<g transform="matrix(1 0 0 -0.6 0 800)">{patch(openings(500, 150, 230), "#4a7ad0", 0.45)}</g>',
            ripples(chance, 512, 680, "#b8e0ff"), sparks(chance, 30, "#9fefff", 400, 1000)]


def grey_throne(chance):
    throne = "M420 560V300l30 40 20-130 22 60 20-150 20 150 22-60 20 130 30-40v260z"
    return [sky("#2a1a58", "#9a70d8"), sparks(chance, 60, WHITE, 0, 400), arches(560, 300, 600, "#26204a"), glow(512, 300, 240, "#8cffe0"),
            patch(throne, "#181434"), gem(512, 300, 26, "#8cffe0"), patch("M0 560h1024v464H0z", "#181434"),
            mosaic(chance, 580, ("#a070ff", "#8d8ca6"))]


def hexed_hollow(chance):
    """The shadow that a hex casts over any place: a starless dusk and bare, crooked trees."""
    return [sky("#0c0a24", "#3a2260"), sparks(chance, 25, "#b478ff", 0, 300), glow(512, 250, 220, "#5a2a8a"),
            dot(512, 250, 40, "#2a1440"), ridge(chance, 420, 200, "#24163e", True), pines(chance, 560, 240, "#180f2c"),
            patch("M0 600h1024v424H0z", "#120a22"), mosaic(chance, 620, ("#6a3aa0", "#3a2a5a")),
            sparks(chance, 30, "#8cffb8", 500, 1000)]


PLACES = {place.__name__: place(random.Random(7))
          for place in (lantern_meadow, whisperwood, sunken_arcade, grey_throne, hexed_hollow)}
