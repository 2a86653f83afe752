#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <set>
#include <string>

#include "app/ui/window_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/progression/personal_heroes_config.h"
#include "content/records/comic_pack_records.h"
#include "content/records/kelm_feature.h"
#include "core/clips/simple_animator.h"
#include "engine/device/device.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "platform/platform_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/rewards/personal_heroes_odds.h"
#include "screens/rewards/personal_heroes_odds_rows.h"
#include "screens/rewards/personal_heroes_tutorial.h"
#include "screens/rewards/shards_summary.h"
#include "support/odds_store.h"
#include "support/scene_census.h"
#include "support/test_game.h"

namespace tsr {
namespace {

class PackOdds : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.RunUntilLoaded()); }

    TestGame game;
};

// Percentages are cut toward zero and ratios read "1 in n": exact within 0.05 of a whole number, else approximate,
// cut down above 10 and rounded up at or below it. Below a hundredth of a percent a rate reads as none.
TEST_F(PackOdds, RatesReadAsTruncatedPercentagesOrRoundedRatios) {
    const struct {
        float rate;
        bool percentage;
        const char* text;
    } cases[] = {
        {0.0567f, true, "5%"},
        {0.005f, true, "0%"},
        {0.999f, true, "99%"},
        {0.00009f, true, "–"},
        {0.00009f, false, "–"},
        {0.25f, false, "1 in 4"},
        {0.0499f, false, "1 in 20"},
        {0.1f, false, "1 in 10"},
        {0.3f, false, "about 1 in 4"},
        {0.07f, false, "about 1 in 14"},
        {0.095f, false, "about 1 in 10"},
        {0.11f, false, "about 1 in 10"},
        // A ratio of a thousand or more is grouped as the language writes numbers.
        {0.0004f, false, "1 in 2,500"},
        {0.00045f, false, "about 1 in 2,222"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << (c.percentage ? " as a percentage" : " as a ratio"));
        EXPECT_EQ(PersonalHeroesOddsItemInfo::GetRateString(c.rate, c.percentage), c.text);
        EXPECT_EQ(PersonalHeroesOddsItemInfo::GetRateString(c.rate, c.percentage, true), c.text);
    }
}

