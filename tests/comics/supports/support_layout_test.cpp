#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "comics/comic.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/comic_progress_data.h"
#include "content/records/currency_type.h"
#include "content/records/support_equip_flow_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "heroes/progress/support_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/layouts_and_languages.h"
#include "support/readable_texts.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The support windows in both layouts and in English and French, over the main menu of a player who owns the Mason's
// Hammer and Brannoch, a Warden, who may carry it.
class SupportLayout : public testing::TestWithParam<LayoutAndLanguage> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShowInLanguage(game, GetParam()));
        hero = std::dynamic_pointer_cast<ComicCharacter>(
            Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
        ASSERT_TRUE(hero);
        ASSERT_TRUE(CurrentPlayer().AddSupportProgressData("MasonsHammer"));
        game.GoToMainMenu();
    }

    static GameStateData& State() { return Deref(GameStateData::GetInstance()); }
    void Reach(std::string_view machine, std::string_view wanted) {
        ASSERT_TRUE(game.RunUntil([&] { return TestUI::State(machine) == wanted; }, 10)) << wanted;
        // Past the window's entrance.
        game.RunFor(1.5f);
    }
    void StartFlowFromTheHero() {
        State().supportEquipFlowType = SupportEquipFlowType::FromCharacterToSupport;
        State().supportEquipFlowCharacterComicInstanceId = hero->GetInstanceID();
    }

    TestGame game{{.layout = std::get<WindowMode>(GetParam())}};
    std::shared_ptr<ComicCharacter> hero;
};

// Owned and unearned cards alike: their names, kinds and equip banners read whole.
TEST_P(SupportLayout, TheSupportListReadsWhole) {
    game.Trigger("SupportManagement");
    ASSERT_NO_FATAL_FAILURE(Reach("GameScreens", "MainMenuSupportManagement"));
    ExpectEveryTextReadable("UISupportManagment");
}

// Inside the flow the heading names the hero, and the banners say which supports he may not carry.
TEST_P(SupportLayout, TheEquipListNamesTheHeroWhole) {
    StartFlowFromTheHero();
    game.Trigger("SupportManagement");
    ASSERT_NO_FATAL_FAILURE(Reach("GameScreens", "MainMenuSupportManagement"));
    ASSERT_TRUE(TestUI::Shows("swapSupportsHeaderText"));
    ExpectEveryTextReadable("UISupportManagment");
}

TEST_P(SupportLayout, ThePerkWindowReadsWholeForAnOwnedAndAnUnearnedSupport) {
    for (const char* support : {"MasonsHammer", "SeersLens"}) {
        SCOPED_TRACE(support);
        State().supportInfoSupportId = support;
        game.Trigger("SupportDetailsSelected");
        ASSERT_NO_FATAL_FAILURE(Reach("Popups", "SupportPerkInfo"));
        ExpectEveryTextReadable("SupportPerkInfo");
        game.Click("SupportPerkInfo/btnBack");
        ASSERT_NO_FATAL_FAILURE(Reach("Popups", "Empty"));
    }
}

