/*
 * Holds the one set of platform services and decides which back end is created. Kinds are
 * registered first, RegisterDefaults fills the gaps, and Init then builds the preferences and the
 * back end from those kinds. The accessors return null for a service that has not been set. All of
 * them share a single registry, which the setters can change at any time.
 */
#include "platform/sdk/platform.h"

#include "engine/device/device.h"
#include "platform/games_service/google_play_games_platform_sdk.h"
#include "platform/sdk/noop_platform_sdk.h"
#include "platform/storage/platform_player_prefs.h"
#include "platform/utils/system_messenger.h"

namespace tsr::sdk {
namespace {

constexpr const char* kHostName = "PlatformSDK";

// The kinds are recipes that registration fills in; the other members are the live services made
// from them or handed in by a setter.
struct Registry {
    Ref<IPlatformSDK> sdk;
    std::shared_ptr<ILocalisationService> localisation;
    Ref<ISystemMessenger> messenger;
    std::shared_ptr<IPlatformPlayerPrefs> playerPrefs;
    BackEndKind fallbackKind;
    BackEndKind backEndKind;
    PlayerPrefsKind playerPrefsKind;
};

Registry& TheRegistry() {
    static Registry& registry = *new Registry;  // Outlives whatever still holds a request at exit.
    return registry;
}

SceneObject& Host(bool reload) {
    // Only a reload looks for an object that is already there. If none is found, a new one is made
    // as on a first start.
    if (SceneObject* existing = reload ? SceneObject::Find(kHostName) : nullptr) {
        return *existing;
    }
    SceneObject& host = SceneObject::Create(kHostName);
    host.KeepAcrossScenes();
    return host;
}

}  // namespace

void Platform::RegisterPlatformSDK(BackEndKind kind) {
    Log::Info("Registered PlatformSDK: {}", kind.name);
    // The last registration wins, but it does not replace a back end that is already running.
    TheRegistry().backEndKind = std::move(kind);
}

void Platform::RegisterFallbackPlatformSDK(BackEndKind kind) {
    Log::Info("Registered fallback PlatformSDK: {}", kind.name);
    TheRegistry().fallbackKind = std::move(kind);
}

void Platform::RegisterPlayerPrefsType(PlayerPrefsKind kind) {
    Log::Info("Registered PlatformPlayerPrefs: {}", kind.name);
    TheRegistry().playerPrefsKind = std::move(kind);
}

void Platform::RegisterDefaults() {
    const Registry& registry = TheRegistry();
    // An empty create function means that nothing was registered, so explicit choices made earlier
    // are kept.
    if (!registry.backEndKind.create) {
        Device::Get().IsPhone() ? GooglePlayGamesPlatformSDK::RegisterSelf()
                                : RegisterPlatformSDK(BackEndKind::Of<AndroidPlatformSDK>());
    }
    if (!registry.fallbackKind.create) {
        NoopPlatformSDK::RegisterSelf();
    }
    if (!registry.playerPrefsKind.create) {
        PlatformPlayerPrefs::RegisterSelf();
    }
}

void Platform::Init(const PlatformSettings& settings, bool reload) {
    Registry& registry = TheRegistry();
    // A back end given through SetSDK counts as well, so Init after it is refused unless it is a
    // reload.
    if (registry.sdk && !reload) {
        Log::Error("Platform is already initialized!");
        return;
    }
    if (!registry.backEndKind.create) {
        Log::Error("No PlatformSDK was registered before Platform.Init(), defaulting to fallback ({})!",
                   registry.fallbackKind.name);
        if (!registry.fallbackKind.create) {
            Log::Error("No PlatformSDK was provided!");
            return;
        }
        // From here on the fallback is the registered back end, so a later Init uses it without
        // these errors.
        registry.backEndKind = registry.fallbackKind;
    }

    SceneObject& host = Host(reload);
    // Preferences that exist already are kept, but they are initialized again with the given
    // settings on each pass, reloads included.
    if (!registry.playerPrefs) {
        registry.playerPrefs = Deref(registry.playerPrefsKind.create)();
    }
    registry.playerPrefs->Initialize(settings);
    // A reload keeps a back end that is still registered and does not call its Init again.
    if (!registry.sdk) {
        IPlatformSDK& backEnd = registry.backEndKind.create(host);
        backEnd.Init(settings);
        // Stored only after Init has returned. During that call SDK() is still null, and it stays
        // so if the call throws.
        registry.sdk = &backEnd;
    }
    Log::Info("Platform '{}' is initialized", registry.backEndKind.name);
}

IPlatformSDK* Platform::SDK() {
    return TheRegistry().sdk;
}

void Platform::SetSDK(IPlatformSDK* sdk) {
    TheRegistry().sdk = sdk;
}

IPlatformPlayerPrefs* Platform::PlayerPrefs() {
    return TheRegistry().playerPrefs.get();
}

void Platform::SetPlayerPrefs(std::shared_ptr<IPlatformPlayerPrefs> prefs) {
    TheRegistry().playerPrefs = std::move(prefs);
}

ILocalisationService* Platform::Localisation() {
    // Nothing here creates this service, so it is null until SetLocalisation is called.
    return TheRegistry().localisation.get();
}

void Platform::SetLocalisation(std::shared_ptr<ILocalisationService> service) {
    TheRegistry().localisation = std::move(service);
}

ISystemMessenger* Platform::Messenger() {
    return TheRegistry().messenger;
}

void Platform::SetMessenger(ISystemMessenger* messenger) {
    TheRegistry().messenger = messenger;
}

}  // namespace tsr::sdk
