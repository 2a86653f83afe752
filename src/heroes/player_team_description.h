#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ids/hstring.h"
#include "engine/base/ordered_set.h"

namespace tsr {

class INonPlayerTeammateData;
class Mission;

// The three slots of the player's battle team, read from the game state, edited and written back. A slot holds an owned
// comic, a character that the mission lends, one of the player's own in a lower form (descended), or a temporary one
// that is only shown while the player picks.
class PlayerTeamDescriptionFromGameStateData {
public:
    static constexpr int kSlotCount = 3;
    static constexpr int kNoSlot = INT_MAX;

    using Loans = std::vector<std::shared_ptr<INonPlayerTeammateData>>;

    struct CharData {
        // Leaves the two arrays as they are.
        void Reset() {
            *this = {.charAbilityLevel = charAbilityLevel, .charAbilityStartingSet = charAbilityStartingSet};
        }
        bool IsDescended() const { return loanedOriginComicInstanceId != 0; }

        bool loaned = false;
        bool temporary = false;
        std::string characterIdentifier;  // Empty for an owned comic.
        int charLevel = 0;                // The XP level.
        std::array<int, 3> charAbilityLevel = {};
        std::array<int, 3> charAbilityStartingSet = {};
        int64_t comicInstanceID = 0;
        int effectiveLevel = 0;
        int64_t loanedOriginComicInstanceId = 0;
    };

    PlayerTeamDescriptionFromGameStateData& ReadFromGameStateData();
    void WriteToGameStateData() const;
    static void ClearLoanedFromGameStateData();

    void SetComic(int slot, int64_t comicInstanceId);
    // A starting set that is not given is drawn; an override of 0 takes the effective level from the XP level.
    void SetLoanedCharacter(int slot, std::string_view characterId, std::span<const int> abilityLevels,
                            std::span<const int> startingSets, int xpLevel, int effectiveLevelOverride,
                            int64_t originComicId);
    void SetTemporaryChar(int slot, std::string_view characterId);
    void SetLoanedCharacterStartingAbilitySetForSlot(int slot, int abilitySlot, int set);
    void RemoveChar(int slot);
    void ClearLoanedAndTemporaryCharacterSlots();
    void FillEmptyOrUnderleveledSlotsWithLoans(Mission& mission);
    // Adds the play groups of the character that it takes to `playGroups`.
    void FillEmptyOrUnderleveledSlotWithLoan(int slot, const Loans& loans, std::span<const HString> requiredCategories,
                                             int requiredLevel, std::string_view missionId,
                                             OrderedSet<std::string>& playGroups);
    static std::vector<int> GetStartingAbilitySetsForLoanedCharacter(const INonPlayerTeammateData& loan);

    bool IsEmpty(int slot) const { return IsCharIDEmpty(slot) && IsComicInstanceIDEmpty(slot); }
    bool IsComicCharacterInSlot(int slot) const { return !IsComicInstanceIDEmpty(slot); }
    bool IsLoanedCharacterInSlot(int slot) const { return Slot(slot).loaned; }
    bool IsDescendedCharacterInSlot(int slot) const { return Slot(slot).IsDescended(); }
    bool IsTemporaryCharacterInSlot(int slot) const { return Slot(slot).temporary; }
    bool IsCharIDEmpty(int slot) const { return Slot(slot).characterIdentifier.empty(); }
    bool IsComicInstanceIDEmpty(int slot) const { return IsSameComicInstanceID(slot, 0); }
    bool IsSameComicInstanceID(int slot, int64_t id) const { return Slot(slot).comicInstanceID == id; }
    bool HaveEmptySlots() const;
    bool HasAnyPermanentCharacters() const;

    // Each is 0 for none.
    int64_t GetComicInstanceID(int slot) const { return Slot(slot).comicInstanceID; }
    int64_t GetAscendedComicInstanceIdInSlot(int slot) const { return Slot(slot).loanedOriginComicInstanceId; }
    int64_t GetComicOrAscendedInstanceID(int slot) const;
    std::string GetComicInstanceIDAsString(int slot) const { return std::to_string(GetComicInstanceID(slot)); }

    std::string GetCharIdentifier(int slot) const;
    int GetCharacterLevel(int slot) const { return Slot(slot).charLevel; }
    int GetCharacterEffectiveLevel(int slot) const { return Slot(slot).effectiveLevel; }
    int GetCharacterDisplayLevelInMission(int slot, std::string_view missionId, int team) const;
    int GetLoanedLevel(int slot) const { return IsLoanedCharacterInSlot(slot) ? GetCharacterLevel(slot) : 0; }
    bool GetLoanedCharIdentifierAndLevel(int slot, std::string& identifier, int& xpLevel, int& effectiveLevel,
                                         int64_t& originComicId) const;
    void GetLoanedCharAbilitySlotLevel(int slot, int abilitySlot, int& abilityLevel, int& startingSet) const;

    // Each answers kNoSlot for none.
    int GetSlotOfComic(int64_t comicInstanceId) const;
    int GetSlotOfCharIdentifier(std::string_view characterId) const;
    int GetFirstSlotOfCharIdentifierOrGroup(std::string_view characterId) const;
    int FindBestSlotForNewChar(std::string_view characterId) const;
    bool IsComicInTeam(int64_t comicInstanceId) const { return GetSlotOfComic(comicInstanceId) != kNoSlot; }
    bool IsCharIdentifierInTeam(std::string_view id) const {
        return GetFirstSlotOfCharIdentifierOrGroup(id) != kNoSlot;
    }
    OrderedSet<std::string> GetCurrentPlaygroups() const;

    std::array<CharData, kSlotCount> regularCharData;

private:
    // An empty one for a slot that does not exist.
    const CharData& Slot(int slot) const;
    CharData& Occupy(int slot);
};

}  // namespace tsr
