"""Two devices of one account on one `tessoran-server`, playing at the same time: A links an e-mail address, B links it
too and plays A's save. B opens the store and stays; meanwhile A buys the Pouch of Hero Points. B then spends hero
points on Orix: its upload, which does not go on from A's, is refused, B says so at once and takes the account's copy,
and the spend is not the account's. Both start again holding the pouch.

B's two screens that tell it so, "Signed in elsewhere" and then "Game restored", are shot in the working folder, in the
layout and language that the OPTIONS after SERVER give B's start in the store (`--device desktop`, `--language fr-FR`),
and so are the menu and the store opened again after them, whose bars show the account's copy.

usage: two_devices_test.py GAME SERVER [OPTIONS...]
"""
import json
import sqlite3
import subprocess
import sys
import tempfile
import time
from contextlib import closing
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[1] / "support"))
import new_player  # noqa: E402
from played_folder import START_LIMIT, check, devices_of, failure, finish, save_of, server_save, serving  # noqa: E402
import played_folder  # noqa: E402

GAME = Path(sys.argv[1]).resolve()
SERVER = Path(sys.argv[2]).resolve()
B_OPTIONS = sys.argv[3:]
LANGUAGE = "fr" if "fr-FR" in B_OPTIONS else "en"
SHOTS = "two_devices_" + ("landscape" if "desktop" in B_OPTIONS else "portrait") + "_" + LANGUAGE
TEXTS = Path(__file__).parents[2] / "data" / "texts" / LANGUAGE


def text(table, key, language=LANGUAGE):
    """The game's own text in that language."""
    return json.loads((TEXTS.parent / language / f"{table}.json").read_text())[key]


SIGNED_OUT = text("dialogs", "remote_login_message")
PLAYED_ELSEWHERE = text("save_file", "UI_CloudCopy_PlayedElsewhere")
ADDRESS = "wren@example.com"
POUCH = "HeroPointPacks_HeroPoints100"

BACK_TO_MENU = """tap btnBack
wait-state GameScreens MainMenu
wait 40
"""
LINKS_THE_ADDRESS = new_player.links_the_address(ADDRESS)
# A: Wren, whose address is linked; a wrong code first is refused, and the server's reason only warned of.
A_LINKS = new_player.TO_MAIN_MENU + new_player.REGISTERS + BACK_TO_MENU + LINKS_THE_ADDRESS.replace(
    f"type-mail-code {ADDRESS}", f"""type 000000
tap button1
expect-text errorTextLabel "That code is not right. Try again."
tap oneTimePasswordInputField
key LeftControl+A
type-mail-code {ADDRESS}""") + """\
wait-state Dialogs AuthConnectSuccess
tap okButton
wait-state Dialogs Empty
tap contentDataPortrait/btnDismiss
wait-state Popups Empty
wait 40
"""
# B: Bo, who links the same address and plays Wren's save.
B_TAKES = new_player.TO_MAIN_MENU + new_player.REGISTERS.replace("type Wren", "type Bo") + BACK_TO_MENU + \
    LINKS_THE_ADDRESS + """wait-state Dialogs AuthConnectConfirmLoad
tap btnConfirm
wait-for btnConfirm
tap btnConfirm
wait-state GameScreens MainMenu
wait 2
"""
OPENS_THE_STORE = f"""wait-state GameScreens MainMenu
tap topBar/currency/btnMgr
wait-state Popups CurrencyPurchase
wait-still {POUCH}/buttonStatesPackPrice
"""
# A started after B's save of the account: it goes on from B's copy, and says so.
A_BUYS = """wait-for UISystemMessage/body
tap UISystemMessage/okButton
wait-state SystemErrors Empty
""" + OPENS_THE_STORE + f"""tap {POUCH}/btnItem
wait-state Dialogs CurrencyPurchaseSummary 40
expect-text UIYouGotCurrencyPopup/headerLabel "Thank you!"
tap UIYouGotCurrencyPopup/btnClaim
wait-state Dialogs Empty
wait 5
tap topBar/btnBack
wait-state Popups Empty
wait 40
"""
# B, still in the store: 90 hero points for the chest of Orix, whose save the server refuses. The thanks for the chest
# and the store close as "Signed in elsewhere" opens: the record that they show is set aside. Once B has the account's
# copy, every bar shows its figures: the menu's, and the store's when it is opened again.
def b_spends(account):
    bar = f"\ufffc{number(orix(account))}   \ufffc{number(hero_points(account))}   \ufffc0"
    return f"""expect-error CloudSaveFailed (Remote Login)
expect-error Remote login is true
tap OrixPacks_OrixChest/btnItem
wait-state Dialogs ConfirmationPopup
tap currencyConfirmButton
wait-state SystemErrors RemoteLogin
expect-text UIRemoteLogin/body "{SIGNED_OUT}"
wait-state Dialogs Empty
wait-state Popups Empty
wait-gone UIYouGotCurrencyPopup
wait-gone UICurrencyPurchase
wait-still UIRemoteLogin/body
shot {SHOTS}_signed_out.png
tap UIRemoteLogin/button1
wait-state GameScreens MainMenu
wait-for UISystemMessage/body
expect-text UISystemMessage/body "{PLAYED_ELSEWHERE}"
wait-still UISystemMessage/body
shot {SHOTS}_restored.png
tap UISystemMessage/okButton
wait-state SystemErrors Empty
wait 40
wait-state Dialogs Empty
wait-state Popups Empty
expect-text topBar/currency/currencyWidgetButtonHorizontal "{bar}"
shot {SHOTS}_menu_restored.png
tap topBar/currency/btnMgr
wait-state Popups CurrencyPurchase
wait-still {POUCH}/buttonStatesPackPrice
expect-text UICurrencyPurchase/currencyWidgetButtonHorizontal "{bar}"
shot {SHOTS}_store_restored.png
tap topBar/btnBack
wait-state Popups Empty
wait 40
"""


