#pragma once

#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/ui/generic_window.h"
#include "engine/time/date_time.h"
#include "rewards/reward_claim_context.h"

namespace tsr {

class PendingReward;
class RewardsCache;

// How the rewards cache narrows its list.
enum class ComicFilterType { All, Rarity };

// The logic of the rewards cache: the covers that were earned but did not go into the roster. It works on a copy of
// the player's cache, newest first and perhaps narrowed to one rarity, hands its view a row for each hero cover, and
// claims, levels, trains, banks, sells or swaps what a row names. A question asked in another window remembers the
// reward itself, so that a list rebuilt meanwhile (a cover expired) never turns the answer onto another one.
class UIRewardsCache : public GenericWindow<RewardsCache, UIRewardsCache> {
public:
    static constexpr int kNoPendingIndex = INT_MAX;
    static constexpr char transitionComicManagement[] = "ComicManagement";
    static constexpr char kExpiredRewardsTransition[] = "YouGotCurrencyFromExpiredRewards";
    static constexpr int kExpiresSoonSeconds = 86400;
    // Set while the screen is open, so that the comic sale popup of the other screens leaves its "Sell" alone.
    static constexpr char kOpenCondition[] = "RewardsCacheOpen";

    // The filter, and a rebuild of the list and the rows. `additionalData` is the rarity as a number for `Rarity`.
    void SetFilterType(ComicFilterType type, std::string_view additionalData);
    void SetFilterTypeFromFlash(ComicFilterType type, std::string_view additionalData) {
        SetFilterType(type, additionalData);
    }

    // Applies the cache's limits and copies the cache again; true when it left for the roster because nothing is left.
    bool RefreshBase(bool bGoToComicManagementIfNoRewards);
    void RefreshFull(bool bGoToComicManagementIfNoRewards, bool bSaveScrollPosition);
    void SendPendingRewardsToAS(bool bSaveScrollPosition);
    static std::string GetExpiresInLabel(const PendingReward& reward, DateTime now, bool& outExpiresSoon);
    static RewardClaimContext GetRewardClaimContextForPendingCharacterReward(std::string_view characterId) {
        return tsr::GetRewardClaimContextForPendingCharacterReward(characterId);
    }
    void CurrencyChanged();

    // What a row asks, by its place in the working list. A place outside it does nothing.
    void OnClaimReward(int index);
    void ClaimReward(int index);
    void OnAddLevelReward(int index);
    void OnTrainReward(int index);
    void OnBankCover(int index);
    void OnSell(int index);
    void ShowSellAllConfirmation();
    void SellAllFiltered();
    void OnSwapReward(int index);
    void OnInfo(int index);

    void OnEnterState(UIState* previous, UIState* next, bool bIsInNextState) override;
    void OnLoad() override;

    const std::vector<std::shared_ptr<PendingReward>>& PendingRewards() const { return pendingRewards; }
    ComicFilterType FilterType() const { return comicFilterType; }
    bool WaitingForSellAllConfirmation() const { return waitForConfirmation; }
    // The subjects of the questions that wait for an answer; null for none.
    const std::shared_ptr<PendingReward>& PendingSellReward() const { return pendingSellReward; }
    const std::shared_ptr<PendingReward>& PendingClaimReward() const { return pendingClaimReward; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool waitForConfirmation = false;
    std::vector<std::shared_ptr<PendingReward>> pendingRewards;
    ComicFilterType comicFilterType = ComicFilterType::All;
    std::string comicFilterAdditionalData;
    DateTime rewardLoadTime;
    // The rows' expiry texts as they were built, by their place in the working list, and when they are read again.
    std::vector<std::pair<int, std::string>> shownExpiryLabels;
    DateTime nextExpiryLabelCheck;
    bool comicSellingEnabled = true;
    bool outExpiresSoon = false;
    // What the sell, claim and power-shift answers apply to, while it is still listed.
    std::shared_ptr<PendingReward> pendingSellReward;
    std::shared_ptr<PendingReward> pendingClaimReward;
    std::shared_ptr<PendingReward> pendingRespecReward;

private:
    TSR_REFLECTED(UIRewardsCache);

    // True once a second when a row's expiry text is no longer the one that the time now gives.
    bool ExpiryLabelsMoved(DateTime now);
    // The entry at `index`, or null outside the list.
    std::shared_ptr<PendingReward> RewardAt(int index) const;
    // Its place in the working list now, or -1 once it is gone.
    int IndexOf(const std::shared_ptr<PendingReward>& reward) const;
    void ClaimReward(const std::shared_ptr<PendingReward>& reward);
    void AddLevel(const std::shared_ptr<PendingReward>& reward);
    void Train(const std::shared_ptr<PendingReward>& reward);
    void Bank(const std::shared_ptr<PendingReward>& reward);
    void AddPendingReward(int index, const PendingReward& reward, DateTime now);
    void AddPendingCharacterReward(int index, const PendingReward& reward, DateTime now);
    // The roster-full trigger, or none when there is room.
    bool FireRosterFullTrigger();
    static bool RosterHasRoom();
    void StoreConfirmNames(const PendingReward& reward);
    void ResetPending();
    // The answers of the questions asked: once the state is entered again, or once the dialogs over it have closed.
    void HandleAnswers();
    void HandleAnswersOnReturn();
    // While a question, a notice or a coming screen stands over the cache.
    bool Covered() const;
    // Tells of the covers that expired and were sold for the player, once nothing stands over the cache: never over a
    // question that is still open.
    void TellExpiredRewards();
    void HandleSellAllAnswers();
    // True while the list is the one that the question to sell them all named.
    bool SellAllStillAsked() const;
    // Closes that question, or the rare-cover warning after it, once the list is another.
    void CloseSellAllIfChanged();
    // Dismisses the question about a cover's claim (what to do with it, or the slot to buy for it) once that cover has
    // left the list.
    void CloseClaimQuestionIfGone();
    // True when the power-shift popup had answered.
    bool HandleRespecAnswer();
    void AskAndAwaitAnswer(std::string_view trigger);

    // A question went to a dialog of a machine above, and has not been answered yet.
    bool awaitingAnswer = false;
    bool answerDialogSeen = false;
    // The rare-cover warning of a sale of everything has been asked for.
    bool rareWarningAsked = false;
    // The covers that the question to sell them all named, as they were listed.
    std::vector<std::shared_ptr<PendingReward>> sellAllAsked;
};

}  // namespace tsr
