#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include "app/ui/ui_manager.h"
#include "assets/audio/audio_manager.h"
#include "content/records/ui_names.h"
#include "engine/files/files.h"
#include "engine/json/serializer.h"
#include "engine/scene/clock.h"
#include "engine/sound/sound.h"
#include "engine/text/strings.h"
#include "heroes/progress/player_mission_data.h"
#include "localserver/database.h"
#include "save/current_player.h"
#include "save/local_player_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "save/system_notices.h"
#include "screens/menus/dialogs/auth_choose_player_popup.h"
#include "support/engine/expect_log.h"
#include "support/engine/fresh_process.h"
#include "support/test_game.h"

namespace tsr {
namespace {

namespace fs = std::filesystem;

void FinishSaving(TestGame& game) {
    ASSERT_TRUE(game.RunUntil([] { return !CurrentPlayer().queuedLocalSave && !CurrentPlayer().IsSaving(); }));
}

void SaveBattleCount(TestGame& game, int count, float cloudDelay = -1) {
    CurrentPlayer().battleCount = count;
    CurrentPlayer().SaveToSaveGame(cloudDelay);
    FinishSaving(game);
}

bool Fired(TestGame& game, std::string_view trigger) {
    return game.TakeTriggers().find(trigger) != std::string::npos;
}

// Several launches of the game on one device.
class Launches : public testing::Test {
protected:
    void Launch(const std::function<void(TestGame&)>& play) {
        InFreshProcess([&] {
            TestGame game({.dataFolder = folder.Path()});
            play(game);
        });
    }

    fs::path SaveFile() const {
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
            if (entry.path().string().ends_with("player.sav")) {
                return entry.path();
            }
        }
        throw std::runtime_error("There is no save file.");
    }

    TempFolder folder;
};

TEST_F(Launches, AFreshInstallStartsWithItsBalancesAndKeepsWhatWasAskedForUpToTheQuit) {
    Launch([](TestGame& game) {
        EXPECT_FALSE(Fired(game, UITrigger::kLoadError));
        EXPECT_FALSE(UIManager::GetCondition(PlayerDataLoader::kIsLoadingPlayerData));
        EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), 500);
        SaveBattleCount(game, 1);
        CurrentPlayer().battleCount = 2;
        CurrentPlayer().SaveToSaveGame();
    });
    Launch([](TestGame& game) {
        EXPECT_EQ(CurrentPlayer().battleCount, 2) << "no frame followed that request";
        CurrentPlayer().battleCount = 3;
        CurrentPlayer().SaveToSaveGame();
        game.Step();
        ASSERT_TRUE(CurrentPlayer().IsSaving());
    });
    Launch([](TestGame&) {
        EXPECT_EQ(CurrentPlayer().battleCount, 3) << "that save had only begun";
        EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), 500);
    });
}

TEST_F(Launches, TheVolumesAreHeardAgainAfterARestart) {
    Launch([](TestGame& game) {
        CurrentPlayer().options.musicVolume = 0.25f;
        CurrentPlayer().options.soundEffectsVolume = 0;
        SaveBattleCount(game, 1);
    });
    Launch([](TestGame&) {
        EXPECT_EQ(SoundBus(AudioManager::kMusicBus).Volume(), 0.25f);
        EXPECT_EQ(SoundBus(AudioManager::kSfxBus).Volume(), 0);
    });
}

TEST_F(Launches, EachBrokenFileIsReportedAndKeptAsideUnderANameOfItsOwn) {
    std::vector<Bytes> broken;
    for (int round = 1; round <= 2; ++round) {
        Launch([round](TestGame& game) { SaveBattleCount(game, 7 * round); });
        const fs::path file = SaveFile();
        fs::resize_file(file, fs::file_size(file) / 2);
        broken.push_back(*Files::Read(file));
        fs::remove_all(folder.Path() / "server");

        InFreshProcess([&] {
            ExpectError error("Failed loading save game");
            TestGame game({.dataFolder = folder.Path()});
            EXPECT_TRUE(Fired(game, UITrigger::kLoadError));
            ASSERT_TRUE(game.RunUntilShown("UILoadSaveError"));
            EXPECT_EQ(TestUI::Text("UILoadSaveError/body"),
                      "The save file is damaged.\n\nIt has been kept aside, and you play on as a new player.")
                << "what the player has now";
            EXPECT_EQ(CurrentPlayer().battleCount, 0);
            SaveBattleCount(game, 1);
        });
        Launch([](TestGame&) { EXPECT_EQ(CurrentPlayer().battleCount, 1); });
    }
    EXPECT_EQ(*Files::Read(SaveFile().string() + ".unreadable.1"), broken[0]);
    EXPECT_EQ(*Files::Read(SaveFile().string() + ".unreadable.2"), broken[1]);
}

