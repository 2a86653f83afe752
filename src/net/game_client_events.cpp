// The calls of events, leaderboards, versus battles, rewards and the activity refresh.
#include "app/ui/ui_manager.h"
#include "content/records/notification_preferences.h"
#include "content/records/pvp_remote_battle_result.h"
#include "core/json/json_utility_custom.h"
#include "engine/base/build.h"
#include "engine/base/log.h"
#include "engine/reflect/enum.h"
#include "engine/routines/workers.h"
#include "engine/scene/clock.h"
#include "net/game_client.h"
#include "net/mission_replies.h"
#include "net/net_reports.h"
#include "net/pending_request.h"
#include "net/replies/leaderboard_replies.h"
#include "net/replies/versus_records.h"
#include "net/requests/aws_request_factory.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/local_player_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "save/player_events.h"

namespace tsr {
namespace {

// Sends the requests for events, leaderboards, versus battles, rewards and the refresh, and passes
// the replies on to the mission replies, the player record and the UI state. A typical method
// defines its reply handler, wraps it with Taking and gives it to Send together with the resend
// flag. Handlers run later than the call, so they look up the player and the game state afresh and
// allow for either being gone. Choosing or joining an event holds the map behind a blocking
// condition until the reply, whose ActivityResult is applied before the event is announced.
constexpr int64_t kNoSuchPlayerStatus = 404;
constexpr int64_t kNoSuchRunStatus = 404;

// Both the transport result and the status must be good. Only 200 counts: a 204, for example, is
// treated as a failure.
bool IsGoodEventReply(WebRequestResult result, const HttpExchange& exchange) {
    return result == WebRequestResult::Success && exchange.StatusCode() == 200;
}

// The reply as the record, or nothing when the exchange failed or the body does not read as one.
template <class Record>
std::optional<Record> GoodReply(WebRequestResult result, const HttpExchange& exchange) {
    if (!IsGoodEventReply(result, exchange)) {
        return std::nullopt;
    }
    try {
        return JsonUtilityCustom::DeserializeResponseAs<Record>(exchange);
    } catch (const std::exception&) {
        // An unreadable body gives the same empty answer as a failed exchange, without a log line,
        // so callers handle both in one branch.
        return std::nullopt;
    }
}

// The flag and the callback are set before Submit, so that both are in place by the time the
// request goes out.
void Send(const AwsWebRequestPtr& request, bool resendOnFailure, WebRequestCallback callback) {
    request->resendOnFailure = resendOnFailure;
    request->callback = std::move(callback);
    request->Submit();
}

// Answers every reply as taken: these calls never ask for another attempt.
template <class F>
WebRequestCallback Taking(F handle) {
    // The closure owns the handler, because the method that built it has returned by the time the
    // reply comes. It is mutable so that a handler with a non-const call operator can be wrapped
    // too.
    return [handle = std::move(handle)](WebRequestResult result, HttpExchange& exchange) mutable {
        handle(result, exchange);
        return HttpCallbackResult::Success;
    };
}

// Tells the scripts and the analytics that the player has entered the event.
void AnnounceEventStarted(const Leaderboard& leaderboard, const ActivityResult& result) {
    std::vector<Arg> chain;
    for (const std::string& chapter : MissionReplies::Get().GetLeaderboardChain(leaderboard.guid)) {
        chain.emplace_back(chapter);
    }
    UIManager::BroadcastEvent(
        "SCRIPT_OnEventStarted",
        {Arg(std::move(chain)), leaderboard.instanceType == LeaderboardInstanceType::AllianceOnly});
    // The league reported follows the kind of event: the versus league for a versus event, the
    // other one otherwise.
    NetReports::Get().OnEventStart(leaderboard, leaderboard.isPvp ? result.pvpLeague : result.pveLeague);
}

// Does not look at the status, so callers test the exchange with IsGoodEventReply first. An
// unreadable body is logged and given back as nothing, and the caller decides what the player
// sees.
std::optional<ActivityResult> ReadActivity(const HttpExchange& exchange) {
    try {
        return JsonUtilityCustom::DeserializeResponseAs<ActivityResult>(exchange);
    } catch (const std::exception& error) {
        Log::Error("The activity reply cannot be read: {}", error.what());
        return std::nullopt;
    }
}

// Points the map at the event named in the reply and announces it. With no game state nothing
// happens at all, not even the announcement; with no player, or an event that is unknown or not
// valid, only the forced refresh remains.
void ApplyChosenEvent(const ActivityResult& result, bool byServerClock, bool forceMapRefresh) {
    GameStateData* state = GameStateData::GetInstance();
    if (!state) {
        return;
    }
    const PlayerEvents* events = PlayerEvents::Find();
    if (PlayerDataLoader::LoadedPlayerData() && events) {
        const std::shared_ptr<Leaderboard> leaderboard =
            events->GetLeaderboardInfo(result.changedLeaderboardGuid, false);
        if (leaderboard && leaderboard->isValid) {
            const DateTime now = byServerClock ? GameClient::GetCurrentServerTime() : Clock::UtcNow();
            // Both ends are exclusive. For an event from 10:00 to 12:00, the map goes to its
            // chapter at 11:00 but not at exactly 10:00 or 12:00. The announcement below does not
            // depend on this window.
            if (leaderboard->startTime < now && now < leaderboard->endTime) {
                state->metagameMapGoToChapter = leaderboard->chapter;
            }
            AnnounceEventStarted(*leaderboard, result);
        }
    }
    // Kept outside the event lookup, so that a caller can have the map refreshed even when the
    // reply named no usable event.
    if (forceMapRefresh) {
        state->metagameMapForceRefresh = true;
    }
}

// Drops the queued versus missions of the changed event, but only when the reply brings battles to
// take their place; otherwise the old queue stays. Callers run this before HandleActivityResult,
// since clearing afterwards could remove what the same reply has just brought.
void ClearVersusQueues(const ActivityResult& result) {
    if (result.battles.empty()) {
        return;
    }
    MissionReplies::Get().ClearPVPMissionsForLeaderboard(result.changedLeaderboardGuid);
}

}  // namespace

// --- Leaderboards.

void GameClient::GetLeaderboardPlayers(std::string_view guid, int offset, int count) {
    const auto OnGetLeaderboardPlayers = [](WebRequestResult result, HttpExchange& exchange) {
        const auto page = GoodReply<LeaderboardPlayersResult>(result, exchange);
        // A failure is passed on as false with an empty page, so that whoever waits for the scores
        // hears of it as well.
        MissionReplies::Get().OnReceivedLeaderboardScores(page.has_value(), page.value_or(LeaderboardPlayersResult()));
    };
    Send(AWSRequestFactory::CreateLeaderboardPlayersRequest(guid, offset, count), true,
         Taking(OnGetLeaderboardPlayers));
}

// Takes no offset, only a count. The answer reaches the same receiver as a page asked for by
// offset, so the receiver cannot tell the two calls apart by the record type.
void GameClient::GetLeaderboardNeighbors(std::string_view guid, int count) {
    const auto OnGetLeaderboardNeighbors = [](WebRequestResult result, HttpExchange& exchange) {
        const auto page = GoodReply<LeaderboardPlayersResult>(result, exchange);
        MissionReplies::Get().OnReceivedLeaderboardScores(page.has_value(), page.value_or(LeaderboardPlayersResult()));
    };
    Send(AWSRequestFactory::CreateLeaderboardNeighborsRequest(guid, count), true, Taking(OnGetLeaderboardNeighbors));
}

void GameClient::GetLeaderboardAlliances(std::string_view guid, int offset, int count) {
    const auto OnGetLeaderboardAlliances = [](WebRequestResult result, HttpExchange& exchange) {
        const auto page = GoodReply<LeaderboardAlliancesResult>(result, exchange);
        // The alliance record goes to the receiver of the same name as the player pages; only the
        // type of the record differs.
        MissionReplies::Get().OnReceivedLeaderboardScores(page.has_value(),
                                                          page.value_or(LeaderboardAlliancesResult()));
    };
    Send(AWSRequestFactory::CreateLeaderboardAlliancesRequest(guid, offset, count), true,
         Taking(OnGetLeaderboardAlliances));
}

void GameClient::GetLeaderboardAlliancesNeighbors(std::string_view guid, int count) {
    const auto OnGetLeaderboardAlliancesNeighbors = [](WebRequestResult result, HttpExchange& exchange) {
        const auto page = GoodReply<LeaderboardAlliancesResult>(result, exchange);
        MissionReplies::Get().OnReceivedLeaderboardScores(page.has_value(),
                                                          page.value_or(LeaderboardAlliancesResult()));
    };
    Send(AWSRequestFactory::CreateGetLeaderboardAlliancesNeighborsRequest(guid, count), true,
         Taking(OnGetLeaderboardAlliancesNeighbors));
}

void GameClient::GetLeaderboardTotalScore(std::string_view guid) {
    const auto OnGetLeaderboardTotalScore = [](WebRequestResult result, HttpExchange& exchange) {
        const auto total = GoodReply<LeaderboardTotalScore>(result, exchange);
        // As with the pages, a failed call is answered with false and a blank total, which must
        // not be read as a score of zero.
        MissionReplies::Get().OnReceivedLeaderboardTotalScore(total.has_value(),
                                                              total.value_or(LeaderboardTotalScore()));
    };
    Send(AWSRequestFactory::CreateLeaderboardTotalScoreRequest(guid), true, Taking(OnGetLeaderboardTotalScore));
}

void GameClient::GetLeaderboardRank(std::string_view guid) {
    // The name is copied into the handler, because the view passed in may no longer be valid when
    // the reply arrives.
    const auto OnGetLeaderboardRank = [guid = std::string(guid)](WebRequestResult result, HttpExchange& exchange) {
        const auto ranks = GoodReply<CurrentPlayerRanksResult>(result, exchange);
        MissionReplies& missions = MissionReplies::Get();
        if (!ranks) {
            missions.OnGetLeaderboardRank(false, guid, LeaderboardPlayer());
            return;
        }
        // The reply may carry ranks of other events than the one asked for, and each is delivered
        // under its own name. Asked for A and given ranks for B and C, this delivers B and C as
        // found and then A as not found.
        bool ranked = false;
        for (const LeaderboardPlayer& rank : ranks->playerRanks) {
            ranked = ranked || rank.leaderboardGuid == guid;
            missions.OnGetLeaderboardRank(true, rank.leaderboardGuid, rank);
        }
        // A player not yet on the board has no line: whoever waits for the answer still hears it.
        if (!ranked) {
            missions.OnGetLeaderboardRank(false, guid, LeaderboardPlayer());
        }
        // Done after the ranks are delivered and with a default mission score, and only when the
        // reply could be read.
        missions.UpdateSinglePlayerScoreVisFlagsAndTargets(CompleteMissionScore());
    };
    Send(AWSRequestFactory::CreateLeaderboardSelfRequest(guid), true, Taking(OnGetLeaderboardRank));
}

void GameClient::GetExpiredLeaderboardByGuid(std::string_view guid) {
    const auto OnGetExpiredLeaderboardByGuid = [guid = std::string(guid)](WebRequestResult result,
                                                                          HttpExchange& exchange) {
        const auto whole = GoodReply<LeaderboardByGuidResult>(result, exchange);
        if (!whole) {
            // A failed exchange or an unreadable body marks the event as reported in the player
            // record, so failure here has a lasting effect and is not just a missing answer.
            if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
                player->MarkEventReported(guid);
            }
        } else {
            MissionReplies::Get().OnReceiveLeaderboardByGuidResult(*whole);
        }
    };
    Send(AWSRequestFactory::CreateLeaderboardGetRequest(guid), true, Taking(OnGetExpiredLeaderboardByGuid));
}

