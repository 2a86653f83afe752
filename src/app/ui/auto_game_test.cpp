#include "app/ui/auto_game_test.h"

#include "core/controls/tsr_button.h"
#include "engine/routines/wait.h"

namespace tsr {

Routine AutoGameTestManager::FocusAndSubmit(Ref<TSRButton> button) {
    if (button) {
        button->Select();
    }
    co_await WaitSeconds(TIME_BETWEEN_SELECT_AND_SUBMIT);
    if (button) {
        button->OnSubmit();
    }
    co_await WaitSeconds(TIME_BETWEEN_ACTIONS);
    co_await NextFrame();
}

}  // namespace tsr
