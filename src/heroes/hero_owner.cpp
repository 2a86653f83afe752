/*
 * Holds the unowned pointer through which heroes' progress reaches its player; SetAnswer must come
 * before either lookup.
 */
#include "heroes/hero_owner.h"

#include <stdexcept>

namespace tsr {
namespace {

constinit HeroOwner* theHeroOwner = nullptr;

HeroOwner& TheHeroOwnerAnswer() {
    if (!theHeroOwner) {
        throw std::logic_error("a question of the heroes' progress to their player with nobody to answer it");
    }
    return *theHeroOwner;
}

}  // namespace

HeroOwner* HeroOwner::Find() {
    HeroOwner& answer = TheHeroOwnerAnswer();
    // Asked on each call, so the result can change between null and the answer as players load.
    return answer.HasPlayer() ? &answer : nullptr;
}

HeroOwner& HeroOwner::Current() {
    return TheHeroOwnerAnswer();
}

void HeroOwner::SetAnswer(HeroOwner* answer) {
    theHeroOwner = answer;
}

}  // namespace tsr