// A jackpot chance rounds up only when that adds at most 0.1; under 1 it reads "<1".
TEST_F(PackOdds, JackpotChancesRoundUpOnlyWhenClose) {
    const struct {
        float chance;
        const char* text;
    } cases[] = {{4.95f, "~5"}, {4.5f, "~4"}, {0.95f, "~1"}, {0.5f, "<1"}, {0, "<1"}, {12, "~12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chance);
        EXPECT_EQ(PersonalHeroesOddsItemInfo::ConvertJackpotChanceToDisplayString(c.chance), c.text);
    }
}

// The shards row takes a slot for each kind that gives shards, in the order of rarities and then supports; a kind with
// no jackpot hides its jackpot line. The lowest rarity's header shows its rate as a percentage, never as a ratio.
TEST_F(PackOdds, RowsShowTheKindsThatGiveShardsAndTheLowestRarityOnlyAsAPercentage) {
    SceneObject& screen = Templates::Instantiate("rewards/personal_heroes_odds", &game.Root());
    // Each step of the path may lie at any depth below the one before.
    const auto node = [&](std::string_view path) -> SceneObject& {
        const Transform* at = &screen.GetTransform();
        for (size_t start = 0; start <= path.size();) {
            const size_t end = std::min(path.find('/', start), path.size());
            at = &Deref(at->FindDescendant(path.substr(start, end - start)));
            start = end + 1;
        }
        return at->Object();
    };
    const auto label = [&](std::string_view path) { return Deref(node(path).GetComponent<SimpleAnimator>()).Label(); };
    const auto text = [&](std::string_view path) { return Deref(node(path).GetComponent<engine::Label>()).Text(); };
    auto& shards = Deref(node("personalHeroesWithShardsRow").GetComponent<OddsItemPersonalHeroesWithShards>());
    shards.UpdateDisplay(nullptr);
    const PersonalHeroesOddsItemInfo item = PersonalHeroesOddsItemInfo::PersonalHeroes(
        1, true, {10, 0, 0}, {}, {0.06f, 0, 0}, 4.95f, {0, 2, 0, 0, 5}, {0, 0, 0, 0, 20}, {0, 0, 0, 0, 4.95f});
    shards.UpdateDisplay(&item);
    EXPECT_EQ(label("personalHeroesWithShardsShardRarities"), "2Visible");
    EXPECT_EQ(label("shardAmount0/shardIconStates"), "NewSelectedNotReady4S");
    EXPECT_EQ(label("shardAmount1/shardIconStates"), "NewSelectedNotReadySupport");
    EXPECT_EQ(text("shardAmount0/amount"), "+2 shards");
    EXPECT_FALSE(node("shardAmount0/jackpotInfo").ActiveSelf());
    EXPECT_TRUE(node("shardAmount1/jackpotInfo").ActiveSelf());

    auto& header = Deref(node("rarityHeaderRow").GetComponent<OddsItemRarityHeader>());
    const auto rates = [&] { return node("headerDropRateChances").ActiveSelf(); };
    for (const bool percentage : {true, false}) {
        SCOPED_TRACE(percentage ? "percentage" : "ratio");
        const PersonalHeroesOddsItemInfo lowest =
            PersonalHeroesOddsItemInfo::RarityHeader(1, 3, false, true, true, percentage, {0.25f, 0, 0}, 0);
        header.UpdateDisplay(&lowest);
        EXPECT_EQ(label("headerRarity"), "3star");
        EXPECT_EQ(rates(), percentage);
        const PersonalHeroesOddsItemInfo higher =
            PersonalHeroesOddsItemInfo::RarityHeader(1, 4, false, false, true, percentage, {0.25f, 0, 0}, 0);
        header.UpdateDisplay(&higher);
        EXPECT_TRUE(rates());
        EXPECT_EQ(text("headerDropRateChancesDropRate0Label"), percentage ? "Chance: 25%" : "Chance: 1 in 4");
    }
}

TEST(PackOddsDraws, FortyOneDrawsShowAsForty) {
    EXPECT_EQ(PersonalHeroesOdds::ResizeDrawCount(41), 40);
    EXPECT_EQ(PersonalHeroesOdds::ResizeDrawCount(40), 40);
    EXPECT_EQ(PersonalHeroesOdds::ResizeDrawCount(42), 42);
    EXPECT_EQ(PersonalHeroesOdds::ResizeDrawCount(1), 1);
}

using Entry = UIPersonalHeroesOdds::DropEntry;

// The odds store, with a cover of Sabeth's that weighs nothing among "Odds", its first pack drawing from it 41 times,
// and an offer of the weightless pack alone.
std::string PackOddsStore() {
    std::string draws;
    for (int i = 0; i < 41; ++i) {
        draws += std::string(i ? ", " : "") + "\"Odds\"";
    }
    return OddsStore(R"(, {"ComicID": "Sabeth", "Weight": 0})", R"("ComicSets": [)" + draws + "]",
                     R"({"ID": "Empty", "OrderedPacks": ["OddsZero"]}, )");
}

class PackOddsScreen : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.AnswerConsent();
        game.TakeTriggers();
    }

    static GameStateData& State() { return Deref(GameStateData::GetInstance()); }
    void Open(const char* offer) {
        State().UIDropTableOfferId = offer;
        game.Trigger("PersonalHeroesOdds");
        game.RunFor(1);
    }
    static const PersonalHeroesOdds& View() { return Deref(PersonalHeroesOdds::FrontEnd()); }

    TestGame game{{.files = {{"comics/store.json", PackOddsStore()}}}};
};

