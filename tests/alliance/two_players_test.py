"""Two games, each on its own data folder, on one local chat and game server: the founder makes an alliance, the
joiner finds and joins it, reads the founder's greeting in the chat's history and answers; the founder's next start
finds both in the history. Each message comes back from the service as it was typed. Each launch plays scripts of
two_players/.

usage: two_players_test.py GAME SERVER
"""
import json
import os
import socket
import subprocess
import sys
import tempfile
import time
from pathlib import Path

GAME = Path(sys.argv[1]).resolve()
SERVER = Path(sys.argv[2]).resolve()
SCRIPTS = Path(__file__).parent / "two_players"
# The server checks the games' sign-in tokens and their war token: all three share the keys.
VIRTUAL_START_SECONDS = 1_772_452_800
SHARED_KEYS = {"gamesServiceTokenKey": os.urandom(32).hex(), "serverAvAToken": os.urandom(32).hex()}


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def keyed_folder(folder):
    folder.mkdir(parents=True, exist_ok=True)
    settings = folder / "settings.json"
    settings.write_text(json.dumps(SHARED_KEYS))
    settings.chmod(0o600)
    return folder


def launch(server, origin, folder, *scripts):
    script = folder.parent / (folder.name + ".script")
    # A headless game's calendar starts at a fixed day; the server keeps the real one, by which it judges tokens.
    calendar = f"advance {int(time.time()) - VIRTUAL_START_SECONDS}\n"
    script.write_text(calendar + "".join((SCRIPTS / name).read_text() for name in scripts))
    run = subprocess.run([str(GAME), "--headless", "--seed", "1", "--server", origin, "--data-dir", str(folder),
                          "--script", str(script)], capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        server.terminate()
        print(server.communicate(timeout=30)[0][-3000:])
        sys.exit(f"{' + '.join(scripts)} failed ({run.returncode}):\n{run.stdout[-4000:]}\n{run.stderr[-4000:]}")
    print(f"passed: {' + '.join(scripts)}")


def main():
    with tempfile.TemporaryDirectory() as scratch:
        root = Path(scratch)
        port = free_port()
        environment = dict(os.environ, XDG_DATA_HOME=str(root / "server_home"))
        keyed_folder(root / "server_home" / "tessoran")
        server = subprocess.Popen([str(SERVER), "--port", str(port), "--data-dir", str(root / "server")],
                                  env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        try:
            origin = f"http://127.0.0.1:{port}"
            for _ in range(100):
                with socket.socket() as probe:
                    if probe.connect_ex(("127.0.0.1", port)) == 0:
                        break
                time.sleep(0.1)
            founder = keyed_folder(root / "founder")
            joiner = keyed_folder(root / "joiner")
            launch(server, origin, founder, "first_battle.script", "founder_1.script")
            launch(server, origin, joiner, "first_battle.script", "joiner_1.script")
            launch(server, origin, founder, "founder_2.script")
        finally:
            server.terminate()
            server.wait(timeout=30)


main()
