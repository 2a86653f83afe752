#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/records/alliance_role.h"
#include "core/dictionary/serializable_dictionary.h"

namespace tsr {

// A character on another player's roster.
struct RemoteRosterData {
    bool IsValid() const { return instanceId != 0; }
    bool IsChampion() const { return isChampion; }

    std::string characterIdentifier;
    int effectiveLevel = 0;
    std::vector<int> abilityLevels;
    bool isChampion = false;
    int64_t instanceId = 0;
    std::string costumeID;
    bool isAscended = false;
};

// A support on another player's roster.
struct RemoteSupportRosterData {
    int level = 0;
    int rank = 0;
    std::string recruitmentGroup;
    int64_t characterInstanceId = 0;  // 0 while unequipped.
};

// Another player's profile, as the server sends it.
struct RemotePlayerData {
    bool IsValid() const { return !name.empty(); }
    // Sorts the roster and builds the three tables.
    bool PostLoad();
    // Below zero when `a` is listed first.
    static int Sorter(const RemoteRosterData& a, const RemoteRosterData& b);
    // "Name's roster", as plain text: the panels that show it never read it as markup.
    std::string GetRosterText() const;

    // Each is null when there is none.
    const RemoteRosterData* GetCharacter(int64_t instanceId) const { return rostersByInstanceId.Lookup(instanceId); }
    const RemoteSupportRosterData* GetSupportFromComicId(int64_t id) const { return supportsByInstanceId.Lookup(id); }
    const RemoteSupportRosterData* GetSupportFromRG(const std::string& group) const {
        return supportsByRG.Lookup(group);
    }

    std::string name;
    std::string guid;
    int playerLevel = 0;
    int playerXPTotal = 0;
    std::string allianceName;
    std::string allianceGuid;
    AllianceRole allianceRole = AllianceRole::Applicant;
    std::vector<RemoteRosterData> roster;
    std::vector<RemoteSupportRosterData> supportRoster;
    // Built from the two lists after reading.
    SerializableDictionary<std::string, RemoteSupportRosterData> supportsByRG;
    SerializableDictionary<int64_t, RemoteSupportRosterData> supportsByInstanceId;  // By the character that wears it.
    SerializableDictionary<int64_t, RemoteRosterData> rostersByInstanceId;
};

}  // namespace tsr