# B at the alliances' search, and then, left behind by A, founding Lanterns.
SEARCHES = """tap allianceButtonPortrait
wait-state GameScreens AllianceView
wait-still searchView
"""
B_FOUNDS = f"""expect-error /v3/alliance/create/, code: 409
tap btnCreate
tap createInput
type Lanterns
tap btnCreateSubmit
wait-state SystemErrors RemoteLogin
tap UIRemoteLogin/button1
wait-state GameScreens MainMenu
wait-for UISystemMessage/body
expect-text UISystemMessage/body "{text("save_file", "UI_CloudCopy_PlayedElsewhere", "en")}"
tap UISystemMessage/okButton
wait-state SystemErrors Empty
wait 40
"""

RESTORED = """wait-for UISystemMessage/body
expect-text UISystemMessage/body "Your game goes on from the copy saved on the server, which has come further than the \
one on this device. The game that was on this device has been kept aside."
tap UISystemMessage/okButton
"""


def launch(folder, url, script):
    return played_folder.launch(GAME, folder, script, options=("--server", url))


def hero_points(record):
    return record["Currencies"]["Hard"]


def orix(record):
    return record["Currencies"]["Soft"]


def orders(record):
    return sorted(record.get("CompletedIAPTable", {}))


def number(value):
    """A count as the game writes it in the language."""
    return f"{value:,}".replace(",", "\u202f" if LANGUAGE == "fr" else ",")


