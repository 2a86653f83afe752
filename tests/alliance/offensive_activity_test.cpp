/*
 * Checks how alliance war log entries are read from JSON, when two of them may merge, and how the
 * activity log folds a fetched list. Entries start as JSON text built by one helper and parsed by
 * the engine's reader, so the typing of details by kind is exercised along the way. The tests then
 * go from a single entry, to pairs, to a whole list passed to AppendToLog. No state is shared
 * between tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "alliance/offensive_activity.h"
#include "engine/json/serializer.h"
#include "net/war/ava_activity_log.h"
#include "support/engine/expect_log.h"

namespace tsr {
namespace {

// The minute argument lands in the day of the month after a fixed zero: 3 gives
// 2027-01-03T10:00:00Z, so only 1 to 9 yield a valid date. Name and kind are pasted in without
// JSON escaping, and details must already be valid JSON. An empty kind omits the event_type member
// altogether rather than sending an empty string.
std::shared_ptr<OffensiveActivity> Read(int minute, const std::string& name, const std::string& kind,
                                        const std::string& details) {
    // No kind at all is an unknown one.
    const std::string type = kind.empty() ? "" : fmt::format(R"("event_type": "{}",)", kind);
    const std::string text =
        fmt::format(R"({{"occurred_at": "2027-01-0{}T10:00:00Z", "player_name": "{}", {} "details": {}}})", minute,
                    name, type, details);
    return std::make_shared<OffensiveActivity>(engine::FromJsonText<OffensiveActivity>(text));
}

std::vector<std::string> Ids(const OffensiveActivity& entry) {
    return entry.GetCharacterIds().value_or(std::vector<std::string>{"none"});
}

TEST(OffensiveActivity, ReadingTypesTheDetailsByKind) {
    const auto placed = Read(1, "Arn", "DEFENDER_ASSIGNED", R"({"front": 2, "objective": 1, "character": "Ilyra"})");
    ASSERT_NE(dynamic_cast<DefenderAssignedDetails*>(placed->details.get()), nullptr);
    EXPECT_TRUE(placed->_details.IsNull()) << "what was sent is dropped once typed";
    EXPECT_TRUE(placed->IsAtLocation(2, 1));
    // An objective of -1 matches any objective on the given front, while the front itself must
    // still agree.
    EXPECT_TRUE(placed->IsAtLocation(2, -1));
    EXPECT_FALSE(placed->IsAtLocation(3, -1));
    EXPECT_EQ(Ids(*placed), std::vector<std::string>{"Ilyra"});

    const auto attack =
        Read(2, "Bex", "ATTACK_RESOLVED",
             R"({"front": 0, "defenders_downed": ["Pim"], "attackers_score": 40, "defenders_score": 7})");
    int attackers = 0;
    int defenders = 0;
    EXPECT_TRUE(attack->GetScoreChanges(attackers, defenders));
    // Packing both scores into one number also catches a swap: 40 and 7 give 4007, the other way
    // round 740.
    EXPECT_EQ(attackers * 100 + defenders, 4007);
    EXPECT_EQ(Ids(*attack), std::vector<std::string>{"Pim"});

    const auto empty = Read(2, "Bex", "ATTACK_RESOLVED", "{}");
    EXPECT_EQ(empty->details, nullptr) << "empty details give none";
    EXPECT_FALSE(empty->GetScoreChanges(attackers, defenders));
    EXPECT_FALSE(empty->HasFrontData());
    EXPECT_TRUE(empty->IsAtLocation(-1, -1)) << "everywhere";
    // Without front data only the query for all fronts matches; front 0 is a real front, not a
    // default.
    EXPECT_FALSE(empty->IsAtLocation(0, -1));

    // The expectation must exist before the read below, since parsing the text is what logs the
    // warning.
    ExpectWarning misfit("do not fit their kind");
    const auto odd = Read(3, "Cyra", "DEFENDER_ASSIGNED", R"({"front": "north", "character": "Pim"})");
    EXPECT_EQ(odd->details, nullptr) << "details that do not read leave the entry without any";
    EXPECT_EQ(odd->playersName, "Cyra") << "and the entry itself stands";
    // Comparing the entry with itself rules out any difference in player, kind or place, so the
    // missing details alone prevent the merge.
    EXPECT_FALSE(odd->CanMergeActity(*odd));
}

TEST(OffensiveActivity, MergesRunsOfOnePlayersDefendersOnOneObjective) {
    const auto first = Read(1, "Arn", "DEFENDER_ASSIGNED", R"({"front": 2, "objective": 1, "character": "Ilyra"})");
    // Each refused case differs from the first entry in a single merge criterion. None of them
    // carries a character, so the accepted case also shows that merging does not depend on one.
    // The "arn" case pins that player names compare case-sensitively.
    const struct {
        const char* what;
        std::shared_ptr<OffensiveActivity> other;
        bool merges;
    } cases[] = {
        {"same player, place and kind", Read(2, "Arn", "DEFENDER_ASSIGNED", R"({"front": 2, "objective": 1})"), true},
        {"another player", Read(2, "arn", "DEFENDER_ASSIGNED", R"({"front": 2, "objective": 1})"), false},
        {"another objective", Read(2, "Arn", "DEFENDER_ASSIGNED", R"({"front": 2, "objective": 0})"), false},
        {"another front", Read(2, "Arn", "DEFENDER_ASSIGNED", R"({"front": 1, "objective": 1})"), false},
        {"another kind", Read(2, "Arn", "DEFENDER_REMOVED", R"({"front": 2, "objective": 1})"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(first->CanMergeActity(*c.other), c.merges) << c.what;
    }
    const auto attack = Read(1, "Arn", "ATTACK_RESOLVED", R"({"front": 2, "objective": 1})");
    EXPECT_FALSE(attack->CanMergeActity(*Read(2, "Arn", "ATTACK_RESOLVED", R"({"front": 2, "objective": 1})")))
        << "attacks never merge";
}

TEST(OffensiveActivity, TheLogFoldsARunIntoOneEntryWithEveryCharacterAndTheLastTime) {
    ExpectError unknown("Unknown event type");
    // Entries run from oldest to newest, and the order matters: the first three form the run, and
    // the removal ends it.
    const std::vector fetched = {
        Read(1, "Arn", "DEFENDER_ASSIGNED", R"({"front": 0, "objective": 0, "character": "Ilyra"})"),
        Read(2, "Arn", "DEFENDER_ASSIGNED", R"({"front": 0, "objective": 0, "character": "Pim"})"),
        Read(3, "Arn", "DEFENDER_ASSIGNED", R"({"front": 0, "objective": 0, "character": "Brannoch"})"),
        Read(4, "Arn", "DEFENDER_REMOVED", R"({"front": 0, "objective": 0, "character": "Pim"})"),
        Read(5, "Arn", "", R"({"front": 0})"),
    };
    AvAActivityLog log;
    // The append still succeeds although the last entry's kind is unknown.
    ASSERT_TRUE(log.AppendToLog(fetched));
    ASSERT_EQ(log.activities.size(), 2u) << "a run of three placements, then a removal; the unknown kind is left out";
    EXPECT_EQ(Ids(*log.activities[0]), (std::vector<std::string>{"Ilyra", "Pim", "Brannoch"}));
    // The merged entry takes the time of the last placement, day 3, not that of day 1 where the
    // run began.
    EXPECT_EQ(log.activities[0]->timeUTC, fetched[2]->timeUTC);
    // The const vector holds pointers to mutable entries, so the compiler would not stop a merge
    // from writing into the caller's first entry; this check does.
    EXPECT_EQ(Ids(*fetched[0]), std::vector<std::string>{"Ilyra"}) << "the fetched entries keep their own details";
    EXPECT_EQ(Ids(*log.activities[1]), std::vector<std::string>{"Pim"});
}

}  // namespace
}  // namespace tsr
