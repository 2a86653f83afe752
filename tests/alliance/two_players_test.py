"""Two games, each on its own data folder, on one local chat and game server: the founder makes an alliance, the
joiner finds and joins it, reads the founder's greeting in the chat's history and answers; the founder's next start
finds both in the history. Each message comes back from the service as it was typed. The founder then opens the
joiner's roster (his heroes are those of his last save) and promotes him; the joiner finds himself an admin, leaves and
joins again as a member; while he waits in the chat, the founder kicks him, and his game shows him out of the alliance.
The server and the games run as docs/server.md shows them, with no keys given by hand: the server hands its own to
each game, whose first start asks for the war's schedule with the token, and Bo links his games service's account from
the options. Nothing of them is written into the user's own folders, an empty home here.
Each launch plays scripts of two_players/ (a script given by its whole path is read from there); the alliance's members
and roles are printed after each. Other two-game tests import this harness. Ada plays on a desktop, in landscape, and Bo
on a phone, in portrait, so that the screens of both are seen in their layouts: with a folder as the third argument, the
screenshots that the scripts take are kept there.

The first launch of each game locks the bundle offered between screens, as every alliance scenario does, so that no
interstitial offer comes over a step, whatever the day.

usage: two_players_test.py GAME SERVER [SHOTS]
"""
import os
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

GAME = Path(sys.argv[1]).resolve()
SERVER = Path(sys.argv[2]).resolve()
SCRIPTS = Path(__file__).parent / "two_players"
SHOTS = Path(sys.argv[3]).resolve() if len(sys.argv) > 3 else None
# The data folders whose games play on a desktop's screen, in landscape.
LANDSCAPE_FOLDERS = {"founder"}
VIRTUAL_START_SECONDS = 1_772_452_800


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def environment(root):
    """The user's: a home of their own, empty, where nothing is to be written."""
    home = root / "home"
    home.mkdir(exist_ok=True)
    return {name: value for name, value in os.environ.items() if not name.startswith("XDG_")} | {"HOME": str(home)}


def expect_empty_home(root):
    written = sorted(str(path.relative_to(root / "home")) for path in (root / "home").rglob("*"))
    if written:
        sys.exit(f"Written into the user's home: {', '.join(written)}")


def start(origin, folder, scripts, marker=None):
    """Starts one launch; with a marker, a shot is taken between the first script and the rest, once it has passed."""
    script = folder.parent / (folder.name + ".script")
    # A headless game's calendar starts at a fixed day; the server keeps the real one, by which it judges tokens.
    calendar = f"advance {int(time.time()) - VIRTUAL_START_SECONDS}\n"
    steps = [(SCRIPTS / name).read_text() for name in scripts]
    if marker:
        steps.insert(1, f"shot {marker}\n")
    script.write_text(calendar + "".join(steps))
    # Into a file: a launch that runs beside another must never wait on a full pipe.
    output = open(folder.parent / (folder.name + ".log"), "w")
    device = ["--device", "desktop"] if folder.name in LANDSCAPE_FOLDERS else []
    run = subprocess.Popen([str(GAME), "--headless", "--seed", "1", "--server", origin, "--data-dir", str(folder),
                            "--script", str(script)] + device, env=environment(folder.parent),
                           stdout=output, stderr=subprocess.STDOUT, text=True, cwd=SHOTS or folder.parent)
    run.output = output
    return run


def failure(log):
    """The end of a failed launch's log: the step that failed whole, then the start of the screen it saw."""
    screen = log.rfind("\nOn screen:")
    if screen < 0:
        return log[-6000:]
    step = log.rfind("\n", 0, max(log.rfind("\n", 0, screen), 0)) + 1
    return log[max(step - 2000, 0):screen] + log[screen:screen + 4000]


def finish(server, run, scripts):
    try:
        run.wait(timeout=600)
    except subprocess.TimeoutExpired:
        run.kill()
        run.wait()
    run.output.close()
    if run.returncode != 0:
        server.terminate()
        print(server.communicate(timeout=30)[0][-3000:])
        sys.exit(f"{' + '.join(scripts)} failed ({run.returncode}):\n{failure(Path(run.output.name).read_text())}")
    print(f"passed: {' + '.join(scripts)}")


