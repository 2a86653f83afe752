/*
 * Keeps a borrowed pointer to the one registered answerer; Find and Current share the check that
 * it is set, and only Find turns an answerer without a player into null.
 */
#include "comics/comic_owner.h"

#include "content/given_answer.h"

namespace tsr {
namespace {

constinit ComicOwner* theComicOwner = nullptr;

ComicOwner& TheComicOwnerAnswer() {
    return *GivenAnswer(theComicOwner, "a question of the comics to their player with nobody to answer it");
}

}  // namespace

ComicOwner* ComicOwner::Find() {
    ComicOwner& answer = TheComicOwnerAnswer();
    return answer.HasPlayer() ? &answer : nullptr;
}

ComicOwner& ComicOwner::Current() {
    return TheComicOwnerAnswer();
}

void ComicOwner::SetAnswer(ComicOwner* answer) {
    theComicOwner = answer;
}

}  // namespace tsr
