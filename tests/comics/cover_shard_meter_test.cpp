#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "screens/comics/shard_widget.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// The meter is marked full exactly when the shards it showed before reach the need, and not full otherwise.
TEST(CoverShardMeter, FullAndNotFullMarksFollowTheShardsBeforeTheNewOnes) {
    const struct {
        int progress, given, needed;
        bool full;
    } cases[] = {{10, 0, 20, false}, {15, 10, 20, false}, {20, 0, 20, true}, {30, 5, 20, true}};
    for (const auto& c : cases) {
        TestUI ui;
        auto& widget = Deref(Templates::Instantiate("comics/shard", &ui.Root()).GetComponent<ShardWidget>());
        ShardWidgetConfig shards;
        shards.rarity = 4;
        shards.shardAmountGiven = c.given;
        shards.shardProgressCount = c.progress;
        shards.shardsMax = 100;
        shards.shardsNeeded = c.needed;
        widget.Init({shards, ShardWidget::WIDGET_FRAME_Medium, false, false});
        ui.Step();
        EXPECT_EQ(TestUI::Shows("shardMeterFull"), c.full) << c.progress;
        EXPECT_EQ(TestUI::Shows("shardMeterNotFull"), !c.full) << c.progress;
    }
}

// The shards given are written as the language writes numbers: a thousand, the most a cover gives, reads grouped.
TEST(CoverShardMeter, TheShardsGivenAreGroupedAsTheLanguageWritesNumbers) {
    TestUI ui;
    auto& widget = Deref(Templates::Instantiate("comics/shard", &ui.Root()).GetComponent<ShardWidget>());
    ShardWidgetConfig shards;
    shards.rarity = 4;
    shards.shardAmountGiven = 1000;
    shards.shardsMax = 2000;
    shards.shardsNeeded = 1500;
    widget.Init({shards, ShardWidget::WIDGET_FRAME_Medium, false, false});
    ui.Step();
    EXPECT_EQ(TestUI::Text("txtShardAmount"), "x1,000");
}

}  // namespace
}  // namespace tsr
