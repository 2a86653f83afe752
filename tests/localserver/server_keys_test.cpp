/*
 * Checks the life of a server's keys: how they are made in a data folder and read back from it,
 * how they reach a player's device inside its save, and which calls the server then takes or
 * refuses. Most of it works through a real LocalServer that is called over HTTP, with tokens and
 * link hashes computed here from the keys under test. The player's settings file is read before
 * and after, since none of this may change it. The engine and the temporary folders are set up
 * anew in each test, the engine first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "engine/crypto/digest.h"
#include "engine/files/files.h"
#include "engine/files/folders.h"
#include "engine/files/settings.h"
#include "engine/net/http_transfer.h"
#include "engine/scene/clock.h"
#include "engine/text/encoding.h"
#include "engine/text/strings.h"
#include "localserver/local_server.h"
#include "localserver/server_keys.h"
#include "support/engine/expect_log.h"
#include "support/engine/temp_folder.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

namespace fs = std::filesystem;

// Blocks until the exchange is over, so callers may read the status and text of what it returns at
// once. The path is appended to the server's origin as it stands, query included.
std::unique_ptr<HttpExchange> Send(const server::LocalServer& server, const char* method, const std::string& path,
                                   const std::vector<HttpHeaders::Entry>& headers, std::string_view body = {}) {
    auto exchange = std::make_unique<HttpExchange>(method, server.Origin() + path);
    for (const auto& [name, value] : headers) {
        exchange->requestHeaders.Set(name, value);
    }
    exchange->requestBody.assign(body.begin(), body.end());
    exchange->Send();
    exchange->Wait();
    return exchange;
}

// The token is the hex of the JSON claims, a dot, and the hex of an HMAC-SHA256. The HMAC runs
// over the hex text of the claims, not over the JSON itself, so changing either encoding here
// breaks every sign-in that should succeed.
std::string SignedToken(const std::string& account, DateTime expiry, ByteView key) {
    const std::string claims = ToHex(AsBytes(Json::Object({{"sub", account}, {"exp", expiry.ToUnixSeconds()}}).Dump()));
    return claims + "." + ToHex(HmacSha256(key, AsBytes(claims)));
}

// A file that can't be read gives nullopt rather than a failure, so comparing two results also
// notices a settings file that appeared or vanished in between.
std::optional<std::string> PlayerSettings() {
    const Result<std::string> text = Files::ReadText(Folders::PlayerData() / "settings.json");
    return text ? std::optional(*text) : std::nullopt;
}

// A server that runs on its own, as `tessoran-server` starts it: with the keys of its data folder, handed out.
server::ServerOptions OnItsOwn(const fs::path& folder, server::ServerKeys keys) {
    server::ServerOptions options{.dataFolder = folder, .contentRoot = Folders::ShippedData(), .utcNow = Clock::UtcNow};
    // The keys came in by value, so giving them away here leaves the caller's own copy whole for
    // later comparisons.
    std::move(keys).GiveTo(options);
    return options;
}

TEST(ServerKeys, AreMadeOnceInTheDataFolderForItsOwnerAlone) {
    const TestEngine engine;
    const TempFolder scratch;
    const fs::path folder = scratch.Path() / "world";
    const std::optional<std::string> settingsBefore = PlayerSettings();
    const server::ServerKeys made = server::ServerKeys::InFolder(folder);
    // The war token is held as text, so this counts characters; the sizes below count bytes.
    EXPECT_EQ(made.warToken.size(), 64u);
    EXPECT_EQ(made.signInKey.size(), 32u);
    EXPECT_EQ(made.socialSignInKey.size(), 32u);
    EXPECT_EQ(made.deleteAccountSalt.size(), 10u);
    EXPECT_EQ(made.sealKey.size(), 32u);
    EXPECT_NE(made.signInKey, made.socialSignInKey);
    struct stat file{};
    ASSERT_EQ(stat((folder / "keys.json").c_str(), &file), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(file.st_mode & 0777, 0600);

    const server::ServerKeys again = server::ServerKeys::InFolder(folder);
    EXPECT_EQ(again.warToken, made.warToken);
    EXPECT_EQ(again.signInKey, made.signInKey);
    EXPECT_EQ(again.socialSignInKey, made.socialSignInKey);
    EXPECT_EQ(again.deleteAccountSalt, made.deleteAccountSalt);
    EXPECT_EQ(again.sealKey, made.sealKey);

    // The file of a server from before it sealed what it gives keeps its keys, and gains the seals' key.
    Json older = Json::Parse(*Files::ReadText(folder / "keys.json"));
    // Without this check a renamed entry would leave the file complete, and the steps below would
    // no longer exercise a missing key.
    ASSERT_TRUE(older.Remove("rewardSealKey"));
    ASSERT_TRUE(Files::WriteText(folder / "keys.json", older.Dump()));
    const server::ServerKeys sealing = server::ServerKeys::InFolder(folder);
    EXPECT_EQ(sealing.signInKey, made.signInKey);
    EXPECT_EQ(sealing.sealKey.size(), 32u);
    EXPECT_NE(sealing.sealKey, made.sealKey);
    // Loading once more shows that the added key was written to the file, not just made for that
    // one call.
    EXPECT_EQ(server::ServerKeys::InFolder(folder).sealKey, sealing.sealKey);
    EXPECT_EQ(PlayerSettings(), settingsBefore) << "the player's settings are none of the server's";
    // Counts the direct entries of the scratch folder, where the only one allowed is the "world"
    // folder that InFolder made.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 1)
        << "nothing beside its folder";
}

TEST(ServerKeys, AFileThatCannotBeReadRefusesTheStartAndStaysAsItIs) {
    const TestEngine engine;
    // Each case is wrong in one way. "00ff" is valid hex but only 2 bytes, while the twenty z's
    // have the length of a 10-byte salt in hex and fail by their digits alone.
    const struct {
        const char* why;
        std::string content;
    } cases[] = {
        {"no JSON", "{\"serverAvAToken\": "},
        {"no object", "[]"},
        {"a key of another size", R"({"gamesServiceTokenKey": "00ff"})"},
        {"a key of no hex digits", R"({"deleteAccountSalt": "zzzzzzzzzzzzzzzzzzzz"})"},
        {"a key of another kind", R"({"socialTokenKey": 7})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const TempFolder folder;
        const fs::path file = folder.Path() / "keys.json";
        ASSERT_TRUE(Files::WriteText(file, c.content));
        try {
            server::ServerKeys::InFolder(folder.Path());
            ADD_FAILURE() << "the start went on";
        } catch (const std::runtime_error& error) {
            // The message has to name the file, so that whoever starts the server knows which one
            // to mend.
            EXPECT_TRUE(Contains(error.what(), file.string())) << error.what();
        }
        EXPECT_EQ(*Files::ReadText(file), c.content);
    }
}

// The server hands its keys to a device with its save, and with them refuses all that the game's own server refuses,
// whatever the player's settings hold. Nothing of it reaches the player's settings.
TEST(ServerKeys, AreHandedToEachDeviceWithItsSaveAndCheckEveryCall) {
    const TestEngine engine;
    const TempFolder world;
    // The player's own, which the game's own server would take.
    const Bytes playerSignInKey = Settings::Key("gamesServiceTokenKey");
    const Bytes playerSalt = Settings::Key("deleteAccountSalt", 10);
    const std::string playerWarToken = ToHex(Settings::Key("serverAvAToken"));
    // Taken after the player's keys were asked for above, so whatever that did to the settings
    // file is already part of the baseline.
    const std::optional<std::string> settingsBefore = PlayerSettings();
    const server::ServerKeys keys = server::ServerKeys::InFolder(world.Path());
    const server::LocalServer server(OnItsOwn(world.Path(), keys));

    // With no device named, the call is refused and the answer must not give the war token away.
    const auto unknown = Send(server, "GET", "/v3/save/slot_0/0", {});
    EXPECT_EQ(unknown->StatusCode(), 401);
    EXPECT_FALSE(Contains(unknown->Text(), keys.warToken));
    const Json ada = Json::Parse(Send(server, "GET", "/v3/save/slot_0/0", {{"X-Halvix-Device-Id", "ada"}})->Text());
    const Json bo = Json::Parse(Send(server, "GET", "/v3/save/slot_0/0", {{"X-Halvix-Device-Id", "bo"}})->Text());
    EXPECT_EQ(ada["keys"]["serverAvAToken"], keys.warToken);
    // Four entries: the war token, the two sign-in keys and the salt. A fifth would mean that
    // something else had begun to go out with the save.
    EXPECT_EQ(ada["keys"].Members().size(), 4u);
    // The sign-in keys are each player's own too, so that a token that one player's devices sign is no other's.
    const Bytes adaSignIn = *FromHex(ada["keys"]["gamesServiceTokenKey"].Text());
    const Bytes adaSocial = *FromHex(ada["keys"]["socialTokenKey"].Text());
    const Bytes boSignIn = *FromHex(bo["keys"]["gamesServiceTokenKey"].Text());
    EXPECT_EQ(adaSignIn.size(), 32u);
    EXPECT_NE(adaSignIn, keys.signInKey);
    EXPECT_NE(adaSignIn, boSignIn);
    EXPECT_NE(adaSocial, adaSignIn);
    EXPECT_NE(*FromHex(bo["keys"]["socialTokenKey"].Text()), adaSocial);
    // The deletion links' salt is each player's own, of the size that the game takes.
    const Bytes adaSalt = *FromHex(ada["keys"]["deleteAccountSalt"].Text());
    const Bytes boSalt = *FromHex(bo["keys"]["deleteAccountSalt"].Text());
    EXPECT_EQ(adaSalt.size(), 10u);
    EXPECT_NE(adaSalt, boSalt);
    // Unlike the other three, the war token is the same for both players, so it can't tell them
    // apart by itself.
    EXPECT_EQ(bo["keys"]["serverAvAToken"], ada["keys"]["serverAvAToken"]);
    EXPECT_FALSE(Contains(ada.Dump(), ToHex(keys.sealKey))) << "the seals' key is the server's alone";

    // The path names Ada's guid. A missing or wrong token gives 401, while Bo's device with the
    // right token gives 403, as the operation is not his.
    const std::string schedule = "/war/schedule/get_player_operation/" + ada["player_guid"].Text() + "/";
    const auto war = [&](const char* device, const std::string& token) {
        std::vector<HttpHeaders::Entry> headers = {{"X-Halvix-Device-Id", device}};
        if (!token.empty()) {
            headers.emplace_back("Authorization", "TOKEN " + token);
        }
        return Send(server, "GET", schedule, headers)->StatusCode();
    };
    EXPECT_EQ(war("ada", keys.warToken), 200);
    EXPECT_EQ(war("ada", ""), 401);
    EXPECT_EQ(war("ada", playerWarToken), 401) << "the player's own is another";
    // One character too many, so a comparison that stops at the expected length would be caught.
    EXPECT_EQ(war("ada", keys.warToken + "0"), 401);
    EXPECT_EQ(war("bo", keys.warToken), 403);

    // Ten minutes ahead, so that tokens carrying it are not refused for their age and the key
    // alone decides.
    const DateTime later = Clock::UtcNow().AddSeconds(600);
    const auto link = [&](const char* path, const char* field, const std::string& token) {
        return Send(server, "POST", path,
                    {{"X-Halvix-Device-Id", "ada"}, {"Content-Type", "application/x-www-form-urlencoded"}},
                    std::string(field) + "=" + PercentEncode(token) +
                        "&accept_remote_save=False&update_existing_auth=False")
            ->StatusCode();
    };
    {
        // Lives only for this block, so it counts the five refusals and is gone before the
        // sign-ins that succeed.
        const ExpectWarning refused("sign-in was refused");
        EXPECT_EQ(link("/v3/googlesignin/authorize/", "id_token", SignedToken("g-ada", later, playerSignInKey)), 401);
        // The key is right here, but the expiry is the present second, which already counts as run
        // out.
        EXPECT_EQ(link("/v3/googlesignin/authorize/", "id_token", SignedToken("g-ada", Clock::UtcNow(), adaSignIn)),
                  401);
        // Signed with Ada's key for the other kind of sign-in, so the two keys can't stand in for
        // each other.
        EXPECT_EQ(link("/v3/fb/authorize/", "access_token", SignedToken("f-ada", later, adaSignIn)), 401);
        EXPECT_EQ(link("/v3/googlesignin/authorize/", "id_token", SignedToken("g-ada", later, keys.signInKey)), 401)
            << "the server's own key signs for no device";
        EXPECT_EQ(link("/v3/googlesignin/authorize/", "id_token", SignedToken("g-ada", later, boSignIn)), 401)
            << "a token of Bo's devices is not Ada's";
        EXPECT_EQ(refused.Count(), 5);
    }
    // Same account and expiry as in refused calls above; only the signing key differs.
    EXPECT_EQ(link("/v3/googlesignin/authorize/", "id_token", SignedToken("g-ada", later, adaSignIn)), 200);
    EXPECT_EQ(link("/v3/fb/authorize/", "access_token", SignedToken("f-ada", later, adaSocial)), 200);

    // The hash is the upper-case hex MD5 of u, g and d joined, followed by the salt in hex. The
    // query repeats the same three values, so the salt is all that varies between calls. No device
    // header is sent: the link has to carry its own proof.
    const auto deletion = [&](ByteView salt) {
        const std::string guid = ada["player_guid"].Text();
        const std::string h = ToUpperAscii(ToHex(Md5(AsBytes("None" + guid + "1234abcd" + ToHex(salt)))));
        return Send(server, "GET", "/account/delete?u=None&g=" + guid + "&d=1234abcd&h=" + h, {})->StatusCode();
    };
    EXPECT_EQ(deletion(playerSalt), 400);
    EXPECT_EQ(deletion(boSalt), 400) << "another player's game files no deletion of Ada's account";
    EXPECT_EQ(deletion(adaSalt), 200);
    EXPECT_EQ(PlayerSettings(), settingsBefore);
}

// The options here carry no keys, and the server then neither adds any to a save nor makes a key
// file.
TEST(ServerKeys, StayWithTheGamesOwnServer) {
    const TestEngine engine;
    const TempFolder world;
    const server::LocalServer server(
        {.dataFolder = world.Path(), .contentRoot = Folders::ShippedData(), .utcNow = Clock::UtcNow});
    const Json save = Json::Parse(Send(server, "GET", "/v3/save/slot_0/0", {{"X-Halvix-Device-Id", "ada"}})->Text());
    // Shows that a real save came back, so the missing "keys" below can't be put down to an error
    // answer.
    EXPECT_TRUE(save.Has("player_guid"));
    EXPECT_FALSE(save.Has("keys")) << "the game reads the settings that its server reads";
    EXPECT_FALSE(fs::exists(world.Path() / "keys.json"));
}

}  // namespace
}  // namespace tsr
