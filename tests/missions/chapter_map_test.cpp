#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/settings/application_settings.h"
#include "app/ui/ui_manager.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/economy_records.h"
#include "content/records/chapter_event_replay_config.h"
#include "content/records/comic_pack_records.h"
#include "content/records/currency_type.h"
#include "content/records/earned_from_data.h"
#include "content/records/kelm_feature.h"
#include "content/records/mission_replies.h"
#include "core/clips/simple_animator.h"
#include "engine/device/device.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/typography/rich_text.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/canvas_system.h"
#include "missions/chapter.h"
#include "missions/mission.h"
#include "missions/mission_holders.h"
#include "missions/mission_manager.h"
#include "missions/mission_task.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/missions/map/metagame_map.h"
#include "screens/missions/map/mission_pin.h"
#include "screens/missions/map/pin_information_popup.h"
#include "screens/missions/map/ui_metagame_map.h"
#include "support/scene_census.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The map of the first chapter, open on top, for a player who has agreed to the terms and left the tutorial.
class ChapterMap : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        CurrentPlayer().UnlockFeature(KelmFeature::Campaign);
        CurrentPlayer().SetOldFTUEFinished(true);
        CurrentPlayer().SetChapterName("C1");
        game.GoTo("GameScreens", "MetagameMap");
        game.AnswerConsent();
        game.TakeTriggers();
    }

    MetagameMap& Map() { return Deref(MetagameMap::FrontEnd()); }

    // A mission's record and pin, as the map's logic fills them.
    struct Entry {
        std::string id;
        bool canStart = true;
        bool completed = false;
        bool pvp = false;
        bool heroic = false;
        std::string paired;
        int eventScore = 0;
    };
    void Set(int number, int location, const Entry& entry) {
        Map().SetMissionLocation(location, 200.0f * static_cast<float>(location + 1), 300);
        Map().SetMissionInfo(HString(entry.id), number, location, entry.id, "", "", 1, 0, entry.canStart, false,
                             entry.completed, false, "", false, false, "", false, entry.pvp, false, false, false, false,
                             entry.eventScore, true, 0, 0, false, false, false, UnplayablePinDisplayOverride::Default,
                             0, false, 0, 0, SpriteReference(), entry.heroic, HString(entry.paired));
    }
    MissionPin& PinAt(int location) { return *Deref(Map().GetMissionPinHolder(location)).normalPin; }

    TestGame game{{.story = true}};
};

TEST_F(ChapterMap, ItsWindowsOpenAndCloseTwiceWithTheSameObjectsLeft) {
    const struct {
        const char* machine;
        const char* state;
    } windows[] = {
        {"GameScreens", "MetagameMap"},
        {"GameScreens", "MetagameMapIntroMessage"},
        {"Popups", "MetagameMapPinWarning"},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.state);
        std::vector<int> counts;
        for (int round = 0; round < 4; ++round) {
            game.GoTo(window.machine, window.state);
            game.RunFor(1);
            game.GoTo(window.machine, "Empty");
            game.RunFor(1);
            counts.push_back(SceneCensus());
        }
        EXPECT_EQ(counts[2], counts[3]) << counts[0] << " " << counts[1] << " " << counts[2];
    }
}

// A new chapter's records replace the old ones: no pair of the old chapter reaches a mission of the new one, and a pin
// taken back from the pool shows its new mission, not the state of its last one.
TEST_F(ChapterMap, ARefillForgetsTheOldPairsAndTheOldPinStates) {
    MetagameMap& map = Map();
    map.ResetMissionInfo("C1");
    Set(0, 0, {.id = "Normal", .paired = "Heroic"});
    Set(1, 0, {.id = "Heroic", .heroic = true, .paired = "Normal"});
    Set(2, 1, {.id = "Shut", .canStart = false});
    EXPECT_EQ(PinAt(1).missionStates.mcPinDifficulty->GetCurrentLabel(), "Lock");

    map.ResetMissionInfo("C1");
    Set(0, 0, {.id = "Alone"});
    Set(1, 1, {.id = "Open"});
    EXPECT_EQ(PinAt(1).missionStates.mcPinDifficulty->GetCurrentLabel(), "Default");
    map.SelectPin(0);
    map.OpenPIP(true);
    game.RunFor(0.5f);
    EXPECT_FALSE(game.Shows("heroicModeOffButton"));
    EXPECT_FALSE(game.Shows("heroicModeOnButton"));
}

