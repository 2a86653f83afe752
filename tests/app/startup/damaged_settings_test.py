"""Starts the game on a played data folder whose settings.json has one key damaged: one hex digit short, "abc", 5, [1],
or removed. A key that the saves, the device's identity or a server holds to refuses the start, naming the file and
the key, and nothing is written; a key that nothing kept depends on is made anew with a warning, and the game plays on
from the same save, where the alliance chat shows the messages that it holds. No start is left waiting. Each start is
told in one line, with what it showed.

usage: damaged_settings_test.py GAME
"""
import hashlib
import json
import shutil
import sqlite3
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[2] / "support"))
import new_player  # noqa: E402

PEER = Path(__file__).parents[2] / "save" / "save_file_peer.py"
SHIPPED = json.loads((Path(__file__).parents[3] / "data" / "settings.json").read_text())
GAME = Path(sys.argv[1]).resolve()

# A new player on the main menu founds an alliance and writes in its chat.
PLAY = new_player.TO_MAIN_MENU + new_player.FOUNDS_ALLIANCE
# Any error logged fails the start.
PLAY_ON = "wait-state GameScreens MainMenu\nwait 5\n"
OPEN_CHAT = ("wait-state GameScreens MainMenu\ntap allianceButtonPortrait\nwait-state GameScreens AllianceView\n"
             "tap tabChat\nwait-still chatList\nexpect-text chatList/messageTxt \"Hello all\"\n")
# Long past the few seconds that a start takes: a start still running then was left waiting.
START_LIMIT = 180

DAMAGES = [("one hex digit short", lambda key: key[:-1]), ("\"abc\"", lambda key: "abc"), ("5", lambda key: 5),
           ("[1]", lambda key: [1]), ("missing", None)]
# Each key with its size in hex digits, and whether a damaged one refuses the start: the saves' and the identity's keys
# encipher files; the servers check the sign-in tokens and the deletion links with theirs.
REFUSED = [("saveKey", 64), ("identityKey", 64), ("socialTokenKey", 64), ("gamesServiceTokenKey", 64),
           ("deleteAccountSalt", 20)]
MADE_ANEW = [("installationId", 32), ("chatSubscribeKeyId", 32), ("chatPublishKeyId", 32), ("rewardSealKey", 64)]
# Those that enciphered the played files, whose loss refuses the start too.
KEYS_OF_FILES = ("saveKey", "identityKey")

results = {"passed": 0, "failed": 0}


def check(name, condition, detail=""):
    results["passed" if condition else "failed"] += 1
    print(f"{'ok' if condition else 'FAILED'}: {name}" + ("" if condition else f"\n{detail}"))


def launch(folder, script):
    """The start's exit status and standard error, or None for a start still waiting at the limit."""
    script_file = folder.parent / "step.script"
    script_file.write_text(script)
    try:
        done = subprocess.run([str(GAME), "--headless", "--seed", "1", "--data-dir", str(folder), "--script",
                               str(script_file)], capture_output=True, text=True, timeout=START_LIMIT)
    except subprocess.TimeoutExpired:
        return None
    return done


def settings_of(folder):
    return json.loads((folder / "settings.json").read_text(encoding="utf-8-sig"))


def missions_won(folder):
    decoded = folder.parent / "record.json"
    subprocess.run([sys.executable, str(PEER), "decode", settings_of(folder)["saveKey"],
                    str(folder / "TSR" / "player.sav"), str(decoded)], check=True)
    record = json.loads(decoded.read_text())
    return sum(1 for mission in record.get("MissionData", {}).values()
               if any((mission or {}).get("CompletedContexts", {}).values()))


def players(folder):
    with sqlite3.connect(folder / "server" / "server.db") as db:
        return sorted(guid for (guid,) in db.execute("SELECT guid FROM players"))


def snapshot(folder):
    """Every file under the folder but the server's and the lock, by content."""
    return {str(path.relative_to(folder)): hashlib.sha1(path.read_bytes()).hexdigest()
            for path in sorted(folder.rglob("*"))
            if path.is_file() and path.relative_to(folder).parts[0] not in ("server", "content", ".lock")}


def shown(done):
    """What the start showed, in a line."""
    if done is None:
        return f"still waiting after {START_LIMIT} s"
    lines = [line for line in done.stderr.splitlines() if line and not line.startswith(" ")]
    return f"exit {done.returncode}: " + (lines[0] if lines else "no message")


def damage(folder, key, make):
    settings = settings_of(folder)
    if make is None:
        settings.pop(key, None)
    else:
        settings[key] = make(settings.get(key, "0" * 64))
    (folder / "settings.json").write_text(json.dumps(settings, indent=2))


with tempfile.TemporaryDirectory() as scratch:
    played = Path(scratch) / "played"
    played.mkdir()
    first = launch(played, PLAY)
    check("a new player plays to the alliance chat", first is not None and first.returncode == 0,
          first and first.stderr)
    won = missions_won(played)
    known = players(played)
    print("Each start on one damaged key:")

    for key, digits in REFUSED + MADE_ANEW:
        for why, make in DAMAGES:
            folder = Path(scratch) / "player"
            shutil.rmtree(folder, ignore_errors=True)
            shutil.copytree(played, folder, symlinks=True)
            damage(folder, key, make)
            before = snapshot(folder)
            refused = (key, digits) in REFUSED and (make is not None or key in KEYS_OF_FILES)
            done = launch(folder, OPEN_CHAT if key.startswith("chat") else PLAY_ON)
            case = f"{key} {why}"
            print(f"  {case}: {shown(done)}")
            if done is None:
                check(f"{case}: the start ends", False, "left waiting")
                continue
            if refused:
                check(f"{case}: the start refuses, naming the settings and the key",
                      done.returncode == 1 and str(folder / "settings.json") in done.stderr and
                      f'"{key}"' in done.stderr, done.stderr)
                check(f"{case}: nothing is written", snapshot(folder) == before)
                continue
            value = settings_of(folder).get(key, SHIPPED.get(key))
            check(f"{case}: the game plays on from the same save, with a new key of {digits} hex digits",
                  done.returncode == 0 and isinstance(value, str) and len(value) == digits and
                  all(c in "0123456789abcdef" for c in value) and missions_won(folder) == won and
                  players(folder) == known, done.stderr)
            told = f'The setting "{key}" in \'{folder / "settings.json"}\' was not {digits} hex digits' in done.stderr
            check(f"{case}: " + ("told with a warning" if make else "made with no word"),
                  told == (make is not None and (key, digits) in MADE_ANEW), done.stderr)

print(f"{results['passed']} passed, {results['failed']} failed")
sys.exit(1 if results["failed"] else 0)
