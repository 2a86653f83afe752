#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/records/alliance_role.h"
#include "content/records/mission_replies.h"
#include "content/records/server_message.h"
#include "core/components/manager_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "engine/base/delegate.h"
#include "engine/base/ordered_set.h"
#include "engine/time/date_time.h"
#include "net/replies/leaderboard_replies.h"
#include "net/war/operation_schedule.h"
#include "save/leaderboard.h"
#include "save/player_events.h"

namespace tsr {

class AvAActivityLog;
class Chapter;
class PlayerReward;
struct BuffSelectionResult;
struct LeaderboardData;

// The events that the server runs, and the player's standing in them: the live and ended leaderboards, the player's
// ranks, the chapters' event runs, the rewards waiting to be claimed, the server's messages and the alliance war's
// operation. One lives as long as the game; nothing of it is saved but the reward queue, inside the player record.
class EventsManager : public ManagerBehaviour<EventsManager>, public PlayerEvents {
public:
    using RefreshEventsDelegate = Delegate<void(bool)>;
    using RewardCallback = Delegate<void(bool, std::shared_ptr<PlayerReward>)>;

    // The preview, start and end of a chapter's event; all zero when it has none.
    struct LeaderboardTimes {
        DateTime previewTime;
        DateTime startTime;
        DateTime endTime;
    };

    // An event that has ended, with the player's final rank in it.
    struct ExpiredLeaderboardInfo {
        std::shared_ptr<Leaderboard> leaderboard;
        LeaderboardPlayer leaderboardPlayer;
    };

    // Until when the alert-alliance button of an event stays disabled.
    struct LeaderboardAlertAllianceInfo {
        std::shared_ptr<Leaderboard> leaderboard;
        DateTime buttonDisabledTillTime;
    };

    // How many claimed guids are remembered, so that the server's copies of them are not queued again.
    static constexpr int MaxRewardGuidsToDedupe = 100;

    // --- Life cycle and the periodic refresh.

    // Null while the scenes have none.
    static EventsManager* GetInstance() { return ManagerBehaviour<EventsManager>::GetInstance(); }

    // True when the request went out. A callback given replaces the running refresh's, even when refused.
    bool RefreshEvents(RefreshEventsDelegate delegat = {}, bool bResendOnFailure = false,
                       bool bCheckingFromLeavingBackground = false);
    bool RefreshIsInProgress() const { return refreshInProgress; }
    void OnRefreshComplete(bool bSuccess);

    // Intake of the activity result, in the order that the server client calls them.
    void OnReceiveLeaderboardGuids(bool bSuccess, const std::vector<std::string>& vLeaderboardGuids);
    void OnReceiveLeaderboards(bool bSuccess, const std::vector<std::shared_ptr<Leaderboard>>& vLeaderboards);
    void UpdateTotalScores(const std::vector<LeaderboardTotalScore>& vTotalScores);
    void OnReceiveChapterContexts(const std::vector<ChapterContext>& vContexts);
    void CheckForCompletingFtueEvent();
    // Puts the player's name, made safe for rich text, into the events' and rewards' texts.
    void UpdateLeaderboardNameReplacementStrings();

    // Names the chapter's current run; empty outside events.
    std::string GetChapterContext(std::string_view chapterIdentifier) const override;
    // The list itself.
    const std::vector<std::shared_ptr<Leaderboard>>& GetActiveEvents() const { return events; }

    // Hooks of the player record's load and save, on the main thread.
    void OnPlayerDataLoaded() override;
    void OnPlayerDataSaving();
    // The event that a chapter belongs to: a story event counts its parts as one.
    std::string EventGuidOfChapter(const std::string& chapter) const;

    // --- Look-ups. None returns null: a miss gives a shared record whose `isValid` is false.

