/*
 * Checks which tip a lost match gets and how a mission finds its dialogue. Tips are chosen from a
 * named global list by comparing ability levels, then by a shared random generator that avoids the
 * tip given last. Dialogues come from a table that a manager receives when loading completes;
 * before that, lookups find nothing, and a mission reaches the manager through an interface found
 * in the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/settings/global_cache_manager.h"
#include "engine/json/serializer.h"
#include "engine/scene/engine.h"
#include "engine/scene/random.h"
#include "missions/map_dialog.h"
#include "missions/mission.h"
#include "missions/mission_holders.h"
#include "missions/mission_tutorials.h"
#include "support/engine/test_engine.h"
#include "triggers/match_lost_tip_manager.h"
#include "triggers/mission_dialogue_manager.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

namespace {

using Tip = MatchLostTipListEntry::MatchLostTip;

// One tip list, "Lost", held in the global settings while a test runs.
struct MatchLostTips : testing::Test {
    MatchLostTips() {
        list.name = "Lost";
        // The global list holds a pointer to a member, so the destructor must put the earlier list
        // back before that member is destroyed.
        GlobalCacheManager::Data().matchLostTipList = {&list};
        tips = &SceneObject::Create("tips").AddComponent<MatchLostTipManager>();
    }
    ~MatchLostTips() override {
        GlobalCacheManager::Data().matchLostTipList = previous;
        Random::Rules() = previousRandom;
    }

    std::vector<MatchLostTipListEntry*> previous = GlobalCacheManager::Data().matchLostTipList;
    // A copy of the shared generator is kept, because one test seeds it and later tests would
    // otherwise draw from that seed.
    Random previousRandom = Random::Rules();
    TestEngine engine;
    MatchLostTipListEntry list;
    MatchLostTipManager* tips = nullptr;
};

TEST_F(MatchLostTips, ATipSuitsWhenEachComparedLevelIsReachedAndAnEmptyTipNever) {
    // The empty tip has minimums of 0, so it would suit by level alone; it is passed over because
    // it has no text.
    list.tipList = {Tip{"", {0, 0, 0}}, Tip{"TIP_Hard", {3, 6, 9}}};
    struct Case {
        std::vector<int> levels;
        bool suits;
    };
    // Levels are compared place by place, as far as both lists reach. {5, 5} fails because 5 is
    // below 6, and {5} passes because 5 reaches 3 and the rest is not compared. The fourth level
    // has no minimum to meet, and an empty list has nothing to fail.
    for (const Case& c :
         {Case{{5, 5}, false}, Case{{5}, true}, Case{{3, 6, 9, 0}, true}, Case{{}, true}, Case{{2, 9, 9}, false}}) {
        EXPECT_EQ(tips->MatchLostTipListHasEntriesForAbilityLevels("Lost", c.levels), c.suits) << c.levels.size();
        EXPECT_EQ(tips->GetMatchLostTip("Lost", c.levels), c.suits ? "TIP_Hard" : "");
    }
    EXPECT_FALSE(tips->MatchLostTipListHasEntriesForAbilityLevels("Other", {}));
    EXPECT_EQ(tips->GetMatchLostTip("Other", {}), "");
    EXPECT_EQ(tips->GetDefaultGetMatchLostTipListIdentifier(), "DefaultTips");
}

TEST_F(MatchLostTips, TheTipShownLastIsNotShownTwiceInARow) {
    list.tipList = {Tip{"TIP_A", {0, 0, 0}}, Tip{"TIP_B", {0, 0, 0}}, Tip{"TIP_C", {0, 0, 0}}};
    // A fixed seed makes the 40 draws the same in each run.
    Random::Rules() = Random(7);
    std::string last = tips->GetMatchLostTip("Lost", {});
    for (int draw = 0; draw < 40; ++draw) {
        const std::string next = tips->GetMatchLostTip("Lost", {});
        EXPECT_NE(next, last);
        EXPECT_FALSE(next.empty());
        last = next;
    }
    // A list with one suitable tip repeats it.
    list.tipList[1].minRequiredAbilityLevels = {9, 0, 0};
    list.tipList[2].minRequiredAbilityLevels = {9, 0, 0};
    // Raising the other two minimums to 9 leaves TIP_A alone for level 1. Avoiding the last tip
    // gives way here, so the caller still gets a text.
    EXPECT_EQ(tips->GetMatchLostTip("Lost", {1}), "TIP_A");
    EXPECT_EQ(tips->GetMatchLostTip("Lost", {1}), "TIP_A");
}

TEST(MissionDialogues, ADialogueIsFoundByItsIdOnceTheTableHasArrived) {
    TestEngine engine;
    auto& dialogues = SceneObject::Create("dialogues").AddComponent<MissionDialogueManager>();
    auto table = std::make_shared<DialogueData>();
    auto dialogue = std::make_shared<MapDialog>();
    table->dialogueTable.Add(HString("DLG_Intro"), dialogue);
    EXPECT_EQ(dialogues.GetDialogue("DLG_Intro"), nullptr);
    EXPECT_FALSE(dialogues.IsLoaded());

    // The test calls the completion itself in place of a load. The manager is passed a raw
    // pointer, so the test keeps the table alive through the lookups.
    dialogues.OnCompleted(table.get());
    EXPECT_TRUE(dialogues.IsLoaded());
    EXPECT_EQ(dialogues.GetDialogue("DLG_Intro"), dialogue.get());
    EXPECT_EQ(dialogues.GetDialogue("DLG_Missing"), nullptr);
}

TEST(MissionDialogues, AMissionChoosesTheFirstConditionalDialogueInTheTableThatItFinds) {
    TestEngine engine;
    Mission mission;
    // The first id is missing from the table on purpose: the search must pass over it and go on to
    // the second.
    mission.preBattleConditionalDialogueList = {HString::Create("DLG_Missing"), HString::Create("DLG_Intro")};
    EXPECT_EQ(mission.GetPreBattleDialogueID(), "") << "no table in the scenes";

    auto& dialogues = SceneObject::Create("dialogues").AddComponent<MissionDialogueManager>();
    auto table = std::make_shared<DialogueData>();
    table->dialogueTable.Add(HString::Create("DLG_Intro"), std::make_shared<MapDialog>());
    dialogues.OnCompleted(table.get());
    EXPECT_EQ(MissionDialogues::Find(), static_cast<MissionDialogues*>(&dialogues));
    EXPECT_EQ(mission.GetPreBattleDialogueID(), "DLG_Intro");
    // Once a fixed id is set it decides alone. It is not in the table, so the answer is empty even
    // though the list holds an id that would be found.
    mission.preBattleDialogueIdentifier = HString::Create("DLG_Missing");
    EXPECT_EQ(mission.GetPreBattleDialogueID(), "") << "a fixed dialogue leaves the list unread";
}

}  // namespace

}  // namespace tsr
