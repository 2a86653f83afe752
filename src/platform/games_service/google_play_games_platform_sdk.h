#pragma once

#include "engine/base/result.h"
#include "platform/sdk/android_platform_sdk.h"

namespace tsr::sdk {

class GooglePlayGamesAchievementStorage;

// The phone's back end: the plain file one, with the games service's sign-in, achievements, leaderboards and cloud
// saved games. A request that waits for the service holds up those behind it, storage included.
class GooglePlayGamesPlatformSDK final : public AndroidPlatformSDK {
public:
    static void RegisterSelf();

    PlatformIdentifier PlatformId() const override { return PlatformIdentifier::GooglePlayGames; }
    void Init(const PlatformSettings& settings) override;

    // With TrySilent it never prompts. When the player declines, or would have to be asked, the error's message is
    // empty.
    RequestPtr SignIn(SignInOptions options) override;
    RequestPtr SignOut() override;

    // Answered from the list that was loaded after the sign-in.
    RequestPtrOf<bool> AreAchievementsUnlocked(const std::vector<AchievementID>& ids) override;
    RequestPtr SetAchievementProgress(const AchievementID& id, float progress) override;
    RequestPtr ShowAchievementsUI() override;
    RequestPtrOf<Leaderboard> GetLeaderboard(const StatID& id) override;
    // Throws when the value is no 64-bit number.
    RequestPtr SetStat(const StatID& id, float value, const std::vector<int>& metadata) override;

private:
    PlatformFeature SupportedFeatures() const override;
    std::shared_ptr<IStorageContainer> CreateContainer(const ContainerID& id) override;
    void Update() override;

    void OnSignInEnded(UserPtr signedIn);
    void OnSignedOut();
    // The service's id of a leaderboard that the user may reach.
    Result<std::string> FindLeaderboard(const StatID& id) const;

    std::shared_ptr<GooglePlayGamesAchievementStorage> achievementStorage;
};

}  // namespace tsr::sdk
