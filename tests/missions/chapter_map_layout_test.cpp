#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/window_manager.h"
#include "content/records/kelm_feature.h"
#include "core/clips/simple_animator.h"
#include "engine/device/device.h"
#include "engine/host/script.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/rectangles.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/shape.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "screens/missions/map/metagame_map.h"
#include "screens/missions/map/mission_pin.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// Every pin of each chapter's map, in both layouts: each can be seen and touched between the top bar and the
// navigation bar, and in landscape, where the map does not scroll, each lies on the screen, and the land fills it.
class ChapterMapLayout : public testing::TestWithParam<WindowMode> {
protected:
    static void ShowTheMap(TestGame& game, int layout) {
        if (static_cast<WindowMode>(layout) == WindowMode::Landscape) {
            Device::Get().platform = PlatformKind::Desktop;
            Camera::Main().SetScreenSize({960, 540});
        }
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        // A new player goes from the menu into the first story; the map is opened from there once the menu is gone,
        // so that the menu does not go on to the player's chapter meanwhile.
        ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == "PreBattleDialogue"; }, 10));
        CurrentPlayer().UnlockFeature(KelmFeature::Campaign);
        CurrentPlayer().SetOldFTUEFinished(true);
        CurrentPlayer().SetChapterName("C1");
        game.GoTo("GameScreens", "MetagameMap");
        game.RunFor(1);
    }

    void SetUp() override { ASSERT_EQ(WindowManager::Mode().Value(), GetParam()); }

    // Of a node of the map's window.
    static Rect RectOf(std::string_view name) {
        const Transform& window = Deref(TestUI::Find("UIMetagameMap")).GetTransform();
        return (name.empty() ? window : Deref(window.FindDescendant(name))).WorldRect();
    }

    // The chapter's map, shown as a developer opens a chapter, whether or not the player has reached it, with an
    // open pin at each of its places; the places, in pin order.
    static std::vector<Vec2> ShowWithAPinAtEachPlace(MetagameMap& map, const std::string& chapterId,
                                                     const Chapter& chapter, bool lentHeroes = false) {
        MissionManager::ChapterForceID = chapterId;
        map.ShowChapterMap(chapterId, chapter.GetMapID(), std::nullopt, false, {});
        MissionManager::ChapterForceID.clear();
        map.ResetMissionInfo(chapterId);
        const std::vector<Vec2> pins = chapter.GetPinLocations();
        for (int i = 0; i < static_cast<int>(pins.size()); ++i) {
            map.SetMissionLocation(i, pins[static_cast<size_t>(i)].x, pins[static_cast<size_t>(i)].y);
            map.SetMissionInfo(HString("Pin" + std::to_string(i)), i, i, "Pin", "", "", 1, 0, true, lentHeroes, false,
                               false, "", false, false, "", false, false, false, false, false, false, 0, true, 0, 0,
                               false, false, false, UnplayablePinDisplayOverride::Default, 0, false, 0, 0,
                               SpriteReference(), false, HString());
        }
        return pins;
    }

    TestGame game{{.story = true, .setUp = ShowTheMap, .setUpArgument = static_cast<int>(GetParam())}};
};

