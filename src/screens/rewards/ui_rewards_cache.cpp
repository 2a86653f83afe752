/*
 * Keeps a working copy of the player's pending rewards, reversed and perhaps narrowed to one
 * rarity, and turns it into rows for the view. RefreshBase rebuilds the copy and
 * SendPendingRewardsToAS draws from it; the redraw must follow the rebuild, because a row is known
 * by its index in the copy and a stale row would name another reward. Update first takes the
 * answers given in other windows, then rebuilds when a cover has expired or a refresh was forced.
 * Questions and answers travel through fields of the shared GameStateData.
 */
#include "screens/rewards/ui_rewards_cache.h"

#include <algorithm>
#include <charconv>

#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "app/ui/you_got_currency_popup.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_content_records.h"
#include "content/records/kelm_feature.h"
#include "engine/reflect/describe.h"
#include "heroes/character_manager.h"
#include "net/game_client.h"
#include "rewards/pending_reward.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/rewards/rewards_cache.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

TSR_ENUM(ComicFilterType, All, Rarity);

TSR_TYPE(UIRewardsCache, Window) {
    TSR_METHOD(SetFilterTypeFromFlash);
}

namespace {

// A cover that a player could still hold in the roster: the comic kind that makes a row.
const ComicBaseDataCharacter* HeroComicData(const PendingReward& reward) {
    if (reward.GetComicID().empty()) {
        return nullptr;
    }
    // The cast gives null both for an ID without data and for a comic that is no character, so
    // callers need a single check.
    return dynamic_cast<const ComicBaseDataCharacter*>(ComicManager::GetComicBaseData(reward.GetComicID(), true));
}

}  // namespace

std::shared_ptr<PendingReward> UIRewardsCache::RewardAt(int index) const {
    return index >= 0 && index < static_cast<int>(pendingRewards.size()) ? pendingRewards[index] : nullptr;
}

// Compares pointers, not contents: two rewards with the same comic ID stay distinct. Null and a
// reward that has left the list both give -1, which lets callers use one test for either case.
int UIRewardsCache::IndexOf(const std::shared_ptr<PendingReward>& reward) const {
    if (!reward) {
        return -1;
    }
    const auto found = std::ranges::find(pendingRewards, reward);
    return found == pendingRewards.end() ? -1 : static_cast<int>(found - pendingRewards.begin());
}

// --- The list ---

void UIRewardsCache::SetFilterType(ComicFilterType type, std::string_view additionalData) {
    comicFilterType = type;
    comicFilterAdditionalData = additionalData;
    if (!RefreshBase(false)) {
        SendPendingRewardsToAS(false);
    }
}

bool UIRewardsCache::RefreshBase(bool bGoToComicManagementIfNoRewards) {
    PlayerData& player = CurrentPlayer();
    // Runs before the copy is taken, so that whatever it sells is not listed.
    player.CheckAndAutoSellRewards();
    pendingRewards = player.GetAllPendingRewards();
    Deref(GameStateData::GetInstance()).UIRewardsCacheForceRefresh = false;
    CurrencyChanged();
    // Tested before the filter is applied: a rarity that matches nothing shows an empty list, and
    // only an empty cache leaves the screen.
    if (bGoToComicManagementIfNoRewards && pendingRewards.empty()) {
        UIManager::TriggerTransition(transitionComicManagement);
        return true;
    }
    std::ranges::reverse(pendingRewards);
    if (comicFilterType == ComicFilterType::Rarity) {
        int rarity = 0;
        const char* first = comicFilterAdditionalData.data();
        const char* last = first + comicFilterAdditionalData.size();
        const auto [end, error] = std::from_chars(first, last, rarity);
        // The whole text must be a number: "4" keeps rarity 4, while "4x", an empty text or an
        // overflowing number leaves `parsed` false and so empties the list. Rewards without a
        // comic ID never pass a rarity filter.
        const bool parsed = error == std::errc() && end == last && first != last;
        std::erase_if(pendingRewards, [&](const std::shared_ptr<PendingReward>& reward) {
            if (!parsed || reward->GetComicID().empty()) {
                return true;
            }
            const ComicBaseData* comic = ComicManager::GetComicBaseData(reward->GetComicID(), true);
            return !comic || comic->GetRarityValue() != rarity;
        });
    }
    TellExpiredRewards();
    return false;
}

void UIRewardsCache::TellExpiredRewards() {
    if (!Covered()) {
        UIYouGotCurrencyPopup::TryTransitionToExpiredComicRewards(kExpiredRewardsTransition);
    }
}

void UIRewardsCache::RefreshFull(bool bGoToComicManagementIfNoRewards, bool bSaveScrollPosition) {
    if (!RefreshBase(bGoToComicManagementIfNoRewards)) {
        SendPendingRewardsToAS(bSaveScrollPosition);
    }
}

