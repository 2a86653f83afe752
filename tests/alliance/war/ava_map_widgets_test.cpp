/*
 * Checks the widgets of the war map: front tiles, objective nodes, the layer that gathers alert
 * pips, and the countdown clock. Records are built in code and handed to a widget made from its
 * template, and the outcome is read mainly from the active flags of named objects below it. The
 * fixture first gives the client an alliance, because a front's holder is judged by comparing
 * controlledBy with that alliance's guid. Animated parts move on as the test steps or runs the UI,
 * so those checks depend on how much time has passed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "alliance/alliance.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/label.h"
#include "net/game_client.h"
#include "screens/alliance/war/ava_countdown_clock.h"
#include "screens/alliance/war/ava_map_assets.h"
#include "screens/alliance/war/ava_map_node.h"
#include "screens/alliance/war/ava_map_segment.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

using Ownership = AVAMapSegment::Ownership;
using Pip = NodeDefenderPip::State;

// What matters is that the two differ: this one is the client's own alliance, and the other stands
// for a rival.
constexpr char kPlayers[] = "alliance-player";
constexpr char kRivals[] = "alliance-rival";

// The slot decides which pip the defender fills. Health above 0 counts as standing, and a test
// sets it to 0 to mark one defender down.
std::shared_ptr<ObjectiveAssignedCharacterData> Defender(int slot, int health = 10) {
    auto defender = std::make_shared<ObjectiveAssignedCharacterData>();
    defender->characterID = "hero" + std::to_string(slot);
    defender->slotID = slot;
    defender->currentHealth = health;
    return defender;
}

// Fills the slots from 0 upwards, so nine defenders take slots 0 to 8 and a count of 0 leaves the
// objective undefended.
ObjectiveData Objective(int id, int defenders, bool captured = false) {
    ObjectiveData objective;
    objective.id = id;
    objective.captured = captured;
    for (int slot = 0; slot < defenders; ++slot) {
        objective.assignedCharacters.push_back(Defender(slot));
    }
    return objective;
}

class WarMapWidgetsTest : public testing::Test {
protected:
    // The alliance is in place before a test makes its first widget, since without it a front
    // could not be told to be the player's.
    WarMapWidgetsTest() {
        GameClient& client = ui.Spawn<GameClient>();
        client.currentPlayerAlliance = std::make_shared<Alliance>();
        client.currentPlayerAlliance->guid = kPlayers;
    }

    template <class T>
    T& Make(std::string_view templateName) {
        // The component is looked up on the template's root object, and one frame passes so that
        // it can start up before use.
        T& made = Deref(Templates::Instantiate(templateName, &ui.Root()).GetComponent<T>());
        ui.Step();
        return made;
    }
    static bool Active(const Component& root, std::string_view path) {
        // The path runs from the root, and a wrong one fails at Deref. ActiveSelf reads the
        // object's own flag, so a child of a hidden parent can still count as active.
        const Transform* found = root.GetTransform().Find(path);
        return Deref(found).Object().ActiveSelf();
    }
    // Which ownership mark an indicator shows.
    static std::string Mark(const Component& tile, std::string_view indicator) {
        // The marks are tried in a fixed order and the first active one wins, so if two were lit
        // the earlier name would be reported. A full path reads, for example,
        // "frontIndicator/scalePivot/ownedIndicator".
        const std::string base = std::string(indicator) + "/scalePivot/";
        for (const char* mark : {"owned", "enemy", "captured", "lost"}) {
            if (Active(tile, base + mark + "Indicator")) {
                return mark;
            }
        }
        return "none";
    }

    TestUI ui;
};

// A tile's marks follow who holds the front and each objective, from the player's side.
TEST_F(WarMapWidgetsTest, AFrontTileShowsWhoHoldsTheFrontAndEachObjective) {
    // A blank controlledBy counts as nobody. On a front that stands, a captured objective takes
    // the opposite look: "lost" on the player's front, "captured" on a rival's. Once the front
    // itself is taken, its objectives follow it, so even the standing objective 0 reads "lost" in
    // the third row. The top mark shows the present holder, hence "enemy" there and "owned" in the
    // last row.
    const struct {
        const char* why;
        const char* controlledBy;
        bool frontCaptured;
        Ownership tile;
        const char* front;
        const char* objectiveCaptured;  // Objective 1 is captured.
        const char* objectiveStanding;  // Objective 0 stands.
        const char* top;
    } cases[] = {
        {"nobody holds it", "  ", false, Ownership::None, "none", "none", "none", "none"},
        {"the player's alliance holds it", kPlayers, false, Ownership::Friendly, "owned", "lost", "owned", "owned"},
        {"the player's, but taken", kPlayers, true, Ownership::Lost, "lost", "lost", "lost", "enemy"},
        {"a rival holds it", kRivals, false, Ownership::Enemy, "enemy", "captured", "enemy", "enemy"},
        {"the rival's, taken by the player's", kRivals, true, Ownership::Captured, "captured", "captured", "captured",
         "owned"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each row gets a new tile, because the row without a holder leaves the top mark untouched
        // and would otherwise show an earlier result.
        AVAMapSegment& tile = Make<AVAMapSegment>("war/front_tile");
        FrontData front;
        front.controlledBy = c.controlledBy;
        front.captured = c.frontCaptured;
        front.starLimit = 4;
        // The ids skip 2, so the tile has to match objectives by id and not by their place in the
        // list.
        front.objectives = {Objective(0, 9), Objective(1, 3, true), Objective(3, 0)};
        tile.UpdateElements(&front);
        EXPECT_EQ(tile.ownership(), c.tile);
        EXPECT_EQ(Mark(tile, "frontIndicator"), c.front);
        EXPECT_EQ(Mark(tile, "details/topIndicator"), c.top) << "nobody's front leaves the top mark as it was";
        EXPECT_EQ(Mark(tile, "details/objectives/objective0"), c.objectiveStanding);
        EXPECT_EQ(Mark(tile, "details/objectives/objective1"), c.objectiveCaptured);
        EXPECT_EQ(Mark(tile, "details/objectives/objective2"), c.objectiveStanding)
            << "an objective missing from the record shows the tile's ownership";
        Destroy(&tile.Object());
        // The step lets the destroyed tile go before the next row makes its own.
        ui.Step();
    }
}

// Scales say how full each objective's defence is, the front's alert shows while any objective has room, and a locked
// front hides all but its padlock.
TEST_F(WarMapWidgetsTest, AFrontTileShowsItsDefenceAndLocks) {
    AVAMapSegment& tile = Make<AVAMapSegment>("war/front_tile");
    // The fill level shows as the scale of the objective's pivot, and reading x is enough to tell
    // the three sizes apart.
    const auto scale = [&](std::string_view objective) {
        return Deref(tile.GetTransform().Find("details/objectives/" + std::string(objective) + "/scalePivot"))
            .LocalScale()
            .x;
    };
    FrontData front;
    front.controlledBy = kPlayers;
    front.starLimit = 3;
    front.objectives = {Objective(0, 9), Objective(1, 8), Objective(2, 0)};
    tile.UpdateElements(&front);
    EXPECT_FLOAT_EQ(scale("objective0"), 1) << "nine defenders: full";
    EXPECT_FLOAT_EQ(scale("objective1"), 0.82f) << "eight: partly";
    EXPECT_FLOAT_EQ(scale("objective2"), 0.62f) << "none: undefended";
    EXPECT_FLOAT_EQ(scale("objective4"), 0.62f) << "not in the record: undefended";
    EXPECT_TRUE(Active(tile, "frontIndicator/PipAlert"));
    EXPECT_FALSE(Active(tile, "details/objectives/objective1/PipAlert")) << "the objectives' own alerts are hidden";

    // The new record leaves out objective 2. What is absent from the record does not count as
    // having room, so the two full objectives alone turn the alert off.
    front.objectives = {Objective(0, 9), Objective(1, 9)};
    tile.UpdateElements(&front);
    EXPECT_FALSE(Active(tile, "frontIndicator/PipAlert")) << "every objective in the record is full";
    // The extra entry repeats slot 1, and the count of ten still matters: an objective is full at
    // exactly nine, not at nine or more.
    front.objectives[1].assignedCharacters.push_back(Defender(1));
    tile.UpdateElements(&front);
    EXPECT_TRUE(Active(tile, "frontIndicator/PipAlert")) << "ten is not nine either";

    EXPECT_FALSE(Active(tile, "lockedIndicator"));
    front.locked = true;
    tile.UpdateElements(&front);
    EXPECT_TRUE(tile.locked());
    EXPECT_TRUE(Active(tile, "lockedIndicator"));
    EXPECT_FALSE(Active(tile, "details"));
    // Unlocking the caller's record first shows that the tile kept a copy. Had it kept the
    // pointer, the redraw would read the change and come out unlocked.
    front.locked = false;
    tile.UpdateElements(nullptr);
    EXPECT_TRUE(tile.locked()) << "without a record the last one is drawn again";
}

// On the player's front, an objective that the enemy took shows the lost look and the enemy's label, hides the pip
// group and marks every defender down; the alert waits for a free slot on an objective that still stands.
TEST_F(WarMapWidgetsTest, AnObjectiveNodeShowsItsHolderItsDefendersAndItsAlert) {
    AVAMapNode& node = Make<AVAMapNode>("war/map_node");
    // No record has been given yet, so the node shows its neutral look; the first update below has
    // to remove it.
    EXPECT_TRUE(Active(node, "uninitialisedGraphic"));
    FrontData front;
    front.controlledBy = kPlayers;

    ObjectiveData lost = Objective(2, 3, true);
    lost.capturedByName = "<b>Rook</b>";
    // The node starts out friendly, so the change to Lost comes from the update, which sees a
    // captured objective on the player's front.
    node.ownership(Ownership::Friendly);
    node.UpdateFromObjectiveData(lost, front, Ownership::Friendly);
    EXPECT_EQ(node.ownership(), Ownership::Lost);
    EXPECT_TRUE(Active(node, "lostGraphic"));
    EXPECT_FALSE(Active(node, "friendlyControlGraphic"));
    EXPECT_FALSE(Active(node, "uninitialisedGraphic"));
    EXPECT_TRUE(Active(node, "labelBackingCanvasGroup/labelEnemy"));
    EXPECT_FALSE(Active(node, "labelBackingCanvasGroup/labelFriendly"));
    EXPECT_FALSE(Active(node, "pipParent"));
    EXPECT_FALSE(node.showAlert()) << "a captured objective takes no defenders";
    // The three defenders still have health 10, yet they read as defeated because the objective
    // has fallen. Slots 3 to 8 had nobody and stay empty.
    for (int slot = 0; slot < 9; ++slot) {
        EXPECT_EQ(Deref(node.DefenderPip(slot)).state(), slot < 3 ? Pip::DefeatedFriendly : Pip::Empty) << slot;
    }
    const auto& capturedBy = Deref(Deref(node.GetTransform().FindDescendant("capturedByText")).GetComponent<Label>());
    EXPECT_TRUE(capturedBy.Object().ActiveSelf());
    EXPECT_EQ(capturedBy.Text(), "Taken by <b>Rook</b>");
    EXPECT_FALSE(capturedBy.Style().richText) << "another player's name shows as written";

    // In the last two rows two defenders leave room either way, so the front's capture alone
    // accounts for the missing alert.
    const struct {
        const char* why;
        const char* controlledBy;
        bool frontCaptured;
        int defenders;
        bool alert;
    } alerts[] = {
        {"nine defenders: full", kPlayers, false, 9, false},
        {"eight: room for one", kPlayers, false, 8, true},
        {"none", kPlayers, false, 0, true},
        {"a rival's front that the player's alliance took", kRivals, true, 2, false},
        {"a rival's front that stands", kRivals, false, 2, true},
    };
    for (const auto& c : alerts) {
        SCOPED_TRACE(c.why);
        front.controlledBy = c.controlledBy;
        front.captured = c.frontCaptured;
        // The same node serves every row, and the first one follows a captured objective, so the
        // alert has to be worked out afresh at each update.
        node.UpdateFromObjectiveData(Objective(2, c.defenders), front, Ownership::Friendly);
        EXPECT_EQ(node.showAlert(), c.alert);
    }

    front.controlledBy = kRivals;
    front.captured = false;
    ObjectiveData attacked = Objective(2, 2);
    attacked.locked = true;
    // One defender goes down while the other stands, so the two pips have to differ; on an
    // objective that still stands, a pip follows its own defender's health.
    attacked.assignedCharacters[1]->currentHealth = 0;
    node.UpdateFromObjectiveData(attacked, front, Ownership::Enemy);
    EXPECT_EQ(node.ownership(), Ownership::Enemy);
    EXPECT_TRUE(Active(node, "targetedIndicator")) << "an enemy objective under attack";
    EXPECT_FALSE(Active(node, "pipParent")) << "the enemy's pips stay hidden";
    EXPECT_EQ(Deref(node.DefenderPip(0)).state(), Pip::Enemy);
    EXPECT_EQ(Deref(node.DefenderPip(1)).state(), Pip::DefeatedEnemy);
    // The earlier update showed this text, so the node must hide it again when the objective is no
    // longer captured.
    EXPECT_FALSE(Deref(node.GetTransform().FindDescendant("capturedByText")).Object().ActiveSelf());
}

// The label types itself out after its delay, and the captured-by text after it.
TEST_F(WarMapWidgetsTest, AnObjectiveNodePrintsItsLabel) {
    AVAMapNode& node = Make<AVAMapNode>("war/map_node");
    node.labelText("North Gate 01");
    const auto& label = Deref(Deref(node.GetTransform().FindDescendant("labelFriendly")).GetComponent<Label>());
    const auto& backing =
        Deref(Deref(node.GetTransform().FindDescendant("labelBackingCanvasGroup")).GetComponent<engine::CanvasGroup>());
    // Hiding sets both the visible characters and the backing's opacity to 0, which is where
    // printing starts from.
    node.HideLabel();
    EXPECT_EQ(label.MaxVisibleCharacters(), 0);
    EXPECT_FLOAT_EQ(backing.alpha, 0);
    // The argument is the node's place in the print order, at 0.12 s a place: nothing shows at 0.2
    // s, part of the text at 0.45 s and all of it by 1.45 s.
    node.PrintLabel(2);
    ui.RunFor(0.2f);
    EXPECT_EQ(label.MaxVisibleCharacters(), 0) << "two places in the print order wait 0.24 s";
    ui.RunFor(0.25f);
    EXPECT_GT(label.MaxVisibleCharacters(), 0);
    // The label has 13 characters, spaces included, so this catches it partway through.
    EXPECT_LT(label.MaxVisibleCharacters(), 13);
    ui.RunFor(1);
    // A finished label is left with a limit far above its length instead of an exact count.
    EXPECT_GT(label.MaxVisibleCharacters(), 1000) << "then all of it";
    EXPECT_FLOAT_EQ(backing.alpha, 1);
}

// Choosing a node shows its reticle, which jumps over from the node chosen before and settles on its own origin.
TEST_F(WarMapWidgetsTest, TheReticleJumpsFromTheNodeChosenBefore) {
    AVAMapNode& first = Make<AVAMapNode>("war/map_node");
    AVAMapNode& second = Make<AVAMapNode>("war/map_node");
    // Both nodes share a parent, so from the second node's own origin the first lies at x = -400,
    // where the jump begins.
    second.GetTransform().SetLocalPosition({400, 0, 0});
    first.SetCurrent(true, nullptr, false);
    second.SetCurrent(false, nullptr, false);
    EXPECT_TRUE(Active(first, "selectionReticle"));
    // The old node gives up its reticle first; the new one is then told which node to start the
    // jump from.
    first.SetCurrent(false, nullptr, false);
    second.SetCurrent(true, &first, false);
    EXPECT_FALSE(Active(first, "selectionReticle"));
    // One frame starts the jump without finishing it, and the bound of -100 leaves room for the
    // distance covered in that frame.
    ui.Step();
    const Transform& reticle = Deref(second.GetTransform().Find("selectionReticle"));
    EXPECT_LT(reticle.LocalPosition().x, -100) << "it starts over the first node";
    ui.RunFor(0.5f);
    EXPECT_FLOAT_EQ(reticle.LocalPosition().x, 0);
    // Being current and being shown as active are separate states: the reticle has arrived, but
    // the active indicator waits for SetCurrentAnimated.
    EXPECT_FALSE(second.currentAnimated());
    second.SetCurrentAnimated();
    EXPECT_TRUE(second.currentAnimated());
    EXPECT_TRUE(Active(second, "enemyControlGraphic/activeIndicatorEnemy"));
}

// The clock names the phase and lights the highlight of the offensive's step.
// As a domain map opens, the pips of its shown tiles move to one layer above all tiles, without moving on screen.
TEST_F(WarMapWidgetsTest, TheDomainMapGathersItsShownTilesAlertPips) {
    SceneObject& map = SceneObject::Create("domainMap", &ui.Root().GetTransform());
    // The map stays inactive while it is put together, so its opening comes after the tiles and
    // the container are in place.
    map.SetActive(false);
    AVADomainMap& domain = map.AddComponent<AVADomainMap>();
    Transform& container = SceneObject::Create("alertPips", &map.GetTransform()).GetTransform();
    // Builds a tile with a pip object offset from it by (10, 20) and returns the pip's transform,
    // so a test can see where it ends up.
    const auto tile = [&](const char* name, Vec3 at, bool shown) {
        SceneObject& object = SceneObject::Create(name, &map.GetTransform());
        object.GetTransform().SetPosition(at);
        object.SetActive(shown);
        AVAMapSegment& segment = object.AddComponent<AVAMapSegment>();
        Transform& pips = SceneObject::Create("pips", &object.GetTransform()).GetTransform();
        pips.SetPosition(at + Vec3(10, 20, 0));
        segment.pipAlertParent = &pips;
        return &pips;
    };
    Transform* shown = tile("front0", Vec3(100, 50, 0), true);
    Transform* hidden = tile("front1", Vec3(-80, 0, 0), false);
    // The parent is noted before the map opens, to compare with afterwards.
    Transform* front1 = hidden->Parent();
    // The container has to be set before the map is activated, since the pips are moved to it on
    // opening.
    domain.alertPipContainer = &container;
    map.SetActive(true);
    ui.Step();
    EXPECT_EQ(shown->Parent(), &container);
    // The tile stands at (100, 50) and its pips 10 and 20 further on, which gives (110, 70). The
    // position on screen must survive the change of parent.
    EXPECT_EQ(shown->Position(), Vec3(110, 70, 0));
    EXPECT_EQ(hidden->Parent(), front1);
}

// Before any schedule, and with no phase or end known, the clock says so in words.
TEST_F(WarMapWidgetsTest, TheClockNamesThePhase) {
    using Op = AVAOperationPhase;
    using Off = AVAOffensivePhase;
    AVACountdownClock& clock = Make<AVACountdownClock>("war/countdown_clock");
    EXPECT_EQ(TestUI::Text("phaseText"), "No battle now");
    EXPECT_EQ(TestUI::Text("countdownText"), "Time unknown");
    // In these rows the offensive's step counts while the operation is in its Offensive phase: End
    // gives an empty text there but "Spoils" under Reward.
    const struct {
        Op operation;
        Off offensive;
        const char* text;
        const char* light;
    } cases[] = {
        {Op::OptIn, Off::None, "Joining", "noPhaseHighlight"},
        {Op::Offensive, Off::Matchmaking, "Finding a rival", "noPhaseHighlight"},
        {Op::Offensive, Off::InitialMobilization, "Mobilisation", "preparationPhaseHighlight"},
        {Op::Offensive, Off::Engagement, "Battle", "battlePhaseHighlight"},
        {Op::Offensive, Off::End, "", "noPhaseHighlight"},
        {Op::Reward, Off::End, "Spoils", "noPhaseHighlight"},
        {Op::Cooldown, Off::None, "No battle now", "noPhaseHighlight"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        clock.SetPhase(c.operation, c.offensive);
        EXPECT_EQ(TestUI::Text("phaseText"), c.text);
        // One clock serves all the rows, so checking the three lights each time also shows that
        // the light of the row before has gone out.
        for (const char* light : {"noPhaseHighlight", "preparationPhaseHighlight", "battlePhaseHighlight"}) {
            EXPECT_EQ(Active(clock, std::string("lights/") + light), std::string_view(light) == c.light) << light;
        }
    }
    // A phase value outside the known ones throws instead of leaving the clock on a wrong text.
    EXPECT_THROW(clock.SetPhase(static_cast<Op>(9), Off::None), std::out_of_range);
}

}  // namespace
}  // namespace tsr