TEST_P(ChapterMapLayout, EveryPinStandsClearOfTheBars) {
    MetagameMap& map = Deref(MetagameMap::FrontEnd());
    const MissionManager& missions = Deref(MissionManager::GetInstance());
    const struct {
        const char* chapterId;
        bool event;
    } maps[] = {{"C1", false}, {"C2", false}, {"E1_Tidefair", true}, {"V1_IronRing", true}};
    for (const auto& [chapterId, event] : maps) {
        SCOPED_TRACE(chapterId);
        const Chapter& chapter = Deref(missions.GetChapter(chapterId));
        const std::vector<Vec2> pins = ShowWithAPinAtEachPlace(map, chapterId, chapter);
        // An event's score target and countdown show over its land: they too must leave the pins clear.
        const Transform& window = Deref(TestUI::Find("UIMetagameMap")).GetTransform();
        for (const char* banner : {"mcScoreTargetProgress", "mcScoreTargetRoundBG", "mcEventCountdown"}) {
            Deref(window.FindDescendant(banner)).Object().SetActive(event);
        }
        game.RunFor(1);
        const Rect screen = RectOf("");
        const Rect topBar = RectOf("topBar");
        const Rect navBar = RectOf("navBar");
        for (int i = 0; i < static_cast<int>(pins.size()); ++i) {
            SCOPED_TRACE(i);
            const MissionPin& pin = *Deref(map.GetMissionPinHolder(i)).normalPin;
            ASSERT_TRUE(pin.Object().ActiveInHierarchy());
            const Rect rect = pin.GetTransform().WorldRect();
            EXPECT_FALSE(rect.Overlaps(navBar)) << "under the navigation bar";
            EXPECT_FALSE(rect.Overlaps(topBar)) << "under the top bar";
            for (const char* banner : {"mcScoreTargetProgress", "mcScoreTargetRoundBG", "mcEventCountdown"}) {
                EXPECT_FALSE(event && rect.Overlaps(RectOf(banner))) << "under " << banner;
            }
            EXPECT_GE(rect.Min().y, screen.Min().y);
            EXPECT_LE(rect.Max().y, screen.Max().y);
            if (GetParam() == WindowMode::Landscape) {
                EXPECT_GE(rect.Min().x, screen.Min().x);
                EXPECT_LE(rect.Max().x, screen.Max().x);
            }
        }
        const Transform& shown =
            Deref(Deref(TestUI::Find("UIMetagameMap")).GetTransform().FindDescendant("chapter_" + chapter.GetMapID()));
        const Rect land = Deref(shown.FindDescendant("mcMapImageContainer")).WorldRect();
        EXPECT_GE(land.Max().y, topBar.Min().y) << "the land runs up to the top bar";
        EXPECT_LE(land.Min().y, screen.Min().y) << "and down to the foot of the screen, under the navigation bar";
        if (GetParam() == WindowMode::Landscape) {
            EXPECT_LE(land.Min().x, screen.Min().x) << "the land fills the width";
            EXPECT_GE(land.Max().x, screen.Max().x);
        }
    }
}

// The XP flag that slides in over the map after a battle leaves every pin of every chapter clear, and the chapter's
// progress, the top bar's buttons and the navigation bar.
TEST_P(ChapterMapLayout, TheXPFlagLeavesThePinsAndTheBarsClear) {
    ASSERT_NE(TestUI::Find("UIPlayerXPNotification"), nullptr);
    Deref(Deref(SceneObject::Find("notificationFlag")).GetComponent<SimpleAnimator>())
        .GotoAndPlayByLabel("PlayPreXPAnim");
    game.RunFor(0.5f);
    const Rect flag = TestUI::WorldRect("notificationFlag");
    const char* progress =
        GetParam() == WindowMode::Portrait ? "progressIndicatorPortrait" : "progressIndicatorLandscape";
    for (const char* part : {progress, "btnBack", "navBar"}) {
        EXPECT_FALSE(flag.Overlaps(RectOf(part))) << "over " << part;
    }
    MetagameMap& map = Deref(MetagameMap::FrontEnd());
    const MissionManager& missions = Deref(MissionManager::GetInstance());
    for (const char* chapterId : {"C1", "C2", "E1_Tidefair", "V1_IronRing"}) {
        SCOPED_TRACE(chapterId);
        const Chapter& chapter = Deref(missions.GetChapter(chapterId));
        const std::vector<Vec2> pins = ShowWithAPinAtEachPlace(map, chapterId, chapter);
        game.RunFor(0.5f);
        for (int i = 0; i < static_cast<int>(pins.size()); ++i) {
            const Rect pin = Deref(map.GetMissionPinHolder(i)).normalPin->GetTransform().WorldRect();
            EXPECT_FALSE(flag.Overlaps(pin)) << "over pin " << i;
        }
    }
}

// The store button's pictures hang behind the store button, in a frame that cuts off what reaches past it.
TEST_P(ChapterMapLayout, TheStorePictureStaysInsideTheStoreButton) {
    const Rect frame = RectOf("storeButtonArtFrame");
    const Rect store = RectOf(GetParam() == WindowMode::Portrait ? "storeButtonPortrait" : "storeButtonLandscape");
    const Rect supports =
        RectOf(GetParam() == WindowMode::Portrait ? "supportsButtonPortrait" : "supportsButtonLandscape");
    EXPECT_NEAR(frame.Min().x, store.Min().x, 2);
    EXPECT_NEAR(frame.Max().x, store.Max().x, 2);
    EXPECT_FALSE(frame.Overlaps(supports));
    // A clip cuts square, and the shade over the pictures is a box: neither may show a corner past the frame's
    // rounded ones.
    const Transform& window = Deref(TestUI::Find("UIMetagameMap")).GetTransform();
    const float radius =
        Deref(Deref(window.FindDescendant("storeButtonArtFrame")).Object().GetComponent<Shape>()).Radii().topLeft;
    ASSERT_GT(radius, 0);
    const Rect clip = RectOf("storeButtonArtClip");
    const float inset = radius * (1 - std::sqrt(0.5f));
    EXPECT_GE(clip.Min().x - frame.Min().x, inset);
    EXPECT_GE(frame.Max().x - clip.Max().x, inset);
    EXPECT_GE(clip.Min().y - frame.Min().y, inset);
    EXPECT_GE(frame.Max().y - clip.Max().y, inset);
    const Shape& shade = Deref(Deref(window.FindDescendant("storeButtonArtShade")).Object().GetComponent<Shape>());
    EXPECT_GE(shade.Radii().topLeft, radius);
    EXPECT_GE(shade.Radii().bottomRight, radius);
}

