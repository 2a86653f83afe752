/*
 * Checks the local server's crash report service over real HTTP requests. Each test makes an
 * engine, then a server that keeps its data under the engine's data folder, posts reports through
 * one blocking helper and, in developer mode, reads the kept list back. Which device sends a
 * report matters as much as its id, since reports are told apart and limited by device.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/net/http.h"
#include "engine/scene/clock.h"
#include "localserver/local_server.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

// Sends one request and waits for its answer, so calls reach the server in the order written. An
// empty device leaves the header out altogether, which is how a test plays an unknown sender. The
// caller owns the finished exchange.
std::unique_ptr<HttpExchange> Call(const server::LocalServer& server, const char* method, const std::string& path,
                                   const std::string& body = {}, const std::string& device = "device-a") {
    auto exchange = std::make_unique<HttpExchange>(method, server.Origin() + path);
    if (!device.empty()) {
        exchange->requestHeaders.Set("X-Halvix-Device-Id", device);
    }
    exchange->SetBody(AsBytes(body), "application/json");
    exchange->Send();
    exchange->Wait();
    return exchange;
}

// Each report once for its id and its device, whichever other device sends one of the same id.
TEST(CrashReportService, KeepsEachReportOnceForItsReaders) {
    TestEngine engine;
    // Declared after the engine, so it is destroyed first, while the engine that provides its
    // folder still exists.
    const server::LocalServer service({.dataFolder = engine.DataFolder() / "server",
                                       .contentRoot = Folders::ShippedData(),
                                       .utcNow = Clock::UtcNow,
                                       .developerMode = true});
    const std::string report = R"({"id": "a1", "message": "boom", "attributes": {"error.type": "Hang"}})";
    EXPECT_EQ(Call(service, "POST", "/crash/report/", report)->StatusCode(), 200);
    // A repeated report is answered with 200 like the first, though it adds nothing to the list.
    EXPECT_EQ(Call(service, "POST", "/crash/report/", report)->StatusCode(), 200);
    EXPECT_EQ(Call(service, "POST", "/crash/report/", R"({"id": "b2", "attributes": {}})")->StatusCode(), 200);
    const std::string another = R"({"id": "a1", "message": "another device's", "attributes": {}})";
    EXPECT_EQ(Call(service, "POST", "/crash/report/", another, "device-b")->StatusCode(), 200);
    // In turn: no JSON, no object, no id and no attributes. The count of 3 below also shows that
    // none of them was kept.
    for (const char* bad : {"not json", "[]", R"({"attributes": {}})", R"({"id": "c3"})"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Call(service, "POST", "/crash/report/", bad)->StatusCode(), 400);
    }

    const Json kept = Json::Parse(Call(service, "GET", "/crash/reports/")->Text());
    ASSERT_EQ(kept["reports"].Size(), 3u) << "another device's report of the same id is its own";
    EXPECT_EQ(kept["reports"].At(0), Json::Parse(report));
    EXPECT_EQ(kept["reports"].At(1)["id"].AsText(), "b2");
    EXPECT_EQ(kept["reports"].At(2), Json::Parse(another));
}

// A report comes from a device that the server knows, and each device has only its latest ones kept.
TEST(CrashReportService, KeepsOnlyTheLatestReportsOfEachDevice) {
    TestEngine engine;
    const server::LocalServer service({.dataFolder = engine.DataFolder() / "server",
                                       .contentRoot = Folders::ShippedData(),
                                       .utcNow = Clock::UtcNow,
                                       .developerMode = true});
    EXPECT_EQ(Call(service, "POST", "/crash/report/", R"({"id": "x", "attributes": {}})", "")->StatusCode(), 401);
    // Sent before the flood from the other device, so a limit shared by all devices would drop
    // this report first.
    EXPECT_EQ(Call(service, "POST", "/crash/report/", R"({"id": "b0", "attributes": {}})", "device-b")->StatusCode(),
              200);
    for (int i = 0; i < 105; ++i) {
        // Doubled braces are fmt's escape for single ones: for 7 the body is {"id": "a7",
        // "attributes": {}}.
        ASSERT_EQ(Call(service, "POST", "/crash/report/", fmt::format(R"({{"id": "a{}", "attributes": {{}}}})", i))
                      ->StatusCode(),
                  200);
    }
    const Json kept = Json::Parse(Call(service, "GET", "/crash/reports/")->Text())["reports"];
    // Of the 105 reports the latest 100 stay, a5 to a104, and b0 makes 101.
    ASSERT_EQ(kept.Size(), 101u);
    EXPECT_EQ(kept.At(0)["id"], "b0");
    EXPECT_EQ(kept.At(1)["id"], "a5");
    EXPECT_EQ(kept.At(100)["id"], "a104");
}

TEST(CrashReportService, ShowsItsReportsOnlyInDeveloperMode) {
    TestEngine engine;
    // Leaves developerMode at its default: reports are still taken in, but reading them is refused
    // with 403.
    const server::LocalServer service(
        {.dataFolder = engine.DataFolder() / "server", .contentRoot = Folders::ShippedData(), .utcNow = Clock::UtcNow});
    EXPECT_EQ(Call(service, "POST", "/crash/report/", R"({"id": "a1", "attributes": {}})")->StatusCode(), 200);
    EXPECT_EQ(Call(service, "GET", "/crash/reports/")->StatusCode(), 403);
}

}  // namespace
}  // namespace tsr
