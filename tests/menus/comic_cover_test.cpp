/*
 * Checks three widgets built alone from their templates: a comic cover, a shard counter and an
 * enemy portrait. The cover test drives one widget through several kinds of content, as happens
 * when covers are reused from a pool, and expects each new setup to replace the one before. The
 * other two check that a displayed number ends at its limit.
 */
#include <gtest/gtest.h>

#include "engine/templates/templates.h"
#include "screens/comics/comic_cover_widget.h"
#include "screens/comics/shard_widget.h"
#include "screens/missions/enemy_portrait.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

class Covers : public testing::Test {
protected:
    template <class T>
    T& Make(std::string_view name) {
        // Deref stops the test at once if the template lacks the component asked for.
        return Deref(Templates::Instantiate(name, &ui.Root()).GetComponent<T>());
    }

    TestUI ui;
    std::shared_ptr<ComicWidgetSmallConfig> comic = std::make_shared<ComicWidgetSmallConfig>();
    // Holds the same config object as comic, so a change made through comic is seen when the cover
    // runs its config again.
    ComicCoverWidget::Configuration options{comic};
};

TEST_F(Covers, OneCoverShowsOneKindAfterAnother) {
    auto& cover = Make<ComicCoverWidget>("comics/cover");
    comic->type = ComicKind::Character;
    comic->name = "Rowan";
    comic->rarity = 3;
    comic->abilities[0] = {ColorType::Red, 2, 0};
    cover.Setup(options);
    EXPECT_EQ(cover.GetComicType(), ComicType::Character);
    // The config's rarity stands: a value of 7 set from outside does not replace the 3.
    cover.SetRarityValue(7);
    EXPECT_EQ(cover.GetRarityValue(), 3);

    comic->type = ComicKind::Simple;
    comic->sellResultCurrencyType = CurrencyType::HeroPoints;
    // A currency alone gives the plain image. The cover takes the currency's own look once the
    // options ask for an icon, as they do next.
    cover.RunConfigAgain();
    EXPECT_EQ(cover.GetCoverType(), CoverType::Image);
    options.displayCurrencyAsIcon = true;
    cover.Configure(options);
    EXPECT_EQ(cover.GetCoverType(), CoverType::HeroPoints);
    EXPECT_EQ(cover.GetComicName(), "");

    // The cover goes back to the pool between two kinds, and must then accept a config of another
    // kind.
    cover.OnReleasedToPool();
    comic->type = ComicKind::Item;
    comic->itemType = "Shard";
    cover.Configure(options);
    EXPECT_EQ(cover.GetCoverType(), CoverType::None);

    // With both flags set, the slot for sale wins over the empty one.
    options.buySlot = options.emptySlot = true;
    cover.Configure(options);
    EXPECT_EQ(cover.GetCoverType(), CoverType::BuySlot);
}

TEST_F(Covers, ShardProgressStopsAtTheCap) {
    auto& widget = Make<ShardWidget>("comics/shard");
    ShardWidgetConfig shards;
    shards.rarity = 3;
    shards.shardAmountGiven = 5;
    // 98 and the 5 given make 103, which stops at shardsMax, 100. The 200 in shardsNeeded is not
    // the limit.
    shards.shardProgressCount = 98;
    shards.shardsMax = 100;
    shards.shardsNeeded = 200;
    widget.Init({shards, ShardWidget::WIDGET_FRAME_Medium, true, true});
    EXPECT_EQ(widget.GetProgressToDisplay(), 100);
}

TEST_F(Covers, AnEnemyCountsUpToExactlyItsLevel) {
    auto& enemy = Make<EnemyPortrait>("missions/enemy_portrait");
    enemy.SetRarityValue(4);
    enemy.SetHealth(5, 10);
    enemy.AnimateLevelCounter(1, 1000);
    // Leaves time for the counter to finish. The search then looks for the full 1000 within the
    // label, which may hold other text too.
    ui.RunFor(20);
    EXPECT_NE(TestUI::Text("txtPIPXPLevel").find("1000"), std::string::npos);
}

}  // namespace
}  // namespace tsr