served = {}
with tempfile.TemporaryDirectory() as scratch, serving(SERVER, Path(scratch), served) as url:
    check("tessoran-server starts", url is not None, served.get("line"))
    if url:
        root, world = Path(scratch), Path(scratch) / "server"
        a, b = devices_of(root, "a", "b")
        linked = launch(a, url, A_LINKS)
        check("A: Wren links the address", not failure(linked), failure(linked))
        took = launch(b, url, B_TAKES)
        wren = save_of(a)
        check("B: plays Wren's save", not failure(took) and save_of(b)["PublicGUID"] == wren["PublicGUID"],
              failure(took))
        # B has moved the account to itself: its line of saves is the account's at once, not with its next save.
        _, moved = server_save(world, wren["PublicGUID"])
        check("B: its line of saves from Wren's is on the server at once",
              moved is not None and moved.get("SaveLineage") == save_of(b)["SaveLineage"] and
              moved.get("SaveLineageFrom") == wren["SaveLineage"],
              f"{moved and moved.get('SaveLineage')} {save_of(b)['SaveLineage']}")
        before = hero_points(save_of(b))

        # B opens the store and stays there, its script read as it comes; A buys meanwhile.
        ready = root / "b_ready.png"
        script_b = subprocess.Popen([str(GAME), "--headless", "--seed", "1", "--data-dir", str(b), "--script", "-",
                                     "--server", url, *B_OPTIONS], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, text=True)
        script_b.stdin.write(OPENS_THE_STORE + f"shot {ready}\n")
        script_b.stdin.flush()
        waited = time.monotonic()
        while not ready.exists() and script_b.poll() is None and time.monotonic() - waited < START_LIMIT:
            time.sleep(0.2)
        check("B: in the store", ready.exists())
        bought = launch(a, url, A_BUYS)
        paid = save_of(a)
        check("A: the pouch bought", not failure(bought) and hero_points(paid) == hero_points(wren) + 100 and
              len(orders(paid)) == 1, f"{failure(bought)} {hero_points(paid)} {orders(paid)}")
        try:
            out, err = script_b.communicate(b_spends(paid), timeout=START_LIMIT)
        except subprocess.TimeoutExpired:
            script_b.kill()
            out, err = script_b.communicate()
        spent = subprocess.CompletedProcess(script_b.args, script_b.returncode, out, err)
        played = save_of(b)
        check("B: told at once that the account is played elsewhere, and plays the account's copy, with the pouch",
              not failure(spent) and orders(played) == orders(paid) and hero_points(played) == hero_points(paid),
              f"{failure(spent)} {orders(played)} {hero_points(played)}")
        check("B: its spend, refused with its save, is not taken", orix(played) == orix(paid),
              f"{orix(played)} {orix(paid)}")

        # Both start again, one after the other: the account holds the pouch, once. Each goes on from the copy that the
        # other began from its own, and says so.
        for name, device, told in (("A", a, RESTORED), ("B", b, RESTORED)):
            again = launch(device, url, "wait-state GameScreens MainMenu\n" + told + "wait-state SystemErrors Empty\nwait 40\n")
            record = save_of(device)
            check(f"{name}, started again: holds the pouch", not failure(again) and
                  orders(record) == orders(paid) and hero_points(record) == hero_points(paid),
                  f"{failure(again)} {orders(record)} {hero_points(record)}")
        counter, stored = server_save(world, wren["PublicGUID"])
        check("the account's save on the server holds the pouch",
              stored is not None and orders(stored) == orders(paid) and hero_points(stored) == hero_points(paid),
              f"{counter} {orders(stored) if stored else None}")
        check("hero points before the pouch", before == hero_points(wren), f"{before} {hero_points(wren)}")

        # B waits at the alliances' search; A starts again and plays on from B's copy. B, left behind, founds an
        # alliance: the server founds none for the save that B can no longer keep, and B gives the price back and
        # takes the account's copy.
        searching = root / "b_searching.png"
        script_b = subprocess.Popen([str(GAME), "--headless", "--seed", "1", "--data-dir", str(b), "--script", "-",
                                     "--server", url], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, text=True)
        script_b.stdin.write("wait-state GameScreens MainMenu\nwait 40\n" + SEARCHES + f"shot {searching}\n")
        script_b.stdin.flush()
        waited = time.monotonic()
        while not searching.exists() and script_b.poll() is None and time.monotonic() - waited < START_LIMIT:
            time.sleep(0.2)
        check("B: at the alliances' search", searching.exists())
        again = launch(a, url, "wait-state GameScreens MainMenu\n" + RESTORED + "wait-state SystemErrors Empty\n"
                       "wait 40\n")
        check("A: plays on from B's copy", not failure(again), failure(again))
        account = save_of(a)
        try:
            out, err = script_b.communicate(B_FOUNDS, timeout=START_LIMIT)
        except subprocess.TimeoutExpired:
            script_b.kill()
            out, err = script_b.communicate()
        founded = subprocess.CompletedProcess(script_b.args, script_b.returncode, out, err)
        with closing(sqlite3.connect(world / "server.db")) as db:
            alliances = db.execute("SELECT count(*) FROM alliance_members WHERE player = ?",
                                   (wren["PublicGUID"],)).fetchone()[0]
        check("B, left behind, founds an alliance: none founded, and B plays the account's copy",
              not failure(founded) and alliances == 0 and orix(save_of(b)) == orix(account),
              f"{failure(founded)} alliances {alliances}, Orix {orix(save_of(b))} {orix(account)}\n{founded.stderr[-1500:]}")
finish()
