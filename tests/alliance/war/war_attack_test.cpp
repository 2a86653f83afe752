/*
 * Drives an attack on an enemy objective in the alliance war from the fight button to the server's
 * answer. The fixture opens the war at an opponent's front and selects an objective. A press on
 * the panel then leads either to the briefing, whose start button sends the try_attack request, or
 * straight to that request when no defender stands. Success is read from the active battle id in
 * the player's save, refusals from the dialog that opens. Refusals are made by adding a fault to
 * the local server before the press that sends the request.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "alliance/ava_battle.h"
#include "core/clips/simple_animator.h"
#include "engine/typography/rich_text.h"
#include "engine/ui/graphics/label.h"
#include "localserver/local_server.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/alliance/war/ava_map_node.h"
#include "screens/alliance/war/ava_maps.h"
#include "screens/alliance/war/ava_maps_ui.h"
#include "screens/alliance/war/ava_segment_map_ui.h"
#include "screens/missions/enemy_portrait.h"
#include "screens/missions/map/mission_pin.h"
#include "screens/missions/map/pin_information_popup.h"
#include "support/engine/expect_log.h"
#include "support/war_game.h"

namespace tsr {
namespace {

using State = AVAMaps::State;

// The first engagement, with the war's window on one of the opponent's fronts and its first objective chosen.
class WarAttackTest : public testing::Test {
protected:
    // Handed to WarGame's constructor, so it runs before the fixture's later members are set;
    // being static, it takes the game as an argument instead of using the member. The front can be
    // entered only after the window is open, and a fatal failure in the first step returns before
    // the second.
    static void AtAnEnemyFront(TestGame& game, int layout) {
        ASSERT_NO_FATAL_FAILURE(WarGame::OpenAt(game, layout, "OFFENSIVE/ENGAGEMENT"));
        ASSERT_NO_FATAL_FAILURE(WarGame::EnterFront(game, false));
    }

    // A failed assertion here keeps the test body from running, so the tests may dereference
    // currObjective and call front() on its defenders without checking again.
    void SetUp() override {
        node = &war.SelectObjective(0);
        ASSERT_TRUE(Panel().currObjective.has_value());
        ASSERT_FALSE(Panel().currObjective->assignedCharacters.empty()) << "the opponent holds its objectives";
        // Discards the triggers fired while the war was being opened, so a later TakeTriggers
        // tells only what the test itself caused.
        game.TakeTriggers();
    }

    static AVAMaps& Maps() { return WarGame::Maps(); }
    static AVAMapsUI& Overlay() { return WarGame::Overlay(); }
    static AVASegmentMapUI& Panel() { return WarGame::Panel(); }
    static PinInformationPopup& Briefing() { return *Overlay().pinInformationPopup; }
    // The false asks for the attack's mission; the defence has its own battle id. The mission is
    // looked up again on each call, and Deref guards both the manager and the mission.
    static const Mission& AttackMission() {
        return Deref(Deref(MissionManager::GetInstance()).GetMission(Maps().GetAvABattleId(false)));
    }
    // A running total for the whole game, not a count since the last call.
    size_t Attacks() { return war.game.Server().Requests("/try_attack/").size(); }

    // Must stay declared before game: members are initialised in declaration order, and game binds
    // to a part of war.
    WarGame war{WindowMode::Portrait, AtAnEnemyFront};
    TestGame& game = war.game;
    AVAMapNode* node = nullptr;
};

TEST_F(WarAttackTest, ADefendedObjectiveOpensTheBriefingAndItsStartReservesTheBattle) {
    EXPECT_TRUE(TestUI::Shows("fightButton"));
    Panel().OnFightButtonPressed();
    game.RunFor(0.5f);
    ASSERT_EQ(Maps().state(), State::AttackInfo);
    EXPECT_EQ(Attacks(), 0U) << "nothing is reserved before the start";
    const size_t defenders = Panel().currObjective->assignedCharacters.size();
    ASSERT_EQ(defenders, 1U);
    EXPECT_EQ(Overlay().txtPIPMissionDesc->Text(), "Defeat 1 defending hero!") << "one defender is singular";
    EXPECT_NE(Overlay().txtPIPMissionName->Text().find("Attack " + node->labelText()), std::string::npos);
    // With one defender, portrait 0 must be active and each later one hidden, so portraits left
    // over in the briefing are caught too.
    for (size_t i = 0; i < Briefing().missionEnemy.size(); ++i) {
        EXPECT_EQ(Briefing().missionEnemy[i]->Object().ActiveSelf(), i < defenders) << i;
    }
    const PIPMissionTask& tasks = *Overlay().mcRequiredTaskContainer;
    EXPECT_FALSE(tasks.anim->Object().ActiveSelf()) << "an attack has no tasks";
    for (const auto& row : tasks.elements) {
        EXPECT_FALSE(row.anima->Object().ActiveSelf());
    }

    // Held from before the start, so the checks below show that the reserved id was written into
    // this very battle and matches the one in the save.
    const std::shared_ptr<AVABattle> battle = AttackMission().GetAVAData();
    ASSERT_NE(battle, nullptr);
    game.Click("btnPIPStartMission");
    ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().GetActiveAVABattleId().empty(); }, 10));
    EXPECT_EQ(Attacks(), 1U);
    EXPECT_FALSE(battle->BattleId.empty());
    EXPECT_EQ(CurrentPlayer().GetActiveAVABattleId(), battle->BattleId);
    EXPECT_NE(game.TakeTriggers().find("Mission"), std::string::npos);
}

// In landscape the details stand beside the story, as tall as it: the start button spans their column at the foot of
// the briefing, level with the defenders, rather than alone at its top.
TEST(WarAttackLandscape, TheStartButtonStandsAcrossTheDetailsAtTheBriefingsFoot) {
    // Builds its own game, since the fixture's is fixed to portrait, and so has to go through
    // joining, advancing, opening and entering in that order.
    WarGame war(WindowMode::Landscape);
    ASSERT_NO_FATAL_FAILURE(war.Join());
    ASSERT_NO_FATAL_FAILURE(war.AdvanceTo("OFFENSIVE/ENGAGEMENT"));
    ASSERT_NO_FATAL_FAILURE(war.OpenWindow());
    ASSERT_NO_FATAL_FAILURE(war.EnterFront(false));
    war.SelectObjective(0);
    WarGame::Panel().OnFightButtonPressed();
    war.game.RunFor(1);
    ASSERT_EQ(WarGame::Maps().state(), State::AttackInfo);
    const Rect story = TestUI::WorldRect("storyColumn");
    const Rect details = TestUI::WorldRect("detailColumn");
    const Rect start = TestUI::WorldRect("btnPIPStartMission");
    // A tenth is left for margins: in a column 400 wide the button must be at least 360 wide.
    EXPECT_GE(start.width, details.width * 0.9f) << "the button spans the details' column";
    // The world's y rises upwards: the foot of a node is its least y.
    EXPECT_NEAR(start.y, story.y, start.height / 2) << "the button stands at the foot, level with the story's end";
}

TEST_F(WarAttackTest, TheBattleMeetsTheDefendersInSlotOrderAndAnUnnamedObjectiveIsCalledObjective) {
    ObjectiveData& objective = *Panel().currObjective;
    auto first = objective.assignedCharacters.front();
    Defenders shuffled;
    // Neither ascending nor descending: left as it is the list reads 2, 0, 1 and reversed 1, 0, 2,
    // so only a real sort by slot gives 0, 1, 2.
    for (int slot : {2, 0, 1}) {
        auto defender = std::make_shared<ObjectiveAssignedCharacterData>(*first);
        defender->slotID = slot;
        defender->characterID = first->characterID;
        // Each copy needs health left, because defenders that are all down would skip the briefing
        // this test waits for.
        defender->currentHealth = 100;
        shuffled.push_back(defender);
    }
    objective.assignedCharacters = shuffled;
    node->labelText("");
    Panel().OnFightButtonPressed();
    game.RunFor(0.5f);
    ASSERT_EQ(Maps().state(), State::AttackInfo);
    const AVABattle& battle = Deref(AttackMission().GetAVAData());
    ASSERT_EQ(battle.AssignedCharacters.size(), 3U);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(battle.AssignedCharacters[static_cast<size_t>(i)]->slotID, i);
    }
    EXPECT_EQ(battle.LocalizedObjectiveName, "Objective");
    EXPECT_NE(Overlay().txtPIPMissionName->Text().find("Attack Objective"), std::string::npos);
    EXPECT_EQ(Overlay().txtPIPMissionDesc->Text(), "Defeat 3 defending heroes!");
    // The fallback word is not added at this point: given an empty name, the holder yields just
    // the prefix with its trailing space.
    EXPECT_EQ(Overlay().MakeDisplayInfoHolder(AttackMission(), "").asMissionName, "Attack ");
}

// Defenders that are all down leave nothing to fight: the attack goes to the server at once, without the briefing.
TEST_F(WarAttackTest, AnObjectiveWhoseDefendersAreAllDownIsAttackedWithoutTheBriefing) {
    // The list keeps its entries and only their health drops to zero, so it is health, not an
    // empty list, that decides here.
    for (const auto& defender : Panel().currObjective->assignedCharacters) {
        defender->currentHealth = 0;
    }
    Panel().OnFightButtonPressed();
    // Waits for the input block to lift as well, since the request is counted before its answer
    // has been dealt with.
    ASSERT_TRUE(game.RunUntil([&] { return Attacks() == 1 && !Maps().blockInput(); }, 10));
    game.RunFor(0.5f);
    EXPECT_NE(Maps().state(), State::AttackInfo);
    EXPECT_EQ(TestUI::State("Dialogs"), "GenericTextDialogue");
}

TEST_F(WarAttackTest, AnObjectiveAnotherHasReservedClosesTheBriefingAndChoosesTheObjectiveAgain) {
    Panel().OnFightButtonPressed();
    game.RunFor(0.5f);
    ASSERT_EQ(Maps().state(), State::AttackInfo);
    // Answers the coming request with a refusal, so it has to be in place before the start button
    // is pressed.
    game.Server().AddFault(
        {.path = "/try_attack/", .body = R"({"success": false, "message": "AVA_OBJECTIVE_ALREADY_ATTACKED"})"});
    // The client logs the refusal, and the window each error that it shows.
    const ExpectError refused("AVA_OBJECTIVE_ALREADY_ATTACKED");
    const ExpectError told("already attacking");
    game.Click("btnPIPStartMission");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("Dialogs") != "Empty"; }, 10));
    EXPECT_TRUE(CurrentPlayer().GetActiveAVABattleId().empty());
    // Counted while the dialog is still open, so that only requests made after it is dismissed can
    // raise the number.
    const size_t objectiveRequests = game.Server().Requests("/objectives/get/").size();
    game.Click("button1");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("Dialogs") == "Empty"; }, 10));
    game.RunFor(0.5f);
    EXPECT_FALSE(Briefing().Object().ActiveSelf());
    EXPECT_GT(game.Server().Requests("/objectives/get/").size(), objectiveRequests) << "the objective is asked again";
}

// What a label shows of its markup; these texts are ASCII.
std::string Shown(std::string_view markup) {
    std::string shown;
    // Parsing takes the markup out and leaves the visible characters; the cast to char would cut
    // any code beyond one byte.
    for (const auto& character : engine::RichText::Parse(markup, {}).characters) {
        shown += static_cast<char>(character.code);
    }
    return shown;
}

// A refusal gives the server's reason: a text token becomes its text, other words follow the error as they were sent;
// the same whether the refusal comes as a success that did nothing or with an error status.
TEST_F(WarAttackTest, ARefusedAttackShowsTheServersReason) {
    // The first and third cases share a token and a sentence and differ only in status, 200
    // against 409. The second holds tags that must reach the player as plain letters.
    const struct {
        const char* why;
        int status;
        const char* reason;
        std::string body;
    } cases[] = {
        {"a token", 200, "AVA_PLAYER_NO_MORALE", "You have no morale left. It comes back with time."},
        {"words, with markup", 200, "Closed for the <b>tide</b> [url=x]",
         "Something went wrong in the war (error 8000).\n\nThe war's herald says: Closed for the <b>tide</b> [url=x]"},
        {"a token, with an error status", 409, "AVA_PLAYER_NO_MORALE",
         "You have no morale left. It comes back with time."},
    };
    // The briefing is opened once for all the cases: these refusals leave it up, and each round
    // presses its start button again.
    Panel().OnFightButtonPressed();
    game.RunFor(0.5f);
    ASSERT_EQ(Maps().state(), State::AttackInfo);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        game.Server().AddFault({.path = "/try_attack/",
                                .status = c.status,
                                .body = Json::Object({{"success", false}, {"message", c.reason}}).Dump()});
        const ExpectError logged("");  // The client logs the refusal, and the window the dialog's text.
        game.Click("btnPIPStartMission");
        ASSERT_TRUE(game.RunUntil([] { return TestUI::State("Dialogs") != "Empty"; }, 10));
        // Compared as shown, not as raw markup: if the dialog took the server's <b> for
        // formatting, the tag would be missing from this string.
        EXPECT_EQ(Shown(TestUI::Text("UIGenericTextDialogue/body")), c.body);
        EXPECT_TRUE(CurrentPlayer().GetActiveAVABattleId().empty());
        game.Click("button1");
        // The next round presses the start button again, so the dialog must be gone and the window
        // must have stopped blocking input.
        ASSERT_TRUE(game.RunUntil([] { return TestUI::State("Dialogs") == "Empty" && !Maps().blockInput(); }, 10));
        game.RunFor(0.5f);
    }
}

}  // namespace
}  // namespace tsr
