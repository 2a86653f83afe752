#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/records/untold_refusal.h"
#include "engine/base/ordered_map.h"
#include "engine/time/date_time.h"
#include "net/requests/aws_web_request.h"
#include "net/war/ava_request_result.h"
#include "save/leaderboard.h"

namespace tsr {

struct PVPBattleResult;

// A request that stays in the player record until the server has answered it. Shared by identity.
class PendingRequest {
public:
    // Takes a new `id`.
    PendingRequest();
    virtual ~PendingRequest() = default;

    // Whether the answer was taken. Only a reply of status 200 is offered.
    virtual bool HandleResponse(WebRequestResult result, HttpExchange& exchange);
    // The server refused it for good, with another status; the request then leaves the record.
    virtual void OnRefused() {}
    // No answer has come yet, told once in a session: the request stays in the record, and is sent again within the
    // session and after the next load until the server answers.
    virtual void OnUnanswered() {}
    virtual WebRequestType GetMethodType() const { return WebRequestType::POST; }

    // Addressed to the configured server by the stored path; null for a request that is not the game server's. Stored
    // headers that could break the request's framing are left out.
    virtual AwsWebRequestPtr GetAwsWebRequest() const;
    // Whether it can go now; one that cannot waits in the record, and is tried again.
    virtual bool CanSendNow() const { return true; }
    // Whether its screen says, once no answer has come, that it waits: the connection's retry overlay is then not shown
    // over that screen.
    virtual bool ShowsItsOwnWait() const { return false; }
    // Whether it sends its own `id` as its "request_guid", by which the server answers it again with what it did. A
    // spend's request does, but one that an older game saved.
    bool CarriesItsId() const;

    // Read from the record, or told that no answer came: the screen that sent it waits for it no more, and a refusal
    // is kept in the record for the player to be told of wherever they are (`PlayerData::KeepUntoldRefusal`). Not
    // saved.
    bool waited = true;

    int version = 0;
    std::string type = "PendingRequest";
    std::string id;
    std::string url;
    bool resendOnFailure = false;
    bool addPlayerData = false;
    OrderedMap<std::string, std::string> headerData;
    OrderedMap<std::string, std::string> postData;
};

// Enlarges the player's alliance, whose price the record has paid already: the price and this request are saved
// together before it goes, and it is sent again, within the session and after each load, until the server answers,
// with its own id, which the server answers with what that request did. The price is given back when the server
// refuses: a size that the alliance has reached by another admin's enlargement is refused too. One that an older game
// saved carries no id, and an alliance already as large as it asked counts as enlarged by it.
class AllianceUpgradeRequest : public PendingRequest {
public:
    // What the record says the price was spent on.
    static constexpr char kSpentOn[] = "upgrade_alliance";

    AllianceUpgradeRequest();
    AllianceUpgradeRequest(std::string_view allianceGuid, int newMaxSize, int64_t price, bool priceInHeroPoints);

    bool HandleResponse(WebRequestResult result, HttpExchange& exchange) override;
    void OnRefused() override;
    void OnUnanswered() override;
    bool ShowsItsOwnWait() const override { return true; }
    // What a refusal gives back, for the player to be told of.
    UntoldRefusal GivenBack() const;

    std::string alliance;
    int maxSize = 0;
    int64_t price = 0;
    bool priceInHeroPoints = false;

private:
    void GiveBack() const;
};

// Founds an alliance for the player, whose record has paid its price in Orix: saved with the price before it goes, and
// sent again until the server answers, with its own id, as an enlargement is. Any refusal gives the
// price back, a founding that finds the player in an alliance already too. One that an older game saved carries no
// id: a player already the admin of an alliance of the name asked counts as its founder.
class AllianceCreateRequest : public PendingRequest {
public:
    static constexpr char kSpentOn[] = "create_alliance";

    AllianceCreateRequest();
    AllianceCreateRequest(std::string_view allianceName, bool makePrivate, int64_t price);

    bool HandleResponse(WebRequestResult result, HttpExchange& exchange) override;
    void OnRefused() override;
    void OnUnanswered() override;
    bool ShowsItsOwnWait() const override { return true; }
    UntoldRefusal GivenBack() const;

    std::string name;
    bool makePrivate = false;
    int64_t price = 0;
};

// Buys a versus shield, whose price the record has paid: saved with the price before it goes, and sent again until the
// server answers, as an enlargement is. It carries an id of its own, which the server answers
// again with what that purchase did: the shield counts as bought only when the answer says so, and its "on cooldown"
// gives the price back, sent first or again. Its first answer, or that none has come yet, is told to the shield screen
// that sent it through `GameStateData::pvpShieldPurchaseResult`; a refusal after its wait is kept with the game client
// (`KeepUntoldRefusal`) for the shield screen to tell of.
class ShieldPurchaseRequest : public PendingRequest {
public:
    static constexpr char kSpentOn[] = "shield";

    ShieldPurchaseRequest();
    ShieldPurchaseRequest(std::string_view leaderboardGuid, DateTime leaderboardEnd,
                          const LeaderboardShieldOfferInfo& offer);

