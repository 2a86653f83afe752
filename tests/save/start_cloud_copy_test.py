"""Starts the game while its server holds a copy of the save that counts further than the device's: a stranger's record,
and then the player's own with less progress, which the player declines with "Keep mine". Either way the device's
record is uploaded so that it wins there, a purchase for real money goes through, and the question is not asked again.

usage: start_cloud_copy_test.py GAME
"""
import json
import sqlite3
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[1] / "support"))
import new_player  # noqa: E402

PEER = Path(__file__).parent / "save_file_peer.py"
GAME = Path(sys.argv[1]).resolve()
# The first battle, and then on to where the cloud save, which real money needs, is open.
PLAY_ON_TO_CLOUD_SAVES = new_player.TO_MAIN_MENU + """wait 40
"""
# 100 hero points for real money, on top of those that the player has, from the currency store opened at once: its
# packs for real money show as soon as the device's store has answered with their prices.
BUY_HERO_POINTS = """wait-state GameScreens MainMenu
{offer}tap topBar/currency/btnMgr
wait-state Popups CurrencyPurchase
tap HeroPointPacks_HeroPoints100/btnItem
wait-state Dialogs CurrencyPurchaseSummary
expect-text UIYouGotCurrencyPopup/currencyAmount "100"
expect-text topBar/currency/currencyWidgetButtonHorizontal "\ufffc600   \ufffc{hero_points}   \ufffc0"
wait 40
"""
# The chest of Orix for 90 hero points, and the thanks for it.
BUY_ORIX_CHEST = """wait-state GameScreens MainMenu
{offer}tap topBar/currency/btnMgr
wait-state Popups CurrencyPurchase
tap OrixPacks_OrixChest/btnItem
wait-state Dialogs ConfirmationPopup
tap currencyConfirmButton
wait-state Dialogs CurrencyPurchaseSummary
tap UIYouGotCurrencyPopup/btnClaim
wait-state Dialogs Empty
expect-text topBar/currency/currencyWidgetButtonHorizontal "\ufffc5,600   \ufffc{hero_points}   \ufffc0"
wait 40
"""
# The special offer opens over the menu only for a player who holds its price: the Harvest Hamper's 120 hero points.
OFFER_PRICE = 120
CLOSE_OFFER = "tap UIInterstitialOffer/btnClose\nwait-gone UIInterstitialOffer\n"


def buy_hero_points(after, orix="600"):
    return BUY_HERO_POINTS.replace("600", orix).format(
        hero_points=after, offer=CLOSE_OFFER if after - 100 >= OFFER_PRICE else "")


def buy_orix_chest(held):
    return BUY_ORIX_CHEST.format(hero_points=held - 90, offer=CLOSE_OFFER if held >= OFFER_PRICE else "")


results = {"passed": 0, "failed": 0}


def launch(folder, script):
    script_file = folder.parent / "step.script"
    script_file.write_text(script)
    return subprocess.run([str(GAME), "--headless", "--seed", "1", "--data-dir", str(folder), "--script",
                           str(script_file)], capture_output=True, text=True, timeout=600)


def check(name, condition, detail=""):
    results["passed" if condition else "failed"] += 1
    print(f"{'ok' if condition else 'FAILED'}: {name}" + ("" if condition else f"\n{detail}"))


def server_copy(folder):
    """The counter and the record of the one save on the server."""
    with sqlite3.connect(folder / "server" / "server.db") as db:
        counter, record = db.execute("SELECT counter, record FROM saves").fetchone()
    return counter, json.loads(record)


def put_server_copy(folder, counter, record):
    with sqlite3.connect(folder / "server" / "server.db") as db:
        db.execute("UPDATE saves SET counter = ?, record = ?", (counter, json.dumps(record)))


def device_record(folder):
    key = json.loads((folder / "settings.json").read_text())["saveKey"]
    decoded = folder.parent / "record.json"
    subprocess.run([sys.executable, str(PEER), "decode", key, str(folder / "TSR" / "player.sav"), str(decoded)],
                   check=True)
    return json.loads(decoded.read_text())


def missions_won(record):
    return sum(1 for mission in record.get("MissionData", {}).values()
               if any((mission or {}).get("CompletedContexts", {}).values()))


