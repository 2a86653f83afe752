/*
 * Holds the values that describe a newcomer and does no work on them: no setter checks its input
 * or touches a second field. The fields are public as well, so whoever reads the object has to
 * apply the precedence noted beside them. Two groups of the same four values, one to use and one
 * to store, travel together but stay independent.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tsr {

// A forward declaration is enough for holding shared pointers; code that looks inside a record
// needs the full type.
class CharacterProgressData;

// A character that an ability brings into a running battle: by identifier and level, or as a ready progress record.
class NewCharacterInfo {
public:
    bool IsChampion() const { return champion; }
    void SetIsChampion(bool value) { champion = value; }
    bool IsGenerated() const { return generated; }
    void SetIsGenerated(bool value) { generated = value; }
    int GetCharacterEffectiveLevel() const { return characterEffectiveLevel; }
    void SetCharacterEffectiveLevel(int value) { characterEffectiveLevel = value; }
    int GetCharacterHealthValue() const { return characterHealthValue; }
    void SetCharacterHealthValue(int value) { characterHealthValue = value; }
    float GetCharacterHealthPercent() const { return characterHealthPercent; }
    void SetCharacterHealthPercent(float value) { characterHealthPercent = value; }
    const std::string& GetCharacterIdentifier() const { return characterIdentifier; }
    void SetCharacterIdentifier(std::string value) { characterIdentifier = std::move(value); }
    const std::vector<int>& GetCharacterAbilityLevels() const { return characterAbilityLevels; }
    void SetCharacterAbilityLevels(std::vector<int> value) { characterAbilityLevels = std::move(value); }
    // Returns a reference to the pointer held here, which changes with the next set. Copy it to
    // keep the record alive beyond this object.
    const std::shared_ptr<CharacterProgressData>& GetProgressDataToUse() const { return progressDataToUse; }
    // Shares the record instead of cloning it, so copies of this object point to the same record
    // and see each other's changes to it.
    void SetProgressDataToUse(std::shared_ptr<CharacterProgressData> value) { progressDataToUse = std::move(value); }
    const std::shared_ptr<CharacterProgressData>& GetProgressDataToStore() const { return progressDataToStore; }
    void SetProgressDataToStore(std::shared_ptr<CharacterProgressData> value) {
        progressDataToStore = std::move(value);
    }
    int GetTempHealthToUse() const { return tempHealthToUse; }
    void SetTempHealthToUse(int value) { tempHealthToUse = value; }
    int GetTempHealthToStore() const { return tempHealthToStore; }
    void SetTempHealthToStore(int value) { tempHealthToStore = value; }
    int GetRealHealthToUse() const { return realHealthToUse; }
    void SetRealHealthToUse(int value) { realHealthToUse = value; }
    int GetRealHealthToStore() const { return realHealthToStore; }
    void SetRealHealthToStore(int value) { realHealthToStore = value; }
    int GetBattleDamageDoneToEnemyTeamToUse() const { return battleDamageDoneToEnemyTeamToUse; }
    void SetBattleDamageDoneToEnemyTeamToUse(int value) { battleDamageDoneToEnemyTeamToUse = value; }
    int GetBattleDamageDoneToEnemyTeamToStore() const { return battleDamageDoneToEnemyTeamToStore; }
    void SetBattleDamageDoneToEnemyTeamToStore(int value) { battleDamageDoneToEnemyTeamToStore = value; }

    bool champion = false;
    bool generated = false;
    int characterEffectiveLevel = 1;
    // A value of 250 wins over a fraction of 0.5; with 0 and 0.5 the newcomer has half its health,
    // and with both left at 0 it has full health.
    int characterHealthValue = 0;      // Below 1: the fraction decides.
    float characterHealthPercent = 0;  // 0.5 for half; 0 for full health.
    std::string characterIdentifier;
    std::vector<int> characterAbilityLevels;  // As shown, by slot.

    // The state to start from, in place of all the above.
    std::shared_ptr<CharacterProgressData> progressDataToUse;
    // These three sit beside the record, not in it. Setting the record leaves them unchanged, so
    // set all four together.
    int tempHealthToUse = 0;
    int realHealthToUse = 0;
    int battleDamageDoneToEnemyTeamToUse = 0;

    // The state that the newcomer keeps, so that whoever it replaced can return.
    std::shared_ptr<CharacterProgressData> progressDataToStore;
    // Nothing here copies this group into the one to use; a return needs its values handed over
    // explicitly.
    int tempHealthToStore = 0;
    int realHealthToStore = 0;
    int battleDamageDoneToEnemyTeamToStore = 0;
};

}  // namespace tsr
