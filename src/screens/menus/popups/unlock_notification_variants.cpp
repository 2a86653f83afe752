/*
 * Drives the costume and comic-pack unlock popups and the alliance-war map's introduction, which
 * leave by firing named transitions. The costume popup takes its ids from a queue in
 * GameStateData, showing one per load, and moves on when there is nothing to announce. After a
 * comic pack, ComicPackManager is asked for the next awarded comic when the player continues.
 */
#include "screens/menus/popups/unlock_notification_variants.h"

#include <string>

#include "app/game_app.h"
#include "app/settings/application_settings.h"
#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/reflect/describe.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/menus/options/ui_options.h"

namespace tsr {

TSR_TYPE(UICostumeUnlockNotification, UnlockNotification) {}
TSR_TYPE(CostumeUnlockNotification, UICostumeUnlockNotification) {}
TSR_TYPE(UIComicStoreUnlockNotification, UnlockNotification) {}

TSR_TYPE(UIAvAMapIntroMessage, Window) {
    TSR_METHOD(OnBackButtonPressed);
    TSR_METHOD(OnHelpCenterButtonPressed);
}

// --- Costumes ---

void UICostumeUnlockNotification::OnLoad() {
    UnlockNotification::OnLoad();
    const GameStateData& state = *GameStateData::GetInstance();
    // The setting is tested before the queue is touched, so while the notification is disabled the
    // ids stay queued.
    if (!GameSettingsManager::settings().GetCostumeUnlockNotificationEnabled() ||
        state.UICostumeUnlockNotificationCostumeIds.empty()) {
        UIManager::TriggerTransition("AdvanceUnlock");
        return;
    }
    DisplayNextUnlockedCostume();
}

// Takes one id off the front of the queue: with A and B waiting, this call handles A and leaves B
// for a later one.
void UICostumeUnlockNotification::DisplayNextUnlockedCostume() {
    GameStateData& state = *GameStateData::GetInstance();
    if (state.UICostumeUnlockNotificationCostumeIds.empty()) {
        SelectedContinue();
        return;
    }
    // This is a copy because the erase below would invalidate a reference to the front element.
    const std::string costume = state.UICostumeUnlockNotificationCostumeIds.front();
    state.UICostumeUnlockNotificationCostumeIds.erase(state.UICostumeUnlockNotificationCostumeIds.begin());
    // A notice that a start kept in the save for a card left open is told now.
    if (PlayerData* player = CurrentPlayerOrNull(); player && std::erase(player->MissedCostumesToTell(), costume) > 0) {
        // std::erase returns how many entries it removed, so the save is written only when the
        // list really changed.
        player->SaveToSaveGame(-1, false);
    }
    const CharacterBaseData* character = CharacterManager::TryGetCharacterBaseDataForCostume(costume);
    const ComicBaseData* comic = ComicManager::GetComicBaseDataThatAwardsCostume(costume);
    if (!character || !comic) {
        return;
    }
    ShowUnlockedCostume(comic->GetLocalizedTypeDescription(true), comic->GetLocalizedName(true),
                        comic->GetLocalizedSubtitle(true), comic->GetRarityValue());
    UIUnlockNotification::SetCharacterTexture(
        *character, character->GetFullBodyPortraitFilePath(HString::Create(costume), false).path.ToString());
}

// --- After a comic pack ---

void UIComicStoreUnlockNotification::SelectedContinue() {
    if (ComicPackManager* packs = ComicPackManager::GetInstance()) {
        packs->TryShowNextAwardedComic("AdvanceMoreComics", "AdvanceUnlock", true);
    } else {
        // Without a manager there is no next comic to ask for, so the flow goes on by one of the
        // transitions the manager would have been given.
        UIManager::TriggerTransition("AdvanceUnlock");
    }
}

// --- The alliance-war map's introduction ---

void UIAvAMapIntroMessage::OnBindingDown(std::string_view bindingName) {
    if (bindingName == KelmConstants::InputBinding::kCancel) {
        OnBackButtonPressed();
    }
}

void UIAvAMapIntroMessage::OnBackButtonPressed() {
    UIManager::TriggerTransition("Done");
}

void UIAvAMapIntroMessage::OnHelpCenterButtonPressed() {
    // No transition is fired here, so opening the page does not itself leave the introduction.
    GameApp::OpenURL(LocalizedPageURL(GameMain::settings().GetFeedbackFormURL()));
}

}  // namespace tsr
