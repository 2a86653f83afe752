/*
 * Binds the records of a player's part in events to their stored keys and builds the analytics
 * totals for an event just joined. All times in these records are stored as Unix milliseconds.
 * Several keys differ from the member names, so the key strings, not the members, define the
 * stored form.
 */
#include "content/records/event_records.h"

#include "core/json/converters.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(MissionWinLossCount) {
    TSR_FIELD(wins).Key("Wins");
    TSR_FIELD(losses).Key("Losses");
    TSR_FIELD(winsAtLastEventReplay).Key("WinsAtLastEventReplay");
    TSR_FIELD(lossesAtLastEventReplay).Key("LossesAtLastEventReplay");
    TSR_FIELD(expiresAt).Key("ExpiresAt").With(UnixMillisecondsConverter());
    // The seal belongs to this count and not to Wins, so the two must be stored and restored as a
    // pair.
    TSR_FIELD(sealedWins).Key("SealedWins");
    TSR_FIELD(winsSeal).Key("WinsSeal");
}

TSR_TYPE(PerEventMetrics) {
    TSR_FIELD(firstPlayTime).Key("FirstPlayTime").With(UnixMillisecondsConverter());
    TSR_FIELD(eventEndTime).Key("EventEndTime").With(UnixMillisecondsConverter());
    TSR_FIELD(disappearTime).Key("DisappearTime").With(UnixMillisecondsConverter());
    // A play count of 0 makes the whole record invalid, even when its times are set.
    TSR_FIELD(playCount).Key("PlayCount");
    TSR_FIELD(winCount).Key("WinCount");
    TSR_FIELD(lastEventCenteredRetentionSentDay).Key("LastEventCenteredRetentionSentDay");
    TSR_FIELD(lastPlayerCenteredRetentionSentDay).Key("LastPlayerCenteredRetentionSentDay");
    TSR_FIELD(lastPlayerCenteredRetentionSentCount).Key("LastPlayerCenteredRetentionSentCount");
    TSR_FIELD(receivedRewards).Key("ReceivedRewards");
    TSR_FIELD(eventReplayIndex).Key("EventReplayIndex");
    TSR_FIELD(reported).Key("Reported");
}

TSR_TYPE(AccumulatedEventInfo) {
    TSR_FIELD(joinTime).Key("JoinTime").With(UnixMillisecondsConverter());
    TSR_FIELD(eventEndTime).Key("EventEndTime").With(UnixMillisecondsConverter());
    TSR_FIELD(league).Key("League");
    // The battle counters and the hpSpent key carry an "i" prefix that the members lack;
    // TotalBattleTimeMin and DifficultyAdjustRating do not have it.
    TSR_FIELD(battlesPlayed).Key("iBattlesPlayed");
    TSR_FIELD(battlesWon).Key("iBattlesWon");
    TSR_FIELD(battlesLost).Key("iBattlesLost");
    TSR_FIELD(battlesRetreated).Key("iBattlesRetreated");
    TSR_FIELD(pvpRemoteBattlesWon).Key("iPvpRemoteBattlesWon");
    TSR_FIELD(pvpRemoteBattlesLost).Key("iPvpRemoteBattlesLost");
    TSR_FIELD(hpSpent).Key("iHpSpent");
    TSR_FIELD(totalBattleTimeMin).Key("TotalBattleTimeMin");
    TSR_FIELD(difficultyAdjustRating).Key("DifficultyAdjustRating");
    TSR_FIELD(isAva).Key("IsAvA");
    TSR_FIELD(blessingAffiliation).Key("BlessingAffiliation");
    TSR_FIELD(blessingType).Key("BlessingType");
    TSR_FIELD(enemyAlliance).Key("EnemyAlliance");
}

TSR_TYPE(ChapterRating) {
    TSR_FIELD(rating).Key("Rating");
    TSR_FIELD(expiresAt).Key("ExpiresAt").With(UnixMillisecondsConverter());
    TSR_FIELD(eventGuid).Key("EventGuid");
}

// Equality compares both fields while the hash uses the leaderboard alone. Two records of one
// leaderboard with different end times therefore share a hash but remain distinct entries in a
// hash set.
TSR_TYPE(MapViewedRecord) {
    TSR_FIELD(leaderboardID).Key("LeaderboardID");
    TSR_FIELD(endTime).Key("EndTime").With(UnixMillisecondsConverter());
}

// The counters start at 0. The three texts share a type, so swapped arguments would still compile:
// the enemy alliance comes first here, though its member is declared last. The initializers follow
// the order of the members, which is the order in which C++ runs them.
AccumulatedEventInfo::AccumulatedEventInfo(DateTime joinTime, DateTime eventEndTime, int league, bool isAva,
                                           std::string enemyAlliance, std::string blessingAffiliation,
                                           std::string blessingType)
    : joinTime(joinTime),
      eventEndTime(eventEndTime),
      league(league),
      isAva(isAva),
      blessingAffiliation(std::move(blessingAffiliation)),
      blessingType(std::move(blessingType)),
      enemyAlliance(std::move(enemyAlliance)) {}

}  // namespace tsr
