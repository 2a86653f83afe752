#include "menus/dialogs/account_dialogs.h"
#include "save/auth_types.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void UIAuthConnect::SetAuthConnectComplete(AuthConnectType, bool, bool) {
    TSR_UNBUILT();
}

}  // namespace tsr
