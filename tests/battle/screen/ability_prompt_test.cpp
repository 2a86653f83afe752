#include <gtest/gtest.h>

#include "battle/board/teams/team.h"
#include "battle/screen/view/game_board.h"
#include "engine/device/device.h"
#include "engine/ui/canvas/camera.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "support/test_battle.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// Each ability costs five of its colour and asks one kind of question before it gives its side a purple point.
std::string Abilities(const std::vector<std::pair<std::string, std::string>>& asks) {
    const char* colors[] = {"Red", "Blue", "Green"};
    std::string list;
    for (std::size_t i = 0; i < asks.size(); ++i) {
        list += fmt::format(R"({}{{"Type": "{}", "Color": "{}", "ChargeCost": 5, "counts": {{"Tiles": 1, "Points": 1}},
                                "core": {{{}, "Effects": [{{"Type": "ModifyAP", "ColorInfo": {{"Colors": ["Purple"]}},
                                "AllyGainValueName": "Points"}}]}}}})",
                            i > 0 ? ", " : "", asks[i].first, colors[i], asks[i].second);
    }
    return R"("Abilities": [)" + list + "]";
}

const TestBattleSetUp kSetUp = {
    .board = "RRBGWKPT/GPRBGWKP/WBGPWTGK/KTWKPBRW/PGKTRWBG/BWPGKPTR/TKBWGRKB/GPTRBKWP",
    .heroes = {{.id = "asker",
                .members = Abilities({{"Tiles", R"("TileListInput": "Select", "NumTileInputsNamedValue": "Tiles",
                                       "RequireExactTileInput": true)"},
                                      {"Foe", R"("CharacterChoiceInput": "EnemyCharacter")"},
                                      {"Either", R"("EffectsSetChoiceInput": "EffectSetChoice",
                                        "EffectsSetChoices": ["left", "right"],
                                        "EffectsSet": {"left": [{"Type": "ModifyAP", "ColorInfo": {"Colors": ["Purple"]},
                                                 "AllyGainValueName": "Points"}],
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
        if (GetParam() == WindowMode::Landscape) {
            Device::Get().platform = PlatformKind::Desktop;
            Camera::Main().SetScreenSize({960, 540});
            ui.Step();
        }
        auto player = std::make_shared<PlayerData>();
        player->ruckusPoints = 150;
        ui.Spawn<PlayerDataLoader>().selectedPlayerData = player;
        TestBattle::Prepare(kSetUp, state);
        board = &ui.Open<GameBoard>("UIGameBoard");
        RunUntilIdle();
        for (const ColorType color : {ColorType::Red, ColorType::Blue, ColorType::Green}) {
            Deref(Flow().GetGameBoard()->GetTeam(kPlayerTeam)).SetTeamActionPointsForColor(color, 12, false, false);
        }
        RunUntilIdle();
    }
    void RunUntilIdle() { ASSERT_TRUE(TestBattle::RunWindowUntilIdle(ui, Flow())) << Flow().DescribeFrontCommand(); }
    Vec2 Spot(TileLocation loc) { return board->GetTileScreenLoc(loc.Col(), loc.Row()); }
    BattleFlow& Flow() { return board->Flow(); }
    int AP(ColorType color) {
        return Deref(Flow().GetGameBoard()->GetTeam(kPlayerTeam)).GetTeamActionPointsForColor(color);
    }

    TestUI ui{TestBattle::FilesFor(kSetUp)};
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
        for (const bool cancel : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, cancelled: {}", c.why, cancel));
            const int before = AP(c.color);
            const int shownBefore = board->Values(kPlayerTeam).GetAPForColor(c.color);
            Flow().TryActivateHeroAbility(c.owner, c.ability);
            ui.RunFor(0.5f);
            ASSERT_TRUE(board->IsTilePromptPanelOpen());
            cancel ? ui.Click("tilePromptPanel/btnCancel") : c.answer();
            EXPECT_FALSE(board->IsTilePromptPanelOpen());
            RunUntilIdle();
            ui.RunFor(1);
            EXPECT_EQ(AP(c.color), cancel ? before : before - 5);
            EXPECT_EQ(board->Values(kPlayerTeam).GetAPForColor(c.color), cancel ? shownBefore : shownBefore - 5);
            EXPECT_TRUE(Flow().AcceptingInput());
            Deref(Flow().GetGameBoard()->GetTeam(kPlayerTeam)).SetTeamActionPointsForColor(c.color, 12, false, false);
            RunUntilIdle();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, AbilityPrompts, testing::Values(WindowMode::Portrait, WindowMode::Landscape));

}  // namespace
}  // namespace tsr
