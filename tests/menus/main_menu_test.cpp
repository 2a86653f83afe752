#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/common/kelm_utilities.h"
#include "app/settings/global_cache_manager.h"
#include "app/settings/main_menu_settings_data.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_content_records.h"
#include "content/records/earned_from_data.h"
#include "content/records/kelm_feature.h"
#include "content/server_time.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/time/date_time_extension.h"
#include "engine/base/sort.h"
#include "engine/device/device.h"
#include "engine/host/script.h"
#include "engine/json/serializer.h"
#include "engine/templates/templates.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "missions/chapter.h"
#include "missions/main_menu_list_chapter_data.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "net/replies/activity_result.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/character/ui_character_info.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/menus/main_menu/chapter_cover.h"
#include "screens/menus/main_menu/chapter_list_widget.h"
#include "screens/menus/main_menu/main_menu.h"
#include "screens/menus/main_menu/main_menu_chapter_button.h"
#include "screens/menus/main_menu/main_menu_chapter_select_container.h"
#include "screens/menus/main_menu/main_menu_featured_chapter.h"
#include "screens/menus/main_menu/main_menu_quest_tile.h"
#include "screens/menus/main_menu/main_menu_tiles_container.h"
#include "screens/menus/main_menu/ui_main_menu.h"
#include "screens/store/ui_interstitial_offer.h"
#include "store/combined/combined_store_offers.h"
#include "store/commerce/commerce_manager.h"
#include "store/store_bundle.h"
#include "support/scene_census.h"
#include "support/server_clock.h"
#include "support/test_game.h"
#include "support/test_ui.h"
#include "support/untranslated_texts.h"
#include "triggers/feature_unlock_manager.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/game_condition.h"
#include "triggers/game_condition_manager.h"

namespace tsr {
namespace {

using Bucket = MainMenuFeaturedChapter::FeaturedChapterBucket;
using Candidate = MainMenuFeaturedChapter::SortableChapterData;

Candidate ChapterCandidate(std::string id, Bucket bucket, double secondsLeft, int arrival, std::string parent = "") {
    Candidate candidate;
    candidate.chapterData = std::make_shared<MainMenuListChapterData>();
    candidate.chapterData->chapterId = std::move(id);
    candidate.chapterData->parentChapterId = std::move(parent);
    candidate.bucket = bucket;
    candidate.secondsRemaining = secondsLeft;
    candidate.indexForTieBreak = arrival;
    return candidate;
}

std::string Featured(std::vector<Candidate> candidates) {
    StableSort(candidates, &MainMenuFeaturedChapter::Precedes);
    return candidates.front().GetChapterId();
}

TEST(FeaturedChapter, RanksByBucketThenFamilyThenTimeLeft) {
    const struct {
        const char* why;
        std::vector<Candidate> candidates;
        const char* featured;
    } cases[] = {
        {"a lower bucket wins",
         {ChapterCandidate("a", Bucket::PVE_Other, 10, 0), ChapterCandidate("b", Bucket::PVE_Boss, 1000, 1)},
         "b"},
        {"half a second apart keeps the order of arrival",
         {ChapterCandidate("a", Bucket::PVE_Joined, 100.5, 0), ChapterCandidate("b", Bucket::PVE_Joined, 100, 1)},
         "a"},
        {"two seconds apart, the one ending sooner",
         {ChapterCandidate("a", Bucket::PVE_Joined, 102, 0), ChapterCandidate("b", Bucket::PVE_Joined, 100, 1)},
         "b"},
        {"among other story events, the one ending later",
         {ChapterCandidate("a", Bucket::PVE_Other, 100, 0), ChapterCandidate("b", Bucket::PVE_Other, 102, 1)},
         "b"},
        {"among other versus events, the one ending later",
         {ChapterCandidate("a", Bucket::PVP_Other, 100, 0), ChapterCandidate("b", Bucket::PVP_Other, 102, 1)},
         "b"},
        {"a sub-chapter before its parent, whatever their ends",
         {ChapterCandidate("parent", Bucket::PVE_Joined, 10, 0),
          ChapterCandidate("child", Bucket::PVE_Joined, 5000, 1, "parent")},
         "child"},
        {"no end counts as a year, the same as two years",
         {ChapterCandidate("a", Bucket::PVE_Joined, MainMenuFeaturedChapter::kMaxSecondsRemaining, 0),
          ChapterCandidate("b", Bucket::PVE_Joined, MainMenuFeaturedChapter::kMaxSecondsRemaining, 1)},
         "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Featured(c.candidates), c.featured);
    }
}

TEST(FeaturedChapter, BucketsFollowArcTagsAndProgress) {
    const auto entry = [](int arc, std::vector<std::string> tags, bool joined, int done, int total,
                          std::string parent = "") {
        MainMenuListChapterData data;
        data.chapterId = "X";
        data.arc = arc;
        for (const std::string& tag : tags) {
            data.tags.push_back(HString::Create(tag));
        }
        data.hasJoined = joined;
        data.completedMissions = done;
        data.totalMissions = total;
        data.parentChapterId = std::move(parent);
        data.visibleWithoutList = true;
        return data;
    };
    const struct {
        const char* why;
        MainMenuListChapterData data;
        Bucket bucket;
    } cases[] = {
        {"the prologue is never featured", entry(0, {}, false, 0, 3), Bucket::Ignored},
        {"a versus season, not even as an arena", entry(2, {"EventType_PVPSeasonArena"}, true, 0, 3), Bucket::Ignored},
        {"a boss event", entry(1, {"EventSubType_Boss"}, false, 0, 3), Bucket::PVE_Boss},
        {"a complete character intro takes the bucket without the suffix",
         entry(1, {"EventSubType_CharacterIntro"}, false, 3, 3), Bucket::PVE_CharacterIntro},
        {"an open character intro", entry(1, {"EventSubType_CharacterIntro"}, false, 1, 3),
         Bucket::PVE_CharacterIntro_Completed},
        {"a daily event while its feature is locked", entry(1, {"EventType_PVEDaily"}, false, 0, 3), Bucket::Ignored},
        {"a joined versus event", entry(2, {}, true, 0, 3), Bucket::PVP_Joined},
        {"a story event not joined", entry(1, {}, false, 0, 3), Bucket::PVE_Other},
        {"a joined story event done", entry(1, {}, true, 3, 3), Bucket::PVE_Joined_Completed},
        {"a sub-chapter", entry(1, {}, false, 1, 3, "P"), Bucket::PVE_Child},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(MainMenuFeaturedChapter::GetBucket(c.data), c.bucket);
    }
    MainMenuListChapterData ended = entry(1, {}, true, 0, 3);
    ended.expired = true;
    EXPECT_EQ(MainMenuFeaturedChapter::GetBucket(ended), Bucket::Ignored);
}

class MainMenuWindow : public testing::Test {
protected:
    TestUI ui{std::vector<std::pair<std::string, std::string>>{
        {"flows/menu_test.yaml", "machines: {GameScreens: {states: {MenuTest: {movies: UIMainMenu}}}}\n"}}};
    GameStateData& state = ui.Spawn<GameStateData>();
};

TEST_F(MainMenuWindow, OpensAndClosesTwiceWithNothingLeftBehind) {
    ui.GoTo("GameScreens", "Empty");
    const int before = SceneCensus();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ui.Open("UIMainMenu");
        ui.GoTo("GameScreens", "Empty");
        ui.RunFor(0.5f);
        EXPECT_EQ(SceneCensus(), before);
    }
}

// The Orix bank button shows a running canister's fill and its full effect, and goes once the canister has ended.
TEST_F(MainMenuWindow, TheBankButtonFollowsItsCanister) {
    MainMenu& menu = ui.Open<MainMenu>("UIMainMenu");
    menu.UpdateOrixCanisterInfo(true, 0.5f, GameClient::GetCurrentServerTime().AddHours(2), true);
    EXPECT_TRUE(ui.Shows("OrixBankWidget"));
    EXPECT_TRUE(ui.Shows("OrixBankFullVFX"));
    EXPECT_EQ(ui.Text("OrixWidgetTimeRemaining"), KelmUtilities::TimeToString(2 * 3600));
    int bars = 0;
    for (const FilledGraphic* fill : menu.Object().GetComponentsInChildren<FilledGraphic>()) {
        if (fill->Object().Name() == "canisterFill") {
            EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
            ++bars;
        }
    }
    EXPECT_EQ(bars, 1);
    menu.UpdateOrixCanisterInfo(true, 1, GameClient::GetCurrentServerTime(), false);
    EXPECT_FALSE(ui.Shows("OrixBankFullVFX"));
    menu.OnTimedRefresh({});
    EXPECT_FALSE(ui.Shows("OrixBankWidget")) << "a canister ending now is over";
}

// The bundle tile shows the offer that ends soonest, an available one before one that is not, and never a bought one.
TEST_F(MainMenuWindow, TheBundleTileShowsTheOfferEndingSoonest) {
    MainMenu& menu = ui.Open<MainMenu>("UIMainMenu");
    MainMenuTilesContainer& tiles = Deref(menu.Tiles());
    const DateTime now = DateTime(2026, 6, 1);
    const auto offer = [&](std::string id, bool available, std::optional<int> endsInDays, bool bought = false) {
        CombinedStoreBundleOfferData data;
        data.offerId = std::move(id);
        data.currentlyAvailable = available;
        data.purchased = bought;
        data.endTime = endsInDays ? now.AddDays(*endsInDays) : DateTime();
        return data;
    };
    const struct {
        const char* why;
        std::vector<CombinedStoreBundleOfferData> offers;
        const char* shown;
    } cases[] = {
        {"of two available, the one ending sooner", {offer("late", true, 5), offer("soon", true, 2)}, "soon"},
        {"one without an end never replaces one with an end",
         {offer("ends", true, 5), offer("forever", true, {})},
         "ends"},
        {"one with an end replaces one without", {offer("forever", true, {}), offer("ends", true, 5)}, "ends"},
        {"an available one replaces one coming soon", {offer("soon", false, 1), offer("now", true, 9)}, "now"},
        {"a bought one is passed over", {offer("bought", true, 1, true), offer("other", true, 9)}, "other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        tiles.ResetBundleOffers();
        for (const CombinedStoreBundleOfferData& data : c.offers) {
            tiles.AddBundleOffer(data);
        }
        ASSERT_TRUE(tiles.BestBundleOffer());
        EXPECT_EQ(tiles.BestBundleOffer()->offerId, c.shown);
    }
}

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

// What waits for the menu surfaces one request a frame, the earlier row of its list first, and only while the menu is
// on top and no message is up.
class MainMenuPopups : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.SetCondition("GDPRCheckAccepted", true);
        Deref(MissionManager::GetInstance()).ForceCompleteMission("C1_FirstLight", true, false);
        FTUESettingsManager::ForceExitCurrentFTUESequence(false);
        CurrentPlayer().UnlockFeature(KelmFeature::Campaign);
        CurrentPlayer().SetOldFTUEFinished(true);
        CurrentPlayer().SetChapterName("");  // No chapter open: the menu stays.
        game.GoTo("GameScreens", "MenuTest");
        game.RunFor(1);
        game.TakeTriggers();
    }

