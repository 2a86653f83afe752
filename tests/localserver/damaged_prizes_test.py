"""Plays the road of the war rewards scenario to a won war's spoils, whose four prizes the server grants while the game,
which fails to fetch them, quits; then damages those prizes' rows in the server's database and starts the game, and
then `tessoran-server`, on the played folder. Each start rebuilds the prizes from the war's content, warns naming the
database and its table, and logs no error. The game tells the player of the mended data, its prize window lists all four
prizes, and Claim all pays them into the save, whose name and counts of wins read as before; `tessoran-server` answers
the player's activity with the four prizes and takes their claim. What each start showed is printed with it.

usage: damaged_prizes_test.py GAME SERVER
"""
import json
import shutil
import sqlite3
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from contextlib import closing
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[1] / "support"))
from played_folder import (MENDED_NOTICE, START_LIMIT, ask, check, damage, database, finish, launch,  # noqa: E402
                           save_of, serving)

SCENARIO = Path(__file__).parents[1] / "scenarios" / "war_rewards.script"
GAME = Path(sys.argv[1]).resolve()
SERVER = Path(sys.argv[2]).resolve()

# The scenario's road up to the step into the spoils, and from the start after it, where the prize window opens.
ROAD = SCENARIO.read_text().splitlines(keepends=True)
SPOILS = ROAD.index("expect-text countdownClock/phaseText Spoils\n")
AFTER_RESTART = ROAD.index("restart\n") + 1
assert ROAD[SPOILS - 1] == "war-advance\n" and ROAD[AFTER_RESTART] == "wait-state GameScreens MainMenu\n"
# The war moves into its spoils, which grants the prizes, while every activity call fails, so that the game has not
# fetched them when it quits.
PLAY = "".join(ROAD[:SPOILS - 1]) + """expect-error "OnActivityResult failed"
expect-error "/v3/activity/refresh/, code: 404"
server-fail /v3/activity/ 404 20
war-advance
expect-text countdownClock/phaseText Spoils
wait 3
"""
# The next start: the notice of mended data over the menu, then the scenario's prize window of the four, claimed.
PRIZES = ROAD[AFTER_RESTART] + MENDED_NOTICE + "".join(ROAD[AFTER_RESTART + 1:]) + "wait-state Popups Empty\nwait 5\n"
# What the four pay: 500 and 250 Orix, 60 Command Points and a Standard Token.
PAID = {"Soft": 750, "Command": 60}
TOKENS = {"Standard": 1}
NAMES = ["WarPrize_BannerOfTheVictors", "WarPrize_CampaignRation", "WarPrize_SkirmishersPurse",
         "WarPrize_VanguardsChest"]

# Each damage, made with the foreign keys off, and how many of the four prizes it damages.
CASES = [
    ("the prize for the player's 400 points cut, as a player cut it",
     "update player_rewards set reward=substr(reward,1,60) where spec='war-player-400-op-1'", 1),
    ("the prize for the alliance's victory a blob",
     "UPDATE player_rewards SET reward = X'00FF' WHERE spec = 'war-alliance-victor-op-1'", 1),
    ("every prize a list", "UPDATE player_rewards SET reward = '[]'", 4),
]


def held(folder):
    """What the save holds that the prizes change or must leave alone."""
    save = save_of(folder)
    return {"name": save.get("PlayerName"), "currencies": save.get("Currencies"),
            "tokens": save.get("ComicPackTokens"), "wins": save.get("MissionWins"),
            "pending": len(save.get("PendingEventRewards", [])), "player": save.get("PublicGUID"),
            "device": save.get("PlayerID")}


def prizes(folder):
    """The prizes that the server holds for its players: each one's name, as it would send it, and whether it is
    claimed; or the error of reading them."""
    try:
        with closing(sqlite3.connect(database(folder))) as db:
            rows = db.execute("SELECT reward, claimed FROM player_rewards ORDER BY spec").fetchall()
        return sorted((json.loads(reward)["name"], claimed) for reward, claimed in rows)
    except (sqlite3.Error, ValueError, KeyError, TypeError) as error:
        return str(error)


def serve(folder, device):
    """What `tessoran-server` on the folder's database answered: the player's activity, the claim of the prizes that
    it listed, and the activity after; and its log."""
    served = {}
    with serving(SERVER, folder, served) as origin:
        if origin:
            served["activity"] = ask(origin, "/v3/activity/onloading/", device)
            offered = served["activity"][1].get("player_rewards", []) if served["activity"][0] == 200 else []
            served["claim"] = ask(origin, "/v3/reward/claim/", device,
                                  {"guids": json.dumps([prize.get("guid") for prize in offered])})
            served["after"] = ask(origin, "/v3/activity/refresh/", device)
    return served