    bool HandleResponse(WebRequestResult result, HttpExchange& exchange) override;
    void OnRefused() override;
    void OnUnanswered() override;

    // The shield in the record, as the server granted it; or its price given back.
    void Grant() const;
    void GiveBack() const;
    UntoldRefusal GivenBack() const;

    std::string leaderboard;
    DateTime leaderboardEnd;
    LeaderboardShieldOfferInfo offer;
    // Sent in an earlier launch, or before an answer that was lost; not saved, as a request read from the record was.
    bool sentBefore = true;

private:
    void Tell(PVPShieldPurchaseResult result) const;
};

// Places a defender on a war objective with a resolve that the record has bought: saved with its price before it goes,
// and sent again until the war server answers, as an enlargement is. It carries its own id, which the server answers
// again with what the request did, whatever the war's step now is: only a success counts as placed, and any other
// answer gives the price back. While it waits, the war's map shows the hero waiting in its slot and sells no more
// resolve for that hero. `onAnswer`, which is not saved, tells a war map that is still open: that no answer has come
// yet, once, and then what the server did.
class ResolvePurchaseRequest : public PendingRequest {
public:
    static constexpr char kSpentOn[] = "ava_resolve";

    using Answer = ResolvePlacementAnswer;
    // Where it places its hero, as its path and body name them.
    struct Placement {
        int front = -1;
        int objective = -1;
        int slot = -1;
        int64_t instanceId = 0;
    };

    ResolvePurchaseRequest();
    // `path` is the war server's, under its root; `body` the placement's.
    ResolvePurchaseRequest(std::string_view path, std::string_view body, int64_t heroPoints);

    AwsWebRequestPtr GetAwsWebRequest() const override;
    bool CanSendNow() const override;
    bool HandleResponse(WebRequestResult result, HttpExchange& exchange) override;
    void OnRefused() override;
    void OnUnanswered() override;

    // None for a request whose path or body is not a placement's.
    std::optional<Placement> Where() const;
    UntoldRefusal GivenBack() const;

    std::string path;
    std::string body;
    int64_t heroPoints = 0;
    std::function<void(Answer answer, const std::string& message)> onAnswer;

private:
    void Tell(Answer answer, const std::string& message);
};

// Reports the end of a story or event mission.
class PVECompletedMissionRequest : public PendingRequest {
public:
    PVECompletedMissionRequest();
    PVECompletedMissionRequest(std::string_view leaderboardGuid, std::string_view chapter, std::string_view missionId,
                               uint32_t damageDealt, uint32_t playerTurns, uint32_t enemyMaxHealth,
                               int preBattleScoreRound, bool success);

    bool HandleResponse(WebRequestResult result, HttpExchange& exchange) override;
    // The results screen that waits for the mission's points tells that it was not counted.
    void OnRefused() override;

    std::string mission;  // Empty in a record saved before the game kept it.
};

// Reports the end of a battle against another player.
class PVPBattleResultRequest : public PendingRequest {
public:
    PVPBattleResultRequest();
    explicit PVPBattleResultRequest(const PVPBattleResult& result);

    bool HandleResponse(WebRequestResult result, HttpExchange& exchange) override;
    // The results screen that waits for the battle's points tells that it was not counted.
    void OnRefused() override;
};

struct TeamUpDescription;
struct TeamUpGiftResult;
enum class TeamUpGiftError;

// Lends heroes to an alliance member's request for team-ups. The heroes go on patrol in the record, saved with this
// request, before it goes, and it is sent again after a load: a kill once they are on patrol never leaves them lent to
// nobody. The server refuses a hero lent to that request already (`already_lent`), so a donation sent again after its
// answer was lost lends nothing twice. The donation window that sent it hears its first answer, the server's failures
// tried again first; any other answer frees the heroes that it did not lend, and one that lent none is told to the
// player wherever they are. A donation that no answer has settled within its attempts is given up, its heroes freed:
// it holds no price for the server to settle.
class TeamUpDonationRequest : public PendingRequest {
public:
    static constexpr char kSpentOn[] = "team_up_donation";

    TeamUpDonationRequest();
    TeamUpDonationRequest(std::string_view recipientGuid, std::string_view recipientName,
                          const std::vector<TeamUpDescription>& teamUps, std::vector<int64_t> heroes);

    bool HandleResponse(WebRequestResult result, HttpExchange& exchange) override;
    void OnRefused() override;
    void OnUnanswered() override;
    bool ShowsItsOwnWait() const override { return true; }

    std::string recipient;
    std::string recipientName;
    // The comic instances of the heroes lent.
    std::vector<int64_t> heroes;

private:
    void Settle(TeamUpGiftError error, const TeamUpGiftResult& result);
};

// Tells the server that the player's record holds the team-ups of these gifts, so that it sends them no more. Until it
// is answered, the gifts that it names are not taken again.
class TeamUpGiftsReceivedRequest : public PendingRequest {
public:
    TeamUpGiftsReceivedRequest();
    explicit TeamUpGiftsReceivedRequest(const std::vector<std::string>& giftGuids);

    bool HandleResponse(WebRequestResult result, HttpExchange& exchange) override;
    bool Names(std::string_view giftGuid) const;
};

}  // namespace tsr
