/*
 * Drives analytics events from the static Analytics calls to the file that the local service
 * writes, then reads that file back to see what got out and in what order. The fixture tests start
 * a platform and spawn the managers, then vary the user ID, the consent and the player's flag
 * around each tracked event. The record tests run no game: they work directly on the record pool,
 * the static battle tallies, the session encoding and the exporters of origins. Some state is
 * static and outlives a test, so the fixture resets the service and Analytics::ID, and the battle
 * test begins with Init.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/records/generic_analytics_source.h"
#include "engine/json/json.h"
#include "platform/local/local_online_services.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_events.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/analytics_services_manager.h"
#include "services/local/local_analytics_service.h"
#include "support/test_platform.h"

namespace tsr {
namespace {

// What the sink holds: one JSON object a line.
std::vector<Json> SinkLines() {
    // The file is read afresh on each call, so the result is a snapshot and later events need
    // another call. A sink that does not exist fails the first getline and gives an empty list,
    // the same as a sink with nothing in it.
    std::vector<Json> lines;
    std::ifstream sink(LocalAnalyticsService::SinkFile());
    for (std::string line; std::getline(sink, line);) {
        lines.push_back(Json::Parse(line));
    }
    return lines;
}

// Keeps the file's order and any repeats, so one comparison shows which events got out, in what
// order, and that none went twice.
std::vector<std::string> SinkNames() {
    std::vector<std::string> names;
    for (const Json& line : SinkLines()) {
        names.push_back(line["event"].AsText());
    }
    return names;
}

// The pooled handle is a local, so the record stays valid for the whole of TrackEvent. The flag is
// false here; the test of parameter order passes true, and its event gains the shared properties.
void Track(std::string_view name) {
    PooledAnalyticsSource record(name);
    record->Set("order", 1);
    Analytics::TrackEvent(*record, false);
}

// The analytics manager, its services and the platform, without the rest of the game.
class AnalyticsRig : public testing::Test {
protected:
    // The service and the ID are static, so both are put back before any manager exists that could
    // act on what an earlier test left. The platform starts before the managers are spawned.
    void SetUp() override {
        LocalAnalyticsService::Get().Reset();
        Analytics::ID = -1;
        platform = &game.Start();
        manager = &game.Spawn<AnalyticsManager>();
        game.Spawn<AnalyticsServicesManager>();
    }
    void TearDown() override { Analytics::ID = -1; }

    // Sets the ID and lets the game run so that the managers can act on it. Consent is left alone,
    // so each test chooses whether it comes before or after the ID.
    void Identify() {
        manager->SetAnalyticsUserID("player-1");
        game.RunFor(2);
    }

    TestPlatform game;
    // Null until SetUp fills them from references that the game returns; the fixture does not
    // delete either object.
    PlatformManager* platform = nullptr;
    AnalyticsManager* manager = nullptr;
};

// One event is tracked before the user ID is known and one after it, and both wait in the queue,
// hence the count of 2. The third is read back without another frame, so by then the queue has
// already been emptied ahead of it.
TEST_F(AnalyticsRig, EventsWaitForConsentAndThenArriveInOrder) {
    Track("first");
    Identify();
    Track("second");
    game.RunFor(2);
    EXPECT_TRUE(SinkLines().empty()) << "nothing leaves before the player has agreed";
    EXPECT_EQ(manager->QueuedCount(), 2);

    platform->SetGDPRAccepted(true);
    game.RunFor(1);
    Track("third");
    EXPECT_EQ(SinkNames(), (std::vector<std::string>{"first", "second", "third"}));
    // The first event was tracked before Identify, yet carries the ID: the user is not fixed at
    // the moment of tracking.
    EXPECT_EQ(SinkLines()[0]["user"].AsText(), "player-1");
}

// Platform consent alone does not undo an opt-out; only the explicit ConsentGiven call further
// down does. The events tracked before that call are lost rather than held, since the sink then
// has "agreed" and neither "before" nor "after".
TEST_F(AnalyticsRig, AnOptOutStandsWhenTheConsentArrivesLater) {
    Track("before");
    Identify();
    manager->OptOutOfAnalytics();
    platform->SetGDPRAccepted(true);
    game.RunFor(2);
    Track("after");
    EXPECT_TRUE(SinkLines().empty());
    EXPECT_EQ(LocalAnalyticsService::Get().Consent().analyticsIntent, ConsentStatus::Denied);

    manager->ConsentGiven();
    Track("agreed");
    EXPECT_EQ(SinkNames(), std::vector<std::string>{"agreed"});
}

// The flag is Analytics::ID, which starts at -1 in this fixture. The event tracked while it is 5
// is dropped, not queued: after the update to 0 only "cleared" is in the sink.
TEST_F(AnalyticsRig, AFlaggedPlayerSendsNothingUntilTheServerClearsTheFlag) {
    Identify();
    platform->SetGDPRAccepted(true);
    game.RunFor(1);
    // The rows build on each other through the static ID: 5 replaces -1, then neither 7 nor -2 can
    // replace the 5. Reordering them would change the expected values.
    const struct {
        int group;
        int expected;
    } updates[] = {{5, 5}, {7, 5}, {-2, 5}};
    for (const auto& update : updates) {
        Analytics::UpdateUserPlatform(update.group);
        EXPECT_EQ(Analytics::ID, update.expected) << update.group;
    }
    Track("flagged");
    Analytics::UpdateUserPlatform(0);
    Track("cleared");
    EXPECT_EQ(SinkNames(), std::vector<std::string>{"cleared"});
}

// Text and number parameters are stored apart, and the text ones are written first. That is why
// "count" ends up last although the shared properties were added after it. The shared "platform"
// overwrites "mine" in place, keeping its third position, while the other shared keys follow it.
TEST_F(AnalyticsRig, ParametersKeepTheirOrderAndSharedPropertiesReplaceTheEventsOwn) {
    Identify();
    platform->SetGDPRAccepted(true);
    game.RunFor(1);
    PooledAnalyticsSource record("ordered");
    record->Set("zeta", "z");
    record->Set("alpha", "a");
    record->Set("platform", "mine");
    record->Set("count", 3);
    Analytics::TrackEvent(*record, true);
    // 150 against 1000 gives 15 percent. With 0 as the second value the percentage is 0, so no
    // division by zero takes place.
    Analytics::OnSaveGameDiskSizeWarning(150, 1000);
    Analytics::OnSaveGameDiskSizeWarning(150, 0);

    const std::vector<Json> lines = SinkLines();
    // Fatal on purpose, because the checks below index the first three lines.
    ASSERT_EQ(lines.size(), 3u);
    std::vector<std::string> keys;
    for (const JsonMember& member : lines[0]["parameters"].Members()) {
        keys.push_back(member.key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "platform", "acquisitionChannel", "gameVersion",
                                              "serverVersion", "count"}));
    EXPECT_EQ(lines[0]["parameters"]["platform"].AsText(), platform->GetPlatformAnalyticsName());
    EXPECT_EQ(lines[1]["parameters"]["size_percent"].AsInt(), 15);
    EXPECT_EQ(lines[2]["parameters"]["size_percent"].AsInt(), 0);
}

// The count is taken while the record is out, so giving it back adds exactly one. A second Dispose
// must throw: otherwise the pool would hold one record twice and could hand it to two users at
// once. The next record taken has the new name and none of the old values.
TEST(AnalyticsRecords, APooledRecordGoesBackEmptyAndOnlyOnce) {
    GenericAnalyticsSource* record = GenericAnalyticsSource::GetFromPool("one");
    record->Set("key", true);
    const int before = GenericAnalyticsSource::PooledCount();
    record->Dispose();
    EXPECT_EQ(GenericAnalyticsSource::PooledCount(), before + 1);
    EXPECT_THROW(record->Dispose(), Misuse);
    GenericAnalyticsSource* again = GenericAnalyticsSource::GetFromPool("two");
    EXPECT_EQ(again->ID, "two");
    EXPECT_TRUE(again->boolData.empty());
    again->Dispose();
}

// The red total is 4 because team 1's 9 and the negative change of -2 are both ignored. Two plain
// activations share one key and reach 2, and the two team-up calls add a single tally between them
// under a second key. The counts are compared in iteration order, so {2, 1} also fixes which key
// comes first.
TEST(AnalyticsRecords, ABattleCountsItsOwnAPAndTalliesAbilitiesByKey) {
    BattleInfo& battle = Analytics::currentBattleInfo;
    battle.Init({});
    Analytics::OnTeamAPCharge(0, ColorType::Red, 4);
    Analytics::OnTeamAPCharge(1, ColorType::Red, 9);
    Analytics::OnTeamAPCharge(0, ColorType::Red, -2);
    Analytics::OnTeamSettleCascadePrevented(1);
    for (int i = 0; i < 2; ++i) {
        Analytics::ActivateAbility(0, "kessa", "strike");
    }
    Analytics::ActivateTeamUpAbility(0, true, "kessa", "strike", 1);
    Analytics::ActivateTeamUpAbility(1, false, "kessa", "strike", 1);
    EXPECT_EQ(battle.apRecord[static_cast<int>(ColorType::Red)], 4) << "only the player's gains count";
    EXPECT_EQ(battle.cascadeStats[1].settleCascadesPrevented, 1);
    ASSERT_EQ(battle.onActivateAbilityRecord.Count(), 2);
    std::vector<int> counts;
    for (const auto& [key, count] : battle.onActivateAbilityRecord) {
        counts.push_back(count);
    }
    EXPECT_EQ(counts, (std::vector<int>{2, 1}));

    battle.Init({});
    EXPECT_EQ(battle.apRecord[static_cast<int>(ColorType::Red)], 0) << "the next battle starts from nothing";
    EXPECT_EQ(battle.cascadeStats[1].settleCascadesPrevented, 0);
    EXPECT_EQ(battle.onActivateAbilityRecord.Count(), 0);
    EXPECT_GT(battle.battleId, 0);
}

// Compares fields after a round trip through the encoded text, and checks that a screen name
// cannot be read in that text. Text that cannot be decoded throws instead of giving an empty
// record, so whoever decodes a stored file has to expect an exception.
TEST(AnalyticsRecords, TheSessionFileReadsBackWhatWasWritten) {
    const AnalyticsEventSessionEnd record{.finalScreen = "MainMenu",
                                          .sessionEndTime = "2026-12-28T10:00:00.000Z",
                                          .sessionEndID = "4242",
                                          .allBattlesPlayed = 7,
                                          .pvpBattlesLost = 1,
                                          .sessionLength = 95};
    const std::string stored = AnalyticsManager::EncodeSessionEnd(record);
    EXPECT_EQ(stored.find("MainMenu"), std::string::npos) << "the file is scrambled";
    const AnalyticsEventSessionEnd read = AnalyticsManager::DecodeSessionEnd(stored);
    EXPECT_EQ(read.finalScreen, "MainMenu");
    EXPECT_EQ(read.sessionEndID, "4242");
    EXPECT_EQ(read.allBattlesPlayed, 7);
    EXPECT_EQ(read.pvpBattlesLost, 1);
    EXPECT_EQ(read.sessionLength, 95);
    EXPECT_THROW(AnalyticsManager::DecodeSessionEnd("not json"), std::exception);
    EXPECT_EQ(AnalyticsManager::SessionFileName("17"), "sessionEnd_17.dat");
}

TEST(AnalyticsRecords, AnOriginExportsOnlyTheKeysThatApplyInOrder) {
    // Exports into a fresh record and flattens its three typed stores: text first, then numbers,
    // then booleans. An expected list therefore groups keys by type, which puts "star=3" after the
    // text keys. Only numbers show their value; for text and booleans just the presence of the key
    // is checked.
    const auto keys = [](const EarnedFromData& origin, std::string_view event) {
        GenericAnalyticsSource record("export");
        origin.ExportForEvent(event, record);
        std::vector<std::string> found;
        for (const auto& [key, value] : record.stringData) {
            found.push_back(key);
        }
        for (const auto& [key, value] : record.intData) {
            found.push_back(key + "=" + std::to_string(value));
        }
        for (const auto& [key, value] : record.boolData) {
            found.push_back(key);
        }
        return found;
    };
    using Keys = std::vector<std::string>;
    // The same character and group are given twice. With 3 stars all three keys are exported,
    // while with 0 stars the character and the group are left out along with the star.
    EXPECT_EQ(keys(EarnedFromData(EarnedFrom::ChampionReward, "", 3, "kessa", "kessa_rg"), "HeroPointsGained"),
              (Keys{"earned_from", "character", "recruit_group", "star=3"}));
    EXPECT_EQ(keys(EarnedFromData(EarnedFrom::ChampionReward, "", 0, "kessa", "kessa_rg"), "HeroPointsGained"),
              Keys{"earned_from"});
    EXPECT_EQ(
        keys(EarnedFromData(EarnedFrom::EventReward, "ev-1", 2, PlayerRewardType::FinalRank, false, ""), "other"),
        (Keys{"earned_from", "earned_from_details", "event_name", "reward_type", "tier=2", "reward_is_progression"}));
    EXPECT_EQ(keys(EarnedFromData(EarnedFrom::RewardedVideo), "GetComicPackCharacter"),
              (Keys{"earned_from", "source_type"}));

    GenericAnalyticsSource spend("spend");
    // The empty detail adds no key of its own, so "spent_on" stands alone.
    SpentOnData{SpentOn::Respec, ""}.ExportForEvent("any", spend);
    EXPECT_EQ(spend.stringData.Keys(), Keys{"spent_on"});
    EXPECT_EQ(spend.stringData.At("spent_on"), "Respec");
}

}  // namespace
}  // namespace tsr
