"""The alliance war's maps, seen from above: each domain on a canvas of 1800 by 1300 with the six hexagonal fronts of
its map template (`DOMAIN_TILES`, x to the right and y down, in the template's order), and each kind of front on a
canvas of 1600 by 1200 with the five objectives of its template (`FRONT_NODES`), the trail running from the first,
nearest the attacker, to the deepest. Keep these places and those of data/ui/war/maps/ alike. The land runs on past
each canvas by a bleed, so that a map zoomed out still covers the view; the landing is a war table under a banner."""
import math
import random

from parts import *

HEX_RADIUS = 260
# The centres of the six fronts, a honeycomb of three columns.
DOMAIN_TILES = [(510, 540), (510, 990), (900, 315), (900, 765), (1290, 540), (1290, 990)]
FRONT_NODES = {
    "front_ridge": [(260, 940), (620, 760), (540, 380), (1000, 520), (1340, 260)],
    "front_river": [(300, 300), (640, 560), (380, 900), (980, 880), (1320, 560)],
    "front_pass": [(800, 1040), (420, 720), (1160, 700), (800, 420), (800, 140)],
}


def canvas(width, height, bleed, *layers):
    left, top = -bleed, -bleed
    opening = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{left} {top} {width + 2 * bleed} '
               f'{height + 2 * bleed}" width="{width + 2 * bleed}" height="{height + 2 * bleed}">')
    return "\n".join([opening, '<g stroke-linecap="round" stroke-linejoin="round">', *layers, "</g>", "</svg>", ""])


def ground(box, top, bottom, gradient):
    left, upper, right, lower = box
    return (f'<defs><linearGradient id="{gradient}" x1="0" y1="0" x2="0.25" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
            f'<rect x="{left}" y="{upper}" width="{right - left}" height="{lower - upper}" fill="url(#{gradient})"/>')


def hexagon(x, y, radius):
    points = " ".join(f"{x + radius * math.cos(math.pi / 3 * k):.0f},{y + radius * math.sin(math.pi / 3 * k):.0f}"
                      for k in range(6))
    return points


