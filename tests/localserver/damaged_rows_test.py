"""Starts the game, and then its server alone, on a played data folder whose server database has one damaged row: a
value of another kind, a whole number that the server's readers do not take, JSON text that does not parse, or a row
gone that others name, in each table that a start reads. Each start reaches the main menu with no error logged and
warns, naming the database and the table, and the player is told where they would care; the save's name, currencies
and counts of wins read as before, on the top bar, in the Ring-Toss's foes' level, in the save and on the server, and
the server keeps the player's name, alliance, prize and war score. `tessoran-server` on the same damage starts, warns the same way,
logs no error, and answers the player's activity, save and event with the count of wins, and the event's standings to
another player. What each start showed is printed with it.

usage: damaged_rows_test.py GAME SERVER [PATTERN]  (only the cases whose "table: damage" matches the pattern)
"""
import json
import os
import re
import shutil
import sqlite3
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from contextlib import closing
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[1] / "support"))
import new_player  # noqa: E402
from played_folder import (MENDED_NOTICE, START_LIMIT, ask, check, damage, database, finish, launch,  # noqa: E402
                           save_of, serving)

GAME = Path(sys.argv[1]).resolve()
SERVER = Path(sys.argv[2]).resolve()

EVENT, MISSION = "tidefair-1", "E1_Tidefair_Ringtoss"
# The Ring-Toss's foes climb a level with each win, from level 4.
FIRST_LEVEL, WINS = 4, 3
TO_MAP, FIGHT = new_player.TO_MAP, new_player.FIGHT
# One win of the Ring-Toss from the map: the results show its foes at `level` and the event's score at `score`, and
# the first one's page of its first-victory reward comes before.
WIN = "tap mcMissionPin0\ntap btnPIPStartMission\n" + FIGHT + """expect-text enemyPortraits0/txtPIPXPLevel "{level}"
wait-still enemyPortraits1/txtPIPXPLevel
tap btnNext
{first_victory}expect-text eventTallyTopTallyContent1/topTotalScoreLabel "{score}"
wait-still eventTallyTopTallyContent1/topTotalScoreLabel
tap btnNext
"""
FIRST_VICTORY = ("expect-text topOrixAwardCompletionText \"First victory reward\"\n"
                 "wait-still topOrixAwardCompletionText\ntap btnNext\n")
