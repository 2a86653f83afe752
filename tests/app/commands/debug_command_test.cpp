/*
 * Registers two commands on a small test component and reaches them by the console's listing, by a
 * script line and by the console's input fields. The commands run on a spawned TestPurse, which
 * notes what it was given in one string that the tests compare. These tests are built only when
 * TSR_DEVELOPER is set. The last two tests are always built and check the profiler's table and the
 * frame rate text.
 */
#include "app/commands/debug_command.h"

#include <gtest/gtest.h>

#include "app/commands/game_profiler.h"
#include "devtools/console/console_parameter.h"
#include "devtools/performance_overlay.h"
#include "engine/host/script.h"
#include "engine/routines/future.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/label.h"
#include "support/engine/test_screen.h"

namespace tsr {
namespace {

#if TSR_DEVELOPER

struct TestPurse : Component {
    void FillPurse(DebugCategory kind, const std::string& owner, int amount, float share) {
        // Joining the arguments into one string lets a single comparison check the parsing, the
        // order and the defaults of all four.
        last = fmt::format("{} {} {} {}", EnumName(kind), owner, amount, share);
    }
    // The result is written one frame after the call, so a caller has to wait for the routine
    // before it reads the outcome.
    Routine AirPurse(int64_t) {
        co_await NextFrame();
        last = "aired";
    }
    std::vector<std::string> Owners() const { return {"Vex", "Old Morrow"}; }

