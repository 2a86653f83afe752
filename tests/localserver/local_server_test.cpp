#include <gtest/gtest.h>

#include <fmt/format.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <optional>
#include <thread>

#include "core/json/json_utility_custom.h"
#include "engine/content/publication.h"
#include "engine/crypto/digest.h"
#include "engine/files/compression.h"
#include "engine/files/files.h"
#include "engine/files/folders.h"
#include "engine/files/settings.h"
#include "engine/net/http_transfer.h"
#include "engine/routines/workers.h"
#include "engine/scene/clock.h"
#include "engine/text/encoding.h"
#include "engine/text/strings.h"
#include "localserver/database.h"
#include "localserver/mail.h"
#include "localserver/routes/players.h"
#include "localserver/routes/saves.h"
#include "net/replies/activity_result.h"
#include "net/requests/aws_request_factory.h"
#include "save/save_result.h"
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

    // The social network's account link, with a token as the network issues it.
    std::unique_ptr<HttpExchange> LinkSocial(const std::string& token, bool acceptRemoteSave = false) const {
        return Send("POST", "/v3/fb/authorize/", {{"Content-Type", "application/x-www-form-urlencoded"}},
                    AsBytes("access_token=" + PercentEncode(token) + "&accept_remote_save=" +
                            (acceptRemoteSave ? "True" : "False") + "&update_existing_auth=False"));
    }

    Json Form(const std::string& path, const std::string& body) const {
        return Json::Parse(
            Send("POST", path, {{"Content-Type", "application/x-www-form-urlencoded"}}, AsBytes(body))->Text());
    }

    Json Register(const std::string& name) const {
        return Json::Parse(Send("POST", "/v3/register/", {{"Content-Type", "application/x-www-form-urlencoded"}},
                                AsBytes("name=" + PercentEncode(name)))
                               ->Text());
    }

    const server::LocalServer& server;
    std::string deviceId;
};

// The loopback address and port of a server's origin, such as "http://127.0.0.1:8470".
sockaddr_in AddressOf(const std::string& origin) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(std::stoi(origin.substr(origin.rfind(':') + 1))));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

Bytes Zipped(std::string_view text) {
    return Deflate(AsBytes(text));
}

// A record of that many bytes of JSON.
std::string RecordOfSize(size_t bytes) {
    const std::string frame = R"({"Padding": ""})";
    return R"({"Padding": ")" + std::string(bytes - frame.size(), 'x') + R"("})";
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
    const Peer::Headers token = {{"Authorization", "TOKEN " + Settings::GetString("serverAvAToken")}};
    EXPECT_EQ(Json::Parse(ada.Send("GET", schedule, token)->Text())["success"], true);
    EXPECT_EQ(bo.Send("GET", schedule, token)->StatusCode(), 403);
    EXPECT_EQ(ada.Send("GET", schedule)->StatusCode(), 401);
}

// Any device id would be a new player: only so many a hour are made, and the known ones are answered all the same.
TEST_F(Server, MakesOnlySoManyNewPlayersAnHour) {
    const std::string adaGuid = ada.Get("/v3/activity/refresh/")["player_guid"].Text();
    for (int i = 1; i < 100; ++i) {
        ASSERT_EQ((Peer{backend, fmt::format("device-{}", i)}.Send("GET", "/v3/save/slot_0/0")->StatusCode()), 200)
            << i;
    }
    const Peer late{backend, "one too many"};
    EXPECT_EQ(late.Send("GET", "/v3/activity/refresh/")->StatusCode(), 429);
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["player_guid"], adaGuid);
    Clock::SetUtcNow(Clock::UtcNow().AddMinutes(61));
    const Json later = late.Get("/v3/activity/refresh/");
    EXPECT_FALSE(later["player_guid"].AsText().empty());
    EXPECT_NE(later["player_guid"], adaGuid);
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
        {"/support?lang=fr", "", "<h1>Aide et assistance</h1>"},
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
    // Each reason is a token of the game's texts; the length is the name field's, in UTF-16 units.
    const std::pair<std::string, std::string> refused[] = {
        {"zoë o'neil", "UI_RegistrationPopup_Error_Taken"},
        {"ZOË O'NEIL", "UI_RegistrationPopup_Error_Taken"},
        {"   ", "UI_RegistrationPopup_Error_Blank"},
        {"<b>", "UI_RegistrationPopup_Error_Characters"},
        {"\xff", "UI_RegistrationPopup_Error_Characters"},
        {std::string(15, 'x'), "UI_RegistrationPopup_Error_TooLong"},
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467 Famille", "UI_RegistrationPopup_Error_TooLong"},
    };
    for (const auto& [name, reason] : refused) {
        EXPECT_EQ(bo.Register(name)["msg"], reason) << name;
    }
    EXPECT_EQ(bo.Register(std::string(14, 'x'))["msg"], "");
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["player_name"], "Zoë O'Neil");
    EXPECT_EQ(bo.Get("/v3/activity/refresh/")["player_name"], std::string(14, 'x'));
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

// The social network's link was refused whatever its token, so that linking always failed. It takes a token that the
// network signed, for one player each, and no other: not a games service token, which has a key of its own.
TEST_F(Server, LinksASocialAccountOnlyWithTheNetworksSignedUnexpiredToken) {
    const DateTime later = Clock::UtcNow().AddSeconds(600);
    const std::string good = IdToken(Claims("f-ada", later), Settings::Key("socialTokenKey"));
    const ExpectWarning refusals("A social network sign-in was refused");
    for (const std::string& bad :
         {IdToken(Claims("f-ada", later)), IdToken(Claims("f-ada", Clock::UtcNow()), Settings::Key("socialTokenKey")),
          std::string("social-f-ada"), std::string()}) {
        const auto refused = ada.LinkSocial(bad);
        EXPECT_EQ(refused->StatusCode(), 401) << bad;
    }
    EXPECT_EQ(refusals.Count(), 4);
    EXPECT_EQ(Json::Parse(ada.LinkSocial(good)->Text()), Json::Object({{"success", true}}));
    const std::string adaGuid = ada.Get("/v3/activity/refresh/")["player_guid"].Text();
    EXPECT_EQ(Json::Parse(bo.LinkSocial(good)->Text())["choose_player"], true);
    EXPECT_EQ(Json::Parse(bo.LinkSocial(good, true)->Text()), Json::Object({{"success", true}, {"reload", true}}));
    EXPECT_EQ(bo.Get("/v3/activity/refresh/")["player_guid"], adaGuid);
    EXPECT_EQ(bo.Form("/v3/fb/disable/", "")["success"], true);
    EXPECT_EQ(Json::Parse(ada.LinkSocial(good)->Text()), Json::Object({{"success", true}})) << "unlinked, it is free";
}

// The code in the latest mail to the address.
std::string MailedCode(const TestEngine& engine, const std::string& address) {
    const std::optional<std::string> mail = server::LocalMail::Latest(engine.DataFolder() / "server", address);
    if (!mail) {
        return {};
    }
    const size_t at = mail->find("code is ");
    return at == std::string::npos ? std::string() : mail->substr(at + 8, 6);
}

