"""Two devices of one account on one `tessoran-server`, and a reward left on its card: A, whose address is linked, wins
the Tidefair's Ring-Toss, whose comic of 25 hero points waits on the results, and is killed there once its save has
gone up. B links the address and takes the account's copy, whose start pays the comic. A, started again, goes on from
B's copy, and its own file, which still holds the comic, is kept aside: the 25 hero points are the account's once, on
both devices and on the server, also after each starts again. Then, on a new account, A is left running on the results
while B takes the account: A collects the card, its save is refused, and it reloads the account's copy, where the comic
was paid once.

usage: reward_card_two_devices_test.py GAME SERVER
"""
import os
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[1] / "support"))
import new_player  # noqa: E402
from played_folder import START_LIMIT, check, devices_of, failure, finish, save_of, server_save, serving  # noqa: E402
import played_folder  # noqa: E402

GAME = Path(sys.argv[1]).resolve()
SERVER = Path(sys.argv[2]).resolve()
ADDRESS = "wren@example.com"

BACK_TO_MENU = """tap btnBack
wait-state GameScreens MainMenu
wait 40
"""
A_LINKS = new_player.TO_MAIN_MENU + new_player.REGISTERS + BACK_TO_MENU + new_player.links_the_address(ADDRESS) + """\
wait-state Dialogs AuthConnectSuccess
tap okButton
wait-state Dialogs Empty
tap contentDataPortrait/btnDismiss
wait-state Popups Empty
wait 40
"""
# A wins the Ring-Toss and stays on its results, where the comic waits, until its save has gone up.
A_WINS = new_player.TO_MAP + "tap mcMissionPin0\ntap btnPIPStartMission\n" + new_player.FIGHT + "wait 40\n"
B_TAKES = new_player.TO_MAIN_MENU + new_player.REGISTERS.replace("type Wren", "type Bo") + BACK_TO_MENU + \
    new_player.links_the_address(ADDRESS) + """wait-state Dialogs AuthConnectConfirmLoad
tap btnConfirm
wait-for btnConfirm
tap btnConfirm
wait-state GameScreens MainMenu
wait 40
"""
RESTORED = """wait-for UISystemMessage/body
expect-text UISystemMessage/body "Your game goes on from the copy saved on the server, which has come further than the \
one on this device. The game that was on this device has been kept aside."
tap UISystemMessage/okButton
wait-state SystemErrors Empty
wait 40
"""
# A start goes back to the chapter last played.
AGAIN = "wait-state GameScreens MetagameMap\nwait 40\n"


def launch(folder, url, script):
    return played_folder.launch(GAME, folder, script, options=("--server", url))


def hero_points(record):
    return record["Currencies"]["Hard"]


def waiting_comics(record):
    """The comics of the record's roster that wait on their cards."""
    return sorted(comic.get("BaseIdentifier", "?") for comic in record.get("ComicProgressData", {}).values()
                  if isinstance(comic, dict) and comic.get("PendingAwardNotification"))


