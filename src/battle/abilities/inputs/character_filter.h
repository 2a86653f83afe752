#pragma once

#include <memory>
#include <vector>
#include "battle/abilities/fwd.h"
#include "core/ids/hstring.h"

namespace tsr {

// Decides which characters qualify, as seen from an ability's owner. Every test that is set must pass.
class AbilityUtilityCharacterFilter {
public:
    enum class HealthFilterType {
        LowestHealthAbsolute,
        LowestHealthPercent,
        HighestHealthAbsolute,
        HighestHealthPercent,
        None
    };
    enum class LevelFilterType { LowestLevel, HighestLevel, None };
    enum class DamageFilterType { LowestDamage, HighestDamage, None };
    enum class VectorSelectionType { Lowest, LowestIncludeTies, Highest, HighestIncludeTies };

    bool Matches(Character* owner, Character* target, GameModeGameBoard* board) const;
    // Also narrows the matches to random picks, or to the best.
    void Matches(Character* owner, const std::vector<Character*>& targets, GameModeGameBoard* board,
                 std::vector<Character*>& matching, Ability* ability) const;
    // The same among all characters of the battle.
    std::vector<Character*> FindAll(Character* owner, GameModeGameBoard* board, Ability* ability) const;

    // The indices of the best values. Unless ties are included, the first of them when deterministic, or else any.
    static bool FindValueRandomTiebreakerFloat(const std::vector<float>& values, VectorSelectionType selection,
                                               std::vector<int>& best, bool deterministic);
    static bool FindValueRandomTiebreakerInt(const std::vector<int>& values, VectorSelectionType selection,
                                             std::vector<int>& best, bool deterministic);

    // False when it contradicts itself.
    bool IsValid() const;
    bool GetIsRandomTarget() const { return randomlySelect; }
    const std::vector<StatusType>& GetExcludedStatuses() const { return excludeStatuses; }
    void CopyFrom(const AbilityUtilityCharacterFilter& other) { *this = other; }

    // An "include" requires the property, an "exclude" refuses it.
    bool includeSelf = false, excludeSelf = false;  // Either refuses everyone for a support.
    bool includeSupportedCharacter = false, excludeSupportedCharacter = false;  // And these for all but a support.
    bool includeMinions = false, excludeMinions = false;
    bool includeTeamUps = false, excludeTeamUps = false;
    bool includeCharsAbleToTakeAction = false, excludeCharsAbleToTakeAction = false;
    bool includeCharsNotAbleToTakeAction = false, excludeCharsNotAbleToTakeAction = false;
    bool includeCharsAbleToRevive = false, excludeCharsAbleToRevive = false;  // These four concern only the downed.
    bool includeCharsNotAbleToRevive = false, excludeCharsNotAbleToRevive = false;
    bool includeInvisibleChars = false, excludeInvisibleChars = false;
    bool includeRandomFireEligibleChars = false, excludeRandomFireEligibleChars = false;
    bool includeMinnedAbilitiesChars = false, excludeMinnedAbilitiesChars = false;
    bool includeMaxedAbilitiesChars = false, excludeMaxedAbilitiesChars = false;
    bool includeCharsInSameHordeWave = false, excludeCharsInSameHordeWave = false;
    bool includeCharsInCurrentHordeWave = false, excludeCharsInCurrentHordeWave = false;
    bool includeAllies = false, excludeAllies = false;
    bool includeEnemies = false, excludeEnemies = false;
    bool includeDowned = false, excludeDowned = false;
    bool includeAvABuffedAffiliation = false;
    bool inFront = false;
    bool inBackAndTargetable = false;
    bool currentGuard = false;
    std::vector<StatusType> includeStatuses;
    std::vector<StatusType> excludeStatuses;
    std::vector<HString> categories;
    std::vector<HString> visibleCategories;
    std::vector<HString> identifiers;
    std::vector<HString> recruitmentGroups;
    std::vector<HString> playGroups;
    HealthFilterType healthFilterType = HealthFilterType::None;
    LevelFilterType levelFilterType = LevelFilterType::None;
    DamageFilterType damageFilterType = DamageFilterType::None;
    HString randomCountValueName;
    bool randomlySelect = false;
    std::shared_ptr<AbilityEffectInputUtilityOneForEvery> randomlySelectOneForEvery;
    HString causedByCharsOwnerEffectName;  // These two are tags of owner effects.
    HString affectedCharsOwnerEffectName;
    HString storedVariableName;

private:
    bool MatchesPlace(const Character& owner, const Character& target, GameModeGameBoard& board) const;
    bool MatchesRelation(const Character& owner, const Character& target, const GameModeGameBoard& board) const;
    bool MatchesState(const Character& target) const;
    bool MatchesIdentity(const Character& target, const GameModeGameBoard& board) const;
    void KeepBest(std::vector<Character*>& candidates, const GameModeGameBoard& board) const;
};

}  // namespace tsr
