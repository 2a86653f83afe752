#include "content/global_cache.h"

#include <stdexcept>

namespace tsr::global_cache {
namespace {

constinit Answers globalCacheAnswers;

template <class Answer>
Answer Given(Answer answer) {
    if (!answer) {
        throw std::logic_error("the global settings with nobody to answer for them");
    }
    return answer;
}

}  // namespace

GlobalCacheManagerData& Data() {
    return Given(globalCacheAnswers.data)();
}

bool IsLoaded() {
    return Given(globalCacheAnswers.isLoaded)();
}

void SetAnswers(const Answers& answers) {
    globalCacheAnswers = answers;
}

}  // namespace tsr::global_cache
