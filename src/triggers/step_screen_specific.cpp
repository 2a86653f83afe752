/*
 * Applies a tutorial step's effects on the battle board, hints, pause and roster filter, and
 * carries out its one-off awards and requests. Setup first repairs the cell lists, then copies
 * them into the step's native state and switches on the screen effects; Cleanup later switches
 * hints, filter and pause back by reading the same fields, so these must not change in between.
 * ExecuteRequiredActions uses nothing that Setup prepares, and Cleanup does not undo its results.
 * The roster screen is reached through one shared pointer, which is null while no such screen is
 * registered.
 */
#include "triggers/step_screen_specific.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_app.h"
#include "battle/board/ftue_active_step_native_state.h"
#include "battle/flow/battle_flow.h"
#include "comics/comic.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/records/earned_from.h"
#include "content/records/earned_from_data.h"
#include "content/records/forced_comic_offer.h"
#include "content/records/tile_location.h"
#include "core/json/converter_support.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "heroes/progress/support_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {

namespace {

// Returns a reference to the one static pointer, so that Live reads and SetLive writes the same
// slot. The pointer does not own the screen.
IFTUERosterFilter*& LiveRosterFilter() {
    static IFTUERosterFilter* live = nullptr;
    return live;
}

TileLocation CellOf(const Vec2i& cell) {
    return TileLocation(cell.x, cell.y);
}

// A support counts as held when the player has its progress; a character when a comic of that id is owned.
bool IsComicHeld(std::string_view comicId) {
    if (ComicManager::IsSupportComic(comicId)) {
        return CurrentPlayer().GetSupportProgressData(ComicManager::TryGetRecruitGroupForComicID(comicId)) != nullptr;
    }
    // An id that is neither a support nor a character comic counts as not held, so it is awarded
    // whenever the actions run, even with shouldAwardDuplicates off.
    if (!ComicManager::IsCharComic(comicId)) {
        return false;
    }
    const ComicManager* comics = ComicManager::GetInstance();
    if (!comics) {
        return false;
    }
    for (const std::shared_ptr<Comic>& comic : comics->CopyComicList()) {
        if (comic && comic->GetIdentifier() == comicId) {
            return true;
        }
    }
    return false;
}

}  // namespace

IFTUERosterFilter* IFTUERosterFilter::Live() {
    return LiveRosterFilter();
}

void IFTUERosterFilter::SetLive(IFTUERosterFilter* screen) {
    LiveRosterFilter() = screen;
}

// The constructor and destructor are defined here because the header only forward-declares
// ForcedComicOffer, and the unique_ptr member needs the complete type to destroy it.
StepScreenSpecific::StepScreenSpecific() = default;
StepScreenSpecific::~StepScreenSpecific() = default;

