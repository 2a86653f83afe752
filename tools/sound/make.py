#!/usr/bin/env python3
"""Writes every clip and their bank into data/sound/. Needs oggenc (Debian's vorbis-tools)."""
import array
import json
import math
import subprocess
from pathlib import Path

import effects
import music
from synth import RATE

SOUND = Path(__file__).resolve().parents[2] / "data" / "sound"


def clip(name, loudness, samples, level=None):
    """Scales a clip so that its peak is `loudness`, or, given a `level`, so that its root mean square is that."""
    file = f"clips/{name.lower()}.ogg"
    (SOUND / file).parent.mkdir(parents=True, exist_ok=True)
    if level:
        loudness = level * max(map(abs, samples)) / math.sqrt(sum(sample * sample for sample in samples) / len(samples))
    scale = 32767 * min(loudness, 0.95) / max(map(abs, samples))
    subprocess.run(["oggenc", "--quiet", "--raw", "--raw-chan=1", f"--raw-rate={RATE}", "--serial=1", "-o", SOUND / file, "-"],
                   input=array.array("h", (round(sample * scale) for sample in samples)).tobytes(), check=True)
    return file


def event(name, bus, sound, **more):
    return {"path": f"event:/{name}", "bus": f"bus:/{bus}", "clip": clip(name, *sound), **more}


def button(name, sound, press):
    labels = {"Down": press, "Click": clip(name, *sound)}
    return {"path": f"event:/{name}", "bus": "bus:/SFX/UI", "parameter": "UIActionType", "labels": labels}


def main():
    press = clip("Button/Press", *effects.PRESS)
    events = [
        # The loops are matched by their average loudness, not their peaks: the battle's drums peak far above the rest.
        event("Music/Menu", "Music", (1, music.menu(), music.LEVEL), loop=True, fadeOut=1.5),
        event("Music/Battle", "Music", (1, music.battle(), music.LEVEL), loop=True, fadeOut=1.5),
        *(button(f"Button/{name}", sound, press) for name, sound in effects.BUTTONS.items()),
        *(event(f"UI/{name}", "SFX/UI", sound) for name, sound in effects.UI.items()),
        *(event(f"Battle/{name}", "SFX/gameboard", sound) for name, sound in effects.BATTLE.items()),
        event("Battle/Charged", "SFX/gameboard", effects.CHARGED, loop=True),
    ]
    (SOUND / "banks").mkdir(exist_ok=True)
    (SOUND / "banks" / "main.json").write_text("[\n" + ",\n".join(f"  {json.dumps(e)}" for e in events) + "\n]\n")


if __name__ == "__main__":
    main()