with tempfile.TemporaryDirectory() as scratch:
    folder = Path(scratch) / "player"
    folder.mkdir()
    first = launch(folder, PLAY_ON_TO_CLOUD_SAVES)
    check("the player reaches the cloud saves", first.returncode == 0, first.stderr)
    played = device_record(folder)
    guid, won = played["PublicGUID"], missions_won(played)
    check("the server holds the player's copy", server_copy(folder)[1].get("PublicGUID") == guid and won > 0)

    # A stranger's copy, or none at all, is refused; one of the player's own with less progress, of the line of saves
    # that the device goes on in, is declined.
    def own_with_less():
        return {key: value for key, value in device_record(folder).items()
                if key not in ("MissionData", "PlayerXPState")}

    hero_points = 100
    for why, counter, record, choose in [
        ("an empty record", 1000, dict, "expect-error The server's copy of the save is refused\n"),
        ("another player's record", 2000, lambda: {**played, "PublicGUID": "another"},
         "expect-error The server's copy of the save is refused\n"),
        ("the player's own with less, declined", 3000, own_with_less,
         # The server's answer to the game's start comes while the question waits, and is kept for after it, with
         # no error logged.
         # The question shows the heroes of the server's copy beside its level.
         "wait-state Dialogs AuthConnectConfirmLoad\nwait-for UIAuthConnectConfirmLoad/comicWidgets1\n"
         "wait-gone UIAuthConnectConfirmLoad/comicWidgets2\ntap btnCancel\nwait-state Dialogs Empty\n"),
    ]:
        put_server_copy(folder, counter, record())
        hero_points += 100
        kept = launch(folder, choose + buy_hero_points(hero_points))
        check(f"the server holds {why}: the purchase goes through", kept.returncode == 0, kept.stderr)
        stored_counter, stored = server_copy(folder)
        check(f"the server holds {why}: the device's record wins there",
              stored_counter > counter and stored.get("PublicGUID") == guid and missions_won(stored) == won,
              f"{stored_counter} {stored.get('PublicGUID')}")
        again = launch(folder, "wait-state GameScreens MainMenu\nwait 5\n")
        check(f"the server holds {why}: the next start asks nothing and keeps the record",
              again.returncode == 0 and missions_won(device_record(folder)) == won and
              server_copy(folder)[0] >= stored_counter, again.stderr)

    # The player's own copy, saved earlier in play but counted far ahead on the server, is taken: the device counts on
    # from the server's count, not from the 75 that the copy's record holds, so its uploads and purchases go through.
    played = device_record(folder)
    earlier = {**played, "SaveCounter": 75, "TotalPlayTimeSeconds": played["TotalPlayTimeSeconds"] / 2}
    put_server_copy(folder, 5000, earlier)
    hero_points = played["Currencies"]["Hard"] + 100
    taken = launch(folder, "wait-state Dialogs AuthConnectConfirmLoad\ntap btnConfirm\nwait-for btnConfirm\n"
                   "tap btnConfirm\nwait-state Dialogs Empty\n" + buy_hero_points(hero_points))
    check("the server's own copy taken: the purchase goes through", taken.returncode == 0, taken.stderr)
    stored_counter, stored = server_copy(folder)
    check("the server's own copy taken: the uploads count past the server's", stored_counter > 5000 and
          stored["Currencies"]["Hard"] == hero_points, f"{stored_counter}")
    again = launch(folder, "wait-state GameScreens MainMenu\nwait 5\n")
    check("the server's own copy taken: the next start asks nothing", again.returncode == 0, again.stderr)

    # A stranger's copy at the counter's last values: the device counts on from it, but never past the limit, so that
    # its uploads and its purchases still go through; an Orix chest bought for hero points then stays at the next start.
    put_server_copy(folder, 2147483646, {})
    hero_points += 100
    kept = launch(folder, "expect-error The server's copy of the save is refused\n" + buy_hero_points(hero_points))
    check("the server holds a stranger's copy at the counter's limit: the purchase goes through", kept.returncode == 0,
          kept.stderr)
    bought = launch(folder, buy_orix_chest(hero_points))
    check("an Orix chest bought for hero points", bought.returncode == 0, bought.stderr)
    orix = device_record(folder)["Currencies"]["Soft"]
    stored_counter, stored = server_copy(folder)
    check("the server's copy counts no further than the limit and holds the chest",
          stored_counter == 2147483647 and stored["Currencies"]["Soft"] == orix, f"{stored_counter}")
    again = launch(folder, "wait-state GameScreens MainMenu\nwait 5\n")
    record = device_record(folder)
    check("the next start keeps the chest and the counter", again.returncode == 0 and
          record["Currencies"]["Soft"] == orix and record["SaveCounter"] == 2147483647,
          f"{again.stderr} {record['Currencies']['Soft']} {orix} {record['SaveCounter']}")
    # At the limit, an upload at the limit is the newest there is: a purchase for real money still goes through.
    hero_points = record["Currencies"]["Hard"] + 100
    at_limit = launch(folder, buy_hero_points(hero_points, "5,600"))
    check("a purchase for real money at the counter's limit goes through", at_limit.returncode == 0 and
          server_copy(folder)[1]["Currencies"]["Hard"] == hero_points, at_limit.stderr)

print(f"{results['passed']} passed, {results['failed']} failed")
sys.exit(1 if results["failed"] else 0)
