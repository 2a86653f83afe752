/*
 * Checks that a chapter's intro shows the player's name exactly as typed, by running the finished
 * markup through the same parser that labels use and comparing what remains visible.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/typography/rich_text.h"
#include "missions/chapter.h"
#include "missions/main_menu_shared_helpers.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// What a label shows of a markup text.
std::string Shown(const std::string& markup) {
    // Tags disappear in the parsing, so only visible characters are collected. Each code is cut to
    // one char, which limits this helper to ASCII texts.
    std::string shown;
    for (const StyledText::Character& character : RichText::Parse(markup, TextStyle{}).characters) {
        shown.push_back(static_cast<char>(character.code));
    }
    return shown;
}

// A chapter's own intro names the player; a name that looks like markup or like a token shows as it was typed.
TEST(ChapterIntro, ThePlayersNameGoesIntoTheIntroAsPlainText) {
    TestGame game{{.story = true}};
    ASSERT_TRUE(game.RunUntilLoaded());
    Chapter& chapter = Deref(Deref(MissionManager::GetInstance()).GetChapter("C1"));
    chapter.introPopupTitle = HString("UI_RemotePlayerData_RosterDisplay");
    chapter.introPopupBody = HString("UI_AllianceChat_VIPStreakReward");
    // The tags must survive the parser as text, and the name that looks like a token must not be
    // replaced a second time after it has been put in.
    const struct {
        const char* why;
        const char* name;
    } cases[] = {
        {"a plain name", "Ann"},
        {"a name with tags", "<b>Ann</b><size=200>"},
        {"a name like a token", "${PlayerName}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CurrentPlayer().SetName(c.name);
        std::string title, body;
        EXPECT_TRUE(MainMenuSharedHelpers::GetIntroMessageInfo("C1", title, body));
        EXPECT_EQ(Shown(title), std::string(c.name) + "'s roster");
        EXPECT_EQ(Shown(body), std::string(c.name) + " has begun a VIP streak!");
    }
    std::string title, body;
    // An unknown chapter returns false and leaves both strings untouched.
    EXPECT_FALSE(MainMenuSharedHelpers::GetIntroMessageInfo("NoSuchChapter", title, body));
    EXPECT_EQ(title + body, "");
}

}  // namespace
}  // namespace tsr