// The server's answer to the load, in place of whatever it stores: a copy newer than any the device has.
void AnswerLoadWith(TestGame& game, std::string_view playerGuid, std::string_view record) {
    const Json reply = Json::Object(
        {{"time", "2026-12-28T09:00:00Z"}, {"player_guid", playerGuid}, {"save_counter", 1000}, {"data", record}});
    game.Server().AddFault({.path = "/v3/save/slot_0/", .times = server::Fault::kAlways, .body = reply.Dump()});
}

// Nine battles, a won mission and some experience, and the player's guid in a file beside the data.
void PlayAWhile(TestGame& game, const fs::path& guidFile) {
    PlayerData& player = CurrentPlayer();
    auto mission = std::make_shared<PlayerMissionData>("m1");
    mission->SetCompletedContexts(std::make_shared<PlayerMissionData::Contexts>());
    mission->GetCompletedContexts()->Overwrite("m1", true);
    player.missionData.Overwrite(HString("m1"), mission);
    player.playerXPState.playerXPTotal = 450;
    SaveBattleCount(game, 9);
    ASSERT_TRUE(Files::WriteText(guidFile, player.publicGUID));
}

TEST_F(Launches, AServerCopyThatIsNoRecordOfThisPlayerIsRefusedAndTheProgressStays) {
    const fs::path guidFile = folder.Path() / "guid";
    Launch([&](TestGame& game) { PlayAWhile(game, guidFile); });
    const std::string guid = *Files::ReadText(guidFile);
    const struct {
        const char* why;
        std::string record;
        const char* logged;
    } cases[] = {
        {"an empty record", "{}", "refused"},
        {"another player's", R"({"PublicGUID": "another", "BattleCount": 40})", "refused"},
        {"no JSON", "{\"BattleCount\": 4", "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        InFreshProcess([&] {
            ExpectError refused(c.logged);
            TestGame game({.dataFolder = folder.Path(), .load = false});
            AnswerLoadWith(game, guid, c.record);
            game.Launch();
            ASSERT_TRUE(game.RunUntilLoaded());
            EXPECT_EQ(CurrentPlayer().battleCount, 9);
            EXPECT_EQ(CurrentPlayer().publicGUID, guid);
            EXPECT_EQ(CurrentPlayer().GetProgress().missionsCompleted, 1);
        });
    }
    EXPECT_FALSE(Files::Exists(SaveFile().string() + ".replaced.1")) << "nothing replaced the device's copy";
}

