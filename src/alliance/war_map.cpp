/*
 * Reads the war's keyed records into the header's structs and turns them back into text, or into
 * the form that assigns a defender. The field tables say which key fills which field, and the
 * AfterRead hooks then adjust what was read: a defender loses its instance id unless the player
 * assigned it, and an objective's list loses its nulls and is put in slot order. Support progress
 * and the map of objectives by index are built when first asked for and then kept. The texts nest,
 * so a front prints its objectives and an objective prints its defenders.
 */
#include "alliance/war_map.h"

#include <fmt/format.h>

#include "alliance/alliance.h"
#include "alliance/alliance_server.h"
#include "engine/base/sort.h"
#include "engine/json/serializer.h"
#include "engine/reflect/describe.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/support_progress_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {
namespace {

// Null also while there is no character manager, so callers need a single null test for both
// cases.
const CharacterBaseData* FindDefinition(std::string_view id) {
    const CharacterManager* characters = CharacterManager::GetInstance();
    return characters ? characters->TryGetData(HString(id)) : nullptr;
}

// A null defender prints as an empty text and keeps its place, so a null followed by X gives "[,
// X]". A combat's list can hold nulls, as only ObjectiveData drops them after reading.
std::string Bracketed(const Defenders& defenders) {
    std::vector<std::string> texts;
    for (const auto& defender : defenders) {
        texts.push_back(defender ? defender->ToString() : "");
    }
    return "[" + Join(texts, ", ") + "]";
}

}  // namespace

std::string OwnPublicGUID() {
    const PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    return loader && loader->selectedPlayerData ? loader->selectedPlayerData->publicGUID : "";
}

TSR_TYPE(ObjectiveAssignedCharacterData) {
    TSR_FIELD(assignedBy).Key("assigned_by");
    TSR_FIELD(assignedByName).Key("assigned_by_name");
    TSR_FIELD(characterID).Key("id");
    TSR_FIELD(instanceID).Key("instance_id");
    TSR_FIELD(slotID).Key("slot_id");
    TSR_FIELD(currentHealth).Key("health");
    TSR_FIELD(maximumHealth).Key("maximum_health");
    TSR_FIELD(playGroup).Key("play_group");
    TSR_FIELD(effLevel).Key("eff_lvl");
    TSR_FIELD(abilityLevels).Key("abil_lvls");
    TSR_FIELD(abilitySets).Key("abil_sets");
    TSR_FIELD(isChampion).Key("is_champion");
    TSR_FIELD(supportID).Key("sup_id");
    TSR_FIELD(supportLevel).Key("sup_level");
    TSR_FIELD(supportRank).Key("sup_rank");
    TSR_FIELD(costumeID).Key("costume");
    TSR_FIELD(purchase);
    TSR_FIELD(purchase_count);
    type.AfterRead([](ObjectiveAssignedCharacterData& defender) {
        // The player's record has to be loaded before the war is read. Until then OwnPublicGUID is
        // empty, so a defender with any assigner named gets 0 here, and nothing in the later
        // methods restores the id.
        if (defender.assignedBy != OwnPublicGUID()) {
            defender.instanceID = 0;
        }
    });
}

TSR_TYPE(ObjectiveData) {
    TSR_FIELD(assignedCharacters).Key("assigned_characters");
    TSR_FIELD(id);
    TSR_FIELD(captured);
    TSR_FIELD(locked);
    TSR_FIELD(capturedByID).Key("captured_by");
    TSR_FIELD(capturedByName).Key("captured_by_name");
    type.AfterRead([](ObjectiveData& objective) {
        // Nulls have to go first, because the sort reads slotID through each pointer.
        std::erase(objective.assignedCharacters, nullptr);
        // A stable sort keeps defenders with the same slot in the order they were read: slots 2,
        // 0, 2 become 0, then the first 2, then the second.
        StableSortBy(objective.assignedCharacters, [](const auto& defender) { return defender->slotID; });
    });
}

// The objectives come under the digits as keys, not as a list. One that stays unset is replaced by
// a blank in all().
TSR_TYPE(ObjectivesCollection) {
    TSR_FIELD(obj0).Key("0");
    TSR_FIELD(obj1).Key("1");
    TSR_FIELD(obj2).Key("2");
    TSR_FIELD(obj3).Key("3");
    TSR_FIELD(obj4).Key("4");
}

TSR_TYPE(FrontData) {
    TSR_FIELD(index);
    TSR_FIELD(starLimit).Key("star_limit");
    TSR_FIELD(locked);
    TSR_FIELD(controlledBy).Key("controlled_by");
    TSR_FIELD(captured);
    // A plain list here, unlike ObjectivesCollection, so the number of objectives is not fixed at
    // five.
    TSR_FIELD(objectives);
}

TSR_TYPE(CombatState) {
    TSR_FIELD(guid);
    TSR_FIELD(frontId).Key("front_index");
    TSR_FIELD(objectiveId).Key("objective_id");
    TSR_FIELD(attackerId).Key("attacker");
    TSR_FIELD(attackStarted).Key("attack_started");
    TSR_FIELD(defenders);
    TSR_FIELD(resolved);
    TSR_FIELD(frontCaptured).Key("front_captured");
}

