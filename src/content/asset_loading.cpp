/*
 * Holds one process-wide function pointer and passes each load through it; `SetAnswer` has to run
 * before the first `LoadThrough`.
 */
#include "content/asset_loading.h"

#include <utility>

#include "content/given_answer.h"

namespace tsr::asset_loading {
namespace {

// Constant initialization sets the null before any dynamic initializer runs, so an answer set
// during another file's start-up is not wiped out.
constinit void (*loadAnswer)(const AssetReference& reference, Starter start,
                             Delegate<void(Instance)> onCompleted) = nullptr;

}  // namespace

void LoadThrough(const AssetReference& reference, Starter start, Delegate<void(Instance)> onCompleted) {
    GivenAnswer(loadAnswer, "an asset's load with nobody to answer for the asset loader")(reference, start,
                                                                                          std::move(onCompleted));
}

void SetAnswer(void (*load)(const AssetReference& reference, Starter start, Delegate<void(Instance)> onCompleted)) {
    loadAnswer = load;
}

}  // namespace tsr::asset_loading