// Sends the same request as GetLeaderboardRank but hands the ranks to the receiver for expired
// events. Unlike that method, it does not answer for an event missing from the ranks.
void GameClient::GetExpiredLeaderboardRank(std::string_view guid) {
    const auto OnGetExpiredLeaderboardRank = [guid = std::string(guid)](WebRequestResult result,
                                                                        HttpExchange& exchange) {
        const auto ranks = GoodReply<CurrentPlayerRanksResult>(result, exchange);
        if (!ranks) {
            if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
                // Failure marks the event as reported, in the same way as when the expired event
                // itself cannot be fetched.
                player->MarkEventReported(guid);
            }
            return;
        }
        for (const LeaderboardPlayer& rank : ranks->playerRanks) {
            MissionReplies::Get().OnGetExpiredLeaderboardRank(rank.leaderboardGuid, rank);
        }
    };
    Send(AWSRequestFactory::CreateLeaderboardSelfRequest(guid), true, Taking(OnGetExpiredLeaderboardRank));
}

void GameClient::GetFullLeaderboards(const std::vector<std::string>& guids) {
    // OnActivityResult returns its own callback result, so it is passed directly and not through
    // Taking.
    Send(AWSRequestFactory::CreateLeaderboardBatchRequest(guids), true, {this, &GameClient::OnActivityResult});
}