TEST_F(Server, LinksAnEmailAddressOnlyWithTheCodeSentToIt) {
    const auto begin = [](const Peer& peer, const std::string& address) {
        return peer.Form("/v3/cognito/verify/begin/", "auth_email=" + PercentEncode(address))["session"].AsText();
    };
    const auto complete = [](const Peer& peer, const std::string& address, const std::string& session,
                             const std::string& code) {
        return peer.Form("/v3/cognito/verify/complete/", "auth_email=" + PercentEncode(address) +
                                                             "&otp_value=" + PercentEncode(code) +
                                                             "&cognito_session_id=" + PercentEncode(session));
    };
    const auto link = [](const Peer& peer, const std::string& token, bool accept) {
        return peer.Form("/v3/cognito/authorize/", "access_token=" + PercentEncode(token) + "&accept_remote_save=" +
                                                       (accept ? "True" : "False") + "&update_existing_auth=False");
    };

    // What is no address is refused before anything is sent; an address never names a file of its own.
    for (const std::string bad : {"no-at-sign", "a@b", "a b@c.d", ""}) {
        EXPECT_EQ(ada.Form("/v3/cognito/verify/begin/", "auth_email=" + PercentEncode(bad)),
                  Json::Object({{"success", false}, {"message", "UI_EmailLink_Error_AddressRefused"}}))
            << bad;
    }
    begin(ada, "../../x@y.z");
    EXPECT_EQ(MailedCode(engine, "../../x@y.z").size(), 6u);
    EXPECT_FALSE(Files::Exists(engine.DataFolder() / "x@y.z"));
    const std::string session = begin(ada, " Ada@Example.com ");
    const std::string code = MailedCode(engine, "ada@example.com");
    ASSERT_EQ(code.size(), 6u);
    std::string wrong = code;
    wrong[0] = wrong[0] == '2' ? '3' : '2';
    EXPECT_EQ(complete(ada, "ada@example.com", session, wrong)["retry"], "true");
    EXPECT_EQ(complete(ada, "ada@example.com", "another session", code)["auth_error"], "true");
    EXPECT_EQ(link(ada, "a made-up token", false)["success"], false) << "a link needs a proved address";
    const std::string token = complete(ada, "ada@example.com", session, code)["access_token"].AsText();
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(complete(ada, "ada@example.com", session, code)["auth_error"], "true") << "a code is used once";
    EXPECT_EQ(link(ada, token, false), Json::Object({{"success", true}}));

    // Proved on another device, the same address asks to load Ada's save, and then that device becomes hers.
    const std::string adaGuid = ada.Get("/v3/activity/refresh/")["player_guid"].Text();
    const std::string boSession = begin(bo, "ada@example.com");
    const std::string boToken =
        complete(bo, "ada@example.com", boSession, MailedCode(engine, "ada@example.com"))["access_token"].AsText();
    EXPECT_EQ(link(bo, boToken, false)["remote_player_data"]["guid"], adaGuid);
    EXPECT_EQ(link(bo, boToken, true), Json::Object({{"success", true}, {"reload", true}}));
    EXPECT_EQ(bo.Get("/v3/activity/refresh/")["player_guid"], adaGuid);

    // Three wrong tries spend the code.
    const std::string again = begin(ada, "ada@example.com");
    const std::string spent = MailedCode(engine, "ada@example.com");
    std::string miss = spent;
    miss[5] = miss[5] == '2' ? '3' : '2';
    EXPECT_EQ(complete(ada, "ada@example.com", again, miss)["retry"], "true");
    EXPECT_EQ(complete(ada, "ada@example.com", again, miss)["retry"], "true");
    // The third says so, for the game to tell it from a code that has run out.
    EXPECT_EQ(complete(ada, "ada@example.com", again, miss),
              Json::Object({{"auth_error", "true"}, {"tries_used_up", "true"}}));
    EXPECT_EQ(complete(ada, "ada@example.com", again, spent), Json::Object({{"auth_error", "true"}}));

    // A code is its asker's: another player who asks for one for the same address spends nothing of Ada's, and her
    // session proves nothing on their device.
    const Peer cy{backend, "device-c"};
    const std::string adaSession = begin(ada, "ada@example.com");
    const std::string adaCode = MailedCode(engine, "ada@example.com");
    begin(cy, "ada@example.com");
    EXPECT_EQ(complete(cy, "ada@example.com", adaSession, adaCode)["auth_error"], "true");
    EXPECT_TRUE(complete(ada, "ada@example.com", adaSession, adaCode)["access_token"].IsText());

    EXPECT_EQ(ada.Form("/v3/cognito/disable/", ""), Json::Object({{"success", true}}));
}

// The e-mail link's calls, as the game makes them.
struct EmailLink {
    std::string Begin(const Peer& peer, const std::string& address) const {
        return peer.Form("/v3/cognito/verify/begin/", "auth_email=" + PercentEncode(address))["session"].AsText();
    }
    std::string Token(const Peer& peer, const std::string& address) const {
        const std::string session = Begin(peer, address);
        return peer
            .Form("/v3/cognito/verify/complete/", "auth_email=" + PercentEncode(address) +
                                                      "&otp_value=" + PercentEncode(MailedCode(engine, address)) +
                                                      "&cognito_session_id=" + PercentEncode(session))["access_token"]
            .AsText();
    }
    Json Link(const Peer& peer, const std::string& token, bool accept) const {
        return peer.Form("/v3/cognito/authorize/", "access_token=" + PercentEncode(token) + "&accept_remote_save=" +
                                                       (accept ? "True" : "False") + "&update_existing_auth=False");
    }

    const TestEngine& engine;
};

