/*
 * Opens the battle window on a prepared fight and fires abilities that each stop to ask the player
 * something. A test activates an ability through the flow, gives the prompt half a second to open,
 * and then taps, clicks or measures what is on the screen. The rules and the window work from the
 * same flow, so the effect of an answer can be read both in the team's points and in the numbers
 * shown. A prompt must be closed and the flow idle before the next ability is tried.
 */
#include <gtest/gtest.h>

#include "battle/abilities/ability.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "engine/device/device.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/canvas/rectangles.h"
#include "engine/ui/graphics/label.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/battle/hud/health_status.h"
#include "screens/battle/hud/tabbed_ability_list.h"
#include "screens/battle/tiles/ui_game_board_tiles.h"
#include "screens/battle/tiles/ui_game_board_tiles_behavior.h"
#include "screens/battle/view/game_board.h"
#include "support/test_battle.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// One ability: its type, the question that its core asks, and any effects that go before its gain.
struct Ask {
    // Both texts are pasted into JSON. The core is a run of members without a comma at its end;
    // effects, if there are any, must end with a comma, because the gain follows in the same
    // array.
    std::string type, core, effects = "";
};

// Each ability costs five of its colour and asks one kind of question before it gives its side a purple point.
std::string Abilities(const std::vector<Ask>& asks) {
    // The colour goes by place in the list, starting from red for each hero, so a hero can have
    // three abilities at most. The cases below rely on this: ability 1 is paid in blue.
    const char* colors[] = {"Red", "Blue", "Green"};
    std::string list;
    for (std::size_t i = 0; i < asks.size(); ++i) {
        // Doubled braces come out of the formatter as single ones. The first placeholder is the
        // comma between two abilities, and is empty for the first. The cost of 5 and the gain of a
        // purple point use different colours, so the gain never hides the cost.
        list += fmt::format(R"({}{{"Type": "{}", "Color": "{}", "ChargeCost": 5, "counts": {{"Tiles": 1, "Points": 1}},
                                "core": {{{}, "Effects": [{}{{"Type": "ModifyAP", "ColorInfo": {{"Colors": ["Purple"]}},
                                "AllyGainValueName": "Points"}}]}}}})",
                            i > 0 ? ", " : "", asks[i].type, colors[i], asks[i].core, asks[i].effects);
    }
    // This is one member of a character's JSON, not a whole object, and it is added to the rest
    // through the members field.
    return R"("Abilities": [)" + list + "]";
}