def blobs(chance, box, count, colors, radius, opacity=0.5):
    left, top, right, bottom = box
    return "".join(oval(chance.randrange(left, right), chance.randrange(top, bottom), chance.randrange(radius // 2, radius),
                        chance.randrange(radius // 3, radius * 2 // 3), chance.choice(colors), False, opacity)
                   for _ in range(count))


def peaks(chance, box, count, rock, snow):
    """Small mountains with a lit side and a snow cap."""
    left, top, right, bottom = box
    drawn = ""
    for _ in range(count):
        x, y, size = chance.randrange(left, right), chance.randrange(top, bottom), chance.randrange(50, 110)
        drawn += oval(x, y + 6, size * 1.1, size * 0.3, "#000000", False, 0.2)
        drawn += patch(f"M{x - size} {y}L{x} {y - size * 1.3:.0f}L{x + size} {y}z", rock)
        drawn += patch(f"M{x} {y - size * 1.3:.0f}L{x + size} {y}L{x + size * 0.2:.0f} {y}z", dark(rock, 0.35))
        drawn += patch(f"M{x - size * 0.32:.0f} {y - size * 0.88:.0f}L{x} {y - size * 1.3:.0f}"
                       f"L{x + size * 0.32:.0f} {y - size * 0.88:.0f}L{x} {y - size * 0.98:.0f}z", snow)
    return drawn


def trees(chance, box, count, crown, avoid, clearance=120):
    left, top, right, bottom = box
    drawn = ""
    for _ in range(count):
        x, y = chance.randrange(left, right), chance.randrange(top, bottom)
        if any((x - px) ** 2 + (y - py) ** 2 < clearance ** 2 for px, py in avoid):
            continue
        size = chance.randrange(20, 38)
        drawn += oval(x + 8, y + 10, size, size * 0.8, "#000000", False, 0.18) + dot(x, y, size, crown)
        drawn += dot(x - size // 3, y - size // 3, size // 3, light(crown, 0.25), opacity=0.8)
    return drawn


def river(outline, color, width):
    return (f'<path d="{outline}" fill="none" stroke="{dark(color, 0.35)}" stroke-width="{width + 18}" opacity="0.6"/>'
            f'<path d="{outline}" fill="none" stroke="{color}" stroke-width="{width}"/>')


def embers(chance, box, count, color):
    left, top, right, bottom = box
    return "".join(dot(chance.randrange(left, right), chance.randrange(top, bottom), chance.choice((2, 3, 4)), color,
                       opacity=chance.choice((0.3, 0.6))) for _ in range(count))


def fronts_grid(edge, fill):
    """The six fronts' ground, a shade apart, with their borders, so that each tile stands on its own land."""
    drawn = ""
    for index, (x, y) in enumerate(DOMAIN_TILES):
        drawn += f'<polygon points="{hexagon(x, y, HEX_RADIUS - 6)}" fill="{fill}" opacity="{0.10 + 0.05 * (index % 2)}"/>'
        drawn += (f'<polygon points="{hexagon(x, y, HEX_RADIUS - 6)}" fill="none" stroke="{edge}" stroke-width="10" '
                  f'stroke-dasharray="4 26" opacity="0.7"/>')
    return drawn


DOMAIN_BOX = (-400, -350, 2200, 1650)


def ashenmarch(chance):
    """The Ashen March: grey hills burnt by an old war, a river of embers and ruined watchtowers."""
    box = DOMAIN_BOX
    return [ground(box, "#4a4058", "#2a2238", "amg"), blobs(chance, box, 40, ("#5a4a5e", "#3a3048", "#6a5a62"), 320),
            river("M-400 700C0 640 200 820 520 760S900 560 1100 660 1500 900 1800 820S2100 760 2200 780", "#ff8a4a", 34),
            peaks(chance, (-350, -300, 2150, 1600), 70, "#7a6a78", "#e8dce8"),
            trees(chance, box, 90, "#4a5a48", DOMAIN_TILES, 60), fronts_grid("#ffc845", "#fffaf0"),
            embers(chance, box, 160, "#ffb070")]


def veilmoor(chance):
    """Veilmoor: a drowned moor under mist, with reed beds, standing stones and still pools."""
    box = DOMAIN_BOX
    return [ground(box, "#2c4a5a", "#1a2a40", "vmg"), blobs(chance, box, 45, ("#3a6a6a", "#24405a", "#4a7a72"), 340),
            blobs(chance, box, 30, ("#6aa8c8", "#4a88b0"), 180, 0.45),
            trees(chance, box, 140, "#3a6a52", DOMAIN_TILES, 60), fronts_grid("#9fefff", "#e8fff8"),
            embers(chance, box, 120, "#d0f8ff")]


FRONT_BOX = (-300, -300, 1900, 1500)


def keep(x, y, wall, roof):
    """An objective's ground: a ring of stones where its marker stands."""
    return (oval(x, y + 40, 150, 60, "#000000", False, 0.22) + oval(x, y + 20, 130, 56, dark(wall, 0.4), False) +
            oval(x, y + 10, 110, 44, wall, False) +
            "".join(patch(f"M{x + round(100 * math.cos(a / 6 * 6.283)) - 12} {y + 10 + round(40 * math.sin(a / 6 * 6.283))}"
                          f"v-30h24v30z", roof) for a in range(6)))


def road(points, color, edge):
    outline = f"M{points[0][0]} {points[0][1]}"
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        outline += f"Q{x0 + (x1 - x0) * 0.2 + (y1 - y0) * 0.2:.0f} {y0 + (y1 - y0) * 0.2 - (x1 - x0) * 0.2:.0f} {mx:.0f} {my:.0f}T{x1} {y1}"
    return (f'<path d="{outline}" fill="none" stroke="{edge}" stroke-width="40" opacity="0.5"/>'
            f'<path d="{outline}" fill="none" stroke="{color}" stroke-width="16" stroke-dasharray="2 28"/>')


def front_ridge(chance):
    """A ridge front: a crest of rock with a switchback road up to the summit fort."""
    nodes = FRONT_NODES["front_ridge"]
    box = FRONT_BOX
    return [ground(box, "#5a4a62", "#2e2440", "frg"), blobs(chance, box, 30, ("#6a5a6a", "#4a3a52"), 300),
            peaks(chance, box, 40, "#8a7a88", "#f0e8f0"), trees(chance, box, 60, "#4a5a48", nodes, 170),
            road(nodes, "#fff6dc", "#221a3d"), *(keep(x, y, "#9a8a9a", "#cfc4d8") for x, y in nodes),
            embers(chance, box, 80, "#ffb070")]


def front_river(chance):
    """A river front: two banks and the fords between the objectives."""
    nodes = FRONT_NODES["front_river"]
    box = FRONT_BOX
    return [ground(box, "#3a6a58", "#1e3a40", "fvg"), blobs(chance, box, 30, ("#4a7a62", "#2a5048"), 280),
            river("M-300 720C200 640 500 760 800 700S1300 560 1900 640", "#4a9ad8", 90),
            trees(chance, box, 160, "#2e5a40", nodes, 170), road(nodes, "#fff6dc", "#1a2a30"),
            *(keep(x, y, "#8aa89a", "#d8e8e0") for x, y in nodes), embers(chance, box, 60, "#d0f8ff")]


def front_pass(chance):
    """A mountain pass: a narrow valley climbing north to the gate at its top."""
    nodes = FRONT_NODES["front_pass"]
    box = FRONT_BOX
    return [ground(box, "#4a4a6a", "#262640", "fpg"), oval(800, 600, 520, 900, "#6a6078", False, 0.6),
            peaks(chance, (-300, -300, 300, 1500), 24, "#7a7a98", "#eef0ff"),
            peaks(chance, (1300, -300, 1900, 1500), 24, "#7a7a98", "#eef0ff"),
            trees(chance, (200, -200, 1400, 1400), 50, "#3e5a50", nodes, 170), road(nodes, "#fff6dc", "#1a1a30"),
            *(keep(x, y, "#9a98b0", "#d8d8f0") for x, y in nodes), embers(chance, box, 70, "#ffd0a0")]


def landing(chance):
    """The war table: a map spread under two crossed banners, the player's gold and the enemy's crimson."""
    box = (-200, -200, 1280, 2120)
    drawn = [ground(box, "#2a2050", "#120e28", "lg"), oval(540, 1300, 620, 360, "#000000", False, 0.3),
             patch("M120 1100L960 1040L1000 1560L80 1600z", "#c8a878"), patch("M120 1100L960 1040L980 1300L100 1350z", "#d8bc8c"),
             line("M200 1400C400 1300 600 1500 900 1250", "#8a5a3a", 10)]
    drawn += [f'<polygon points="{hexagon(x, y, 70)}" fill="none" stroke="#6a4a2a" stroke-width="6"/>'
              for x, y in ((360, 1250), (480, 1330), (600, 1250), (720, 1330), (600, 1410), (360, 1410))]
    for pole, cloth, lean in ((300, "#ffc845", -1), (780, "#d04a5a", 1)):
        drawn.append(rod(f"M{pole} 1150L{pole + lean * 180} 300", STEEL, 14))
        tip = pole + lean * 180
        drawn.append(shape(f"M{tip} 320L{tip - lean * 330} 360L{tip - lean * 300} 620L{tip - lean * 20} 600z", cloth))
        drawn.append(patch(f"M{tip - lean * 120} 420l{-lean * 60} 40 {lean * 60} 40 {lean * 60}-40z", light(cloth, 0.5)))
    drawn.append(embers(chance, box, 140, "#ffc845"))
    return drawn


def backing(top, bottom, mark):
    """The round backing of a hero's portrait in the war's log; a downed hero's is struck through."""
    drawn = [f'<defs><linearGradient id="b{top[1:]}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
             f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>',
             f'<circle cx="64" cy="64" r="60" fill="url(#b{top[1:]})"/>',
             f'<circle cx="64" cy="64" r="56" fill="none" stroke="{light(top, 0.3)}" stroke-width="4"/>']
    if mark:
        drawn.append(f'<path d="M26 102L102 26" stroke="{mark}" stroke-width="10" opacity="0.85"/>')
    return drawn


WAR_ART = {
    "ashenmarch": canvas(1800, 1300, 400, *ashenmarch(random.Random(34))),
    "veilmoor": canvas(1800, 1300, 400, *veilmoor(random.Random(35))),
    **{name: canvas(1600, 1200, 300, *draw(random.Random(36 + index)))
       for index, (name, draw) in enumerate((("front_ridge", front_ridge), ("front_river", front_river),
                                              ("front_pass", front_pass)))},
    "landing": canvas(1080, 1920, 200, *landing(random.Random(40))),
    "portrait_backing": svg(*backing("#4a3f9a", "#241c5a", None), size=128),
    "portrait_backing_downed": svg(*backing("#4a2a3a", "#1e1020", "#ff6474"), size=128),
}
