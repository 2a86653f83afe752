/*
 * Runs the game client against the test server and checks both ends of each call: what the
 * player's record and the views hold, and what the server has stored. Calls are asynchronous, so a
 * test sends, runs frames until a callback or a change in the record shows the answer, and then
 * compares. Faults set on the server replace a reply, and direct HTTP exchanges act behind the
 * client's back, as another device would. Requests that cost something wait in the player's record
 * until answered, and the balances show whether the price was kept or given back.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "alliance/alliance_response_models.h"
#include "app/ui/async_player_message_manager.h"
#include "content/records/kelm_feature.h"
#include "engine/crypto/digest.h"
#include "engine/files/compression.h"
#include "engine/json/json.h"
#include "engine/json/serializer.h"
#include "engine/net/http.h"
#include "engine/text/encoding.h"
#include "net/alliance_screens.h"
#include "net/game_client.h"
#include "net/pending_request.h"
#include "net/replies/leaderboard_replies.h"
#include "platform/platform_manager.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/engine/expect_log.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// "spring" can be had; the others cannot, each for its own reason.
const std::pair<std::string, std::string> kCampaigns = {"server/campaigns.json", R"({"campaigns": [
    {"name": "spring", "display_name": "Spring Lanterns", "rewards": ["orix_10"]},
    {"name": "old", "display_name": "Old Gate", "ends_at": 1000000},
    {"name": "closed", "display_name": "", "whitelist": ["someone-else"]}]})"};

const std::pair<std::string, std::string> kEvent = {"server/events.json", R"({"leaderboards": [{
    "guid": "ev-1", "name": "Ashen Tide", "chapter": "ch-1", "starts_at": 0,
    "mission_points": [{"mission_identifier": "m1", "point_value": 40}]}]})"};

// Asks the server directly, past the game client, so the answer is the server's own view and
// changes nothing that the client holds. The device id header makes the server answer for the same
// player as the game.
std::string AskServerText(TestGame& game, const std::string& path) {
    HttpExchange exchange("GET", game.Server().Origin() + path);
    exchange.requestHeaders.Set("X-Halvix-Device-Id", PlatformManager::GetPlatformUUID());
    exchange.Send();
    exchange.Wait();
    return exchange.Text();
}

Json AskServer(TestGame& game, const std::string& path) {
    return Json::Parse(AskServerText(game, path));
}

// Empties the queue and returns its messages in order. GetNextMessage leaves the message in place,
// so without PopMessage the loop would not end.
std::vector<PlayerMessage> TakeMessages() {
    AsyncPlayerMessageManager& queue = *AsyncPlayerMessageManager::GetInstance();
    std::vector<PlayerMessage> taken;
    while (queue.HasMessages()) {
        taken.push_back(queue.GetNextMessage());
        queue.PopMessage();
    }
    return taken;
}

TEST(Campaigns, ClaimEachOnceAndTellThePlayerOfThoseThatCannotBeHad) {
    TestGame game({.files = {kCampaigns}});
    GameClient& client = *GameClient::GetInstance();
    PlayerData& player = CurrentPlayer();
    // The order of recording matters: the claimed list and the messages are later expected in the
    // same order.
    for (const char* name : {"spring", "old", "nosuch", "closed"}) {
        PlayerData::RecordAnalyticsCampaign(name);
    }

    // A failed exchange leaves them all pending.
    {
        ExpectError refused("code: 500");
        // The fault serves a single request, so the second attempt below reaches the server's real
        // handling.
        game.Server().AddFault({.path = "/claim_campaigns/", .times = 1, .status = 500});
        client.ClaimPendingDeepLinkCampaigns();
        ASSERT_TRUE(game.RunUntil([&] { return !game.Server().Requests("/claim_campaigns/").empty(); }));
        // The request has arrived, but its reply may not have been handled yet. A failure changes
        // nothing that could be waited for, so a second of game time is run before checking that
        // nothing changed.
        game.RunFor(1);
    }
    EXPECT_EQ(player.GetPendingCampaigns().Count(), 4);
    EXPECT_FALSE(AsyncPlayerMessageManager::GetInstance()->HasMessages());

    client.ClaimPendingDeepLinkCampaigns();
    ASSERT_TRUE(game.RunUntil([&] { return player.GetPendingCampaigns().empty(); }));
    // The refused campaigns count as claimed too. That is what keeps them from being asked for,
    // and the player from being told, at each later attempt.
    EXPECT_EQ(player.GetClaimedCampaigns().Items(), (std::vector<std::string>{"spring", "old", "nosuch", "closed"}));
    const std::vector<PlayerMessage> messages = TakeMessages();
    // Four campaigns but three messages: "spring" was granted and is not announced here.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].title, "Invitation");
    EXPECT_EQ(messages[0].message, "The invitation \"Old Gate\" has ended.");
    EXPECT_EQ(messages[1].message, "The invitation that brought you here is not one that we know.");
    // No display name: the placeholder stays.
    EXPECT_EQ(messages[2].message, "\"${CampaignName}\" is not open to you.");
    EXPECT_EQ(messages[2].subtitle, "");

    // Only "spring" was granted, and its reward waits to be claimed.
    const Json rewards = AskServer(game, "/v3/activity/refresh/")["player_rewards"];
    ASSERT_EQ(rewards.Size(), 1u);
    EXPECT_EQ(rewards.At(size_t{0})["leaderboard_guid"].Text(), "DeepLinkCampaign");
    EXPECT_EQ(rewards.At(size_t{0})["leaderboard_name"].Text(), "spring");

    // Asked again, the server says it was claimed; the game already knows, and tells nobody.
    client.ClaimDeepLinkCampaigns({"spring", "old"});
    // The third request after the failed one and the successful one. It is sent although the
    // record already holds both names, so it is the handling of the answer that keeps quiet.
    ASSERT_TRUE(game.RunUntil([&] { return game.Server().Requests("/claim_campaigns/").size() == 3; }));
    game.RunFor(1);
    EXPECT_FALSE(AsyncPlayerMessageManager::GetInstance()->HasMessages());
    // Still one reward: claiming "spring" again did not grant it twice.
    EXPECT_EQ(AskServer(game, "/v3/activity/refresh/")["player_rewards"].Size(), 1u);

    // An empty set sends nothing.
    client.ClaimDeepLinkCampaigns({});
    game.RunFor(1);
    EXPECT_EQ(game.Server().Requests("/claim_campaigns/").size(), 3u);
}

TEST(Campaigns, AStatusThatTheGameDoesNotKnowStaysPending) {
    TestGame game;
    PlayerData::RecordAnalyticsCampaign("winter");
    PlayerData::RecordAnalyticsCampaign("autumn");
    // A written reply stands in for the server's, since it has to carry a status that the game
    // cannot interpret next to one that it can. Each result is handled by itself: "autumn" is
    // settled and "winter" stays for a later attempt.
    game.Server().AddFault({.path = "/claim_campaigns/",
                            .times = 1,
                            .body = R"({"claim_results": {"winter": {"status": "Frozen", "display_name": "W"},
                                        "autumn": {"status": "AllClaimed", "display_name": "Autumn Fair"}},
                                        "activity_result": {}})"});
    GameClient::GetInstance()->ClaimPendingDeepLinkCampaigns();
    // Two are pending before the reply and one after it, so the count itself shows that the reply
    // was handled.
    ASSERT_TRUE(game.RunUntil([] { return CurrentPlayer().GetPendingCampaigns().Count() == 1; }));
    EXPECT_EQ(CurrentPlayer().GetPendingCampaigns().Items(), std::vector<std::string>{"winter"});
    const std::vector<PlayerMessage> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, "Every gift of \"Autumn Fair\" has been taken.");
}

TEST(PlayerMessages, ShowOneOnlyWhenThePopupCanOpen) {
    TestGame game;
    AsyncPlayerMessageManager& queue = *AsyncPlayerMessageManager::GetInstance();
    EXPECT_FALSE(queue.TryShowMessage()) << "nothing queued";
    queue.EnqueueMessage({"A", "", "first"});
    queue.EnqueueMessage({"B", "", "second"});
    // The other condition is met first, so that the locked campaign is what holds the message back
    // in the next check.
    CurrentPlayer().SetOldFTUEFinished(true);
    CurrentPlayer().LockFeature(KelmFeature::Campaign);
    EXPECT_FALSE(queue.TryShowMessage()) << "no campaign yet";
    CurrentPlayer().UnlockFeature(KelmFeature::Campaign);
    // Discards the triggers gathered so far; otherwise the search below could find a popup trigger
    // that this call did not cause.
    game.TakeTriggers();
    EXPECT_TRUE(queue.TryShowMessage());
    EXPECT_NE(game.TakeTriggers().find("MessagePopup"), std::string::npos);
    // Set by hand, in place of the popup that would be open. The shown message is still at the
    // head of the queue, because TryShowMessage does not remove it.
    GameStateData::GetInstance()->UIMessagePopupDisplayingMessage = true;
    EXPECT_FALSE(queue.TryShowMessage()) << "one popup at a time";
    EXPECT_EQ(queue.GetNextMessage().message, "first");
    queue.PopMessage();
    EXPECT_EQ(queue.GetNextMessage().message, "second");
    queue.PopMessage();
    queue.PopMessage();  // Nothing left: nothing happens.
    EXPECT_FALSE(queue.HasMessages());
}

// What an alliance window would show.
struct RecordingViews : IAllianceView, IAllianceMemberScoresView {
    void AllianceMembershipChanged() override { ++membershipChanges; }
    void OnSearchForAllianceCallback(const std::vector<ClientUtil::MinimalAlliance>& alliances) override {
        searches.push_back(alliances);
    }
    // Callbacks with an empty body are ones that no test here reads; those that matter append to a
    // list, so both their number and their order can be checked.
    void OnRequestAllianceTeamUps(TeamUpRequestError) override {}
    void OnJoinAllianceCallback(AllianceJoinResultType, const Alliance&) override {}
    void OnPlayerApproveCallback(AllianceApproveResultType, const Alliance&) override {}
    void OnViewAllianceCallback(const Alliance& alliance) override { viewed.push_back(alliance.guid); }
    void OnViewAllianceFailedCallback(bool playerAlliance) override { viewFailures.push_back(playerAlliance); }
    // Kept apart from viewFailures, because an alliance that no longer exists must not be reported
    // as a failed request.
    void OnViewedAllianceGone(const std::string& guid) override { gone.push_back(guid); }
    void OnAllianceChanged(const std::string&, const std::string&) override {}
    void OnKickedFromAlliance(const std::string&) override {}
    void OnAllianceRoleChanged(AllianceRole) override {}
    void OnChangeAllianceTypeCallback(AllianceChangeTypeResultType) override {}
    void OnChangeAlliancePurchaseTypeCallback(AllianceChangePurchaseTypeResultType) override {}
    void OnLeaveAllianceCallback(AllianceLeaveResultType) override {}
    void OnUpgradeAllianceCallback(bool ok, const std::string&, int maxSize, bool) override {
        upgrades.emplace_back(ok, maxSize);
    }
    void OnRecievedAvADataCallback() override {}
    void OnWaitingSpendAnswered() override {}
    void OnCreateAllianceCallback(AllianceCreateResultType result, const std::string&, const std::string&,
                                  bool) override {
        created.push_back(result);
    }
    void OnGetLeaderboardResults(bool ok, const LeaderboardPlayersResult& result) override {
        // Stores a copy of the result, since the test reads it after the callback has returned.
        scores.emplace_back(ok, result);
    }

    int membershipChanges = 0;
    std::vector<std::vector<ClientUtil::MinimalAlliance>> searches;
    std::vector<std::string> viewed;
    std::vector<bool> viewFailures;
    std::vector<std::string> gone;
    std::vector<AllianceCreateResultType> created;
    std::vector<std::pair<bool, int>> upgrades;  // Enlarged, and the size that the server answered.
    std::vector<std::pair<bool, LeaderboardPlayersResult>> scores;
};

TEST(AllianceCalls, FindAndShowAlliancesAndTheirScores) {
    TestGame game({.files = {kEvent}});
    GameClient& client = *GameClient::GetInstance();
    RecordingViews views;
    // The client is given plain addresses of views, which is destroyed before game because it is
    // declared after it. Each test that registers a view therefore sets it back to null at its
    // end.
    client.SetAllianceView(&views);
    client.SetAllianceMemberScoresView(&views);

    client.TryCreateAlliance("Ember Wardens", AllianceType::Public);
    ASSERT_TRUE(game.RunUntil([&] { return views.created.size() == 1; }));
    EXPECT_EQ(views.created[0], AllianceCreateResultType::Success);
    const std::string guid = client.GetCurrentAlliance().guid;
    // Membership is announced later than the creation callback, so the game has to run a little
    // longer before the count can be 1.
    game.RunFor(0.1f);
    EXPECT_EQ(views.membershipChanges, 1) << "told a frame after the alliance was adopted";

    client.SearchForAlliancesByName("ember", false, false);
    client.SearchForRandomAlliances();
    // Both searches are sent before either is answered. The checks below are the same for both
    // lists, so it does not matter which reply comes first.
    ASSERT_TRUE(game.RunUntil([&] { return views.searches.size() == 2; }));
    // The server's made-up alliances are listed beside it.
    for (const auto& found : views.searches) {
        const auto own = std::find_if(found.begin(), found.end(), [&](const auto& a) { return a.guid == guid; });
        ASSERT_NE(own, found.end());
        EXPECT_EQ(own->size, 1);
    }
    {
        // An error reply is read like any other; one that does not read lists nothing.
        ExpectError refused("code: 500");
        game.Server().AddFault({.path = "/alliance/search/",
                                .times = 1,
                                .status = 500,
                                .body = R"({"results": [{"alliance_name": "Stale", "alliance_guid": "s-1"}]})"});
        client.SearchForAlliancesByName("ember", false, false);
        ASSERT_TRUE(game.RunUntil([&] { return views.searches.size() == 3; }));
        // The single entry comes from the body sent with status 500, which shows that the status
        // alone does not discard a readable list.
        ASSERT_EQ(views.searches.back().size(), 1u);
        EXPECT_EQ(views.searches.back()[0].guid, "s-1");
    }
    {
        ExpectError unread("cannot be read");
        ExpectError malformed("JSON specific exception");
        // The reply is not JSON. The view is still called, with an empty list, so a window waiting
        // for results is not left waiting; two errors are logged on the way.
        game.Server().AddFault({.path = "/alliance/search/", .times = 1, .body = "<html>"});
        client.SearchForAlliancesByName("ember", false, false);
        ASSERT_TRUE(game.RunUntil([&] { return views.searches.size() == 4; }));
    }
    EXPECT_TRUE(views.searches.back().empty());

    client.GetAllianceData("");
    // No frame is run between the call and this check, so the failure has to be reported from
    // inside GetAllianceData.
    EXPECT_EQ(views.viewFailures, std::vector<bool>{false}) << "at once, with nothing sent";
    // Taken before the call, so the later comparison shows that asking for an alliance moves the
    // time of the last request forward.
    const DateTime before = client.GetLastRemotePlayerDataRequestTime();
    client.GetAllianceData(guid);
    ASSERT_TRUE(game.RunUntil([&] { return !views.viewed.empty(); }));
    EXPECT_EQ(views.viewed, std::vector<std::string>{guid});
    EXPECT_GT(client.GetLastRemotePlayerDataRequestTime(), before);
    // An alliance that is gone is the server's answer, not a fault: the view hears that this one is gone, and no error
    // is logged.
    client.GetAllianceData("no-such-alliance");
    ASSERT_TRUE(game.RunUntil([&] { return !views.gone.empty(); }));
    EXPECT_EQ(views.gone, std::vector<std::string>{"no-such-alliance"});
    // The one failure is still that of the empty guid; the missing alliance did not add a second.
    EXPECT_EQ(views.viewFailures.size(), 1u);

    client.GetLeaderboardAllianceMembers("ev-1", "");
    // As with the empty guid above, an empty alliance is answered at once with a failure, without
    // waiting for the server.
    ASSERT_EQ(views.scores.size(), 1u);
    EXPECT_FALSE(views.scores[0].first);
    // The player has to be in the event before the alliance's scores list anyone; the founder is
    // then the single player returned.
    client.JoinLeaderboard("ev-1");
    client.GetLeaderboardAllianceMembers("ev-1", guid);
    ASSERT_TRUE(game.RunUntil([&] { return views.scores.size() == 2; }));
    EXPECT_TRUE(views.scores[1].first);
    ASSERT_EQ(views.scores[1].second.players.size(), 1u);
    EXPECT_EQ(views.scores[1].second.players[0].guid, CurrentPlayer().GetPublicGUID());

    // The raw shape of the alliance keeps the role as the server wrote it.
    const auto info = FromJsonText<AllianceResponseModels::GetAllianceInfoResponseModel>(
        AskServerText(game, "/v3/alliance/" + guid + "/info/"));
    EXPECT_EQ(info.allianceType, "Public");
    EXPECT_TRUE(AllianceRoleUtil::IsAdmin(info, CurrentPlayer().GetPublicGUID()));
    EXPECT_FALSE(AllianceRoleUtil::IsAdmin(info, "someone-else"));

    client.SetAllianceView(nullptr);
    client.SetAllianceMemberScoresView(nullptr);
}

// A founding is saved with its price and sent again after a start until the server answers, with its own id: sent again
// after the server made the alliance, it finds the founding that it made and keeps the price. Another founding, as
// another device of the account sends at once, finds the player in an alliance and gives its price back, as any other
// refusal does; one that an older game saved, with no id, finds its alliance by its name.
TEST(AllianceCalls, AFoundingSentAgainKeepsItsPriceOnlyForTheAllianceItMade) {
    TestGame game;
    GameClient& client = *GameClient::GetInstance();
    RecordingViews views;
    client.SetAllianceView(&views);
    PlayerData& player = CurrentPlayer();
    // Building or recording a request charges nothing in these tests, so a price given back
    // appears as a gain over this balance: 10 for each refused founding, and no change for one
    // that is kept.
    const int64_t orix = player.GetCurrency(CurrencyType::Orix);
    const auto send = [&](const std::shared_ptr<AllianceCreateRequest>& request) {
        player.AddRequiredRequest(request);
        client.AttemptSendRequest(request);
        // Read after the send and before any frame is run, which relies on the answer arriving
        // during a frame and not inside AttemptSendRequest.
        const size_t heard = views.created.size();
        EXPECT_TRUE(game.RunUntil([&] { return views.created.size() == heard + 1; }));
        EXPECT_EQ(player.GetRequestById(request->id), nullptr) << "answered, it leaves the record";
        return views.created.back();
    };
    const auto founding = [](std::string_view name) {
        // Each call makes a new request with an id of its own, even for a name already used.
        // Sending the same object twice is what repeats an id.
        return std::make_shared<AllianceCreateRequest>(name, false, 10);
    };
    const auto first = founding("Ember Wardens");
    EXPECT_EQ(send(first), AllianceCreateResultType::Success);
    const std::string guid = client.GetCurrentAlliance().guid;
    EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), orix);
    // The same object and so the same id: the server recognizes the founding, answers Success
    // again, and neither a second alliance nor a refund follows.
    EXPECT_EQ(send(first), AllianceCreateResultType::Success) << "sent again";
    EXPECT_EQ(client.GetCurrentAlliance().guid, guid);
    EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), orix) << "paid once, not given back";
    EXPECT_EQ(send(founding("Ember Wardens")), AllianceCreateResultType::FailedAlreadyInAlliance)
        << "another founding of the same name";
    EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), orix + 10);
    const auto older = founding("Ember Wardens");
    // Without the id, the name is all that the server can match. It equals that of the player's
    // alliance, so this counts as the founding that made it and its price stays paid.
    older->postData.Remove("request_guid");
    EXPECT_EQ(send(older), AllianceCreateResultType::Success) << "an older game's, sent again";
    EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), orix + 10);
    EXPECT_EQ(send(founding("Tide Keepers")), AllianceCreateResultType::FailedAlreadyInAlliance);
    EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), orix + 20);
    EXPECT_EQ(client.GetCurrentAlliance().guid, guid);
    {
        ExpectError refused("code: 400");
        game.Server().AddFault({.path = "/alliance/create/", .times = 1, .status = 400});
        // An error reply settles the request as well: it leaves the record and its price comes
        // back, the third refund after those of the two foundings refused for membership.
        EXPECT_EQ(send(founding("Tide Keepers")), AllianceCreateResultType::FailedError);
    }
    EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), orix + 30);
    client.SetAllianceView(nullptr);
}

// A founding's answer lost, and the player, from another device of the account, leaves the alliance before it is sent
// again: the kept success does not make the game a member of the alliance that the server no longer holds them in.
TEST(AllianceCalls, AFoundingAnsweredAgainAfterTheAllianceWasLeftJoinsNothing) {
    TestGame game;
    GameClient& client = *GameClient::GetInstance();
    RecordingViews views;
    client.SetAllianceView(&views);
    PlayerData& player = CurrentPlayer();
    const auto first = std::make_shared<AllianceCreateRequest>("Ember Wardens", false, 10);
    const auto send = [&](const std::shared_ptr<AllianceCreateRequest>& request) {
        player.AddRequiredRequest(request);
        client.AttemptSendRequest(request);
        const size_t heard = views.created.size();
        EXPECT_TRUE(game.RunUntil([&] { return views.created.size() == heard + 1; }));
    };
    send(first);
    ASSERT_TRUE(client.IsPlayerInAlliance());
    // Leaves through a direct exchange, so the client is not told and still takes itself for a
    // member when the founding is sent again.
    HttpExchange leave("POST", game.Server().Origin() + "/v3/alliance/" + client.GetCurrentAlliance().guid + "/leave/");
    leave.requestHeaders.Set("X-Halvix-Device-Id", PlatformManager::GetPlatformUUID());
    leave.Send();
    leave.Wait();
    // If leaving had failed, the player would still be a member and the check after the second
    // send would test the wrong case.
    ASSERT_EQ(leave.StatusCode(), 200);
    const int64_t orix = player.GetCurrency(CurrencyType::Orix);
    send(first);
    // The repeated answer reaches the view once more, as send waits for it, but the client goes by
    // the alliance that the server now holds for the player, which is none.
    EXPECT_FALSE(client.IsPlayerInAlliance());
    EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), orix) << "the founding was carried out, and stays paid";
    client.SetAllianceView(nullptr);
}

// A founding that an older game saved, with no id, names the record's line as every request that waits does: from a
// record that another device of the account has left behind, the server founds nothing and the price goes back.
TEST(AllianceCalls, AnOlderGamesFoundingFromARecordLeftBehindFoundsNothing) {
    TestGame game;
    GameClient& client = *GameClient::GetInstance();
    PlayerData& player = CurrentPlayer();
    // The record's line is set by hand so that it differs from "line-there" in the copy stored
    // below; neither names the other as its origin.
    player.saveLineage = "line-here";
    player.saveLineageFrom = "";
    player.saveLineageFromCounter = -1;
    // Another device of the account has stored a copy that this record does not go on from.
    const Bytes copy = Deflate(
        AsBytes(std::string(R"({"SaveLineage": "line-there", "SaveLineageFrom": "", "SaveLineageFromCounter": -1})")));
    HttpExchange upload("POST", game.Server().Origin() + "/v3/save/slot_0/");
    upload.requestHeaders.Set("X-Halvix-Device-Id", PlatformManager::GetPlatformUUID());
    upload.requestHeaders.Set("X-Halvix-Save-Counter", "500");
    // The digest is taken over the compressed bytes, which are what the body carries, and not over
    // the JSON text.
    upload.requestHeaders.Set("X-Halvix-Save-MD5", ToHex(Md5(copy)));
    upload.SetBody(copy, "application/zlib");
    upload.Send();
    upload.Wait();
    // The other line has to be stored on the server before the founding is sent, or there would be
    // nothing for the record to conflict with.
    ASSERT_EQ(upload.StatusCode(), 200);

    const int64_t orix = player.GetCurrency(CurrencyType::Orix);
    const auto older = std::make_shared<AllianceCreateRequest>("Ember Wardens", false, 10);
    older->postData.Remove("request_guid");
    {
        ExpectError refused("code: 409");
        player.AddRequiredRequest(older);
        client.AttemptSendRequest(older);
        // No view is registered here, so the end is seen by the request leaving the player's
        // record.
        ASSERT_TRUE(game.RunUntil([&] { return player.GetRequestById(older->id) == nullptr; }));
    }
    EXPECT_FALSE(client.IsPlayerInAlliance());
    EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), orix + 10) << "the price given back";
    const auto requests = game.Server().Requests("/alliance/create/");
    // Exactly one request: the refusal is final and is not followed by another attempt. Its header
    // carries this record's line, which the server compares with the stored one.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].headers.Find("X-Halvix-Save-Lineage"), "line-here");
}

// Wren and Bo, two admins of one alliance, enlarge the same step. Wren's enlargement waits in his record, unsent (a
// kill), while Bo buys it: sent again, it is refused and its price given back, and the game holds the size that the
// server does. An enlargement that the server carried out before its answer was lost is answered as it was, though
// Bo has enlarged the alliance again since.
TEST(AllianceCalls, AnEnlargementSentAgainPaysOnlyForWhatItDid) {
    TestGame game;
    GameClient& client = *GameClient::GetInstance();
    RecordingViews views;
    client.SetAllianceView(&views);
    PlayerData& player = CurrentPlayer();
    // Founded at a price of 0, so that only the enlargements can move the balances compared below.
    const auto founding = std::make_shared<AllianceCreateRequest>("Lanterns", false, 0);
    player.AddRequiredRequest(founding);
    client.AttemptSendRequest(founding);
    ASSERT_TRUE(game.RunUntil([&] { return client.IsPlayerInAlliance(); }));
    const std::string guid = client.GetCurrentAlliance().guid;
    // Acts on the server as the given device without the client knowing. A reply that cannot be
    // parsed becomes an empty Json, so the comparison with "Success" fails in the test instead of
    // an exception ending it.
    const auto as = [&](const std::string& device, const std::string& path, const std::string& form = {}) {
        HttpExchange exchange(path.starts_with("/v3/activity/") ? "GET" : "POST", game.Server().Origin() + path);
        exchange.requestHeaders.Set("X-Halvix-Device-Id", device);
        exchange.SetBody(AsBytes(form), "application/x-www-form-urlencoded");
        exchange.Send();
        exchange.Wait();
        return Json::TryParse(exchange.Text()).value_or(Json());
    };
    as("device-bo", "/v3/register/", "name=Bo");
    ASSERT_EQ(as("device-bo", "/v3/alliance/" + guid + "/join/")["result_type"], "Success");
    const std::string bo = as("device-bo", "/v3/activity/refresh/")["player_guid"].Text();
    // Sent with the game's own device id, because the promotion has to come from the founder. It
    // makes Bo an admin before he buys an enlargement.
    ASSERT_EQ(
        as(PlatformManager::GetPlatformUUID(), "/v3/alliance/" + guid + "/player/" + bo + "/promote/")["result_type"],
        "Success");

    const int64_t orix = player.GetCurrency(CurrencyType::Orix);
    const auto enlarge = [&](const std::shared_ptr<AllianceUpgradeRequest>& request) {
        player.AddRequiredRequest(request);
        client.AttemptSendRequest(request);
        const size_t heard = views.upgrades.size();
        EXPECT_TRUE(game.RunUntil([&] { return views.upgrades.size() == heard + 1; }));
        EXPECT_EQ(player.GetRequestById(request->id), nullptr);
        return views.upgrades.back();
    };
    // Built for size 15 before Bo buys that size, but sent only afterwards. The last argument
    // picks the currency: false is refunded in Orix, while true, used further down, concerns hero
    // points.
    const auto waiting = std::make_shared<AllianceUpgradeRequest>(guid, 15, 2500, false);
    ASSERT_EQ(as("device-bo", "/v3/alliance/" + guid + "/upgrade/", "new_max_size=15&request_guid=bo-1")["result_type"],
              "Success");
    // The view gets the refusal together with the size of 15 that the server already holds, and
    // the client takes that size over although its own request failed.
    EXPECT_EQ(enlarge(waiting), std::pair(false, 15)) << "the step that Bo bought";
    EXPECT_EQ(player.GetCurrency(CurrencyType::Orix), orix + 2500) << "its price given back";
    EXPECT_EQ(client.GetCurrentAlliance().maxSize, 15) << "the size that the server holds";

    const auto lost = std::make_shared<AllianceUpgradeRequest>(guid, 20, 200, true);
    // Carries the id of the request that the game has yet to send, so the server performs it while
    // the game hears nothing, just as if the answer had been lost.
    ASSERT_EQ(as(PlatformManager::GetPlatformUUID(), "/v3/alliance/" + guid + "/upgrade/",
                 "new_max_size=20&request_guid=" + lost->id)["result_type"],
              "Success");
    ASSERT_EQ(as("device-bo", "/v3/alliance/" + guid + "/upgrade/", "new_max_size=25&request_guid=bo-2")["result_type"],
              "Success");
    const int64_t heroPoints = player.GetCurrency(CurrencyType::HeroPoints);
    // The server stands at 25 by now, but the id is known and the first answer is repeated:
    // enlarged, to 20. Measured against the present size, the request would look outdated and be
    // refunded although it had been carried out.
    EXPECT_EQ(enlarge(lost), std::pair(true, 20)) << "what it did, before Bo's";
    EXPECT_EQ(player.GetCurrency(CurrencyType::HeroPoints), heroPoints) << "paid once, not given back";
    client.SetAllianceView(nullptr);
}

}  // namespace
}  // namespace tsr
