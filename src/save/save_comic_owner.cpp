/*
 * Connects the comics code to the player's record: one stateless object implements ComicOwner and
 * passes its calls on to PlayerData. The record is looked up at the time of the call and never
 * kept, so the same object goes on working when another record comes into use. A static
 * initialiser at the end hands the object to ComicOwner.
 */
#include "comics/comic_owner.h"
#include "heroes/progress/views/character_progress_data_view.h"
#include "heroes/progress/views/support_progress_data_view.h"
#include "save/current_player.h"
#include "save/player_data.h"

namespace tsr {
namespace {

// The two constants are declared separately, and IDs cross this boundary unconverted. If the
// values drifted apart, an invalid ID on one side would pass as a real one on the other, so the
// build stops instead.
static_assert(ComicOwner::kInvalidInstanceID == PlayerData::kInvalidInstanceID);

// The save answers what the comics ask of their player from the record in use, each question with the record's own
// operation of the same name.
class RecordAsComicOwner final : public ComicOwner {
public:
    // The one question here that allows for there being no player. The methods that go through
    // CurrentPlayer() need a record in use, so ask this first.
    bool HasPlayer() const override { return CurrentPlayerOrNull() != nullptr; }
    int GetTotalUniqueDaysPlayedABattle() const override { return CurrentPlayer().GetTotalUniqueDaysPlayedABattle(); }
    bool GetVipRewardIndex(int& index) const override { return CurrentPlayer().GetVipRewardIndex(index); }
    // The record takes a parameter struct. Only its earnedFrom is filled in, and its other members
    // keep their defaults.
    void GrantCurrency(CurrencyType type, int64_t amount, const EarnedFromData& earnedFrom) override {
        CurrentPlayer().GrantCurrency(type, amount, {.earnedFrom = earnedFrom});
    }

    int64_t MakeInstanceID() override { return CurrentPlayer().MakeInstanceID(); }
    int64_t GetNextInstanceID() const override { return CurrentPlayer().GetNextInstanceID(); }
    void SetNextInstanceID(int64_t id) override { CurrentPlayer().SetNextInstanceID(id); }
    // The pointer is moved on, so the record is given the caller's own progress object and not a
    // copy of it.
    void AddComicProgressData(int64_t instanceID, std::shared_ptr<ComicProgressData> progress) override {
        CurrentPlayer().AddComicProgressData(instanceID, std::move(progress));
    }
    void RemoveComicProgressData(int64_t instanceID) override { CurrentPlayer().RemoveComicProgressData(instanceID); }
    // The lookup is a static function of PlayerData, so it is called on the class and not on
    // CurrentPlayer(). The result can be empty and must be tested before use.
    std::optional<CharacterProgressDataView> GetCharacterProgressDataView(int64_t comicInstanceId) const override {
        return PlayerData::GetCharacterProgressDataView(comicInstanceId);
    }
    int GetCurrentNumberOfComicSlots() const override { return CurrentPlayer().GetCurrentNumberOfComicSlots(); }
    void SetCurrentNumberOfComicSlots(int slots) override { CurrentPlayer().SetCurrentNumberOfComicSlots(slots); }
    bool AddSupportProgressData(std::string_view id) override { return CurrentPlayer().AddSupportProgressData(id); }
    SupportProgressDataView GetSupportProgressDataView(std::string_view supportId) const override {
        return PlayerData::GetSupportProgressDataView(supportId);
    }
    bool HasSupportEquippedToCharacter(int64_t comicInstanceID) const override {
        return CurrentPlayer().HasSupportEquippedToCharacter(comicInstanceID);
    }
    std::string GetSupportIDEquippedToCharacter(int64_t comicInstanceID) const override {
        return CurrentPlayer().GetSupportIDEquippedToCharacter(comicInstanceID);
    }
    bool HasAcknowledgedShardCount(ShardType shardType, std::string_view identifier) override {
        return CurrentPlayer().HasAcknowledgedShardCount(shardType, identifier);
    }

