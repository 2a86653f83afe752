"""The two loops. A tune is written as note:beats, bar by bar, and each is played twice over its chords."""
from synth import *

# The loudness, as a root mean square, that both loops are scaled to.
LEVEL = 0.11


def seamless(sound):
    """A loop whose tail has come round to its start already joins itself without a step; so that its first play also
    starts from silence, it begins at the zero crossing nearest its start, a few milliseconds on."""
    start = next(i for i in range(1, len(sound)) if sound[i - 1] <= 0 < sound[i])
    if abs(sound[start - 1]) < abs(sound[start]):
        start -= 1
    return sound[start:] + sound[:start]

CHORDS = {"Dm": (50, 53, 57), "Bb": (46, 50, 53), "F": (53, 57, 60), "C": (48, 52, 55), "Gm": (43, 46, 50), "A": (45, 49, 52)}


def melody(text, instrument, beat, start, gain, shift=0):
    for word in text.replace("|", " ").split():
        note, beats = word.split(":")
        yield start, gain, instrument(int(note) + shift, float(beats) * beat)
        start += float(beats) * beat


def menu():
    beat = 60 / 88
    tune = ("72:2 69:1 72:1 | 74:1.5 72:.5 67:2 | 69:1 72:1 74:1 77:1 | 74:4 | "
            "77:2 76:1 72:1 | 74:1.5 70:.5 67:2 | 70:1 74:1 72:1 69:1 | 67:4")
    parts = [*melody(tune, lambda note, _: bell(note, 1.6), beat, 0, 0.55), *melody(tune, flute, beat, 32 * beat, 0.42)]
    for bar, name in enumerate(2 * "F C Dm Bb F Gm Bb C".split()):
        root, third, fifth = CHORDS[name]
        start = 4 * bar * beat
        parts += [(start, 0.2, strings(note, 4 * beat)) for note in (root, third + 12, fifth)]
        arpeggio = (root, fifth, root + 12, third + 12, fifth + 12, third + 12, root + 12, fifth)
        parts += [(start + i * beat / 2, 0.26, harp(note)) for i, note in enumerate(arpeggio)]
    return seamless(hall(mixed(*parts, loop=64 * beat), 0.35, loop=64 * beat))


def battle():
    beat = 60 / 120
    tune = ("62:1.5 69:.5 69:2 | 70:1 69:.5 67:.5 65:2 | 69:1.5 72:.5 72:1 69:1 | 67:4 | "
            "62:1.5 69:.5 74:2 | 74:1 72:.5 70:.5 67:2 | 65:1 67:1 70:1 74:1 | 73:2 69:2")
    parts = [*melody(tune, horn, beat, 0, 0.4), *melody(tune, horn, beat, 32 * beat, 0.3), *melody(tune, flute, beat, 32 * beat, 0.25, 12)]
    for bar, name in enumerate(2 * "Dm Bb F C Dm Gm Bb A".split()):
        root, third, fifth = CHORDS[name]
        start = 4 * bar * beat
        parts += [(start, 0.15, strings(note, 4 * beat)) for note in (root + 12, third + 12, fifth)]
        for i, note in enumerate((root, root, fifth, root, root + 12, root, fifth, third)):
            parts += [(start + i * beat / 2, 0.34, harp(note, 0.3)), (start + i * beat / 2, 0.03, hiss(118, 118, 0.05))]
        parts += [(start + at * beat, 0.7, glide(52, 31, 0.3)) for at in (0, 1.5, 2)]
        parts += [(start + at * beat, 0.2, hiss(92, 80, 0.16)) for at in ((1, 3, 3.5, 3.75) if bar % 4 == 3 else (1, 3))]
    return seamless(hall(mixed(*parts, loop=64 * beat), 0.22, loop=64 * beat))
