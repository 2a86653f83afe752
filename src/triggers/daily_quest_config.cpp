/*
 * Registers the fields of the daily quest configuration and of a timed component, builds the
 * default quest lists, and turns a few enums into strings or yes/no answers. The two list builders
 * run as default member initialisers, so a new configuration starts out filled. The enum helpers
 * share no state and need no order of calls.
 */
#include "triggers/daily_quest_config.h"

#include "content/records/battle_type.h"
#include "content/records/leaderboard_types.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "heroes/status_type.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

TSR_TYPE(DailyQuestConfig) {
    TSR_FIELD(DailyQuestCount);
    TSR_FIELD(DaysAgoModifier);
    TSR_FIELD(GuaranteedDailyQuestIds);
    TSR_FIELD(RandomDailyQuestIds);
    TSR_FIELD(RefreshHoursUTC);
}

TSR_TYPE(DestroyTimeout, Component) {
    TSR_FIELD(lifetime);
}

TSR_TYPE(EnableIfTrue, Component) {}

// The order of the groups matters, since one quest is taken from each in turn. With the default
// count of 8, these four groups leave at least four places for random picks.
std::vector<std::vector<std::string>> DailyQuestConfig::DefaultGuaranteedDailyQuestIds() {
    return {
        {"QuestDaily_CompleteQuests_6_PL06", "QuestDaily_CompleteQuests_6_PL08", "QuestDaily_CompleteQuests_6_PL15",
         "QuestDaily_CompleteQuests_6_PL40", "QuestDaily_CompleteQuests_6_PL60", "QuestDaily_CompleteQuests_6_PL100"},
        {"QuestDaily_Collect_HeroPower_1", "QuestDaily_Collect_HeroPower_2", "QuestDaily_Collect_HeroPower_3",
         "QuestDaily_CollectComicPacks_4"},
        {"QuestDaily_Combat_MissionStory_3"},
        {"QuestDaily_Combat_MissionVersus_1"},
    };
}

SerializableDictionary<std::string, int> DailyQuestConfig::DefaultRandomDailyQuestIds() {
    SerializableDictionary<std::string, int> weights;
    for (const char* id :
         {"QuestDaily_OrixShopPurchase_1", "QuestDaily_Spend_HealthPack_3", "QuestDaily_Spend_Orix_1000",
          "QuestDaily_Spend_Orix_2000", "QuestDaily_Combat_Match_50", "QuestDaily_Combat_Damage_5000_V2",
          "QuestDaily_Combat_Damage_10000", "QuestDaily_Combat_Damage_25000", "QuestDaily_Combat_Match_Green_15",
          "QuestDaily_Combat_Match_Red_15", "QuestDaily_Combat_Match_Blue_15", "QuestDaily_Combat_Match_Yellow_15",
          "QuestDaily_Combat_Match_Purple_15", "QuestDaily_Combat_Match_Black_15", "QuestDaily_Combat_Match_TeamUp_15",
          "QuestDaily_Spend_TeamUps_1", "QuestDaily_Spend_Boosts_1"}) {
        // Equal base weights favour no id: each of the 17 starts with 10 out of 170.
        weights.Add(id, 10);
    }
    return weights;
}

void DestroyTimeout::Update() {
    // The test comes before the subtraction, so the object goes on the update after its time runs
    // out. With 0.05 left and steps of 0.03, it falls to 0.02, then -0.01, and the third update
    // destroys it. A lifetime left at 0 ends on the first update.
    if (lifetime <= 0) {
        Destroy(&Object());
    }
    lifetime -= Clock::DeltaTime();
}

std::string BattleTypeHelper::GetString(BattleType type) {
    switch (type) {
        case BattleType::PVP: return "pvp";
        case BattleType::PVE: return "pve";
        // The string differs from the enumerator's name here, so it can't be derived from it.
        case BattleType::Prologue: return "campaign";
        default: return "unknown";
    }
}

std::string LeaderboardInstanceTypeHelper::GetString(LeaderboardInstanceType type) {
    switch (type) {
        case LeaderboardInstanceType::RandomPlayers: return "league";
        case LeaderboardInstanceType::AllianceOnly: return "alliance";
        case LeaderboardInstanceType::TieredRandom: return "tier";
        default: return "unknown";
    }
}

bool FTUETypeExtension::IsOldFTUEEnabled(FTUEType type) {
    return type == FTUEType::Version2014;
}

bool StatusTypeExtension::DoesPreventTargeting(StatusType status) {
    // A range test, both ends included, so it depends on the enum's order: a status inserted
    // between these two would also prevent targeting.
    return status >= StatusType::Downed && status <= StatusType::Away;
}

}  // namespace tsr
