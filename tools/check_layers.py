#!/usr/bin/env python3
"""Fails when a file includes a header of a higher layer, of a higher model module or of a higher screens' module, or a
library that the engine wraps. Prints how far the model's modules and the screens' modules stand from their orders."""
import re
import sys
from collections import Counter, defaultdict
from pathlib import Path

SRC = Path(__file__).resolve().parent.parent / "src"
LAYERS = ["engine", "core", "model", "screens", "host"]

# The first pattern that matches a path under src/ names its layer; everything else is the model.
PLACES = [
    (r"engine/", "engine"),
    (r"core/", "core"),
    (r"main\.cpp|devtools/|localserver/", "host"),
    (r"screens/", "screens"),
]
WRAPPED = re.compile(
    r"SDL|GLES|EGL/|ft2build|freetype/|hb[-.]|harfbuzz/|nlohmann/|yaml\.h|CLI/|curl/|openssl/|zlib\.h|unicode/"
    r"|gumbo|pugixml|pcre2|httplib|sqlite3")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)')

# The model's modules, bottom floor first, with the modules each may include besides itself, the engine and core.
# This order leaves the fewest includes to turn round of all the orders of these modules (docs/architecture.md).
MAY_INCLUDE = {
    "content": [],
    "assets": ["content"],
    "heroes": ["content", "assets"],
    "comics": ["content", "assets", "heroes"],
    "platform": ["content", "assets", "heroes", "comics"],
    "rewards": ["content", "assets", "heroes", "comics", "platform"],
    "save": ["content", "assets", "heroes", "comics", "platform", "rewards"],
    "alliance": ["content", "assets", "heroes", "comics", "platform", "rewards", "save"],
    "app": ["content", "assets", "heroes", "comics", "platform", "rewards", "save", "alliance"],
    "net": ["content", "assets", "heroes", "comics", "platform", "rewards", "save", "alliance", "app"],
    "missions": ["content", "assets", "heroes", "comics", "platform", "rewards", "save", "alliance", "app", "net"],
    "services": ["content", "assets", "heroes", "comics", "platform", "rewards", "save", "alliance", "app", "net",
                 "missions"],
    "battle": ["content", "assets", "heroes", "comics", "platform", "rewards", "save", "alliance", "app", "net",
               "missions", "services"],
    "triggers": ["content", "assets", "heroes", "comics", "platform", "rewards", "save", "alliance", "app", "net",
                 "missions", "services", "battle"],
    "store": ["content", "assets", "heroes", "comics", "platform", "rewards", "save", "alliance", "app", "net",
              "missions", "services", "battle", "triggers"],
}

# Includes against the order that still stand, counted for each pair (includer, included), with the reason.
# A ratchet: a count may only go down, and when it does, it is lowered here.
AGAINST_ORDER = {}

# The screens' modules, each the windows and widgets of a folder of src/screens/, bottom first, with
# the screens' modules each may include besides itself; any screens may include the whole model. A widget that the
# screens of several folders show stands with the lowest of them (docs/architecture.md).
SCREENS_MAY_INCLUDE = {
    "assets": [],
    "startup": ["assets"],
    "battle": ["assets", "startup"],
    "comics": ["assets", "startup", "battle"],
    "store": ["assets", "startup", "battle", "comics"],
    "rewards": ["assets", "startup", "battle", "comics", "store"],
    "menus": ["assets", "startup", "battle", "comics", "store", "rewards"],
    "missions": ["assets", "startup", "battle", "comics", "store", "rewards", "menus"],
    "alliance": ["assets", "startup", "battle", "comics", "store", "rewards", "menus", "missions"],
    "triggers": ["assets", "startup", "battle", "comics", "store", "rewards", "menus", "missions", "alliance"],
}

# Includes against the screens' order that still stand, counted as AGAINST_ORDER counts the model's.
SCREENS_AGAINST_ORDER = {}


