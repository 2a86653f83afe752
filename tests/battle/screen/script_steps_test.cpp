/*
 * Runs battle script lines in an engine with no battle open and checks how each step's future
 * stands after a given time.
 */
#include <gmock/gmock.h>

#include "engine/host/script.h"
#include "engine/routines/future.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

// An error is held in the future as an exception pointer, so it is rethrown here to read its text.
std::string FailureOf(const Future<>& step) {
    try {
        if (step.Error()) {
            std::rethrow_exception(step.Error());
        }
    } catch (const std::exception& error) {
        return error.what();
    }
    return step.IsRunning() ? "still waiting" : "done";
}

TEST(BattleSteps, OutsideABattleOrWithABadCountTheyFailWithTheReason) {
    // A bad count fails within 0.1 seconds, before any wait for a battle. A sound line is still
    // waiting at 10 seconds and has given up by 21.
    const struct {
        const char* line;
        float seconds;
        const char* failure;
    } cases[] = {
        {"autoplay -5", 0.1f, "autoplay plays 1 move or more, not -5."},
        {"autoplay 0", 0.1f, "autoplay plays 1 move or more, not 0."},
        {"autoplay", 10, "still waiting"},
        {"autoplay 3", 21, "No battle is open."},
        {"swap 3 3 3 4", 21, "No battle is open."},
        {"tap-tile 0 0", 21, "No battle is open."},
        {"wait-turn", 21, "No battle is open."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        TestEngine engine;
        const ScriptLine line(c.line);
        const Future<> step = StartTask(ScriptStep::Find(line.Step())(line));
        engine.RunFor(c.seconds);
        EXPECT_THAT(FailureOf(step), testing::HasSubstr(c.failure));
    }
}

}  // namespace
}  // namespace tsr
