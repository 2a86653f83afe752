#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/common/token_or_string.h"
#include "content/records/color_type.h"
#include "content/records/help_popup_types.h"
#include "content/records/tile_sub_type.h"
#include "core/ids/hstring.h"
#include "engine/base/math.h"

namespace tsr {

// Describes one help popup: what it says, what it points at, what the player may do meanwhile, and what closes it.
struct HelpPopupInfo {
    static constexpr int kMaxSwappingHelpTiles = 6;

    explicit HelpPopupInfo(HelpPopupType type = HelpPopupType::None) : helpPopupType(type) {}

    void SetCloseOnAllActions(bool bClose) {
        closeOnActionOpenedTileInfoPanel = closeOnActionClosedTileInfoPanel = bClose;
        closeOnActionOpenedAbilityMenu = closeOnActionClosedAbilityMenu = closeOnActionAbilityFire = bClose;
        closeOnActionSwapMade = closeOnActionIllegalSwapMade = closeOnActionSelectedTile = bClose;
    }

    HelpPopupType helpPopupType;
    TokenOrString popupTitleText;
    TokenOrString popupBodyText;
    HelpPopupLayout layout = HelpPopupLayout::None;
    bool hideDone = false;
    bool hideDialogue = false;
    bool useImages = false;
    // The node that it points at.
    std::string movieClipName;

    // The tiles that it is about.
    ColorType helpTileColor{};
    TileSubType tileSubType{};
    int countdown = 0;
    int tileSelectTeam = 0;
    int tileDisplayTeam = 0;
    std::array<ColorType, kMaxSwappingHelpTiles> swapPopupColors{};
    int col = 0;
    int row = 0;
    std::string tileCharacterOwner;

    // A character's dialogue.
    CharacterDialoguePortrait charDialoguePortraitType{};
    CharacterDialoguePortraitLayouts charDialoguePortraitLayoutType{};
    CharacterDialogueDialogueLayouts charDialogueDialogueLayoutType{};
    CharacterDialogueArrow charDialogueArrowType{};
    CharacterDialogueArrowPreset charDialogueArrowPresetType{};
    CharacterDialogueArrowDirection charDialogueArrowDirectionType{};
    Vec2i charDialogueArrowTileLoc{};
    int charDialogueArrowHorzOffset = 0;
    int charDialogueArrowVertOffset = 0;
    std::array<std::string, 3> charDialogueLines;
    // The character who speaks, by id, for the portrait; empty for narration or an unnamed speaker.
    std::string charDialogueSpeaker;

    // Input while it is up.
    bool restrictTiles = false;
    bool blockNonGameboardInput = false;
    bool blockBackgroundInput = false;
    HelpPopupOptionsButtonState optionsButtonState = HelpPopupOptionsButtonState::Derived;
    std::vector<HString> validButtonInputForPopup;
    std::string validButtonMCName;
    std::string validButtonForceTrigger;
    bool waitUntilVisible = false;
    bool refreshLockedArea = false;
    bool disableInputAfterwards = false;
    bool waitForOpportunityToLaunch = false;

    // What closes it, and what follows.
    bool closeOnActionOpenedTileInfoPanel = false;
    bool closeOnActionClosedTileInfoPanel = false;
    bool closeOnActionOpenedAbilityMenu = false;
    bool closeOnActionClosedAbilityMenu = false;
    bool closeOnActionAbilityFire = false;
    bool closeOnActionSwapMade = false;
    bool closeOnActionIllegalSwapMade = false;
    bool closeOnActionSelectedTile = false;
    bool waitingToClose = false;
    bool advanceExtraTurnOnDone = false;
    std::string taskToSpawnOnDone;
    FTUEEventType taskSpawningEventType = FTUEEventType::None;
};

}  // namespace tsr