void GameClient::ChooseLeaderboardTier(std::string_view guid, int tier) {
    UIManager::SetCondition(MetagameMapBlockingCondition, true);
    const auto OnChooseLeaderboardTier = [this](WebRequestResult result, HttpExchange& exchange) {
        // Lifted before any test of the reply, so that no early return can leave the map blocked.
        UIManager::SetCondition(MetagameMapBlockingCondition, false);
        if (!IsGoodEventReply(result, exchange)) {
            return;
        }
        const std::optional<ActivityResult> reply = ReadActivity(exchange);
        if (reply) {
            ClearVersusQueues(*reply);
            HandleActivityResult(*reply);
        }
        // Runs for an unreadable body too, with a default result: the forced refresh still takes
        // place, so the map is redrawn after the server has accepted the choice.
        ApplyChosenEvent(reply.value_or(ActivityResult()), false, true);
    };
    // Not resent on failure: the handler releases the map and the player can choose again.
    Send(AWSRequestFactory::CreateLeaderboardChoseTierRequest(guid, tier), false, Taking(OnChooseLeaderboardTier));
}

// Differs from ChooseLeaderboardTier in three ways: a failed or unreadable reply triggers a
// transition for the UI, the event window is judged by the server's clock, and the map is not
// forced to refresh.
void GameClient::ChooseLeaderboardOffset(std::string_view guid, std::string_view offsetGuid, int tier,
                                         int difficultyAdjustRating) {
    UIManager::SetCondition(MetagameMapBlockingCondition, true);
    const auto OnChooseLeaderboardOffset = [this](WebRequestResult result, HttpExchange& exchange) {
        UIManager::SetCondition(MetagameMapBlockingCondition, false);
        const std::optional<ActivityResult> reply =
            IsGoodEventReply(result, exchange) ? ReadActivity(exchange) : std::nullopt;
        if (!reply) {
            UIManager::TriggerTransition("JoinLeaderboardFailed");
            return;
        }
        // The order matters: old versus missions go first, then the activity result is applied,
        // and only then is the event looked up, so that the lookup sees the state after the reply.
        ClearVersusQueues(*reply);
        HandleActivityResult(*reply);
        ApplyChosenEvent(*reply, true, false);
    };
    Send(AWSRequestFactory::CreateLeaderboardChoseOffsetRequest(guid, offsetGuid, tier, difficultyAdjustRating), false,
         Taking(OnChooseLeaderboardOffset));
}

