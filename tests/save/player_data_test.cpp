/*
 * Fills, saves, reloads and compares a player record, and pins the JSON that its reader and writer
 * agree on. Filler walks the reflected type of the record, so a member added to it later joins the
 * round trip without a change here. The round trip goes through SaveGame over memory storage,
 * while the key tests skip the file layer and parse or write JSON text directly with SaveGame's
 * own options. The remaining tests cover the lineage list, saved requests that cannot be read, and
 * the one-time start of a new player.
 */
#include "save/player_data.h"

#include <gtest/gtest.h>

#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/reflect/record_type.h"
#include "engine/reflect/walk.h"
#include "net/pending_request.h"
#include "rewards/pending_reward.h"
#include "save/file/save_file_format.h"
#include "save/save_test_support.h"
#include "support/engine/expect_log.h"

namespace tsr {
namespace {

// Sets every stored member of a record, however deep: each to a value of its own, or all to zero.
class Filler {
public:
    explicit Filler(bool zeros) : zeros(zeros) {}

    // Picks the branch by the kind of the type and calls itself for what lists, maps, boxes and
    // records hold. The last branch takes whatever is left to be a record, so a further kind of
    // type needs a branch of its own before it.
    void Fill(const ValueType& type, void* value) {
        if (const auto* scalar = type.To<ScalarType>()) {
            zeros ? scalar->Reset(value) : FillScalar(*scalar, value);
        } else if (const auto* names = type.To<EnumType>()) {
            // The last entry serves as the value that is not zero; the zero run stores the number
            // 0 instead.
            names->Set(value, zeros ? 0 : names->Entries().back().value);
        } else if (const auto* list = type.To<ListType>()) {
            // The zero run appends an item too, so it tests a list that holds a zero item, not an
            // empty list.
            list->Reset(value, 1);
            list->Append(value, 0, [&](void* item) { Fill(list->Item(), item); });
        } else if (const auto* map = type.To<MapType>()) {
            // The key comes from a fresh Filler that never writes zeros, so it holds text or a
            // number even in the zero run. That Filler counts from the start again, so a
            // whole-number key is 2.
            map->Add(
                value, [&](void* key) { Filler(false).Fill(map->Key(), key); },
                [&](void* item) { Fill(map->Value(), item); });
        } else if (const auto* box = type.To<BoxType>()) {
            // MostDerived hands back the very same object when it finds no subclass, so comparing
            // addresses tells whether the box can make its declared type or must be told which one
            // to make.
            const ValueType& held = MostDerived(box->Inner());
            Fill(held, &held == &box->Inner() ? box->Emplace(value) : box->EmplaceAs(value, held));
        } else {
            for (const Member& member : type.To<RecordType>()->Members()) {
                // A member that goes only one way cannot come back from a file, so it keeps the
                // value that a blank record has.
                if (member.isRead && member.isWritten) {
                    member.Modify(value, [&](void* field) { Fill(member.Type(), field); });
                }
            }
        }
    }

private:
    // Swaps a base record for a known subclass, so that the round trip also covers the members
    // that only the subclass has and the choice of class on reading. The first alias that matches
    // wins; a type that is no record, or has no such subclass, is returned unchanged.
    static const ValueType& MostDerived(const ValueType& type) {
        const RecordType* record = type.To<RecordType>();
        for (const char* alias : {"ComicProgressData_Character", "PVPBattleResultRequest"}) {
            if (const RecordType* subclass = record ? record->FindSubclass(alias) : nullptr) {
                return *subclass;
            }
        }
        return type;
    }

