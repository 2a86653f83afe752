#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/dictionary/serializable_dictionary.h"

namespace tsr {

enum class GameServerType { Unknown, Local, Sandbox, Qa, Staging, Prod, Qa2 };

// What the client needs to know of one server environment.
struct ClientSettings {
    // The token of the alliance-war server, no part of the content: on the game's own server the setting
    // "serverAvAToken", of which a player who has none gets one of their own; on another, the one that the server
    // handed out (see `SharedKeys`), and empty until then. Never log it.
    std::string AvAAuthToken() const;

    std::string serverNameHumanReadable;
    std::string auxiliarySaveGameFilename;
    // Request paths are joined to these with "/".
    std::string serverBaseURL = "http://127.0.0.1:8470/v3";
    std::string ServerAvABaseURL;
    // The publish/subscribe service of the alliance chat.
    std::string chatServerURL = "http://127.0.0.1:8470/chat";
    GameServerType serverType = GameServerType::Unknown;
    std::string saveFileName;
};

// The settings of each environment that the build can talk to.
struct ClientSettingsHolder {
    static constexpr std::string_view kAssetKey = "settings/client";

    SerializableDictionary<GameServerType, std::shared_ptr<ClientSettings>> settings;
};

}  // namespace tsr