// Joins an event and ends in one of two transitions that the UI waits for. The event is looked up
// by the name asked for, not by the changed event in the reply as when choosing a tier or an
// offset.
void GameClient::JoinLeaderboard(std::string_view guid) {
    UIManager::SetCondition(MetagameMapBlockingCondition, true);
    const auto OnJoinLeaderboard = [this, guid = std::string(guid)](WebRequestResult result, HttpExchange& exchange) {
        UIManager::SetCondition(MetagameMapBlockingCondition, false);
        if (!IsGoodEventReply(result, exchange)) {
            UIManager::TriggerTransition("FailedJoiningLeaderboard");
            return;
        }
        try {
            const ActivityResult reply = JsonUtilityCustom::DeserializeResponseAs<ActivityResult>(exchange);
            const PlayerEvents* events = PlayerEvents::Find();
            // Looked up before the activity result is applied. The shared pointer keeps the event
            // alive for the announcement below, even if applying the result removes it from the
            // player's events.
            const std::shared_ptr<Leaderboard> leaderboard =
                events && !guid.empty() ? events->GetLeaderboardInfo(guid, false) : nullptr;
            // An event that cannot be found or is not valid still counts as joined, since the
            // server has accepted it. Only the new player mark and the announcement are left out.
            const bool valid = leaderboard && leaderboard->isValid;
            if (valid && leaderboard->isFtueEvent) {
                if (PlayerData* player = PlayerDataLoader::LoadedPlayerData()) {
                    player->OnJoinedNewPlayerEvent(guid);
                }
            }
            HandleActivityResult(reply);
            if (GameStateData* state = GameStateData::GetInstance()) {
                // Set before the transition is triggered, so that whatever the transition opens
                // already finds it.
                state->UIJoinLeaderboardJoined = true;
            }
            UIManager::TriggerTransition("DoneJoiningLeaderboard");
            if (valid) {
                AnnounceEventStarted(*leaderboard, reply);
            }
        } catch (const std::exception& error) {
            Log::Error("Joining the event failed: {}", error.what());
            UIManager::TriggerTransition("FailedJoiningLeaderboard");
        }
    };
    Send(AWSRequestFactory::CreateLeaderboardJoinEventRequest(guid), false, Taking(OnJoinLeaderboard));
}

