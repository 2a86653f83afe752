"""Two games on one local server lend each other heroes: Rhea asks her alliance for team-ups from the team-ups popup;
Tam answers in the alliance's chat with two heroes in one donation, who go on patrol, and the server counts both
against the request's five. Rhea's next start brings both team-ups: her team's own Brannoch locks his out of the
Cutpurse, and Maelis's fights there and is spent as its ability fires. Tam's next start finds both heroes still on
patrol, and he calls them back for hero points. Each launch plays scripts of patrols/ (and the first battle of
two_players/), through the harness of two_players_test.py.

usage: two_players_patrols_test.py GAME SERVER
"""
import json
import sqlite3
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import two_players_test as harness  # noqa: E402

PATROLS = Path(__file__).parent / "patrols"


def script(name):
    return str(PATROLS / name)


def given(database, asker):
    """The team-ups that the server counts for the player's request; none without a request."""
    with sqlite3.connect(f"file:{database}?mode=ro", uri=True) as db:
        row = db.execute("SELECT r.donors FROM team_up_requests r JOIN players p ON p.guid = r.player "
                         "WHERE p.name = ?", (asker,)).fetchone()
    return None if row is None else len(json.loads(row[0]))


def main():
    with tempfile.TemporaryDirectory() as scratch:
        root = Path(scratch)
        server, origin = harness.serve(root)
        try:
            asker = root / "asker"
            donor = root / "donor"
            database = root / "server" / "server.db"
            harness.launch(server, origin, asker, "first_battle.script", script("asker_1.script"))
            if given(database, "Rhea") != 0:
                sys.exit("Rhea's request did not reach the server.")
            harness.launch(server, origin, donor, "first_battle.script", script("donor_1.script"))
            if given(database, "Rhea") != 2:
                sys.exit(f"The server counts {given(database, 'Rhea')} team-ups for Rhea's request, not 2.")
            harness.launch(server, origin, asker, script("asker_2.script"))
            harness.launch(server, origin, donor, script("donor_2.script"))
        finally:
            server.terminate()
            server.wait(timeout=30)
        harness.expect_empty_home(root)


main()
