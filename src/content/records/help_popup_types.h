#pragma once

namespace tsr {

// What a help popup explains.
enum class HelpPopupType {
    None,
    Abilities,
    ComicInfo,
    CountdownTiles,
    MoreCountdownTiles,
    HeroStrikeTiles,
    HeroProtectTiles,
    HeroCritTiles,
    EnemyStrikeTiles,
    EnemyProtectTiles,
    TIP,
    StartMessage,
    HeroWebTiles,
    EnemyWebTiles,
    HeroDamageOverTimeTiles,
    EnemyDamageOverTimeTiles,
    AbilityUseForced,
    AbilityActivateForced,
    Match3,
    Match4,
    Match5,
    Match4And5,
    TeamUpTiles,
    TeamUpAbilities,
    CharacterDialogue,
    Healing,
    PuzzleModeMessage,
};

// Where it stands on the screen.
enum class HelpPopupLayout {
    None,
    TopHalf,
    BottomHalf,
    TIPHelp,
    TopPortraitPanelOnly,
    CharacterDialogueTop,
    CharacterDialogueMiddle,
    CharacterDialogueBottom,
};

// Whether the options button works while it is up.
enum class HelpPopupOptionsButtonState { Derived, Enable, Disable };

// Who speaks in a character's dialogue, on which side, and in how many lines.
enum class CharacterDialoguePortrait { None, Character1, Character2, Character3, Character4, Character5, Character6 };
enum class CharacterDialoguePortraitLayouts { None, PortraitLeft, PortraitRight };
enum class CharacterDialogueDialogueLayouts {
    None,
    OneLineLeft,
    TwoLinesLeft,
    ThreeLinesLeft,
    OneLineRight,
    TwoLinesRight,
    ThreeLinesRight,
    TallRight,
    TallLeft,
};

// What the dialogue's arrow points at, and which way.
enum class CharacterDialogueArrow {
    None,
    ForcedMC,
    Player1,
    Player2,
    Player3,
    Enemy1,
    Enemy2,
    Enemy3,
    Player1Health,
    Player2Health,
    Player3Health,
    Enemy1Health,
    Enemy2Health,
    Enemy3Health,
    Player1AbilityBar,
    Player2AbilityBar,
    Player3AbilityBar,
    Player1AbilityFire,
    Player2AbilityFire,
    Player3AbilityFire,
    Tile,
};
enum class CharacterDialogueArrowPreset { None, GameBoard };
enum class CharacterDialogueArrowDirection { None, Up, Down, Left, Right };

// The moments on a screen at which a tutorial task can start.
enum class FTUEEventType {
    None,
    GameBoardOpened,
    BattleTeamSelectOpened,
    ComicInfoPageOpened,
    ChapterSelectOpened,
    MetagameMapOpened,
    MissionPinsDisplayed,
    CombinedStoreOpened,
    ComicStoreSetup,
    UpgradeManagementScreenOpened,
    ComicInfoCharacterLeveledUp,
    DisplayedHealButton,
    TeamUpsPopupOpened,
    AddedTeamUp,
    BoostEquipScreenOpened,
    BoostSelectionScreenOpened,
    ComicManagementScreenOpened,
    RewardsCacheScreenOpened,
    AllianceViewScreenOpened,
    SupportManagementScreenOpened,
    SupportInfoScreenOpened,
    SupportEquipConfirmScreenOpened,
    Count,
};

}  // namespace tsr