// Covers of one hero share an entry whose weights add up, a comic without a definition or of no weight is left out,
// and a pack whose set weighs nothing gives every entry a rate of 0 there. The view hears of all four packs, and the
// pack of 41 draws is labelled as 40.
TEST_F(PackOddsScreen, EachEntryHoldsTheChancesOfOneHeroInEachPack) {
    Open("Odds");
    ASSERT_EQ(TestUI::State("Popups"), "PersonalHeroesOdds");
    const auto& table = Deref(UIPersonalHeroesOdds::FrontEnd()).DropEntryTable();
    ASSERT_EQ(table.size(), 3u);
    const Entry& brannoch = Deref(table.Find("Brannoch"));
    EXPECT_FLOAT_EQ(brannoch.weight[0], 40);
    EXPECT_FLOAT_EQ(brannoch.dropRate[0], 40.0f / 100);
    EXPECT_FLOAT_EQ(brannoch.dropRate[1], 0);
    const Entry& pim = Deref(table.Find("Pim"));
    EXPECT_FLOAT_EQ(pim.dropRate[0], 20.0f / 100);
    EXPECT_FLOAT_EQ(pim.dropRate[1], 3.0f / 4);
    EXPECT_FLOAT_EQ(Deref(table.Find("Ilyra")).dropRate[1], 1.0f / 4);
    for (const auto& [key, entry] : table) {
        EXPECT_FLOAT_EQ(entry.dropRate[2], 0) << key;
    }
    EXPECT_EQ(View().PackCount(), 4);
    EXPECT_EQ(View().DrawCount(0), 40);
    EXPECT_EQ(View().DrawCount(1), 1);

    // One rarity header before each run of comics of one rarity, higher rarities first; comics carry their covers.
    int lastRarity = 7;
    int comics = 0;
    for (const PersonalHeroesOddsItemInfo* row : View().Rows()) {
        if (row->iHeaderStars > 0) {
            EXPECT_LT(row->iHeaderStars, lastRarity);
            lastRarity = row->iHeaderStars;
            EXPECT_EQ(row->iPackCount, 4);
        } else if (row->oComicWidgetConfig) {
            EXPECT_EQ(row->oComicWidgetConfig->nativeConfig->rarity, lastRarity);
            ++comics;
        }
    }
    EXPECT_EQ(comics, 3);
    game.Click("btnClose");
    EXPECT_EQ(TestUI::State("Popups"), "Empty");
}

// The odds button of one pack of the store's offer shows that pack's odds under its own name, not the offer's.
TEST(PackOddsOfOnePack, TheOddsOfOnePackNameThatPack) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    game.AnswerConsent();
    for (const auto& [pack, name] :
         {std::pair{"Heroic", "Heroic pack"}, std::pair{"HeroicFive", "Heroic pack of five"}}) {
        SCOPED_TRACE(pack);
        GameStateData& state = Deref(GameStateData::GetInstance());
        state.UIDropTableOfferId = "Standard";
        state.UIDropTableOfferPackId = pack;
        game.Trigger("PersonalHeroesOdds");
        game.RunFor(1);
        ASSERT_EQ(TestUI::State("Popups"), "PersonalHeroesOdds");
        std::vector<std::string> headers;
        for (const PersonalHeroesOddsItemInfo* row : Deref(PersonalHeroesOdds::FrontEnd()).Rows()) {
            if (!row->sHeaderTitle.empty()) {
                headers.push_back(row->sHeaderTitle);
            }
        }
        EXPECT_NE(std::ranges::find(headers, std::string("Every comic in ") + name), headers.end())
            << fmt::format("{}", fmt::join(headers, " | "));
        game.Click("btnClose");
        game.RunFor(1);
        EXPECT_EQ(TestUI::State("Popups"), "Empty");
    }
}

