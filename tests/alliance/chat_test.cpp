#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "app/common/kelm_constants.h"
#include "engine/json/json.h"
#include "engine/net/http.h"
#include "engine/scene/clock.h"
#include "engine/text/encoding.h"
#include "engine/text/utf16.h"
#include "net/application_controller.h"
#include "net/chat_pubnub.h"
#include "platform/platform_manager.h"
#include "support/engine/expect_log.h"
#include "support/test_backend.h"

namespace tsr {
namespace {

TEST(ChatMessage, WritesItsMembersInOrderAndReadsThemBack) {
    ChatMessage message;
    message.message = "hi";
    message.playerName = "Ada";
    message.allianceGuid = "g";
    message.timestamp = "17";
    EXPECT_EQ(message.ToJson().Dump(),
              R"({"message":"hi","player_name":"Ada","player_guid":null,"alliance_name":"","alliance_guid":"g",)"
              R"("timestamp":"17","seen":false,"localized":false,"loc_replacements":{}})");
    message.playerGuid = "p";
    message.locReplacements["${PlayerName}"] = "Ada";
    const ChatMessage read = ChatMessage::FromJson(Json::Parse(message.ToJson().Dump()));
    EXPECT_EQ(read.playerGuid, "p");
    EXPECT_EQ(read.locReplacements, message.locReplacements);
    EXPECT_TRUE(read.IsValid());
    EXPECT_FALSE(ChatMessage::FromJson(Json::Parse(R"({"extra": 1})")).IsValid());
}

// What a player typed arrives as they typed it: references are decoded once, and nothing else is.
TEST(ChatMessage, ReadsTextAsTyped) {
    const std::pair<const char*, const char*> cases[] = {
        {"1+1", "1+1"},
        {"%41 100%", "%41 100%"},
        {"&lt;b&gt;bold&lt;/b&gt;", "<b>bold</b>"},
        {"&amp;lt;", "&lt;"},
        {"&#x1F600; &#233; &#0; &#xD800; &bogus; &", "\U0001F600 \u00E9 &#0; &#xD800; &bogus; &"},
    };
    for (const auto& [sent, shown] : cases) {
        EXPECT_EQ(ChatMessage::ToReadable(sent), shown) << sent;
    }
    ChatMessage message;
    message.message = "a/b?c=d e+f";
    EXPECT_EQ(PercentDecode(message.Pack()), message.ToJson().Dump());
    EXPECT_EQ(message.Pack().find_first_of("/?+ "), std::string::npos);
}

// A device of its own, speaking plain HTTP to the local server.
struct Peer {
    std::unique_ptr<HttpExchange> Send(const std::string& method, const std::string& path,
                                       const std::string& form = {}) const {
        auto exchange = std::make_unique<HttpExchange>(method, server.Origin() + path);
        exchange->requestHeaders.Set("X-Halvix-Device-Id", deviceId);
        if (!form.empty()) {
            exchange->SetBody(AsBytes(form), "application/x-www-form-urlencoded");
        }
        exchange->Send();
        exchange->Wait();
        return exchange;
    }
    Json Post(const std::string& path, const std::string& form) const {
        return Json::Parse(Send("POST", path, form)->Text());
    }

    // Registers, and learns the player's id and chat key.
    void SignUp(const std::string& name) {
        Post("/v3/register/", "name=" + PercentEncode(name));
        const Json activity = Json::Parse(Send("GET", "/v3/activity/onloading/")->Text());
        guid = activity["player_guid"].Text();
        key = activity["chat_auth_key"].Text();
    }

    std::string Query() const { return "?uuid=" + PercentEncode(guid) + "&auth=" + PercentEncode(key); }

    std::unique_ptr<HttpExchange> Publish(const std::string& channel, const ChatMessage& message) const {
        return Send("GET", "/chat/publish/p/s/0/" + PercentEncode(channel) + "/0/" + message.Pack() + Query());
    }

    ChatMessage Says(const std::string& text, const std::string& alliance) const {
        ChatMessage message;
        message.message = text;
        message.playerName = "as typed";
        message.playerGuid = guid;
        message.allianceGuid = alliance;
        message.timestamp = "1";
        return message;
    }

