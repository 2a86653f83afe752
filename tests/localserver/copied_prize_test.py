"""Plays a new player's Tidefair up to its 100-point prize, and quits with the prize window open and the prize unclaimed.
The save is then edited by hand to hold a second copy of the prize under another guid, its seal copied with it, in
front of the real one. At the next start the prize window offers the prize once, and its Claim pays 250 Orix, once: the
server holds its prize claimed, the save holds no prize left to claim, and a restart offers nothing again. What each
start showed is printed with it.

usage: copied_prize_test.py GAME
"""
import json
import sqlite3
import subprocess
import sys
import tempfile
from contextlib import closing
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[1] / "support"))
from played_folder import PEER, check, database, errors, failure, finish, launch, save_of  # noqa: E402

GAME = Path(sys.argv[1]).resolve()
ROAD = (Path(__file__).parents[1] / "scenarios" / "event_run_after_run.script").read_text().splitlines(keepends=True)
# Up to the prize window that the 100 points bring, left open.
PRIZE = ROAD.index("wait-state Popups PrizeNotification\n")
assert ROAD[PRIZE + 1] == "tap UIPrizeNotifyPopup/btnClaim\n"
PLAY = "".join(ROAD[:PRIZE + 1]) + "wait 3\n"
CLAIM = """wait-state GameScreens MetagameMap
wait-state Popups PrizeNotification
expect-text UIPrizeNotifyPopup/btnClaimText Claim
wait-still UIPrizeNotifyPopup/btnClaim
tap UIPrizeNotifyPopup/btnClaim
wait-state Popups Empty
wait 5
restart
wait-state GameScreens MetagameMap
wait 10
wait-state Popups Empty
"""


def write_save(folder, record):
    """Writes the record as the folder's save, sealed with its own key, as a player's editor would."""
    key = json.loads((folder / "settings.json").read_text(encoding="utf-8-sig"))["saveKey"]
    plain = folder.parent / f"{folder.name}.edited.json"
    plain.write_text(json.dumps(record))
    subprocess.run([sys.executable, str(PEER), "encode", key, str(plain), str(folder / "TSR" / "player.sav")],
                   check=True)


def server_prizes(folder):
    with closing(sqlite3.connect(database(folder))) as db:
        return db.execute("SELECT spec, claimed FROM player_rewards ORDER BY spec").fetchall()


with tempfile.TemporaryDirectory() as scratch:
    folder = Path(scratch) / "player"
    played = launch(GAME, folder, PLAY)
    check("the Tidefair is played up to its 100-point prize", failure(played) is None, failure(played) or "")
    if failure(played) is None:
        save = save_of(folder)
        pending = [prize for prize in save.get("PendingEventRewards", []) if prize.get("reward_spec_guid") ==
                   "tidefair-100"]
        check("the save holds the prize, unclaimed", len(pending) == 1, json.dumps(save.get("PendingEventRewards")))
        if len(pending) == 1:
            copy = dict(pending[0], guid=pending[0]["guid"][::-1])
            save["PendingEventRewards"].insert(0, copy)
            write_save(folder, save)
            before = save.get("Currencies", {}).get("Soft", 0)
            claimed = launch(GAME, folder, CLAIM)
            after = save_of(folder)
            print(f"  the start on the edited save: {failure(claimed) or 'played to its end'}; Orix {before} -> "
                  f"{after.get('Currencies', {}).get('Soft', 0)}; server {server_prizes(folder)}")
            check("the prize window offers the prize once, and its claim is taken", failure(claimed) is None,
                  failure(claimed) or "")
            check("the claim pays 250 Orix, once", after.get("Currencies", {}).get("Soft", 0) == before + 250)
            check("the save holds no prize left to claim", not after.get("PendingEventRewards"),
                  json.dumps(after.get("PendingEventRewards")))
            check("the server holds its prize claimed", ("tidefair-100", 1) in server_prizes(folder),
                  str(server_prizes(folder)))
            check("the start logs no error", claimed is not None and not errors(claimed.stderr),
                  "" if claimed is None else "\n".join(errors(claimed.stderr)))

finish()