    std::shared_ptr<Leaderboard> GetLeaderboardInfo(std::string_view guid,
                                                    bool includeExpiredLeaderboards) const override;
    DateTime GetLeaderboardEndTime(std::string_view leaderboardGuid) const override;
    std::shared_ptr<Leaderboard> GetExpiredLeaderboardInfo(std::string_view guid) const;
    const std::vector<ExpiredLeaderboardInfo>& GetExpiredLeaderboardInfo() const { return expiredEvents; }
    std::shared_ptr<Leaderboard> GetTimerLeaderboardInfo(std::string_view guid) const;
    std::shared_ptr<Leaderboard> GetAnyLeaderboardInfo() const;
    // Cached for the frame.
    std::shared_ptr<Leaderboard> GetChapterLeaderboard(std::string_view chapterIdentifier) const override;
    // A missing chapter gives a new record that is not valid.
    std::shared_ptr<Leaderboard> GetChapterLeaderboard(const Chapter* chapter) const;
    std::shared_ptr<Leaderboard> GetCurrentChapterLeaderboard() const;
    std::string GetALeaderboardGuidForChapter(std::string_view chapterName) const;
    std::string GetTimerLeaderboardGuidForChapter(std::string_view chapterName) const;
    LeaderboardTimes GetPreviewStartAndEndTimes(std::string_view chapterIdentifier) const;
    // The chapters from the leaderboard up through its parents.
    std::vector<std::string> GetLeaderboardChain(std::string_view guid) const;
    std::vector<std::string> GetDisplayingChapterNames() const { return GetLeaderboardChain(leaderboardGuid); }
    std::shared_ptr<Leaderboard> GetRootLeaderboard(std::string_view guid) const;
    bool TryFindParentChapter(const Leaderboard& leaderboard, std::string& chapterId) const;
    std::shared_ptr<Leaderboard> GetParentLeaderboardInAnyState(const Leaderboard& leaderboard) const;
    bool DoesLeaderboardUseEntrants(std::string_view guid) const;
    void SetLeaderboardUsesEntrants(std::string_view guid) { leaderboardsWhichUseEntrants.emplace_back(guid); }

    // --- Joining a tiered or time-slot event.

    // True when it opened a choice or joined the event on the server.
    bool TryShowEventJoinUI(const std::shared_ptr<Leaderboard>& leaderboard);
    // The one tier that the player's level allows, when the settings let it be chosen alone.
    static std::optional<LeaderboardTier> GetOnlyUsableTier(const std::vector<LeaderboardTier>& tiers);
    static void ShowTierSelect(std::string_view chapterId, int tier);
    static void ShowOffsetSelect(std::string_view chapterId, int tier);

    // --- The player's ranks.

    void RefreshLeaderboardRank(std::string_view guid, Delegate<void(bool, const std::string&)> callback);
    void OnGetLeaderboardRank(bool success, std::string_view guid, const LeaderboardPlayer& rank);
    void TryUpdatePendingRank();
    void CachePlayerRank(std::string_view guid, const LeaderboardPlayer& rank);
    LeaderboardPlayer GetCachedLeaderboardRank(std::string_view guid) const;
    // The player's score in the event (a rating, in a versus event) as the server holds it: their cached rank's, or
    // before they have one, that of the event's own line of them, which entering gives (a versus event's starting
    // rating). The change that a versus battle offers and predicts is reckoned from it.
    int GetPlayerScoreInEvent(std::string_view guid) const;
    void SetLocallyPredictedScore(std::string_view guid, int score);
    // The next rank display waits for a fresh rank.
    void ForceRankRefresh() { forceRefresh = true; }
    void ClearRefreshLeaderboardRankDelegate() { refreshLeaderboardRankDelegate = {}; }
    // False while the rank is still loading.
    bool UpdateLeaderboardWidget(std::string_view guid, bool bAvALeaderboard);

    const SerializableDictionary<std::string, LeaderboardPlayer>& GetPlayerRankCache() const { return playerRankCache; }

    // --- Pages of entries and total scores.

