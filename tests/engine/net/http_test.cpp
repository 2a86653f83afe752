/*
 * Runs exchanges against a local server whose routes echo, fail, stall or trickle, and checks how
 * each one ends. An exchange is set up, sent once, and then brought to its end by engine.Step or
 * by its own Wait. The stalling routes block on promises owned by the fixture, so a test decides
 * when a reply may go on. Certificate checks use a second, short-lived TLS server.
 */
#include "engine/net/http.h"

#include <gmock/gmock.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <future>
#include <utility>

#include <fmt/format.h>

#include "engine/device/device.h"
#include "support/engine/test_engine.h"
#include "support/engine/test_server.h"

namespace tsr::engine {
namespace {

using httplib::Request;
using httplib::Response;

class Http : public testing::Test {
protected:
    Http() {
        const auto echo = [](const Request& request, Response& reply) {
            reply.set_header("X-Seen", request.method + " " + request.get_header_value("Content-Type") + " " +
                                           request.get_header_value("X-Token"));
            reply.set_content(request.body, "application/octet-stream");
        };
        server.Post("/echo", echo).Put("/echo", echo);
        server.Get("/busy", [](const Request&, Response& reply) {
            reply.status = 503;
            reply.set_content("come back later", "text/plain");
        });
        server.Get("/large", [](const Request&, Response& reply) { reply.body.assign(2000, 'x'); });
        server.Get("/moved", [](const Request&, Response& reply) { reply.set_redirect("http://example.test/"); });
        // A promise hands out its future only once, so it is shared here: two requests wait on
        // this route at the same time in one test.
        server.Get("/held", [news = letGo.get_future().share()](const Request&, Response&) { news.wait(); });
        server.Get("/trickle", [this, rest = sendTheRest.get_future().share()](const Request&, Response& reply) {
            reply.set_chunked_content_provider("text/plain", [this, rest](size_t, httplib::DataSink& sink) {
                sink.write("first part", 10);
                // Setting a promise twice throws, so a test can ask for this route a single time.
                firstPartSent.set_value();
                // The time limit lets the handler finish even if a test fails before it sets
                // sendTheRest.
                rest.wait_for(std::chrono::seconds(10));
                sink.done();
                return true;
            });
        });
        server.Start();
    }
    // Runs before the members are destroyed, so handlers still blocked in /held are released
    // before the server goes down.
    ~Http() override { letGo.set_value(); }

