/*
 * Shows the player's level and XP and, when a level-up waits, pays its Orix on closing. Opening
 * runs from the view down to the logic and back: the view's OnLoad resets its widgets and calls
 * the base OnLoad, which reads the loaded player and calls the view's Init and one of its two
 * Display methods. That method picks the entry clip and the exit clip to match. Close claims a
 * waiting level-up and plays the exit clip, whose event fires the transition that ends the popup.
 */
#include "screens/rewards/player_xp_popup.h"

#include "app/common/kelm_constants.h"
#include "app/settings/global_cache_manager.h"
#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "content/progression/player_xp_config.h"
#include "content/records/earned_from_data.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/device/device.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/rewards/player_xp_widget_mc.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

TSR_TYPE(UIPlayerXPPopup, Window) {}

TSR_TYPE(PlayerXPPopup, UIPlayerXPPopup) {
    // Three pairs of entry and exit clips, one pair per layout. The entry names are repeated in
    // the two Display methods and the exit names in the header's constants, so a renamed clip has
    // to change in both places.
    TSR_FIELD(top).Clips(
        "AnimInLevelUp AnimOutLevelUp AnimInLevelUpUnlock AnimOutLevelUpUnlock AnimInNoClaim "
        "AnimOutNoClaim");
    TSR_FIELD(unlockFeedUnlockCellContainer).Clips("DisplayStatic AnimIn AnimOut");
    TSR_FIELDS(topHead, topHeadText, btnDismiss, levelUp, orixRewardOrixAmount, mcOrixReward, unlockFeed, unlockMessage,
               btnContinue, nextRewardContainter, nextRewardLevel, nextRewardOrix, nextUnlock, nextUnlockLevel,
               nextUnlockMessage, xpWidget, btnHelpURL, continueButtonButtonStatesButton);
    TSR_FIELD(atMaxLevel).OnlyWhenGiven();
}

namespace {

// Missing settings count as the old tutorial, so the unlock blocks are then allowed to show.
bool NewTutorialEnabled() {
    const FTUESettingsData* tutorial = GlobalCacheManager::Data().FTUESettingsData;
    return tutorial && tutorial->IsNewFTUEEnabled();
}

void PlayXpSound(UIAudioData::SpecialType type) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(type);
    }
}

}  // namespace

// --- The logic ---

void UIPlayerXPPopup::OnLoad() {
    Window::OnLoad();
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // Without a loaded player there is nothing to show, so the popup ends at once by the same
    // trigger that its exit clips fire. The code below relies on this check, as
    // SendPlayerXPWidgetInfoToAS dereferences the player.
    if (!player) {
        UIManager::TriggerTransition(kDoneTrigger);
        return;
    }
    PlayerXPPopup& view = View();
    SendPlayerXPWidgetInfoToAS();
    view.Init(player->GetName(), PlayerXPConfigManager::GetHelpURL());
    const PlayerXPState& xp = player->GetPlayerXPState();
    const int level = xp.GetPlayerLevel();
    if (const PlayerLevelUpDisplayInfo* levelUp = xp.GetPendingLevelUpDisplay()) {
        // The messages have to reach the view before DisplayLevelUp, which starts the feed and
        // chooses its clips by whether there are any.
        for (const PlayerXPUnlockInfo& unlock : levelUp->unlocks) {
            view.AddUnlockMessage(LocalizationManager::Localize(unlock.messageToken));
        }
        // Kept until the claim, which pays this amount and doesn't look at the pending level-up
        // again.
        orixReward = levelUp->orixReward;
        view.DisplayLevelUp(
            orixReward,
            LocalizationManager::LocalizeAndReplaceNumber("PlayerXP_OrixRewardMessage", "${Orix}", orixReward),
            LocalizationManager::LocalizeAndReplaceNumber("PlayerXP_Level", "${Level}", level));
        return;
    }
    orixReward = 0;
    int rewardLevel = 0;
    int reward = 0;
    // The texts for a reward or an unlock are built below even when none was found; the two flags
    // tell the view to leave them out.
    const bool moreRewards = PlayerXPConfigManager::FindNextOrixRewardAfterLevel(level, rewardLevel, reward);
    PlayerXPUnlockInfo unlock;
    const bool moreUnlocks = PlayerXPConfigManager::FindNextUnlockAfterLevel(level, unlock);
    view.DisplayNoLevelUp(
        moreRewards,
        LocalizationManager::LocalizeAndReplaceNumber("PlayerXP_NextRewardLevel_SecondLine", "${Level}", rewardLevel),
        LocalizationManager::LocalizeAndReplaceNumber("PlayerXP_OrixRewardMessage", "${Orix}", reward), moreUnlocks,
        LocalizationManager::LocalizeAndReplaceNumber("PlayerXP_NextUnlockLevel", "${Level}", unlock.unlockedAtLevel),
        moreUnlocks ? LocalizationManager::Localize(unlock.messageToken) : std::string());
}