// The asker's abilities ask for a tile, a foe and one of two effect sets; the chooser's ask for a
// pattern of two signs and for a toggle. The foes have no abilities, which some of the layout
// tests have to allow for.
const TestBattleSetUp kSetUp = {
    .board = "RRBGWKPT/GPRBGWKP/WBGPWTGK/KTWKPBRW/PGKTRWBG/BWPGKPTR/TKBWGRKB/GPTRBKWP",
    .heroes = {{.id = "asker",
                .members = Abilities({{"Tiles", R"("TileListInput": "Select", "NumTileInputsNamedValue": "Tiles",
                                       "RequireExactTileInput": true, "TileListPrompts": [{"Prompt": "Pick"}])",
                                       R"({"Type": "StoreVariableTileList", "StoredVariableName": "Blast",
                                           "TileInput": {"UseInput": true, "Pattern": "Box3x3"}}, )"},
                                      {"Foe", R"("CharacterChoiceInput": "EnemyCharacter")"},
                                      {"Either", R"("EffectsSetChoiceInput": "EffectSetChoice",
                                        "EffectsSetChoices": ["Either_Left", "right"],
                                        "EffectsSet": {"Either_Left": [{"Type": "ModifyAP",
                                                 "ColorInfo": {"Colors": ["Purple"]}, "AllyGainValueName": "Points"}],
                                                 "right": [{"Type": "ModifyAP", "ColorInfo": {"Colors": ["Purple"]},
                                                 "AllyGainValueName": "Points"}]})"}})},
               {.id = "chooser",
                .members = Abilities({{"Code", R"("PatternInputType": "Pattern", "PatternLength": 2,
                                      "PatternInputChoices": ["sun", "moon"],
                                      "Patterns": [{"Pattern": [0, 1], "EffectSetName": "right"}],
                                      "EffectsSet": {"right": [{"Type": "ModifyAP", "ColorInfo": {"Colors": ["Purple"]},
                                               "AllyGainValueName": "Points"}]})"},
                                      {"Spend", R"("ToggleInput": "Ruckus")"}})}},
    .foes = {{"foe"}, {"henchman"}}};

// The game's own abilities, fired as their buttons fire them, ask through the window's real prompts.
class AbilityPrompts : public testing::TestWithParam<WindowMode> {
protected:
    AbilityPrompts() {
        // The platform and the screen size are changed, and a step is run, before the window
        // opens, so that it is built for landscape from the beginning.
        if (GetParam() == WindowMode::Landscape) {
            Device::Get().platform = PlatformKind::Desktop;
            Camera::Main().SetScreenSize({960, 540});
            ui.Step();
        }
        auto player = std::make_shared<PlayerData>();
        // Gives the player points for the Ruckus toggle of the chooser's second ability.
        player->ruckusPoints = 150;
        ui.Spawn<PlayerDataLoader>().selectedPlayerData = player;
        // The state has to be filled before the window opens, since the window builds its battle
        // from it.
        TestBattle::Prepare(kSetUp, state);
        board = &ui.Open<GameBoard>("UIGameBoard");
        RunUntilIdle();
        for (const ColorType color : {ColorType::Red, ColorType::Blue, ColorType::Green}) {
            // Twelve points cover the cost of five. They are given only once the opening has run
            // its course, so that nothing in it can change them.
            Deref(Flow().GetGameBoard()->GetTeam(kPlayerTeam)).SetTeamActionPointsForColor(color, 12, false, false);
        }
        RunUntilIdle();
    }
    // Fatal assertions need a function that returns void and cannot stand in a constructor, so the
    // check is wrapped here. On failure the message describes the command at the front of the
    // flow.
    void RunUntilIdle() { ASSERT_TRUE(TestBattle::RunWindowUntilIdle(ui, Flow())) << Flow().DescribeFrontCommand(); }
    Vec2 Spot(TileLocation loc) { return board->GetTileScreenLoc(loc.Col(), loc.Row()); }
    BattleFlow& Flow() { return board->Flow(); }
    int AP(ColorType color) {
        return Deref(Flow().GetGameBoard()->GetTeam(kPlayerTeam)).GetTeamActionPointsForColor(color);
    }

    // Static, because it is called to build the first member, before the rest of the object
    // exists. Only "Either_Left" is given a text; "right" deliberately has none.
    static std::vector<std::pair<std::string, std::string>> Files() {
        auto files = TestBattle::FilesFor(kSetUp);
        files.emplace_back("texts/en/prompts.json", R"({"Either_Left": "Left"})");
        return files;
    }

    // The order matters: the state is spawned in the scene that the UI sets up, and needs the
    // files already loaded.
    TestUI ui{Files()};
    GameStateData& state = ui.Spawn<GameStateData>();
    Ref<GameBoard> board;
};

TEST_P(AbilityPrompts, EachKindOfQuestionCanBeCancelledAtNoCostOrAnsweredToSpend) {
    const struct {
        const char* why;
        int owner, ability;
        ColorType color;
        std::function<void()> answer;
    } cases[] = {
        {"tiles", 0, 0, ColorType::Red,
         [&] {
             ui.Tap(Spot({3, 4}));
             ui.RunFor(0.5f);
             ui.Click("tilePromptPanel/btnOK");
         }},
        {"character", 0, 1, ColorType::Blue, [&] { ui.Click("choices/choice[0]"); }},
        {"effect set", 0, 2, ColorType::Green, [&] { ui.Click("choices/choice[1]"); }},
        {"pattern", 1, 0, ColorType::Red,
         [&] {
             ui.Click("choices/choice[0]");
             ui.Click("choices/choice[1]");
         }},
        {"points", 1, 1, ColorType::Blue, [&] { ui.Click("tilePromptPanel/btnOK"); }},
    };
    for (const auto& c : cases) {
        // Cancelling comes first, so the answered round also shows that a cancelled ability can be
        // fired again.
        for (const bool cancel : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, cancelled: {}", c.why, cancel));
            const int before = AP(c.color);
            // The number on the screen is kept apart from the number in the rules, and each is
            // compared with its own earlier value.
            const int shownBefore = board->Values(kPlayerTeam).GetAPForColor(c.color);
            Flow().TryActivateHeroAbility(c.owner, c.ability);
            ui.RunFor(0.5f);
            ASSERT_TRUE(board->IsTilePromptPanelOpen());
            cancel ? ui.Click("tilePromptPanel/btnCancel") : c.answer();
            EXPECT_FALSE(board->IsTilePromptPanelOpen());
            RunUntilIdle();
            // The rules may be idle before the display has caught up, so it gets another second.
            ui.RunFor(1);
            // From 12 points a cancelled prompt leaves 12 and an answered one 7.
            EXPECT_EQ(AP(c.color), cancel ? before : before - 5);
            EXPECT_EQ(board->Values(kPlayerTeam).GetAPForColor(c.color), cancel ? shownBefore : shownBefore - 5);
            EXPECT_TRUE(Flow().AcceptingInput());
            // Fills the colour up to 12 again, because red and blue are each used by two cases.
            Deref(Flow().GetGameBoard()->GetTeam(kPlayerTeam)).SetTeamActionPointsForColor(c.color, 12, false, false);
            RunUntilIdle();
        }
    }
}

// A choice of effects names each choice whose effect set is named by a text of the tables, under its picture.
TEST_P(AbilityPrompts, AChoiceOfEffectsSaysWhatEachChoiceIs) {
    Flow().TryActivateHeroAbility(0, 2);
    ui.RunFor(0.5f);
    ASSERT_TRUE(board->IsTilePromptPanelOpen());
    EXPECT_EQ(TestUI::Text("choices/choice[0]/prompt"), "Left");
    // "right" is not in the tables, so its caption is hidden rather than filled with the raw name.
    EXPECT_FALSE(TestUI::Shows("choices/choice[1]/prompt"));
    ui.Click("tilePromptPanel/btnCancel");
    RunUntilIdle();
}

// The upright screen bounds of a node, as two corners.
std::pair<Vec2, Vec2> Bounds(const Transform& rect) {
    // Corners 0 and 2 lie across from each other. Overlap takes the first for the smaller x and y,
    // so this suits only nodes that are neither turned nor mirrored.
    const auto corners = WorldCorners(rect);
    return {Vec2(corners[0].x, corners[0].y), Vec2(corners[2].x, corners[2].y)};
}

// The comparisons are strict, so nodes that only touch do not overlap: for spans of 0 to 10 and 10
// to 20, the test 10 < 10 fails.
bool Overlap(const std::pair<Vec2, Vec2>& a, const std::pair<Vec2, Vec2>& b) {
    return a.first.x < b.second.x && b.first.x < a.second.x && a.first.y < b.second.y && b.first.y < a.second.y;
}

// A prompt for tiles or for a foe names the ability that waits for it, and leaves every health bar in sight.
TEST_P(AbilityPrompts, APromptNamesItsAbilityAndCoversNoHealthBar) {
    for (const int ability : {0, 1}) {
        SCOPED_TRACE(ability == 0 ? "tiles" : "foe");
        Flow().TryActivateHeroAbility(0, ability);
        ui.RunFor(0.5f);
        ASSERT_TRUE(board->IsTilePromptPanelOpen());
        const Ability& aimed = Deref(Deref(Flow().GetCharacter(kPlayerTeam, 0)).GetAbility(ability));
        EXPECT_TRUE(TestUI::Text("tilePromptPanel/txtPrompt").starts_with(aimed.GetLocName() + ":"))
            << TestUI::Text("tilePromptPanel/txtPrompt");
        const auto panel = Bounds(Deref(SceneObject::Find("tilePromptPanel")).GetTransform());
        int bars = 0;
        for (HealthStatus* bar : FindAllInScene<HealthStatus>()) {
            ++bars;
            EXPECT_FALSE(Overlap(panel, Bounds(bar->GetTransform()))) << bar->Name();
        }
        // Two heroes and two foes make four bars. Without this count the test would also pass if
        // the search found none.
        EXPECT_GE(bars, 4);
        ui.Click("tilePromptPanel/btnCancel");
        RunUntilIdle();
    }
}

// In landscape an ability's tooltip stands clear of both sides' AP strips, portraits and health bars.
TEST_P(AbilityPrompts, AnAbilityTooltipCoversNoAPStripOrPortrait) {
    if (GetParam() != WindowMode::Landscape) {
        GTEST_SKIP() << "the tooltip is the landscape list's";
    }
    // The bounds are taken before any tooltip opens, and every tooltip is then held against the
    // same list.
    std::vector<std::pair<Vec2, Vec2>> kept;
    for (const char* name : {"heroCountersH", "villainCountersH", "charSelectLeftH", "charSelectRightH"}) {
        kept.push_back(Bounds(Deref(SceneObject::Find(name)).GetTransform()));
    }
    for (HealthStatus* bar : FindAllInScene<HealthStatus>()) {
        kept.push_back(Bounds(bar->GetTransform()));
    }
    int shown = 0;
    for (const char* name : {"heroAbilities", "villainAbilities"}) {
        TabbedAbilityList& list = Deref(Deref(SceneObject::Find(name)).GetComponent<TabbedAbilityList>());
        list.ShowAbilityHint(0, true);
        // The bubble is filled and placed in the step after the request, so it is measured only
        // then.
        ui.Step();
        const Transform* bubble = list.GetTransform().FindDescendant("abilityBubble");
        if (!Deref(bubble).Object().ActiveInHierarchy()) {
            continue;  // The foes here have no abilities to tell of.
        }
        ++shown;
        for (const auto& node : kept) {
            EXPECT_FALSE(Overlap(Bounds(*bubble), node)) << name;
        }
        list.ShowAbilityHint(0, false);
    }
    // The loop may pass over a side without a bubble, but if it passed over both, nothing would
    // have been checked.
    EXPECT_GE(shown, 1);
}

// In landscape the line that describes a tile stands under the foe's first ability, whatever the length of the
// language's description: its letters narrow rather than the line grow over the row.
TEST_P(AbilityPrompts, ATilesLineLeavesTheFoesFirstAbilityInSight) {
    if (GetParam() != WindowMode::Landscape) {
        GTEST_SKIP() << "the line is landscape's";
    }
    const Transform& line = Deref(board->GetTransform().FindDescendant("tileInfoLine"));
    const Transform& row =
        Deref(Deref(SceneObject::Find("villainAbilities")).GetTransform().FindDescendant("btnAbilitiesTop"));
    // The foes here have no ability: the row is shown where one would stand.
    row.Object().SetActive(true);
    line.Object().SetActive(true);
    for (const char* text :
         {"Alignez-la pour gagner des PA noirs.",
          "Alignez-la pour gagner des PA noirs. Pim Fizzwick inflige 14 dégâts par tuile, et davantage encore tant "
          "que la tuile reste sur le plateau sans être alignée par l'ennemi."}) {
        SCOPED_TRACE(text);
        Deref(Deref(line.FindDescendant("txtTileInfoPanelLine1H")).GetComponent<Label>()).SetText("Tuile noire");
        Deref(Deref(line.FindDescendant("txtTileInfoPanelLine2H")).GetComponent<Label>()).SetText(text);
        // The new text is laid out in this step; bounds read before it could still belong to the
        // previous text.
        ui.Step();
        EXPECT_FALSE(Overlap(Bounds(line), Bounds(row)));
    }
}

// A tile chosen for an ability with a blast marks the blast with it, cut off at the board's edge; the marks follow
// the choice and go with the prompt.
TEST_P(AbilityPrompts, ATileChosenForABlastMarksTheWholeBlast) {
    // Walks the board column by column, and box below lists its cells in the same order, so the
    // two lists can be compared directly.
    const auto marked = [&] {
        std::vector<TileLocation> cells;
        for (int col = 0; col < 8; ++col) {
            for (int row = 0; row < 8; ++row) {
                if (Deref(board->GetComponentInChildren<UIGameBoardTiles>()).behavior().IsTileSelected({col, row})) {
                    cells.emplace_back(col, row);
                }
            }
        }
        return cells;
    };
    const auto box = [](int col, int row) {
        std::vector<TileLocation> cells;
        // The limits of 0 and 7 cut the block off at the edge. Around (3, 4) it has nine cells,
        // columns 2 to 4 and rows 3 to 5; around the corner (0, 7) only four, columns 0 and 1 and
        // rows 6 and 7.
        for (int c = std::max(col - 1, 0); c <= std::min(col + 1, 7); ++c) {
            for (int r = std::max(row - 1, 0); r <= std::min(row + 1, 7); ++r) {
                cells.emplace_back(c, r);
            }
        }
        return cells;
    };
    Flow().TryActivateHeroAbility(0, 0);
    ui.RunFor(0.5f);
    ui.Tap(Spot({3, 4}));
    ui.RunFor(0.5f);
    EXPECT_EQ(marked(), box(3, 4));
    // A second tap on the chosen tile takes the choice back, and the whole blast must go with it,
    // not just the tile. This also frees the single choice for the corner tile.
    ui.Tap(Spot({3, 4}));
    ui.RunFor(0.5f);
    EXPECT_EQ(marked(), std::vector<TileLocation>{});
    ui.Tap(Spot({0, 7}));
    ui.RunFor(0.5f);
    EXPECT_EQ(marked(), box(0, 7));
    ui.Click("tilePromptPanel/btnCancel");
    RunUntilIdle();
    EXPECT_EQ(marked(), std::vector<TileLocation>{});
}

// Runs each test above once upright and once in landscape; those about landscape only skip the
// other run.
INSTANTIATE_TEST_SUITE_P(Layouts, AbilityPrompts, testing::Values(WindowMode::Portrait, WindowMode::Landscape));

}  // namespace
}  // namespace tsr
