"""A game whose calendar is not the server's: a new player founds an alliance on `tessoran-server`, which keeps the real
date, opens the war's map while the operation gathers its alliances, then the quests, the day's and the events', and
the season pass.
The headless game's calendar starts on a day of its own, months before the real one; a second start moves it two years
on, past it. Either way the war's clock reads the day that the war's first phase lasts, no step is taken as ended
before its time, the day's quests are renewed within a day, the events' quests end within the event's two weeks, and
the season pass ends when it does on the other calendar, each by the server's clock as the game keeps it.

usage: server_clock_test.py GAME SERVER
"""
import re
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[1] / "support"))
import new_player  # noqa: E402
import played_folder  # noqa: E402
from played_folder import check, failure, finish, serving  # noqa: E402

GAME = Path(sys.argv[1]).resolve()
SERVER = Path(sys.argv[2]).resolve()

# From the main menu: the alliance founded, and the war's map opened under its introduction, its clock read twice a
# few seconds apart as the window shows it; then the quests' renewal and the events' quests' end as their tabs show them,
# and the season's end.
OPENS_THE_WAR = new_player.REGISTERS + """tap btnCreate
tap createInput
type Lanterns
tap btnCreateSubmit
wait-gone createCard
tap btnBack
wait-state GameScreens MainMenu
trigger AvADomainMap
wait-state GameScreens AvAMapsIntroMessage
tap UIAvAMapIntroMessage/btnBack
wait-state GameScreens AvAMaps
expect-text countdownClock/phaseText Joining
wait 2
tree
wait 20
expect-text countdownClock/phaseText Joining
wait-state SystemErrors Empty
tree
tap backButton
wait-state GameScreens MainMenu
tap questsButtonPortrait/button
wait-state GameScreens QuestManagement
tap tabDaily
wait-for txtResetTimer
wait 1
tree
tap tabEvent
wait-for txtResetTimer
wait 1
tree
tap btnBack
wait-state GameScreens MainMenu
tap seasonPassTile
wait-state GameScreens SeasonPass
wait-for txtTimeRemaining
wait 1
tree
"""
# The opt-in phase lasts a day from the minute that the war was first asked about.
A_DAY_LEFT = re.compile(r"^(23h [0-5]\d[m]|1d 00h 00m)$")
# The day's quests are renewed within a day; an event's run lasts two weeks at most. A time leaves out its second unit
# when that is 0: on the hour, a day's renewal reads "23h".
WITHIN_A_DAY = re.compile(r"^(\d{1,2}h( \d{1,2}m)?|\d{1,2}m( \d{1,2}s)?|\d{1,2}s)$")
WITHIN_TWO_WEEKS = re.compile(r"^((1[0-4]|\d)d( \d{1,2}h)?|\d{1,2}h( \d{1,2}m)?|\d{1,2}m( \d{1,2}s)?|\d{1,2}s)$")

# How far each start moves the game's calendar before it plays: not at all (months behind the real date), and two years.
CALENDARS = {"behind": "", "ahead": "advance 63072000\n"}

# The season pass's end, in hours, as each calendar read it.
season_ends = {}


def hours_left(reading):
    found = re.match(r"^Ends in (?:(\d+)d)? ?(?:(\d+)h)?", reading)
    return int(found.group(1) or 0) * 24 + int(found.group(2) or 0) if found and found.group(0) != "Ends in " else None


with tempfile.TemporaryDirectory() as scratch:
    for name, calendar in CALENDARS.items():
        world = Path(scratch) / name
        world.mkdir()
        served = {}
        with serving(SERVER, world, served) as url:
            if not url:
                check(f"{name}: the server starts", False, served.get("line", ""))
                continue
            folder = world / "device"
            done = played_folder.launch(GAME, folder, calendar + new_player.TO_MAIN_MENU + OPENS_THE_WAR,
                                        options=("--server", url))
        failed = failure(done)
        check(f"{name}: the war's map opens and stays in its phase", failed is None, failed or "")
        log = done.stdout if done else ""
        readings = re.findall(r"countdownText\W+\"([^\"]*)\"", log)
        check(f"{name}: the map's clock is read twice", len(readings) == 2, log[-3000:])
        for reading in readings:
            check(f"{name}: the map's clock reads a day's phase: {reading}", bool(A_DAY_LEFT.match(reading)))
        timers = re.findall(r"txtResetTimer\W+\"([^\"]*)\"", log)
        check(f"{name}: the quests' times are read", len(timers) >= 2, log[-3000:])
        if len(timers) >= 2:
            check(f"{name}: the day's quests are renewed within a day: {timers[0]}", bool(WITHIN_A_DAY.match(timers[0])))
            for timer in timers[1:]:
                check(f"{name}: the events' quests end within two weeks: {timer}",
                      bool(WITHIN_TWO_WEEKS.match(timer)))
        season = re.findall(r"txtTimeRemaining\W+\"([^\"]*)\"", log)
        season_ends[name] = hours_left(season[-1]) if season else None
        check(f"{name}: the season pass's end is read: {season}", season_ends[name] is not None)

ends = list(season_ends.values())
check(f"the season pass ends alike on both calendars: {season_ends}",
      None not in ends and max(ends) - min(ends) <= 1)

finish()