// A proved address's token linked it for any device for ten minutes, and a device could ask for a code hundreds of
// times in seconds, each with three fresh tries.
TEST_F(Server, AnEmailLinksTokenIsItsProversOnceAndCodesComeOnlySoOften) {
    const EmailLink mail{engine};
    const std::string token = mail.Token(ada, "ada@example.com");
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(bo.Form("/v3/cognito/authorize/", "access_token=" + PercentEncode(token) +
                                                    "&accept_remote_save=True&update_existing_auth=False")["success"],
              false)
        << "another device proves nothing with it";
    EXPECT_EQ(mail.Link(ada, token, false), Json::Object({{"success", true}}));
    EXPECT_EQ(mail.Link(ada, token, false)["success"], false) << "spent once it has linked";
    // The save's reply names the address with the links, for the options to show what the server holds.
    const Json save = ada.Get("/v3/save/slot_0/0");
    EXPECT_EQ(save["auth"], Json::Array({"Email"}));
    EXPECT_EQ(save["linked_email"], "ada@example.com");
    EXPECT_FALSE(bo.Get("/v3/save/slot_0/0").Has("linked_email"));

    // While the player chooses between the saves the token stays, for the answer that takes the other save.
    const std::string boToken = mail.Token(bo, "ada@example.com");
    EXPECT_EQ(mail.Link(bo, boToken, false)["choose_player"], true);
    EXPECT_EQ(mail.Link(bo, boToken, true), Json::Object({{"success", true}, {"reload", true}}));
    EXPECT_EQ(mail.Link(bo, boToken, true)["success"], false);
    EXPECT_EQ(bo.Get("/v3/save/slot_0/0")["linked_email"], "ada@example.com");
    EXPECT_EQ(bo.Form("/v3/cognito/disable/", "")["success"], true);
    EXPECT_FALSE(ada.Get("/v3/save/slot_0/0").Has("linked_email")) << "unlinked from another device of hers";

    // Two codes were asked for from each device above: three more, and then none until a code's lifetime has passed.
    const Peer cy{backend, "device-c"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(mail.Begin(cy, "cy@example.com").empty()) << i;
    }
    {
        const ExpectWarning refused("A code was refused");
        const auto tooMany =
            cy.Send("POST", "/v3/cognito/verify/begin/", {{"Content-Type", "application/x-www-form-urlencoded"}},
                    AsBytes("auth_email=cy%40example.com"));
        EXPECT_EQ(tooMany->StatusCode(), 429);
        EXPECT_EQ(Json::Parse(tooMany->Text()),
                  Json::Object(
                      {{"success", false}, {"message", "UI_EmailLink_Error_TooManyCodes"}, {"retry_after", 15 * 60}}))
            << "the game says when the first of the five leaves the count";
    }
    // Another device may still ask for codes to that address: one device does not spend another's. The address
    // itself takes twenty within a code's lifetime, whoever asks, but from its own player's devices any.
    EXPECT_FALSE(mail.Begin(ada, "cy@example.com").empty()) << "another player's device is not held back";
    EXPECT_FALSE(mail.Begin(ada, "ada@example.com").empty()) << "another device is not held back";
    // Makes up devices that ask for codes to cy's address, five each, until it has been sent 20.
    const auto fillCysAddress = [&](std::initializer_list<const char*> devices, int sentBefore) {
        for (int sent = sentBefore; const char* device : devices) {
            const Peer newcomer{backend, device};
            for (int i = 0; i < 5 && sent < 20; ++i, ++sent) {
                EXPECT_FALSE(mail.Begin(newcomer, "cy@example.com").empty()) << device << i;
            }
        }
    };
    fillCysAddress({"device-d", "device-e", "device-f"}, 6);
    Clock::SetUtcNow(Clock::UtcNow().AddMinutes(10));
    {
        const ExpectWarning refused("A code was refused");
        const Peer newcomer{backend, "device-g"};
        const Json later = newcomer.Form("/v3/cognito/verify/begin/", "auth_email=cy%40example.com");
        EXPECT_EQ(later["retry_after"], 5 * 60) << "the address's twenty, whoever asks";
    }
    // The player who holds the address linked is never held back by the codes that others asked for to it.
    Clock::SetUtcNow(Clock::UtcNow().AddMinutes(6));
    ASSERT_EQ(mail.Link(cy, mail.Token(cy, "cy@example.com"), false)["success"], true);
    fillCysAddress({"device-h", "device-i", "device-j", "device-k"}, 1);
    {
        const ExpectWarning refused("A code was refused");
        const Peer newcomer{backend, "device-l"};
        EXPECT_EQ(newcomer.Form("/v3/cognito/verify/begin/", "auth_email=cy%40example.com")["success"], false);
    }
    EXPECT_FALSE(mail.Begin(cy, "cy@example.com").empty()) << "its own player";
}

// A device that a link made another player's, whose row names the player it was before in the file while the server was
// stopped, is the linked player's again, though that player's save names the device: it never plays as another.
TEST_F(Server, ADeviceThatALinkMovedIsItsLinkedPlayersAfterItsRowNamesAnother) {
    const EmailLink mail{engine};
    ASSERT_EQ(mail.Link(ada, mail.Token(ada, "fay@example.com"), false)["success"], true);
    const std::string adasGuid = ada.Get("/v3/activity/refresh/")["player_guid"].Text();
    const std::string bosGuid = bo.Get("/v3/activity/refresh/")["player_guid"].Text();
    ASSERT_EQ(bo.Upload("1", Zipped(R"({"PlayerID": "device-b' OR '1'='1"})"))->StatusCode(), 200);
    ASSERT_EQ(mail.Link(bo, mail.Token(bo, "fay@example.com"), true)["reload"], true);
    ASSERT_EQ(bo.Get("/v3/activity/refresh/")["player_guid"], adasGuid);
    backend.Suspend();
    {
        const ExpectWarning mended("had damaged rows in its table devices: 1 mended");
        server::Database(engine.DataFolder() / "server" / "server.db")
            .Execute("UPDATE devices SET player = ? WHERE player = ? AND digest = ?",
                     {bosGuid, adasGuid, ToHex(Sha256(AsBytes("device-b' OR '1'='1")))});
        backend.Resume();
    }
    EXPECT_EQ(bo.Get("/v3/activity/refresh/")["player_guid"], adasGuid);
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["player_guid"], adasGuid);
}

// The question of which save to play named the other save by its player alone: "Level 0", no heroes.
TEST_F(Server, TheQuestionOfALinkedAccountsSaveGivesItsLevelAndHeroes) {
    const EmailLink mail{engine};
    ada.Register("Fay");
    const std::string adaGuid = ada.Get("/v3/activity/refresh/")["player_guid"].Text();
    const std::string record = fmt::format(
        R"({{"PublicGUID": "{}", "PlayerXPState": {{"PlayerLevel": 2, "PlayerXPTotal": 130}}, "ComicProgressData": {{
        "iid_7": {{"Type": "ComicProgressData_Character", "InstanceID": 7, "CharacterProgress":
                   {{"Identifier": "Bramble", "Recruited": true, "EffectiveLevel": 3}}}},
        "iid_8": {{"Type": "ComicProgressData_Character", "InstanceID": 8, "CharacterProgress":
                   {{"Identifier": "Sorrel", "Recruited": true, "EffectiveLevel": 1}}}}}}}})",
        adaGuid);
    ASSERT_EQ(ada.Upload("4", Zipped(record))->StatusCode(), 200);
    ASSERT_EQ(mail.Link(ada, mail.Token(ada, "fay@example.com"), false)["success"], true);

    const Json asked = mail.Link(bo, mail.Token(bo, "fay@example.com"), false)["remote_player_data"];
    EXPECT_EQ(asked["guid"], adaGuid);
    EXPECT_EQ(asked["player_name"], "Fay");
    EXPECT_EQ(asked["player_level"], 2);
    EXPECT_EQ(asked["player_xp_total"], 130);
    ASSERT_EQ(asked["roster"].Size(), 2u);
    EXPECT_EQ(asked["roster"].At(0)["character_identifier"], "Bramble");
    EXPECT_EQ(asked["roster"].At(0)["effective_level"], 3);
    EXPECT_EQ(asked["roster"].At(1)["character_identifier"], "Sorrel");
}

