/*
 * Checks file access, preferences and settings against a real temporary folder, with child
 * processes playing the launches of the game. A child can be limited, killed or shut down without
 * changing the test's own state, and what it leaves in the folder is what the test then reads. The
 * settings tests share one rule: a key that existing files depend on is not replaced, and a
 * refused load leaves settings.json as it was. Messages are checked for the path and the reason,
 * because the player has to act on them.
 */
#include "engine/files/files.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <optional>

#include <fmt/format.h>

#include "engine/files/preferences.h"
#include "engine/files/settings.h"
#include "engine/scene/engine.h"
#include "engine/text/encoding.h"
#include "support/engine/expect_log.h"
#include "support/engine/fresh_process.h"
#include "support/engine/temp_folder.h"

namespace tsr::engine {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

// A player's folder with no engine running, for tests that launch several.
class PlayerFolder : public testing::Test {
protected:
    PlayerFolder() { Folders::SetPlayerData(folder.Path()); }

    static Path File(const char* name) { return Folders::PlayerData() / name; }

    // Runs one whole life of the engine in a child process. Variables captured by reference are
    // the child's copies, so results come back only through the folder or as failed checks.
    static void Launch(const std::function<void()>& play) {
        InFreshProcess([&] {
            Engine::Start();
            play();
            Engine::Shutdown();
        });
    }

    // A write past the limit raises SIGXFSZ: ignored, it makes the write fail with an error; with
    // a handler, the process can be killed in the middle of writing. The hard limit is lowered too
    // and the signal handler replaced, so call this only in a child process.
    static void LimitFileSize(rlim_t bytes, void (*onExceeded)(int)) {
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, onExceeded);
    }

    TempFolder folder;
};

TEST(PathInside, RefusesWhatLeavesTheRoot) {
    EXPECT_EQ(PathInside("/root", "a/../b/c.json"), Path("/root/b/c.json"));
    // Two dots that merely begin a name do not lead upwards.
    EXPECT_EQ(PathInside("/root", "..b"), Path("/root/..b"));
    using namespace std::literals;
    // The sv suffix keeps the length, so the last path holds its null byte; as a plain C string it
    // would end at "..". The first three lead back to the root itself, which is refused as well.
    // "a/../../x" goes into a, back to the root and then above it.
    for (const auto path : {""sv, "."sv, "a/.."sv, ".."sv, "../x"sv, "a/../../x"sv, "/etc/passwd"sv, "..\0x"sv}) {
        EXPECT_FALSE(PathInside("/root", path)) << path;
    }
}

