#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
};

}  // namespace tsr
