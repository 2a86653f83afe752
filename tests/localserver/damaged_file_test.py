"""Starts the game on a played data folder whose server database is damaged whole, or has lost the player's name or
their device's row: cut, zeroed, a text file, another program's database, gone. The player quit with an event's prize fetched and unclaimed.
Each start reaches the main menu with no error logged, offers the prize and pays it, and the player comes back as
before: the save's name, id and count of the Ring-Toss's wins read as they did, and its currencies with the prize, on
the top bar, in the mission's foes' level, in the save and on the server. Where another player has taken the name
meanwhile, the save loses it and the alliance screen asks for another. `tessoran-server` on the same damage starts,
logs no error, and answers the player's device as it answers the game's start (the save's download, its upload, the
activity, the event and the prize's claim) with the player's id, name, wins and prize again. What each start showed is
printed with it.

usage: damaged_file_test.py GAME SERVER
"""
import hashlib
import json
import os
import shutil
import sqlite3
import sys
import tempfile
import urllib.error
import urllib.request
import zlib
from contextlib import closing
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[1] / "support"))
import new_player  # noqa: E402
from played_folder import ask, check, database, errors, failure, finish, launch, save_of, serving  # noqa: E402

GAME = Path(sys.argv[1]).resolve()
SERVER = Path(sys.argv[2]).resolve()

EVENT, MISSION = "tidefair-1", "E1_Tidefair_Ringtoss"
# The Ring-Toss's foes climb a level with each win, from level 4.
FIRST_LEVEL = 4
WINS = 3
# One win of the Ring-Toss from the map: the results show its foes at `level` and the event's score at `score`, and
# the first one's page of its first-victory reward comes before.
WIN = "tap mcMissionPin0\ntap btnPIPStartMission\n" + new_player.FIGHT + """\
expect-text enemyPortraits0/txtPIPXPLevel "{level}"
wait-still enemyPortraits1/txtPIPXPLevel
tap btnNext
{first_victory}expect-text eventTallyTopTallyContent1/topTotalScoreLabel "{score}"
wait-still eventTallyTopTallyContent1/topTotalScoreLabel
tap btnNext
"""
FIRST_VICTORY = ("expect-text topOrixAwardCompletionText \"First victory reward\"\n"
                 "wait-still topOrixAwardCompletionText\ntap btnNext\n")
# A new player names themself Wren and wins the Tidefair's Ring-Toss three times, which reaches the event's first
# prize; the game fetches it and offers it on the map, and the player quits there with it unclaimed.
PLAY = new_player.TO_MAIN_MENU + new_player.REGISTERS + "tap btnBack\nwait-state GameScreens MainMenu\n" + \
    new_player.TO_MAP + WIN.format(level=5, score=40, first_victory=FIRST_VICTORY) + """tap btnNext
wait-state GameScreens BattleEndSPComicInfo
tap btnContinue
wait-state GameScreens MetagameMap
claim-daily-reward
""" + WIN.format(level=6, score=80, first_victory="") + "wait-state GameScreens MetagameMap\n" + \
    WIN.format(level=7, score=120, first_victory="") + """wait-state GameScreens MetagameMap
wait-state Popups PrizeNotification
wait 5
"""
# The event's first prize, 250 Orix.
PRIZE_ORIX = 250
# The player is told, over the map, that the damaged file was kept aside.
TELL = """wait-for UISystemMessage/body
expect-text UISystemMessage/body "The server data stored on this device was damaged. It has been kept aside and \
started again, and your game goes on from your save."
tap UISystemMessage/okButton
wait-state SystemErrors Empty
"""
# From the map where the player quit, once the start's calls have been answered: the prize offered again and claimed,
# the currencies on the top bar, the Ring-Toss's foes at the level of its wins, and the alliance screen, which asks for
# a name only when the player has none. Any error logged fails the start.
PLAY_ON = """wait-state GameScreens MetagameMap
{tell}wait-state Popups PrizeNotification
tap UIPrizeNotifyPopup/btnClaim
wait-state Popups Empty
command LockFeature InterstitialOffers
tap btnBack
wait-state GameScreens MainMenu
wait 10
expect-text topBar/currency/currencyWidgetButtonHorizontal "\ufffc{soft}   \ufffc{hard}   \ufffc0"
""" + new_player.TO_MAP + """tap mcMissionPin0
expect-text missionEnemy0/txtPIPXPLevel "{level}"
wait 2
tap pinInformation/btnClose
wait-gone pinInformation/btnPIPStartMission
tap btnBack
wait-state GameScreens MainMenu
tap allianceButtonPortrait
wait-state GameScreens AllianceView
{alliance}"""
NAMED = "wait-still searchView\nwait-gone txtNameInput\n"
ASKED = "wait-for txtNameInput\n"


