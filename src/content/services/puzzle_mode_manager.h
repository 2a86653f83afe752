#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/singleton_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"

namespace tsr {

class RuleModifier;
class WinCondition;

// What puzzle-mode missions can name.
struct PuzzleModeManagerData {
    void CopyFrom(const PuzzleModeManagerData& other);

    SerializableDictionary<HString, std::shared_ptr<WinCondition>> winConditions;
    SerializableDictionary<HString, std::shared_ptr<RuleModifier>> ruleModifiers;
    HString defaultWinConditionTitleToken;
    HString specialRuleModifierHealthIncreaseID;
};

// Gives the win conditions and rule modifiers of puzzle-mode missions, and their texts. The queries need no instance.
class PuzzleModeManager : public SingletonBehaviour<PuzzleModeManager> {
public:
    static PuzzleModeManagerData& data();

    // Null for an unknown id.
    static WinCondition* GetWinCondition(std::string_view id) { return data().winConditions[HString(id)].get(); }
    static RuleModifier* GetRuleModifier(std::string_view id) { return data().ruleModifiers[HString(id)].get(); }
    static const std::string& GetDefaultWinConditionTitleToken() {
        return data().defaultWinConditionTitleToken.ToString();
    }
    static const std::string& GetSpecialRuleModifierHealthIncreaseID() {
        return data().specialRuleModifierHealthIncreaseID.ToString();
    }

    // Empty for a mission that is no puzzle.
    static std::string GetWinConditionTitleLocalized(std::string_view missionId);
    static std::vector<std::string> GetRuleModifierDescriptionsLocalized(std::string_view missionId);
};

}  // namespace tsr