def launch(server, origin, folder, *scripts):
    finish(server, start(origin, folder, scripts), scripts)


def print_roles(database, alliance_name):
    """The alliance's players and their roles as the server keeps them."""
    with sqlite3.connect(f"file:{database}?mode=ro", uri=True) as db:
        rows = db.execute("SELECT p.name, m.role FROM alliance_members m JOIN players p ON p.guid = m.player "
                          "JOIN alliances a ON a.guid = m.alliance WHERE a.name = ? ORDER BY m.joined_at",
                          (alliance_name,)).fetchall()
    print(f"  {alliance_name}: " + ", ".join(f"{name} ({role})" for name, role in rows))
    return dict(rows)


def count(database, query):
    with sqlite3.connect(f"file:{database}?mode=ro", uri=True) as db:
        return db.execute(query).fetchone()[0]


def serve(root):
    """Starts the server on a data folder under root; returns it and its origin once it listens."""
    port = free_port()
    server = subprocess.Popen([str(SERVER), "--port", str(port), "--data-dir", str(root / "server")],
                              env=environment(root), stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    for _ in range(100):
        with socket.socket() as probe:
            if probe.connect_ex(("127.0.0.1", port)) == 0:
                break
        time.sleep(0.1)
    return server, f"http://127.0.0.1:{port}"


def main():
    with tempfile.TemporaryDirectory() as scratch:
        root = Path(scratch)
        server, origin = serve(root)
        try:
            founder = root / "founder"
            joiner = root / "joiner"
            database = root / "server" / "server.db"
            launch(server, origin, founder, "first_battle.script", "founder_1.script")
            if count(database, "SELECT count(*) FROM war_calendar") != 1:
                sys.exit("No call of the war was taken.")
            launch(server, origin, joiner, "first_battle.script", "joiner_link.script", "joiner_1.script")
            if count(database, "SELECT count(*) FROM linked_accounts l JOIN players p ON p.guid = l.player "
                               "WHERE p.name = 'Bo'") != 1:
                sys.exit("Bo's games service account is not linked.")
            launch(server, origin, founder, "founder_2.script")
            print_roles(database, "Lanterns")
            launch(server, origin, founder, "founder_3.script")
            if print_roles(database, "Lanterns").get("Bo") != "Admin":
                sys.exit("The promotion did not reach the server.")
            launch(server, origin, joiner, "joiner_2.script")
            if "Bo" in print_roles(database, "Lanterns"):
                sys.exit("Bo joined again at once after leaving.")
            # The server keeps the real clock: an hour passes for Bo's leaving alone.
            with sqlite3.connect(database) as db:
                db.execute("UPDATE alliance_departures SET left_at = left_at - 3601000 WHERE player = "
                           "(SELECT guid FROM players WHERE name = 'Bo')")
            launch(server, origin, joiner, "joiner_2_again.script")
            if print_roles(database, "Lanterns").get("Bo") != "Member":
                sys.exit("Bo did not join again as a member.")
            # Bo waits in the chat, with his poll held, before Ada kicks him.
            marker = root / "joiner_waits.png"
            kicked = ("joiner_3.script", "joiner_3_kicked.script")
            waiting = start(origin, joiner, kicked, marker)
            for _ in range(3000):
                if marker.exists() or waiting.poll() is not None:
                    break
                time.sleep(0.1)
            if not marker.exists():
                finish(server, waiting, kicked)
                sys.exit("Bo never reached the chat.")
            launch(server, origin, founder, "founder_4.script")
            finish(server, waiting, kicked)
            if "Bo" in print_roles(database, "Lanterns"):
                sys.exit("Bo is still in the alliance.")
        finally:
            server.terminate()
            server.wait(timeout=30)
        expect_empty_home(root)


if __name__ == "__main__":
    main()