// A device that took another player's save while linking counted further than their save: the server kept that copy
// to itself, and the device's record went up over the account's save as the account.
TEST_F(Server, ADeviceOfAnotherPlayersRecordGetsTheSaveAndNeverUploadsItsRecordOverIt) {
    const std::string adaGuid = ada.Get("/v3/activity/refresh/")["player_guid"].Text();
    const std::string boGuid = bo.Get("/v3/activity/refresh/")["player_guid"].Text();
    const std::string adaRecord = fmt::format(R"({{"PublicGUID": "{}", "Soft": 590}})", adaGuid);
    ASSERT_EQ(ada.Upload("17", Zipped(adaRecord))->StatusCode(), 200);
    const std::string token = IdToken(Claims("g-fay", Clock::UtcNow().AddSeconds(600)));
    ASSERT_EQ(Json::Parse(ada.Link(token)->Text())["success"], true);
    ASSERT_EQ(Json::Parse(bo.Link(token, true)->Text())["reload"], true);

    const auto download = [&](const std::string& counter, const std::string& recordsPlayer) {
        Peer::Headers headers;
        if (!recordsPlayer.empty()) {
            headers.emplace_back("X-Halvix-Save-Player", recordsPlayer);
        }
        return Json::Parse(bo.Send("GET", "/v3/save/slot_0/" + counter, headers)->Text());
    };
    const struct {
        const char* why;
        const char* counter;
        std::string recordsPlayer;
        bool sent;
    } cases[] = {
        {"the device's record is its former player's, and counts further", "30", boGuid, true},
        {"the device's record is its former player's, and counts less", "3", boGuid, true},
        {"the device's record is the account's, and counts as far", "17", adaGuid, false},
        {"the device's record is the account's, and counts less", "16", adaGuid, true},
        {"the device's record names no player", "17", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Json reply = download(c.counter, c.recordsPlayer);
        EXPECT_EQ(reply["player_guid"], adaGuid);
        EXPECT_EQ(reply["save_counter"], 17);
        EXPECT_EQ(reply["data"], c.sent ? Json(adaRecord) : Json());
    }

    // Its former player's record is never stored as the account's save, whatever it counts, nor from a device of
    // another player; the account's own goes up.
    const auto stranger = bo.Upload("30", Zipped(fmt::format(R"({{"PublicGUID": "{}", "Soft": 600}})", boGuid)));
    EXPECT_EQ(stranger->StatusCode(), 409);
    EXPECT_EQ(Json::Parse(stranger->Text())["message"], "The save is another player's.");
    const Peer cy{backend, "device-c"};
    EXPECT_EQ(cy.Upload("40", Zipped(adaRecord))->StatusCode(), 409);
    EXPECT_EQ(download("0", "")["data"], adaRecord);
    const std::string played = fmt::format(R"({{"PublicGUID": "{}", "Soft": 580}})", adaGuid);
    EXPECT_EQ(bo.Upload("18", Zipped(played))->StatusCode(), 200);
    EXPECT_EQ(download("0", "")["data"], played);
}

// Two devices of one account: each goes on in a line of its own from the copy it took. An upload that does not go on
// from the stored copy is answered as a login elsewhere and stored not, whatever it counts, and the device's next load
// gets the copy; a record or a stored copy of before the lines is told by its counter alone.
TEST_F(Server, StoresOnlyAnUploadThatGoesOnFromItsCopyAndSendsTheCopyToADeviceThatDoesNot) {
    const auto record = [](const char* line, const char* from, int fromCounter, int orix) {
        return fmt::format(
            R"({{"SaveLineage": "{}", "SaveLineageFrom": "{}", "SaveLineageFromCounter": {}, "Soft": {}}})", line, from,
            fromCounter, orix);
    };
    const auto stored = [&] { return ada.Get("/v3/save/slot_0/0"); };
    ASSERT_EQ(ada.Upload("34", Zipped(R"({"Soft": 700})"))->StatusCode(), 200) << "a record of before the lines";
    // Both devices take the copy at 34, of no line, and each begins its own.
    const auto a35 = ada.Upload("35", Zipped(record("line-a", "", 34, 800)));
    ASSERT_EQ(a35->StatusCode(), 200);
    EXPECT_FALSE(Json::Parse(a35->Text())["remote_login"] == Json(true));
    EXPECT_EQ(stored()["save_lineage"], "line-a");

    const struct {
        const char* why;
        std::string record;
        const char* counter;
        bool taken;
    } uploads[] = {
        {"another line, from the copy that was replaced, counting further", record("line-b", "", 34, 600), "58", false},
        {"another line, from a copy of that line that is not the stored one", record("line-b", "line-a", 30, 600), "58",
         false},
        {"a record of before the lines, counting further", R"({"Soft": 500})", "59", true},
    };
    for (const auto& c : uploads) {
        SCOPED_TRACE(c.why);
        const std::string before = stored()["data"].Text();
        const auto reply = ada.Upload(c.counter, Zipped(c.record));
        ASSERT_EQ(reply->StatusCode(), 200);
        EXPECT_EQ(Json::Parse(reply->Text())["remote_login"] == Json(true), !c.taken);
        EXPECT_EQ(stored()["data"].Text(), c.taken ? c.record : before);
    }
    // The stored copy is of no line again: the next device's line from it is taken, and one from it goes on.
    ASSERT_EQ(ada.Upload("60", Zipped(record("line-c", "", 59, 900)))->StatusCode(), 200);
    const auto onFromC = ada.Upload("61", Zipped(record("line-d", "line-c", 60, 910)));
    EXPECT_FALSE(Json::Parse(onFromC->Text())["remote_login"] == Json(true));
    EXPECT_EQ(Json::Parse(ada.Upload("62", Zipped(record("line-c", "", 59, 920)))->Text())["remote_login"], Json(true))
        << "the line that the stored copy's line began from no longer goes on";
    EXPECT_EQ(ada.Upload("60", Zipped(record("line-d", "line-c", 60, 905)))->StatusCode(), 409)
        << "its own line, counting less: a resent upload";

    const auto download = [&](const char* counter, const char* line, const char* from, const char* fromCounter) {
        return Json::Parse(ada.Send("GET", fmt::format("/v3/save/slot_0/{}", counter),
                                    {{"X-Halvix-Save-Lineage", line},
                                     {"X-Halvix-Save-Lineage-From", from},
                                     {"X-Halvix-Save-Lineage-From-Counter", fromCounter}})
                               ->Text());
    };
    const struct {
        const char* why;
        Json reply;
        bool sent;
        bool elsewhere;
    } downloads[] = {
        {"the stored copy's line, as far", download("61", "line-d", "line-c", "60"), false, false},
        {"a line from the stored copy, further", download("70", "line-e", "line-d", "61"), false, false},
        {"another line, further", download("90", "line-c", "", "59"), true, true},
        {"a record of before the lines, further", ada.Get("/v3/save/slot_0/90"), false, false},
        {"a line from no copy, further", download("90", "line-f", "", "-1"), true, true},
        {"the stored copy's line, counting less", download("60", "line-d", "line-c", "60"), true, false},
        {"the record that the stored copy's line began from", download("60", "line-c", "", "59"), true, false},
    };
    for (const auto& c : downloads) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.reply["save_counter"], 61);
        EXPECT_EQ(c.reply["save_lineage"], "line-d");
        EXPECT_EQ(c.reply.Has("data"), c.sent);
        EXPECT_EQ(c.reply["played_elsewhere"] == Json(true), c.elsewhere);
    }
}