// The first battle gives all four of its heroes and supports at once and never again, yet they counted as still to
// earn, so a player who had won the whole first chapter read "Rewards 5/9" for ever.
TEST_F(ChapterMap, EveryRewardOfTheChapterWonCountsAsEarned) {
    std::vector<Mission*> chapter;
    Deref(MissionManager::GetInstance())
        .GetMissionsMatchingCriteria(chapter, ChapterBasedMissionFilter(HString("C1"), -1, false));
    for (Mission* mission : chapter) {
        for (const ComicSetEntry& entry :
             ComicPackManager::GetValidComicSetEntries(mission->GetComicAwardTableIdentifier())) {
            mission->AddRewardedComicEntryID(entry.id);
        }
    }
    Deref(UIMetagameMap::BackEnd()).Refresh();
    EXPECT_EQ(game.Text("progressIndicatorPortrait/rewardProgressLabel"), "Rewards 9/9");
}

// A boss pin's crown says what it is, and its state's badge stood hidden, so that a fallen boss showed no tick beside
// the won battles' ticks. Unbeaten, it still shows none; beaten, it shows the tick.
TEST_F(ChapterMap, AFallenBossBearsTheTickOfABattleWon) {
    MetagameMap& map = Map();
    for (const bool beaten : {false, true}) {
        SCOPED_TRACE(beaten);
        map.ResetMissionInfo("C1");
        Set(0, 1, {.id = "Boss", .completed = beaten});
        PinAt(1).bossPin(true);
        game.RunFor(0.2f);
        EXPECT_TRUE(game.Shows("mcMissionPin1/mcBossBanner"));
        EXPECT_EQ(game.Shows("mcMissionPin1/checkGlyph"), beaten);
        EXPECT_FALSE(game.Shows("mcMissionPin1/lockGlyph"));
    }
}

// The map went back to where the player had left it, and a pin that a win had just opened could sit off the screen.
// The map goes to a pin opened since the chapter was last shown; with nothing new it keeps the player's place.
TEST_F(ChapterMap, APinOpenedSinceTheLastShowingIsBroughtOnScreen) {
    MetagameMap& map = Map();
    const std::string mapId = Deref(Deref(MissionManager::GetInstance()).GetChapter("C1")).GetMapID();
    const Vec2 farAway{-4000, -4000};
    const Rect screen = TestUI::WorldRect("UIMetagameMap");
    const auto show = [&](bool secondOpen) {
        map.ResetMissionInfo("C1");
        // Won, the first pin is no new one: on the first showing nothing has opened since the map was last shown.
        Set(0, 0, {.id = "First", .completed = true});
        Set(1, 3, {.id = "Second", .canStart = secondOpen});
        // Shown as the logic shows it, but with these records alone.
        MissionManager::ChapterForceID = "C1";
        map.ShowChapterMap("C1", mapId, farAway, false, SpriteReference());
        MissionManager::ChapterForceID.clear();
    };
    const auto onScreen = [&](int location) {
        const Vec3 where = PinAt(location).GetTransform().Position();
        return screen.Contains(Vec2(where.x, where.y));
    };
    show(false);
    EXPECT_FALSE(onScreen(3)) << "the player's place is kept on a first showing";
    show(true);
    EXPECT_TRUE(onScreen(3)) << "the pin that opened is off the screen";
    show(true);
    EXPECT_FALSE(onScreen(3)) << "with nothing new the player's place is kept";
}

// Faded out, a pin's closed popup still stood over the map and took the touches meant for the pins under it.
TEST_F(ChapterMap, AClosedPinPopupLeavesItsTouchesToThePinsBelow) {
    MetagameMap& map = Map();
    map.ResetMissionInfo("C1");
    Set(0, 0, {.id = "First"});
    Set(1, 1, {.id = "Second"});
    const auto hitAtPin = [&](int location) {
        const Vec3 where = PinAt(location).GetTransform().Position();
        return CanvasSystem::TopHitAt(Camera::Main().WorldToScreenPoint(Vec2(where.x, where.y))).object;
    };
    const Transform& popup = Deref(SceneObject::Find("pinInformation")).GetTransform();
    map.SelectPin(1);
    map.OpenPIP(true);
    game.RunFor(0.5f);
    const SceneObject* underOpen = hitAtPin(0);
    ASSERT_TRUE(underOpen && underOpen->GetTransform().IsChildOf(&popup)) << "the open popup lets touches through";
    map.ClosePIP();
    game.RunFor(1);
    const SceneObject* underClosed = hitAtPin(0);
    EXPECT_TRUE(underClosed && underClosed->GetTransform().IsChildOf(&PinAt(0).GetTransform()))
        << (underClosed ? underClosed->Path() : std::string("nothing"));
    map.SelectPin(0);
    map.OpenPIP(true);
    game.RunFor(0.5f);
    const SceneObject* reopened = hitAtPin(0);
    EXPECT_TRUE(reopened && reopened->GetTransform().IsChildOf(&popup)) << "the popup opened again takes its touches";
}