    void SetLeaderboardScoresDelegate(Delegate<void(bool)> callback) { leaderboardScoresDelegate = callback; }
    void OnReceivedLeaderboardScores(bool success, const LeaderboardPlayersResult& page);
    void OnReceivedLeaderboardScores(bool success, const LeaderboardAlliancesResult& page);
    const std::vector<LeaderboardPlayer>& GetCachedLeaderboardScores() const { return cachedLeaderboardEntries; }
    const std::vector<LeaderboardAlliance>& GetCachedLeaderboardAlliancesScores() const {
        return cachedLeaderboardAllianceEntries;
    }
    void SetLeaderboardTotalScoreDelegate(Delegate<void(bool, int64_t, int64_t)> callback) {
        leaderboardTotalScoreDelegate = callback;
    }
    void OnReceivedLeaderboardTotalScore(bool success, const LeaderboardTotalScore& total);
    void ClearLeaderboardTotalScoreDelegate() { leaderboardTotalScoreDelegate = {}; }

    // --- Ended events, progression rewards, the alliance alert and versus matchmaking.

    void OnReceiveLeaderboardByGuidResult(const LeaderboardByGuidResult& result);
    void OnGetExpiredLeaderboardRank(std::string_view guid, const LeaderboardPlayer& rank);
    void MarkProgressionRewardEarned(std::string_view leaderboardGuid, std::string_view rewardSpecGuid,
                                     bool bRequireSaveGame);
    bool HasRecentlyEarnedProgressionReward(std::string_view leaderboardGuid,
                                            std::string_view rewardSpecGuid) const override {
        return recentlyEarnedProgressionRewards.Contains(EarnedProgressionKey(leaderboardGuid, rewardSpecGuid));
    }
    void SetAlertAllianceCountdown(std::string_view guid, DateTime time);
    const std::vector<LeaderboardAlertAllianceInfo>& GetAlertAllianceInfos() const { return alertAllianceInfos; }
    void MatchmakingQueueCreated(std::string_view guid);
    void MatchmakingQueueCreated(const Leaderboard& leaderboard);
    void ChapterVisited(std::string_view guid);
    bool ShouldUpdatePvpQueue(std::string_view guid) const;
    DateTime GetNextMatchmakingRefreshTime() const { return nextMatchmakingRefreshTime; }

    // --- The rewards waiting to be claimed. The front of the queue is shown next.

    bool HasPendingPlayerRewards() const { return !eventsManagerPlayerRewards.empty(); }
    std::shared_ptr<PlayerReward> GetFirstPendingPlayerReward() const;
    // The queue itself.
    const std::vector<std::shared_ptr<PlayerReward>>& GetAllPendingPlayerRewards() const {
        return eventsManagerPlayerRewards;
    }
    void EnqueueReward(std::shared_ptr<PlayerReward> reward);
    void DiscardSingleReward(const PlayerReward& reward);
    bool HasClaimedReward(std::string_view guid) const;

    void OnGetPlayerRewards(const std::vector<std::shared_ptr<PlayerReward>>& rewards, bool bFromServer);
    void EnqueueFriendGift(std::string_view guid, std::string_view name, std::string_view description,
                           std::string_view rewardId, std::string_view gifterGuid, std::string_view gifterName,
                           std::string_view gifterPlayerName, std::string_view allianceName,
                           std::string_view allianceGuid, AllianceRole allianceRole) override;
    // `choiceDisplayNames` has one name more than `choiceIds`: the first is the reward's own.
    void EnqueueDailyReward(std::string_view guid, std::string_view name, std::string_view description,
                            std::string_view rewardId, int day, const std::vector<std::string>& choiceIds,
                            const std::vector<std::string>& choiceDisplayNames, bool isChoice) override;
    void EnqueueVipStreakReward(int purchaseCount, const std::vector<std::string>& rewardIds) override;
    void EnqueueLocalReward(std::string_view guid, std::string_view name, std::string_view description,
                            std::string_view rewardId);
    void EnqueueMaxSupportShardConversionReward(std::string_view guid, std::string_view name,
                                                std::string_view description, std::string_view rewardId) override;
    void EnqueuePickReward(std::string_view guid, std::string_view name, std::string_view description,
                           std::string_view rewardId) override;
    void EnqueueBundleReward(std::string_view guid, std::string_view name, std::string_view description,
                             std::string_view rewardId) override;
    void EnqueueSeasonPassReward(std::string_view guid, std::string_view name, std::string_view description,
                                 std::string_view rewardId) override;
    void EnqueueMonetizerBonusReward(int claimCount, std::vector<std::string> rewardIds) override;
    void EnqueueRedeemableCodeReward(std::string_view codeId) override;
    void EnqueueRetroactiveChampionRewards(std::string_view versionTag,
                                           const std::vector<std::string>& rewardIds) override;

