// The server's messages of the day, and what the alliance war's screens read without asking the server.
#include <algorithm>

#include "app/settings/application_settings.h"
#include "app/settings/global_cache_manager.h"
#include "content/holders/store_holders.h"
#include "content/localization/localization_manager.h"
#include "content/records/early_user_records.h"
#include "content/records/kelm_feature.h"
#include "engine/base/sort.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "net/net_reports.h"
#include "net/war/ava_activity_log.h"
#include "net/war/war_results.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {
namespace {

constexpr std::string_view kGuidToken = "${Guid}";

// Replaces each token in one pass. The search resumes past the inserted guid, so the inserted text
// is never scanned again. With "id=${Guid}&x" and guid "ab12" the token is found at 3, the text
// becomes "id=ab12&x", and the search goes on from 7. An empty guid simply removes the token.
std::string WithGuid(std::string text, std::string_view guid) {
    for (size_t at = text.find(kGuidToken); at != std::string::npos; at = text.find(kGuidToken, at + guid.size())) {
        text.replace(at, kGuidToken.size(), guid);
    }
    return text;
}

// Depends on no single message, so a delivery passes or fails as a whole. The loaded settings are
// checked first, and while they are absent nothing is hidden.
bool PassesLanguage() {
    if (!GlobalCacheManager::Data().MOTDSettingsData || !MOTDSettings::HideMOTDsIfLanguageNotEnglish()) {
        return true;
    }
    return LocalizationManager::GetCurrentLanguage() == LocalizationManager::kLanguageEnglish;
}

// Both day bounds are inclusive, and a bound of zero or less is no bound. With a minimum of 3 and
// a maximum of 7, players with 3 to 7 sign-in days pass, and one with 8 does not.
bool IsMeantFor(const ServerMessage& message, const PlayerData& player) {
    const int days = player.GetTotalUniqueDaysSignedIn();
    if (message.playerDaysMin > 0 && days < message.playerDaysMin) {
        return false;
    }
    if (message.playerDaysMax > 0 && days > message.playerDaysMax) {
        return false;
    }
    switch (message.targetLeaderboardType) {
        case ServerMessageLeaderboardType::PVE: return player.IsFeatureUnlocked(KelmFeature::PVEEventsParticipation);
        case ServerMessageLeaderboardType::PVP: return player.IsFeatureUnlocked(KelmFeature::PVPEventsParticipation);
        case ServerMessageLeaderboardType::General: return true;
    }
    // A type outside the listed values, which a server number could carry, counts as meant for
    // everyone.
    return true;
}

}  // namespace

// --- Server messages.

void EventsManager::OnReceiveServerMessage(const std::vector<ServerMessage>& messages) {
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // Runs on the full delivery before any filter, so dismissals are also updated for messages
    // that this player will not be shown.
    if (PlayerData* record = CurrentPlayerOrNull()) {
        record->UpdateDismissedServerMessageExpirations(messages);
    }
    // Without a loaded player the guid is empty, so the token vanishes from the texts, and the
    // targeting test below is skipped.
    const std::string guid = player ? player->GetPublicGUID() : std::string();
    for (const ServerMessage& received : messages) {
        if (!PassesLanguage()) {
            continue;
        }
        auto copy = std::make_shared<ServerMessage>(received);
        if (player && !IsMeantFor(*copy, *player)) {
            continue;
        }
        // The layout arrives as a number that may lie outside the enum; anything beyond its first
        // and last values is shown as Empty.
        const int layout = static_cast<int>(copy->layout);
        if (layout < static_cast<int>(ServerMessageLayoutType::Empty) ||
            layout > static_cast<int>(ServerMessageLayoutType::ImageFullText)) {
            copy->layout = ServerMessageLayoutType::Empty;
        }
        copy->message = WithGuid(std::move(copy->message), guid);
        serverMessages.push_back(std::move(copy));
    }
    AddEarlyUserMessages();
}