// The shard's slot kept its room under the card when the shard was hidden, leaving a band between the card and the
// perks. Below its highest rank the support shows its shard under the card and above the perks; at its highest rank
// the card's stack ends with the card and the perks move up by the shard's room.
TEST_P(SupportLayout, ThePerkWindowShowsTheShardUnderTheCardOrClosesUpWithoutIt) {
    const auto open = [&] {
        State().supportInfoSupportId = "MasonsHammer";
        game.Trigger("SupportDetailsSelected");
        ASSERT_NO_FATAL_FAILURE(Reach("Popups", "SupportPerkInfo"));
    };
    const auto close = [&] {
        game.Click("SupportPerkInfo/btnBack");
        ASSERT_NO_FATAL_FAILURE(Reach("Popups", "Empty"));
    };
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(TestUI::Shows("SupportPerkInfo/btnShardWidget")) << "a support below its highest rank has a shard";
    const Rect card = TestUI::WorldRect("SupportPerkInfo/supportWidget");
    const Rect shard = TestUI::WorldRect("SupportPerkInfo/btnShardWidget");
    const Rect stackWithShard = TestUI::WorldRect("SupportPerkInfo/cardStack");
    const Rect perksWithShard = TestUI::WorldRect("SupportPerkInfo/detail");
    EXPECT_LE(shard.Max().y, card.Min().y + 0.5f) << "the shard is not under the card";
    EXPECT_NEAR(shard.Center().x, card.Center().x, 1) << "the shard is not centred under the card";
    EXPECT_GE(shard.Min().y, stackWithShard.Min().y - 0.5f) << "the shard runs out of the card's stack";
    if (std::get<WindowMode>(GetParam()) == WindowMode::Portrait) {
        EXPECT_GE(shard.Min().y, perksWithShard.Max().y - 0.5f) << "the shard runs into the perks";
    }
    // The shard stands inside its button: a tap on it still makes the support a favourite.
    game.Click("SupportPerkInfo/btnShardWidget");
    EXPECT_TRUE(CurrentPlayer().IsPersonalHero("MasonsHammer")) << "the tap did not reach the shard's button";
    ASSERT_NO_FATAL_FAILURE(close());

    SupportProgressData& owned = Deref(CurrentPlayer().GetSupportProgressData("MasonsHammer"));
    ASSERT_TRUE(owned.RankUp(SupportProgressData::GetMaxRankOfGroup(owned.GetRecruitmentGroup()) - owned.GetRank()));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_FALSE(TestUI::Shows("SupportPerkInfo/btnShardWidget")) << "a support at its highest rank has no shard";
    EXPECT_FALSE(TestUI::Shows("SupportPerkInfo/shardWidget"));
    const Rect closed = TestUI::WorldRect("SupportPerkInfo/cardStack");
    EXPECT_NEAR(closed.height, TestUI::WorldRect("SupportPerkInfo/supportWidget").height, 0.5f)
        << "the card's stack keeps room under the card";
    if (std::get<WindowMode>(GetParam()) == WindowMode::Portrait) {
        EXPECT_NEAR(TestUI::WorldRect("SupportPerkInfo/detail").Max().y - perksWithShard.Max().y,
                    stackWithShard.height - closed.height, 0.5f)
            << "the perks do not move up by the shard's room";
    }
    ExpectEveryTextReadable("SupportPerkInfo");
    ASSERT_NO_FATAL_FAILURE(close());
}

// The hero carries nothing, so the left column has no perks: its rows say so, without the empty frame of an icon that
// they do not have.
TEST_P(SupportLayout, TheEquipComparisonReadsWhole) {
    StartFlowFromTheHero();
    State().supportEquipFlowSupportId = "MasonsHammer";
    game.Trigger("SupportEquipConfirmSelected");
    ASSERT_NO_FATAL_FAILURE(Reach("Popups", "SupportEquipConfirm"));
    ExpectEveryTextReadable("SupportEquipConfirmComparison");
    ASSERT_TRUE(TestUI::Shows("leftPerkMCs0/title"));
    EXPECT_FALSE(TestUI::Shows("leftPerkMCs0/iconParent")) << "an empty icon frame where there is no perk";
    EXPECT_TRUE(TestUI::Shows("rightPerkMCs0/iconParent")) << "the chosen support's perk has its icon";
}

TEST_P(SupportLayout, AClaimedSupportReadsWhole) {
    const std::shared_ptr<Comic> comic = Deref(ComicManager::GetInstance()).MakeNewComic("TideCharm", false);
    State().supportUnlockSupportIds = {comic->GetInstanceID()};
    game.Trigger("SupportAcquire");
    ASSERT_NO_FATAL_FAILURE(Reach("Popups", "SupportUnlock"));
    ExpectEveryTextReadable("UISupportUnlock");
}

