/*
 * Lets hero progress read and change the player through the HeroOwner interface. Calls go to the
 * record in use at that moment, with a parameter struct built where the record wants one. Two
 * answers are settled differently: the old FTUE switch comes from PlayerTutorial, and a pending
 * team-up reward is given an empty comic ID here. Some methods return references, through which
 * hero code can change the player's data in place. The object has no state and is registered at
 * start-up.
 */
#include "heroes/hero_owner.h"
#include "rewards/pending_reward.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "save/player_tutorial.h"

namespace tsr {
namespace {

// The save answers what the heroes' progress asks of its player from the record in use, each question with the
// record's own operation of the same name.
class RecordAsHeroOwner final : public HeroOwner {
public:
    bool HasPlayer() const override { return CurrentPlayerOrNull() != nullptr; }

    // Not the same question as HasPlayer: a record can be in use before it is loaded, and this
    // call already needs one in use.
    bool IsLoaded() const override { return CurrentPlayer().IsLoaded(); }
    bool IsVip() const override { return CurrentPlayer().IsVip(); }
    int GetTotalUniqueDaysSignedIn() const override { return CurrentPlayer().GetTotalUniqueDaysSignedIn(); }
    bool IsOldFTUEFinished() const override { return CurrentPlayer().IsOldFTUEFinished(); }
    // Whether the old FTUE is enabled is asked of PlayerTutorial, whereas whether it is finished
    // is asked of the record.
    bool IsOldFTUEEnabled() const override { return PlayerTutorial::Get().IsOldFTUEEnabled(); }
    void InitDayZeroTime() override { CurrentPlayer().InitDayZeroTime(); }
    int CalculateAge() const override { return CurrentPlayer().CalculateAge(); }
    void SaveToSaveGame(float secondsUntilCloudSave, bool bForce) override {
        CurrentPlayer().SaveToSaveGame(secondsUntilCloudSave, bForce);
    }
    void CheckForAchievements() override { CurrentPlayer().CheckForAchievements(); }
    void QueuePlayerPowerCalculation() override { CurrentPlayer().QueuePlayerPowerCalculation(); }
    void ResetHasMaxedCharacterCache() override { CurrentPlayer().ResetHasMaxedCharacterCache(); }
    // Exposes the record's field itself, so writes through the reference change the record at
    // once, without a setter.
    PlayerXPState& GetPlayerXPState() override { return CurrentPlayer().playerXPState; }