void UIRewardsCache::SendPendingRewardsToAS(bool bSaveScrollPosition) {
    // Expiry times are the server's: measured on the server's time on the device's calendar, which a moved calendar
    // moves at once.
    rewardLoadTime = GameClient::GetServerTimeOnDeviceClock();
    // The labels belong to the rows about to be replaced. Old entries left here would be compared
    // against other rewards at the same indices.
    shownExpiryLabels.clear();
    nextExpiryLabelCheck = rewardLoadTime.AddSeconds(1);
    RewardsCache& view = View();
    // The position has to be saved before the rows are cleared and set again after OnPrizesLoaded,
    // when the new rows exist.
    if (bSaveScrollPosition) {
        view.SaveScrollerPosition();
    }
    view.ClearPrizeInfo();
    // The index passed on is the place in pendingRewards, not the row number. If the second of
    // three entries makes no row, the two rows carry 0 and 2, and RewardAt still finds the right
    // reward for both.
    for (int i = 0; i < static_cast<int>(pendingRewards.size()); ++i) {
        AddPendingReward(i, *pendingRewards[i], rewardLoadTime);
    }
    view.OnPrizesLoaded();
    if (bSaveScrollPosition) {
        view.SetSavedScrollerPosition();
    }
}

void UIRewardsCache::AddPendingReward(int index, const PendingReward& reward, DateTime now) {
    if (!reward.IsComic() || reward.GetComicID().empty()) {
        return;
    }
    if (!ComicManager::GetComicBaseData(reward.GetComicID(), true)) {
        Log::Error("{0}: Invalid comic {1}", "AddPendingReward", reward.GetComicID());
        return;
    }
    if (HeroComicData(reward)) {
        AddPendingCharacterReward(index, reward, now);
    }
}

void UIRewardsCache::AddPendingCharacterReward(int index, const PendingReward& reward, DateTime now) {
    // Dereferenced without a check: AddPendingReward calls this only after HeroComicData returned
    // a comic.
    const ComicBaseDataCharacter& comic = *HeroComicData(reward);
    auto config = std::make_shared<ComicWidgetSmallConfig>(&comic, reward.GetComicID(),
                                                           ComicWidgetSmallConfig::kNoAmountOverride);
    // A waiting cover has no levels of its own: it sells as a new one.
    constexpr int kNewCoverLevel = 1;
    int orix = 0;
    int heroPoints = 0;
    int commandPoints = 0;
    SellResultItemComic item;
    // With selling locked, the amounts stay 0 and the item stays as default-constructed, so the
    // row offers nothing for a sale.
    if (comicSellingEnabled) {
        orix = comic.GetSellResultCurrency(CurrencyType::Orix, kNewCoverLevel);
        heroPoints = comic.GetSellResultCurrency(CurrencyType::HeroPoints, kNewCoverLevel);
        commandPoints = comic.GetSellResultCurrency(CurrencyType::CommandPoints, kNewCoverLevel);
        item = comic.GetSellResultItemComic(kNewCoverLevel);
    }
    const std::string expiry = GetExpiresInLabel(reward, now, outExpiresSoon);
    shownExpiryLabels.emplace_back(index, expiry);
    const std::string hero = comic.GetCharacterIdentifier();
    View().AddPrizeInfo(std::move(config), orix, heroPoints, commandPoints, item.count, item.id, expiry, outExpiresSoon,
                        GetRewardClaimContextForPendingCharacterReward(hero), CurrentPlayer().CanSwapCover(hero),
                        index);
}

std::string UIRewardsCache::GetExpiresInLabel(const PendingReward& reward, DateTime now, bool& outExpiresSoon) {
    if (!reward.canExpire) {
        outExpiresSoon = false;
        return LocalizationManager::Localize("UI_RewardsCache_ExpiresNever");
    }
    // Integer division drops the fraction. With 86400.5 seconds left the result is 86400, which is
    // not yet soon; at 86399.9 it is 86399 and the flag turns true. A time already past gives zero
    // or less and counts as soon too.
    const int64_t seconds = (reward.expirationTime - now).Ticks() / TimeSpan::kTicksPerSecond;
    outExpiresSoon = seconds < kExpiresSoonSeconds;
    return LocalizationManager::Localize("UI_RewardsCache_ExpiresIn") + " <b>" + KelmUtilities::TimeToString(seconds) +
           "</b>";
}

void UIRewardsCache::CurrencyChanged() {
    const PlayerData& player = CurrentPlayer();
    View().SetPlayerCurrency(player.GetCurrency(CurrencyType::Orix), player.GetCurrency(CurrencyType::HeroPoints),
                             player.GetCurrency(CurrencyType::CommandPoints));
    // RefreshBase also comes through here, so a refresh in Update clears the flag and the currency
    // check after it does not send the amounts twice.
    Deref(GameStateData::GetInstance()).UIRewardsCacheForceUpdateCurrency = false;
}

// --- Its life ---

