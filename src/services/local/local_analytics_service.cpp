/*
 * Passes each event through the player's consent and writes those allowed to a file. RecordEvent()
 * writes, holds or drops an event, and SetConsent() later writes or discards what was held. Held
 * events are only in memory, so they are lost if the game ends before the player answers.
 */
#include "services/local/local_analytics_service.h"

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/json/json.h"

namespace tsr {

IAnalyticsService& IAnalyticsService::Get() {
    return LocalAnalyticsService::Get();
}

LocalAnalyticsService& LocalAnalyticsService::Get() {
    static LocalAnalyticsService& service = *new LocalAnalyticsService;  // Outlives the managers that send to it.
    return service;
}

Path LocalAnalyticsService::SinkFile() {
    return Folders::PlayerData() / "analytics" / "events.jsonl";
}

// Line breaks inside a text are escaped by JSON, so an event cannot spread over two lines. Each
// parameter keeps its own type, so a number 3 is written as 3 and not as "3".
std::string LocalAnalyticsService::ToJsonLine(const AnalyticsServiceEvent& event) {
    std::vector<JsonMember> parameters;
    for (const auto& [key, value] : event.parameters) {
        parameters.emplace_back(key, std::visit([](const auto& held) { return Json(held); }, value));
    }
    return Json::Object({{"event", Json(event.name)},
                         {"user", Json(IAnalyticsService::ExternalUserId())},
                         {"parameters", Json::Object(std::move(parameters))}})
        .Dump();
}

void LocalAnalyticsService::RecordEvent(const AnalyticsServiceEvent& event) {
    switch (consent.analyticsIntent) {
        case ConsentStatus::Granted: Write(event); break;
        case ConsentStatus::Unspecified: held.push_back(event); break;
        case ConsentStatus::Denied: break;
    }
}

// Removes the held events as well as those written. The consent stays, so later events are
// recorded as before. The error code keeps a file that does not exist from throwing.
void LocalAnalyticsService::RequestDataDeletion() {
    ++deletionRequests;
    held.clear();
    std::error_code ignored;
    std::filesystem::remove(SinkFile(), ignored);
}

void LocalAnalyticsService::SetConsent(ConsentState state) {
    consent = state;
    IOnlineServices::Get().consent = state;
    if (state.analyticsIntent == ConsentStatus::Granted) {
        // The exchange empties the list before the first write, so each held event is written
        // once, in the order recorded. With an Unspecified answer neither branch runs and the
        // events stay held.
        for (const AnalyticsServiceEvent& event : std::exchange(held, {})) {
            Write(event);
        }
    } else if (state.analyticsIntent == ConsentStatus::Denied) {
        held.clear();
    }
}

// The file with the events already written is left in place.
void LocalAnalyticsService::Reset() {
    consent = {};
    held.clear();
    failWrites = false;
    deletionRequests = 0;
}

// The file is opened for each event and closed on return, so it can be deleted between two events;
// the next write creates it again.
void LocalAnalyticsService::Write(const AnalyticsServiceEvent& event) {
    const Path file = SinkFile();
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream sink;
    if (!failWrites) {
        sink.open(file, std::ios::app | std::ios::binary);
    }
    if (!sink) {
        Log::Warning("The analytics event {} was lost: {} cannot be written.", event.name, file.string());
        return;
    }
    sink << ToJsonLine(event) << '\n';
}

}  // namespace tsr