    void AddBoosts(std::string_view id, int add) override { CurrentPlayer().AddBoosts(id, add); }
    void AddHealthPacks(int count, bool allowOverflow) override {
        CurrentPlayer().AddHealthPacks(count, allowOverflow);
    }
    // True means that at least one team-up went in, not that all did: with a count of 5 and room
    // for 2 under the hard cap, the record adds 2 and returns true. The record accepts the
    // leaderboard name but does not use it.
    bool AddTeamUps(int count, std::string_view characterId, int abilitySlot, int characterDisplayLevel,
                    int abilityLevel, std::string_view rewardLeaderboardName) override {
        return CurrentPlayer().AddTeamUps(count, characterId, abilitySlot, characterDisplayLevel, abilityLevel,
                                          rewardLeaderboardName);
    }
    void AddComicPackToken(std::string_view packId, int count) override {
        CurrentPlayer().AddComicPackToken(packId, count);
    }
    void AddPickComicPack(std::string_view comicId, int count) override {
        CurrentPlayer().AddPickComicPack(comicId, count);
    }
    void AddBundleComicPack(std::string_view comicId, int count) override {
        CurrentPlayer().AddBundleComicPack(comicId, count);
    }
    void AddComicSlotTokensUsed(int additional) override { CurrentPlayer().AddComicSlotTokensUsed(additional); }
    void OnClaimedVIPComic() override { CurrentPlayer().OnClaimedVIPComic(); }
    void OnClaimOrixMultiplierItemComic(const std::string& id) override {
        CurrentPlayer().OnClaimOrixMultiplierItemComic(id);
    }
    void OnClaimOrixCanisterItemComic() override { CurrentPlayer().OnClaimOrixCanisterItemComic(); }
    bool UnlockCostume(std::string_view costumeId) override { return CurrentPlayer().UnlockCostume(costumeId); }
    void TrackAnalyticsForGettingCostume(std::string_view costumeId, bool bDuplicate,
                                         const EarnedFromData& earnedFrom) const override {
        CurrentPlayer().TrackAnalyticsForGettingCostume(costumeId, bDuplicate, earnedFrom);
    }

    // Returns a reference, so the comics can change the table with no further call here. Do not
    // keep it past a change of the record in use.
    SerializableDictionary<CurrencyType, int64_t>& MissedRewardsToTell() override {
        return CurrentPlayer().MissedRewardsToTell();
    }
    std::vector<std::string>& MissedCostumesToTell() override { return CurrentPlayer().MissedCostumesToTell(); }

    const SerializableDictionary<std::string, int64_t>& GetComicPackTokenTable() const override {
        return CurrentPlayer().GetComicPackTokenTable();
    }
    bool SeedById(const std::string& id, DateTime expiresAt) override {
        return CurrentPlayer().SeedById(id, expiresAt);
    }
    bool SeedComicSet(std::string_view comicSetId, DateTime expiresAt) override {
        return CurrentPlayer().SeedComicSet(comicSetId, expiresAt);
    }
    float RollForComicSet(std::string_view comicSetId) override { return CurrentPlayer().RollForComicSet(comicSetId); }
    int GetPityCounterForComicPack(std::string_view packId) const override {
        return CurrentPlayer().GetPityCounterForComicPack(packId);
    }
    int GetPityTargetForComicPack(std::string_view packId) const override {
        return CurrentPlayer().GetPityTargetForComicPack(packId);
    }
    void SetPityTargetForComicPack(std::string_view packId, int target) override {
        CurrentPlayer().SetPityTargetForComicPack(packId, target);
    }
    void IncrementPityCounterForComicPack(std::string_view packId) override {
        CurrentPlayer().IncrementPityCounterForComicPack(packId);
    }
};

// The constant exists so that its initialiser runs at start-up and registers the answer. The
// object is a function-local static because ComicOwner is given its address, which must stay valid
// after the lambda returns. No player is looked up here, so registration does not need a record to
// exist yet.
const bool kAnswersTheComicsOwner = [] {
    static RecordAsComicOwner answer;
    ComicOwner::SetAnswer(&answer);
    return true;
}();

}  // namespace
}  // namespace tsr
