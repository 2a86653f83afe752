/*
 * Gives the code that handles a reply one record to read, in which a member's first value doubles
 * as the sign that the reply left it out. The methods ending in Set compare against those first
 * values, so an initialiser and its test must change together. An empty list is no such sign by
 * itself, which is why some lists have a flag beside them. Leaderboards, rewards and quest groups
 * are held by shared pointer, so copies of the record point at the same objects.
 */
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "alliance/alliance.h"
#include "content/records/mission_replies.h"
#include "content/records/server_message.h"
#include "content/records/store_replies.h"
#include "content/records/visibility_flag.h"
#include "engine/time/date_time.h"
#include "net/replies/team_up_records.h"
#include "net/replies/versus_records.h"
#include "save/version_data.h"

namespace tsr {

// Declarations are enough for these three, which appear here only inside shared_ptr; Alliance is
// held by value and needs its full header.
class Leaderboard;
class PlayerReward;
class TimedQuestGroup;

// What most replies of the game server carry. A member that keeps its first value was not sent.
struct ActivityResult {
    bool IsCheaterSet() const { return ID != -1; }
    // False for an unsent value as well: at -1 both this and IsCheaterSet are false, at 0 only
    // IsCheaterSet is true, at 1 both are true.
    bool IsCheater() const { return ID > 0; }
    // A total of 0 cents counts as sent; only -1 is missing.
    bool IsTotalSpendUSDCentsSet() const { return totalSpendUSDCents != -1; }
    bool IsTotalSpendUSDCentsUnverifiedSet() const { return totalSpendUSDCentsUnverified != -1; }
    // Relies on the member being default-constructed below.
    bool IsLastMicroTransactionAtSet() const { return lastMicrotransactionAt != DateTime(); }

    KelmVersionRequestData versionRequestData;
    DateTime currentTimeStamp;
    bool hasServerMessages = false;
    std::vector<ServerMessage> serverMessages;
    std::vector<std::shared_ptr<PlayerReward>> playerRewards;
    std::vector<RemoteMatch> matches;
    std::vector<PVPBattleServer> battles;
    std::vector<std::shared_ptr<Leaderboard>> activeLeaderboards;
    std::vector<std::string> activeLeaderboardGuids;
    std::vector<ChapterContext> chapterContexts;
    MissionCompletionScoreData missionCompletionPoints;
    std::vector<ReceivedFacebookGift> receivedFacebookGifts;
    bool hasVisibilityFlags = false;
    std::vector<VisibilityFlag> visibleFlags;
    bool hasCurrencySales = false;
    std::vector<CurrencySale> currencySales;
    ComicPackOffersInfo comicPackOffers;
    std::string playerName;
    std::string playerGuid;
    // INT_MIN keeps 0 and -1 distinct from a league that was not sent.
    int pvpLeague = INT_MIN;
    int pveLeague = INT_MIN;
    std::string chatAuthKey;
    int ID = -1;
    int savedSaveCounter = -1;
    // To an upload that is stored: the ids of the purchases that the stored save holds, each purchase record's own id
    // from its tap and each transaction that it granted.
    std::vector<std::string> savedPurchaseIds;
    bool hasTeamUpRequests = false;
    std::vector<TeamUpRequest> teamUpRequests;
    std::vector<TeamUpGift> teamUpGifts;
    std::vector<PVPShield> shields;
    std::vector<MissionCooldown> missionCooldowns;
    std::vector<MissionCooldown> updatedMissionCooldowns;
    std::vector<LeaderboardTotalScore> totalScores;
    bool hasTimedQuestGroups = false;
    std::vector<std::shared_ptr<TimedQuestGroup>> timedQuestGroups;
    bool forceRestart = false;
    bool remoteLogin = false;
    std::string changedLeaderboardGuid;
    Alliance alliance;
    bool hasAlliance = false;
    std::vector<AllianceAlert> allianceAlerts;
    std::vector<std::string> inventory;
    int characterReleaseOffsetHours = -1;
    int64_t totalSpendUSDCents = -1;
    int64_t totalSpendUSDCentsUnverified = -1;
    DateTime lastMicrotransactionAt;
    bool hasEnteredFtueEvent = false;
    std::string ftueEventGuid;
};

}  // namespace tsr
