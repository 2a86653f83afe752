"""The portraits of the enemies, the hazard and the supports, as layers from back to front."""
from parts import *

BONE = "#ece6d6"
GLOOM = "#8cffe0"


def fangs(y, half_width):
    left, right = 256 - half_width, 256 + half_width
    teeth = both(patch(f"M{left + 10} {y + 6}l12 26 12-20z", WHITE), patch(f"M{left + 38} {y + 12}l8 16 8-14z", WHITE))
    return shape(f"M{left} {y}Q256 {y + 26} {right} {y}Q256 {y + 100} {left} {y}z", "#5a1838") + teeth


def gloomling():
    hide = "#7f74b0"
    return [both(shape("M170 420L30 300q-16 80 10 170q30-30 56-10q20-20 50 10z", "#554a86")),
            shape("M136 520c0-90 40-140 120-140s120 50 120 140z", hide), oval(256, 500, 66, 66, light(hide), False),
            both(shape("M196 176Q140 140 160 70q24 50 80 76z", BONE), shape("M146 240L36 190q14 100 112 118z", hide),
                 patch("M134 256l-66-32q18 52 66 64z", "#d88ab8")), oval(256, 272, 132, 124, hide),
            shade("M326 172q60 36 59 100q-4 96-110 119q100-70 51-219z"), lit_eyes("#ffe14a", 256), fangs(308, 62)]


def shard_thief():
    return [body("#5c5468"), rod("M370 410L150 516", "#7a4a2c", 20), gem(300, 446, 22, "#ff5a5f"), gem(246, 472, 22, "#5cb8ff"),
            neck("#d8a888"), shape("M186 352q70 40 140 0l8 34-78 54-78-54z", "#b03040"), ears("#d8a888"), head("#d8a888", blush=False),
            shade("M176 286q80-6 160 0q-30 56-80 56t-80-56z"), eyes("#8a8aa0", INK, 14), SMIRK,
            line("M168 276L340 200", INK, 6), shape("M268 226h58q0 46-30 46t-28-46z", "#3a3050"), line("M194 268l20 26", "#a8604e", 5),
            shape("M344 176q60-10 80 40q-40 0-50-14q20 40 4 74q-36-30-34-100z", "#b03040"),
            shape("M158 206c-4-80 40-108 98-108s102 28 98 108q-98-36-196 0z", "#b03040"),
            *(dot(x, y, 7, "#f0c8b0") for x, y in ((206, 152), (252, 130), (298, 152), (252, 168)))]


def ashfang():
    fur = "#7d8098"
    return [body(dark(fur)), shape("M150 380l20 80 30-20 22 60 34-30 34 30 22-60 30 20 20-80z", light(fur)),
            both(shape("M220 140L128 40q-30 80 10 170z", fur), patch("M188 142l-50-62q-10 46 12 94z", "#ff7a3c")),
            shape("M256 116q-96 0-122 100l-44 50 36 6-26 44 50-2q30 70 106 94q76-24 106-94l50 2-26-44 36-6-44-50q-26-100-122-100z", fur),
            patch("M256 124l-26 40 26 60 26-60z", dark(fur)), lit_eyes("#ff9d21", 228),
            shape("M226 250q-34 50-34 86q10 66 64 72q54-6 64-72q0-36-34-86q-30-14-60 0z", light(fur, 0.6)), fangs(338, 50),
            shape("M228 292q28-14 56 0q-4 30-28 34q-24-4-28-34z", INK)]


def greyveil():
    """The King's voice, and the second chapter's last foe: her veil runs out into the tide that she commands."""
    robe, tide = "#77768c", "#4a6a9e"
    veil = both(shape("M176 120Q70 250 30 520h140q-30-150 26-330z", tide), line("M150 200q-54 120-82 300", GLOOM, 6),
                patch("M160 150q-60 90-90 200q40-110 96-180z", WHITE, 0.2))
    return [glow(256, 250, 250, "#5cb8ff"), veil, body(robe), patch("M232 440h48v80h-48z", "#4a3f78"), hood_back(robe),
            mantle(dark(robe), GLOOM), line("M150 496q26-20 52 0t52 0t52 0t52 0", GLOOM, 7), head(BONE, blush=False),
            both(patch("M184 226q34-8 56 24q-40 26-56-24z", INK), line("M208 268v40", "#4a3f78", 7)), lit_eyes(GLOOM),
            gem(256, 190, 20, "#4a3f78"), line("M238 312h36"), hood(robe, GLOOM)]