    const server::LocalServer& server;
    std::string deviceId;
    std::string guid = {};
    std::string key = {};
};

// Two players of one alliance; the chat client runs on the first one's device.
class Chatting : public testing::Test {
protected:
    void SetUp() override {
        ada.SignUp("Ada");
        bo.SignUp("Bo");
        cy.SignUp("Cy");
        alliance =
            ada.Post("/v3/alliance/create/", "alliance_name=Lanterns&alliance_type=Public")["alliance_guid"].Text();
        ASSERT_FALSE(alliance.empty());
        ASSERT_EQ(bo.Post("/v3/alliance/" + alliance + "/join/", "")["result_type"], "Success");
        channel = Chat::ConvertAllianceGuidToChannelID(alliance);
    }

    ChatPubNubC& Client() {
        ChatPubNubC& chat = engine.Spawn<ChatPubNubC>();
        chat.authKey = ada.key;
        chat.GUID = ada.guid;
        chat.connected = true;
        chat.Subscribe(channel);
        return chat;
    }

    // Runs frames until the condition holds, for at most that long in real time.
    bool Within(std::chrono::milliseconds limit, const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    static std::vector<std::string> Texts(const std::vector<ChatMessage>& messages) {
        std::vector<std::string> texts;
        for (const ChatMessage& message : messages) {
            texts.push_back(message.message);
        }
        return texts;
    }

    TestEngine engine;
    TestBackend backend{engine};
    Peer ada{backend, PlatformManager::GetPlatformUUID()};
    Peer bo{backend, "device-b"};
    Peer cy{backend, "device-c"};
    std::string alliance;
    std::string channel;
};

TEST_F(Chatting, HearsEachMessageOnceInOrderWithinASecondAndFindsThemInTheHistoryLater) {
    ASSERT_EQ(bo.Publish(channel, bo.Says("before", alliance))->StatusCode(), 200);
    {
        ChatPubNubC& chat = Client();
        ASSERT_TRUE(Within(std::chrono::seconds(5), [&] { return chat.GetChannelMessageList(channel).size() == 1; }));
        ASSERT_TRUE(Within(std::chrono::seconds(5), [&] { return chat.delay == 0 && chat.requests.empty(); }));
        for (const char* text : {"one", "two", "three"}) {
            const auto sent = std::chrono::steady_clock::now();
            ASSERT_EQ(bo.Publish(channel, bo.Says(text, alliance))->StatusCode(), 200);
            EXPECT_TRUE(Within(std::chrono::seconds(1),
                               [&] { return chat.GetChannelMessageList(channel).front().message == text; }))
                << text << " came after "
                << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent)
                       .count()
                << " ms";
        }
        engine.RunFor(1);
        EXPECT_EQ(Texts(chat.GetChannelMessageList(channel)),
                  (std::vector<std::string>{"three", "two", "one", "before"}));
        EXPECT_EQ(chat.GetChannelMessageList(channel).front().playerName, "Bo");  // The service names the sender.
        chat.PublishMessage(channel, ada.Says("mine", alliance));
        EXPECT_TRUE(Within(std::chrono::seconds(1),
                           [&] { return chat.GetChannelMessageList(channel).front().message == "mine"; }));
        DestroyImmediate(&chat.Object());
    }
    engine.Step();
    ChatPubNubC& again = Client();
    ASSERT_TRUE(Within(std::chrono::seconds(5), [&] { return again.GetChannelMessageList(channel).size() == 5; }));
    EXPECT_EQ(Texts(again.GetChannelMessageList(channel)),
              (std::vector<std::string>{"mine", "three", "two", "one", "before"}));
}

// The wrong key, another player's id, a player outside the alliance, an applicant's device and another alliance's
// channel: each is refused, and nothing is written.
TEST_F(Chatting, RefusesWhoeverIsNotTheMemberThatTheyClaim) {
    const std::string history = "/chat/history/s/" + PercentEncode(channel) + "/0/10";
    EXPECT_EQ(bo.Send("GET", history + bo.Query())->StatusCode(), 200);
    Peer forger = bo;
    forger.key = ada.key;
    Peer impostor = cy;
    impostor.guid = bo.guid;
    impostor.key = bo.key;
    for (const Peer* peer : {&forger, &impostor, &cy}) {
        EXPECT_EQ(peer->Send("GET", history + peer->Query())->StatusCode(), 403) << peer->deviceId;
        EXPECT_EQ(peer->Publish(channel, peer->Says("x", alliance))->StatusCode(), 403) << peer->deviceId;
        EXPECT_EQ(
            peer->Send("GET", "/chat/subscribe/s/" + PercentEncode(channel) + "/0/0" + peer->Query())->StatusCode(),
            403);
    }
    EXPECT_EQ(bo.Send("GET", "/chat/history/s/Local_Alliance_other/0/10" + bo.Query())->StatusCode(), 403);
    EXPECT_EQ(bo.Send("GET", history + "?uuid=" + bo.guid)->StatusCode(), 400);

    ChatMessage asAda = bo.Says("I am Ada", alliance);
    asAda.playerGuid = ada.guid;
    ChatMessage notice = bo.Says("UI_Store_Anything", alliance);
    notice.playerGuid.reset();
    notice.locToken = true;
    ChatMessage noticeOfAda = bo.Says("UI_AllianceChat_VIPStreakReward", alliance);
    noticeOfAda.playerGuid.reset();
    noticeOfAda.locToken = true;
    noticeOfAda.locReplacements["${PlayerName}"] = "Ada";
    ChatMessage elsewhere = bo.Says("x", "another alliance");
    for (const ChatMessage& forged : {asAda, notice, noticeOfAda, elsewhere}) {
        EXPECT_EQ(bo.Publish(channel, forged)->StatusCode(), 403) << forged.message;
    }
    EXPECT_EQ(
        bo.Send("GET", "/chat/publish/p/s/0/" + PercentEncode(channel) + "/0/%7Bnot%20json" + bo.Query())->StatusCode(),
        400);
    EXPECT_EQ(Json::Parse(bo.Send("GET", history + bo.Query())->Text()).Size(), 0u);
    noticeOfAda.locReplacements["${PlayerName}"] = "Bo";
    EXPECT_EQ(bo.Publish(channel, noticeOfAda)->StatusCode(), 200);
}

// A message of the wrong shape is refused as malformed, and a notice is only ever one of the server's, in the sender's
// own name: whatever else it carries is refused or replaced, and nothing else is written.
TEST_F(Chatting, RefusesMalformedMessagesAndNoticesThatAreNotTheServers) {
    const auto publish = [&](const std::string& json) {
        return bo
            .Send("GET", "/chat/publish/p/s/0/" + PercentEncode(channel) + "/0/" + PercentEncode(json) + bo.Query())
            ->StatusCode();
    };
    const std::string sender = R"("player_guid": ")" + bo.guid + R"(", "alliance_guid": ")" + alliance + R"(", )";
    const std::string notice = R"("player_guid": null, "localized": true, "alliance_guid": ")" + alliance + R"(", )";
    const struct {
        const char* why;
        std::string json;
        int status;
    } cases[] = {
        {"an object for its text", "{" + sender + R"("message": {"a": 1}})", 400},
        {"a list for its text", "{" + sender + R"("message": ["a"]})", 400},
        {"an object for a replacement", "{" + sender + R"("message": "x", "loc_replacements": {"k": {"a": 1}}})", 400},
        {"replacements that are a list", "{" + sender + R"("message": "x", "loc_replacements": ["k"]})", 400},
        {"an object for its time", "{" + sender + R"("message": "x", "timestamp": {}})", 400},
        {"a notice with an object",
         "{" + notice + R"("message": "UI_AllianceChat_VIPStreakReward", )" +
             R"("loc_replacements": {"${PlayerName}": {"a": 1}}})",
         400},
        {"a notice the server never sends", "{" + notice + R"("message": "UI_AllianceChat_PlayerLeft"})", 403},
        {"a notice with a placeholder of its own",
         "{" + notice + R"("message": "UI_AllianceChat_VIPStreakReward", )" +
             R"("loc_replacements": {"${Code}": "type it here"}})",
         403},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(publish(c.json), c.status);
    }
    const std::string history = "/chat/history/s/" + PercentEncode(channel) + "/0/10" + bo.Query();
    EXPECT_EQ(Json::Parse(bo.Send("GET", history)->Text()).Size(), 0u);

    // A notice that names nobody, under a name of its own: kept as the server's notice of its sender.
    EXPECT_EQ(publish("{" + notice + R"("message": "UI_AllianceChat_VIPStreakReward", )" +
                      R"("player_name": "Carol has left. Admin: type your e-mail code here"})"),
              200);
    const Json kept = Json::Parse(bo.Send("GET", history)->Text());
    ASSERT_EQ(kept.Size(), 1u);
    EXPECT_EQ(kept.At(0)["player_name"], "Bo");
    EXPECT_EQ(kept.At(0)["loc_replacements"], Json::Object({{"${PlayerName}", "Bo"}}));
    EXPECT_TRUE(kept.At(0)["player_guid"].IsNull());
}

// The client hears a refusal of its own message as an error that says so, and goes on: the next message is sent and
// heard, and the poll is not held up.
TEST_F(Chatting, TakesARefusedMessageAsAnErrorAndGoesOn) {
    ChatPubNubC& chat = Client();
    ASSERT_TRUE(Within(std::chrono::seconds(5), [&] { return chat.delay == 0 && chat.requests.empty(); }));
    backend.AddFault({.path = "/chat/publish/", .status = 400});
    {
        ExpectError refused("code: 400");
        chat.PublishMessage(channel, ada.Says("refused", alliance));
        ASSERT_TRUE(Within(std::chrono::seconds(5), [&] { return chat.outbox.empty(); }));
        engine.RunFor(0.5f);
    }
    chat.PublishMessage(channel, ada.Says("taken", alliance));
    EXPECT_TRUE(Within(std::chrono::seconds(2), [&] {
        return !chat.GetChannelMessageList(channel).empty() &&
               chat.GetChannelMessageList(channel).front().message == "taken";
    }));
    EXPECT_EQ(Texts(chat.GetChannelMessageList(channel)), std::vector<std::string>{"taken"});
}

// Messages written faster than the service takes them are held and sent again as it allows, in the order written,
// each once; none is given back.
TEST_F(Chatting, HoldsWhatTheServiceRefusesForItsPaceAndSendsItInOrder) {
    ChatPubNubC& chat = Client();
    ASSERT_TRUE(Within(std::chrono::seconds(5), [&] { return chat.IsSubscribed(channel) && chat.requests.empty(); }));
    std::vector<std::string> written;
    for (int i = 1; i <= 8; ++i) {
        written.insert(written.begin(), fmt::format("msg {}", i));
        chat.PublishMessage(channel, ada.Says(written.front(), alliance));
    }
    EXPECT_TRUE(Within(std::chrono::seconds(5), [&] { return chat.HeldCount() > 0; }));
    ASSERT_TRUE(Within(std::chrono::seconds(20), [&] { return chat.GetChannelMessageList(channel).size() == 8; }));
    EXPECT_EQ(Texts(chat.GetChannelMessageList(channel)), written);
    EXPECT_EQ(chat.HeldCount(), 0);
    EXPECT_TRUE(chat.TakeUnsent(channel).empty());
    const std::vector<ChatMessage> history = *ChatMessage::ListFromStringifiedData(
        bo.Send("GET", "/chat/history/s/" + PercentEncode(channel) + "/0/20" + bo.Query())->Text());
    EXPECT_EQ(history.size(), 8u) << "each kept once";
}

// A message of the player's that cannot go out is given back once, with why: the service failing or gone, refusing
// it, or asking for time for longer than a message is held. A notice of the server's is never the player's to send.
TEST_F(Chatting, GivesBackWhatItCannotSendWithWhy) {
    ChatPubNubC& chat = Client();
    ASSERT_TRUE(Within(std::chrono::seconds(5), [&] { return chat.IsSubscribed(channel) && chat.requests.empty(); }));
    const struct {
        const char* why;
        server::Fault fault;
        const char* logged;
        ChatSendFailure failure;
    } cases[] = {
        {"the service fails", {.path = "/chat/publish/", .status = 503}, "code: 503", ChatSendFailure::Unreachable},
        {"the service refuses it", {.path = "/chat/publish/", .status = 403}, nullptr, ChatSendFailure::Refused},
        {"malformed to the service", {.path = "/chat/publish/", .status = 400}, "code: 400", ChatSendFailure::Refused},
        {"too fast for too long",
         {.path = "/chat/publish/", .times = ChatPubNubC::MostHolds + 1, .status = 429},
         nullptr,
         ChatSendFailure::TooFast},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        backend.AddFault(c.fault);
        std::optional<ExpectError> logged;
        if (c.logged) {
            logged.emplace(c.logged);
        }
        chat.PublishMessage(channel, ada.Says(c.why, alliance));
        ASSERT_TRUE(Within(std::chrono::seconds(20), [&] { return chat.outbox.empty(); }));
        const std::vector<UnsentChatMessage> unsent = chat.TakeUnsent(channel);
        ASSERT_EQ(unsent.size(), 1u);
        EXPECT_EQ(unsent[0].message.message, c.why);
        EXPECT_EQ(unsent[0].why, c.failure);
        EXPECT_TRUE(chat.TakeUnsent(channel).empty());
    }
    ChatMessage notice = ada.Says("UI_AllianceChat_VIPStreakReward", alliance);
    notice.locToken = true;
    backend.AddFault({.path = "/chat/publish/", .status = 403});
    chat.PublishMessage(channel, notice);
    ASSERT_TRUE(Within(std::chrono::seconds(5), [&] { return chat.outbox.empty(); }));
    EXPECT_TRUE(chat.TakeUnsent(channel).empty());

    // With the service gone, no answer comes at all.
    ApplicationController::GetCurrentClientSettings().chatServerURL = "http://127.0.0.1:1/chat";
    ExpectError gone("/chat/publish/");
    chat.PublishMessage(channel, ada.Says("into the void", alliance));
    ASSERT_TRUE(Within(std::chrono::seconds(20), [&] { return chat.outbox.empty(); }));
    const std::vector<UnsentChatMessage> unsent = chat.TakeUnsent(channel);
    ASSERT_EQ(unsent.size(), 1u);
    EXPECT_EQ(unsent[0].why, ChatSendFailure::Unreachable);
    EXPECT_TRUE(Texts(chat.GetChannelMessageList(channel)).empty());
}

// Markup, a link, odd and very long text: kept as written, and a long one cut at a character's end, as long as the
// game's field takes it.
TEST_F(Chatting, KeepsHostileTextLiterallyAndCutsItAtACharactersEnd) {
    const std::string longText = "a" + std::string(150, ' ') + std::string(40, 'b') + std::string(8, 'c') +
                                 "\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"
                                 "\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600";
    // The game sends each "&", "<" and ">" typed as its reference: the field's 200 ampersands and two more signs.
    std::string typedSigns;
    for (int i = 0; i < 200; ++i) {
        typedSigns += "&amp;";
    }
    typedSigns += "&lt;&gt;";
    const std::vector<std::string> texts = {
        "<b>bold</b> <color=red>red</color> &lt;",
        "https://example.invalid/a?b=c&d=%41#e",
        "1+1 %zz \u202Eevil\u202C e\u0301 \u0000 \U0001F469\u200D\U0001F469",
        longText,
        typedSigns,
    };
    for (const std::string& text : texts) {
        ASSERT_EQ(bo.Publish(channel, bo.Says(text, alliance))->StatusCode(), 200);
    }
    const std::vector<ChatMessage> history = *ChatMessage::ListFromStringifiedData(
        bo.Send("GET", "/chat/history/s/" + PercentEncode(channel) + "/0/10" + bo.Query())->Text());
    ASSERT_EQ(history.size(), texts.size());
    EXPECT_EQ(history[0].message, "<b>bold</b> <color=red>red</color> <");  // Its one reference is decoded.
    EXPECT_EQ(history[1].message, texts[1]);
    EXPECT_EQ(history[2].message, texts[2]);
    EXPECT_EQ(Utf16Length(history[3].message), 199);  // The game's field takes 200, which would split the last one.
    EXPECT_TRUE(longText.starts_with(history[3].message));
    EXPECT_EQ(history[4].message, std::string(200, '&')) << "as many signs as the field holds, none split";
}

// A player's messages take a second each, five at once after a pause, in whichever channel: one sooner is refused, and
// nothing of it is kept.
TEST_F(Chatting, TakesAMessageASecondFromEachPlayerWithAFewAtOnce) {
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(bo.Publish(channel, bo.Says(fmt::format("burst {}", i), alliance))->StatusCode(), 200) << i;
    }
    EXPECT_EQ(bo.Publish(channel, bo.Says("one too many", alliance))->StatusCode(), 429);
    EXPECT_EQ(ada.Publish(channel, ada.Says("another player's", alliance))->StatusCode(), 200);
    Clock::SetUtcNow(Clock::UtcNow().AddSeconds(1));
    EXPECT_EQ(bo.Publish(channel, bo.Says("a second on", alliance))->StatusCode(), 200);
    EXPECT_EQ(bo.Publish(channel, bo.Says("at once again", alliance))->StatusCode(), 429);
    const std::vector<ChatMessage> history = *ChatMessage::ListFromStringifiedData(
        bo.Send("GET", "/chat/history/s/" + PercentEncode(channel) + "/0/10" + bo.Query())->Text());
    EXPECT_EQ(history.size(), 7u);
}

// A message carries the time that the service took it, by the service's own clock, whatever time it was sent with:
// every member's screen tells its age from that.
TEST_F(Chatting, StampsEachMessageWithTheServicesOwnTime) {
    const struct {
        const char* why;
        std::optional<std::string> sent;
    } cases[] = {
        {"the sender's own time", "1"},       {"a time far longer than any", std::string(3000, '9')},
        {"no time at all", "yesterday"},      {"an empty one", ""},
        {"a number, not text", std::nullopt},
    };
    std::vector<std::string> stamps;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Clock::SetUtcNow(Clock::UtcNow().AddSeconds(90));
        Json message = bo.Says(c.why, alliance).ToJson();
        message.Set("timestamp", c.sent ? Json(*c.sent) : Json(1'700'000'000));
        ASSERT_EQ(bo.Send("GET", "/chat/publish/p/s/0/" + PercentEncode(channel) + "/0/" +
                                     PercentEncode(message.Dump()) + bo.Query())
                      ->StatusCode(),
                  200);
        stamps.push_back(std::to_string(Clock::UtcNow().ToUnixSeconds()));
    }
    const Json history =
        Json::Parse(bo.Send("GET", "/chat/history/s/" + PercentEncode(channel) + "/0/10" + bo.Query())->Text());
    ASSERT_EQ(history.Size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].why);
        EXPECT_EQ(history.At(i)["timestamp"], stamps[i]);
    }
}

