/*
 * Keeps the scene's client, the estimate of the server's time and the session's id, and hooks them
 * up to the lower modules while statics are initialized. Those hooks look the client up at each
 * call, so they may be registered before one exists. Update refreshes ClientUptime each frame, and
 * GetCurrentServerTime counts on from the last accepted stamp by it.
 */
#include "net/game_client.h"

#include <algorithm>
#include <climits>

#include "alliance/alliance.h"
#include "app/app_server.h"
#include "app/common/kelm_constants.h"
#include "app/latches/startup_latches.h"
#include "assets/loading_stage.h"
#include "content/server_time.h"
#include "engine/crypto/digest.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/guid.h"
#include "heroes/hero_release.h"
#include "net/alliance_screens.h"

namespace tsr {

TSR_TYPE(GameClient, Component) {}

float GameClient::ClientUptime = 0;

namespace {

// A local static is built on first use, so the reference is ready whatever order the files'
// statics are initialized in.
Ref<GameClient>& TheInstance() {
    static Ref<GameClient> instance;
    return instance;
}

// The modules below the client read the server's time, the heroes the offset of their releases, the player's record
// asks its requests and the app its versions, through the interfaces that they own, which the client answers.
const bool kAnswersTheModulesBelow = [] {
    server_time::SetAnswer(&GameClient::GetCurrentServerTime);
    server_time::SetCalendarAnswer(&GameClient::GetServerTimeOnDeviceClock);
    hero_release::SetAnswer([]() -> std::optional<int64_t> {
        const GameClient* client = GameClient::GetInstance();
        // No value means that the offset is not known yet, which an offset of 0 could not express.
        return client && client->CharacterReleaseOffsetIsSet() ? std::optional(client->GetCharacterReleaseOffset())
                                                               : std::nullopt;
    });
    PlayerServer::SetAnswers([]() -> PlayerServer* { return GameClient::GetInstance(); },
                             []() -> const std::string& { return GameClient::GetSessionID(); });
    app_server::SetAnswer([] {
        GameClient* client = GameClient::GetInstance();
        if (client) {
            client->GetRecommendedAndRequiredVersions();
        }
        return client != nullptr;
    });
    // The loading stage opens after the client has set up its connection.
    loading_stage::Opening().Add([] {
        if (GameClient* client = GameClient::GetInstance()) {
            client->Setup();
        }
    });
    return true;
}();

}  // namespace

GameClient::GameClient() : currentPlayerAlliance(std::make_shared<Alliance>()) {}

// Searches the scene when the reference is empty, so a caller that comes before OnCreate can still
// find the client.
GameClient* GameClient::GetInstance() {
    Ref<GameClient>& instance = TheInstance();
    if (!instance) {
        instance = FindInScene<GameClient>();
    }
    return instance.Get();
}

void GameClient::OnCreate() {
    ChatInitializationLatch::Current().Reset();
    if (!TheInstance()) {
        TheInstance() = Ref<GameClient>(this);
    }
}

void GameClient::Update() {
    ClientUptime = Clock::RealTime();
    if (pendingAllianceMembershipChanged) {
        // Cleared before the call, so that a change flagged while the view reacts is kept for the
        // next frame. With no view open the change is dropped here.
        pendingAllianceMembershipChanged = false;
        if (allianceView) {
            allianceView->AllianceMembershipChanged();
        }
    }
}

DateTime GameClient::GetCurrentServerTime() {
    const GameClient* client = GetInstance();
    if (!client || !client->serverTimeStamp) {
        return Clock::UtcNow();
    }
    // A stamp of 12:00:00 taken at uptime 50 reads 12:00:30 at uptime 80. Changes to the device's
    // clock do not touch this result.
    return client->serverTimeStamp->AddSeconds(ClientUptime - client->clientUptimeAtLastServerTimeStampUpdate);
}

DateTime GameClient::GetServerTimeOnDeviceClock() {
    const GameClient* client = GetInstance();
    if (!client || !client->serverTimeStamp) {
        return Clock::UtcNow();
    }
    return Clock::UtcNow() + client->serverClockOffset;
}

void GameClient::UpdateCurrentServerTime(DateTime newTimeStamp, double serverFunctionTimeInSeconds,
                                         double roundTripTimeInSeconds, float uptimeAtReceipt) {
    if (uptimeAtReceipt == 0) {
        uptimeAtReceipt = Clock::RealTime();
    }
    // Half the time spent on the network, taken as the reply's way back: a round trip of 0.5 s
    // with 0.1 s in the server gives 0.2 s. The min keeps the estimate from going negative when
    // the server reports more time than the round trip took.
    const double estimate =
        (roundTripTimeInSeconds - std::min(roundTripTimeInSeconds, serverFunctionTimeInSeconds)) * 0.5;
    // The first stamp is taken whatever its estimate; a later one must have a strictly smaller
    // estimate than the stored interval.
    if (serverTimeStamp && !(lastConfidenceIntervalInSeconds > estimate)) {
        return;
    }
    serverTimeStamp = newTimeStamp.AddSeconds(estimate);
    clientUptimeAtLastServerTimeStampUpdate = uptimeAtReceipt;
    // The device's time is moved back to the moment of receipt: received at uptime 50 and handled
    // at 52, it is taken 2 s earlier.
    serverClockOffset = *serverTimeStamp - Clock::UtcNow().AddSeconds(uptimeAtReceipt - Clock::RealTime());
    // With the floor of 0.1, an estimate of 0.02 is stored as 0.1, so a later one of 0.05 still
    // replaces the stamp.
    lastConfidenceIntervalInSeconds = std::max(estimate, kfMinimumConfidenceIntervalInSeconds);
}

// The mask clears the checksum's top bit, so the id is a number from 0 to INT_MAX.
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

int GameClient::GetStatistic(std::string_view key) const {
    const auto found = stats.find(key);
    return found == stats.end() ? 0 : found->second;
}

void GameClient::Setup() {
    currentPlayerAlliance = std::make_shared<Alliance>();
}

}  // namespace tsr
