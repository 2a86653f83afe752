#pragma once

#include <string>
#include <vector>

namespace tsr {

// What the quests that watch the player look at ask the screens. Each screen registers itself while it exists; a
// screen that has not registered is not open.
class QuestScreenQueries {
public:
    // The battle's character information panel shows an enemy's abilities.
    virtual bool IsShowingEnemyAbilities() const { return false; }
    // The leaderboard list screen, or the leaderboard main screen, is open; with the chapter names that it shows.
    virtual bool IsLeaderboardListOpen(std::vector<std::string>& /*displayedChapters*/) const { return false; }
    virtual bool IsLeaderboardMainOpen(std::vector<std::string>& /*displayedChapters*/) const { return false; }

    // Null when none has registered.
    static QuestScreenQueries* Get();
    static void Register(QuestScreenQueries* screens);
    // Only the one that registered.
    static void Unregister(QuestScreenQueries* screens);

protected:
    ~QuestScreenQueries() = default;
};

}  // namespace tsr