TEST_F(PlayerFolder, AWriteThatIsKilledOrFailsHalfWayLeavesTheOldFile) {
    ASSERT_TRUE(Files::WriteText(File("a/save"), "old"));
    InFreshProcess([] {
        LimitFileSize(50'000, SIG_IGN);
        // Half of the 100,000 bytes fit under the limit, so the failure comes after writing has
        // begun.
        EXPECT_THAT(Files::Write(File("a/save"), Bytes(100'000)).Error(), HasSubstr("a/save"));
    });
    // Only the save itself is left: the failed write cleared away its unfinished data.
    EXPECT_EQ(std::distance(fs::directory_iterator(File("a")), {}), 1);

    InKilledProcess([] {
        LimitFileSize(50'000, [](int) { raise(SIGKILL); });
        // The signal handler kills the process inside this call, so the check around it is not
        // reached.
        EXPECT_TRUE(Files::Write(File("a/save"), Bytes(100'000)));
    });
    EXPECT_EQ(*Files::ReadText(File("a/save")), "old");

    // What the killed write left behind goes with the next one.
    ASSERT_TRUE(Files::WriteText(File("a/save"), "new"));
    EXPECT_EQ(*Files::ReadText(File("a/save")), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(File("a")), {}), 1);
}

TEST_F(PlayerFolder, WhatIsNoFileIsNeitherWaitedOnNorWrittenOver) {
    const Path pipe = File("pipe");
    // Opening a pipe to read normally blocks until someone writes, so a read that did not look
    // first would hang the test here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const Path loop = File("loop");
    // The two links point at each other and never reach a file. A link may be made before its
    // target exists.
    fs::create_symlink(File("loop2"), loop);
    fs::create_symlink(loop, File("loop2"));
    fs::create_directory(File("folder"));
    for (const Path& path : {pipe, loop, File("folder")}) {
        SCOPED_TRACE(path.string());
        EXPECT_TRUE(Files::IsSomethingElse(path));
        const Result<Bytes> read = Files::Read(path);
        ASSERT_FALSE(read);
        EXPECT_THAT(read.Error(), HasSubstr(path.string()));
        EXPECT_FALSE(Files::WriteText(path, "new"));
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_symlink(loop));
    EXPECT_TRUE(fs::is_empty(File("folder")));
    // A path with nothing there is free to be written, so it does not count as something else.
    EXPECT_FALSE(Files::IsSomethingElse(File("absent")));

    ASSERT_TRUE(Files::WriteText(File("settings.json"), "{}"));
    // settings.json has no key, and whether the loop holds data that needs one cannot be told, so
    // the load stops and makes none.
    EXPECT_THAT([&] { Settings::Load({{"saveKey", {loop}}}); },
                ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(loop.string()), HasSubstr("not a file"))));
    EXPECT_EQ(*Files::ReadText(File("settings.json")), "{}");
}

TEST_F(PlayerFolder, BackgroundJobsKeepTheirOrderAndAreFinishedAtQuit) {
    Launch([] {
        std::vector<Future<Bytes>> reads;
        for (uint8_t i = 0; i < 20; ++i) {
            // Each read is queued right behind its own write to the same file. If jobs could
            // overtake each other, read i would find some other number than i.
            Files::WriteAsync(File("count"), Bytes{i});
            reads.push_back(Files::ReadAsync(File("count")));
        }
        Files::RemoveAsync(File("count"));
        const Future<Bytes> missing = Files::ReadAsync(File("count"));
        Engine::Step();
        for (uint8_t i = 0; i < 20; ++i) {
            EXPECT_EQ(reads[i].Result(), Bytes{i});
        }
        // The removal comes before this read in the queue, and the failure surfaces when the
        // result is asked for.
        EXPECT_THAT([&] { missing.Result(); }, ThrowsMessage<std::runtime_error>(HasSubstr("No such file")));

        // No step follows these two, so the shutdown must finish them. The large one goes first:
        // if the order were lost, it could end up over "kept".
        Files::WriteAsync(File("last"), Bytes(1'000'000));
        Files::WriteAsync(File("last"), ToBytes("kept"));
    });
    EXPECT_EQ(*Files::ReadText(File("last")), "kept");
}

TEST_F(PlayerFolder, PreferencesKeepTheirKindsOverAQuitOrAPause) {
    Launch([] {
        Preferences::SetInt("fps", 60);
        Preferences::SetInt("gone", 1);
        Preferences::Save();
        // What follows the Save is written only by the quit, including the removal of a key that
        // Save had already stored.
        Preferences::SetInt("fps", 30);
        Preferences::SetFloat("zoom", 2);
        Preferences::SetString("name", "Zoë \"7\"");
        Preferences::DeleteKey("gone");
    });
    InKilledProcess([] {
        Engine::Start();
        Preferences::SetFloat("volume", 0.1f);
        // The process is killed with no shutdown, so "volume" can reach the disk only through the
        // pause. Flush comes before the kill so that the write is not still waiting.
        Engine::SetPaused(true);
        Engine::Step();
        Files::Flush();
        raise(SIGKILL);
    });
    Launch([] {
        EXPECT_EQ(Preferences::GetInt("fps"), 30);
        EXPECT_EQ(Preferences::GetFloat("zoom"), 2);
        // A float stays a float even when its value is whole: asked for as an int, zoom gives the
        // default.
        EXPECT_EQ(Preferences::GetInt("zoom", -1), -1);
        EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
        EXPECT_EQ(Preferences::GetString("name"), "Zoë \"7\"");
        EXPECT_FALSE(Preferences::HasKey("gone"));
        Preferences::DeleteAll();
    });
    EXPECT_FALSE(Preferences::HasKey("fps"));
}

TEST_F(PlayerFolder, DamagedPreferencesFallBackToTheDefaultsAndTheWarningNamesTheirFile) {
    // Cut short, one value of the wrong kind, a section of the wrong kind, and no object at all.
    // In the second, volume is a sound 2, yet the default 1 is expected because fps beside it is
    // damaged.
    const char* const damaged[] = {
        R"({"ints": {"fps": 3)",
        R"({"ints": {"volume": 2, "fps": "sixty"}})",
        R"({"ints": 3})",
        "[1, 2]",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(Files::WriteText(File("preferences.json"), text));
        // A new process for each text, so that the preferences are read from the file again and
        // not from memory.
        InFreshProcess([] {
            const ExpectWarning warning("preferences could not be read from '" + File("preferences.json").string() +
                                        "'");
            EXPECT_EQ(Preferences::GetInt("fps", 60), 60);
            EXPECT_EQ(Preferences::GetInt("volume", 1), 1) << "nothing of a damaged file is taken";
        });
    }
}

TEST_F(PlayerFolder, TheSaveKeyIsMadeOnceAndKeptPrivateBesideTheOtherSettings) {
    ASSERT_TRUE(Files::WriteText(File("settings.json"), R"({"server": "https://example.test", "saveKey": ""})"));
    // Opened to everyone first, so that the owner-only permissions found below must come from the
    // load.
    fs::permissions(File("settings.json"), fs::perms::all);
    Settings::Load();
    // The blank value in the file counted as no key, so the load made one: 32 bytes, stored as 64
    // hex digits.
    const Bytes key = Settings::SaveKey();
    EXPECT_EQ(key.size(), 32u);
    EXPECT_THAT(*Files::ReadText(File("settings.json")), HasSubstr(ToHex(key)));
    EXPECT_EQ(fs::status(File("settings.json")).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // A second load must read the stored key; a new one would leave earlier saves unreadable.
    Settings::Load();
    EXPECT_EQ(Settings::SaveKey(), key);
    EXPECT_NE(Settings::Key("otherKey"), key);
    EXPECT_EQ(Settings::GetString("server"), "https://example.test");
    EXPECT_EQ(Settings::GetString("absent", "fallback"), "fallback");
}

TEST_F(PlayerFolder, UnreadableSettingsStopTheStartAndAreNeitherOverwrittenNorQuoted) {
    // "c0ffee" plays the secret, and no message may repeat it. The first text breaks off inside
    // its second line, and the reason has to name that line without showing it.
    const std::pair<const char*, const char*> cases[] = {
        {"{\n\"saveKey\": \"c0ffee", "line 2"},
        {"", "not valid JSON"},
        {"[]", "one JSON object"},
        {R"({"saveKey": "c0ffee"})", "64 hex digits"},
        {R"({"saveKey": 12})", "64 hex digits"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(Files::WriteText(File("settings.json"), text));
        EXPECT_THAT([] { Settings::Load(); },
                    ThrowsMessage<std::runtime_error>(
                        AllOf(HasSubstr("settings.json"), HasSubstr(reason), Not(HasSubstr("c0ffee")))));
        EXPECT_EQ(*Files::ReadText(File("settings.json")), text);
    }
}

TEST_F(PlayerFolder, EachKeyIsReadWholeAtLoadAndADamagedOneIsMadeAnewOrRefusedAsWhatHoldsToItNeeds) {
    // Both keys are 16 bytes, thus 32 hex digits, and neither lists files. They differ only in
    // what happens to a damaged value: "shared" keeps the default, which refuses, and "ownId" is
    // made anew.
    const std::vector<KeyedFiles> keyed = {{.key = "shared", .size = 16},
                                           {.key = "ownId", .size = 16, .whenDamaged = DamagedKey::MakeAnew}};
    const struct {
        const char* why;
        const char* value;  // Null for a key that is not there.
        const char* refusal;
    } damages[] = {
        {"31 hex digits", R"("0123456789abcdef0123456789abcde")", "must be 32 hex digits"},
        {"no hex digits", R"("abc")", "must be 32 hex digits"},
        {"a number", "5", "must be 32 hex digits"},
        {"a list", "[1]", "must be 32 hex digits"},
        {"missing", nullptr, nullptr},
    };
    const std::string valid = "\"" + std::string(32, 'e') + "\"";
    for (const auto& damage : damages) {
        for (const char* damaged : {"shared", "ownId"}) {
            SCOPED_TRACE(fmt::format("{} {}", damaged, damage.why));
            // Only a damaged value of "shared" is refused. When it is missing, refusal is null and
            // the key is made like any other.
            const bool refused = damage.refusal && damaged == std::string_view("shared");
            std::string text = R"({"server": "https://example.test")";
            for (const char* name : {"shared", "ownId"}) {
                // The other key always gets its valid value, so that whatever happens is due to
                // the damaged one alone.
                if (name != std::string_view(damaged)) {
                    text += fmt::format(R"(, "{}": {})", name, valid);
                } else if (damage.value) {
                    text += fmt::format(R"(, "{}": {})", name, damage.value);
                }
            }
            text += "}";
            ASSERT_TRUE(Files::WriteText(File("settings.json"), text));
            if (refused) {
                EXPECT_THAT([&] { Settings::Load(keyed); }, ThrowsMessage<std::runtime_error>(AllOf(
                                                                HasSubstr(File("settings.json").string()),
                                                                HasSubstr("\"shared\""), HasSubstr(damage.refusal))));
                EXPECT_EQ(*Files::ReadText(File("settings.json")), text) << "nothing is written";
                continue;
            }
            // A replaced value must be warned about, a missing one need not be. The optional lets
            // the expectation begin inside the if and last through both loads below.
            std::optional<ExpectWarning> told;
            if (damage.value) {
                told.emplace(
                    fmt::format("\"{}\" in '{}' was not 32 hex digits", damaged, File("settings.json").string()));
            }
            Settings::Load(keyed);
            const std::string made = ToHex(Settings::Key(damaged, 16));
            EXPECT_EQ(made.size(), 32u);
            const std::string stored = *Files::ReadText(File("settings.json"));
            EXPECT_THAT(stored, HasSubstr(made)) << "made at the start, and kept";
            // The 32 e's are the other key: making one anew must leave its neighbour alone.
            EXPECT_THAT(stored, AllOf(HasSubstr("https://example.test"), HasSubstr(std::string(32, 'e'))))
                << "the other settings stay";
            Settings::Load(keyed);
            EXPECT_EQ(ToHex(Settings::Key(damaged, 16)), made) << "the next start reads the same";
        }
    }
}

TEST_F(PlayerFolder, AKeyLostWhileItsFilesRemainIsNeverMadeAnew) {
    const Path save = File("TSR/player.sav");
    ASSERT_TRUE(Files::WriteText(save, "enciphered"));
    // Only the second of the two files exists. One is enough to refuse a new key, and the message
    // must name that one.
    const std::vector<KeyedFiles> keyed = {{"saveKey", {File("TSR/other.sav"), save}}};
    const struct {
        const char* why;
        std::optional<std::string> settings;
    } cases[] = {
        {"deleted", std::nullopt},
        {"emptied", "{}"},
        {"with a byte-order mark and no key", "\xEF\xBB\xBF{\"server\": \"https://example.test\"}"},
        {"with a blank key", R"({"saveKey": ""})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts with no settings file; the first one leaves it so.
        fs::remove(File("settings.json"));
        if (c.settings) {
            ASSERT_TRUE(Files::WriteText(File("settings.json"), *c.settings));
        }
        EXPECT_THAT([&] { Settings::Load(keyed); },
                    ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(save.string()), HasSubstr("\"saveKey\""),
                                                            HasSubstr(File("settings.json").string()))));
        // After the refused load, asking for the key fails too and does not make one on the spot.
        EXPECT_THAT([] { Settings::SaveKey(); }, ThrowsMessage<std::runtime_error>(HasSubstr("missing")));
        // The refusal must not create a settings file where there was none.
        EXPECT_EQ(Files::Exists(File("settings.json")), c.settings.has_value());
        if (c.settings) {
            EXPECT_EQ(*Files::ReadText(File("settings.json")), *c.settings);
        }
    }

    // The settings that belong to the save, as an editor may have stored them.
    const std::string key(64, 'a');
    // The three leading bytes are the UTF-8 byte-order mark, which some editors add; the key
    // behind it must still be read.
    ASSERT_TRUE(Files::WriteText(File("settings.json"), "\xEF\xBB\xBF{\"saveKey\": \"" + key + "\"}"));
    Settings::Load(keyed);
    EXPECT_EQ(ToHex(Settings::SaveKey()), key);

    // With the save gone, no file depends on the lost key any more, and the same load that was
    // refused above may make one.
    fs::remove(save);
    fs::remove(File("settings.json"));
    Settings::Load(keyed);
    EXPECT_EQ(Settings::SaveKey().size(), 32u) << "with nothing to read, a first start makes its key";
}

// As for a missing key: the player is told what the key opens, so as not to make it anew by hand.
TEST_F(PlayerFolder, AKeyThatIsNotItsHexDigitsNamesTheFilesThatItOpensAndWritesNothing) {
    const Path save = File("TSR/player.sav");
    ASSERT_TRUE(Files::WriteText(save, "enciphered"));
    const std::vector<KeyedFiles> keyed = {{"saveKey", {save}}};
    // Six hex digits where 64 are needed, a number, letters that are not hex, and a list.
    for (const char* value : {R"("c0ffee")", "12", R"("zz")", "[1]"}) {
        SCOPED_TRACE(value);
        // Doubled braces come out as single ones, so the first text is {"saveKey": "c0ffee"}.
        const std::string text = fmt::format(R"({{"saveKey": {}}})", value);
        ASSERT_TRUE(Files::WriteText(File("settings.json"), text));
        EXPECT_THAT([&] { Settings::Load(keyed); },
                    ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(save.string()), HasSubstr("\"saveKey\""),
                                                            HasSubstr(File("settings.json").string()),
                                                            HasSubstr("64 hex digits"))));
        EXPECT_EQ(*Files::ReadText(File("settings.json")), text);
        EXPECT_EQ(*Files::ReadText(save), "enciphered");
    }
}

}  // namespace
}  // namespace tsr::engine
