/*
 * Checks the requests that the factory builds and the server address they are built on. The first
 * test writes requests out without sending them and compares method, address and body as one line
 * of text. The second sends through a test backend to see what arrives. The last covers how the
 * chosen server, a stored address and the staging override affect each other.
 */
#include <gtest/gtest.h>

#include "alliance/alliance.h"
#include "engine/text/strings.h"
#include "net/application_controller.h"
#include "net/game_client.h"
#include "net/requests/aws_request_factory.h"
#include "support/engine/expect_log.h"
#include "support/test_backend.h"

namespace tsr {
namespace {

using namespace AWSRequestFactory;

TEST(RequestFactory, SpellsPathsAndForms) {
    TestEngine engine;
    // The factory puts this base in front of its paths. Nothing has to listen there, as the
    // requests are only generated.
    ApplicationController::UseServer("http://127.0.0.1:1/");
    // Each expected text is method, path and body, parted by spaces, so a request without a body
    // ends in a space. A space inside a value becomes %20 in an address but + in a form. An id
    // such as "../a/leave/?" has its slashes escaped and stays one path segment. The chat message
    // arrives already escaped and must not be escaped again.
    const std::pair<AwsWebRequestPtr, const char*> cases[] = {
        {CreateLoadPlayerDataRequest(12, "s", "slot_0"), "GET save/slot_0/12 "},
        {CreateSearchAlliancesRequest("a&b c", true, false),
         "GET alliance/search/?q=a%26b%20c&ExcludeFull=True&ExcludePrivate=False "},
        {CreateApprovePlayerJoinRequest("a-1", "p_2", true), "POST alliance/a-1/player/p_2/approve/ approved=True"},
        {CreateJoinAllianceRequest("../a/leave/?"), "POST alliance/..%2Fa%2Fleave%2F%3F/join/ "},
        {CreateCreateAllianceRequest("Night Watch", AllianceType::Private),
         "POST alliance/create/ alliance_name=Night+Watch&alliance_type=Private"},
        {CreateClaimRewardRequest({"a", "b"}), "POST reward/claim/ guids=%5B%22a%22%2C%22b%22%5D"},
        {CreateLeaderboardBatchRequest({"a"}), "GET leaderboard/batch/?guids=%5B%22a%22%5D "},
        {CreateGoogleAuthorizeRequest("t", false, true),
         "POST googlesignin/authorize/ id_token=t&accept_remote_save=False&update_existing_auth=True"},
        {CreateVIPStatusRequest(true, 3, DateTime(2024, 5, 1, 12, 30)),
         "POST vip/status/ is_vip=True&rewards_remaining=3&day_ends_at=2024-05-01T12%3A30%3A00"},
        {CreateChatPublishRequest("https://chat", "pk", "sk", "ch", "%22hi%22", "g"),
         "GET https://chat/publish/pk/sk/0/ch/0/%22hi%22?uuid=g "},
    };
    for (const auto& [request, expected] : cases) {
        const std::unique_ptr<HttpExchange> exchange = request->GenerateHttpRequest();
        // A request may have no data, and its body then stays empty.
        if (request->data) {
            request->data->Write(*exchange);
        }
        // Only the server's own base is cut away, so the chat request, which goes to another host,
        // shows its full address.
        EXPECT_EQ(exchange->method + " " + ReplaceAll(exchange->url, "http://127.0.0.1:1/v3/", "") + " " +
                      std::string(AsText(exchange->requestBody)),
                  expected);
    }
    // Escaping leaves ".." as it is, and as a path segment it would mean the parent folder, so the
    // factory throws instead.
    EXPECT_ANY_THROW(CreateKickPlayerRequest("a", ".."));

    const ExpectError noSession("Our Last Session ID was set to null");
    // Without a last session the header is still there, with an empty value, and an error is
    // logged.
    EXPECT_EQ(CreateLoadPlayerDataRequest(0, std::nullopt, "slot_0")->headers.At("X-Halvix-Last-Session-Id"), "");
}

TEST(RequestFactory, FramesAndSubmitsAWarRequest) {
    TestEngine engine;
    TestBackend backend(engine);
    // One answer of 200 for each of the two requests below.
    backend.AddFault({.times = 2, .status = 200});
    MakeAvARequest("score/", "", {}, false, nullptr, false);
    MakeAvARequest("opt_in/", "7", {}, true, nullptr, false);
    engine.RunFor(0.1f);
    // An empty second argument adds no segment, so the path has no double slash; the "7" of the
    // other request gets its own.
    EXPECT_EQ(backend.Requests("score").at(0).path, "/war/score/");
    const server::Request post = backend.Requests("opt_in").at(0);
    EXPECT_EQ(post.method + post.path, "POST/war/opt_in/7/");
    EXPECT_EQ(post.headers.Find("Authorization"),
              "TOKEN " + ApplicationController::GetCurrentClientSettings().AvAAuthToken());
}

TEST(ApplicationController, FollowsTheEnvironmentAndTheServersPort) {
    TestEngine engine;
    ApplicationController::UseServer("http://127.0.0.1:4000");
    // The stored address names the same local host with an old port, so it moves to port 4000. An
    // address on another host stays untouched.
    EXPECT_EQ(ApplicationController::RefreshStoredURL("http://127.0.0.1:3999/v3/result/"),
              "http://127.0.0.1:4000/v3/result/");
    EXPECT_EQ(ApplicationController::RefreshStoredURL("https://other/v3/result/"), "https://other/v3/result/");

    engine.Spawn<ApplicationController>()._overrideToStaging = true;
    const Ref<ApplicationController> second = &engine.Spawn<ApplicationController>();
    engine.Step();
    // Only one controller may live. The second is gone after a step, and the reference to it turns
    // false.
    EXPECT_FALSE(second);
    EXPECT_EQ(ApplicationController::GetServerNameHumanReadable(), "Staging");
    // The override changes the name given by the controller, but not the one given by the game
    // client.
    EXPECT_EQ(GameClient::GetHumanReadableServerName(), "Live");
    // The override also wins over the server chosen with UseServer, so port 4000 no longer
    // appears.
    EXPECT_FALSE(Contains(ApplicationController::GenerateURL("ping/"), ":4000"));
}

}  // namespace
}  // namespace tsr
