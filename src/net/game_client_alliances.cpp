// The player's alliance: finding, joining and running one, and the team-ups that its members give each other. The
// alliance screens are not in the game yet, so what the replies tell them is left out; the state they change is kept.
#include "app/latches/startup_latches.h"
#include "app/ui/ui_manager.h"
#include "core/json/json_utility_custom.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "engine/text/strings.h"
#include "missions/events_manager.h"
#include "missions/team_up_manager.h"
#include "net/game_client.h"
#include "net/requests/aws_request_factory.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "services/achievement_manager.h"
#include "services/analytics/analytics_events.h"

namespace tsr {

TSR_ENUM(AllianceJoinResultType, Success, FailedError, FailedNotFound, FailedAlreadyInAlliance, FailedAllianceFull,
         FailedIsCheater, FailedCooldown, FailedCooldownKicked, FailedLevelTooLow);
TSR_ENUM(AllianceCreateResultType, Success, ConnectionFailedError, FailedError, FailedAlreadyInAlliance,
         FailedNameFilter, FailedNameTaken, FailedIsCheater);
TSR_ENUM(AllianceLeaveResultType, Success, FailedError, FailedNotFound, FailedNotInAlliance, FailedNoAdmins);
TSR_ENUM(AllianceKickResultType, Success, FailedError, FailedNotFound, FailedPermissionDenied);
TSR_ENUM(AlliancePromoteResultType, Success, FailedError, FailedNotFound, FailedPermissionDenied);
TSR_ENUM(AllianceApproveResultType, Success, FailedError, FailedNotFound, FailedPermissionDenied);

TSR_ENUM(AllianceChangeTypeResultType, Success, FailedError, FailedNotFound, FailedPermissionDenied);
TSR_ENUM(AllianceChangePurchaseTypeResultType, Success, FailedError, FailedNotFound, FailedPermissionDenied);

TSR_TYPE(AllianceCreateResult) {
    TSR_FIELD(name).Key("alliance_name");
    TSR_FIELD(guid).Key("alliance_guid");
    TSR_FIELD(maxSize).Key("alliance_max_size");
    TSR_FIELD(result).Key("result_type").With(EnumConverter());
    TSR_FIELD(type).Key("alliance_type").With(EnumConverter());
}

TSR_TYPE(AllianceChangeTypeResult) {
    TSR_FIELD(result).Key("result_type").With(EnumConverter());
    TSR_FIELD(newType).Key("new_type").With(EnumConverter());
}

TSR_TYPE(AllianceChangePurchaseTypeResult) {
    TSR_FIELD(result).Key("result_type").With(EnumConverter());
    TSR_FIELD(newPurchaseType).Key("new_purchase_type").With(EnumConverter());
    TSR_FIELD(allianceMessage).Key("alliance_message");
    TSR_FIELD(fromPlayerName).Key("from_player_name");
    TSR_FIELD(locReplacements).Key("loc_replacements");
}

TSR_TYPE(AllianceAlertResult) {
    TSR_FIELD(leaderboardGuid).Key("leaderboard_guid");
    TSR_FIELD(buttonDisabledTillTime).Key("button_disabled_till_time");
}

TSR_TYPE(AllianceJoinResult) {
    TSR_FIELD(result).Key("result_type").With(EnumConverter());
    TSR_FIELD(joinedAlliance).Key("alliance");
}

TSR_TYPE(AllianceKickResult) {
    TSR_FIELD(result).Key("result_type").With(EnumConverter());
    TSR_FIELD(updatedAlliance).Key("alliance");
}

TSR_TYPE(AlliancePromoteResult) {
    TSR_FIELD(result).Key("result_type").With(EnumConverter());
    TSR_FIELD(updatedAlliance).Key("alliance");
}

TSR_TYPE(AllianceLeaveResult) {
    TSR_FIELD(result).Key("result_type").With(EnumConverter());
}

TSR_TYPE(AllianceApproveResult) {
    TSR_FIELD(resultType).Key("result_type");
    TSR_FIELD(updatedAlliance).Key("alliance");
}

AllianceApproveResultType AllianceApproveResult::result() const {
    if (resultType.empty()) {
        return AllianceApproveResultType::FailedError;
    }
    for (int i = 0; i <= static_cast<int>(AllianceApproveResultType::FailedPermissionDenied); ++i) {
        const auto value = static_cast<AllianceApproveResultType>(i);
        if (ToLowerAscii(EnumName(value)) == ToLowerAscii(resultType)) {
            return value;
        }
    }
    return AllianceApproveResultType::FailedError;
}

namespace {

std::string OwnGuid() {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    return player ? player->GetPublicGUID() : std::string();
}

bool IsFullMember(AllianceRole role) {
    return role != AllianceRole::Applicant;
}

template <class Record>
std::optional<Record> Read(WebRequestResult result, const HttpExchange& exchange) {
    if (result != WebRequestResult::Success || exchange.StatusCode() != 200) {
        return std::nullopt;
    }
    try {
        return JsonUtilityCustom::DeserializeResponseAs<Record>(exchange);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void Send(const AwsWebRequestPtr& request, std::function<void(WebRequestResult, HttpExchange&)> handle,
          bool resendOnFailure = false) {
    request->resendOnFailure = resendOnFailure;
    request->callback = [handle = std::move(handle)](WebRequestResult result, HttpExchange& exchange) {
        handle(result, exchange);
        return HttpCallbackResult::Success;
    };
    request->Submit();
}

void RefreshEvents() {
    if (EventsManager* events = EventsManager::GetInstance()) {
        events->RefreshEvents();
    }
}

void ClearTeamUpRequests() {
    if (TeamUpManager* teamUps = TeamUpManager::GetInstance()) {
        teamUps->OnReceiveTeamUpRequests({});
    }
}

void MarkLeaderboardAllianceChanged() {
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->UILeaderboardAllianceChanged = true;
    }
}

}  // namespace

std::optional<std::string> GameClient::GetCurrentAllianceGuid() const {
    return currentPlayerAlliance ? std::optional(currentPlayerAlliance->guid) : std::nullopt;
}

std::optional<std::string> GameClient::GetCurrentAllianceName() const {
    return currentPlayerAlliance ? std::optional(currentPlayerAlliance->name) : std::nullopt;
}

bool GameClient::IsPlayerInAlliance() const {
    return currentPlayerAlliance && !currentPlayerAlliance->guid.empty() && IsFullMember(currentAllianceRole);
}

void GameClient::OnRefreshPlayerAlliance(const Alliance& alliance) {
    const bool changed = !currentPlayerAlliance || currentPlayerAlliance->guid != alliance.guid;
    currentPlayerAlliance = std::make_shared<Alliance>(alliance);
    currentAllianceRole = AllianceRole::Member;
    if (PlayerDataLoader::LoadedPlayerData()) {
        const std::string own = OwnGuid();
        for (const AllianceMember& member : alliance.members) {
            if (member.guid == own) {
                currentAllianceRole = member.role;
            }
        }
        for (const AllianceMember& applicant : alliance.applicants) {
            if (applicant.guid == own) {
                currentAllianceRole = applicant.role;
                break;
            }
        }
    }
    if (!alliance.guid.empty() && IsFullMember(currentAllianceRole)) {
        // The chat joins the alliance's channel once its key and the player's id are known too.
        ChatInitializationLatch::ApplyAllianceGUID(alliance.guid);
        AchievementManager::UnlockAchievement("joinalliance");
    }
    if (changed) {
        pendingAllianceMembershipChanged = true;
    }
}

void GameClient::RefreshCurrentPlayerAlliance() {
    if (playerAllianceRefreshInProgress) {
        return;
    }
    RefreshCurrentPlayerAlliance(Delegate<void(WebRequestResult)>());
}

void GameClient::RefreshCurrentPlayerAlliance(Delegate<void(WebRequestResult)> onComplete) {
    if (playerAllianceRefreshInProgress) {
        // Told when the fetch in flight has ended, whatever it brought.
        StartRoutine([this, onComplete]() -> Routine {
            while (playerAllianceRefreshInProgress) {
                co_await NextFrame();
            }
            if (onComplete) {
                onComplete(lastPlayerAllianceFetchFailed ? WebRequestResult::Failure : WebRequestResult::Success);
            }
        });
        return;
    }
    playerAllianceRefreshInProgress = true;
    Send(AWSRequestFactory::CreateGetPlayerAllianceRequest(),
         [this, onComplete](WebRequestResult result, HttpExchange& exchange) {
             playerAllianceRefreshInProgress = false;
             const std::optional<Alliance> alliance = Read<Alliance>(result, exchange);
             lastPlayerAllianceFetchFailed = !alliance;
             if (alliance) {
                 const std::string previous = currentPlayerAlliance->guid;
                 const AllianceRole previousRole = currentAllianceRole;
                 OnRefreshPlayerAlliance(*alliance);
                 if (alliance->guid.empty() && !previous.empty()) {
                     UIManager::BroadcastEvent(UIRemotePlayerData, {Arg(OnKickedFromAlliance)});
                     UIManager::BroadcastEvent("SCRIPT_OnPlayerLeftAlliance");
                     ClearTeamUpRequests();
                     MarkLeaderboardAllianceChanged();
                 } else if (!alliance->guid.empty() && !previous.empty() && alliance->guid != previous) {
                     MarkLeaderboardAllianceChanged();
                 } else if (currentAllianceRole > previousRole) {
                     UIManager::BroadcastEvent(
                         UIRemotePlayerData, {Arg(OnAllianceRoleChanged), Arg(static_cast<int>(currentAllianceRole))});
                 }
             }
             if (onComplete) {
                 onComplete(alliance ? WebRequestResult::Success : WebRequestResult::Failure);
             }
         });
}

void GameClient::TryCreateAlliance(std::string_view name, AllianceType type) {
    lastRemotePlayerDataRequestTime = Clock::UtcNow();
    Send(AWSRequestFactory::CreateCreateAllianceRequest(name, type),
         [this](WebRequestResult result, HttpExchange& exchange) {
             const std::optional<AllianceCreateResult> reply = Read<AllianceCreateResult>(result, exchange);
             if (!reply || reply->result != AllianceCreateResultType::Success) {
                 return;
             }
             Alliance created;
             created.name = reply->name;
             created.guid = reply->guid;
             created.type = reply->type;
             created.maxSize = reply->maxSize;
             if (const PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
                 created.members.push_back({player->GetName(), player->GetPublicGUID(), AllianceRole::Admin, {}});
             }
             OnRefreshPlayerAlliance(created);
             ChatInitializationLatch::ApplyAllianceGUID(created.guid);
             RefreshEvents();
         });
}

void GameClient::TryJoinAlliance(std::string_view allianceGuid) {
    Send(AWSRequestFactory::CreateJoinAllianceRequest(allianceGuid),
         [this](WebRequestResult result, HttpExchange& exchange) {
             const std::optional<AllianceJoinResult> reply = Read<AllianceJoinResult>(result, exchange);
             if (!reply) {
                 Log::Error("Error joining alliance");
                 return;
             }
             if (reply->result == AllianceJoinResultType::Success) {
                 OnRefreshPlayerAlliance(reply->joinedAlliance);
                 RefreshEvents();
                 AnalyticsEvents::OnAllianceJoined(static_cast<int>(reply->joinedAlliance.members.size()));
             }
         });
}

void GameClient::TryLeaveAlliance(std::string_view allianceGuid) {
    Send(AWSRequestFactory::CreateLeaveAllianceRequest(allianceGuid),
         [this](WebRequestResult result, HttpExchange& exchange) {
             if (const std::optional<AllianceLeaveResult> reply = Read<AllianceLeaveResult>(result, exchange)) {
                 AnalyticsEvents::OnAllianceLeft(static_cast<int>(currentPlayerAlliance->members.size()));
                 if (reply->result == AllianceLeaveResultType::Success && PlayerDataLoader::LoadedPlayerData()) {
                     OnRefreshPlayerAlliance(Alliance());
                     RefreshEvents();
                 }
             }
             ClearTeamUpRequests();
         });
}

void GameClient::TryKickPlayerFromAlliance(std::string_view allianceGuid, std::string_view playerGuid) {
    Send(AWSRequestFactory::CreateKickPlayerRequest(allianceGuid, playerGuid), [this](WebRequestResult result,
                                                                                      HttpExchange& exchange) {
        const std::optional<AllianceKickResult> reply = Read<AllianceKickResult>(result, exchange);
        if (!reply) {
            Log::Error("Error kicking the player from the alliance");
            UIManager::BroadcastEventTo(UIRemotePlayerData, kOnAdminKickCallback,
                                        {Arg(static_cast<int>(AllianceKickResultType::FailedError))});
            return;
        }
        if (reply->result == AllianceKickResultType::Success &&
            reply->updatedAlliance.guid == currentPlayerAlliance->guid) {
            OnRefreshPlayerAlliance(reply->updatedAlliance);
            RefreshEvents();
        }
        UIManager::BroadcastEventTo(UIRemotePlayerData, kOnAdminKickCallback, {Arg(static_cast<int>(reply->result))});
    });
}

void GameClient::TryPromotePlayerInAlliance(std::string_view allianceGuid, std::string_view playerGuid) {
    Send(AWSRequestFactory::CreatePromotePlayerRequest(allianceGuid, playerGuid),
         [this](WebRequestResult result, HttpExchange& exchange) {
             const std::optional<AlliancePromoteResult> reply = Read<AlliancePromoteResult>(result, exchange);
             if (!reply) {
                 Log::Error("Error promoting a player in the alliance");
                 UIManager::BroadcastEventTo(UIRemotePlayerData, kOnAdminPromoteCallback,
                                             {Arg(static_cast<int>(AlliancePromoteResultType::FailedError))});
                 return;
             }
             if (reply->result == AlliancePromoteResultType::Success &&
                 reply->updatedAlliance.guid == currentPlayerAlliance->guid) {
                 OnRefreshPlayerAlliance(reply->updatedAlliance);
             }
             UIManager::BroadcastEventTo(UIRemotePlayerData, kOnAdminPromoteCallback,
                                         {Arg(static_cast<int>(reply->result))});
         });
}

void GameClient::TryApproveAllianceMember(std::string_view allianceGuid, std::string_view playerGuid, bool approve) {
    Send(AWSRequestFactory::CreateApprovePlayerJoinRequest(allianceGuid, playerGuid, approve),
         [this](WebRequestResult result, HttpExchange& exchange) {
             const std::optional<AllianceApproveResult> reply = Read<AllianceApproveResult>(result, exchange);
             if (reply && reply->result() == AllianceApproveResultType::Success &&
                 reply->updatedAlliance.guid == currentPlayerAlliance->guid) {
                 OnRefreshPlayerAlliance(reply->updatedAlliance);
                 RefreshEvents();
             }
         });
}

void GameClient::TryChangeAllianceType(std::string_view allianceGuid, AllianceType newType) {
    Send(AWSRequestFactory::CreateChangeAllianceTypeRequest(allianceGuid, newType),
         [this](WebRequestResult result, HttpExchange& exchange) {
             const std::optional<AllianceChangeTypeResult> reply = Read<AllianceChangeTypeResult>(result, exchange);
             if (reply && reply->result == AllianceChangeTypeResultType::Success) {
                 currentPlayerAlliance->type = reply->newType;
             }
         });
}

void GameClient::TryChangeAlliancePurchaseType(std::string_view allianceGuid, AlliancePurchaseType newType) {
    Send(AWSRequestFactory::CreateAllianceChangePurchaseTypeRequest(allianceGuid, newType),
         [this](WebRequestResult result, HttpExchange& exchange) {
             const auto reply = Read<AllianceChangePurchaseTypeResult>(result, exchange);
             if (reply && reply->result == AllianceChangePurchaseTypeResultType::Success) {
                 currentPlayerAlliance->purchaseType = reply->newPurchaseType;
             }
         });
}

void GameClient::AlertAlliance(std::string_view leaderboardGuid) {
    Send(AWSRequestFactory::CreateLeaderboardAllianceAlertRequest(leaderboardGuid),
         [](WebRequestResult result, HttpExchange& exchange) {
             const std::optional<AllianceAlertResult> reply = Read<AllianceAlertResult>(result, exchange);
             EventsManager* events = EventsManager::GetInstance();
             if (reply && events) {
                 events->SetAlertAllianceCountdown(reply->leaderboardGuid, reply->buttonDisabledTillTime);
             }
             if (GameStateData* state = GameStateData::GetInstance()) {
                 state->metagameMapForceRefresh = true;
             }
         });
}

void GameClient::RequestAllianceTeamUps() {
    Send(AWSRequestFactory::CreateRequestTeamUpRequest(), [](WebRequestResult result, HttpExchange& exchange) {
        const std::optional<TeamUpRequestResult> reply = Read<TeamUpRequestResult>(result, exchange);
        TeamUpManager* teamUps = TeamUpManager::GetInstance();
        if (reply && reply->error == TeamUpRequestError::None && teamUps) {
            teamUps->OnReceiveTeamUpRequests(reply->teamUpRequests);
        }
    });
}

void GameClient::SendAllianceTeamUp(std::string_view recipientGuid, const std::vector<TeamUpDescription>& teamUps) {
    Send(AWSRequestFactory::CreateRequestSendUpRequest(recipientGuid, teamUps),
         [](WebRequestResult result, HttpExchange& exchange) {
             // The donate window hears the outcome; the gift itself reaches the other player.
             if (!Read<TeamUpGiftResult>(result, exchange)) {
                 Log::Error("The team-up was not given: {}", exchange.StatusCode());
             }
         });
}

}  // namespace tsr
