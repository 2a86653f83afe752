/*
 * Manages the costumes a player owns and wears, and the spare covers that wait among the pending
 * rewards. A costume must be owned and must fit the hero before it is equipped. A cover can leave
 * its waiting state through BankCover, which claims it for a held hero of the same group, or be
 * turned by SwapPendingCovers into a cover of another hero of equal rarity, for hero points.
 * CanSwapCover and GetNumPendingCovers answer questions ahead of a swap, but the swap repeats its
 * own checks before it spends.
 */
#include <algorithm>

#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "core/collections/lists.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "rewards/pending_reward.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_reports.h"

namespace tsr {
namespace {

const ComicBaseData* ComicOfCostume(std::string_view costumeId) {
    return Deref(ComicManager::GetInstance()).GetComicBaseDataThatAwardsCostume(costumeId);
}

// Null for an ascended form and for a hero who has not been released.
const CharacterBaseData* SwappableHero(std::string_view id) {
    const CharacterBaseData* hero = CharacterManager::TryGetData(id);
    return hero && !CharacterManager::IsAscendedCharacterIdentifier(id) &&
                   CharacterManager::IsCharacterBaseDataVisible(id)
               ? hero
               : nullptr;
}

// The covers of one comic in the cache, the one that the player tapped first.
PlayerData::PendingRewards CoversToSwap(const PlayerData::PendingRewards& cache, std::string_view comicId) {
    PlayerData::PendingRewards covers;
    // The screen lists the newest first, and 0 stands for no tap.
    const int tapped = GameStateData::Inst()->coverSwapTappedCover;
    for (int i = 0; i < Count(cache); ++i) {
        if (cache[i]->GetComicID() == comicId) {
            // Screen position counts back from the end: with 5 rewards and tapped = 1, index 3
            // goes to the front. The other covers keep their cache order, and a tap on a different
            // comic changes nothing.
            covers.insert(tapped != 0 && i == Count(cache) - 1 - tapped ? covers.begin() : covers.end(), cache[i]);
        }
    }
    return covers;
}

}  // namespace

bool PlayerData::OwnsCostume(HString costumeId) const {
    return ListExtension::Contains(ownedCostumeIdentifiers, costumeId);
}

bool PlayerData::UnlockCostume(std::string_view costumeId) {
    // An invalid identifier stops here and does not reach the owned list.
    return CharacterManager::IsCostumeIdentifierValid(costumeId) &&
           ListExtension::AddIfUnique(ownedCostumeIdentifiers, HString::Create(costumeId));
}

bool PlayerData::EquipCostumeToCharacter(HString costumeId, int64_t characterComicInstanceID) {
    const std::shared_ptr<CharacterProgressData> hero = GetCharacterProgressData(characterComicInstanceID);
    if (!hero || !hero->IsValid()) {
        return false;
    }
    // An empty ID means taking the costume off, so it skips the tests for ownership and fit.
    if (!costumeId.IsEmpty() && (!OwnsCostume(costumeId) || !CharacterManager::IsCostumeIdentifierValidForCharacter(
                                                                costumeId, hero->identifier))) {
        return false;
    }
    // Read before SetCostumeID replaces it, since the report needs both the old and the new
    // costume.
    const HString previous = hero->GetCostumeID();
    if (!hero->SetCostumeID(costumeId)) {
        return false;
    }
    // Taking a costume off, or wearing one that no comic awards, is reported with rarity 0.
    const ComicBaseData* comic = costumeId.IsEmpty() ? nullptr : ComicOfCostume(costumeId.ToString());
    PlayerReports::Get().OnCostumeEquipped(costumeId.ToString(), previous.ToString(),
                                           hero->BaseCharacterData()->GetCharacterRecruitmentGroup(),
                                           comic ? comic->GetRarityValue() : 0);
    return true;
}

void PlayerData::TrackAnalyticsForGettingCostume(std::string_view costumeId, bool bDuplicate,
                                                 const EarnedFromData& earnedFrom) const {
    const CharacterBaseData* hero = CharacterManager::TryGetCharacterBaseDataForCostume(costumeId);
    // Nothing is reported unless both the costume's hero and a comic that awards it are known.
    if (hero && ComicOfCostume(costumeId)) {
        PlayerReports::Get().OnGetCostume(earnedFrom, costumeId, bDuplicate, hero->GetIdentifier(),
                                          OwnsCharacter(hero->GetCharacterRecruitmentGroup()));
    }
}

bool PlayerData::BankCover(int64_t characterComicInstanceID, std::shared_ptr<PendingReward> reward) {
    const std::shared_ptr<CharacterProgressData> hero = GetCharacterProgressData(characterComicInstanceID);
    const CharacterBaseData* cover =
        reward ? CharacterManager::TryGetData(reward->GetRegularCharacterIdentifier()) : nullptr;
    // The claim stands last in this chain because it acts on the reward: it is reached only when
    // the hero, the group and the form all fit, and if it fails no cover is banked.
    if (!hero || !hero->IsValid() || !cover ||
        cover->GetCharacterRecruitmentGroup() != hero->BaseCharacterData()->GetCharacterRecruitmentGroup() ||
        CharacterManager::IsAscendedCharacterIdentifier(cover->GetIdentifier()) || !OnClaimedPendingReward(reward)) {
        return false;
    }
    hero->BankCoverWithAnalytics(reward->GetComicID(), reward->earnedFrom);
    SaveToSaveGame(-1, true);
    return true;
}

bool PlayerData::CanSwapCover(std::string_view characterId) {
    const CharacterBaseData* hero = SwappableHero(characterId);
    // The cached answer is used here, while SwapPendingCovers passes false and scans the roster
    // again before it takes payment.
    return hero && HasMaxedCharacter(hero->GetCharacterRecruitmentGroup(), true) &&
           GameSettingsManager::CanSwapFromComic(std::string(characterId));
}

int PlayerData::GetNumPendingCovers(std::string_view comicId) const {
    const auto isCover = [&](const auto& reward) { return reward->GetComicID() == comicId; };
    // The same ID serves as hero identifier and as comic ID, so only comics named like their hero
    // are counted.
    return SwappableHero(comicId) ? ListExtension::Count(pendingRewards, isCover) : 0;
}

int PlayerData::SwapPendingCovers(std::string_view sourceComicId, std::string_view destComicId, int swapAmount) {
    // Own copies, because SwapComicId rewrites IDs below and a caller's view could point into one
    // of those rewards.
    const std::string sourceId(sourceComicId);
    const std::string destId(destComicId);
    const CharacterBaseData* source = SwappableHero(sourceId);
    const CharacterBaseData* dest = SwappableHero(destId);
    const PendingRewards covers = CoversToSwap(pendingRewards, sourceId);
    // Every refusal here comes before any change, so a result of 0 leaves covers and currency as
    // they were. Asking for more covers than are waiting is refused outright, not cut down.
    if (!source || !dest || source == dest || swapAmount < 1 || Count(covers) < swapAmount ||
        !GameSettingsManager::CanSwapFromComic(sourceId) || !GameSettingsManager::CanSwapToComic(destId) ||
        !HasMaxedCharacter(source->GetCharacterRecruitmentGroup(), false) ||
        source->GetRarityValue() != dest->GetRarityValue()) {
        return 0;
    }

    // The price is per cover: 3 covers at 50 each cost 150.
    const int cost = swapAmount * GameSettingsManager::GetSwapToComicCost(destId, dest->GetRarityValue());
    CurrencySpendParameters purpose;
    purpose.spentOn = "cover_swap";
    // Payment comes before the covers change, so a failed payment leaves them untouched.
    if (!SpendCurrency(CurrencyType::HeroPoints, cost, purpose)) {
        return 0;
    }
    AnalyticsRecordLastCurrencySpent(CurrencyType::HeroPoints, purpose);
    // The tapped cover is at the front, so it is swapped even when swapAmount is 1. The list
    // shares its rewards with pendingRewards, so each cover changes in place and the number of
    // pending rewards stays the same.
    for (const auto& cover : covers | std::views::take(swapAmount)) {
        cover->SwapComicId(destId);
    }
    PlayerReports::Get().OnCoverSwap(sourceId, destId, swapAmount, cost);
    // Saved after both the payment and the swap, so that the save holds the two together.
    SaveToSaveGame(-1, true);
    GameStateData::Inst()->SetAllCurrencyUpdateValues(true);
    return swapAmount;
}

}  // namespace tsr
