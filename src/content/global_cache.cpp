/*
 * Keeps the answering functions in one constant-initialised global, so SetAnswers can run from
 * another file's static initialiser; Data and IsLoaded look their function up afresh on each call.
 */
#include "content/global_cache.h"

#include "content/given_answer.h"

namespace tsr::global_cache {
namespace {

constinit Answers globalCacheAnswers;

constexpr char kUnansweredSettings[] = "the global settings with nobody to answer for them";

}  // namespace

GlobalCacheManagerData& Data() {
    return GivenAnswer(globalCacheAnswers.data, kUnansweredSettings)();
}

bool IsLoaded() {
    return GivenAnswer(globalCacheAnswers.isLoaded, kUnansweredSettings)();
}

void SetAnswers(const Answers& answers) {
    globalCacheAnswers = answers;
}

}  // namespace tsr::global_cache
