#pragma once

#include <functional>
#include <string>

#include "core/dictionary/serializable_dictionary.h"
#include "engine/time/date_time.h"

namespace tsr {

// The wins and losses of one mission, which count until its event ends.
struct MissionWinLossCount {
    int wins = 0;
    int losses = 0;
    int winsAtLastEventReplay = 0;
    int lossesAtLastEventReplay = 0;
    DateTime expiresAt;
    // The count that the server last answered, and the seal that it gave it: a server that has lost the player takes
    // back only such a count from the save.
    int sealedWins = 0;
    std::string winsSeal;
};

// How the player took part in one event.
struct PerEventMetrics {
    bool IsValid() const { return playCount != 0; }

    DateTime firstPlayTime;
    DateTime eventEndTime;
    DateTime disappearTime;
    int playCount = 0;
    int winCount = 0;
    int lastEventCenteredRetentionSentDay = 0;
    int lastPlayerCenteredRetentionSentDay = 0;
    int lastPlayerCenteredRetentionSentCount = 0;
    bool receivedRewards = false;
    int eventReplayIndex = 0;
    bool reported = false;  // The event's end has been reported.
};

// Totals over the course of one event, for analytics.
struct AccumulatedEventInfo {
    AccumulatedEventInfo() = default;
    AccumulatedEventInfo(DateTime joinTime, DateTime eventEndTime, int league, bool isAva, std::string enemyAlliance,
                         std::string blessingAffiliation, std::string blessingType);

    bool IsAvAEvent() const { return isAva; }

    DateTime joinTime;
    DateTime eventEndTime;
    int league = 0;
    int battlesPlayed = 0;
    int battlesWon = 0;
    int battlesLost = 0;
    int battlesRetreated = 0;
    int pvpRemoteBattlesWon = 0;
    int pvpRemoteBattlesLost = 0;
    int hpSpent = 0;
    float totalBattleTimeMin = 0;
    int difficultyAdjustRating = 0;
    bool isAva = false;
    std::string blessingAffiliation;
    std::string blessingType;
    std::string enemyAlliance;
};

// The rating that a chapter's difficulty is fitted to during one event.
struct ChapterRating {
    int rating = 0;
    DateTime expiresAt;
    std::string eventGuid;
};

// Says that the player has seen an event's intro message.
struct MapViewedRecord {
    bool operator==(const MapViewedRecord&) const = default;

    std::string leaderboardID;
    DateTime endTime;
};

// The player's shield in one event.
struct ShieldEventInfo {
    DateTime eventEndTime;
    DateTime activeShieldExpirationTime;
    SerializableDictionary<std::string, DateTime> offerCooldowns;  // By offer guid: until when it cannot be bought.
};

}  // namespace tsr

template <>
struct std::hash<tsr::MapViewedRecord> {
    size_t operator()(const tsr::MapViewedRecord& record) const noexcept {
        return std::hash<std::string>()(record.leaderboardID);
    }
};
