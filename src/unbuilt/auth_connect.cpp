/*
 * Defines the completion call of UIAuthConnect with just the TSR_UNBUILT marker.
 */
#include "save/auth_connect.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void UIAuthConnect::SetAuthConnectComplete(AuthConnectType, bool, bool) {
    TSR_UNBUILT();
}

}  // namespace tsr
