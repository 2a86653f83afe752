"""The alliance war's maps, seen from above, each on a canvas of 1800 by 2100 (x to the right, y down): a domain with
the six hexagonal fronts of its map template (`DOMAIN_TILES`, in the template's order), and each kind of front with the
five objectives of its template (`FRONT_NODES`), the trail running from the first, nearest the attacker, to the
deepest. A map always covers its view, in portrait and in landscape alike, so what matters lies within the middle
1150 by 995 (`CORE`), which both show whole. A front opens at nine tenths of its size in both layouts, under the panels
of its view: its objectives keep to three rows (y 635, 930 and 1225) between x 540 and 1180, two a row at most and one
on the top row, left of the phase clock, so that each with its name stays clear of the others and of those panels. Keep
these places and those of data/ui/war/maps/ alike (`python3 tools/art/war.py` prints the templates' offsets). The land
runs on past each canvas by a bleed; the landing is a war table under two banners."""
import math
import random

from parts import *

WIDTH, HEIGHT, BLEED = 1800, 2100, 300
CORE = (1150, 995)
HEX_RADIUS = 230
# The centres of the six fronts, a honeycomb of three columns that touch.
DOMAIN_TILES = [(555, 951), (555, 1349), (900, 752), (900, 1150), (1245, 951), (1245, 1349)]
FRONT_NODES = {
    "front_ridge": [(600, 1225), (1080, 1225), (680, 930), (1140, 930), (780, 635)],
    "front_river": [(780, 635), (600, 930), (1080, 930), (1140, 1225), (660, 1225)],
    "front_pass": [(1080, 1225), (620, 1225), (600, 930), (1060, 930), (800, 635)],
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


DOMAIN_BOX = (-BLEED, -BLEED, WIDTH + BLEED, HEIGHT + BLEED)


def ashenmarch(chance):
    """The Ashen March: grey hills burnt by an old war, a river of embers and ruined watchtowers."""
    box = DOMAIN_BOX
    return [ground(box, "#4a4058", "#2a2238", "amg"), blobs(chance, box, 40, ("#5a4a5e", "#3a3048", "#6a5a62"), 320),
            river("M-300 1180C0 1100 200 1300 520 1230S900 1000 1100 1120 1500 1380 1800 1300S2000 1240 2100 1260", "#ff8a4a", 34),
            peaks(chance, DOMAIN_BOX, 90, "#7a6a78", "#e8dce8"),
            trees(chance, box, 90, "#4a5a48", DOMAIN_TILES, 60), fronts_grid("#ffc845", "#fffaf0"),
            embers(chance, box, 160, "#ffb070")]


def veilmoor(chance):
    """Veilmoor: a drowned moor under mist, with reed beds, standing stones and still pools."""
    box = DOMAIN_BOX
    return [ground(box, "#2c4a5a", "#1a2a40", "vmg"), blobs(chance, box, 45, ("#3a6a6a", "#24405a", "#4a7a72"), 340),
            blobs(chance, box, 30, ("#6aa8c8", "#4a88b0"), 180, 0.45),
            trees(chance, box, 140, "#3a6a52", DOMAIN_TILES, 60), fronts_grid("#9fefff", "#e8fff8"),
            embers(chance, box, 120, "#d0f8ff")]


FRONT_BOX = DOMAIN_BOX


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
            river("M-300 1120C200 1040 500 1160 800 1100S1300 960 2100 1040", "#4a9ad8", 90),
            trees(chance, box, 160, "#2e5a40", nodes, 170), road(nodes, "#fff6dc", "#1a2a30"),
            *(keep(x, y, "#8aa89a", "#d8e8e0") for x, y in nodes), embers(chance, box, 60, "#d0f8ff")]