TEST_F(Launches, AServerCopyThatHasComeLessFarWaitsForThePlayersChoiceAndTheDevicesIsKeptAside) {
    const fs::path guidFile = folder.Path() / "guid";
    Launch([&](TestGame& game) { PlayAWhile(game, guidFile); });
    const std::string guid = *Files::ReadText(guidFile);
    const Bytes played = *Files::Read(SaveFile());
    const std::string lessFar =
        fmt::format(R"({{"PublicGUID": "{}", "BattleCount": 3, "PlayerName": "Tamsin"}})", guid);

    // Once chosen, the record in play is saved again as the game goes on (the main menu's store offers save it), so
    // the device's file is compared as it stood when the player was asked.
    const auto launchAndChoose = [&](const std::vector<const char*>& clicks, int battleCount, const Bytes& before) {
        // The reply waits for the record, which waits for the player, and no error is logged meanwhile.
        TestGame game({.dataFolder = folder.Path(), .load = false});
        AnswerLoadWith(game, guid, lessFar);
        game.Launch();
        for (const char* button : clicks) {
            ASSERT_TRUE(game.RunUntilShown(button));
            EXPECT_EQ(TestUI::State(UIMachine::kDialogs), "AuthConnectConfirmLoad");
            EXPECT_FALSE(PlayerDataLoader::LoadedPlayerData()) << "the load waits for the choice";
            EXPECT_EQ(*Files::Read(SaveFile()), before) << "nothing is written while the player chooses";
            game.Click(button);
            // The first step gives way to the second, or the popup goes.
            ASSERT_TRUE(game.RunUntil([button] {
                const auto* popup = dynamic_cast<AuthChoosePlayerPopup*>(TestUI::Find("UIAuthConnectConfirmLoad"));
                return !TestUI::Shows(button) || (popup && popup->IsInReplaceState());
            }));
        }
        ASSERT_TRUE(game.RunUntilLoaded());
        EXPECT_EQ(CurrentPlayer().battleCount, battleCount);
    };
    InFreshProcess([&] { launchAndChoose({"btnCancel"}, 9, played); });
    EXPECT_FALSE(Files::Exists(SaveFile().string() + ".replaced.1")) << "the device's copy stayed in its place";
    const Bytes kept = *Files::Read(SaveFile());
    InFreshProcess([&] { launchAndChoose({"btnConfirm", "btnConfirm"}, 3, kept); });
    EXPECT_EQ(*Files::Read(SaveFile().string() + ".replaced.1"), kept);
}

// The player's own record as this device last saved it, with its experience and play time changed, as a JSON text.
std::string OwnCopy(const fs::path& recordFile, int xpTotal, double playSeconds) {
    Json record = Json::Parse(*Files::ReadText(recordFile));
    Deref(record.Find("PlayerXPState")).Set("PlayerXPTotal", xpTotal);
    record.Set("TotalPlayTimeSeconds", playSeconds);
    return record.Dump();
}

TEST_F(Launches, AServerCopyReplacesTheDevicesSilentlyNeverAndWithoutAskingOnlyWhenItHasComeFurtherInEverything) {
    const fs::path guidFile = folder.Path() / "guid";
    const fs::path recordFile = folder.Path() / "record.json";
    Launch([&](TestGame& game) {
        CurrentPlayer().AddSecondsToTotalPlayTime(120);
        PlayAWhile(game, guidFile);
        ASSERT_TRUE(Files::WriteText(recordFile, ToJsonText(CurrentPlayer())));
    });
    const std::string guid = *Files::ReadText(guidFile);
    const double playSeconds = Json::Parse(*Files::ReadText(recordFile))["TotalPlayTimeSeconds"].AsDouble();
    ASSERT_GE(playSeconds, 120);

    // Saved earlier in play: as far in missions and experience, as after a purchase that the device saved since.
    InFreshProcess([&] {
        TestGame game({.dataFolder = folder.Path(), .load = false});
        AnswerLoadWith(game, guid, OwnCopy(recordFile, 450, playSeconds - 10));
        game.Launch();
        ASSERT_TRUE(game.RunUntilShown("UIAuthConnectConfirmLoad"));
        EXPECT_FALSE(PlayerDataLoader::LoadedPlayerData()) << "the load waits for the player's choice";
    });
    EXPECT_FALSE(Files::Exists(SaveFile().string() + ".replaced.1"));

    // Further in everything: it replaces the device's, which is kept aside, and the player is told.
    InFreshProcess([&] {
        TestGame game({.dataFolder = folder.Path(), .load = false});
        AnswerLoadWith(game, guid, OwnCopy(recordFile, 900, playSeconds + 600));
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        EXPECT_EQ(CurrentPlayer().playerXPState.playerXPTotal, 900);
        EXPECT_EQ(CurrentPlayer().saveCounter, 1000) << "it counts on from the server's count";
        ASSERT_TRUE(game.RunUntilShown("UISystemMessage/body"));
        EXPECT_EQ(TestUI::Text("UISystemMessage/body"),
                  "Your game goes on from the copy saved on the server, which has come further than the one on this "
                  "device. The game that was on this device has been kept aside.");
        // The device's file is copied aside on a worker.
        game.RunFor(5);
    });
    EXPECT_TRUE(Files::Exists(SaveFile().string() + ".replaced.1"));

    // A damaged file, and the server's copy in its place.
    fs::resize_file(SaveFile(), fs::file_size(SaveFile()) / 2);
    InFreshProcess([&] {
        ExpectError error("Failed loading save game");
        TestGame game({.dataFolder = folder.Path(), .load = false});
        AnswerLoadWith(game, guid, OwnCopy(recordFile, 900, playSeconds + 600));
        game.Launch();
        ASSERT_TRUE(game.RunUntilShown("UISystemMessage/body"));
        EXPECT_EQ(TestUI::Text("UISystemMessage/body"),
                  "The save file on this device was damaged. Your game goes on from the copy saved on the server, and "
                  "the damaged file has been kept aside.");
        EXPECT_EQ(CurrentPlayer().playerXPState.playerXPTotal, 900);
        EXPECT_FALSE(TestUI::Shows("UILoadSaveError"));
    });
}

