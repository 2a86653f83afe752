/*
 * Shows one localized tip after a lost or abandoned battle and leads on to training, the store or
 * out. OnLoad picks the tip from the lost mission, and with none to show it fires the done trigger
 * at once. The three buttons meet in StartClose, which keeps the chosen trigger while the window
 * animates out; AnimOutComplete then fires it. The closing flag bars further input in between.
 */
#include "screens/battle/ui_post_match_lost_tip.h"

#include <fmt/format.h>
#include <algorithm>
#include <vector>

#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/battle_type.h"
#include "content/records/kelm_feature.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/selectables_utility.h"
#include "engine/reflect/describe.h"
#include "engine/scene/random.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "triggers/match_lost_tip_manager.h"

namespace tsr {
namespace {

// The tip list that fits the mission and the team, and a token from it; the list is empty when the mission has none.
std::pair<std::string, std::string> ChooseTip(const std::string& missionId) {
    MatchLostTipManager* tips = MatchLostTipManager::GetInstance();
    const Mission* mission = missionId.empty() ? nullptr : Deref(MissionManager::GetInstance()).GetMission(missionId);
    if (!tips || !mission) {
        return {};
    }
    auto candidates = mission->GetPostMatchLostTipIdentifier();
    // Lists without an entry for their own ability levels go first, so that the random pick lands
    // on one that has something to say.
    std::erase_if(candidates, [&](const auto& list) {
        return !tips->MatchLostTipListHasEntriesForAbilityLevels(list.id.ToString(), list.abilityLevels);
    });
    // With no list left, the default one is asked without ability levels. OnLoad checks the token
    // for emptiness in either case.
    if (candidates.empty()) {
        return {tips->defaultTipListIdentifier, tips->GetMatchLostTip(tips->defaultTipListIdentifier, {})};
    }
    // The bound is the count itself, so Range has to leave it out: three candidates give places 0
    // to 2.
    const auto& list = candidates[Random::Decoration().Range(0, Count(candidates))];
    return {list.id.ToString(), tips->GetMatchLostTip(list.id.ToString(), list.abilityLevels)};
}

void BindCharacterPictures() {
    const auto& characters = GameSettingsManager::settings().recruitButtonCharacters;
    for (int i = 0; i < Count(characters); ++i) {
        // The key takes its number from the place in the list, so an unknown character leaves a
        // gap and moves no other: if the second is missing, TipHelp_Char0 and TipHelp_Char2 are
        // bound.
        if (const CharacterBaseData* data = CharacterManager::TryGetData(characters[i].characterIdentifier)) {
            UIManager::UpdateTextureReplacement(fmt::format(UIPostMatchLostTip::ksAnimatedCharImageSymbolTemplate, i),
                                                data->GetFullBodyPortraitFilePath({}, false).Get());
        }
    }
}

}  // namespace

TSR_TYPE(UIPostMatchLostTip, Window) {
    TSR_FIELD(top).Clips("AnimOutTipHelp");
    TSR_FIELD(trainButtonAnimator);
    TSR_FIELD(txtLost);
    TSR_FIELD(txtTip);
    TSR_FIELD(storeButtonLabel);
    TSR_FIELD(comicPackTokenCount);
    TSR_FIELD(waysOn);
    TSR_FIELD(trainButtonHolder);
    TSR_FIELD(storeButtonHolder);
    TSR_FIELD(trainButton);
    TSR_FIELD(storeButton);
    TSR_FIELD(doneButton);
    TSR_METHOD(OnDoneClicked);
    TSR_METHOD(OnTrainClicked);
    TSR_METHOD(OnStoreClicked);
    TSR_METHOD(AnimOutComplete);
}

std::string UIPostMatchLostTip::GetShowPostMatchLostTipCondition() {
    return UICondition::kShowPostMatchLostTip;
}

void UIPostMatchLostTip::OnLoad() {
    // The state of an earlier closing is wiped first. If closing stayed true, StartClose would
    // return at once and the buttons would do nothing.
    closeTransition.clear();
    closing = false;
    // The condition is lowered before any early return, so a visit without a tip uses it up as
    // well.
    UIManager::SetCondition(UICondition::kShowPostMatchLostTip, false);
    const std::string& missionId = Deref(GameStateData::GetInstance()).postMatchLostMission;
    if (missionId.empty()) {
        return UIManager::TriggerTransition(ksDoneTransition);
    }
    std::tie(matchLostTipIdentifier, matchLostTip) = ChooseTip(missionId);
    if (matchLostTipIdentifier.empty() || matchLostTip.empty()) {
        return UIManager::TriggerTransition(ksDoneTransition);
    }
    // The tip also follows a retreat, where nobody has fallen.
    const bool retreated = Deref(GameStateData::GetInstance()).gameBoardBattleResult == BattleResult::Retreat;
    txtLost->SetText(LocalizationManager::Localize(retreated ? "UI_LostTip_BodyRetreat" : "UI_LostTip_Body"));
    BindCharacterPictures();
    // A button would otherwise lead a new player into a screen that the road has not opened yet.
    const bool train = CurrentPlayer().IsFeatureUnlocked(KelmFeature::Roster);
    const bool store = CurrentPlayer().IsFeatureUnlocked(KelmFeature::Shop);
    trainButtonHolder->SetActive(train);
    storeButtonHolder->SetActive(store);
    waysOn->SetActive(train || store);
    SetComicPackTokenCount(CurrentPlayer().GetTotalComicPackTokenCount());
    TipUpdated();
    if (Selectable* done = doneButton->GetComponent<Selectable>()) {
        done->Select();
    }
}

void UIPostMatchLostTip::OnBindingDown(std::string_view bindingName) {
    namespace InputBinding = KelmConstants::InputBinding;
    if (closing) {
        return;
    }
    if (bindingName == InputBinding::kCancel) {
        StartSoundEvent("Back");
        OnDoneClicked();
    } else if (bindingName == InputBinding::kOtherAction) {
        // Tab goes round the buttons shown, in their order on the screen.
        std::vector<Selectable*> shown;
        for (const Ref<SceneObject>& button : {trainButton, storeButton, doneButton}) {
            // A button under a hidden holder is not active in the hierarchy, so Tab passes over
            // it.
            if (Selectable* control = button->GetComponent<Selectable>(); control && button->ActiveInHierarchy()) {
                shown.push_back(control);
            }
        }
        // With all three shown and Done selected, the place is 2 and (2 + 1) % 3 leads back to the
        // first. A selection outside the list also starts at the first, and an empty list is left
        // alone before the remainder could divide by zero.
        const auto at = std::ranges::find(shown, SelectablesUtility::GetCurrentSelectable());
        if (!shown.empty()) {
            shown[at == shown.end() ? 0 : (at - shown.begin() + 1) % shown.size()]->Select();
        }
    }
}

void UIPostMatchLostTip::SetComicPackTokenCount(int64_t count) {
    // A count of 99 is written out and 100 becomes 99+. Below one the counter is hidden and keeps
    // its old text.
    if (count < 1) {
        comicPackTokenCount->SetActive(false);
        return;
    }
    storeButtonLabel->SetText(count > 99 ? "<b>99+</b>" : fmt::format("<b>{}</b>", count));
    comicPackTokenCount->SetActive(true);
}

void UIPostMatchLostTip::TipUpdated() {
    // The same check as in OnLoad, for a caller that changes the public tip fields and then calls
    // this.
    if (matchLostTipIdentifier.empty() || matchLostTip.empty()) {
        return UIManager::TriggerTransition(ksDoneTransition);
    }
    SetText(LocalizationManager::Localize(matchLostTip));
    const ComicManager* comics = ComicManager::GetInstance();
    SetHasUpgradeableComic(comics && comics->HasUpgradeableComic(true));
}

void UIPostMatchLostTip::SetText(const std::string& text) {
    txtTip->SetText(text);
}

void UIPostMatchLostTip::SetHasUpgradeableComic(bool hasComic) {
    hasUpgradeableComic = hasComic;
    if (hasComic) {
        trainButtonAnimator->GotoAndPlay(1);  // The button beckons.
    } else {
        trainButtonAnimator->GotoAndStop(0);
    }
}

void UIPostMatchLostTip::StartClose(const std::string& trigger) {
    // A second call keeps the first trigger: Train followed by Done still goes to
    // UpgradeManagement.
    if (std::exchange(closing, true)) {
        return;
    }
    top->GotoAndPlayByLabel("AnimOutTipHelp");
    closeTransition = trigger;
}

void UIPostMatchLostTip::AnimOutComplete() {
    UIManager::TriggerTransition(closeTransition);
}

}  // namespace tsr