// Needs a loaded player. When the curve has no level after the current one, the widget is told
// that the player is at the maximum, and it then hides its XP and empties the ring.
void UIPlayerXPPopup::SendPlayerXPWidgetInfoToAS() {
    const PlayerXPState& xp = Deref(PlayerDataLoader::LoadedPlayerData()).GetPlayerXPState();
    int required = 0;
    const bool hasNextLevel = PlayerXPConfigManager::GetXPToLevelFrom(xp.GetPlayerLevel(), required);
    View().InitPlayerXPWidget(LocalizationManager::FormatNumber(xp.GetPlayerLevel()), kXPProgressToken,
                              xp.GetXPTowardNextLevel(), required, false, !hasNextLevel);
}

// Marks the level-up as claimed, pays the Orix that OnLoad stored, and saves last so that the save
// holds both. The stored amount drops to 0, so another call before the next OnLoad would pay
// nothing more.
void UIPlayerXPPopup::OnClaimedLevelUp() {
    PlayerData& player = Deref(PlayerDataLoader::LoadedPlayerData());
    player.playerXPState.OnClaimedLevelUp();
    player.GrantCurrency(CurrencyType::Orix, orixReward,
                         {.earnedFrom = EarnedFromData(EarnedFrom::PlayerLevelUp,
                                                       std::to_string(player.GetPlayerXPState().GetPlayerLevel()))});
    orixReward = 0;
    player.SaveToSaveGame();
}

// --- The view ---

void PlayerXPPopup::OnCreate() {
    UIPlayerXPPopup::OnCreate();
    // Under the new tutorial both unlock blocks stay hidden; DisplayLevelUp and DisplayNoLevelUp
    // make the same check before they touch them.
    if (NewTutorialEnabled()) {
        nextUnlock->SetActive(false);
        unlockFeed->SetActive(false);
    }
    LocalizeText::Show(*continueButtonButtonStatesButton, "UI_PlayerXP_ButtonClaim");
    btnContinue->AddListener(Action(this, &PlayerXPPopup::Close));
    btnDismiss->AddListener(Action(this, &PlayerXPPopup::Close));
    btnHelpURL->AddListener(Action(this, &PlayerXPPopup::OpenHelpURL));
}

// The animators forget their callbacks between showings, so they are registered at each one.
void PlayerXPPopup::RegisterClipEvents() {
    const SimpleAnimator::EventCallback done{this, &PlayerXPPopup::OnExitClipDone};
    // All three exit clips get the callback because the layout, and with it animOut, is chosen
    // only later, in the base OnLoad. Removing before adding keeps a callback that is still
    // registered from firing twice.
    for (const char* clip : {kAnimOutNoClaim, kAnimOutLevelUp, kAnimOutLevelUpUnlock}) {
        top->RemoveEventListener(clip, done);
        top->AddAnimationEvent(clip, done, 0.9f);
    }
    const SimpleAnimator::EventCallback advance{this, &PlayerXPPopup::AdvanceUnlockFeed};
    unlockFeedUnlockCellContainer->RemoveEventListener("AnimOut", advance);
    unlockFeedUnlockCellContainer->AddAnimationEvent("AnimOut", advance, 0.9f);
}

// Everything is reset before the base OnLoad runs, since that call fills the view and starts the
// entry clip. Resetting after it would drop the unlocks just added and hide the blocks just shown.
void PlayerXPPopup::OnLoad() {
    btnContinue->Object().SetActive(true);
    btnDismiss->Object().SetActive(true);
    closing = false;
    // Each opening chooses its layout afresh.
    unlocks.clear();
    unlockDisplayIndex = 0;
    displayingLevelUp = false;
    mcOrixReward->SetActive(true);
    nextRewardContainter->SetActive(false);
    nextUnlock->SetActive(false);
    unlockFeed->SetActive(false);
    RegisterClipEvents();
    UIPlayerXPPopup::OnLoad();
}

void PlayerXPPopup::Init(std::string_view playerName, std::string_view url) {
    if (!playerName.empty()) {
        topHead->SetActive(true);
        topHeadText->SetText(LocalizationManager::LocalizeAndReplace("UI_PlayerXP_Name", "${Name}", playerName));
    } else {
        // A player without a name gets no head at all, rather than a greeting with a gap in it.
        topHead->SetActive(false);
    }
    helpURL = url;
}

void PlayerXPPopup::AddUnlockMessage(std::string_view text) {
    unlocks.emplace_back(text);
}

void PlayerXPPopup::InitPlayerXPWidget(std::string_view levelText, std::string_view progressToken,
                                       int xpTowardNextLevel, int requiredXP, bool showAlert, bool bAtMaxLevel) {
    // XP display is asked for here, but the widget still hides it at the maximum level. The light
    // on the fill bar stays off.
    xpWidget->Init(levelText, progressToken, xpTowardNextLevel, requiredXP, true, showAlert, bAtMaxLevel, false);
}

