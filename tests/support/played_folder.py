"""What the tests of starts on a played data folder share: the checks they count, a headless start of the game on a
script, the notice of mended server data, the folder's save as JSON, a damage made in its server's database, and
`tessoran-server` run on it."""
import json
import re
import select
import sqlite3
import subprocess
import sys
import urllib.error
import urllib.parse
import urllib.request
from contextlib import closing, contextmanager
from pathlib import Path

PEER = Path(__file__).parents[1] / "save" / "save_file_peer.py"
START_LIMIT = 300
# The notice of mended server data over the menu, read and closed.
MENDED_NOTICE = """wait-for UISystemMessage/body
expect-text UISystemMessage/body "Some of the server data stored on this device was damaged. It has been rebuilt from \
the rest where possible, and your game goes on from your save."
tap UISystemMessage/okButton
wait-state SystemErrors Empty
"""

results = {"passed": 0, "failed": 0}


def check(name, condition, detail=""):
    results["passed" if condition else "failed"] += 1
    print(f"{'ok' if condition else 'FAILED'}: {name}" + ("" if condition else f"\n{detail}"))


def finish():
    print(f"{results['passed']} passed, {results['failed']} failed")
    sys.exit(1 if results["failed"] else 0)


def launch(game, folder, script, cwd=None, options=()):
    """The start's exit status and standard error, or None for a start still waiting at the limit. The script is kept
    beside the folder."""
    script_file = folder.parent / f"{folder.name}.script"
    script_file.write_text(script)
    try:
        return subprocess.run([str(game), "--headless", "--seed", "1", "--data-dir", str(folder), "--script",
                               str(script_file), *options], capture_output=True, text=True, timeout=START_LIMIT,
                              cwd=cwd)
    except subprocess.TimeoutExpired:
        return None


def errors(log):
    """The errors that a log holds, a line each."""
    return [line for line in log.splitlines() if line.startswith("error")]


def failure(done):
    """Why a start of `launch` failed, in a line: the step that failed and why, else the first error or line of its
    log; None for a start that played its script to the end."""
    if done is None:
        return f"still waiting after {START_LIMIT} s"
    if done.returncode == 0:
        return None
    lines = [line for line in done.stderr.splitlines() if line and not line.startswith(" ")]
    failed = [line for line in lines if re.match(r"\S+\.script:\d+: ", line)] or errors(done.stderr) or lines
    return f"exit {done.returncode}: {(failed or ['no message'])[0]}"


def save_of(folder):
    """The folder's save, decoded with its own key."""
    key = json.loads((folder / "settings.json").read_text(encoding="utf-8-sig"))["saveKey"]
    decoded = folder.parent / f"{folder.name}.record.json"
    subprocess.run([sys.executable, str(PEER), "decode", key, str(folder / "TSR" / "player.sav"), str(decoded)],
                   check=True)
    return json.loads(decoded.read_text())


def database(folder):
    return folder / "server" / "server.db"


def devices_of(root, *names):
    """A data folder for each name under the root, each reading the mail of the server's folder there as a player reads
    their own."""
    folders = [root / name for name in names]
    for folder in folders:
        folder.mkdir()
        (folder / "server").symlink_to(root / "server")
    return folders


def server_save(world, guid):
    """The counter and the record of the player's save in the server's folder, or two Nones."""
    with closing(sqlite3.connect(world / "server.db")) as db:
        row = db.execute("SELECT counter, record FROM saves WHERE player = ?", (guid,)).fetchone()
    return (row[0], json.loads(row[1])) if row else (None, None)


def damage(folder, statement):
    """Runs the statement on the folder's server database with the foreign keys off; answers the rows it changed."""
    with closing(sqlite3.connect(database(folder))) as db:
        db.execute("PRAGMA foreign_keys = OFF")
        changed = db.execute(statement).rowcount
        db.commit()
    return changed


def ask(origin, path, device, form=None):
    """The status and the JSON body of a GET, or of a POST of the form."""
    data = urllib.parse.urlencode(form).encode() if form is not None else None
    request = urllib.request.Request(origin + path, data=data, headers={"X-Halvix-Device-Id": device})
    try:
        with urllib.request.urlopen(request, timeout=30) as reply:
            return reply.status, json.loads(reply.read())
    except urllib.error.HTTPError as error:
        return error.code, error.read().decode(errors="replace")


@contextmanager
def serving(server, folder, served):
    """Runs `tessoran-server` on the folder's server database while the block runs, yielding its origin, or None when
    it did not start; `served` gets its first line under "line" and, once it has stopped, its log under "log"."""
    process = subprocess.Popen([str(server), "--port", "0", "--data-dir", str(folder / "server")],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        ready, _, _ = select.select([process.stdout], [], [], START_LIMIT)
        served["line"] = process.stdout.readline().strip() if ready else ""
        started = served["line"].startswith("Listening on ")
        yield served["line"].removeprefix("Listening on ") if started else None
    finally:
        if process.poll() is None:
            process.terminate()
        served["log"] = process.communicate(timeout=60)[1]
