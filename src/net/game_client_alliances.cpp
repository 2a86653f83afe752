// The player's alliance: finding, joining and running one, and the team-ups that its members give each other. The
// alliance screens hear the replies through `IAllianceView` while they are open.
#include <algorithm>

#include "alliance/alliance_response_models.h"
#include "alliance/alliance_server.h"
#include "alliance/chat/chat.h"
#include "alliance/chat/chat_message.h"
#include "app/latches/startup_latches.h"
#include "app/ui/ui_manager.h"
#include "core/json/json_utility_custom.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/enum.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "engine/text/strings.h"
#include "net/alliance_screens.h"
#include "net/application_controller.h"
#include "net/game_client.h"
#include "net/mission_replies.h"
#include "net/net_reports.h"
#include "net/pending_request.h"
#include "net/replies/leaderboard_replies.h"
#include "net/requests/aws_request_factory.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {
namespace {

// The alliance's chat asks its questions of the client through the interface that the alliance owns, and the client
// answers it.
const bool kAllianceServerAnswered = [] {
    // Runs while the program's globals are initialised, before any client need exist, so each
    // answer looks the client up when it is asked rather than holding one.
    alliance_server::SetAnswers({.currentAlliance = []() -> const Alliance* {
                                     const GameClient* client = GameClient::GetInstance();
                                     // The pointer leads into the object behind
                                     // currentPlayerAlliance, which OnRefreshPlayerAlliance
                                     // replaces as a whole, so a caller should use it at once and
                                     // not keep it across a refresh.
                                     return client ? &client->GetCurrentAlliance() : nullptr;
                                 },
                                 .currentAllianceRole =
                                     [] {
                                         const GameClient* client = GameClient::GetInstance();
                                         // Without a client there is no role to report, and
                                         // Applicant stands in for it.
                                         return client ? client->GetCurrentAllianceRole() : AllianceRole::Applicant;
                                     },
                                 .serverNameHumanReadable = &ApplicationController::GetServerNameHumanReadable});
    // The value carries nothing; the constant exists so that its initialiser runs.
    return true;
}();

}  // namespace

// Cooldown, cheater and level refusals arrive as ordinary replies with status 200, so
// TryJoinAlliance passes them to the view unchanged; FailedError also stands for a reply that
// could not be read.
TSR_ENUM(AllianceJoinResultType, Success, FailedError, FailedNotFound, FailedAlreadyInAlliance, FailedAllianceFull,
         FailedIsCheater, FailedCooldown, FailedCooldownKicked, FailedLevelTooLow);
// ConnectionFailedError is the one value that FinishAllianceCreate takes as no answer from the
// server; every other failure counts as a refusal, after which the price has been given back.
TSR_ENUM(AllianceCreateResultType, Success, ConnectionFailedError, FailedError, FailedAlreadyInAlliance,
         FailedNameFilter, FailedNameTaken, FailedIsCheater);
TSR_ENUM(AllianceLeaveResultType, Success, FailedError, FailedNotFound, FailedNotInAlliance, FailedNoAdmins);
TSR_ENUM(AllianceKickResultType, Success, FailedError, FailedNotFound, FailedPermissionDenied);
TSR_ENUM(AlliancePromoteResultType, Success, FailedError, FailedNotFound, FailedPermissionDenied);
// AllianceApproveResult::result() walks these values from 0 up to FailedPermissionDenied, so a
// value added after that one is not recognised until the loop's bound moves too.
TSR_ENUM(AllianceApproveResultType, Success, FailedError, FailedNotFound, FailedPermissionDenied);

TSR_ENUM(AllianceChangeTypeResultType, Success, FailedError, FailedNotFound, FailedPermissionDenied);
TSR_ENUM(AllianceChangePurchaseTypeResultType, Success, FailedError, FailedNotFound, FailedPermissionDenied);

// The server's answer to a founding. FinishAllianceCreate compares the guid with that of the
// alliance the server then reports for the player, so it decides whether a success is believed.
TSR_TYPE(AllianceCreateResult) {
    TSR_FIELD(name).Key("alliance_name");
    TSR_FIELD(guid).Key("alliance_guid");
    TSR_FIELD(maxSize).Key("alliance_max_size");
    TSR_FIELD(result).Key("result_type").With(EnumConverter());
    TSR_FIELD(type).Key("alliance_type").With(EnumConverter());
}

// The new type is taken from the server's reply, not from what the player asked for, and is
// written into the current alliance on success.
TSR_TYPE(AllianceChangeTypeResult) {
    TSR_FIELD(result).Key("result_type").With(EnumConverter());
    TSR_FIELD(newType).Key("new_type").With(EnumConverter());
}

// Besides the new purchase type it carries a chat notice: message, sender and replacements go
// together to PublishAllianceNotice, and an empty message means that there is nothing to announce.
TSR_TYPE(AllianceChangePurchaseTypeResult) {
    TSR_FIELD(result).Key("result_type").With(EnumConverter());
    TSR_FIELD(newPurchaseType).Key("new_purchase_type").With(EnumConverter());
    TSR_FIELD(allianceMessage).Key("alliance_message");
    TSR_FIELD(fromPlayerName).Key("from_player_name");
    TSR_FIELD(locReplacements).Key("loc_replacements");
}

// Names the leaderboard whose alert button is to be disabled and until when; AlertAlliance hands
// both to the missions replies.
TSR_TYPE(AllianceAlertResult) {
    TSR_FIELD(leaderboardGuid).Key("leaderboard_guid");
    TSR_FIELD(buttonDisabledTillTime).Key("button_disabled_till_time");
}

