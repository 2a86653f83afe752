#include <climits>

#include "content/build_version.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/scene/clock.h"
#include "engine/text/strings.h"
#include "net/application_controller.h"
#include "net/game_client.h"
#include "platform/platform_manager.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "services/analytics/analytics.h"
#include "services/player_identity_latch.h"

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
    const bool couldSeedOffers = CanSeedOffers();
    publicGUID = guid;
    if (!couldSeedOffers && CanSeedOffers()) {
        TrySeedOffers();
    }
    Analytics::SetAnalyticsUserID(publicGUID);
    PlayerIdentityLatch::ApplyGUID(publicGUID);
}

int64_t PlayerData::MakeInstanceID() {
    const int64_t id = nextInstanceID == kInvalidInstanceID ? kMinValidInstanceID : nextInstanceID;
    nextInstanceID = id + 1;
    return id;
}

std::string PlayerData::InstanceIDToHString(int64_t id) {
    return kInstanceIDPrefix + std::to_string(id);
}

int64_t PlayerData::InstanceHStringToID(std::string_view text) {
    return Deref(ParseInt64(ReplaceAll(text, kInstanceIDPrefix, "")));
}

void PlayerData::OnSessionStarted() {
    ++sessionCount;
    lastSessionUpdateTime = Clock::UtcNow();
    InitDayZeroTime();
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
        dayZeroTime = GameClient::GetCurrentServerTime() - DayStartOffset();
    }
}

int PlayerData::CalculateAge() const {
    const auto day = static_cast<double>(Tuning().GetSecInDay());
    return day == 0 ? INT_MIN : TruncateToInt((GameClient::GetCurrentServerTime() - dayZeroTime).TotalSeconds() / day);
}

DateTime PlayerData::NextCalculateAgeChangeAt() const {
    const DateTime now = GameClient::GetCurrentServerTime();
    const int64_t elapsed = TruncateToInt<int64_t>((now - dayZeroTime).TotalSeconds());
    const int64_t day = Tuning().GetSecInDay();
    return now.AddSeconds(static_cast<double>(day - (day == 0 ? elapsed : elapsed % day)));
}

DateTime PlayerData::AnalyticsGetCreatedTime() const {
    return dayZeroTime == DateTime::MinValue() ? dayZeroTime : dayZeroTime + DayStartOffset();
}

double PlayerData::GetTotalPlayTimeSeconds() const {
    const bool inSession = lastSessionUpdateTime.Year() > 1;
    return totalPlayTimeSeconds + (inSession ? (Clock::UtcNow() - lastSessionUpdateTime).TotalSeconds() : 0);
}

void PlayerData::CheckAndCorrectTotalPlayTimeSeconds() {
    if (totalPlayTimeSeconds >= 0) {
        return;
    }
    const int perDay = Tuning().GetInvalidTotalPlayTimeAverageSecondsPerDay();
    const bool estimate =
        perDay > 0 && totalUniqueDaysSignedIn > 0 && Tuning().ShouldUpdateInvalidTotalPlayTimeBasedOnDays();
    totalPlayTimeSeconds = estimate ? static_cast<float>(perDay) * static_cast<float>(totalUniqueDaysSignedIn) : 0;
}

void PlayerData::UpdateBuildVersion() {
    if (const int major = ApplicationController::buildVersion().MajorBuildVersionInt(); major != buildVersionMajor) {
        buildVersionMajor = major;
        SaveToSaveGame(-1, true);
    }
}

void PlayerData::SetupMomentumAnalytics() {
    momentumAnalytics.SetTrackingCutoff(Tuning().GetMomentumAnalyticsTrackingCutoffInSeconds());
    momentumAnalytics.SetTimeBucketPeriodInMicroseconds(Tuning().momentumAnalyticsTimeBucketGranularityInMicroseconds);
    momentumAnalytics.SetCurrentTimeProviderDelegate(&GameClient::GetCurrentServerTime);
    momentumAnalytics.SetDayZeroTimeProviderDelegate({this, &PlayerData::GetDayZeroTime});
}

}  // namespace tsr
