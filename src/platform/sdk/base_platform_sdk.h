/*
 * Declares the common base of the back ends, which is both a scene component and the
 * implementation of the SDK interface. A concrete back end names its features, creates its
 * containers and overrides the operations it supports; the rest fall through to refusals. Init has
 * to come before anything that reads the settings. State changes go through the protected setters,
 * so that listeners hear of them.
 */
#pragma once

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "platform/sdk/platform_sdk.h"

namespace tsr::sdk {

// What all back ends share: the user, the state flags, the containers, and a refusal for every optional feature.
class BasePlatformSDK : public Component, public IPlatformSDK {
public:
    bool AreFeaturesSupported(PlatformFeature features) const override;
    Language GetSystemLanguage() const override;
    Rect SafeArea() const override;

    void Init(const PlatformSettings& newSettings) override;
    bool IsInitialized() const override { return isInitialized; }
    bool IsSuspended() const override { return isSuspended; }
    bool IsConstrained() const override { return isConstrained; }

    const UserPtr& User() const override { return user; }
    bool IsUserSigningIn() const override { return isUserSigningIn; }
    RequestPtr SignIn(SignInOptions options) override;
    RequestPtr SignOut() override;

    std::shared_ptr<IStorageContainer> Storage(const ContainerID& id) override;

    RequestPtr SetAchievementProgress(const AchievementID& id, float progress) override;
    RequestPtr LockAchievement(const AchievementID& id) override;
    RequestPtrOf<bool> IsAchievementUnlocked(const AchievementID& id) override;
    RequestPtrOf<bool> AreAchievementsUnlocked(const std::vector<AchievementID>& ids) override;
    RequestPtr ShowAchievementsUI() override;

    RequestPtr ShowWishlistUI() override;
    RequestPtr SetRichPresence(const RichPresenceID& id, const std::vector<std::string>& tokens) override;
    RequestPtr SetStat(const StatID& id, float value, const std::vector<int>& metadata) override;
    RequestPtrOf<Leaderboard> GetLeaderboard(const StatID& id) override;
    RequestPtrOf<bool> IsDlcUnlocked(const DlcID& id) override;
    // Needs no override: a back end that lists OpenURL among its features gets the device's own
    // way of opening addresses.
    RequestPtr OpenURL(const std::string& url) override;

    RequestPtr TriggerScreenshot() override;
    RequestPtr SaveScreenshot(const Bitmap& image, const std::string& locationTag, bool tagLocalUser) override;
    RequestPtr ShowScreenshotLibrary() override;

protected:
    // Must agree with the overrides. A flag without its override throws in developer builds when
    // the operation is called.
    virtual PlatformFeature SupportedFeatures() const = 0;
    virtual std::shared_ptr<IStorageContainer> CreateContainer(const ContainerID& id) = 0;

    // A back end that overrides this has to call it as well, or the player preferences are no
    // longer updated each frame.
    void Update() override;

    // Usable only after Init, since the pointer is null until then.
    const PlatformSettings& GetSettings() const { return Deref(settings); }
    // Empties the cache alone. Whoever still holds a container keeps it alive, while the next
    // request for that id builds a new one.
    void ForgetContainers() { storageContainers.Clear(); }

    // Each raises its event when the value changes.
    void SetUser(UserPtr value);
    void SetInitialized(bool value);
    void SetSuspended(bool value);
    void SetConstrained(bool value);

    // Written directly by the back end; there is no setter and no event for it.
    bool isUserSigningIn = false;

private:
    template <class Request = AsyncRequest>
    std::shared_ptr<Request> Refuse(PlatformFeature feature) const;
    void AssertNoFeature(PlatformFeature feature) const;

    const PlatformSettings* settings = nullptr;
    OrderedMap<std::string, std::shared_ptr<IStorageContainer>> storageContainers;
    UserPtr user;
    bool isInitialized = false;
    bool isSuspended = false;
    bool isConstrained = false;
};

}  // namespace tsr::sdk