// On success the joined alliance is the full roster, from which OnRefreshPlayerAlliance finds the
// player's own role.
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

// The answer to a purchase report, read here for the VIP reward as well, where just the message,
// the sender's name and the replacements are used.
TSR_TYPE(ReportPurchaseResult) {
    TSR_FIELD(allianceMessage).Key("alliance_message");
    TSR_FIELD(fromPlayerName).Key("from_player_name");
    TSR_FIELD(locReplacements).Key("loc_replacements");
    TSR_FIELD(valid).Key("is_valid");
    TSR_FIELD(totalSpendUSDCents).Key("total_spend");
    TSR_FIELD(totalSpendUSDCentsUnverified).Key("total_spend_unverified");
    TSR_FIELD(lastMicrotransactionAt).Key("last_mtxn_at");
    TSR_FIELD(isInvalidGroupAPurchase).Key("is_invalid_group_a_purchase");
}

// Unlike the other replies, the result is kept as the server's text and turned into the enum by
// result(), so an unknown word becomes FailedError there instead of being met while the JSON is
// read.
TSR_TYPE(AllianceApproveResult) {
    TSR_FIELD(resultType).Key("result_type");
    TSR_FIELD(updatedAlliance).Key("alliance");
}

// Matches the text against the enum's names without regard to ASCII case: "failednotfound" and
// "FailedNotFound" both give FailedNotFound, while "failed_not_found" matches no name and gives
// FailedError.
AllianceApproveResultType AllianceApproveResult::result() const {
    if (resultType.empty()) {
        // A reply without a result type is a failure, never a success by default.
        return AllianceApproveResultType::FailedError;
    }
    // Relies on the values being consecutive from 0 with FailedPermissionDenied the last.
    for (int i = 0; i <= static_cast<int>(AllianceApproveResultType::FailedPermissionDenied); ++i) {
        const auto value = static_cast<AllianceApproveResultType>(i);
        if (ToLowerAscii(EnumName(value)) == ToLowerAscii(resultType)) {
            return value;
        }
    }
    return AllianceApproveResultType::FailedError;
}

namespace {

// The status by which the server says that an alliance does not exist; GetAllianceData treats it
// as an answer and not as a failed call.
constexpr int64_t kNoSuchAllianceStatus = 404;

// Empty while no record is loaded. OnRefreshPlayerAlliance checks for the record first, so that an
// empty id is not matched against the members for want of one.
std::string OwnGuid() {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    return player ? player->GetPublicGUID() : std::string();
}

bool IsFullMember(AllianceRole role) {
    return AllianceRoleUtil::IsRoleFullAllianceMember(role);
}

// Both halves are needed: the transfer may succeed while the server answers with an error status.
// Only 200 is good, so even a 204 counts as a failure here.
bool IsGoodAllianceReply(WebRequestResult result, const HttpExchange& exchange) {
    return result == WebRequestResult::Success && exchange.StatusCode() == 200;
}

// The body as the record, whatever the status; nothing, with the reason logged, when it does not read as one.
template <class Record>
std::optional<Record> Parse(const HttpExchange& exchange) {
    // Reading throws on a body that does not fit the record; caught here, the error becomes an
    // empty optional, and the callers have one failure path to handle.
    try {
        return JsonUtilityCustom::DeserializeResponseAs<Record>(exchange);
    } catch (const std::exception& error) {
        Log::Error("An alliance reply cannot be read: {}", error.what());
        return std::nullopt;
    }
}

// Empty for a failed call, a status other than 200 or an unreadable body alike. A caller that must
// tell these apart checks the exchange itself, as GetAllianceData does for its 404.
template <class Record>
std::optional<Record> Read(WebRequestResult result, const HttpExchange& exchange) {
    if (!IsGoodAllianceReply(result, exchange)) {
        return std::nullopt;
    }
    return Parse<Record>(exchange);
}

// The common way out for the requests of this screen. The handler deals with failures itself, so
// the transport is told Success whatever the reply held; a resend is asked for by resendOnFailure
// alone.
void Send(const AwsWebRequestPtr& request, std::function<void(WebRequestResult, HttpExchange&)> handle,
          bool resendOnFailure = false) {
    request->resendOnFailure = resendOnFailure;
    request->callback = [handle = std::move(handle)](WebRequestResult result, HttpExchange& exchange) {
        handle(result, exchange);
        return HttpCallbackResult::Success;
    };
    // Comes last, since the request must have its callback and resend flag before it goes out.
    request->Submit();
}

void RefreshEvents() {
    MissionReplies::Get().RefreshEvents();
}

// An empty list replaces the shown requests: they belong to the alliance that the player is no
// longer in.
void ClearTeamUpRequests() {
    MissionReplies::Get().OnReceiveTeamUpRequests({});
}

// Raises a flag in the game state for the leaderboard UI to pick up; without a game state there is
// nothing to mark.
void MarkLeaderboardAllianceChanged() {
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->UILeaderboardAllianceChanged = true;
    }
}

}  // namespace

// Gives a reference into the shared object, which lasts until the next refresh replaces it.
// GetCurrentAllianceGuid and GetCurrentAllianceName are the ones to ask when no alliance may have
// been received yet.
const Alliance& GameClient::GetCurrentAlliance() const {
    return Deref(currentPlayerAlliance);
}

// Empty until a first alliance has been adopted. After that a player without an alliance yields an
// empty string, not an empty optional, so callers have two cases of "none" to tell apart.
std::optional<std::string> GameClient::GetCurrentAllianceGuid() const {
    return currentPlayerAlliance ? std::optional(currentPlayerAlliance->guid) : std::nullopt;
}

