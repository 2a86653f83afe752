#pragma once

#include <memory>
#include <vector>
#include "comics/comic_records.h"
#include "core/dictionary/serializable_dictionary.h"
#include "save/currency_type.h"

#include <cstdint>
#include <string_view>
#include "engine/scene/component.h"

namespace tsr {

class ComicProgressData;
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

    void OnPlayerDataLoaded();
    void ClearActiveComics();
    std::shared_ptr<Comic> MakeComicFromProgressData(std::shared_ptr<ComicProgressData> progress);
    int GetNumActiveCharacterComics() const;
    bool IsTeamUpComic(std::string_view comicId) const;
    int SellComics(const std::vector<int64_t>& instanceIDs, ComicSellLocation location,
                   SerializableDictionary<CurrencyType, int64_t>& proceeds);
    const SerializableDictionary<int, HString>& GetMilestoneDailyRewards() const;
    const SerializableDictionary<int, std::vector<ChoiceRewardData>>& GetChoiceDailyRewards() const;
    const std::vector<HString>& FindBasicDailyRewards() const;
};

}  // namespace tsr
