/*
 * Sends real requests to a test backend and checks how a web request behaves from its headers to
 * its final result. An attempt that gets an answer is judged by the request's callback, which can
 * ask for another try; when the request ends without success, the callback is called a last time
 * with the outcome. The fixture notes these calls as texts such as "Success 503", and most tests
 * compare that list. Faults queued on the backend decide the answers, and a scripted overlay plays
 * the player who is asked whether to retry. Time passes only while the engine is run, so the tests
 * drive it themselves.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <future>

#include "assets/retry_overlay.h"
#include "content/localization/localization_manager.h"
#include "engine/device/device.h"
#include "engine/json/json.h"
#include "engine/reflect/enum.h"
#include "engine/scene/clock.h"
#include "engine/text/strings.h"
#include "net/content_version.h"
#include "net/game_client.h"
#include "net/requests/aws_request_factory.h"
#include "net/requests/aws_request_manager.h"
#include "services/attribution_manager.h"
#include "support/engine/expect_log.h"
#include "support/test_backend.h"

namespace tsr {
namespace {

using namespace std::chrono_literals;
using server::Fault;
using testing::ElementsAre;
using Texts = std::vector<std::string>;

// A player who gives the prepared answers, and then none.
class ScriptedOverlay final : public IRetryOverlay {
public:
    // Becomes the installed overlay for as long as it lives, so a test sets it up by declaring it
    // and the next test starts without one.
    explicit ScriptedOverlay(std::vector<PopupResult> answers) : answers(std::move(answers)) { Install(this); }
    ~ScriptedOverlay() { Install(nullptr); }

    void DisplayFailedOverlayPopup(Delegate<void(PopupResult)> onComplete, const RetryPrompt& prompt) override {
        // The number of prompts so far picks the answer, so the first prompt gets the first one.
        // That is why the prompt is stored only after answering.
        if (prompts.size() < answers.size()) {
            onComplete(answers[prompts.size()]);
        }
        prompts.push_back(prompt);
        // Kept so that a test can answer later, once the prepared answers have run out.
        latestCallback = onComplete;
    }

    std::vector<PopupResult> answers;
    std::vector<RetryPrompt> prompts;
    Delegate<void(PopupResult)> latestCallback;
};

class WebRequest : public testing::Test {
protected:
    // Its callback notes each call, and takes nothing but a 200.
    AwsWebRequestPtr Ping(bool withOverlay = false) {
        // Each new request starts a fresh list of calls. The times are not cleared, so a test that
        // reads them in a loop has to do that itself.
        calls.clear();
        AwsWebRequestPtr request = AWSRequestFactory::CreateNetworkTestRequest();
        request->shouldShowFullScreenRetryPopup = withOverlay;
        request->callback = [this](WebRequestResult result, const HttpExchange& exchange) {
            // The result only says whether an answer came, so a 503 is first noted as "Success
            // 503". Turning it down is left to the return value below.
            calls.push_back(EnumName(result) + " " + std::to_string(exchange.StatusCode()));
            times.push_back(Clock::RealTime());
            return exchange.StatusCode() == 200 ? HttpCallbackResult::Success : HttpCallbackResult::NeedsResend;
        };
        return request;
    }

    template <class T>
    T Finish(const Future<T>& future) {
        // An expectation, as a fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(engine.RunUntilDone(future));
        return future.Result();
    }

    void GoOffline() { Device::Get().reachability = Reachability::NotReachable; }

    // Declared before the engine and the backend, and so destroyed after them: a callback that
    // still runs during their teardown finds these lists alive.
    Texts calls;
    std::vector<float> times;
    TestEngine engine;
    // Built on the engine, so it has to be declared after it.
    TestBackend backend{engine};
};

TEST_F(WebRequest, SendsItsHeadersInOrder) {
    // A bare socket, since an HTTP library would sort them.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free port; getsockname then reads back which one it was.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    const auto headersOf = [&](const AwsWebRequestPtr& request) {
        // accept and read block, so they run on a thread of their own while this one drives the
        // engine.
        auto head = std::async(std::launch::async, [listener] {
            const int peer = accept(listener, nullptr, nullptr);
            std::string text;
            // Reads byte by byte up to the blank line that ends the headers, or until the
            // connection closes, and so never waits for a body.
            for (char c; !text.ends_with("\r\n\r\n") && read(peer, &c, 1) == 1;) {
                text += c;
            }
            // The empty length and the close tell the client that the reply is complete; without
            // them it could go on waiting.
            dprintf(peer, "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
            close(peer);
            return text;
        });
        request->url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
        Finish(request->Call());
        Texts lines = Split(head.get(), "\r\n");
        // Drops the request line and the headers that the HTTP library adds, such as Host, and
        // keeps the order of the rest.
        std::erase_if(lines, [](const std::string& line) { return !ToLowerAscii(line).starts_with("x-"); });
        return lines;
    };

    const AwsWebRequestPtr request = Ping();
    request->AddHeader("X-Z", "1");
    request->AddHeader("X-A", std::nullopt);
    // A key can be added only once; a second value throws instead of replacing the first, and
    // "X-Z: 1" is what gets sent.
    EXPECT_ANY_THROW(request->AddHeader("X-Z", "2"));
    // Set up only after the header was added, because the error is logged on sending. The header
    // still goes out, with an empty value.
    const ExpectError nullHeader("null header value for key 'X-A'!");
    Texts lines = headersOf(request);
    EXPECT_THAT(lines,
                ElementsAre("x-halvix-build-version: 263.0", "x-halvix-build-changelist: CL1000000",
                            "X-Halvix-Current-Data-CL: CL1000000", testing::MatchesRegex("X-Halvix-Device-Id: .+"),
                            testing::MatchesRegex("x-halvix-client-platform: (pc|android)"),
                            "X-Halvix-Session-Id: " + GameClient::GetSessionID(false), "X-Z: 1", "X-A:"));

    engine.Spawn<AttributionManager>().AdvertisementID = "ad-7";
    // The advertisement id goes in second place and nothing else moves. The same request is sent
    // again, so its headers are put together anew for each call.
    lines.insert(lines.begin() + 1, "X-Halvix-Ad-ID: ad-7");
    EXPECT_EQ(headersOf(request), lines);
    close(listener);
}

TEST_F(WebRequest, WritesEachKindOfBody) {
    // In the value a space becomes +, and é becomes its two UTF-8 bytes, %C3%A9. The tilde is
    // escaped too, while !()*-._ stay as they are.
    const auto form = std::make_shared<AwsFormData>(AwsFormData::Values{{"b &", "x y&é~!()*-._"}, {"a", ""}});
    // Two rows expect neither a body nor a content type: a GET, even when it is given a form, and
    // a POST whose JSON is null.
    const struct {
        WebRequestType type;
        std::shared_ptr<IAwsRequestData> data;
        std::string contentType, body;
    } cases[] = {
        {WebRequestType::POST, form, "application/x-www-form-urlencoded", "b &=x+y%26%C3%A9%7E!()*-._&a="},
        {WebRequestType::GET, form, "", ""},
        {WebRequestType::PUT, std::make_shared<AwsJsonData>(Json::Object({{"a", 1}})), "application/json",
         R"({"a":1})"},
        {WebRequestType::POST, std::make_shared<AwsJsonData>(Json()), "", ""},
        {WebRequestType::POST, std::make_shared<AwsZlibData>(ToBytes("abc")), "application/zlib", "abc"},
    };
    backend.AddFault({.times = Fault::kAlways, .status = 200});
    for (const auto& c : cases) {
        Finish(AwsWebRequest::Create(c.type, backend.Origin() + "/", c.data)->Call());
        const server::Request received = backend.Requests().back();
        EXPECT_EQ(received.method, EnumName(c.type));
        EXPECT_EQ(received.headers.Find("Content-Type").value_or(""), c.contentType);
        EXPECT_EQ(received.body, c.body);
    }
    // The last case sent zlib data, which also carries the MD5 of its bytes in upper-case hex;
    // this is the one of "abc".
    EXPECT_EQ(backend.Requests().back().headers.Find("X-Halvix-Save-MD5"), "900150983CD24FB0D6963F7D28E17F72");
}

TEST_F(WebRequest, TriesARetryableStatusThreeTimesASecondApart) {
    for (const int status : {408, 425, 429, 500, 502, 503, 504}) {
        times.clear();
        // Three faults for three attempts. A fourth attempt would get a 200 and turn the result
        // into a success.
        backend.AddFault({.times = 3, .status = status});
        EXPECT_EQ(Finish(Ping()->Call()), WebRequestResult::Failure);
        const std::string judged = "Success " + std::to_string(status);
        // One call for each attempt's answer, then a last one that reports the failure with the
        // status of the last answer.
        ASSERT_THAT(calls, ElementsAre(judged, judged, judged, "Failure " + std::to_string(status)));
        // The wait is one second, and the rest is the time the engine's steps and the reply take,
        // hence the tolerance.
        EXPECT_NEAR(times[1] - times[0], 1.02, 0.03);
        EXPECT_NEAR(times[2] - times[1], 1.02, 0.03);
    }
    // This fault is used up by the first attempt, so the second gets the normal 200.
    backend.AddFault({.status = 503});
    EXPECT_EQ(Finish(Ping()->Call()), WebRequestResult::Success);
    EXPECT_THAT(calls, ElementsAre("Success 503", "Success 200"));
}

TEST_F(WebRequest, GivesUpOnAnyOtherStatus) {
    // Has no answers to give, so a request that did ask it would never finish.
    const ScriptedOverlay overlay({});
    for (const int status : {400, 401, 403, 404, 409, 501, 505}) {
        for (const bool withOverlay : {false, true}) {
            const ExpectError logged("[WebRequest][ProtocolError] (url: " + backend.Origin());
            backend.AddFault({.status = status});
            const AwsWebRequestPtr request = Ping(withOverlay);
            EXPECT_EQ(Finish(request->Call()), WebRequestResult::Failure);
            // The callback still judges the answer and asks for a resend, but the status rules
            // that out: one attempt, two calls.
            EXPECT_THAT(calls, ElementsAre("Success " + std::to_string(status), "Failure " + std::to_string(status)));
            EXPECT_EQ(request->currentAttemptCount, 1);
            EXPECT_EQ(logged.Count(), 1);
        }
    }
    EXPECT_TRUE(overlay.prompts.empty());
}

TEST_F(WebRequest, ReportsALostConnectionOnceAfterItsAttempts) {
    GoOffline();
    const AwsWebRequestPtr request = Ping();
    Finish(request->Call());
    // No answer came, so there is nothing to judge: the three attempts pass silently and only the
    // end is reported, with status 0.
    EXPECT_THAT(calls, ElementsAre("Failure 0"));
    EXPECT_EQ(request->currentAttemptCount, 3);
    // Three attempts have two waits of a second between them, so the only call comes after about
    // two seconds.
    EXPECT_NEAR(times.at(0), 2.05, 0.06);
}

TEST_F(WebRequest, TimesOut) {
    const AwsWebRequestPtr request = Ping();
    EXPECT_EQ(request->GenerateHttpRequest()->timeoutSeconds, 30);
    request->timeoutSec = 1;
    // One attempt is enough here; otherwise the test would sit through the timeout three times.
    request->resendOnFailure = false;
    // Far longer than the timeout of one second, so the client must be the one to give up.
    backend.AddFault({.delay = 20s});
    const ExpectError logged("error: Request timeout");
    Finish(request->Call());
    EXPECT_THAT(calls, ElementsAre("Failure 0"));
}

TEST_F(WebRequest, EndsWhenItsCallbackThrowsOrItCannotBeWritten) {
    const ExpectError thrown("bad reply");
    const AwsWebRequestPtr throwing = Ping();
    throwing->callback = [this](WebRequestResult result, const HttpExchange&) -> HttpCallbackResult {
        calls.push_back(EnumName(result));
        throw std::runtime_error("bad reply");
    };
    EXPECT_EQ(Finish(throwing->Call()), WebRequestResult::Failure);
    // A callback that throws is treated as if it had asked for a resend, so all three attempts are
    // used. It throws in the final call too, and the request must end all the same.
    EXPECT_THAT(calls, ElementsAre("Success", "Success", "Success", "Failure"));

    const ExpectError unwritable("not allowed");
    const AwsWebRequestPtr request = Ping();
    // A line break in a value would start a new header, so the request fails before it is sent,
    // with status 0.
    request->AddHeader("X-A", "two\r\nlines");
    Finish(request->Call());
    EXPECT_THAT(calls, ElementsAre("Failure 0"));

    // Plain HTTP goes to this machine only.
    const ExpectError plain("plain HTTP");
    // The second host only begins like the local address and is a different name, so comparing the
    // start of the host would not be enough.
    for (const char* url : {"http://198.51.100.7/v3/ping/", "http://127.0.0.1.example.org/v3/ping/"}) {
        const AwsWebRequestPtr elsewhere = Ping();
        elsewhere->url = url;
        Finish(elsewhere->Call());
        EXPECT_THAT(calls, ElementsAre("Failure 0")) << url;
    }
}

TEST_F(WebRequest, CallsBackOnceWheneverItIsCancelled) {
    const ScriptedOverlay overlay({});
    for (const bool withOverlay : {false, true}) {
        AwsWebRequestPtr request = Ping(withOverlay);
        // Cancelled before the call: nothing is sent, and the callback hears of it once, without a
        // status.
        request->Cancel();
        EXPECT_EQ(Finish(request->Call()), WebRequestResult::Canceled);
        EXPECT_THAT(calls, ElementsAre("Canceled 0"));

        request = Ping(withOverlay);
        Future<WebRequestResult> call = request->Call();
        // Cancelled while under way: the answer arrives with its 200, but it is reported as
        // cancelled and never judged.
        request->Cancel();
        Finish(call);
        EXPECT_THAT(calls, ElementsAre("Canceled 200"));

        backend.AddFault({.status = 503});
        request = Ping(withOverlay);
        call = request->Call();
        // Half a second falls within the one-second wait before the resend, so the cancellation
        // hits a request that is waiting and not sending.
        engine.RunFor(0.5f);
        request->Cancel();
        Finish(call);
        EXPECT_THAT(calls, ElementsAre("Success 503", "Canceled 503"));
    }
    // Each round sends two requests, as the one cancelled beforehand never leaves: 2 x 2 = 4. The
    // 503 is not sent again either.
    EXPECT_EQ(backend.Requests().size(), 4u);
}

TEST_F(WebRequest, TheOverlayDecidesBeyondTheAttemptLimit) {
    using enum PopupResult;
    // Three times yes and then no makes four attempts, one more than a request gets without an
    // overlay.
    const ScriptedOverlay overlay({Submit, Submit, Submit, Ignore});
    GoOffline();
    const AwsWebRequestPtr request = Ping(true);
    Finish(request->Call());
    // However often the player retries, a lost connection is reported to the callback only once,
    // at the end.
    EXPECT_THAT(calls, ElementsAre("Failure 0"));
    ASSERT_EQ(overlay.prompts.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const RetryPrompt& prompt = overlay.prompts[i];
        EXPECT_EQ(prompt.errorCode, " ConnectionError (0): Cannot connect to destination host <" + request->url + ">");
        // Only the first two prompts ask for the popup to be shown. The count starts at 0, and the
        // delay grows by one each time: 1, 2, 3, 4.
        EXPECT_EQ(prompt.showPopupUI, i < 2);
        EXPECT_EQ(prompt.retryAmount, i);
        EXPECT_EQ(prompt.retryDelay, i + 1);
        EXPECT_EQ(prompt.maxAutoRetries, 3);
        EXPECT_TRUE(prompt.blockIgnoring);
    }
}

TEST_F(WebRequest, WaitsForThePlayersAnswer) {
    ScriptedOverlay overlay({});
    backend.AddFault({.status = 503});
    const AwsWebRequestPtr request = Ping(true);
    request->shouldShowUrlInError = false;
    const Future<WebRequestResult> call = request->Call();
    // Much longer than the usual wait before a resend, so a request that still runs is waiting for
    // the player and not for a timer.
    engine.RunFor(10);
    ASSERT_TRUE(call.IsRunning());
    // The address is left out of the text because shouldShowUrlInError was turned off above.
    EXPECT_EQ(overlay.prompts.at(0).errorCode, " ProtocolError (503): HTTP/1.1 503 Service Unavailable");
    EXPECT_FALSE(overlay.prompts.at(0).blockIgnoring || overlay.prompts.at(0).showPopupUI);
    EXPECT_EQ(overlay.prompts.at(0).bodyText, "") << "the server answered, with a refusal of its own";
    // Answers through the kept callback, long after the prompt was shown. Ignoring ends the
    // request, and only then does the failure reach its callback.
    overlay.latestCallback(PopupResult::Ignore);
    Finish(call);
    EXPECT_THAT(calls, ElementsAre("Success 503", "Failure 503"));
}

TEST_F(WebRequest, AnAnswerThatCannotBeReadIsToldAsSuchWithItsStatus) {
    const auto ask = [&](const std::string& body) {
        const ScriptedOverlay overlay({PopupResult::Ignore});
        backend.AddFault({.body = body});
        AwsWebRequestPtr request = Ping(true);
        request->shouldShowUrlInError = false;
        // Replaces the callback from Ping: here the status is fine and only the body decides, so
        // an answer that is no JSON asks for a resend.
        request->callback = [](WebRequestResult, const HttpExchange& exchange) {
            return Json::TryParse(exchange.Text()) ? HttpCallbackResult::Success : HttpCallbackResult::NeedsResend;
        };
        Finish(request->Call());
        // The lambda returns a value and cannot assert, so the next line guards against an empty
        // list itself.
        EXPECT_EQ(overlay.prompts.size(), 1u);
        return overlay.prompts.empty() ? RetryPrompt() : overlay.prompts[0];
    };
    // Has to run before the LocalizationManager is spawned, since it checks the prompt without any
    // texts.
    const RetryPrompt early = ask("");
    EXPECT_EQ(early.errorCode, " HTTP 200");
    EXPECT_EQ(early.bodyText, "") << "without texts, the template's own words stay";

    auto& texts = engine.Spawn<LocalizationManager>();
    ASSERT_TRUE(engine.RunUntilDone(Routines::Run(texts.Initialize())));
    // No body at all, JSON that was cut off, and a page that is not JSON must all lead to the same
    // message.
    for (const char* body : {"", R"({"success": tr)", "<html>"}) {
        SCOPED_TRACE(body);
        const RetryPrompt prompt = ask(body);
        EXPECT_EQ(prompt.errorCode, " HTTP 200");
        EXPECT_EQ(prompt.headingText, "UI_Retry_UnreadableReplyHeading");
        EXPECT_EQ(prompt.bodyText, "UI_Retry_UnreadableReplyBody");
    }
}

TEST_F(WebRequest, TheManagerRunsFourAtATimeInOrder) {
    // Each of the first four keeps its slot while it waits to be sent again.
    backend.AddFault({.times = 4, .status = 503});
    std::vector<AwsWebRequestPtr> requests;
    // The first four take the 503s and then wait for their delay. Only the third has a short one,
    // so it is the first to free a slot.
    for (const int delay : {9000, 9000, 1000, 9000, 0, 0}) {
        requests.push_back(Ping());
        requests.back()->resendDelayMS = delay;
        requests.back()->Submit();
    }
    const auto attempts = [&] {
        std::string counts;
        for (const AwsWebRequestPtr& request : requests) {
            counts += std::to_string(request->currentAttemptCount);
        }
        return counts;
    };
    // Just short of the third request's delay: four have been sent once, and the last two have not
    // started.
    engine.RunFor(0.9f);
    EXPECT_EQ(attempts(), "111100");
    ASSERT_TRUE(engine.RunUntil([&] { return requests[4]->currentAttemptCount == 1; }, 1));
    // The third was sent again, got its 200 and left, which lets the fifth start. The sixth still
    // waits for a slot.
    EXPECT_EQ(attempts(), "112110");
    engine.RunFor(0.1f);
    // The fifth succeeded at once and made room for the sixth.
    EXPECT_EQ(attempts(), "112111");

    calls.clear();
    // Turning the manager off cancels the three requests that still wait out their nine seconds.
    AwsRequestManager::Inst()->SetEnabled(false);
    // Runs past those nine seconds, so a resend that was still planned would show up among the
    // calls.
    engine.RunFor(10);
    EXPECT_EQ(calls, Texts(3, "Canceled 503"));
}

TEST_F(WebRequest, ReadsTheContentVersion) {
    const auto ask = [&] {
        const std::optional<ContentVersion> version = Finish(StartTask(ContentVersion::Request()));
        return version ? version->changelist + "/" + version->fallback : "none";
    };
    // No fault is queued, so this is the backend's own answer: changelist 0 without a fallback.
    EXPECT_EQ(ask(), "0/");
    backend.AddFault({.status = 503});
    backend.AddFault({.body = R"({"changelist": "1", "google": "cl2", "fallback": "3"})"});
    // The 503 is retried. In the reply that follows, the "google" entry is preferred to the
    // general changelist.
    EXPECT_EQ(ask(), "cl2/3");

    const ExpectError unreadable("The content version cannot be read");
    // One unreadable reply for each of the three attempts; after the last one there is no version
    // at all.
    for (const char* nonsense : {"<html>", "null", R"({"changelist": [1]})"}) {
        backend.AddFault({.body = nonsense});
    }
    EXPECT_EQ(ask(), "none");

    // The prefix is optional and its case does not matter. The numbers are compared as numbers: as
    // text, 999999 would sort after 1000000 and be adopted. A text without a number is refused.
    for (const auto& [changelist, isAdopted] :
         {std::pair{"cl1000000", true}, {"1000001", true}, {"CL999999", false}, {"x", false}}) {
        EXPECT_EQ((ContentVersion{changelist, ""}.IsNotOlderThan("CL1000000")), isAdopted) << changelist;
    }
}

}  // namespace
}  // namespace tsr