std::optional<std::string> GameClient::GetCurrentAllianceName() const {
    return currentPlayerAlliance ? std::optional(currentPlayerAlliance->name) : std::nullopt;
}

// All three conditions matter: an alliance was received, it is not the empty one that stands for
// "none", and the role is that of a full member. The role alone is not enough, as
// OnRefreshPlayerAlliance sets Member even for the empty alliance.
bool GameClient::IsPlayerInAlliance() const {
    return currentPlayerAlliance && !currentPlayerAlliance->guid.empty() && IsFullMember(currentAllianceRole);
}

// Installs an alliance as the player's current one, works out the own role, and brings the chat in
// line. An alliance with an empty guid means that the player is in none. The argument must not be
// the object that currentPlayerAlliance holds, because it is read again after that object is
// released.
void GameClient::OnRefreshPlayerAlliance(const Alliance& alliance) {
    // Must be worked out before the pointer is replaced. The first alliance received counts as a
    // change even when its guid is empty; a new roster of the same alliance does not.
    const bool changed = !currentPlayerAlliance || currentPlayerAlliance->guid != alliance.guid;
    currentPlayerAlliance = std::make_shared<Alliance>(alliance);
    // The role when neither list names the player, or when no record is loaded to tell who the
    // player is.
    currentAllianceRole = AllianceRole::Member;
    if (PlayerDataLoader::LoadedPlayerData()) {
        const std::string own = OwnGuid();
        // Applicants are searched after members, so a player found in both lists ends with the
        // role of the applicant entry.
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
    // The chat may not exist yet, hence the null checks below.
    Chat* chat = Chat::Inst().Get();
    if (alliance.guid.empty() && chat && chat->IsConnected()) {
        // The next alliance connects the chat again.
        chat->Disconnect();
        // The latch has to wait for an alliance id again, or the chat would count as ready with
        // the id of the alliance just left.
        ChatInitializationLatch::Current().Require(ChatInitializationLatch::kConditionAllianceGUID);
    }
    if (!alliance.guid.empty() && IsFullMember(currentAllianceRole)) {
        // The chat joins the alliance's channel once its key and the player's id are known too.
        const bool wasConnected = chat && chat->IsConnected();
        // The connection state is read just above and not after this call, because applying the
        // guid may itself connect and subscribe the chat; only a chat that was connected before
        // needs the move below.
        ChatInitializationLatch::ApplyAllianceGUID(alliance.guid);
        NetReports::Get().UnlockAchievement("joinalliance");
        // Connecting subscribes; a chat that was connected already moves to this alliance's channel.
        const std::string channel = Chat::ConvertAllianceGuidToChannelID(alliance.guid);
        // An unchanged alliance leaves the subscription alone, so the frequent refreshes do not
        // drop and rejoin the channel. On a move the old channels go first, so that the player
        // does not hear two alliances.
        if (wasConnected && !chat->IsSubscribed(channel)) {
            chat->UnsubscribeFromAllChannels();
            chat->Subscribe(channel);
        }
    }
    if (changed) {
        // Only ever raised here, never lowered, so a refresh without a change does not wipe out
        // one that has yet to be handled.
        pendingAllianceMembershipChanged = true;
    }
}

namespace {

// What the alliance screen shows of an alliance: all but the members' last plays, which every activity of any member
// moves on.
bool ShowsAlike(const Alliance& a, const Alliance& b) {
    // Compares position by position: a different length or the same members in another order
    // counts as a difference, which costs no more than one extra redraw.
    const auto sameMembers = [](const std::vector<AllianceMember>& x, const std::vector<AllianceMember>& y) {
        return std::ranges::equal(x, y, [](const AllianceMember& m, const AllianceMember& n) {
            return m.guid == n.guid && m.name == n.name && m.role == n.role;
        });
    };
    return a.guid == b.guid && a.name == b.name && a.maxSize == b.maxSize && a.type == b.type &&
           a.purchaseType == b.purchaseType && sameMembers(a.members, b.members) &&
           sameMembers(a.applicants, b.applicants);
}

}  // namespace

// Takes the server's alliance as the player's own and tells the screens what changed: removal, a
// move to another alliance, or a higher role, at most one of the three. OnRefreshPlayerAlliance
// alone installs the data without this news, which suits replies to the player's own actions.
void GameClient::AdoptPlayerAlliance(const Alliance& alliance, bool onlyIfChanged) {
    // The old guid, role and likeness are taken before the refresh, which overwrites the members
    // they come from.
    const std::string previous = currentPlayerAlliance ? currentPlayerAlliance->guid : "";
    const AllianceRole previousRole = currentAllianceRole;
    const bool alike = currentPlayerAlliance && ShowsAlike(*currentPlayerAlliance, alliance);
    OnRefreshPlayerAlliance(alliance);
    // From "A" to empty is a removal, from "A" to "B" a move. From empty to "A" is neither and
    // falls through to the role check, as does an alliance that stayed the same.
    if (alliance.guid.empty() && !previous.empty()) {
        OnRemovedFromAlliance(previous);
    } else if (!alliance.guid.empty() && !previous.empty() && alliance.guid != previous) {
        if (allianceView) {
            allianceView->OnAllianceChanged(alliance.guid, previous);
        }
        MarkLeaderboardAllianceChanged();
    } else if (currentAllianceRole > previousRole) {
        // Reached only when the role ranks higher in the enum's order than before; a demotion is
        // not announced, though the view below still gets the new roster.
        if (allianceView) {
            allianceView->OnAllianceRoleChanged(currentAllianceRole);
        }
        UIManager::BroadcastEvent(UIRemotePlayerData,
                                  {Arg(OnAllianceRoleChanged), Arg(static_cast<int>(currentAllianceRole))});
    }
    // With onlyIfChanged, as for the alliance that comes with every activity reply, an alike
    // alliance does not redraw the screen. Without it, the view is called each time, since a fetch
    // that it asked for must end its waiting.
    if (allianceView && !(onlyIfChanged && alike)) {
        allianceView->OnViewAllianceCallback(*currentPlayerAlliance);
    }
}

// Tells the open screen, the UI and the scripts that the player is out, then drops what hung on
// the membership. It takes the former guid because currentPlayerAlliance already holds the empty
// alliance by now.
void GameClient::OnRemovedFromAlliance(const std::string& previousGuid) {
    if (allianceView) {
        allianceView->OnKickedFromAlliance(previousGuid);
    }
    UIManager::BroadcastEvent(UIRemotePlayerData, {Arg(OnKickedFromAlliance)});
    UIManager::BroadcastEvent("SCRIPT_OnPlayerLeftAlliance");
    ClearTeamUpRequests();
    MarkLeaderboardAllianceChanged();
}

// With nobody to tell of the end, a second refresh during a fetch can simply be dropped; the
// overload with a delegate has to wait instead.
void GameClient::RefreshCurrentPlayerAlliance() {
    if (playerAllianceRefreshInProgress) {
        return;
    }
    RefreshCurrentPlayerAlliance(Delegate<void(WebRequestResult)>());
}

// Keeps at most one fetch in flight. Later callers join the running one and get its outcome rather
// than sending their own.
void GameClient::RefreshCurrentPlayerAlliance(Delegate<void(WebRequestResult)> onComplete) {
    if (playerAllianceRefreshInProgress) {
        // Told when the fetch in flight has ended, whatever it brought.
        StartRoutine([this, onComplete]() -> Routine {
            // The flag is looked at once a frame. If a new fetch has begun by the time it is
            // looked at, that one is waited for as well, and its outcome is the one reported.
            while (playerAllianceRefreshInProgress) {
                co_await NextFrame();
            }
            if (onComplete) {
                onComplete(lastPlayerAllianceFetchFailed ? WebRequestResult::Failure : WebRequestResult::Success);
            }
        });
        return;
    }
    // Set before the request goes out, so that any call made until the reply arrives joins this
    // fetch.
    playerAllianceRefreshInProgress = true;
    Send(AWSRequestFactory::CreateGetPlayerAllianceRequest(),
         [this, onComplete](WebRequestResult result, HttpExchange& exchange) {
             // Cleared before the view and the delegate are called, so that either may start a new
             // refresh from within its callback.
             playerAllianceRefreshInProgress = false;
             const std::optional<Alliance> alliance = Read<Alliance>(result, exchange);
             // Kept for the callers that joined: their routine resumes after this reply is gone
             // and has only this flag to go by.
             lastPlayerAllianceFetchFailed = !alliance;
             if (!alliance) {
                 if (allianceView) {
                     // True marks the failure as one of the player's own alliance; GetAllianceData
                     // passes false for an alliance that is only being viewed.
                     allianceView->OnViewAllianceFailedCallback(true);
                 }
             } else {
                 AdoptPlayerAlliance(*alliance);
             }
             if (onComplete) {
                 // Called after the alliance is adopted, so the caller already finds the new one
                 // in place.
                 onComplete(alliance ? WebRequestResult::Success : WebRequestResult::Failure);
             }
         });
}

// A founding costs the player, so the request is first put in the record and saved with it, and
// sent after that. If the game is killed in between, the record still holds the request to send
// again. The answer arrives in FinishAllianceCreate.
void GameClient::TryCreateAlliance(std::string_view name, AllianceType type, int64_t price) {
    lastRemotePlayerDataRequestTime = Clock::UtcNow();
    PlayerData& player = CurrentPlayer();
    const auto request = std::make_shared<AllianceCreateRequest>(name, type == AllianceType::Private, price);
    // Must precede OnceSaved, or the save that is waited for would not contain the request.
    player.AddRequiredRequest(request);
    // Unsaved (a tutorial that saves nothing yet), the price is no safer sent at once.
    OnceSaved(player, [this, request](bool) { AttemptSendRequest(request); });
}

// Ends a founding, whether answered now or after a later resend. The view hears of a refusal, of a
// lost connection, or of a success that a second question to the server has confirmed.
void GameClient::FinishAllianceCreate(const AllianceCreateResult& reply, const AllianceCreateRequest& request) {
    // Without a connection the outcome is unknown: nothing was refused and no price was given
    // back, so no refusal may be told.
    const bool answered = reply.result != AllianceCreateResultType::ConnectionFailedError;
    if (answered && request.waited && allianceView) {
        allianceView->OnWaitingSpendAnswered();
    }
    if (reply.result != AllianceCreateResultType::Success) {
        // A refusal gave the price back. The screen that waits for its first answer tells of it; any other is told
        // wherever the player is.
        if (answered && (request.waited || !allianceView)) {
            // With the screen open, a refusal of a request that waited is kept here, while one of
            // a fresh request goes to the callback below. A connection failure is never kept: it
            // reaches the screen if that is open and is otherwise silent.
            KeepUntoldRefusal(request.GivenBack());
        } else if (allianceView) {
            allianceView->OnCreateAllianceCallback(reply.result, reply.guid, reply.name, answered);
        }
        return;
    }
    // A success may be the answer that the server kept for a founding sent again, after the player left that alliance
    // (from another device of the account): the game is its member only when the server's alliance of the player is it.
    Send(AWSRequestFactory::CreateGetPlayerAllianceRequest(),
         [this, reply](WebRequestResult result, HttpExchange& exchange) {
             const std::optional<Alliance> alliance = Read<Alliance>(result, exchange);
             // If the founding made "A" and the server now reports "B", or the reply cannot be
             // read, the player is not taken as a member of "A".
             const bool member = alliance && alliance->guid == reply.guid;
             if (alliance) {
                 // Installed even when it is another alliance than the founded one, since it is
                 // what the server holds for the player now.
                 OnRefreshPlayerAlliance(*alliance);
             }
             if (member) {
                 AdoptCreatedAlliance(reply);
             }
             if (allianceView) {
                 // An unconfirmed success is shown as FailedError, so the screen does not open an
                 // alliance that the player may not be in.
                 allianceView->OnCreateAllianceCallback(member ? reply.result : AllianceCreateResultType::FailedError,
                                                        reply.guid, reply.name, false);
             }
         });
}

void GameClient::AdoptCreatedAlliance(const AllianceCreateResult& reply) {
    // Runs after OnRefreshPlayerAlliance, which gives the latch a guid only for a full member's
    // role; here the confirmed founding is reason enough.
    ChatInitializationLatch::ApplyAllianceGUID(reply.guid);
    RefreshEvents();
}

// The role and the chat follow from the alliance in the reply, so no further fetch is needed after
// a join.
void GameClient::TryJoinAlliance(std::string_view allianceGuid) {
    Send(AWSRequestFactory::CreateJoinAllianceRequest(allianceGuid),
         [this](WebRequestResult result, HttpExchange& exchange) {
             const std::optional<AllianceJoinResult> reply = Read<AllianceJoinResult>(result, exchange);
             if (!reply) {
                 Log::Error("Error joining alliance");
                 if (allianceView) {
                     // No alliance was received, so the view gets an empty one and must go by the
                     // result.
                     allianceView->OnJoinAllianceCallback(AllianceJoinResultType::FailedError, Alliance());
                 }
                 return;
             }
             if (reply->result == AllianceJoinResultType::Success) {
                 OnRefreshPlayerAlliance(reply->joinedAlliance);
                 RefreshEvents();
                 // The size is taken from the reply, that is, the roster as the server gave it
                 // with the join.
                 NetReports::Get().OnAllianceJoined(static_cast<int>(reply->joinedAlliance.members.size()));
             }
             if (allianceView) {
                 allianceView->OnJoinAllianceCallback(reply->result, reply->joinedAlliance);
                 MarkLeaderboardAllianceChanged();
             }
         });
}

void GameClient::TryLeaveAlliance(std::string_view allianceGuid) {
    Send(AWSRequestFactory::CreateLeaveAllianceRequest(allianceGuid),
         [this](WebRequestResult result, HttpExchange& exchange) {
             const std::optional<AllianceLeaveResult> reply = Read<AllianceLeaveResult>(result, exchange);
             if (reply) {
                 // The size has to be read before the refresh below puts an empty alliance in
                 // place of the one being left. The pointer must be set by then, so leaving
                 // presumes that an alliance has been received.
                 NetReports::Get().OnAllianceLeft(static_cast<int>(currentPlayerAlliance->members.size()));
                 if (reply->result == AllianceLeaveResultType::Success && PlayerDataLoader::LoadedPlayerData()) {
                     // An empty alliance stands for membership in none: it clears the guid,
                     // disconnects a connected chat and makes the latch wait for the next id.
                     OnRefreshPlayerAlliance(Alliance());
                     RefreshEvents();
                 }
             }
             ClearTeamUpRequests();
             if (allianceView) {
                 allianceView->OnLeaveAllianceCallback(reply ? reply->result : AllianceLeaveResultType::FailedError);
             }
         });
}

void GameClient::TryKickPlayerFromAlliance(std::string_view allianceGuid, std::string_view playerGuid) {
    Send(AWSRequestFactory::CreateKickPlayerRequest(allianceGuid, playerGuid), [this](WebRequestResult result,
                                                                                      HttpExchange& exchange) {
        const std::optional<AllianceKickResult> reply = Read<AllianceKickResult>(result, exchange);
        if (!reply) {
            Log::Error("Error kicking the player from the alliance");
            // The UI is told in every case, even without an open alliance view, because the dialog
            // that asked for the kick waits for this event.
            UIManager::BroadcastEventTo(UIRemotePlayerData, kOnAdminKickCallback,
                                        {Arg(static_cast<int>(AllianceKickResultType::FailedError))});
            return;
        }
        // The reply may come after the player has moved: a kick in "A" answered while the player
        // is in "B" must not put "A" back as the current alliance.
        if (reply->result == AllianceKickResultType::Success &&
            reply->updatedAlliance.guid == currentPlayerAlliance->guid) {
            OnRefreshPlayerAlliance(reply->updatedAlliance);
            RefreshEvents();
            if (allianceView) {
                allianceView->OnViewAllianceCallback(*currentPlayerAlliance);
            }
        }
        UIManager::BroadcastEventTo(UIRemotePlayerData, kOnAdminKickCallback, {Arg(static_cast<int>(reply->result))});
    });
}

// Works as the kick does, with one reply that carries the whole roster. The refresh also
// recomputes the player's own role, in case the promotion changed it.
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
                 if (allianceView) {
                     // The roster is shown before the result event goes out, so whoever handles
                     // that event finds the new roles in place.
                     allianceView->OnViewAllianceCallback(*currentPlayerAlliance);
                 }
             }
             UIManager::BroadcastEventTo(UIRemotePlayerData, kOnAdminPromoteCallback,
                                         {Arg(static_cast<int>(reply->result))});
         });
}

