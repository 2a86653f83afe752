/*
 * Supplies the behaviour that back ends inherit: state setters that raise events, a cache of
 * storage containers, and answers for the optional operations. An operation that a back end does
 * not override returns a request that has already failed, so callers get a request and not a null
 * pointer. OpenURL is the exception, as it does its work here through the device.
 */
#include "platform/sdk/base_platform_sdk.h"

#include "engine/device/device.h"
#include "engine/reflect/enum.h"
#include "engine/ui/canvas/camera.h"
#include "platform/sdk/platform.h"
#include "platform/storage/platform_player_prefs.h"

namespace tsr::sdk {

template <class Request>
std::shared_ptr<Request> BasePlatformSDK::Refuse(PlatformFeature feature) const {
    // A developer build throws if the back end claims the feature and yet the call ended up here,
    // which means that the override is absent. Other builds just return the failed request.
    if constexpr (kDeveloperBuild) {
        AssertNoFeature(feature);
    }
    return std::make_shared<NoopAsyncRequest<Request>>(feature);
}

void BasePlatformSDK::AssertNoFeature(PlatformFeature feature) const {
    if (AreFeaturesSupported(feature)) {
        ThrowMisuse("Forgot to implement a method for " + EnumName(feature));
    }
}

bool BasePlatformSDK::AreFeaturesSupported(PlatformFeature features) const {
    // With several flags, all of them must be supported. Asking for None is answered with true.
    return HasAll(SupportedFeatures(), features);
}

Language BasePlatformSDK::GetSystemLanguage() const {
    return LanguageExtensions::ToPlatformLanguage(Device::Get().language);
}

Rect BasePlatformSDK::SafeArea() const {
    return Device::Get().SafeArea(Camera::Main().ScreenSize());
}

void BasePlatformSDK::Init(const PlatformSettings& newSettings) {
    // Only the address is kept, so the settings object must outlive its use here. Cached
    // containers go because they may have been built from the earlier settings.
    settings = &newSettings;
    ForgetContainers();
}

void BasePlatformSDK::Update() {
    // There are no preferences until Platform::Init or SetPlayerPrefs has provided them.
    if (IPlatformPlayerPrefs* prefs = Platform::PlayerPrefs()) {
        prefs->Update();
    }
}

void BasePlatformSDK::SetUser(UserPtr value) {
    if (user != value) {
        // The new user is in place before the event, so a handler that calls User() gets the same
        // value as its second argument.
        const UserPtr previous = std::exchange(user, value);
        onUserChange(previous, value);
    }
}

void BasePlatformSDK::SetInitialized(bool value) {
    // Only the change from false to true raises the event; going back to false is silent, and a
    // later true raises it again.
    if (!std::exchange(isInitialized, value) && value) {
        onInitialized();
    }
}

void BasePlatformSDK::SetSuspended(bool value) {
    // The exchange yields the old value: false to true raises onSuspended, true to false raises
    // onResumed, and a repeated value raises nothing.
    if (std::exchange(isSuspended, value) != value) {
        value ? onSuspended() : onResumed();
    }
}

void BasePlatformSDK::SetConstrained(bool value) {
    if (std::exchange(isConstrained, value) != value) {
        value ? onConstrained() : onUnconstrained();
    }
}

std::shared_ptr<IStorageContainer> BasePlatformSDK::Storage(const ContainerID& id) {
    const auto* cached = storageContainers.Find(id.id);
    // The same id gives the same container until the cache is cleared, so CreateContainer runs
    // only for an id that is not cached.
    return cached ? *cached : storageContainers.Set(id.id, CreateContainer(id));
}

RequestPtr BasePlatformSDK::OpenURL(const std::string& url) {
    if (!AreFeaturesSupported(PlatformFeature::OpenURL)) {
        return Refuse(PlatformFeature::OpenURL);
    }
    if (!Device::Get().OpenUrl(url)) {
        return std::make_shared<NoopAsyncRequest<>>("The address could not be opened");
    }
    // The address is already open, but this request is idle until started. The caller has to
    // schedule it or start it before waiting for it.
    return std::make_shared<CompletedAsyncRequest>();
}

RequestPtrOf<bool> BasePlatformSDK::IsAchievementUnlocked(const AchievementID& id) {
    // Goes through the list form, so a back end that overrides that one answers single queries as
    // well.
    return AreAchievementsUnlocked({id});
}

RequestPtr BasePlatformSDK::SignIn(SignInOptions) {
    return Refuse(PlatformFeature::ChangeUsers);
}

RequestPtr BasePlatformSDK::SignOut() {
    return Refuse(PlatformFeature::ChangeUsers);
}

RequestPtr BasePlatformSDK::SetAchievementProgress(const AchievementID&, float) {
    return Refuse(PlatformFeature::Achievements);
}

RequestPtr BasePlatformSDK::LockAchievement(const AchievementID&) {
    // Locking has a flag of its own, so a back end can support achievements and still refuse this.
    return Refuse(PlatformFeature::LockAchievements);
}

RequestPtrOf<bool> BasePlatformSDK::AreAchievementsUnlocked(const std::vector<AchievementID>&) {
    return Refuse<AsyncRequestOf<bool>>(PlatformFeature::Achievements);
}

RequestPtr BasePlatformSDK::ShowAchievementsUI() {
    return Refuse(PlatformFeature::ShowAchievementsUI);
}

RequestPtr BasePlatformSDK::ShowWishlistUI() {
    return Refuse(PlatformFeature::Wishlist);
}

RequestPtr BasePlatformSDK::SetRichPresence(const RichPresenceID&, const std::vector<std::string>&) {
    return Refuse(PlatformFeature::RichPresence);
}

RequestPtr BasePlatformSDK::SetStat(const StatID&, float, const std::vector<int>&) {
    // Stats have no separate flag; writing them is refused under the same feature as reading a
    // leaderboard.
    return Refuse(PlatformFeature::Leaderboards);
}

RequestPtrOf<Leaderboard> BasePlatformSDK::GetLeaderboard(const StatID&) {
    return Refuse<AsyncRequestOf<Leaderboard>>(PlatformFeature::Leaderboards);
}

RequestPtrOf<bool> BasePlatformSDK::IsDlcUnlocked(const DlcID&) {
    return Refuse<AsyncRequestOf<bool>>(PlatformFeature::DlcOwnership);
}

RequestPtr BasePlatformSDK::TriggerScreenshot() {
    return Refuse(PlatformFeature::Screenshots);
}

RequestPtr BasePlatformSDK::SaveScreenshot(const Bitmap&, const std::string&, bool) {
    return Refuse(PlatformFeature::CustomScreenshots);
}

RequestPtr BasePlatformSDK::ShowScreenshotLibrary() {
    return Refuse(PlatformFeature::ShowScreeshotLibrary);
}

}  // namespace tsr::sdk
