"""The heroes' portraits, as layers from back to front."""
import math

from parts import *

FAIR, TAN, BROWN, DEEP = "#ffd9b8", "#eab484", "#b9794e", "#84523a"


def brannoch(armour=STEEL, trim=GOLD, skin=FAIR, hair="#e2702f", cloth="#c8393f", eye="#3f8ad8"):
    return [body(cloth), shape("M190 400h132l-12 120H202z", armour), gem(256, 478, 24, "#ff5a4f"),
            pauldrons(armour, trim), ears(skin), head(skin), eyes(eye, hair, 6), beard(hair),
            shape("M236 92q-6-58 44-70q44 0 62 38q-50-14-62 34z", "#e5434a"), helm(armour, trim)]


WINGS = "M160 190Q84 170 70 70q36 26 54 22q-6 22 26 30q0 24 26 30z"


def brannoch_ascended():
    return [glow(256, 250, 250, GOLD), both(shape(WINGS, WHITE)), *brannoch("#ffd86b", WHITE)]


# The ascended Warden turned to living stone by his own stance.
def brannoch_stone():
    return [glow(256, 250, 250, "#8fd0ff"), both(shape(WINGS, "#d6dde8")),
            *brannoch("#9aa3b5", "#e6ebf2", skin="#b3bcc8", hair="#6c7488", cloth="#58607a", eye="#8fd0ff")]


def ilyra(cloak="#3fae62", hair="#ffe08a", leather="#8a5a36", lining="#c9f08a"):
    return [rod("M92 500C20 380 30 230 112 130", "#a9693a", 12), line("M112 130L92 500", WHITE, 3),
            rod("M380 400l48-130", "#a9693a", 4), shape("M416 280l4-48 34-26 2 46z", "#ff6a5c"),
            body(leather), hood_back(cloak), neck(FAIR), mantle(cloak, GOLD), head(FAIR),
            eyes("#2fae74", "#c99a3c", 4, lashes=True), SMIRK, fringe(hair), hood(cloak, lining),
            *(oval(184 - 3 * i, 330 + 34 * i, 21 - 2 * i, 22, hair) for i in (3, 2, 1, 0))]


def pim(hair="#ff7fb0", tunic="#f2a23c", breeches="#4a6ac0"):
    return [both(shape("M180 170q-30-70-92-56q20 12 14 26q-34 4-44 40q28-8 40 2q-12 20-4 40q40-30 80-10z", hair)),
            body(tunic), shape("M186 440h140v80H186z", breeches), both(rod("M190 384l10 64", breeches, 18)),
            neck(TAN), ears(TAN, pointed=True), head(TAN), eyes("#8a56d8", dark(hair), -6, lashes=True), GRIN,
            both(dot(196, 274, 3, BROWN), dot(208, 282, 3, BROWN)), fringe(hair), rod("M164 160q92-30 184 0", "#7a4a2c", 14),
            both(dot(214, 142, 38, GOLD, True), dot(214, 142, 24, "#7fe6ff", True), dot(206, 134, 7, WHITE)),
            line("M424 392q8-34 36-36", "#e9d3a0", 8), dot(408, 448, 58, "#3c3a5e", True),
            line("M374 438q6-22 28-26", "#8d8ac0", 9), glow(464, 352, 34, GOLD), dot(464, 352, 11, "#fff3a0")]


def maelis():
    hair = "#41b8e8"
    return [long_hair(hair), body("#2b62c9"), line("M110 478q24-26 48 0t48 0t50 0t50 0t48 0t48 0", "#9fefff", 9),
            neck(BROWN), *(dot(x, y, 11, WHITE, True) for x, y in ((208, 384), (304, 384), (230, 404), (282, 404), (256, 412))),
            head(BROWN), eyes("#55e0e8", dark(hair, 0.4), -2, lashes=True), lips("#b23e5c"), fringe(hair),
            both(shape("M160 200c-40 70 16 110-22 200c56-34 44-110 38-160z", hair)),
            shape("M256 150l-52-50q4-30 28-26q24-30 48 0q24-4 28 26z", "#ffd7dc"), line("M256 146V74M254 146l-24-58M258 146l24-58", "#e58fa4", 4),
            dot(256, 148, 13, WHITE, True), dot(70, 300, 22, "#9fefff", opacity=0.6), dot(440, 230, 16, "#9fefff", opacity=0.6),
            dot(96, 236, 11, "#9fefff", opacity=0.6)]


def oswin():
    return [glow(256, 200, 180, "#fff0a8"), body("#f3ead2"), both(shape("M196 368l34 152h-50l-30-138z", GOLD)), neck(DEEP),
            ears(DEEP), head(DEEP), oval(222, 142, 24, 11, WHITE, False, 0.25), gem(256, 178, 15, GOLD),
            both(line("M194 246q22-20 44 0"), line("M188 216q22-14 48-4", WHITE, 11)), beard("#f4f2f8", 400),
            rod("M436 520V300q0-40-30-36", "#8a5a36", 8), glow(410, 350, 84, GOLD), line("M408 266v36"),
            shape("M382 314h54l8 74h-70z", "#fff3a0"), shape("M376 316l33-24 33 24z", "#b9793a"),
            shape("M370 386h78v14h-78z", "#b9793a"), patch("M409 330q22 30 0 46q-22-16 0-46z", "#ff9d21")]