// One call for both decisions: approve is false to turn the applicant down. Either way the server
// sends back the roster after the decision.
void GameClient::TryApproveAllianceMember(std::string_view allianceGuid, std::string_view playerGuid, bool approve) {
    Send(AWSRequestFactory::CreateApprovePlayerJoinRequest(allianceGuid, playerGuid, approve),
         [this](WebRequestResult result, HttpExchange& exchange) {
             const std::optional<AllianceApproveResult> reply = Read<AllianceApproveResult>(result, exchange);
             // Here result() is the method that reads the server's text, and an unknown word is a
             // FailedError, which leaves the current alliance as it was.
             if (reply && reply->result() == AllianceApproveResultType::Success &&
                 reply->updatedAlliance.guid == currentPlayerAlliance->guid) {
                 OnRefreshPlayerAlliance(reply->updatedAlliance);
                 RefreshEvents();
             }
             if (allianceView) {
                 allianceView->OnPlayerApproveCallback(reply ? reply->result() : AllianceApproveResultType::FailedError,
                                                       reply ? reply->updatedAlliance : Alliance());
             }
         });
}

void GameClient::TryChangeAllianceType(std::string_view allianceGuid, AllianceType newType) {
    Send(AWSRequestFactory::CreateChangeAllianceTypeRequest(allianceGuid, newType),
         [this](WebRequestResult result, HttpExchange& exchange) {
             std::optional<AllianceChangeTypeResult> reply;
             if (IsGoodAllianceReply(result, exchange)) {
                 try {
                     reply = JsonUtilityCustom::DeserializeResponseAs<AllianceChangeTypeResult>(exchange);
                 } catch (const std::exception& error) {
                     Log::Error("Failed to deserialize alliance create json. {}", error.what());
                 }
             }
             if (reply && reply->result == AllianceChangeTypeResultType::Success) {
                 // Only the type is altered, in the object already held; the roster, the role and
                 // the chat are not affected, so no refresh is needed.
                 currentPlayerAlliance->type = reply->newType;
             }
             if (allianceView) {
                 allianceView->OnChangeAllianceTypeCallback(reply ? reply->result
                                                                  : AllianceChangeTypeResultType::FailedError);
             }
         });
}