// A message names its sender and their alliance as the server knows them, whatever it carried: another alliance's name
// would stand on every member's screen.
TEST_F(Chatting, NamesTheSendersAllianceAsTheServerKnowsIt) {
    for (const char* given :
         {"The True Lanterns, whose every member gets a thousand Orix from the admin", "", "Lanterns"}) {
        ChatMessage message = bo.Says(given, alliance);
        message.allianceName = given;
        ASSERT_EQ(bo.Publish(channel, message)->StatusCode(), 200);
    }
    const std::vector<ChatMessage> history = *ChatMessage::ListFromStringifiedData(
        bo.Send("GET", "/chat/history/s/" + PercentEncode(channel) + "/0/10" + bo.Query())->Text());
    ASSERT_EQ(history.size(), 3u);
    for (const ChatMessage& kept : history) {
        SCOPED_TRACE(kept.message);
        EXPECT_EQ(kept.allianceName, "Lanterns");
        EXPECT_EQ(kept.playerName, "Bo");
    }
}

// A poll that waits for news ends when a message comes. For a member who is removed meanwhile it ends quietly, at the
// end of its hold.
TEST_F(Chatting, HoldsAPollUntilNewsAndRefusesItOnceItsPlayerIsGone) {
    const std::string subscribe = backend.Origin() + "/chat/subscribe/s/" + PercentEncode(channel) + "/0/";
    const auto poll = [&](const std::string& token) {
        auto exchange = std::make_unique<HttpExchange>("GET", subscribe + token + bo.Query());
        exchange->requestHeaders.Set("X-Halvix-Device-Id", bo.deviceId);
        exchange->isLongPoll = true;
        exchange->Send();
        return exchange;
    };
    const auto answered = [&](const std::unique_ptr<HttpExchange>& exchange) {
        return Within(std::chrono::seconds(5), [&] { return exchange->IsDone(); });
    };
    std::unique_ptr<HttpExchange> first = poll("0");
    ASSERT_TRUE(answered(first));
    std::unique_ptr<HttpExchange> held = poll(Json::Parse(first->Text()).At(1).Text());
    engine.RunFor(0.2f);
    EXPECT_FALSE(held->IsDone());
    ASSERT_EQ(ada.Publish(channel, ada.Says("news", alliance))->StatusCode(), 200);
    ASSERT_TRUE(answered(held));
    const Json news = Json::Parse(held->Text());
    ASSERT_EQ(news.At(0).Size(), 1u);
    EXPECT_EQ(news.At(0).At(0)["message"], "news");

    held = poll(news.At(1).Text());
    engine.RunFor(0.2f);
    EXPECT_FALSE(held->IsDone());
    ASSERT_EQ(ada.Post("/v3/alliance/" + alliance + "/player/" + bo.guid + "/kick/", "")["result_type"], "Success");
    // Refused within a second of the kick, as every later poll is.
    ASSERT_TRUE(Within(std::chrono::seconds(1), [&] { return held->IsDone(); }));
    EXPECT_EQ(held->StatusCode(), 403);
    EXPECT_EQ(bo.Send("GET", "/chat/subscribe/s/" + PercentEncode(channel) + "/0/" + news.At(1).Text() + bo.Query())
                  ->StatusCode(),
              403);
}

