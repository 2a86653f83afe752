/*
 * Answers questions about an owned comic by forwarding them, to the shared definition for names,
 * art and rarity and to the progress record for what belongs to this copy. Character comics add
 * typed pointers to those same two objects and reach their hero's level and abilities through the
 * record. Selling adds up a price for the comic's level and one for each banked cover, grants it
 * and marks the record. Removal is never done here: sale, ascension and deletion each set a flag
 * in the record. The MakeComic() methods at the end build the comic that suits each kind of
 * definition.
 */
#include "comics/comic.h"

#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_kinds.h"
#include "comics/comic_manager.h"
#include "comics/comic_progress_data.h"
#include "content/records/earned_from_data.h"
#include "engine/base/checked.h"
#include "engine/text/unicode.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/hero_owner.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {

// The definition is kept as a raw pointer that the comic does not delete, so it has to outlive the
// comic. The progress is shared. Most methods below dereference both without a test.
Comic::Comic(ComicBaseData* baseData, std::shared_ptr<ComicProgressData> progressData)
    : baseData(baseData), progressData(std::move(progressData)) {}

std::string Comic::GetIdentifier() const {
    return baseData->GetIdentifier();
}

HString Comic::GetIdentifierHString() const {
    return baseData->identifier;
}

int Comic::GetRarityValue() const {
    return baseData->rarityValue;
}

bool Comic::IsSpecialEdition() const {
    return baseData->IsSpecialEdition();
}

bool Comic::IsConsolationPrize() const {
    return baseData->IsConsolationPrize();
}

std::string Comic::GetLocalizedName(bool bAllCaps) const {
    return baseData->GetLocalizedName(bAllCaps);
}

std::string Comic::GetLocalizedSubtitle(bool bAllCaps) const {
    return baseData->GetLocalizedSubtitle(bAllCaps);
}

std::string Comic::GetLocalizedTypeDescription(bool bAllCaps) const {
    return baseData->GetLocalizedTypeDescription(bAllCaps);
}

bool Comic::DisplaySubtitleOnSmallComic() const {
    return baseData->DisplaySubtitleOnSmallComic();
}

std::string Comic::GetLocalizedAttributionLine1() const {
    return baseData->GetLocalizedAttributionLine1();
}

std::string Comic::GetLocalizedAttributionLine2() const {
    return baseData->GetLocalizedAttributionLine2();
}

std::string Comic::GetLocalizedAttributionLine3() const {
    return baseData->GetLocalizedAttributionLine3();
}

std::string Comic::GetLocalizedStory() const {
    return baseData->GetLocalizedStory();
}

SpriteReference Comic::GetCoverFilePath() const {
    return baseData->GetCoverFilePath();
}

SpriteReference Comic::GetCoverIconFilePath() const {
    return baseData->GetCoverIconFilePath();
}

int64_t Comic::GetInstanceID() const {
    return progressData->instanceID;
}

bool Comic::IsCurrencyComic() const {
    return baseData->IsACurrencyComic();
}

bool Comic::GetAwardNotification() const {
    return progressData->pendingAwardNotification;
}

void Comic::SetAwardNotification(bool pending) {
    progressData->pendingAwardNotification = pending;
}

// The record is renamed whether or not the new definition is known. If it is unknown,
// GetIdentifier() goes on giving the old identifier, because it reads the definition.
void Comic::NotifyAscended(std::string_view newBaseID) {
    if (progressData) {
        progressData->SetBaseIdentifier(newBaseID);
    }
    if (ComicBaseData* ascended = ComicManager::GetComicBaseData(newBaseID, true)) {
        baseData = ascended;
    }
}

void Comic::BindForAscension() {
    // Only the flag is set: unlike Sell(), this grants nothing.
    progressData->pendingDeletion = true;
}

void Comic::InternalMarkForDelete() {
    progressData->pendingDeletion = true;
}

bool Comic::GetPendingDeletion() const {
    return progressData->pendingDeletion;
}

int Comic::GetSellResultCurrency(CurrencyType currency) const {
    // Suppose the definition pays 5000 at the comic's level and 50 at level 1: with two banked
    // covers the result is 5000 + 2 * 50 = 5100. A kind that overrides neither SellLevel() nor
    // BankedCovers() gets the level 0 price alone.
    return baseData->GetSellResultCurrency(currency, SellLevel()) +
           BankedCovers() * baseData->GetSellResultCurrency(currency, 1);
}