void GameClient::TryChangeAlliancePurchaseType(std::string_view allianceGuid, AlliancePurchaseType newType) {
    Send(AWSRequestFactory::CreateAllianceChangePurchaseTypeRequest(allianceGuid, newType),
         [this](WebRequestResult result, HttpExchange& exchange) {
             const auto reply = Read<AllianceChangePurchaseTypeResult>(result, exchange);
             if (reply && reply->result == AllianceChangePurchaseTypeResultType::Success) {
                 currentPlayerAlliance->purchaseType = reply->newPurchaseType;
                 // The notice needs a text, an alliance whose channel can take it, and a
                 // connection; lacking any of these, the change still stands and just goes
                 // unannounced.
                 if (!reply->allianceMessage.empty() && !currentPlayerAlliance->guid.empty() && connected) {
                     PublishAllianceNotice(reply->allianceMessage, reply->fromPlayerName, reply->locReplacements);
                 }
             }
             if (allianceView) {
                 allianceView->OnChangeAlliancePurchaseTypeCallback(
                     reply ? reply->result : AllianceChangePurchaseTypeResultType::FailedError);
             }
         });
}

// Like a founding, this spends a price: the request is saved with the record before it is sent,
// and FinishAllianceUpgrade takes the outcome, perhaps in a later session.
void GameClient::TryUpgradeAlliance(std::string_view allianceGuid, int newMaxSize, int64_t price,
                                    bool priceInHeroPoints) {
    PlayerData& player = CurrentPlayer();
    const auto request = std::make_shared<AllianceUpgradeRequest>(allianceGuid, newMaxSize, price, priceInHeroPoints);
    player.AddRequiredRequest(request);
    // Unsaved (a tutorial that saves nothing yet), the price is no safer sent at once.
    OnceSaved(player, [this, request](bool) { AttemptSendRequest(request); });
}

