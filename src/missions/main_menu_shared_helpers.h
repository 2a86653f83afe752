#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tsr {

class Leaderboard;
class Window;

// The chapter rules that the main menu and the chapter map share.
class MainMenuSharedHelpers {
public:
    // False when it opened a leaderboard or a join screen instead, or when the chapter was current already.
    static bool TrySelectChapter(std::string_view chapterId);
    // The team-score tutorial once, else the map's intro title and body.
    static void OnChapterSelected(std::string_view chapterId);
    // The intro of a visible chapter of the player's arc: its event's, or else its own. Both texts are markup, with the
    // player's name put in as plain text. False when it should not show.
    static bool GetIntroMessageInfo(std::string_view chapterId, std::string& title, std::string& body);
    static void SelectExpiredChapter(std::string_view leaderboardGuid);
    // The window is on top, no popup is on its way to it, the one-time download popup is not showing, and no tutorial
    // sequence holds the player.
    static bool ShouldCheckForPopupsAndTransitions(const Window& window);
    static void TryShowRateMeMessage();
    // Plain below 100,000,000, else in millions or billions.
    static std::string ConvertChapterButtonScoreValue(int64_t score);
    static bool HasBoughtIntoTournament(const Leaderboard& leaderboard);

    static inline int buildChangelist = 0;
};

}  // namespace tsr
