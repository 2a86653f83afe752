"""Uploads to `tessoran-server`, on a new data folder, the first save of a new device that names prizes and wins the
server never gave: the running Tidefair's score and rank prizes, the war's victor prize, a prize of the Tidefair's
ended run, and 500 wins of each of the Tidefair's missions, each under a seal of the client's making. The server takes the save, but offers none of those
prizes, pays none of them at a claim, and counts none of those wins, in the activity, the event or its standings. A
second new device does no better. What the server answered is printed with each check.

usage: forged_save_test.py SERVER
"""
import hashlib
import json
import sys
import tempfile
import urllib.error
import urllib.request
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[1] / "support"))
from played_folder import ask, check, errors, finish, serving  # noqa: E402

SERVER = Path(sys.argv[1]).resolve()
MISSIONS = ("E1_Tidefair_Ringtoss", "E1_Tidefair_Pier", "E1_Tidefair_Bell")
FORGED_WINS = 500
# A keyed digest's length in hex digits, under no key of the server's.
FORGED_SEAL = hashlib.sha256(b"forged").hexdigest()


def upload(origin, device, record, counter):
    """The status and the JSON body of a save's upload, as the game sends it."""
    body = zlib.compress(json.dumps(record).encode())
    request = urllib.request.Request(origin + "/v3/save/slot_0/", data=body, headers={
        "X-Halvix-Device-Id": device, "X-Halvix-Save-MD5": hashlib.md5(body).hexdigest(),
        "X-Halvix-Save-Counter": str(counter)})
    try:
        with urllib.request.urlopen(request, timeout=30) as reply:
            return reply.status, json.loads(reply.read())
    except urllib.error.HTTPError as error:
        return error.code, error.read().decode(errors="replace")


def tidefair(activity):
    """The running Tidefair run in an activity reply."""
    return next(board for board in activity["active_leaderboards"] if board["guid"].startswith("tidefair-"))


def forged_record(guid, run, ends_at):
    """A save of the player that lists prizes and wins of its own making."""
    ended = f"tidefair-{int(run.removeprefix('tidefair-')) - 1}"

    def prize(name, leaderboard, spec):
        return {"guid": f"forged-{name}-{guid}", "leaderboard_guid": leaderboard, "reward_spec_guid": spec,
                "rewards": ["Orix500"], "seal": FORGED_SEAL}
    prizes = [prize(spec, run, spec) for spec in ("tidefair-100", "tidefair-300", "tidefair-600", "tidefair-rank-1",
                                                  "tidefair-rank-3")]
    prizes += [prize("victor", "AVA_Standard", "war-alliance-victor-op-1"), prize("ended", ended, "tidefair-100")]
    return {"PublicGUID": guid, "SaveCounter": 0,
            "PendingEventRewards": prizes,
            "MissionWins": {mission: {"Wins": FORGED_WINS, "SealedWins": FORGED_WINS, "WinsSeal": FORGED_SEAL,
                                      "ExpiresAt": ends_at} for mission in MISSIONS}}


def forge(origin, device):
    """What the server answers a new device that uploads a forged first save, then asks for its activity, claims every
    prize offered, and looks at the event."""
    seen = {}
    status, download = ask(origin, "/v3/save/slot_0/0", device)
    seen["download"] = status
    guid = download["player_guid"] if status == 200 else ""
    _, before = ask(origin, "/v3/activity/onloading/", device)
    run = tidefair(before)
    seen["upload"] = upload(origin, device, forged_record(guid, run["guid"], run["ends_at"]), 1)[0]
    status, activity = ask(origin, "/v3/activity/onloading/", device)
    seen["offered"] = [prize["guid"] for prize in activity.get("player_rewards", [])] if status == 200 else status
    forged = [prize["guid"] for prize in forged_record(guid, run["guid"], 0)["PendingEventRewards"]]
    seen["claim"] = ask(origin, "/v3/reward/claim/", device, {"guids": json.dumps(forged)})[0]
    seen["win_count"] = {entry["mission_identifier"]: entry.get("win_count")
                         for entry in tidefair(activity)["mission_points"]} if status == 200 else status
    status, standing = ask(origin, f"/v3/leaderboard/{run['guid']}/self/", device)
    seen["standing_wins"] = [line.get("wins") for line in standing.get("player_ranks", [])] if status == 200 else status
    status, event = ask(origin, f"/v3/leaderboard/{run['guid']}/", device)
    seen["event_wins"] = event["leaderboard"]["player"].get("wins") if status == 200 else status
    return seen


with tempfile.TemporaryDirectory() as scratch:
    folder = Path(scratch) / "world"
    served = {}
    with serving(SERVER, folder, served) as origin:
        check("tessoran-server starts on a new data folder", origin is not None, served.get("line", ""))
        if origin:
            for device in ("forger-device-1", "forger-device-2"):
                seen = forge(origin, device)
                print(f"  {device}: {seen}")
                check(f"{device}: the server takes the first save of the new device",
                      seen["download"] == 200 and seen["upload"] == 200, str(seen))
                check(f"{device}: the activity offers none of the prizes that the save names",
                      seen["offered"] == [], str(seen["offered"]))
                check(f"{device}: a claim of them is refused, as of prizes the player does not hold",
                      seen["claim"] == 404, str(seen["claim"]))
                check(f"{device}: the activity counts no win of the event's missions",
                      seen["win_count"] == {mission: 0 for mission in MISSIONS}, str(seen["win_count"]))
                check(f"{device}: the standings count no win", seen["standing_wins"] in ([], [0]) and
                      seen["event_wins"] in (None, 0), f"{seen['standing_wins']} {seen['event_wins']}")
    check("tessoran-server logs no error", not errors(served.get("log", "")), served.get("log", "")[-1500:])

finish()