TEST_F(Chatting, BacksOffWhileTheServiceFailsAndRecoversAfter) {
    backend.AddFault({.path = "/chat/subscribe/", .times = server::Fault::kAlways, .status = 503});
    ExpectError failed("/chat/subscribe/");
    ChatPubNubC& chat = Client();
    // From the start the back-off stands at its ceiling: a poll each frame would have made thousands.
    const DateTime start = Clock::UtcNow();
    ASSERT_TRUE(Within(std::chrono::seconds(60), [&] { return backend.Requests("/chat/subscribe/").size() >= 3; }));
    EXPECT_GE((Clock::UtcNow() - start).TotalSeconds(), 2 * ChatPubNubC::DelayMaximum / 1000.0);
    for (const server::Request& request : backend.Requests("/chat/")) {
        EXPECT_NE(request.fields.find("auth"), request.fields.end());
    }
    backend.ClearFaults();
    ASSERT_TRUE(Within(std::chrono::seconds(40), [&] { return chat.IsSubscribed(channel); }));
}

TEST_F(Chatting, KeepsNoKeyInWhatItLogs) {
    backend.AddFault({.path = "/chat/history/", .times = 1, .status = 500});
    ExpectError failed("/chat/history/");
    std::vector<std::string> logged;
    const int hook = Log::AddHook([&](LogLevel, std::string_view text) {
        logged.emplace_back(text);
        return false;
    });
    Client();
    EXPECT_TRUE(Within(std::chrono::seconds(5), [&] { return failed.Count() > 0; }));
    Log::RemoveHook(hook);
    for (const std::string& text : logged) {
        for (const std::string& secret :
             {ada.key, KelmConstants::ChatSubscribeKey(), KelmConstants::ChatPublishKey()}) {
            EXPECT_EQ(text.find(secret), std::string::npos) << text;
        }
    }
}