    // The popup's list of rewards to claim in one request: the same list object, emptied in place.
    void SetGroupedClaimAllPlayerRewards(std::shared_ptr<std::vector<std::shared_ptr<PlayerReward>>> list);
    const std::shared_ptr<std::vector<std::shared_ptr<PlayerReward>>>& GetGroupedClaimAllPlayerRewards() const {
        return groupedClaimAtOnceRewards;
    }
    void ClearGroupedClaimAllPlayerRewards();

    // A claim of a kind already in flight, or of an empty queue, is refused at once with false. Each server reply
    // settles the request that it answers, with the guids that it sent.
    void ClaimFirstReward(RewardCallback callback);
    void BulkClaimGroupedRewards(Delegate<void(bool)> callback);
    // Whether a Claim all paid some of its prizes and not others, which wait to be told of when the prize window
    // opens again on them; true once, and then forgotten.
    bool TakeUnpaidClaimToTell() { return std::exchange(unpaidClaimToTell, false); }
    void ClaimChoiceReward(RewardCallback callback);
    // The popup settles a reward that needs no server claim with these, passing true: they work on the front.
    void OnClaimSingleReward(bool success);
    void OnBulkClaimGroupedRewards(bool success);
    void OnClaimChoiceReward(bool success);

    // --- Server messages.

    void OnReceiveServerMessage(const std::vector<ServerMessage>& messages);
    // The messages due now and not dismissed, earliest start first.
    const std::vector<std::shared_ptr<ServerMessage>>& GetServerMessages();
    std::shared_ptr<ServerMessage> GetNextServerMessage();
    bool HasServerMessagesToDisplay() override;
    bool HasCurrentlyDisplayableServerMessages() const;
    void SetServerMessageDisplayed(const ServerMessage& message);

    // --- The alliance war's operation.

    void SetAllianceVsAllianceInfo(std::shared_ptr<OperationSchedule> schedule);
    const std::shared_ptr<OperationSchedule>& GetAllianceVsAllianceInfo() const { return AvASchedule; }
    std::string GetAllianceVsAllianceScheduleId() const override;
    // At once with the cached schedule unless forced; else once the server answers.
    void GetAllianceVsAllianceInfo(Delegate<void(std::shared_ptr<OperationSchedule>, std::optional<int64_t>)> callback,
                                   bool forceRefresh);
    std::string GetAllianceVsAllianceOperationId() const;
    void CacheAllianceVsAllianceRank(const LeaderboardData* data, bool offensiveRank);
    const std::shared_ptr<tsr::AvAActivityLog>& GetAllianceVsAllianceActivityEventLog() const { return AvAActivityLog; }
    void UpdateAllianceVsAllianceActivityLog(Delegate<void(std::shared_ptr<tsr::AvAActivityLog>)> callback,
                                             bool triggerCallbackOnlyWithChange);
    void SetAllianceVsAllianceBuffSelection(std::shared_ptr<BuffSelectionResult> selection) {
        AvABuffSelection = std::move(selection);
    }
    void SetAllianceVsAllianceBuffSelection(std::string_view buffId, std::string_view affiliationId);
    const std::shared_ptr<BuffSelectionResult>& GetAllianceVsAllianceBuffSelection() const { return AvABuffSelection; }
    void SetAllianceVsAllianceOptInState(OptInState state);
    OptInState GetAllianceVsAllianceOptInState() const;

    // Read by other components.
    bool refreshInProgress = false;
    std::string leaderboardGuid;  // The displayed event; nothing sets it.

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    enum class ClaimKind { Single, Bulk, Choice };