def layer_of(path):
    return next((layer for pattern, layer in PLACES if re.match(pattern, path)), "model")


def module_of(path):
    """The model module of a path under src/, or None outside the model layer."""
    module = path.split("/")[0]
    return module if layer_of(path) == "model" and module in MAY_INCLUDE else None


def screens_module_of(path):
    """The screens' module of a path under src/, or None outside the screens layer."""
    parts = path.split("/")
    return parts[1] if layer_of(path) == "screens" and len(parts) > 2 and parts[1] in SCREENS_MAY_INCLUDE else None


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


def counted(number, one, many):
    """The number with the word for one or for many, as it reads."""
    return f"{number} {one if number == 1 else many}"


def module_faults(includes, may_include=MAY_INCLUDE, against_order=AGAINST_ORDER, table="the layer table"):
    """Checks the includes between the modules of one layer, given as (includer, included, place) triples, against
    what each may include and the includes against the order that still stand."""
    against = defaultdict(list)
    between = set()
    for includer, included, place in includes:
        between.add((includer, included))
        if included not in may_include[includer]:
            against[includer, included].append(place)
    faults = []
    for pair in sorted(set(against) | set(against_order)):
        found, (allowed, _) = len(against[pair]), against_order.get(pair, (0, ""))
        if found > allowed:
            faults.append(f"{pair[0]} includes {pair[1]}, a module above it, {counted(found, 'time', 'times')} where {table} "
                          f"allows {allowed}; turn the new include round:")
            faults += [f"  {place}" for place in against[pair]]
        elif found < allowed:
            faults.append(f"{pair[0]} includes {pair[1]} {counted(found, 'time', 'times')}, fewer than the {allowed} of {table}: "
                          f"lower its count in tools/check_layers.py")
    mutual = sum(1 for a, b in between if a < b and (b, a) in between)
    total = sum(len(places) for places in against.values())
    return faults, mutual, total


def main():
    faults, includes, screens_includes = [], [], []
    for file in sorted([*SRC.rglob("*.h"), *SRC.rglob("*.cpp")]):
        path = file.relative_to(SRC).as_posix()
        if layer_of(path) == "screens" and not screens_module_of(path):
            faults.append(f"src/{path}: the screens of src/{'/'.join(path.split('/')[:2])}/ stand on no floor of the "
                          f"screens' table" if path.count("/") > 1 else
                          f"src/{path}: the screens stand in the folder of their module under src/screens/")
        if layer_of(path) == "model" and path.split("/")[0] not in MAY_INCLUDE:
            faults.append(f"src/{path}: the model's module {path.split('/')[0]} stands on no floor of the model's table")
        for number, line in enumerate(file.read_text().splitlines(), 1):
            if not (include := INCLUDE.match(line)):
                continue
            if fault := fault_of(path, include[1] == "<", include[2]):
                faults.append(f"src/{path}:{number}: {fault}")
            elif include[1] == '"' and (includer := module_of(path)) and (included := module_of(include[2])):
                if includer != included:
                    includes.append((includer, included, f"src/{path}:{number}"))
            elif include[1] == '"' and (includer := screens_module_of(path)) and (
                    included := screens_module_of(include[2])):
                if includer != included:
                    screens_includes.append((includer, included, f"src/{path}:{number}"))
    module_fault_list, mutual, total = module_faults(includes)
    print(f"model modules: {counted(mutual, 'pair includes', 'pairs include')} each other; "
          f"{counted(total, 'include', 'includes')} against the order")
    screens_fault_list, mutual, total = module_faults(screens_includes, SCREENS_MAY_INCLUDE, SCREENS_AGAINST_ORDER,
                                                      "the screens' table")
    print(f"screens' modules: {counted(mutual, 'pair includes', 'pairs include')} each other; "
          f"{counted(total, 'include', 'includes')} against the order")
    sys.exit("\n".join(faults + module_fault_list + screens_fault_list) or None)


if __name__ == "__main__":
    main()