// An event's leaderboard box shows on its card, with its icons and buttons, inside the screen below the top bar and
// clear of every pin of the Tidefair's map.
TEST_P(ChapterMapLayout, AnEventsLeaderboardBoxStandsOnItsCardClearOfThePins) {
    EventsManager& events = Deref(EventsManager::GetInstance());
    ASSERT_TRUE(game.RunUntil([&] {
        const std::shared_ptr<Leaderboard> tidefair = events.GetLeaderboardInfo("tidefair-1", false);
        return tidefair && tidefair->IsValid();
    }));
    CurrentPlayer().UnlockFeature(KelmFeature::PVEEventsParticipation);
    CurrentPlayer().SetChapterName("E1_Tidefair");
    MetagameMap& map = Deref(MetagameMap::FrontEnd());
    const Chapter& chapter = Deref(Deref(MissionManager::GetInstance()).GetChapter("E1_Tidefair"));
    const std::vector<Vec2> pins = ShowWithAPinAtEachPlace(map, "E1_Tidefair", chapter);
    const std::string box =
        GetParam() == WindowMode::Portrait ? "leaderboardVertical/root" : "leaderboardHorizontal/root";
    ASSERT_TRUE(game.RunUntil([&] { return TestUI::Shows(box); }, 10)) << "the event's box never shows";
    game.RunFor(0.5f);
    const Rect card = TestUI::WorldRect(box);
    EXPECT_GE(card.Size().x, 100) << "the card has no room for what it holds";
    EXPECT_GE(card.Size().y, 100);
    const Rect button = TestUI::WorldRect(box + "/button");
    EXPECT_EQ(card.Intersection(button), button) << "the leaderboard's button stands outside its card";
    EXPECT_GE(button.Size().x, 40);
    // A player without a rank has no figures, and no caption stands without one.
    for (const char* part : {"pvpRanking", "scoreCaption", "scorePvpRatingNumber"}) {
        EXPECT_FALSE(TestUI::Shows(box + "/" + part)) << part;
    }
    // Once the player has one, each figure of the box says what it counts, at its size inside the card.
    CurrentPlayer().SetName("Wren");
    LeaderboardPlayer rank{.name = "Wren", .guid = CurrentPlayer().publicGUID, .standing = 176, .score = 100};
    events.CachePlayerRank("tidefair-1", rank);
    ASSERT_TRUE(game.RunUntil([&] { return TestUI::Shows(box + "/rankingPvpRatingNumber"); }, 3));
    EXPECT_EQ(TestUI::Text(box + "/rankingPvpRatingNumber"), "<b>176</b>");
    EXPECT_EQ(TestUI::Text(box + "/scorePvpRatingNumber"), "<b>100</b>");
    for (const char* figure : {"rankingPvpRatingNumber", "scorePvpRatingNumber"}) {
        SCOPED_TRACE(figure);
        const Transform& row = Deref(Deref(Script::VisibleNodes(box + "/" + figure).back()).GetTransform().Parent());
        int captions = 0;
        for (const Label* label : row.Object().GetComponentsInChildren<Label>()) {
            captions +=
                label->Object().ActiveInHierarchy() && label->Object().Name() != figure && !label->Text().empty();
        }
        EXPECT_EQ(captions, 1) << "a bare figure";
        TestUI::ExpectTextAtItsSizeInside(box + "/" + figure, "root");
    }
    // A score without a standing yet shows the score alone.
    events.CachePlayerRank("tidefair-1", {.name = "Wren", .guid = rank.guid, .standing = 0, .score = 40});
    ASSERT_TRUE(game.RunUntil([&] { return !TestUI::Shows(box + "/pvpRanking"); }, 3));
    EXPECT_EQ(TestUI::Text(box + "/scorePvpRatingNumber"), "<b>40</b>");
    EXPECT_TRUE(TestUI::Shows(box + "/scoreCaption"));
    const Rect screen = RectOf("");
    EXPECT_EQ(screen.Intersection(card), card) << "the card runs off the screen";
    EXPECT_FALSE(card.Overlaps(RectOf("topBar")));
    EXPECT_GE(card.Min().x - screen.Min().x, 8) << "the card touches the screen's edge";
    EXPECT_GE(screen.Max().x - card.Max().x, 8) << "the card touches the screen's edge";
    for (int i = 0; i < static_cast<int>(pins.size()); ++i) {
        const Rect pin = Deref(map.GetMissionPinHolder(i)).normalPin->GetTransform().WorldRect();
        EXPECT_FALSE(GetParam() == WindowMode::Landscape && card.Overlaps(pin)) << "over pin " << i;
    }
}

