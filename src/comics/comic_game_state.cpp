/*
 * Hands the comics the game's state through a function that SetAnswer must register first;
 * GetInstance calls it afresh each time, storing no pointer.
 */
#include "comics/comic_game_state.h"

#include "content/given_answer.h"

namespace tsr {
namespace {

constinit ComicGameState* (*theComicGameState)() = nullptr;

}  // namespace

ComicGameState* ComicGameState::GetInstance() {
    return GivenAnswer(theComicGameState, "the comics' part of the game's state with nobody to answer for it")();
}

void ComicGameState::SetAnswer(ComicGameState* (*instance)()) {
    theComicGameState = instance;
}

}  // namespace tsr
