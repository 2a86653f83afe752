#pragma once

#include <string>
#include <string_view>

#include "content/build_version.h"
#include "core/components/singleton_behaviour.h"
#include "engine/reflect/fwd.h"

namespace tsr {

class AwsWebRequest;

// Knows the build and the server environment that it talks to. Only the override and the report at quitting need an
// instance.
class ApplicationController : public SingletonBehaviour<ApplicationController> {
public:
    static BuildVersion& buildVersion();
    static ClientSettingsHolder& clientSettingsHolder();

    static GameServerType GetServerType();
    // Throws when the settings lack the environment.
    static ClientSettings& GetCurrentClientSettings();
    static std::string GetServerNameHumanReadable() { return GetCurrentClientSettings().serverNameHumanReadable; }
    static std::string GetSaveGameFilename() { return GetCurrentClientSettings().saveFileName; }
    static std::string GetAuxiliarySaveGameFilename() { return GetCurrentClientSettings().auxiliarySaveGameFilename; }

    // On the game server, or with `ava` on the alliance-war server. The path goes in as it is.
    static std::string GenerateURL(std::string_view api, bool ava = false);
    static void AddAvAAuthToken(AwsWebRequest& request);

    // Points the current environment at one server for the game, the war, the chat and, unless the settings name a
    // catalogue, the content. `origin` is such as "http://127.0.0.1:8470".
    static void UseServer(std::string_view origin);
    // A page of the game server outside its interface, such as "/privacy".
    static std::string ServerPageURL(std::string_view path);
    // For a URL kept from an earlier launch: a server on this machine may have had another port then.
    static std::string RefreshStoredURL(std::string_view url);

    bool _overrideToStaging = false;

private:
    void OnCreate() override;
    void OnQuit() override;
};

}  // namespace tsr
