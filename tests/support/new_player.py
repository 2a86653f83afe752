"""The road of a new player that the tests of whole starts share."""

# From the main menu to the Tidefair's map, with no offer over it.
TO_MAP = """tap btnStory
tap chapterSelectContainer/chapterCover
wait-state GameScreens MetagameMap
wait 2
wait-state InterstitialIAP Empty
wait-still UIMetagameMap
"""

# From the team's choice to the results of a battle won, with no boost dropped.
FIGHT = """wait-state GameScreens BattleTeamSelect
tap btnFight
wait-state GameScreens GameBoard
boost-roll 1
charge
autoplay
wait-state GameScreens BattleEndSP
"""

# From an empty data folder: the first battle won, the consent accepted (which signs the games service in), the first
# heroes recruited and the supports' notices closed, on the main menu with the rest of the first steps skipped.
TO_MAIN_MENU = """wait-state GameScreens PreBattleDialogue
tap btnSkip
wait-state GameScreens GameBoard
tap infoTapToContinue
swap 3 3 3 4
tap infoTapToContinue
charge
autoplay
wait-state GameScreens PostBattleDialogue
tap btnSkip
wait-state GameScreens BattleEndSP
tap checkBox
tap acceptButton
tap btnNext
tap btnNext
tap btnRecruit
tap UIUnlockNotification/btnContinue
tap btnNext
tap btnRecruit
tap UIUnlockNotification/btnContinue
wait-state GameScreens MainMenu
tap UISupportUnlock/btnContinue
tap UISupportUnlock/btnContinue
wait-gone UISupportUnlock
command SkipFullFTUE
"""

# From the main menu, with no offers between screens: the player names themself Wren, and the alliance screen shows
# its search.
REGISTERS = """command LockFeature InterstitialOffers
tap allianceButtonPortrait
wait-state GameScreens AllianceView
tap txtNameInput
type Wren
tap btnRegister
tap btnPlay
wait-still searchView
"""

# The same, and then the player founds the alliance Lanterns and writes "Hello all" in its chat, which then shows it.
FOUNDS_ALLIANCE = REGISTERS + """tap btnCreate
tap createInput
type Lanterns
tap btnCreateSubmit
wait-gone createCard
tap tabChat
tap chatInput
type "Hello all"
tap btnChatSubmit
expect-text chatList/messageTxt "Hello all"
"""


def links_the_address(address):
    """From the main menu, the address and its code typed in the options, up to the server's answer."""
    return f"""tap btnOptions
wait-state Popups Options
tap contentDataPortrait/btnEmailLogin
wait-state Dialogs AuthConnectConfirmEmail
type {address}
tap button1
wait-state Dialogs AuthConnectConfirmOTP
type-mail-code {address}
tap button1
"""
