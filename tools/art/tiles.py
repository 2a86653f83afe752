"""The board's pictures, on a square of 128: a gem of its own shape for each colour, badges and overlays."""
import math

from parts import *


def corners(count, radius, turn=0, inner=None, y=64):
    """A regular polygon, or with `inner` a star, with a corner straight up before the turn in degrees."""
    radii = [radius, inner] * count if inner else [radius] * count
    angles = (math.radians(turn + 360 * i / len(radii)) for i in range(len(radii)))
    return [(64 + r * math.sin(a), y - r * math.cos(a)) for r, a in zip(radii, angles)]


def outline_of(points):
    return "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in points) + "z"


# Colour, corners, and the centre of the top facet.
GEMS = {
    "white": ("#ffe27a", corners(5, 56, inner=35, y=68), 68),
    "red": ("#f5404e", [(64, 9), (115, 64), (64, 119), (13, 64)], 64),
    "blue": ("#2f9cff", corners(10, 52, 18), 64),
    "green": ("#35c95f", [(27, 17), (101, 17), (111, 27), (111, 101), (101, 111), (27, 111), (17, 101), (17, 27)], 64),
    "purple": ("#b450f2", [(10, 28), (18, 17), (110, 17), (118, 28), (71, 114), (57, 114)], 53),
    "black": ("#575d7e", corners(6, 55), 64),
    "auxiliary": ("#ff9ad0", corners(8, 55, 22.5, inner=44), 64),
    "blank": ("#9a97a8", [(24, 26), (70, 14), (108, 32), (112, 90), (80, 112), (22, 102), (14, 62)], 64),
}


def cut_gem(color, points, centre_y, facet_colors=None):
    top = [(64 + (x - 64) * 0.6, centre_y + (y - centre_y) * 0.6) for x, y in points]
    rim = outline_of(points)
    layers = [f'<g transform="translate(0 3)">{line(rim, "#0a0724", 9)}</g>', line(rim, dark(color, 0.45), 9), patch(rim, color)]
    for i, (a, b) in enumerate(zip(points, points[1:] + points[:1])):
        # How squarely the facet faces the light at the upper left.
        lit = (0.5 * (a[1] - b[1]) + 0.87 * (b[0] - a[0])) / math.dist(a, b)
        base = facet_colors[i % len(facet_colors)] if facet_colors else color
        tone = light(base, 0.5 * lit) if lit > 0 else dark(base, -0.38 * lit)
        layers.append(patch(outline_of([a, b, top[(i + 1) % len(top)], top[i]]), tone))
    layers.append(f'<defs><linearGradient id="top" x1="0" y1="0" x2="0.5" y2="1"><stop offset="0" stop-color="{light(color, 0.3)}"/>'
                  f'<stop offset="1" stop-color="{color}"/></linearGradient></defs>')
    return [*layers, patch(outline_of(top), "url(#top)"), oval(53, centre_y - 14, 6, 3.5, WHITE, False, 0.8)]