def cut(file):
    os.truncate(file, 1000)


def zeroed(file):
    file.write_bytes(bytes(file.stat().st_size))


def text(file):
    file.write_text("Shopping: bread, salt, lamp oil\n" * 100)


def another_database(file):
    file.unlink()
    with closing(sqlite3.connect(file)) as db, db:
        db.execute("CREATE TABLE recipes (title TEXT, steps TEXT)")
        db.execute("INSERT INTO recipes VALUES ('Fish stew', 'Boil the fish.')")


def gone(file):
    file.unlink()


def sql(*statements):
    def run(file):
        with closing(sqlite3.connect(file)) as db, db:
            for statement in statements:
                db.execute(statement)
    return run


STALE_COPY = "UPDATE saves SET record = json_remove(record, '$.PlayerName')"

# What is done to the folder's database, whether the game tells of a file kept aside, and whether another player holds
# the name by then.
CASES = [
    ("cut", cut, True, False),
    ("zeroed", zeroed, True, False),
    ("a text file", text, True, False),
    ("another program's database", another_database, False, False),
    ("gone", gone, False, False),
    ("the player's name NULL", sql("UPDATE players SET name = NULL WHERE name = 'Wren'"), False, False),
    ("the device's row gone", sql("DELETE FROM devices"), False, False),
    ("the player's name NULL and another's now",
     sql("UPDATE players SET name = NULL WHERE name = 'Wren'",
         "INSERT INTO players (guid, name) VALUES ('b6a2a54e-3c1e-4d5e-9a0f-1d2c3b4a5f60', 'Wren')"), False, True),
    # The server's copy of the save is older than the name, as it is when the game has not uploaded since.
    ("the player's name NULL, the server's copy of the save from before the name",
     sql("UPDATE players SET name = NULL WHERE name = 'Wren'", STALE_COPY), False, False),
    ("the player's name NULL and another's now, the server's copy of the save from before the name",
     sql("UPDATE players SET name = NULL WHERE name = 'Wren'", STALE_COPY,
         "INSERT INTO players (guid, name) VALUES ('b6a2a54e-3c1e-4d5e-9a0f-1d2c3b4a5f60', 'Wren')"), False, True),
]

def record_of(folder):
    """What the folder's save holds of the player: their name, id, currencies and count of the Ring-Toss's wins."""
    record = save_of(folder)
    return {"name": record.get("PlayerName"), "guid": record.get("PublicGUID"), "currencies": record.get("Currencies"),
            "wins": record.get("MissionWins", {}).get(MISSION, {}).get("Wins")}


def held(folder, guid):
    """The player's name, count of the Ring-Toss's wins and prizes, with whether each is claimed, on the folder's
    server."""
    try:
        with closing(sqlite3.connect(database(folder))) as db:
            name = db.execute("SELECT name FROM players WHERE guid = ?", (guid,)).fetchone()
            wins = db.execute("SELECT wins FROM event_mission_wins WHERE player = ? AND leaderboard = ? AND "
                              "mission = ?", (guid, EVENT, MISSION)).fetchone()
            rows = db.execute("SELECT guid, claimed, reward FROM player_rewards WHERE player = ?", (guid,)).fetchall()
    except sqlite3.Error as error:
        return str(error)
    # `tessoran-server` on its own runs on today's clock, which may be past the end of the played run: it then rightly
    # grants the player the prize of their place in it, once.
    places = [row for row in rows if is_place_prize(row[2])]
    if len(places) > 1:
        return f"{len(places)} place prizes of one run: {places}"
    prizes = [tuple(row[:2]) for row in rows if not is_place_prize(row[2])]
    return {"name": name and name[0], "wins": wins and wins[0], "prizes": prizes}


def is_place_prize(reward):
    """Whether a reward, as the server sends it or holds it as text, is the prize of a place in an event's run."""
    if isinstance(reward, str):
        try:
            reward = json.loads(reward)
        except ValueError:
            return False
    return isinstance(reward, dict) and reward.get("type") == "final_rank"


