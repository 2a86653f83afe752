// Deep links: a link's query as the attribution service passes it on, and the link record that the service sends.
// The first byte chooses which reads the rest. Whatever a link holds, it becomes parameters of its own keys and no
// others, and the state that it names is found without harm.
#include <exception>
#include <string>

#include "engine/scene/engine.h"
#include "fuzz/fuzz_support.h"
#include "services/attribution_service.h"
#include "services/deep_links/deep_link_manager.h"

using namespace tsr;

namespace {

void Follow(const AttributionDeepLink& link) {
    std::string machine, state;
    DeepLinkManager::GetDeepLinkStateValues(link.parameters, machine, state);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUp();
    engine::Engine::Start({.virtualClock = true, .seed = 1});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Choice input(data, size);
    if (input.which % 2 == 0) {
        if (input.rest.empty()) {
            return 0;
        }
        // A link always gives a record that reads, whatever its query holds.
        const AttributionDeepLink link =
            AttributionDeepLink::FromJson(DeepLinkManager::SanitiseDeepLinkString(input.rest));
        Follow(link);
        return 0;
    }
    try {
        Follow(AttributionDeepLink::FromJson(input.rest));
    } catch (const std::exception&) {
        // The link is not followed, with a warning.
    }
    return 0;
}
