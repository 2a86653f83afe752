/*
 * Fills the map's smaller displays, such as mission rewards, chapter progress, comic store, event
 * replay and currencies, from values that the caller passes in. Most methods stand alone: they
 * turn a count or a flag into text and visibility, and a count below 1 usually hides its display.
 * The mission information panel is the shared state: while it is open, the back button stays
 * available and GoBack closes the panel before it leaves the chapter. The methods for sounds and
 * effects find a place on the map and hand the name on.
 */
#include "screens/missions/map/metagame_map.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "app/widgets/currency_widget.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "screens/menus/main_menu/main_menu_nav_bar.h"
#include "screens/missions/map/pin_information_popup.h"

namespace tsr {
namespace {

using SceneObjects::Show;

}  // namespace

// Used when no mission is selected: SelectMission calls it for -1, and shows the parts again for a
// real mission.
void MetagameMap::ClearBottomMissionText() {
    Show(txtBottomPanelMissionInfo, false);
    Show(mcBannerTop, false);
    Show(mcEarnedRewards, false);
    Show(mcRemotePlayerVersus, false);
}

void MetagameMap::SetMissionRewardsProgress(int remaining, int total, bool repeatable, bool completed, bool pvp) {
    // Nothing is left to earn in a mission with no rewards or in a finished one that can't be
    // repeated, and versus missions don't show this count. A finished but repeatable mission still
    // shows it.
    const bool hidden = total < 1 || (completed && !repeatable) || pvp;
    Show(mcEarnedRewards, !hidden);
    // The same progress stands in the bottom panel and in the information panel, which may not
    // exist yet.
    if (pip) {
        Show(pip->earnedRewards, !hidden);
    }
    if (hidden) {
        return;
    }
    // The caller gives what remains, while the text tells what is earned: 2 remaining of 5 gives 3
    // of 5. The clamp keeps odd input in range, so 7 remaining of 5 gives 0 and not -2.
    const std::string text = LocalizationManager::LocalizeAndReplace(
        "UI_MetagameMap_RemainingRewards", "${EARNED}", std::to_string(std::clamp(total - remaining, 0, total)),
        "${TOTAL}", std::to_string(total));
    mcEarnedRewardsEarnedRewards->SetText(text);
    if (pip && pip->earnedRewardsText) {
        pip->earnedRewardsText->SetText(text);
    }
}

void MetagameMap::SetCurrentChapterProgress(bool visible, int remainingRewards, int totalRewards, int completedMissions,
                                            int totalMissions) {
    // Both layouts are written in one go, so turning the window needs no new call with the same
    // numbers.
    for (ProgressIndicator* indicator : {&progressIndicatorPortrait, &progressIndicatorLandscape}) {
        Show(indicator->root, visible);
        if (!visible) {
            // A hidden indicator keeps its old texts; they are written again when it is next
            // shown.
            continue;
        }
        Show(indicator->rewardProgress, totalRewards >= 1);
        // Put together in the language shown, and again when the language changes while the map is open.
        if (totalRewards >= 1) {
            const int earned = std::clamp(totalRewards - remainingRewards, 0, totalRewards);
            // The numbers are captured by value because the function outlives this call: it runs
            // again on a language change, when the arguments are long gone.
            LocalizeText::Compose(*indicator->rewardProgressLabel, [earned, totalRewards] {
                return LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ChapterSelectRewards", "${EARNED}",
                                                               std::to_string(earned), "${TOTAL}",
                                                               std::to_string(totalRewards));
            });
        }
        Show(indicator->missionProgress, totalMissions >= 1);
        if (totalMissions >= 1) {
            LocalizeText::Compose(*indicator->missionProgressLabel, [completedMissions, totalMissions] {
                return LocalizationManager::LocalizeAndReplace("UI_MetagameMap_ChapterCompletedMissions",
                                                               "${COMPLETED}", std::to_string(completedMissions),
                                                               "${TOTAL}", std::to_string(totalMissions));
            });
        }
    }
}

void MetagameMap::EnableBackButton(bool on) {
    if (!btnBack || !btnOptions) {
        return;
    }
    // Exactly one of the two buttons is active after this. With the information panel open it is
    // the back button whatever is asked; with it closed, true gives back and false gives options.
    btnBack->Object().SetActive(bIsPIPOpen || on);
    btnOptions->Object().SetActive(!bIsPIPOpen && !on);
    OptionButtonVisibilityChanged(btnOptions->Object().ActiveSelf());
}

