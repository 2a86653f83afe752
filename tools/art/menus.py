"""The main menu's pictures: the featured panel's backdrop and the chapters' covers, on a square of 1024 that the
menu crops to its panels. The covers carry no titles: the menu writes those over them."""
import random

from parts import *
from emblems import EMBLEMS
from places import arches, mosaic, pines, ridge, ripples, sky, sparks, watchtower


def banner(x, y, color, trim, mark=None):
    """A hanging banner with a swallow-tail, the road's mark on every cover, carrying the place's emblem."""
    cloth = f"M{x - 70} {y}h140v260l-70-50-70 50z"
    emblem = "" if mark is None else (f'<path d="{EMBLEMS[mark]}" transform="translate({x - 44} {y + 58}) scale(1.375)" '
                                      f'fill="{trim}" fill-rule="evenodd"/>')
    return patch(cloth, color) + line(cloth, dark(color, 0.5), 6) + patch(f"M{x - 70} {y}h140v26h-140z", trim) + emblem


def rooftops(chance, y, color, window):
    """A row of gabled houses along the skyline, a few of their windows still lit."""
    roofs, lights = f"M0 1024V{y}", ""
    x = 0
    while x < 1024:
        width, height = chance.randrange(70, 130), chance.randrange(40, 120)
        roofs += f"L{x} {y - height}l{width // 2} -{height // 2 + 20}l{width // 2} {height // 2 + 20}"
        if chance.random() < 0.6:
            lights += patch(f"M{x + width // 2 - 9} {y - height + 30}h18v24h-18z", window)
        x += width
    return patch(roofs + "V1024z", color) + lights


def floating_lanterns(chance, top, bottom, color):
    """Paper lanterns adrift on dark water, each over its own trembling reflection."""
    drawn = ""
    for _ in range(9):
        x, y = chance.randrange(40, 984), chance.randrange(top, bottom)
        drawn += (glow(x, y, 40, color) + patch(f"M{x - 14} {y - 18}h28l-4 26h-20z", color) +
                  patch(f"M{x - 10} {y + 14}h20v{chance.randrange(16, 40)}h-20z", color, 0.3))
    return drawn


def pennants(y, colors):
    """A string of festival flags dipping between two poles."""
    flags = "".join(patch(f"M{x} {y + (x % 256) // 12}l24 0-12 30z", colors[i % len(colors)])
                    for i, x in enumerate(range(20, 1010, 40)))
    return line(f"M0 {y}Q512 {y + 40} 1024 {y}", "#fff0a8", 3) + flags


# The featured hero's pennant carries a star, set low on the cloth so that it stays clear of the hero drawn over it.
PENNANT_STAR = ('<path d="M32 6 40.2 23.2 59 25.7 45.3 38.8 48.7 57.5 32 48.5 15.3 57.5 18.7 38.8 5 25.7 23.8 23.2Z" '
                'transform="translate(750 414) scale(1.25)" fill="#fff0a8" stroke="#905c2f" stroke-width="5"/>')


def featured_backdrop(chance):
    """Dawn over the lowlands, where a new hero is met: the light rises behind a lone banner."""
    return [sky("#1c1450", "#c0608a"), sparks(chance, 70, WHITE, 0, 380), glow(512, 420, 320, "#ffd35c"),
            ridge(chance, 520, 220, "#3a2a78", True), ridge(chance, 640, 160, "#2a1e5c", True),
            pines(chance, 760, 200, "#1a1440"), patch("M0 760h1024v264H0z", "#120e30"),
            banner(790, 300, "#ff9d21", "#fff0a8"), PENNANT_STAR]


# The menu's tiles show a band of each cover from a little above its top third to below its middle: each place's
# subject stands in that band, beside its banner.

def cover_C1(chance):
    """The first chapter: the lowland town's rooftops at dusk, under the last watchtower's lamp."""
    return [sky("#1a1a58", "#d07a8a"), sparks(chance, 60, WHITE, 0, 260), glow(700, 250, 220, "#ffe6a0"),
            dot(700, 250, 56, "#ffe9b8"), ridge(chance, 330, 90, "#5a3c86", True),
            watchtower(860, 420, "#3a2e72", "#ffd27a"), rooftops(chance, 420, "#2a2460", "#ffd27a"),
            patch("M0 600h1024v424H0z", "#1c1c50"), mosaic(chance, 640, ("#ffb938", "#5cb8ff")),
            banner(230, 140, "#5346bd", "#ffb938", "oswin")]


def cover_C2(chance):
    """The second chapter: the drowned arcade, its steps lit from below by lanterns adrift in the flood."""
    return [sky("#0e1a40", "#2a6aa0"), sparks(chance, 40, "#9fefff", 0, 220), glow(420, 260, 200, "#b8e0ff"),
            arches(400, 170, 260, "#14284e"), patch("M0 330h1024v694H0z", "#0c1834"),
            patch("M0 330h1024v90H0z", "#2a5a9a", 0.35), ripples(chance, 340, 470, "#b8e0ff"),
            floating_lanterns(chance, 340, 440, "#ffd27a"), banner(820, 140, "#1c9a58", "#9fefff", "tide_charm")]


