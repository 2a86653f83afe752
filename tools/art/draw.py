#!/usr/bin/env python3
"""Writes the portraits, special-points poses, emblems, icons, backgrounds, chapter maps and tiles into data/art/, or
into the folder given.

usage: draw.py [FOLDER]
"""
import sys
from pathlib import Path

from currency_icons import CURRENCY_ICONS
from emblems import EMBLEMS
from event_icons import EVENT_ICONS
from foes import FOES
from heroes import COSTUMES, HEROES, points_pose
from icons import ICONS
from maps import MAPS
from menus import MENU_ART
from offers import OFFER_ART, PACK_ART, TOKEN_ART
from particles import PARTICLES
from parts import svg
from places import PLACES
from shards import SHARDS
from tiles import TILES
from war import WAR_ART

if len(sys.argv) > 2 or (len(sys.argv) == 2 and sys.argv[1].startswith("-")):
    # An option, or a second folder, would otherwise become a folder of that name filled with every picture.
    print(__doc__.strip(), file=sys.stderr)
    sys.exit(0 if sys.argv[1:] in (["-h"], ["--help"]) else 2)
ART = Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "data" / "art"


def write(folder, name, text):
    file = ART / folder / f"{name}.svg"
    file.parent.mkdir(parents=True, exist_ok=True)
    file.write_text(text)


for portrait in HEROES + FOES:
    write("portraits", portrait.__name__, svg(*portrait()))
for costume in COSTUMES:
    write("poses", costume.__name__, svg(*points_pose(costume)))
for name, layers in SHARDS.items():
    write("shards", name, svg(*layers))
for name, outline in EMBLEMS.items():
    write("emblems", name, svg(f'<path d="{outline}" fill="#ffffff" fill-rule="evenodd"/>', size=64))
for name, layers in ICONS.items():
    write("icons", name, svg(*layers, size=64))
for name, layers in CURRENCY_ICONS.items():
    write("icons", name, svg(*layers, size=64))
for name, layers in EVENT_ICONS.items():
    write("icons", name, svg(*layers, size=64))
for name, layers in PLACES.items():
    write("places", name, svg(*layers, size=1024))
for name, text in MAPS.items():
    write("maps", name, text)
for name, layers in MENU_ART.items():
    write("menus", name, svg(*layers, size=1024))
for name, layers in TILES.items():
    write("tiles", name, svg(*layers, size=128))
for name, layers in PARTICLES.items():
    write("fx", name, svg(*layers, size=128))
for name, layers in PACK_ART.items():
    write("store", name, svg(*layers, size=384).replace('viewBox="0 0 384 384" width="384" height="384"',
                                                        'viewBox="0 0 384 512" width="384" height="512"'))
for name, layers in TOKEN_ART.items():
    write("store", name, svg(*layers, size=512))
for name, layers in OFFER_ART.items():
    write("store", name, svg(*layers, size=1024))
for name, text in WAR_ART.items():
    write("war", name, text)