// Ends an enlargement, successful, refused or unanswered. Since the request may have waited, the
// player can be in another alliance by now, hence the guid check before the size is touched.
void GameClient::FinishAllianceUpgrade(const AllianceUpgradeRequest& request, bool enlarged, int maxSize,
                                       bool answered) {
    const std::string& allianceGuid = request.alliance;
    // A refusal names the size that the server holds too, as another admin's enlargement made it.
    if (currentPlayerAlliance->guid == allianceGuid) {
        // The larger size wins, so a late reply never shrinks the alliance: 30 held and 25
        // answered stays 30, while 25 held and a refusal naming 30 becomes 30.
        currentPlayerAlliance->maxSize = std::max(currentPlayerAlliance->maxSize, maxSize);
    }
    if (answered && request.waited && allianceView) {
        allianceView->OnWaitingSpendAnswered();
    }
    // As with a founding, a refusal after a wait, or with no screen open, is kept to be told
    // later.
    if (answered && !enlarged && (request.waited || !allianceView)) {
        KeepUntoldRefusal(request.GivenBack());
    }
    // Unlike the founding, the view is called even when the refusal was kept above, so it can show
    // the size that the server holds.
    if (allianceView) {
        allianceView->OnUpgradeAllianceCallback(enlarged, allianceGuid, maxSize, answered);
    }
}