def cover_E1_Tidefair(chance):
    """The Tidefair: striped tents along the shore at sunset, under strings of flags, a festival the tide visits."""
    tents = "".join(patch(f"M{x} 420l80-170 80 170z", color) + patch(f"M{x + 80} 250l-24 170h48z", WHITE, 0.35)
                    for x, color in ((40, "#ff6474"), (250, "#ffb938"), (460, "#52d98a"), (670, "#5cb8ff")))
    return [sky("#2a1450", "#ff8a5c"), glow(512, 300, 240, "#ffd35c"), dot(512, 300, 70, "#ffe0a0"),
            sparks(chance, 40, WHITE, 0, 200), patch("M0 300h1024v724H0z", "#1a3a7a"),
            ripples(chance, 310, 400, "#ffe0a0"), patch("M0 400h1024v624H0z", "#e0b070"), tents,
            pennants(200, ("#ff6474", "#ffb938", "#52d98a", "#5cb8ff")), banner(910, 110, "#cf3150", "#fff0a8", "aurelle")]


def cover_V1_IronRing(chance):
    """The Iron Ring: an arena of iron posts under a red sky, where teams of other players wait."""
    posts = "".join(patch(f"M{x} {220 + abs(512 - x) // 5}h36v260h-36z", "#3a3450") +
                    patch(f"M{x - 6} {212 + abs(512 - x) // 5}h48v16h-48z", "#5a5470") for x in range(40, 1000, 96))
    return [sky("#2a0e2a", "#c0304a"), glow(512, 300, 260, "#ff6474"), sparks(chance, 50, "#ffd0a0", 0, 300),
            ridge(chance, 360, 100, "#2a1430", False), posts, line("M0 300Q512 360 1024 300", "#8d8ca6", 8),
            patch("M0 440h1024v584H0z", "#1c0c1c"), mosaic(chance, 460, ("#ff6474", "#8d8ca6")),
            banner(512, 120, "#cf3150", "#ffb938", "ilyra")]


def cover_AVA(chance):
    """The alliance war: two banners, gold and crimson, face each other over a burning ridge."""
    return [sky("#1a1040", "#a0405a"), glow(512, 400, 300, "#ff9d21"), sparks(chance, 70, "#ffd0a0", 0, 500),
            ridge(chance, 420, 160, "#2a1a48", True), patch("M0 560h1024v464H0z", "#140c2a"),
            mosaic(chance, 580, ("#ffb938", "#cf3150")), banner(300, 140, "#ffb938", "#fff0a8", "ember_standard"),
            banner(724, 140, "#cf3150", "#ffd0a0", "haldric")]


# The store button's art lies behind its icon and its name, which sit in its middle: the glow in the middle sets the
# icon off, and the featured hero's two comic packs lean out from behind it on either side, their tops clear of it.

def leaning_pack(x, angle, back, front, mark):
    """A sealed comic pack, leaning out from behind the store's icon: a torn top edge, its band and a hero's mark."""
    wrapper = "M-150 -200l30-24 30 24 30-24 30 24 30-24 30 24 30-24 30 24 30-24 30 24v440h-300z"
    mark_at = f'translate(-64 -168) scale(2)'
    drawn = (patch(wrapper, INK) + shape(wrapper, back) + patch("M-150 60h300v70h-300z", front) +
             line("M-150 60h300M-150 130h300", dark(front, 0.4), 10) + dot(0, -100, 96, dark(back, 0.45)) +
             f'<path d="{EMBLEMS[mark]}" transform="{mark_at}" fill="{front}" fill-rule="evenodd"/>' +
             patch("M-120 -180l44-20v400l-44 20z", WHITE, 0.16) + line(wrapper, INK, 22))
    return f'<g transform="translate({x} 430) rotate({angle})">{drawn}</g>'


def store_button(chance, back, front, mark):
    return [sky("#1c1450", dark(back, 0.3)), sparks(chance, 50, WHITE, 0, 700), glow(512, 360, 340, "#ffd35c"),
            "".join(patch(f"M512 360L{x} 0h70z", "#ffd35c", 0.1) for x in range(-160, 1200, 200)),
            leaning_pack(205, -14, back, front, mark), leaning_pack(819, 14, back, front, "aurelle"),
            dot(512, 360, 150, "#ffd35c", opacity=0.22)]


def store_button_rowan(chance):
    """While Rowan is featured: packs in the green and russet of the Whisperwood."""
    return store_button(chance, "#6b8a3a", "#8fd85c", "rowan")


def store_button_sabeth(chance):
    """While Sabeth is featured: packs in the violet of her hat and the green of its band."""
    return store_button(chance, "#4e3f8a", "#7dffa8", "sabeth")


MENU_ART = {picture.__name__: picture(random.Random(11))
            for picture in (featured_backdrop, cover_C1, cover_C2, cover_E1_Tidefair, cover_V1_IronRing, cover_AVA,
                            store_button_rowan, store_button_sabeth)}
