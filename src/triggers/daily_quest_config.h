#pragma once

#include <string>
#include <vector>

#include "core/dictionary/serializable_dictionary.h"
#include "engine/scene/component.h"

namespace tsr {

enum class BattleType;
enum class FTUEType;
enum class LeaderboardInstanceType;
enum class StatusType;

// From which the quest manager picks each day's daily quests.
struct DailyQuestConfig {
    const std::vector<std::vector<std::string>>& GetGuaranteedDailyQuests() const { return GuaranteedDailyQuestIds; }
    const SerializableDictionary<std::string, int>& GetRandomDailyQuestWeights() const { return RandomDailyQuestIds; }
    double GetDaysAgoModifier() const { return DaysAgoModifier; }

    int DailyQuestCount = 8;
    float DaysAgoModifier = 0.5f;
    // One quest from each, in order, before any random one.
    std::vector<std::vector<std::string>> GuaranteedDailyQuestIds = DefaultGuaranteedDailyQuestIds();
    // By id, the base weight of a random pick.
    SerializableDictionary<std::string, int> RandomDailyQuestIds = DefaultRandomDailyQuestIds();
    // Of the server's clock in UTC.
    int RefreshHoursUTC = 10;

    static std::vector<std::vector<std::string>> DefaultGuaranteedDailyQuestIds();
    static SerializableDictionary<std::string, int> DefaultRandomDailyQuestIds();
};

// Destroys its object once its lifetime has run out.
class DestroyTimeout : public Component {
public:
    float lifetime = 0;

private:
    void Update() override;
};

// A marker without behaviour.
class EnableIfTrue : public Component {};

namespace BattleTypeHelper {
// As the analytics of a battle name it.
std::string GetString(BattleType type);
}  // namespace BattleTypeHelper

namespace LeaderboardInstanceTypeHelper {
std::string GetString(LeaderboardInstanceType type);
}  // namespace LeaderboardInstanceTypeHelper

namespace FTUETypeExtension {
bool IsOldFTUEEnabled(FTUEType type);
}  // namespace FTUETypeExtension

namespace StatusTypeExtension {
// Whether a character with the status cannot be chosen as a target.
bool DoesPreventTargeting(StatusType status);
}  // namespace StatusTypeExtension

}  // namespace tsr