# A new player founds an alliance and writes in its chat, wins the Tidefair's Ring-Toss three times, which reaches the
# event's first prize, claims it, wins the Tide Bell, which rests it for a while, and goes back to the main menu; then
# the alliance joins the war, and the player takes an objective of its first offensive, whose foes a developer step weakens, with a team-up and no boost dropped, and starts
# again, where the day's reward waits. The next start opens
# at the main menu.
PLAY = new_player.TO_MAIN_MENU + new_player.FOUNDS_ALLIANCE + """tap btnBack
wait-state GameScreens MainMenu
""" + TO_MAP + WIN.format(level=5, score=40, first_victory=FIRST_VICTORY) + """tap btnNext
wait-state GameScreens BattleEndSPComicInfo
tap btnContinue
wait-state GameScreens MetagameMap
claim-daily-reward
""" + WIN.format(level=6, score=80, first_victory="") + """wait-state GameScreens MetagameMap
""" + WIN.format(level=7, score=120, first_victory="") + """wait-state GameScreens MetagameMap
wait-state Popups PrizeNotification
tap UIPrizeNotifyPopup/btnClaim
wait-state Popups Empty
mission E1_Tidefair_Bell
""" + FIGHT + """tap btnNext
expect-text eventTallyTopTallyContent1/topTotalScoreLabel "220"
wait-still eventTallyTopTallyContent1/topTotalScoreLabel
tap btnNext
wait-state GameScreens MetagameMap
tap btnBack
wait-state GameScreens MainMenu
wait 5
""" + """trigger AvADomainMap
wait-state GameScreens AvAMapsIntroMessage
tap UIAvAMapIntroMessage/btnBack
wait-state GameScreens AvAMaps
tap joinButton
expect-text allianceOptedInText "Your alliance fights in this war"
war-advance
wait-gone spinner
war-advance
wait-for front0
wait-gone spinner
war-advance
expect-text countdownClock/phaseText Battle
tap front3
wait-for objective0
tap objective0
wait-for fightButton
wait-gone spinner
tap fightButton
tap btnPIPStartMission
wait-state GameScreens AvABattleTeamSelect
wait-still btnFight
tap btnFight
wait-state GameScreens GameBoard
boost-roll 1
team-up-roll 0
wound 1
wait 15
autoplay
wait-state GameScreens BattleEndSP
tap btnNext
wait-state GameScreens AvAMaps
wait-for capturedObjectiveUI
wait-gone spinner
wait 5
restart
wait-state GameScreens MainMenu
claim-daily-reward
wait-state Popups Empty
wait 5
"""
# From the menu, once the start's calls have been answered: the currencies on the top bar, and the Ring-Toss's foes at
# the level of its wins. Any error logged fails the start.
PLAY_ON = """wait-state GameScreens MainMenu
{tell}command LockFeature InterstitialOffers
wait 10
expect-text topBar/currency/currencyWidgetButtonHorizontal "\ufffc{soft}   \ufffc{hard}   \ufffc0"
""" + TO_MAP + """tap mcMissionPin0
expect-text missionEnemy0/txtPIPXPLevel "{level}"
wait 2
"""
# The player is told of a mended row of what they would miss, over the menu: their save, events, rewards and alliance.
TELL = MENDED_NOTICE
TOLD = {"players", "alliances", "saves", "event_entries", "event_mission_wins", "player_rewards", "alliance_members",
        "alliance_sizes", "war_alliances", "war_offensives", "war_fronts", "war_objectives", "war_defenders",
        "war_scores"}