// Each chapter's map, opened on each of its pins as the pin to play: that pin stands whole in the map's view with its
// banner; a map whose pins all fit in the view shows them all; and no pin is cut by the view's edge wherever the map
// has a place, within the reach of its scrolling, that shows the pin to play whole with no pin cut (a story map's
// pins stand too close together for that on some of its places).
TEST_P(ChapterMapLayout, TheMapOpensWithThePinToPlayAndNoPinCut) {
    MetagameMap& map = Deref(MetagameMap::FrontEnd());
    const MissionManager& missions = Deref(MissionManager::GetInstance());
    const Transform& view =
        Deref(Deref(TestUI::Find("UIMetagameMap")).GetTransform().FindDescendant("oChapterMapScroller"));
    const bool scrolls = GetParam() == WindowMode::Portrait;
    for (const char* chapterId : {"C1", "C2", "E1_Tidefair", "V1_IronRing"}) {
        SCOPED_TRACE(chapterId);
        const Chapter& chapter = Deref(missions.GetChapter(chapterId));
        const std::vector<Vec2> pins = ShowWithAPinAtEachPlace(map, chapterId, chapter, true);
        game.RunFor(0.5f);
        for (int target = 0; target < static_cast<int>(pins.size()); ++target) {
            SCOPED_TRACE(target);
            map.SetScrollPosition(Deref(map.GetMissionPinHolder(target)).normalPin.Get());
            game.RunFor(0.2f);
            const Rect sight = view.LocalRect();
            const Rect land = BoundsIn(Deref(view.FindDescendant("mcMap")), view);
            std::vector<std::pair<float, float>> spans;
            for (int i = 0; i < static_cast<int>(pins.size()); ++i) {
                const MissionPin& pin = *Deref(map.GetMissionPinHolder(i)).normalPin;
                ASSERT_TRUE(Deref(pin.GetTransform().FindDescendant("mcTeamUpBanner")).Object().ActiveInHierarchy());
                const Rect rect = BoundsWithChildrenIn(pin.GetTransform(), view);
                spans.emplace_back(rect.Min().x, rect.Max().x);
            }
            // How many pins the view cuts, and whether the pin to play is whole, with the map moved so far.
            const auto look = [&](float shift) {
                int cut = 0;
                bool targetWhole = false;
                for (size_t i = 0; i < spans.size(); ++i) {
                    const float from = spans[i].first + shift, to = spans[i].second + shift;
                    const bool whole = from >= sight.Min().x && to <= sight.Max().x;
                    cut += whole || to <= sight.Min().x || from >= sight.Max().x ? 0 : 1;
                    targetWhole = targetWhole || (whole && static_cast<int>(i) == target);
                }
                return std::pair(cut, targetWhole);
            };
            const auto [cut, targetWhole] = look(0);
            EXPECT_TRUE(targetWhole) << "the pin to play is cut";
            bool cleanPlaceExists = false;
            for (float shift = sight.Max().x - land.Max().x; scrolls && shift <= sight.Min().x - land.Min().x;
                 shift += 1) {
                const auto [cutThere, wholeThere] = look(shift);
                cleanPlaceExists = cleanPlaceExists || (cutThere == 0 && wholeThere);
            }
            if (cleanPlaceExists || !scrolls) {
                EXPECT_EQ(cut, 0) << "pins cut by the view's edge";
            }
            const float least = std::ranges::min(spans).first;
            const float most = std::ranges::max(spans, {}, &std::pair<float, float>::second).second;
            if (most - least <= sight.width) {
                EXPECT_GE(least, sight.Min().x) << "the pins fit, and all show";
                EXPECT_LE(most, sight.Max().x) << "the pins fit, and all show";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ChapterMapLayout, testing::Values(WindowMode::Portrait, WindowMode::Landscape));

}  // namespace
}  // namespace tsr