// Fails the test when a record takes another player's id meanwhile, which the game tells as a warning.
class NoRecordTakesAnotherId {
public:
    NoRecordTakesAnotherId()
        : hook(Log::AddHook([this](LogLevel, std::string_view message) {
              taken += Contains(message, "takes that id") ? 1 : 0;
              return false;
          })) {}
    ~NoRecordTakesAnotherId() {
        Log::RemoveHook(hook);
        EXPECT_EQ(taken, 0);
    }
    NoRecordTakesAnotherId(const NoRecordTakesAnotherId&) = delete;
    NoRecordTakesAnotherId& operator=(const NoRecordTakesAnotherId&) = delete;

private:
    std::atomic<int> taken = 0;
    int hook;
};

// The save of the player that the server knows the device as, once it took their save while linking a sign-in, is
// played on whatever the counters, and the device's record is kept aside: the record took that player's id and went
// up over their save before. Cut short by a kill, or with an older file of the device's own player back, the next
// start does the same, and says so.
TEST_F(Launches, TheSaveOfThePlayerThatTheServerKnowsTheDeviceAsIsPlayedOnAndTheDevicesIsKeptAside) {
    const fs::path guidFile = folder.Path() / "guid";
    Launch([&](TestGame& game) {
        CurrentPlayer().AddSecondsToTotalPlayTime(120);
        PlayAWhile(game, guidFile);
    });
    const std::string guid = *Files::ReadText(guidFile);
    const Bytes own = *Files::Read(SaveFile());
    const std::string account = R"({"PublicGUID": "fay", "BattleCount": 2, "PlayerName": "Fay"})";
    InFreshProcess([&] {
        const NoRecordTakesAnotherId noneTaken;
        TestGame game({.dataFolder = folder.Path(), .load = false});
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        // This server links nothing and refuses the war's call that names the account's player.
        const ExpectError refused("get_player_operation/fay");
        const ExpectError told("GetAvAPlayerOperationData request: 403");
        // As the link's answer does once the player has taken the account's save.
        AnswerLoadWith(game, "fay", account);
        PlayerDataLoader::GetInstance()->AcceptCopyOfPlayer("fay");
        UIManager::SetCondition(UICondition::kPendingSoftReboot, true);
        game.Trigger(UITrigger::kImmediatelySoftReboot);
        ASSERT_TRUE(game.RunUntil([] { return !UIManager::GetCondition(UICondition::kGameLoaded); }, 5));
        ASSERT_TRUE(game.RunUntil([] { return PlayerDataLoader::LoadedPlayerData() != nullptr; }, 60));
        EXPECT_EQ(CurrentPlayer().battleCount, 2);
        EXPECT_EQ(CurrentPlayer().publicGUID, "fay");
        game.RunFor(5);
        EXPECT_FALSE(TestUI::Shows("UIAuthConnectConfirmLoad")) << "the player chose it while linking";
        EXPECT_FALSE(TestUI::Shows("UISystemMessage"));
        EXPECT_EQ(CurrentPlayer().publicGUID, "fay");
    });
    // As the device last saved it, on its way to the reload.
    EXPECT_TRUE(Files::Exists(SaveFile().string() + ".replaced.1")) << "the device's own record is kept aside";

    // The device's own file back, as after a kill before the reload wrote the account's, or from a backup.
    ASSERT_TRUE(Files::Write(SaveFile(), own));
    InFreshProcess([&] {
        const ExpectError refused("get_player_operation/fay");
        const ExpectError told("GetAvAPlayerOperationData request: 403");
        const NoRecordTakesAnotherId noneTaken;
        TestGame game({.dataFolder = folder.Path(), .load = false});
        AnswerLoadWith(game, "fay", account);
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        EXPECT_EQ(CurrentPlayer().battleCount, 2);
        EXPECT_EQ(CurrentPlayer().publicGUID, "fay");
        ASSERT_TRUE(game.RunUntilShown("UISystemMessage/body"));
        EXPECT_EQ(TestUI::Text("UISystemMessage/body"),
                  "This device plays the account that was chosen for it, from its copy saved on the server. The game "
                  "that was on this device has been kept aside.");
        game.RunFor(5);
    });
    // Once: the same bytes are not kept twice, and the first copy may hold them already.
    const auto keptAside = [&](const Bytes& bytes) {
        int copies = 0;
        for (int n = 1; n <= 3; ++n) {
            const Result<Bytes> kept = Files::Read(SaveFile().string() + ".replaced." + std::to_string(n));
            copies += kept && *kept == bytes ? 1 : 0;
        }
        return copies;
    };
    EXPECT_EQ(keptAside(own), 1);

    // A copy that is not of the player that the server knows the device as is refused, and the record played on
    // takes no other player's id.
    ASSERT_TRUE(Files::Write(SaveFile(), own));
    InFreshProcess([&] {
        const ExpectError refused("The server's copy of the save is refused");
        const ExpectError kept("is played on as it is");
        const NoRecordTakesAnotherId noneTaken;
        TestGame game({.dataFolder = folder.Path(), .load = false});
        AnswerLoadWith(game, "fay", fmt::format(R"({{"PublicGUID": "{}", "BattleCount": 40}})", guid));
        game.Launch();
        ASSERT_TRUE(game.RunUntilLoaded());
        EXPECT_EQ(CurrentPlayer().battleCount, 9);
        EXPECT_EQ(CurrentPlayer().publicGUID, guid);
        game.RunFor(5);
        EXPECT_EQ(CurrentPlayer().publicGUID, guid);
    });
    EXPECT_EQ(keptAside(own), 1) << "nothing more is kept aside";
    EXPECT_FALSE(Files::Exists(SaveFile().string() + ".replaced.3"));
}

