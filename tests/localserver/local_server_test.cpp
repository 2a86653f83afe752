#include <gtest/gtest.h>

#include <csignal>

#include "core/json/json_utility_custom.h"
#include "engine/content/publication.h"
#include "engine/crypto/digest.h"
#include "engine/files/compression.h"
#include "engine/files/files.h"
#include "engine/files/settings.h"
#include "engine/scene/clock.h"
#include "engine/text/encoding.h"
#include "net/replies/activity_result.h"
#include "net/replies/save_result.h"
#include "net/requests/aws_request_factory.h"
#include "support/engine/expect_log.h"
#include "support/engine/fresh_process.h"
#include "support/test_backend.h"

namespace tsr {
namespace {

// One device, speaking plain HTTP.
struct Peer {
    using Headers = std::vector<HttpHeaders::Entry>;

    std::unique_ptr<HttpExchange> Send(const char* method, const std::string& path, const Headers& headers = {},
                                       ByteView body = {}) const {
        auto exchange = std::make_unique<HttpExchange>(method, server.Origin() + path);
        exchange->requestHeaders.Set("X-Halvix-Device-Id", deviceId);
        for (const auto& [name, value] : headers) {
            exchange->requestHeaders.Set(name, value);
        }
        exchange->requestBody.assign(body.begin(), body.end());
        exchange->Send();
        exchange->Wait();
        return exchange;
    }

    Json Get(const std::string& path) const { return Json::Parse(Send("GET", path)->Text()); }

    std::unique_ptr<HttpExchange> Upload(const std::string& counter, ByteView body) const {
        return Send("POST", "/v3/save/slot_0/",
                    {{"X-Halvix-Save-Counter", counter}, {"X-Halvix-Save-MD5", ToHex(Md5(body))}}, body);
    }

    // The games service's account link, with a token as the service issues it.
    std::unique_ptr<HttpExchange> Link(const std::string& token, bool acceptRemoteSave = false) const {
        return Send("POST", "/v3/googlesignin/authorize/", {{"Content-Type", "application/x-www-form-urlencoded"}},
                    AsBytes("id_token=" + PercentEncode(token) + "&accept_remote_save=" +
                            (acceptRemoteSave ? "True" : "False") + "&update_existing_auth=False"));
    }

    Json Register(const std::string& name) const {
        return Json::Parse(Send("POST", "/v3/register/", {{"Content-Type", "application/x-www-form-urlencoded"}},
                                AsBytes("name=" + PercentEncode(name)))
                               ->Text());
    }

    const server::LocalServer& server;
    std::string deviceId;
};

Bytes Zipped(std::string_view text) {
    return Deflate(AsBytes(text));
}

class Server : public testing::Test {
protected:
    template <class Record>
    Record Ask(const AwsWebRequestPtr& request) {
        Record record;
        request->callback = [&](WebRequestResult, const HttpExchange& exchange) {
            record = JsonUtilityCustom::DeserializeResponseAs<Record>(exchange);
            return HttpCallbackResult::Success;
        };
        EXPECT_TRUE(engine.RunUntilDone(request->Call()));
        return record;
    }

    TestEngine engine;
    TestBackend backend{engine};
    Peer ada{backend, "device-a"};
    Peer bo{backend, "device-b' OR '1'='1"};
};

TEST_F(Server, AnswersTheClientsStartUp) {
    using namespace AWSRequestFactory;
    const SaveResult none = Ask<SaveResult>(CreateLoadPlayerDataRequest(0, "", "slot_0"));
    EXPECT_EQ(none.saveCounter, -1);
    EXPECT_EQ(none.data, "");
    ASSERT_NE(none.playerGuid, "");

    Clock::SetUtcNow(Clock::UtcNow().AddDays(3));
    const ActivityResult activity = Ask<ActivityResult>(CreateOnLoadingRequest());
    EXPECT_NEAR((Clock::UtcNow() - activity.currentTimeStamp).TotalSeconds(), 0, 0.1);
    EXPECT_EQ(activity.playerGuid, none.playerGuid);
    EXPECT_TRUE(activity.comicPackOffers.IsInitialized());

    const std::string record = R"({"Name": "Zoë \"Z\""})";
    EXPECT_EQ(Ask<ActivityResult>(CreateSavePlayerDataRequest("slot_0", 12, Zipped(record))).savedSaveCounter, 12);
    EXPECT_EQ(Ask<SaveResult>(CreateLoadPlayerDataRequest(11, "", "slot_0")).data, record);
    const SaveResult same = Ask<SaveResult>(CreateLoadPlayerDataRequest(12, "", "slot_0"));
    EXPECT_EQ(same.saveCounter, 12);
    EXPECT_EQ(same.data, "");
}