def shown(done):
    """What a start showed, in a line: why it failed, or the warnings that it logged."""
    if failure(done):
        return failure(done)
    warnings = [line for line in done.stderr.splitlines() if line.startswith("warning")]
    return "the menu, the map and the alliance screen" + ("; " + " | ".join(warnings) if warnings else "")


def upload(origin, device, record):
    """The status and the JSON body of the save's upload, as the game sends it."""
    body = zlib.compress(json.dumps(record).encode())
    request = urllib.request.Request(origin + "/v3/save/slot_0/", data=body, headers={
        "X-Halvix-Device-Id": device, "X-Halvix-Save-MD5": hashlib.md5(body).hexdigest(),
        "X-Halvix-Save-Counter": str(record["SaveCounter"] + 1)})
    try:
        with urllib.request.urlopen(request, timeout=30) as reply:
            return reply.status, json.loads(reply.read())
    except urllib.error.HTTPError as error:
        return error.code, error.read().decode(errors="replace")


def serve(folder, record, keys=True):
    """What `tessoran-server` on the folder's server database answered to the calls of the game's start, in their
    order: the save's download, the upload of the record that the game then sends, the activity and the event, and the
    claim of the prize that the activity offers; and its log. With `keys`, the server has kept its keys apart from the
    database, as its own file beside it: the seal key of the game's own server that played the folder, with which the
    prizes and counts of wins in the save were sealed."""
    if keys:
        seal_key = json.loads((folder / "settings.json").read_text(encoding="utf-8-sig"))["rewardSealKey"]
        (folder / "server" / "keys.json").write_text(json.dumps({"rewardSealKey": seal_key}))
    served = {}
    with serving(SERVER, folder, served) as origin:
        if origin:
            device = record["PlayerID"]
            served["save"] = ask(origin, f"/v3/save/slot_0/{record['SaveCounter']}", device)
            served["upload"] = upload(origin, device, record)
            served["activity"] = ask(origin, "/v3/activity/onloading/", device)
            served["event"] = ask(origin, f"/v3/leaderboard/{EVENT}/", device)
            offered = served["activity"][1].get("player_rewards", []) if served["activity"][0] == 200 else []
            served["claim"] = ask(origin, "/v3/reward/claim/", device,
                                  {"guids": json.dumps([prize.get("guid") for prize in offered])})
    return served


CALLS = ("save", "upload", "activity", "event", "claim")


def answered(served, before, taken):
    """Whether the server answered each call, the upload and the activity with the player's id and name (none when
    another player has it), the activity with the prize, and the event with the Ring-Toss's wins."""
    if "claim" not in served or any(served[name][0] != 200 for name in CALLS):
        return False
    name = "" if taken else before["name"]
    wins = [entry.get("win_count") for entry in served["event"][1]["leaderboard"].get("mission_points", [])
            if entry.get("mission_identifier") == MISSION]
    offered = [prize.get("guid") for prize in served["activity"][1].get("player_rewards", [])
               if not is_place_prize(prize)]
    return all(served[reply][1].get("player_guid") == before["guid"] and served[reply][1].get("player_name") == name
               for reply in ("upload", "activity")) and wins == [before["wins"]] and offered == [before["prize"]]


def served_shown(served):
    """What `tessoran-server` answered, in a line: each call's status, and whom the upload and the activity named."""
    if "claim" not in served:
        return f"refused: {served.get('line') or served['log'].strip()[:300]}"

    def answer(name):
        status, body = served[name]
        named = name in ("upload", "activity") and status == 200
        return f"{name} {status}" + (f" as {body['player_guid']} named {body['player_name']!r}" if named else "")
    return "; ".join(answer(name) for name in CALLS)


def run_case(scratch, played, number, before, record):
    """The damage made in two copies of the played folder, one started through the game and one through
    `tessoran-server`, so that neither sees what the other mended."""
    _, damage, told, taken = CASES[number]
    game, server = Path(scratch) / f"game{number}", Path(scratch) / f"server{number}"
    for folder in (game, server):
        shutil.copytree(played, folder, symlinks=True)
        damage(database(folder))
    done = launch(GAME, game, PLAY_ON.format(tell=TELL if told else "", alliance=ASKED if taken else NAMED,
                                             **before["shown"]))
    return {"done": done, "record": record_of(game), "held": held(game, before["guid"]),
            "served": serve(server, record), "server_held": held(server, before["guid"])}