// A device that put back an older file of its own took the copy each time and began a line from it: the stored copy
// names the lines that its game came through before the one it began from, each with the counter at which it was left.
// A record of one of those, at or below that counter, has only come less far and is not told as played elsewhere; one
// past it, or of a line that the copy never came through, is. Either way the copy is sent, and the record's upload is
// not stored.
TEST_F(Server, TellsARecordThatTheStoredCopyComesDownFromThroughEarlierLinesAsNotPlayedElsewhere) {
    ASSERT_EQ(ada.Upload("1", Zipped(R"({"SaveLineage": "line-a", "SaveLineageFromCounter": -1})"))->StatusCode(), 200);
    ASSERT_EQ(ada.Upload("2", Zipped(R"({"SaveLineage": "line-b", "SaveLineageFrom": "line-a",
                                       "SaveLineageFromCounter": 1})"))
                  ->StatusCode(),
              200);
    ASSERT_EQ(ada.Upload("3", Zipped(R"({"SaveLineage": "line-c", "SaveLineageFrom": "line-b",
                                       "SaveLineageFromCounter": 2, "SaveLineageEarlier": {"line-a": 1}})"))
                  ->StatusCode(),
              200);
    const auto download = [&](const char* counter, const char* line) {
        return Json::Parse(
            ada.Send("GET", fmt::format("/v3/save/slot_0/{}", counter), {{"X-Halvix-Save-Lineage", line}})->Text());
    };
    const struct {
        const char* why;
        const char* counter;
        const char* line;
        bool elsewhere;
    } cases[] = {
        {"the line two lines back, at the counter it was left at", "1", "line-a", false},
        {"the line two lines back, below it", "0", "line-a", false},
        {"the line two lines back, past it", "2", "line-a", true},
        {"the line that the copy's began from", "2", "line-b", false},
        {"a line that the copy never came through", "1", "line-x", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Json reply = download(c.counter, c.line);
        EXPECT_TRUE(reply.Has("data"));
        EXPECT_EQ(reply["played_elsewhere"] == Json(true), c.elsewhere);
    }
    EXPECT_EQ(Json::Parse(ada.Upload("4", Zipped(R"({"SaveLineage": "line-a"})"))->Text())["remote_login"], Json(true))
        << "the older record's upload would lose what the copy holds";
}

// Each order that an upload of the player's record tells of is kept for the account, once, whether the upload is stored
// or refused, and sent with every download of the account's save.
TEST_F(Server, KeepsEachOrderThatASaveTellsOfAndSendsThemWithTheSave) {
    const auto withOrders = [](const char* line, int fromCounter, const std::string& orders) {
        return fmt::format(
            R"({{"SaveLineage": "{}", "SaveLineageFrom": "", "SaveLineageFromCounter": {}, "GrantedOrders": {}}})",
            line, fromCounter, orders);
    };
    const std::string pouch = R"({"Context": {"item_id": "HeroPoints100"}, "TimeStamp": 1})";
    ASSERT_EQ(ada.Upload("1", Zipped(withOrders("line-a", -1, "{\"T1\": " + pouch + "}")))->StatusCode(), 200);
    const auto refused =
        ada.Upload("9", Zipped(withOrders("line-b", 0,
                                          R"({"T2": )" + pouch + R"(, "T1": {"Context": {"item_id": "Other"}},)" +
                                              R"( "": )" + pouch + R"(, "T3": 5, "T4": {"TimeStamp": 1}})")));
    ASSERT_EQ(Json::Parse(refused->Text())["remote_login"], Json(true));
    const Json orders = ada.Get("/v3/save/slot_0/1")["orders"];
    ASSERT_EQ(orders.Items().size(), 2u) << orders.Dump();
    EXPECT_EQ(orders.Items()[0]["transaction_id"], "T1");
    EXPECT_EQ(orders.Items()[0]["purchase"]["Context"]["item_id"], "HeroPoints100") << "kept as first told";
    EXPECT_EQ(orders.Items()[1]["transaction_id"], "T2");
    EXPECT_TRUE(bo.Get("/v3/save/slot_0/0")["orders"].Items().empty()) << "another player's";
}

// An order whose id was renamed in the file while the server was stopped is sent under the id that the save granted it
// by, which every device of the account has granted: never under another, which each would grant again.
TEST_F(Server, AnOrderRenamedInTheFileIsSentUnderTheIdThatTheSaveGrantedItBy) {
    ASSERT_EQ(
        ada.Upload("1", Zipped(R"({"SaveLineage": "line-a", "SaveLineageFrom": "", "SaveLineageFromCounter": -1, )"
                               R"("GrantedOrders": {"T1": {"Context": {"item_id": "HeroPoints100", "unique_id": )"
                               R"("tap-1"}, "TimeStamp": 1}}})"))
            ->StatusCode(),
        200);
    backend.Suspend();
    {
        const ExpectWarning mended("had damaged rows in its table purchase_orders");
        server::Database(engine.DataFolder() / "server" / "server.db")
            .Execute("UPDATE purchase_orders SET transaction_id = 'T9'");
        backend.Resume();
    }
    const Json orders = ada.Get("/v3/save/slot_0/1")["orders"];
    ASSERT_EQ(orders.Items().size(), 1u) << orders.Dump();
    EXPECT_EQ(orders.Items()[0]["transaction_id"], "T1");
}

// A record holds every order of the last 30 days, far more than one upload keeps: each upload keeps, newest first,
// those that the server does not hold yet, until it holds them all. The newest is listed first, as the record's
// pruning moves its last order into a gap.
TEST_F(Server, KeepsEveryOrderOfARecordOfManyOverItsUploads) {
    constexpr int kOrders = 450;
    std::vector<int> listed = {kOrders};
    for (int order = 1; order < kOrders; ++order) {
        listed.push_back(order);
    }
    std::string orders;
    for (const int order : listed) {
        orders += fmt::format(R"({}"T{}": {{"Context": {{"item_id": "HeroPoints100"}}, "TimeStamp": {}}})",
                              orders.empty() ? "" : ", ", order, order);
    }
    const Bytes record =
        Zipped(R"({"SaveLineage": "line-a", "SaveLineageFrom": "", "SaveLineageFromCounter": -1, "GrantedOrders": {)" +
               orders + "}}");
    const auto kept = [&] {
        std::set<std::string> ids;
        const Json download = ada.Get("/v3/save/slot_0/0");
        for (const Json& order : download["orders"].Items()) {
            ids.insert(order["transaction_id"].Text());
        }
        return ids;
    };
    ASSERT_EQ(ada.Upload("1", record)->StatusCode(), 200);
    const std::set<std::string> first = kept();
    EXPECT_EQ(first.size(), 200u);
    EXPECT_TRUE(first.contains(fmt::format("T{}", kOrders))) << "the newest is kept first";
    EXPECT_TRUE(first.contains("T251"));
    EXPECT_FALSE(first.contains("T250"));
    ASSERT_EQ(ada.Upload("2", record)->StatusCode(), 200);
    EXPECT_EQ(kept().size(), 400u) << "the next upload keeps those not yet kept";
    EXPECT_TRUE(kept().contains("T201"));
    ASSERT_EQ(ada.Upload("3", record)->StatusCode(), 200);
    EXPECT_EQ(kept().size(), static_cast<size_t>(kOrders));
    EXPECT_TRUE(kept().contains("T1"));
}

// A record may still list orders that the server was told of longer ago than it sends them, as a device whose clock
// lags keeps them: they stay kept, are not told again, and take none of an upload's room from a new order, though they
// are granted later than it. The server sends only what it was told of within the window.
TEST_F(Server, KeepsOrdersToldBeforeTheWindowOnceAndStillKeepsANewOneBeside) {
    const auto withOrders = [](int counter, const std::string& orders) {
        return Zipped(fmt::format(R"({{"SaveLineage": "line-a", "SaveLineageFrom": "", "SaveLineageFromCounter": -1, )"
                                  R"("SaveCounter": {}, "GrantedOrders": {{{}}}}})",
                                  counter, orders));
    };
    std::string old;
    for (int order = 1; order <= 200; ++order) {
        old += fmt::format(R"("Old{}": {{"Context": {{"item_id": "HeroPoints100"}}, "TimeStamp": {}}}, )", order,
                           1000 + order);
    }
    ASSERT_EQ(ada.Upload("1", withOrders(1, old.substr(0, old.size() - 2)))->StatusCode(), 200);
    ASSERT_EQ(ada.Get("/v3/save/slot_0/0")["orders"].Items().size(), 200u);
    Clock::SetUtcNow(Clock::UtcNow().AddDays(40));
    EXPECT_TRUE(ada.Get("/v3/save/slot_0/0")["orders"].Items().empty()) << "told 40 days ago";
    ASSERT_EQ(ada.Upload("2", withOrders(2, old + R"("New1": {"Context": {"item_id": "Pouch"}, "TimeStamp": 1})"))
                  ->StatusCode(),
              200);
    const Json orders = ada.Get("/v3/save/slot_0/0")["orders"];
    ASSERT_EQ(orders.Items().size(), 1u) << orders.Dump();
    EXPECT_EQ(orders.Items()[0]["transaction_id"], "New1");
    EXPECT_EQ(orders.Items()[0]["purchase"]["Context"]["item_id"], "Pouch");
}

// A record is parsed once for its upload, and a stored copy is never parsed whole to learn where it comes from, as the
// saves' download and every spend ask: a record of many orders weighs close to a megabyte.
TEST_F(Server, ParsesAnUploadOnceAndAStoredCopyNever) {
    const std::string record =
        R"({"SaveLineage": "line-a", "SaveLineageFrom": "", "SaveLineageFromCounter": -1, "GrantedOrders": {}})";
    ASSERT_EQ(ada.Upload("1", Zipped(record))->StatusCode(), 200);
    const struct {
        const char* why;
        std::function<bool()> call;
        uint64_t parses;
    } calls[] = {
        {"an upload", [&] { return ada.Upload("2", Zipped(record))->StatusCode() == 200; }, 1},
        {"a download", [&] { return ada.Get("/v3/save/slot_0/0")["save_lineage"] == Json("line-a"); }, 0},
        {"a claim", [&] { return ada.Form("/v3/reward/claim_campaigns/", "campaigns=%5B%5D").Has("claim_results"); },
         0},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.why);
        const uint64_t before = server::RecordsParsed();
        EXPECT_TRUE(c.call());
        EXPECT_EQ(server::RecordsParsed() - before, c.parses);
    }
}