void UIRewardsCache::OnEnable() {
    Window::OnEnable();
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.UIRewardsCacheConfirmContinueWithRewardClaimContext = RewardClaimContext::None;
    state.UIRewardsCacheConfirmComicName.clear();
    state.UIRewardsCacheConfirmComicSubtitle.clear();
    state.UIRewardsCachePendingSellComicID.clear();
    state.UIRewardsCacheTooManyComicsComicCharacterID.clear();
    state.UIAbilityRespecArgs.reset();
    state.ComicFinishPendingConsumption.reset();
    state.UIRewardsCacheConfirmComicSlotPurchaseCharacterID.clear();
    state.UIRewardsCacheConfirmContinueWithSell = false;
    state.UIRewardsCacheComicSlotPurchaseCompleteRecruit = false;
    state.UIRewardsCacheForceUpdateCurrency = false;
    ResetPending();
    pendingRespecReward.reset();
    waitForConfirmation = false;
    sellAllAsked.clear();
    awaitingAnswer = false;
    UIManager::SetCondition(kOpenCondition, true);
}

void UIRewardsCache::OnDisable() {
    UIManager::SetCondition(kOpenCondition, false);
    // The pointer is tested here, where the other methods use Deref, so closing the window also
    // works once the shared state is gone.
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->UIRewardsCacheConfirmComicName.clear();
        state->UIRewardsCacheConfirmComicSubtitle.clear();
        state->UIRewardsCacheConfirmComicSlotPurchaseCharacterID.clear();
        state->UIRewardsCacheComicSlotPurchaseCompleteRecruit = false;
        state->UIRewardsCacheTeamUpsOnly = false;
    }
    Window::OnDisable();
}

void UIRewardsCache::OnLoad() {
    Window::OnLoad();
    // Must be set before the rows are built below, since AddPendingCharacterReward reads it for
    // the sale amounts.
    comicSellingEnabled = CurrentPlayer().IsFeatureUnlocked(KelmFeature::SellingComics);
    RewardsCache& view = View();
    const OldFTUEManager* oldTutorial = OldFTUEManager::GetInstance();
    view.SetFTUEFinished(!oldTutorial || oldTutorial->IsFTUEFinished());
    view.SetDisableComicSelling(!comicSellingEnabled);
    view.SetConstantValues(CharacterManager::GetMaxComicRarity());
    // Each opening starts from all the rewards, as the view's filter does.
    comicFilterType = ComicFilterType::All;
    comicFilterAdditionalData.clear();
    view.ResetFilterState();
    RefreshBase(false);
    SendPendingRewardsToAS(false);
    if (OldFTUEManager* ftue = OldFTUEManager::GetInstance()) {
        ftue->OnScreenEvent(FTUEEventType::RewardsCacheScreenOpened);
    }
    if (Deref(GameStateData::GetInstance()).UIRewardsCacheTeamUpsOnly) {
        view.SetTeamUpsOnly();
    }
}

bool UIRewardsCache::ExpiryLabelsMoved(DateTime now) {
    // A calendar moved back leaves the next check far ahead: it is read at once then too.
    if (now < nextExpiryLabelCheck && nextExpiryLabelCheck <= now.AddSeconds(1)) {
        return false;
    }
    nextExpiryLabelCheck = now.AddSeconds(1);
    // Only labels recorded for built rows are compared. When one differs, Update redraws the list,
    // which records the new texts, so the same change is not reported again.
    return std::ranges::any_of(shownExpiryLabels, [&](const std::pair<int, std::string>& shown) {
        const std::shared_ptr<PendingReward> reward = RewardAt(shown.first);
        bool soon = false;
        return reward && GetExpiresInLabel(*reward, now, soon) != shown.second;
    });
}

void UIRewardsCache::Update() {
    // At most one of these two is handled in a frame: an answer from the power-shift popup puts
    // the sell-all answer off to the next.
    if (!HandleRespecAnswer()) {
        HandleSellAllAnswers();
    }
    HandleAnswersOnReturn();
    GameStateData& state = Deref(GameStateData::GetInstance());
    const DateTime now = GameClient::GetServerTimeOnDeviceClock();
    const bool expired = std::ranges::any_of(pendingRewards, [now](const std::shared_ptr<PendingReward>& reward) {
        return reward->canExpire && reward->expirationTime <= now;
    });
    // When a cover has expired, the exchange is skipped, but RefreshBase clears the flag anyway.
    // The two Close calls come after the rebuild because they compare the open questions with the
    // new list.
    if (expired || std::exchange(state.UIRewardsCacheForceRefresh, false)) {
        RefreshFull(false, true);
        CloseSellAllIfChanged();
        CloseClaimQuestionIfGone();
    } else if (ExpiryLabelsMoved(now)) {
        // The rows count down while the screen stays open.
        SendPendingRewardsToAS(true);
    }
    if (state.UIRewardsCacheForceUpdateCurrency) {
        CurrencyChanged();
    }
    // TellExpiredRewards does nothing while a window stands over the cache, so it is tried again
    // each frame for as long as the count is above zero.
    if (CurrentPlayer().GetAutoSoldCoverAwardsCount() > 0) {
        TellExpiredRewards();
    }
}

}  // namespace tsr