// Turns hours since the account's creation into a start and an end. For an account created Monday
// 10:00 with 24 and 72 hours, the message runs from Tuesday 10:00 to Thursday 10:00. Before its
// start it is already in the list, and GetServerMessages holds it back until then.
void EventsManager::AddEarlyUserMessages() {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    const EarlyUserSales* config = GlobalCacheManager::Data().earlyUserSales;
    if (!player || !config) {
        return;
    }
    const DateTime created = player->AnalyticsGetCreatedTime();
    const DateTime serverNow = GameClient::GetCurrentServerTime();
    for (const std::shared_ptr<EarlyUserMOTD>& entry : config->MOTDs) {
        // A default creation time means that it is unknown, so no window can be worked out. The
        // end is exclusive: at exactly the last hour the entry is skipped.
        if (!entry || created == DateTime() || entry->maxPlayerHours <= 0 ||
            serverNow >= created.AddHours(static_cast<double>(entry->maxPlayerHours))) {
            continue;
        }
        // The entry's own message is what the list holds, so that a later delivery finds and moves it.
        const std::shared_ptr<ServerMessage> message(entry, &entry->message);
        // Shared pointers compare by address, so the pointer made by an earlier call matches this
        // one. Each pointer also keeps the whole entry alive, not just its message.
        std::erase(serverMessages, message);
        serverMessages.push_back(message);
        message->endTime = created.AddHours(static_cast<double>(entry->maxPlayerHours));
        message->startTime = created.AddHours(static_cast<double>(entry->minPlayerHours));
        message->title = LocalizationManager::Localize(message->title);
        message->subtitle = LocalizationManager::Localize(message->subtitle);
        message->message = WithGuid(LocalizationManager::Localize(message->message), player->GetPublicGUID());
    }
}

// Rebuilds a member list on every call and returns a reference to it. GetNextServerMessage and
// HasServerMessagesToDisplay rebuild it too, so don't call them while looping over the result.
const std::vector<std::shared_ptr<ServerMessage>>& EventsManager::GetServerMessages() {
    nonDismissedServerMessages.clear();
    const PlayerData* player = CurrentPlayerOrNull();
    for (const std::shared_ptr<ServerMessage>& message : serverMessages) {
        const bool dismissed = player && player->GetDismissedServerMessages().ContainsKey(message->uniqueIdentifier);
        if (!dismissed && message->IsStarted() && !message->IsEnded()) {
            nonDismissedServerMessages.push_back(message);
        }
    }
    // Earliest start first; the stable sort keeps messages with equal starts in the order of the
    // stored list.
    StableSort(nonDismissedServerMessages,
               [](const std::shared_ptr<ServerMessage>& a, const std::shared_ptr<ServerMessage>& b) {
                   return a->startTime < b->startTime;
               });
    return nonDismissedServerMessages;
}

// Null when nothing is due. The returned pointer shares ownership, so it outlives the next rebuild
// of the list.
std::shared_ptr<ServerMessage> EventsManager::GetNextServerMessage() {
    const std::vector<std::shared_ptr<ServerMessage>>& due = GetServerMessages();
    return due.empty() ? nullptr : due.front();
}

bool EventsManager::HasServerMessagesToDisplay() {
    if (serverMessages.empty()) {
        return false;
    }
    const std::vector<std::shared_ptr<ServerMessage>>& due = GetServerMessages();
    return !due.empty() && due.front()->IsStarted();
}

// Ignores dismissals, so it can be true while HasServerMessagesToDisplay is false.
bool EventsManager::HasCurrentlyDisplayableServerMessages() const {
    return std::ranges::any_of(serverMessages, [](const std::shared_ptr<ServerMessage>& message) {
        return message->IsStarted() && !message->IsEnded();
    });
}

// The end time is stored beside the identifier. From the next GetServerMessages call on, the
// identifier keeps the message out.
void EventsManager::SetServerMessageDisplayed(const ServerMessage& message) {
    PlayerData& player = CurrentPlayer();
    player.AddDismissedServerMessage(message.uniqueIdentifier, message.endTime);
    player.SaveToSaveGame(-1, true);
}

// --- The alliance war.

void EventsManager::SetAllianceVsAllianceInfo(std::shared_ptr<OperationSchedule> schedule) {
    // A reply without a schedule leaves the cached one in place.
    if (!schedule) {
        return;
    }
    AvASchedule = schedule;
    // The log is kept while the operation stays the same, so a refresh of the schedule does not
    // lose the activities already appended.
    if (!AvAActivityLog || AvAActivityLog->OperationScheduleId != schedule->operationId) {
        AvAActivityLog = std::make_shared<tsr::AvAActivityLog>(*schedule);
    }
    // A buff selection survives only in the Reward phase.
    if (schedule->currentPhase != AVAOperationPhase::Reward) {
        AvABuffSelection = nullptr;
    }
    NetReports::Get().TryScheduleAvANotifications();
}