void MetagameMap::GoBack() {
    // One step back at a time: an open information panel is closed first, and only the next press
    // leaves the chapter.
    if (oPip && oPip->baseObject && oPip->baseObject->ActiveSelf()) {
        ClosePIP();
    } else {
        BackOutOfChapterFromView();
    }
}

void MetagameMap::SetComicPackTokenCount(int64_t count) {
    Show(mcComicStoreFrameComicPackTokenCount, count >= 1);
    if (count >= 1) {
        // The badge has room for two digits: 99 is written as 99, and 100 or more becomes "99+".
        mcComicStoreFrameComicPackTokenCountLabel->SetText(count < 100 ? fmt::format("<b>{0}</b>", count)
                                                                       : std::string("<b>99+</b>"));
    }
}

void MetagameMap::SetComicManagementText(const std::string& text, int) {
    if (btnComicManagement) {
        // The label is looked up below the button, inactive objects included, so the text also
        // arrives while the label is hidden. The unnamed number is not used.
        if (Label* label = btnComicManagement->Object().GetComponentInChildren<Label>(Inactive::Include)) {
            label->SetText(text);
        }
    }
}

void MetagameMap::SetRewardsCacheNotification(int count) {
    if (!btnComicManagement) {
        return;
    }
    // The notice belongs to the comic button, so it is left alone when this layout has none, and
    // hidden when no reward waits.
    Show(mcCacheFilledNotify, count >= 1);
    if (count >= 1) {
        mcCacheFilledNotifyCacheNotifyLabel->SetText(
            LocalizationManager::LocalizeAndReplace(sCacheFilledNotifyLabel, "${NumRewards}", std::to_string(count)));
    }
}

void MetagameMap::SendEventReplayInformation(bool uses, bool available, const std::string& currencyIcon, int64_t owned,
                                             int64_t cost) {
    bUsesEventReplay = uses;
    Show(mcEventReplayUI, uses);
    // For a chapter without replay the whole block is hidden, so its texts need no update.
    if (!uses) {
        return;
    }
    // The event may support replay without offering it now: the button goes, but the price and the
    // owned amount are still filled in.
    Show(btnEventReplay, available);
    txtEventReplayButtonLabel->SetText(LocalizationManager::LocalizeAndReplace(
        "UI_MetagameMap_EventReplayButton", "${Cost}", LocalizationManager::FormatNumber(cost), "${CurrencyIcon}",
        currencyIcon));
    txtEventReplayCurrency->SetText(LocalizationManager::LocalizeAndReplace(
        "UI_MetagameMap_EventReplayCurrencyOwned", "${Owned}", std::to_string(owned), "${CurrencyIcon}", currencyIcon));
}

void MetagameMap::SetRecruitButtonCharacterBitmap(const std::string&, int slot, float x, float y) {
    // Pictures and clips are separate lists, so the slot must lie inside both and both entries
    // must be set before the picture is moved.
    if (slot >= 0 && slot < static_cast<int>(aAnimatedCharacterBitmaps.size()) &&
        slot < static_cast<int>(aAnimatedCharacterMCs.size()) && aAnimatedCharacterBitmaps[slot] &&
        aAnimatedCharacterMCs[slot]) {
        aAnimatedCharacterBitmaps[slot]->GetTransform().SetPosition(Vec3(x, y, 0));
    }
    // Runs for a bad slot too: the call brings back the animated characters in place of the
    // dynamic picture.
    SetDynamicCharacterVisible(false);
}

void MetagameMap::SetDynamicCharacterVisible(bool visible) {
    Show(mcComicStoreFrameDynamicImageRegistrationPoint, visible);
    // The dynamic picture and the animated characters exclude each other. The loop ends with the
    // shorter list, so uneven lists are not read past their end.
    for (size_t i = 0; i < aAnimatedCharacterMCs.size() && i < aAnimatedCharacterBitmaps.size(); ++i) {
        Show(aAnimatedCharacterBitmaps[i], !visible);
    }
}