    TestGame game{{.files = {{"flows/menu_test.yaml",
                              "machines: {GameScreens: {states: {MenuTest: {movies: UIMainMenu,\n"
                              "  transitions: {triggers: ChapterMap, target: MenuTest}}}}}\n"}},
                   .story = true}};
    GameStateData& state = Deref(GameStateData::GetInstance());
};

TEST_F(MainMenuPopups, TheEarlierRequestGoesFirstAndEachOnce) {
    state.pendingShowOptions = true;
    state.pendingShowCanisterOpen = true;
    game.Step();
    EXPECT_EQ(game.TakeTriggers(), "Options");
    EXPECT_FALSE(state.pendingShowOptions);
    game.Step();
    EXPECT_EQ(game.TakeTriggers(), "") << "nothing opens over the options";
    game.Trigger("Done");
    EXPECT_EQ(game.TakeTriggers(), "OrixCanisterPopup") << "the canister waits until the options have closed";
}

// A start brings one offer at most: when the VIP upsell has been put before the player, the special offer does not
// follow it, on the menu or later on the chapter map.
TEST_F(MainMenuPopups, TheSpecialOfferDoesNotFollowTheVipUpsell) {
    PlayerData& player = CurrentPlayer();
    player.UnlockFeature(KelmFeature::InterstitialOffers);
    player.UnlockFeature(KelmFeature::VIP);
    player.CheatSetDayZeroTime(server_time::Now().AddDays(-5));
    // The Harvest Hamper's price, held.
    player.GrantCurrencies({{CurrencyType::HeroPoints, 500}}, {});
    UIInterstitialOffer::sInterstitialOfferMinNextShowTime = 0;
    std::optional<CombinedStoreBundleOffer> offer;
    std::optional<StoreBundle::Snapshot> snapshot;
    ASSERT_TRUE(UIInterstitialOffer::GatherOffer(offer, snapshot)) << "an offer is there to show";
    game.Step();
    EXPECT_EQ(game.TakeTriggers(), "VipUpsell");
    game.Trigger("VipUpsellBack");
    game.RunFor(2);
    EXPECT_EQ(game.TakeTriggers().find("Interstitial"), std::string::npos);
    EXPECT_FALSE(UIInterstitialOffer::TryShowInterstitialOffer()) << "nor anywhere else while its cooldown runs";
}

TEST_F(MainMenuPopups, NothingOpensOverAMessage) {
    state.UIMessagePopupDisplayingMessage = true;
    state.pendingShowOptions = true;
    game.RunFor(0.5f);
    EXPECT_EQ(game.TakeTriggers(), "");
    EXPECT_TRUE(state.pendingShowOptions);
}

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

// The main menu of a player who has won the first battle and belongs to no chapter yet.
class MainMenuChapters : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.SetCondition("GDPRCheckAccepted", true);
        Deref(MissionManager::GetInstance()).ForceCompleteMission("C1_FirstLight", true, false);
        FTUESettingsManager::ForceExitCurrentFTUESequence(false);
        CurrentPlayer().SetChapterName("");
        game.GoTo("GameScreens", "MenuTest");
        game.RunFor(1);
    }

    TestGame game{{.files = {{"flows/menu_test.yaml",
                              "machines: {GameScreens: {states: {MenuTest: {movies: UIMainMenu,\n"
                              "  transitions: {triggers: ChapterMap, target: MenuTest}}}}}\n"}},
                   .story = true}};
};

// The chapter select gets one list for each chapter list of the content that has something to show: the first
// chapter, counted without the waves of its horde; the second chapter stays out until the first one's boss falls.
TEST_F(MainMenuChapters, ListsTheChaptersThatCanBeShown) {
    const MainMenu& menu = Deref(TestUI::Find("UIMainMenu")->GetComponent<MainMenu>());
    std::vector<std::string> listed;
    const MainMenuListChapterData* first = nullptr;
    for (const auto& item : Deref(menu.ChapterSelect()).ChapterListWidgets()) {
        ASSERT_FALSE(item.chapterData.empty()) << "a list with nothing to show reaches the view";
        listed.push_back(item.chapterData[0]->chapterId);
        if (item.chapterData[0]->chapterId == "C1") {
            first = item.chapterData[0].get();
        }
    }
    EXPECT_EQ(std::ranges::count(listed, "C1"), 1);
    EXPECT_EQ(std::ranges::count(listed, "C2"), 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->chapterListIdentifier, "C1");
    EXPECT_FALSE(first->locked);
    // Every mission of the chapter but the waves, which count through their horde.
    MissionManager& missions = Deref(MissionManager::GetInstance());
    int expected = 0;
    for (const Mission* mission : Deref(missions.GetChapterMissions(Deref(missions.GetChapter("C1"))))) {
        expected += mission->GetOwningHordeMission().IsEmpty() ? 1 : 0;
    }
    EXPECT_LT(expected, Count(Deref(missions.GetChapterMissions(Deref(missions.GetChapter("C1"))))));
    EXPECT_EQ(first->totalMissions, expected);
    EXPECT_EQ(first->completedMissions, 1);
    EXPECT_EQ(first->targetScoreString, "0");
}