# Each table that a start reads, and each kind of damage that fits it, made by these statements with the foreign keys
# off: a value of another kind, JSON text that does not parse, or a row gone that others name: the player's, their
# alliance's, or their device's link to theirs.
# `{player}` is the player's guid. The cut reply and the count "x" are made by the statements that a player ran by
# hand. Values of another kind in columns that a start does not read, and rows that name another player, an alliance or
# a battle that is not there, stop no start, and are left out.
# The player's entry in the event, its damaged values as SQL.
ENTRY = "UPDATE event_entries SET {} WHERE player = '{{player}}' AND leaderboard = '" + EVENT + "'"
CASES = [
    ("players", "the player's row gone", "DELETE FROM players WHERE guid = '{player}'"),
    ("players", "the player's name a blob", "UPDATE players SET name = X'00FF' WHERE guid = '{player}'"),
    ("devices", "a device naming a player not there", "UPDATE devices SET player = 'gone'"),
    ("devices", "a device's digest a blob", "UPDATE devices SET digest = X'00FF'"),
    ("alliances", "the player's alliance's row gone", "DELETE FROM alliances WHERE name = 'Lanterns'"),
    ("saves", "a counter that is not a number", "UPDATE saves SET counter = 'x'"),
    ("saves", "a newer record cut", "UPDATE saves SET counter = counter + 10, record = substr(record, 1, 40)"),
    ("saves", "a newer record that is a number", "UPDATE saves SET counter = counter + 10, record = 5"),
    ("event_entries", "a score that is not a number", ENTRY.format("score = 'x'")),
    ("event_entries", "a count of wins that is not a number", ENTRY.format("wins = 'x'")),
    ("event_mission_wins", "a count that is not a number", "update event_mission_wins set wins='x'"),
    ("mission_cooldowns", "an end that is not a number", "UPDATE mission_cooldowns SET expires_at = 'x'"),
    ("answered_requests", "a reply cut",
     "update answered_requests set reply=substr(reply,1,40) where rowid=(select min(rowid) from answered_requests)"),
    ("answered_requests", "a reply that is a blob",
     "UPDATE answered_requests SET reply = X'00FF' WHERE rowid = (SELECT min(rowid) FROM answered_requests)"),
    ("player_rewards", "a claimed reward cut", "UPDATE player_rewards SET reward = substr(reward, 1, 40)"),
    ("player_rewards", "a claimed reward cut and marked unclaimed",
     "UPDATE player_rewards SET reward = substr(reward, 1, 40), claimed = 0"),
    ("player_rewards", "a claimed reward made a blob and marked unclaimed",
     "UPDATE player_rewards SET reward = X'00FF', claimed = 0"),
    ("alliance_members", "a joining time that is not a number",
     "UPDATE alliance_members SET joined_at = 'x' WHERE player = '{player}'"),
    ("alliance_members", "a role that is a blob",
     "UPDATE alliance_members SET role = X'00FF' WHERE player = '{player}'"),
    ("alliance_members", "a role of no known value", "UPDATE alliance_members SET role = '5' WHERE player = '{player}'"),
    ("alliances", "a type of no known value", "UPDATE alliances SET type = 'Secret' WHERE name = 'Lanterns'"),
    ("alliance_sizes", "a size that is not a number", "UPDATE alliance_sizes SET max_size = 'x'"),
    ("chat_messages", "a message cut", "UPDATE chat_messages SET body = substr(body, 1, 40)"),
    ("war_calendar", "a start that is not a number", "UPDATE war_calendar SET start_ms = 'x'"),
    # Whole numbers that the server's readers do not take: the three that players met, and their kin.
    ("saves", "a counter at the 64-bit end", "update saves set counter=9223372036854775807"),
    ("event_mission_wins", "a count at the 64-bit end", "update event_mission_wins set wins=9223372036854775807"),
    ("event_mission_wins", "a count that is negative", "UPDATE event_mission_wins SET wins = -1"),
    ("event_entries", "a score at the 64-bit end", ENTRY.format("score = 9223372036854775807")),
    ("event_entries", "a count of wins just past 32 bits", ENTRY.format("wins = 2147483648")),
    ("event_entries", "every score at the 64-bit end, the made-up players' too",
     "update event_entries set score=9223372036854775807"),
    ("mission_cooldowns", "an end at the 64-bit low end",
     "UPDATE mission_cooldowns SET expires_at = -9223372036854775808"),
    ("alliance_sizes", "a size that is negative", "UPDATE alliance_sizes SET max_size = -1"),
    ("war_calendar", "a start past the last time there is", "UPDATE war_calendar SET start_ms = 253402300800000"),
    # The statement that a player ran by hand, with the foreign keys off, which cost the save its counts of wins.
    ("event_mission_wins", "every count's player not there", "UPDATE event_mission_wins SET player='x'"),
]
# Every column that names something (a player, an alliance, an event, a mission, a battle, a prize's guid, a chat's
# channel) in each table that a start reads, and the row of it that the player's play made or that names theirs.
KEYS = [
    ("players", "guid", "guid = '{player}'"),
    ("devices", "player", "1"),
    ("saves", "player", "1"),
    ("player_starts", "player", "1"),
    ("alliances", "guid", "name = 'Lanterns'"),
    ("alliance_members", "player", "player = '{player}'"),
    ("alliance_members", "alliance", "player = '{player}'"),
    ("alliance_sizes", "alliance", "1"),
    ("chat_keys", "player", "1"),
    ("chat_channels", "name", "1"),
    ("chat_channels", "alliance", "1"),
    ("chat_messages", "channel", "1"),
    ("event_entries", "player", "player = '{player}' AND leaderboard = '" + EVENT + "'"),
    ("event_entries", "leaderboard", "player = '{player}' AND leaderboard = '" + EVENT + "'"),
    ("answered_requests", "player", "rowid = (SELECT min(rowid) FROM answered_requests)"),
    ("player_rewards", "guid", "1"),
    ("player_rewards", "player", "1"),
    ("player_rewards", "spec", "1"),
    ("player_rewards", "leaderboard", "1"),
    ("mission_cooldowns", "player", "1"),
    ("mission_cooldowns", "mission", "1"),
    ("event_mission_wins", "player", "mission = '" + MISSION + "'"),
    ("event_mission_wins", "leaderboard", "mission = '" + MISSION + "'"),
    ("event_mission_wins", "mission", "mission = '" + MISSION + "'"),
    ("event_win_times", "player", "1"),
    ("versus_battles", "id", "rowid = (SELECT min(rowid) FROM versus_battles)"),
    ("versus_battles", "leaderboard", "rowid = (SELECT min(rowid) FROM versus_battles)"),
    ("versus_battles", "attacker", "rowid = (SELECT min(rowid) FROM versus_battles)"),
    ("versus_offers", "battle", "rowid = (SELECT min(rowid) FROM versus_offers)"),
]
# Each kind of damage to a name: one of nothing there, NULL where the schema takes it, the empty text, a blob, and a
# number.
NAME_DAMAGES = [("naming one not there", "'x'"), ("NULL", "NULL"), ("empty", "''"), ("a blob", "X'00FF'"),
                ("a number", "5")]
