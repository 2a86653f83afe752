/*
 * Holds the pointer behind HeroGameState::Current, which needs SetAnswer first; it is not owned,
 * so the answer must outlive its use.
 */
#include "heroes/hero_game_state.h"

#include "content/given_answer.h"

namespace tsr {
namespace {

constinit HeroGameState* theHeroGameState = nullptr;

}  // namespace

HeroGameState& HeroGameState::Current() {
    return *GivenAnswer(theHeroGameState, "a question of the heroes to the game state with nobody to answer it");
}

void HeroGameState::SetAnswer(HeroGameState* answer) {
    theHeroGameState = answer;
}

}  // namespace tsr