// Every odds page of the store's offers, as each pack's odds button opens it: each comic shows its own chance in that
// pack, heroes and shards of one rarity stand in bands of their own whose chances are their comics', the bands add up
// to every draw, no heading speaks of bonus shards that the page does not show, and a pack with a jackpot shows it to a
// player who has favourite heroes, for whom alone packs roll it.
TEST(PackOddsOfEachPack, EachDrawShowsItsOwnChanceInItsOwnBandUnderTheRightHeading) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    game.AnswerConsent();
    const struct {
        const char *offer, *pack, *name;
        int bands;
        bool jackpot;
    } kPages[] = {
        {"Standard", "Standard", "Standard pack", 3, false},
        {"Standard", "Heroic", "Heroic pack", 2, true},
        {"Standard", "HeroicFive", "Heroic pack of five", 2, true},
        {"Tidefair", "Tidefair", "Tidefair pack", 2, false},
        {"Tidefair", "TidefairThree", "Tidefair pack of three", 2, false},
        {"Quartermaster", "Quartermaster", "Quartermaster's pack", 2, false},
    };
    for (const bool favourites : {false, true}) {
        if (favourites) {
            CurrentPlayer().UnlockFeature(KelmFeature::FavoriteHeroes);
        }
        for (const auto& page : kPages) {
            SCOPED_TRACE(fmt::format("{}{}", page.pack, favourites ? " with favourite heroes" : ""));
            GameStateData& state = Deref(GameStateData::GetInstance());
            state.UIDropTableOfferId = page.offer;
            state.UIDropTableOfferPackId = page.pack;
            game.Trigger("PersonalHeroesOdds");
            game.RunFor(1);
            ASSERT_EQ(TestUI::State("Popups"), "PersonalHeroesOdds");
            std::vector<std::string> headers;
            std::vector<float> bandRates;
            std::vector<float> comicRates;
            std::vector<bool> bandShards;
            for (const PersonalHeroesOddsItemInfo* row : Deref(PersonalHeroesOdds::FrontEnd()).Rows()) {
                if (!row->sHeaderTitle.empty()) {
                    headers.push_back(row->sHeaderTitle);
                } else if (row->iHeaderStars > 0) {
                    bandRates.push_back(row->fDropRate0);
                    bandShards.push_back(row->bShards);
                    comicRates.push_back(0);
                } else if (row->oComicWidgetConfig) {
                    ASSERT_FALSE(comicRates.empty());
                    EXPECT_TRUE(row->bShowDropRate);
                    EXPECT_GT(row->fDropRate0, 0);
                    comicRates.back() += row->fDropRate0;
                    const ComicWidgetSmallConfig& comic = Deref(row->oComicWidgetConfig->nativeConfig);
                    EXPECT_EQ(comic.type != ComicKind::Character, static_cast<bool>(bandShards.back())) << comic.name;
                }
            }
            const std::string all = fmt::format("{}", fmt::join(headers, " | "));
            EXPECT_EQ(static_cast<int>(bandRates.size()), page.bands);
            float total = 0;
            for (size_t band = 0; band < bandRates.size(); ++band) {
                EXPECT_NEAR(bandRates[band], comicRates[band], 1e-4f) << band;
                total += bandRates[band];
            }
            EXPECT_NEAR(total, 1, 1e-4f);
            EXPECT_NE(std::ranges::find(headers, std::string("Every comic in ") + page.name), headers.end()) << all;
            EXPECT_EQ(all.find("BONUS SHARDS"), std::string::npos) << all;
            const bool jackpot = std::ranges::any_of(
                headers, [](const std::string& header) { return header.starts_with("Jackpot: up to 100 shards (~"); });
            EXPECT_EQ(jackpot, page.jackpot && favourites) << all;
            game.Click("btnClose");
            game.RunFor(1);
            EXPECT_EQ(TestUI::State("Popups"), "Empty");
        }
    }
}

// In the mode of a pick or a bundle every set entry is its own row, even one of no weight, and rates are not shown.
TEST_F(PackOddsScreen, APickListsEverySetEntryOnItsOwn) {
    State().UIDropTablePackId = "OddsOne";
    State().UIDropTablePackLocalizedSubtitle = "A pick";
    State().UIDropTableIsPick = true;
    game.Trigger("PersonalHeroesOdds");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("Popups"), "PersonalHeroesOdds");
    const auto& table = Deref(UIPersonalHeroesOdds::FrontEnd()).DropEntryTable();
    EXPECT_EQ(table.size(), 5u);
    EXPECT_TRUE(table.Find("Brannoch_2_1"));
    EXPECT_TRUE(table.Find("Sabeth_5"));
    EXPECT_FALSE(View().ShowDropRate());
    EXPECT_TRUE(View().HelpURL().empty());
    EXPECT_TRUE(State().UIDropTablePackId.empty());
    game.Click("btnClose");
    EXPECT_FALSE(State().UIDropTableIsPick);
    EXPECT_EQ(TestUI::State("Popups"), "Empty");
}

// An offer that cannot be shown leaves at once; opening and closing the screen twice leaves no object behind.
TEST_F(PackOddsScreen, LeavesAtOnceWhenNothingCanBeShownAndLeavesNothingBehind) {
    for (const char* offer : {"", "NoSuchOffer", "Empty"}) {
        SCOPED_TRACE(offer);
        Open(offer);
        EXPECT_EQ(TestUI::State("Popups"), "Empty");
    }
    int census = -1;
    for (int round = 0; round < 2; ++round) {
        Open("Odds");
        ASSERT_EQ(TestUI::State("Popups"), "PersonalHeroesOdds");
        game.Click("btnClose");
        game.RunFor(1);
        EXPECT_EQ(TestUI::State("Popups"), "Empty");
        if (round == 0) {
            census = SceneCensus();
        } else {
            EXPECT_EQ(SceneCensus(), census);
        }
    }
}

// In both layouts the covers stand side by side, each under a quarter of the list wide and none over another.
class PackOddsLayout : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override { ASSERT_EQ(WindowManager::Mode().Value(), GetParam()); }

    void FirstLineShowsWhole();

    TestGame game{{.files = {{"comics/store.json", PackOddsStore()}}, .layout = GetParam()}};
};

