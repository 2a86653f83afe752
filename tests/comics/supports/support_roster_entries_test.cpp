/*
 * Tests the filtering, searching and counting behind the support list by calling the logic object
 * directly, without opening a window. A test sets a filter or search, and Listed() then asks for
 * the entries anew and returns their IDs in order, with the counts if wanted. Changed settings
 * also raise supportManagementModifiedSupportList in the shared state, so the tests lower that
 * flag by hand before checking whether a call raises it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "heroes/character_manager.h"
#include "save/game_state_data.h"
#include "screens/comics/supports/ui_support_managment.h"
#include "support/engine/expect_log.h"
#include "support/test_game.h"

namespace tsr {
namespace {

using Info = UISupportManagment::SupportRosterInfo;

class SupportRosterEntries : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.RunUntilLoaded()); }

    // Either pointer may be null when a test has no use for that count.
    std::vector<std::string> Listed(int* owned = nullptr, int* total = nullptr) {
        std::vector<Info> entries;
        int ownedCount = 0, totalCount = 0;
        logic.GetAllSupportRosterInfos(entries, ownedCount, totalCount);
        if (owned) {
            *owned = ownedCount;
        }
        if (total) {
            *total = totalCount;
        }
        std::vector<std::string> ids;
        for (const Info& entry : entries) {
            ids.push_back(entry.supportRG);
        }
        return ids;
    }

    TestGame game;
    UIRemoteSupportManagement logic;
    GameStateData& state = *GameStateData::GetInstance();
};

TEST_F(SupportRosterEntries, EverySupportIsCountedWhateverTheFilter) {
    int owned = -1, total = -1;
    const std::vector<std::string> all = Listed(&owned, &total);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(total, static_cast<int>(all.size()));
    EXPECT_EQ(owned, 0);  // A new player owns none.

    // The second argument is the rank and matters to the Rank filter; the other filters here pass
    // -1.
    logic.SetFilterType(SupportFilterType::Owned, -1);
    EXPECT_TRUE(state.supportManagementModifiedSupportList);
    int filteredTotal = -1;
    EXPECT_TRUE(Listed(nullptr, &filteredTotal).empty());
    EXPECT_EQ(filteredTotal, total);

    logic.SetFilterType(SupportFilterType::Unowned, -1);
    EXPECT_EQ(Listed(), all);
    // Rank 0 lets every support through, while rank 5 below matches none.
    logic.SetFilterType(SupportFilterType::Rank, 0);
    EXPECT_EQ(Listed(), all);
    logic.SetFilterType(SupportFilterType::Rank, 5);
    EXPECT_TRUE(Listed().empty());
}

TEST_F(SupportRosterEntries, ANameSearchFindsAnyPartOfTheNameWhateverTheCaseAndResetsTheFilter) {
    logic.SetFilterType(SupportFilterType::Rank, 3);
    state.supportManagementModifiedSupportList = false;
    logic.SetSearchParameters(true, SupportSearchFilterType::Name, "ANTER");  // Inside "Wayfarer's Lantern".
    EXPECT_EQ(logic.filterType, SupportFilterType::All);
    EXPECT_TRUE(state.supportManagementModifiedSupportList);
    EXPECT_EQ(Listed(), std::vector<std::string>{"WayfarersLantern"});

    // The same search text box can match the category of hero instead of the name: neither ID
    // found here contains "warden".
    logic.SetSearchParameters(true, SupportSearchFilterType::EquipTo, "warden");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"EmberStandard", "MasonsHammer"}));

    logic.SetSearchParameters(true, SupportSearchFilterType::Name, "no such support");
    EXPECT_TRUE(Listed().empty());

    // The same parameters again change nothing.
    state.supportManagementModifiedSupportList = false;
    // A filter chosen during the search makes the difference visible: had the repeated search been
    // treated as new, it would have reset the filter to All and raised the flag.
    logic.SetFilterType(SupportFilterType::Owned, -1);
    state.supportManagementModifiedSupportList = false;
    logic.SetSearchParameters(true, SupportSearchFilterType::Name, "no such support");
    EXPECT_FALSE(state.supportManagementModifiedSupportList);
    EXPECT_EQ(logic.filterType, SupportFilterType::Owned);
}

TEST_F(SupportRosterEntries, AFlowHeroWithoutARecordLeavesTheEntryUnlocked) {
    state.supportEquipFlowCharacterComicInstanceId = 987654321012345;
    Info entry;
    {
        // The inner braces end the expectation right after the call, so the error has to come from
        // GetSupportRosterInfo() and not from a later line.
        ExpectError invalid("invalid character instance ID 987654321012345");
        logic.GetSupportRosterInfo("MasonsHammer", entry);
    }
    EXPECT_FALSE(entry.categoryLockedForSelectedCharacter);
    // The context follows from the flow's hero ID being set, even though no record belongs to that
    // ID.
    EXPECT_EQ(logic.GetSupportRosterContext(), SupportRosterContext::Character);
    state.supportEquipFlowCharacterComicInstanceId.reset();
    EXPECT_EQ(logic.GetSupportRosterContext(), SupportRosterContext::Roster);
}

}  // namespace
}  // namespace tsr
