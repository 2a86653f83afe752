"""Draws the art with tools/art/draw.py into an empty folder and compares every picture it writes with the one shipped
in data/art/: a picture mended by hand, or a drawing changed without drawing the art again, fails with the names of the
pictures that differ; and that an option is not taken for the folder.

usage: generated_art_test.py
"""
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SHIPPED = ROOT / "data" / "art"

with tempfile.TemporaryDirectory() as folder:
    drawn = Path(folder)
    subprocess.run([sys.executable, str(ROOT / "tools" / "art" / "draw.py"), str(drawn)], check=True, timeout=300)
    pictures = sorted(file.relative_to(drawn) for file in drawn.rglob("*") if file.is_file())
    missing = [name for name in pictures if not (SHIPPED / name).is_file()]
    differ = [name for name in pictures if (SHIPPED / name).is_file()
              and (SHIPPED / name).read_bytes() != (drawn / name).read_bytes()]

if not pictures:
    sys.exit("draw.py wrote no picture")
for name in missing:
    print(f"not shipped: data/art/{name}")
for name in differ:
    print(f"differs from what draw.py draws: data/art/{name}")
if missing or differ:
    sys.exit(f"{len(missing) + len(differ)} of {len(pictures)} pictures differ; run tools/art/draw.py")

# An option is not a folder: it gets the usage, and no folder of its name is filled with the art.
with tempfile.TemporaryDirectory() as folder:
    for option, code in (("--help", 0), ("-x", 2)):
        run = subprocess.run([sys.executable, str(ROOT / "tools" / "art" / "draw.py"), option], cwd=folder,
                             capture_output=True, text=True, timeout=60)
        if run.returncode != code or "usage:" not in run.stderr or any(Path(folder).iterdir()):
            sys.exit(f"draw.py {option}: exit {run.returncode}, wrote {sorted(p.name for p in Path(folder).iterdir())}")
print(f"all {len(pictures)} pictures match")
