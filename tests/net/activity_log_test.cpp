/*
 * Checks how AvAActivityLog merges repeated fetches of a history. Entries of unknown type are
 * dropped and the rest sorted by time, then name; what follows the log's last entry is appended,
 * and AppendToLog tells whether anything was.
 */
#include <gtest/gtest.h>

#include "alliance/offensive_activity.h"
#include "net/war/ava_activity_log.h"

namespace tsr {
namespace {

std::shared_ptr<OffensiveActivity> Entry(int minute, std::string name, OffensiveActivityType type) {
    auto entry = std::make_shared<OffensiveActivity>();
    // Minutes count from a fixed base, so order and equal times do not depend on the clock.
    entry->timeUTC = DateTime::FromUnixSeconds(1'800'000'000 + minute * 60);
    entry->playersName = std::move(name);
    entry->eventType = type;
    return entry;
}

std::vector<std::string> Names(const AvAActivityLog& log) {
    std::vector<std::string> names;
    for (const auto& entry : log.activities) {
        names.push_back(entry->playersName);
    }
    return names;
}

TEST(ActivityLog, AppendsOnlyTheNewTailOfEachFetchOldestFirst) {
    constexpr auto kResolved = OffensiveActivityType::AttackResolved;
    AvAActivityLog log;
    EXPECT_FALSE(log.AppendToLog({}));
    // An entry of unknown type does not count as news, so the log stays empty and the first new
    // index stays -1.
    EXPECT_FALSE(log.AppendToLog({Entry(1, "Unknown", OffensiveActivityType::Unknown)}));
    EXPECT_EQ(log.GetFirstNewIndex(), -1);

    // Delivered newest first; two at one time are ordered by name.
    const std::vector history = {Entry(3, "Cyra", kResolved), Entry(2, "Bex", kResolved), Entry(2, "Arn", kResolved)};
    ASSERT_TRUE(log.AppendToLog(history));
    EXPECT_EQ(Names(log), (std::vector<std::string>{"Arn", "Bex", "Cyra"}));
    EXPECT_EQ(log.LatestActivityTime, history[0]->timeUTC);
    EXPECT_EQ(log.GetFirstNewIndex(), 0) << "a player who never saw the log";

    EXPECT_FALSE(log.AppendToLog(history)) << "an unchanged history adds nothing";
    std::vector longer = history;
    longer.push_back(Entry(5, "Dov", kResolved));
    longer.push_back(Entry(4, "Eli", OffensiveActivityType::Unknown));
    longer.push_back(Entry(6, "Fen", kResolved));
    // Cyra, the log's last entry, is found in the fetch, and just Dov and Fen follow her; Eli is
    // dropped for his type.
    ASSERT_TRUE(log.AppendToLog(longer));
    EXPECT_EQ(Names(log), (std::vector<std::string>{"Arn", "Bex", "Cyra", "Dov", "Fen"}));
    EXPECT_EQ(log.LatestActivityTime, longer.back()->timeUTC);

    // A history that no longer holds the log's last entry is taken whole.
    AvAActivityLog other;
    other.AppendToLog({Entry(9, "Gus", kResolved)});
    // Gus at minute 9 is later than the whole history, yet it is appended behind him: the entry
    // decides, not its time.
    ASSERT_TRUE(other.AppendToLog(history));
    EXPECT_EQ(Names(other), (std::vector<std::string>{"Gus", "Arn", "Bex", "Cyra"}));
}

}  // namespace
}  // namespace tsr