std::string EventsManager::GetAllianceVsAllianceScheduleId() const {
    return AvASchedule ? AvASchedule->id : std::string();
}

void EventsManager::GetAllianceVsAllianceInfo(
    Delegate<void(std::shared_ptr<OperationSchedule>, std::optional<int64_t>)> callback, bool forceRefresh) {
    // The cached answer runs the callback before this method returns, and carries no code.
    if (AvASchedule && !forceRefresh) {
        callback(AvASchedule, std::nullopt);
        return;
    }
    GameClient& client = Deref(GameClient::GetInstance());
    client.GetAvAPlayerOperationData(
        CurrentPlayer().GetPublicGUID(),
        GameClient::AvAStatusCallback<OperationSchedule>(
            this, [this, callback](bool, const OperationSchedule* schedule, const std::string&, int64_t code) {
                std::shared_ptr<OperationSchedule> returned =
                    schedule ? std::make_shared<OperationSchedule>(*schedule) : nullptr;
                // Stored before the callback runs, so the getters already give the new schedule
                // there. On success the cache and the callback share one object, and later rank or
                // opt-in changes show in both. Without a schedule the callback gets null, though
                // an older one may still be cached.
                SetAllianceVsAllianceInfo(returned);
                callback(returned, code);
            }));
}

// This is the id that the activity log is matched by, not the one from
// GetAllianceVsAllianceScheduleId. Empty without a schedule.
std::string EventsManager::GetAllianceVsAllianceOperationId() const {
    return AvASchedule ? AvASchedule->operationId : std::string();
}

// The rank lives on the cached schedule, so it is replaced along with it at the next refresh.
void EventsManager::CacheAllianceVsAllianceRank(const LeaderboardData* data, bool offensiveRank) {
    if (!data || !AvASchedule) {
        return;
    }
    (offensiveRank ? AvASchedule->offensiveRank : AvASchedule->operationRank) = data->ownAllianceRanking;
}

void EventsManager::UpdateAllianceVsAllianceActivityLog(Delegate<void(std::shared_ptr<tsr::AvAActivityLog>)> callback,
                                                        bool triggerCallbackOnlyWithChange) {
    // Without a schedule or a log no request goes out and the callback is not called; a failed
    // reply is silent too.
    if (!AvASchedule || !AvAActivityLog) {
        return;
    }
    GameClient& client = Deref(GameClient::GetInstance());
    client.GetAvAActivityLogs(
        CurrentPlayer().GetPublicGUID(),
        GameClient::AvACallback<std::vector<std::shared_ptr<OffensiveActivity>>>(
            this,
            [this, callback, triggerCallbackOnlyWithChange](
                bool success, const std::vector<std::shared_ptr<OffensiveActivity>>* activities, const std::string&) {
                // A log with nothing new comes without a list, and still answers the screen that waits for it.
                if (!success || !AvAActivityLog) {
                    return;
                }
                const bool added = activities && AvAActivityLog->AppendToLog(*activities);
                if (added || !triggerCallbackOnlyWithChange) {
                    callback(AvAActivityLog);
                }
            }));
}

void EventsManager::SetAllianceVsAllianceBuffSelection(std::string_view buffId, std::string_view affiliationId) {
    if (!AvABuffSelection) {
        return;
    }
    // An id that is not in the list gives -1, which replaces the earlier choice. In {"a", "b",
    // "c"}, "b" gives 1.
    const auto indexOf = [](const std::vector<std::string>& list, std::string_view id) {
        const auto found = std::ranges::find(list, id);
        return found == list.end() ? -1 : static_cast<int>(found - list.begin());
    };
    AvABuffSelection->selectedBuffIndex = indexOf(AvABuffSelection->buffs, buffId);
    AvABuffSelection->selectedAffiliationIndex = indexOf(AvABuffSelection->affiliations, affiliationId);
}

// Changes the cached schedule only; nothing is sent from here.
void EventsManager::SetAllianceVsAllianceOptInState(OptInState state) {
    if (AvASchedule) {
        AvASchedule->optInState = state;
    }
}

OptInState EventsManager::GetAllianceVsAllianceOptInState() const {
    return AvASchedule ? AvASchedule->optInState : OptInState::Unknown;
}

}  // namespace tsr
