"""A game whose calendar is not the server's: a new player founds an alliance on `tessoran-server`, which keeps the real
date, and opens the war's map while the operation gathers its alliances. The headless game's calendar starts on a day
of its own, months before the real one; a second start moves it two years on, past it. Either way the map's clock
reads the day that the war's first phase lasts, by the server's clock as the game keeps it, and no step is taken as
ended before its time.

usage: war_clock_test.py GAME SERVER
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
# few seconds apart as the window shows it.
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
"""
# The opt-in phase lasts a day from the minute that the war was first asked about.
A_DAY_LEFT = re.compile(r"^(23h [0-5]\d[m]|1d 00h 00m)$")

# How far each start moves the game's calendar before it plays: not at all (months behind the real date), and two years.
CALENDARS = {"behind": "", "ahead": "advance 63072000\n"}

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

finish()
