/*
 * Builds and refreshes the entries behind character portraits. The constructor joins a character's
 * progress with its definition and the mission on the board, and fixes the levels, colours and
 * mission flags at that moment. The two factories wrap it for owned and loaned characters and add
 * the health that overrides the record's. UpdateStatus is then called to bring the active, downed,
 * injured and trainable flags up to date.
 */
#include "comics/roster/character_portrait_widget_item_info.h"

#include <algorithm>

#include "comics/comic_game_state.h"
#include "comics/comic_missions.h"
#include "comics/widget_configs.h"
#include "content/progression/display_level_manager.h"
#include "engine/base/checked.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/hero_missions.h"
#include "heroes/non_player_teammate_data.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {

namespace {

// An empty string stands for no mission, whether the game state is absent or names none.
std::string BoardMission() {
    const ComicGameState* state = ComicGameState::GetInstance();
    return state ? state->gameBoardMission : std::string();
}

}  // namespace

CharacterPortraitWidgetItemInfo::CharacterPortraitWidgetItemInfo(std::string instanceID,
                                                                 std::shared_ptr<CharacterProgressData> progress,
                                                                 bool isLocked, bool matchesAnyRequirement)
    : MatchesAnyRequirement(matchesAnyRequirement), InstanceID(std::move(instanceID)), isLocked(isLocked) {
    ProgressDataView = std::move(progress);
    // A definition implies progress, so the code below tests BaseDataView alone before using
    // either.
    BaseDataView = ProgressDataView ? CharacterManager::TryGetData(ProgressDataView->GetIdentifier()) : nullptr;
    // Without progress or definition there is nothing to read levels, mission effects or colours from: the entry
    // shows a bare configuration.
    comicWidgetConfig = BaseDataView ? ProgressDataView->GetConfig({}) : std::make_shared<ComicWidgetSmallConfig>();
    // An empty id or "0" marks a character the player does not own. This is settled once, so a
    // later change of InstanceID does not alter it.
    comicWidgetConfig->owned = !InstanceID.empty() && InstanceID != "0";
    if (!BaseDataView) {
        return;
    }
    const CharacterBaseData& definition = *BaseDataView;
    const std::string mission = BoardMission();
    // Starts as the character's own level and may be replaced by the mission's below, before the
    // display level is worked out from it.
    int effectiveLevel = ProgressDataView->GetCurrentEffectiveLevel();
    // Without a board mission, or with one that the comics do not find, the mission fields keep
    // their defaults and the levels stay unmodified.
    const std::optional<comic_missions::MissionFacts> facts =
        mission.empty() ? std::nullopt : comic_missions::Find(mission);
    if (facts) {
        hasMissionBonus = definition.HasMissionBonus(mission, 0);
        // A mission that the comics found is there for the heroes' question too.
        const HeroMissions& missions = Deref(HeroMissions::Find());
        const Mission& found = Deref(missions.GetMission(mission));
        isMissionPVP = missions.IsPVP(found);
        isMissionAVA = missions.IsAVA(found);
        missionEnabledSupports = facts->supportsEnabled;
        missionID = mission;
        if (hasMissionBonus) {
            missionBonusFrame = definition.GetMissionBonusFrameForMission(mission);
            // The mission's change applies to effective levels, while the widget holds a display
            // level. The shown level is therefore converted to effective, modified, and converted
            // back.
            const int shownEffective = definition.GetEffectiveLevelForDisplayLevel(comicWidgetConfig->characterXPLevel);
            comicWidgetConfig->characterXPLevel = definition.GetDisplayLevelForEffectiveLevel(
                definition.GetEffectiveLevelModifiedForMission(mission, 0, shownEffective));
        }
        // Applied to every mission found, not only to those with a bonus, so CurrentDisplayLevel
        // follows the mission even where the widget's level was left alone.
        effectiveLevel = definition.GetEffectiveLevelModifiedForMission(mission, 0, effectiveLevel);
    }
    // A definition may have more slots than the widget has room for, or fewer; the smaller number
    // keeps both the array and the lookup in range.
    const int slots = std::min(definition.GetNumAbilitySlots(), ComicWidgetSmallConfig::kNumAbilities);
    for (int slot = 0; slot < slots; ++slot) {
        comicWidgetConfig->abilities[slot].color = definition.GetNthAbilitySlotColor(slot);
    }
    // Must come after the mission step, as it reads the level modified there.
    CurrentDisplayLevel = DisplayLevelManager::GetDisplayLevelForEffectiveLevel(
        effectiveLevel, definition.GetDisplayLevelCurveIdentifier(), definition.GetIdentifier());
}

CharacterPortraitWidgetItemInfo::Ptr CharacterPortraitWidgetItemInfo::CreateForOwnedCharacter(
    std::string instanceID, std::shared_ptr<CharacterProgressData> progress, bool isLocked, bool matchesAnyRequirement,
    std::optional<int> avaCurrentHealth) {
    auto entry = std::make_shared<CharacterPortraitWidgetItemInfo>(std::move(instanceID), std::move(progress), isLocked,
                                                                   matchesAnyRequirement);
    // A negative health means none was given, so the override stays unset and the record's health
    // is shown. Zero is kept, and shows the character as downed.
    if (avaCurrentHealth && *avaCurrentHealth >= 0) {
        entry->AVACurrentHealth = avaCurrentHealth;
    }
    return entry;
}