void MetagameMap::AddRecruitButtonBackgroundImage(const DynamicTextureSubstitutionSpec& spec) {
    if (mainMenuNavBar) {
        mainMenuNavBar->SetStoreButtonBackgroundImage(spec);
    }
}

void MetagameMap::ResetRecruitButton() {
    if (mainMenuNavBar) {
        mainMenuNavBar->ResetStoreButtonArt();
    }
}

void MetagameMap::CompletedAddingRecruitButtonOverlayImage() {
    if (!aDynamicRecruitButtonOverlayBitmaps.empty()) {
        AdvanceRecruitButtonOverlayBitmapIndex();
    }
}

void MetagameMap::AdvanceRecruitButtonOverlayBitmapIndex() {
    const int count = static_cast<int>(aDynamicRecruitButtonOverlayBitmaps.size());
    // Leaves before the remainder below, since dividing by a count of zero is undefined.
    if (count == 0) {
        return;
    }
    // Goes round the list: with 3 pictures, index 2 is followed by 0. The loop then leaves just
    // the picture at the new index visible.
    iRecruitButtonOverlayBitmapIndex = (iRecruitButtonOverlayBitmapIndex + 1) % count;
    for (int i = 0; i < count; ++i) {
        Show(aDynamicRecruitButtonOverlayBitmaps[static_cast<size_t>(i)], i == iRecruitButtonOverlayBitmapIndex);
    }
}

void MetagameMap::SetPlayerCurrency(int64_t upgradeCurrency, int64_t heroPoints, int64_t commandPoints) {
    if (oCurrencyWidget) {
        oCurrencyWidget->SetOrix(upgradeCurrency);
        oCurrencyWidget->SetHeroPoints(heroPoints);
        oCurrencyWidget->SetCommandPoints(commandPoints);
    }
}

void MetagameMap::SetFTUEFinished(bool finished) {
    bFTUEFinished = finished;
}

void MetagameMap::SetUpgradeAnimationVisible(bool visible) {
    Show(mcUpgradeHighlightArrowPulse, visible);
}

void MetagameMap::SetPendingChatMessageVisibility(bool visible) {
    Show(btnAlliancesChatAlert, visible);
    Show(btnAlliancesPCChatAlert, visible);
}

void MetagameMap::SetIsVip(bool isVip, bool hasBeenVip) {
    bIsVip = isVip;
    bHasBeenVip = hasBeenVip;
}

void MetagameMap::SetChapterSelectUnlocked(bool unlocked) {
    bChapterSelectUnlocked = unlocked;
    // Locking takes the back button away, unless the information panel is open, as
    // EnableBackButton decides. Unlocking doesn't bring it back; that needs its own call.
    if (!unlocked) {
        EnableBackButton(false);
    }
}

void MetagameMap::EnableEntranceAnimClip(const std::string& name) {
    if (const Ref<SimpleAnimator>* clip = tEntranceAnimClips.Find(name); clip && *clip) {
        (*clip)->Object().SetActive(true);
        (*clip)->GotoAndStopByLabel("Default");
    }
}

void MetagameMap::PlayEntranceAnimClip(const std::string& name) {
    if (const Ref<SimpleAnimator>* clip = entranceAnimClips.Find(name); clip && *clip) {
        (*clip)->GotoAndPlayByLabel("Play", 1);
    }
}

void MetagameMap::PlayMissionCompleteFX(const std::string& name) {
    // Without an anchor the effect is started at the origin instead of being dropped.
    const Vec3 where = mcMissionCompleteFXAnchor ? mcMissionCompleteFXAnchor->GetTransform().Position() : Vec3(0);
    StartFx(name, where.x, where.y);
}

void MetagameMap::PlayShieldPurchaseSound(const std::string& name) {
    StartSoundEvent(name);
}

void MetagameMap::PlayShieldPurchaseFX(const std::string& name) {
    // Taken from the box of the current window mode, so the effect appears on the shield that the
    // player sees.
    const Vec3 where = leaderboard->shieldedIcon ? leaderboard->shieldedIcon->GetTransform().Position() : Vec3(0);
    StartFx(name, where.x, where.y);
}

void MetagameMap::OnDismissSucceed() {
    // The dismissal is done, so the timer that was waiting on it is stopped before the panel
    // closes.
    disableDismissTimer.stop();
    ClosePIP();
}

}  // namespace tsr