    void Update() override;
    bool HeldRunHasEnded() const;
    void NoteEndedRunsAsAsked();
    void OnHeldRunsChanged();
    void RunMatchmakingRefresh();
    void AddEarlyUserMessages();
    int& ClaimInFlight(ClaimKind kind);
    void SendClaim(ClaimKind kind, std::vector<std::string> guids);
    void OnClaimReply(ClaimKind kind, const std::vector<std::string>& sentGuids, bool success, bool refused);
    // A claim of several that the server refused whole is sent again one reward at a time, and pays those taken.
    void ClaimEachOfBulk(const std::vector<std::string>& guids);
    void SettleSingle(bool success, std::optional<std::string> sentGuid);
    void SettleChoice(bool success, std::optional<std::string> sentGuid);
    void SettleBulk(bool success, const std::vector<std::shared_ptr<PlayerReward>>& claimed);
    void RememberClaimed(const std::string& guid);
    void DropClaimedFromFront();
    void TrimClaimedMemory();
    std::shared_ptr<PlayerReward>& AppendLocalReward(std::string_view guid, std::string_view name,
                                                     std::string_view description, std::string_view kind);

    // The progression rewards earned recently, each by its leaderboard and its spec (`EarnedProgressionKey`).
    static std::string EarnedProgressionKey(std::string_view leaderboardGuid, std::string_view rewardSpecGuid);
    OrderedSet<std::string> recentlyEarnedProgressionRewards;
    DateTime nextRefreshTime;
    // The held runs whose end has already asked for the list again.
    std::vector<std::string> runEndsAsked;
    bool forceRefresh = false;
    std::shared_ptr<Leaderboard> emptyLeaderboard = std::make_shared<Leaderboard>();
    std::vector<std::shared_ptr<Leaderboard>> events;
    std::vector<std::shared_ptr<Leaderboard>> timerEvents;
    SerializableDictionary<std::string, std::vector<ChapterContext>> chapterContexts;
    std::shared_ptr<OperationSchedule> AvASchedule;
    std::shared_ptr<BuffSelectionResult> AvABuffSelection;
    std::shared_ptr<tsr::AvAActivityLog> AvAActivityLog;
    std::vector<std::shared_ptr<ServerMessage>> serverMessages;
    std::vector<ExpiredLeaderboardInfo> expiredEvents;
    SerializableDictionary<std::string, LeaderboardPlayer> playerRankCache;
    std::string refreshingLeaderboardGuid;
    Delegate<void(bool, const std::string&)> refreshLeaderboardRankDelegate;
    LeaderboardPlayer pendingRankUpdate;
    Delegate<void(bool, int64_t, int64_t)> leaderboardTotalScoreDelegate;
    std::vector<LeaderboardPlayer> cachedLeaderboardEntries;
    Delegate<void(bool)> leaderboardScoresDelegate;
    std::vector<LeaderboardAlliance> cachedLeaderboardAllianceEntries;
    std::vector<std::string> leaderboardGuidsToRefreshMatchmaking;
    std::vector<std::shared_ptr<PlayerReward>> eventsManagerPlayerRewards;
    std::shared_ptr<std::vector<std::shared_ptr<PlayerReward>>> groupedClaimAtOnceRewards =
        std::make_shared<std::vector<std::shared_ptr<PlayerReward>>>();
    std::vector<std::string> leaderboardsWhichUseEntrants;
    std::vector<std::string> recentlyClaimedRewards;
    RefreshEventsDelegate refreshEventsDelegate;
    std::vector<LeaderboardAlertAllianceInfo> alertAllianceInfos;
    DateTime nextMatchmakingRefreshTime;
    std::vector<std::shared_ptr<ServerMessage>> nonDismissedServerMessages;
    RewardCallback claimChoiceRewardDelegate;
    RewardCallback claimRewardDelegate;
    Delegate<void(bool)> bulkClaimRewardDelegate;
    bool unpaidClaimToTell = false;
    // Which request of each kind is in flight, so that a late or stray reply settles nothing else.
    int claimSerial = 0;
    int singleClaimSerial = 0;
    int choiceClaimSerial = 0;
    int bulkClaimSerial = 0;
    mutable SerializableDictionary<std::string, std::shared_ptr<Leaderboard>> chapterLeaderboardCache;
    mutable int chapterCacheGeneratedFrame = -1;
};

}  // namespace tsr
