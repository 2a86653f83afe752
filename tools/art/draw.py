#!/usr/bin/env python3
"""Writes the portraits, emblems and backgrounds into data/art/."""
from pathlib import Path

from emblems import EMBLEMS
from foes import FOES
from heroes import HEROES
from parts import svg
from places import PLACES

ART = Path(__file__).resolve().parents[2] / "data" / "art"


def write(folder, name, text):
    (ART / folder).mkdir(exist_ok=True)
    (ART / folder / f"{name}.svg").write_text(text)


for portrait in HEROES + FOES:
    write("portraits", portrait.__name__, svg(*portrait()))
for name, outline in EMBLEMS.items():
    write("emblems", name, svg(f'<path d="{outline}" fill="#ffffff" fill-rule="evenodd"/>', size=64))
for name, layers in PLACES.items():
    write("places", name, svg(*layers, size=1024))
