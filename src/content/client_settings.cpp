/*
 * Maps the settings of the server environments, keyed by server type, and reads the alliance-war
 * token from the shared keys instead of from those settings.
 */
#include "content/client_settings.h"

#include <string>
#include <string_view>

#include "content/shared_keys.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_ENUM(GameServerType, Unknown, Local, Sandbox, Qa, Staging, Prod, Qa2);

TSR_TYPE(ClientSettings) {
    TSR_FIELD(serverNameHumanReadable).Key("ServerNameHumanReadable");
    TSR_FIELD(auxiliarySaveGameFilename).Key("AuxiliarySaveGameFilename");
    TSR_FIELD(serverBaseURL).Key("ServerBaseURL");
    TSR_FIELD(ServerAvABaseURL);
    TSR_FIELD(chatServerURL).Key("ChatServerURL");
    // Pairs the stored name "LIVE" with `Prod`, as the enum has no enumerator of that name.
    TSR_FIELD(serverType).Key("ServerType").With(EnumConverter("LIVE", "Prod"));
    TSR_FIELD(saveFileName).Key("SaveGameFilename");
}

TSR_TYPE(ClientSettingsHolder) {
    TSR_FIELD(settings).With(Dict(EnumConverter()));
}

std::string ClientSettings::AvAAuthToken() const {
    // Looked up on every call, so a token that arrives later is seen without reloading the
    // settings.
    return SharedKeys::WarToken().value_or("");
}

}  // namespace tsr
