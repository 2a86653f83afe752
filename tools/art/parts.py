"""Shapes that the portraits share. A portrait is a bust on a clear square of 512, lit from the upper left."""

INK = "#221a3d"
WHITE = "#fffaf0"
GOLD = "#ffc845"
STEEL = "#b9c4de"


def mix(color, other, share):
    channels = (round(int(color[i:i + 2], 16) * (1 - share) + int(other[i:i + 2], 16) * share) for i in (1, 3, 5))
    return "#" + "".join(f"{channel:02x}" for channel in channels)


def dark(color, share=0.25):
    return mix(color, INK, share)


def light(color, share=0.35):
    return mix(color, WHITE, share)


def _paint(fill, edge, opacity):
    text = f'fill="{fill}"' + (f' stroke="{INK}" stroke-width="7"' if edge else "")
    return text + (f' opacity="{opacity}"' if opacity < 1 else "")


def shape(outline, fill, edge=True, opacity=1):
    return f'<path d="{outline}" {_paint(fill, edge, opacity)}/>'


def oval(x, y, rx, ry, fill, edge=True, opacity=1):
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" {_paint(fill, edge, opacity)}/>'


def dot(x, y, radius, fill, edge=False, opacity=1):
    return oval(x, y, radius, radius, fill, edge, opacity)


def line(outline, color=INK, width=7):
    return f'<path d="{outline}" fill="none" stroke="{color}" stroke-width="{width}"/>'


def rod(outline, color, width):
    return line(outline, INK, width + 14) + line(outline, color, width)


def patch(outline, fill, opacity=1):
    return shape(outline, fill, edge=False, opacity=opacity)


def shade(outline):
    return patch(outline, INK, 0.16)


def both(*left):
    """The left half and its mirror image."""
    half = "".join(left)
    return f'{half}<g transform="matrix(-1 0 0 1 512 0)">{half}</g>'


def gem(x, y, size, color):
    return (shape(f"M{x} {y - size}l{size * 0.75} {size}-{size * 0.75} {size}-{size * 0.75}-{size}z", color) +
            patch(f"M{x} {y - size + 6}v{size - 6}h-{size * 0.75 - 5}z", WHITE, 0.6))


def glow(x, y, radius, color):
    return "".join(dot(x, y, round(radius * share), color, opacity=0.16) for share in (1, 0.8, 0.6))


def body(color):
    return (shape("M62 520c4-92 46-134 140-156h108c94 22 136 64 140 156z", color) +
            shade("M310 368c90 22 132 62 136 148h-96c4-60-10-108-40-148z"))


def neck(skin):
    return shape("M216 310v62q40 50 80 0v-62z", dark(skin, 0.18))


def pauldrons(color, trim):
    return both(shape("M36 478c-2-76 44-120 124-114c22 30 18 70-6 100c-40-10-82-4-118 14z", color),
                line("M46 456c34-14 72-18 110-10", trim, 11), patch("M72 420q22-38 70-40q-38 16-50 42z", WHITE, 0.5))


def mantle(color, clasp):
    return (shape("M138 392q36-48 78-46q40 40 80 0q42-2 78 46q-50 58-118 62q-68-4-118-62z", color) +
            line("M182 384q30 34 62 40M330 384q-30 34-62 40", dark(color), 6) + gem(256, 434, 26, clasp))


def ears(skin, pointed=False):
    if pointed:
        return both(shape("M172 222L98 182q10 70 76 92z", skin), patch("M162 234l-40-22q12 32 42 44z", dark(skin, 0.2)))
    return both(oval(163, 248, 19, 26, skin))


def head(skin, blush=True):
    """Foes go without the rosy cheeks, which would soften them."""
    return (shape("M164 212c0-72 40-104 92-104s92 32 92 104c0 78-42 132-92 132s-92-54-92-132z", skin) +
            shade("M322 140q24 28 23 72c0 72-38 124-84 128q74-60 61-200z") +
            (both(oval(199, 282, 17, 10, "#ff6a6a", False, 0.25)) if blush else "") + line("M259 258l7 22h-14", dark(skin, 0.4), 6))