    // The shared pointer keeps the progress object alive for the caller, even if the record lets
    // go of it meanwhile.
    std::shared_ptr<CharacterProgressData> GetCharacterProgressData(int64_t instanceId) const override {
        return CurrentPlayer().GetCharacterProgressData(instanceId);
    }
    std::shared_ptr<SupportProgressData> GetSupportProgressData(std::string_view recruitGroup) const override {
        return CurrentPlayer().GetSupportProgressData(recruitGroup);
    }
    std::vector<std::shared_ptr<SupportProgressData>> GetSupportProgressDatasEquippedToCharacter(
        int64_t comicInstanceID) const override {
        return CurrentPlayer().GetSupportProgressDatasEquippedToCharacter(comicInstanceID);
    }
    bool IsCharacterAtMaxEquippedSupports(int64_t characterInstanceID) const override {
        return CurrentPlayer().IsCharacterAtMaxEquippedSupports(characterInstanceID);
    }
    void RegisterSupportAsEquippedToCharacter(std::string_view recruitGroup, int64_t characterInstanceID) override {
        CurrentPlayer().RegisterSupportAsEquippedToCharacter(recruitGroup, characterInstanceID);
    }
    void RegisterSupportAsUnequippedFromCharacter(std::string_view recruitGroup, int64_t characterInstanceID) override {
        CurrentPlayer().RegisterSupportAsUnequippedFromCharacter(recruitGroup, characterInstanceID);
    }
    void NotifyRecruitedCharacter(std::string_view recruitmentGroup, bool fromShards,
                                  std::string_view abilityComicID) override {
        CurrentPlayer().NotifyRecruitedCharacter(recruitmentGroup, fromShards, abilityComicID);
    }
    bool IsPersonalHero(std::string_view group) const override { return CurrentPlayer().IsPersonalHero(group); }
    void AddPersonalHero(std::string_view group) override { CurrentPlayer().AddPersonalHero(group); }
    void RemovePersonalHero(std::string_view group) override { CurrentPlayer().RemovePersonalHero(group); }
    int GetDisplayLevelsAwardedForChampionLevel(int rarity) const override {
        return CurrentPlayer().GetDisplayLevelsAwardedForChampionLevel(rarity);
    }
    bool OwnsCostume(std::string_view costumeId) const override { return CurrentPlayer().OwnsCostume(costumeId); }
    SavedTeamsData& GetSavedTeams() override { return CurrentPlayer().GetSavedTeams(); }
    bool GetLoanedCharacterStartingAbilitySetForSlot(std::string_view characterId, int slot,
                                                     int startingSet) const override {
        return CurrentPlayer().GetLoanedCharacterStartingAbilitySetForSlot(characterId, slot, startingSet);
    }
    void SetLoanedCharacterStartingAbilitySetForSlot(std::string_view characterId, int slot, int startingSet) override {
        CurrentPlayer().SetLoanedCharacterStartingAbilitySetForSlot(characterId, slot, startingSet);
    }
    const PendingRewards& GetAllPendingRewards() const override { return CurrentPlayer().GetAllPendingRewards(); }
    // For a team-up reward GetComicID is not called and the result is the empty string, so callers
    // must take an empty ID as no comic.
    std::string GetPendingRewardComicID(const PendingReward& reward) const override {
        return reward.IsTeamUp() ? std::string() : reward.GetComicID();
    }
    void AddPendingReward(std::string_view comicId, const EarnedFromData& earnedFrom,
                          bool showAwardNotification) override {
        CurrentPlayer().AddPendingReward(comicId, earnedFrom, showAwardNotification);
    }

    int64_t GetCurrency(CurrencyType type) const override { return CurrentPlayer().GetCurrency(type); }
    const CurrencyAmounts& GetCurrencies() const override { return CurrentPlayer().GetCurrencies(); }
    bool CanAffordCurrencies(const CurrencyAmounts& cost) const override {
        return CurrentPlayer().CanAffordCurrencies(cost);
    }
    // Wraps earnedFrom in the parameter struct that the record expects. SpendCurrencies below
    // takes such a struct from its caller and passes it on whole.
    void GrantCurrencies(const CurrencyAmounts& amounts, const EarnedFromData& earnedFrom) override {
        CurrentPlayer().GrantCurrencies(amounts, {.earnedFrom = earnedFrom});
    }
    bool SpendCurrencies(const CurrencyAmounts& cost, const CurrencySpendParameters& param) override {
        return CurrentPlayer().SpendCurrencies(cost, param);
    }
    int GetShards(ShardType shardType, std::string_view identifier) override {
        return CurrentPlayer().GetShards(shardType, identifier);
    }
    void AddShards(ShardType shardType, std::string_view identifier, int count, const EarnedFromData& earnedFrom,
                   ShardOrigin origin) override {
        // The origin stays an argument of its own, outside the parameter struct.
        CurrentPlayer().AddShards(shardType, identifier, count, {.earnedFrom = earnedFrom}, origin);
    }
    // The spending details and the earlier cover level travel in one parameter struct. C++ wants
    // designated initialisers in the order of the struct's members, so spentOn has to stay first.
    // The record's own result is returned, and the caller should check it before handing over what
    // the shards pay for.
    bool SpendShards(ShardType shardType, std::string_view identifier, int count, const SpentOnData& spentOn,
                     int coverLevelBefore) override {
        return CurrentPlayer().SpendShards(shardType, identifier, count,
                                           {.spentOn = spentOn, .uCoverLevelBefore = coverLevelBefore});
    }
};

// The unnamed namespace keeps other code from referring to this constant, so the file itself must
// be linked into the program for the initialiser to run. Without it, HeroOwner is never given this
// answer.
const bool kAnswersTheHeroesOwner = [] {
    static RecordAsHeroOwner answer;
    HeroOwner::SetAnswer(&answer);
    return true;
}();

}  // namespace
}  // namespace tsr
