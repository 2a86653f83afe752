// The YAML of templates (data/ui/) and of flows (data/flows/). The first byte chooses which reads the rest: a faulty
// file throws, with its name and line, and is never anything worse.
#include <exception>
#include <string>

#include "app/ui/machines/ui_flows.h"
#include "engine/json/json.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "fuzz/fuzz_support.h"

using namespace tsr::engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tsr::fuzz::SetUp();
    Engine::Start({.virtualClock = true, .seed = 1});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tsr::fuzz::Choice input(data, size);
    try {
        if (input.which % 2 == 0) {
            SceneObject& prototype = Templates::FromText(input.rest, "fuzzed");
            DestroyImmediate(&prototype);
        } else {
            tsr::UIFlows flows;
            flows.Merge(Json::ParseYaml(input.rest, "fuzzed"));
        }
    } catch (const std::exception&) {
        // Refused, with its reason.
    }
    return 0;
}
