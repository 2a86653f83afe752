/*
 * Passes each question on to its own function pointer in one shared set of answers. The pointer is
 * checked when the question is asked, so a partly filled set fails only for the questions it
 * leaves out.
 */
#include "content/progression/personal_heroes_sources.h"

#include "content/given_answer.h"

namespace tsr::personal_heroes_sources {
namespace {

constinit Answers personalHeroesAnswers;

constexpr char kUnansweredSources[] = "the personal heroes' catalogue with nobody to answer for the comics";

}  // namespace

bool IsLoaded() {
    return GivenAnswer(personalHeroesAnswers.isLoaded, kUnansweredSources)();
}

std::optional<PlayableHero> Playable(const std::string& hero) {
    return GivenAnswer(personalHeroesAnswers.playableHero, kUnansweredSources)(hero);
}

std::vector<OwnedHero> OwnedHeroes() {
    return GivenAnswer(personalHeroesAnswers.ownedHeroes, kUnansweredSources)();
}

std::vector<std::string> GroupsBelowMaxRank(const std::vector<std::shared_ptr<SupportProgressData>>& supports) {
    return GivenAnswer(personalHeroesAnswers.groupsBelowMaxRank, kUnansweredSources)(supports);
}

void SetAnswers(const Answers& answers) {
    // Replaces the whole set: a pointer left null here removes an earlier answer.
    personalHeroesAnswers = answers;
}

}  // namespace tsr::personal_heroes_sources
