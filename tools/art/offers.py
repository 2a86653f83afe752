"""The store's offer art: the comic packs' covers (portrait, 384 by 512), the backgrounds of the offer cards (a square
of 1024 that each card crops) and the pictures of the bundles that feature no hero. No text: the cards write their
titles over them."""
import random

from parts import *
from places import sky, sparks


def cover(back, front, emblem):
    """A sealed comic pack: a foil wrapper with a torn top edge and the pack's emblem in a medallion."""
    wrapper = "M40 70l24-22 24 22 24-22 24 22 24-22 24 22 24-22 24 22 24-22 24 22 24-22 24 22 24-22v420H40z"
    return [f'<defs><linearGradient id="foil" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{light(back)}"/>'
            f'<stop offset="1" stop-color="{dark(back, 0.35)}"/></linearGradient></defs>',
            shape(wrapper, "url(#foil)"),
            dot(192, 190, 86, dark(back, 0.5), edge=True), dot(192, 190, 70, front), emblem,
            patch("M70 110l60-30v330l-60 30z", WHITE, 0.12)]


def star(x, y, r, color):
    points = " ".join(f"{x + (r if i % 2 == 0 else r * 0.45) * __import__('math').sin(i * 0.6283):.1f},"
                      f"{y - (r if i % 2 == 0 else r * 0.45) * __import__('math').cos(i * 0.6283):.1f}"
                      for i in range(10))
    return f'<polygon points="{points}" fill="{color}" stroke="{INK}" stroke-width="6"/>'


def wave(y, color):
    return patch(f"M122 {y}q35-30 70 0t70 0v24q-35-30-70 0t-70 0z", color)


PACK_ART = {
    "pack_standard": cover("#5346bd", "#ffb938", star(192, 190, 48, "#fff0a8")),
    "pack_heroic": cover("#cf3150", "#ffd35c", star(192, 190, 52, "#ff6474") + gem(192, 188, 18, WHITE)),
    "pack_tidefair": cover("#1a6ab0", "#9fefff", wave(170, "#1a6ab0") + wave(205, "#5cb8ff")),
    "pack_quartermaster": cover("#1c9a58", "#d7ffe8",
                                shape("M150 150h84v84h-84z", "#52d98a") + line("M150 192h84M192 150v84", INK, 6)),
}


def token(back, front):
    """A pack token, on a square of 512: a coin in the pack's colours, stamped with a little sealed pack that carries
    the pack's emblem."""
    wrapper = "M176 176l20-18 20 18 20-18 20 18 20-18 20 18 20-18 20 18v196H176z"
    return [dot(256, 256, 232, dark(back, 0.5), edge=True), dot(256, 256, 200, back, edge=True),
            dot(256, 256, 176, light(back, 0.2)), shape(wrapper, front),
            star(256, 274, 46, "#fff0a8"), patch("M96 200q40-110 150-140q-90 60-112 170z", WHITE, 0.3)]


TOKEN_ART = {
    "token_standard": token("#5346bd", "#ffb938"),
}


def backdrop(chance, top, bottom, accent, glow_at=(720, 380)):
    return [sky(top, bottom), sparks(chance, 70, WHITE, 0, 900), glow(*glow_at, 340, accent),
            patch("M0 820q256-60 512 0t512 0v204H0z", dark(bottom, 0.5))]


def rays(color):
    return "".join(patch(f"M512 1024L{x} 0h60z", color, 0.08) for x in range(-200, 1224, 180))


def vault_door(color):
    bolts = "".join(dot(512 + round(250 * __import__('math').cos(a / 4)), 470 + round(250 * __import__('math').sin(a / 4)),
                        18, light(color)) for a in range(0, 26, 3))
    return (dot(512, 470, 300, dark(color, 0.4), edge=True) + dot(512, 470, 240, color, edge=True) + bolts +
            dot(512, 470, 90, dark(color, 0.5), edge=True) + line("M452 470h120M512 410v120", light(color), 18))


def crate(x, y, scale):
    """The Quartermaster's supply crate, banded in iron and stamped with the Command Points' chevrons, in a box of 512
    placed at (x, y) and scaled."""
    wood = "#b07a44"
    return (f'<g transform="translate({x} {y}) scale({scale})">' +
            oval(270, 440, 210, 34, INK, edge=False, opacity=0.3) +
            shape("M84 210l64-70h296l-64 70z", light(wood)) + shape("M380 210l64-70v226l-64 70z", dark(wood)) +
            shape("M84 210h296v226H84z", wood) + line("M84 285h296M84 360h296", dark(wood, 0.4), 6) +
            shape("M122 210h34v226h-34zM308 210h34v226h-34z", STEEL) +
            shape("M130 140h34l-50 70h-34zM316 140h34l-50 70h-34z", STEEL) +
            dot(232, 323, 62, "#14284e", edge=True) +
            line("M200 320l32-28 32 28M200 356l32-28 32 28", "#5cb8ff", 14) + "</g>")


OFFER_ART = {
    "offer_standard": backdrop(random.Random(3), "#1c1450", "#5346bd", "#ffb938") + [rays("#ffb938")],
    "offer_tidefair": backdrop(random.Random(5), "#0e1a40", "#1a6ab0", "#9fefff", (300, 420)),
    "offer_quartermaster": backdrop(random.Random(7), "#0c2a1c", "#1c9a58", "#d7ffe8") + [rays("#52d98a")],
    "bundle_wayfarer": backdrop(random.Random(23), "#2a0e2a", "#cf3150", "#ffb938", (760, 300)) + [rays("#ffd35c")],
    "bundle_harvest": backdrop(random.Random(9), "#2a1450", "#ff8a5c", "#ffd35c", (512, 360)),
    "bundle_quartermaster": backdrop(random.Random(13), "#14284e", "#2a6aa0", "#5cb8ff", (260, 300)),
    "crate_quartermaster": [crate(-20, -100, 2)],
    "vault_ember": backdrop(random.Random(17), "#2a0e2a", "#c0304a", "#ffb938", (512, 470)) + [vault_door("#8d5a3a")],
    "vault_tide": backdrop(random.Random(19), "#0e1a40", "#2a6aa0", "#9fefff", (512, 470)) + [vault_door("#3a6a8a")],
}
