#include "net/game_client.h"

#include <climits>

#include "alliance/alliance.h"
#include "app/common/kelm_constants.h"
#include "engine/crypto/digest.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/text/guid.h"

namespace tsr {

TSR_TYPE(GameClient, Component) {}

GameClient::GameClient() : currentPlayerAlliance(std::make_shared<Alliance>()) {}

GameClient* GameClient::GetInstance() {
    static Ref<GameClient> instance;
    if (!instance) {
        instance = FindInScene<GameClient>();
    }
    return instance.Get();
}

const std::string& GameClient::GetSessionID(bool create) {
    static std::string sessionID;
    if (create && sessionID.empty()) {
        // Not from a seeded stream: launches with the same seed are different sessions.
        sessionID = std::to_string(Crc32(Guid::New().bytes) & INT_MAX);
    }
    return sessionID;
}

std::string GameClient::GetHumanReadableServerName() {
    return EnumName(KelmConstants::GetBuildType());
}

void GameClient::Setup() {
    currentPlayerAlliance = std::make_shared<Alliance>();
}

}  // namespace tsr
