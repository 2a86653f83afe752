"""A small synthesiser. A sound is a list of samples; pitches are MIDI note numbers and times are seconds."""
import functools
import math
import random

RATE = 32000


def hertz(note):
    return 440 * 2 ** ((note - 69) / 12)


def shaped(samples, attack, decay, release=0.02):
    """Fades in, dies away by `decay` each second, and ends without a click."""
    count = len(samples)
    return [sample * min(1, i / (attack * RATE), (count - i) / (release * RATE)) * math.exp(-decay * i / RATE)
            for i, sample in enumerate(samples)]


def mixed(*parts, loop=None):
    """Each part is (start, gain, sound). With `loop`, what rings past that time comes round to the beginning."""
    length = round(loop * RATE) if loop else max(int(start * RATE) + len(sound) for start, _, sound in parts)
    total = [0.0] * length
    for start, gain, sound in parts:
        for i, sample in enumerate(sound, int(start * RATE)):
            total[i % length] += gain * sample
    return total


def hall(sound, wet=0.3, loop=None):
    echoes = [(delay, wet * 0.72 ** i, sound) for i, delay in enumerate((0.061, 0.113, 0.197, 0.283, 0.409))]
    return mixed((0, 1, sound), *echoes, loop=loop)


def partials(note, seconds, overtones, vibrato=0):
    """Each overtone is (ratio, gain, decay)."""
    step = 2 * math.pi * hertz(note) / RATE
    samples = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        phase = step * (i + vibrato * min(1, 3 * t) * math.sin(32 * t))
        samples.append(sum(gain * math.exp(-decay * t) * math.sin(ratio * phase) for ratio, gain, decay in overtones))
    return samples


@functools.cache
def bell(note, seconds=0.5):
    return shaped(partials(note, seconds, ((1, 1, 0), (2, 0.3, 6), (4.01, 0.2, 16))), 0.002, 5 / seconds)


@functools.cache
def harp(note, seconds=1.2):
    return shaped(partials(note, seconds, [(n, 1 / n ** 1.4, 2.5 * n) for n in range(1, 6)]), 0.004, 1.5 / seconds, 0.1)


@functools.cache
def flute(note, seconds):
    return shaped(partials(note, seconds + 0.1, ((1, 1, 0), (2, 0.25, 0), (3, 0.1, 0)), vibrato=5), 0.06, 0.4, 0.16)


@functools.cache
def horn(note, seconds):
    return shaped(partials(note, seconds + 0.06, [(n, 0.8 / n, 0.35 * n) for n in range(1, 8)], vibrato=3), 0.03, 0.5, 0.09)


@functools.cache
def strings(note, seconds):
    overtones = [(n * detune, 0.5 / n ** 1.5, 0) for n in (1, 2, 3) for detune in (0.998, 1.002)]
    return shaped(partials(note, seconds + 0.4, overtones), 0.4, 0.1, 0.6)


@functools.cache
def glide(start, end, seconds):
    samples, phase, count = [], 0, int(seconds * RATE)
    for i in range(count):
        phase += 2 * math.pi * hertz(start + (end - start) * math.sqrt(i / count)) / RATE
        samples.append(math.sin(phase))
    return shaped(samples, 0.002, 4 / seconds)


@functools.cache
def hiss(start, end, seconds, attack=0.002):
    """Noise, filtered to a band that moves between two pitches."""
    chance, samples, low, band, count = random.Random(1), [], 0, 0, int(seconds * RATE)
    for i in range(count):
        tuning = min(0.9, 2 * math.pi * hertz(start + (end - start) * i / count) / RATE)
        band += tuning * (chance.uniform(-1, 1) - low - band)
        low += tuning * band
        samples.append(band * 0.6 / math.sqrt(tuning))
    return shaped(samples, attack, 4 / seconds)


def run(instrument, notes, step, seconds):
    return mixed(*((i * step, 1, instrument(note, seconds)) for i, note in enumerate(notes)))
