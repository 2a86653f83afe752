/*
 * Compares the command queue of a battle that reuses its walks over the ability lists with that of
 * one that walks them in full. Start puts the id counter and the random streams back to the same
 * point, so two runs from one seed can be compared as text. DescribeQueue turns the queue into
 * that text. One test compares it before each frame of whole battles, the other after a change to
 * the player's team between walks. The run without reuse is the reference in both.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "battle/abilities/ability.h"
#include "battle/characters/character.h"
#include "battle/flow/battle_flow.h"
#include "engine/scene/engine.h"
#include "engine/scene/random.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "support/random_battles.h"
#include "support/test_battle.h"

namespace tsr {
namespace {

using Phase = UIInteractionPhase;

// Each command as the battle orders and finds it: type, the three orders and id.
std::string DescribeQueue(const BattleFlow& flow) {
    std::string text;
    for (const QueuedCommand& command : flow.GetQueue()) {
        // A command of type 3 with orders 0, 1 and 2 and id 17 reads "3 0 1 2 17; ". As the id is
        // part of it, a command left out also shows in the ids of those created after it.
        text += fmt::format("{} {} {} {} {}; ", static_cast<int>(command.type), command.resolveOrder,
                            command.cascadeOrder, command.phaseOrder, command.uniqueID);
    }
    return text;
}

// A battle of the game's own characters, who fire their abilities as they charge.
class AbilityListWalksTest : public testing::Test {
protected:
    AbilityListWalksTest() {
        // Comes before CurrentPlayer(), whose record is set up by drawing the battle, even on no
        // view.
        battle.DrawOn(nullptr);
        CurrentPlayer().SetAutoFireAbilities(true);
    }

    void Start(int seed, bool reuses) {
        // The switch, the ids and the seeds are set before the battle starts, since starting it
        // may already queue commands and draw random numbers. Ids running on from the last battle
        // would make equal queues read differently.
        battle.Flow().SetReusesAbilityListWalks(reuses);
        UIInteraction::ResetUniqueIDs();
        Random::SeedStreams(seed);
        battle.Start();
    }

    // The queue before each frame, up to the battle's end.
    std::vector<std::string> QueueAtEachFrame(int seed, bool reuses) {
        Start(seed, reuses);
        BattleFlow& flow = battle.Flow();
        std::vector<std::string> frames;
        for (int move = 0; move < 300 && !battle.Rules().HasGameEnded(); ++move) {
            battle.MakeBestMove();
            // The frame limit keeps a queue that never empties from hanging the test; the
            // expectation after the loops then reports a battle that did not end.
            for (int frame = 0; frame < 20'000 && !flow.IsQueueEmpty(); ++frame) {
                // Taken before Update, which runs commands and removes them.
                frames.push_back(DescribeQueue(flow));
                flow.Update(Engine::kVirtualFrame);
            }
        }
        EXPECT_TRUE(battle.Rules().HasGameEnded());
        return frames;
    }

    // The changes below reach for heroes 0 to 2, so this set-up has to give the player three.
    TestBattle battle{ShippedTeamsSetUp(3)};
};

TEST_F(AbilityListWalksTest, AWholeBattleQueuesTheSameWithTheWalksReusedAsWithout) {
    for (const int seed : {3031, 3034, 3038}) {
        SCOPED_TRACE(seed);
        const std::vector<std::string> walked = QueueAtEachFrame(seed, false);
        const std::vector<std::string> reused = QueueAtEachFrame(seed, true);
        // Checked first because the loop indexes both lists by the length of one.
        ASSERT_EQ(reused.size(), walked.size());
        for (size_t frame = 0; frame < walked.size(); ++frame) {
            // Stops at the first frame that differs, as later differences would mostly follow from
            // it.
            ASSERT_EQ(reused[frame], walked[frame]) << "first at frame " << frame;
        }
    }
}

// Each leaves the walks of the player's team to end on another phase than before, which the pause after them takes.
// Some need the team made ready for it before the walks that come first.
struct Change {
    const char* name;
    void (*apply)(TestBattle& battle);
    // Stays null for a change that needs no preparation, and the test asks before it calls.
    void (*prepare)(TestBattle& battle) = nullptr;
};

void EveryAbilityUnavailable(Character& hero) {
    for (int slot = 0; slot < hero.GetNumAbilities(); ++slot) {
        // A slot without an ability gives null and is skipped.
        if (Ability* ability = hero.GetAbility(slot)) {
            hero.SetAbilityAvailable(*ability, false);
        }
    }
}

// The lambdas capture nothing, which lets them convert to the plain function pointers of Change.
const Change kChanges[] = {
    {"every ability of the heroes becomes unavailable",
     [](TestBattle& battle) {
         for (int slot = 0; slot < 3; ++slot) {
             EveryAbilityUnavailable(battle.Hero(slot));
         }
     }},
    {"the last hero's abilities go", [](TestBattle& battle) { battle.Hero(2).RemoveAbilities(); }},
    {"the last heroes leave the line-up and the first's abilities become unavailable",
     [](TestBattle& battle) {
         battle.Hero(1).SetShouldBeUsed(false);
         battle.Hero(2).SetShouldBeUsed(false);
         EveryAbilityUnavailable(battle.Hero(0));
     }},
    {"every hero leaves the line-up",
     [](TestBattle& battle) {
         for (int slot = 0; slot < 3; ++slot) {
             battle.Hero(slot).SetShouldBeUsed(false);
         }
     }},
    {"the hero without abilities changes places with the first",
     [](TestBattle& battle) {
         // Both references are taken before an index changes, so neither depends on a slot that
         // has just been reassigned. Between the two calls both heroes carry index 2; the sort
         // comes after the second, when the indices are distinct again.
         Character& first = battle.Hero(0);
         Character& last = battle.Hero(2);
         first.SetTeamAndCharIndex(kPlayerTeam, 2);
         last.SetTeamAndCharIndex(kPlayerTeam, 0);
         battle.Rules().SortCharacters(kPlayerTeam);
     },
     [](TestBattle& battle) { battle.Hero(2).RemoveAbilities(); }},
};

// Walks each list of the player's team, each followed by a command that takes the phase that the walk left.
void WalkThePlayersLists(BattleFlow& flow) {
    for (void (BattleFlow::*walk)(int) :
         {&BattleFlow::UpdateAbilityListCostsAndActiveStatus, &BattleFlow::UpdateAbilityListColors,
          &BattleFlow::UpdateAbilityListNamesAndDescriptions}) {
        (flow.*walk)(kPlayerTeam);
        // Queued with no phase of its own, this empty step records where the walk ended. Without
        // it, a reused walk that queued the right commands but left the wrong phase would go
        // unnoticed.
        flow.QueueActivateDelegate(Phase::None, UIInteractionType::UIIActivateDelegate, [] {});
    }
}

TEST_F(AbilityListWalksTest, AWalkAfterAChangeQueuesWhatAFullWalkDoes) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        std::vector<std::string> queues;
        // The full walk goes first, so queues[0] is the reference and queues[1] the run with
        // reuse.
        for (const bool reuses : {false, true}) {
            Start(3031, reuses);
            battle.Rules().RefreshAbilities();
            if (change.prepare) {
                change.prepare(battle);
            }
            WalkThePlayersLists(battle.Flow());
            // The first round gives the flow something to reuse, and the second is the one that
            // can reuse it.
            WalkThePlayersLists(battle.Flow());
            const std::string before = DescribeQueue(battle.Flow());
            change.apply(battle);
            WalkThePlayersLists(battle.Flow());
            // No frame runs in between, so the part behind the bar repeats the earlier commands
            // and adds those of the last round. A difference before the bar means that reuse went
            // astray even without a change.
            queues.push_back(before + "| " + DescribeQueue(battle.Flow()));
        }
        EXPECT_EQ(queues[1], queues[0]);
    }
}

}  // namespace
}  // namespace tsr
