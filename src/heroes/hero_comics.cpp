/*
 * Holds the single pointer through which the heroes reach the comics; SetAnswer must run before
 * Find or Current.
 */
#include "heroes/hero_comics.h"

#include "content/given_answer.h"

namespace tsr {
namespace {

constinit HeroComics* theHeroComics = nullptr;

HeroComics& TheHeroComicsAnswer() {
    return *GivenAnswer(theHeroComics, "a question of the heroes to the comics with nobody to answer it");
}

}  // namespace

HeroComics* HeroComics::Find() {
    HeroComics& answer = TheHeroComicsAnswer();
    // Null means only that the comic manager is absent; a missing answer has already failed above.
    return answer.HasComicManager() ? &answer : nullptr;
}

HeroComics& HeroComics::Current() {
    return TheHeroComicsAnswer();
}

void HeroComics::SetAnswer(HeroComics* answer) {
    theHeroComics = answer;
}

}  // namespace tsr
