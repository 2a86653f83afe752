#pragma once

#include <string>
#include <string_view>

namespace tsr {

// The base of every reply of the alliance-war server. Each reply names its payload with a `data()` of its own type.
struct AvARequestResult {
    bool IsError(std::string_view error) const { return !message.empty() && message == error; }

    bool success = false;
    std::string message;  // An error token, when the call failed.
};

// What became of a placement with a resolve bought: placed; refused, its price given back; or no answer yet.
enum class ResolvePlacementAnswer { Placed, Refused, Waiting };

// The player's part in the operation. A pending change holds from the next engagement.
enum class OptInState { Unknown, OptedIn, OptedOut, PendingOptIn, PendingOptOut };

inline bool IsOptedIn(OptInState state) {
    return state == OptInState::OptedIn || state == OptInState::PendingOptIn;
}

inline bool IsActiveInCurrentEngagement(OptInState state) {
    return state == OptInState::OptedIn || state == OptInState::PendingOptOut;
}

inline bool IsInactiveInCurrentEngagement(OptInState state) {
    return !IsActiveInCurrentEngagement(state);
}

inline bool IsStatusPendingNextEngagement(OptInState state) {
    return state == OptInState::PendingOptIn || state == OptInState::PendingOptOut;
}

}  // namespace tsr
