"""Starts the game on its own server, and the game on `tessoran-server`, on played data folders where the server has
granted prizes that the game has not fetched yet, and whose rows of them are then damaged in the server's database: a
won war's four prizes, on the road of the war rewards scenario to the spoils, which the game fails to fetch before it
quits; and a deep-link campaign's reward, on a server whose `campaigns.json` lists the campaign and grants it to a new
player at the call that the game makes for a deep link. Each start rebuilds the prizes from the war's content or from
`campaigns.json`, warns naming the database and its table, and logs no error. The game reaches the menu (telling the
player of the mended data when its own server mended them), its prize window lists every prize, and claiming pays them
into the save, whose name, player and counts of wins read as before; the server holds them claimed. Started again
once they are claimed, with their claims damaged (7, 'yes', -1), the game offers none of them again, and the save
holds what they paid once. What each start showed is printed with it.

usage: damaged_prizes_test.py GAME SERVER
"""
import json
import os
import shutil
import sqlite3
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from contextlib import closing
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[1] / "support"))
import new_player  # noqa: E402
from played_folder import (MENDED_NOTICE, ask, check, damage, database, errors, failure, finish,  # noqa: E402
                           launch, save_of, serving)

SCENARIO = Path(__file__).parents[1] / "scenarios" / "war_rewards.script"
DATA = Path(__file__).parents[2] / "data"
GAME = Path(sys.argv[1]).resolve()
SERVER = Path(sys.argv[2]).resolve()

# The scenario's road up to the step into the spoils, and from the start after it, where the prize window opens.
ROAD = SCENARIO.read_text().splitlines(keepends=True)
SPOILS = ROAD.index("expect-text countdownClock/phaseText Spoils\n")
AFTER_RESTART = ROAD.index("restart\n") + 1
assert ROAD[SPOILS - 1] == "war-advance\n" and ROAD[AFTER_RESTART] == "wait-state GameScreens MainMenu\n"
# The war moves into its spoils, which grants the prizes, while every activity call fails, so that the game has not
# fetched them when it quits.
WAR_PLAY = "".join(ROAD[:SPOILS - 1]) + """expect-error "OnActivityResult failed"
expect-error "/v3/activity/refresh/, code: 404"
server-fail /v3/activity/ 404 20
war-advance
expect-text countdownClock/phaseText Spoils
wait 3
"""
# The campaign, which gives what the code WELCOME gives and reads as it does.
CAMPAIGNS = {"campaigns": [{"name": "spring-link", "display_name": "Code_WELCOME_Name",
                            "description": "Code_WELCOME_Desc", "rewards": ["Orix250", "HeroPoints25"]}]}
# A headless game's calendar starts on this day; `tessoran-server` keeps the real one, by which it judges sign-ins.
VIRTUAL_START_SECONDS = 1_772_452_800
# A prize of the campaign's shows one item at a time, each with its Claim.
CLAIM_ONE = """wait-state Popups PrizeNotification
expect-text UIPrizeNotifyPopup/bodyLeaderboardBody "250 Orix and 25 hero points to start your journey."
tap UIPrizeNotifyPopup/btnClaim
"""

# Each road: how it is played, how its prizes are granted, and, at the next start, the menu and the prize window that
# lists them, claimed, with the notice of mended data before on the game's own server; what they pay, their names, and
# each damage made, with the foreign keys off, with how many of the prizes it damages.
WAR_PRIZES = "".join(ROAD[AFTER_RESTART + 1:]) + "wait-state Popups Empty\nwait 5\n"
ROADS = [
    {"name": "war",
     "play": WAR_PLAY,
     "prizes": ROAD[AFTER_RESTART] + MENDED_NOTICE + WAR_PRIZES,
     "prizes_alone": ROAD[AFTER_RESTART] + WAR_PRIZES,
     # 500 and 250 Orix, 60 Command Points and a Standard Token.
     "paid": {"Soft": 750, "Command": 60}, "tokens": {"Standard": 1},
     "names": ["WarPrize_BannerOfTheVictors", "WarPrize_CampaignRation", "WarPrize_SkirmishersPurse",
               "WarPrize_VanguardsChest"],
     "cases": [("the prize for the player's 400 points cut, as a player cut it",
                "update player_rewards set reward=substr(reward,1,60) where spec='war-player-400-op-1'", 1),
               ("the prize for the alliance's victory a blob",
                "UPDATE player_rewards SET reward = X'00FF' WHERE spec = 'war-alliance-victor-op-1'", 1),
               ("every prize a list", "UPDATE player_rewards SET reward = '[]'", 4),
               ("the prize for the player's 100 points with members of another kind than the server wrote",
                "UPDATE player_rewards SET reward = json_set(reward, '$.rewards', 5, '$.threshold', 'x') WHERE spec = "
                "'war-player-100-op-1'", 1)]},
    {"name": "campaign",
     "play": new_player.TO_MAIN_MENU + "wait 5\n",
     "campaign": "spring-link",
     "prizes": "wait-state GameScreens MainMenu\n" + MENDED_NOTICE + CLAIM_ONE + CLAIM_ONE +
               "wait-state Popups Empty\nwait 5\n",
     "prizes_alone": "wait-state GameScreens MainMenu\n" + CLAIM_ONE + CLAIM_ONE + "wait-state Popups Empty\nwait 5\n",
     # 250 Orix and 25 hero points.
     "paid": {"Soft": 250, "Hard": 25}, "tokens": {},
     "names": ["Code_WELCOME_Name"],
     "cases": [("the campaign's reward cut", "UPDATE player_rewards SET reward = substr(reward, 1, 60)", 1),
               ("the campaign's reward a blob", "UPDATE player_rewards SET reward = X'00FF'", 1)]},
]


