"""The short sounds, by event name: each with its loudness from 0 to 1. They are in the music's key."""
from synth import *


def together(*sounds):
    return mixed(*((0, 1, sound) for sound in sounds))


def chime(*notes, step=0.06):
    return hall(run(bell, notes, step, 0.45), 0.2)


def thump(weight):
    return together(glide(58, 30, 0.2 * weight), hiss(88, 55, 0.16 * weight))


def fanfare(notes, chord, step):
    held = [(len(notes) * step, 0.6, horn(note, 1.1)) for note in chord]
    return hall(mixed((0, 1, run(horn, notes, step, step * 0.8)), *held))


BUTTONS = {
    "Click": (0.4, glide(72, 81, 0.07)),
    "Confirm": (0.45, chime(77, 84)),
    "Back": (0.4, glide(77, 65, 0.1)),
    "Refuse": (0.4, run(harp, (50, 49), 0.09, 0.14)),
    "Coins": (0.4, chime(89, 93, 96, step=0.04)),
}
PRESS = (0.25, glide(67, 60, 0.04))

UI = {
    "Open": (0.25, hiss(72, 100, 0.2, 0.09)),
    "Close": (0.25, hiss(98, 70, 0.18, 0.05)),
    "Tick": (0.3, bell(84, 0.1)),
    "Reward": (0.55, chime(77, 81, 84, 89, 93)),
}

BATTLE = {
    "Select": (0.3, bell(81, 0.14)),
    "Swap": (0.3, hiss(80, 98, 0.14, 0.05)),
    "BadSwap": BUTTONS["Refuse"],
    "Drop": (0.22, glide(60, 48, 0.06)),
    "Shatter": (0.4, together(hiss(116, 100, 0.2), run(bell, (96, 101, 98), 0.025, 0.14))),
    "Shuffle": (0.4, run(lambda note, seconds: hiss(note, note + 12, seconds, 0.03), (78, 84, 80, 88, 84, 92), 0.07, 0.12)),
    **{f"Match{step}": (0.45, together(chime(note, note + 7, step=0.04), hiss(112, 100, 0.08)))
       for step, note in enumerate((74, 77, 79, 81, 84, 86), 1)},
    "MatchFour": (0.55, together(chime(74, 77, 81, 86, step=0.05), hiss(84, 112, 0.4, 0.08))),
    "MatchFive": (0.65, together(chime(74, 77, 81, 86, 89, 93, 98, step=0.055), horn(62, 0.5))),
    "Hit": (0.55, thump(1)),
    "HeavyHit": (0.8, hall(thump(2), 0.2)),
    "Block": (0.45, together(bell(69, 0.3), bell(75, 0.2), hiss(104, 96, 0.07))),
    "Heal": (0.45, hall(run(harp, (69, 72, 77, 81, 84), 0.07, 0.6))),
    "Stun": (0.4, run(bell, (88, 85, 88, 85, 82), 0.07, 0.2)),
    "Downed": (0.7, hall(together(thump(2), glide(69, 38, 0.7)))),
    "Gain": (0.2, bell(93, 0.16)),
    "AbilityReady": (0.45, chime(81, 86, 93, step=0.08)),
    "Ability": (0.65, hall(together(hiss(66, 110, 0.55, 0.3), glide(50, 74, 0.6), run(bell, (74, 81, 86), 0.12, 0.5)))),
    "Place": (0.45, together(glide(55, 67, 0.12), bell(79, 0.2))),
    "Explode": (0.85, hall(together(thump(3), hiss(76, 40, 0.8)))),
    "Freeze": (0.4, hall(run(bell, (105, 100, 103, 98), 0.04, 0.25))),
    "Wave": (0.55, fanfare((57, 62), (62, 69), 0.16)),
    "Victory": (0.7, fanfare((65, 69, 72, 69), (65, 69, 72, 77), 0.15)),
    "Defeat": (0.55, fanfare((69, 67, 65), (50, 57, 62), 0.32)),
}

# Two whole seconds of whole-hertz tones, so that it loops without a seam.
CHARGED = (0.1, [math.sin(2 * math.pi * 294 * i / RATE) + math.sin(2 * math.pi * 297 * i / RATE) for i in range(2 * RATE)])
