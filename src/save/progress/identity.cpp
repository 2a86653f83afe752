/*
 * Keeps the player's ids, the numbering of new instances, the session and day counts, the play
 * time and the roster figures for analytics. Ages in days run on server time from dayZeroTime,
 * which is set once and lies a configured offset before the first sign-in, while the play time of
 * a running session is measured with Clock::UtcNow. A session's start has to set day zero before
 * it asks for the age.
 */
#include <climits>
#include <unordered_map>

#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/build_version.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/generic_analytics_source.h"
#include "content/server_time.h"
#include "engine/scene/clock.h"
#include "engine/text/strings.h"
#include "heroes/character_base_data.h"
#include "heroes/progress/character_progress_data.h"
#include "platform/platform_manager.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_reports.h"
#include "save/player_server.h"

namespace tsr {
namespace {

const GameSettingsData& Tuning() {
    return GameSettingsManager::settings();
}

TimeSpan DayStartOffset() {
    return TimeSpan::FromHours(Tuning().GetDayStartOffsetInHoursFromFirstSignIn());
}

}  // namespace

void PlayerData::InternalSetPlayerID() {
    if (deviceID.empty()) {
        deviceID = PlatformManager::GetPlatformUUID();
    }
}

void PlayerData::DebugResetPlayerID() {
    deviceID.clear();
    InternalSetPlayerID();
}

void PlayerData::SetName(std::string_view name) {
    playerName = name;
    Deref(GameStateData::GetInstance()).FTUERefreshButtons = true;
}

void PlayerData::SetPublicGUID(std::string_view guid) {
    if (!publicGUID.empty() && publicGUID != guid) {
        // As when the server has lost its players and made a new one of this device.
        Log::Warning("The server knows this player as \"{}\": the record, which was player \"{}\", takes that id.",
                     guid, publicGUID);
    }
    // Taken before the id changes: offers are seeded only when this assignment makes CanSeedOffers
    // turn true, not each time the server repeats the id.
    const bool couldSeedOffers = CanSeedOffers();
    publicGUID = guid;
    if (!couldSeedOffers && CanSeedOffers()) {
        TrySeedOffers();
    }
    PlayerReports::Get().SetAnalyticsUserID(publicGUID);
    PlayerReports::Get().ApplyGUID(publicGUID);
}

int64_t PlayerData::MakeInstanceID() {
    // A counter still at the invalid value starts from the lowest valid one, so a fresh record
    // does not hand out the invalid id.
    const int64_t id = nextInstanceID == kInvalidInstanceID ? kMinValidInstanceID : nextInstanceID;
    nextInstanceID = id + 1;
    return id;
}

namespace {

// Each comic's id as text: the comic tables are looked up by it all the time. Its entries never move.
std::unordered_map<int64_t, std::string> instanceIdCache;

}  // namespace

const std::string& PlayerData::InstanceIDToHString(int64_t id) {
    const auto [entry, added] = instanceIdCache.try_emplace(id);
    if (added) {
        entry->second = kInstanceIDPrefix + std::to_string(id);
    }
    return entry->second;
}

int64_t PlayerData::InstanceHStringToID(std::string_view text) {
    // A bare number without the prefix parses as well.
    return Deref(ParseInt64(ReplaceAll(text, kInstanceIDPrefix, "")));
}

void PlayerData::OnSessionStarted() {
    ++sessionCount;
    lastSessionUpdateTime = Clock::UtcNow();
    // Has to come before CalculateAge, which on a new record would otherwise count the days since
    // the year 1.
    InitDayZeroTime();
    // Only an age above the stored one is a new day. With 3 stored, an age of 5 adds one unique
    // day, not two, and sets the index to 0; a second session that day makes it 1.
    if (const int age = CalculateAge(); daysSinceDayZeroAtLastSignIn < age) {
        daysSinceDayZeroAtLastSignIn = age;
        ++totalUniqueDaysSignedIn;
        analyticsSessionIndex = 0;
    } else {
        ++analyticsSessionIndex;
    }
    momentumAnalytics.IncrementDaysPlayed();
}

void PlayerData::InitDayZeroTime() {
    if (dayZeroTime == DateTime::MinValue()) {
        // With an offset of 4 hours and a first sign-in at 10:00, day zero begins at 06:00, so
        // with days of 24 hours the age becomes 1 at 06:00 the next morning.
        dayZeroTime = server_time::Now() - DayStartOffset();
    }
}

int PlayerData::CalculateAge() const {
    const auto day = static_cast<double>(Tuning().GetSecInDay());
    // Truncation drops the day in progress: 1.9 days give 1. A day length of zero gives INT_MIN,
    // which no stored count is below, so OnSessionStarted then counts no new day.
    return day == 0 ? INT_MIN : TruncateToInt((server_time::Now() - dayZeroTime).TotalSeconds() / day);
}

DateTime PlayerData::NextCalculateAgeChangeAt() const {
    const DateTime now = server_time::Now();
    const int64_t elapsed = TruncateToInt<int64_t>((now - dayZeroTime).TotalSeconds());
    const int64_t day = Tuning().GetSecInDay();
    // Adds what is left of the current day: with days of 86400 seconds and 90000 elapsed, 3600 are
    // used and 82800 remain. A day length of zero skips the modulo, which would divide by zero.
    return now.AddSeconds(static_cast<double>(day - (day == 0 ? elapsed : elapsed % day)));
}

DateTime PlayerData::AnalyticsGetCreatedTime() const {
    return dayZeroTime == DateTime::MinValue() ? dayZeroTime : dayZeroTime + DayStartOffset();
}

double PlayerData::GetTotalPlayTimeSeconds() const {
    // An unset time lies in the year 1. The running session's share is added to the answer only,
    // not to the stored total.
    const bool inSession = lastSessionUpdateTime.Year() > 1;
    return totalPlayTimeSeconds + (inSession ? (Clock::UtcNow() - lastSessionUpdateTime).TotalSeconds() : 0);
}

void PlayerData::CheckAndCorrectTotalPlayTimeSeconds() {
    if (totalPlayTimeSeconds >= 0) {
        return;
    }
    const int perDay = Tuning().GetInvalidTotalPlayTimeAverageSecondsPerDay();
    // At 1200 seconds a day and 10 days signed in, a negative total becomes 12000; if any of these
    // conditions fails, it becomes 0.
    const bool estimate =
        perDay > 0 && totalUniqueDaysSignedIn > 0 && Tuning().ShouldUpdateInvalidTotalPlayTimeBasedOnDays();
    totalPlayTimeSeconds = estimate ? static_cast<float>(perDay) * static_cast<float>(totalUniqueDaysSignedIn) : 0;
}

void PlayerData::UpdateBuildVersion() {
    if (const int major = PlayerServer::GetMajorBuildVersion(); major != buildVersionMajor) {
        buildVersionMajor = major;
        SaveToSaveGame(-1, true);
    }
}

void PlayerData::SetupMomentumAnalytics() {
    momentumAnalytics.SetTrackingCutoff(Tuning().GetMomentumAnalyticsTrackingCutoffInSeconds());
    momentumAnalytics.SetTimeBucketPeriodInMicroseconds(Tuning().momentumAnalyticsTimeBucketGranularityInMicroseconds);
    momentumAnalytics.SetCurrentTimeProviderDelegate(&server_time::Now);
    momentumAnalytics.SetDayZeroTimeProviderDelegate({this, &PlayerData::GetDayZeroTime});
}

// Each character sets the two texts anew from what they held before the walk, as analytics has always received
// them.
void PlayerData::ExportRosterAnalyticsData(GenericAnalyticsSource& record) const {
    const ComicManager* comics = ComicManager::GetInstance();
    if (!comics) {
        return;
    }
    const std::string rosterBefore = record.stringData.GetOr("roster");
    const std::string charactersBefore = record.stringData.GetOr("roster_characters");
    std::array<int, 6> byRarity{};
    int count = 0;
    for (const std::shared_ptr<ComicCharacter>& comic : comics->CopyCharacterComicList()) {
        const std::shared_ptr<CharacterProgressData> character = comic ? comic->GetCharacterProgressData() : nullptr;
        if (!character) {
            continue;
        }
        const CharacterBaseData* base = character->BaseCharacterData();
        record.Set("roster", rosterBefore + std::to_string(count) + character->ToStringShort());
        record.Set("roster_characters",
                   charactersBefore + std::to_string(count) + (base ? base->GetCharacterRecruitmentGroup() : ""));
        // A rarity outside 1 to 6 still counts in the total, so the star counts can add up to less
        // than it.
        if (const int rarity = character->GetRarityValue(); rarity >= 1 && rarity <= 6) {
            ++byRarity[static_cast<size_t>(rarity - 1)];
        }
        ++count;
    }
    record.Set("roster_num_characters", count);
    for (int rarity = 1; rarity <= 6; ++rarity) {
        record.Set("roster_num_" + std::to_string(rarity) + "star", byRarity[static_cast<size_t>(rarity - 1)]);
    }
}

}  // namespace tsr
