// Results that must reach the server, the cloud copy of the record, and the calls of start-up.
#include <algorithm>
#include <climits>

#include "app/game_app.h"
#include "app/latches/startup_latches.h"
#include "app/ui/ui_manager.h"
#include "content/shared_keys.h"
#include "core/json/json_utility_custom.h"
#include "engine/base/build.h"
#include "engine/base/log.h"
#include "engine/reflect/enum.h"
#include "engine/routines/wait.h"
#include "net/application_controller.h"
#include "net/commerce_replies.h"
#include "net/game_client.h"
#include "net/pending_request.h"
#include "net/replies/versus_records.h"
#include "net/requests/aws_request_factory.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {
namespace {

// The pause asked for between two tries of the record's load, in milliseconds, so 7.5 seconds.
constexpr int kLoadResendDelayMS = 7500;
// How often a request of the record that got no answer is sent again within the session.
constexpr float kUnansweredResendSeconds = 15;

// Statuses that the request layer may send again: the request is neither done nor refused.
bool IsRetryableRefusal(int64_t status) {
    // In OnPendingRequestComplete these three keep the entry in the record, while another 4xx ends
    // it: a 429 is sent again, a 404 is taken as a final refusal.
    return status == 408 || status == 425 || status == 429;
}

// An unreadable body becomes an empty optional instead of an exception, so the callers can treat
// it like a missing answer.
std::optional<SaveResult> ReadSaveResult(const HttpExchange& exchange) {
    try {
        return JsonUtilityCustom::DeserializeResponseAs<SaveResult>(exchange);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// No answer, a server error, or a body that is no save reply.
bool ShouldResendLoadPlayerData(WebRequestResult result, const HttpExchange& exchange,
                                std::optional<SaveResult>& reply) {
    // The reply is assigned on every path, so a false return guarantees that it holds a value and
    // the caller may dereference it. A 404 with a readable body returns false and is handled as a
    // refusal; a 503 is not even parsed and returns true.
    reply =
        result == WebRequestResult::Success && exchange.StatusCode() < 500 ? ReadSaveResult(exchange) : std::nullopt;
    return !reply;
}

// Serves three kinds of answer: the loading call, the save of the record, and the body of a 409.
std::optional<ActivityResult> ReadActivityResult(const HttpExchange& exchange) {
    try {
        return JsonUtilityCustom::DeserializeResponseAs<ActivityResult>(exchange);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A status other than 200 and 206 (a partial answer is applied like a whole one), or a body that is no activity reply.
bool ShouldResendOnLoading(const HttpExchange& exchange, std::optional<ActivityResult>& reply) {
    const int64_t status = exchange.StatusCode();
    // As with the load, a false return means that the reply is filled. A 206 with a readable body
    // passes; a 204, or a 200 whose body cannot be read, asks for another try.
    reply = status == 200 || status == 206 ? ReadActivityResult(exchange) : std::nullopt;
    return !reply;
}

}  // namespace

// --- Pending requests.

void GameClient::CompletedPVEMission(std::string_view leaderboardGuid, std::string_view chapter,
                                     std::string_view missionId, int damage, int turns, int enemyMaxHealth,
                                     bool success) {
    const GameStateData* state = GameStateData::GetInstance();
    // The round is sent as -1 when there is no game state or no round was noted before the battle.
    const int round = state && state->preBattleScoreRound ? *state->preBattleScoreRound : -1;
    auto request = std::make_shared<PVECompletedMissionRequest>(
        leaderboardGuid, chapter, missionId, static_cast<uint32_t>(damage), static_cast<uint32_t>(turns),
        static_cast<uint32_t>(enemyMaxHealth), round, success);
    // The request enters the record before it is sent. The answer is matched by looking its id up
    // in the record, and an entry still there at the next load is sent again by
    // OnPlayerDataLoaded.
    CurrentPlayer().AddRequiredRequest(request);
    AttemptSendRequest(request);
}

void GameClient::SendPVPBattleResult(const PVPBattleResult& result) {
    auto request = std::make_shared<PVPBattleResultRequest>(result);
    CurrentPlayer().AddRequiredRequest(request);
    AttemptSendRequest(request);
}

void GameClient::AttemptSendRequest(const std::shared_ptr<PendingRequest>& pending) {
    SendRequest(pending, false);
}

// The one way out for pending requests, whether new, found in a loaded record, or repeated by the
// routine in KeepUnanswered. Only that routine passes quietly as true.
void GameClient::SendRequest(const std::shared_ptr<PendingRequest>& pending, bool quietly) {
    if (requestsInFlight.contains(pending->id)) {
        return;  // Its answer settles it.
    }
    // A request that may not go yet is treated like one without an answer, so the routine tries it
    // again later.
    if (!pending->CanSendNow()) {
        KeepUnanswered(*pending);
        return;
    }
    const AwsWebRequestPtr request = pending->GetAwsWebRequest();
    if (!request) {
        // Success here means that the entry is finished with, not that the server took it. Without
        // this the record would carry it from load to load.
        SendPendingRequestCallback(true, pending->id);  // It could never be sent.
        return;
    }
    request->resendOnFailure = pending->resendOnFailure;
    // Sent again on its own, it asks the player nothing: its screen says that it waits.
    request->shouldShowFullScreenRetryPopup =
        request->shouldShowFullScreenRetryPopup && !quietly && !pending->ShowsItsOwnWait();
    // The callback keeps the id and not the request, because another record may be loaded by the
    // time the answer comes. The request is then looked up in whichever record is loaded.
    request->callback = [this, id = pending->id](WebRequestResult result, HttpExchange& exchange) {
        return OnPendingRequestComplete(id, result, exchange);
    };
    // The id is noted before Submit, so a callback that ran at once would find it there to erase.
    // In the other order the id could stay behind and block every later send of this request.
    requestsInFlight.insert(pending->id);
    request->Submit();
}

// Keeps a request for another try in this session. One routine serves all waiting ids, and the
// entry in the record stays untouched, so a restart loses nothing that was saved.
void GameClient::KeepUnanswered(PendingRequest& pending) {
    // The insert reports true only for an id not yet in the set, so OnUnanswered is not called
    // again on each failed round.
    if (requestsToldUnanswered.insert(pending.id).second) {
        pending.OnUnanswered();
    }
    pending.waited = true;
    requestsToSendAgain.insert(pending.id);
    // If the routine already runs, adding the id above was enough: its loop reads the set again
    // after each wait.
    if (std::exchange(sendingAgain, true)) {
        return;
    }
    StartRoutine([this]() -> Routine {
        while (!requestsToSendAgain.empty()) {
            // The wait comes first, so a request that has just failed is not repeated at once.
            // With no record loaded, the ids stay in the set for the next round.
            co_await WaitRealSeconds(kUnansweredResendSeconds);
            PlayerData* player = PlayerDataLoader::LoadedPlayerData();
            if (!player) {
                continue;
            }
            // The set is emptied before the loop because SendRequest can call KeepUnanswered,
            // which inserts into the same set. An id that still cannot be sent lands in the fresh
            // set and gets its turn 15 seconds later.
            for (const std::string& id : std::exchange(requestsToSendAgain, {})) {
                // An id that the loaded record no longer holds is dropped here, since there is
                // nothing left to send.
                if (const std::shared_ptr<PendingRequest> request = player->GetRequestById(id)) {
                    SendRequest(request, true);
                }
            }
        }
        // Nothing is awaited between finding the set empty and clearing the flag, so no id can
        // slip in unserved. The next KeepUnanswered starts a new routine.
        sendingAgain = false;
    });
}

// Adds the lineage headers from the loaded record, and none at all without a record or a lineage.
// LoadPlayerData is given its lineage as an argument instead.
void GameClient::NameSaveLineage(AwsWebRequest& request) {
    const PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (!player || player->saveLineage.empty()) {
        return;
    }
    const SaveLineage lineage = player->GetSaveLineage();
    request.AddHeader("X-Halvix-Save-Lineage", lineage.id);
    request.AddHeader("X-Halvix-Save-Lineage-From", lineage.from);
    request.AddHeader("X-Halvix-Save-Lineage-From-Counter", std::to_string(lineage.fromCounter));
}

// Only a 409 whose body reads as an activity reply with remoteLogin set leads to the transition;
// another refusal passes without a word to the player.
void GameClient::TellIfPlayedElsewhere(const HttpExchange& exchange) {
    if (exchange.StatusCode() != 409) {
        return;
    }
    if (const std::optional<ActivityResult> refusal = ReadActivityResult(exchange); refusal && refusal->remoteLogin) {
        Log::Warning("Refused: the account is played on from another device's save.");
        UIManager::TriggerTransition("RemoteLogin");
    }
}

// Asks for a save, then looks once per frame until the record is neither queued nor being written,
// and hands over the outcome.
void GameClient::OnceSaved(PlayerData& player, std::function<void(bool saved)> then) {
    player.SaveToSaveGame(-1, true);
    StartRoutine([record = player.weak_from_this(), then = std::move(then)]() -> Routine {
        bool saving = false;
        bool saved = false;
        for (std::shared_ptr<PlayerData> player = record.lock(); player; player = record.lock()) {
            if (!player->queuedLocalSave && !player->isSaving) {
                // Success counts only if a save was seen queued or running in an earlier pass.
                // Otherwise lastLocalSaveSuccessful could still speak of an older save.
                saved = saving && player->lastLocalSaveSuccessful;
                break;
            }
            saving = true;
            co_await NextFrame();
        }
        then(saved);
    });
}

// A missing response counts as a server failure. Of the statuses, 500 to 599 ask for another try:
// 503 does, 499 does not.
bool GameClient::ShouldAttemptResendRequestOnServerFailure(const HttpExchange* exchange) {
    if (!exchange) {
        Log::Error("Response is null");
        return true;
    }
    return exchange->StatusCode() >= 500 && exchange->StatusCode() <= 599;
}

// Gives an empty string for everything but a 503, so storing the result also clears the message of
// an earlier outage once the server answers normally.
std::string GameClient::CheckRequestForDownTimeString(const HttpExchange* exchange) {
    if (!exchange || exchange->StatusCode() != 503) {
        return {};
    }
    return exchange->ReplyHeaders().Find("x-halvix-server-down-message").value_or("");
}

void GameClient::KeepUntoldRefusal(UntoldRefusal refusal) {
    if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
        player->KeepUntoldRefusal(std::move(refusal));
    }
}

// Takes the entry out of the record when it is settled, which covers handled, refused and
// unsendable requests alike. With success false the entry stays. The return value is the same
// either way.
HttpCallbackResult GameClient::SendPendingRequestCallback(bool success, const std::string& requestId) {
    if (PlayerData* player = PlayerDataLoader::LoadedPlayerData(); success && player) {
        player->MarkRequestCompleted(requestId);
    }
    return HttpCallbackResult::Success;
}

HttpCallbackResult GameClient::OnPendingRequestComplete(const std::string& requestId, WebRequestResult result,
                                                        HttpExchange& exchange) {
    // Done before any return, so that answers which lead to another try update the message too.
    if (GameApp* app = GameApp::Inst()) {
        app->serverDownMessage = CheckRequestForDownTimeString(&exchange);
    }
    if (result == WebRequestResult::Success &&
        (ShouldAttemptResendRequestOnServerFailure(&exchange) || IsRetryableRefusal(exchange.StatusCode()))) {
        // The id stays in requestsInFlight on this path, which keeps SendRequest from sending a
        // second copy while the request layer repeats this one.
        return HttpCallbackResult::NeedsResend;  // The entry stays, for the next load if need be.
    }
    // From here the exchange is over. The id must go before KeepUnanswered is relied on, as
    // SendRequest skips ids that are still in flight.
    requestsInFlight.erase(requestId);
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    // May be null, for instance when the record was replaced in the meantime, hence the checks
    // below.
    const std::shared_ptr<PendingRequest> pending = player ? player->GetRequestById(requestId) : nullptr;
    if (result != WebRequestResult::Success) {
        if (pending) {
            // The request layer got no answer, so the repeats pass to the slower routine. Success
            // is returned to end this exchange, not to claim delivery.
            KeepUnanswered(*pending);
        }
        return HttpCallbackResult::Success;
    }
    if (exchange.StatusCode() != 200) {
        // Refused for good: applying the body of a refusal could only mislead.
        if (pending) {
            // The request reacts to the refusal while its entry is still in the record; the entry
            // is removed just after.
            pending->OnRefused();
        }
        SendPendingRequestCallback(true, requestId);
        // A spend paid in a save that another device of the account has played on from: the price is given back, and
        // the device takes the account's copy before it spends more.
        TellIfPlayedElsewhere(exchange);
        return HttpCallbackResult::Success;
    }
    // Without a pending request handled is false, so nothing is marked and nothing is queued. With
    // one, an unread reply leaves the entry in place for another try.
    const bool handled = pending && pending->HandleResponse(result, exchange);
    SendPendingRequestCallback(handled, requestId);
    if (pending && !handled) {
        KeepUnanswered(*pending);  // A reply that it could not read.
    }
    if (PlayerDataLoader::LoadedPlayerData()) {
        UIManager::BroadcastEvent("KelmClientPendingRequestsComplete");
    }
    return HttpCallbackResult::Success;
}

// --- The cloud copy.

void GameClient::LoadPlayerData(std::string_view saveIdentifier, std::string_view /*playerID*/,
                                std::string_view lastSessionID, int64_t saveCounter, std::string_view playerGuid,
                                const SaveLineage& lineage) {
    const AwsWebRequestPtr request = AWSRequestFactory::CreateLoadPlayerDataRequest(
        saveCounter, std::string(lastSessionID), saveIdentifier, playerGuid);
    if (!lineage.id.empty()) {
        request->AddHeader("X-Halvix-Save-Lineage", lineage.id);
        request->AddHeader("X-Halvix-Save-Lineage-From", lineage.from);
        request->AddHeader("X-Halvix-Save-Lineage-From-Counter", std::to_string(lineage.fromCounter));
    }
    request->resendOnFailure = true;
    // In effect no limit on the tries, so the load keeps waiting for a server that is down or
    // answers with something unreadable.
    request->maxAttemptCount = INT_MAX;
    request->resendDelayMS = kLoadResendDelayMS;
    request->callback = {this, &GameClient::OnLoadPlayerData};
    request->Submit();
}

// Ends in another try, in the update dialog, or in CompletePlayerDataLoad, which lets the load go
// on with or without a cloud copy.
HttpCallbackResult GameClient::OnLoadPlayerData(WebRequestResult result, HttpExchange& exchange) {
    std::optional<SaveResult> reply;
    if (ShouldResendLoadPlayerData(result, exchange, reply)) {
        Log::Error("Resending ->{} {}", exchange.StatusCode(), EnumName(result));
        if (result != WebRequestResult::Success) {
            // The request has given up: without an answer the load goes on with the device's copy.
            CompletePlayerDataLoad(false, {}, {});
            return HttpCallbackResult::Success;
        }
        return HttpCallbackResult::NeedsResend;
    }
    if (exchange.StatusCode() != 200) {
        // A refusal with a readable body: the loader is told that nothing was loaded, yet the
        // reply and its links are still passed on.
        CompletePlayerDataLoad(false, *reply, reply->auth);
        return HttpCallbackResult::Success;
    }
    if (SharedKeys::AreAwaited()) {
        SharedKeys::Take(reply->keys);
    }
    if (reply->requiredVersionData.IsInitialized()) {
        if (GameApp* app = GameApp::Inst()) {
            app->HandleVersionCheckData(std::make_shared<KelmVersionRequestData>(reply->requiredVersionData));
        }
        // Returning here skips the loader, so a build older than the required one does not take in
        // the record from this answer.
        if (!reply->requiredVersionData.required.IsLessThanOrEqualToCurrentBuild()) {
            return HttpCallbackResult::Success;  // The update dialog takes over.
        }
    }
    // A default DateTime marks a time that is absent or could not be read; the server clock is
    // then left as it was.
    const bool appliedTime = reply->timeStamp != DateTime();
    if (appliedTime) {
        UpdateCurrentServerTime(reply->timeStamp.ToUniversalTime(), 0, 0, 0);
    } else {
        Log::Error("Failed to parse server time: {}", reply->timeStamp.ToIsoString());
    }
    bool loaded = true;
    // A negative counter means that there is no copy to load. A counter of -1 is passed on as 0
    // with loaded false, while a counter of 0 counts as loaded.
    if (reply->saveCounter < 0) {
        reply->saveCounter = 0;
        loaded = false;
    }
    CompletePlayerDataLoad(loaded, *reply, reply->auth);
    // This must follow both the clock update and the load, as it works on the loaded record and is
    // skipped when no server time was applied.
    if (PlayerData* player = PlayerDataLoader::LoadedPlayerData(); appliedTime && player) {
        if (player->UpdateSavedVIPStatus()) {
            player->SaveToSaveGame(-1, false);
        }
    }
    return HttpCallbackResult::Success;
}

// Shared end of all loads. After a load without an answer the result is empty, so its blank
// playerGuid leaves the stored e-mail address alone.
void GameClient::CompletePlayerDataLoad(bool loaded, const SaveResult& result,
                                        const std::vector<AuthConnectType>& auth) {
    if (PlayerDataLoader* loader = PlayerDataLoader::GetInstance()) {
        loader->OnLoadedCloudSave(loaded, result);
    }
    // The server's links stand: the options follow them, also where a link's answer was cut short by a kill, or the
    // address was unlinked from another device of the player.
    if (!result.playerGuid.empty()) {
        // Three cases: no e-mail link clears the stored address, a link with an address stores it,
        // and a link without one leaves the stored address as it is.
        if (std::ranges::count(auth, AuthConnectType::Email) == 0) {
            PlayerData::SetPlayerEmailLogin(result.playerGuid, "");
        } else if (!result.linkedEmail.empty()) {
            PlayerData::SetPlayerEmailLogin(result.playerGuid, result.linkedEmail);
        }
    }
    AuthLatch::ApplyPlayerDataLoadedFromServer(auth);
}

void GameClient::GameLoading() {
    // Asking now replaces any wait for an upload, so a later save answer does not start the
    // loading call a second time.
    loadingAwaitsUpload = playerDataLoadedAwaitsUpload = false;
    UIManager::SetCondition(MetagameMapBlockingCondition, true);
    blockOnMetagameMap = true;
    const AwsWebRequestPtr request = AWSRequestFactory::CreateOnLoadingRequest();
    request->resendOnFailure = true;
    // Each callback keeps its own number. If ask 1 is still out when GameLoadingAfterUpload raises
    // the counter to 2 and GameLoading to 3, the answer to ask 1 no longer matches and is ended
    // without being applied.
    const int ask = ++onLoadingAsks;
    request->callback = [this, ask](WebRequestResult result, HttpExchange& exchange) {
        // An answer that a later ask has overtaken is of a server that had not been filled from the record yet.
        return ask == onLoadingAsks ? OnActivityOnLoading(result, exchange) : HttpCallbackResult::Success;
    };
    request->Submit();
}

void GameClient::GameLoadingAfterUpload() {
    // Raising the counter without sending anything makes answers still on their way stale. The
    // call itself goes out from OnSavePlayerData once the upload is answered.
    ++onLoadingAsks;
    onLoadingComplete = false;
    deferredActivityResults.clear();
    UIManager::SetCondition(MetagameMapBlockingCondition, true);
    blockOnMetagameMap = true;
    loadingAwaitsUpload = true;
}

HttpCallbackResult GameClient::OnActivityOnLoading(WebRequestResult result, HttpExchange& exchange) {
    if (result != WebRequestResult::Success) {
        return HttpCallbackResult::Success;  // The request has given up.
    }
    std::optional<ActivityResult> reply;
    if (ShouldResendOnLoading(exchange, reply)) {
        return HttpCallbackResult::NeedsResend;
    }
    // The reply is applied in full before the map is released below, so the player does not enter
    // it with the old state.
    ChatInitializationLatch::ApplyPlayerGUID(reply->playerGuid);
    HandleActivityResult(*reply);
    UIManager::SetCondition(MetagameMapBlockingCondition, false);
    blockOnMetagameMap = false;
    onLoadingComplete = true;
    return HttpCallbackResult::Success;
}

void GameClient::OnPlayerDataLoaded() {
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (!player) {
        return;
    }
    // The call is only noted while an upload is awaited; OnSavePlayerData repeats it afterwards.
    if (loadingAwaitsUpload) {
        playerDataLoadedAwaitsUpload = true;
        return;
    }
    // In the order they arrived, so that the newest time and data win.
    std::vector<ActivityResult> deferred = std::exchange(deferredActivityResults, {});
    // The list was moved out first, so a result deferred again during this loop would go to a new
    // list and not disturb the iteration.
    for (const ActivityResult& result : deferred) {
        HandleActivityResult(result);
    }
    // The requests are copied out because sending can change the record: one that yields no web
    // request is marked completed at once, which would alter the collection being walked.
    std::vector<std::shared_ptr<PendingRequest>> pending;
    for (const auto& [id, request] : player->GetRequestsToResend()) {
        if (request) {
            pending.push_back(request);
        }
    }
    for (const std::shared_ptr<PendingRequest>& request : pending) {
        AttemptSendRequest(request);
    }
    const std::string playerGuid = player->GetPublicGUID();
    // Its path names the player, whom a load that the server did not answer may not know yet, and it carries the war
    // server's token, which a server of its own hands out with that answer: the war's windows ask again when they open.
    if (!playerGuid.empty() && !ApplicationController::GetCurrentClientSettings().AvAAuthToken().empty()) {
        GetAvAPlayerOperationData(playerGuid, nullptr);
    }
    if (!player->activeAVABattleId.empty()) {
        // The id is copied because the callback needs it later and ClearAvABattle may change the
        // field it came from.
        const std::string battleId = player->activeAVABattleId;
        InterruptAttack(playerGuid, battleId, [battleId](bool success, const std::string& message) {
            PlayerData* loaded = PlayerDataLoader::LoadedPlayerData();
            // A failure without a message keeps the battle in the record, so the next load tries
            // the interruption again.
            if (loaded && (success || !message.empty())) {
                loaded->ClearAvABattle(battleId);
            }
        });
    }
}

void GameClient::SavePlayerData(std::string_view saveIdentifier, Bytes data, int64_t saveCounter) {
    const AwsWebRequestPtr request =
        AWSRequestFactory::CreateSavePlayerDataRequest(saveIdentifier, saveCounter, std::move(data));
    // A failed save is normally just reported, as a later one can replace it. Only when the last
    // success is too long ago is the request itself repeated.
    request->resendOnFailure = timeSinceSuccessfulSaveInSeconds >= MaximumTimeBeforeRequiredCloudSaveInSeconds;
    request->callback = {this, &GameClient::OnSavePlayerData};
    request->Submit();
}

void GameClient::ReportCloudSaveFailed(bool remoteLogin) {
    UIManager::BroadcastEvent("CloudSaveFailed");
    CommerceReplies::Get().CloudSaveFailed(remoteLogin);
}

// Wraps the handling of the answer with the calls that waited for the upload. They also go ahead
// after a failed save, since TakeSaveAnswer returns Success then too.
HttpCallbackResult GameClient::OnSavePlayerData(WebRequestResult result, HttpExchange& exchange) {
    const HttpCallbackResult taken = TakeSaveAnswer(result, exchange);
    // The flag is cleared before OnPlayerDataLoaded runs; if it were still set, that method would
    // only note the call again and return.
    if (taken == HttpCallbackResult::Success && std::exchange(loadingAwaitsUpload, false)) {
        if (std::exchange(playerDataLoadedAwaitsUpload, false)) {
            OnPlayerDataLoaded();
        }
        GameLoading();
    }
    return taken;
}

HttpCallbackResult GameClient::TakeSaveAnswer(WebRequestResult result, HttpExchange& exchange) {
    if (result != WebRequestResult::Success || exchange.StatusCode() != 200) {
        Log::Error("Error saving player data. Result: {}, response: [{}] {}", EnumName(result), exchange.StatusCode(),
                   exchange.Error());
        ReportCloudSaveFailed(false);
        return HttpCallbackResult::Success;
    }
    timeSinceSuccessfulSaveInSeconds = 0;
    const std::optional<ActivityResult> reply = ReadActivityResult(exchange);
    if (!reply) {
        ReportCloudSaveFailed(false);
        return HttpCallbackResult::Success;
    }
    // One use per setting: the flag is cleared at once and the rest of a good reply is ignored, as
    // if the save had failed.
    if (cheatPretendNextSaveFailed) {
        cheatPretendNextSaveFailed = false;
        ReportCloudSaveFailed(false);
        return HttpCallbackResult::Success;
    }
    bool remoteLogin = reply->remoteLogin;
    if (cheatPretendNextSaveRemoteLogin) {
        cheatPretendNextSaveRemoteLogin = false;
        remoteLogin = true;
    }
    if (remoteLogin) {
        // The server has not stored the record, and takes none of its saves: another device has gone on with the
        // account. It saves nothing more, and the reload that the player is told of takes the account's copy.
        if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
            // Saving is stopped before anyone is told, so listeners to the failure cannot bring
            // about another save of this record.
            player->StopSavingForReboot();
        }
        ReportCloudSaveFailed(true);
        // The reply is const and the flag may come from the cheat alone, so a copy carries it into
        // HandleActivityResult.
        ActivityResult asRemoteLogin = *reply;
        asRemoteLogin.remoteLogin = true;
        HandleActivityResult(asRemoteLogin);
    } else if (reply->savedSaveCounter < 0) {
        Log::Error("Invalid save counter value ({}) in server response", reply->savedSaveCounter);
        ReportCloudSaveFailed(false);
    } else {
        // Zero is a valid counter here. With 41 in the reply, both the event and the commerce
        // replies learn that the save numbered 41 is stored.
        UIManager::BroadcastEvent("CloudSaveComplete", {reply->savedSaveCounter});
        CommerceReplies::Get().CloudSaveComplete(reply->savedSaveCounter, reply->savedPurchaseIds);
        HandleActivityResult(*reply);
    }
    return HttpCallbackResult::Success;
}

void GameClient::CheatFailNextSave(bool remoteLogin) {
    // Outside developer builds the method does nothing, so neither flag can be set through it.
    if constexpr (!kDeveloperBuild) {
        return;
    }
    (remoteLogin ? cheatPretendNextSaveRemoteLogin : cheatPretendNextSaveFailed) = true;
}

}  // namespace tsr