with tempfile.TemporaryDirectory() as scratch:
    played = Path(scratch) / "played"
    played.mkdir()
    first = launch(GAME, played, PLAY)
    check("a new player registers a name, wins the Ring-Toss three times and quits with its prize unclaimed",
          first is not None and first.returncode == 0, failure(first))
    record = save_of(played)
    before = record_of(played)
    prizes = record.get("PendingEventRewards", [])
    before["prize"] = prizes[0].get("guid") if len(prizes) == 1 else None
    # The prize is paid at the next start, on whatever server.
    after = dict(before["currencies"], Soft=before["currencies"].get("Soft", 0) + PRIZE_ORIX)
    before["shown"] = {"soft": f"{after['Soft']:,}", "hard": f"{after.get('Hard', 0):,}", "level": FIRST_LEVEL + WINS}
    check("the save and the server hold the name, the wins and the prize, unclaimed",
          before["name"] == "Wren" and before["wins"] == WINS and before["prize"] and held(played, before["guid"]) ==
          {"name": "Wren", "wins": WINS, "prizes": [(before["prize"], 0)]}, f"{before} {held(played, before['guid'])}")

    workers = max(1, min(6, (os.cpu_count() or 2) // 2))
    with ThreadPoolExecutor(workers) as pool:
        outcomes = list(pool.map(lambda number: run_case(scratch, played, number, before, record), range(len(CASES))))
    print("Each start on a damaged database:")
    for (why, _, _, taken), outcome in zip(CASES, outcomes):
        done, record, served = outcome["done"], outcome["record"], outcome["served"]
        kept = {"name": None if taken else "Wren", "wins": WINS, "prizes": [(before["prize"], 1)]}
        print(f"  {why}\n    game: {shown(done)}\n    save: {record}\n    server: {outcome['held']}\n"
              f"    tessoran-server: {served_shown(served)}")
        check(f"{why}: the game reaches the menu with no error logged, offers the prize and pays it, shows the "
              "currencies with it, the Ring-Toss's foes at the level of its wins, and the alliance screen " +
              ("asking for a name" if taken else "with the player's name"),
              done is not None and done.returncode == 0 and not errors(done.stderr), shown(done))
        check(f"{why}: the save's id and count of wins are as before, its currencies have the prize, and its name" +
              (" is gone, as another player has it" if taken else " is as before"),
              all(record[key] == before[key] for key in ("guid", "wins")) and record["currencies"] == after and
              record["name"] == kept["name"], f"{record}\nbefore {before}")
        check(f"{why}: the server holds the player under their id, with " + ("no name" if taken else "their name") +
              ", the count of wins and the prize, claimed, after the game's start and after the calls to "
              "tessoran-server",
              outcome["held"] == kept and outcome["server_held"] == kept,
              f"game {outcome['held']}, tessoran-server {outcome['server_held']}")
        check(f"{why}: tessoran-server starts, logs no error, answers the player's calls with their id, name, wins "
              "and prize, and takes its claim", answered(served, before, taken) and not errors(served["log"]),
              served_shown(served) + "\n" + served["log"][-1500:])

    # The database gone, and the server's keys with it: the player comes back under their id and name, but the server
    # can prove none of the save's prizes and wins its own, and takes none of them.
    keys_gone = Path(scratch) / "keys_gone"
    shutil.copytree(played, keys_gone, symlinks=True)
    gone(database(keys_gone))
    served = serve(keys_gone, save_of(played), keys=False)
    print(f"  gone, with the server's keys\n    tessoran-server: {served_shown(served)}")
    upload_reply = served.get("upload", (0, {}))[1]
    activity = served.get("activity", (0, {}))[1]
    wins = [entry.get("win_count") for entry in served["event"][1]["leaderboard"].get("mission_points", [])
            if entry.get("mission_identifier") == MISSION] if served.get("event", (0,))[0] == 200 else None
    check("gone, with the server's keys: tessoran-server takes the player's id and name back, and neither the prize "
          "nor the wins that it can no longer prove it gave",
          isinstance(upload_reply, dict) and upload_reply.get("player_guid") == before["guid"] and
          upload_reply.get("player_name") == "Wren" and isinstance(activity, dict) and
          activity.get("player_rewards") == [] and wins == [0] and not errors(served["log"]),
          served_shown(served) + f" wins {wins}\n" + served["log"][-1500:])

finish()
