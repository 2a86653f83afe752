"""Starts the game on a played data folder whose save has lost its key, has the keys of another installation, or has
something that is no file in its place: the start refuses with both paths and changes nothing, and once the key is back
the save is read again. A save set aside by an earlier version under another key is played on once it reads again.
A damaged server database or file of the device's sign-in choices is kept aside and replaced, told on screen, and the
game plays on. A table of the wrong kind in the save or the device's choices makes that file unreadable, as other damage
does, entries of another shape in the games service's file are dropped with a warning, and a content catalogue that
cannot be stored is used as it is: no such start is refused.

usage: start_refusal_test.py GAME
"""
import hashlib
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
from pathlib import Path

PEER = Path(__file__).parent / "save_file_peer.py"

GAME = Path(sys.argv[1]).resolve()
PLAY_FIRST_BATTLE = ("wait-state GameScreens PreBattleDialogue\ntap btnSkip\nwait-state GameScreens GameBoard\nautoplay\n"
                     "wait-state GameScreens GameBoard\n")
# Any error logged, such as a save that cannot be read, fails the launch.
PLAY_ON = "wait 10\n"
results = {"passed": 0, "failed": 0}


def launch(folder, script):
    script_file = folder.parent / "step.script"
    script_file.write_text(script)
    return subprocess.run([str(GAME), "--headless", "--seed", "1", "--data-dir", str(folder), "--script",
                           str(script_file)], capture_output=True, text=True, timeout=600)


def snapshot(folder):
    """Every file under the folder but the server's and the lock, by content."""
    seen = {}
    for path in sorted(folder.rglob("*")):
        relative = path.relative_to(folder)
        if relative.parts[0] in ("server", "content", ".lock") or path.is_dir() and not path.is_symlink():
            continue
        seen[str(relative)] = os.readlink(path) if path.is_symlink() else (
            "pipe" if path.is_fifo() else hashlib.sha1(path.read_bytes()).hexdigest())
    return seen


def missions_won(folder):
    """Of the save in the folder, read with its key."""
    key = json.loads((folder / "settings.json").read_text(encoding="utf-8-sig"))["saveKey"]
    decoded = folder.parent / "record.json"
    subprocess.run([sys.executable, str(PEER), "decode", key, str(folder / "TSR" / "player.sav"), str(decoded)],
                   check=True)
    record = json.loads(decoded.read_text())
    return sum(1 for mission in record.get("MissionData", {}).values()
               if any((mission or {}).get("CompletedContexts", {}).values()))


def public_guid(folder):
    key = json.loads((folder / "settings.json").read_text(encoding="utf-8-sig"))["saveKey"]
    decoded = folder.parent / "record.json"
    subprocess.run([sys.executable, str(PEER), "decode", key, str(folder / "TSR" / "player.sav"), str(decoded)],
                   check=True)
    return json.loads(decoded.read_text())["PublicGUID"]


def check(name, condition, detail=""):
    results["passed" if condition else "failed"] += 1
    print(f"{'ok' if condition else 'FAILED'}: {name}" + ("" if condition else f"\n{detail}"))