std::string GameClient::GetInstanceTypeForAnalytics(LeaderboardInstanceType type) {
    switch (type) {
        case LeaderboardInstanceType::RandomPlayers: return "league";
        case LeaderboardInstanceType::AllianceOnly: return "alliance";
        case LeaderboardInstanceType::TieredRandom: return "tier";
    }
    // Reached only by a value outside the listed cases. With no default label, a compiler that
    // checks enum switches can point out a newly added type.
    return "UNKNOWN";
}

// --- Versus battles and shields.

void GameClient::GetPVPBattlesFromServer(std::string_view leaderboardGuid, int difficultyAdjustRating, int numBattles) {
    const auto OnGetPVPBattles = [this](WebRequestResult result, HttpExchange& exchange) {
        if (!IsGoodEventReply(result, exchange)) {
            // A failed call is silent: the mission replies are not told, so nothing may wait on
            // this request for an end.
            return;
        }
        // Read on the main thread, since reading fills the string cache; the conversion runs on a worker.
        std::optional<PVPBattleListResult> list;
        try {
            list = JsonUtilityCustom::Deserialize<PVPBattleListResult>(exchange);
        } catch (const std::exception&) {
            return;  // Dropped without a word.
        }
        // The list is set here, as the catch above returns. Its battles are moved out, which is
        // fine because the list is not used again.
        NotifyReceivedPVPBattles(std::move(list->battles));
    };
    // A run that the server does not know, one learned of while the clock stood ahead and not begun by the server's
    // clock, offers nobody: its refusal is the answer that there are no battles, and no fault.
    AwsWebRequestPtr request =
        AWSRequestFactory::CreateBattlePvpRequest(leaderboardGuid, numBattles, difficultyAdjustRating);
    request->answeredStatuses = {kNoSuchRunStatus};
    Send(std::move(request), false, Taking(OnGetPVPBattles));
}

