#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "alliance/alliance_role.h"

#include "engine/scene/component.h"
#include "missions/leaderboard.h"

namespace tsr {

// The events that the server runs, and the player's standing in them.
class EventsManager : public Component {
public:
    // Null while the scene has none.
    static EventsManager* GetInstance();
    std::string GetAllianceVsAllianceOperationId() const;
    void ForceRankRefresh();

    // Names the chapter's current run; empty outside events.
    std::string GetChapterContext(std::string_view chapterIdentifier) const;
    std::string GetALeaderboardGuidForChapter(std::string_view chapterIdentifier) const;
    void EnqueueMaxSupportShardConversionReward(std::string_view guid, std::string_view name,
                                                std::string_view description, std::string_view rewardId);
    std::shared_ptr<Leaderboard> GetChapterLeaderboard(std::string_view chapterIdentifier) const;
    std::shared_ptr<Leaderboard> GetCurrentChapterLeaderboard() const;
    std::shared_ptr<Leaderboard> GetLeaderboardInfo(std::string_view guid, bool includeExpired) const;
    std::vector<std::string> GetLeaderboardChain(std::string_view guid) const;
    LeaderboardPlayer GetCachedLeaderboardRank(std::string_view guid) const;

    void OnPlayerDataLoaded();
    void OnPlayerDataSaving();
    void EnqueueDailyReward(std::string_view guid, std::string_view name, std::string_view description,
                            std::string_view rewardId, int day, const std::vector<std::string>& choiceIds,
                            const std::vector<std::string>& choiceDisplayNames, bool isChoice);
    void EnqueuePickReward(std::string_view guid, std::string_view name, std::string_view description,
                           std::string_view rewardId);
    void EnqueueFriendGift(std::string_view guid, std::string_view name, std::string_view description,
                           std::string_view rewardId, std::string_view gifterGuid, std::string_view gifterName,
                           std::string_view gifterPlayerName, std::string_view allianceName,
                           std::string_view allianceGuid, AllianceRole allianceRole);
    void EnqueueRetroactiveChampionRewards(std::string_view versionTag, const std::vector<std::string>& rewardIds);
};

}  // namespace tsr
