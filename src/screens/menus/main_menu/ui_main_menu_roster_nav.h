#pragma once

#include <string>

#include "core/components/ossa_behaviour.h"

namespace tsr {

class ButtonBadge;

// Beside a badge button of the main menu: a press while the button is locked asks for the locked message.
class UIMainMenuRosterNav : public OssaBehaviour {
public:
    void OnClick(bool unlocked);

    std::string unlockedMessage;

private:
    TSR_REFLECTED(UIMainMenuRosterNav);

    void OnCreate() override;
    void OnDestroy() override;

    Ref<ButtonBadge> buttonBadge;
};

}  // namespace tsr