// The claimed card kept an empty band under its level, where the equip banner, which a claim hides, would stand. A
// new support's card now ends under its level; a duplicate's shows what it broke down into in that place, inside the
// card and clear of the level, under a headline that calls it a duplicate also once its entrance has played.
TEST_P(SupportLayout, AClaimedCardEndsUnderItsLevelOrShowsItsAwardsThere) {
    ComicManager& comics = Deref(ComicManager::GetInstance());
    const std::shared_ptr<Comic> fresh = comics.MakeNewComic("TideCharm", false);
    const std::shared_ptr<Comic> duplicate = comics.MakeNewComic("TideCharm", false);
    const auto* sold = dynamic_cast<const ComicProgressDataSupport*>(duplicate->GetProgressData().get());
    ASSERT_TRUE(sold);
    ASSERT_EQ(sold->GetClaimType(), SupportClaimType::DuplicateSupportBrokenDown);
    State().supportUnlockSupportIds = {fresh->GetInstanceID(), duplicate->GetInstanceID()};
    game.Trigger("SupportAcquire");
    ASSERT_NO_FATAL_FAILURE(Reach("Popups", "SupportUnlock"));
    const Transform& card = Deref(SceneObject::Find("supportCoverWidgetLG")).GetTransform();
    const auto part = [&](std::string_view name) -> const Transform& { return Deref(card.FindDescendant(name)); };
    const Rect plate = part("plateRow").WorldRect();
    const Rect whole = card.WorldRect();
    EXPECT_FALSE(TestUI::Shows("supportCoverWidgetLG/equipWidget")) << "a claim hides the equip banner";
    EXPECT_FALSE(TestUI::Shows("supportCoverWidgetLG/redOrixEarned")) << "a new support brings no awards";
    EXPECT_LT(plate.Min().y - whole.Min().y, plate.height) << "an empty band under the level";

    game.Click("UISupportUnlock/btnContinue");
    ASSERT_NO_FATAL_FAILURE(Reach("Popups", "SupportUnlock"));
    ASSERT_TRUE(TestUI::Shows("supportCoverWidgetLG/redOrixEarned"));
    // Its entrance over, the headline still calls it a duplicate rather than a new support.
    EXPECT_TRUE(TestUI::Shows("UISupportUnlock/duplicateLabel"));
    EXPECT_FALSE(TestUI::Shows("UISupportUnlock/newLabel"));
    const Rect awards = part("redOrixEarned").WorldRect();
    const Rect grown = card.WorldRect();
    EXPECT_EQ(grown.Intersection(awards), awards) << "the awards run out of the card";
    EXPECT_LE(awards.Max().y, part("plateRow").WorldRect().Min().y + 0.5f) << "the awards stand over the level";
    ExpectEveryTextReadable("UISupportUnlock");
}

// A rank-up brought neither support points nor shards, and its card showed an empty award band: it shows none now,
// and the card ends under its level as a new support's does.
TEST_P(SupportLayout, ARankUpThatBringsNoAwardsShowsNoEmptyBand) {
    const std::shared_ptr<Comic> better =
        Deref(ComicManager::GetInstance()).MakeNewComic("MasonsHammerTempered", false);
    const auto* claim = dynamic_cast<const ComicProgressDataSupport*>(better->GetProgressData().get());
    ASSERT_TRUE(claim);
    ASSERT_EQ(claim->GetClaimType(), SupportClaimType::BetterSupportRankUp);
    ASSERT_EQ(claim->GetSoldForShardAmount(), 0);
    ASSERT_FALSE(claim->GetSoldForCurrencies().Lookup(CurrencyType::SupportPoints)) << "this rank-up brings points";
    State().supportUnlockSupportIds = {better->GetInstanceID()};
    game.Trigger("SupportAcquire");
    ASSERT_NO_FATAL_FAILURE(Reach("Popups", "SupportUnlock"));
    EXPECT_FALSE(TestUI::Shows("supportCoverWidgetLG/redOrixEarned")) << "an empty award band";
    EXPECT_TRUE(TestUI::Shows("UISupportUnlock/rankUpPerk")) << "the rank-up's headline is gone";
    ExpectEveryTextReadable("UISupportUnlock");
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndLanguages, SupportLayout, AllLayoutsAndLanguages(), LayoutAndLanguageName);

}  // namespace
}  // namespace tsr
