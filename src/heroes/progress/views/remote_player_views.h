/*
 * Gives the profile screens access to another player's data. Character and support views hold
 * their own copies of an entry, so they outlive a reset of the profile. The static class keeps no
 * data and reads or writes the profile in the game state directly.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/ids/hstring.h"
#include "heroes/progress/remote_player_data.h"

namespace tsr {

// A declaration is enough for a return type here; code that calls GetBaseDataView needs the full
// definition.
class CharacterBaseDataView;

// A copy of one character of another player.
class RemoteRosterDataView {
public:
    // Taken by value and moved, so a caller with a temporary pays for no extra copy.
    explicit RemoteRosterDataView(RemoteRosterData entry) : entry(std::move(entry)) {}

    const std::string& GetIdentifier() const { return entry.characterIdentifier; }
    const std::string& GetCostumeID() const { return entry.costumeID; }
    bool IsChampion() const { return entry.isChampion; }
    std::optional<CharacterBaseDataView> GetBaseDataView() const;

private:
    RemoteRosterData entry;
};

// A copy of one support of another player, with its perks as they apply to the character that wears it.
class RemoteSupportRosterDataView {
public:
    // Starts with no entry. Init must supply one before the getters that dereference it are used.
    RemoteSupportRosterDataView() = default;
    explicit RemoteSupportRosterDataView(RemoteSupportRosterData support) : entry(std::move(support)) {}
    void Init(RemoteSupportRosterData support) { entry = std::move(support); }

    // The reference points into this view's entry, so it must not be kept beyond the view or a
    // later Init.
    const std::string& GetRecruitmentGroup() const { return Deref(entry).recruitmentGroup; }
    int GetLevel() const { return Deref(entry).level; }
    int GetRank() const { return Deref(entry).rank; }
    int64_t GetEquippedCharacterInstanceID() const { return Deref(entry).characterInstanceId; }
    // Unlike the getter above, this also answers for a view without an entry, with 0.
    int64_t GetSupportedCharacterInstanceID() const { return entry ? entry->characterInstanceId : 0; }
    // Of its group's lowest rank.
    HString GetIdentifier() const;
    int GetMaxRank() const;
    int GetMaxLevel() const;
    int GetMaxLevelAtMaxRank() const;
    bool GetAbilitySlotLocked(int slot) const;
    std::string GetAbilitySlotDescription(int slot) const;

private:
    std::optional<RemoteSupportRosterData> entry;
};

// The profile that the game state holds while the profile screens show it.
class RemotePlayerDataGameStateDataView {
public:
    // Returns the held profile itself, not a copy, so a write through it is seen by all later
    // readers.
    static RemotePlayerData& Profile();

    static bool IsSet() { return Profile().IsValid(); }
    // Overwrites the profile in place with a default one. References from the name and guid
    // getters then read the new contents.
    static void Reset() { Profile() = {}; }
    static const std::string& GetName() { return Profile().name; }
    static const std::string& GetGuid() { return Profile().guid; }
    static int GetPlayerLevel() { return Profile().playerLevel; }
    static int GetPlayerXPTotal() { return Profile().playerXPTotal; }
    static const std::string& GetAllianceName() { return Profile().allianceName; }
    static const std::string& GetAllianceGuid() { return Profile().allianceGuid; }
    static AllianceRole GetAllianceRole() { return Profile().allianceRole; }
    static void SetAllianceRole(AllianceRole role) { Profile().allianceRole = role; }
    static std::string GetRosterText() { return Profile().GetRosterText(); }
    // Counts the entries in the roster list.
    static int GetRosterLength() { return Count(Profile().roster); }

    static std::optional<RemoteRosterDataView> GetCharacterView(int64_t instanceId);
    static std::optional<RemoteSupportRosterDataView> GetSupportViewFromCharacterInstanceId(int64_t instanceId);
    static std::optional<RemoteSupportRosterDataView> GetSupportViewFromSupportId(std::string_view supportId);
};

}  // namespace tsr
