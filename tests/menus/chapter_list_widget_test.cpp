#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/sort.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "missions/main_menu_list_chapter_data.h"
#include "screens/menus/main_menu/chapter_list_widget.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

using State = ChapterListWidget::EngagementState;

const DateTime kNow = DateTime(2030, 6, 1, 12, 0, 0);

std::shared_ptr<MainMenuListChapterData> Entry(std::string id) {
    auto entry = std::make_shared<MainMenuListChapterData>();
    entry->chapterId = std::move(id);
    return entry;
}

class ChapterList : public testing::Test {
protected:
    ChapterListWidget& Widget(std::vector<std::shared_ptr<MainMenuListChapterData>> entries) {
        ChapterListWidget& widget = SceneObject::Create("list").AddComponent<ChapterListWidget>();
        for (const auto& entry : entries) {
            widget.AddChapter(entry);
        }
        return widget;
    }

    // The list's template showing that chapter alone.
    SceneObject& Shown(const std::shared_ptr<MainMenuListChapterData>& entry) {
        SceneObject& root = Templates::Instantiate("menus/chapter_list", &ui.Root());
        ChapterListWidget& widget = Deref(root.GetComponent<ChapterListWidget>());
        widget.AddChapter(entry);
        widget.DoneAddingChapters();
        ui.Step();
        return root;
    }

    TestUI ui;
};

// The state of a chapter comes from its own times, then from the event around it, then from its locks. No chapter
// here is known to a mission manager, so one with nothing in its way is not valid.
TEST_F(ChapterList, EachChapterGetsTheStateOfWhatKeepsItShut) {
    const auto event = Entry("event");
    event->startTime = kNow.AddSeconds(-3600);
    event->endTime = kNow.AddSeconds(86400);
    const auto make = [&](auto change) {
        auto entry = Entry("child");
        change(*entry);
        return entry;
    };
    const struct {
        const char* why;
        std::shared_ptr<MainMenuListChapterData> entry;
        State state;
    } cases[] = {
        {"not started, no event around it", make([](MainMenuListChapterData& e) { e.startTime = kNow.AddSeconds(60); }),
         State::EventIsComingSoon},
        {"its event not joined", make([](MainMenuListChapterData& e) { e.furthestAncestorChapterId = "event"; }),
         State::EventIsJoinableButNeedsToBeJoined},
        {"ended", make([](MainMenuListChapterData& e) { e.endTime = kNow.AddSeconds(-1); }), State::ChapterIsExpired},
        {"locked by its flag", make([](MainMenuListChapterData& e) { e.locked = true; }),
         State::ChapterIsVisFlagLocked},
        {"locked by missions", make([](MainMenuListChapterData& e) { e.missionsLockingChapter = {"A"}; }),
         State::ChapterIsMissionLocked},
        {"locked by both", make([](MainMenuListChapterData& e) {
             e.locked = true;
             e.missionsLockingChapter = {"A"};
         }),
         State::ChapterIsVisFlagLockedAndMissionLocked},
        {"every mission done", make([](MainMenuListChapterData& e) { e.completedMissions = e.totalMissions = 3; }),
         State::ChapterIsEnterableButMissionsCannotBeReplayed},
        {"nothing in its way, unknown", make([](MainMenuListChapterData&) {}), State::ChapterIsNotValid},
        {"an alliance war", make([](MainMenuListChapterData& e) {
             e.isAllianceVsAlliance = true;
             e.expired = true;
         }),
         State::ChapterIsEnterable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ChapterListWidget& widget = Widget({c.entry, event});
        EXPECT_EQ(widget.GetChapterEngagementState(0, kNow).state, c.state);
    }
}

// A chapter without times of its own takes them from its event's start and its two offsets, only when both are set;
// an event that ended before the chapter's own start is not its event.
TEST_F(ChapterList, AChildTakesItsTimesFromItsEvent) {
    const auto event = Entry("event");
    event->startTime = kNow.AddSeconds(3600);
    event->endTime = kNow.AddSeconds(7200);
    const auto child = Entry("child");
    child->furthestAncestorChapterId = "event";
    child->fallbackVisibilitySecondsRelativeToParentStart = 60;
    child->fallbackVisibilitySecondsRelativeToParentEnd = 120;
    ChapterListWidget& widget = Widget({child, event});
    EXPECT_EQ(widget.GetStartTime(0), kNow.AddSeconds(3660));
    EXPECT_EQ(widget.GetEndTime(0), kNow.AddSeconds(3720));
    const ChapterListWidget::Engagement soon = widget.GetChapterEngagementState(0, kNow);
    EXPECT_EQ(soon.state, State::EventIsComingSoon);
    EXPECT_EQ(soon.first, event->startTime);

    child->fallbackVisibilitySecondsRelativeToParentEnd = 0;
    EXPECT_EQ(widget.GetStartTime(0), DateTime());
    EXPECT_EQ(widget.GetEndTime(0), DateTime());

    child->startTime = kNow.AddSeconds(9000);
    EXPECT_EQ(widget.GetParent(0), nullptr);
}

// The list must notice the next moment that some chapter's state changes: the earliest start or end still to come,
// not the zero time, nor one already past.
TEST_F(ChapterList, TheNextChangeIsTheEarliestTimeStillToCome) {
    const auto ended = Entry("ended");
    ended->startTime = kNow.AddSeconds(-7200);
    ended->endTime = kNow.AddSeconds(-3600);
    const auto running = Entry("running");
    running->startTime = kNow.AddSeconds(-60);
    running->endTime = kNow.AddSeconds(5000);
    const auto soon = Entry("soon");
    soon->startTime = kNow.AddSeconds(1800);
    const auto timeless = Entry("timeless");
    ChapterListWidget& widget = Widget({ended, running, soon, timeless});
    widget.RecordChapterStates(kNow);
    EXPECT_EQ(widget.NextTimeAnyChapterStateWillChange(), kNow.AddSeconds(1800));
    EXPECT_EQ(widget.ChapterStates(), (std::vector<State>{State::ChapterIsExpired, State::ChapterIsNotValid,
                                                          State::EventIsComingSoon, State::ChapterIsNotValid}));

    ChapterListWidget& still = Widget({ended, timeless});
    still.RecordChapterStates(kNow);
    EXPECT_EQ(still.NextTimeAnyChapterStateWillChange(), DateTime());
}

// The groups' order is a proper one: a group never goes before itself, and groups that tie keep the order they came in.
TEST_F(ChapterList, GroupsSortByTheirIndexAndTiesKeepTheirOrder) {
    const auto group = [](std::string id, int index) {
        ChapterListWidget::Item item;
        item.chapterData.push_back(Entry(std::move(id)));
        item.chapterData.back()->indexInGameData = index;
        return item;
    };
    std::vector<ChapterListWidget::Item> groups{group("c", 2), group("a", 1), {}, group("b", 1), group("d", 0)};
    for (const auto& item : groups) {
        EXPECT_FALSE(ChapterListWidget::Compare(item, item));
    }
    StableSort(groups, &ChapterListWidget::Compare);
    std::vector<std::string> order;
    for (const auto& item : groups) {
        order.push_back(item.chapterData.empty() ? "-" : item.chapterData[0]->chapterId);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"d", "a", "b", "c", "-"}));
}