// A failed lookup is not remembered, so a later call tries again and succeeds once the definition
// is known. After that the same object is returned, and changes to supportID, supportRank or
// supportLevel no longer reach it.
std::shared_ptr<SupportProgressData> ObjectiveAssignedCharacterData::GetSupportProgressData() {
    if (!supportProgressData && !supportID.empty()) {
        if (const CharacterBaseData* support = FindDefinition(supportID)) {
            supportProgressData = std::make_shared<SupportProgressData>(support->GetCharacterRecruitmentGroup(),
                                                                        supportRank, supportLevel);
        }
    }
    return supportProgressData;
}

// Ability slots past the end of the list count as 0. Character X with ability levels 3 and 2,
// effective level 40 and no ascended or champion mark gives "X_3_2_0_40_n;".
std::string ObjectiveAssignedCharacterData::GetAnalyticsCharacterString(std::string_view) const {
    const auto level = [this](size_t slot) { return slot < abilityLevels.size() ? abilityLevels[slot] : 0; };
    const CharacterBaseData* definition = FindDefinition(characterID);
    // Ascended is tested first, so an ascended champion is 'a'. Without a definition, isChampion
    // alone decides between 'c' and 'n'.
    const char kind = definition && definition->isAscended ? 'a' : isChampion ? 'c' : 'n';
    return fmt::format("{}_{}_{}_{}_{}_{};", characterID, level(0), level(1), level(2), effLevel, kind);
}

// Uses the same keys as the reading table, but leaves out the assigner's id and name, the current
// health and the play group, and adds the debug mark.
Json ObjectiveAssignedCharacterData::formData() const {
    return Json::Object({{"id", characterID},
                         {"instance_id", instanceID},
                         {"slot_id", slotID},
                         {"maximum_health", maximumHealth},
                         {"eff_lvl", effLevel},
                         {"abil_lvls", ToJson(abilityLevels)},
                         {"abil_sets", ToJson(abilitySets)},
                         {"is_champion", isChampion},
                         {"sup_id", supportID},
                         {"sup_level", supportLevel},
                         {"sup_rank", supportRank},
                         {"costume", costumeID},
                         {"debug", false},
                         {"purchase", purchase},
                         {"purchase_count", purchase_count}});
}

Json ObjectiveAssignedCharacterData::debugAssignFormData() const {
    Json form = formData();
    // Replaces the false that formData has put under this key.
    form.Set("debug", true);
    return form;
}

std::string ObjectiveAssignedCharacterData::ToString() const {
    return fmt::format(
        "{{ assigning player GUID: {}, assigning player name: {}, character ID: {}, instance ID: {}, slot ID: {}, "
        "current health: {}, maximum health: {}, effective level: {}, ability levels: [{}], ability sets: [{}], is "
        "champion: {}, support ID: {}, support level: {}, support rank: {}, costume ID: {} }}",
        assignedBy, assignedByName, characterID, instanceID, slotID, currentHealth, maximumHealth, effLevel,
        fmt::join(abilityLevels, ", "), fmt::join(abilitySets, ", "), ToText(isChampion), supportID, supportLevel,
        supportRank, costumeID);
}

std::string ObjectiveData::ToString() const {
    return fmt::format("{{ id: {}, captured: {}, {}, assigned: {} }}", id, ToText(captured),
                       locked ? "Locked" : "Unlocked",
                       assignedCharacters.empty() ? "none" : Bracketed(assignedCharacters));
}

// Each entry's index is the number already added, so obj0 gets 0 and obj4 gets 4. If only obj1 was
// read, the map still has five entries, with blanks at 0, 2, 3 and 4. The map holds copies and is
// not rebuilt once filled, so the fields must be set before the first call.
const OrderedMap<int, ObjectiveData>& ObjectivesCollection::all() const {
    if (byIndex.empty()) {
        for (const auto* objective : {&obj0, &obj1, &obj2, &obj3, &obj4}) {
            byIndex.Add(byIndex.Count(), objective->value_or(ObjectiveData::Empty()));
        }
    }
    return byIndex;
}

std::string ObjectivesCollection::ToString() const {
    std::vector<std::string> texts;
    for (const auto& [index, objective] : all()) {
        texts.push_back(fmt::format("[{}]: {}", index, objective.ToString()));
    }
    return "{ " + Join(texts, ", ") + " }";
}

std::string FrontData::ToString() const {
    const Alliance* own = alliance_server::CurrentAlliance();
    const std::string ownAlliance = own ? own->guid : "";
    // The empty test must come first. For a player without an alliance, a front that nobody
    // controls would otherwise compare equal, empty to empty, and be called the player's.
    const char* side = ownAlliance.empty() ? "none" : ownAlliance == controlledBy ? "player" : "enemy";
    std::vector<std::string> texts;
    for (const ObjectiveData& objective : objectives) {
        texts.push_back(objective.ToString());
    }
    return fmt::format("Front {{ #{}, {} stars, {}, controlled by {} ({} alliance), captured: {}, objectives: [{}] }}",
                       index, starLimit, locked ? "locked" : "unlocked", controlledBy, side, ToText(captured),
                       Join(texts, ", "));
}

std::string CombatState::ToString() const {
    return fmt::format(
        "{{ guid: {}, front index: {}, objective ID: {}, attacker ID: {}, resolved: {}, attack started time: {}, "
        "defenders: {} }}",
        guid, frontId, objectiveId, attackerId, ToText(resolved), attackStarted.ToString(), Bracketed(defenders));
}

}  // namespace tsr