// A locked daily reward tile shows its padlock alone; once the feature opens, the mystery cover of the next reward
// shows on it.
TEST_F(MainMenuChapters, ALockedDailyRewardTileShowsNoReward) {
    MainMenuTilesContainer& tiles = Deref(Deref(TestUI::Find("UIMainMenu")->GetComponent<MainMenu>()).Tiles());
    ASSERT_FALSE(CurrentPlayer().IsFeatureUnlocked(KelmFeature::DailyRewards));
    tiles.UpdateDailyReward("Unknown", false);
    tiles.OnMainMenuRefresh();
    EXPECT_FALSE(TestUI::Shows("dailyRewardCover"));
    CurrentPlayer().UnlockFeature(KelmFeature::DailyRewards);
    tiles.OnMainMenuRefresh();
    EXPECT_TRUE(TestUI::Shows("dailyRewardCover"));
}

// The first chapter is featured until its boss falls, though its heroic twin of the Cutpurse is still to win: then the
// running story event leads, and the first chapter waits in the chapter select with the second.
TEST_F(MainMenuChapters, TheFirstChapterLeadsTheFeaturedChapterUntilItsBossFalls) {
    const MainMenuFeaturedChapter& featured =
        Deref(Deref(Deref(TestUI::Find("UIMainMenu")->GetComponent<MainMenu>()).Tiles()).FeaturedChapter());
    const auto featuredId = [&]() -> std::string {
        GameStateData::GetInstance()->metagameMapForceRefresh = true;
        game.RunFor(1);
        const ChapterListWidget& widget = Deref(featured.Widget());
        const int shown = widget.SelectedChapterIndex();
        return shown >= 0 && shown < Count(widget.chapterData) ? widget.chapterData[shown]->chapterId : "";
    };
    EXPECT_EQ(featuredId(), "C1");
    MissionManager& missions = Deref(MissionManager::GetInstance());
    for (const char* mission : {"C1_Cutpurse", "C1_CinderTrail", "C1_UnderTheBoughs", "C1_LastWatch"}) {
        missions.ForceCompleteMission(mission, true, false);
    }
    Deref(FeatureUnlockManager::GetInstance()).CheckForUnlockingFeatures();
    EXPECT_EQ(featuredId(), "C1") << "before the boss";
    missions.ForceCompleteMission("C1_GreyThrone", true, false);
    Deref(FeatureUnlockManager::GetInstance()).CheckForUnlockingFeatures();
    EXPECT_TRUE(CurrentPlayer().IsFeatureUnlocked(KelmFeature::NormalChapterFeaturing));
    EXPECT_EQ(featuredId(), "E1_Tidefair");
}

// An event with a group target shows its group's score, both numbers grouped as the language writes them, on the
// chapter list and on the older chapter button; without a target the rank shows, whatever the record's texts hold.
TEST_F(MainMenuChapters, AGroupTargetShowsTheGroupsScoreAsTheLanguageWritesIt) {
    const Chapter& chapter = Deref(Deref(MissionManager::GetInstance()).GetChapter("E1_Tidefair"));
    Leaderboard& board = Deref(Deref(EventsManager::GetInstance()).GetChapterLeaderboard(&chapter));
    board.targetScore = 50'000;
    board.totalScore = 12'000;
    // As the menu marks a chapter whose missions are in sight.
    Deref(MissionManager::GetInstance()).AddValidChapter(chapter.GetIdentifier());
    SceneObject& buttonObject =
        Templates::Instantiate("menus/chapter_button", &Deref(TestUI::Find("UIMainMenu")).GetTransform());
    buttonObject.SetName("groupScoreButton");
    MainMenuChapterButton& button = Deref(buttonObject.GetComponent<MainMenuChapterButton>());
    const auto buttonText = [&] {
        return Deref(Deref(buttonObject.GetTransform().FindDescendant("chapterSelectLeaderboardLabel"))
                         .Object()
                         .GetComponent<Label>())
            .Text();
    };
    const auto show = [&](const std::shared_ptr<MainMenuListChapterData>& record) {
        SceneObject& list =
            Templates::Instantiate("menus/chapter_list", &Deref(TestUI::Find("UIMainMenu")).GetTransform());
        list.SetName("groupScoreList");
        ChapterListWidget& widget = Deref(list.GetComponent<ChapterListWidget>());
        widget.AddChapter(record);
        widget.DoneAddingChapters();
        game.RunFor(0.1f);
        const SceneObject& banner = Deref(list.GetTransform().FindDescendant("genericProgress")).Object();
        std::string text = banner.ActiveSelf() ? Deref(banner.GetComponentInChildren<Label>()).Text() : "hidden";
        Destroy(&list);
        game.RunFor(0.1f);
        return text;
    };
    const struct {
        SystemLanguage language;
        const char* score;
    } cases[] = {
        {SystemLanguage::English, "Score 12,000/50,000"},
        {SystemLanguage::French, "Score 12\u202f000/50\u202f000"},
    };
    const DateTime now = GameClient::GetCurrentServerTime();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        Deref(LocalizationManager::GetInstance()).SetLanguage(c.language);
        game.RunFor(0.1f);
        const auto record = std::make_shared<MainMenuListChapterData>(chapter, chapter, now, nullptr, false);
        EXPECT_EQ(record->targetScore, 50'000);
        EXPECT_EQ(show(record), c.score);
        const MainMenuActiveChapterData active(chapter, now);
        button.SetActiveData(MainMenuChapterData(chapter), active);
        game.RunFor(0.1f);
        EXPECT_EQ(buttonText(), c.score);
    }
    Deref(LocalizationManager::GetInstance()).SetLanguage(SystemLanguage::English);

    board.totalScore = 90'000;
    const auto reached = std::make_shared<MainMenuListChapterData>(chapter, chapter, now, nullptr, false);
    EXPECT_EQ(show(reached), "Score 50,000/50,000") << "the total stops at the target";

    board.targetScore = 0;
    const auto ranked = std::make_shared<MainMenuListChapterData>(chapter, chapter, now, nullptr, false);
    ranked->playerStanding = 7;
    ranked->targetScoreString.clear();
    ranked->totalScoreString.clear();
    EXPECT_EQ(show(ranked), "Rank 7");
    MainMenuActiveChapterData active(chapter, now);
    active.playerStanding = 7;
    active.targetScoreString.clear();
    button.SetActiveData(MainMenuChapterData(chapter), active);
    game.RunFor(0.1f);
    EXPECT_EQ(buttonText(), "Rank 7");
}

// The featured chapter's cover enters its chapter: the player's chapter becomes it and the menu opens the map.
TEST_F(MainMenuChapters, TheFeaturedCoverOpensItsChapter) {
    game.TakeTriggers();

    game.Click("featuredChapter/button");
    EXPECT_EQ(CurrentPlayer().GetChapterName(), "C1");
    EXPECT_NE(game.TakeTriggers().find("ChapterMap"), std::string::npos);
}

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

// The game's menu and map, with the map left out of the pool: it loads over frames while the menu is still up, as it
// does when it is asked for before its turn to be built.
const std::pair<std::string, std::string> kUnpooledMapFlow{"flows/map.yaml", R"(
windows:
  UIMetagameMap: map/metagame_map
  UIMetagameMapPinWarning: map/pin_warning
preload: [UIMetagameMapPinWarning]
machines:
  GameScreens:
    states:
      MainMenu:
        transitions: {triggers: ChapterMap, target: MetagameMap}
      MetagameMap:
        movies: UIMetagameMap
        transitions:
          - {triggers: ChapterMap, target: MetagameMap}
          - {triggers: MainMenu, target: MainMenu}
)"};

// A returning player's menu opens the map of the chapter that was open. A chapter that the menu's refresh finds newly
// unlocked on the way is the map's to show: the map sends the player back to the chapter choice, where it is.
TEST(MainMenuReturn, ANewChapterFoundOnTheWayToTheMapLeadsBackToTheChapterChoice) {
    TestGame game{{.files = {kUnpooledMapFlow}, .story = true}};
    game.SetCondition("GDPRCheckAccepted", true);
    Deref(FTUESettingsManager::GetInstance()).SkipFullFTUE();
    Deref(MissionManager::GetInstance()).ResetMissionUIManagerState();
    PlayerData& player = CurrentPlayer();
    player.SetOpenedChapterOne(true);
    player.SetChapterName("C1");
    std::erase(player.unlockedChapters, "C1");  // The menu's refresh finds it again.
    (void)player.UnlockedNewChapter();
    game.TakeTriggers();

    game.GoTo("GameScreens", "MainMenu");
    ASSERT_TRUE(game.RunUntil([] { return UIManager::GetInstance()->IsSettled(); }, 10));
    game.RunFor(1);
    const std::string triggers = game.TakeTriggers();
    EXPECT_NE(triggers.find("ChapterMap"), std::string::npos) << triggers;
    EXPECT_EQ(game.State("GameScreens"), "MainMenu") << triggers;
    EXPECT_EQ(player.GetChapterName(), "");
    EXPECT_FALSE(player.UnlockedNewChapter()) << "the notice is taken once";
}

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