def front_pass(chance):
    """A mountain pass: a narrow valley climbing north to the gate at its top."""
    nodes = FRONT_NODES["front_pass"]
    box = FRONT_BOX
    return [ground(box, "#4a4a6a", "#262640", "fpg"), oval(900, 1050, 560, 1200, "#6a6078", False, 0.6),
            peaks(chance, (-300, -300, 340, 2400), 40, "#7a7a98", "#eef0ff"),
            peaks(chance, (1460, -300, 2100, 2400), 40, "#7a7a98", "#eef0ff"),
            trees(chance, (340, -200, 1460, 2300), 70, "#3e5a50", nodes, 170), road(nodes, "#fff6dc", "#1a1a30"),
            *(keep(x, y, "#9a98b0", "#d8d8f0") for x, y in nodes), embers(chance, box, 70, "#ffd0a0")]


def landing(chance):
    """The war table: a map of hexagonal fronts spread under two crossed banners, the player's gold and the enemy's
    crimson. A square of 1920 whose subject keeps to the middle thousand, so that either layout shows it whole."""
    box = (0, 0, 1920, 1920)
    drawn = [ground(box, "#2a2050", "#120e28", "lg"), glow(960, 900, 700, "#5346bd"), embers(chance, box, 220, "#ffc845"),
             oval(960, 1330, 560, 150, "#000000", False, 0.35)]
    for pole, cloth, lean in ((760, "#ffc845", -1), (1160, "#d04a5a", 1)):
        top = (pole + lean * 230, 520)
        drawn.append(rod(f"M{pole} 1210L{top[0]} {top[1]}", STEEL, 16))
        drawn.append(dot(top[0], top[1] - 6, 18, GOLD, True))
        x, y = top[0] - lean * 10, top[1] + 30
        cloth_path = (f"M{x} {y}L{x - lean * 300} {y + 30}L{x - lean * 280} {y + 250}"
                      f"L{x - lean * 150} {y + 200}L{x - lean * 20} {y + 260}z")
        drawn.append(shape(cloth_path, cloth))
        drawn.append(patch(f"M{x - lean * 150} {y + 80}l{-lean * 50} 45 {lean * 50} 45 {lean * 50}-45z", light(cloth, 0.55)))
    drawn.append(shape("M560 1120L1360 1080L1400 1400L520 1440z", "#c8a878"))
    drawn.append(patch("M560 1120L1360 1080L1378 1240L540 1280z", "#d8bc8c"))
    for index, (x, y) in enumerate(((760, 1210), (860, 1260), (960, 1200), (1060, 1250), (1160, 1190), (960, 1310))):
        color = "#3f7fd1" if index < 3 else "#c8405a"
        drawn.append(f'<polygon points="{hexagon(x, y, 52)}" fill="{color}" opacity="0.55" stroke="#6a4a2a" stroke-width="5"/>')
    drawn.append(line("M600 1360C760 1300 900 1400 1080 1330S1300 1250 1360 1290", "#8a5a3a", 8))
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
    "ashenmarch": canvas(WIDTH, HEIGHT, BLEED, *ashenmarch(random.Random(34))),
    "veilmoor": canvas(WIDTH, HEIGHT, BLEED, *veilmoor(random.Random(35))),
    **{name: canvas(WIDTH, HEIGHT, BLEED, *draw(random.Random(36 + index)))
       for index, (name, draw) in enumerate((("front_ridge", front_ridge), ("front_river", front_river),
                                              ("front_pass", front_pass)))},
    "landing": svg(*landing(random.Random(40)), size=1920),
    "portrait_backing": svg(*backing("#4a3f9a", "#241c5a", None), size=128),
    "portrait_backing_downed": svg(*backing("#4a2a3a", "#1e1020", "#ff6474"), size=128),
}


if __name__ == "__main__":
    # The templates' offsets: from the canvas's middle, with y up.
    for index, (x, y) in enumerate(DOMAIN_TILES):
        print(f"front{index}: [{x - WIDTH // 2}, {HEIGHT // 2 - y}]")
    for name, nodes in FRONT_NODES.items():
        print(name, [[x - WIDTH // 2, HEIGHT // 2 - y] for x, y in nodes])
