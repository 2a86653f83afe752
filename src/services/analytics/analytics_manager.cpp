/*
 * Holds the game's events in a queue until the start-up routine has a user id, running services
 * and the player's consent, then sends them in order and passes later events straight on. Beside
 * that it writes the session's end to a file whenever the app loses focus. On a later start it
 * lists those files, sends each as a session-end event and deletes it. The queue being present or
 * absent is the switch between holding and sending, so StartUp must be the one to remove it.
 * Storage work finishes in callbacks, which check whether the manager still exists before they
 * touch it.
 */
#include "services/analytics/analytics_manager.h"

#include "content/records/generic_analytics_source.h"
#include "core/io/crypt_keeper.h"
#include "engine/base/log.h"
#include "engine/json/json.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "net/game_client.h"
#include "platform/platform_manager.h"
#include "platform/sdk/platform.h"
#include "platform/storage/storage_container.h"
#include "save/player_data_loader.h"
#include "services/analytics/analytics_events.h"
#include "services/analytics/analytics_services_manager.h"
#include "services/attribution_manager.h"

namespace tsr {

TSR_TYPE(AnalyticsManager, Component) {}

namespace {

// Gives null when there is no platform SDK, so callers must test the result before they use it.
std::shared_ptr<sdk::IStorageContainer> SessionContainer() {
    sdk::IPlatformSDK* platform = sdk::Platform::SDK();
    return platform ? platform->Storage(std::string(AnalyticsManager::SESSION_CONTAINER_NAME)) : nullptr;
}

// Listings may give full paths with either kind of slash: "a/b\\c.dat" becomes "c.dat", and a name
// without a slash comes back unchanged.
std::string FileNamePart(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

AnalyticsManager* AnalyticsManager::GetInstance() {
    return instance;
}

void AnalyticsManager::OnCreate() {
    instance = this;
}

void AnalyticsManager::OnDestroy() {
    // A newer manager may already have taken over the pointer; the test keeps the old one from
    // clearing it.
    if (instance == this) {
        instance = nullptr;
    }
}

void AnalyticsManager::OnStart() {
    StartRoutine(StartUp());
}

// A non-empty id also releases the first wait in StartUp. Until then every event given to
// DoTrackEvent stays in the queue.
void AnalyticsManager::SetAnalyticsUserID(std::string_view id) {
    userID = id;
    IAnalyticsService::ExternalUserId() = userID;
}

void AnalyticsManager::DoTrackEvent(const GenericAnalyticsSource& record) {
    // The event is filled type by type, so its values follow the order text, bool, int, long,
    // float and not the order in which the caller set them across types.
    AnalyticsServiceEvent event{.name = record.ID};
    for (const auto& [key, value] : record.stringData) {
        event.Add(key, value);
    }
    for (const auto& [key, value] : record.boolData) {
        event.Add(key, value);
    }
    for (const auto& [key, value] : record.intData) {
        event.Add(key, value);
    }
    for (const auto& [key, value] : record.longData) {
        event.Add(key, value);
    }
    for (const auto& [key, value] : record.floatData) {
        event.Add(key, value);
    }
    // An engaged optional means that StartUp has not finished with the queue, even when the queue
    // is empty. Once it is reset, events take the other branch.
    if (queuedEvents) {
        queuedEvents->push_back(std::move(event));
    } else {
        IAnalyticsService::Get().RecordEvent(event);
    }
}

// Bypasses the queue, so an event sent this way does not wait for the user id or the start-up
// routine.
void AnalyticsManager::DoTrackStandardEvent(const AnalyticsServiceEvent& event) {
    IAnalyticsService::Get().RecordEvent(event);
}

// Does not flush the queue itself. Clearing the flag lets StartUp send the held events when its
// waits are over.
void AnalyticsManager::ConsentGiven() {
    optedOut = false;
    SetConsent(ConsentStatus::Granted);
}

void AnalyticsManager::OptOutOfAnalytics() {
    optedOut = true;
    if (queuedEvents) {
        // The queue is emptied but not reset: StartUp still relies on it being there, and events
        // that arrive before then must go on being held.
        queuedEvents->clear();
    }
    SetConsent(ConsentStatus::Denied);
}

void AnalyticsManager::RequestDataDeletion() {
    IAnalyticsService::Get().RequestDataDeletion();
}

void AnalyticsManager::SetConsent(ConsentStatus analytics) {
    // Only the analytics answer is given; the one for ads stays unspecified, because the player's
    // choice here says nothing about it.
    IAnalyticsService::Get().SetConsent({.adsIntent = ConsentStatus::Unspecified, .analyticsIntent = analytics});
}

Routine AnalyticsManager::StartUp() {
    co_await WaitUntil([this] { return !userID.empty(); });
    co_await WaitUntil([] {
        const Ref<AnalyticsServicesManager> services = AnalyticsServicesManager::Inst();
        return services && services->IsInitialized();
    });
    // Nothing leaves the device before the player has agreed, and a refusal stands.
    co_await WaitUntil([] {
        const Ref<PlatformManager> platform = PlatformManager::Inst();
        return platform && platform->GetGDPRAccepted();
    });
    // Read after the waits, so a refusal given during any of them still counts.
    if (!optedOut) {
        SetConsent(ConsentStatus::Granted);
        for (const AnalyticsServiceEvent& event : *queuedEvents) {
            IAnalyticsService::Get().RecordEvent(event);
        }
    }
    // Must follow the loop, which reads the queue. There is no co_await between the two, so no
    // other routine on this thread can add an event that the reset would drop.
    queuedEvents.reset();
    // Starts after the reset, so a session-end event that arrives through DoTrackEvent goes to the
    // service and not into a queue that is about to vanish.
    BeginSendPreviousSessionData();
    co_await WaitUntil([] {
        const Ref<PlayerDataLoader> loader = PlayerDataLoader::Inst();
        return loader && loader->IsLoaded();
    });
    AnalyticsEvents::OnGameStarted();
    // Unlike the waits above, this one ends at once when the manager is missing, so a scene
    // without attribution does not hang here.
    co_await WaitWhile([] {
        const Ref<AttributionManager> attribution = AttributionManager::Inst();
        return attribution && !attribution->initialized();
    });
    if (const Ref<AttributionManager> attribution = AttributionManager::Inst()) {
        attribution->AttributionSessionStart();
    }
}

void AnalyticsManager::OnFocus(bool focused) {
    // Only the loss of focus writes the file. A mobile system may end an app in the background
    // without further notice, so this can be the last chance to save.
    if (!focused) {
        WriteSessionFile();
    }
}

// The id "abc" gives "sessionEnd_abc.dat". BeginSendPreviousSessionData depends on both the prefix
// and the id being part of the name.
std::string AnalyticsManager::SessionFileName(std::string_view sessionId) {
    return sessionId.empty() ? std::string() : fmt::format("{}_{}.dat", SESSION_FILE_PREFIX, sessionId);
}

std::string AnalyticsManager::EncodeSessionEnd(const AnalyticsEventSessionEnd& record) {
    // The keys must match those in DecodeSessionEnd letter for letter; a renamed key would
    // silently leave its field at the default when read back.
    const Json json = Json::Object({{"finalScreen", Json(record.finalScreen)},
                                    {"startPushNotificationText", Json(record.startPushNotificationText)},
                                    {"sessionEndTime", Json(record.sessionEndTime)},
                                    {"sessionEndID", Json(record.sessionEndID)},
                                    {"allBattlesPlayed", Json(record.allBattlesPlayed)},
                                    {"allBattlesWon", Json(record.allBattlesWon)},
                                    {"allBattlesLost", Json(record.allBattlesLost)},
                                    {"pveBattlesPlayed", Json(record.pveBattlesPlayed)},
                                    {"pveBattlesWon", Json(record.pveBattlesWon)},
                                    {"pveBattlesLost", Json(record.pveBattlesLost)},
                                    {"pvpBattlesPlayed", Json(record.pvpBattlesPlayed)},
                                    {"pvpBattlesWon", Json(record.pvpBattlesWon)},
                                    {"pvpBattlesLost", Json(record.pvpBattlesLost)},
                                    {"sessionLength", Json(record.sessionLength)}});
    return CryptKeeper::GoToWork(json.Dump());
}

// Applies the same CryptKeeper call as EncodeSessionEnd, so the format relies on a second pass
// restoring the text. Content that is not a JSON object throws, which the loader counts as a
// failed attempt.
AnalyticsEventSessionEnd AnalyticsManager::DecodeSessionEnd(std::string_view stored) {
    const Json json = Json::Parse(CryptKeeper::GoToWork(stored));
    if (!json.IsObject()) {
        throw std::runtime_error("A session-end record is no JSON object.");
    }
    AnalyticsEventSessionEnd record;
    // A missing key keeps the field's default, so a file written with fewer fields still decodes.
    // An explicit null becomes empty text.
    const auto text = [&](std::string_view key, std::string& field) {
        if (const Json* value = json.Find(key)) {
            field = value->IsNull() ? std::string() : value->Text();
        }
    };
    const auto number = [&](std::string_view key, int& field) {
        if (const Json* value = json.Find(key)) {
            field = value->AsInt();
        }
    };
    text("finalScreen", record.finalScreen);
    text("startPushNotificationText", record.startPushNotificationText);
    text("sessionEndTime", record.sessionEndTime);
    text("sessionEndID", record.sessionEndID);
    number("allBattlesPlayed", record.allBattlesPlayed);
    number("allBattlesWon", record.allBattlesWon);
    number("allBattlesLost", record.allBattlesLost);
    number("pveBattlesPlayed", record.pveBattlesPlayed);
    number("pveBattlesWon", record.pveBattlesWon);
    number("pveBattlesLost", record.pveBattlesLost);
    number("pvpBattlesPlayed", record.pvpBattlesPlayed);
    number("pvpBattlesWon", record.pvpBattlesWon);
    number("pvpBattlesLost", record.pvpBattlesLost);
    number("sessionLength", record.sessionLength);
    return record;
}

void AnalyticsManager::WriteSessionFile() {
    const Ref<PlayerDataLoader> loader = PlayerDataLoader::Inst();
    const std::string sessionId = GameClient::GetSessionID(false);
    // Without a loaded save or a session id there is nothing sound to store or no name to store it
    // under. savingSession keeps a second write from starting while the first is still running.
    if (!loader || !loader->IsLoaded() || sessionId.empty() || savingSession) {
        return;
    }
    savingSession = true;
    try {
        const std::string fileName = SessionFileName(sessionId);
        const std::string content = EncodeSessionEnd(AnalyticsEvents::UpdateSessionEndDictionary());
        const std::shared_ptr<sdk::IStorageContainer> container = SessionContainer();
        if (!container) {
            // Thrown inside the try so that this case shares the catch below, which logs it and
            // clears savingSession. A plain return would leave the flag set and block later
            // writes.
            throw std::runtime_error("The platform has no storage.");
        }
        const sdk::RequestPtr save = container->SaveText(fileName, content);
        const Ref<AnalyticsManager> self(this);
        save->WhenCompleted([self, save, fileName] {
            if (save->Failed()) {
                Log::Error("Save {0} error: {1}", fileName, save->ErrorMessage());
            }
            // The save may finish after the manager is gone, so the flag is cleared only if it
            // still exists. A failed save clears it too, and the next loss of focus can try again.
            if (auto* manager = self.Get()) {
                manager->savingSession = false;
            }
        });
    } catch (const std::exception& failure) {
        Log::Error("{}", failure.what());
        savingSession = false;
    }
}

void AnalyticsManager::BeginSendPreviousSessionData() {
    const std::shared_ptr<sdk::IStorageContainer> container = SessionContainer();
    if (!container) {
        return;
    }
    const auto listing = container->ListFiles();
    const Ref<AnalyticsManager> self(this);
    listing->WhenCompleted([self, listing] {
        if (listing->Failed()) {
            Log::Error("BeginSendPreviousSessionData.ListFiles failed with error: {0}", listing->ErrorMessage());
            return;
        }
        auto* manager = self.Get();
        if (!manager) {
            return;
        }
        const std::string current = GameClient::GetSessionID(false);
        for (const std::string& path : listing->Result()) {
            const std::string name = FileNamePart(path);
            // The current session's file is skipped because it is still being rewritten. The test
            // for an empty id is needed because find with an empty string returns 0 and not npos,
            // which would make every file look current.
            if (name.starts_with(SESSION_FILE_PREFIX) && (current.empty() || name.find(current) == std::string::npos)) {
                manager->LoadSessionEndFileAndSend(name, 0);
            }
        }
    });
}

void AnalyticsManager::LoadSessionEndFileAndSend(const std::string& fileName, int attempt) {
    const std::shared_ptr<sdk::IStorageContainer> container = SessionContainer();
    if (!container) {
        return;
    }
    const sdk::LoadRequestPtr load = container->LoadText(fileName);
    const Ref<AnalyticsManager> self(this);
    load->WhenCompleted([self, load, fileName, attempt] {
        // A failed load is not retried in this run. The file stays in storage, so a later start
        // can find it again.
        if (load->Failed()) {
            Log::Error("BeginSendPreviousSessionData.LoadText({0}) failed with error: {1}", fileName,
                       load->ErrorMessage());
            return;
        }
        try {
            AnalyticsEvents::SendSessionEndEvent(DecodeSessionEnd(load->Text()));
            // Deleted only after the send has returned without throwing, so a failure on the way
            // keeps the record for another attempt.
            DeleteSessionFile(SESSION_CONTAINER_NAME, fileName);
        } catch (const std::exception& failure) {
            Log::Error("Exception while deserializing {0} (Attempt {1}/{2}):", fileName, attempt + 1,
                       kSessionFileAttempts);
            Log::Error("{}", failure.what());
            // attempt counts from 0: with three attempts allowed, 0 and 1 lead to another load,
            // while at 2 the test 3 >= 3 holds and the file is deleted, so a damaged file does not
            // come back at every start.
            if (attempt + 1 >= kSessionFileAttempts) {
                DeleteSessionFile(SESSION_CONTAINER_NAME, fileName);
            } else if (auto* manager = self.Get()) {
                manager->LoadSessionEndFileAndSend(fileName, attempt + 1);
            }
        }
    });
}

void AnalyticsManager::DeleteSessionFile(std::string_view containerName, const std::string& fileName) {
    sdk::IPlatformSDK* platform = sdk::Platform::SDK();
    if (!platform) {
        return;
    }
    const sdk::RequestPtr removal = platform->Storage(std::string(containerName))->Delete(fileName);
    // The callback holds the request itself, so its error can still be read after this method has
    // returned. It needs no manager, which is why the method can be static.
    removal->WhenCompleted([removal, fileName] {
        if (removal->Failed()) {
            Log::Error("Failed to delete {0}! Error: {1}", fileName, removal->ErrorMessage());
        }
    });
}

}  // namespace tsr