// The page of a comic awarded over the menu shows its hero over the page, and Back returns to the page, still to be
// recruited: the page, closed under the hero, had taken the comic's id with it, and the hero's screen went back to
// the menu at once.
TEST(MainMenuAwardedComics, TheHeroOfAComicAwardedOverTheMenuShowsOverItsPageAndBackReturnsThere) {
    TestGame game{{.story = true}};
    ASSERT_TRUE(game.GoToMainMenuPastTheTutorial());
    ASSERT_TRUE(game.RunUntil([] { return UIManager::GetInstance()->IsSettled(); }, 10));
    game.RunFor(1);
    if (TestUI::State("InterstitialIAP") == "InterstitialOffer") {
        game.Click("UIInterstitialOffer/btnClose");
        game.RunFor(1);
    }
    ASSERT_EQ(game.State("GameScreens") + game.State("Popups"), "MainMenuEmpty");
    ASSERT_TRUE(
        Deref(ComicPackManager::GetInstance()).QueueComicReward("Vesper", EarnedFromData(EarnedFrom::VipReward)));
    Deref(GameStateData::GetInstance()).UICheckForAwardedComics = true;
    ASSERT_TRUE(game.RunUntilShown("UIComicInfo/btnPageRight", 5)) << game.State("GameScreens");
    game.RunFor(1);
    ASSERT_EQ(game.State("GameScreens"), "MainMenuAwardedComicInfo");
    game.Click("UIComicInfo/btnPageRight");
    ASSERT_TRUE(game.RunUntilShown("UICharacterInfo", 5)) << game.State("GameScreens");
    game.RunFor(1);
    EXPECT_EQ(game.State("GameScreens"), "MainMenuAwardedCharacterInfo");
    EXPECT_FALSE(TestUI::Text("UICharacterInfo/txtSubtitleV").empty()) << "the hero shows, rather than going back";
    game.Click("UICharacterInfo/btnBack");
    ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == "MainMenuAwardedComicInfo"; }, 5))
        << game.State("GameScreens");
    game.RunFor(1);
    EXPECT_EQ(TestUI::Text("UIComicInfo/txtRecruitCoverTitle"), "Vesper") << "the comic left for its hero";
    EXPECT_TRUE(TestUI::CanTap("UIComicInfo/btnRecruit")) << "the page takes touches again";
}

// A comic awarded to the player waits to be shown as the player picks a chapter on the menu: its page opens over the
// menu, and the chapter's map only once the page has gone. The map's trigger, fired in the same refresh as the page's,
// was taken by nothing, and left the page's state with the page gone.
TEST(MainMenuAwardedComics, AComicAwardedAsAChapterIsPickedShowsBeforeTheChaptersMap) {
    TestGame game{{.story = true}};
    ASSERT_TRUE(game.GoToMainMenuPastTheTutorial());
    ASSERT_TRUE(game.RunUntil([] { return UIManager::GetInstance()->IsSettled(); }, 10));
    game.RunFor(1);
    // Back on the menu from the store, which the menu's first showing has no part in.
    game.Trigger("CombinedStore");
    ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == "CombinedStore"; }, 10));
    game.RunFor(1);
    game.Trigger("Back");
    ASSERT_TRUE(game.RunUntil([] { return UIManager::GetInstance()->IsSettled(); }, 10));
    game.RunFor(1);
    ASSERT_EQ(game.State("GameScreens") + game.State("Popups") + game.State("InterstitialIAP"), "MainMenuEmptyEmpty");
    ASSERT_TRUE(
        Deref(ComicPackManager::GetInstance()).QueueComicReward("Vesper", EarnedFromData(EarnedFrom::VipReward)));

    // As the featured chapter's cover and the chapter lists ask for it.
    Deref(TestUI::Find("UIMainMenu")->GetComponent<UIMainMenu>()).SelectActiveChapter("C1");
    ASSERT_TRUE(game.RunUntilShown("UIComicInfo", 5)) << game.State("GameScreens");
    game.RunFor(1);
    EXPECT_EQ(game.State("GameScreens"), "MainMenuAwardedComicInfo");
    EXPECT_EQ(TestUI::Text("UIComicInfo/txtRecruitCoverTitle"), "Vesper");

    game.Click("UIComicInfo/btnRecruit");
    ASSERT_TRUE(game.RunUntilShown("UIUnlockNotification/btnContinue", 5)) << game.State("GameScreens");
    game.RunFor(1);
    EXPECT_EQ(game.State("GameScreens"), "MainMenu") << "the map waits for the celebration too";
    game.Click("UIUnlockNotification/btnContinue");
    ASSERT_TRUE(game.RunUntil([&] { return game.State("GameScreens") == "MetagameMap"; }, 10))
        << game.State("GameScreens") << " " << game.State("Popups");
    EXPECT_EQ(CurrentPlayer().GetChapterName(), "C1");
}

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

// A tap on the featured hero behind the menu fired a trigger that nothing took. It opens his character screen, as a
// hero the player may not own, and Back comes back to the menu.
TEST(FeaturedHero, ATapOpensHisCharacterScreenAndBackReturnsToTheMenu) {
    TestGame game;
    game.GoToMainMenu();
    ASSERT_EQ(game.State("GameScreens"), "MainMenu");
    // Titled by the hero's own name, as the roster and his screen name him, over the subtitle of his screen.
    EXPECT_EQ(TestUI::Text("UIMainMenu/txtTitle"), "Grandmother Rowan");
    EXPECT_EQ(TestUI::Text("UIMainMenu/txtSubtitle"), "Voice of the Wood");
    game.Click("hitShapeFeaturedCharacter");
    ASSERT_TRUE(game.RunUntilShown("UICharacterInfo", 5)) << game.State("GameScreens");
    EXPECT_EQ(game.State("GameScreens"), "MainMenuCharacterInfo");
    const auto& screen = Deref(TestUI::Find("UICharacterInfo")->GetComponent<UICharacterInfo>());
    ASSERT_TRUE(screen.GetCharacterBaseData());
    EXPECT_EQ(screen.GetCharacterBaseData()->GetIdentifier(), "Rowan");
    game.RunFor(1);
    game.Trigger("Back");
    game.RunFor(1);
    EXPECT_EQ(game.State("GameScreens"), "MainMenu");
}

// A press on the featured hero, held while an awarded comic's page opened over the menu and released on the page,
// fired his trigger behind the page, where nothing took it. The release is the page's now, and the hero's press is
// left behind it.
TEST(FeaturedHero, AReleaseOnAPageThatOpenedOverThePressLeavesTheHeroBehindIt) {
    TestGame game;
    game.GoToMainMenu();
    ASSERT_TRUE(game.RunUntil([] { return UIManager::GetInstance()->IsSettled(); }, 10));
    game.RunFor(1);
    if (TestUI::State("InterstitialIAP") == "InterstitialOffer") {
        game.Click("UIInterstitialOffer/btnClose");
        game.RunFor(1);
    }
    ASSERT_EQ(game.State("GameScreens") + game.State("Popups"), "MainMenuEmpty");
    game.TakeTriggers();

    const Vec2 hero = TestUI::WorldRect("hitShapeFeaturedCharacter").Center();
    game.Press(hero);
    ASSERT_TRUE(
        Deref(ComicPackManager::GetInstance()).QueueComicReward("Vesper", EarnedFromData(EarnedFrom::VipReward)));
    Deref(GameStateData::GetInstance()).UICheckForAwardedComics = true;
    ASSERT_TRUE(game.RunUntilShown("UIComicInfo/btnRecruit", 5)) << game.State("GameScreens");
    game.RunFor(1);
    ASSERT_EQ(game.State("GameScreens"), "MainMenuAwardedComicInfo");
    game.Release(hero);
    game.RunFor(1);
    EXPECT_EQ(game.TakeTriggers().find("FeaturedCharacterClick"), std::string::npos);
    EXPECT_EQ(game.State("GameScreens"), "MainMenuAwardedComicInfo");
    EXPECT_TRUE(TestUI::CanTap("UIComicInfo/btnRecruit")) << "the page still takes touches";
}

