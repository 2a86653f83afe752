/*
 * Checks what a mission keeps and derives: completions per event run, its saved record, the data
 * made from its JSON after loading, its run-time copies, limits on teams and the name shown for an
 * opponent. Most tests take a loaded mission, change its fields or hand it a record directly, and
 * ask it again without playing a battle. Several also look at the source the mission was filled
 * from, because a mission that shares a table or list with the save or with its own base data
 * would spoil it unseen.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "content/records/mission_replies.h"
#include "engine/text/utf16.h"
#include "engine/typography/rich_text.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/minimal_team_description.h"
#include "heroes/progress/player_mission_data.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/pvp_battle.h"
#include "net/game_client.h"
#include "support/engine/expect_log.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// Two chapters: a story chapter whose second mission waits for the first, and an alliance-war map.
constexpr char kRecordMissions[] = R"({
    "chapters": {
        "Story": {"ID": "Story", "DifficultyIncreasePerWin": 20},
        "War": {"ID": "War", "IsAllianceVsAlliance": true}
    },
    "missions": {
        "First": {"ID": "First", "Chapter": "Story", "Locations": [0], "OrixReward": 100,
                  "Enemies": ["Ashfang"], "EnemyEffectiveLevels": [12], "EnemyScaledAbilityLevels": [[1, 1, 1]]},
        "Second": {"ID": "Second", "Chapter": "Story", "Locations": [1], "VisibilityPrereqs": ["First"]},
        "Loans": {"ID": "Loans", "Chapter": "Story", "LoanedTeamMates": ["Kessa", "Oswin", "Ilyra", "Haldric"],
                  "LoanedTeamMateLevels": [5, 6], "LoanedTeamMateAbilityLevels0": [1, 2, 3],
                  "RequiredCategories": ["A", "B"], "MultipleRequiredCategories": [["C"]]},
        "Objective": {"ID": "Objective", "Chapter": "War", "Horde": true}
    }
})";

class MissionRecord : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.RunUntilLoaded()); }
    static MissionManager& Missions() { return Deref(MissionManager::GetInstance()); }
    static Mission& Get(std::string_view id) { return Deref(Missions().GetMission(id)); }

    // Gives the Story chapter an event context that began yesterday and ends tomorrow, so it is
    // the current one at once. A second call with another name stands for the next run of the
    // event.
    static void RunEvent(std::string_view context) {
        const DateTime now = GameClient::GetCurrentServerTime();
        Deref(EventsManager::GetInstance())
            .OnReceiveChapterContexts({{"Story", std::string(context), now.AddDays(-1), now.AddDays(1)}});
    }

    TestGame game{{.files = {{"missions/missions.json", kRecordMissions}}}};
};

TEST_F(MissionRecord, IsCompletedPerEventRunAndKeepsOnlyTheBareAndTheCurrentRun) {
    Mission& mission = Get("First");
    // Reading no record clears the mission's progress, so the test starts from an empty table of
    // completions.
    mission.ReadFromMissionData(nullptr);
    RunEvent("run1");
    EXPECT_EQ(mission.GetCompletedContextID(false), "Firstrun1");
    // A completion is stored under the mission's id followed by the run's context, here Firstrun1.
    // With true as the second argument it goes under the bare id, First, which holds across runs.
    mission.SetCompleted(true, false);
    mission.SetCompleted(true, true);
    EXPECT_TRUE(mission.IsCompleted(false));

    RunEvent("run2");
    EXPECT_FALSE(mission.IsCompleted(false)) << "a new run starts over";
    EXPECT_TRUE(mission.IsCompleted(true));
    // The old run's entry is still there after the event has changed. It is dropped when the
    // mission is next completed, which leaves First and Firstrun2.
    EXPECT_TRUE(mission.IsCompletedInContext("run1"));
    mission.SetCompleted(true, false);
    EXPECT_EQ(mission.completedContexts->Keys().ToList(), (std::vector<std::string>{"First", "Firstrun2"}));
    EXPECT_EQ(Mission::GetLastCompletedMission(), "First");
}

// The record's table is looked at after each way of clearing the mission. If the mission emptied a
// table that it shares with the record, the player's saved completions would be gone with it.
TEST_F(MissionRecord, ReadingWithoutASaveNeverEmptiesTheSavedRecordsTable) {
    Mission& mission = Get("First");
    auto record = std::make_shared<PlayerMissionData>("First");
    record->completedContexts->Overwrite("First", true);
    record->visible = true;
    mission.ReadFromMissionData(record);
    EXPECT_TRUE(mission.IsCompleted(false));
    EXPECT_TRUE(mission.visible);

    mission.ReadFromMissionData(nullptr);
    EXPECT_FALSE(mission.IsCompleted(false));
    EXPECT_FALSE(mission.visible);
    EXPECT_TRUE((*record->completedContexts)["First"]) << "the saved completion is kept";

    // Read in again, so that ResetProgress has a completion to clear and the saved table is put at
    // risk a second time.
    mission.ReadFromMissionData(record);
    Missions().ResetProgress();
    EXPECT_FALSE(mission.IsCompleted(false));
    EXPECT_TRUE((*record->completedContexts)["First"]);
}

TEST_F(MissionRecord, ASavedLocationMustBeOneOfTheMissionsPins) {
    // With a single pin the saved place does not matter: 1 is put right to 4. With several there
    // is no telling which was meant, so 3 among {2, 5} hides the mission and leaves the number as
    // it was saved.
    const struct {
        const char* why;
        std::vector<int> pins;
        int saved;
        bool visible;
        int location;
    } cases[] = {
        {"a pin of its own", {2, 5}, 5, true, 5},
        {"the only pin", {4}, 1, true, 4},
        {"not among several", {2, 5}, 3, false, 3},
        {"no pins", {}, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Mission& mission = Get("Second");
        // The pins are replaced on the loaded mission itself, which is why each case sets them
        // before the record is read: the saved place is judged during the reading.
        mission.possibleLocations = c.pins;
        auto record = std::make_shared<PlayerMissionData>("Second");
        record->visible = true;
        record->visibleLocation = c.saved;
        mission.ReadFromMissionData(record);
        EXPECT_EQ(mission.visible, c.visible);
        EXPECT_EQ(mission.visibleLocation, c.location);
    }
}

TEST_F(MissionRecord, LoansAndRequiredCategoriesAreMadeAfterLoading) {
    const Mission& mission = Get("Loans");
    ASSERT_EQ(mission.loanedCharacters.size(), 4u);
    // The lists run side by side and may be shorter than the list of heroes. With levels 5 and 6
    // for four loans, index 1 gets 6 and index 2 gets 0. Ability levels are given for the first
    // loan alone, so the last one has none.
    EXPECT_EQ(mission.loanedCharacters[1].characterLevel, 6);
    EXPECT_EQ(mission.loanedCharacters[2].characterLevel, 0);
    EXPECT_EQ(mission.loanedCharacters[2].effectiveLevelOverride, 0);
    EXPECT_EQ(mission.loanedCharacters[0].characterAbilityLevels.size(), 3u);
    EXPECT_TRUE(mission.loanedCharacters[3].characterAbilityLevels.empty());
    ASSERT_EQ(mission.multipleRequiredCategories.Count(), 2);
    // Each single required category joins the slot of its own index, behind what is there: A goes
    // to slot 0 after C. B finds no slot 1, so one is made for it.
    EXPECT_EQ(mission.multipleRequiredCategories[0], (std::vector{HString("C"), HString("A")}));
    EXPECT_EQ(mission.multipleRequiredCategories[1], (std::vector{HString("B")}));
}

TEST_F(MissionRecord, RunTimeAbilityLevelsAreTheMissionsOwn) {
    Mission& mission = Get("First");
    ASSERT_EQ(mission.runtimeAggregateEnemyAbilityLevels.size(), 1u);
    // Writes through the run-time entry and then looks at the base one. Copying the entries but
    // sharing their lists of levels would let this 99 through.
    mission.runtimeAggregateEnemyAbilityLevels[0].abilityLevels[0] = 99;
    EXPECT_NE(mission.aggregateEnemyAbilityLevels[0].abilityLevels[0], 99);

    std::vector<int> levels;
    std::vector<MissionAbilityLevelEntry> abilities;
    mission.GetDifficultyAdjustedEffectiveLevels(0, levels, abilities);
    ASSERT_EQ(abilities.size(), 1u);
    // The same question for the levels handed to a caller: overwriting them with 7, 7, 7 must
    // leave the mission's run-time levels alone.
    abilities[0].abilityLevels.assign(3, 7);
    EXPECT_NE(mission.runtimeAggregateEnemyAbilityLevels[0].abilityLevels, abilities[0].abilityLevels);
}

TEST_F(MissionRecord, FourSupportsAreRefusedAndNoneAreFine) {
    Mission& mission = Get("First");
    const CharacterManagerData& characters = CharacterManager::Data();
    // The three lists describe the same supports and are kept at one length. Four are refused even
    // though each id is blank, so the number alone is enough to fail.
    mission.runtimeSupportRGs.assign(4, HString());
    mission.runtimeSupportLevels.assign(4, 0);
    mission.runtimeSupportRanks.assign(4, 0);
    EXPECT_FALSE(mission.ValidateSupports(characters, mission.runtimeEnemies));
    mission.runtimeSupportRGs.clear();
    mission.runtimeSupportLevels.clear();
    mission.runtimeSupportRanks.clear();
    EXPECT_TRUE(mission.ValidateSupports(characters, mission.runtimeEnemies));
}

TEST_F(MissionRecord, AWarsRarityLimitDoesNotOutliveIt) {
    Mission& mission = Get("Objective");
    // One mission goes through all the limits in turn. Going from 3 down to 1 shows that the list
    // is built anew and not added to, and 0 leaves it empty, which lifts the limit.
    mission.SetAvAMaxRarity(3);
    EXPECT_EQ(mission.GetAllowedCategories(), (std::vector{HString("Common"), HString("Uncommon"), HString("Rare")}));
    EXPECT_EQ(mission.allowedCategoriesBannerToken.ToString(), "UI_RosterManagement_AVA_3_Star");
    mission.SetAvAMaxRarity(1);
    EXPECT_EQ(mission.GetAllowedCategories(), (std::vector{HString("Common")}));
    mission.SetAvAMaxRarity(0);
    EXPECT_TRUE(mission.GetAllowedCategories().empty());
    mission.SetAvAMaxRarity(40);
    EXPECT_EQ(mission.GetAllowedCategories().size(), 6u) << "a rarity past the table allows them all";
}

TEST_F(MissionRecord, AnOpponentsNameIsShownAsTyped) {
    Mission& mission = Get("Second");
    mission.pvp = true;
    auto battle = std::make_shared<PVPBattle>();
    // The name holds a colour tag and the very placeholder that the name's own template fills, so
    // it would show up both markup being obeyed and text being expanded twice.
    battle->opponentName = "<color=red>${OpponentName}</color>";
    ASSERT_TRUE(mission.SetPVPData(battle));
    const std::string name = mission.GetLocalizedName();
    // The two code points are Unicode's first strong isolate and its closing mark. They keep a
    // name written right to left from reordering the words around it.
    EXPECT_EQ(name, "\u2068" + engine::RichText::Escape(battle->opponentName) + "\u2069's team");
    EXPECT_NE(name.find("${OpponentName}"), std::string::npos) << "not expanded again: " << name;
    std::string shown;
    // Parsing the escaped name as rich text must give back each character as typed, with the tags
    // as plain letters.
    for (const auto& character : engine::RichText::Parse(name, {}).characters) {
        AppendCodePoint(shown, character.code);
    }
    EXPECT_EQ(shown, "\u2068" + battle->opponentName + "\u2069's team");
    EXPECT_EQ(mission.name.ToString(), "UI_MetagameMap_PVPBattle_NameGeneric");
    EXPECT_EQ(mission.desc.ToString(), "UI_MetagameMap_PVPBattleDesc");
    // Taking the battle away succeeds too, and the generic name token stays in place.
    EXPECT_TRUE(mission.SetPVPData(nullptr));
    EXPECT_EQ(mission.name.ToString(), "UI_MetagameMap_PVPBattle_NameGeneric");
}

TEST_F(MissionRecord, TheBestTeamNeverPairsOnePlayGroupAndFillsRequiredSlots) {
    using Record = std::shared_ptr<CharacterProgressData>;
    const auto hero = [](const char* id, int level) {
        return std::make_shared<CharacterProgressData>(id, level, false, true, false);
    };
    const Record weaker = hero("Kessa", 10);
    // Same id as the weaker one, hence the same play group, so the two may not stand in one team.
    const Record stronger = hero("Kessa", 40);
    const Record other = hero("Oswin", 10);
    ASSERT_GT(other->GetDifficultyAdjustmentLevelScore(), 0);
    Mission& mission = Get("Second");

    MinimalTeamDescription team;
    // The weaker Kessa is listed before the stronger, so level 10 is taken and level 40 passed by.
    // Two heroes for three places leave the first place empty.
    mission.GetBestTeam({weaker, stronger, other}, team, false, false);
    // The first of each play group is the one tried, and the first best combination found wins.
    EXPECT_EQ(team.charData, (std::vector<Record>{nullptr, weaker, other}));

    mission.multipleRequiredCategories.Add({});
    MinimalTeamDescription unchanged;
    // Filled beforehand, so that a search without a result can be seen to leave the caller's team
    // untouched, neither cleared nor half filled.
    unchanged.charData = {other};
    mission.GetBestTeam({weaker, other}, unchanged, false, false);
    EXPECT_EQ(unchanged.charData, (std::vector<Record>{other})) << "a required slot that nobody fits gives no team";
}

}  // namespace
}  // namespace tsr