// Hides the dismiss button, which leaves the continue button to claim. Expects the unlock messages
// to have been added already.
void PlayerXPPopup::DisplayLevelUp(int reward, std::string_view orixText, std::string_view levelText) {
    displayingLevelUp = true;
    btnDismiss->Object().SetActive(false);
    levelUp->SetText(levelText);
    // A level-up may bring no Orix: with 0 the whole block goes, with 50 it stays and shows the
    // text.
    if (reward < 1) {
        mcOrixReward->SetActive(false);
    } else {
        orixRewardOrixAmount->SetText(orixText);
    }
    animIn = "AnimInLevelUp";
    animOut = kAnimOutLevelUp;
    // The clips with the unlock feed are used only when there is something to feed and the new
    // tutorial is off; otherwise the plain level-up pair set above stands.
    if (!NewTutorialEnabled()) {
        StartUnlockFeed();
        if (!unlocks.empty()) {
            animIn = "AnimInLevelUpUnlock";
            animOut = kAnimOutLevelUpUnlock;
            unlockFeed->SetActive(true);
        }
    }
    Display();
}

void PlayerXPPopup::DisplayNoLevelUp(bool moreRewards, std::string_view nextRewardLevelText,
                                     std::string_view nextRewardOrixText, bool moreUnlocks,
                                     std::string_view nextUnlockLevelText, std::string_view nextUnlockText) {
    displayingLevelUp = false;
    // Nothing is there to claim, so only the dismiss button remains.
    btnContinue->Object().SetActive(false);
    const bool showReward = !atMaxLevel && moreRewards;
    nextRewardContainter->SetActive(showReward);
    if (showReward) {
        nextRewardLevel->SetText(nextRewardLevelText);
        nextRewardOrix->SetText(nextRewardOrixText);
    }
    // When the new tutorial is on, the block is left as OnLoad set it, hidden.
    if (!NewTutorialEnabled()) {
        const bool showUnlock = !atMaxLevel && moreUnlocks;
        nextUnlock->SetActive(showUnlock);
        if (showUnlock) {
            nextUnlockLevel->SetText(nextUnlockLevelText);
            nextUnlockMessage->SetText(nextUnlockText);
        }
    }
    animIn = "AnimInNoClaim";
    animOut = kAnimOutNoClaim;
    Display();
}

// Callers set animIn first, and animOut with it, as Close plays whatever pair was chosen.
void PlayerXPPopup::Display() {
    PlayXpSound(UIAudioData::SpecialType::Open);
    top->GotoAndPlayByLabel(animIn);
}

void PlayerXPPopup::StartUnlockFeed() {
    unlockDisplayIndex = 0;
    ShowUnlockEntry();
}

void PlayerXPPopup::ShowUnlockEntry() {
    if (unlocks.empty()) {
        return;
    }
    // The index stays within the list: it starts at 0 with each feed and AdvanceUnlockFeed wraps
    // it.
    unlockMessage->SetText(unlocks.at(unlockDisplayIndex));
    // A single message stands still. The callback that moves the feed on hangs on the AnimOut
    // clip, so it takes two or more messages, which come in with AnimIn, to rotate.
    unlockFeedUnlockCellContainer->GotoAndPlayByLabel(unlocks.size() == 1 ? "DisplayStatic" : "AnimIn");
}

void PlayerXPPopup::AdvanceUnlockFeed() {
    if (unlocks.empty()) {
        return;
    }
    // Wraps round to the first message: with three, index 2 gives (2 + 1) % 3 = 0. The check above
    // keeps an empty list from dividing by zero.
    unlockDisplayIndex = (unlockDisplayIndex + 1) % static_cast<int>(unlocks.size());
    ShowUnlockEntry();
}

void PlayerXPPopup::Close() {
    // A second press while the exit clip plays would otherwise claim again and restart the clip.
    // OnLoad clears the flag for the next opening.
    if (closing) {
        return;
    }
    // The claim comes before the exit clip, so the reward is granted and saved without waiting for
    // the clip to end.
    if (displayingLevelUp) {
        OnClaimedLevelUp();
    }
    top->GotoAndPlayByLabel(animOut);
    closing = true;
}

void PlayerXPPopup::OnExitClipDone() {
    UIManager::TriggerTransition(kDoneTrigger);
}

void PlayerXPPopup::OpenHelpURL() {
    if (!helpURL.empty()) {
        Device::Get().OpenUrl(helpURL);
    }
}

void PlayerXPPopup::OnBindingDown(std::string_view bindingName) {
    UIPlayerXPPopup::OnBindingDown(bindingName);
    // Cancel goes through Close like the buttons do, so it also claims a waiting level-up and
    // doesn't skip it.
    if (bindingName == KelmConstants::InputBinding::kCancel) {
        PlayXpSound(UIAudioData::SpecialType::Back);
        Close();
    }
}

}  // namespace tsr