    // The counter goes up before each value, so two neighbours of the same type differ and a
    // mix-up between them shows. A bool is the exception, as it can only be true here, and so is
    // the second part of a Vec2, which is fixed.
    void FillScalar(const ScalarType& type, void* value) {
        ++count;
        // Neighbouring times lie one millisecond apart, so a format that kept whole seconds only
        // would fail the comparison.
        if (type.Is<DateTime>()) {
            *static_cast<DateTime*>(value) = DateTime::FromUnixMilliseconds(1'700'000'000'000 + count);
        } else if (type.Is<Vec2>()) {
            *static_cast<Vec2*>(value) = {count, -0.5f};
        } else if (type.Is<bool>()) {
            *static_cast<bool*>(value) = true;
        } else if (type.Is<std::string>() || type.Is<HString>()) {
            // The accented letter and the escaped quote put the encoding and escaping of text to
            // the test. With a count of 2 the stored text is té"xt 2.
            type.Read(Json::Parse(fmt::format(R"("té\"xt {}")", count)), value);
        } else {
            // Going through JSON text lets one line serve the remaining number types, whatever
            // their width. A count of 2 gives 2 for a whole number and 2.1 for a float or double;
            // 2.1 has no exact binary form, so the digits that the writer prints matter too.
            type.Read(Json::Parse(fmt::format("{}{}", count, type.Is<float>() || type.Is<double>() ? ".1" : "")),
                      value);
        }
    }

    bool zeros;
    // Raised before use, so the first value given out is 2, which differs from both 0 and 1.
    int count = 1;
};

std::shared_ptr<PlayerData> Read(std::string_view text) {
    return FromJsonText<std::shared_ptr<PlayerData>>(text, SaveGame::kReadOptions);
}

TEST(PlayerRecord, SurvivesItsFileMemberForMember) {
    TestEngine engine;
    const auto saves = SaveGame::For<PlayerData>({}, std::make_shared<MemoryStorage>());
    // The two runs catch different losses. A member that is not written or not read shows when
    // nothing is zero. A member whose blank value is not zero shows when all is zero:
    // vipModeRewardsLeft is -1 in a blank record, so a writer that left out its 0 would bring back
    // -1.
    for (const bool zeros : {false, true}) {
        SCOPED_TRACE(zeros ? "all zero" : "nothing zero");
        const auto record = std::make_shared<PlayerData>();
        Filler(zeros).Fill(TypeOf<PlayerData>(), record.get());
        ASSERT_EQ(SaveNow(engine, *saves, record), SaveLoadResult::success);
        ASSERT_EQ(LoadNow(engine, *saves), SaveLoadResult::success);

        const auto loaded = saves->DataStore<PlayerData>();
        // Comparing one member at a time lets a failure name the member and print both texts, and
        // EXPECT carries on to report the others as well.
        for (const Member& member : TypeOf<PlayerData>().To<RecordType>()->Members()) {
            const void* before = member.Address(record.get());
            const void* after = member.Address(loaded.get());
            EXPECT_TRUE(ValuesEqual(member.Type(), before, after)) << member.name << '\n'
                                                                   << WriteText(member.Type(), before) << '\n'
                                                                   << WriteText(member.Type(), after);
        }
        // Shows that the filled list really reached the file and came back, since two empty lists
        // would compare equal as well.
        EXPECT_EQ(loaded->pendingBundleRewards.size(), 1u);
    }
}

// A new line of saves keeps the lines that the record's game came through, the latest first with the counter at which
// each was left: a record kept over a copy goes on from its own line at its own counter, a copy taken from the line
// that the copy's began from; the oldest go past the limit.
TEST(PlayerRecord, ANewLineOfSavesKeepsTheLinesThatTheGameCameThrough) {
    // Writes the entries in the order in which the map yields them, because that order is part of
    // what is tested.
    const auto earlier = [](const PlayerData& record) {
        std::string lines;
        for (const auto& pair : record.saveLineageEarlier) {
            lines += fmt::format("{}@{} ", pair.key, pair.value);
        }
        return lines;
    };
    PlayerData kept;
    kept.saveLineage = "line-a";
    kept.saveLineageFrom = "line-z";
    kept.saveLineageFromCounter = 3;
    kept.saveLineageEarlier.Add("line-y", 2);
    kept.saveCounter = 9;
    // The record's own line differs from the one passed in, so it goes in front at its own
    // counter, 9. The line it began from follows at 3, and the older entry stays last.
    kept.BeginSaveLineage("line-s", 12);
    EXPECT_EQ(earlier(kept), "line-a@9 line-z@3 line-y@2 ") << "kept over the server's copy";
    EXPECT_EQ(kept.saveLineageFrom, "line-s");
    EXPECT_NE(kept.saveLineage, "line-a");

    PlayerData taken;
    taken.saveLineage = "line-s";
    taken.saveLineageFrom = "line-a";
    taken.saveLineageFromCounter = 5;
    taken.saveCounter = 12;
    // Here the record's line is the one passed in, so it is not listed as an earlier line; only
    // the line that it began from is, at 5.
    taken.BeginSaveLineage("line-s", 12);
    EXPECT_EQ(earlier(taken), "line-a@5 ") << "the server's copy taken";

    PlayerData often;
    often.saveLineage = "line-0";
    // Each time the line begun the time before is the server's copy, taken again.
    for (int time = 1; time <= PlayerData::kEarlierSaveLineages + 4; ++time) {
        often.BeginSaveLineage(often.saveLineage, time);
    }
    ASSERT_EQ(often.saveLineageEarlier.Count(), PlayerData::kEarlierSaveLineages);
    // The first call has no origin to store, and each later one stores the counter passed to the
    // call before. The last call passes the limit plus 4, so the newest entry holds the limit plus
    // 3, and the three oldest have dropped out.
    EXPECT_EQ(often.saveLineageEarlier.begin()->value, PlayerData::kEarlierSaveLineages + 3) << "the latest first";
}

TEST(PlayerRecord, ReadsTheKeysOfStoredSaves) {
    const auto record = Read(R"({
        "PlayerID": "device", "PostR61": true, "PlayerName": null, "VipModeRewardsLeft": null, "Unheard": [1],
        "Currencies": {"Hard": 5, "Soft": 6, "Command": 7, "SupportPoints": 8},
        "DayZeroTime": 86400000000,
        "PendingGifts": [{"GiverPlayerName": "a", "PlayerXPTotal": "b", "GifterAllianceRole": "Admin"}],
        "PendingRewards": [{"type": "Hard", "Amount": 3, "category": 1}],
        "PendingRequests": {"r": {"Type": "PVECompletedMissionRequest", "ID": "r"}},
        "PendingPVPResults": {"v": {"Type": "PVPBattleResultRequest", "ID": "v", "ResendOnFailure": true}}})");

    // Stored keys need not match the member names: PlayerID fills deviceID, Hard fills HeroPoints
    // and Soft fills Orix. Renaming a key to suit its member would lose that value from existing
    // saves. The key Unheard matches no member and does not stop the read.
    EXPECT_EQ(record->deviceID, "device");
    // The key PostR61 sets postR96, and the member postR61 stays false.
    EXPECT_TRUE(record->postR96);
    EXPECT_FALSE(record->postR61);
    EXPECT_EQ(record->currencies[CurrencyType::HeroPoints], 5);
    EXPECT_EQ(record->currencies[CurrencyType::Orix], 6);
    EXPECT_EQ(record->currencies[CurrencyType::CommandPoints], 7);
    EXPECT_EQ(record->currencies[CurrencyType::SupportPoints], 8);
    // Times are stored as microseconds since 1970: 86,400,000,000 of them are 86,400 seconds,
    // which is one day.
    EXPECT_EQ(record->dayZeroTime, DateTime(1970, 1, 2));
    EXPECT_EQ(record->pendingGifts.at(0).giverName, "a");
    // The text for this member comes from the key PlayerXPTotal, while GiverPlayerName goes to
    // giverName.
    EXPECT_EQ(record->pendingGifts.at(0).giverPlayerName, "b");
    EXPECT_EQ(record->pendingGifts.at(0).gifterAllianceRole, AllianceRole::Admin);
    EXPECT_TRUE(record->pendingRewards.at(0)->canExpire);
    EXPECT_EQ(record->pendingRewards.at(0)->earnedFrom.earnedFrom, EarnedFrom::Unknown);
    // The entry's Type key decides which class is made, so the cast checks the class and not only
    // that something was read.
    EXPECT_TRUE(std::dynamic_pointer_cast<PVECompletedMissionRequest>(record->pendingRequests["r"]));
    ASSERT_TRUE(record->pendingPVPResults["v"]);
    EXPECT_EQ(record->pendingPVPResults["v"]->type, "PVPBattleResultRequest");
    EXPECT_TRUE(record->pendingPVPResults["v"]->resendOnFailure);

    // What is absent or null stays as a blank record has it, which is not how a new player starts.
    EXPECT_EQ(record->vipModeRewardsLeft, -1);
    // Initialize, by contrast, leaves 1 here for a new player, so a stored save without the key
    // must not be taken for a new start.
    EXPECT_EQ(record->nextInstanceID, 0);
    EXPECT_EQ(record->lastScheduledCoverExpiryTime, DateTime::MaxValue());
    EXPECT_FALSE(record->canShowRateMeAlert);
    EXPECT_FALSE(record->oldFTUEProgress);
}

// A save whose lists of unsent requests hold an entry that names no class, or one that this build does not know,
// loads whole: each such entry is logged and left out, and every other entry and member is kept.
TEST(PlayerRecord, ASavedRequestThatCannotBeReadIsLeftOutAndTheRestOfTheSaveLoads) {
    TestEngine engine;
    auto storage = std::make_shared<MemoryStorage>();
    const auto saves = SaveGame::For<PlayerData>({}, storage);
    // The file is encoded by hand and put straight into the storage, so that it can hold entries
    // whose Type is absent or unknown.
    storage->file = SaveFileFormat::Encode(R"({"SaveCounter": 12, "BattleCount": 9,
        "PendingRequests": {"kept": {"Type": "PVECompletedMissionRequest", "ID": "kept"},
                            "untyped": {"ID": "untyped"}, "unknown": {"Type": "RetiredRequest", "ID": "unknown"}},
        "PendingPVPResults": {"old": {"Type": "PVPBattleResultRequest", "ID": "old"}, "untyped": {"ID": "untyped"}}})",
                                           {})
                        .file;
    // Both expectations must exist before the load, since the errors are logged while it runs.
    ExpectError untyped("The key \"Type\" is missing");
    ExpectError unknown("RetiredRequest");
    ASSERT_EQ(LoadNow(engine, *saves), SaveLoadResult::success);
    // One entry without a Type sits in each of the two maps.
    EXPECT_EQ(untyped.Count(), 2);