// Turns the server's battles into offers for the mission replies. An empty list stops here and the
// receiver is not called.
void GameClient::NotifyReceivedPVPBattles(std::vector<PVPBattleServer> battles) {
    if (battles.empty()) {
        return;
    }
    // Built off the main thread; only the hand-over runs on it.
    auto offered = std::make_shared<std::vector<PVPReceiveInfo>>();
    // The first function fills the shared vector and the second reads it after the first has
    // ended, so no lock is needed. Both hold the pointer, which keeps the vector alive after this
    // method returns.
    Workers::Run(
        [battles = std::move(battles), offered] {
            offered->reserve(battles.size());
            for (const PVPBattleServer& battle : battles) {
                // Battles with a negative rating are left out: ratings of 1200, -1 and 900 give
                // two offers. If all are left out, the receiver is still called, with an empty
                // list.
                if (battle.rating < 0) {
                    continue;
                }
                offered->push_back({battle.battleId, battle.leaderboardGuid, battle.playerName, battle.playerGuid,
                                    battle.rating, battle.isRetaliation, battle.enemyCharData,
                                    battle.opponentAllianceName, battle.opponentAllianceGuid,
                                    battle.opponentAllianceRole});
            }
        },
        [offered](std::exception_ptr error) {
            // If the conversion threw, the whole batch is dropped, including offers already built.
            if (!error) {
                MissionReplies::Get().OnReceivePVPBattles(*offered);
            }
        });
}

// Restates matches from the local player's side: the attacker becomes the opponent and the
// defender is the player. Results are appended, so entries already in the queue are kept.
void GameClient::FillRemoteBattleResultQueue(const std::vector<RemoteMatch>& matches,
                                             std::vector<PVPRemoteBattleResult>& results) {
    for (const RemoteMatch& match : matches) {
        PVPRemoteBattleResult& result = results.emplace_back();
        result.battleID = match.battleId;
        result.leaderboardGuid = match.leaderboardGuid;
        result.leaderboardName = match.leaderboardName;
        result.leaderboardType = match.leaderboardType;
        result.opponentName = match.attackerName;
        result.opponentGuid = match.attackerGuid;
        result.opponentRating = match.attackerRating;
        result.opponentLosses = match.attackerLosses;
        result.opponentWon = match.attackerWon;
        // The defender's change of rating, since the player was the one attacked; taking the
        // attacker's would report the opponent's gain or loss.
        result.playerRatingChange = match.defenderRatingDelta;
        result.shielded = match.shielded;
        result.opponentAllianceName = match.attackerAllianceName;
        result.opponentAllianceGuid = match.attackerAllianceGuid;
        result.opponentAllianceRole = match.attackerAllianceRole;
    }
}

// The purchase is entered in the player's required requests first, then the record is saved, and
// only then is the request sent.
void GameClient::BuyPVPShield(std::string_view leaderboardGuid, DateTime leaderboardEnd,
                              const LeaderboardShieldOfferInfo& offer) {
    // Clears the result of an earlier purchase, so that it cannot be taken for the answer to this
    // one.
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->pvpShieldPurchaseResult.reset();
    }
    PlayerData& player = CurrentPlayer();
    const auto request = std::make_shared<ShieldPurchaseRequest>(leaderboardGuid, leaderboardEnd, offer);
    // Must come before OnceSaved, so that the save already holds the request if the game ends
    // before the answer.
    player.AddRequiredRequest(request);
    // Unsaved (a tutorial that saves nothing yet), the price is no safer sent at once.
    OnceSaved(player, [this, request](bool) { AttemptSendRequest(request); });
}

void GameClient::CancelPVPShield(std::string_view leaderboardGuid, bool resendOnFailure) {
    const auto OnCancelPVPShield = [](WebRequestResult result, HttpExchange& exchange) {
        GameStateData* state = GameStateData::GetInstance();
        // The UI is touched only while the player is confirming the break in the dialog. A shield
        // cancelled in any other way, or a reply after that flag was dropped, changes nothing on
        // screen.
        if (!state || !state->UIConfirmBreakShieldConfirm) {
            return;
        }
        // Written before the transition, so that the screen it leads to can tell failure from
        // success.
        state->UIConfirmBreakShieldFailed = !IsGoodEventReply(result, exchange);
        UIManager::TriggerTransition("DoneBreakingShield");
    };
    Send(AWSRequestFactory::CreateBreakShieldPvpRequest(leaderboardGuid), resendOnFailure, Taking(OnCancelPVPShield));
}

// --- Rewards and other calls.