    // The promises stand before the server because members are destroyed in reverse order:
    // handlers use them through this, so they have to outlive it.
    std::promise<void> letGo;
    std::promise<void> firstPartSent;
    std::promise<void> sendTheRest;
    TestServer server;
    TestEngine engine;
};

TEST_F(Http, CarriesMethodHeadersAndRawBodyBothWays) {
    for (const std::string method : {"POST", "PUT"}) {
        // The zero bytes show that the length of the body is carried along and not found by a
        // terminator.
        const Bytes body = {0, 1, 255, 0};
        HttpExchange exchange(method, server.Url("/echo"));
        exchange.SetBody(body, "application/zlib");
        exchange.requestHeaders.Set("X-Token", "first");
        // Header names match in any case, so this replaces the first value, and the server sees
        // just "second".
        exchange.requestHeaders.Set("x-token", "second");
        // A line break inside a value would begin another header, so Set throws.
        EXPECT_THROW(exchange.requestHeaders.Set("X-Name", "a\r\nX-Admin: 1"), Misuse);

        const Future<> done = exchange.SendAsync();
        EXPECT_FALSE(exchange.IsDone());
        engine.Step();
        EXPECT_TRUE(done.IsDone());
        EXPECT_EQ(exchange.Result(), HttpResult::Success);
        EXPECT_EQ(exchange.Body(), body);
        EXPECT_EQ(exchange.ReplyHeaders().Find("x-seen"), method + " application/zlib second");
        EXPECT_THROW(exchange.Send(), Misuse);
    }
}

TEST_F(Http, TellsTheKindsOfFailureApart) {
    using enum HttpResult;
    // Plain HTTP is accepted for the host 127.0.0.1. In the two lookalikes that address is only
    // the user part or the start of a longer name, so the decision has to rest on the parsed host
    // and not on how the URL begins. The /moved case keeps status 302 because the reply arrived
    // and just its target was refused.
    const struct {
        std::string url;
        HttpResult result;
        int status;
        const char* error;
    } cases[] = {
        {server.Url("/busy"), ProtocolError, 503, "HTTP/1.1 503 Service Unavailable"},
        {server.Url("/absent"), ProtocolError, 404, "404 Not Found"},
        {server.Url("/large"), DataProcessingError, 200, "too large"},
        {server.Url("/moved"), ConnectionError, 302, "Unsupported protocol"},
        {"http://127.0.0.1:1/", ConnectionError, 0, "Cannot connect to destination host"},
        {"http://example.test/", ConnectionError, 0, "Insecure"},
        {"http://127.0.0.1@example.test/", ConnectionError, 0, "Insecure"},
        {"http://127.0.0.1.example.test/", ConnectionError, 0, "Insecure"},
        {"file:///etc/passwd", ConnectionError, 0, "Insecure"},
        {"no address", ConnectionError, 0, "Malformed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpExchange exchange("GET", c.url);
        // The 2000 bytes of /large go over this limit, which gives a processing error although the
        // status is 200.
        exchange.maxReplyBytes = 1000;
        exchange.Send();
        engine.Step();
        EXPECT_EQ(exchange.Result(), c.result);
        EXPECT_EQ(exchange.StatusCode(), c.status);
        EXPECT_THAT(exchange.Error(), testing::HasSubstr(c.error));
        // The body of an error reply stays readable, so the text of the 503 has to be there.
        EXPECT_EQ(exchange.Text() == "come back later", c.status == 503);
    }

    // The server is still running, so this failure comes from the device's reachability alone.
    Device::Get().reachability = Reachability::NotReachable;
    HttpExchange offline("GET", server.Url("/large"));
    offline.Send();
    offline.Wait();
    EXPECT_EQ(offline.Result(), ConnectionError);
}

TEST_F(Http, RefusesACertificateThatNobodyVouchesFor) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, AsBytes("localhost").data(), -1, -1, 0);
    // The issuer is the certificate's own subject, which makes it self-signed.
    X509_set_issuer_name(certificate.get(), name);
    // Valid from a minute ago until an hour ahead, so its dates give no reason to refuse it.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // The signature covers the fields set above, so signing comes last.
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    // Over IPv6 too: the server is reached, and its certificate refused.
    for (const auto& [bound, host] : {std::pair{"127.0.0.1", "localhost"}, std::pair{"::1", "[::1]"}}) {
        SCOPED_TRACE(host);
        httplib::SSLServer impostor(certificate.get(), key.get());
        // Binding before the thread starts makes the port known for the URL.
        const int port = impostor.bind_to_any_port(bound);
        const std::jthread thread([&] { impostor.listen_after_bind(); });
        HttpExchange exchange("GET", fmt::format("https://{}:{}", host, port));
        exchange.Send();
        exchange.Wait();
        // The jthread joins when it goes out of scope, so without this stop the loop would hang
        // there.
        impostor.stop();
        EXPECT_EQ(exchange.Result(), HttpResult::ConnectionError);
        EXPECT_THAT(exchange.Error(), testing::HasSubstr("certificate"));
    }
}

TEST_F(Http, CompletesInRequestOrderAndALongPollHoldsNothingUp) {
    std::vector<std::string> heard;
    HttpExchange poll("GET", server.Url("/held"));
    poll.isLongPoll = true;
    poll.Send([&] { heard.push_back(poll.Error()); });

    // Times out after a tenth of a second, later than quick needs for its answer, yet it is heard
    // first because it was sent first.
    HttpExchange slow("GET", server.Url("/held"));
    slow.timeoutSeconds = 0.1f;
    slow.Send([&] { heard.push_back(slow.Error()); });

    auto quick = std::make_unique<HttpExchange>("GET", server.Url("/large"));
    auto dropped = std::make_unique<HttpExchange>("GET", server.Url("/large"));
    // The callback destroys its own exchange and then goes on using its captures, so the callable
    // has to outlive the exchange. Destroying dropped, whose turn would come next, also has to
    // silence its callback.
    quick->Send([&] {
        quick.reset();
        dropped.reset();
        heard.push_back("quick");
    });
    dropped->Send([&] { heard.push_back("dropped"); });

    engine.Step();
    EXPECT_THAT(heard, testing::ElementsAre("Request timeout", "quick"));
    poll.Abort();
    engine.Step();
    EXPECT_EQ(heard.back(), "Request aborted");
    EXPECT_EQ(poll.Result(), HttpResult::ConnectionError);
}

// The bytes travel while the main thread does other things, so that a frame waits for none of them.
TEST_F(Http, ARequestTravelsWithoutTheFramesHelp) {
    HttpExchange exchange("GET", server.Url("/trickle"));
    exchange.Send();
    // No Step has run yet: the signal comes from the server's handler, so the request got there
    // without the main thread driving it.
    ASSERT_EQ(firstPartSent.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(exchange.IsDone());
    sendTheRest.set_value();
    exchange.Wait();
    EXPECT_EQ(exchange.Result(), HttpResult::Success);
    EXPECT_EQ(exchange.Text(), "first part");
}

}  // namespace
}  // namespace tsr::engine