TEST_F(Server, KeepsPlayersApart) {
    ada.Upload("5", Zipped(R"({"a":1})"));
    EXPECT_FALSE(bo.Get("/v3/save/slot_0/0").Has("data"));
    bo.Upload("9", Zipped(R"({"b":1})"));
    const Json save = ada.Get("/v3/save/slot_0/0");
    EXPECT_EQ(save["data"], R"({"a":1})");

    const std::string schedule = "/war/schedule/get_player_operation/" + save["player_guid"].Text() + "/";
    EXPECT_EQ(ada.Get(schedule)["success"], true);
    EXPECT_EQ(bo.Send("GET", schedule)->StatusCode(), 403);
}

TEST_F(Server, ServesItsPagesInEnglishOrFrench) {
    const struct {
        const char* path;
        const char* language;
        const char* heading;
    } cases[] = {
        {"/privacy", "", "<h1>Tessoran: privacy terms</h1>"},
        {"/privacy?lang=fr", "", "<h1>Tessoran : conditions de confidentialité</h1>"},
        {"/terms", "fr-CA,fr;q=0.9", "<h1>Tessoran : conditions de jeu</h1>"},
        {"/terms?lang=de", "", "<h1>Tessoran: terms of play</h1>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto page =
            *c.language ? ada.Send("GET", c.path, {{"Accept-Language", c.language}}) : ada.Send("GET", c.path);
        EXPECT_EQ(page->StatusCode(), 200);
        EXPECT_EQ(page->ReplyHeaders().Find("Content-Type"), "text/html; charset=utf-8");
        EXPECT_NE(page->Text().find(c.heading), std::string::npos);
        EXPECT_EQ(page->Text().find("&lt;"), std::string::npos);
    }
}

TEST_F(Server, RegistersEachNameOnce) {
    EXPECT_EQ(ada.Register(" Zoë O'Neil "), Json::Object({{"name", "Zoë O'Neil"}, {"msg", ""}}));
    EXPECT_EQ(ada.Register("Zoë O'Neil")["msg"], "");
    for (const std::string& name :
         {std::string("zoë o'neil"), std::string(" "), std::string("<b>"), std::string("\xff"), std::string(33, 'x')}) {
        EXPECT_NE(bo.Register(name)["msg"], "") << name;
    }
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["player_name"], "Zoë O'Neil");
    EXPECT_EQ(bo.Get("/v3/activity/refresh/")["player_name"], "");
}

std::string IdToken(const Json& claims, ByteView key = Settings::Key("gamesServiceTokenKey")) {
    const std::string text = ToHex(AsBytes(claims.Dump()));
    return text + "." + ToHex(HmacSha256(key, AsBytes(text)));
}

Json Claims(const std::string& account, DateTime expiry) {
    return Json::Object({{"sub", account}, {"exp", expiry.ToUnixSeconds()}});
}

TEST_F(Server, LinksAGamesServiceAccountOnlyWithItsSignedUnexpiredToken) {
    const DateTime later = Clock::UtcNow().AddSeconds(600);
    const std::string good = IdToken(Claims("g-ada", later));
    std::string tampered = good;
    tampered[good.find('.') - 3] ^= 1;
    const Bytes otherKey(32, 7);
    const ExpectWarning refusals("A games service sign-in was refused");
    std::string logged;
    const int hook = Log::AddHook([&](LogLevel, std::string_view message) {
        logged += message;
        return false;
    });
    for (const std::string& bad :
         {IdToken(Claims("g-ada", later), otherKey), tampered, IdToken(Claims("g-ada", Clock::UtcNow())),
          IdToken(Json::Object({{"sub", "g-ada"}})), IdToken(Claims("", later)), good.substr(0, good.find('.')),
          std::string("g-ada"), std::string()}) {
        const auto refused = ada.Link(bad);
        EXPECT_EQ(refused->StatusCode(), 401) << bad;
        EXPECT_EQ(Json::Parse(refused->Text())["success"], false);
    }
    Log::RemoveHook(hook);
    EXPECT_EQ(refusals.Count(), 8);
    EXPECT_EQ(logged.find(good.substr(0, 16)), std::string::npos);

    EXPECT_EQ(Json::Parse(ada.Link(good)->Text()), Json::Object({{"success", true}}));
    EXPECT_EQ(Json::Parse(ada.Link(good)->Text()), Json::Object({{"success", true}}));
    // On another device the same account is another player's: the game asks first, then becomes theirs.
    const std::string adaGuid = ada.Get("/v3/activity/refresh/")["player_guid"].Text();
    const Json asked = Json::Parse(bo.Link(good)->Text());
    EXPECT_EQ(asked["choose_player"], true);
    EXPECT_EQ(asked["remote_player_data"]["guid"], adaGuid);
    EXPECT_NE(bo.Get("/v3/activity/refresh/")["player_guid"], adaGuid);
    EXPECT_EQ(Json::Parse(bo.Link(good, true)->Text()), Json::Object({{"success", true}, {"reload", true}}));
    EXPECT_EQ(bo.Get("/v3/activity/refresh/")["player_guid"], adaGuid);
}

