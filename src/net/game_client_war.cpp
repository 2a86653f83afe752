// The calls of the alliance war, on the war server. One handler reads every reply; each call hands its caller the part
// of the record it asked for.
#include "alliance/war_map.h"
#include "app/ui/ui_manager.h"
#include "core/json/json_utility_custom.h"
#include "engine/base/log.h"
#include "engine/json/serializer.h"
#include "engine/text/encoding.h"
#include "net/alliance_screens.h"
#include "net/game_client.h"
#include "net/mission_replies.h"
#include "net/net_reports.h"
#include "net/pending_request.h"
#include "net/requests/aws_request_factory.h"
#include "net/requests/request_data.h"
#include "net/war/attack_bodies.h"
#include "net/war/operation_schedule.h"
#include "net/war/stamina_results.h"
#include "net/war/war_leaderboard.h"
#include "net/war/war_results.h"
#include "save/current_player.h"
#include "save/player_data.h"

namespace tsr {
namespace {

// The war's map window, and its method that shows the reward phase's panel again.
constexpr char kAVAMaps[] = "AVAMaps";
// Sent by name through UIManager::BroadcastEventTo once a chosen blessing has been stored, so both
// strings must match the window and the method exactly; the compiler can't check them.
constexpr char kUpdateBlessingRewardDisplay[] = "UpdateBlessingRewardDisplay";

// What the callback gets of a record's data: nothing when it is empty.
template <class T>
const T* Present(const std::optional<T>& value) {
    // The pointer leads into the argument, here and in the overloads below, so the value passed in
    // has to outlive its use. The adapters keep it in a local until the callback has returned.
    return value ? &*value : nullptr;
}
template <class T>
const std::vector<T>* Present(const std::vector<T>& value) {
    // An empty list and no list look the same to the callback: both arrive as a null pointer, even
    // when the call worked.
    return value.empty() ? nullptr : &value;
}
// Not a template, so overload resolution prefers it to the catch-all below; without it an empty
// string would arrive as a pointer to an empty string and not as null.
inline const std::string* Present(const std::string& value) {
    return value.empty() ? nullptr : &value;
}
template <class T>
const T* Present(const std::shared_ptr<T>& value) {
    // Null when the pointer holds nothing. The callback gets the object itself and not the
    // shared_ptr, so it can't extend the object's life.
    return value.get();
}
// The catch-all for plain structs, which never gives null. The overloads for optional, vector and
// shared_ptr are more specialised and win wherever they fit.
template <class T>
const T* Present(const T& value) {
    return &value;
}

// The body of a refusal (a 4xx status) as the reply record, when it reads as one. A server error's body is not the
// war's answer, and one that does not read is no reason to log twice.
template <class Record>
std::optional<Record> RefusalRecord(const HttpExchange& exchange) {
    // A 409 goes on to be read; a 503, or a 204 that AvARequestCallback also counts as a failure,
    // yields nothing.
    if (exchange.StatusCode() < 400 || exchange.StatusCode() > 499) {
        return std::nullopt;
    }
    try {
        Record record = JsonUtilityCustom::Deserialize<Record>(exchange);
        // Set by hand, so that a body that claims success, or leaves the field at a default, can't
        // contradict the status. WholeRecord hands the record on entire, and its callers can look
        // at this field.
        record.success = false;
        return record;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The one reading of a war reply: `deliver` gets whether it worked, the record when one was read, and the status. A
// refusal keeps its record, so that the caller can give the player the server's reason.
template <class Record>
WebRequestCallback AvARequestCallback(std::string name, std::function<void(bool, const Record*, int64_t)> deliver) {
    // The name and the function are moved into the closure because the reply comes after the call
    // that asked has returned. The record handed to `deliver` is a local of this closure: whoever
    // wants it later has to copy it.
    return [name = std::move(name), deliver = std::move(deliver)](WebRequestResult result, HttpExchange& exchange) {
        const int64_t status = exchange.StatusCode();
        // Only a plain 200 counts as an answer. The refusal's body is looked at only when the
        // transport itself succeeded, since otherwise there is no reply to read.
        if (result != WebRequestResult::Success || status != 200) {
            Log::Error("Error in {} request: {}", name, status);
            const std::optional<Record> refusal =
                result == WebRequestResult::Success ? RefusalRecord<Record>(exchange) : std::nullopt;
            deliver(false, refusal ? &*refusal : nullptr, status);
            return HttpCallbackResult::Success;
        }
        // Declared outside the try so that it outlives it, which needs a record type that can be
        // default-constructed. Only the reading is guarded: an exception from `deliver` is not
        // taken for a bad reply.
        Record record;
        try {
            record = JsonUtilityCustom::Deserialize<Record>(exchange);
        } catch (const std::exception& error) {
            Log::Error("Exception thrown on deserialising {} response: {}", name, error.what());
            deliver(false, nullptr, status);
            return HttpCallbackResult::Success;
        }
        // This only logs and then falls through. A 200 whose record says it failed is delivered as
        // false with the record and status 200, so the server's message still reaches the caller.
        if (!record.success) {
            Log::Error("Error in {} response: {}", name, record.message.empty() ? "No data" : record.message);
        }
        deliver(record.success, &record, status);
        return HttpCallbackResult::Success;
    };
}

// The adapters: each hands on the part of the reply that its caller takes.
template <class Record, class Data>
std::function<void(bool, const Record*, int64_t)> WithMessage(GameClient::AvACallback<Data> callback) {
    // Three outcomes reach the callback: no record gives false, null and an empty message; a
    // refusal gives false, null and the server's message; a success gives true, the data and the
    // message. An empty callback is allowed and ends the matter here.
    return [callback](bool ok, const Record* record, int64_t) {
        if (!callback) {
            return;
        }
        if (!record) {
            callback(false, nullptr, {});
            return;
        }
        // The local keeps what data() returned alive while the callback runs, as Present only
        // points into it. The callback must copy what it wants to keep. Success with empty data
        // still gives true with a null pointer, so callers have to test both.
        const auto data = record->data();
        callback(ok, ok ? Present(data) : nullptr, record->message);
    };
}

// Works as WithMessage does and adds the HTTP status, which is passed on even when no record could
// be read. A caller can thus tell a 404 from a 500 where the message is empty in both cases.
template <class Record, class Data>
std::function<void(bool, const Record*, int64_t)> WithStatus(GameClient::AvAStatusCallback<Data> callback) {
    return [callback](bool ok, const Record* record, int64_t status) {
        if (!callback) {
            return;
        }
        if (!record) {
            callback(false, nullptr, {}, status);
            return;
        }
        const auto data = record->data();
        callback(ok, ok ? Present(data) : nullptr, record->message, status);
    };
}

// For callers that take neither message nor status: a refusal's reason is dropped here and is
// found only in the log, if the reply had one. True can still come with a null pointer when the
// data is empty.
template <class Record, class Data>
std::function<void(bool, const Record*, int64_t)> DataOnly(Delegate<void(bool, const Data*)> callback) {
    return [callback](bool ok, const Record* record, int64_t) {
        if (!callback) {
            return;
        }
        if (!record || !ok) {
            callback(false, nullptr);
            return;
        }
        const auto data = record->data();
        callback(true, Present(data));
    };
}

// Unlike the other adapters, this one gives the record on failure too. It is null only when
// nothing could be read, so a non-null pointer doesn't mean that the call worked; `ok` does.
template <class Record>
std::function<void(bool, const Record*, int64_t)> WholeRecord(Delegate<void(bool, const Record*)> callback) {
    return [callback](bool ok, const Record* record, int64_t) {
        if (callback) {
            callback(ok, record);
        }
    };
}

// The empty string stands both for a reply that could not be read and for a record without a
// message.
std::function<void(bool, const AvARequestResult*, int64_t)> MessageOnly(GameClient::AvAMessageCallback callback) {
    return [callback](bool ok, const AvARequestResult* record, int64_t) {
        if (callback) {
            callback(ok, record ? record->message : std::string());
        }
    };
}

// Differs from Post in the flag after the callback, which is false here and true there, and in
// having no body and no retry popup. The record type can't be deduced from a lambda passed as
// `deliver`, so callers name it.
template <class Record>
void Get(std::string name, const std::string& path, std::string_view operationId,
         std::function<void(bool, const Record*, int64_t)> deliver) {
    AWSRequestFactory::MakeAvARequest(
        path, operationId, AvARequestCallback<Record>(std::move(name), std::move(deliver)), false, nullptr, false);
}

// A null body is passed as a null pointer and not wrapped, which is how calls that put everything
// into the path send none. The body is wrapped before this returns, so callers may pass a
// temporary. The retry popup is off unless asked for.
template <class Record>
void Post(std::string name, const std::string& path, std::string_view operationId, const Json& body,
          std::function<void(bool, const Record*, int64_t)> deliver, bool showFullScreenRetryPopup = false) {
    AWSRequestFactory::MakeAvARequest(
        path, operationId, AvARequestCallback<Record>(std::move(name), std::move(deliver)), true,
        body.IsNull() ? nullptr : std::make_shared<AwsJsonData>(body), showFullScreenRetryPopup);
}

// Ids go into paths: each segment is encoded once.
std::string Seg(std::string_view text) {
    // Encoding is not repeatable: a space becomes %20, and a second pass would make that %2520.
    // Callers therefore pass raw ids and add the slashes themselves, outside this call.
    return PercentEncode(text);
}

// The opt-in state that a change left, also when the alliance already stood so.
std::function<void(bool, const ChangeOptInResult*, int64_t)> OptInChange(
    Delegate<void(bool, const ChangeOptInResult*, int64_t)> callback, std::string_view alreadyMessage, bool optIn) {
    // The message is copied into a string because the view's text need not last until the reply.
    // `optIn` is the direction asked for, and it alone picks which report is made below.
    return [callback, alreadyMessage = std::string(alreadyMessage), optIn](bool ok, const ChangeOptInResult* record,
                                                                           int64_t status) {
        // An alliance that already stood so is refused by the server, with `ok` false and this
        // exact message. That still tells the state for certain, so it is stored like a change.
        // Any other failure leaves the stored state as it was.
        if (record && (ok || record->message == alreadyMessage)) {
            // Stored before the reports, the notifications and the callback, so that whatever they
            // read from MissionReplies is already the new state.
            MissionReplies::Get().SetAllianceVsAllianceOptInState(record->optInState);
            optIn ? NetReports::Get().OnAvAOptIn() : NetReports::Get().OnAvAOptOut();
            NetReports::Get().TryScheduleAvANotifications();
        }
        // Outside the test above, so that the caller hears of every outcome. For an alliance that
        // already stood so, it still gets `ok` as false and has to look at the message itself.
        if (callback) {
            callback(ok, record, status);
        }
    };
}

}  // namespace

// The default operation's id, or the global one when the default is empty.
std::string GameClient::GetAvAOperationName() {
    const std::string id = DEFAULT_AVA_OPERATION_ID;
    return id.empty() ? GLOBAL_AVA_OPERATION_ID : id;
}

// Asks whether the player's alliance takes part, and stores the answer before the caller gets it.
// No operation id goes with the request.
void GameClient::GetAvAIsAllianceOptedIn(std::string_view playerGuid, AvACallback<OptInState> callback) {
    const auto hand = WithMessage<IsOptedInResult, OptInState>(callback);
    Get<IsOptedInResult>("GetAvAIsAllianceOptedIn", "alliances/is_opted_in/" + Seg(playerGuid) + "/", {},
                         [hand](bool ok, const IsOptedInResult* record, int64_t status) {
                             // A failure overwrites the stored state with Unknown, so an earlier
                             // answer doesn't survive a failed query. This differs from
                             // OptInChange, which keeps the old state when a change fails.
                             MissionReplies::Get().SetAllianceVsAllianceOptInState(ok && record ? record->optInState
                                                                                                : OptInState::Unknown);
                             hand(ok, record, status);
                         });
}

// The path names only the player, and there is no body. OptInChange does the storing and
// reporting; the callback gets the whole record and the status.
void GameClient::AvAOptIn(std::string_view playerGuid,
                          Delegate<void(bool, const ChangeOptInResult*, int64_t)> callback) {
    Post<ChangeOptInResult>("AvAOptIn", "alliances/opt_in/" + Seg(playerGuid) + "/", {}, nullptr,
                            OptInChange(callback, ChangeOptInResult::MESSAGE_ALREADY_OPTED_IN, true));
}

// The mirror of AvAOptIn: the "already opted out" message counts as done here, and the report made
// is the opt-out one.
void GameClient::AvAOptOut(std::string_view playerGuid,
                           Delegate<void(bool, const ChangeOptInResult*, int64_t)> callback) {
    Post<ChangeOptInResult>("AvAOptOut", "alliances/opt_out/" + Seg(playerGuid) + "/", {}, nullptr,
                            OptInChange(callback, ChangeOptInResult::MESSAGE_ALREADY_OPTED_OUT, false));
}

// The schedule is stored for the rest of the game before the caller sees it. The test is on the
// body and not on `ok`, so a refusal that carries a schedule is stored too, while the caller gets
// no data for it.
void GameClient::GetAvAPlayerOperationData(std::string_view playerGuid, AvAStatusCallback<OperationSchedule> callback,
                                           std::string_view operationId) {
    const auto hand = WithStatus<OperationResult, OperationSchedule>(callback);
    Get<OperationResult>("GetAvAPlayerOperationData", "schedule/get_player_operation/" + Seg(playerGuid) + "/",
                         operationId, [hand](bool ok, const OperationResult* record, int64_t status) {
                             if (record && record->body) {
                                 MissionReplies::Get().SetAllianceVsAllianceInfo(record->body);
                             }
                             hand(ok, record, status);
                         });
}

// The score comes with a message but no status, so a caller can't tell one failed status from
// another.
void GameClient::GetAvAAllianceScore(std::string_view playerGuid, AvACallback<ScoreResponseData> callback,
                                     std::string_view operationId) {
    Get<ScoreResult>("GetAvAAllianceScore", "score/get/" + Seg(playerGuid) + "/", operationId,
                     WithMessage<ScoreResult, ScoreResponseData>(callback));
}

// An empty domain id reaches the callback as a null pointer, also when the call worked.
void GameClient::GetAvADomainID(std::string_view playerGuid, AvAStatusCallback<std::string> callback,
                                std::string_view operationId) {
    Get<DomainIDResult>("GetAvADomainID", "operations/domain/" + Seg(playerGuid) + "/", operationId,
                        WithStatus<DomainIDResult, std::string>(callback));
}

// The word "all" takes the place in the path where GetAvAFront puts a number. No fronts gives a
// null pointer and not an empty list.
void GameClient::GetAllAvAFronts(std::string_view playerGuid, AvAStatusCallback<std::vector<FrontData>> callback,
                                 std::string_view operationId) {
    Get<AllFrontsResult>("GetAllAvAFronts", "operations/fronts/get/" + Seg(playerGuid) + "/all/", operationId,
                         WithStatus<AllFrontsResult, std::vector<FrontData>>(callback));
}

// Front 2 makes the path operations/fronts/get/<player>/2/. The number needs no encoding; only the
// player's id goes through Seg.
void GameClient::GetAvAFront(std::string_view playerGuid, int front, AvAStatusCallback<FrontData> callback,
                             std::string_view operationId) {
    Get<FrontResult>("GetAvAFront", fmt::format("operations/fronts/get/{}/{}/", Seg(playerGuid), front), operationId,
                     WithStatus<FrontResult, FrontData>(callback));
}

// Uses DataOnly, so a caller that needs the reason for a refusal won't find it here;
// GetObjectiveForFront does pass the message on.
void GameClient::GetAllObjectivesForFront(std::string_view playerGuid, int front,
                                          Delegate<void(bool, const ObjectivesCollection*)> callback,
                                          std::string_view operationId) {
    Get<AllObjectivesResult>("GetAllObjectivesForFront",
                             fmt::format("operations/objectives/get/{}/{}/all/", Seg(playerGuid), front), operationId,
                             DataOnly<AllObjectivesResult, ObjectivesCollection>(callback));
}

// Front comes before objective in the path, as in all the objective calls below that name both.
// Both are ints, so swapped arguments compile and ask for another objective.
void GameClient::GetObjectiveForFront(std::string_view playerGuid, int front, int objective,
                                      AvACallback<ObjectiveData> callback, std::string_view operationId) {
    Get<ObjectiveResult>("GetObjectiveForFront",
                         fmt::format("operations/objectives/get/{}/{}/{}/", Seg(playerGuid), front, objective),
                         operationId, WithMessage<ObjectiveResult, ObjectiveData>(callback));
}

// Puts a defender on an objective. `debug` changes only the form that is sent, not the path. The
// reply is reduced to a message, so the caller learns that it worked but gets no new state of the
// objective.
void GameClient::AssignCharacterToObjective(std::string_view playerGuid, int front, int objective,
                                            AvAMessageCallback callback, const ObjectiveAssignedCharacterData& defender,
                                            std::string_view operationId, bool debug) {
    Post<AvARequestResult>("AssignCharacterToObjective",
                           fmt::format("operations/objectives/post/{}/{}/{}/", Seg(playerGuid), front, objective),
                           operationId, debug ? defender.debugAssignFormData() : defender.formData(),
                           MessageOnly(callback));
}

// Places a defender for a price in hero points. It doesn't go through Post: the request is first
// added to the player's required requests and sent only once the save has been dealt with. The
// answer comes through onAnswer and not through AvARequestCallback.
void GameClient::PlaceDefenderWithResolve(std::string_view playerGuid, int front, int objective,
                                          const ObjectiveAssignedCharacterData& defender, int64_t heroPoints,
                                          std::function<void(ResolvePlacementAnswer, const std::string&)> callback,
                                          std::string_view operationId) {
    // The operation id is made part of the path because the request takes no separate one. Front
    // 1, objective 4 and operation "op7" give operations/objectives/post/<player>/1/4/op7/; an
    // empty id adds nothing, which avoids a double slash.
    const std::string path = fmt::format("operations/objectives/post/{}/{}/{}/", Seg(playerGuid), front, objective) +
                             (operationId.empty() ? "" : Seg(operationId) + "/");
    PlayerData& player = CurrentPlayer();
    // The form is turned into text now, so later changes to `defender` don't reach the request. It
    // is shared because the player's list and the waiting send both hold it.
    const auto request = std::make_shared<ResolvePurchaseRequest>(path, defender.formData().Dump(), heroPoints);
    request->onAnswer = std::move(callback);
    // Added before OnceSaved, so that the player data being saved already holds the request. The
    // send ignores the save's result and goes ahead either way; it uses `this`, so the client has
    // to live until then.
    player.AddRequiredRequest(request);
    // Unsaved (a tutorial that saves nothing yet), the price is no safer sent at once.
    OnceSaved(player, [this, request](bool) { AttemptSendRequest(request); });
}

// Front and objective are in the path; the character, the slot and the choice about the purchased
// resolve are in the body. The flag is always sent, also when false.
void GameClient::RemoveCharacterFromObjective(std::string_view playerGuid, int front, int objective,
                                              std::string_view characterId, int slotId, AvAMessageCallback callback,
                                              std::string_view operationId, bool removePurchasedResolve) {
    Post<AvARequestResult>(
        "RemoveCharacterFromObjective",
        fmt::format("operations/objectives/remove/{}/{}/{}/", Seg(playerGuid), front, objective), operationId,
        Json::Object({{"id", characterId}, {"slot_id", slotId}, {"remove_purchased_resolve", removePurchasedResolve}}),
        MessageOnly(callback));
}

// Carries no attack body, only the target in the path, and gives back the combat state in the same
// record type as the two attack calls below.
void GameClient::TryAttackObjective(std::string_view playerGuid, int front, int objective,
                                    AvACallback<CombatState> callback, std::string_view operationId) {
    Post<ObjectiveAttackResults>(
        "TryAttackObjective",
        fmt::format("operations/objectives/try_attack/{}/{}/{}/", Seg(playerGuid), front, objective), operationId,
        nullptr, WithMessage<ObjectiveAttackResults, CombatState>(callback));
}

// Names the target in the path, with the body beside it. AttackObjective has only the player in
// its path.
void GameClient::AttackObjectiveOld(std::string_view playerGuid, int front, int objective,
                                    const AttackRequestBody& body, AvACallback<CombatState> callback,
                                    std::string_view operationId) {
    Post<ObjectiveAttackResults>(
        "AttackObjectiveOld", fmt::format("operations/objectives/attack/{}/{}/{}/", Seg(playerGuid), front, objective),
        operationId, ToJson(body), WithMessage<ObjectiveAttackResults, CombatState>(callback));
}

// Takes no front or objective, so the caller has to fill in the body completely; nothing here
// checks it. The body is converted before the call returns and needn't be kept.
void GameClient::AttackObjective(std::string_view playerGuid, const AttackRequestBody& body,
                                 AvACallback<CombatState> callback, std::string_view operationId) {
    Post<ObjectiveAttackResults>("AttackObjective", "operations/objectives/attack/" + Seg(playerGuid) + "/",
                                 operationId, ToJson(body), WithMessage<ObjectiveAttackResults, CombatState>(callback));
}

// The one call here that turns on the full-screen retry popup. Its record and its data are the
// same type, so the caller gets the whole response on success, but on a refusal just the message.
void GameClient::ResolveAttack(std::string_view playerGuid, const ResolveAttackRequestBody& body,
                               AvACallback<ResolveAttackResponse> callback, std::string_view operationId) {
    Post<ResolveAttackResponse>("ResolveAttack", "operations/objectives/resolve_attack/" + Seg(playerGuid) + "/",
                                operationId, ToJson(body),
                                WithMessage<ResolveAttackResponse, ResolveAttackResponse>(callback), true);
}

// The battle is named in the body under "id", the key that RemoveCharacterFromObjective uses for a
// character; the path holds only the player.
void GameClient::InterruptAttack(std::string_view playerGuid, std::string_view battleId, AvAMessageCallback callback,
                                 std::string_view operationId) {
    Post<AvARequestResult>("InterruptAttack", "operations/objectives/attack/interrupt/" + Seg(playerGuid) + "/",
                           operationId, Json::Object({{"id", battleId}}), MessageOnly(callback));
}

// Names no front or objective and sends no body: the request is for the player as a whole within
// the operation.
void GameClient::ClearReservations(std::string_view playerGuid, AvAMessageCallback callback,
                                   std::string_view operationId) {
    Post<AvARequestResult>("ClearReservations", "operations/objectives/clear_reservations/" + Seg(playerGuid) + "/",
                           operationId, nullptr, MessageOnly(callback));
}

// Caches the rank from the reply, then hands it on. The `false` marks it as the operation's board;
// GetAvAOffensiveLeaderboards passes true, and the two must not be swapped.
void GameClient::GetAvAOperationLeaderboards(std::string_view playerGuid, AvACallback<LeaderboardData> callback,
                                             std::string_view operationId) {
    const auto hand = WithMessage<LeaderboardResult, LeaderboardData>(callback);
    Get<LeaderboardResult>("GetAvAOperationLeaderboards", "leaderboards/operation/" + Seg(playerGuid) + "/",
                           operationId, [hand](bool ok, const LeaderboardResult* record, int64_t status) {
                               // Asks only that a leaderboard was read, not that `ok` is true. The
                               // offensive board below asks for both.
                               if (record && record->leaderboard) {
                                   MissionReplies::Get().CacheAllianceVsAllianceRank(record->leaderboard.get(), false);
                               }
                               hand(ok, record, status);
                           });
}

void GameClient::GetAvAOffensiveLeaderboards(std::string_view playerGuid, AvACallback<LeaderboardData> callback,
                                             std::string_view operationId) {
    const auto hand = WithMessage<LeaderboardResult, LeaderboardData>(callback);
    Get<LeaderboardResult>("GetAvAOffensiveLeaderboards", "leaderboards/offensive/" + Seg(playerGuid) + "/",
                           operationId, [hand](bool ok, const LeaderboardResult* record, int64_t status) {
                               // A failed reply leaves the cached rank and the widget alone. The
                               // rank is cached first, so that the widget's update comes after the
                               // new value is in place.
                               if (ok && record && record->leaderboard) {
                                   MissionReplies::Get().CacheAllianceVsAllianceRank(record->leaderboard.get(), true);
                                   MissionReplies::Get().UpdateLeaderboardWidget("", true);
                               }
                               hand(ok, record, status);
                           });
}

// The path names no player, so the rewards are asked for by operation alone.
void GameClient::GetAvARewards(Delegate<void(bool, const RewardsData*)> callback, std::string_view operationId) {
    Get<RewardsResult>("GetAvARewards", "rewards/view/", operationId, DataOnly<RewardsResult, RewardsData>(callback));
}

// The start time is a path segment without separators: 14:07:09 ends it as T140709, on the 24-hour
// clock. It holds only digits and the T, so it needs no encoding.
void GameClient::GetAvAActivityLogs(std::string_view playerGuid, DateTime from,
                                    AvACallback<std::vector<std::shared_ptr<OffensiveActivity>>> callback,
                                    std::string_view operationId) {
    Get<ActivityEventResult>(
        "GetAvAActivityLogs", "events/get/" + Seg(playerGuid) + "/" + from.ToString("yyyyMMddTHHmmss") + "/",
        operationId, WithMessage<ActivityEventResult, std::vector<std::shared_ptr<OffensiveActivity>>>(callback));
}

// Starts from a default-constructed DateTime, so no start has to be chosen, and passes the default
// operation id as it is, without the fallback of GetAvAOperationName.
void GameClient::GetAvAActivityLogs(std::string_view playerGuid,
                                    AvACallback<std::vector<std::shared_ptr<OffensiveActivity>>> callback) {
    GetAvAActivityLogs(playerGuid, DateTime(), callback, DEFAULT_AVA_OPERATION_ID);
}

// One request for every character, with "all" where GetCharactersRemainingStamina has the id. The
// caller gets the whole record, also for a refusal.
void GameClient::GetAllCharactersRemainingStamina(std::string_view playerGuid,
                                                  Delegate<void(bool, const CharacterStaminaMultipleResult*)> callback,
                                                  std::string_view operationId) {
    Get<CharacterStaminaMultipleResult>("GetAllCharactersRemainingStamina",
                                        "stamina/resolve/get/" + Seg(playerGuid) + "/all/", operationId,
                                        WholeRecord<CharacterStaminaMultipleResult>(callback));
}

// The character's id is encoded as a segment of its own; the slashes around it are added outside
// Seg.
void GameClient::GetCharactersRemainingStamina(std::string_view playerGuid, std::string_view characterId,
                                               Delegate<void(bool, const CharacterStaminaResult*)> callback,
                                               std::string_view operationId) {
    Get<CharacterStaminaResult>("GetCharactersRemainingStamina",
                                "stamina/resolve/get/" + Seg(playerGuid) + "/" + Seg(characterId) + "/", operationId,
                                WholeRecord<CharacterStaminaResult>(callback));
}

// The record is its own data here: the caller gets it on success, and null with the message and
// status on a refusal.
void GameClient::GetAvAPlayerMorale(std::string_view playerGuid, AvAStatusCallback<PlayerStaminaResult> callback,
                                    std::string_view operationId) {
    Get<PlayerStaminaResult>("GetAvAPlayerMorale", "stamina/morale/get/" + Seg(playerGuid) + "/", operationId,
                             WithStatus<PlayerStaminaResult, PlayerStaminaResult>(callback));
}

// The amount travels in the path and isn't checked here. The caller hears only whether it worked;
// a refusal's message goes no further than the log, if at all.
void GameClient::AddPlayerAttackStamina(std::string_view playerGuid, int amount, Delegate<void(bool)> callback,
                                        std::string_view operationId) {
    Post<AvARequestResult>("AddPlayerAttackStamina", fmt::format("stamina/morale/give/{}/{}/", Seg(playerGuid), amount),
                           operationId, nullptr, [callback](bool ok, const AvARequestResult*, int64_t) {
                               if (callback) {
                                   callback(ok);
                               }
                           });
}

// Like the rewards, asked for by operation and without a player.
void GameClient::GetCurrentAvABuff(AvACallback<CurrentBuffData> callback, std::string_view operationId) {
    Get<CurrentBuffResult>("GetCurrentAvABuff", "buffs/get/", operationId,
                           WithMessage<CurrentBuffResult, CurrentBuffData>(callback));
}

// On success the order is: store the options, answer the caller, then refresh the alliance screen.
// Both the caller and the screen can thus rely on the stored options being the new ones.
void GameClient::GetAvABuffOptions(std::string_view playerGuid, AvACallback<BuffSelectionResult> callback,
                                   std::string_view operationId) {
    const auto hand = WithMessage<BuffSelectionResult, BuffSelectionResult>(callback);
    Get<BuffSelectionResult>("GetAvABuffOptions", "buffs/selection/get/" + Seg(playerGuid) + "/", operationId,
                             [hand](bool ok, const BuffSelectionResult* record, int64_t status) {
                                 // A copy is stored because the record ends with the reply. On
                                 // failure the options stored earlier stay.
                                 if (ok && record) {
                                     MissionReplies::Get().SetAllianceVsAllianceBuffSelection(
                                         std::make_shared<BuffSelectionResult>(*record));
                                 }
                                 hand(ok, record, status);
                                 // Reached on failure too, so the screen hears of every reply. The
                                 // client is looked up now and not captured, as it or its view may
                                 // be gone when the reply comes.
                                 if (GameClient* client = GetInstance(); client && client->allianceView) {
                                     client->allianceView->OnRecievedAvADataCallback();
                                 }
                             });
}

// Sends the player's choice. The ids are copied into the closure because the views need not last
// until the reply, which repeats neither of them: what is stored is what was sent.
void GameClient::SelectAvABuffOption(std::string_view playerGuid, std::string_view buffId,
                                     std::string_view affiliationId, AvAMessageCallback callback,
                                     std::string_view operationId) {
    const auto hand = MessageOnly(callback);
    Post<AvARequestResult>("SelectAvABuffOption", "buffs/selection/post/" + Seg(playerGuid) + "/", operationId,
                           Json::Object({{"buff", buffId}, {"affiliation", affiliationId}}),
                           [hand, buff = std::string(buffId), affiliation = std::string(affiliationId)](
                               bool ok, const AvARequestResult* record, int64_t status) {
                               // The setter runs only when the server agreed, and its own result
                               // decides whether the displays are told. If it returns false,
                               // nothing is refreshed, but the caller still gets its answer.
                               if (ok && MissionReplies::Get().SetAllianceVsAllianceBuffSelection(buff, affiliation)) {
                                   // The war's reward panel and the alliance screen's button now offer a change.
                                   UIManager::BroadcastEventTo(kAVAMaps, kUpdateBlessingRewardDisplay);
                                   if (GameClient* client = GetInstance(); client && client->allianceView) {
                                       client->allianceView->OnRecievedAvADataCallback();
                                   }
                               }
                               // Last, so that the caller finds the choice stored and the displays
                               // already told; GetAvABuffOptions answers its caller before the
                               // screen.
                               hand(ok, record, status);
                           });
}

}  // namespace tsr
