#pragma once

#include <string>

#include "app/ui/window.h"
#include "engine/routines/routine.h"
#include "platform/age/age_verification_bridge.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;

// Asks the age-signal service for the player's age category during start-up, and decides whether the player may go on
// under the least age of their region. The answer is the condition "AgeVerificationCheckCompleted"; a refusal shows
// its reason.
class AgeVerificationCheck : public Window {
public:
    static constexpr char kUI_CONDITION_AGE_VERIFICATION_COMPLETE[] = "AgeVerificationCheckCompleted";
    static constexpr char kUI_CONDITION_AGE_VERIFICATION_REQUIRED[] = "AgeVerificationCheckRequired";

    // What a check decided: whether the player passes, and otherwise the text to show.
    struct Outcome {
        bool passes = false;
        std::string message;
    };

    void OnLoad() override;
    // Sets the condition, and shows the reason when the player does not pass.
    Routine BeginVerificationCheck();

    // The decision for a result, with the least age of the region and whether the region is one of the settings'.
    static Outcome Decide(const AgeVerificationResult& result, int minimumAge, bool ourRegion);

private:
    TSR_REFLECTED(AgeVerificationCheck);

    void OnCreate() override;

    Ref<SimpleAnimator> errorDialogueBox;
    Ref<engine::Label> errorTextBody;
    // A check is under way: showing the window again starts no second one.
    bool checkRunning = false;
};

}  // namespace tsr