def rattleguard():
    rust = "#96786a"
    return [rod("M440 520V150", "#7a4a2c", 9), shape("M440 40l30 90-30 34-30-34z", STEEL), body("#3a3454"),
            both(*(rod(f"M250 {y}q-50-4-76 18", BONE, 12) for y in (416, 454, 492))), rod("M256 350v170", BONE, 18),
            pauldrons(rust, dark(rust)), shape("M200 300h112v44q-56 36-112 0z", BONE),
            shape("M162 214c0-72 42-104 94-104s94 32 94 104q4 66-38 80v22H200v-22q-42-14-38-80z", BONE),
            both(oval(213, 246, 29, 26, INK, False), glow(215, 246, 26, GLOOM), dot(215, 246, 9, GLOOM), line("M222 302v32M244 302v38", INK, 5)),
            patch("M256 268l14 24h-28z", INK), helm(rust, dark(rust, 0.1)), line("M296 108l-14 30 16 14-10 22", INK, 5)]


def rubblehulk():
    rock = "#8d8ca6"
    return [shape("M110 520l10-170h272l10 170z", dark(rock)), both(shape("M14 520l6-150 70-70 84 30 14 110-50 80z", rock),
            patch("M28 368l64-58 70 26-60 6-30 44z", "#6fb04e"), line("M90 430l30 24-10 40", INK, 5)), glow(256, 460, 60, "#5cd8ff"),
            gem(256, 460, 36, "#5cd8ff"), shape("M160 170l50-60h100l44 66 6 130-104 40-102-40z", rock),
            shade("M308 114l42 64 6 126-56 20z"), patch("M168 168l46-54h70l-24 30-40-4-20 34z", "#6fb04e"),
            patch("M170 214l86 20 86-20v52H170z", INK), lit_eyes("#5cd8ff"), shape("M146 300l50-6 20 20h80l20-20 50 6-20 76H166z", light(rock, 0.15))]


def sporeback():
    stalk = "#e8dcc0"
    return [shape("M130 520q40-130 34-290h184q-6 160 34 290z", stalk), shade("M310 240h35q-4 150 33 276h-60q10-140-8-276z"),
            both(shape("M190 290l52 18q-8 26-30 22t-22-40z", INK), dot(216, 314, 6, "#c8ff6a")), line("M216 388q40-30 80 0"),
            shape("M168 430q22 34 44 6q22 34 44 0q22 34 44 0q22 28 44-6l-6-18H174z", "#b9a0d8"), oval(256, 232, 200, 40, "#6a4a8a"),
            shape("M40 224C50 110 150 56 256 56s206 54 216 168q-216-36-432 0z", "#a24ed0"),
            *(oval(x, y, r, r * 0.7, "#dcff9a", False) for x, y, r in ((130, 164, 30), (236, 108, 36), (350, 150, 32), (258, 178, 16), (420, 190, 13))),
            *(dot(x, y, r, "#c8ff6a", opacity=0.7) for x, y, r in ((80, 320, 12), (56, 400, 8), (430, 340, 14), (456, 430, 8)))]


def wailing_wisp():
    mist = "#b6e6f2"
    return [glow(256, 260, 250, "#7fe6ff"), both(shape("M150 330Q70 330 44 250q-24 70 14 120q30 50 92 50z", dark(mist, 0.12))),
            shape("M290 40q-10 40 20 70q74 40 72 150q-6 120 30 240q-50-10-70-50q-10 40-40 60q-30-20-42-60q-20 44-56 56"
                  "q-20-24-22-60q-30 36-76 46q34-110 24-232C126 120 210 110 290 40z", mist),
            shade("M312 118q68 40 66 142q-6 120 28 234q-44-14-62-48q10-200-32-328z"),
            both(shape("M178 246q20-40 60-36q6 62-30 64q-26 0-30-28z", INK), dot(214, 244, 9, GLOOM)), oval(256, 338, 28, 46, INK)]


def morvane():
    """The Grey King, drawn larger than the rest: his collar and crown fill the frame, and the gloom burns round him."""
    skin, iron, cape = "#b9b6cc", "#565070", "#3a2a66"
    collar = both(shape("M214 372L54 96q64 4 104 70q6-60 44-92l40 250z", cape), line("M82 114q52 24 74 74M196 96q-10 70 4 150", GLOOM, 5),
                  patch("M70 108q50 8 80 64q-40-36-80-64z", WHITE, 0.15))
    spikes = both(shape("M60 420L14 310l92 60zM118 380l-20-96 64 76z", STEEL), patch("M24 324l60 44-20 6z", WHITE, 0.4))
    crown = (shape("M150 200l-34-170 64 78 22-104 36 84 18-96 18 96 36-84 22 104 64-78-34 170q-106-46-212 0z", "#8a84a8") +
             shade("M256 12l18 96 36-84 22 104 64-78-34 170q-54-24-106-24z") + line("M156 186q100-40 200 0", GLOOM, 7) +
             gem(256, 148, 26, GLOOM) + both(dot(180, 168, 9, GLOOM, True), dot(116, 32, 8, GLOOM, True), dot(178, 104, 7, GLOOM, True)))
    return [glow(256, 220, 256, "#a070ff"), glow(256, 200, 150, GLOOM), collar, long_hair("#e4e2f0"), body("#3a3454"), spikes,
            pauldrons(iron, "#a070ff"), neck(skin), mantle(cape, GLOOM), head(skin, blush=False),
            both(shade("M182 220q40-4 62 28q-16 30-52 20zM180 276l36 14-10 26z"), line("M184 212l58 24", INK, 10)),
            lit_eyes(GLOOM, 248), line("M226 312q30-14 60 0"), shape("M234 330h44l-22 66z", "#e4e2f0"), crown]


