#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "engine/base/build.h"
#include "engine/host/script.h"
#include "engine/routines/wait.h"

namespace tsr {
namespace {

// wait-state MACHINE STATE: until the machine is there and the state's windows have loaded.
const ScriptStep kWaitState("wait-state", [](ScriptLine line) -> Routine {
    co_await Script::Await([machine = line.Word(0), wanted = line.Word(1)]() -> std::string {
        const std::string state = UIManager::GetStateMachineCurrentStateId(machine);
        if (state != wanted) {
            return fmt::format("{} is in \"{}\", not in \"{}\".", machine, state, wanted);
        }
        return UIManager::GetInstance()->IsChangingState() ? "A window is still loading." : "";
    });
});

#if TSR_DEVELOPER
// trigger NAME: fires it, and waits until the machines have been offered it.
const ScriptStep kTrigger("trigger", [](ScriptLine line) -> Routine {
    co_await Script::Await([] { return UIManager::GetInstance() ? "" : "There is no UI yet."; });
    UIManager::TriggerTransition(line.Word(0));
    co_await Script::Await([] { return UIManager::HasPendingTransitions() ? "A transition is still pending." : ""; });
});

// preview COMIC: opens the preview that fits that comic, as a tap on an offered or rewarded comic does, and waits until
// the machines have been offered it.
const ScriptStep kPreview("preview", [](ScriptLine line) -> Routine {
    co_await Script::Await([] { return UIManager::GetInstance() ? "" : "There is no UI yet."; });
    UIMovieHelpers::TryShowPreviewForPurchasableComic(line.Word(0));
    co_await Script::Await([] { return UIManager::HasPendingTransitions() ? "A transition is still pending." : ""; });
});
#endif

}  // namespace
}  // namespace tsr