// True while a founding in the record is still without an answer, including one saved in an
// earlier session, so that a second price need not be spent on the same wish.
bool GameClient::WaitingAllianceFounding() const {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (!player) {
        return false;
    }
    for (const auto& [id, request] : player->GetRequestsToResend()) {
        if (dynamic_cast<const AllianceCreateRequest*>(request.get())) {
            return true;
        }
    }
    return false;
}

// The largest size asked for among the unanswered enlargements of this alliance, or 0 when there
// is none: with 25 and 30 waiting it gives 30. Requests for other alliances are passed over.
int GameClient::WaitingAllianceUpgrade(std::string_view allianceGuid) const {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    int size = 0;
    if (!player || allianceGuid.empty()) {
        return size;
    }
    for (const auto& [id, request] : player->GetRequestsToResend()) {
        if (const auto* upgrade = dynamic_cast<const AllianceUpgradeRequest*>(request.get());
            upgrade && upgrade->alliance == allianceGuid) {
            size = std::max(size, upgrade->maxSize);
        }
    }
    return size;
}

void GameClient::AlertAlliance(std::string_view leaderboardGuid) {
    Send(AWSRequestFactory::CreateLeaderboardAllianceAlertRequest(leaderboardGuid),
         [](WebRequestResult result, HttpExchange& exchange) {
             const std::optional<AllianceAlertResult> reply = Read<AllianceAlertResult>(result, exchange);
             if (reply) {
                 MissionReplies::Get().SetAlertAllianceCountdown(reply->leaderboardGuid, reply->buttonDisabledTillTime);
             }
             // Done whether or not the alert was accepted, so the map redraws with the countdown
             // as it now stands.
             if (GameStateData* state = GameStateData::GetInstance()) {
                 state->metagameMapForceRefresh = true;
             }
         });
}

void GameClient::RequestAllianceTeamUps() {
    Send(AWSRequestFactory::CreateRequestTeamUpRequest(), [this](WebRequestResult result, HttpExchange& exchange) {
        const std::optional<TeamUpRequestResult> reply = Read<TeamUpRequestResult>(result, exchange);
        if (reply) {
            // Only moves forward: a reply that comes late with an earlier time cannot make the
            // request available sooner. The time is taken from refusals too, as they also say when
            // to ask next.
            teamUpsAskableAt = std::max(teamUpsAskableAt, reply->nextRequestAt);
        }
        if (allianceView) {
            allianceView->OnRequestAllianceTeamUps(reply ? reply->error : TeamUpRequestError::Failed);
        }
        // The list goes to the missions replies on success alone; a refusal leaves the shown
        // requests untouched.
        if (reply && reply->error == TeamUpRequestError::None) {
            MissionReplies::Get().OnReceiveTeamUpRequests(reply->teamUpRequests);
        }
    });
}

// The recipient, the team-ups and the lent heroes travel in one request, so the record can never
// hold one of them without the others.
void GameClient::SendAllianceTeamUp(std::string_view recipientGuid, std::string_view recipientName,
                                    const std::vector<TeamUpDescription>& teamUps, std::vector<int64_t> heroes) {
    // The heroes lent are on patrol in the save with the donation before it goes: a kill once the server has taken it
    // never leaves them free to be lent again, and one before it sends it at the next start.
    PlayerData& player = CurrentPlayer();
    const auto request =
        std::make_shared<TeamUpDonationRequest>(recipientGuid, recipientName, teamUps, std::move(heroes));
    // The request enters the record before the save is asked for; the save is what makes the
    // donation outlive a kill.
    player.AddRequiredRequest(request);
    OnceSaved(player, [this, request](bool) { AttemptSendRequest(request); });
}

void GameClient::SearchForAlliancesByName(std::string_view text, bool excludeFull, bool excludePrivate) {
    Send(AWSRequestFactory::CreateSearchAlliancesRequest(text, excludeFull, excludePrivate),
         [this](WebRequestResult, HttpExchange& exchange) {
             // Read whatever the status: an error body that reads is listed like any other.
             const auto found = Parse<ClientUtil::AllianceSearchResult>(exchange);
             if (allianceView) {
                 // An unreadable reply gives an empty list, so the screen always leaves its
                 // search, unlike the random search below, which keeps the list it has.
                 allianceView->OnSearchForAllianceCallback(found ? found->searchResults
                                                                 : std::vector<ClientUtil::MinimalAlliance>());
             }
         });
}

// Fills the screen with suggestions that the player did not type a search for, so a failure is
// logged and the view is not called at all.
void GameClient::SearchForRandomAlliances() {
    Send(AWSRequestFactory::CreateSearchForRandomAlliancesRequest(), [this](WebRequestResult result,
                                                                            HttpExchange& exchange) {
        // The reply serves the view alone; if the screen closed in the meantime there is no need
        // to read it.
        if (!allianceView) {
            return;
        }
        if (!IsGoodAllianceReply(result, exchange)) {
            Log::Error("Search for random alliances failed with result={} status={}", EnumName(result),
                       exchange.StatusCode());
            return;
        }
        try {
            allianceView->OnSearchForAllianceCallback(
                JsonUtilityCustom::DeserializeResponseAs<ClientUtil::AllianceSearchResult>(exchange).searchResults);
        } catch (const std::exception&) {
            // The screen keeps the list that it has.
        }
    });
}

