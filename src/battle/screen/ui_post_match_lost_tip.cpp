/*
 * Shows one tip after a lost battle, or moves straight on when none is found. OnLoad picks the tip
 * first and fills in the pictures, the token count and the text only if there is one. Closing
 * takes two steps: StartClose stores the transition and plays the closing clip, and
 * AnimOutComplete triggers what was stored.
 */
#include "battle/screen/ui_post_match_lost_tip.h"

#include <fmt/format.h>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_names.h"
#include "battle/characters/character_base_data.h"
#include "battle/characters/character_manager.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "engine/reflect/describe.h"
#include "engine/scene/random.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "triggers/match_lost_tip_manager.h"

namespace tsr {
namespace {

// A token, from a list that fits the mission and the team; empty when there is none.
std::string ChooseTip(const std::string& missionId) {
    MatchLostTipManager* tips = MatchLostTipManager::GetInstance();
    // An empty id is not looked up. Without the tip manager or the mission the result is empty,
    // and OnLoad leaves the window.
    const Mission* mission = missionId.empty() ? nullptr : Deref(MissionManager::GetInstance()).GetMission(missionId);
    if (!tips || !mission) {
        return {};
    }
    // A copy, so the filtering below does not change the mission's own lists.
    auto candidates = mission->GetPostMatchLostTipIdentifier();
    std::erase_if(candidates, [&](const auto& list) {
        return !tips->MatchLostTipListHasEntriesForAbilityLevels(list.id.ToString(), list.abilityLevels);
    });
    if (candidates.empty()) {
        // When no list has entries for its ability levels, the default list is used, with no
        // levels given.
        return tips->GetMatchLostTip(tips->defaultTipListIdentifier, {});
    }
    const auto& list = candidates[Random::Decoration().Range(0, Count(candidates))];
    return tips->GetMatchLostTip(list.id.ToString(), list.abilityLevels);
}

void BindCharacterPictures() {
    const auto& characters = GameSettingsManager::settings().recruitButtonCharacters;
    for (int i = 0; i < Count(characters); ++i) {
        // A character without data is skipped and the others keep their numbers: if entry 1 is
        // missing, entry 2 is still bound to "TipHelp_Char2".
        if (const CharacterBaseData* data = CharacterManager::TryGetData(characters[i].characterIdentifier)) {
            UIManager::UpdateTextureReplacement(fmt::format("TipHelp_Char{}", i),
                                                data->GetFullBodyPortraitFilePath({}, false).Get());
        }
    }
}

}  // namespace

TSR_TYPE(UIPostMatchLostTip, Window) {
    TSR_FIELD(thisAnimator).Clips("AnimOutTipHelp");
    TSR_FIELD(trainButtonAnimator);
    TSR_FIELD(txtTip);
    TSR_FIELD(comicPackTokenCount);
    TSR_METHOD(StartClose);
    TSR_METHOD(AnimOutComplete);
}

void UIPostMatchLostTip::OnLoad() {
    // An empty string means that no close has begun, so a value left from an earlier showing would
    // block StartClose.
    closeTransition.clear();
    // Cleared before the early return, so the condition is off even when no tip is shown.
    UIManager::SetCondition(UICondition::kShowPostMatchLostTip, false);
    const std::string tip = ChooseTip(Deref(GameStateData::GetInstance()).postMatchLostMission);
    if (tip.empty()) {
        return UIManager::TriggerTransition("Done");
    }
    BindCharacterPictures();
    SetComicPackTokenCount(CurrentPlayer().GetTotalComicPackTokenCount());
    txtTip->SetText(LocalizationManager::Localize(tip));
    const ComicManager* comics = ComicManager::GetInstance();
    // Frame 1 if a comic can be upgraded, and frame 0 if none can or there is no comic manager.
    trainButtonAnimator->GotoAndPlay(comics && comics->HasUpgradeableComic(true) ? 1 : 0);
}

void UIPostMatchLostTip::SetComicPackTokenCount(int64_t count) {
    comicPackTokenCount->Object().SetActive(count >= 1);
    // 99 is shown as it is and 100 becomes "99+"; a count of 0 is hidden by the line above.
    comicPackTokenCount->SetText(count > 99 ? "<b>99+</b>" : fmt::format("<b>{}</b>", count));
}

void UIPostMatchLostTip::StartClose(const std::string& trigger) {
    if (closeTransition.empty()) {
        closeTransition = trigger;
        thisAnimator->GotoAndPlayByLabel("AnimOutTipHelp");
    }
}

void UIPostMatchLostTip::AnimOutComplete() {
    UIManager::TriggerTransition(closeTransition);
}

}  // namespace tsr
