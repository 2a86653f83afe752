#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ids/hstring.h"
#include "engine/base/ordered_map.h"
#include "engine/reflect/fwd.h"
#include "engine/time/date_time.h"
#include "heroes/non_player_teammate_data.h"

namespace tsr {

class SupportProgressData;

// A defender on an objective, or one of the player's characters about to become one. Shared by identity.
class ObjectiveAssignedCharacterData : public INonPlayerTeammateData {
public:
    HString CharacterID() const override { return HString::Create(characterID); }
    int CharacterLevel() const override { return effLevel; }
    int EffectiveLevelOverride() const override { return effLevel; }
    std::vector<int> CharacterAbilityLevels() const override { return abilityLevels; }
    bool IsChampion() const override { return isChampion; }
    std::shared_ptr<CharacterProgressData> OriginProgressData() const override { return originProgressData; }
    int GetEffectiveLevelInMission(HString, int) const override { return effLevel; }
    int GetEffectiveLevel() const override { return effLevel; }
    bool IsValid() const override { return true; }
    int AssignedCurrentHealth() const override { return currentHealth; }
    int64_t AssignedInstanceID() const override { return instanceID; }

    // Made once. Null without a support, or while its definition is unknown.
    std::shared_ptr<SupportProgressData> GetSupportProgressData();
    std::string GetAnalyticsCharacterString(std::string_view missionID) const;
    // What is sent to assign the character.
    Json formData() const;
    Json debugAssignFormData() const;
    std::string ToString() const;

    std::string assignedBy;
    std::string assignedByName;
    std::string characterID;
    int64_t instanceID = 0;  // 0 unless the defender is the player's own.
    int slotID = -1;
    int currentHealth = -1;
    int maximumHealth = -1;
    std::string playGroup;
    int effLevel = -1;
    std::vector<int> abilityLevels;
    std::vector<int> abilitySets;
    bool isChampion = false;
    std::string supportID;
    int supportLevel = -1;
    int supportRank = -1;
    std::string costumeID;
    bool purchase = false;
    int purchase_count = 0;
    std::shared_ptr<CharacterProgressData> originProgressData;

private:
    std::shared_ptr<SupportProgressData> supportProgressData;
};

using Defenders = std::vector<std::shared_ptr<ObjectiveAssignedCharacterData>>;

// The id by which the war's records name this player; empty until a player record is loaded.
std::string OwnPublicGUID();

// One node of a front.
struct ObjectiveData {
    static ObjectiveData Empty() { return {}; }

    std::string ToString() const;

    Defenders assignedCharacters;  // By slot.
    int id = 0;
    bool captured = false;
    bool locked = false;
    std::string capturedByID;
    std::string capturedByName;
};

// The five objectives of a front.
class ObjectivesCollection {
public:
    // By index, with a blank one for each that is missing. Made once.
    const OrderedMap<int, ObjectiveData>& all() const;
    std::string ToString() const;

    std::optional<ObjectiveData> obj0;
    std::optional<ObjectiveData> obj1;
    std::optional<ObjectiveData> obj2;
    std::optional<ObjectiveData> obj3;
    std::optional<ObjectiveData> obj4;

private:
    mutable OrderedMap<int, ObjectiveData> byIndex;
};

// One front of a domain.
struct FrontData {
    std::string ToString() const;

    int index = 0;
    int starLimit = 0;  // The highest rarity allowed.
    bool locked = false;
    std::string controlledBy;  // An alliance.
    bool captured = false;
    std::vector<ObjectiveData> objectives;
};

// An attack that is reserved or running.
struct CombatState {
    std::string ToString() const;

    std::string guid;  // The battle id.
    int frontId = 0;
    int objectiveId = 0;
    std::string attackerId;
    DateTime attackStarted;
    Defenders defenders;
    bool resolved = false;
    bool frontCaptured = false;
};

}  // namespace tsr
