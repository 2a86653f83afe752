/*
 * Describes the rewards of each category for loading and finds one by its category's key. The
 * dates are kept as text, and each is parsed at the first question about it, after which the
 * parsed value is reused.
 */
#include "content/services/playing_with_rewards.h"

#include <optional>
#include <string>
#include <string_view>

#include "content/global_cache.h"
#include "content/records/global_cache_manager_data.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/scene/component.h"
#include "engine/time/date_time.h"

namespace tsr {

namespace {

// The fallback is cached as well, so a text that is no date is tried only once. A text changed
// after the first call is not parsed again, since only an empty cache leads to parsing.
DateTime ParseOnce(const std::string& text, std::optional<DateTime>& cache, DateTime fallback) {
    if (!cache) {
        cache = DateTime::Parse(text).value_or(fallback).WithKind(DateTimeKind::Utc);
    }
    return *cache;
}

}  // namespace

TSR_TYPE(PlayingWithRewardsData::PlayingWithReward) {
    TSR_FIELD(rewards).Key("Rewards");
    TSR_FIELD(daysToNextReward).Key("DaysToNextReward");
    // Month first and a twelve-hour clock, as in 3/9/2020 5:00:00 PM.
    const DateTimeConverter dateText("M/d/yyyy h:mm:ss tt");
    TSR_FIELD(startDate).Key("StartDate").With(dateText);
    TSR_FIELD(endDate).Key("EndDate").With(dateText);
}

TSR_TYPE(PlayingWithRewardsData) {
    TSR_FIELD(playingWithRewards).Key("PlayingWithRewards");
}

TSR_TYPE(PlayingWithRewardsManager, Component) {}

void PlayingWithRewardsData::PlayingWithReward::CopyFrom(const PlayingWithReward& other) {
    *this = other;
    // The assignment has copied the other's parsed dates too; dropping them makes the copy parse
    // its own texts when first asked.
    startDateTime = endDateTime = std::nullopt;
}

bool PlayingWithRewardsData::PlayingWithReward::HasStartDate(DateTime& date) const {
    // The date is written whatever the answer, so the caller must look at the result before using
    // it. The cache is mutable, which lets this const method fill it.
    date = ParseOnce(startDate, startDateTime, DateTime::MaxValue());
    return !startDate.empty();
}

bool PlayingWithRewardsData::PlayingWithReward::HasEndDate(DateTime& date) const {
    // The fallback is the opposite extreme to that of the start, so an unreadable end lies in the
    // past.
    date = ParseOnce(endDate, endDateTime, DateTime::MinValue());
    return !endDate.empty();
}

const PlayingWithRewardsData::PlayingWithReward* PlayingWithRewardsManager::GetPlayingWithReward(
    std::string_view categoryKey) {
    // The result points into the shared cache's data: the caller does not own it and should not
    // hold it beyond the life of that data.
    return Deref(global_cache::Data().playingWithRewards).playingWithRewards.Lookup(categoryKey);
}

}  // namespace tsr
