"""One device, and no other, that puts back an older file of its own save again and again, as a backup restored: each
start goes on from the copy on the server, which has come further and holds all that the file did, and says so as for
any such copy. The device begins a new line of saves from the copy each time, so that from the third time the copy's
line began from a line that began from the file's: it still comes down from the file, and is not told as one that
another device of the account played on.

usage: older_file_test.py GAME
"""
import json
import shutil
import sqlite3
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[1] / "support"))
import new_player  # noqa: E402

PEER = Path(__file__).parent / "save_file_peer.py"
GAME = Path(sys.argv[1]).resolve()
TEXTS = Path(__file__).parents[2] / "data" / "texts" / "en"
REPLACED = json.loads((TEXTS / "save_file.json").read_text())["UI_CloudCopy_Replaced"]
# A start that plays for a while: its save reaches the server.
PLAYS_ON = "wait-state GameScreens MainMenu\nwait 40\n"
# A start that goes on from the server's copy, told so, and plays on.
TAKES_THE_COPY = f"""wait-state GameScreens MainMenu
wait-for UISystemMessage/body
expect-text UISystemMessage/body "{REPLACED}"
tap UISystemMessage/okButton
wait-state SystemErrors Empty
wait 40
"""

results = {"passed": 0, "failed": 0}


def check(name, condition, detail=""):
    results["passed" if condition else "failed"] += 1
    print(f"{'ok' if condition else 'FAILED'}: {name}" + ("" if condition else f"\n{detail}"))


def launch(folder, script):
    script_file = folder.parent / "step.script"
    script_file.write_text(script)
    return subprocess.run([str(GAME), "--headless", "--seed", "1", "--data-dir", str(folder), "--script",
                           str(script_file)], capture_output=True, text=True, timeout=600)


def device_record(folder):
    key = json.loads((folder / "settings.json").read_text())["saveKey"]
    decoded = folder.parent / "record.json"
    subprocess.run([sys.executable, str(PEER), "decode", key, str(folder / "TSR" / "player.sav"), str(decoded)],
                   check=True)
    return json.loads(decoded.read_text())


def server_copy(folder):
    """The counter and the record of the one save on the server."""
    with sqlite3.connect(folder / "server" / "server.db") as db:
        counter, record = db.execute("SELECT counter, record FROM saves").fetchone()
    return counter, json.loads(record)


with tempfile.TemporaryDirectory() as scratch:
    folder = Path(scratch) / "player"
    folder.mkdir()
    first = launch(folder, new_player.TO_MAIN_MENU + "wait 40\n")
    older = Path(scratch) / "player.sav.older"
    shutil.copyfile(folder / "TSR" / "player.sav", older)
    line = device_record(folder)["SaveLineage"]
    played = launch(folder, PLAYS_ON)
    check("the player plays on past the file kept", first.returncode == 0 and played.returncode == 0 and
          server_copy(folder)[0] > device_record(folder)["SaveCounter"] - 1, first.stderr + played.stderr)

    for time in range(1, 5):
        shutil.copyfile(older, folder / "TSR" / "player.sav")
        taken = launch(folder, TAKES_THE_COPY)
        record = device_record(folder)
        counter, stored = server_copy(folder)
        check(f"the older file put back, time {time}: the game goes on from the server's copy, told as one that "
              "has come further", taken.returncode == 0, taken.stderr[-2000:])
        check(f"the older file put back, time {time}: a new line of saves, from the file's own, is on the server",
              record["SaveLineage"] != line and stored.get("SaveLineage") == record["SaveLineage"] and
              line in [stored.get("SaveLineageFrom"), *stored.get("SaveLineageEarlier", {})],
              f"{line} {record['SaveLineage']} {stored.get('SaveLineage')} {stored.get('SaveLineageFrom')} "
              f"{stored.get('SaveLineageEarlier')}")

print(f"{results['passed']} passed, {results['failed']} failed")
sys.exit(1 if results["failed"] else 0)
