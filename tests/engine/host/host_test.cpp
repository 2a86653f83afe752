#include "engine/host/host.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <span>

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/host/data_folder_lock.h"
#include "engine/host/script.h"
#include "engine/routines/routine.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"
#include "support/engine/test_content.h"

namespace tsr {
namespace {

const ScriptStep kComplain("complain", [](ScriptLine line) -> Routine {
    Log::Error("{}", line.Rest(0));
    co_return;
});

const ScriptStep kTerminate("terminate", [](ScriptLine) -> Routine {
    static const FrameHook farewell(Phase::Quit, [] { fmt::print(stderr, "quit cleanly"); });
    std::raise(SIGTERM);
    co_return;
});

const ScriptStep kLeave("leave", [](ScriptLine) -> Routine {
    Engine::RequestQuit();
    co_return;
});

// Frames go by, as in a run of random inputs; `leave-in` has the game quit some frames later, while one plays.
Routine PlayFrames(ScriptLine line) {
    co_await WaitFrames(line.Integer(0));
}
const ScriptStep kSoak("soak", PlayFrames, ScriptStep::Kind::Soak);
const ScriptStep kPlay("play-frames", PlayFrames);

const ScriptStep kLeaveIn("leave-in", [](ScriptLine line) -> Routine {
    Routines::Run([frames = line.Integer(0)]() -> Routine {
        co_await WaitFrames(frames);
        Engine::RequestQuit();
    });
    co_return;
});

const ScriptStep kPrintDay("print-day", [](ScriptLine) -> Routine {
    fmt::print(stderr, "day {}", Clock::UtcNow().ToUnixSeconds() / 86'400);
    co_return;
});

#if TSR_DEVELOPER
// As a window does that plays its entrance once it has loaded: the template shows at rest, and the state starts so
// many frames later.
const ScriptStep kOpenLate("open-late", [](ScriptLine line) -> Routine {
    Ref<Animator> animator = Host::OpenTemplate(line.Word(0)).GetComponent<Animator>();
    Routines::Run([animator, state = line.Word(1), frames = line.Integer(2)]() -> Routine {
        co_await WaitFrames(frames);
        if (animator) {
            animator->Play(state);
        }
    });
    co_await NextFrame();
});
#endif

// A script, and how the run that plays it ends.
struct ScriptCase {
    const char* script;
    int exitCode;
    const char* output;
};

class HostTest : public testing::Test {
protected:
    // Never returns: the process ends as the game's would.
    void Launch(const std::string& script, std::vector<std::string> arguments = {}, const HostSetup& setup = {}) {
        const std::string file = folder.Path() / "s.script";
        std::ofstream(file) << script;
        arguments.insert(arguments.begin(), {"tessoran", "--headless", "--data-dir", folder.Path(), "--script", file});
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        std::_Exit(Host::Run(Count(argv), argv.data(), setup));
    }

    // Each script, played on that content, ends as its case says.
    void ExpectEnds(std::span<const ScriptCase> cases, const TestContent& content) {
        for (const ScriptCase& c : cases) {
            SCOPED_TRACE(c.script);
            EXPECT_EXIT(Launch(c.script, {"--content", content.Root()}), testing::ExitedWithCode(c.exitCode), c.output);
        }
    }

    TempFolder folder;
    // The game's own first scene needs the game's classes.
    TestContent emptyScene{{{"ui/scenes/0_entry.yaml", "canvas: 0"}}};
};

#if TSR_DEVELOPER
TEST_F(HostTest, AScriptEndsWithItsLineAndReason) {
    const TestContent content({
        {"ui/door.yaml",
         "column: {gap: 20}\n"
         "children: [{name: knob, use: shared/button, icon: lock, text: <b>Turn</b> me}, "
         "{name: bolt, use: shared/button, text: Bolted, interactable: false}]"},
    });
    const ScriptCase cases[] = {
        {"# Comment\n\nopen door\nexpect-text \"knob\" Turn me\ntap knob\nquit\nnonsense", 0, "^$"},
        {"wait 1\ntpa knob", 1, "s.script:2: tpa knob: There is no such step"},
        {"wait soon", 1, ":1: wait soon: \"soon\" is no number"},
        {"wait-for knob 2", 1, "No \"knob\" can be seen. Gave up after 2 s"},
        {"open door\nexpect-text knob Push", 1, "shows \"Turn me\".*label \"<b>Turn</b> me\""},
        {"open door\nexpect-picture door lock\nexpect-picture knob key", 1,
         ":3: expect-picture knob key: \"knob\" shows \"lock\""},
        {"open door\nexpect-picture knob lock", 0, "^$"},
        {"open door\nwait-enabled knob 1\nwait-enabled door 1", 1,
         ":3: wait-enabled door 1: No \"door\" can be pressed"},
        {"open door\nwait-disabled bolt 1\nwait-enabled bolt 1", 1,
         ":3: wait-enabled bolt 1: No \"bolt\" can be pressed"},
        {"open door\nwait-disabled knob 1", 1, ":2: wait-disabled knob 1: \"knob\" can be pressed"},
        {"open door\nwait-disabled door 1", 1, ":2: wait-disabled door 1: No control \"door\" can be seen"},
        {"open door\nopen shared/popup\ntap knob", 1, ":3: tap knob: \"knob\" is covered by"},
        {"complain Out of tea\nwait 5", 1, ":1: complain Out of tea: An error was logged: Out of tea"},
        {"expect-error of tea\ncomplain Out of tea", 0, "^$"},
        {"expect-error of tea\nwait 1", 1, ":1: expect-error of tea: No such error"},
        {"terminate\nwait 3600", 0, "quit cleanly"},
        {"wait 1\nwait 1e30", 1, ":2: wait 1e30: 1e30 is out of range: it must lie between 0 and 86400"},
        {"wait -5", 1, ":1: wait -5: -5 is out of range"},
        {"wait-for knob 1e30", 1, ":1: wait-for knob 1e30: 1e30 is out of range"},
        {"advance 1e30", 1, ":1: advance 1e30: 1e30 is out of range"},
        {"leave\nwait 1\ntap knob", 1, "quit before the script's end"},
    };
    ExpectEnds(cases, content);
}
#endif

#if TSR_DEVELOPER
TEST_F(HostTest, ATapAndAWaitForStillnessWaitForAWindowsEntranceToStartAndEnd) {
    // The close button sits in the corner of a panel that pops in: a touch taken while it stood at rest, before the
    // entrance, is let go a fifth of the panel away.
    const TestContent content({
        {"ui/notice.yaml", R"(
column: {justify: center, align: center}
children:
  - name: panel
    size: [900, 900]
    box: {color: white}
    children:
      - {name: knob, use: shared/icon_button, icon: close, anchor: topRight, margin: 10, onClick: [Play, shut]}
states:
  rest: {}
  AnimIn: {duration: 0.3, keep: true, panel: pop}
  shut: {hide: panel}
initial: rest
)"},
    });
    for (const char* script : {"open notice\nplay notice AnimIn\ntap knob\nwait-gone knob 1",
                               "open-late notice AnimIn 1\ntap knob\nwait-gone knob 1",
                               "open-late notice AnimIn 3\ntap knob\nwait-gone knob 1"}) {
        SCOPED_TRACE(script);
        EXPECT_EXIT(Launch(script, {"--content", content.Root()}), testing::ExitedWithCode(0), "^$");
    }
    // A wait for the panel to come to rest, as before a shot, outlasts the entrance that starts late, and that of a
    // popup over it, but no more.
    const ScriptCase stills[] = {
        {"open-late notice AnimIn 3\nwait-still panel 0.25", 1, "A clip that ends still plays on .*notice"},
        {"open-late notice AnimIn 3\nwait-still panel 0.5\nwait-still panel 0.1", 0, "^$"},
        {"open notice\nwait-still knob 0.1\nopen shared/popup\nwait-still knob 0.1", 1, "still plays on .*popup"},
        {"open notice\nopen shared/popup\nwait-still knob 1", 0, "^$"},
        {"open notice\nplay notice shut\nwait-still knob 0.5", 1, "No \"knob\" is active"},
    };
    ExpectEnds(stills, content);
}
#endif

#if TSR_DEVELOPER
TEST_F(HostTest, APanelGoingOutTakesNoTouchFromItsStartAndComesBackWithItsEntrance) {
    // The panel goes out and comes in by the theme's presets, as a popup's does. The knob's press puts the notice in a
    // state of its own, so that the script sees whether a touch reached it.
    const TestContent content({
        {"ui/notice.yaml", R"(
column: {justify: center, align: center}
children:
  - name: panel
    size: [900, 900]
    box: {color: white}
    children:
      - {name: knob, use: shared/icon_button, icon: close, onClick: [Play, pressed]}
states:
  rest: {}
  AnimIn: {duration: 0.3, keep: true, panel: pop}
  AnimOut: {duration: 0.2, keep: true, panel: popOut}
  pressed: {keep: true}
initial: rest
)"},
    });
    const ScriptCase cases[] = {
        {"open notice\nwait-still knob\ntap-spot knob\nexpect-state notice pressed 1", 0, "^$"},
        // At once as the panel starts to go, and once it has gone.
        {"open notice\nwait-still knob\nplay notice AnimOut\ntap-spot knob\nwait 0.5\nexpect-state notice AnimOut 1", 0,
         "^$"},
        {"open notice\nwait-still knob\nplay notice AnimOut\nwait 0.5\ntap-spot knob\nexpect-state notice AnimOut 1", 0,
         "^$"},
        {"open notice\nplay notice AnimOut\nwait 0.5\nplay notice AnimIn\nwait-still knob\ntap knob\n"
         "expect-state notice pressed 1",
         0, "^$"},
    };
    ExpectEnds(cases, content);
}
#endif

#if TSR_DEVELOPER
TEST_F(HostTest, AWaitForOpacityEndsWhileANoteIsShownAtItsFullestAndBeforeItFades) {
    const TestContent content({
        {"ui/toast.yaml", R"(
children:
  - {name: note, size: [400, 100], box: {color: white}}
states:
  rest: {note: {alpha: 0}}
  half: {note: {alpha: 0.5}}
  AnimIn: {duration: 2, next: rest, note: {alpha: {0: 0, 0.1: 1, 0.9: 1, 1: 0}}}
  SlideIn: {duration: 2, next: rest, note: {x: {0: -600, 0.5: 0}, alpha: {0: 0, 0.1: 1, 0.9: 1, 1: 0}}}
initial: rest
)"},
    });
    const ScriptCase cases[] = {
        {"open toast\nwait-opaque note 0.5", 1, "No \"note\" can be seen"},
        {"open toast\nplay toast half\nwait-opaque note 0.5", 1, "\"note\" is drawn at 50% opacity"},
        // Full from a fifth of a second to 1.8 s: the wait ends in that time, and the note has still to fade.
        {"open toast\nplay toast AnimIn\nwait-opaque note 0.5\nwait-still note 0.5", 1, "A clip that ends still plays"},
        {"open toast\nplay toast AnimIn\nwait-opaque note 0.5\nwait-gone note 2", 0, "^$"},
        // Whole from 0.2 s, but sliding until 1 s.
        {"open toast\nplay toast SlideIn\nwait-opaque note 0.5", 1, "\"note\" is moving"},
        {"open toast\nplay toast SlideIn\nwait-opaque note 1.3\nwait-gone note 1.5", 0, "^$"},
    };
    ExpectEnds(cases, content);
}
#endif

// The game quitting during a soak fails it, even at the script's last line, where another step may see the game quit.
TEST_F(HostTest, ASoakFailsWhenTheGameQuitsBeforeItsEnd) {
    const ScriptCase cases[] = {
        {"leave-in 5\nsoak 100", 1, ":2: soak 100: The game quit before the step's end"},
        {"leave-in 5\nsoak 100\nwait 1", 1, ":2: soak 100: The game quit before the step's end"},
        {"leave-in 5\nplay-frames 100", 0, "^$"},
        {"leave-in 50\nsoak 5", 0, "^$"},
    };
    ExpectEnds(cases, emptyScene);
}

TEST_F(HostTest, ARestartCarriesOnAtTheNextLineOnTheSameCalendar) {
    LaunchOptions before;
    before.arguments = {"--seed", "4", "--resume", "1", "0"};
    const auto arguments = before.ArgumentsToResume(2, DateTime::UnixEpoch().AddSeconds(10 * 86'400).Ticks());
    EXPECT_EXIT(Launch("nonsense\nrestart\nadvance 86400\nprint-day", arguments), testing::ExitedWithCode(0), "day 11");
}

// The options written after the place to resume from go on to the next launch too, as those before it do: a restart
// of a headless run with its script named last stays headless and goes on with the script.
TEST_F(HostTest, ARestartKeepsTheOptionsWrittenAfterThePlaceToResumeFrom) {
    LaunchOptions before;
    before.arguments = {"--seed", "4", "--resume", "1", "0", "--headless", "--script", "steps"};
    const std::int64_t ticks = DateTime::UnixEpoch().AddSeconds(10 * 86'400).Ticks();
    EXPECT_EQ(before.ArgumentsToResume(2, ticks),
              (std::vector<std::string>{"--seed", "4", "--headless", "--script", "steps", "--resume", "2",
                                        std::to_string(ticks)}));
}

// The launch that follows a kill knows nothing of what this one expected: an error that has not come by then fails.
TEST_F(HostTest, AKillWithAnExpectedErrorStillToComeFails) {
    EXPECT_EXIT(Launch("expect-error of tea\nkill\nwait 1"), testing::ExitedWithCode(1),
                ":2: kill: .*:1: expect-error of tea: No such error was logged");
}

TEST_F(HostTest, WhatStopsALaunchIsOneSentence) {
    for (const char* options : {"--device tablet", "--seed -1", "--server ftp://x", "--fullscreen", "--language"}) {
        SCOPED_TRACE(options);
        EXPECT_EXIT(Launch("", Split(options, ' ')), testing::ExitedWithCode(2), "^[^\n]*see --help\\)\\.\n$");
    }
    EXPECT_EXIT(Launch("", {"--script", "nowhere"}), testing::ExitedWithCode(1), "^The script nowhere cannot be read");

    const HostSetup noServer{[](LaunchOptions&) -> std::shared_ptr<void> { throw std::runtime_error("No port."); }};
    EXPECT_EXIT(Launch("", {}, noServer), testing::ExitedWithCode(1), "^No port.\n$");

    const DataFolderLock firstInstance(folder.Path());
    EXPECT_EXIT(Launch(""), testing::ExitedWithCode(1), "^Another instance is using");
}

TEST_F(HostTest, ALanguageThatTheGameLacksOrThatIsNoLocaleIsRefusedWithThoseThatItHas) {
    const HostSetup setup{.languages = [] { return std::vector<std::string>{"en", "fr"}; }};
    const std::pair<const char*, const char*> refused[] = {
        {"", "must name a language"},
        {"../texts/fr", "not a path"},
        // The languages are listed here, as the help lists none.
        {"xx-YY", "no language xx-YY; it has en, fr\\.\n$"},
        {"klingon", "it has en, fr"},
    };
    for (const auto& [language, reason] : refused) {
        SCOPED_TRACE(language);
        EXPECT_EXIT(Launch("", {"--language", language}, setup), testing::ExitedWithCode(2), reason);
    }
    EXPECT_EXIT(Launch("", {"--language", "fr_CA.UTF-8"}, setup), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tsr
