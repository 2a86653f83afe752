#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comics/comic_pack_manager.h"
#include "content/records/comic_pack_records.h"
#include "engine/templates/templates.h"
#include "save/game_state_data.h"
#include "screens/store/drop_table.h"
#include "screens/store/ui_drop_table.h"
#include "support/odds_store.h"
#include "support/test_game.h"

namespace tsr {
namespace {

using Entry = UIDropTable::DropEntry;

// The odds store, its first pack drawing from "Odds" three times under its own title, and an offer of Pim's pack.
std::string DropTableStore() {
    return OddsStore("", R"("ComicSets": ["Odds", "Odds", "Odds"], "OddsTitleOverride": "UI_DropTable_ComicHeader")",
                     R"({"ID": "Pims", "OrderedPacks": ["OddsTwo"]}, )");
}

class DropTableOdds : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.AnswerConsent();
    }

    TestGame game{{.files = {{"comics/store.json", DropTableStore()}}}};
};

// The rows of an offer: covers of one hero share a row, a comic without a definition is left out, each pack counts
// its first set once, and a pack of no weight gives every row a rate of 0 there. The header counts all four packs.
TEST_F(DropTableOdds, EachRowHoldsTheChancesOfOneHeroInEachPack) {
    UIDropTable& table = SceneObject::Create("table").AddComponent<UIDropTable>();
    UIDropTable::OfferInfo info;
    const std::optional<std::vector<Entry>> rows =
        table.CollectDrops(Deref(ComicPackManager::GetComicPackOffer("Odds")), info);
    ASSERT_TRUE(rows);
    EXPECT_EQ(info.packCount, 4);
    EXPECT_EQ(info.drawCounts, (std::array<int, 3>{3, 1, 1}));
    EXPECT_EQ(info.oddsTitles[0], "UI_DropTable_ComicHeader");
    EXPECT_EQ(info.title, "Dawn Bundle");
    ASSERT_EQ(rows->size(), 3u);
    // The featured row first, then by rarity and then by the chance in the first pack.
    const Entry& brannoch = (*rows)[0];
    EXPECT_TRUE(brannoch.featured);
    EXPECT_FLOAT_EQ(brannoch.weight[0], 40);
    EXPECT_FLOAT_EQ(brannoch.dropRate[0], 40.0f / 100);
    EXPECT_FLOAT_EQ(brannoch.dropRate[1], 0);
    const Entry& pim = (*rows)[1];
    const Entry& ilyra = (*rows)[2];
    EXPECT_FLOAT_EQ(pim.dropRate[0], 20.0f / 100);
    EXPECT_FLOAT_EQ(pim.dropRate[1], 3.0f / 4);
    EXPECT_FLOAT_EQ(ilyra.dropRate[0], 40.0f / 100);
    EXPECT_FLOAT_EQ(ilyra.dropRate[1], 1.0f / 4);
    for (const Entry& row : *rows) {
        EXPECT_FLOAT_EQ(row.dropRate[2], 0) << row.name;
    }

    // The same window, given another offer, shows that offer's rows alone.
    const std::optional<std::vector<Entry>> again =
        table.CollectDrops(Deref(ComicPackManager::GetComicPackOffer("Pims")), info);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), 2u);
    EXPECT_EQ(table.DropEntryTable().size(), 2u);
    EXPECT_EQ(info.packCount, 1);
}

// The window goes back at once for an offer that it cannot show.
TEST_F(DropTableOdds, AnOfferThatCannotBeShownGoesBack) {
    GameStateData& state = Deref(GameStateData::GetInstance());
    for (const char* offer : {"", "NoSuchOffer"}) {
        SCOPED_TRACE(offer);
        game.TakeTriggers();
        state.UIDropTableOfferId = offer;
        game.Trigger("DropTable");
        game.RunFor(1);
        EXPECT_EQ(TestUI::State("Popups"), "Empty");
    }
    state.UIDropTableOfferId = "Odds";
    game.Trigger("DropTable");
    game.RunFor(1);
    EXPECT_EQ(TestUI::State("Popups"), "DropTable");
    const DropTable& view = Deref(DropTable::FrontEnd());
    EXPECT_EQ(view.Rows().size(), 3u);
    EXPECT_EQ(TestUI::Text("titleLabel"), "<b>Dawn Bundle</b>");
    game.Click("btnClose");
    EXPECT_EQ(TestUI::State("Popups"), "Empty");
    EXPECT_EQ(state.UIDropTableOfferId, "") << "released with the window";
}