// A player whom the server knows by no name takes their save's name at any call once it is free: the name is read out
// of the stored record once for each save stored, and not again at each call, as a record of many orders weighs close
// to a megabyte.
TEST_F(Server, ReadsTheNameOfAnUnnamedPlayersSaveOnceForEachSaveStored) {
    ASSERT_EQ(bo.Register("Wren")["name"], "Wren");
    const std::string guid = ada.Get("/v3/activity/refresh/")["player_guid"].Text();
    const auto record = [&](const char* name) {
        return Zipped(fmt::format(R"({{"SaveLineage": "line-a", "SaveLineageFrom": "", "SaveLineageFromCounter": -1, )"
                                  R"("PublicGUID": "{}"{}}})",
                                  guid, name ? fmt::format(R"(, "PlayerName": "{}")", name) : ""));
    };
    const auto nameOf = [&](std::unique_ptr<HttpExchange> reply) { return Json::Parse(reply->Text())["player_name"]; };
    uint64_t before = server::StoredNamesRead();
    EXPECT_EQ(nameOf(ada.Upload("1", record(nullptr))), "");
    for (int call = 0; call < 3; ++call) {
        EXPECT_EQ(ada.Get("/v3/activity/refresh/")["player_name"], "") << "the save has no name";
    }
    EXPECT_EQ(server::StoredNamesRead() - before, 1u);

    before = server::StoredNamesRead();
    EXPECT_EQ(nameOf(ada.Upload("2", record(" Wren "))), "") << "another player has it";
    for (int call = 0; call < 3; ++call) {
        EXPECT_EQ(ada.Get("/v3/activity/refresh/")["player_name"], "");
    }
    EXPECT_EQ(server::StoredNamesRead() - before, 1u);
    ASSERT_EQ(bo.Register("Bo")["name"], "Bo");
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["player_name"], "Wren") << "free now, and trimmed as registered";
    EXPECT_EQ(server::StoredNamesRead() - before, 1u);
}

TEST_F(Server, TakesADeletionRequestOnlyFromTheGamesLinkAndDeletesNothing) {
    const std::string guid = ada.Get("/v3/activity/refresh/")["player_guid"].Text();
    const std::string salt = ToHex(Settings::Key("deleteAccountSalt", 10));
    const auto ask = [&](const std::string& u, const std::string& g, const std::string& d, const std::string& h) {
        return bo
            .Send("GET", "/account/delete?u=" + PercentEncode(u) + "&g=" + PercentEncode(g) + "&d=" + PercentEncode(d) +
                             "&h=" + PercentEncode(h))
            ->StatusCode();
    };
    const std::string h = ToUpperAscii(ToHex(Md5(AsBytes("None" + guid + "1234abcd" + salt))));
    // A link made without the shared setting, or for a player who does not exist, is refused.
    EXPECT_EQ(ask("None", guid, "1234abcd", ToUpperAscii(ToHex(Md5(AsBytes("None" + guid + "1234abcd"))))), 400);
    EXPECT_EQ(ask("None", guid, "1234abcd", ""), 400);
    EXPECT_EQ(ask("None", "no-such-player", "1234abcd", h), 400);
    EXPECT_EQ(ask("None", guid, "1234abcd", h), 200);
    EXPECT_EQ(ask("None", guid, "1234abcd", h), 200);
    EXPECT_EQ(ada.Get("/v3/activity/refresh/")["player_guid"], guid) << "the account stays until its owner is known";
}

