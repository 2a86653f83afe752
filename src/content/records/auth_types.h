#pragma once

namespace tsr {

// A way to sign in.
enum class AuthConnectType { None, Facebook, Google, Apple, Email };

// Where the linking of an account stands.
enum class AuthConnectStatus {
    PendingLogin,
    LoginComplete,
    PendingAuthorization,
    PendingSync,
    RestartLogin,
    Failure,
    ConfirmLoad,
    ConfirmAuth,
    Success,
};

// Where the player began to link an account.
enum class AuthFlowEntryType { Unknown, FirstTimePopup, FTUEOptions, Options, FacebookShare, InGamePrompt };

}  // namespace tsr