# The war's: each row of the player's offensive names it, and its alliance or a side of it, or the player.
WAR_KEYS = [
    ("war_fronts", "offensive", "idx = 3"),
    ("war_fronts", "alliance", "idx = 3"),
    ("war_fronts", "controlled_by", "idx = 3"),
    ("war_objectives", "offensive", "captured_by <> ''"),
    ("war_objectives", "alliance", "captured_by <> ''"),
    ("war_objectives", "captured_by", "captured_by <> ''"),
    ("war_scores", "offensive", "player = '{player}'"),
    ("war_scores", "alliance", "player = '{player}'"),
    ("war_scores", "side", "player = '{player}'"),
    ("war_log", "offensive", "1"),
    ("war_log", "alliance", "1"),
    ("war_battles", "offensive", "1"),
    ("war_battles", "alliance", "1"),
    ("war_battles", "attacker", "1"),
    ("war_morale", "offensive", "1"),
    ("war_morale", "player", "1"),
]
# An objective that no side took has the empty text as its taker: a sound value, not tried.
CASES += [(table, f"{column} {why}", f"UPDATE {table} SET {column} = {value} WHERE {where}")
          for table, column, where in KEYS + WAR_KEYS for why, value in NAME_DAMAGES
          if not (column == "captured_by" and value == "''")]
# An offensive's id, which names nothing else, damaged: it is put back from the rows that name it.
CASES += [("war_offensives", f"offensive {why}", f"UPDATE war_offensives SET offensive = {value}")
          for why, value in NAME_DAMAGES if value != "'x'"]
# A damage that leaves the server nothing to rebuild the counts of wins from, two names of each count at once: the
# server drops them and answers no wins, and the game keeps its save's counts of the run over the server's lack.
LOST_ON_SERVER = "event_mission_wins: the run and the mission of every count not there"
CASES.append(("event_mission_wins", LOST_ON_SERVER.split(": ", 1)[1],
              "UPDATE event_mission_wins SET leaderboard = 'x', mission = 'x' || rowid"))
# The table whose warning tells of a case, where it is not the damaged one: a start names the player whom the server
# made, who is put back; and an offer that names a battle whose id is damaged goes, the battle left as offered before
# the server kept the offers' times.
WARNED_INSTEAD = {**{f"player_starts: player {why}": "players" for why in ("naming one not there", "a number")},
                  **{f"versus_battles: id {why}": "versus_offers" for why, _ in NAME_DAMAGES}}
# The cases whose name matches the pattern, when one is given.
if len(sys.argv) > 3:
    CASES = [case for case in CASES if re.search(sys.argv[3], f"{case[0]}: {case[1]}")]

def server_wins(folder, player):
    try:
        with closing(sqlite3.connect(database(folder))) as db:
            row = db.execute("SELECT wins FROM event_mission_wins WHERE player = ? AND leaderboard = ? AND "
                             "mission = ?", (player, EVENT, MISSION)).fetchone()
    except sqlite3.Error as error:
        return str(error)
    return row and row[0]