CharacterPortraitWidgetItemInfo::Ptr CharacterPortraitWidgetItemInfo::CreateForLoanedCharacter(
    const INonPlayerTeammateData& teammateData, bool isLocked) {
    const std::string identifier = teammateData.CharacterID().ToString();
    // A loaned character has no record among the player's own, so a progress object is made up
    // from the teammate's level and abilities.
    auto progress = std::make_shared<CharacterProgressData>(identifier, teammateData.GetEffectiveLevel(),
                                                            teammateData.IsChampion(), true, true);
    const std::vector<int> abilityLevels = teammateData.CharacterAbilityLevels();
    for (int slot = 0; slot < static_cast<int>(abilityLevels.size()); ++slot) {
        progress->SetAbilitySlotUpgradeLevel(slot, abilityLevels[slot]);
    }
    // Only a teammate descended from one of the player's characters has origin progress to match.
    if (dynamic_cast<const PlayerDescendedTeammateData*>(&teammateData)) {
        progress->SetOriginProgressDataToMatch(teammateData.OriginProgressData());
    }
    // The empty id makes the constructor mark the entry as not owned. The teammate's id is filled
    // in afterwards, so the entry can carry an id and still count as loaned.
    auto entry = std::make_shared<CharacterPortraitWidgetItemInfo>(std::string(), std::move(progress), isLocked, false);
    if (const int health = teammateData.AssignedCurrentHealth(); health >= 0) {
        entry->AVACurrentHealth = health;
        entry->InstanceID = std::to_string(teammateData.AssignedInstanceID());
    }
    return entry;
}

std::pair<int, int> CharacterPortraitWidgetItemInfo::GetCurrentAndMaxHealth() const {
    if (!ProgressDataView) {
        return {0, 0};
    }
    // As the other screens show it: a hero at the full health of his record reads full, though the battle starts him
    // from that health cut to a whole number, a point short of a maximum that rounds up.
    std::pair<int, int> health = ProgressDataView->GetHealthToShow(BoardMission(), InstanceID);
    // The override replaces the current health only: with 900 of 1200 on record and an override of
    // 300, the result is 300 of 1200.
    if (AVACurrentHealth) {
        health.first = *AVACurrentHealth;
    }
    return health;
}

// Returns true when a flag changed, and also whenever the character is injured or downed, so true
// does not by itself mean that something is new.
bool CharacterPortraitWidgetItemInfo::UpdateStatus(bool isActive) {
    bool changed = false;
    if (IsActive != isActive) {
        IsActive = isActive;
        changed = true;
    }
    const auto [current, maximum] = GetCurrentAndMaxHealth();
    // An entry without progress has 0 of 0 health, and so counts as downed.
    if (const bool downed = current < 1; downed != IsDowned) {
        IsDowned = downed;
        changed = true;
    }
    // The record's word on full health applies only to the record's own health, so it is withheld
    // when an override is in use.
    if (const bool injured = IsHurt(current, maximum, AVACurrentHealth ? nullptr : ProgressDataView.get());
        injured != IsInjured) {
        IsInjured = injured;
        changed = true;
    }
    // Shards and covers are asked about only when Orix gives no upgrade, since either one is
    // enough to make the character trainable.
    if (CanUpgradeFromOrix()) {
        if (!IsTrainable) {
            IsTrainable = true;
            changed = true;
        }
    } else if (const bool trainable = CanUpgradeFromShardsOrCovers(); trainable != IsTrainable) {
        IsTrainable = trainable;
        changed = true;
    }
    return IsInjured || IsDowned || changed;
}

bool CharacterPortraitWidgetItemInfo::IsHurt(int health, int maximum, const CharacterProgressData* record) {
    // Zero health is downed, not hurt, so the two flags exclude each other. A hero at 999 of 1000
    // is hurt, unless his record says that he is at full health.
    return health > 0 && health < maximum && (!record || !record->IsAtMaxHealth());
}

bool CharacterPortraitWidgetItemInfo::IsOwned() const {
    return comicWidgetConfig->owned;
}

bool CharacterPortraitWidgetItemInfo::IsDescended() const {
    return ProgressDataView && ProgressDataView->IsDescendedCharacter();
}

std::vector<CharacterPortraitWidgetItemInfo::Ptr> CharacterPortraitWidgetItemInfo::GetAllDescended(
    const std::vector<Ptr>& entries) {
    std::vector<Ptr> found;
    // Keeps the order and shares the entries instead of copying them. Null entries are dropped
    // here and in GetAllNonDescended, so the two results together can be shorter than the input.
    std::ranges::copy_if(entries, std::back_inserter(found),
                         [](const Ptr& entry) { return entry && entry->IsDescended(); });
    return found;
}

std::vector<CharacterPortraitWidgetItemInfo::Ptr> CharacterPortraitWidgetItemInfo::GetAllNonDescended(
    const std::vector<Ptr>& entries) {
    std::vector<Ptr> found;
    // The null test has to stay apart from the negated one. An entry without progress is not
    // descended and lands in this list.
    std::ranges::copy_if(entries, std::back_inserter(found),
                         [](const Ptr& entry) { return entry && !entry->IsDescended(); });
    return found;
}

}  // namespace tsr
