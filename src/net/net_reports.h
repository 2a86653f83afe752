#pragma once

#include <string>
#include <string_view>

namespace tsr {

class Leaderboard;

// What the game client and the application controller report to analytics, attribution, achievements and
// notifications as the server's replies come in and the game ends, and the events manager as the war's schedule comes
// in. The net owns this, so that it and the missions include none of the services above them; the services implement
// it, and set themselves up as the answer as the program starts. A report with nobody to answer it is a fault, and
// throws.
class NetReports {
public:
    static NetReports& Get();
    static void SetAnswer(NetReports* answer);

    virtual void OnGameEnded() = 0;
    // Ends the attribution's session, when attribution runs.
    virtual void AttributionSessionEnd() = 0;
    // The advertisement id that the requests carry; empty while attribution does not run or does not know it.
    virtual std::string AdvertisementID() = 0;
    virtual void UpdateUserPlatform(int id) = 0;
    virtual void UnlockAchievement(std::string_view id) = 0;
    virtual void OnAllianceJoined(int totalMembers) = 0;
    virtual void OnAllianceLeft(int totalMembers) = 0;
    virtual void OnDeepLinkRewardClaimed(std::string_view campaign, std::string_view result) = 0;
    virtual void OnEventStart(const Leaderboard& leaderboard, int league) = 0;
    virtual void OnAvAOptIn() = 0;
    virtual void OnAvAOptOut() = 0;
    virtual void TryScheduleAvANotifications() = 0;

protected:
    ~NetReports() = default;
};

}  // namespace tsr
