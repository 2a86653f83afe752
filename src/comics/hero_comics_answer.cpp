/*
 * Lets the heroes ask about comics through the HeroComics interface, answered by one stateless
 * object that is registered as the program starts. Questions about definitions go to static
 * functions of ComicManager, while those about the player's own comics go through Manager() and
 * need an instance. GrantChampionReward does the most work: it turns a comic id into a pending
 * hero, a support, an item or a sale, and returns the amount granted.
 */
#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/economy_records.h"
#include "content/records/currency_type.h"
#include "engine/base/checked.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/hero_comics.h"
#include "heroes/hero_owner.h"
#include "heroes/hero_reports.h"

namespace tsr {
namespace {

// The one number by which a sale of a champion level's reward is reported.
int64_t ChampionRewardSaleAmount(const Comic& comic) {
    // The order of this list decides which amount is reported, and the rest go unmentioned: a sale
    // that gives 0 command points, 250 hero points and 3 items returns 250.
    for (const CurrencyType currency : {CurrencyType::CommandPoints, CurrencyType::HeroPoints, CurrencyType::Orix}) {
        if (const int amount = comic.GetSellResultCurrency(currency); amount > 0) {
            return amount;
        }
    }
    // Items count only when none of the three currencies above was paid.
    if (const int count = comic.GetSellResultItemComic().count; count > 0) {
        return count;
    }
    // Last come the sale's other currencies, where the first positive amount in iteration order
    // wins.
    for (const auto& [currency, amount] : comic.GetSellResultCurrencies()) {
        if (amount > 0) {
            return amount;
        }
    }
    // A sale that gave nothing still counts as a success: GrantChampionReward passes this 0 on,
    // and keeps nullopt for failure.
    return 0;
}

// The caller has already tested for a support, so the result is passed in and not looked up again.
void ReportChampionRewardCharacter(std::string_view comicId, const CharacterBaseData& character, bool isSupport,
                                   const EarnedFromData& earnedFrom) {
    HeroReports::Get().OnGetComicPackCharacter({.comicID = std::string(comicId),
                                                .recruitGroup = character.GetCharacterRecruitmentGroup(),
                                                .rarity = character.GetRarityValue(),
                                                .support = isSupport,
                                                .earnedFrom = earnedFrom});
}

// Answers the heroes from the comics' definitions and the comic manager of the scene.
class ComicsForTheHeroes final : public HeroComics {
public:
    // Tells whether the methods that go through Manager() have an instance to work on.
    bool HasComicManager() const override { return ComicManager::GetInstance() != nullptr; }

    const ComicBaseData* GetComicBaseData(std::string_view comicId, bool checkConvertedIds) const override {
        return ComicManager::GetComicBaseData(comicId, checkConvertedIds);
    }
    const ComicBaseData* GetComicBaseDataThatAwardsCharacter(std::string_view characterId) const override {
        return ComicManager::GetComicBaseDataThatAwardsCharacter(characterId);
    }
    const ComicBaseData* GetComicBaseDataThatAwardsCharacter(std::string_view baseCharacterId,
                                                             int slot) const override {
        return ComicManager::GetComicBaseDataThatAwardsCharacter(baseCharacterId, slot);
    }
    const ComicBaseData* GetComicBaseDataThatAwardsCostume(std::string_view costumeId) const override {
        return ComicManager::GetComicBaseDataThatAwardsCostume(costumeId);
    }

    std::string GetIdentifier(const ComicBaseData& comic) const override { return comic.GetIdentifier(); }
    int GetRarityValue(const ComicBaseData& comic) const override { return comic.GetRarityValue(); }
    bool ShouldBeVisible(const ComicBaseData& comic) const override { return comic.ShouldBeVisible(); }
    std::string GetLocalizedName(const ComicBaseData& comic) const override { return comic.GetLocalizedName(); }
    SpriteReference GetCoverIconFilePath(const ComicBaseData& comic) const override {
        return comic.GetCoverIconFilePath();
    }
    std::optional<std::string> GetCoverCharacterIdentifier(const ComicBaseData& comic) const override {
        // Only a character comic has a cover character, so other kinds of comic give nullopt.
        const auto* cover = As<ComicBaseDataCharacter>(&comic);
        return cover ? std::optional(cover->GetCharacterIdentifier()) : std::nullopt;
    }

