#pragma once

#include <string>
#include <string_view>

#include "engine/base/ordered_map.h"
#include "engine/reflect/fwd.h"

namespace tsr {

// What the application's root and the windows report to analytics and ask of the notifications, the support desk and
// the deep links that the services hold. The app owns this, so that it includes none of the services above it; the
// services implement it, and set themselves up as the answer as the program starts. A report with nobody to answer it
// is a fault, and throws.
class AppReports {
public:
    using DeepLinkParams = OrderedMap<std::string, Arg>;

    // What a spend reports when it buys a pack of boosts.
    static constexpr std::string_view kPurchaseBoosts = "boosts";

    static AppReports& Get();
    static void SetAnswer(AppReports* answer);

    // As the play session starts, in this order; the first experience only for a player who has fought no battle.
    virtual void SchedulePlayWithMeLocalNotification() = 0;
    virtual void StartAnalytics() = 0;
    virtual void OnFirstExperience() = 0;
    // As the game gains or loses the focus.
    virtual void ScheduleFtueRetentionNotification(bool gameIsFocused) = 0;

    // False for an address that is not the support desk's; true for one, which is opened when the tracking manager is
    // in the scenes.
    virtual bool OpenSupportDeskURL(std::string_view url) = 0;

    // The deep link that waits for a window to follow it; null while none waits or the deep links' manager is not in
    // the scenes.
    virtual const DeepLinkParams* PendingDeepLinkParams() = 0;
    // Once a window has followed the one that waited.
    virtual void ClearPendingDeepLinkParams() = 0;
    // Follows the deep link that waits, as the deep links' window opens; false, following nothing, while the deep
    // links' manager is not in the scenes.
    virtual bool ActionPendingDeepLink() = 0;

protected:
    ~AppReports() = default;
};

}  // namespace tsr