Comic::Currencies Comic::GetSellResultCurrencies() const {
    Currencies amounts = baseData->GetSellResultCurrencies(SellLevel());
    // Skipping the loop when nothing is banked avoids adding currencies with an amount of zero,
    // since GetOrAdd() below creates missing entries.
    if (BankedCovers() > 0) {
        for (const auto& [currency, amount] : baseData->GetSellResultCurrencies(1)) {
            // Level 1 may pay a currency that the comic's own level does not, so the entry may
            // have to be created before it is added to.
            amounts.GetOrAdd(currency) += BankedCovers() * amount;
        }
    }
    return amounts;
}

SellResultItemComic Comic::GetSellResultItemComic() const {
    SellResultItemComic result = baseData->GetSellResultItemComic(SellLevel());
    // Only the count is taken from the level 1 result; the item stays the one for the comic's
    // level. A count of 1 at both levels with three banked covers gives 1 + 3 * 1 = 4.
    result.count += BankedCovers() * baseData->GetSellResultItemComic(1).count;
    return result;
}

void Comic::Sell(const EarnedFromData& earnedFrom) {
    // Each call grants the full proceeds, and the pending flag is not consulted, so a comic must
    // be sold once only.
    HeroOwner::Current().GrantCurrencies(GetSellResultCurrencies(), earnedFrom);
    const SellResultItemComic result = GetSellResultItemComic();
    // An id with no item definition grants no item, and the sale still completes with its
    // currencies.
    if (const std::shared_ptr<ComicBaseDataItem> item = ComicManager::GetItemComicBaseData(result.id)) {
        for (int i = 0; i < result.count; ++i) {
            // Items are claimed one by one and recorded as coming from the sale of this comic,
            // whereas the currencies carry the caller's `earnedFrom`.
            item->Claim("", EarnedFromData(EarnedFrom::SellResult, GetIdentifier()), nullptr);
        }
    }
    progressData->pendingDeletion = true;
}

ComicCharacter::ComicCharacter(ComicBaseData* baseData, std::shared_ptr<ComicProgressData> progressData)
    : Comic(baseData, std::move(progressData)),
      progressDataCharacter(&dynamic_cast<ComicProgressDataCharacter&>(Deref(GetProgressData()))),
      baseDataCharacter(&dynamic_cast<ComicBaseDataCharacter&>(Deref(baseData))) {
    ComicProgressDataCharacter& record = *progressDataCharacter;
    // A record that already has hero progress keeps it and only has the instance ID passed on. One
    // without gets fresh progress below, so a comic leaves this constructor with a hero.
    if (record.progressData) {
        record.progressData->SetComicInstanceID(record.instanceID);
        return;
    }
    const auto hero = std::make_shared<CharacterProgressData>(GetIdentifier(), 0, false, false, false);
    // An identifier that is already an ascended form needs its ascension level checked before the
    // new progress is attached.
    if (CharacterManager::IsAscendedCharacterIdentifier(GetIdentifier())) {
        hero->CheckAscensionLevel(false);
    }
    record.SetCharacterProgressData(hero);
}

void ComicCharacter::NotifyAscended(std::string_view newBaseID) {
    Comic::NotifyAscended(newBaseID);
    // The typed pointer has to follow the one in the base class. Otherwise GetMinDisplayLevel()
    // would answer for the old form while GetIdentifier() gave the new one.
    if (auto* ascended = ComicManager::TryGetComicBaseData<ComicBaseDataCharacter>(newBaseID)) {
        baseDataCharacter = ascended;
    }
}

std::shared_ptr<CharacterProgressData> ComicCharacter::GetCharacterProgressData() const {
    // Read from the record on each call, so progress replaced through the setter is seen at once.
    return progressDataCharacter->progressData;
}

void ComicCharacter::SetCharacterProgressData(std::shared_ptr<CharacterProgressData> progress) {
    progressDataCharacter->SetCharacterProgressData(std::move(progress));
}

int ComicCharacter::GetMinDisplayLevel() const {
    return baseDataCharacter->GetMinDisplayLevel();
}

