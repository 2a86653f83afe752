#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/manager_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/json/converters.h"
#include "engine/time/date_time.h"

namespace tsr {

// The rewards for playing with characters of a category.
struct PlayingWithRewardsData {
    // One category's reward. Its dates are in UTC.
    class PlayingWithReward {
    public:
        void CopyFrom(const PlayingWithReward& other);

        // True when there is a text. One that is no date never starts, or has always ended.
        bool HasStartDate(DateTime& date) const;
        bool HasEndDate(DateTime& date) const;

        std::vector<std::string> rewards;
        int daysToNextReward = 1;
        std::string startDate, endDate;

    private:
        mutable std::optional<DateTime> startDateTime, endDateTime;
    };

    void CopyFrom(const PlayingWithRewardsData& other) { *this = other; }

    SerializableDictionary<std::string, PlayingWithReward> playingWithRewards;
};

// The way to those rewards. The query needs no instance.
class PlayingWithRewardsManager : public ManagerBehaviour<PlayingWithRewardsManager> {
public:
    // Null for a category with none.
    static const PlayingWithRewardsData::PlayingWithReward* GetPlayingWithReward(std::string_view categoryKey);
};

}  // namespace tsr