    const auto loaded = saves->DataStore<PlayerData>();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->battleCount, 9);
    // Loading alone leaves the two maps apart; this step moves the older results over to
    // pendingRequests and empties their map.
    loaded->InternalPrepareLoadedData();
    std::vector<std::string> ids;
    for (const auto& [id, request] : loaded->pendingRequests) {
        ids.push_back(id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"kept", "old"})) << "the older store's readable result joins the requests";
    EXPECT_TRUE(std::dynamic_pointer_cast<PVECompletedMissionRequest>(loaded->pendingRequests["kept"]));
    EXPECT_EQ(loaded->pendingPVPResults.Count(), 0);
}

TEST(PlayerRecord, WritesOnlyWhatReadingWouldNotGive) {
    PlayerData record;
    record.totalSpendUSDCents = -1;
    record.options.musicVolume = 0;
    record.currencies.Overwrite(CurrencyType::Orix, 9);
    const std::string text = ToJsonText(record, SaveGame::kWriteOptions);

    // Several of these were not set above, such as the empty OwnedDLC and the DayZeroTime of year
    // 1: they are written because an absent key would read back as something else. MusicVolume is
    // written at 0 for the same reason, and Orix appears under its stored name, Soft.
    for (const char* written : {R"("TotalSpendUSDCents":-1)", R"("MusicVolume":0)", R"("Currencies":{"Soft":9})",
                                R"("OwnedDLC":[])", R"("DayZeroTime":-62135596800000000)",
                                R"("ExpiredCoverReason":"None")", R"("PreviouslyEquippedTeamUps":[null,null,null])"}) {
        EXPECT_NE(text.find(written), std::string::npos) << written;
    }
    // The opening quote in the last text ties the match to the start of a key, so a longer key
    // that ends in the same letters does not count.
    for (const char* absent :
         {"VipModeRewardsLeft", "CanShowRateMeAlert", "PlayerName", "SoundEffectsVolume", "\"FTUEProgress"}) {
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    }
}