    float GetVipHealthRecoveryTimeMultiplier() const override {
        return ComicManager::GetVipHealthRecoveryTimeMultiplier();
    }
    float GetVipDownedRecoveryTimeMultiplier() const override {
        return ComicManager::GetVipDownedRecoveryTimeMultiplier();
    }

    std::shared_ptr<ComicCharacter> GetCharacterComic(int64_t instanceId) const override {
        return Manager().GetCharacterComic(instanceId);
    }
    std::shared_ptr<CharacterProgressData> GetCharacterProgressData(const ComicCharacter& comic) const override {
        return comic.GetCharacterProgressData();
    }
    bool IsInstanceIDValid(int64_t instanceId) const override { return Manager().IsInstanceIDValid(instanceId); }
    bool ComicWasUsedForAbilityUpgrade(int64_t instanceId) override {
        return Manager().ComicWasUsedForAbilityUpgrade(instanceId);
    }

    // Returns how much was granted: 1 for a character, the count for an item, the reported amount
    // for a sale. It returns nullopt when the comic could not be made, claimed or sold. The order
    // of the tests matters, as each branch returns and the sale takes whatever is left.
    std::optional<int64_t> GrantChampionReward(std::string_view comicId, std::string_view title,
                                               const EarnedFromData& earnedFrom) override {
        ComicManager& comics = Manager();
        const ComicBaseData* definition = comics.GetComicBaseData(comicId, true);
        const auto* cover = As<ComicBaseDataCharacter>(definition);
        // Stays null for a comic that awards no character and for a character without a
        // definition; both then go on to the item and sale branches.
        const CharacterBaseData* character =
            cover ? CharacterManager::TryGetData(cover->GetCharacterIdentifier()) : nullptr;
        // A hero who is not a support waits as a pending reward with his owner. Returning here
        // keeps a comic from being made for him as well.
        if (character && !CharacterManager::IsSupport(character->GetIdentifier())) {
            HeroOwner::Current().AddPendingReward(comicId, earnedFrom, false);
            ReportChampionRewardCharacter(comicId, *character, false, earnedFrom);
            return 1;
        }

        // From here on a real comic is needed. It is made before anything is reported, so a
        // failure leaves no report behind.
        const std::shared_ptr<Comic> comic = comics.MakeNewComic(comicId, true);
        if (!comic) {
            return std::nullopt;
        }
        // Only supports get this far with a character, which is why the flag passed below is
        // plainly true.
        if (character) {
            ReportChampionRewardCharacter(comicId, *character, true, earnedFrom);
            return 1;
        }
        if (comic->IsItemComic()) {
            const auto* item = As<ComicBaseDataItem>(definition);
            // The count comes from the definition, and is 1 when that is not an item's. An item
            // that holds 5 returns 5 once claimed, and nullopt if the claim fails.
            const int64_t count = item ? item->GetCount() : 1;
            return comics.ClaimItemComic(comic->GetInstanceID(), title, earnedFrom) ? std::optional(count)
                                                                                    : std::nullopt;
        }
        // The shared pointer keeps the comic alive through its sale, so its sell results can still
        // be read afterwards.
        const bool sold = comics.SellComic(comic->GetInstanceID(), earnedFrom, ComicSellLocation::Unknown);
        return sold ? std::optional(ChampionRewardSaleAmount(*comic)) : std::nullopt;
    }

private:
    static ComicManager& Manager() { return Deref(ComicManager::GetInstance()); }
};

// The initializer runs for its side effect, and the constant only gives it a place to run.
const bool kAnswersTheHeroesComics = [] {
    // Being static, the object outlives the lambda, so the pointer handed over stays valid while
    // the program runs.
    static ComicsForTheHeroes answer;
    HeroComics::SetAnswer(&answer);
    return true;
}();

}  // namespace
}  // namespace tsr