std::string ComicCharacter::GetLocalizedVisibleCharacterCategories() const {
    return GetCharacter() ? GetCharacter()->GetLocalizedVisibleCategories() : std::string();
}

bool ComicCharacter::IsTeamUpEligible() const {
    const CharacterBaseData* character = GetCharacter();
    const std::shared_ptr<CharacterProgressData> hero = GetCharacterProgressData();
    if (!character || !hero) {
        return false;
    }
    for (int slot = 0; slot < hero->GetNumAbilities(); ++slot) {
        // The same slot has to pass both tests. If slot 2 is the eligible one but its ability is
        // not present, the comic does not qualify, whatever the other slots hold.
        if (character->IsNthAbilitySlotTeamUpEligible(slot) && hero->IsAbilityPresent(slot)) {
            return true;
        }
    }
    return false;
}

const CharacterBaseData* ComicCharacter::GetCharacter() const {
    // Looked up by identifier each time, so the answer follows an ascension. It is null for an
    // identifier without character data, and the callers here test for that.
    return CharacterManager::TryGetData(GetBaseData()->identifier);
}

std::string ComicCharacter::GetCharacterRecruitmentGroup() const {
    return GetCharacter() ? GetCharacter()->GetCharacterRecruitmentGroup() : GetIdentifier();
}

bool ComicCharacter::IsChampion() const {
    const auto hero = GetCharacterProgressData();
    return GetCharacter() && hero && hero->IsChampionStatusUnlocked();
}

bool ComicCharacter::IsAscended() const {
    const auto hero = GetCharacterProgressData();
    // Either sign is enough: an ascended identifier, or progress that reports it. Missing hero
    // progress therefore does not rule out an ascended comic, but missing character data does.
    return GetCharacter() &&
           (CharacterManager::IsAscendedCharacterIdentifier(GetIdentifier()) || (hero && hero->IsAscended()));
}

bool ComicCharacter::CanBeSoldBeforeBeingLeveled() const {
    // Without character data there is no restriction to apply, so the answer is true.
    return !GetCharacter() || GetCharacter()->canBeSoldBeforeBeingLeveled;
}

int CharComicComparatorByLevelWithTieBreaks::Compare(const ComicCharacter& p1, const ComicCharacter& p2) {
    // The shared pointers returned here are temporaries; the references outlive them because each
    // comic's record keeps its own share of the progress.
    const CharacterProgressData& a = Deref(p1.GetCharacterProgressData());
    const CharacterProgressData& b = Deref(p2.GetCharacterProgressData());
    // Lower comes first, and a later key counts only when the earlier ones tie. Two comics at
    // level 120 with 9 and 11 ability levels give -1 without looking at rarity or name.
    if (const auto order = a.GetCurrentEffectiveLevel() <=> b.GetCurrentEffectiveLevel(); order != 0) {
        return order < 0 ? -1 : 1;
    }
    if (const auto order = a.GetTotalAbilityLevels(false) <=> b.GetTotalAbilityLevels(false); order != 0) {
        return order < 0 ? -1 : 1;
    }
    if (const auto order = p1.GetRarityValue() <=> p2.GetRarityValue(); order != 0) {
        return order < 0 ? -1 : 1;
    }
    return engine::Collate(p1.GetLocalizedName(false), p2.GetLocalizedName(false));
}

int ComicCharacter::SellLevel() const {
    // The price follows the XP level, not the effective level that the comparison above uses.
    return Deref(GetCharacterProgressData()).GetXPLevel();
}

int ComicCharacter::BankedCovers() const {
    return Deref(GetCharacterProgressData()).GetBankedCovers();
}

std::shared_ptr<Comic> ComicBaseDataItem::MakeComic(std::shared_ptr<ComicProgressData> progress) {
    // Hands the comic a raw pointer to this definition, which must therefore outlive it, as in the
    // two methods below.
    return std::make_shared<ComicItem>(this, std::move(progress));
}

std::shared_ptr<Comic> ComicBaseDataMystery::MakeComic(std::shared_ptr<ComicProgressData> progress) {
    return std::make_shared<ComicMystery>(this, std::move(progress));
}

std::shared_ptr<Comic> ComicBaseDataSimple::MakeComic(std::shared_ptr<ComicProgressData> progress) {
    return std::make_shared<ComicSimple>(this, std::move(progress));
}

}  // namespace tsr
