#pragma once

#include <string_view>

#include "app/ui/window.h"
#include "screens/menus/unlock_notification.h"

namespace tsr {

// Announces a newly unlocked costume, one for each showing; the screen below opens it again while more wait.
class UICostumeUnlockNotification : public UnlockNotification {
public:
    void OnLoad() override;
    void DisplayNextUnlockedCostume();

private:
    TSR_REFLECTED(UICostumeUnlockNotification);
};

// The costume notification's view adds nothing.
class CostumeUnlockNotification : public UICostumeUnlockNotification {
private:
    TSR_REFLECTED(CostumeUnlockNotification);
};

// The unlock notification after a comic pack purchase: continuing goes on to the pack's next awarded comic.
class UIComicStoreUnlockNotification : public UnlockNotification {
public:
    void SelectedContinue() override;

private:
    TSR_REFLECTED(UIComicStoreUnlockNotification);
};

// The introduction of the alliance-war map, with a link to the help centre.
class UIAvAMapIntroMessage : public Window {
public:
    void OnBindingDown(std::string_view bindingName) override;

    // Fires "Done".
    void OnBackButtonPressed();
    void OnHelpCenterButtonPressed();

private:
    TSR_REFLECTED(UIAvAMapIntroMessage);
};

}  // namespace tsr