with tempfile.TemporaryDirectory() as scratch:
    folder = Path(scratch) / "player"
    folder.mkdir()
    (folder / "preferences.json").write_text('{"texts": {"GDPRAccepted": "1"}}')
    first = launch(folder, PLAY_FIRST_BATTLE)
    check("a first battle is won and saved", first.returncode == 0, first.stderr)
    settings = (folder / "settings.json").read_text()
    won = missions_won(folder)
    check("the first battle counts as won", won > 0)
    save = folder / "TSR" / "player.sav"
    without_save_key = json.dumps({k: v for k, v in json.loads(settings).items() if k != "saveKey"})

    for why, text in [("deleted", None), ("emptied", "{}"), ("with a byte-order mark and no key",
                                                              "\ufeff" + without_save_key)]:
        if text is None:
            (folder / "settings.json").unlink()
        else:
            (folder / "settings.json").write_text(text, encoding="utf-8")
        before = snapshot(folder)
        refused = launch(folder, PLAY_ON)
        check(f"settings {why}: the start refuses and names the save and the settings",
              refused.returncode == 1 and str(folder / "TSR") in refused.stderr and
              str(folder / "settings.json") in refused.stderr and '"saveKey"' in refused.stderr, refused.stderr)
        check(f"settings {why}: nothing is written", snapshot(folder) == before, f"{before}\n{snapshot(folder)}")

    # An editor may put a byte-order mark in front of the settings that belong to the save.
    (folder / "settings.json").write_text("\ufeff" + settings, encoding="utf-8")
    back = launch(folder, PLAY_ON)
    check("the old settings back: the save is read again", back.returncode == 0 and missions_won(folder) == won,
          back.stderr)
    check("the old settings back: nothing was kept aside", not list(save.parent.glob("player.sav.*")))

    # Another installation's settings, or one of its keys, in place of the player's.
    other = Path(scratch) / "other"
    other.mkdir()
    (other / "preferences.json").write_text('{"texts": {"GDPRAccepted": "1"}}')
    check("another installation starts", launch(other, PLAY_ON).returncode == 0)
    ours, theirs = json.loads(settings), json.loads((other / "settings.json").read_text())
    identity = folder / "com.brackenstudios.tessoran.save.bak"
    for why, keys, named in [("another installation's settings", theirs, save),
                             ("another save key", {**ours, "saveKey": theirs["saveKey"]}, save),
                             ("another identity key", {**ours, "identityKey": theirs["identityKey"]}, identity)]:
        (folder / "settings.json").write_text(json.dumps(keys))
        before = snapshot(folder)
        refused = launch(folder, PLAY_ON)
        check(f"{why}: the start refuses and names the file and the settings",
              refused.returncode == 1 and str(named) in refused.stderr and
              str(folder / "settings.json") in refused.stderr and "does not open" in refused.stderr, refused.stderr)
        check(f"{why}: nothing is written", snapshot(folder) == before, f"{before}\n{snapshot(folder)}")
    (folder / "settings.json").write_text(settings)
    identity_before = identity.read_bytes()
    back = launch(folder, PLAY_ON)
    check("the right settings back: the same save and identity are read again",
          back.returncode == 0 and missions_won(folder) == won and identity.read_bytes() == identity_before and
          not list(save.parent.glob("player.sav.*")), back.stderr)

    # As earlier versions left a veteran after another key: the save set aside, and a new player in its place.
    kept = save.parent / "player.sav.unreadable.1"
    for why, new_player in [("missing", None), ("a new player's", other / "TSR" / "player.sav")]:
        save.rename(kept)
        if new_player:
            plain = Path(scratch) / "new_player.json"
            subprocess.run([sys.executable, str(PEER), "decode", theirs["saveKey"], str(new_player), str(plain)],
                           check=True)
            subprocess.run([sys.executable, str(PEER), "encode", ours["saveKey"], str(plain), str(save)], check=True)
        taken = launch(folder, PLAY_ON)
        check(f"the save {why}: the kept copy that reads again is played on", taken.returncode == 0 and
              missions_won(folder) == won and "reads again" in taken.stderr, taken.stderr)
        kept.unlink()

    played = save.read_bytes()
    for why, make in [("a pipe", lambda: os.mkfifo(save)),
                      ("a loop of links", lambda: (os.symlink("loop", save), os.symlink("player.sav",
                                                                                          save.parent / "loop")))]:
        save.unlink()
        make()
        before = snapshot(folder)
        refused = launch(folder, PLAY_ON)
        check(f"{why} for the save: the start refuses and names it",
              refused.returncode == 1 and "is not a file" in refused.stderr and str(save.parent) in refused.stderr,
              refused.stderr)
        check(f"{why} for the save: nothing is written", snapshot(folder) == before, f"{before}\n{snapshot(folder)}")
        for path in save.parent.iterdir():
            path.unlink()
        save.write_bytes(played)

    # A pipe in the place of the saves' folder or of the preferences: refused as before anything is read or written.
    for why, path in [("the saves' folder", save.parent), ("the preferences", folder / "preferences.json")]:
        aside = path.with_name(path.name + ".aside")
        path.rename(aside)
        os.mkfifo(path)
        before = snapshot(folder)
        refused = launch(folder, PLAY_ON)
        check(f"a pipe for {why}: the start refuses and names it",
              refused.returncode == 1 and f"'{path}' is not a" in refused.stderr and
              "writes nothing while something else is in its place" in refused.stderr, refused.stderr)
        check(f"a pipe for {why}: nothing is written", snapshot(folder) == before, f"{before}\n{snapshot(folder)}")
        path.unlink()
        aside.rename(path)

    # A link that leads nowhere in the place of the settings is refused as the pipes are.
    aside = folder / "settings.json.aside"
    (folder / "settings.json").rename(aside)
    os.symlink("nowhere.json", folder / "settings.json")
    before = snapshot(folder)
    refused = launch(folder, PLAY_ON)
    check("a dangling link for the settings: the start refuses and names it",
          refused.returncode == 1 and f"'{folder / 'settings.json'}' is not a file" in refused.stderr and
          "writes nothing while something else is in its place" in refused.stderr, refused.stderr)
    check("a dangling link for the settings: nothing is written", snapshot(folder) == before)
    (folder / "settings.json").unlink()
    aside.rename(folder / "settings.json")

    # The identity file removed: the record's device id is taken back before the server is asked, so that the server
    # makes no player of the new identity.
    def players():
        with sqlite3.connect(folder / "server" / "server.db") as db:
            return [guid for (guid,) in db.execute("SELECT guid FROM players")]
    known = players()
    identity.unlink()
    back = launch(folder, PLAY_ON)
    check("the identity file removed: no new player on the server",
          back.returncode == 0 and players() == known and missions_won(folder) == won, back.stderr)

    # The server's players lost: the record fills the new database, and the player comes back under their own id.
    old_guid = public_guid(folder)
    (folder / "server" / "server.db").write_bytes(b"")
    again = launch(folder, PLAY_ON)
    check("the server's players lost: the record keeps its id, which the server takes again",
          again.returncode == 0 and public_guid(folder) == old_guid and old_guid in players() and
          missions_won(folder) == won and "takes that id" not in again.stderr, again.stderr)

    # The server's database cut in half, as a full disk leaves it: it is kept aside and a new one started, which the
    # record's own copy fills again, and the player is told.
    database = folder / "server" / "server.db"
    old_guid = public_guid(folder)
    cut = database.read_bytes()[:database.stat().st_size // 2]
    database.write_bytes(cut)
    told = launch(folder, "wait-for UISystemMessage/body\nexpect-text UISystemMessage/body \"The server data stored on "
                  "this device was damaged. It has been kept aside and started again, and your game goes on from your "
                  "save.\"\ntap UISystemMessage/okButton\nwait-state SystemErrors Empty\nwait-state GameScreens MainMenu\n" + PLAY_ON)
    check("the server's database cut in half: the game starts, tells it, and plays on from the record",
          told.returncode == 0 and missions_won(folder) == won and public_guid(folder) in players(), told.stderr)
    kept = database.with_name("server.db.damaged.1")
    check("the server's database cut in half: it is kept aside as it was, and the new one takes the record's player "
          "back", kept.exists() and kept.read_bytes() == cut and public_guid(folder) == old_guid and
          old_guid in players(), str(players()))

    # The device's own choices damaged: replaced and told once. Read after the save, they hold back no part of its load,
    # so that the player goes on where they were, rather than at the first battle.
    chose = launch(folder, PLAY_ON + "command AuthSetAutoExclude true Google\n" + PLAY_ON)
    local = folder / "TSR" / "local.sav"
    check("the device's choices are saved", chose.returncode == 0 and local.exists(), chose.stderr)
    local.write_bytes(b"{damaged")
    told = launch(folder, "expect-error Failed loading local player data\nwait-for UISystemMessage/body\n"
                  "expect-text UISystemMessage/body \"This device's sign-in and notification choices could not be read, "
                  "and start again as on a new device.\"\ntap UISystemMessage/okButton\nwait-state SystemErrors Empty\nwait-state GameScreens MainMenu\n"
                  + PLAY_ON)
    check("the device's choices damaged: told, kept aside, and the game plays on", told.returncode == 0 and
          (local.parent / "local.sav.unreadable.1").read_bytes() == b"{damaged" and missions_won(folder) == won,
          told.stderr)
    again = launch(folder, "wait 5\ntree\n")
    check("the device's choices damaged: the next start reads the new ones and tells nothing",
          again.returncode == 0 and "topBar" in again.stdout and "UISystemMessage" not in again.stdout,
          again.stdout + again.stderr)

    # A member of the save or of the device's choices that should hold a table of entries and holds a number: that file
    # alone is unreadable, kept aside as any other, and the start goes on.
    def rewrite(path, change):
        plain = Path(scratch) / "plain.json"
        key = json.loads((folder / "settings.json").read_text(encoding="utf-8-sig"))["saveKey"]
        subprocess.run([sys.executable, str(PEER), "decode", key, str(path), str(plain)], check=True)
        plain.write_text(json.dumps(change(json.loads(plain.read_text()))))
        subprocess.run([sys.executable, str(PEER), "encode", key, str(plain), str(path)], check=True)
        return path.read_bytes()

    played = save.read_bytes()
    damaged = rewrite(save, lambda record: {**record, "Currencies": 5})
    taken = launch(folder, "expect-error reading a dictionary\nexpect-error CurrencyType\nexpect-error cannot be read\n"
                   "expect-error Failed loading save game\n" + PLAY_ON)
    check("a save's table holding a number: the save is kept aside and the game goes on",
          taken.returncode == 0 and "cannot start" not in taken.stderr and
          (save.parent / "player.sav.unreadable.1").read_bytes() == damaged, taken.stderr)
    (save.parent / "player.sav.unreadable.1").unlink(missing_ok=True)
    save.write_bytes(played)
    damaged = rewrite(local, lambda choices: {**choices, "AutoAuthorizeExclusions": 5})
    told = launch(folder, "expect-error reading a dictionary\nexpect-error AuthConnectType\nexpect-error cannot be read\n"
                  "expect-error Failed loading local player data\nwait-for UISystemMessage/body\n"
                  "tap UISystemMessage/okButton\nwait-state SystemErrors Empty\n" + PLAY_ON)
    check("the device's choices with a table holding a number: told, kept aside, and the game plays on",
          told.returncode == 0 and "cannot start" not in told.stderr and missions_won(folder) == won and
          (local.parent / "local.sav.unreadable.2").read_bytes() == damaged, told.stderr)

    # The device's games service holding entries of another shape than it writes: they are dropped with a warning, and
    # the start, which signs in and reads the achievements, goes on.
    preferences = json.loads((folder / "preferences.json").read_text())
    preferences.setdefault("ints", {})["GoogleSignInApproved"] = 1
    (folder / "preferences.json").write_text(json.dumps(preferences))
    games = folder / "local_services" / "games_service.json"
    games.write_text(json.dumps({"account": {"consented": True}, "achievements": {"achievement_join_alliance": [1]},
                                 "scores": {"best": 5}, "savedGames": {"slot": "abc"}}))
    taken = launch(folder, PLAY_ON)
    check("the games service's entries of another shape: dropped with a warning, and the game plays on",
          taken.returncode == 0 and "cannot start" not in taken.stderr and missions_won(folder) == won and
          f"'{games}' held entries that cannot be read" in taken.stderr, taken.stderr)

    # A file in the place of the downloaded content's folder: the catalogue is used without a stored copy, and the start
    # goes on.
    shutil.rmtree(folder / "content")
    (folder / "content").write_text("x")
    taken = launch(folder, PLAY_ON)
    check("a file in the place of the content's folder: the game plays on, with a warning",
          taken.returncode == 0 and "cannot start" not in taken.stderr and missions_won(folder) == won and
          "The content catalogue is not stored for the next start" in taken.stderr, taken.stderr)
    (folder / "content").unlink()

print(f"{results['passed']} passed, {results['failed']} failed")
sys.exit(1 if results["failed"] else 0)