def vesper():
    cloth = "#7c48d0"
    return [both(shape("M128 372L52 230q66 44 104 122z", STEEL), rod("M112 380l56-34", GOLD, 8)), body("#3a3060"),
            rod("M150 420l190 96", "#7a4a2c", 18), hood_back(cloth), mantle(cloth, "#5ff0c8"), head(TAN),
            eyes("#e8b030", "#d8d8f0", 12, lashes=True),
            shape("M166 270q50 6 90-6q40 12 90 6q-16 78-90 96q-74-18-90-96z", "#3a3060"),
            line("M206 306q50 20 100 0", "#584c8a", 6), fringe("#e6e4fa"), hood(cloth, "#c9a2ff")]


def rowan():
    hair = "#d9dde6"
    leaves = [shape(f"M{x} {y}q-4-36 30-38q4 34-30 38z", tone) for x, y, tone in
              ((160, 176, "#58b850"), (190, 150, "#8fd85c"), (224, 138, "#58b850"))]
    return [both(rod("M196 130Q130 100 116 30M150 100Q104 108 74 76M160 106q20-36 10-70", "#d8a868", 12)), long_hair(hair),
            body("#6b8a3a"), neck(TAN), mantle("#b9653a", "#8fd85c"), head(TAN), eyes("#58a040", "#a9adc0", -5, lashes=True),
            SMILE, both(line("M222 286q-8 10-6 22M196 262q12 6 24 4", dark(TAN), 4)), fringe(hair), both(*leaves),
            dot(244, 134, 10, "#ef4a4a", True), dot(268, 134, 10, "#ef4a4a", True), dot(256, 150, 10, "#ef4a4a", True)]


def kessa():
    return [glow(256, 190, 200, "#ff7a2c"),
            shape("M150 300C84 250 120 190 92 136q36 10 48 30q-10-70 36-116q2 40 26 44q14-58 76-82q-14 46 18 72q22-12 24-44"
                  "q48 46 44 118q26-8 44-38c20 70 14 130-46 180z", "#f0482e"),
            patch("M160 220q-10-60 16-104q14 22 40 12q10-44 36-66q6 44 50 56l20-18q36 56 30 120z", "#ffb938"),
            body("#8e2440"), both(shape("M216 350l-70 10 50 84 60 30z", GOLD)), neck(BROWN), ears(BROWN),
            both(line("M160 276a13 15 0 1 0 1 0", GOLD, 6)), head(BROWN), eyes("#ffb020", "#7a1e20", 10, lashes=True), GRIN,
            shape("M160 226c-10-84 36-126 96-126s106 42 96 126q-20-30-22-58q-22 16-50-8q-10 26-30 34q-4-22-22-32q-24 22-44 10q-6 30-24 54z", "#ff7a2c"),
            glow(420, 440, 80, GOLD), shape("M420 364q8 34 34 56q22 50-34 66q-54-14-36-62q10 8 14 6q0-40 22-66z", "#ff9d21"),
            patch("M420 424q30 36 0 50q-28-14 0-50z", "#fff3a0")]


def haldric():
    hair = "#f2c45c"
    fur = "M40 470l22-30-16-22 38-12-2-26 44 2 14-26 40 12h152l40-12 14 26 44-2-2 26 38 12-16 22 22 30-60-6-24 24-40-26H164l-40 26-24-24z"
    return [body("#46608e"), shape(fur, "#9a8a80"), both(shape("M170 180Q60 170 74 44q30 72 112 76z", "#fff0d0"),
            line("M104 136l22-22M134 160l16-34", "#c9b088", 5)), ears(FAIR), head(FAIR),
            both(patch("M176 262l56 6-2 12-50-4z", "#3f8ad8")), eyes("#58b8e8", hair, 14), beard(hair, 470),
            shape("M236 420h40v20h-40z", STEEL), helm("#8490b0", "#b9793a")]


def sabeth():
    skin, hat = "#eddcf0", "#413670"
    return [long_hair("#2f2a52"), body("#4e3f8a"),
            both(*(shape(f"M214 400Q{x} {y + 70} {x} {y}Q{x + 90} {y + 10} 214 400z", "#2f2a52") for x, y in ((52, 400), (72, 344), (112, 310)))),
            neck(skin), gem(256, 420, 24, "#7dffa8"), head(skin), eyes("#40d080", INK, 8, lashes=True), lips("#6a2a86"),
            fringe("#3b3566"), shape("M52 186q204-110 408 0q-100 22-204 4q-104 18-204-4z", hat),
            shape("M172 150q26-100 92-134q62-4 108 50q-42-14-66-4q26 40 34 88q-84 22-168 0z", hat),
            shape("M180 122q76 20 152 0l8 28q-84 22-168 0z", "#40d080"), shape("M238 124h36v42h-36z", GOLD),
            patch("M206 104q18-52 56-72q-22 32-30 76z", WHITE, 0.2)]