def install(root):
    """The game and `tessoran-server` as installed with their data, whose `campaigns.json` lists the campaign."""
    root.mkdir()
    for program in (GAME, SERVER):
        try:
            os.link(program, root / program.name)
        except OSError:
            shutil.copy2(program, root / program.name)
    shutil.copytree(DATA, root / "data")
    (root / "data" / "server" / "campaigns.json").write_text(json.dumps(CAMPAIGNS))
    return root / GAME.name, root / SERVER.name


def held(folder):
    """What the save holds that the prizes change or must leave alone: its name, the currencies that it holds some of,
    its tokens, and each mission's count of wins (whose resting ends with the day, not with the prizes)."""
    save = save_of(folder)
    return {"name": save.get("PlayerName"),
            "currencies": {key: value for key, value in save.get("Currencies", {}).items() if value},
            "tokens": save.get("ComicPackTokens"),
            "wins": {mission: won.get("Wins", 0) for mission, won in save.get("MissionWins", {}).items()},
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


def to_real_clock(folder):
    """Moves the war's calendar of the folder's server database from the game's calendar, which the game's own server
    kept, to the real one that `tessoran-server` keeps, so that the war stands where the player left it."""
    with closing(sqlite3.connect(database(folder))) as db:
        db.execute("UPDATE war_calendar SET start_ms = start_ms + ?1 - processed_ms, processed_ms = ?1",
                   (int(time.time() * 1000),))
        db.commit()


def play_alone(programs, folder, script):
    """The game's start on `tessoran-server` on the folder's database, its calendar the real one, and the server's
    log."""
    to_real_clock(folder)
    served = {}
    with serving(programs[1], folder, served) as origin:
        calendar = f"advance {int(time.time()) - VIRTUAL_START_SECONDS}\n"
        done = launch(programs[0], folder, calendar + script, cwd=folder.parent, options=["--server", origin]) \
            if origin else None
    return done, served


def warned(log, folder, mended):
    return (f"The server's database {database(folder)} had damaged rows in its table player_rewards: "
            f"{mended} mended from what it still holds, 0 dropped.") in log


def shown(done):
    if failure(done):
        return failure(done)
    lines = [line for line in done.stderr.splitlines() if line and not line.startswith(" ")]
    warnings = [line for line in lines if "server.db" in line]
    return "the menu and the prizes, claimed" + ("; " + " | ".join(warnings) if warnings else "")


def run_case(scratch, road, programs, before, number, statement):
    game, alone = Path(scratch) / f"{road['name']}{number}", Path(scratch) / f"{road['name']}{number}_alone"
    changed = []
    for folder in (game, alone):
        shutil.copytree(Path(scratch) / road["name"], folder, symlinks=True)
        changed.append(damage(folder, statement))
    done = launch(programs[0], game, road["prizes"], cwd=scratch)
    done_alone, served = play_alone(programs, alone, road["prizes_alone"])
    return {"changed": changed, "game": game, "done": done, "save": held(game), "prizes": prizes(game),
            "alone": alone, "done_alone": done_alone, "served": served, "save_alone": held(alone),
            "prizes_alone": prizes(alone)}


# Claims whose flags are damaged as a player might, with the game stopped: each is in doubt, and stays claimed.
CLAIMS_IN_DOUBT = [("a claim of 7", "UPDATE player_rewards SET claimed = 7"),
                   ("a claim of 'yes'", "UPDATE player_rewards SET claimed = 'yes'"),
                   ("a claim of -1", "UPDATE player_rewards SET claimed = -1")]


def run_claims_in_doubt(scratch, road, programs, claimed, paid, tokens):
    """Starts the game again on the folder whose prizes were claimed, once for each damage of their claims: the start
    tells of the mended data and offers no prize, and the save holds what they paid, once."""
    def start(number, statement):
        folder = Path(scratch) / f"{road['name']}_claims{number}"
        shutil.copytree(claimed, folder, symlinks=True)
        changed = damage(folder, statement)
        done = launch(programs[0], folder, "wait-state GameScreens MainMenu\n" + MENDED_NOTICE +
                      "wait 5\nwait-state Popups Empty\nwait 5\nwait-state Popups Empty\n", cwd=scratch)
        return changed, done, held(folder), prizes(folder), folder
    with ThreadPoolExecutor(len(CLAIMS_IN_DOUBT)) as pool:
        outcomes = list(pool.map(lambda numbered: start(*numbered),
                                 enumerate(statement for _, statement in CLAIMS_IN_DOUBT)))
    print(f"Each start on claimed prizes of the {road['name']} whose claims are damaged:")
    for (why, _), (changed, done, save, server_prizes, folder) in zip(CLAIMS_IN_DOUBT, outcomes):
        print(f"  {why}: {shown(done)}")
        check(f"{road['name']}, {why}: the damage is made", changed == len(road["names"]), str(changed))
        check(f"{road['name']}, {why}: the start warns of the mended prizes, tells the player and offers none again",
              done is not None and done.returncode == 0 and warned(done.stderr, folder, len(road["names"])) and
              not errors(done.stderr), shown(done) + "\n" + (done.stderr[-3000:] if done else ""))
        check(f"{road['name']}, {why}: the save holds what the prizes paid, once",
              save["currencies"] == paid and (save["tokens"] or {}) == tokens, f"{save}\npaid {paid} {tokens}")
        check(f"{road['name']}, {why}: the server holds the prizes claimed",
              server_prizes == [(name, 1) for name in road["names"]], str(server_prizes))


def grant_campaign(server, folder, device, campaign):
    served = {}
    with serving(server, folder, served) as origin:
        claimed = ask(origin, "/v3/reward/claim_campaigns/", device, {"campaigns": json.dumps([campaign])}) \
            if origin else served
    return claimed[0] == 200 and claimed[1]["claim_results"][campaign]["status"] == "Success", str(claimed)


def run_road(scratch, road, programs):
    played = Path(scratch) / road["name"]
    played.mkdir()
    first = launch(programs[0], played, road["play"], cwd=scratch)
    check(f"{road['name']}: the road is played", first is not None and first.returncode == 0,
          shown(first) + "\n" + (first.stderr[-3000:] if first else ""))
    before = held(played)
    if "campaign" in road:
        granted, reply = grant_campaign(programs[1], played, before["device"], road["campaign"])
        check(f"{road['name']}: the server grants the campaign to the player", granted, reply)
    names = road["names"]
    check(f"{road['name']}: the server holds the prizes unclaimed, and the save none of them",
          prizes(played) == [(name, 0) for name in names] and before["pending"] == 0,
          f"{prizes(played)} {before['pending']}")
    paid = {key: before["currencies"].get(key, 0) + road["paid"].get(key, 0)
            for key in {*before["currencies"], *road["paid"]}}
    tokens = {key: (before["tokens"] or {}).get(key, 0) + road["tokens"].get(key, 0)
              for key in {*(before["tokens"] or {}), *road["tokens"]}}
    with ThreadPoolExecutor(len(road["cases"])) as pool:
        outcomes = list(pool.map(lambda numbered: run_case(scratch, road, programs, before, *numbered),
                                 enumerate(statement for _, statement, _ in road["cases"])))
    print(f"Each start on damaged prizes of the {road['name']}:")
    for (why, statement, count), outcome in zip(road["cases"], outcomes):
        served = outcome["served"]
        print(f"  {why}\n    the game: {shown(outcome['done'])}\n    the game on tessoran-server: "
              f"{shown(outcome['done_alone'])}; {' | '.join(served['log'].splitlines())}")
        check(f"{why}: the damage is made", outcome["changed"] == [count, count], str(outcome["changed"]))
        for where, done, folder, log in [("the game", outcome["done"], outcome["game"], None),
                                         ("the game on tessoran-server", outcome["done_alone"], outcome["alone"],
                                          served["log"])]:
            save = outcome["save"] if log is None else outcome["save_alone"]
            server_prizes = outcome["prizes"] if log is None else outcome["prizes_alone"]
            check(f"{why}: {where} warns of the mended prizes{', tells the player' if log is None else ''}, lists "
                  "every prize and claiming pays them, with no error logged",
                  done is not None and done.returncode == 0 and warned(done.stderr if log is None else log, folder,
                                                                      count) and
                  not errors(done.stderr) and not errors(log or ""),
                  shown(done) + "\n" + (done.stderr[-3000:] if done else "") + (log or ""))
            check(f"{why}: {where}: the save holds what the prizes paid, and its name, counts of wins and player as "
                  "before", save["currencies"] == paid and (save["tokens"] or {}) == tokens and save["pending"] == 0 and
                  all(save[key] == before[key] for key in ("name", "wins", "player")),
                  f"{save}\nbefore {before}\npaid {paid} {tokens}")
            check(f"{why}: {where}: the server holds the prizes, claimed",
                  server_prizes == [(name, 1) for name in names], str(server_prizes))
    run_claims_in_doubt(scratch, road, programs, outcomes[0]["game"], paid, tokens)


with tempfile.TemporaryDirectory() as scratch:
    programs = install(Path(scratch) / "installed")
    for road in ROADS:
        run_road(scratch, road, programs)

finish()