TEST(DropTableRows, TheOrderIsFeaturedThenRarityThenChanceThenName) {
    const auto row = [](const char* name, bool featured, int rarity, float rate) {
        Entry entry;
        entry.name = name;
        entry.featured = featured;
        entry.rarity = rarity;
        entry.dropRate[0] = rate;
        return entry;
    };
    const struct {
        const char* why;
        Entry first, second;
    } cases[] = {
        {"featured first", row("b", true, 5, 0.5f), row("a", false, 1, 0.1f)},
        {"lower rarity first", row("b", false, 1, 0.5f), row("a", false, 2, 0.1f)},
        {"lower chance first", row("b", false, 3, 0.1f), row("a", false, 3, 0.2f)},
        {"equal chances by name", row("a", false, 3, 0.2f), row("b", false, 3, 0.2f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_TRUE(UIDropTable::Comparator(c.first, c.second));
        EXPECT_FALSE(UIDropTable::Comparator(c.second, c.first));
    }
    EXPECT_FALSE(UIDropTable::Comparator(row("a", false, 3, 0.2f), row("a", false, 3, 0.2f)));
}

TEST(DropTableRows, RatesFramesAndDrawCountsAreWrittenAsShown) {
    const struct {
        double rate;
        const char* shown;
    } rates[] = {{0.25, "25.0%"}, {0.00004, "none"}, {0.0004, "0.0%"}, {1, "100.0%"}};
    for (const auto& c : rates) {
        EXPECT_EQ(DropTableEntry::DropPercentStr(c.rate, "${Percent}%", "none"), c.shown) << c.rate;
    }
    const std::string_view frames[] = {"triple", "single", "double", "triple", "triple"};
    for (int count = 0; count < 5; ++count) {
        EXPECT_EQ(DropTable::GetDropCountFrame(count), frames[count]) << count;
    }
    EXPECT_EQ(DropTable::ResizeDrawCount(41), 40);
    EXPECT_EQ(DropTable::ResizeDrawCount(40), 40);
    EXPECT_EQ(DropTable::ResizeDrawCount(5), 5);
}

// With the aggregate display, a header opens the featured rows and one opens each rarity of the others, and each
// carries the summed odds of its group; a row of no odds adds nothing, not even a header.
TEST(DropTableRows, GroupHeadersCarryTheSumsOfTheirRows) {
    TestUI ui;
    DropTable& view = Deref(Templates::Instantiate("store/drop_table", &ui.Root()).GetComponent<DropTable>());
    view.DisplayAggregateComicPackOdds(true);
    view.SetOfferInfo("Odds", 2, 1, 10, 0, "", "", "");
    view.AddDrop("Nothing", "", 0, 0, 0, 2, false, false);
    view.AddDrop("A", "", 0.1f, 0.2f, 0, 3, true, false);
    view.AddDrop("B", "", 0.05f, 0.1f, 0, 4, true, false);
    view.AddDrop("C", "", 0.3f, 0.3f, 0, 3, false, false);
    view.AddDrop("D", "", 0.2f, 0.2f, 0, 3, false, false);
    view.AddDrop("E", "", 0.35f, 0.2f, 0, 4, false, true);
    view.CompleteAddingDrops();
    ui.RunFor(0.5f);
    std::string order;
    for (const DropTableEntry* row : view.Rows()) {
        order += row->isAggregateHeader ? "|" : row->comicName;
    }
    EXPECT_EQ(order, "|AB|CD|E");
    const auto header = [&](size_t index) -> const DropTableEntry& { return *view.Rows().at(index); };
    EXPECT_FLOAT_EQ(static_cast<float>(header(0).primaryRate), 0.15f);
    EXPECT_FLOAT_EQ(static_cast<float>(header(0).secondaryRate), 0.3f);
    EXPECT_FLOAT_EQ(static_cast<float>(header(3).primaryRate), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(header(6).primaryRate), 0.35f);
    EXPECT_EQ(header(6).rarity, 4);
    EXPECT_TRUE(view.Rows().at(1)->isAggregateEntry);
    EXPECT_EQ(TestUI::Text("secondaryHeaderLabel"), "Pack of 10");
}

}  // namespace
}  // namespace tsr