void GameClient::ClaimRewards(const std::vector<std::string>& rewardGuids,
                              Delegate<void(bool taken, bool refused)> onReply) {
    const auto OnClaimRewards = [onReply = std::move(onReply)](WebRequestResult result, HttpExchange& exchange) {
        if (onReply) {
            const bool taken = IsGoodEventReply(result, exchange);
            // Refused means that the server answered with a 4xx status. A 404 gives taken false
            // and refused true; a 503 gives false for both, which leaves the caller free to treat
            // it as a passing failure.
            onReply(taken, !taken && exchange.StatusCode() >= 400 && exchange.StatusCode() < 500);
        }
        // Called for good and bad replies alike, after the caller has been told and whether or not
        // there is a callback.
        TellIfPlayedElsewhere(exchange);
    };
    // A prize claimed is the server's to pay once: into a record that the account keeps.
    AwsWebRequestPtr request = AWSRequestFactory::CreateClaimRewardRequest(rewardGuids);
    NameSaveLineage(*request);
    Send(std::move(request), true, Taking(OnClaimRewards));
}

void GameClient::GetRemotePlayerData(std::string_view playerGuid) {
    const auto OnGetRemotePlayerData = [this](WebRequestResult result, HttpExchange& exchange) {
        // The time is that of the reply, not of the request, and it is noted for failed replies
        // too.
        lastRemotePlayerDataRequestTime = Clock::UtcNow();
        const auto fail = [] { UIManager::BroadcastEventTo(kUIRemotePlayerData, kGetRemotePlayerDataFailed); };
        GameStateData* state = GameStateData::GetInstance();
        if (!IsGoodEventReply(result, exchange)) {
            if (state) {
                // Set before the failure event goes out, so that its listener can tell an unknown
                // player from any other failure.
                state->UIRemotePlayerDataNoSuchPlayer = exchange.StatusCode() == kNoSuchPlayerStatus;
            }
            fail();
            return;
        }
        if (state) {
            // Emptied before reading, so that an unreadable or invalid body does not leave the
            // previous player's data in place.
            state->remotePlayerData = RemotePlayerData();
        }
        try {
            RemotePlayerData remote = JsonUtilityCustom::DeserializeResponseAs<RemotePlayerData>(exchange);
            // Runs before the validity test, which therefore judges the record as completed by
            // PostLoad and not as it was read.
            remote.PostLoad();
            if (!remote.IsValid()) {
                Log::Error("Invalid remote player data");
                fail();
                return;
            }
            // Stored before the success event is sent, because the listener gets no data with the
            // event and has to find it in the state.
            if (state) {
                state->remotePlayerData = std::move(remote);
            }
            // The roster that asked may have gone while the answer was on its way, and its going cleared the record
            // already: with no roster to show it, kept, it would make the player's own heroes and supports read as
            // that player's.
            if (!UIManager::BroadcastEventTo(kUIRemotePlayerData, kGetRemotePlayerDataSucceeded) && state) {
                state->remotePlayerData = RemotePlayerData();
            }
        } catch (const std::exception&) {
            fail();
        }
    };
    if (GameStateData* state = GameStateData::GetInstance()) {
        // Cleared when asking, so that the answer about one player does not carry over to the
        // next.
        state->UIRemotePlayerDataNoSuchPlayer = false;
    }
    // The server's answer that there is no such player is no fault: the player is told so.
    AwsWebRequestPtr request = AWSRequestFactory::CreateGetRemotePlayerDataRequest(playerGuid);
    request->answeredStatuses = {kNoSuchPlayerStatus};
    Send(std::move(request), false, Taking(OnGetRemotePlayerData));
}

void GameClient::SetRemoteNotificationPreferences(bool enabled, const NotificationPreferences& prefs) {
    const auto OnSetRemoteNotificationPreferences = [](WebRequestResult result, HttpExchange& exchange) {
        PlayerData* player = PlayerDataLoader::LoadedPlayerData();
        // The record changes only once the server has accepted the preferences; after a failure it
        // stays as it was.
        if (!IsGoodEventReply(result, exchange) || !player) {
            return;
        }
        // The status itself is written back unchanged; the call is made for its two flags, and the
        // save after it keeps the result.
        player->SetClientPushNotificationStatus(player->GetClientPushNotificationStatus(), false, false);
        player->SaveToSaveGame(-1, false);
    };
    Send(AWSRequestFactory::CreateNotificationPreferencesRequest(enabled, prefs), true,
         Taking(OnSetRemoteNotificationPreferences));
}

