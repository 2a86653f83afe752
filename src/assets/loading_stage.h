#pragma once

#include "engine/base/event.h"

namespace tsr {

// What the floors below the screens ask of the loading stage and hear from it: whether it has finished loading, that
// it opens and that it loads the game anew. They own this, so that they include nothing of the stage's window above
// them; the stage (`GamePatcher`) raises the two events and answers whether it has finished with its own
// `HasFinishedLoading`, and sets itself up as the answer as the program starts. A question with nobody to answer it is
// a fault, and throws.
namespace loading_stage {

bool HasFinishedLoading();
// Heard as the stage loads the game anew, before any of its content, so that those who keep what the content set up
// let it go.
Event<>& Loading();
// Heard first as the stage opens, before `Loading`, so that the connection to the server is set up before anything
// loads. An exception from a listener ends the opening.
Event<>& Opening();

struct Answers {
    bool (*hasFinishedLoading)() = nullptr;
};
void SetAnswers(const Answers& answers);

}  // namespace loading_stage
}  // namespace tsr
