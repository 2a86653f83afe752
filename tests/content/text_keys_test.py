"""Every text key that the game's code names is in both language tables, data/texts/en and data/texts/fr: a key that
one lacks shows the player its raw name.

A literal of the code is taken for a text key when
- it stands in a statement that hands a text key on (a call that localises, fills in a quest's text or queues a help
  popup), or initialises a constant that such a statement names or whose name says it is a text's token ("...LocToken",
  "...TextToken"), whatever its shape: a key may be lower case ("save_game_title") or one word; or
- it has a key's shape (words joined by underscores) and initialises a constant whose name says it is a token; or
- it has a key's shape and its first word begins keys of the English table ("UI_", "Social_" ...), unless the statement
  names it as something else (a JSON member, an animator's label, a picture, a sound, an effect, a comic set, a
  server's message).
A literal that follows a "+" only ends a key that the code composes, and is not one. A setting's name
(`Settings::GetString`) is no text key.
A literal that the code only begins a key with ("UI_NotEnoughAP", to which "_Title" and "_Body" are added) is a
stem: it passes when both tables hold keys that begin with it and an underscore or a number. The engine, the local
server the developer tools and the analytics show no text of the tables, and are not read.

usage: text_keys_test.py
"""
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SKIPPED = ("engine", "localserver", "devtools", "services/analytics")

# Calls whose literal arguments are text keys.
HANDS_ON_A_KEY = re.compile(r"\b(Localize\w*|(?<!Preferences::)(?<!Settings::)GetString|SetToken|FillIn|IsValidToken|QueueSimplePopup)\s*\(")
# What a statement names, when a literal in it is another kind of name.
OTHER_NAME = re.compile(r"\.Key\(|GotoAndStopByLabel|TextureReplacement|AddAnimationEvent|NamedFx|FxName|Sound|"
                        r"[Ss]ymbol|Sym\b|GetComicSet|ServerMessage|kEventId|ComicWidgetSmallConfig|ConfigOf\(|"
                        r"\bk\w*(Key|Cover|Id)\b")
# The chapter button only compares a chapter's own name token, which the content check reads, with these.
COMPARED_ONLY = re.compile(r"^UI_MetagameMap_ChapterButton\d+$")
# How the code composes keys, and the values of each part. An enumeration is named with the values that no player
# meets left out: a sentinel, or a value that the code shows as another.
COMPOSED = [
    ("Currency_{}_Name", ("enum", "CurrencyType", {"None"})),
    ("UI_AVA_ActivityLog_{}", ("enum", "OffensiveActivityType", {"Unknown", "Count"})),
    ("Board_Status_{}", ("enum", "StatusType", {"InvisibleNoTile"})),  # shown as Invisible
    ("ColorType_{}", ("enum", "ColorType", {"None", "Blank", "Count"})),
    # A tile's panel names a team-up tile "TeamUp" (TileTypeExtension::ToStringReal).
    ("TileName_{}", ("enum", "TileType", {"None", "Count", "Auxiliary"})),
    ("TileDesc_{}", ("enum", "TileType", {"None", "Count", "Auxiliary"})),
    ("TileName_{}", ("list", ["TeamUp"])),
    ("TileDesc_{}", ("list", ["TeamUp"])),
    ("UI_Time_Month_{}", ("range", 12)),
    ("UI_Time_Weekday_{}", ("range", 7)),
    ("UI_PrizeNotifyPopup_RetentionPrizeHeading{}", ("range", 3)),
    ("UI_Options_Language_{}", ("list", ["English", "French"])),
    # An ability's refusal: the stems that the battle's texts return, each with its title and its body.
    ("{}_Title", ("returned", "src/battle/abilities/instance/texts.cpp", "MessageStem")),
    ("{}_Body", ("returned", "src/battle/abilities/instance/texts.cpp", "MessageStem")),
    # A refusal that names the tiles behind it: a prevented ability, and a heal that the board's effects take away.
    ("{}_WithContext", ("list", ["UI_AbilityEffectPrevented_Title", "UI_AbilityEffectPrevented_Body",
                                 "UI_CannotHeal_Title", "UI_CannotHeal_Body"])),
    # A confirmation that counts one of what it names.
    ("{}_Singular", ("passed", "CountedTextToken")),
    # A list of abilities or owners, framed by its prefix's texts.
    ("{}_Header", ("passed", "FrameList")),
    ("{}_Divider", ("passed", "FrameList")),
    ("{}_Footer", ("passed", "FrameList")),
]
ENUM = re.compile(r"TSR_ENUM\((\w+),([^;]*)\);", re.S)
SHAPE = re.compile(r"[A-Z][A-Za-z0-9]*(?:_[A-Za-z0-9]+)+")
# Any name at all, where the statement says that it is a key: a key of the tables may be lower case or one word.
NAME = re.compile(r"[A-Za-z][A-Za-z0-9]*(?:_[A-Za-z0-9]+)*")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
CONSTANT = re.compile(r"\b(k\w+|ks\w+)\s*(?:\[\])?\s*=\s*$")
# A constant whose name says that it holds a text's token, whatever the token's shape.
TEXT_TOKEN = re.compile(r"(Loc|Text)\w*Token$")
# The end of a key that the code composes ("Champion" after a prefix): the key is the whole, which a stem covers.
SUFFIX = re.compile(r"\+\s*$")


