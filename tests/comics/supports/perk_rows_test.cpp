/*
 * Checks how one static call hands a support's perks to six row components and which rows it
 * leaves active. The single test reuses the same rows for three calls, so each expectation also
 * rests on the visibility that the call before left behind.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/scene/scene_object.h"
#include "heroes/progress/views/support_progress_data_view.h"
#include "save/player_data.h"
#include "screens/comics/supports/perk_info_slot_display.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// Six rows, as a screen holds them; the hammer has one perk slot.
class PerkRows : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        for (auto& row : rows) {
            row = &SceneObject::Create("perk row").AddComponent<PerkInfoSlotDisplayParentMC>();
        }
    }
    std::array<bool, 6> Visible() const {
        std::array<bool, 6> visible{};
        for (size_t i = 0; i < rows.size(); ++i) {
            visible[i] = rows[i]->Object().ActiveSelf();
        }
        return visible;
    }

    TestGame game;
    std::array<PerkInfoSlotDisplayParentMC*, 6> rows{};
};

TEST_F(PerkRows, RowsPastTheWantedCountHideAndTheOthersKeepTheirPlace) {
    const SupportProgressDataView hammer = PlayerData::CreateUnownedSupportProgressDataView("MasonsHammer");
    PerkInfoSlotDisplayParentMC::InitializeFromMovieClip(rows, &hammer, nullptr, 3);
    EXPECT_EQ(Visible(), (std::array<bool, 6>{true, true, true, false, false, false}));
    EXPECT_EQ(rows[0]->SlotNumber(), 0);

    // A null support with a count of 0 hides the rows, which sets the starting point for the next
    // call.
    PerkInfoSlotDisplayParentMC::InitializeFromMovieClip(rows, nullptr, nullptr, 0);
    EXPECT_EQ(Visible(), (std::array<bool, 6>{}));

    // A "NoPerk" row keeps the visibility it had; a perk row is shown.
    PerkInfoSlotDisplayParentMC::InitializeFromMovieClip(rows, &hammer, nullptr, 6);
    // Rows 1 to 5 were hidden just above and stay hidden, while in the first call rows 1 and 2
    // were still active from their creation.
    EXPECT_EQ(Visible(), (std::array<bool, 6>{true, false, false, false, false, false}));
}

}  // namespace
}  // namespace tsr