// The tutorials' and quests' condition on the menu's tiles asks the open menu: true while its tiles show, false on its
// chapter select and once another screen has taken the road.
TEST(MainMenuTiles, TheTilesConditionFollowsTheFaceThatShows) {
    TestGame game;
    const auto tiles = GameConditionManager::Create(FromJsonText<std::shared_ptr<GameCondition>>(
        R"({"Type": "InMainMenuTiles", "ConsiderPendingTransitions": true})"));
    game.GoToMainMenu();
    ASSERT_EQ(game.State("GameScreens"), "MainMenu");
    MainMenu& menu = CheckedCast<MainMenu>(TestUI::Find("UIMainMenu"));
    game.RunFor(1);
    ASSERT_TRUE(menu.TilesVisible());
    EXPECT_TRUE(tiles->Evaluate());
    menu.SwitchToChapterSelect();
    EXPECT_FALSE(tiles->Evaluate()) << "the chapter select shows";
    menu.SwitchToTiles();
    EXPECT_TRUE(tiles->Evaluate());

    game.Click("hitShapeFeaturedCharacter");
    ASSERT_TRUE(game.RunUntilShown("UICharacterInfo", 5));
    EXPECT_FALSE(tiles->Evaluate()) << "the hero's screen has taken the road";
}

// The Events tile showed its red "!" over its padlock. A call to the player stands on an open tile only: while the tile
// is locked its mark, even when the menu raises it, does not show, and it shows once the tile opens.
TEST(MainMenuTiles, ALockedTileShowsNoCallToAction) {
    TestGame game;
    game.GoToMainMenu();
    ASSERT_EQ(game.State("GameScreens"), "MainMenu");
    MainMenuTilesContainer& tiles = Deref(Deref(TestUI::Find("UIMainMenu")->GetComponent<MainMenu>()).Tiles());
    SceneObject& mark =
        Deref(Deref(TestUI::Find("UIMainMenu")).Object().GetTransform().FindDescendant("storyBreadcrumb")).Object();
    CurrentPlayer().LockFeature(KelmFeature::PVEEventsTab);
    tiles.OnMainMenuRefresh();
    mark.SetActive(true);
    game.RunFor(1);
    ASSERT_TRUE(TestUI::Shows("btnStory/lock"));
    EXPECT_FALSE(TestUI::Shows("storyBreadcrumb")) << "a call to action on a locked tile";

    // The unlock refreshes the menu, which drops the mark: it is raised again once that is done.
    CurrentPlayer().UnlockFeature(KelmFeature::PVEEventsTab);
    tiles.OnMainMenuRefresh();
    game.RunFor(1);
    mark.SetActive(true);
    game.RunFor(0.1f);
    ASSERT_FALSE(TestUI::Shows("btnStory/lock"));
    EXPECT_TRUE(TestUI::Shows("storyBreadcrumb"));
}

// The featured hero's stars are his own: Rowan, a two-star hero whom a special offer sells with his two stars, was
// featured with three. Every hero that the menu will feature, and the one before the first, shows the stars of his
// record.
TEST(FeaturedHero, EachFeaturedHeroShowsTheStarsOfHisRecord) {
    TestGame game;
    const MainMenuSettingsData& menu = Deref(GlobalCacheManager::Data().mainMenuSettingsData);
    std::vector<std::pair<HString, int>> featured = {
        {menu.FeaturedBackgroundIdentifier, menu.FeaturedBackgroundRarity}};
    for (const MainMenuSettingsData::Variant& variant : menu.featuredBackgroundData) {
        featured.emplace_back(variant.BackgroundIdentifier, variant.Rarity);
    }
    for (const auto& [hero, stars] : featured) {
        SCOPED_TRACE(hero.ToString());
        const CharacterBaseData& record = Deref(CharacterManager::TryGetData(hero));
        EXPECT_EQ(stars, record.GetRarityValue());
    }
}

// The featured hero has one subtitle: Rowan was "Warden of the Whisperwood" behind the menu and "Voice of the Wood" on
// her own screen, from two texts. Every hero that the menu will feature, and the one before the first, reads as his
// record does, in each language.
TEST(FeaturedHero, EachFeaturedHeroIsSubtitledAsOnHisOwnScreen) {
    TestGame game;
    const MainMenuSettingsData& menu = Deref(GlobalCacheManager::Data().mainMenuSettingsData);
    std::vector<std::pair<HString, HString>> featured = {
        {menu.FeaturedBackgroundIdentifier, menu.FeaturedBackgroundSubtitle}};
    for (const MainMenuSettingsData::Variant& variant : menu.featuredBackgroundData) {
        featured.emplace_back(variant.BackgroundIdentifier, variant.BackgroundSubtitle);
    }
    for (const char* language : {"en", "fr"}) {
        const auto texts = LanguageTable(language);
        for (const auto& [hero, subtitle] : featured) {
            SCOPED_TRACE(std::string(language) + " " + hero.ToString());
            const CharacterBaseData& record = Deref(CharacterManager::TryGetData(hero));
            const auto shown = texts.find(subtitle.ToString());
            const auto own = texts.find(record.GetSubtitle());
            ASSERT_NE(own, texts.end());
            ASSERT_NE(shown, texts.end());
            EXPECT_EQ(shown->second, own->second);
        }
    }
}

// The main menu's tiles in both layouts, for a player who has opened the daily reward and is offered a bundle.
class MainMenuLayout : public testing::TestWithParam<WindowMode> {
protected:
    static void ShowTheMenu(TestGame& game, int layout) {
        if (static_cast<WindowMode>(layout) == WindowMode::Landscape) {
            Device::Get().platform = PlatformKind::Desktop;
            Camera::Main().SetScreenSize({960, 540});
        }
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        game.SetCondition("GDPRCheckAccepted", true);
        Deref(MissionManager::GetInstance()).ForceCompleteMission("C1_FirstLight", true, false);
        FTUESettingsManager::ForceExitCurrentFTUESequence(false);
        CurrentPlayer().UnlockFeature(KelmFeature::DailyRewards);
        game.GoTo("GameScreens", "MenuTest");
        game.RunFor(1);
    }

    void SetUp() override { ASSERT_EQ(WindowManager::Mode().Value(), GetParam()); }

    TestGame game{
        {.files = {{"flows/menu_test.yaml", "machines: {GameScreens: {states: {MenuTest: {movies: UIMainMenu}}}}\n"}},
         .story = true,
         .setUp = ShowTheMenu,
         .setUpArgument = static_cast<int>(GetParam())}};
};

// The daily reward's cover stands inside its tile, clear of the gift and its name, and the bundle banner ends above
// the navigation bar's store button.
TEST_P(MainMenuLayout, TheTilesStandClearOfEachOtherAndOfTheNavigationBar) {
    MainMenuTilesContainer& tiles = Deref(Deref(TestUI::Find("UIMainMenu")->GetComponent<MainMenu>()).Tiles());
    tiles.UpdateDailyReward("Unknown", false);
    CombinedStoreBundleOfferData offer;
    offer.offerId = "bundle";
    offer.currentlyAvailable = true;
    tiles.AddBundleOffer(offer);
    tiles.DoneAddingBundleOffers();
    tiles.OnMainMenuRefresh();
    game.RunFor(1);

    ASSERT_TRUE(TestUI::Shows("dailyRewardCover"));
    const Rect tile = TestUI::WorldRect("btnDailyReward");
    const Rect cover = TestUI::WorldRect("dailyRewardCover");
    EXPECT_EQ(tile.Intersection(cover), cover) << "the cover spills out of its tile";
    EXPECT_FALSE(cover.Overlaps(TestUI::WorldRect("btnDailyReward/icon")));
    EXPECT_FALSE(cover.Overlaps(TestUI::WorldRect("btnDailyReward/featureName")));

    ASSERT_TRUE(TestUI::Shows("bundleOfferButton"));
    const Rect store =
        TestUI::WorldRect(GetParam() == WindowMode::Landscape ? "storeButtonLandscape" : "storeButtonPortrait");
    EXPECT_FALSE(TestUI::WorldRect("bundleOfferButton").Overlaps(store))
        << "the store's button stands over the bundle banner";
    const Rect title = TestUI::WorldRect("bundleOfferButton/txtTitleOrName");
    EXPECT_GE(title.Size().y, 38) << "the title's line is squeezed below its font's size";
}

