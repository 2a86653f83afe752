"""Two games on one `tessoran-server`, and an account moved between them: device A's player, Fay, founds an alliance and
links an e-mail address; device B, a new player who has saved more often, links the same address and plays Fay's save.
B then plays on as Fay, with Fay's record, and its own record is kept aside on its disk; both devices then play the
account, each holding Fay's. A kill just after "Replace", and an older file of B's own player given back, do the same.

usage: moving_save_test.py GAME SERVER
"""
import json
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[1] / "support"))
import new_player  # noqa: E402
from played_folder import check, failure, finish, server_save, serving  # noqa: E402
import played_folder  # noqa: E402

PEER = Path(__file__).parent / "save_file_peer.py"
GAME = Path(sys.argv[1]).resolve()
SERVER = Path(sys.argv[2]).resolve()
ADDRESS = "fay@example.com"

# A player of another name, who spends no Orix, from the main menu back to it, and started again a few times: they
# have saved more often than Fay.
REGISTERS_ANOTHER = new_player.REGISTERS.replace("type Wren", "type {name}") + """tap btnBack
wait-state GameScreens MainMenu
wait 40
""" + "restart\nwait-state GameScreens MainMenu\nwait 40\n" * 3
LINKS_THE_ADDRESS = new_player.links_the_address(ADDRESS)
# From the main menu: the player names themself Fay and founds the alliance Lanterns, and then links the address.
FOUNDS_AND_LINKS = new_player.FOUNDS_ALLIANCE.replace("type Wren", "type Fay") + """tap btnBack
wait-state GameScreens MainMenu
wait 40
""" + LINKS_THE_ADDRESS + """wait-state Dialogs AuthConnectSuccess
tap okButton
wait-state Dialogs Empty
tap contentDataPortrait/btnDismiss
wait-state Popups Empty
wait 40
"""

# On a device that has a save of its own: the address linked, and the account's save taken.
TAKES_THE_ACCOUNT = """wait-state GameScreens MainMenu
""" + LINKS_THE_ADDRESS + """wait-state Dialogs AuthConnectConfirmLoad
expect-text UIAuthConnectConfirmLoad/playerName "Fay"
tap btnConfirm
wait-for btnConfirm
expect-text UIAuthConnectConfirmLoad/desc "The save on this device will be put aside, and you will play on as Fay."
tap btnConfirm
"""

# The options show the address of the account's link, as the server holds it, with its way to unlink it.
SHOWS_THE_LINK = """tap btnOptions
wait-state Popups Options
tap contentDataPortrait/moreHeading
wait-for contentDataPortrait/btnEmailDisconnect
expect-text contentDataPortrait/disconnectEmailText "Unlink fa*@ex*****.com"
tap contentDataPortrait/btnDismiss
wait-state Popups Empty
"""

def launch(folder, url, script):
    return played_folder.launch(GAME, folder, script, options=("--server", url))


def record_of(folder, file="player.sav"):
    key = json.loads((folder / "settings.json").read_text())["saveKey"]
    decoded = folder.parent / "record.json"
    subprocess.run([sys.executable, str(PEER), "decode", key, str(folder / "TSR" / file), str(decoded)], check=True)
    return json.loads(decoded.read_text())


def kept_aside(folder):
    return sorted(path.name for path in (folder / "TSR").glob("player.sav.replaced.*"))


def orix(record):
    return record["Currencies"]["Soft"]


