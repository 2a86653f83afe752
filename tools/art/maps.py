"""Chapter maps, seen from above on a canvas of 1800 by 1300: the land, the trail between the missions, and the
places the missions happen. Each map's PINS are the pin locations of its chapter in data/missions/missions.json, in
the same units (x to the right, y down); the trail is drawn through them in order, so keep the two alike. The land
runs on past the canvas by BLEED on every side, so that the map can cover a screen of any shape: the picture is the
canvas with its bleed, and the map's template places it so."""
import math
import random

from parts import *

WIDTH, HEIGHT = 1800, 1300
BLEED_X, BLEED_Y = 450, 350
LEFT, TOP, RIGHT, BOTTOM = -BLEED_X, -BLEED_Y, WIDTH + BLEED_X, HEIGHT + BLEED_Y
# Scattered things keep the density that they have on the canvas alone.
DENSITY = (RIGHT - LEFT) * (BOTTOM - TOP) / (WIDTH * HEIGHT)


def spread(count):
    return round(count * DENSITY)

PINS = {
    "c1": [(230, 920), (520, 800), (860, 930), (1130, 640), (1400, 860), (1560, 380), (820, 360), (330, 430)],
    "c2": [(260, 330), (560, 560), (420, 930), (840, 1030), (1180, 780), (1520, 460), (960, 330), (1560, 1060)],
    "e1_tidefair": [(420, 760), (900, 560), (1380, 780)],
    "v1_ironring": [(450, 700), (900, 460), (1350, 700)],
}
# The places beyond the trail that have a pin of their own, and whose missions a later mission opens.
SIDE_TRAILS = {"c1": [(4, 6), (0, 7)], "c2": [(1, 6), (4, 7)]}


def ground(top, bottom, gradient):
    return (f'<defs><linearGradient id="{gradient}" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
            f'<rect x="{LEFT}" y="{TOP}" width="{RIGHT - LEFT}" height="{BOTTOM - TOP}" fill="url(#{gradient})"/>')