// A start's check of its tables that takes long, as on a database of thousands of players, holds in a table of these
// tests' own while `holding` is set: each row's check waits for `released`.
std::atomic<bool> holdingTheStart = false;
std::atomic<bool> startReleased = false;
std::atomic<bool> startHeld = false;
const server::ContentFunction kHeldStart("held_start", 0, [](const server::Call&, const std::vector<Json>&) -> Json {
    if (holdingTheStart) {
        startHeld = true;
        while (!startReleased) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return 1;
});
const server::Table kHeldStartRows("CREATE TABLE IF NOT EXISTS held_start_rows (id TEXT PRIMARY KEY)",
                                   {.known = {{"id", "held_start()"}}});

// A port that nothing listens on now.
int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size), 0);
    close(probe);
    return ntohs(address.sin_port);
}

// While its start checks the database, the server answers a ping, and refuses any other call with a word and a
// Retry-After, writing nothing; once started, it answers as ever.
TEST(StartingServer, AnswersAPingAndRefusesOtherCallsUntilItHasCheckedItsDatabase) {
    TestEngine engine;
    const std::filesystem::path folder = engine.DataFolder() / "server";
    const server::ServerOptions options{
        .dataFolder = folder, .contentRoot = Folders::ShippedData(), .utcNow = Clock::UtcNow, .port = FreePort()};
    {
        server::LocalServer(server::ServerOptions(options));
    }
    {
        server::Database db(folder / "server.db");
        db.Execute("INSERT INTO held_start_rows VALUES ('a row')");
    }
    holdingTheStart = true;
    std::optional<server::LocalServer> server;
    std::thread starting([&] { server.emplace(server::ServerOptions(options)); });
    while (!startHeld) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::string origin = fmt::format("http://127.0.0.1:{}", options.port);
    const auto send = [&](const char* path) {
        auto exchange = std::make_unique<HttpExchange>("GET", origin + path);
        exchange->requestHeaders.Set("X-Halvix-Device-Id", "device-a");
        exchange->Send();
        exchange->Wait();
        return exchange;
    };
    EXPECT_EQ(Json::Parse(send("/v3/ping/")->Text()), Json::Parse(R"({"success": true})"));
    const auto refused = send("/v3/activity/refresh/");
    EXPECT_EQ(refused->StatusCode(), 503);
    EXPECT_EQ(refused->ReplyHeaders().Find("Retry-After"), "2");
    EXPECT_EQ(Json::Parse(refused->Text())["message"],
              "The server is starting: it is checking its database. Try again in a few seconds.");
    startReleased = true;
    starting.join();
    holdingTheStart = false;
    EXPECT_EQ(server::Database(folder / "server.db").QueryOne("SELECT count(*) AS n FROM players")["n"], 0)
        << "the refused call made no player";
    EXPECT_EQ(send("/v3/activity/refresh/")->StatusCode(), 200);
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
        {"more JSON than a save holds", ada.Upload("6", Zipped(RecordOfSize(server::kLargestRecordBytes + 1))), 400},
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
    EXPECT_EQ(ada.Upload("6", Zipped(RecordOfSize(server::kLargestRecordBytes)))->StatusCode(), 200)
        << "the largest save";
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

// A call that waited behind connections that say nothing would be answered only when the server hangs up on them, ten
// seconds on: well within that, however busy the machine that runs the tests, it was answered at once.
constexpr auto kAtOnce = std::chrono::seconds(3);

// Connections that are opened and then say nothing hold none of the server's threads for long: the others' calls are
// answered as soon as ever, and the silent ones are hung up on.
TEST_F(Server, HangsUpOnConnectionsThatSayNothing) {
    const sockaddr_in address = AddressOf(backend.Origin());
    std::vector<int> silent;
    for (int i = 0; i < 20; ++i) {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        silent.push_back(socket);
    }
    // Half a request, which never ends.
    ASSERT_GT(write(silent.back(), "GET /v3/ping/ HTTP/1.1\r\n", 24), 0);
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(ada.Get("/v3/ping/")["success"], true);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, kAtOnce);
    for (const int socket : silent) {
        const timeval wait{.tv_sec = 15, .tv_usec = 0};  // Past the silence that the server allows.
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char buffer[256];
        ssize_t got = 0;
        while ((got = read(socket, buffer, sizeof buffer)) > 0) {
        }
        EXPECT_EQ(got, 0) << "the server hung up";
        close(socket);
    }
}

// A client may close its sending side as soon as its request is out, and still hears the server's answer.
TEST_F(Server, AnswersAClientThatHasStoppedSending) {
    const sockaddr_in address = AddressOf(backend.Origin());
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    constexpr std::string_view kPing = "GET /v3/ping/ HTTP/1.1\r\nHost: x\r\n\r\n";
    ASSERT_EQ(send(socket, kPing.data(), kPing.size(), MSG_NOSIGNAL), std::ssize(kPing));
    shutdown(socket, SHUT_WR);
    const timeval wait{.tv_sec = 15, .tv_usec = 0};  // Only so that a fault fails rather than hangs.
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string answer;
    char buffer[256];
    for (ssize_t got = 0; (got = read(socket, buffer, sizeof buffer)) > 0;) {
        answer.append(buffer, static_cast<size_t>(got));
    }
    close(socket);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    EXPECT_TRUE(answer.ends_with(R"({"success":true})")) << answer;
}

