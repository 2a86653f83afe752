#pragma once

#include "save/auth_types.h"

namespace tsr {

// The account-link flow, as the device keeps it.
class UIAuthConnect {
public:
    // Ends a link: a completed one becomes the only way this device signs in. Clears the e-mail sign-in values.
    static void SetAuthConnectComplete(AuthConnectType type, bool complete, bool loadingRemoteSave);
};

}  // namespace tsr