# The badges' marks, on a square of 64 with holes by even-odd.
_ARROWS_ACROSS = "M2 32l18-16v11h24V16l18 16-18 16V37H20v11z"
_HOURGLASS = "M14 6h36v7q0 13-13 19q13 6 13 19v7H14v-7q0-13 13-19Q14 26 14 13zM32 40q-10 4-10 12h20q0-8-10-12z"
_TWINS = "M8 8h32v12H20v20H8zM25 25h31v31H25z"
_TENDRIL = "M14 58Q10 34 28 26q12-8 2-14q-6-2-10 2Q26 0 42 8q16 14-2 30q-6 8 0 20z"
_SPARK = "M32 2l8 22 22 8-22 8-8 22-8-22-22-8 22-8z"
_WEB = "M29 2h6v24l21-12 3 5-21 13 21 13-3 5-21-12v24h-6V38L8 50l-3-5 21-13L5 19l3-5 21 12z"
TEAM_MARKS = {
    "sword": "M58 6l-3 16-24 22-11-11L42 9zM14 30l20 20-5 5-6-6-10 10-8-8 10-10-6-6z",
    "shield": "M32 4l24 9v17q0 20-24 30Q8 50 8 30V13z",
    "skull": _HOURGLASS,
    "fist": "M32 4Q54 30 54 40a22 20 0 0 1-44 0Q10 30 32 4z",
    "invisible": "M32 6q22 0 22 26v26l-11-8-11 8-11-8-11 8V32Q10 6 32 6zM23 22a5 5 0 1 0 .1 0zM41 22a5 5 0 1 0 .1 0z",
    "trap": "M4 28Q8 6 32 6t28 22l-9-8-6 9-7-10-6 10-6-10-7 10-6-9zM4 36q4 22 28 22t28-22l-9 8-6-9-7 10-6-10-6 10-7-10-6 9z",
    "black_hole": "M32 5a27 27 0 1 0 .1 0zM32 14a18 18 0 1 0 .1 0zM32 22a10 10 0 1 0 .1 0z",
    "motivation": "M12 4h6v56h-6zM22 7h34L46 21l10 14H22z",
    "gun": "M60 4l-6 28-8-8-30 32-8-8 32-30-8-8z",
    "eye": "M2 32Q32 0 62 32Q32 64 2 32zM32 21a11 11 0 1 0 .1 0z",
    "repeater": "M50 12l8-6v24H34l9-10a17 17 0 1 0 4 20l9 4a27 27 0 1 1-6-32z",
    **{f"dupe_{color}": _TWINS for color in ("white", "blue", "black", "red", "green", "purple")},
    "hot_potato": "M38 20l5-5 7 7-5 5a21 21 0 1 1-7-7zM54 2l2 6 6 2-6 2-2 6-2-6-6-2 6-2z",
    "tentacle_thrash": _TENDRIL + "M48 36l12-4-8 10 8 8-13-2z",
    "minion": "M32 6a12 12 0 1 0 .1 0zM10 58q0-25 22-25t22 25z",
}
NEUTRAL_MARKS = {
    "web": _WEB,
    "countdown_horizontal": _ARROWS_ACROSS,
    "countdown_vertical": "M32 2l16 18H37v24h11L32 62 16 44h11V20H16z",
    "countdown_bidirectional": "M32 0l12 14h-8v14h14v-8l14 12-14 12v-8H36v14h8L32 64 20 50h8V36H14v8L0 32l14-12v8h14V14h-8z",
    "charged": "M40 2L12 36h16l-5 26 29-36H35z",
    "target": "M32 4a28 28 0 1 0 .1 0zM32 11a21 21 0 1 0 .1 0zM29 14h6v15h15v6H35v15h-6V35H14v-6h15z",
    "cosmic": _SPARK,
    "gauntlet": "M10 16h9v-6h9V7h9v3h9v18l10-4 3 8-15 14H16l-6-10zM16 50h28v9H16z",
    "tentacle": _TENDRIL,
    "abyss": "M4 8h56L32 60zM22 19l10 19 10-19z",
    "drama": "M8 8q24 8 48 0q2 44-24 52Q6 52 8 8zM16 24l12 4-8 4zM48 24l-12 4 8 4zM20 40q12 16 24 0z",
    "brain": "M30 8Q14 4 12 18Q0 26 7 38q0 20 23 18zM34 8q16-4 18 10q12 8 5 20q0 20-23 18z",
    **{f"omen_{name}": "".join(f"M{32 - 7 * count + 14 * i + 2} 10h10v44h-10z" for i in range(count))
       for count, name in enumerate(("one", "two", "three", "four"), 1)},
    "skull_neutral": _HOURGLASS,
}