TEST(PlayerRecord, StartsANewPlayerFromTheTuningButOnlyOnce) {
    TestEngine engine;
    GameSettingsData& settings = GameSettingsManager::settings();
    settings.startingHealthPacks = 7;
    settings.maxHealthPacks = 5;
    settings.healthPackResupplySeconds = 64;
    settings.startingOrix = 500;
    settings.startingHeroPoints = 40;

    PlayerData record;
    // Left in place to show that Initialize clears what the list held before it.
    record.ownedDLC = {"left over"};
    record.Initialize();
    EXPECT_FALSE(record.deviceID.empty());
    EXPECT_TRUE(record.ownedDLC.empty());
    EXPECT_EQ(record.nextInstanceID, 1);
    EXPECT_EQ(record.currencies[CurrencyType::Orix], 500);
    EXPECT_EQ(record.currencies[CurrencyType::HeroPoints], 40);
    // Seven packs against a maximum of five fill the value to 5 and put the other 2 into the
    // overflow.
    EXPECT_EQ(record.healthPacks.value, 5);
    EXPECT_EQ(record.healthPacks.overflowValue, 2);
    // One pack in 64 seconds: 1/64 is exact in a float, so plain equality holds.
    EXPECT_EQ(record.healthPacks.GetRecoveryRate(), 1.0f / 64);
    EXPECT_EQ(record.shardsTables.Count(), 3);

    // A second start would put 500 back, so the 1 that survives shows that the second call gave
    // nothing.
    record.currencies.Overwrite(CurrencyType::Orix, 1);
    record.Initialize();
    EXPECT_EQ(record.currencies[CurrencyType::Orix], 1);
}

}  // namespace
}  // namespace tsr