// A chapter that opens while the map stands, as a versus run's does when the events come after the map, leaves the map
// where it stands at the next refresh, which a shield bought or a reward asks for: the notice of the new chapter waits
// for the map's next load, which takes the player to the choice of chapters.
TEST_F(ChapterMap, AChapterOpenedWhileTheMapStandsLeavesTheMapWhereItStands) {
    ASSERT_TRUE(game.RunUntil([] { return UIManager::GetInstance()->IsSettled(); }, 10));
    game.RunFor(1);
    PlayerData& player = CurrentPlayer();
    player.SetOpenedChapterOne(true);
    (void)player.UnlockedNewChapter();
    std::erase(player.unlockedChapters, "C1");
    player.AddUnlockedChapter("C1");
    game.TakeTriggers();
    GameStateData::GetInstance()->metagameMapForceRefresh = true;
    game.RunFor(2);
    EXPECT_EQ(game.TakeTriggers().find("MainMenu"), std::string::npos);
    EXPECT_EQ(game.State("GameScreens"), "MetagameMap");
    EXPECT_EQ(player.GetChapterName(), "C1");
    EXPECT_FALSE(GameStateData::GetInstance()->metagameMapForceRefresh) << "refreshed";
    EXPECT_TRUE(player.UnlockedNewChapter()) << "kept for the next load";
}

TEST(ChapterMapSupportCover, RanksCountFromOneAndOthersTakeTheFirst) {
    const struct {
        size_t count;
        int rank;
        std::optional<size_t> shown;
    } cases[] = {
        {3, 1, 0}, {3, 3, 2}, {3, 0, 0}, {3, 4, 0}, {3, -2, 0}, {0, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " supports, rank " << c.rank);
        EXPECT_EQ(UIMetagameMap::SupportCoverIndex(c.count, c.rank), c.shown);
    }
}

// The last cooldown to end takes its text off the pin, although no other cooldown runs then.
TEST_F(ChapterMap, APinLosesItsCooldownWhenTheLastOneEnds) {
    MissionManager& missions = Deref(MissionManager::GetInstance());
    const std::vector<Mission*>& visible = missions.GetVisibleMissions();
    ASSERT_FALSE(visible.empty());
    const int location = visible.front()->GetVisibleLocation();
    MissionCooldown cooldown;
    cooldown.mission = visible.front()->GetCooldownGroup();
    cooldown.expiresAt = GameClient::GetCurrentServerTime().AddSeconds(3600);
    missions.ResetMissionCooldowns({cooldown});
    game.RunFor(0.5f);
    EXPECT_FALSE(Deref(Map().GetMissionPinHolder(location)).normalPin->sCooldownTime.empty());

    missions.ResetMissionCooldowns({});
    game.RunFor(0.5f);
    EXPECT_EQ(Deref(Map().GetMissionPinHolder(location)).normalPin->sCooldownTime, "");
}