TEST_F(Launches, ADamagedFileThatTheGameReplacesIsToldOnScreen) {
    static constexpr const char* kReplaced = "A file was replaced";
    const struct {
        const char* file;
        const char* title;
        const char* told;
        const char* error = nullptr;   // What the load logs of it, if anything.
        bool cutInHalf = false;        // Rather than written over.
        const char* damage = nullptr;  // A statement that damages a row of the server's database instead.
    } cases[] = {
        {"preferences.json", kReplaced, "This device's settings could not be read, and are back to their defaults."},
        {"com.brackenstudios.tessoran.save.bak", kReplaced,
         "The file that identifies this device could not be read, and has been made again."},
        {"content/catalogs", kReplaced,
         "The game content stored on this device could not be read, and has been fetched again."},
        {"TSR/local.sav", kReplaced,
         "This device's sign-in and notification choices could not be read, and start again as on a new device.",
         "Failed loading local player data"},
        {"server/server.db", kReplaced,
         "The server data stored on this device was damaged. It has been kept aside and started again, and your game "
         "goes on from your save.",
         nullptr, true},
        // Nothing was replaced: the server kept its database and mended a row of the player's in it.
        {"server/server.db", "Server data mended",
         "Some of the server data stored on this device was damaged. It has been rebuilt from the rest where "
         "possible, and your game goes on from your save.",
         nullptr, false, "UPDATE players SET name = x'00'"},
    };
    Launch([this](TestGame& game) {
        SaveBattleCount(game, 7);
        // The device's own choices are written once it has some, as a declined sign-in.
        PlayerDataLoader::GetInstance()->localPlayerData->SaveToSaveGame();
        ASSERT_TRUE(game.RunUntil([this] { return fs::exists(folder.Path() / "TSR/local.sav"); }));
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        fs::path damaged = folder.Path() / c.file;
        if (fs::is_directory(damaged)) {
            ASSERT_FALSE(fs::is_empty(damaged));
            damaged = fs::directory_iterator(damaged)->path();
        }
        ASSERT_TRUE(fs::exists(damaged));
        if (c.damage) {
            server::Database(damaged).Execute(server::SchemaSql{c.damage});
        } else if (c.cutInHalf) {
            fs::resize_file(damaged, fs::file_size(damaged) / 2);
        } else {
            ASSERT_TRUE(Files::WriteText(damaged, "{damaged"));
        }
        InFreshProcess([&] {
            std::optional<ExpectError> logged;
            if (c.error) {
                logged.emplace(c.error);
            }
            TestGame game({.dataFolder = folder.Path()});
            ASSERT_TRUE(game.RunUntilShown("UISystemMessage/body"));
            EXPECT_EQ(TestUI::Text("UISystemMessage/title"), c.title);
            EXPECT_EQ(TestUI::Text("UISystemMessage/body"), c.told);
            EXPECT_EQ(CurrentPlayer().battleCount, 7);
            game.Click("UISystemMessage/okButton");
            ASSERT_TRUE(game.RunUntil([] { return TestUI::State("SystemErrors") == "Empty"; }));
        });
        Launch([](TestGame& game) {
            game.RunFor(3);
            EXPECT_FALSE(TestUI::Shows("UISystemMessage")) << "told once";
            EXPECT_EQ(CurrentPlayer().battleCount, 7);
        });
    }
}

TEST_F(Launches, AnEmptyOrCutFileIsToldInWordsAndKeptAside) {
    for (const uintmax_t size : {0, 19}) {
        SCOPED_TRACE(size);
        Launch([](TestGame& game) { SaveBattleCount(game, 7); });
        fs::resize_file(SaveFile(), size);
        fs::remove_all(folder.Path() / "server");
        InFreshProcess([&] {
            ExpectError error("Failed loading save game");
            TestGame game({.dataFolder = folder.Path()});
            ASSERT_TRUE(game.RunUntilShown("UILoadSaveError"));
            EXPECT_EQ(TestUI::Text("UILoadSaveError/body"),
                      "The save file is empty or cut short, so it cannot be read.\n\nIt has been kept aside, and you "
                      "play on as a new player.");
        });
    }
    EXPECT_EQ(fs::file_size(SaveFile().string() + ".unreadable.1"), 0u);
    EXPECT_EQ(fs::file_size(SaveFile().string() + ".unreadable.2"), 19u);
}

TEST(SaveErrors, StayAboveALessonToTheEyeAndToATouch) {
    TestGame game({.story = true});
    ASSERT_TRUE(game.RunUntilShown("btnSkip"));
    game.Click("btnSkip");
    ASSERT_TRUE(game.RunUntilShown("UIFTUEOverlay/infoDialogueText"));
    // As a failed write tells it.
    PlayerData::ShowSaveLoadError(SaveLoadResult::errorFileWriteUnknown, false);
    ASSERT_TRUE(game.RunUntilShown("UILoadSaveError/okButton"));
    game.Click("UILoadSaveError/okButton");
    EXPECT_TRUE(game.RunUntil([] { return TestUI::State(UIMachine::kSystemErrors) == "Empty"; }));
}

TEST(SystemNotices, StayAboveALessonAndFollowEachOtherInTurn) {
    TestGame game({.story = true});
    ASSERT_TRUE(game.RunUntilShown("btnSkip"));
    game.Click("btnSkip");
    ASSERT_TRUE(game.RunUntilShown("UIFTUEOverlay/infoDialogueText"));
    system_notices::Show("UI_DamagedFile_Title", "UI_DamagedFile_Preferences");
    system_notices::Show("UI_DamagedFile_Title", "UI_DamagedFile_Content");
    for (const char* told : {"This device's settings could not be read, and are back to their defaults.",
                             "The game content stored on this device could not be read, and has been fetched again."}) {
        ASSERT_TRUE(game.RunUntilShown("UISystemMessage/okButton"));
        EXPECT_EQ(TestUI::Text("UISystemMessage/body"), told);
        game.Click("UISystemMessage/okButton");
        ASSERT_TRUE(game.RunUntil([told] {
            return !TestUI::Shows("UISystemMessage/okButton") || TestUI::Text("UISystemMessage/body") != told;
        }));
    }
    EXPECT_TRUE(game.RunUntil([] { return TestUI::State(UIMachine::kSystemErrors) == "Empty"; }));
    EXPECT_EQ(system_notices::WaitingCount(), 0);
}

TEST_F(Launches, AFailedWriteIsReportedAndLeavesTheOldFile) {
    Launch([](TestGame& game) { SaveBattleCount(game, 7); });
    Launch([](TestGame& game) {
        FinishSaving(game);
        // As a full disk does: no file can grow.
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full{100, limit.rlim_max};
        signal(SIGXFSZ, SIG_IGN);
        ExpectError cause("player.sav");
        ExpectError error("Failed saving save game");
        setrlimit(RLIMIT_FSIZE, &full);
        SaveBattleCount(game, 8);
        setrlimit(RLIMIT_FSIZE, &limit);
        EXPECT_TRUE(Fired(game, UITrigger::kSaveError));
        EXPECT_FALSE(CurrentPlayer().CanSaveToCloud());
    });
    Launch([](TestGame&) { EXPECT_EQ(CurrentPlayer().battleCount, 7); });
}

// A few dozen kills at random moments of a run that saves all the time, some of them while the game still starts: each
// start loads, with no error, the last state asked for or the one before, and what was loaded never goes back.
TEST_F(Launches, KilledAtAnyMomentItStartsAgainAndItsProgressNeverGoesBack) {
    const fs::path askedFor = folder.Path() / "asked_for";
    const fs::path written = folder.Path() / "written";
    const fs::path loaded = folder.Path() / "loaded";
    const auto read = [](const fs::path& note) { return Files::Exists(note) ? std::stoi(*Files::ReadText(note)) : 0; };
    constexpr int kRounds = 30;
    std::mt19937 chance(26);
    int killedWhileWriting = 0;
    for (int round = 0; round < kRounds; ++round) {
        killedWhileWriting += read(askedFor) != read(written) ? 1 : 0;
        // Every other kill comes while the game starts; the others once it has loaded.
        const bool whileStarting = round % 2 == 0;
        const auto delay = std::chrono::microseconds(std::uniform_int_distribution(0, 300'000)(chance));
        const auto killLater = [delay] {
            std::thread([delay] {
                std::this_thread::sleep_for(delay);
                kill(getpid(), SIGKILL);
            }).detach();
        };
        InKilledProcess([&] {
            if (whileStarting) {
                killLater();
            }
            TestGame game({.dataFolder = folder.Path()});
            if (!whileStarting) {
                killLater();
            }
            const int count = CurrentPlayer().battleCount;
            const int asked = read(askedFor);
            const bool loadFailed = Fired(game, UITrigger::kLoadError);
            const bool wentBack = count < read(loaded);
            const bool lostOrAhead = count != asked && count != asked - 1;
            EXPECT_FALSE(loadFailed);
            EXPECT_FALSE(wentBack) << count << " loaded, after " << read(loaded);
            EXPECT_FALSE(lostOrAhead) << count << " loaded, " << asked << " last asked for";
            if (loadFailed || wentBack || lostOrAhead) {
                return;
            }
            static_cast<void>(Files::WriteText(loaded, std::to_string(count)));
            for (;;) {
                const int next = CurrentPlayer().battleCount + 1;
                static_cast<void>(Files::WriteText(askedFor, std::to_string(next)));
                SaveBattleCount(game, next);
                static_cast<void>(Files::WriteText(written, std::to_string(next)));
            }
        });
    }
    EXPECT_GT(killedWhileWriting, kRounds / 4);
    EXPECT_GT(read(loaded), kRounds / 2) << "the run made progress";
    Launch([&](TestGame&) { EXPECT_GE(CurrentPlayer().battleCount, read(loaded)); });
    for (const auto& entry : fs::directory_iterator(SaveFile().parent_path())) {
        EXPECT_FALSE(entry.path().string().ends_with(".unreadable.1")) << "no start found a broken file";
    }
}

TEST(Saving, RequestsMergeAndAnUnchangedRecordIsSkippedForAMinute) {
    TestGame game;
    PlayerData& player = CurrentPlayer();
    // Start-up ends on the main menu, which takes the running season pass into the record in its first updates: that
    // change is its own, so the record is saved once it has settled.
    ASSERT_TRUE(game.RunUntil([] { return TestGame::Find("UIMainMenu") != nullptr; }));
    game.RunFor(1);
    SaveBattleCount(game, 1);
    const int counter = player.saveCounter;

    SaveBattleCount(game, 1);
    EXPECT_EQ(player.saveCounter, counter) << "nothing changed";

    player.options.musicVolume = 0.5f;
    player.SaveToSaveGame();
    game.Step();
    ASSERT_TRUE(player.IsSaving()) << "a nested record changed";
    player.SaveToSaveGame(20);
    player.SaveToSaveGame(5, true);
    player.SaveToSaveGame(80);
    FinishSaving(game);
    EXPECT_EQ(player.saveCounter, counter + 2) << "the three made one, which was still forced";
    EXPECT_LE(player.secondsUntilCloudSave, 5);

    const double playTime = player.totalPlayTimeSeconds;
    Clock::SetUtcNow(Clock::UtcNow().AddSeconds(90));
    SaveBattleCount(game, 1);
    EXPECT_EQ(player.saveCounter, counter + 3);
    EXPECT_NEAR(player.totalPlayTimeSeconds - playTime, 90, 1);

    player.DisableSavingForFTUE();
    player.SaveToSaveGame(-1, true);
    EXPECT_FALSE(player.queuedLocalSave);
}

TEST(Saving, ASoftRebootLoadsWhatWasStillWaitingToBeSaved) {
    TestGame game;
    const std::weak_ptr<PlayerData> before = CurrentPlayer().weak_from_this();
    CurrentPlayer().battleCount = 4;
    CurrentPlayer().SaveToSaveGame();
    PlayerDataLoader& loader = Deref(PlayerDataLoader::GetInstance());
    loader.ResetProgress();
    loader.StartLoading();
    ASSERT_TRUE(game.RunUntil([&] { return loader.IsLoaded(); }));
    EXPECT_EQ(CurrentPlayer().battleCount, 4);
    EXPECT_TRUE(before.expired());
}

// Under the thread sanitizer this shows that a save's worker never touches the record that play goes on changing.
TEST(Saving, PlayGoesOnWhileEachSaveIsWrittenAndTheLastStateLoadsBack) {
    TestGame game;
    PlayerData& player = CurrentPlayer();
    const int64_t orix = player.GetCurrency(CurrencyType::Orix);
    const int firstCounter = player.saveCounter;
    constexpr int kRounds = 300;
    int changedDuringAWrite = 0;
    for (int round = 1; round <= kRounds; ++round) {
        changedDuringAWrite += player.IsSaving() ? 1 : 0;
        player.battleCount = round;
        player.options.musicVolume = static_cast<float>(round % 10) / 10;
        player.GrantCurrency(CurrencyType::Orix, 1, PlayerData::CurrencyGrantParameters{});
        player.SaveToSaveGame(0, round % 3 == 0);
        game.Step();
    }
    FinishSaving(game);
    EXPECT_GT(changedDuringAWrite, kRounds / 2) << "the record changed while a save of it was under way";
    EXPECT_GT(player.saveCounter - firstCounter, 20);

    PlayerDataLoader& loader = Deref(PlayerDataLoader::GetInstance());
    loader.ResetProgress();
    loader.StartLoading();
    ASSERT_TRUE(game.RunUntil([&] { return loader.IsLoaded(); }));
    EXPECT_EQ(CurrentPlayer().battleCount, kRounds);
    EXPECT_EQ(CurrentPlayer().GetCurrency(CurrencyType::Orix), orix + kRounds);
    EXPECT_FLOAT_EQ(CurrentPlayer().options.musicVolume, 0);
}

}  // namespace
}  // namespace tsr
