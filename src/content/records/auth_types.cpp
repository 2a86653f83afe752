/*
 * Names for reflection the sign-in methods, the stages of linking an account and the places where
 * linking starts, in the header's order.
 */
#include "content/records/auth_types.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(AuthConnectType, None, Facebook, Google, Apple, Email);

TSR_ENUM(AuthConnectStatus, PendingLogin, LoginComplete, PendingAuthorization, PendingSync, RestartLogin, Failure,
         ConfirmLoad, ConfirmAuth, Success);

TSR_ENUM(AuthFlowEntryType, Unknown, FirstTimePopup, FTUEOptions, Options, FacebookShare, InGamePrompt);

}  // namespace tsr