PLACE_PRIZE = "a place prize"


def held(folder, player):
    """What the server holds of the player besides their save and wins: their name, their score and count of wins in
    the event, their alliance and role in it, their rewards, as the server would send them, and their war score."""
    try:
        with closing(sqlite3.connect(database(folder))) as db:
            name = db.execute("SELECT name FROM players WHERE guid = ?", (player,)).fetchone()
            entry = db.execute("SELECT score, wins FROM event_entries WHERE player = ? AND leaderboard = ?",
                               (player, EVENT)).fetchone()
            member = db.execute("SELECT a.name, m.role FROM alliance_members m JOIN alliances a ON a.guid = m.alliance "
                                "WHERE m.player = ?", (player,)).fetchone()
            rewards = db.execute("SELECT guid, spec, leaderboard, reward FROM player_rewards WHERE player = ? "
                                 "ORDER BY guid", (player,)).fetchall()
            war = db.execute("SELECT offensive, side, score FROM war_scores WHERE player = ? ORDER BY offensive",
                             (player,)).fetchall()
        rewards = [(*row[:3], json.loads(row[3])) for row in rewards]
        # The server on its own runs on today's clock, past the end of the event's run: it grants the player their place
        # prize, under a guid of its own.
        rewards = sorted(((PLACE_PRIZE, *row[1:3], dict(row[3], guid=PLACE_PRIZE))
                          if isinstance(row[3], dict) and row[3].get("type") == "final_rank" else row
                          for row in rewards), key=lambda row: (row[0], row[1]))
        return {"name": name, "entry": entry, "alliance": member, "rewards": rewards, "war": war}
    except (sqlite3.Error, ValueError) as error:
        return str(error)


def serve(folder, before):
    """What `tessoran-server` on the folder's database showed: its first line, its replies to the player's activity,
    save and event and to another player's look at the event's standings, and its log."""
    served = {}
    with serving(SERVER, folder, served) as origin:
        if origin:
            for name, path in [("activity", "/v3/activity/onloading/"),
                               ("save", f"/v3/save/slot_0/{before['counter']}"),
                               ("event", f"/v3/leaderboard/{EVENT}/")]:
                served[name] = ask(origin, path, before["device"])
            served["standings"] = ask(origin, f"/v3/leaderboard/{EVENT}/players/offset/0/limit/10", "another-device")
            served["alliances"] = ask(origin, f"/v3/leaderboard/{EVENT}/alliances/offset/0/limit/10", "another-device")
    return served


def standings(served):
    """The event's standings as another player sees them: each player's name and score, and each alliance's."""
    return ([(line["name"], line["score"]) for line in served["standings"][1]["players"]],
            [(line["allianceName"], line["score"]) for line in served["alliances"][1]["alliances"]])


def answered(served, before, wins_counted=WINS):
    """Whether the server answered the activity and the save of the player, the event with the Ring-Toss's wins (as
    counted), and its standings of players and alliances to another player as before."""
    if "event" not in served or any(served[name][0] != 200
                                    for name in ("activity", "save", "event", "standings", "alliances")):
        return False
    if not served["standings"][1].get("players") or standings(served) != before["standings"]:
        return False
    wins = [entry.get("win_count") for entry in served["event"][1]["leaderboard"].get("mission_points", [])
            if entry.get("mission_identifier") == MISSION]
    return served["activity"][1].get("player_guid") == before["player"] and wins == [wins_counted]


def shown(done):
    """What a start showed, in a line: its exit and its first error, or the warnings that it logged."""
    if done is None:
        return f"still waiting after {START_LIMIT} s"
    lines = [line for line in done.stderr.splitlines() if line and not line.startswith(" ")]
    if done.returncode != 0:
        # The step that failed and why, else the first error or line of the log.
        failed = [line for line in lines if re.match(r"\S+\.script:\d+: ", line)] or \
            [line for line in lines if line.startswith("error")] or lines or ["no message"]
        return f"exit {done.returncode}: {failed[0]}"
    warnings = [line for line in lines if "server.db" in line]
    return "the menu and the map as before" + ("; " + " | ".join(warnings) if warnings else ", with no warning")