// However many connections say nothing, or send their request a line at a time, a call that comes whole is answered at
// once; and each of those connections is hung up on once its time for a whole request is out, however often it sends.
TEST_F(Server, AnswersAtOnceThoughManyConnectionsSayNothingOrDribble) {
    const sockaddr_in address = AddressOf(backend.Origin());
    const auto connected = [&] {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        EXPECT_EQ(connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        return socket;
    };
    std::vector<int> silent(200);
    std::ranges::generate(silent, connected);
    std::vector<int> dribbling(64);
    std::ranges::generate(dribbling, connected);
    for (const int socket : dribbling) {
        ASSERT_GT(send(socket, "GET /v3/ping/ HTTP/1.1\r\n", 24, MSG_NOSIGNAL), 0);
    }
    const auto opened = std::chrono::steady_clock::now();
    EXPECT_EQ(ada.Get("/v3/ping/")["success"], true);
    EXPECT_LT(std::chrono::steady_clock::now() - opened, kAtOnce);

    // A line every half second keeps well within any pause the server allows in the middle of a request.
    std::vector<int> open = dribbling;
    while (!open.empty() && std::chrono::steady_clock::now() - opened < std::chrono::seconds(15)) {
        std::erase_if(open, [](int socket) {
            char buffer[256];
            const ssize_t got = recv(socket, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                return true;  // Hung up on, perhaps with an answer first.
            }
            return send(socket, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL) < 0;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    EXPECT_TRUE(open.empty()) << open.size() << " connections still sending after 15 s";
    for (const int socket : silent) {
        const timeval wait{.tv_sec = 15, .tv_usec = 0};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char buffer[256];
        EXPECT_EQ(read(socket, buffer, sizeof buffer), 0) << "the server hung up";
    }
    for (const int socket : silent) {
        close(socket);
    }
    for (const int socket : dribbling) {
        close(socket);
    }
}

int ThreadsOfThisProcess() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

// A copy of this process (fork) carries no thread: the server, the transfers and the workers stop theirs before one is
// made, and start them again in it, the server on its port and from its database, with the requests it had heard.
TEST_F(Server, StopsItsThreadsForACopyOfTheProcessAndAnswersAgainThere) {
    ada.Upload("5", Zipped(R"({"a":1})"));
    Workers::Run([] {});
    ASSERT_GT(ThreadsOfThisProcess(), 2) << "the server's, the transfers' and a worker's";

    ASSERT_TRUE(HttpTransfer::StopThreadWhenIdle(10));
    backend.Suspend();
    ASSERT_TRUE(Workers::StopThreadsWhenIdle(10));
    EXPECT_EQ(ThreadsOfThisProcess(), 1);
    const std::string origin = backend.Origin();
    const sockaddr_in address = AddressOf(origin);
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_NE(connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << "nobody listens";
    close(socket);

    InFreshProcess([&] {
        backend.Resume();
        EXPECT_EQ(backend.Origin(), origin);
        EXPECT_EQ(ada.Get("/v3/save/slot_0/0")["data"], R"({"a":1})");
        EXPECT_EQ(backend.Requests("/v3/save/slot_0/").size(), 2u) << "the upload, heard before the copy, and this";
        bool worked = false;
        Workers::Run([&] { worked = true; });
        Workers::Finish();
        EXPECT_TRUE(worked);
    });
    backend.Resume();
    EXPECT_EQ(ada.Get("/v3/save/slot_0/0")["data"], R"({"a":1})");
}

// A socket on the loopback at the port of a server's origin, as another program might make one; -1 when it cannot be
// bound there.
int BoundAtPortOf(const server::LocalServer& server, bool reuseAddress) {
    const sockaddr_in address = AddressOf(server.Origin());
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = reuseAddress ? 1 : 0;
    if (setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(socket);
        return -1;
    }
    return socket;
}

// While suspended, the server keeps its port from every other socket, a server's or a connection's, which would
// otherwise take it at any time before the copies of the process listen there again.
TEST_F(Server, KeepsItsPortWhileSuspended) {
    ASSERT_TRUE(HttpTransfer::StopThreadWhenIdle(10));
    backend.Suspend();
    ASSERT_TRUE(Workers::StopThreadsWhenIdle(10));
    const int other = BoundAtPortOf(backend, false);
    EXPECT_EQ(other, -1) << "another socket took the suspended server's port";
    if (other >= 0) {
        close(other);
    }
    InFreshProcess([&] {
        backend.Resume();
        EXPECT_EQ(ada.Get("/v3/ping/")["success"], true);
    });
    backend.Resume();
    EXPECT_EQ(ada.Get("/v3/ping/")["success"], true);
}

// A resume that cannot listen throws and leaves the server suspended, to be suspended, resumed or ended as any other,
// where it had been left half started and ending it aborted the process.
TEST_F(Server, AResumeThatCannotListenLeavesTheServerSuspended) {
    backend.Suspend();
    // Only a listener that allows the address to be reused can take the port of a suspended server.
    const int other = BoundAtPortOf(backend, true);
    ASSERT_GE(other, 0);
    ASSERT_EQ(listen(other, 1), 0);
    EXPECT_THROW(backend.Resume(), std::runtime_error);
    EXPECT_NO_THROW(backend.Suspend());
    EXPECT_THROW(backend.Resume(), std::runtime_error);
    close(other);
    backend.Resume();
    EXPECT_EQ(ada.Get("/v3/ping/")["success"], true);
}

// A resume opens the database again as a start does: a file damaged meanwhile is kept aside and a new one made ready
// with its tables, and a damaged row is mended, where before the new file had no tables and every call failed.
TEST_F(Server, AResumeMakesTheDatabaseReadyAsAStartDoes) {
    namespace fs = std::filesystem;
    const fs::path file = engine.DataFolder() / "server" / "server.db";
    ASSERT_EQ(ada.Register("Ada")["name"], "Ada");
    backend.Suspend();
    {
        server::Database db(file);
        db.Execute("UPDATE players SET name = X'00FF'");
    }
    {
        const ExpectWarning mended("damaged rows in its table players");
        backend.Resume();
    }
    EXPECT_TRUE(ada.Get("/v3/activity/onloading/")["player_guid"].IsText());

    backend.Suspend();
    for (const char* companion : {"-wal", "-shm"}) {
        fs::remove(fs::path(file.string() + companion));
    }
    ASSERT_TRUE(Files::WriteText(file, "{damaged"));
    {
        const ExpectWarning keptAside("is damaged");
        backend.Resume();
    }
    EXPECT_TRUE(fs::exists(file.string() + ".damaged.1"));
    EXPECT_EQ(ada.Register("Ada")["name"], "Ada");
    EXPECT_EQ(ada.Get("/v3/activity/onloading/")["player_name"], "Ada");
}

// A wait for news may be held for as long as there is none, so the transfers' thread stops without waiting for one that
// has heard nothing yet, and a copy of the process sends it again as its frames poll, where it is answered.
TEST_F(Server, AWaitForNewsHeldAsACopyIsMadeIsSentAgainThere) {
    const auto runUntil = [&](const std::function<bool()>& condition) {
        const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition() && std::chrono::steady_clock::now() < giveUpAt) {
            engine.Step();
        }
        return condition();
    };
    backend.AddFault({.path = "/v3/save/slot_0/", .delay = std::chrono::seconds(60)});
    HttpExchange poll("GET", backend.Origin() + "/v3/save/slot_0/0");
    poll.requestHeaders.Set("X-Halvix-Device-Id", "device-a");
    poll.isLongPoll = true;
    bool answered = false;
    poll.Send([&] { answered = true; });
    ASSERT_TRUE(runUntil([&] { return backend.Requests("/v3/save/slot_0/").size() == 1; }));

    ASSERT_TRUE(HttpTransfer::StopThreadWhenIdle(2));
    backend.ClearFaults();
    backend.Suspend();
    ASSERT_TRUE(Workers::StopThreadsWhenIdle(10));
    EXPECT_EQ(ThreadsOfThisProcess(), 1);
    EXPECT_FALSE(answered);

    InFreshProcess([&] {
        backend.Resume();
        ASSERT_TRUE(runUntil([&] { return answered; }));
        EXPECT_EQ(poll.Result(), HttpResult::Success) << poll.Error();
        EXPECT_EQ(poll.StatusCode(), 200);
        EXPECT_EQ(backend.Requests("/v3/save/slot_0/").size(), 2u) << "the wait, heard before the copy, and again";
    });
    backend.Resume();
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
