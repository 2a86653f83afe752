#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/date_time.h"

namespace tsr {

class Leaderboard;
enum class AllianceRole;

// What the player's record hands on to the events: the rewards it queues to be shown and claimed, that it has loaded,
// and what it asks of them. The record owns this, so that it includes none of the events above it; the events manager
// implements it, and sets up how it is found as the program starts.
class PlayerEvents {
public:
    // Null while the scenes have no events manager, or when nothing has set up how to find it.
    static PlayerEvents* Find() { return finder ? finder() : nullptr; }
    static void SetFinder(PlayerEvents* (*find)()) { finder = find; }

    virtual void EnqueueFriendGift(std::string_view guid, std::string_view name, std::string_view description,
                                   std::string_view rewardId, std::string_view gifterGuid, std::string_view gifterName,
                                   std::string_view gifterPlayerName, std::string_view allianceName,
                                   std::string_view allianceGuid, AllianceRole allianceRole) = 0;
    // `choiceDisplayNames` has one name more than `choiceIds`: the first is the reward's own.
    virtual void EnqueueDailyReward(std::string_view guid, std::string_view name, std::string_view description,
                                    std::string_view rewardId, int day, const std::vector<std::string>& choiceIds,
                                    const std::vector<std::string>& choiceDisplayNames, bool isChoice) = 0;
    virtual void EnqueueVipStreakReward(int purchaseCount, const std::vector<std::string>& rewardIds) = 0;
    virtual void EnqueueMaxSupportShardConversionReward(std::string_view guid, std::string_view name,
                                                        std::string_view description, std::string_view rewardId) = 0;
    virtual void EnqueuePickReward(std::string_view guid, std::string_view name, std::string_view description,
                                   std::string_view rewardId) = 0;
    virtual void EnqueueBundleReward(std::string_view guid, std::string_view name, std::string_view description,
                                     std::string_view rewardId) = 0;
    virtual void EnqueueSeasonPassReward(std::string_view guid, std::string_view name, std::string_view description,
                                         std::string_view rewardId) = 0;
    virtual void EnqueueMonetizerBonusReward(int claimCount, std::vector<std::string> rewardIds) = 0;
    virtual void EnqueueRedeemableCodeReward(std::string_view codeId) = 0;
    virtual void EnqueueRetroactiveChampionRewards(std::string_view versionTag,
                                                   const std::vector<std::string>& rewardIds) = 0;

    // Whether a message of the server waits to be shown.
    virtual bool HasServerMessagesToDisplay() = 0;
    // Heard once the player's record has loaded.
    virtual void OnPlayerDataLoaded() = 0;
    // Names the chapter's current run; empty outside events.
    virtual std::string GetChapterContext(std::string_view chapterIdentifier) const = 0;
    // The events' records: neither look-up answers null, a miss gives a shared record that is not valid.
    virtual std::shared_ptr<Leaderboard> GetLeaderboardInfo(std::string_view guid,
                                                            bool includeExpiredLeaderboards) const = 0;
    virtual std::shared_ptr<Leaderboard> GetChapterLeaderboard(std::string_view chapterIdentifier) const = 0;
    // The id of the alliance war's operation that the events know; empty without one.
    virtual std::string GetAllianceVsAllianceScheduleId() const = 0;
    // Whether the player has just earned the progression reward of that spec in that leaderboard, which then passes it
    // over. A run of an event is a leaderboard of its own and keeps the prize specs of the run before it, so a prize
    // earned in one run is not earned in the next.
    virtual bool HasRecentlyEarnedProgressionReward(std::string_view leaderboardGuid,
                                                    std::string_view rewardSpecGuid) const = 0;
    // When the event of a leaderboard that the events know ends; zero for one that they do not know or that is not
    // valid.
    virtual DateTime GetLeaderboardEndTime(std::string_view leaderboardGuid) const = 0;

protected:
    ~PlayerEvents() = default;

private:
    static inline constinit PlayerEvents* (*finder)() = nullptr;
};

}  // namespace tsr