def blobs(chance, count, colors, radius, opacity=0.5):
    """Soft patches of another ground: meadows, sand bars, shallows."""
    return "".join(oval(chance.randrange(LEFT, RIGHT), chance.randrange(TOP, BOTTOM),
                        chance.randrange(radius // 2, radius), chance.randrange(radius // 3, radius * 2 // 3),
                        chance.choice(colors), False, opacity)
                   for _ in range(spread(count)))


def trees(chance, count, crown, trunk, avoid):
    """Round trees, seen from above with their shadow, kept off the trail."""
    drawn = ""
    for _ in range(spread(count)):
        x, y = chance.randrange(LEFT + 40, RIGHT - 40), chance.randrange(TOP + 40, BOTTOM - 40)
        if any((x - px) ** 2 + (y - py) ** 2 < 150 ** 2 for px, py in avoid):
            continue
        size = chance.randrange(26, 46)
        drawn += oval(x + 10, y + 14, size, size * 0.8, "#000000", False, 0.18) + dot(x, y, size, crown)
        drawn += dot(x - size // 3, y - size // 3, size // 3, light(crown, 0.25), opacity=0.8) + dot(x, y + size - 6, 5, trunk)
    return drawn


def river(outline, color, width):
    return (f'<path d="{outline}" fill="none" stroke="{dark(color, 0.3)}" stroke-width="{width + 16}" opacity="0.6"/>'
            f'<path d="{outline}" fill="none" stroke="{color}" stroke-width="{width}"/>')


def trail(points, color, edge):
    """A dashed path through the pins, each bend eased into the next."""
    outline = f"M{points[0][0]} {points[0][1]}"
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        outline += f"Q{x0 + (x1 - x0) * 0.2 + (y1 - y0) * 0.25:.0f} {y0 + (y1 - y0) * 0.2 - (x1 - x0) * 0.25:.0f} {mx:.0f} {my:.0f}T{x1} {y1}"
    return (f'<path d="{outline}" fill="none" stroke="{edge}" stroke-width="34" opacity="0.55"/>'
            f'<path d="{outline}" fill="none" stroke="{color}" stroke-width="18" stroke-dasharray="2 30"/>')


def clearings(points, color):
    """A flat ring under each pin, so that the marker stands on something."""
    return "".join(oval(x, y + 70, 120, 46, color, False, 0.45) for x, y in points)


def house(x, y, wall, roof):
    return (patch(f"M{x - 40} {y}h80v-50h-80z", wall) + patch(f"M{x - 52} {y - 48}l52-42 52 42z", roof) +
            patch(f"M{x - 10} {y}v-26h20v26z", dark(wall, 0.5)))


def column(x, y, color):
    return patch(f"M{x - 22} {y}h44v-16h-6v-120h6v-16h-44v16h6v120h-6z", color) + oval(x, y + 4, 40, 12, "#000000", False, 0.2)


def tent(x, y, stripe, cloth):
    return (patch(f"M{x - 70} {y}l70-110 70 110z", cloth) + patch(f"M{x - 24} {y}l24-110 24 110z", stripe) +
            patch(f"M{x - 2} {y - 110}v-30l30 10-30 10z", GOLD))


def waves(chance, top, bottom, color, count):
    strokes = ""
    for _ in range(count):
        x, y = chance.randrange(LEFT, RIGHT), chance.randrange(top, bottom)
        strokes += f"M{x - 24} {y}q12 -8 24 0t24 0"
    return f'<path d="{strokes}" fill="none" stroke="{color}" stroke-width="5" opacity="0.4"/>'


def sides(name):
    pins = PINS[name]
    return [[pins[a], pins[b]] for a, b in SIDE_TRAILS.get(name, [])]


def c1(chance):
    """The Fading Lowlands: meadows losing their colour from the east, a river, farms and the watch road."""
    pins = PINS["c1"]
    main = pins[:6]
    return [ground("#5a8a4a", "#3a5c52", "c1g"), blobs(chance, 40, ("#78a85a", "#4c7a48", "#8a9a6a"), 260),
            # The colour drains away towards the east by degrees, with no edge where it starts.
            '<defs><linearGradient id="c1fade" x1="900" y1="0" x2="1500" y2="0" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="#6a6a88" stop-opacity="0"/><stop offset="1" stop-color="#6a6a88" '
            'stop-opacity="0.35"/></linearGradient></defs>',
            f'<rect x="900" y="{TOP}" width="{RIGHT - 900}" height="{BOTTOM - TOP}" fill="url(#c1fade)"/>',
            river(f"M{LEFT} 640C-250 620 -150 590 0 560C300 520 420 660 700 600S1100 420 1300 520 1600 760 1800 700"
                  f"S2100 640 {RIGHT} 660", "#4a8ac8", 60),
            trees(chance, 120, "#3e7a44", "#3a2a1a", pins), house(640, 700, "#e8d8b8", "#c85a4a"),
            house(760, 720, "#e8d8b8", "#a04a3a"), house(990, 1040, "#d8c8a8", "#c85a4a"),
            *(trail(side, "#e8e0c8", "#2a2a3a") for side in sides("c1")), trail(main, "#fff6dc", "#3a2a1a"),
            clearings(pins, "#2a2a3a"), sparks(chance, 40, "#fff6b0")]


def c2(chance):
    """The Sunken Arcade: a flooded city of colonnades, with dry walks between the pools."""
    pins = PINS["c2"]
    main = pins[:6]
    return [ground("#1e3a78", "#16204e", "c2g"), blobs(chance, 30, ("#2a5aa8", "#3a6ad0", "#1a2a68"), 300, 0.6),
            waves(chance, TOP, BOTTOM, "#b8e0ff", spread(70)),
            *(column(x, y, "#8a9ad8") for x, y in ((700, 300), (760, 300), (820, 300), (1300, 980), (1360, 980),
                                                     (1420, 980), (200, 700), (1650, 240))),
            *(trail(side, "#c8d8ff", "#0e1440") for side in sides("c2")), trail(main, "#e8f0ff", "#0e1440"),
            clearings(pins, "#0e1440"), sparks(chance, 50, "#9fefff")]


def e1_tidefair(chance):
    """The Tidefair on the beach: stalls, a pier out to sea and the bell tower."""
    pins = PINS["e1_tidefair"]
    return [ground("#f2d49a", "#d8a868", "e1g"), f'<rect x="{LEFT}" y="{TOP}" width="{RIGHT - LEFT}" height="{330 - TOP}" fill="#3a8ad8"/>',
            waves(chance, TOP + 20, 320, WHITE, round(70 * (RIGHT - LEFT) * (300 - TOP) / (WIDTH * 300))), patch(f"M1100 330h120v{TOP - 330}h-120z", "#8a5a3a"),
            *(tent(x, y, stripe, WHITE) for x, y, stripe in ((260, 520, "#ff5a5f"), (640, 930, "#5cb8ff"),
                                                              (1180, 1050, "#52d98a"), (1600, 560, "#b478ff"))),
            column(1500, 760, "#c8a878"), trail(pins, "#fff6dc", "#8a5a3a"), clearings(pins, "#8a5a3a"),
            sparks(chance, 40, GOLD)]


def v1_ironring(chance):
    """The Iron Ring: a sunken arena of packed earth under a ring of stands."""
    pins = PINS["v1_ironring"]
    return [ground("#4a3a58", "#2a2038", "v1g"), oval(900, 650, 820, 560, "#6a5048", False),
            oval(900, 650, 700, 470, "#8a6a52", False), oval(900, 650, 520, 330, "#a88a66", False, 0.6),
            blobs(chance, 20, ("#7a5a48", "#9a7a5a"), 200, 0.4),
            *(column(900 + round(760 * math.cos(a / 8 * 6.283)),
                     650 + round(520 * math.sin(a / 8 * 6.283)) + 60, "#b9c4de") for a in range(8)),
            trail(pins, "#ffd8b0", "#2a1a18"), clearings(pins, "#2a1a18"), sparks(chance, 30, "#ff8a6a")]


def sparks(chance, count, color):
    return "".join(dot(chance.randrange(LEFT, RIGHT), chance.randrange(TOP, BOTTOM), chance.choice((2, 3, 4)), color,
                       opacity=chance.choice((0.3, 0.6))) for _ in range(spread(count)))


def map_svg(*layers):
    width, height = RIGHT - LEFT, BOTTOM - TOP
    opening = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{LEFT} {TOP} {width} {height}" width="{width}" '
               f'height="{height}">')
    return "\n".join([opening, '<g stroke-linecap="round" stroke-linejoin="round">', *layers, "</g>", "</svg>", ""])


MAPS = {chapter.__name__: map_svg(*chapter(random.Random(11))) for chapter in (c1, c2, e1_tidefair, v1_ironring)}
