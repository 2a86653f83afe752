/*
 * Holds the dialogs that ask the player to confirm a game action, with button 0 as the choice to
 * go ahead. The shared game state is the channel in both directions: an opener leaves the inputs
 * there, and most answers are written back to it. Loading usually sets the text keys, runs the
 * base load and then sets the buttons. Choosing an option records or sends the answer and fires
 * the trigger that moves the UI on. A dialog whose inputs are missing fires its closing trigger
 * during the load.
 */
#include "screens/menus/dialogs/gameplay_confirmations.h"

#include "app/ui/ui_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/localization/localization_manager.h"
#include "content/progression/shard_settings.h"
#include "content/records/comic_pack_records.h"
#include "engine/reflect/describe.h"
#include "engine/text/scripts.h"
#include "engine/typography/rich_text.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/views/remote_player_views.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "save/game_state_data.h"

namespace tsr {

namespace {

// The game state is dereferenced without a test, so these dialogs may load and answer only while
// it exists.
GameStateData& GameState() {
    return *GameStateData::Inst();
}

void Fire(std::string_view trigger) {
    UIManager::TriggerTransition(trigger);
}

}  // namespace

TSR_TYPE(UIConfirmBreakShield, UITextDialog) {}

void UIConfirmBreakShield::OnLoad() {
    titleLocKey = "UI_ConfirmBreakShield_Title";
    bodyLocKey = "UI_ConfirmBreakShield_Body";
    // Both results of an earlier attempt are cleared before the question is shown, so that an old
    // answer cannot be taken for this one.
    GameState().UIConfirmBreakShieldConfirm = false;
    GameState().UIConfirmBreakShieldFailed.reset();
    UITextDialog::OnLoad();
    SetTwoButtonMode("UI_ConfirmBreakShield_Confirm", "UI_ConfirmBreakShield_Cancel", false);
}

void UIConfirmBreakShield::OnOptionSelected(int buttonIndex) {
    if (buttonIndex == 0) {
        const std::string& mission = GameState().gameBoardMission;
        const MissionManager* missions = MissionManager::GetInstance();
        // The leaderboard stays empty when there is no mission manager or the mission identifier
        // is not valid. An empty one means that there is no shield to cancel for this battle, and
        // the choice then ends like a cancel.
        const std::string leaderboard = missions && missions->IsMissionIdentifierValid(mission)
                                            ? missions->GetMissionPVPLeaderboardGuid(mission)
                                            : std::string();
        GameClient* client = GameClient::GetInstance();
        if (!leaderboard.empty() && client) {
            // The confirmation is recorded before the request is sent and the trigger is fired, so
            // whatever reacts to either finds it set. The return keeps Done from firing as well.
            GameState().UIConfirmBreakShieldConfirm = true;
            client->CancelPVPShield(leaderboard, false);
            Fire(UITrigger::kBreak);
            return;
        }
    }
    Fire(UITrigger::kDone);
}

TSR_TYPE(UIBreakShieldFailedNotification, UITextDialog) {}

// Clears the confirmation and the failure that led here, so that the next attempt starts afresh.
// No button mode is set, which leaves the base dialog's own.
void UIBreakShieldFailedNotification::OnLoad() {
    titleLocKey = "UI_ShieldBreak_Failed_Error_Title";
    bodyLocKey = "UI_ShieldBreak_Failed_Error_Body";
    GameState().UIConfirmBreakShieldConfirm = false;
    GameState().UIConfirmBreakShieldFailed.reset();
    UITextDialog::OnLoad();
}

TSR_TYPE(UIJoinLeaderboardNotification, UITextDialog) {}

void UIJoinLeaderboardNotification::OnLoad() {
    titleLocKey = "UI_JoinLeaderboardNotification_Title";
    bodyLocKey = "UI_JoinLeaderboardNotification_Body";
    leaderboardGuid = std::exchange(GameState().UIJoinLeaderboardLeaderboardGuid, {});
    UITextDialog::OnLoad();
    SetTwoButtonMode("UI_JoinLeaderboardNotification_Confirm", "UI_JoinLeaderboardNotification_Cancel", false);
}

void UIJoinLeaderboardNotification::OnOptionSelected(int buttonIndex) {
    if (buttonIndex != 0) {
        Fire(UITrigger::kDone);
        return;
    }
    // The transition does not wait for the server: it is fired first, and it is fired even when
    // there is no client to send the request.
    Fire(UITrigger::kJoinLeaderboard);
    if (GameClient* client = GameClient::GetInstance()) {
        client->JoinLeaderboard(leaderboardGuid);
    }
}

TSR_TYPE(UINotInAllianceNotification, UITextDialog) {}

void UINotInAllianceNotification::OnLoad() {
    UITextDialog::OnLoad();
    SetTwoButtonMode("UI_NotInAllianceNotification_Confirm", "UI_NotInAllianceNotification_Cancel", false);
}

// Going ahead fires the alliance trigger and then Done, in that order; cancelling fires Done
// alone.
void UINotInAllianceNotification::OnOptionSelected(int buttonIndex) {
    if (buttonIndex == 0) {
        Fire(UITrigger::kAllianceView);
    }
    Fire(UITrigger::kDone);
}

TSR_TYPE(UIConfirmRecruitAgainPopup, UITextDialog) {}

void UIConfirmRecruitAgainPopup::OnLoad() {
    titleLocKey = "UIConfirmRecruitAgainPopup_Title";
    UITextDialog::OnLoad();
    // GetBody sets this flag, so it can be tested only after the base load. If the body could not
    // be made, the popup closes itself and never gets its buttons.
    if (!bodyReady) {
        Fire(ksTransitionDone);
        return;
    }
    SetTwoButtonMode("UIConfirmRecruitAgainPopup_Confirm", "UIConfirmRecruitAgainPopup_Cancel", false);
}

// Builds the question from the hero and ability slot left in the game state. The flag is lowered
// first and raised only once every lookup has succeeded, so each early return leaves it false for
// OnLoad to see.
std::string UIConfirmRecruitAgainPopup::GetBody() {
    bodyReady = false;
    const GameStateData& state = GameState();
    const std::string& group = state.characterInfoCharacterToConfirmRecruit;
    // The index is an optional, and this tests only whether one is present: slot 0 passes, while a
    // missing index is refused.
    if (group.empty() || !state.characterInfoAbilityIndexToConfirmRecruit) {
        return {};
    }
    const int slot = *state.characterInfoAbilityIndexToConfirmRecruit;
    // The cast gives null both when no comic is found and when the comic is not a character's, so
    // the one test of the character below covers both cases.
    const auto* comic =
        dynamic_cast<const ComicBaseDataCharacter*>(ComicManager::GetComicBaseDataThatAwardsCharacter(group, slot));
    const CharacterBaseData* character =
        comic ? CharacterManager::GetCharacter(comic->GetCharacterIdentifier()) : nullptr;
    if (!character || !character->IsValidAbilitySlot(slot)) {
        return {};
    }
    bodyReady = true;
    std::string body = LocalizationManager::LocalizeAndReplace(
        "UIConfirmRecruitAgainPopup_Body", "${Name}", comic->GetLocalizedName(), "${Subtitle}",
        comic->GetLocalizedSubtitle(), "${AbilityName}", character->GetNthAbilitySlotDefaultLocName(slot));
    // The shard cost depends on the comic's rarity and is put in by a second pass over the text
    // that already holds the names.
    return LocalizationManager::Replace(
        body, "${NumShards}", std::to_string(ShardSettingsManager::GetSpendActionCost(comic->GetRarityValue())));
}

void UIConfirmRecruitAgainPopup::OnOptionSelected(int buttonIndex) {
    // The answer is written before the trigger fires, so that it is in place for whatever the
    // transition starts. Any button other than 0 counts as a refusal.
    GameState().characterInfoConfirmRecruitConfirmed = buttonIndex == 0;
    Fire(ksTransitionDone);
}

TSR_TYPE(UIConsumeRareCharacterWarning, UITextDialog) {}

void UIConsumeRareCharacterWarning::OnLoad() {
    titleLocKey = "UI_ConsumeRareCharacterWarning_Title";
    bodyLocKey = "UI_ConsumeRareCharacterWarning_Body_PostR50";
    SetUITrigger(UITrigger::kConsumeRareCharWarningDone);
    UITextDialog::OnLoad();
    SetTwoButtonMode("UI_ConsumeRareCharacterWarning_Confirm", "UI_ConsumeRareCharacterWarning_Cancel", false);
}

void UIConsumeRareCharacterWarning::OnOptionSelected(int buttonIndex) {
    Fire(UITrigger::kConsumeRareCharWarningDone);
    // Written after the trigger has been fired, unlike the recruit popup's answer, so code that
    // runs inside the trigger call itself would not see it yet.
    GameState().comicFinishPendingConsumption =
        buttonIndex == 0 ? PendingComicConsumption::Confirm : PendingComicConsumption::Cancel;
}

TSR_TYPE(UIConsumeRareCharacterWarningSellAll, UITextDialog) {}

void UIConsumeRareCharacterWarningSellAll::OnLoad() {
    titleLocKey = "UI_ConsumeRareCharacterWarning_Title_SellAll";
    bodyLocKey = "UI_ConsumeRareCharacterWarning_Body_SellAll";
    // The same object can come back from the pool with its last answer still in it. Starting from
    // Cancel keeps an old Confirm from being reported when this showing is dismissed.
    result = PendingComicConsumption::Cancel;
    SetUITrigger(UITrigger::kConsumeRareCharWarningDone);
    UITextDialog::OnLoad();
    SetTwoButtonMode("UI_ConsumeRareCharacterWarning_Confirm", "UI_ConsumeRareCharacterWarning_Cancel", false);
}

// Only remembers the choice; OnReleasedToPool hands it to the game state.
void UIConsumeRareCharacterWarningSellAll::OnOptionSelected(int buttonIndex) {
    Fire(UITrigger::kConsumeRareCharWarningDone);
    result = buttonIndex == 0 ? PendingComicConsumption::Confirm : PendingComicConsumption::Cancel;
}

// Release is the one place that publishes the answer, so closing the dialog without a choice still
// reports the Cancel set at load.
void UIConsumeRareCharacterWarningSellAll::OnReleasedToPool() {
    UITextDialog::OnReleasedToPool();
    GameState().comicFinishPendingConsumption = result;
}

TSR_TYPE(UIQuickClaimConfirmation, UITextDialog) {}

void UIQuickClaimConfirmation::OnLoad() {
    const GameStateData& state = GameState();
    const ComicPackOffer* offer =
        state.quickClaimOfferId.empty() ? nullptr : ComicPackManager::GetComicPackOffer(state.quickClaimOfferId);
    if (!offer) {
        // Without an offer there is nothing to name in the question, so the dialog asks to close
        // before the base load has run.
        Fire(UITrigger::kDone);
        return;
    }
    titleLocKey = "UI_QuickClaimConfirm_Title";
    UITextDialog::OnLoad();
    // The body carries two values, the formatted token count and the offer's localized title, so
    // it is set here as finished text instead of through a key.
    SetLocalizedBody(LocalizationManager::LocalizeAndReplace(
        "UI_QuickClaimConfirm_Body", "${NumTokens}", LocalizationManager::FormatNumber(state.quickClaimNumTokens),
        "${OfferId}", LocalizationManager::Localize(offer->titleKey)));
    SetTwoButtonMode("UI_QuickClaimConfirm_Confirm", "UI_QuickClaimConfirm_Cancel", true);
}

void UIQuickClaimConfirmation::OnOptionSelected(int buttonIndex) {
    GameState().quickClaimConfirmed = buttonIndex == 0;
    Fire(UITrigger::kDone);
}

TSR_TYPE(UIRewardsCacheRecruitConfirmation, UITextDialog) {}

// Prepares one of three questions, chosen by the claim context that the opener left. The answer is
// first set to None, so a dialog that closes without a choice leaves None behind.
void UIRewardsCacheRecruitConfirmation::OnLoad() {
    GameStateData& state = GameState();
    titleLocKey = "UI_RewardsCache_RecruitConfirmation_Title";
    primaryButtonClaimContext = RewardClaimContext::None;
    state.UIRewardsCacheConfirmContinueWithRewardClaimContext = RewardClaimContext::None;
    if (!state.UIRewardsCacheConfirmPrimaryButtonClaimContext) {
        Fire(UITrigger::kDone);
        return;
    }
    // Taking the context also empties it in the game state, so each opening must supply a new one;
    // a second load without it ends in the branch above. It has to be stored before the base load,
    // because GetBody picks its text by it.
    primaryButtonClaimContext = *std::exchange(state.UIRewardsCacheConfirmPrimaryButtonClaimContext, std::nullopt);
    if (primaryButtonClaimContext == RewardClaimContext::ChampionAddLevel) {
        titleLocKey = "UI_RewardsCache_RecruitConfirmation_Champion_Title";
    } else if (primaryButtonClaimContext == RewardClaimContext::BankCover) {
        titleLocKey = "UI_BankingCovers_RewardsCache_RecruitConfirmation_Title";
    }
    UITextDialog::OnLoad();
    switch (primaryButtonClaimContext) {
        case RewardClaimContext::TrainPower:
            SetTwoButtonMode("UI_RewardsCache_RecruitConfirmation_ContinueButton",
                             "UI_RewardsCache_RecruitConfirmation_CancelButton", true);
            break;
        case RewardClaimContext::BankCover:
            SetTwoButtonMode("UI_BankingCovers_RewardsCache_RecruitConfirmation_ContinueButton",
                             "UI_BankingCovers_RewardsCache_RecruitConfirmation_CancelButton", true);
            break;
        case RewardClaimContext::ChampionAddLevel:
            SetTwoButtonMode("UI_RewardsCache_RecruitConfirmation_Champion_ContinueButton",
                             "UI_RewardsCache_RecruitConfirmation_Champion_CancelButton", true);
            break;
        // Any other context has no question of its own: GetBody returns an empty text for it, and
        // the dialog closes at once.
        default: Fire(UITrigger::kDone);
    }
}

std::string UIRewardsCacheRecruitConfirmation::GetBody() {
    std::string_view token;
    switch (primaryButtonClaimContext) {
        case RewardClaimContext::TrainPower: token = "UI_RewardsCache_RecruitConfirmation_Body"; break;
        case RewardClaimContext::BankCover: token = "UI_BankingCovers_RewardsCache_RecruitConfirmation_Body"; break;
        case RewardClaimContext::ChampionAddLevel: token = "UI_RewardsCache_RecruitConfirmation_Champion_Body"; break;
        default: return {};
    }
    return LocalizationManager::LocalizeAndReplace(token, "${CharName}", GameState().UIRewardsCacheConfirmComicName,
                                                   "${CharSubtitle}", GameState().UIRewardsCacheConfirmComicSubtitle);
}

void UIRewardsCacheRecruitConfirmation::OnOptionSelected(int buttonIndex) {
    // The second button is a real choice and not a dismissal. With BankCover as the context,
    // button 0 answers BankCover, button 1 answers Recruit, and closing without a button leaves
    // the None from OnLoad.
    GameState().UIRewardsCacheConfirmContinueWithRewardClaimContext =
        buttonIndex == 0 ? primaryButtonClaimContext : RewardClaimContext::Recruit;
    Fire(UITrigger::kDone);
}

TSR_TYPE(UIRemotePlayerDataConfirmKick, UITextDialog) {}

void UIRemotePlayerDataConfirmKick::OnLoad() {
    titleLocKey = "UI_RemotePlayerData_ConfirmKick_Title";
    bodyLocKey = "UI_RemotePlayerData_ConfirmKick_Body";
    UITextDialog::OnLoad();
    SetTwoButtonMode("UI_RemotePlayerData_ConfirmKick_KickButton", "UI_RemotePlayerData_ConfirmKick_CancelButton",
                     false);
}

std::string UIRemotePlayerDataConfirmKick::GetBody() {
    // The name is the player's own text, so it is escaped to keep any markup in it from being
    // applied to the sentence. Isolation then wraps the escaped name.
    return LocalizationManager::LocalizeAndReplace(
        bodyLocKey, "${PlayerName}", engine::Isolate(RichText::Escape(RemotePlayerDataGameStateDataView::GetName())));
}

// Closes the dialog first and then sends the event to the member's window, which has to carry out
// the removal; nothing is sent to the server from here.
void UIRemotePlayerDataConfirmKick::OnOptionSelected(int buttonIndex) {
    Fire(UITrigger::kDone);
    if (buttonIndex == 0) {
        UIManager::BroadcastEventTo(ksTargetWindow, ksEventName);
    }
}

TSR_TYPE(UIRemotePlayerDataConfirmPromote, UITextDialog) {}

void UIRemotePlayerDataConfirmPromote::OnLoad() {
    titleLocKey = "UI_RemotePlayerData_ConfirmPromote_Title";
    bodyLocKey = "UI_RemotePlayerData_ConfirmPromote_Body";
    UITextDialog::OnLoad();
    SetTwoButtonMode("UI_RemotePlayerData_ConfirmPromote_PromoteButton",
                     "UI_RemotePlayerData_ConfirmPromote_CancelButton", false);
}

void UIRemotePlayerDataConfirmPromote::OnOptionSelected(int buttonIndex) {
    Fire(UITrigger::kDone);
    if (buttonIndex == 0) {
        // Goes to the same window as the kick confirmation and differs only in the event name, so
        // a change to that shared window name affects both dialogs.
        UIManager::BroadcastEventTo(UIRemotePlayerDataConfirmKick::ksTargetWindow, "ConfirmPromote");
    }
}

}  // namespace tsr