// The featured hero's name takes two lines in either language, breaking between its words: "Grand-mère" is one word.
TEST_P(MainMenuLayout, TheFeaturedHerosNameBreaksOnlyBetweenItsWords) {
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        Deref(LocalizationManager::GetInstance()).SetLanguage(language);
        game.RunFor(1);
        SCOPED_TRACE(TestUI::Text("UIMainMenu/txtTitle"));
        Label& title = Deref(Deref(Deref(TestUI::Find("UIMainMenu")).GetTransform().FindDescendant("txtTitle"))
                                 .Object()
                                 .GetComponent<Label>());
        EXPECT_EQ(title.LineCount(), 2);
    }
}

// The quest tile holds its quest's text and bar, and the XP flag, which slides in over every screen, leaves the
// featured chapter clear.
TEST_P(MainMenuLayout, TheQuestTileHoldsItsBarAndTheXPFlagLeavesTheFeaturedChapterClear) {
    CurrentPlayer().UnlockFeature(KelmFeature::MilestoneQuests);
    Deref(TestUI::Find("UIMainMenu")->GetComponentInChildren<MainMenuQuestTile>()).Refresh();
    game.RunFor(1);
    ASSERT_TRUE(TestUI::Shows("questTile/progressBar"));
    const Rect tile = TestUI::WorldRect("questTile/btnQuestScreen");
    for (const char* part : {"questTile/questWidget", "questTile/progressBar", "questTile/txtRequirementText"}) {
        const Rect rect = TestUI::WorldRect(part);
        EXPECT_EQ(tile.Intersection(rect), rect) << part << " runs past its tile";
    }
    ASSERT_NE(TestUI::Find("UIPlayerXPNotification"), nullptr);
    Deref(Deref(SceneObject::Find("notificationFlag")).GetComponent<SimpleAnimator>())
        .GotoAndPlayByLabel("PlayPreXPAnim");
    game.RunFor(0.5f);
    EXPECT_FALSE(TestUI::WorldRect("notificationFlag").Overlaps(TestUI::WorldRect("featuredChapter")));
}

// The quest tile's caption shrank to a fraction of its size under its clock beside its countdown ("Quest⊙ 4h 22m"), and
// in French the daily gift's and the rewards' names to half of their neighbours'. In either language each name of a
// row of tiles stands whole at the row's one size inside its tile, the quest tile's countdown at its longest beside its
// caption, and the longest quests' texts read whole on the tile, above the bar.
TEST_P(MainMenuLayout, TheNamesOfARowOfTilesStandAtOneSizeAndTheQuestsCountdownBesideItsCaption) {
    CurrentPlayer().UnlockFeature(KelmFeature::MilestoneQuests);
    Deref(TestUI::Find("UIMainMenu")->GetComponentInChildren<MainMenuQuestTile>()).Refresh();
    game.RunFor(1);
    const std::vector<std::vector<std::pair<const char*, const char*>>> rows = {
        {{"btnDailyReward/button/featureName", "btnDailyReward/button"},
         {"questTile/txtCaption", "btnQuestScreen"},
         {"btnVIPButton/button/featureName", "btnVIPButton/button"}},
        {{"btnPlayerXPWidget/txtLevel", "btnPlayerXPWidget"},
         {"btnInbox/label", "btnInbox"},
         {"seasonPassTile/seasonPassName", "seasonPassTile"}},
    };
    const auto label = [](std::string_view path) -> Label& {
        const std::vector<SceneObject*> nodes = Script::VisibleNodes(path);
        return Deref(Deref(nodes.empty() ? nullptr : nodes.back()).GetComponent<Label>());
    };
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::French}) {
        Deref(LocalizationManager::GetInstance()).SetLanguage(language);
        game.RunFor(1);
        MainMenuQuestTile& tile = Deref(TestUI::Find("UIMainMenu")->GetComponentInChildren<MainMenuQuestTile>());
        Label& timer =
            Deref(Deref(tile.Object().GetTransform().FindDescendant("txtTimer")).Object().GetComponent<Label>());
        timer.Object().SetActive(true);
        timer.SetText(KelmUtilities::TimeToString(24 * 3600 - 1));
        game.RunFor(0.1f);
        SCOPED_TRACE(timer.Text());
        for (const auto& row : rows) {
            for (const auto& [name, frame] : row) {
                TestUI::ExpectTextAtItsSizeInside(name, frame);
                EXPECT_FLOAT_EQ(label(name).FontSize(), label(row.front().first).FontSize())
                    << name << " is not at its row's size";
            }
        }
        TestUI::ExpectTextAtItsSizeInside("questTile/txtTimer", "btnQuestScreen");
        const Rect caption = TestUI::WorldRect("questTile/txtCaption");
        const Rect countdown = TestUI::WorldRect("questTile/txtTimer");
        EXPECT_LE(caption.Max().x, countdown.Min().x) << "the countdown is not beside the caption";
        EXPECT_LT(std::abs(caption.Center().y - countdown.Center().y), 8)
            << "the countdown is not on the caption's line";

        Label& quest = label("questTile/txtRequirementText");
        for (const std::string& text :
             {LocalizationManager::LocalizeAndReplace("Quest_Tidefair_Bell", "${MissionName}",
                                                      LocalizationManager::Localize("Mission_E1_Tidefair_Bell_Name")),
              LocalizationManager::LocalizeAndReplace("Quest_Tidefair_Both_Plural", "${TargetAmount}", "2")}) {
            quest.SetText(text);
            game.RunFor(0.1f);
            SCOPED_TRACE(text);
            EXPECT_FALSE(quest.Arranged().Overflows()) << "the quest's text is cut";
            TestUI::ExpectTextAtItsSizeInside("questTile/txtRequirementText", "questWidget");
            EXPECT_FALSE(
                TestUI::WorldRect("questTile/txtRequirementText").Overlaps(TestUI::WorldRect("questTile/progressBar")));
        }
    }
}

// In landscape the feature tiles' names sat on the tiles' foot, and the VIP pill hid the crown. Each tile's icon and
// name stand inside it, at their size and apart, and the VIP pill leaves the crown and the name clear.
TEST_P(MainMenuLayout, EachFeatureTileHoldsItsIconAndNameAndThePillLeavesTheCrownClear) {
    for (const char* tile : {"btnCampaign", "btnStory", "btnVersus", "btnDailyReward", "btnVIPButton"}) {
        SCOPED_TRACE(tile);
        const std::string path = std::string(tile) + "/button";
        const Rect frame = TestUI::WorldRect(path);
        const Rect icon = TestUI::WorldRect(path + "/icon");
        const Rect name = TestUI::WorldRect(path + "/featureName");
        EXPECT_EQ(frame.Intersection(icon), icon) << "the icon runs out of its tile";
        TestUI::ExpectTextAtItsSizeInside(path + "/featureName", "button");
        const float gap = 6;
        EXPECT_GE(name.Min().y - gap, frame.Min().y) << "the name sits on the tile's foot";
        EXPECT_FALSE(icon.Overlaps(name));
    }
    const Rect pill = TestUI::WorldRect("VIPButtonContent");
    EXPECT_FALSE(pill.Overlaps(TestUI::WorldRect("btnVIPButton/button/icon"))) << "the pill hides the crown";
    EXPECT_FALSE(pill.Overlaps(TestUI::WorldRect("btnVIPButton/button/featureName")));
}

