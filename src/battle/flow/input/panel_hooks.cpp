/*
 * Handles what the player does with the panels and menus of a battle: it binds the pictures that a
 * panel shows, passes the event on to the help popups, or stores what the support details need and
 * triggers the change of screen. CharacterInfoPanelActivated records which character the panel
 * shows, and OnHideCharacterInfoPanel reads that record when the panel goes, so the two must agree
 * on how a team-up is numbered.
 */
#include "app/ui/ui_manager.h"
#include "battle/characters/character.h"
#include "battle/characters/special_characters.h"
#include "battle/flow/battle_flow.h"
#include "battle/flow/battle_help.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/picture_keys.h"
#include "battle/rules/battle_tutorial.h"
#include "battle/rules/game_mode_game_board.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "heroes/progress/support_progress_data.h"
#include "save/game_state_data.h"

namespace tsr {
namespace {

// Takes a pointer to the member to call, so that one null check serves every caller. With no
// BattleHelp the event is dropped.
void TellHelpPopups(void (BattleHelp::*notify)()) {
    if (BattleHelp* help = BattleHelp::Find()) {
        (help->*notify)();
    }
}

}  // namespace

void BattleFlow::TileInfoPanelAbilitySelected(int ownerTeam, int ownerChar, bool teamUp, bool hazard, bool support) {
    // An owner that is not found leaves the icon as it was, but the help popups still hear of the
    // selection below.
    if (const Character* owner = Rules().GetCharacter(ownerTeam, ownerChar, teamUp, hazard, support)) {
        UIManager::UpdateTextureReplacement(PictureKeys::kTileInfoPanelCharIconSym, owner->GetIcon());
    }
    TellHelpPopups(&BattleHelp::NotifyTIPAbilitySelected);
}

void BattleFlow::TileInfoPanelClosed() {
    TellHelpPopups(&BattleHelp::NotifyTileInfoPanelClosed);
}

void BattleFlow::OpenedAbilityMenu() {
    TellHelpPopups(&BattleHelp::NotifyAbilityMenuOpened);
}

void BattleFlow::ClosedAbilityMenu() {
    TellHelpPopups(&BattleHelp::NotifyAbilityMenuClosed);
}

void BattleFlow::ShowCharacterInfoPanel(int team, int character) {
    const BattleTutorial* tutorial = BattleTutorial::Find();
    // Only a running tutorial can refuse the panel; without one the view is enough.
    if (view && (!tutorial || tutorial->IsCharacterInfoPanelInputEnabled())) {
        view->ShowCharacterInfoPanel(team, character);
    }
}

void BattleFlow::OnHideCharacterInfoPanel() {
    // The exchange clears the flag as it reads it, so a second hide in a row sends nothing.
    if (std::exchange(characterInfoPanelVisible, false)) {
        const auto [team, character, isTeamUp] = lastCharacterInfoPanelDisplayed;
        Rules().SendUIForHighlightOwnedTilesOfSubtype(team, character, isTeamUp, TileSubType::Countdown);
    }
}

void BattleFlow::CharacterInfoPanelActivated(int team, int character) {
    const int numRegular = GetNumCharactersInTeam(team);
    // The panel counts team-ups on after the regular characters, while the rules count them from
    // 0. In a team of 3 regular characters, 2 stays regular character 2, and 4 becomes team-up 1.
    const bool isTeamUp = character >= numRegular;
    const int index = isTeamUp ? character - numRegular : character;
    lastCharacterInfoPanelDisplayed = {team, index, isTeamUp};
    UIManager::UpdateTextureReplacement(
        PictureKeys::kCharacterInfoPanelCharImageSym,
        Deref(Rules().GetCharacter(team, index, isTeamUp)).GetMissionInfoPortraitFilePath());
    Deref(view).SetCharacterInfoPanelPortraitFlipped(team != kPlayerTeam);
}

void BattleFlow::SetCharacterInfoSupportComic(int team, int character) {
    const SupportCharacter* support = Rules().GetSupportCharacter(team, character);
    const ComicManager* comics = support ? ComicManager::GetInstance() : nullptr;
    // A missing support or manager ends as a null comic, just like a support that no comic awards.
    const ComicBaseData* comic =
        comics ? comics->GetComicBaseDataThatAwardsCharacter(support->GetIdentifier()) : nullptr;
    if (comic) {
        UIManager::UpdateTextureReplacement(PictureKeys::kCharacterInfoComicCoverSymbol, comic->GetCoverIconFilePath());
    }
    // Told in both cases, so that the view also learns when there is no comic to show.
    Deref(view).UpdateComicState(comic != nullptr);
}

void BattleFlow::SupportSelectedFromCIP(int team, int character) {
    const SupportCharacter* support = Rules().GetSupportCharacter(team, character);
    // A missing support and progress data of another type both give null here, and then no screen
    // is opened.
    const auto* progress = support ? As<SupportProgressData>(support->GetProgressData()) : nullptr;
    if (!progress) {
        return;
    }
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.supportInfoSupportId = progress->GetIdentifier();
    if (team == kEnemyTeam) {
        state.supportInfoRemoteSupport = true;
        state.supportInfoRemoteSupportRank = progress->rank;
        state.supportInfoRemoteSupportLevel = progress->level;
    }
    // Comes last, so that the state is complete before the transition starts.
    UIManager::TriggerTransition("SupportDetailsSelected");
}

}  // namespace tsr