// The recharge timer fits seven characters; a longer time hides it. Characters are counted as the text shows them.
TEST_F(ChapterMap, ARechargeTimeLongerThanSevenCharactersHidesTheTimer) {
    MetagameMap& map = Map();
    map.ResetMissionInfo("C1");
    Set(0, 0, {.id = "Points", .eventScore = 40});
    map.SelectPin(0);
    map.OpenPIP(true);
    map.UpdateMissionPoints(0, 40);
    game.RunFor(0.5f);
    ASSERT_TRUE(game.Shows("eventScore"));
    const struct {
        const char* text;
        bool shown;
    } cases[] = {
        {"59 мин", true},  // 6 characters in 10 bytes
        {"1:02:03", true},
        {"01:02:03", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        map.UpdateDimReturnsScale(0, 0.5f, true);
        map.UpdateDimReturnsRechargeTime(0, c.text);
        EXPECT_EQ(game.Shows("scoreRechargeFillBar"), c.shown);
    }
}

// A name that another player chose is shown as it was typed, never read as markup.
TEST_F(ChapterMap, AnOpponentsNameIsShownAsTyped) {
    MetagameMap& map = Map();
    map.ResetMissionInfo("C1");
    Set(0, 0, {.id = "Versus", .pvp = true});
    map.SetMissionPVPInfo(0, 1000, -10, 20, false, false, "guid-1", "<b>Bob</b>", "guid-2", "<color=red>Ours", "Member",
                          true);
    map.SelectMission(0);
    game.RunFor(0.2f);
    std::string shown;
    for (const StyledText::Character& character :
         RichText::Parse(game.Text("mcRemotePlayerVersusPlayerDetailsPlayerNameTxtLabel"), TextStyle{}).characters) {
        shown.push_back(static_cast<char>(character.code));
    }
    EXPECT_EQ(shown, "<b>Bob</b>");
}

TEST_F(ChapterMap, TheFeedbackFormOpensOnlyAWebPage) {
    GameMainSettings& settings = GameMain::settings();
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://tessoran.example/feedback", true},
        {"file:///etc/passwd", false},
        {"tsr_internal://transitions=Options", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        settings.FeedbackFormURLPC = settings.FeedbackFormURLAndroid = settings.FeedbackFormURLIOS = c.url;
        game.TakeTriggers();
        Map().OpenFeedbackForm();
        game.RunFor(0.2f);
        EXPECT_EQ(Device::Get().LastOpenedUrl() == c.url, c.opened);
        EXPECT_EQ(game.TakeTriggers(), "");
    }
}

// A confirmed replay costs what the confirmation showed and counts one replay; a player who is short is offered the
// rest and replays nothing.
TEST_F(ChapterMap, AnEventReplayIsPaidForAndCounted) {
    MissionManager& missions = Deref(MissionManager::GetInstance());
    ChapterEventReplayConfig config(0);
    config.replayCurrency = CurrencyType::HeroPoints;
    config.replayCosts = {40};
    Deref(missions.Data()).templatedEventReplayChapterConfig.Overwrite(HString::Create("TestReplay"), config);
    // The replay index is kept per event: the Tidefair's.
    Chapter& chapter = Deref(missions.GetChapter("E1_Tidefair"));
    chapter.eventReplayConfigId = HString::Create("TestReplay");
    PlayerData& player = CurrentPlayer();
    player.SetChapterName("E1_Tidefair");
    const std::string guid = chapter.GetActiveLeaderboardGuid();
    ASSERT_FALSE(guid.empty());
    GameStateData& state = Deref(GameStateData::GetInstance());
    const struct {
        const char* why;
        int64_t held;
        int64_t left;
        int replays;
        const char* trigger;
    } cases[] = {
        {"enough to pay", 100, 60, 1, ""},
        {"short of it", 25, 25, 0, "OneItemCurrencyPurchase"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Paying refreshes the map, which leaves an event that the player has not joined: it opens again on the story.
        player.SetChapterName("C1");
        game.GoTo("GameScreens", "MetagameMap");
        game.RunFor(0.5f);
        player.SetChapterName("E1_Tidefair");
        const int before = player.GetLeaderboardEventReplayIndex(guid);
        player.GrantCurrency(CurrencyType::HeroPoints, c.held - player.GetCurrency(CurrencyType::HeroPoints),
                             PlayerData::CurrencyGrantParameters{});
        Map().OnEventReplayButton();
        // The ring toss's prize comic is still to be won.
        EXPECT_EQ(state.confirmationPopupStringSubstitution, "UI_EventReplay_NotMaxed_Confirmation");
        // The player confirms in the popup, whose answer the map reads once it closes.
        game.RunFor(0.5f);
        game.TakeTriggers();
        game.Click("currencyConfirmButton");
        game.RunFor(0.5f);
        EXPECT_EQ(player.GetCurrency(CurrencyType::HeroPoints), c.left);
        EXPECT_EQ(player.GetLeaderboardEventReplayIndex(guid) - before, c.replays);
        EXPECT_NE(game.TakeTriggers().find(c.trigger), std::string::npos);
        game.GoTo("InterstitialIAP", "Empty");
    }
}

// A comic awarded while the map is open shows on its page over the map, which stays beneath; recruiting its hero, or
// leaving the page, comes back to the map.
TEST_F(ChapterMap, AComicAwardedOverTheMapShowsOnItsPageAndComesBackToTheMap) {
    game.RunFor(1);
    ASSERT_TRUE(
        Deref(ComicPackManager::GetInstance()).QueueComicReward("Vesper", EarnedFromData(EarnedFrom::VipReward)));
    // As a queued award tells the screens.
    Deref(GameStateData::GetInstance()).UICheckForAwardedComics = true;
    ASSERT_TRUE(game.RunUntilShown("UIComicInfo", 5)) << game.State("GameScreens");
    game.RunFor(1);
    EXPECT_EQ(game.State("GameScreens"), "MetagameMapAwardedComicInfo");
    EXPECT_TRUE(TestUI::Find("UIMetagameMap")) << "the map stays beneath the page";
    EXPECT_EQ(TestUI::Text("UIComicInfo/txtRecruitCoverTitle"), "Vesper");

    game.Click("UIComicInfo/btnRecruit");
    ASSERT_TRUE(game.RunUntilShown("UIUnlockNotification/btnContinue", 5)) << game.State("GameScreens");
    game.RunFor(1);
    game.Click("UIUnlockNotification/btnContinue");
    ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == "MetagameMap"; }, 5))
        << game.State("GameScreens");
    game.RunFor(1);
    EXPECT_FALSE(TestUI::Find("UIComicInfo"));
    EXPECT_TRUE(TestUI::CanTap("btnBack")) << "the map takes touches again";
}