bool StepScreenSpecific::Setup(FTUEActiveStepNativeState& nativeState) {
    // A forced match is a pair of cells. Two entries are kept and also turn the tile info panel
    // off; one or three entries empty the list, and the step then forces no match.
    if (forcedMatchLocs && !forcedMatchLocs->empty()) {
        if (forcedMatchLocs->size() == 2) {
            disableTileInfoPanel = true;
        } else {
            forcedMatchLocs->clear();
        }
    }
    // A hint override needs exactly three cells, so a list of two or four is emptied. This list is
    // null by default, hence the pointer test before the size.
    if (moveHintOverrides && !moveHintOverrides->empty() && moveHintOverrides->size() != 3) {
        moveHintOverrides->clear();
    }
    // Must follow the pair check above, which may have just set this flag. The native state is
    // only ever switched to true here; a false flag leaves it as it was.
    if (disableTileInfoPanel) {
        nativeState.disableTileInfoPanel = true;
    }
    // Whatever is still in the list has passed the size check, so indexes 0 and 1 exist. The same
    // holds for indexes 0 to 2 of the hint cells below.
    if (forcedMatchLocs && !forcedMatchLocs->empty()) {
        nativeState.validMatchLoc1 = CellOf((*forcedMatchLocs)[0]);
        nativeState.validMatchLoc2 = CellOf((*forcedMatchLocs)[1]);
    }
    if (moveHintOverrides && !moveHintOverrides->empty()) {
        BattleFlow::SetHintSuppressed(false);
        nativeState.moveHintOverrideLoc1 = CellOf((*moveHintOverrides)[0]);
        nativeState.moveHintOverrideLoc2 = CellOf((*moveHintOverrides)[1]);
        nativeState.moveHintOverrideLoc3 = CellOf((*moveHintOverrides)[2]);
    }
    // Lifts the suppression without naming cells, so hints can show even when the step has no
    // override.
    if (allowRandomHint) {
        BattleFlow::SetHintSuppressed(false);
    }
    if (pauseGameBoard) {
        if (GameApp::InstExists()) {
            GameApp::Inst()->Pause();
        }
    }
    // The one condition that makes Setup fail: the filter needs a registered roster screen. It is
    // tested last, so the board state, hints and pause have already been applied when false is
    // returned.
    if (setRosterFilterUpgradeWithCover) {
        IFTUERosterFilter* roster = IFTUERosterFilter::Live();
        if (!roster) {
            return false;
        }
        roster->SetForcedUpgradeWithCoverFilter(true);
    }
    return true;
}

void StepScreenSpecific::ExecuteRequiredActions(std::string_view sequenceId, std::string_view stepId) {
    // Awards carry a source label joined from both ids: sequence "intro" and step "tap" give
    // "intro_tap".
    const EarnedFromData source(EarnedFrom::FTUE, std::string(sequenceId) + "_" + std::string(stepId));
    for (const HString& id : Deref(comicsToAward.get())) {
        const std::string comicId = id.ToString();
        // Held comics are skipped unless duplicates are allowed, so running the step again does
        // not award them twice.
        if (IsComicHeld(comicId) && !shouldAwardDuplicates) {
            continue;
        }
        // With notification on, the reward is queued with the pack manager; otherwise it is
        // claimed directly. If the manager concerned does not exist, that comic is passed over.
        if (notifyAwardedComics) {
            if (ComicPackManager* packs = ComicPackManager::GetInstance()) {
                packs->QueueComicReward(comicId, source);
            }
        } else if (ComicManager* comics = ComicManager::GetInstance()) {
            comics->ClaimComic(comicId, source);
        }
    }
    for (const HString& id : Deref(supportsToResetCooldown.get())) {
        const std::shared_ptr<SupportProgressData> support = CurrentPlayer().GetSupportProgressData(id.ToString());
        if (support && support->IsValid()) {
            support->ResetEquipTodayCount();
        }
    }
    // These flags are only raised here, never lowered, so a step without them leaves an earlier
    // request standing.
    if (GameStateData* state = GameStateData::GetInstance()) {
        if (queueForced3StarFilter) {
            state->FTUEStartRosterWithThreeStarFilter = true;
        }
        if (queueForcedGeneralSupport) {
            state->FTUESortUnrestrictedUnequippedSupportToFront = true;
        }
    }
    if (queueShopHighlightComicOffer && queueShopHighlightComicOffer->IsValid()) {
        CombinedStoreShared::forcedComicOffer = *queueShopHighlightComicOffer;
    }
    // Runs after the offer is queued, so a step that asks for both ends with no forced offer.
    if (resetShopHighlightComicOffer) {
        CombinedStoreShared::forcedComicOffer.reset();
    }
    if (displayPushNotificationRequest) {
        CurrentPlayer().TryDisplayPushNotificationRequest("FTUE");
    }
}

