#pragma once

// What the UI asks of the tutorials above it: to hear the script events from the start of the UI manager on, whether
// the newer tutorial's step on screen holds the keys back, and whether the older tutorial is done. The app owns this,
// so that it includes none of the tutorials; they answer it, and set themselves up as the answer as the program
// starts. A question with nobody to answer it is a fault, and throws.
namespace tsr::app_tutorials {

// Once, as the UI manager starts: from then on the conditions, the quests and the tutorials hear every script event.
void SubscribeToScriptEvents();
// False while no step of the newer tutorial is on screen.
bool IsStepBlockingInput();
// False while the older tutorial's manager is not in the scenes.
bool IsOldTutorialFinished();

struct Answers {
    void (*subscribeToScriptEvents)() = nullptr;
    bool (*isStepBlockingInput)() = nullptr;
    bool (*isOldTutorialFinished)() = nullptr;
};
void SetAnswers(const Answers& answers);

}  // namespace tsr::app_tutorials
