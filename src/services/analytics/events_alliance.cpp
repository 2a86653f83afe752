/*
 * Reports alliance membership and alliance-versus-alliance actions. Each operation opens a record
 * through Send and fills it in a lambda that runs before Send returns, which is why the lambdas
 * can capture parameters and locals by reference. Most of the war events add the current operation
 * id, looked up at the moment of filling. Operations that need an alliance or a front return
 * without sending when there is none.
 */
#include "alliance/alliance.h"
#include "alliance/ava_battle.h"
#include "content/records/currency_type.h"
#include "engine/reflect/enum.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "net/game_client.h"
#include "net/war/operation_schedule.h"
#include "services/analytics/analytics_events.h"
#include "services/analytics/event_sending.h"

namespace tsr {

using EventSending::Send;

namespace {

// Gives an empty text when there is no events manager, so the event is still sent, with a blank
// "avaOperation".
std::string OperationId() {
    const EventsManager* events = EventsManager::GetInstance();
    return events ? events->GetAllianceVsAllianceOperationId() : std::string();
}

// Returns a shared pointer, so the alliance stays alive while an event reads its name and members,
// even if the client drops it meanwhile. Null without a client or without an alliance.
std::shared_ptr<Alliance> CurrentAlliance() {
    GameClient* client = GameClient::GetInstance();
    return client ? client->currentPlayerAlliance : nullptr;
}

void SendMembers(std::string_view name, int totalMembers) {
    Send(name, [&](GenericAnalyticsSource& record) { record.Set("totalMembers", totalMembers); });
}

}  // namespace

void AnalyticsEvents::OnAllianceCreated() {
    Send("allianceCreated", [](GenericAnalyticsSource&) {});
}

void AnalyticsEvents::OnAllianceJoined(int totalMembers) {
    Send("allianceJoined", [&](GenericAnalyticsSource& record) {
        record.Set("totalMembers", totalMembers);
        // Called while the record is being filled, so the milestone goes out before
        // "allianceJoined" itself is handed on.
        EventSending::Milestone("join_alliance", true);
    });
}

void AnalyticsEvents::OnAllianceLeft(int totalMembers) {
    SendMembers("allianceLeft", totalMembers);
    // The count still includes the player who leaves: at 1 the last member is going, and
    // "allianceDisbanded" follows "allianceLeft". With totalMembers 2 only "allianceLeft" is sent.
    if (totalMembers == 1) {
        OnAllianceDisbanded(1);
    }
}

void AnalyticsEvents::OnAllianceDisbanded(int totalMembers) {
    SendMembers("allianceDisbanded", totalMembers);
}

void AnalyticsEvents::OnAvABlessingChosen(std::string_view blessingType, std::string_view blessingAffiliation) {
    GameClient* client = GameClient::GetInstance();
    Send("avaBlessingChosen", [&](GenericAnalyticsSource& record) {
        // A missing client and a client without an alliance name both give an empty text; the
        // blessing is reported either way, unlike opting in, which needs an alliance.
        record.Set("allianceName", client ? client->GetCurrentAllianceName().value_or("") : std::string());
        record.Set("avaOperation", OperationId());
        record.Set("blessingAffiliation", blessingAffiliation);
        record.Set("blessingType", blessingType);
    });
}

void AnalyticsEvents::OnAvADefenseSet(std::string_view battleID, int frontRarity, int offensive,
                                      std::string_view character) {
    Send("avaDefenseSet", [&](GenericAnalyticsSource& record) {
        record.Set("battleID", battleID);
        record.Set("avaFrontRarity", frontRarity);
        record.Set("avaOffensive", offensive);
        record.Set("setCharacters", character);
        record.Set("avaOperation", OperationId());
    });
}

void AnalyticsEvents::OnAvAMoralPurchased(int amount, std::string_view currencyType, std::string_view userName,
                                          std::string_view userId) {
    Send("avaMoralePurchased", [&](GenericAnalyticsSource& record) {
        record.Set("amount", amount);
        record.Set("currencyType", currencyType);
        record.Set("username", userName);
        record.Set("userId", userId);
        record.Set("avaOperation", OperationId());
    });
}

void AnalyticsEvents::OnAvAResolvePurchased(std::string_view character, int amount, CurrencyType currency) {
    Send("avaResolvePurchased", [&](GenericAnalyticsSource& record) {
        record.Set("amount", amount);
        record.Set("character", character);
        // Takes the currency as an enum and reports its name, whereas the morale event passes on
        // the text its caller supplies under the same key.
        record.Set("currencyType", EnumName(currency));
        record.Set("avaOperation", OperationId());
    });
}

void AnalyticsEvents::OnAvAOptIn() {
    const std::shared_ptr<Alliance> alliance = CurrentAlliance();
    // Without an alliance there is no name or size to report, so nothing is sent.
    if (!alliance) {
        return;
    }
    Send("avaOptIn", [&](GenericAnalyticsSource& record) {
        record.Set("allianceName", alliance->name);
        record.Set("allianceSize", static_cast<int>(alliance->members.size()));
        record.Set("avaOperation", OperationId());
    });
}

void AnalyticsEvents::OnAvAOptOut() {
    const std::shared_ptr<Alliance> alliance = CurrentAlliance();
    if (!alliance) {
        return;
    }
    const EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<OperationSchedule> schedule = events ? events->GetAllianceVsAllianceInfo() : nullptr;
    // Offensives are reported counting from 1, and 0 means that none has begun: no schedule, or a
    // phase not past OptIn. With offensiveCount 0 in a later phase the value is 1. The comparison
    // relies on the order of the AVAOperationPhase enumerators.
    const int offensive =
        schedule && schedule->currentPhase > AVAOperationPhase::OptIn ? schedule->offensiveCount + 1 : 0;
    Send("avaOptOut", [&](GenericAnalyticsSource& record) {
        record.Set("allianceName", alliance->name);
        record.Set("allianceSize", static_cast<int>(alliance->members.size()));
        record.Set("avaOffensive", offensive);
        record.Set("avaOperation", OperationId());
    });
}

void AnalyticsEvents::OnAvAFrontCaptured(const Mission& mission, bool isCheat) {
    const std::shared_ptr<AVABattle>& front = mission.GetAVAData();
    // Only a mission that carries war data is a front; for any other mission nothing is sent.
    if (!front) {
        return;
    }
    Send("avaFrontCaptured", [&](GenericAnalyticsSource& record) {
        record.Set("battleID", front->GetAnalyticsBattleId(mission.GetIdentifier()));
        record.Set("enemyTeam", front->GetAnalyticsEnemyList(mission.GetIdentifier()));
        // These texts are the reported values: isCheat selects "Auto-resolution", and a front
        // taken by fighting is "Battle".
        record.Set("captureType", isCheat ? "Auto-resolution" : "Battle");
        record.Set("enemyAlliance", front->EnemyAllianceName);
        record.Set("avaEngagement", front->EngagementCount);
        record.Set("avaFrontRarity", front->MaxHeroRarity);
        record.Set("avaOffensive", front->OffensiveCount);
        record.Set("avaOperation", OperationId());
    });
}

}  // namespace tsr
