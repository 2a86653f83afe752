#pragma once

#include <memory>
#include <vector>

#include <cstdint>
#include <string_view>
#include "engine/scene/component.h"

namespace tsr {

class CharacterProgressData;
class Comic;
class ComicCharacter;
struct EarnedFromData;
struct OrixCanisterBaseData;
struct OrixMultiplierBaseData;
class ComicBaseData;

enum class ComicSellLocation { RosterCache, CharacterScreen, Unknown };

// The comic catalogue, and the comics that the player owns.
class ComicManager : public Component {
public:
    static ComicManager* GetInstance();
    bool HasUpgradeableComic(bool includeChampionLevels) const;
    bool IsLoaded() const;
    std::shared_ptr<ComicCharacter> GetCharacterComic(int64_t instanceID) const;
    // Null for an unknown comic.
    ComicBaseData* GetComicBaseData(std::string_view comicId, bool checkConvertedIds) const;
    bool CanPlayerReceiveComic(std::string_view comicId) const;
    ComicBaseData* GetComicBaseDataThatAwardsCharacter(std::string_view characterId) const;
    ComicBaseData* GetComicBaseDataThatAwardsCharacter(std::string_view baseCharacterId, int startingAbilitySlot) const;
    ComicBaseData* GetComicBaseDataThatAwardsCostume(std::string_view costumeId) const;
    bool IsInstanceIDValid(int64_t instanceID) const;
    const OrixMultiplierBaseData* FindOrixMultiplier(std::string_view id) const;
    const OrixCanisterBaseData* FindOrixCanister(std::string_view id) const;
    const OrixCanisterBaseData* GetActiveOrixCanister() const;
    std::shared_ptr<Comic> MakeNewComic(std::string_view comicId, bool bBroadcastToQuestSystem);
    bool ClaimItemComic(int64_t instanceID, std::string_view rewardLeaderboardName, const EarnedFromData& earnedFrom);
    bool SellComic(int64_t instanceID, const EarnedFromData& earnedFrom, ComicSellLocation location);
    bool ComicWasUsedForAbilityUpgrade(int64_t instanceID);
    float GetVipHealthRecoveryTimeMultiplier() const;
    float GetVipDownedRecoveryTimeMultiplier() const;
    void CopyCharacterDataList(std::vector<std::shared_ptr<CharacterProgressData>>& list, bool sort) const;
};

}  // namespace tsr