def badge(name, mark, side):
    """Ours are round and green, the enemy's spiked and red, nobody's square and gold."""
    ring, plate = {"player": ("#7dffb0", "M64 37a27 27 0 1 0 .1 0z"),
                   "enemy": ("#ff5a6a", outline_of(corners(8, 33, inner=27))),
                   "neutral": (GOLD, "M48 39h32l9 9v32l-9 9H48l-9-9V48z")}[side]
    ink = light(GEMS[name[5:]][0], 0.2) if name.startswith("dupe_") else WHITE
    return [line(plate, INK, 10), patch(plate, INK), line(plate, ring, 4.5),
            f'<path transform="translate(45.4 45.4) scale(0.58)" d="{mark}" fill="{ink}" fill-rule="evenodd"/>']


def halo(points):
    return [line(outline_of(points), WHITE, 16).replace("/>", ' opacity="0.3"/>'), line(outline_of(points), WHITE, 6)]


def ring(outline, color, width=5):
    return line(outline, INK, width + 4) + line(outline, color, width)


_CELL = "M22 6h84q16 0 16 16v84q0 16-16 16H22q-16 0-16-16V22Q6 6 22 6z"
_BRACKETS = "M8 38V8h30M90 8h30v30M120 90v30H90M38 120H8V90"
FROZEN = {
    "web": [ring("M64 6v116M6 64h116M18 18l92 92M110 18l-92 92" + outline_of(corners(8, 46)) + outline_of(corners(8, 24)), WHITE, 2)],
    "ice": [patch(_CELL, "#bfefff", 0.55), line(_CELL, "#eafcff", 4), line("M20 52l32-32M22 72l50-50M84 108l24-24", WHITE, 5)],
    "force_bubble": [dot(64, 64, 60, "#8cd8ff", opacity=0.35), line("M64 4a60 60 0 1 0 .1 0z", "#d8f4ff", 4), line("M22 54q6-26 32-32", WHITE, 7)],
    "speed": [ring("M12 30h44M4 52h30M10 98h52M78 24l40 40-40 40", "#fff3a0")],
    "magnet": [ring("M16 26v38a48 48 0 0 0 96 0V26", "#ff5a5f", 12), ring("M16 14v14M112 14v14", WHITE, 12)],
    "fortify": [ring(_CELL, STEEL, 6), *(dot(x, y, 7, GOLD) for x in (13, 115) for y in (13, 115))],
    "dupe": [ring("M6 90V6h84", "#8cffe0"), ring("M122 38v84H38", "#8cffe0")],
    "swarm": [oval(x - 5, y - 7, 6, 4, WHITE, False, 0.8) + oval(x, y, 11, 8, INK, False) + oval(x, y, 3, 7, GOLD, False)
              for x, y in ((28, 30), (88, 22), (106, 66), (24, 88), (72, 106), (62, 58))],
    "locked": [ring("M10 10l108 108M118 10L10 118", STEEL, 7), ring("M52 60V50a12 12 0 0 1 24 0v10", STEEL, 6),
               shape("M42 58h44v34H42z", GOLD), line("M64 70v10")],
    "enigma": [patch(_CELL, "#3a2a66"), line(_CELL, "#a070ff", 4), line("M46 48q2-20 20-20q20 2 16 22q-4 8-18 16v10M64 98v1", WHITE, 11)],
}

_BURST = corners(8, 59, inner=38)
TILES = {
    **{name: cut_gem(*gem_) for name, gem_ in GEMS.items()},
    "crit": cut_gem(WHITE, _BURST, 64, ["#ff5a5f", "#ff9d21", "#ffe14a", "#52d98a", "#3fd8e8", "#3f8aff", "#b478ff", "#ff7fd0"]),
    **{f"selected/{name}": halo(GEMS[name][1]) for name in ("white", "red", "blue", "green", "purple", "black")},
    "selected/other": halo(corners(16, 55)),
    "prompt_refused": [patch(_CELL, "#0a0724", 0.68)],
    "prompt_chosen": [ring(_BRACKETS, GOLD, 8)],
    **{f"{side}/{name}": badge(name, mark, side) for side in ("player", "enemy") for name, mark in TEAM_MARKS.items()},
    **{f"neutral/{name}": badge(name, mark, "neutral") for name, mark in NEUTRAL_MARKS.items()},
    **{f"frozen/{name}": layers for name, layers in FROZEN.items()},
}