def served_shown(served):
    if "event" not in served:
        return f"refused: {served['line'] or served['log'].strip()[:300]}"
    statuses = ", ".join(f"{name} {served[name][0]}" for name in ("activity", "save", "event", "standings",
                                                                   "alliances"))
    warnings = [line for line in served["log"].splitlines() if "server.db" in line]
    return statuses + ("; " + " | ".join(warnings) if warnings else "")


def saved(record):
    """What the save holds that the damage must not cost: the player's name, currencies and counts of wins."""
    return {"name": record.get("PlayerName"), "currencies": record.get("Currencies"),
            "wins": {mission: counted.get("Wins") for mission, counted in record.get("MissionWins", {}).items()}}


def expected_currencies(before):
    """The save's currencies after the start: as before. A claimed prize that the damage marked unclaimed stays
    claimed, as the claim kept beside it tells, and is not paid again."""
    return before["currencies"]


def run_case(scratch, played, number, statement, before):
    """The damage made in two copies of the played folder, one started through the game and one through
    `tessoran-server`, so that neither sees what the other mended."""
    game, server = Path(scratch) / f"game{number}", Path(scratch) / f"server{number}"
    for folder in (game, server):
        shutil.copytree(played, folder, symlinks=True)
        try:
            changed = damage(folder, statement.format(player=before["player"]))
        except sqlite3.IntegrityError:
            # NULL where the column is NOT NULL cannot be in the file.
            return {"refused": True}
    table = WARNED_INSTEAD.get(f"{CASES[number][0]}: {CASES[number][1]}", CASES[number][0])
    currencies = expected_currencies(before)
    on_screen = dict(before["shown"], soft=f"{currencies.get('Soft', 0):,}")
    done = launch(GAME, game, PLAY_ON.format(tell=TELL if table in TOLD else "",
                                             **on_screen))
    served = serve(server, before)
    return {"changed": changed, "game": game, "done": done, "record": save_of(game),
            "wins": server_wins(game, before["player"]), "held": held(game, before["player"]), "server": server,
            "served": served, "server_held": held(server, before["player"])}


def warned(log, folder, table):
    """Whether a line of the log names the folder's database and the table."""
    return any(str(database(folder)) in line and re.search(rf"\b{table}\b", line) for line in log.splitlines())


