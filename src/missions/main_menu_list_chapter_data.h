#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "engine/content/asset_reference.h"
#include "engine/time/date_time.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"

namespace tsr {

// A chapter as the main menu's lists show it: a snapshot, taken at one moment, of everything that a chapter-list
// widget draws. Built on each menu refresh and dropped on the next; never saved. Dates that are not set hold the zero
// date.
struct MainMenuListChapterData {
    MainMenuListChapterData() = default;
    // `parent` is the chapter of the same list that `chapter` names as its parent, or `chapter` itself. `expired` is
    // given for a list slot that an ended event fills.
    MainMenuListChapterData(const Chapter& chapter, const Chapter& parent, DateTime now,
                            const EventsManager::ExpiredLeaderboardInfo* expired, bool dummy);

    std::string ToString() const { return chapterId; }

    std::string chapterId;
    int indexInGameData = 0;
    std::string parentChapterId;
    std::string furthestAncestorChapterId;  // Empty for a chapter without a parent.
    std::string nameLocToken;
    SpriteReference chapterTexturePath;
    ChapterTitleBackgroundType titleBackgroundType = ChapterTitleBackgroundType::None;
    std::string seasonId;
    std::vector<FilePath> overlays;
    int arc = 0;
    std::vector<HString> tags;
    std::string chapterListIdentifier;
    std::vector<std::string> missionsLockingChapter;  // Localised names, of one chapter's missions only.
    std::string chapterIdForMissionsLockingChapter;
    bool locked = false;
    bool visibleWithoutList = false;
    bool dummyChapter = false;
    int fallbackVisibilitySecondsRelativeToParentStart = 0;
    int fallbackVisibilitySecondsRelativeToParentEnd = 0;
    bool isAllianceVsAlliance = false;
    std::string leaderboardGuid;  // Empty while no event is bound to the chapter.
    std::string leaderboardType;
    int playerStanding = 0;
    int playerScore = 0;
    int allianceStanding = 0;
    bool hasOffsets = false;
    int remainingMissionRewards = 0;
    int totalMissionRewards = 0;
    int completedMissions = 0;
    int totalMissions = 0;
    int64_t targetScore = 0;  // The group's target; 0: none, and the rank shows instead of the group score.
    std::string targetScoreString;
    std::string totalScoreString;
    bool showAlliance = false;
    int numPlayers = -1;  // -1: none to show.
    DateTime startTime;
    DateTime endTime;
    DateTime shieldExpirationTime;
    bool hasJoined = false;
    bool expired = false;
    // Of ended events only.
    int totalPlayers = 0;
    int allianceScore = 0;
    int totalAlliances = 0;
    bool receivedPlacementReward = false;
};

// How a chapter looks in the older per-chapter layout of the main menu.
struct MainMenuChapterData {
    MainMenuChapterData() = default;
    explicit MainMenuChapterData(const Chapter& chapter);

    std::string chapterId;
    std::string nameLocToken;
    SpriteReference chapterTexturePath;
    ChapterTitleBackgroundType titleBackgroundType = ChapterTitleBackgroundType::None;
    std::string seasonId;
    std::vector<FilePath> overlays;
    int arc = 0;
    std::vector<HString> tags;
    std::optional<SpriteReference> enabledOverlayTexturePath;
    std::optional<SpriteReference> disabledOverlayTexturePath;
    std::optional<SpriteReference> additionalOverlayTexturePath;
};

// The live state of a chapter in the older per-chapter layout.
struct MainMenuActiveChapterData {
    // The empty form: no ranks and no participants.
    MainMenuActiveChapterData() = default;
    MainMenuActiveChapterData(const Chapter& chapter, DateTime now);

    // The chapter of the nearest ancestor event that names one, else empty.
    static std::string TryFindParentChapterId(const Leaderboard& leaderboard);

    std::string parentChapterId;
    std::string leaderboardGuid;
    bool hasOffsets = false;
    int remainingMissionRewards = 0;
    int totalMissionRewards = 0;
    int completedMissions = 0;
    int totalMissions = 0;
    std::string leaderboardType;
    int playerStanding = -1;
    int playerScore = -1;
    int64_t targetScore = 0;  // The group's target; 0: none, and the rank shows instead of the group score.
    std::string targetScoreString;
    std::string totalScoreString;
    bool showAlliance = false;
    int allianceStanding = -1;
    int numPlayers = -1;
    DateTime startTime;
    DateTime endTime;
    DateTime shieldExpirationTime;
    bool hasJoined = false;
};

// An ended event in the older per-chapter layout.
struct MainMenuExpiredChapterData {
    MainMenuExpiredChapterData() = default;
    explicit MainMenuExpiredChapterData(const EventsManager::ExpiredLeaderboardInfo& info);

    std::string parentChapterId;
    std::string leaderboardGuid;
    int playerStanding = 0;
    int playerScore = 0;
    int totalPlayers = 0;
    int allianceStanding = 0;
    int allianceScore = 0;
    int totalAlliances = 0;
    std::string leaderboardType;
    bool receivedPlacementReward = false;
};

}  // namespace tsr
