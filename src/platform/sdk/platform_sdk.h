#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/math.h"
#include "platform/sdk/async_request.h"

namespace tsr::engine {
struct Bitmap;
}

namespace tsr::sdk {

class IStorageContainer;
struct PlatformSettings;

// The player as the platform knows them.
class IUser {
public:
    virtual ~IUser() = default;

    virtual int64_t UserID() const = 0;
    virtual const std::string& DisplayName() const = 0;
    virtual bool Authenticated() const = 0;
};

using UserPtr = std::shared_ptr<IUser>;

// The heading of one column of a leaderboard, and the type that its cells were written from.
struct LeaderboardColumn {
    std::string name;
    const std::type_info* type = nullptr;
};

// One player's line, with a text for each column.
struct LeaderboardRow {
    std::string displayName;
    uint32_t rank = 0;
    std::vector<std::string> columns;
};

// A table of scores.
struct Leaderboard {
    StatID id;
    std::vector<LeaderboardColumn> columns;
    std::vector<LeaderboardRow> rows;
};

// What every back end offers. Nothing blocks: an operation answers a request, which has already failed when the back
// end lacks the feature.
class IPlatformSDK {
public:
    Event<> onInitialized;
    // The previous user and the new one; either may be null.
    Event<const UserPtr&, const UserPtr&> onUserChange;
    Event<> onSuspended;
    Event<> onResumed;
    Event<> onConstrained;
    Event<> onUnconstrained;
    Event<> onScreenshotRequested;

    virtual SystemIdentifier SystemId() const = 0;
    virtual PlatformIdentifier PlatformId() const = 0;
    virtual bool AreFeaturesSupported(PlatformFeature features) const = 0;
    virtual Language GetSystemLanguage() const = 0;
    // In pixels.
    virtual Rect SafeArea() const = 0;

    // The settings must outlive the back end.
    virtual void Init(const PlatformSettings& settings) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsSuspended() const = 0;
    virtual bool IsConstrained() const = 0;

    // Null while nobody is signed in.
    virtual const UserPtr& User() const = 0;
    virtual bool IsUserSigningIn() const = 0;
    virtual RequestPtr SignIn(SignInOptions options) = 0;
    virtual RequestPtr SignOut() = 0;

    // The same container for the same id, until a sign-out. One that was handed out before goes on working.
    virtual std::shared_ptr<IStorageContainer> Storage(const ContainerID& id) = 0;

    // A progress of 1 is complete.
    virtual RequestPtr SetAchievementProgress(const AchievementID& id, float progress) = 0;
    virtual RequestPtr LockAchievement(const AchievementID& id) = 0;
    virtual RequestPtrOf<bool> IsAchievementUnlocked(const AchievementID& id) = 0;
    virtual RequestPtrOf<bool> AreAchievementsUnlocked(const std::vector<AchievementID>& ids) = 0;
    virtual RequestPtr ShowAchievementsUI() = 0;

    virtual RequestPtr ShowWishlistUI() = 0;
    virtual RequestPtr SetRichPresence(const RichPresenceID& id, const std::vector<std::string>& tokens) = 0;
    virtual RequestPtr SetStat(const StatID& id, float value, const std::vector<int>& metadata) = 0;
    virtual RequestPtrOf<Leaderboard> GetLeaderboard(const StatID& id) = 0;
    virtual RequestPtrOf<bool> IsDlcUnlocked(const DlcID& id) = 0;
    // The address is opened before this returns; the request is not scheduled.
    virtual RequestPtr OpenURL(const std::string& url) = 0;

    virtual RequestPtr TriggerScreenshot() = 0;
    virtual RequestPtr SaveScreenshot(const Bitmap& image, const std::string& locationTag, bool tagLocalUser) = 0;
    virtual RequestPtr ShowScreenshotLibrary() = 0;

protected:
    virtual ~IPlatformSDK() = default;
};

}  // namespace tsr::sdk