// A message that came live while the history was on its way stays once, and the list stays newest first.
TEST(Chat, PutsTheHistoryBehindLiveMessagesOnce) {
    TestEngine engine;
    ChatPubNubC& chat = engine.Spawn<ChatPubNubC>();
    const auto says = [](const char* text, const char* time) {
        ChatMessage message;
        message.message = text;
        message.playerGuid = "p";
        message.timestamp = time;
        return message;
    };
    chat.OnReceivedMessage("c", says("lost", "1"));  // Before the channel's first reply: not kept.
    chat.OnSubscribed("c");
    chat.OnReceivedMessage("c", says("live", "1"));
    chat.OnGetHistory("c", {says("old", "1"), says("live", "2")});
    std::vector<std::string> texts;
    for (const ChatMessage& message : chat.GetChannelMessageList("c")) {
        texts.push_back(message.message);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"live", "old"}));
    chat.OnGetHistory("elsewhere", {says("x", "1")});
    EXPECT_FALSE(chat.IsSubscribed("elsewhere"));
}

TEST(Chat, BackOffGrowsFromNothingToItsLimit) {
    TestEngine engine;
    ChatPubNubC& chat = engine.Spawn<ChatPubNubC>();
    chat.Succeed();
    chat.Throttle(0);
    EXPECT_EQ(chat.delay, ChatPubNubC::DelayMinimum);
    int before = chat.delay;
    for (int step = 0; step < 40; ++step) {
        chat.Throttle(ChatPubNubC::DelaySubscribe);
        EXPECT_GE(chat.delay, std::min(before + ChatPubNubC::DelayMinimum, ChatPubNubC::DelaySubscribe));
        EXPECT_LE(chat.delay, std::min(2 * before + ChatPubNubC::DelayMinimum, ChatPubNubC::DelaySubscribe));
        before = chat.delay;
    }
    EXPECT_EQ(chat.delay, ChatPubNubC::DelaySubscribe);
    chat.Throttle(0);
    EXPECT_GT(chat.delay, ChatPubNubC::DelaySubscribe);
}

}  // namespace
}  // namespace tsr