// Back pressed in the frame in which an awarded comic's page is asked for, before it has come over the map, leaves the
// page to come and the map beneath it: the map sends no "MainMenu" that the page's state does not take.
TEST_F(ChapterMap, BackAsAnAwardedComicIsAskedForLeavesTheMapUnderItsPage) {
    game.RunFor(1);
    ASSERT_TRUE(
        Deref(ComicPackManager::GetInstance()).QueueComicReward("Vesper", EarnedFromData(EarnedFrom::VipReward)));
    Deref(GameStateData::GetInstance()).UICheckForAwardedComics = true;
    ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == "MetagameMapAwardedComicInfo"; }, 5));
    CheckedCast<MetagameMap>(TestUI::Find("UIMetagameMap")).OnBindingDown("UI.Cancel");
    ASSERT_TRUE(game.RunUntilShown("UIComicInfo", 5)) << game.State("GameScreens");
    game.RunFor(1);
    EXPECT_EQ(game.State("GameScreens"), "MetagameMapAwardedComicInfo");
    EXPECT_FALSE(CurrentPlayer().GetChapterName().empty()) << "the map has not left its chapter";
}

// The page's arrow shows the awarded comic's hero over the page, and Back returns to the page, still to be recruited.
TEST_F(ChapterMap, TheHeroOfAComicAwardedOverTheMapShowsOverItsPageAndBackReturnsThere) {
    game.RunFor(1);
    ASSERT_TRUE(
        Deref(ComicPackManager::GetInstance()).QueueComicReward("Vesper", EarnedFromData(EarnedFrom::VipReward)));
    Deref(GameStateData::GetInstance()).UICheckForAwardedComics = true;
    ASSERT_TRUE(game.RunUntilShown("UIComicInfo", 5)) << game.State("GameScreens");
    game.RunFor(1);
    game.TakeTriggers();
    game.Click("UIComicInfo/btnPageRight");
    ASSERT_TRUE(game.RunUntilShown("UICharacterInfo", 5)) << game.State("GameScreens") << game.TakeTriggers();
    game.RunFor(1);
    EXPECT_EQ(game.State("GameScreens"), "MetagameMapAwardedCharacterInfo");
    EXPECT_FALSE(TestUI::Text("UICharacterInfo/txtSubtitleV").empty()) << "the hero shows, rather than going back";
    game.Click("UICharacterInfo/btnBack");
    ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == "MetagameMapAwardedComicInfo"; }, 5))
        << game.State("GameScreens");
    game.RunFor(1);
    EXPECT_EQ(TestUI::Text("UIComicInfo/txtRecruitCoverTitle"), "Vesper") << "the comic left for its hero";
    EXPECT_TRUE(TestUI::CanTap("UIComicInfo/btnRecruit")) << "the page takes touches again";
    EXPECT_TRUE(TestUI::Shows("UIComicInfo/btnPageRight")) << "and its arrow, which leads to the hero again";
}

TEST(PinInformationPages, AMoveWithNoPagesCountedOrNoSlideTimeEnds) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    SceneObject& root = SceneObject::Create("popup");
    PinInformationPopup& popup = root.AddComponent<PinInformationPopup>();
    for (int i = 0; i < 3; ++i) {
        popup.pages.emplace_back(&SceneObject::Create("page" + std::to_string(i), &root.GetTransform()));
    }
    popup.activePageCount = 0;
    popup.MoveByPages(1);
    EXPECT_EQ(popup.currPageIndex, 0) << "with no page counted there is nowhere to go";

    popup.activePageCount = 3;
    popup.pageSlideDuration = 0;
    popup.MoveByPages(-1);
    game.RunFor(0.1f);
    EXPECT_EQ(popup.currPageIndex, 2);
    EXPECT_FALSE(popup.pageSliding());
    EXPECT_FALSE(popup.pages[0]->ActiveSelf());
    EXPECT_TRUE(popup.pages[2]->ActiveSelf());
    Destroy(&root);
}

}  // namespace
}  // namespace tsr
