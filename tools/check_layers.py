#!/usr/bin/env python3
"""Fails when a file includes a header of a higher layer, or a library that the engine wraps."""
import re
import sys
from pathlib import Path

SRC = Path(__file__).resolve().parent.parent / "src"
LAYERS = ["engine", "core", "model", "screens", "host"]

# The first pattern that matches a path under src/ names its layer; everything else is the model.
PLACES = [
    (r"engine/", "engine"),
    (r"core/", "core"),
    (r"main\.cpp|devtools/|localserver/", "host"),
    (r"battle/screen/|app/startup/|menus/|alliance/war/|.*/screens/", "screens"),
]
WRAPPED = re.compile(
    r"SDL|GLES|EGL/|ft2build|freetype/|hb[-.]|harfbuzz/|nlohmann/|yaml\.h|CLI/|curl/|openssl/|zlib\.h|unicode/"
    r"|gumbo|pugixml|pcre2|httplib|sqlite3")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)')


def layer_of(path):
    return next((layer for pattern, layer in PLACES if re.match(pattern, path)), "model")


def fault_of(path, is_library, header):
    if is_library:
        if WRAPPED.match(header) and not path.startswith(("engine/", "localserver/")):
            return f"<{header}> is for the engine alone; use its wrapper"
    elif ".." in header or not (SRC / header).is_file():
        return f'"{header}" is not a path from src/'
    elif LAYERS.index(layer_of(header)) > LAYERS.index(layer_of(path)):
        return f'the {layer_of(path)} layer includes "{header}" of the {layer_of(header)} layer'
    elif path.startswith("localserver/") and not header.startswith(("engine/", "localserver/")):
        return f'the local server shares no code with the client, but includes "{header}"'
    return None


def main():
    faults = []
    for file in sorted([*SRC.rglob("*.h"), *SRC.rglob("*.cpp")]):
        path = file.relative_to(SRC).as_posix()
        for number, line in enumerate(file.read_text().splitlines(), 1):
            if (include := INCLUDE.match(line)) and (fault := fault_of(path, include[1] == "<", include[2])):
                faults.append(f"src/{path}:{number}: {fault}")
    sys.exit("\n".join(faults) or None)


if __name__ == "__main__":
    main()
