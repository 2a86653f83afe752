"""The main menu's pictures: the featured panel's backdrop and the chapters' covers, on a square of 1024 that the
menu crops to its panels. The covers carry no titles: the menu writes those over them."""
import random

from parts import *
from places import arches, mosaic, pines, ridge, sky, sparks


def banner(x, y, color, trim):
    """A hanging banner with a swallow-tail, the road's mark on every cover."""
    cloth = f"M{x - 70} {y}h140v260l-70-50-70 50z"
    return patch(cloth, color) + line(cloth, dark(color, 0.5), 6) + patch(f"M{x - 70} {y}h140v26h-140z", trim)


def featured_backdrop(chance):
    """Dawn over the lowlands, where a new hero is met: the light rises behind a lone banner."""
    return [sky("#1c1450", "#c0608a"), sparks(chance, 70, WHITE, 0, 380), glow(512, 420, 320, "#ffd35c"),
            ridge(chance, 520, 220, "#3a2a78", True), ridge(chance, 640, 160, "#2a1e5c", True),
            pines(chance, 760, 200, "#1a1440"), patch("M0 760h1024v264H0z", "#120e30"),
            banner(790, 300, "#ff9d21", "#fff0a8")]


def cover_C1(chance):
    """The first chapter: the city's rooftops under the last watchtower's lamp."""
    return [sky("#1a1a58", "#5a7ad8"), sparks(chance, 60, WHITE, 0, 360), glow(700, 300, 200, "#ffe6a0"),
            arches(620, 180, 320, "#2a2a6e"), patch("M0 620h1024v404H0z", "#1c1c50"),
            mosaic(chance, 660, ("#ffb938", "#5cb8ff")), banner(260, 180, "#5346bd", "#ffb938")]


def cover_C2(chance):
    """The second chapter: the drowned steps, lit from below by lanterns in the water."""
    return [sky("#0e1a40", "#2a6aa0"), sparks(chance, 40, "#9fefff", 0, 300), glow(512, 700, 300, "#5cb8ff"),
            arches(560, 220, 380, "#14284e"), patch("M0 560h1024v464H0z", "#0c1834"),
            mosaic(chance, 600, ("#56b2fb", "#9fefff")), banner(760, 160, "#1c9a58", "#9fefff")]


def cover_E1_Tidefair(chance):
    """The Tidefair: tents along the shore at sunset, a festival that the tide visits."""
    tents = "".join(patch(f"M{x} 700l90-160 90 160z", color) for x, color in
                    ((120, "#ff6474"), (330, "#ffb938"), (540, "#52d98a"), (750, "#5cb8ff")))
    return [sky("#2a1450", "#ff8a5c"), glow(512, 520, 260, "#ffd35c"), sparks(chance, 40, WHITE, 0, 300),
            patch("M0 560h1024v464H0z", "#1a3a7a"), patch("M0 700h1024v324H0z", "#e0b070"), tents,
            banner(900, 120, "#cf3150", "#fff0a8")]


def cover_V1_IronRing(chance):
    """The Iron Ring: an arena of iron posts under a red sky, where teams of other players wait."""
    posts = "".join(patch(f"M{x} {420 + abs(512 - x) // 6}h36v300h-36z", "#3a3450") for x in range(80, 1000, 110))
    return [sky("#2a0e2a", "#c0304a"), glow(512, 380, 260, "#ff6474"), sparks(chance, 50, "#ffd0a0", 0, 400),
            ridge(chance, 560, 120, "#2a1430", False), posts, patch("M0 720h1024v304H0z", "#1c0c1c"),
            mosaic(chance, 740, ("#ff6474", "#8d8ca6")), banner(512, 120, "#cf3150", "#ffb938")]


def cover_AVA(chance):
    """The alliance war: two banners, gold and crimson, face each other over a burning ridge."""
    return [sky("#1a1040", "#a0405a"), glow(512, 460, 300, "#ff9d21"), sparks(chance, 70, "#ffd0a0", 0, 500),
            ridge(chance, 600, 160, "#2a1a48", True), patch("M0 700h1024v324H0z", "#140c2a"),
            mosaic(chance, 720, ("#ffb938", "#cf3150")), banner(300, 140, "#ffb938", "#fff0a8"),
            banner(724, 140, "#cf3150", "#ffd0a0")]


MENU_ART = {picture.__name__: picture(random.Random(11))
            for picture in (featured_backdrop, cover_C1, cover_C2, cover_E1_Tidefair, cover_V1_IronRing, cover_AVA)}