def gloomspire():
    crystal = "#7a5cd0"
    return [glow(256, 280, 230, "#a070ff"), both(shape("M200 500L76 340l4-90 80 40 90 190z", dark(crystal)), patch("M84 258l72 36 60 136z", WHITE, 0.15)),
            shape("M196 500l-24-330 84-140 84 140-24 330z", crystal), patch("M256 40v456h-56l-23-324z", WHITE, 0.2),
            shape("M196 260q60-64 120 0q-60 64-120 0z", GLOOM), oval(256, 260, 10, 28, INK, False), shape("M80 520l44-60 90 14 60-20 110 10 50 56z", "#565070")]


def wayfarers_lantern():
    return [glow(256, 280, 220, GOLD), rod("M256 50a44 44 0 1 0 1 0", "#b9793a", 10), shape("M176 190h160l24 220H152z", "#fff3a0"),
            shape("M156 196l100-80 100 80z", "#b9793a"), shape("M136 406h240v46H136z", "#b9793a"),
            shape("M256 230q80 100 0 152q-80-52 0-152z", "#ff9d21"), patch("M256 306q34 44 0 66q-34-22 0-66z", WHITE)]


def masons_hammer():
    return [glow(256, 256, 220, "#5cb8ff"), rod("M290 210L130 440", "#a9693a", 30), rod("M166 388l-36 52", "#c8393f", 34),
            shape("M232 66l208 144-80 116-208-144z", STEEL), shade("M396 184l40 27-77 110-40-27z"), gem(290, 192, 40, "#5cb8ff")]


def seers_lens():
    return [glow(256, 256, 220, "#b36cff"), rod("M300 300L420 470", "#8a5a36", 28), oval(236, 220, 150, 150, GOLD),
            oval(236, 220, 116, 116, "#cbb8ff"), patch("M170 170q40-50 100-36q-70 10-86 80z", WHITE, 0.7),
            gem(236, 220, 30, "#b36cff"), shade("M330 160q40 70 0 150q30-80 0-150z")]


def tide_charm():
    return [glow(256, 270, 220, "#5cb8ff"), rod("M256 40v120", "#c8b27a", 8), oval(256, 170, 26, 26, GOLD),
            shape("M256 190q150 60 120 190q-30 100-120 100t-120-100q-30-130 120-190z", "#3f8ad8"),
            shape("M170 340q40-40 86 0t86 0q-10 80-86 90t-86-90z", "#8ad8ff"), patch("M200 260q30-30 70-30q-50 20-60 70z", WHITE, 0.6)]


def ember_standard():
    return [glow(256, 240, 230, "#ff9d21"), rod("M150 470V60", "#7a4a2c", 22), gem(150, 56, 24, GOLD),
            shape("M162 90h250l-60 90 60 90H162z", "#c8393f"), shade("M162 230h230l20 40H162z"),
            shape("M270 120q40 50 0 110q-40-60 0-110z", "#ffd35c"), patch("M270 160q16 24 0 50q-16-26 0-50z", WHITE)]


def wanderers_compass():
    return [glow(256, 256, 220, "#52d98a"), oval(256, 256, 170, 170, "#b9793a"), oval(256, 256, 140, 140, "#f4ecd8"),
            shape("M256 130l34 126-34 126-34-126z", "#c8393f"), shape("M256 256l34 0-34 126-34-126z", STEEL),
            oval(256, 256, 18, 18, GOLD), oval(256, 70, 30, 24, "#b9793a")]


def lantern_locks():
    lanterns = [part for x in (90, 173, 256, 339, 422) for part in (
        rod(f"M{x} 70v-36", INK, 8), shape(f"M{x - 32} 78h64l10 96h-84z", "#fff3a0"), shape(f"M{x - 38} 80l38-30 38 30z", "#b9793a"),
        patch(f"M{x} 104q22 30 0 56q-22-26 0-56z", "#ff9d21"))]
    return [glow(256, 330, 220, "#a070ff"), *lanterns, shape("M150 330q0-110 106-110t106 110v30h-44v-30q0-66-62-66t-62 66v30h-44z", STEEL),
            shape("M112 350h288v150H112z", "#7a5cd0"), shade("M356 350h44v150h-44z"), oval(256, 410, 26, 26, INK, False),
            shape("M244 414h24l12 58h-48z", INK, False)]


FOES = [gloomling, shard_thief, ashfang, greyveil, rattleguard, rubblehulk, sporeback, wailing_wisp, morvane, gloomspire,
        wayfarers_lantern, masons_hammer, seers_lens, tide_charm, ember_standard, wanderers_compass, lantern_locks]