with tempfile.TemporaryDirectory() as scratch:
    played = Path(scratch) / "played"
    played.mkdir()
    first = launch(GAME, played, PLAY)
    check("a new player founds an alliance, wins the Ring-Toss three times and the Tide Bell once, and takes an "
          "objective of the war",
          first is not None and first.returncode == 0, first and first.stderr)
    record = save_of(played)
    currencies = record["Currencies"]
    before = {"player": record["PublicGUID"], "device": record["PlayerID"], "counter": record["SaveCounter"],
              "currencies": currencies, "held": held(played, record["PublicGUID"]), "saved": saved(record),
              "shown": {"soft": f"{currencies.get('Soft', 0):,}", "hard": f"{currencies.get('Hard', 0):,}",
                        "level": FIRST_LEVEL + WINS}}
    check("the server holds the player's name, their event's score and wins, their alliance, their prize and their war "
          "score",
          before["held"]["name"] is not None and before["held"]["entry"] == (220, 4) and
          before["held"]["alliance"] == ("Lanterns", "Admin") and
          len(before["held"]["rewards"]) == 1 and len(before["held"]["war"]) == 1 and before["held"]["war"][0][2] > 0,
          str(before["held"]))
    check("the save holds the player's name, and the save and the server count the wins",
          record.get("PlayerName") == "Wren" and record["MissionWins"][MISSION].get("Wins") == WINS and
          server_wins(played, before["player"]) == WINS, str(record["MissionWins"]))
    control = Path(scratch) / "control"
    shutil.copytree(played, control, symlinks=True)
    done = launch(GAME, control, PLAY_ON.format(tell="", **before["shown"]))
    check("the played folder, undamaged, starts with the currencies and the foes' level as before, and no warning of "
          "its database", done is not None and done.returncode == 0 and str(database(control)) not in done.stderr,
          shown(done))
    # On a copy, as the look at the standings makes another player.
    served_copy = Path(scratch) / "served"
    shutil.copytree(played, served_copy, symlinks=True)
    undamaged = serve(served_copy, before)
    before["served_held"] = held(served_copy, before["player"])
    before["standings"] = standings(undamaged) if "alliances" in undamaged else None
    check("tessoran-server on the played folder answers the player's activity, save and event, with the wins, and the "
          "event's standings to another player, and logs nothing", answered(undamaged, before) and not undamaged["log"].strip(), str(undamaged)[-3000:])
    check("tessoran-server on the played folder, past the run's end, grants the player the prize of their place",
          isinstance(before["served_held"], dict) and
          before["served_held"] == dict(before["held"], rewards=before["served_held"]["rewards"]) and
          sorted(row[1] for row in before["served_held"]["rewards"]) ==
          sorted([row[1] for row in before["held"]["rewards"]] + ["tidefair-rank-200"]), str(before["served_held"]))

    workers = max(1, min(6, (os.cpu_count() or 2) // 2))
    with ThreadPoolExecutor(workers) as pool:
        outcomes = list(pool.map(lambda numbered: run_case(scratch, played, numbered[0], numbered[1][2], before),
                                 enumerate(CASES)))
    print("Each start on one damaged row:")
    for (table, why, statement), outcome in zip(CASES, outcomes):
        if outcome.get("refused"):
            print(f"  {table}: {why}\n    refused by the schema: not tried")
            continue
        case, done, record = f"{table}: {why}", outcome["done"], outcome["record"]
        print(f"  {case}\n    game: {shown(done)}\n    tessoran-server: {served_shown(outcome['served'])}")
        check(f"{case}: the damage is made", outcome["changed"] > 0)
        check(f"{case}: the game reaches the menu with no error logged, shows the currencies as before, and the "
              "Ring-Toss's foes at the level of its wins", done is not None and done.returncode == 0, shown(done))
        table = WARNED_INSTEAD.get(case, table)
        check(f"{case}: the game warns, naming the database and the table",
              done is not None and warned(done.stderr, outcome["game"], table))
        # The server's count, where it has lost it, is none.
        server_count = None if case == LOST_ON_SERVER else WINS
        check(f"{case}: the save's name, currencies (a claimed prize marked unclaimed not paid again) and "
              "counts of wins are as before, and the server's count " +
              ("is lost" if server_count is None else "as before"),
              saved(record) == dict(before["saved"], currencies=expected_currencies(before)) and
              outcome["wins"] == server_count, f"{saved(record)}\nbefore {before['saved']}\nserver {outcome['wins']}")
        check(f"{case}: the server, after the game's start and after its own, holds the player's name, event's score "
              "and wins, alliance, prize and war score as before", outcome["held"] == before["held"] and outcome["server_held"] == before["served_held"],
              f"game {outcome['held']}\nserver {outcome['server_held']}\nbefore {before['held']}\n"
              f"served before {before['served_held']}")
        check(f"{case}: tessoran-server starts, warns naming the database and the table, logs no error, and answers "
              "the player's activity, save and event, with the wins, and the standings of players and alliances to another "
              "player as before", answered(outcome["served"], before, server_count or 0) and
              warned(outcome["served"]["log"], outcome["server"], table) and
              not any(line.startswith("error") for line in outcome["served"]["log"].splitlines()),
              served_shown(outcome["served"]) + "\n" + outcome["served"]["log"][-1500:] +
              (f"\nstandings {standings(outcome['served'])}\nbefore {before['standings']}"
               if "alliances" in outcome["served"] else ""))

finish()