// Returns whether a request was sent, not whether the refresh worked. The outcome comes through
// OnRefreshComplete, which is also told false at once when the player record, the local data or
// onLoadingComplete is not there yet.
bool GameClient::DoRefresh(bool resendOnFailure, bool /*checkingFromLeavingBackground*/) {
    const PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    const bool localLoaded = loader && loader->localPlayerData && loader->localPlayerData->isLoaded;
    if (!PlayerDataLoader::LoadedPlayerData() || !localLoaded || !onLoadingComplete) {
        MissionReplies::Get().OnRefreshComplete(false);
        return false;
    }
    const auto OnDoRefresh = [this](WebRequestResult result, HttpExchange& exchange) {
        // Lifted for failed replies too. This method does not raise the condition itself, so a
        // caller may have raised it beforehand.
        UIManager::SetCondition(MetagameMapBlockingCondition, false);
        MissionReplies& missions = MissionReplies::Get();
        if (!IsGoodEventReply(result, exchange)) {
            Log::Error("OnActivityResult failed: result={} status={}", EnumName(result), exchange.StatusCode());
            missions.OnRefreshComplete(false);
            return;
        }
        // Cleared as soon as the status is good and before the body is read, so an unreadable body
        // does not keep the map blocked.
        blockOnMetagameMap = false;
        try {
            const ActivityResult reply = JsonUtilityCustom::Deserialize<ActivityResult>(exchange);
            // Told once the body has been read but before its content is applied, so listeners
            // cannot count on the new activity state at this point.
            missions.OnRefreshComplete(true);
            HandleActivityResult(reply);
        } catch (const std::exception& error) {
            Log::Error("Couldn't deserialize ActivityResult response with exception {}", error.what());
            missions.OnRefreshComplete(false);
        }
    };
    Send(AWSRequestFactory::CreateDoActivityRefreshRequest(), resendOnFailure, Taking(OnDoRefresh));
    return true;
}

void GameClient::CheatResetFtueEvent(bool resetPlayer) {
    // In other builds the method ends here. The rest is still compiled, as this is no template, so
    // it must build everywhere.
    if constexpr (!kDeveloperBuild) {
        return;
    }
    // Returns a callback result of its own, because most replies are passed on to
    // OnActivityResult; hence it is not wrapped with Taking.
    const auto OnCheatResetFtueEventResult = [this, resetPlayer](WebRequestResult result, HttpExchange& exchange) {
        if (IsGoodEventReply(result, exchange)) {
            PlayerData* player = PlayerDataLoader::LoadedPlayerData();
            if (resetPlayer) {
                if (player) {
                    player->DebugResetSaveGame();
                    // Saving stops right after the reset, so that no later save before the reboot
                    // writes over it.
                    player->StopSavingForReboot();
                }
                // The local data is reset on its own condition, so it is cleared even when no
                // player record is loaded.
                if (PlayerDataLoader* loader = PlayerDataLoader::GetInstance(); loader && loader->localPlayerData) {
                    loader->localPlayerData->DebugResetSaveGame();
                }
                UIManager::SetCondition("PendingSoftReboot", true);
                UIManager::TriggerTransition("ImmediatelySoftReboot");
                // Leaves before the activity result is applied: the reboot is already under way,
                // and the state it would change has just been reset.
                return HttpCallbackResult::Success;
            }
            if (player) {
                player->CheatOnResetNewPlayerEvent();
            }
        }
        // Reached by failed replies as well as by a reset that keeps the player, so
        // OnActivityResult deals with the failure.
        return OnActivityResult(result, exchange);
    };
    Send(AWSRequestFactory::CreateResetFtueEventRequest(), false, OnCheatResetFtueEventResult);
}

void GameClient::CheatLeaveEvent(std::string_view guid) {
    if constexpr (!kDeveloperBuild) {
        return;
    }
    Send(AWSRequestFactory::CreateLeaveEventRequest(guid), false, {this, &GameClient::OnActivityResult});
}

}  // namespace tsr