TEST_F(Server, RefusesMalformedRequestsInJsonAndChangesNothing) {
    ada.Upload("5", Zipped(R"({"a":1})"));
    const Json before = ada.Get("/v3/save/slot_0/0");
    const Bytes good = Zipped("{}");
    const struct {
        const char* why;
        std::unique_ptr<HttpExchange> exchange;
        int status;
    } cases[] = {
        {"no device", Peer{backend, ""}.Upload("6", good), 401},
        {"no MD5", ada.Send("POST", "/v3/save/slot_0/", {{"X-Halvix-Save-Counter", "6"}}, good), 400},
        {"wrong MD5",
         ada.Send("POST", "/v3/save/slot_0/",
                  {{"X-Halvix-Save-Counter", "6"}, {"X-Halvix-Save-MD5", std::string(32, '0')}}, good),
         400},
        {"not zlib", ada.Upload("6", AsBytes("{}")), 400},
        {"not a record", ada.Upload("6", Zipped("[1")), 400},
        {"counter is no number", ada.Upload("six", good), 400},
        {"counter too large for the client", ada.Upload("2147483648", good), 400},
        {"older save", ada.Upload("4", good), 409},
        {"too large", ada.Upload("6", Bytes(5 << 20)), 413},
        {"negative counter", ada.Send("GET", "/v3/save/slot_0/-1"), 400},
        {"no name", ada.Send("POST", "/v3/register/"), 400},
        {"wrong method", ada.Send("POST", "/v3/ping/"), 405},
        {"unknown path", ada.Send("GET", "/v3/" + std::string(8000, 'x')), 404},
        {"outside the content", ada.Send("GET", "/content/files/..%2Fcatalog.json"), 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.exchange->StatusCode(), c.status);
        EXPECT_EQ(Json::Parse(c.exchange->Text())["success"], false);
    }
    EXPECT_EQ(ada.Get("/v3/save/slot_0/0"), before);
}

TEST_F(Server, DeliversRemoteContent) {
    const TempFolder root;
    ASSERT_TRUE(Files::WriteText(root.Path() / "catalog.json", R"({"remote": {"far": []}})"));
    ASSERT_TRUE(Files::WriteText(root.Path() / "far/note.txt", "hello"));
    const server::LocalServer other(
        {.dataFolder = engine.DataFolder() / "other", .contentRoot = root.Path(), .utcNow = Clock::UtcNow});
    const Peer peer{other, ""};
    const Json file = peer.Get("/content/catalog_latest.json")["groups"]["far"]["files"].At(size_t{0});
    EXPECT_EQ(peer.Send("GET", "/content/files/" + file["hash"].Text())->Text(), "hello");
    EXPECT_EQ(peer.Send("GET", "/content/catalog_0.hash")->Text(), Publication::Of(root.Path()).hash);
    EXPECT_EQ(peer.Send("GET", "/content/catalog_7.json")->StatusCode(), 404);
}

TEST(ServerData, SurvivesAKill) {
    const TempFolder folder;
    InKilledProcess([&] {
        TestEngine engine(folder.Path());
        const TestBackend backend(engine);
        Peer{backend, "a"}.Upload("3", Zipped(R"({"a":1})"));
        raise(SIGKILL);
    });
    TestEngine engine(folder.Path());
    const TestBackend backend(engine);
    EXPECT_EQ((Peer{backend, "a"}.Get("/v3/save/slot_0/0")["data"]), R"({"a":1})");
}

}  // namespace
}  // namespace tsr
