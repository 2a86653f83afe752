/*
 * Runs the champion, ascension, cover banking and shard recruiting actions of the character info
 * screen. Actions that ask the player first are split into steps: one checks and stores the choice
 * in a member or in the shared GameStateData, then a popup or transition opens, and a later method
 * does the work from what was stored. The later steps test their inputs again, since the player's
 * state may have moved on while the popup was open. Successful changes raise refresh flags in
 * GameStateData for other screens, and the champion and ascension paths also save the player.
 * championRewardsParadeIndex links the sections: claiming levels for banked covers sets it, and
 * the reward display counts it down.
 */
#include <algorithm>

#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/economy_records.h"
#include "comics/widget_configs.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/progression/shard_settings.h"
#include "content/records/confirmation_type.h"
#include "content/records/currency_type.h"
#include "content/records/earned_from.h"
#include "content/records/earned_from_data.h"
#include "content/records/purchaseable_items.h"
#include "content/records/shard_type.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "rewards/pending_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/character/character_info.h"
#include "screens/comics/character/ui_character_info.h"

namespace tsr {

namespace {

GameStateData& State() {
    return Deref(GameStateData::GetInstance());
}

// What every change of a hero's champion levels tells the screens that list it.
void MarkChampionChanged(GameStateData& state) {
    state.comicManagementModifiedCharacter = true;
    state.comicInfoRefreshSkipSave = true;
    state.comicManagementModifiedComicList = true;
    state.metagameMapForceRefresh = true;
    state.UIRewardsCacheForceRefresh = true;
    state.comicManagementResetScroller = false;
}

}  // namespace

// --- Champion unlock ---

void UICharacterInfo::TryChampionUnlock() {
    // The three flags are cleared before the lookup fills them, so an early return leaves no
    // currency chosen from a previous attempt.
    championUnlockUseOrix = false;
    championUnlockUseHeroPoints = false;
    championUnlockUseCommandPoints = false;
    if (!characterProgressData || !characterProgressData->IsValid() ||
        !characterProgressData->CanUnlockChampionStatus() || !characterBaseData ||
        !characterBaseData->GetChampionUnlockCostInfo(championUnlockUseOrix, championUnlockUseHeroPoints,
                                                      championUnlockUseCommandPoints, championUnlockCost)) {
        return;
    }
    // Orix wins over HeroPoints, and CommandPoints is the fallback when neither flag is set.
    // DoChampionUnlock repeats this same order; the two must stay alike, or the currency checked
    // here would differ from the one charged there.
    const CurrencyType currency = championUnlockUseOrix         ? CurrencyType::Orix
                                  : championUnlockUseHeroPoints ? CurrencyType::HeroPoints
                                                                : CurrencyType::CommandPoints;
    waitForConfirmationForChampionUnlock = true;
    const int64_t balance = CurrentPlayer().GetCurrency(currency);
    if (balance >= championUnlockCost) {
        ConfirmChampionUnlock();
        return;
    }
    // Reached when the balance is short. The purchase popup is asked for the missing part alone:
    // with a cost of 1000 and a balance of 400 it requests 600. CommandPoints opens no purchase
    // popup here. OnChampionPurchaseResult later clears this flag.
    waitingOnCurrencyPurchaseForChampionUnlock = true;
    if (currency != CurrencyType::CommandPoints) {
        UIMovieHelpers::ShowPurchaseCurrencyPack(Currency{currency, championUnlockCost - balance}, "champion", nullptr);
    }
}

void UICharacterInfo::ConfirmChampionUnlock() {
    if (!characterBaseData) {
        return;
    }
    // All three costs go to the popup, whichever currency flag is set. The popup has no delegate,
    // so the answer does not come back through this call; waitForConfirmationForChampionUnlock
    // marks that one is expected.
    SerializableDictionary<CurrencyType, int64_t> cost;
    cost.Insert(CurrencyType::Orix, characterBaseData->GetChampionUnlockCostOrix(), true);
    cost.Insert(CurrencyType::HeroPoints, characterBaseData->GetChampionUnlockCostHeroPoints(), true);
    cost.Insert(CurrencyType::CommandPoints, characterBaseData->GetChampionUnlockCostCommandPoints(), true);
    UIMovieHelpers::ShowConfirmationPopupNoDelegate(ConfirmationType::ChampionUnlock, cost, {}, {});
}

// Resumes an unlock that stopped for lack of currency. The balance is read again instead of
// trusting that the purchase went through, as it may have been cancelled or too small. With a cost
// of 1000, a new balance of 1000 goes on to the confirmation, while 700 ends the attempt and tells
// the view so.
void UICharacterInfo::OnChampionPurchaseResult() {
    const PlayerData& player = CurrentPlayer();
    const bool affordable =
        (championUnlockUseOrix && player.GetCurrency(CurrencyType::Orix) >= championUnlockCost) ||
        (championUnlockUseHeroPoints && player.GetCurrency(CurrencyType::HeroPoints) >= championUnlockCost) ||
        (championUnlockUseCommandPoints && player.GetCurrency(CurrencyType::CommandPoints) >= championUnlockCost);
    if (affordable) {
        ConfirmChampionUnlock();
    } else {
        waitForConfirmationForChampionUnlock = false;
        View().OnFinishTryChampionUnlock();
    }
    // Both waiting flags are dropped on either outcome, because the purchase is over even when the
    // unlock itself still awaits confirmation.
    waitingOnCurrencyPurchaseForChampionUnlock = false;
    State().currencyPurchaseOneItemWaitingForPurchaseResult = false;
}

// Carries out the confirmed unlock using the currency flags and cost that TryChampionUnlock
// stored, so that method has to run first. The view is told the attempt has finished on every
// path, including when data is missing or the payment fails.
void UICharacterInfo::DoChampionUnlock() {
    if (characterProgressData && characterBaseData) {
        PlayerData& player = CurrentPlayer();
        const CurrencyType currency = championUnlockUseOrix         ? CurrencyType::Orix
                                      : championUnlockUseHeroPoints ? CurrencyType::HeroPoints
                                                                    : CurrencyType::CommandPoints;
        CurrencySpendParameters spend;
        spend.spentOn = "champion";
        spend.description = fmt::format("{0}_{1}", characterBaseData->GetCharacterRecruitmentGroup(),
                                        charComic ? charComic->GetRarityValue() : characterBaseData->GetRarityValue());
        spend.characterRecruitGroup = characterBaseData->GetCharacterRecruitmentGroup();
        spend.characterRarity = characterBaseData->GetRarityValue();
        // Paid first: a balance that fell while the confirmation was open unlocks nothing.
        if (!characterProgressData->IsChampionStatusUnlocked() &&
            player.SpendCurrency(currency, championUnlockCost, spend) &&
            characterProgressData->UnlockChampionStatus()) {
            // Covers banked before the unlock can pay for levels at once. The result is kept so
            // DisplayNextChampionLevelReward can step through those rewards one by one instead of
            // jumping to the last.
            championRewardsParadeIndex = characterProgressData->ClaimChampionLevelsForBankedCovers();
            player.SaveToSaveGame(-1, false);
            View().UnlockChampionEffects();
            MarkChampionChanged(State());
        }
    }
    View().OnFinishTryChampionUnlock();
}

// --- Champion levels ---

void UICharacterInfo::TryChampionAddLevel(bool bWithShards) {
    DisplayNextChampionLevelReward(false);
    GameStateData& state = State();
    if (characterProgressData && characterProgressData->IsValid() && characterBaseData &&
        !state.comicInfoAddChampionLevelAfterLoad) {
        CharacterProgressData& record = *characterProgressData;
        const CharacterBaseData& character = *characterBaseData;
        const int rank = record.GetCurrentChampionRank();
        const int displayBefore = record.GetCurrentDisplayLevel();
        // A negative rank would be an invalid index for the reward lookup below, so nothing is
        // added in that case.
        if (rank >= 0) {
            int rewardIndex = -1;
            int xpEarned = 0;
            const bool added = bWithShards ? record.AddChampionLevelWithShards(xpEarned)
                                           : record.AddChampionLevelWithComic(rewardIndex, xpEarned);
            const bool ascended = record.IsAscended();
            const int displayAfter = record.GetCurrentDisplayLevel();
            // The new level counts as a champion level unless the hero is ascended and has a
            // nonzero ascended cover count after the add. An ascended hero whose count is 0 at
            // this point therefore still earns a champion reward, while one with a count of 2 does
            // not.
            const bool championLevel = !(ascended && record.GetCurrentAscendedCovers() != 0);
            if (added) {
                PlayerData& player = CurrentPlayer();
                std::shared_ptr<PendingReward> cover;
                const auto& rewards = player.GetAllPendingRewards();
                // rewardIndex stays -1 unless the comic path fills it in, and the range check
                // keeps a bad index out of the list. Taking a shared_ptr copy keeps the cover
                // alive through the claim and until it is marked as claimed below.
                if (!bWithShards && rewardIndex >= 0 && rewardIndex < static_cast<int>(rewards.size())) {
                    cover = rewards[rewardIndex];
                }
                const std::string& group = character.GetCharacterRecruitmentGroup();
                // The rank from before the add is the zero-based index of the reward just earned:
                // going from rank 4 to 5 claims reward 4. The upper bound skips the claim once the
                // hero's reward list is used up.
                if (championLevel && rank < character.GetNumPossibleChampionLevels()) {
                    record.ClaimChampionReward(character.GetChampionLevelReward(rank),
                                               LocalizationManager::Localize(ksChampionLevelRewardsCacheTitle), group,
                                               xpEarned, cover ? cover->GetComicID() : std::string(), false, true);
                    UpdatePlayerCurrency();
                }
                if (bWithShards) {
                    PlayerData::ShardSpendParameters spend;
                    spend.spentOn.eSpentOn = championLevel ? SpentOn::Champion_level : SpentOn::AscensionLevel;
                    spend.spentOn.sDetails = fmt::format("{0}", displayAfter);
                    spend.uCharacterLevelBefore = displayBefore;
                    spend.bCharacterChampioned = true;
                    player.SpendShards(ShardType::Character, group,
                                       ShardSettingsManager::GetSpendActionCost(character.GetBaseRarityValue()), spend);
                } else if (cover) {
                    player.OnClaimedPendingReward(cover);
                }
                player.SaveToSaveGame(-1, false);
                if (championLevel) {
                    View().PlayJumpLevelEffects();
                }
                MarkChampionChanged(state);
                Refresh();
            }
        }
    }
    View().OnFinishTryChampionAddLevel();
}

// Shows the next reward, or one step of a parade when several levels were claimed together. The
// index trails the current rank by the steps left: at rank 5 with a parade of 3, successive calls
// show rewards 2, 3 and 4, and then 5 once the parade reaches 0. An early return leaves the parade
// count as it was.
void UICharacterInfo::DisplayNextChampionLevelReward(bool bTriggerAnimation) {
    if (!characterBaseData || !characterProgressData) {
        return;
    }
    // Clamping at 0 covers a parade count larger than the rank, which would otherwise give a
    // negative index.
    const int index = std::max(characterProgressData->GetCurrentChampionRank() - championRewardsParadeIndex, 0);
    if (index >= characterBaseData->GetNumPossibleChampionLevels()) {
        return;
    }
    const std::string& rewardId = characterBaseData->GetChampionLevelReward(index);
    if (rewardId.empty()) {
        return;
    }
    const ComicBaseData* reward = ComicManager::GetComicBaseData(rewardId, true);
    if (reward) {
        // The cover texture is bound to the symbol before the widget config that refers to it is
        // handed to the view.
        UIManager::UpdateTextureReplacement(ksCoverImageSymbol, reward->GetCoverIconFilePath());
    }
    auto config =
        std::make_shared<ComicWidgetSmallConfig>(reward, ksCoverImageSymbol, ComicWidgetSmallConfig::kNoAmountOverride);
    config->earned = false;
    View().SetNextChampionRewardInfo(config);
    // A parade step plays the level effect and ignores bTriggerAnimation; the entry animation is
    // used only when no parade is running.
    if (championRewardsParadeIndex > 0) {
        View().PlayJumpLevelEffects();
        --championRewardsParadeIndex;
    } else if (bTriggerAnimation) {
        View().AnimInNextChampionReward();
    }
}

void UICharacterInfo::OpenChampionRewardsList() {
    GameStateData& state = State();
    state.championRewardListComicInstanceID = state.comicInfoComicInstanceID;
    UIManager::TriggerTransition(ksTransitionOpenChamptionRewardsList);
}

// --- Ascension ---

void UICharacterInfo::TryAscension() {
    // Ascension uses no currency flag, so a choice left over from an earlier TryChampionUnlock is
    // wiped here.
    championUnlockUseOrix = false;
    championUnlockUseHeroPoints = false;
    championUnlockUseCommandPoints = false;
    if (characterProgressData && characterProgressData->IsValid() && characterProgressData->CanAscend()) {
        ConfirmAscension();
    }
}

void UICharacterInfo::ConfirmAscension() {
    if (characterBaseData) {
        UIManager::TriggerTransition(ksTransitionShowAscensionPopup);
    }
}

// Ascend() does the state change and also acts as the final check. If it refuses, the method
// leaves before touching the comic, the chosen sacrifice or the save.
void UICharacterInfo::DoAscension() {
    if (!characterProgressData || !characterProgressData->IsValid() || !characterProgressData->Ascend()) {
        return;
    }
    CharacterProgressData& record = *characterProgressData;
    if (charComic) {
        charComic->NotifyAscended(record.GetIdentifier());
    }
    GameStateData& state = State();
    // The sacrifice is optional. Its covers are added to those already banked, so 3 banked plus 5
    // from the sacrifice gives 8, and the total must be stored before levels are claimed from it.
    // Resetting the id keeps a later ascension from using the same comic again.
    if (state.ascensionAscensionSacrificeComicInstanceID) {
        const int covers =
            Deref(ComicManager::GetInstance()).AscensionBindComic(*state.ascensionAscensionSacrificeComicInstanceID);
        record.SetBankedCovers(record.GetBankedCovers() + covers);
        championRewardsParadeIndex = record.ClaimChampionLevelsForBankedCovers();
        state.ascensionAscensionSacrificeComicInstanceID.reset();
    }
    CurrentPlayer().SaveToSaveGame(-1, false);
}

void UICharacterInfo::DoAscensionVFXRefresh() {
    View().AscensionEffects();
    MarkChampionChanged(State());
    Refresh();
    // Zeroing the count drops any parade left by DoAscension, so the call below shows the reward
    // at the current rank directly.
    championRewardsParadeIndex = 0;
    DisplayNextChampionLevelReward(false);
}

// --- Banked covers ---

void UICharacterInfo::UpdateBankingCoversInfo() {
    const bool enabled = charComic && characterProgressData && characterProgressData->CanUseBankingCoversFeature() &&
                         !IsUnownedCharacter();
    // These defaults are what the view receives when banking is unavailable: zero limits, zero
    // count and nothing waiting. The comic and progress pointers are read only when enabled is
    // true, which implies both are set.
    int maxBanked = 0;
    int perUpgrade = 0;
    int count = 0;
    bool waiting = false;
    if (enabled) {
        GameSettingsManager::GetMaxBankedCoversByRarity(charComic->GetRarityValue(), maxBanked);
        count = characterProgressData->GetBankedCovers();
        waiting = !characterProgressData->GetBankableCoversFromRewardsCache().empty();
        GameSettingsManager::GetBankedCoversRequiredToUpgrade(charComic->GetRarityValue(), perUpgrade);
    }
    View().RefreshBankingCoversInfo(enabled, maxBanked, perUpgrade, count, waiting);
}

void UICharacterInfo::OnBankingCoversSaveButtonClicked() {
    if (!charComic || !characterProgressData) {
        return;
    }
    const CharacterProgressData::PendingRewards covers = characterProgressData->GetBankableCoversFromRewardsCache();
    if (covers.empty()) {
        return;
    }
    // One cover is handled per click, the first in the list. It is held in a member because the
    // banking itself happens later, in BankCover, after the popup.
    pendingCoverToBank = covers.front();
    ConfirmBankCover();
}

void UICharacterInfo::ConfirmBankCover() {
    const CharacterBaseData* cover =
        pendingCoverToBank ? ComicManager::GetCharBaseDataWithComicId(pendingCoverToBank->GetComicID()) : nullptr;
    // With no pending cover, or one whose comic id matches no character, the screen is refreshed
    // and no confirmation is awaited.
    if (!cover) {
        Refresh();
        return;
    }
    waitForConfirmationForBankCover = true;
    UIMovieHelpers::ShowConfirmationPopupNoDelegate(
        ConfirmationType::BankCover, {},
        ConstructCharacterAndAbilityName(*cover, cover->GetPrimaryAbilityUpgradeStrengthSlot()), {});
}

void UICharacterInfo::BankCover() {
    if (!pendingCoverToBank || !ComicManager::GetCharBaseDataWithComicId(pendingCoverToBank->GetComicID()) ||
        !charComic || !characterProgressData) {
        return;
    }
    // The refresh flags and the effect depend on the player record accepting the cover; a refusal
    // changes nothing on this screen.
    if (CurrentPlayer().BankCover(characterProgressData->GetComicInstanceID(), pendingCoverToBank)) {
        GameStateData& state = State();
        state.comicManagementRefresh = true;
        state.comicManagementModifiedCharacter = true;
        state.UIRewardsCacheForceRefresh = true;
        View().PlayBankCoverFX();
    }
}

void UICharacterInfo::OnSavedCoversMoreInfoClicked() {
    if (!characterBaseData) {
        return;
    }
    int perUpgrade = 0;
    int maxBanked = 0;
    GameSettingsManager::GetBankedCoversRequiredToUpgrade(characterBaseData->GetRarityValue(), perUpgrade);
    GameSettingsManager::GetMaxBankedCoversByRarity(characterBaseData->GetRarityValue(), maxBanked);
    GameStateData& state = State();
    state.bankingCoversMoreInfoBankedRequiredToUpgrade = perUpgrade;
    state.bankingCoversMoreInfoMaxBanked = maxBanked;
    UIManager::TriggerTransition(ksTransitionBankMoreInfo);
}

void UICharacterInfo::OnRecruitAgainMoreInfoClicked() {
    UIManager::TriggerTransition(ksTransitionRecruitAgainMoreInfo);
}

// --- Recruiting with shards ---

void UICharacterInfo::RecruitCurrentCharacterWithShards(int startingAbilityIndex, bool bConfirmFirst) {
    if (!characterBaseData) {
        return;
    }
    const std::string& group = characterBaseData->GetCharacterRecruitmentGroup();
    // Without confirmation the recruit starts at once. Otherwise the group and ability index are
    // parked in GameStateData, where they outlast this call while the confirmation transition
    // runs.
    if (!bConfirmFirst) {
        RecruitCharacterIdWithShards(group, startingAbilityIndex);
        return;
    }
    GameStateData& state = State();
    state.characterInfoCharacterToConfirmRecruit = group;
    state.characterInfoAbilityIndexToConfirmRecruit = startingAbilityIndex;
    UIManager::TriggerTransition(ksTransitionConfirmRecruitAgain);
}

void UICharacterInfo::RecruitCharacterIdWithShards(const std::string& recruitmentGroup, int startingAbilityIndex) {
    GameStateData& state = State();
    PlayerData& player = CurrentPlayer();
    ComicManager& comics = Deref(ComicManager::GetInstance());
    const int slots = player.GetCurrentNumberOfComicSlots();
    // Room is checked before any shards are spent. With 50 comics in 50 slots and a maximum of
    // 100, the request is remembered and the collection-full transition opens. With 100 in 100 no
    // slot can be added, so the pending id is cleared and the maximum-slots transition opens
    // instead.
    if (comics.GetNumActiveCharacterComics() >= slots) {
        if (slots >= GameSettingsManager::settings().GetMaxComicSlots()) {
            state.characterInfoCharacterPendingRecruitId.clear();
            UIManager::TriggerTransition(ksTransitionClaimMaxSlots);
        } else {
            state.characterInfoCharacterPendingRecruitId = recruitmentGroup;
            state.characterInfoCharacterPendingRecruitStartingAbilityIndex = startingAbilityIndex;
            UIManager::TriggerTransition(ksTransitionClaimCollectionFull);
        }
        return;
    }
    // From here the recruit goes ahead or is abandoned, so an older request that was waiting for a
    // slot must not remain.
    state.characterInfoCharacterPendingRecruitId.clear();
    state.characterInfoCharacterPendingRecruitStartingAbilityIndex = -1;
    // The comic is found first: shards go only for a comic that is awarded, at the price of the hero recruited.
    const ComicBaseData* awarding =
        ComicManager::GetComicBaseDataThatAwardsCharacter(recruitmentGroup, startingAbilityIndex);
    const ComicBaseDataCharacter* awardingHero =
        awarding ? ComicManager::GetCharComicBaseData(awarding->GetIdentifier()) : nullptr;
    const CharacterBaseData* recruited =
        awardingHero ? ComicManager::GetCharBaseDataWithComicId(awardingHero->GetIdentifier()) : nullptr;
    if (!awarding || !recruited) {
        UIManager::TriggerTransition(ksTransitionBack);
        return;
    }
    const std::string comicId = awarding->GetIdentifier();
    const int cost = ShardSettingsManager::GetSpendActionCost(recruited->GetBaseRarityValue());
    PlayerData::ShardSpendParameters spend;
    spend.spentOn.eSpentOn = SpentOn::Unlock;
    spend.spentOn.sDetails = comicId;
    // A failed payment goes back before ClaimComic runs, so no comic is handed out unpaid.
    if (!player.SpendShards(ShardType::Character, recruitmentGroup, cost, spend)) {
        UIManager::TriggerTransition(ksTransitionBack);
        return;
    }
    const ComicClaim claim = comics.ClaimComic(
        comicId, EarnedFromData(EarnedFrom::Shards, std::to_string(cost)),
        {.recruitCharacterIfSlotAvailable = true, .sellIfItemComic = false, .forceRecruitIfOwned = true});
    state.comicManagementModifiedComicList = true;
    // The instance id from the claim is stored before the recruit transition is triggered, so it
    // is already in the shared state when that transition starts.
    state.characterInfoNewlyRecruitedCharacterId = claim.comicInstanceID;
    UIManager::SetCondition("MoreUnlocks", true);
    UIManager::TriggerTransition(ksTransitionRecruit);
}

}  // namespace tsr
