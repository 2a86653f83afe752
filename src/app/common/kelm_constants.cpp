/*
 * Works out the shared values that need a lookup at run time: chat keys from the settings, a
 * random draw, and the build type from the current server.
 */
#include "app/common/kelm_constants.h"

#include <fmt/format.h>

#include "app/common/server_environment.h"
#include "content/client_settings.h"
#include "engine/files/settings.h"
#include "engine/reflect/enum.h"
#include "engine/scene/random.h"
#include "engine/text/encoding.h"

namespace tsr {
namespace {

// A key that is set wins. Otherwise an id kept under the setting's name plus "Id", such as
// "chatPublishKeyId", is written as hex in dashed groups after the prefix.
std::string ChatKey(std::string_view setting, std::string_view prefix) {
    if (std::string given = Settings::GetString(setting); !given.empty()) {
        return given;
    }
    const std::string id = ToHex(Settings::Key(fmt::format("{}Id", setting), 16));
    return fmt::format("{}{}-{}-{}-{}-{}", prefix, id.substr(0, 8), id.substr(8, 4), id.substr(12, 4), id.substr(16, 4),
                       id.substr(20));
}

}  // namespace

TSR_ENUM(BuildType, Development, Live, Unknown);

std::string KelmConstants::ChatSubscribeKey() {
    return ChatKey("chatSubscribeKey", "reads-");
}

std::string KelmConstants::ChatPublishKey() {
    return ChatKey("chatPublishKey", "posts-");
}

int KelmConstants::IRand() {
    // Each call advances the rules' stream, so an extra draw changes the ones after it.
    return Random::Rules().Range(0, 32768);
}

BuildType KelmConstants::GetBuildType() {
    switch (server_environment::GetServerType()) {
        case GameServerType::Staging:
        case GameServerType::Prod: return BuildType::Live;
        case GameServerType::Unknown: return BuildType::Unknown;
        // A server type without a case above counts as Development.
        default: return BuildType::Development;
    }
}

}  // namespace tsr