// An ended event shows what the player and the alliance placed: one line for one standing, both for two, and a rank of
// 0 reads as none. Nothing of it shows for a chapter that runs on.
TEST_F(ChapterList, AnEndedEventShowsItsPlacesAndScores) {
    const auto ended = [](int player, int alliance, int players = 90) {
        auto entry = Entry("ended");
        entry->expired = true;
        entry->leaderboardGuid = "lb";
        entry->leaderboardType = "Event";
        entry->showAlliance = true;
        entry->playerStanding = player;
        entry->playerScore = 4200;
        entry->allianceStanding = alliance;
        entry->allianceScore = 777;
        entry->totalPlayers = players;
        return entry;
    };
    const struct {
        const char* why;
        std::shared_ptr<MainMenuListChapterData> entry;
        bool results;
        const char* resultsText;
        const char* playerText;
        const char* progress;
        const char* allianceRank;
        bool allianceScore;
    } cases[] = {
        {"the player alone", ended(3, 0), true, "You placed 3 of 90", "", "Score 4,200", "Alliance rank -", false},
        {"the alliance alone", ended(0, 5), true, "Your alliance placed 5", "", "Alliance score 777", "Alliance rank 5",
         false},
        {"both", ended(3, 5), true, "", "You placed 3 of 90", "Score 4,200", "Alliance rank 5", true},
        {"neither", ended(0, 0), false, "", "", "", "Alliance rank -", false},
        // Standings of four digits and more read grouped, as the language writes numbers.
        {"four digits", ended(1234, 1500, 56789), true, "", "You placed 1,234 of 56,789", "Score 4,200",
         "Alliance rank 1,500", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SceneObject& root = Shown(c.entry);
        EXPECT_EQ(TestUI::Shows("postEventResults"), c.results);
        if (c.results) {
            EXPECT_EQ(TestUI::Shows("resultsTxt"), *c.resultsText != 0);
            EXPECT_EQ(TestUI::Shows("playerTxt"), *c.playerText != 0);
            EXPECT_EQ(TestUI::Shows("allianceTxt"), *c.playerText != 0);
            EXPECT_TRUE(TestUI::Shows("prizesPendingTxt"));
        }
        if (*c.resultsText) {
            EXPECT_EQ(TestUI::Text("resultsTxt"), c.resultsText);
        }
        if (*c.playerText) {
            EXPECT_EQ(TestUI::Text("playerTxt"), c.playerText);
        }
        EXPECT_TRUE(TestUI::Shows("genericProgress"));
        if (*c.progress) {
            EXPECT_EQ(TestUI::Text("genericProgress"), c.progress);
        }
        EXPECT_EQ(TestUI::Text("allianceRank"), c.allianceRank);
        EXPECT_EQ(TestUI::Shows("allianceScore"), c.allianceScore);
        EXPECT_FALSE(TestUI::Shows("rewardsEarned")) << "an event counts no rewards";
        Destroy(&root);
        ui.Step();
    }
}

// The cover of a chapter that cannot be played as usual says why, in words of the language's texts.
TEST_F(ChapterList, AShutChapterSaysWhyOnItsCover) {
    const auto make = [](auto change) {
        auto entry = Entry("shut");
        change(*entry);
        return entry;
    };
    const struct {
        const char* why;
        std::shared_ptr<MainMenuListChapterData> entry;
        const char* message;
    } cases[] = {
        {"ended", make([](MainMenuListChapterData& e) {
             e.expired = true;
             e.leaderboardGuid = "lb";
         }),
         "This event has ended"},
        {"locked by its flag", make([](MainMenuListChapterData& e) { e.locked = true; }), "Locked"},
        {"locked by missions", make([](MainMenuListChapterData& e) { e.missionsLockingChapter = {"Ash", "Ember"}; }),
         "Win these battles to open it:\nAsh\nEmber"},
        {"every mission done", make([](MainMenuListChapterData& e) { e.completedMissions = e.totalMissions = 3; }),
         "Every battle won"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SceneObject& root = Shown(c.entry);
        EXPECT_EQ(TestUI::Text("txtEngagementMessage"), c.message);
        Destroy(&root);
        ui.Step();
    }
}

}  // namespace
}  // namespace tsr
