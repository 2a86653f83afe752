/*
 * Checks that the program's own flows report no faults, then feeds the checker small machines,
 * some faulty and some sound, and compares what it reports.
 */
#include <gtest/gtest.h>

#include "app/ui/machines/ui_flows.h"
#include "engine/json/json.h"
#include "engine/text/strings.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

TEST(ShippedFlows, NameOnlyWhatExistsAndAlwaysComeToRest) {
    TestEngine engine;
    EXPECT_EQ(Join(UIFlows::Get().Faults(), "\n"), "");
}

TEST(FlowCheck, FindsWhatIsMissingAndWhatGoesRoundForEver) {
    // X and Y may both hold, which would swing M between A and B without end. The last two
    // machines come to rest: in one the way back needs X to be false, in the other the first step
    // turns X off.
    const struct {
        const char* machine;
        const char* fault;
    } cases[] = {
        {"{states: {A: {transitions: {triggers: Go, target: B}}}}", "M has no state \"B\"."},
        {"{states: {A: {movies: Ghost}}}", "unknown window \"Ghost\""},
        {"{transitions: [{conditions: X, target: A}, {conditions: Y, target: B}], states: {A: {}, B: {}}}",
         "keep M moving"},
        {"{states: {A: {transitions: {conditions: X, target: B}}, B: {transitions: {target: A}}}}", "keep M moving"},
        {"{states: {A: {transitions: {conditions: X, target: B}}, B: {transitions: {negativeConditions: X, target: "
         "A}}}}",
         ""},
        {"{states: {A: {transitions: {conditions: X, target: B, modifyConditions: {X: false}}}, B: {transitions: "
         "{target: A}}}}",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machine);
        UIFlows flows;
        // Doubled braces are fmt's escape for single ones, so the machine's text lands inside {M:
        // ...}.
        flows.Merge(Json::ParseYaml(fmt::format("stack: [M]\nmachines: {{M: {}}}", c.machine), "test"));
        const std::string faults = Join(flows.Faults(), "\n");
        // An empty fault demands that nothing is reported; otherwise the text just has to occur
        // among the faults.
        EXPECT_TRUE(*c.fault ? faults.find(c.fault) != std::string::npos : faults.empty()) << faults;
    }
}

}  // namespace
}  // namespace tsr