    std::string last;
};

// Only kind has no default, so a call must give at least that one. The choices for owner are read
// from a member function and thus need a TestPurse in the scene.
TSR_COMMAND(TestPurse, FillPurse, {}, Param("kind"), Param("owner", "Old Morrow").Choices<&TestPurse::Owners>(),
            Param("amount", 5), Param("share", 2));
TSR_COMMAND(TestPurse, AirPurse, {.name = "air the purse"}, Param("days"));

TEST(DebugCommands, AreListedInDictionaryOrderWithTheirParameters) {
    TestEngine engine;
    const std::vector<CategoryInfo> categories = DebugConsoleUtility::FindComponentCommands();
    const auto purse = std::ranges::find(categories, "TestPurse", &CategoryInfo::name);
    ASSERT_NE(purse, categories.end());
    // The order ignores case: by plain character codes a capital F would come before a small a.
    EXPECT_EQ(At(purse->commands, 0).name, "air the purse");
    // The command takes an int64_t, which is not among the parameter types the console knows, yet
    // it is still listed.
    EXPECT_EQ(purse->commands[0].parameters[0].type, CommandParameterType::Invalid);

    const CommandInfo& fill = At(purse->commands, 1);
    EXPECT_EQ(fill.parameters[2].TryGetDefaultValue<int>(), 5);
    // A default is handed out only as the type it is held in: the int 5 is not converted to a
    // float.
    EXPECT_FALSE(fill.parameters[2].TryGetDefaultValue<float>());
    EXPECT_FALSE(fill.parameters[1].dataSource());
    // A disabled component is enough to supply the choices, but not to run the command.
    engine.Spawn<TestPurse>().SetEnabled(false);
    EXPECT_TRUE(fill.parameters[1].dataSource());
    EXPECT_FALSE(fill.CanRun());
    // A space goes in where a small letter meets a capital, so the run of capitals in XPBoost
    // stays whole.
    EXPECT_EQ(DebugConsoleUtility::NiceifyName("addXPBoostNow"), "Add XPBoost Now");
    EXPECT_EQ(DebugConsoleUtility::NiceifyName("Set Pity Counter"), "Set Pity Counter");
}

TEST(DebugCommands, RunFromAScript) {
    // Enum names are read without regard to case, quotes keep a space inside one argument, and
    // missing arguments take their defaults. The last four rows must run nothing: kind is missing,
    // 3x is not a whole number, five values are given for four parameters, and no command has that
    // name.
    const std::pair<const char*, const char*> cases[] = {
        {"command FillPurse shards", "Shards Old Morrow 5 2"},
        {"command TestPurse.FillPurse Vip \"A B\" -3 0.5", "Vip A B -3 0.5"},
        {"command \"air the purse\"", "aired"},
        {"command FillPurse", ""},
        {"command FillPurse Vip Vex 3x", ""},
        {"command FillPurse Vip Vex 1 2 3", ""},
        {"command Nothing", ""},
    };
    TestEngine engine;
    auto& purse = engine.Spawn<TestPurse>();
    for (const auto& [line, outcome] : cases) {
        purse.last.clear();
        const Future<> step = StartTask(ScriptStep::Find("command")(ScriptLine(line)));
        // One frame would not do for AirPurse, which writes its result only after waiting for the
        // next.
        engine.Step(2);
        EXPECT_EQ(purse.last, outcome) << line;
        // The step fails exactly when the command did not run, so a bad line is reported and not
        // passed over.
        EXPECT_EQ(step.Error() != nullptr, purse.last.empty()) << line;
    }
}

TEST(DebugCommands, ConsoleInputsStartAtTheDefaultsAndFeedTheCommand) {
    TestScreen screen;
    auto& purse = screen.Spawn<TestPurse>();
    const CommandInfo fill = DebugConsoleUtility::FindCommand("FillPurse");
    // Invoke matches values to parameters by position, so they are collected in the order of the
    // command's own list.
    std::vector<CommandValue> values;
    for (const CommandParameterInfo& parameter : fill.parameters) {
        auto& input = screen.Add<DebugConsoleParameter>("input", {100, 100});
        input.label = &screen.Add<Label>("label", {100, 40});
        input.dropdown = &screen.Add<Dropdown>("choices", {100, 40});
        input.inputField = &screen.Add<TextInput>("field", {100, 40});
        input.Setup(parameter);
        if (parameter.name == "share") {
            // A decimal comma does not read as a number, and GetValue then gives 0. The 0 at the
            // end of the expected text comes from here, not from the default of 2.
            input.inputField->SetText("1,5");
        }
        values.push_back(input.GetValue());
    }
    fill.Invoke(values);
    EXPECT_EQ(purse.last, "Empty Old Morrow 5 0");
}

// The console runs nothing that does not read: a number beyond what the parameter holds would run as 0.
TEST(DebugCommands, ConsoleInputsThatDoNotReadAreNamedAndRunNothing) {
    // The lowest int is accepted and the number one below it refused, which pins the range to its
    // exact edge. The same digits that overflow amount are fine for owner, which is text.
    const struct {
        const char* parameter;
        const char* typed;
        const char* error;
    } cases[] = {
        {"amount", "99999999999", "Amount must be a whole number from -2147483648 to 2147483647"},
        {"amount", "-2147483649", "Amount must be a whole number from -2147483648 to 2147483647"},
        {"amount", "12x", "Amount must be a whole number from -2147483648 to 2147483647"},
        {"amount", "-2147483648", ""},
        {"share", "1,5", "Share must be a number, such as 1.5"},
        {"share", "1.5", ""},
        {"owner", "99999999999", ""},
    };
    TestScreen screen;
    screen.Spawn<TestPurse>();
    const CommandInfo fill = DebugConsoleUtility::FindCommand("FillPurse");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto parameter =
            std::ranges::find(fill.parameters, std::string(c.parameter), &CommandParameterInfo::name);
        ASSERT_NE(parameter, fill.parameters.end());
        auto& input = screen.Add<DebugConsoleParameter>("input", {100, 100});
        input.label = &screen.Add<Label>("label", {100, 40});
        input.dropdown = &screen.Add<Dropdown>("choices", {100, 40});
        input.inputField = &screen.Add<TextInput>("field", {100, 40});
        input.Setup(*parameter);
        input.inputField->SetText(c.typed);
        EXPECT_EQ(input.InputError(), c.error);
    }
}

#endif

TEST(GameProfiler, ReportsMarkersSideBySideSlowestFirst) {
    // This is the profiler's own shared store, filled by hand. The whole table is compared, so it
    // must hold no other markers.
    auto& markers = GameProfiler::PerformanceMarkerScope::Markers();
    markers["B"]["x"] = {1, 3};
    markers["A"]["z"] = {1};
    markers["A"]["y"] = {5};
    // Groups stand side by side by name, though B was added first. The times 1 and 3 of x give a
    // count of 2, an average of 2.0 and a maximum of 3.0. B has no second marker, so its cells in
    // the last row stay blank.
    EXPECT_EQ(GameProfiler::PerformanceMarkerScope::GetCsv(),
              "A,,,,,B,,,,\n"
              "Name,#,Avg Time,Max Time,,Name,#,Avg Time,Max Time,\n"
              "y,1,5.0ms,5.0ms,,x,2,2.0ms,3.0ms,\n"
              "z,1,1.0ms,1.0ms,,,,,,");
}

TEST(PerformanceOverlay, ShowsTheFrameRateOfTheLastInterval) {
    TestScreen screen;
    PerformanceOverlay::Instance().Object().SetActive(true);
    // The text is renewed once per interval, so the run must be long enough for one to end. At 60
    // frames a second a frame takes 1000 / 60 = 16.67 ms.
    screen.RunFor(1.5f);
    const std::string text = Deref(PerformanceOverlay::Instance().GetComponentInChildren<Label>()).Text();
    EXPECT_TRUE(text.starts_with("<color=red>60 FPS\n16.67 ms")) << text;
}

}  // namespace
}  // namespace tsr