// The chapter select's tabs: the one shown stands out, lit and not dimmed though it takes no touch; a locked one is
// covered by its lock before its name, and a touch on it still reaches its button, which tells what opens it.
TEST_P(MainMenuLayout, TheShownTabIsLitAndALockedTabShowsItsLockBesideItsName) {
    Deref(Deref(TestUI::Find("UIMainMenu")->GetComponent<MainMenu>()).ChapterSelect()).Show();
    game.RunFor(1);
    ASSERT_TRUE(TestUI::Shows("chapterSelectContainer"));
    ASSERT_FALSE(CurrentPlayer().IsFeatureUnlocked(KelmFeature::PVEEventsTab));
    const auto button = [](const char* tab) -> SceneObject& {
        return Deref(Deref(SceneObject::Find(tab)).GetTransform().FindDescendant("button")).Object();
    };
    SceneObject& story = button("mcPrologueTabButton");
    EXPECT_FALSE(Deref(story.GetComponent<TSRButton>()).Interactable());
    EXPECT_EQ(Deref(story.GetComponent<SimpleAnimator>()).GetCurrentLabel(), "selected");
    EXPECT_EQ(Deref(story.GetComponent<TSRButton>()).Look().tint, Color::White()) << "the tab shown is dimmed";
    EXPECT_EQ(Deref(button("versusTabButton").GetComponent<SimpleAnimator>()).GetCurrentLabel(), "normal");

    const Transform& events = Deref(SceneObject::Find("storyTabButton")).GetTransform();
    ASSERT_TRUE(TestUI::Shows("storyTabButton/disableButton")) << "the events tab is locked";
    const Rect tab = events.WorldRect();
    const Rect cover = TestUI::WorldRect("storyTabButton/disableButton");
    EXPECT_EQ(tab.Intersection(cover), tab) << "the lock's cover leaves some of the button showing";
    const Transform& locked = Deref(events.FindDescendant("disableButton"));
    const Rect lock = locked.Child(0).WorldRect();
    const Rect name = locked.Child(1).WorldRect();
    EXPECT_FALSE(lock.Overlaps(name)) << "the lock over the tab's name";
    EXPECT_LE(lock.Max().x, name.Min().x) << "the lock before the name";
    EXPECT_EQ(cover.Intersection(name), name) << "the name runs past its tab";
    EXPECT_EQ(TestUI::Text("storyTabButton/disableButton"), "Events");
}

// The chapter select's list holds two chapters whole, one after the other along the way it scrolls: in landscape
// the war's card stood half below the list's view, beneath the versus event's, until the list was scrolled.
TEST_P(MainMenuLayout, TheChapterListHoldsTwoWholeChaptersInItsView) {
    MainMenuChapterSelectContainer& select =
        Deref(Deref(TestUI::Find("UIMainMenu")->GetComponent<MainMenu>()).ChapterSelect());
    select.Show();
    game.RunFor(1);
    ASSERT_TRUE(TestUI::Shows("chapterSelectContainer/mcItem0"));
    const bool sideways = Deref(select.ScrollingList()).horizontal;
    EXPECT_EQ(select.GetScrollDirection() == ScrollerV2::ScrollDirection::Horizontal, sideways)
        << "the list scrolls the way its layout's shape says";
    const Rect view = TestUI::WorldRect("chapterSelectContainer/dynamicScrollingListRecycle/viewport");
    const Rect chapter = TestUI::WorldRect("chapterSelectContainer/mcItem0");
    EXPECT_EQ(view.Intersection(chapter), chapter) << "the first chapter is cut";
    const float gap = 24 * chapter.Size().x / 900;  // The list's gap, in the scale of its 900-wide chapters.
    const float along = sideways ? view.Size().x : view.Size().y;
    const float needed = 2 * (sideways ? chapter.Size().x : chapter.Size().y) + gap;
    EXPECT_GE(along + 0.5F, needed) << "a second chapter would stand partly out of the view";
}

// The events tiles' "!" stands clear of the padlock of a locked tile, inside the tile.
TEST_P(MainMenuLayout, ATilesMarkStandsClearOfItsPadlock) {
    for (const auto& [tile, mark] :
         {std::pair{"btnStory", "storyBreadcrumb"}, std::pair{"btnVersus", "versusBreadcrumb"}}) {
        SCOPED_TRACE(tile);
        const Transform& root = Deref(SceneObject::Find(tile)).GetTransform();
        Deref(root.FindDescendant(mark)).Object().SetActive(true);
        Deref(root.FindDescendant("lock")).Object().SetActive(true);
        game.RunFor(0.5f);
        const Rect badge = Deref(root.FindDescendant(mark)).WorldRect();
        const Rect padlock = Deref(root.FindDescendant("lock")).Child(0).WorldRect();
        EXPECT_FALSE(badge.Overlaps(padlock)) << "the mark over the padlock";
        EXPECT_EQ(root.WorldRect().Intersection(badge), badge) << "the mark runs past its tile";
    }
}