void GameClient::GetAllianceData(std::string_view allianceGuid) {
    // Nothing to ask the server for: the view is told of the failure at once, within this call.
    if (allianceGuid.empty()) {
        if (allianceView) {
            allianceView->OnViewAllianceFailedCallback(false);
        }
        return;
    }
    // The server's answer that there is no such alliance, one that its last member has left, is no fault: the view is
    // told that it is gone.
    AwsWebRequestPtr request = AWSRequestFactory::CreateGetAllianceInfoRequest(allianceGuid);
    // Tells the request layer that a 404 is an expected answer here. It has to be set before Send
    // submits the request.
    request->answeredStatuses = {kNoSuchAllianceStatus};
    // The guid is copied into a string, because the view passed in may no longer point to anything
    // when the reply arrives.
    Send(request, [this, guid = std::string(allianceGuid)](WebRequestResult result, HttpExchange& exchange) {
        lastRemotePlayerDataRequestTime = Clock::UtcNow();
        const std::optional<Alliance> alliance = Read<Alliance>(result, exchange);
        if (!allianceView) {
            return;
        }
        // An alliance that has no members is gone.
        if (exchange.StatusCode() == kNoSuchAllianceStatus || (alliance && alliance->members.empty())) {
            allianceView->OnViewedAllianceGone(guid);
        } else if (!alliance) {
            allianceView->OnViewAllianceFailedCallback(false);
        } else {
            allianceView->OnViewAllianceCallback(*alliance);
        }
    });
}

// Asks the server for the VIP reward without a purchase. It is resent on failure, so the reward is
// not lost to a bad connection, and the reply may bring a notice for the alliance's chat.
void GameClient::GrantAllianceVIPStreakRewardWithoutIAP(std::string_view itemId) {
    Send(
        AWSRequestFactory::CreateVIPRewardRequest(itemId),
        [this](WebRequestResult result, HttpExchange& exchange) {
            const std::optional<ReportPurchaseResult> reply = Read<ReportPurchaseResult>(result, exchange);
            const Ref<Chat> chat = Chat::Inst();
            // Each part guards the publishing: a reply with a text, an alliance to tell, and a
            // connected chat. The reward itself does not depend on them.
            if (reply && !reply->allianceMessage.empty() && !currentPlayerAlliance->guid.empty() && chat &&
                chat->connected) {
                PublishAllianceNotice(reply->allianceMessage, reply->fromPlayerName, reply->locReplacements);
            }
        },
        true);
}

// Builds a system notice in the player's current alliance and publishes it to that alliance's
// channel. Callers make sure first that the message and the alliance's guid are not empty.
void GameClient::PublishAllianceNotice(const std::string& message, const std::string& fromPlayerName,
                                       const std::map<std::string, std::string>& locReplacements) {
    const Ref<Chat> chat = Chat::Inst();
    if (!chat) {
        return;
    }
    ChatMessage notice;
    notice.SetMessage(message);
    notice.SetPlayerName(fromPlayerName);
    notice.SetAllianceName(currentPlayerAlliance->name);
    notice.allianceGuid = currentPlayerAlliance->guid;
    // Server time, not the device's clock, so that notices from different devices sort alike; it
    // is sent as text in whole Unix seconds.
    notice.timestamp = std::to_string(GetCurrentServerTime().ToUnixSeconds());
    notice.locReplacements = locReplacements;
    // Marks the message as a localisation token rather than plain text, to be filled in with the
    // replacements set above.
    notice.locToken = true;
    chat->PublishMessage(Chat::ConvertAllianceGuidToChannelID(currentPlayerAlliance->guid), notice);
}

void GameClient::GetLeaderboardAllianceMembers(std::string_view leaderboardGuid, std::string_view allianceGuid) {
    // Without an alliance there is no one to list, and the window is answered at once so that it
    // does not go on loading.
    if (allianceGuid.empty()) {
        OnGetLeaderboardAllianceMembers(false, LeaderboardPlayersResult());
        return;
    }
    Send(
        AWSRequestFactory::CreatePlayerScoresAllianceRequest(allianceGuid, leaderboardGuid),
        [this](WebRequestResult result, HttpExchange& exchange) {
            // A failed call, an unreadable body and an error while showing all end in the same
            // method with false, so the window hears of the end in each case.
            if (!IsGoodAllianceReply(result, exchange)) {
                OnGetLeaderboardAllianceMembers(false, LeaderboardPlayersResult());
                return;
            }
            const std::optional<LeaderboardPlayersResult> scores = Parse<LeaderboardPlayersResult>(exchange);
            if (!scores) {
                OnGetLeaderboardAllianceMembers(false, LeaderboardPlayersResult());
                return;
            }
            // Guards the showing and not the reading: the view's own code may throw on the scores,
            // and the exception must not pass into the request's callback.
            try {
                OnGetLeaderboardAllianceMembers(true, *scores);
            } catch (const std::exception& error) {
                // The window still leaves its loading state, with what was read.
                Log::Error("The alliance's scores cannot be shown: {}", error.what());
                OnGetLeaderboardAllianceMembers(false, *scores);
            }
        },
        true);
}

// The one way to the scores window, which may have closed before the reply; the result is then
// dropped.
void GameClient::OnGetLeaderboardAllianceMembers(bool ok, const LeaderboardPlayersResult& result) {
    if (allianceMemberScoresView) {
        allianceMemberScoresView->OnGetLeaderboardResults(ok, result);
    }
}

}  // namespace tsr
