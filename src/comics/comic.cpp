#include "comics/comic.h"

#include "battle/characters/character_base_data.h"
#include "battle/characters/character_manager.h"
#include "battle/characters/progress/character_progress_data.h"
#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/records/comic_progress_data.h"
#include "engine/base/checked.h"
#include "save/current_player.h"
#include "save/player_data.h"

namespace tsr {

Comic::Comic(ComicBaseData* baseData, std::shared_ptr<ComicProgressData> progressData)
    : baseData(baseData), progressData(std::move(progressData)) {}

std::string Comic::GetIdentifier() const {
    return baseData->GetIdentifier();
}

int Comic::GetRarityValue() const {
    return baseData->rarityValue;
}

int64_t Comic::GetInstanceID() const {
    return progressData->instanceID;
}

bool Comic::IsItemComic() const {
    return baseData->IsItemComic();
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

void Comic::NotifyAscended(std::string_view newBaseID) {
    progressData->SetBaseIdentifier(newBaseID);
    if (ComicBaseData* ascended = ComicManager::GetComicBaseData(newBaseID, true)) {
        baseData = ascended;
    }
}

int Comic::GetSellResultCurrency(CurrencyType currency) const {
    return baseData->GetSellResultCurrency(currency, SellLevel()) +
           BankedCovers() * baseData->GetSellResultCurrency(currency, 1);
}

Comic::Currencies Comic::GetSellResultCurrencies() const {
    Currencies amounts = baseData->GetSellResultCurrencies(SellLevel());
    if (BankedCovers() > 0) {
        for (const auto& [currency, amount] : baseData->GetSellResultCurrencies(1)) {
            amounts.GetOrAdd(currency) += BankedCovers() * amount;
        }
    }
    return amounts;
}

SellResultItemComic Comic::GetSellResultItemComic() const {
    SellResultItemComic result = baseData->GetSellResultItemComic(SellLevel());
    result.count += BankedCovers() * baseData->GetSellResultItemComic(1).count;
    return result;
}

void Comic::Sell(const EarnedFromData& earnedFrom) {
    CurrentPlayer().GrantCurrencies(GetSellResultCurrencies(), {earnedFrom});
    const SellResultItemComic result = GetSellResultItemComic();
    if (const ComicBaseDataItem* item = ComicManager::GetItemComicBaseData(result.id)) {
        for (int i = 0; i < result.count; ++i) {
            item->Claim("", EarnedFromData(EarnedFrom::SellResult, GetIdentifier()), nullptr);
        }
    }
    progressData->pendingDeletion = true;
}

ComicCharacter::ComicCharacter(ComicBaseData* baseData, std::shared_ptr<ComicProgressData> progressData)
    : Comic(baseData, std::move(progressData)) {
    auto& record = Deref(As<ComicProgressDataCharacter>(GetProgressData()));
    if (record.progressData) {
        record.progressData->SetComicInstanceID(record.instanceID);
        return;
    }
    const auto hero = std::make_shared<CharacterProgressData>(GetIdentifier(), 0, false, false, false);
    if (CharacterManager::IsAscendedCharacterIdentifier(GetIdentifier())) {
        hero->CheckAscensionLevel(false);
    }
    record.SetCharacterProgressData(hero);
}

std::shared_ptr<CharacterProgressData> ComicCharacter::GetCharacterProgressData() const {
    return static_cast<const ComicProgressDataCharacter&>(*GetProgressData()).progressData;
}

const CharacterBaseData* ComicCharacter::GetCharacter() const {
    return CharacterManager::TryGetData(GetBaseData()->identifier);
}

std::string ComicCharacter::GetCharacterRecruitmentGroup() const {
    return GetCharacter() ? GetCharacter()->GetCharacterRecruitmentGroup() : GetIdentifier();
}

bool ComicCharacter::IsChampion() const {
    return GetCharacter() && Deref(GetCharacterProgressData()).IsChampionStatusUnlocked();
}

bool ComicCharacter::IsAscended() const {
    return GetCharacter() && (CharacterManager::IsAscendedCharacterIdentifier(GetIdentifier()) ||
                              Deref(GetCharacterProgressData()).IsAscended());
}

bool ComicCharacter::CanBeSoldBeforeBeingLeveled() const {
    return !GetCharacter() || GetCharacter()->canBeSoldBeforeBeingLeveled;
}

int ComicCharacter::SellLevel() const {
    return Deref(GetCharacterProgressData()).GetXPLevel();
}

int ComicCharacter::BankedCovers() const {
    return Deref(GetCharacterProgressData()).GetBankedCovers();
}

}  // namespace tsr
