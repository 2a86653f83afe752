// The common reply of the game server, and how it reaches the record and the managers.
#include <algorithm>

#include "app/game_app.h"
#include "app/latches/startup_latches.h"
#include "app/ui/ui_manager.h"
#include "content/records/pvp_remote_battle_result.h"
#include "content/records/team_up_token.h"
#include "core/json/json_utility_custom.h"
#include "engine/base/log.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "net/commerce_replies.h"
#include "net/game_client.h"
#include "net/mission_replies.h"
#include "net/net_reports.h"
#include "net/pending_request.h"
#include "rewards/player_reward.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "save/player_events.h"

namespace tsr {
namespace {

void ApplyPlayerValues(const ActivityResult& result, PlayerData& player) {
    if (result.IsCheaterSet()) {
        player.SetIsCheater(result.IsCheater());
    }
    if (result.IsTotalSpendUSDCentsSet()) {
        player.totalSpendUSDCents = result.totalSpendUSDCents;
    }
    if (result.IsTotalSpendUSDCentsUnverifiedSet()) {
        player.totalSpendUSDCentsUnverified = result.totalSpendUSDCentsUnverified;
    }
    if (result.IsLastMicroTransactionAtSet()) {
        player.lastMicrotransactionAt = result.lastMicrotransactionAt;
    }
}

// The events manager takes the leaderboards, and their mission points go to the missions manager, only while the
// events manager runs.
void ApplyLeaderboards(const ActivityResult& result, MissionReplies& missions, bool eventsRun) {
    if (!result.activeLeaderboardGuids.empty()) {
        missions.OnReceiveLeaderboardGuids(true, result.activeLeaderboardGuids);
        return;
    }
    if (result.activeLeaderboards.empty() || !eventsRun) {
        return;
    }
    missions.OnReceiveLeaderboards(true, result.activeLeaderboards);
    for (const std::shared_ptr<Leaderboard>& leaderboard : result.activeLeaderboards) {
        missions.OnGetLeaderboardRank(true, leaderboard->guid, leaderboard->player);
        if (!leaderboard->missionPoints.empty()) {
            missions.OnReceiveCompleteMissionScores(leaderboard->missionPoints);
        }
    }
}

void ApplyMissionPoints(const MissionCompletionScoreData& points, MissionReplies& missions) {
    if (!points.IsInitialized()) {
        return;
    }
    if (!points.missionPoints.empty()) {
        missions.OnReceiveCompleteMissionScores(points.missionPoints);
    }
    const CompleteMissionScore& just = points.justCompletedMissionPoints;
    if (just.IsInitialized()) {
        missions.TrackLastCompletedMissionPoints(just.missionID, just.pointValue, just.scoreAfterMission,
                                                 just.parentScoreAfterMission, just.winsInEvent, just.winsInParentEvent,
                                                 just.won);
        missions.UpdateSinglePlayerScoreVisFlagsAndTargets(just);
    }
}

}  // namespace

HttpCallbackResult GameClient::OnActivityResult(WebRequestResult result, HttpExchange& exchange) {
    if (result != WebRequestResult::Success || exchange.StatusCode() != 200) {
        return HttpCallbackResult::Success;
    }
    try {
        HandleActivityResult(JsonUtilityCustom::DeserializeResponseAs<ActivityResult>(exchange));
    } catch (const std::exception&) {
        // Logged by the reader; nobody waits for this reply.
    }
    return HttpCallbackResult::Success;
}

// A server that names the record's own player without the name that the record holds has lost it (their row emptied,
// its database set aside): it is given the name again, as the player registered it, rather than the record made
// poorer by what the server lacks. Only a refusal, as of a name that another player has taken since, empties the
// record's, and the player is then asked for another; a call that fails leaves it for the next reply.
void GameClient::GiveBackName(const std::string& name) {
    if (std::exchange(givingBackName, true)) {
        return;
    }
    Log::Info("The server holds no name of this player: the record's is registered again.");
    Register(name, [this](bool registered, const std::optional<std::string>& messageOrName) {
        givingBackName = false;
        PlayerData* player = PlayerDataLoader::LoadedPlayerData();
        if (registered || !messageOrName || !player) {
            return;
        }
        Log::Info("The record's name is refused by the server ({}): the player chooses another.", *messageOrName);
        player->SetName("");
        MissionReplies::Get().UpdateLeaderboardNameReplacementStrings();
        player->UpdateQueuedPVPBattleResultLeaderboardNames();
    });
}

void GameClient::HandleActivityResult(const ActivityResult& result) {
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (!player) {
        // Nothing is lost: the reply waits for the record, as it does while the player chooses between two copies.
        Log::Info("Recieved activity before game loaded, exiting");
        deferredActivityResults.push_back(result);
        return;
    }
    const bool eventsRun = PlayerEvents::Find() != nullptr;
    MissionReplies& missions = MissionReplies::Get();
    GameApp* app = GameApp::Inst();

    if (result.versionRequestData.IsInitialized() && app) {
        app->HandleVersionCheckData(std::make_shared<KelmVersionRequestData>(result.versionRequestData));
    }
    const bool appliedTime = result.currentTimeStamp != DateTime();
    if (appliedTime) {
        UpdateCurrentServerTime(result.currentTimeStamp.ToUniversalTime(), 0, 0, 0);
    }
    if (result.hasServerMessages) {
        missions.OnReceiveServerMessage(result.serverMessages);
    }
    ApplyPlayerValues(result, *player);
    // An answer for another player than the record's, as one that crossed a link's move of the device to another
    // account, names neither the record's player nor their name: a record never takes another player's id. The load
    // that follows plays on the account's own save.
    const bool anotherPlayers =
        !result.playerGuid.empty() && !player->GetPublicGUID().empty() && result.playerGuid != player->GetPublicGUID();
    if (anotherPlayers) {
        Log::Warning("The server answers for player \"{}\", and the record is player \"{}\"'s: it keeps its own id.",
                     result.playerGuid, player->GetPublicGUID());
    } else if (!result.playerGuid.empty()) {
        if (result.playerName.empty() && !player->GetName().empty() && result.playerGuid == player->GetPublicGUID()) {
            GiveBackName(player->GetName());
        } else {
            player->SetName(result.playerName);
        }
        player->SetPublicGUID(result.playerGuid);
        missions.UpdateLeaderboardNameReplacementStrings();
        player->UpdateQueuedPVPBattleResultLeaderboardNames();
    }
    if (result.comicPackOffers.IsInitialized()) {
        CommerceReplies::Get().SetComicPackOffers(result.comicPackOffers);
        CommerceReplies::Get().SetVaultOfferVisibility(result.comicPackOffers.comicPackOfferVisibilityInfoList);
        CommerceReplies::Get().SetBundleOfferServerVisibility(result.comicPackOffers.comicPackOfferVisibilityInfoList);
    }
    if (!result.chatAuthKey.empty()) {
        player->chatAuthKey = result.chatAuthKey;
        ChatInitializationLatch::ApplyKey(result.chatAuthKey);
    }
    if (result.hasVisibilityFlags) {
        missions.OnReceiveServerVisibilityFlags(result.visibleFlags);
    }
    if (result.hasCurrencySales) {
        CommerceReplies::Get().OnReceiveCurrencySales(result.currencySales);
    }
    if (!result.receivedFacebookGifts.empty() && app) {
        app->OnGetFacebookGifts(result.receivedFacebookGifts);
    }
    NotifyReceivedPVPBattles(result.battles);
    ApplyLeaderboards(result, missions, eventsRun);
    if (!result.chapterContexts.empty()) {
        missions.OnReceiveChapterContexts(result.chapterContexts);
    }
    if (!result.playerRewards.empty()) {
        missions.OnGetPlayerRewards(result.playerRewards, true);
    }
    if (!result.matches.empty()) {
        std::vector<PVPRemoteBattleResult> remoteResults;
        FillRemoteBattleResultQueue(result.matches, remoteResults);
        missions.OnReceivePVPRemoteBattleResults(remoteResults);
    }
    if (result.activeLeaderboardGuids.empty() && !result.activeLeaderboards.empty()) {
        missions.UpdateSinglePlayerScoreVisFlagsAndTargets(CompleteMissionScore());
    }
    ApplyMissionPoints(result.missionCompletionPoints, missions);
    TakeTeamUpGifts(result.teamUpGifts, *player);
    if (result.hasTeamUpRequests) {
        missions.OnReceiveTeamUpRequests(result.teamUpRequests);
    }
    if (result.ID >= 0) {
        NetReports::Get().UpdateUserPlatform(result.ID);
    }
    if (!result.shields.empty()) {
        player->ReinitializeShieldPurchases(result.shields);
    }
    if (!result.missionCooldowns.empty()) {
        missions.ResetMissionCooldowns(result.missionCooldowns);
    }
    if (!result.updatedMissionCooldowns.empty()) {
        missions.UpdateMissionCooldowns(result.updatedMissionCooldowns);
    }
    if (result.hasAlliance) {
        AdoptPlayerAlliance(result.alliance, true);
    }
    if (!result.totalScores.empty()) {
        missions.UpdateTotalScores(result.totalScores);
    }
    if (result.forceRestart) {
        UIManager::SetCondition("PendingSoftReboot", true);
    }
    if (result.remoteLogin) {
        Log::Error("[GameClient] Remote login is true");
        UIManager::TriggerTransition("RemoteLogin");
    }
    if (appliedTime && player->UpdateSavedVIPStatus()) {
        player->SaveToSaveGame(-1, false);
    }
    if (result.characterReleaseOffsetHours >= 0) {
        characterReleaseOffsetHours = result.characterReleaseOffsetHours;
    }
    if (!characterReleaseOffsetIsSet) {
        characterReleaseOffsetIsSet = true;
        player->UnequipSupportsWhichShouldNotBeEquipped();
        player->UnequipCostumesWhichShouldNotBeEquipped();
    }
    if (result.hasTimedQuestGroups) {
        if (GameStateData* state = GameStateData::GetInstance()) {
            state->timedQuestGroups = result.timedQuestGroups;
        }
        UIManager::BroadcastEvent("SCRIPT_OnTimedQuestDataReceived");
    }
    if (!result.ftueEventGuid.empty()) {
        player->SetNewPlayerEventGuid(result.ftueEventGuid);
    }
    if (result.hasEnteredFtueEvent) {
        missions.CheckForCompletingFtueEvent();
    }
}

// --- Team-up gifts.

namespace {

bool AwaitsItsAnswer(const PlayerData& player, std::string_view giftGuid) {
    for (const auto& [id, request] : player.GetRequestsToResend()) {
        const auto* received = dynamic_cast<const TeamUpGiftsReceivedRequest*>(request.get());
        if (received && received->Names(giftGuid)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void GameClient::TakeTeamUpGifts(const std::vector<TeamUpGift>& gifts, PlayerData& player) {
    std::vector<std::string> taken;
    for (const TeamUpGift& gift : gifts) {
        if (!gift.guid.empty() && (takenTeamUpGifts.contains(gift.guid) || AwaitsItsAnswer(player, gift.guid))) {
            continue;
        }
        const TeamUpDescription& teamUp = gift.teamUp;
        const CharacterBaseData* character = CharacterManager::GetCharacter(teamUp.character);
        int level = teamUp.characterEffectiveLevel;
        if (character) {
            const int maximum = teamUp.isChampion ? character->GetMaxPossibleEffectiveChampionLevel()
                                                  : character->GetMaxEffectiveLevel();
            level = player.GetScaledUpTeamUpLevel(level, character->GetMinEffectiveLevel(), maximum);
        }
        auto token = std::make_shared<TeamUpToken>(teamUp.character, teamUp.abilityIndex, level, teamUp.abilityLevel,
                                                   gift.giverName, gift.giverGuid, teamUp.isChampion);
        if (token->IsValidTeamUp() && !player.HaveSpaceForMoreTeamUpsHardCapped()) {
            continue;  // The server keeps it for when there is room; one that is no team-up is never added.
        }
        player.AddTeamUp(std::move(token));
        if (GameStateData* state = GameStateData::GetInstance()) {
            state->metagameMapPendingChatMessage = true;
        }
        if (!gift.guid.empty()) {
            takenTeamUpGifts.insert(gift.guid);
            taken.push_back(gift.guid);
        }
    }
    if (taken.empty()) {
        return;
    }
    // The record keeps the answer with the team-ups, so that neither is lost without the other; the server hears of
    // them only once that save has been written, and until then sends the gifts again, which the answer passes over.
    const auto answer = std::make_shared<TeamUpGiftsReceivedRequest>(taken);
    player.AddRequiredRequest(answer);
    // A record that is not saved now (a tutorial that saves nothing yet) tells the server nothing either.
    OnceSaved(player, [this, answer](bool saved) {
        if (saved) {
            AttemptSendRequest(answer);
        }
    });
}

}  // namespace tsr
