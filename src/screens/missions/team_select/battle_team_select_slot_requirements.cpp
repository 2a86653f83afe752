/*
 * Turns a mission's rules about who may join the team into flags, levels and localized text for
 * the team selection. The constructor reads the mission once, together with the current chapter's
 * leaderboard if there is one, and works in two stages: first the categories allowed for the whole
 * team, then the demands of the single slots. The results are plain stored values, so they do not
 * follow later changes of the mission. GetRequirementAt then gives access to a slot's part by
 * index.
 */
#include "screens/missions/team_select/battle_team_select_slot_requirements.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "content/localization/localization_manager.h"
#include "heroes/character_manager.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "save/leaderboard.h"

namespace tsr {
namespace {

// A template, so that it takes both the mission's copied names and the leaderboard's own
// container; the elements must convert to a string_view. Separators go only between names: three
// names get two, one name gets none, and an empty list gives an empty string.
template <class Categories>
std::string JoinCategoryNames(const Categories& categories) {
    std::string joined;
    const std::string separator = LocalizationManager::Localize("UI_Abbreviated_And");
    for (size_t index = 0; index < categories.size(); ++index) {
        if (index > 0) {
            joined += separator;
        }
        joined += CharacterManager::GetHumanReadableCategoryName(std::string_view(categories[index]), false);
    }
    return joined;
}

}  // namespace

// The pointer leads into the given object and lives no longer than it does. An index outside 0 to
// 2 gives null, which callers have to test.
const BattleTeamSelectSlotRequirement* BattleTeamSelectSlotRequirement::GetRequirementAt(
    const BattleTeamSelectSlotRequirements& all, int slot) {
    switch (slot) {
        case 0: return &all.requirement0;
        case 1: return &all.requirement1;
        case 2: return &all.requirement2;
        default: return nullptr;
    }
}

BattleTeamSelectSlotRequirements::BattleTeamSelectSlotRequirements(Mission& mission) {
    const int slots = mission.GetMaxSlots();
    // A count of 0 or of 4 and more falls back to 3, as there are just three requirement members:
    // 2 stays 2, while 0 and 5 become 3.
    slotCount = slots != 0 && slots < 4 ? slots : 3;

    const EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<Leaderboard> leaderboard = events ? events->GetCurrentChapterLeaderboard() : nullptr;
    const std::vector<HString>& allowed = mission.GetAllowedCategories();
    hasAllowedCategories = !allowed.empty() || (leaderboard && !leaderboard->allowedCharacterCategories.empty());

    // The first source that applies supplies the text: the mission's own banner, then its
    // categories, then the leaderboard's. With none of them the text is not set.
    if (const std::string token = mission.GetAllowedCategoriesBannerToken(); !token.empty()) {
        localizedAllowedCategories = LocalizationManager::Localize(token);
    } else if (!allowed.empty()) {
        std::vector<std::string> names;
        for (const HString category : allowed) {
            names.emplace_back(category.ToString());
        }
        localizedAllowedCategories = LocalizationManager::LocalizeAndReplace(
            "UI_RosterManagement_FactionOnly", "${CategoryNames}", JoinCategoryNames(names));
    } else if (leaderboard && leaderboard->IsValid() && !leaderboard->allowedCharacterCategories.empty()) {
        localizedAllowedCategories =
            LocalizationManager::LocalizeAndReplace("UI_RosterManagement_FactionOnly", "${CategoryNames}",
                                                    JoinCategoryNames(leaderboard->allowedCharacterCategories));
    }

    // Lets the loop reach the three separate members by slot index; slotCount is at most 3, so the
    // index stays inside the array.
    BattleTeamSelectSlotRequirement* all[] = {&requirement0, &requirement1, &requirement2};
    for (int slot = 0; slot < slotCount; ++slot) {
        // A slot that is not required keeps its default values.
        if (!mission.IsRequiredSlot(slot)) {
            continue;
        }
        BattleTeamSelectSlotRequirement& requirement = *all[slot];
        const std::span<const HString> categories = mission.GetRequiredCategoriesForSlot(slot);
        for (size_t index = 0; index < categories.size(); ++index) {
            requirement.localizedCategories += LocalizationManager::LocalizeAndReplace(
                index + 1 == categories.size() ? "UI_BattleTeamSelect_RequiredPopup_SingleReq_Last"
                                               : "UI_BattleTeamSelect_RequiredPopup_SingleReq",
                "${Requirement}", CharacterManager::GetHumanReadableCategoryName(categories[index].ToString(), false));
        }
        // Set apart from the level, since a required slot can name no category and still carry a
        // level.
        requirement.hasCategoryRequirement = !categories.empty();
        requirement.requiredDisplayLevel = mission.GetRequiredCategoryLevelForSlot(slot);
    }
}

}  // namespace tsr
