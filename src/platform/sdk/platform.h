#pragma once

#include <memory>
#include <string>

#include "engine/scene/scene_object.h"
#include "platform/sdk/platform_sdk.h"

namespace tsr::sdk {

class IPlatformPlayerPrefs;
class ISystemMessenger;

// Translates the platform layer's own texts.
class ILocalisationService {
public:
    virtual ~ILocalisationService() = default;

    virtual Language DefaultLanguage() const = 0;
    virtual bool IsLanguageSupported(Language language) const = 0;
    virtual std::string Translate(const TextID& id) const = 0;
    virtual std::string Translate(const TextID& id, Language language) const = 0;
};

// How to make a back end.
struct BackEndKind {
    template <class BackEnd>
    static BackEndKind Of() {
        return {ReadableName(typeid(BackEnd)),
                [](SceneObject& host) -> IPlatformSDK& { return host.AddComponent<BackEnd>(); }};
    }

    std::string name;
    IPlatformSDK& (*create)(SceneObject& host) = nullptr;
};

// How to make a store of player preferences.
struct PlayerPrefsKind {
    std::string name;
    std::shared_ptr<IPlatformPlayerPrefs> (*create)() = nullptr;
};

// Where back ends register, and where the game finds the one that runs.
class Platform {
public:
    // The last registration of each kind holds.
    static void RegisterPlatformSDK(BackEndKind kind);
    static void RegisterFallbackPlatformSDK(BackEndKind kind);
    static void RegisterPlayerPrefsType(PlayerPrefsKind kind);
    // Registers this device's own kinds wherever nothing else has been: the games service on a phone, plain files on a
    // desktop.
    static void RegisterDefaults();

    // Makes the preference store and the back end. With `reload`, what exists is kept and the store gets the settings.
    static void Init(const PlatformSettings& settings, bool reload = false);

    // Null before Init, and once the game has quit.
    static IPlatformSDK* SDK();
    static void SetSDK(IPlatformSDK* sdk);
    static IPlatformPlayerPrefs* PlayerPrefs();
    static void SetPlayerPrefs(std::shared_ptr<IPlatformPlayerPrefs> prefs);

    // Init leaves these two empty.
    static ILocalisationService* Localisation();
    static void SetLocalisation(std::shared_ptr<ILocalisationService> service);
    static ISystemMessenger* Messenger();
    static void SetMessenger(ISystemMessenger* messenger);
};

}  // namespace tsr::sdk
