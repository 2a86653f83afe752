/*
 * Lists the values of the help popup, character dialogue and tutorial event enums for reflection.
 * Each list repeats the header's enumerators in the same order, so a value added there belongs
 * here too.
 */
#include "content/records/help_popup_types.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(HelpPopupType, None, Abilities, ComicInfo, CountdownTiles, MoreCountdownTiles, HeroStrikeTiles,
         HeroProtectTiles, HeroCritTiles, EnemyStrikeTiles, EnemyProtectTiles, TIP, StartMessage, HeroWebTiles,
         EnemyWebTiles, HeroDamageOverTimeTiles, EnemyDamageOverTimeTiles, AbilityUseForced, AbilityActivateForced,
         Match3, Match4, Match5, Match4And5, TeamUpTiles, TeamUpAbilities, CharacterDialogue, Healing,
         PuzzleModeMessage);
TSR_ENUM(HelpPopupLayout, None, TopHalf, BottomHalf, TIPHelp, TopPortraitPanelOnly, CharacterDialogueTop,
         CharacterDialogueMiddle, CharacterDialogueBottom);
// The one enum here whose zero value is not None: a value-initialized state is Derived.
TSR_ENUM(HelpPopupOptionsButtonState, Derived, Enable, Disable);
TSR_ENUM(CharacterDialoguePortrait, None, Character1, Character2, Character3, Character4, Character5, Character6);
TSR_ENUM(CharacterDialoguePortraitLayouts, None, PortraitLeft, PortraitRight);
// The sides change order within the list: the one- to three-line layouts put left before right,
// but TallRight comes before TallLeft.
TSR_ENUM(CharacterDialogueDialogueLayouts, None, OneLineLeft, TwoLinesLeft, ThreeLinesLeft, OneLineRight, TwoLinesRight,
         ThreeLinesRight, TallRight, TallLeft);
// Fighters come in runs of three, so a slot is an offset from the first of its run: Player1Health
// is 8 and Player3Health is 10.
TSR_ENUM(CharacterDialogueArrow, None, ForcedMC, Player1, Player2, Player3, Enemy1, Enemy2, Enemy3, Player1Health,
         Player2Health, Player3Health, Enemy1Health, Enemy2Health, Enemy3Health, Player1AbilityBar, Player2AbilityBar,
         Player3AbilityBar, Player1AbilityFire, Player2AbilityFire, Player3AbilityFire, Tile);
TSR_ENUM(CharacterDialogueArrowPreset, None, GameBoard);
TSR_ENUM(CharacterDialogueArrowDirection, None, Up, Down, Left, Right);
// Count must stay last: its value, 22, is the number of entries before it, None included.
TSR_ENUM(FTUEEventType, None, GameBoardOpened, BattleTeamSelectOpened, ComicInfoPageOpened, ChapterSelectOpened,
         MetagameMapOpened, MissionPinsDisplayed, CombinedStoreOpened, ComicStoreSetup, UpgradeManagementScreenOpened,
         ComicInfoCharacterLeveledUp, DisplayedHealButton, TeamUpsPopupOpened, AddedTeamUp, BoostEquipScreenOpened,
         BoostSelectionScreenOpened, ComicManagementScreenOpened, RewardsCacheScreenOpened, AllianceViewScreenOpened,
         SupportManagementScreenOpened, SupportInfoScreenOpened, SupportEquipConfirmScreenOpened, Count);

}  // namespace tsr