// The featured event's counts stand clear of its time left and of each other inside its tile, in the longer French
// words too, where the landscape tile is too short to stack them.
TEST_P(MainMenuLayout, TheFeaturedEventsCountsStandClearOfItsTimeLeft) {
    const Transform& tile = Deref(SceneObject::Find("featuredChapter")).GetTransform();
    const auto show = [&](const char* name, const char* text) {
        Transform& banner = Deref(tile.FindDescendant(name));
        banner.Object().SetActive(true);
        Deref(Deref(banner.Object().GetComponent<ChapterTextBanner>()).text).SetText(text);
    };
    Deref(tile.FindDescendant("resourceIcon")).Object().SetActive(true);
    show("genericProgress", "Rang -");
    show("allianceRank", "Rang de l'alliance -");
    show("timeLeft", "Se termine dans 12\u00A0j 11\u00A0h");
    game.RunFor(0.5f);
    const std::vector<const char*> parts = {"genericProgress", "allianceRank", "timeLeft"};
    for (size_t i = 0; i < parts.size(); ++i) {
        const Rect rect = Deref(tile.FindDescendant(parts[i])).WorldRect();
        EXPECT_EQ(tile.WorldRect().Intersection(rect), rect) << parts[i] << " runs past the tile";
        for (size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(rect.Overlaps(Deref(tile.FindDescendant(parts[j])).WorldRect()))
                << parts[i] << " over " << parts[j];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, MainMenuLayout, testing::Values(WindowMode::Portrait, WindowMode::Landscape));

// The shipped canisters run a month each, so the bank button counts down to the running one's end, never years away.
TEST_P(MainMenuLayout, TheBankButtonCountsDownToTheRunningCanistersEnd) {
    GameStateData::GetInstance()->metagameMapForceRefresh = true;
    game.RunFor(0.5f);
    const OrixCanisterBaseData* canister = ComicManager::GetActiveOrixCanister();
    ASSERT_NE(canister, nullptr);
    const DateTime end = WorldTimeUtilities::ToDateTime(canister->endDate.ToString());
    const double left = (end - GameClient::GetCurrentServerTime()).TotalSeconds();
    EXPECT_GT(left, 0);
    EXPECT_LE(left, 31 * 24 * 3600.0);
    EXPECT_TRUE(TestUI::Shows("OrixBankWidget"));
    const std::string shown = TestUI::Text("OrixWidgetTimeRemaining");
    const auto at = [&](double seconds) { return KelmUtilities::TimeToString(static_cast<int64_t>(seconds)); };
    EXPECT_TRUE(shown == at(left) || shown == at(left + 1)) << shown << " for " << at(left);
}

// The bank counts down by the server's time on the device's calendar, and its canister ends by it: a calendar moved
// an hour on with the menu open takes an hour off the count, and one moved past the canister's end takes the bank off
// the menu and ends the canister, which the next Orix income does not take up again.
TEST_P(MainMenuLayout, TheBankCountsDownAndEndsByTheDevicesCalendar) {
    GameStateData::GetInstance()->metagameMapForceRefresh = true;
    game.RunFor(0.5f);
    const OrixCanisterBaseData* canister = ComicManager::GetActiveOrixCanister();
    ASSERT_NE(canister, nullptr);
    const std::string id = canister->identifier.ToString();
    const DateTime end = WorldTimeUtilities::ToDateTime(canister->endDate.ToString());
    ASSERT_TRUE(TestUI::Shows("OrixBankWidget"));
    MainMenu& menu = Deref(TestUI::Find("UIMainMenu")->GetComponent<MainMenu>());
    // The calendar is moved between the server's answers: the refreshes come with no frame between, in which the
    // built-in server would answer with the moved calendar's time.
    AnswerWithTheServersTime(0);
    const DateTime device = Clock::UtcNow();
    Clock::SetUtcNow(device.AddHours(1));
    menu.OnTimedRefresh({});
    const double left = (end - GameClient::GetServerTimeOnDeviceClock()).TotalSeconds();
    const auto at = [&](double seconds) { return KelmUtilities::TimeToString(static_cast<int64_t>(seconds)); };
    const std::string shown = TestUI::Text("OrixWidgetTimeRemaining");
    EXPECT_TRUE(shown == at(left) || shown == at(left + 1)) << shown << " for " << at(left);

    const TimeSpan serverAhead = GameClient::GetServerTimeOnDeviceClock() - Clock::UtcNow();
    Clock::SetUtcNow(end - serverAhead + TimeSpan::FromMinutes(1));
    menu.OnTimedRefresh({});
    EXPECT_FALSE(TestUI::Shows("OrixBankWidget"));
    CurrentPlayer().CheckActiveCanister();
    EXPECT_EQ(CurrentPlayer().GetActiveOrixCanister().canisterID, "None");
    CurrentPlayer().HandleOrixCanisterIncome(20);
    EXPECT_NE(CurrentPlayer().GetActiveOrixCanister().canisterID, id) << "the ended canister taken up again";
}

// The menu made anew, as after a restart, draws a running season's tile open from its first frame, not fading in from
// the closed look.
TEST_P(MainMenuLayout, ARunningSeasonsTileIsDrawnOpenFromTheFirstFrame) {
    ASSERT_NE(ComicManager::GetActiveSeasonPass(), nullptr);
    game.GoTo("GameScreens", "Empty");
    game.RunFor(0.5f);
    game.GoTo("GameScreens", "MenuTest");
    game.RunFor(0.02f);
    const TSRButton& tile = Deref(Deref(SceneObject::Find("seasonPassTile")).GetComponent<TSRButton>());
    EXPECT_TRUE(tile.Interactable());
    EXPECT_EQ(tile.Look().tint, Color::White()) << "drawn greyed";
}

// The menu left open across the VIP period's last day: its tile stops saying that the player is VIP.
TEST_P(MainMenuLayout, TheVipTileTellsThePeriodsEndWithTheMenuOpen) {
    PlayerData& player = CurrentPlayer();
    player.UnlockFeature(KelmFeature::VIP);
    player.dayZeroTime = GameClient::GetCurrentServerTime() - TimeSpan::FromDays(30);
    player.vipModeRewardsLeft = 0;
    player.lastVipRewardIndex = 27;
    player.lastVipRewardClaimAge = player.CalculateAge();
    GameStateData::GetInstance()->metagameMapForceRefresh = true;
    game.RunFor(0.5f);
    ASSERT_EQ(TestUI::Text("vipLabel"), LocalizationManager::Localize("UI_MainMenu_VIP_Active"));
    AnswerWithTheServersTime(1);
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::Text("vipLabel"), LocalizationManager::Localize("UI_MainMenu_VIP_Renew"));
}

// The menu left open into the next play day: the daily reward's tile no longer shows the day's reward as claimed.
TEST_P(MainMenuLayout, TheDailyRewardTileTakesTheNextDayWithTheMenuOpen) {
    PlayerData& player = CurrentPlayer();
    player.dayZeroTime = GameClient::GetCurrentServerTime() - TimeSpan::FromDays(2);
    player.lastDayReceivedDailyRewardSinceFirstSignIn = player.CalculateAge();
    player.NotifyDailyRewardClaimed("StandardToken");
    GameStateData::GetInstance()->metagameMapForceRefresh = true;
    game.RunFor(0.5f);
    const auto earned = [] {
        return Deref(Deref(SceneObject::Find("dailyRewardCover")).GetComponent<ComicCoverWidget>()).GetShowEarned();
    };
    ASSERT_TRUE(earned());
    AnswerWithTheServersTime(1);
    game.RunFor(0.5f);
    EXPECT_FALSE(player.HaveReceivedTodaysDailyReward());
    EXPECT_FALSE(earned()) << "yesterday's reward, claimed";
}

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

// The daily shop's turn with the main menu open, as the server names its windows: the Dawn bundle, ending soonest,
// takes the offer tile; as its turn ends the tile takes the next offer at once, and once the server names the next turn
// the Dawn bundle comes back on the tile, with its new end.
TEST_P(MainMenuLayout, TheOfferTileFollowsTheDailyShopsTurns) {
    const auto answer = [](DateTime start, DateTime end) {
        ActivityResult reply;
        reply.currentTimeStamp = GameClient::GetCurrentServerTime();
        reply.comicPackOffers.defaultOffer = "Standard";
        reply.comicPackOffers.visibleOffers = {"Standard"};
        reply.comicPackOffers.comicPackOfferVisibilityInfoList = {{"DawnBundle", "", end, start}};
        GameClient::GetInstance()->HandleActivityResult(reply);
    };
    const MainMenuTilesContainer& tiles = Deref(Deref(TestUI::Find("UIMainMenu")->GetComponent<MainMenu>()).Tiles());
    const auto shown = [&] { return Deref(tiles.BestBundleOffer().get()); };
    CurrentPlayer().playerXPState.playerLevel = 2;  // The novice's bundle.
    const DateTime turn = GameClient::GetCurrentServerTime().AddSeconds(30);
    answer(turn.AddDays(-1), turn);
    game.RunFor(0.5f);
    ASSERT_EQ(shown().offerId, "DawnBundle");
    EXPECT_EQ(shown().endTime, turn);
    EXPECT_TRUE(TestUI::Shows("bundleOfferButton/txtTimer"));
    game.RunFor(30.5f);
    EXPECT_EQ(TestUI::Text("bundleOfferButton/txtTitleOrName"), "Harvest Hamper") << "the ended turn stays";
    EXPECT_GT(shown().endTime, GameClient::GetCurrentServerTime());
    answer(turn, turn.AddDays(1));
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::Text("bundleOfferButton/txtTitleOrName"), "Dawn Bundle") << "the next turn does not come";
    EXPECT_EQ(shown().endTime, turn.AddDays(1));
    EXPECT_TRUE(TestUI::Shows("bundleOfferButton/txtTimer"));
}

// The device's store before its first answer with its products, which stands for the game's store while it lives: no
// price is known yet.
class StoreBeforeItsPrices : public CommerceManager {
public:
    bool AwaitsFirstProducts() const override { return true; }
    void OnCreate() override {
        answered = Inst();
        _inst = this;
    }
    void OnDestroy() override { _inst = answered; }

private:
    const ItemTable& itemInfo() const override { return none; }
    Ref<CommerceManager> answered;
    ItemTable none;
};

// Past the Harvest Hamper's two days the tile offers the Wayfarer's Satchel, sold in real money. The menu made anew
// while the device's store is slow to give its prices leaves the tile hidden a few seconds, rather than show the
// Quartermaster's Crate and put the Satchel in its place once the price comes; the wait counts once, so that a refresh
// of the menu after it, with the prices still missing, does not hide the tile again.
TEST_P(MainMenuLayout, TheOfferTileWaitsForThePricesOnceAndNotAgainAtEachRefresh) {
    const auto title = [] { return TestUI::Text("bundleOfferButton/txtTitleOrName"); };
    AnswerWithTheServersTime(3);
    GameStateData::GetInstance()->metagameMapForceRefresh = true;
    game.RunFor(0.5f);
    ASSERT_EQ(title(), "Wayfarer's Satchel");
    SceneObject& slow = SceneObject::Create("slowStore");
    slow.AddComponent<StoreBeforeItsPrices>();
    game.GoTo("GameScreens", "Empty");
    game.RunFor(0.5f);
    game.GoTo("GameScreens", "MenuTest");
    game.RunFor(0.5f);
    EXPECT_FALSE(TestUI::Shows("bundleOfferButton")) << title();
    game.RunFor(3);
    ASSERT_TRUE(TestUI::Shows("bundleOfferButton")) << "the wait is a few seconds at most";
    for (int refresh = 0; refresh < 3; ++refresh) {
        SCOPED_TRACE(refresh);
        GameStateData::GetInstance()->metagameMapForceRefresh = true;
        for (int frame = 0; frame < 30; ++frame) {
            game.RunFor(0.1f);
            ASSERT_TRUE(TestUI::Shows("bundleOfferButton")) << "hidden again at frame " << frame;
        }
    }
    DestroyImmediate(&slow);
    game.RunFor(0.5f);
    EXPECT_EQ(title(), "Wayfarer's Satchel") << "once the prices come";
}

}  // namespace
}  // namespace tsr
