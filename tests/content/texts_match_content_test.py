"""The texts that a player reads about an ability or a mission say what the content does, in both languages:
- an ability that makes a special tile names it as the tile's panel names it ("Enemy Strike Tile", "Locked Tile");
- a mission's text, and the story told before and after its battle, name only foes who fight in its battles (a foe who
  fights only at a chapter's end stands for the story, and may be spoken of anywhere), and only such foes speak;
- every level, Orix prize, count of event points, of waves or of climbing wins that a mission's text gives is the
  battle's own.

usage: texts_match_content_test.py
"""
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "data"
LANGUAGES = ("en", "fr")


def load(path):
    # The content's files carry comments of their own lines and after their members; no text of them holds "//".
    text = path.read_text(encoding="utf-8")
    text = re.sub(r'"(?:[^"\\\n]|\\.)*"|//[^\n]*', lambda m: m.group(0) if m.group(0).startswith('"') else "", text)
    return json.loads(text)


def table(language):
    texts = {}
    for file in sorted((DATA / "texts" / language).glob("*.json")):
        texts.update(load(file))
    return texts


def plain(text):
    return re.sub(r"<[^>]*>", "", text)


def named(text, name):
    # A name as a whole, in the singular or the plural of each of its words, whatever its case.
    words = [re.escape(word) + "(?:s|x)?" for word in name.split()]
    return re.search(r"(?<!\w)" + r"\s+".join(words) + r"(?!\w)", text, re.I) is not None


# --- Tiles ---


def panel_keys(effect, team):
    """The panel's name keys of the special tiles that one effect makes, for a caster of that team."""
    keys = []
    override = effect.get("OverrideTileName")
    dest = effect.get("DestTileFilter")
    if isinstance(dest, dict):
        owner = team if dest.get("AllyOwner") else (1 - team if dest.get("EnemyOwner") else -1)
        if any(kind != "None" for kind in dest.get("FrozenTypes", [])):
            keys.append("TileFrozenName")
        else:
            keys += [f"TileSubTypeName_{kind}_{owner}" for kind in dest.get("SubTypes", []) if kind != "None"]
            keys += [f"TileName_{kind}" for kind in dest.get("Types", []) if kind in ("Crit", "Blank", "TeamUp")]
    made = {"CreateRepeater": "Repeater", "CreateTarget": "Target"}.get(effect.get("Type"), effect.get("TileSubType"))
    if isinstance(made, str) and made != "None":
        keys.append(f"TileSubTypeName_{made}_{team}")
    return [override] if override and keys else keys


def effects_of(node):
    if isinstance(node, dict):
        if "Type" in node:
            yield node
        for value in node.values():
            yield from effects_of(value)
    elif isinstance(node, list):
        for value in node:
            yield from effects_of(value)


def tile_faults(tables):
    faults = []
    for file in sorted((DATA / "characters" / "definitions").glob("*/*.json")):
        team = 1 if file.parent.name in ("foes", "hazards") else 0
        for ability in load(file).get("Abilities", []):
            keys = {key for effect in effects_of(ability.get("core", {})) for key in panel_keys(effect, team)}
            for language, texts in tables.items():
                descs = [plain(value) for key, value in texts.items()
                         if key == f"Ability_{ability['Type']}_Desc" or key.startswith(f"Ability_{ability['Type']}_Desc_")]
                for key in sorted(keys):
                    if key not in texts:
                        continue  # a tile whose panel leaves its words to its ability
                    for desc in descs:
                        if not named(desc, texts[key]):
                            faults.append(f"{file.stem}'s {ability['Type']} ({language}) makes a \"{texts[key]}\" and "
                                          f"does not call it so: {desc}")
    return faults


# --- Missions ---


def mission_points(node):
    if isinstance(node, dict):
        yield from node.get("mission_points", [])
        for key, value in node.items():
            if key != "mission_points":
                yield from mission_points(value)
    elif isinstance(node, list):
        for value in node:
            yield from mission_points(value)


