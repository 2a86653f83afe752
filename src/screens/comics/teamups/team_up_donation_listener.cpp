/*
 * Finds an open window that implements the listener, and gives null when there is no window
 * manager either.
 */
#include "screens/comics/teamups/team_up_donation_listener.h"

#include "app/ui/window.h"
#include "app/ui/window_manager.h"

namespace tsr {

TeamUpDonationListener* TeamUpDonationListener::FirstOpen() {
    const Ref<WindowManager> windows = WindowManager::GetInstance();
    return windows ? windows->GetWindowByType<TeamUpDonationListener>() : nullptr;
}

}  // namespace tsr
