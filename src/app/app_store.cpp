/*
 * Hands out the store answer last given to SetAnswer, by reference and without taking ownership of
 * it.
 */
#include "app/app_store.h"

#include "content/given_answer.h"

namespace tsr {
namespace {

constinit AppStore* theAppStore = nullptr;

}  // namespace

AppStore& AppStore::Get() {
    return *GivenAnswer(theAppStore, "the app asks the store with nobody to answer it");
}

void AppStore::SetAnswer(AppStore* answer) {
    theAppStore = answer;
}

}  // namespace tsr
