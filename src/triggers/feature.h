#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"
#include "triggers/game_condition.h"

namespace tsr {

enum class KelmFeature;

// What unlocks one feature, and what is said while it is locked.
class Feature {
public:
    // Unlocks it in the player's record when all the conditions hold.
    void CheckConditionsAndTryUnlock(KelmFeature featureType) const;
    // The localised title and body, with their placeholders filled in.
    std::pair<std::string, std::string> GenerateLockedMessageHeaderAndBody() const;
    // The largest minimum level among the conditions of the list itself; those inside others do not count.
    std::optional<int> GetMinimumLevelToUnlock() const;
    void CopyFrom(const Feature& other);

    HString lockMessageHeaderToken = HString::Create("UI_MainMenu_Locked");
    HString lockMessageBodyToken = HString::Create("UI_MainMenu_LockedUntil");
    std::optional<SerializableDictionary<HString, HString>> lockMessageReplacements;
    std::optional<SerializableDictionary<HString, HString>> lockMessageReplacementLocTokens;
    GameConditionList Conditions;
};

}  // namespace tsr