def quill():
    plume = "#a9764e"
    return [body("#2f6fc0"), shape("M196 380h120l-20 140h-80z", "#f6e6c8"), line("M232 470l12 12 12-12 12 12 12-12", plume, 6),
            mantle("#24509a", GOLD), both(shape("M200 130L122 62q-8 66 28 118z", dark(plume))),
            oval(256, 240, 134, 128, plume), shade("M330 138q58 36 57 102q-4 100-110 122q96-70 53-224z"),
            patch("M256 204c-40-66-116-36-112 40c4 66 66 92 112 108c46-16 108-42 112-108c4-76-72-106-112-40z", "#f6e6c8"),
            both(dot(202, 242, 32, "#ffb020", True), dot(204, 242, 16, INK), line("M202 196a46 46 0 1 0 1 0M248 238h8", GOLD, 8)),
            dot(195, 232, 7, WHITE), dot(299, 232, 7, WHITE), shape("M256 266l20 18-20 44-20-44z", "#ff9d21"),
            line("M236 140l20 18 20-18", dark(plume), 6), shape("M350 420l116-22 18 122H366z", "#c8393f"), gem(416, 462, 22, GOLD)]


def aurelle():
    hair = "#fdf3ff"
    prisms = zip(((66, 290), (84, 176), (132, 78), (380, 78), (428, 176), (446, 290)),
                 ("#ff5a5f", "#ffc845", "#52d98a", "#5cb8ff", "#b478ff", WHITE))
    return [glow(256, 230, 230, "#ffd6f6"), *(gem(x, y, 28, tone) for (x, y), tone in prisms), long_hair(hair),
            body("#f6ecff"), pauldrons(GOLD, WHITE), neck(DEEP), mantle("#d8489c", "#7fe6ff"), head(DEEP),
            eyes("#c890ff", hair, 2, lashes=True), lips("#d8489c"), fringe(hair), crown(GOLD, "#7fe6ff")]


# The hero that chance picks: a hooded figure whose face is a question mark, which stands where a hero's face does, above
# the plate that holds a card's name.
def mystery_hero(cloak="#6a4fd0"):
    return [glow(256, 230, 230, "#b8a6ff"), body(dark(cloak, 0.3)), hood_back(cloak), mantle(cloak, GOLD),
            shape("M164 212c0-72 40-104 92-104s92 32 92 104c0 78-42 132-92 132s-92-54-92-132z", INK),
            hood(cloak, GOLD), line("M220 196q0-40 36-40t36 36q0 24-36 36v22", GOLD, 26), dot(256, 300, 16, GOLD)]


# Costumes: each hero in the colours of a festival of the road.
def brannoch_ember():
    return [glow(256, 250, 230, "#ff8a3c"), *brannoch("#5a3a34", "#ff9a3c", hair="#3a2a24", cloth="#8a2a1e", eye="#ffb347")]


def ilyra_autumn():
    return ilyra(cloak="#c8642e", hair="#f2c86a", leather="#6a3e24", lining="#ffd08a")


def pim_midnight():
    return pim(hair="#b48cff", tunic="#2e3a7a", breeches="#1c2248")


COSTUMES = [brannoch_ember, ilyra_autumn, pim_midnight]


def spark(x, y, r, color):
    return shape(f"M{x} {y - r}q{r * 0.2} {r * 0.8} {r} {r}q{-r * 0.8} {r * 0.2} {-r} {r}"
                 f"q{-r * 0.2} {-r * 0.8} {-r} {-r}q{r * 0.8} {-r * 0.2} {r} {-r}z", color, False)


def rays(color, count=12, reach=300):
    """Thin wedges from the middle outwards, as from a blow of light."""
    wedges = []
    for i in range(count):
        a, b = (math.radians(360 * i / count + turn) for turn in (-5, 5))
        wedges.append(f"M256 256L{256 + reach * math.cos(a):.0f} {256 + reach * math.sin(a):.0f}"
                      f"L{256 + reach * math.cos(b):.0f} {256 + reach * math.sin(b):.0f}z")
    return patch("".join(wedges), color, 0.35)


# Each costume's hero in a blaze of special points, as the prompt that offers to spend them shows him.
def points_pose(costume):
    return [rays(GOLD), glow(256, 250, 250, GOLD), *costume(), spark(86, 120, 34, GOLD), spark(430, 96, 26, WHITE),
            spark(452, 330, 30, GOLD), spark(60, 380, 22, WHITE)]


HEROES = [brannoch, brannoch_ascended, brannoch_stone, brannoch_ember, ilyra, ilyra_autumn, pim, pim_midnight, maelis,
          oswin, vesper, rowan, kessa, haldric, sabeth, quill, aurelle, mystery_hero]
