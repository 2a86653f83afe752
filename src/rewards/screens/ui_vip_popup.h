#pragma once

#include <string_view>

namespace tsr {

// The popup that tells a player of the VIP status they reached.
class UIVipPopup {
public:
    // Fires the transition when the popup is due.
    static void ShowIfReady(std::string_view transition);
};

}  // namespace tsr
