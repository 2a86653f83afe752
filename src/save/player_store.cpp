/*
 * Keeps the one unowned pointer through which the record reaches the store, null until SetAnswer
 * and replaced by a later call.
 */
#include "save/player_store.h"

#include "content/given_answer.h"

namespace tsr {
namespace {

constinit PlayerStore* thePlayerStore = nullptr;

}  // namespace

PlayerStore& PlayerStore::Get() {
    return *GivenAnswer(thePlayerStore, "a question of the player's record to the store with nobody to answer it");
}

void PlayerStore::SetAnswer(PlayerStore* answer) {
    thePlayerStore = answer;
}

}  // namespace tsr