def play_to_the_win(folder, url, then=""):
    """A's game, left running on the results of its win (and then `then`), with its process, once the results show."""
    ready = folder.parent / f"{folder.name}_won.png"
    playing = subprocess.Popen([str(GAME), "--headless", "--seed", "1", "--data-dir", str(folder), "--script", "-",
                                "--server", url], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
    playing.stdin.write(A_WINS + f"shot {ready}\n" + then)
    playing.stdin.flush()
    waited = time.monotonic()
    while not ready.exists() and playing.poll() is None and time.monotonic() - waited < START_LIMIT:
        time.sleep(0.2)
    return playing, ready.exists()


served = {}
with tempfile.TemporaryDirectory() as scratch, serving(SERVER, Path(scratch), served) as url:
    check("tessoran-server starts", url is not None, served.get("line"))
    if url:
        root, world = Path(scratch), Path(scratch) / "server"
        a, b = devices_of(root, "a", "b")
        linked = launch(a, url, A_LINKS)
        check("A: Wren links the address", not failure(linked), failure(linked))
        before = hero_points(save_of(a))

        playing, on_results = play_to_the_win(a, url, "wait 600\n")
        check("A: on the results of its win", on_results)
        os.kill(playing.pid, signal.SIGKILL)
        playing.communicate()
        won = save_of(a)
        wren = won["PublicGUID"]
        _, uploaded = server_save(world, wren)
        check("A: killed on the results, its file and the server's copy hold the comic waiting",
              hero_points(won) == before and waiting_comics(won) == ["HeroPoints25"] and uploaded is not None and
              waiting_comics(uploaded) == ["HeroPoints25"],
              f"{hero_points(won)} {waiting_comics(won)} {uploaded and waiting_comics(uploaded)}")

        took = launch(b, url, B_TAKES)
        taken = save_of(b)
        check("B: plays Wren's save, with the comic paid", not failure(took) and taken["PublicGUID"] == wren and
              hero_points(taken) == before + 25 and not waiting_comics(taken),
              f"{failure(took)} {hero_points(taken)} {waiting_comics(taken)}")

        again = launch(a, url, AGAIN.replace("wait 40\n", "") + RESTORED)
        record = save_of(a)
        check("A, started again: goes on from B's copy, the comic paid once", not failure(again) and
              hero_points(record) == before + 25 and not waiting_comics(record),
              f"{failure(again)} {hero_points(record)} {waiting_comics(record)}")
        for name, device in (("B", b), ("A", a)):
            done = launch(device, url, AGAIN)
            record = save_of(device)
            check(f"{name}, started again: the comic paid once", not failure(done) and
                  hero_points(record) == before + 25, f"{failure(done)} {hero_points(record)}")
        _, stored = server_save(world, wren)
        check("the account's save on the server: the comic paid once",
              stored is not None and hero_points(stored) == before + 25 and not waiting_comics(stored),
              f"{stored and hero_points(stored)} {stored and waiting_comics(stored)}")

# A, left on the results while B took the account, taps on through them to the comic's card and collects it: the save
# that would keep it is refused, A is told at once and reloads the account's copy, in which B's start paid it.
A_COLLECTS = """expect-error CloudSaveFailed (Remote Login)
expect-error Remote login is true
wait-still enemyPortraits1/txtPIPXPLevel
tap btnNext
wait-still topOrixAwardCompletionText
tap btnNext
wait-still eventTallyTopTallyContent1/topTotalScoreLabel
tap btnNext
tap btnNext
wait-state GameScreens BattleEndSPComicInfo
tap btnContinue
wait 60
wait-state SystemErrors RemoteLogin
tap UIRemoteLogin/button1
wait-for UISystemMessage/body
tap UISystemMessage/okButton
wait-state SystemErrors Empty
wait 40
"""

with tempfile.TemporaryDirectory() as scratch, serving(SERVER, Path(scratch), served) as url:
    if url:
        root, world = Path(scratch), Path(scratch) / "server"
        a, b = devices_of(root, "a", "b")
        linked = launch(a, url, A_LINKS)
        before = hero_points(save_of(a))
        playing, on_results = play_to_the_win(a, url)
        check("A, still playing: on the results of its win", not failure(linked) and on_results)
        took = launch(b, url, B_TAKES)
        check("B: plays Wren's save, with the comic paid", not failure(took) and
              hero_points(save_of(b)) == before + 25, f"{failure(took)} {hero_points(save_of(b))}")
        try:
            out, err = playing.communicate(A_COLLECTS, timeout=START_LIMIT)
        except subprocess.TimeoutExpired:
            playing.kill()
            out, err = playing.communicate()
        collected = subprocess.CompletedProcess(playing.args, playing.returncode, out, err)
        record = save_of(a)
        check("A: collects the card, is told of the account played elsewhere, and plays its copy: paid once",
              not failure(collected) and hero_points(record) == before + 25 and not waiting_comics(record),
              f"{failure(collected)} {hero_points(record)} {waiting_comics(record)}")
        for name, device in (("A", a), ("B", b)):
            done = launch(device, url, AGAIN)
            check(f"{name}, started again: the comic paid once", not failure(done) and
                  hero_points(save_of(device)) == before + 25, f"{failure(done)} {hero_points(save_of(device))}")
finish()