def mission_faults(tables):
    content = load(DATA / "missions" / "missions.json")
    missions = content["missions"]
    dialogues = load(DATA / "missions" / "dialogues.json")["dialogueTable"]
    events = load(DATA / "server" / "events.json")
    points = {entry["mission_identifier"]: entry["point_value"] for entry in mission_points(events)}
    foe_ids = sorted(file.stem for file in (DATA / "characters" / "definitions" / "foes").glob("*.json"))

    def battles(mission):
        waves = [missions[wave["ContainerMission"]] for wave in mission.get("HordeWaves", [])]
        return waves or [mission]

    # A foe who fights only in the chapters' closing battles stands for the whole story.
    fights = {foe: set() for foe in foe_ids}
    for mission in missions.values():
        for battle in battles(mission):
            for foe in battle.get("Enemies", []):
                fights.setdefault(foe, set()).add(mission.get("LargePin", False))
    story_foes = {foe for foe, where in fights.items() if where == {True}}

    faults = []
    for mission_id, mission in missions.items():
        if mission.get("PVP") or "Desc" not in mission:
            continue
        fought = [(foe, level) for battle in battles(mission)
                  for foe, level in zip(battle.get("Enemies", []), battle.get("EnemyEffectiveLevels", []))]
        foes = {foe for foe, _ in fought}
        if mission_id.startswith("AVA_"):
            continue  # the objective's defenders take the stand-in's place
        loaned = dict(zip(mission.get("LoanedTeamMates", []), mission.get("LoanedTeamMateLevels", [])))
        lines = [line for key in ("PreMissionDialogueID", "PostMissionDialogueID") if key in mission
                 for line in dialogues[mission[key]]["DialogLines"]]
        for line in lines:
            speaker = line.get("Character")
            if speaker in foe_ids and speaker not in foes and speaker not in story_foes:
                faults.append(f"{mission_id}: {speaker} speaks in its story and does not fight there")
        for language, texts in tables.items():
            own = [texts[mission["Desc"]]] + [texts[line["DialogToken"]] for line in lines]
            for foe in foe_ids:
                name = texts[f"Character_{foe}"]
                if foe not in foes and foe not in story_foes and any(named(plain(text), name) for text in own):
                    faults.append(f"{mission_id} ({language}) names {name}, who does not fight there")
            desc = plain(texts[mission["Desc"]])
            for clause in re.split(r"[.;:]\s", desc):
                faults += level_faults(mission_id, language, clause, texts, fought, loaned)
            faults += number_faults(mission_id, language, desc, mission, points.get(mission_id))
    return faults


LEVEL = re.compile(r"\b(?:levels?|niveaux?)\s+(\d+)", re.I)


def level_faults(mission_id, language, clause, texts, fought, loaned):
    faults = []
    for match in LEVEL.finditer(clause):
        level = int(match.group(1))
        said = [level_of for foe, level_of in fought if named(clause, texts[f"Character_{foe}"])]
        said += [level_of for hero, level_of in loaned.items() if named(clause, texts[f"Character_{hero}"])]
        if not said or any(level_of != level for level_of in said):
            faults.append(f"{mission_id} ({language}) says level {level} of those who fight at {said or 'no level'}: "
                          f"{clause}")
    return faults


NUMBER_WORDS = {"three": 3, "trois": 3, "ten": 10, "dix": 10}


def number_faults(mission_id, language, desc, mission, event_points):
    claims = [
        (r"(\d[\d,  ]*)\s*Orix", mission.get("OrixReward"), "Orix"),
        (r"(\d+)\s+(?:event points|points d.événement)", event_points, "event points"),
        (r"\b(\w+)\s+(?:waves|vagues)\b", len(mission.get("HordeWaves", [])), "waves"),
        (r"(?:first (\w+) wins|(\w+) premières victoires)", mission.get("DifficultyAdjustWinCap"), "climbing wins"),
    ]
    faults = []
    for pattern, actual, what in claims:
        for match in re.finditer(pattern, desc, re.I):
            word = next(group for group in match.groups() if group)
            said = NUMBER_WORDS.get(word.lower()) or (int(re.sub(r"\D", "", word)) if re.sub(r"\D", "", word) else None)
            if said is not None and said != actual:
                faults.append(f"{mission_id} ({language}) gives {said} {what} where its battle has {actual}")
    return faults


def main():
    tables = {language: table(language) for language in LANGUAGES}
    faults = tile_faults(tables) + mission_faults(tables)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