def listed(reply):
    return sorted(prize.get("name") for prize in reply[1].get("player_rewards", [])) if reply[0] == 200 else reply


def warned(log, folder, mended):
    return (f"The server's database {database(folder)} had damaged rows in its table player_rewards: "
            f"{mended} mended from what it still holds, 0 dropped.") in log


def errors(log):
    return [line for line in log.splitlines() if line.startswith("error")]


def shown(done):
    if done is None:
        return f"still waiting after {START_LIMIT} s"
    lines = [line for line in done.stderr.splitlines() if line and not line.startswith(" ")]
    if done.returncode != 0:
        failed = [line for line in lines if ".script:" in line] or errors(done.stderr) or lines or ["no message"]
        return f"exit {done.returncode}: {failed[0]}"
    warnings = [line for line in lines if "server.db" in line]
    return "the menu, the notice and the four prizes, claimed" + ("; " + " | ".join(warnings) if warnings else "")


def run_case(scratch, played, number, statement):
    game, alone = Path(scratch) / f"game{number}", Path(scratch) / f"server{number}"
    changed = []
    for folder in (game, alone):
        shutil.copytree(played, folder, symlinks=True)
        changed.append(damage(folder, statement))
    done = launch(GAME, game, PRIZES, cwd=scratch)
    return {"changed": changed, "game": game, "done": done, "save": held(game), "prizes": prizes(game),
            "alone": alone, "served": serve(alone, before["device"])}


with tempfile.TemporaryDirectory() as scratch:
    played = Path(scratch) / "played"
    played.mkdir()
    first = launch(GAME, played, PLAY, cwd=scratch)
    check("a new player founds an alliance, joins the war and wins it, and the game quits as the spoils begin",
          first is not None and first.returncode == 0, shown(first) + "\n" + (first.stderr[-3000:] if first else ""))
    before = held(played)
    check("the server holds the four prizes unclaimed, and the save none of them",
          prizes(played) == [(name, 0) for name in NAMES] and before["pending"] == 0,
          f"{prizes(played)} {before['pending']}")
    paid = {key: before["currencies"].get(key, 0) + PAID.get(key, 0) for key in {*before["currencies"], *PAID}}
    tokens = {key: before["tokens"].get(key, 0) + TOKENS.get(key, 0) for key in {*before["tokens"], *TOKENS}}

    with ThreadPoolExecutor(len(CASES)) as pool:
        outcomes = list(pool.map(lambda numbered: run_case(scratch, played, numbered[0], numbered[1][1]),
                                 enumerate(CASES)))
    print("Each start on damaged prizes:")
    for (why, statement, count), outcome in zip(CASES, outcomes):
        done, save, served = outcome["done"], outcome["save"], outcome["served"]
        print(f"  {why}\n    game: {shown(done)}\n    tessoran-server: activity {listed(served.get('activity', ''))}"
              f", claim {served.get('claim', ('none',))[0]}; {' | '.join(served['log'].splitlines())}")
        check(f"{why}: the damage is made", outcome["changed"] == [count, count], str(outcome["changed"]))
        check(f"{why}: the game warns of the mended prizes, tells the player, lists all four prizes and Claim all "
              "pays them, with no error logged", done is not None and done.returncode == 0 and
              warned(done.stderr, outcome["game"], count) and not errors(done.stderr),
              shown(done) + "\n" + (done.stderr[-3000:] if done else ""))
        check(f"{why}: the save holds what the four paid, and its name, counts of wins and player as before",
              save["currencies"] == paid and save["tokens"] == tokens and save["pending"] == 0 and
              all(save[key] == before[key] for key in ("name", "wins", "player")),
              f"{save}\nbefore {before}\npaid {paid} {tokens}")
        check(f"{why}: the server holds the four prizes, claimed", outcome["prizes"] == [(name, 1) for name in NAMES],
              str(outcome["prizes"]))
        check(f"{why}: tessoran-server warns of the mended prizes, logs no error, answers the player's activity with "
              "all four and takes their claim",
              warned(served["log"], outcome["alone"], count) and not errors(served["log"]) and
              listed(served.get("activity", (0,))) == NAMES and served.get("claim", (0,))[0] == 200 and
              served["claim"][1].get("success") is True and listed(served["after"]) == [] and
              prizes(outcome["alone"]) == [(name, 1) for name in NAMES], str(served)[-3000:])

finish()