void StepScreenSpecific::Cleanup() {
    // Goes by the step's settings, not by what Setup managed to do. A non-null override list
    // counts even when it is empty.
    if (moveHintOverrides || allowRandomHint) {
        BattleFlow::SetHintSuppressed(true);
    }
    if (setRosterFilterUpgradeWithCover) {
        if (IFTUERosterFilter* roster = IFTUERosterFilter::Live()) {
            roster->SetForcedUpgradeWithCoverFilter(false);
        }
    }
    if (pauseGameBoard) {
        if (GameApp::InstExists()) {
            GameApp::Inst()->UnPause();
        }
    }
}

// The lists are shared, not cloned: both objects point to the same vectors, so a list that Setup
// empties in one is empty in the other. The offer is held by unique_ptr and therefore gets its own
// copy.
void StepScreenSpecific::CopyFrom(const StepScreenSpecific& other) {
    disableTileInfoPanel = other.disableTileInfoPanel;
    forcedMatchLocs = other.forcedMatchLocs;
    moveHintOverrides = other.moveHintOverrides;
    allowRandomHint = other.allowRandomHint;
    pauseGameBoard = other.pauseGameBoard;
    comicsToAward = other.comicsToAward;
    shouldAwardDuplicates = other.shouldAwardDuplicates;
    notifyAwardedComics = other.notifyAwardedComics;
    setRosterFilterUpgradeWithCover = other.setRosterFilterUpgradeWithCover;
    queueForced3StarFilter = other.queueForced3StarFilter;
    queueForcedGeneralSupport = other.queueForcedGeneralSupport;
    supportsToResetCooldown = other.supportsToResetCooldown;
    if (other.queueShopHighlightComicOffer) {
        queueShopHighlightComicOffer = std::make_unique<ForcedComicOffer>();
        queueShopHighlightComicOffer->CopyFrom(*other.queueShopHighlightComicOffer);
    } else {
        queueShopHighlightComicOffer.reset();
    }
    resetShopHighlightComicOffer = other.resetShopHighlightComicOffer;
    displayPushNotificationRequest = other.displayPushNotificationRequest;
}

TSR_TYPE(FocusedButton) {
    TSR_FIELD(movieClip).Key("MovieClip");
    TSR_FIELD(requiredToAdvance).Key("RequiredToAdvance");
    TSR_FIELD(addHighlight).Key("AddHighlight");
    TSR_FIELD(addPointer).Key("AddPointer");
    TSR_FIELD(pointerType).Key("PointerType");
}

// The strings given to Key are the names used in the JSON data, separate from the C++ field names.
// Changing one breaks the match with existing data.
TSR_TYPE(StepScreenSpecific) {
    TSR_FIELD(disableTileInfoPanel).Key("DisableTileInfoPanel");
    TSR_FIELD(forcedMatchLocs).Key(StepScreenSpecific::ForcedMatchLocsJsonName);
    TSR_FIELD(moveHintOverrides).Key(StepScreenSpecific::MoveHintOverridesJsonName);
    TSR_FIELD(allowRandomHint).Key("AllowRandomHint");
    TSR_FIELD(pauseGameBoard).Key("PauseGameBoard");
    TSR_FIELD(comicsToAward).Key("ComicsToAward");
    TSR_FIELD(shouldAwardDuplicates).Key("ShouldAwardDuplicates");
    TSR_FIELD(notifyAwardedComics).Key("NotifyAwardedComics");
    TSR_FIELD(setRosterFilterUpgradeWithCover).Key("SetRosterFilterUpgradeWithCover");
    TSR_FIELD(queueForced3StarFilter).Key("QueueForced3StarFilter");
    TSR_FIELD(queueForcedGeneralSupport).Key("QueueForcedGeneralSupport");
    TSR_FIELD(supportsToResetCooldown).Key("SupportsToResetCooldown");
    TSR_FIELD(queueShopHighlightComicOffer).Key("QueueShopHighlightComicOffer");
    TSR_FIELD(resetShopHighlightComicOffer).Key("ResetShopHighlightComicOffer");
    TSR_FIELD(displayPushNotificationRequest).Key("DisplayPushNotificationRequest");
}

}  // namespace tsr