def eyes(iris, brow, frown=0, lashes=False):
    """`frown` lowers the inner ends of the brows."""
    pair = both(shape("M192 246q22-30 46 2q-24 18-46-2z", WHITE, edge=False), dot(217, 243, 12, iris),
                dot(217, 243, 6, INK), line("M190 246q24-29 49 1" + ("M194 242l-11-8" if lashes else "")),
                line(f"M190 {214 - frown // 2}q22-9 48 {frown}", brow, 9))
    return pair + dot(212, 238, 4, WHITE) + dot(290, 238, 4, WHITE)


def lit_eyes(color, y=244):
    return both(glow(214, y, 38, color), patch(f"M186 {y - 16}l54 20q-38 26-54-20z", color),
                dot(212, y + 2, 5, WHITE))


SMILE = line("M232 300q24 18 48 0")
SMIRK = line("M236 306q28 6 46-10")
GRIN = shape("M224 296h64q-6 28-32 28t-32-28z", WHITE)


def lips(color):
    return patch("M234 302q12-10 22-4q10-6 22 4q-22 24-44 0z", color) + line("M234 302q22 7 44 0", INK, 4)


def fringe(color):
    return (shape("M156 240c-18-96 30-146 102-146s116 50 98 146q-14-54-62-78q-50 44-116 40q-16 14-22 38z", color) +
            line("M194 150q22-28 60-32", light(color), 10))


def long_hair(color):
    return shape("M256 96c-96 0-122 70-118 150c2 60-32 90-22 150h280c10-60-24-90-22-150c4-80-22-150-118-150z",
                 dark(color, 0.2))


def beard(color, length=430):
    return (shape(f"M164 256q22 44 54 40h76q32 4 54-40c16 84-30 {length - 290} -92 {length - 256}"
                  f"c-62-34-108-{length - 340} -92-{length - 256}z", color) +
            line("M216 346q4 26 18 44M296 346q-4 26-18 44", dark(color), 6) + shape("M236 314q20 22 40 0z", "#7a2438") +
            both(shape("M256 286q-42-12-60 32q40 6 60-14z", light(color, 0.2))))


def hood_back(color):
    return shape("M256 46c-78 34-134 110-134 216c0 66 40 110 134 130c94-20 134-64 134-130c0-106-56-182-134-216z",
                 dark(color, 0.4))


def hood(color, trim):
    return (shape("M256 46c-78 34-134 110-134 216c0 46 18 80 60 104c-40-84-24-178 74-218c98 40 114 134 74 218"
                  "c42-24 60-58 60-104c0-106-56-182-134-216z", color) +
            line("M166 330c-24-78-2-160 90-196c92 36 114 118 90 196", trim, 7) +
            patch("M236 70q-66 44-88 124q34-76 92-102z", WHITE, 0.25))


def helm(color, trim):
    return (shape("M154 206c0-84 44-122 102-122s102 38 102 122z", color) + shade("M290 92q62 24 64 110h-44q4-66-20-110z") +
            patch("M180 166q10-48 54-62q-30 28-34 62z", WHITE, 0.55) + shape("M148 182h216v32h-92l-16 40-16-40h-92z", trim) +
            both(dot(172, 198, 5, INK), dot(210, 198, 5, INK)))


def crown(color, jewel):
    return (shape("M170 158l-22-92 58 42 50-84 50 84 58-42-22 92q-86-24-172 0z", color) +
            shade("M256 30l48 82 54-38-19 80q-40-12-83-12z") + gem(256, 104, 22, jewel))


def svg(*layers, size=512):
    opening = f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {size} {size}" width="{size}" height="{size}">'
    return "\n".join([opening, '<g stroke-linecap="round" stroke-linejoin="round">', *layers, "</g>", "</svg>", ""])
