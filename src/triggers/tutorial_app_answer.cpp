#include "app/app_tutorials.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/global_event_static_subscriber.h"
#include "triggers/old_ftue_manager.h"
#include "triggers/sequence.h"

namespace tsr {
namespace {

// The tutorials answer what the UI asks of them, each with the operation of its own that the UI called before it
// owned the interface.
const bool kTutorialsAnswerTheUI = [] {
    app_tutorials::SetAnswers({
        .subscribeToScriptEvents = &GlobalEventStaticSubscriber::Init,
        .isStepBlockingInput =
            [] {
                const Sequence* sequence = FTUESettingsManager::activeSequence;
                const Step* step = sequence ? sequence->GetCurrentStep() : nullptr;
                return step && step->IsBlockingInput();
            },
        .isOldTutorialFinished =
            [] {
                const OldFTUEManager* tutorial = OldFTUEManager::GetInstance();
                return tutorial && tutorial->IsFTUEFinished();
            },
    });
    return true;
}();

}  // namespace
}  // namespace tsr