served = {}
with tempfile.TemporaryDirectory() as scratch, serving(SERVER, Path(scratch), served) as url:
    root = Path(scratch)
    world = root / "server"
    check("tessoran-server starts", url is not None, served.get("line"))
    if url:
        # Each game reads the server's mail from its own folder, as a player reads their own.
        devices = {}
        for name in ("a", "b", "c"):
            devices[name] = root / name
            devices[name].mkdir()
            (devices[name] / "server").symlink_to(world)
        a, b, c = devices["a"], devices["b"], devices["c"]

        first = launch(a, url, new_player.TO_MAIN_MENU + FOUNDS_AND_LINKS)
        check("A: Fay founds an alliance and links the address", not failure(first), failure(first))
        fay = record_of(a)
        fay_guid = fay["PublicGUID"]
        fay_counter, _ = server_save(world, fay_guid)
        check("A: the server holds Fay's save", fay_counter is not None and orix(fay) < 600, f"{orix(fay)}")

        # B plays longer, and so has saved more often than the server's copy of Fay.
        played = launch(b, url, new_player.TO_MAIN_MENU + REGISTERS_ANOTHER.format(name="Bo"))
        own = record_of(b)
        check("B: a new player who has saved more often than Fay, and holds more Orix",
              not failure(played) and own["PublicGUID"] != fay_guid and own["SaveCounter"] > fay_counter and
              orix(own) > orix(fay),
              f"{failure(played)} {own['SaveCounter']} {fay_counter}")

        took = launch(b, url, TAKES_THE_ACCOUNT + "wait-state GameScreens MainMenu\nwait 40\n")
        now = record_of(b)
        check("B: the account's save is played on, not B's own under its id",
              not failure(took) and now["PublicGUID"] == fay_guid and orix(now) == orix(fay) and
              now["PlayerName"] == "Fay",
              f"{failure(took)} {now['PublicGUID']} {orix(now)} {now.get('PlayerName')}")
        aside = kept_aside(b)
        check("B: its own record is kept aside on its disk",
              len(aside) == 1 and record_of(b, aside[0])["PublicGUID"] == own["PublicGUID"], f"{aside}")
        counter, stored = server_save(world, fay_guid)
        check("the server's save of Fay is still Fay's record", stored["PublicGUID"] == fay_guid and
              orix(stored) == orix(fay), f"{counter} {orix(stored)}")
        counter, stored = server_save(world, own["PublicGUID"])
        check("the server still holds B's own save under B's id", stored is not None and
              stored["PublicGUID"] == own["PublicGUID"])

        # Both play the account: A takes B's latest upload of it, or keeps its own, but holds Fay's record either way.
        again = launch(a, url, "wait-state GameScreens MainMenu\nwait 40\n")
        fay_again = record_of(a)
        check("A: plays on as Fay", not failure(again) and fay_again["PublicGUID"] == fay_guid and
              orix(fay_again) == orix(fay), f"{failure(again)} {orix(fay_again)}")
        # A has uploaded the account since, further than B's copy of it: B goes on from A's, and says so.
        again = launch(b, url, "wait-state GameScreens MainMenu\nexpect-text UISystemMessage/body \"Your game goes on "
                       "from the copy saved on the server, which has come further than the one on this device. The game "
                       "that was on this device has been kept aside.\"\ntap UISystemMessage/okButton\n"
                       "wait-state SystemErrors Empty\nwait 40\n" + SHOWS_THE_LINK)
        check("B: plays on as Fay, whose address its options show linked",
              not failure(again) and record_of(b)["PublicGUID"] == fay_guid, failure(again))

        # An older file of B's own player given back, as a backup restored: the account is played on, and the file is
        # kept aside again.
        if aside:
            shutil.copyfile(b / "TSR" / aside[0], b / "TSR" / "player.sav")
        back = launch(b, url, "wait-state GameScreens MainMenu\nexpect-text UISystemMessage/body \"This device plays "
                      "the account that was chosen for it, from its copy saved on the server. The game that was on "
                      "this device has been kept aside.\"\nwait 40\n")
        restored = record_of(b)
        check("B, its old file given back: plays on as Fay", not failure(back) and
              restored["PublicGUID"] == fay_guid and orix(restored) == orix(fay), failure(back))
        counter, stored = server_save(world, fay_guid)
        check("B, its old file given back: the server's save of Fay is Fay's", stored["PublicGUID"] == fay_guid and
              orix(stored) == orix(fay), f"{orix(stored)}")

        # A third device whose save counts further takes the account, and is killed just after "Replace": the next
        # start carries the choice out whole, or not at all.
        played = launch(c, url, new_player.TO_MAIN_MENU + REGISTERS_ANOTHER.format(name="Cy"))
        own_c = record_of(c)
        killed = launch(c, url, TAKES_THE_ACCOUNT + "wait 0.25\nkill\nwait-state GameScreens MainMenu\nwait 40\n")
        after = record_of(c)
        whole = after["PublicGUID"] == fay_guid and orix(after) == orix(fay) and len(kept_aside(c)) == 1
        untouched = after["PublicGUID"] == own_c["PublicGUID"] and not kept_aside(c)
        check("C, killed after Replace: the choice is carried out whole or not at all",
              not failure(played) and not failure(killed) and (whole or untouched),
              f"{failure(killed)} {after['PublicGUID']} {orix(after)} {kept_aside(c)}")
        if whole:
            shown = launch(c, url, "wait-state GameScreens MainMenu\n" + SHOWS_THE_LINK)
            check("C, killed after Replace: its options show the account's address linked", not failure(shown),
                  failure(shown))
        counter, stored = server_save(world, fay_guid)
        check("C, killed after Replace: the server's save of Fay is Fay's", stored["PublicGUID"] == fay_guid and
              orix(stored) == orix(fay), f"{orix(stored)}")
finish()
