#pragma once

#include <memory>
#include <vector>
#include "battle/abilities/fwd.h"
#include "battle/abilities/team_char_index.h"
#include "core/ids/hstring.h"

namespace tsr {

// Names the characters that an effect or a condition acts on: by a stored set, or else by a filter, or else by roles.
class AbilityEffectInputCharacter {
public:
    // Replaces the contents of both lists, which have the same order. Nobody is listed twice.
    void GetChars(GameModeGameBoard* board, std::vector<TeamCharIndex>& teamChars, std::vector<int>& absoluteIndices,
                  Ability* ability, Character* owner) const;
    // Whether the character is among those, for the ability's own owner.
    bool Names(int absoluteIndex, GameModeGameBoard* board, Ability* ability) const;
    bool GetIsAreaOfEffect(int attackingTeam, int targetTeam) const;
    bool GetIsRandomTarget() const;
    void CopyFrom(const AbilityEffectInputCharacter& other) { *this = other; }

    bool self = false;  // Names nobody for a support; `originalOwner` does.
    bool currentEnemy = false;
    bool currentAlly = false;
    bool allAllies = false;
    bool allEnemies = false;
    bool allAllyTeamUps = false;
    bool allEnemyTeamUps = false;
    bool supportedCharacter = false;
    bool nonSelfAllies = false;
    bool inactiveAllies = false;  // Not in front, or invisible. With random picks these two only narrow those.
    bool inactiveEnemies = false;
    bool useInput = false;
    bool useCharactersNotFromInput = false;
    bool useBombTagCausedByChars = false;
    bool useBombTagAffectedChars = false;
    bool originalOwner = false;
    bool excludeDowned = false;
    std::vector<StatusType> excludeStatuses;
    HString minStunTurnsExclusionValueName;  // A shorter stun does not exclude.
    bool randomAllies = false;
    bool randomEnemies = false;
    HString randomAllyCountValueName;
    HString randomEnemyCountValueName;
    std::shared_ptr<AbilityUtilityCharacterFilter> characterFilter;
    HString storedVariableName;
};

}  // namespace tsr