def table(language):
    keys = set()
    for file in sorted((ROOT / "data" / "texts" / language).glob("*.json")):
        text = re.sub(r"^\s*//.*$", "", file.read_text(encoding="utf-8"), flags=re.M)
        keys |= set(json.loads(text))
    return keys


def without_comments(source):
    # Keeps the literals and the line breaks, so that a place is still its line.
    out = re.sub(r'"(?:[^"\\\n]|\\.)*"|//[^\n]*|/\*.*?\*/',
                 lambda m: m.group(0) if m.group(0).startswith('"') else re.sub(r"[^\n]", " ", m.group(0)),
                 source, flags=re.S)
    return out


def masked(source):
    # The same source with its literals blanked, so that a brace or a semicolon in a text ends no statement.
    return LITERAL.sub(lambda m: '"' + " " * (len(m.group(0)) - 2) + '"', source)


def statement_before(source, position):
    start = max(source.rfind(";", 0, position), source.rfind("{", 0, position), source.rfind("}", 0, position),
                source.rfind("case ", 0, position), source.rfind("#", 0, position))
    return source[start + 1:position]


def statement_after(source, position):
    ends = [i for i in (source.find(";", position), source.find("}", position)) if i >= 0]
    return source[position:min(ends)] if ends else source[position:]


def main():
    tables = {language: table(language) for language in ("en", "fr")}
    families = {key.split("_")[0] for key in tables["en"] if "_" in key}
    sources = []
    for file in sorted((ROOT / "src").rglob("*")):
        if file.suffix in (".h", ".cpp") and not file.relative_to(ROOT / "src").as_posix().startswith(SKIPPED):
            source = without_comments(file.read_text(encoding="utf-8", errors="replace"))
            sources.append((file, source, masked(source)))

    found = {}  # key -> first place
    constants = {}  # constant's name -> (key, place)
    for file, source, blank in sources:
        for match in LITERAL.finditer(source):
            value = match.group(1)
            if not NAME.fullmatch(value) or COMPARED_ONLY.match(value):
                continue
            shaped = SHAPE.fullmatch(value)
            if SUFFIX.search(blank, 0, match.start()):
                continue
            place = f"{file.relative_to(ROOT)}:{source.count(chr(10), 0, match.start()) + 1}"
            before = statement_before(blank, match.start())
            statement = before + statement_after(blank, match.end())
            constant = CONSTANT.search(before)
            if constant and shaped:
                constants.setdefault(constant.group(1), (value, place))
            token = constant and ((shaped and constant.group(1).endswith("Token")) or TEXT_TOKEN.search(constant.group(1)))
            if (HANDS_ON_A_KEY.search(statement) or token
                    or (shaped and value.split("_")[0] in families and not OTHER_NAME.search(statement))):
                found.setdefault(value, place)
    for file, source, blank in sources:
        for use in re.finditer(r"\b(?:k|ks)\w+\b", blank):
            name = use.group(0)
            if name not in constants or constants[name][0] in found or OTHER_NAME.search(name):
                continue
            statement = statement_before(blank, use.start()) + statement_after(blank, use.end())
            if HANDS_ON_A_KEY.search(statement):
                found.setdefault(*constants[name])

    enums = {m.group(1): [v.strip() for v in m.group(2).split(",") if v.strip()]
             for _, source, _ in sources for m in ENUM.finditer(source)}
    for pattern, (kind, *what) in COMPOSED:
        if kind == "enum":
            values = [v for v in enums[what[0]] if v not in what[1]]
        elif kind == "range":
            values = [str(n) for n in range(what[0])]
        elif kind == "list":
            values = what[0]
        elif kind == "returned":
            body = (ROOT / what[0]).read_text(encoding="utf-8")
            body = body[body.index(f" {what[1]}("):]
            body = body[:body.index("\n}\n")]
            values = [m.group(1) for m in LITERAL.finditer(body)]
        else:
            values = sorted({m.group(1) for _, source, _ in sources
                             for m in re.finditer(rf'{what[0]}\((?:[^;()"]*,\s*)?"([A-Za-z0-9_]+)"\s*[,)]', source)})
        if not values:
            sys.exit(f"{pattern}: no values found: the code no longer composes it so")
        for value in values:
            found.setdefault(pattern.format(value), f"composed as {pattern}")

    missing = []
    for key, place in sorted(found.items()):
        if place.startswith("composed as"):
            for language, keys in tables.items():
                if key not in keys:
                    missing.append(f"{place}: {key} is not in data/texts/{language}")
            continue
        for language, keys in tables.items():
            stem = re.compile(rf"{re.escape(key)}(?:_|\d)")
            if key not in keys and not any(stem.match(other) for other in keys):
                missing.append(f"{place}: {key} is not in data/texts/{language}")
    for line in missing:
        print(line)
    if len(found) < 500:
        sys.exit(f"only {len(found)} text keys found in the code: the scan no longer reads it")
    if missing:
        sys.exit(f"{len(missing)} texts missing")
    print(f"all {len(found)} text keys that the code names are in both tables")


main()