TEST_P(PackOddsLayout, CoversStandFourToALineWithoutOverlapping) {
    Deref(GameStateData::GetInstance()).UIDropTableOfferId = "Odds";
    game.Trigger("PersonalHeroesOdds");
    game.RunFor(1);
    const Window& window = Deref(TestUI::Find("UIPersonalHeroesOdds"));
    std::vector<Rect> covers;
    for (const OddsItemComic* comic : window.Object().GetComponentsInChildren<OddsItemComic>()) {
        covers.push_back(comic->GetTransform().WorldRect());
    }
    const std::vector<OddsItemRarityHeader*> headers = window.Object().GetComponentsInChildren<OddsItemRarityHeader>();
    ASSERT_EQ(covers.size(), 3u);
    ASSERT_FALSE(headers.empty());
    const float listWidth = headers.front()->GetTransform().WorldRect().Size().x;
    for (size_t i = 0; i < covers.size(); ++i) {
        EXPECT_NEAR(covers[i].Min().y, covers[0].Min().y, 0.5f) << i;
        EXPECT_LE(covers[i].Size().x, listWidth / 4) << i;
        EXPECT_GT(covers[i].Size().x, listWidth / 5) << i;
        for (size_t j = i + 1; j < covers.size(); ++j) {
            const bool apart = covers[i].Max().x <= covers[j].Min().x || covers[j].Max().x <= covers[i].Min().x;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

// Every text of the window stands at least 12 pixels high on the 540-pixel-wide window, whose world is twice as
// large. Each hero's name and title read whole under the portrait, which no text covers.
TEST_P(PackOddsLayout, EveryTextReadsAtTheSmallestSizeOrMore) {
    Deref(GameStateData::GetInstance()).UIDropTableOfferId = "Odds";
    game.Trigger("PersonalHeroesOdds");
    game.RunFor(1);
    const Window& window = Deref(TestUI::Find("UIPersonalHeroesOdds"));
    for (Label* label : window.Object().GetComponentsInChildren<Label>()) {
        if (!label->Object().ActiveInHierarchy() || label->Text().empty()) {
            continue;
        }
        SCOPED_TRACE(label->Object().Path());
        EXPECT_GE(label->Arranged().FontSize() * label->GetTransform().WorldScale().y, 24.f) << label->Text();
        EXPECT_NE(label->Object().Name(), "comicName") << "a name drawn over the portrait";
    }
    int named = 0;
    for (const OddsItemComic* comic : window.Object().GetComponentsInChildren<OddsItemComic>()) {
        const Rect cover = Deref(comic->GetTransform().FindDescendant("coverHolder")).WorldRect();
        const Rect cell = comic->GetTransform().WorldRect();
        for (const char* part : {"txtName", "txtSubtitle", "txtChance"}) {
            Label& label = Deref(Deref(comic->GetTransform().FindDescendant(part)).Object().GetComponent<Label>());
            SCOPED_TRACE(label.Text());
            ASSERT_FALSE(label.Text().empty()) << part;
            EXPECT_FALSE(label.Arranged().Overflows()) << part << " is cut";
            const Rect text = label.GetTransform().WorldRect();
            EXPECT_FALSE(text.Overlaps(cover)) << part << " over the portrait";
            EXPECT_EQ(cell.Intersection(text), text) << part << " runs out of its entry";
        }
        ++named;
    }
    EXPECT_EQ(named, 3) << "each entry names its hero";
}

// The list opens with its headers and a whole first line of covers in view, names, titles and chances with them: none
// is cut at the list's lower edge, even under the heroic pack's jackpot.
TEST_P(PackOddsLayout, TheFirstLineOfCoversShowsWholeWhenTheListOpens) {
    // A player with favourite heroes, whom the heroic pack's jackpot is shown above its covers.
    CurrentPlayer().UnlockFeature(KelmFeature::FavoriteHeroes);
    for (const char* pack : {"", "Heroic"}) {
        SCOPED_TRACE(pack);
        GameStateData& state = Deref(GameStateData::GetInstance());
        state.UIDropTableOfferId = *pack ? "Standard" : "Odds";
        state.UIDropTableOfferPackId = pack;
        game.Trigger("PersonalHeroesOdds");
        game.RunFor(1);
        FirstLineShowsWhole();
        game.Click("btnClose");
        game.RunFor(1);
    }
}

void PackOddsLayout::FirstLineShowsWhole() {
    const Window& window = Deref(TestUI::Find("UIPersonalHeroesOdds"));
    const Rect view =
        Deref(Deref(window.GetTransform().FindDescendant("rosterContents")).FindDescendant("viewport")).WorldRect();
    const std::vector<OddsItemComic*> comics = window.Object().GetComponentsInChildren<OddsItemComic>();
    ASSERT_FALSE(comics.empty());
    const float firstLine = comics.front()->GetTransform().WorldRect().y;
    for (const OddsItemComic* comic : comics) {
        const Rect cell = comic->GetTransform().WorldRect();
        if (std::abs(cell.y - firstLine) < 0.5f) {
            EXPECT_EQ(view.Intersection(cell), cell) << "a cover's entry runs past the list's edge";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, PackOddsLayout, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             return info.param == WindowMode::Landscape ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

class FavouritesPopup : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.AnswerConsent();
        game.TakeTriggers();
    }
    void Open() {
        game.Trigger("PersonalHeroesTutorial");
        game.RunFor(1);
    }

    TestGame game;
};

// A player with five favourites sees the first three, and the record keeps all five; the popup records that it was
// seen, and closes once however often Continue is pressed. Opening and closing it twice leaves nothing behind.
TEST_F(FavouritesPopup, ShowsTheFirstThreeFavouritesAndClosesOnce) {
    PlayerData& player = CurrentPlayer();
    for (const char* hero : {"Ilyra", "Pim", "Sabeth", "Brannoch", "Aurelle"}) {
        player.AddPersonalHero(hero);
    }
    int census = -1;
    for (int round = 0; round < 2; ++round) {
        player.SetSeenPersonalHeroesTutorial(false);
        Open();
        ASSERT_EQ(TestUI::State("Popups"), "PersonalHeroesTutorial");
        EXPECT_TRUE(game.Shows("contentCovers0"));
        EXPECT_TRUE(game.Shows("contentCovers2"));
        EXPECT_EQ(player.GetPersonalHeroes().size(), 5u);
        EXPECT_TRUE(player.GetSeenPersonalHeroesTutorial());
        // Both presses before a frame runs: the popup is gone once its exit clip ends.
        PersonalHeroesTutorial& popup = Deref(PersonalHeroesTutorial::FrontEnd());
        popup.OnContinue();
        popup.OnContinue();
        EXPECT_TRUE(popup.Closing());
        game.RunFor(1);
        EXPECT_EQ(TestUI::State("Popups"), "Empty");
        EXPECT_EQ(game.TakeTriggers(), "PersonalHeroesBack");
        if (round == 0) {
            census = SceneCensus();
        } else {
            EXPECT_EQ(SceneCensus(), census);
        }
    }
}

// In both layouts the popup's covers stand in a row inside its panel, none over another, each name and title within
// its cover; two favourites take the room of two.
class FavouritesPopupLayout : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override { ASSERT_EQ(WindowManager::Mode().Value(), GetParam()); }

    // The covers shown, left to right.
    static std::vector<Rect> Covers(const std::vector<const char*>& heroes) {
        std::vector<Rect> covers;
        for (const char* cover : {"contentCovers0", "contentCovers1", "contentCovers2"}) {
            if (TestUI::Shows(cover)) {
                covers.push_back(TestUI::WorldRect(cover));
            }
        }
        EXPECT_EQ(covers.size(), heroes.size());
        return covers;
    }

    TestGame game{{.layout = GetParam()}};
};

TEST_P(FavouritesPopupLayout, TheCoversStandSideBySideInsideThePanelAndTheirTextsFit) {
    const struct {
        std::vector<const char*> heroes;
    } cases[] = {{{"Aurelle", "Haldric", "Brannoch"}}, {{"Sabeth", "Quill"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heroes.size());
        PlayerData& player = CurrentPlayer();
        for (const std::string& hero :
             std::vector<std::string>(player.GetPersonalHeroes().begin(), player.GetPersonalHeroes().end())) {
            player.RemovePersonalHero(hero);
        }
        for (const char* hero : c.heroes) {
            player.AddPersonalHero(hero);
        }
        game.Trigger("PersonalHeroesTutorial");
        game.RunFor(1);
        ASSERT_EQ(TestUI::State("Popups"), "PersonalHeroesTutorial");
        const Rect panel = TestUI::WorldRect("UIPersonalHeroesTutorial/panel");
        const std::vector<Rect> covers = Covers(c.heroes);
        for (size_t i = 0; i < covers.size(); ++i) {
            EXPECT_EQ(panel.Intersection(covers[i]), covers[i]) << i << " reaches out of the panel";
            EXPECT_GT(covers[i].Size().x, panel.Size().x / 6) << i;
            if (i > 0) {
                EXPECT_GE(covers[i].Min().x, covers[i - 1].Max().x) << i << " stands over the one before";
                EXPECT_NEAR(covers[i].Min().y, covers[0].Min().y, 0.5f);
            }
        }
        const float middle = (covers.front().Min().x + covers.back().Max().x) / 2;
        EXPECT_NEAR(middle, panel.Center().x, 2) << "the row is centred";
        const Window& popup = Deref(TestUI::Find("UIPersonalHeroesTutorial"));
        for (Label* label : popup.Object().GetComponentsInChildren<Label>()) {
            if (label->Object().ActiveInHierarchy() &&
                (label->Object().Name() == "comicName" || label->Object().Name() == "subTitle")) {
                EXPECT_FALSE(label->Arranged().Overflows()) << label->Text();
            }
        }
        game.Click("UIPersonalHeroesTutorial/btnContinue");
        game.RunFor(1);
        ASSERT_EQ(TestUI::State("Popups"), "Empty");
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, FavouritesPopupLayout,
                         testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             return info.param == WindowMode::Landscape ? "Landscape" : "Portrait";
                         });

// A player without favourites is given the first set before the popup shows it: one hero of each rarity that the
// content lets be a favourite, each of them shown.
TEST_F(FavouritesPopup, APlayerWithoutFavouritesIsGivenOneHeroOfEachRarityAndSeesThem) {
    PlayerData& player = CurrentPlayer();
    ASSERT_TRUE(player.GetPersonalHeroes().empty());
    Open();
    ASSERT_EQ(TestUI::State("Popups"), "PersonalHeroesTutorial");
    std::set<int> rarities;
    for (const std::string& hero : player.GetPersonalHeroes()) {
        EXPECT_TRUE(PersonalHeroesConfig::IsEligiblePersonalHero(hero)) << hero;
        rarities.insert(Deref(CharacterManager::GetData(hero)).GetRarityValue());
    }
    EXPECT_EQ(rarities, (std::set<int>{1, 2, 3})) << "the shipped heroes have one to three stars";
    for (const char* cover : {"contentCovers0", "contentCovers1", "contentCovers2"}) {
        EXPECT_TRUE(game.Shows(cover)) << cover;
    }
}

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

// The shards of a pack just opened: two bonus kinds and a high-tier jackpot of one kind.
class ShardsPopup : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.AnswerConsent();
        game.TakeTriggers();
    }
    void Award() {
        ComicPackManager& packs = Deref(ComicPackManager::GetInstance());
        const std::string offerId = ComicPackManager::GetDefaultOfferID();
        const ComicPackOffer& offer = Deref(ComicPackManager::GetComicPackOffer(offerId));
        BoughtComicPack bought;
        bought.bonusRewardShards.Add("Ilyra", 3);
        bought.bonusRewardShards.Add("Pim", 2);
        bought.jackpotShards.Add("Brannoch", 5);
        bought.jackpotCelebrationType = ComicPackJackpotCelebrationType::HighTier;
        packs.AwardBoughtComicPack(offerId, Deref(ComicPackManager::GetComicPack(offer.packIDs.at(0).ToString())),
                                   false, {}, bought);
    }

    TestGame game;
};

// Every kind gets one cover, the jackpot's first; the data is read once; claim closes once however often it is
// pressed; and a second showing leaves no more objects behind than the first.
TEST_F(ShardsPopup, ShowsEachKindOnceAndClosesOnce) {
    int census = -1;
    for (int round = 0; round < 2; ++round) {
        Award();
        game.Trigger("PackBonusShards");
        game.RunFor(3);
        ASSERT_EQ(TestUI::State("Popups"), "ShardsSummary");
        ShardsSummary& popup = Deref(ShardsSummary::FrontEnd());
        EXPECT_EQ(popup.ContainerCount(), 3);
        EXPECT_FALSE(Deref(ComicPackManager::GetInstance()).GetPackBonusDisplayData().BonusesToShow());
        EXPECT_TRUE(game.Shows("mcComicContainer1"));
        EXPECT_TRUE(game.Shows("mcComicContainer3"));
        popup.OnClaimClicked();
        popup.OnClaimClicked();
        game.RunFor(1);
        EXPECT_EQ(TestUI::State("Popups"), "Empty");
        const std::string fired = game.TakeTriggers();
        EXPECT_EQ(fired.find("ShardsSummary_Close"), fired.rfind("ShardsSummary_Close")) << fired;
        EXPECT_NE(fired.find("ShardsSummary_Close"), std::string::npos) << fired;
        if (round == 0) {
            census = SceneCensus();
        } else {
            EXPECT_EQ(SceneCensus(), census);
        }
    }
}

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

// A pack that gave three heroes their bonus shards and a fourth a jackpot, in both layouts: each cover stands inside
// its own slot, no slot over another, over the jackpot's header or over the claim button, all inside the panel; each
// shows its hero's shard picture, its name and what the hero now holds of what a use needs.
class ShardsSummaryLayout : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override { ASSERT_EQ(WindowManager::Mode().Value(), GetParam()); }

    TestGame game{{.layout = GetParam()}};
};

TEST_P(ShardsSummaryLayout, EachHeroHasACoverOfItsOwnWithItsShardPicture) {
    const std::string offerId = ComicPackManager::GetDefaultOfferID();
    const ComicPackOffer& offer = Deref(ComicPackManager::GetComicPackOffer(offerId));
    BoughtComicPack bought;
    bought.bonusRewardShards.Add("Kessa", 3);
    bought.bonusRewardShards.Add("Quill", 2);
    bought.bonusRewardShards.Add("Aurelle", 4);
    bought.jackpotShards.Add("Sabeth", 5);
    bought.jackpotCelebrationType = ComicPackJackpotCelebrationType::Regular;
    Deref(ComicPackManager::GetInstance())
        .AwardBoughtComicPack(offerId, Deref(ComicPackManager::GetComicPack(offer.packIDs.at(0).ToString())), false, {},
                              bought);
    game.Trigger("PackBonusShards");
    game.RunFor(3);
    ASSERT_EQ(TestUI::State("Popups"), "ShardsSummary");

    const Rect panel = TestUI::WorldRect("UIShardsSummary/panel");
    const Rect header = TestUI::WorldRect("jackpotContainerAnimContainer");
    const Rect claim = TestUI::WorldRect("UIShardsSummary/btnClaim");
    ASSERT_TRUE(TestUI::Shows("jackpotContainerAnimContainer"));
    EXPECT_EQ(TestUI::Text("jackpotContainerAnimContainerTxt"), "Jackpot!");
    std::vector<Rect> slots;
    for (int i = 1; i <= 4; ++i) {
        const std::string slot = "mcComicContainer" + std::to_string(i);
        SCOPED_TRACE(slot);
        ASSERT_TRUE(TestUI::Shows(slot));
        const Rect rect = TestUI::WorldRect(slot);
        const Rect cover = TestUI::WorldRect(slot + "/comicCover");
        EXPECT_EQ(rect.Intersection(cover), cover) << "the cover spills out of its slot";
        EXPECT_EQ(panel.Intersection(rect), rect) << "out of the panel";
        EXPECT_FALSE(rect.Overlaps(header)) << "over the jackpot's header";
        EXPECT_FALSE(rect.Overlaps(claim)) << "over the claim button";
        for (const Rect& other : slots) {
            EXPECT_FALSE(rect.Overlaps(other));
        }
        slots.push_back(rect);
        EXPECT_NE(TestUI::Text(slot + "/comicName").find("Shards"), std::string::npos);
        EXPECT_NE(TestUI::Text(slot + "/txtProgress").find("/300"), std::string::npos) << "a three-star hero's use";
        const Transform& node = Deref(Deref(TestUI::Find("UIShardsSummary")).GetTransform().FindDescendant(slot));
        const Transform& image = Deref(Deref(node.FindDescendant("textureParent")).FindDescendant("image"));
        EXPECT_TRUE(Deref(image.Object().GetComponent<Image>()).ShownSprite()) << "a blank badge";
    }
    EXPECT_NE(TestUI::Text("mcComicContainer1/comicName").find("Sabeth Shards"), std::string::npos)
        << "the jackpot's first";
    for (const char* hero : {"Kessa", "Quill", "Aurelle", "Sabeth"}) {
        std::string file = std::string("art/shards/") + hero;
        file[11] = static_cast<char>(std::tolower(file[11]));
        EXPECT_EQ(Deref(CharacterManager::GetCharacter(hero)).GetShardIconFilePath(),
                  FilePath::Create(file, TextureType::Character))
            << hero << " has no shard picture of its own";
    }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, ShardsSummaryLayout, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             return info.param == WindowMode::Landscape ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace tsr
