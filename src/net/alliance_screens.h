#pragma once

#include <string>
#include <vector>

#include "alliance/alliance.h"
#include "alliance/chat/alliance_chat_view.h"
#include "app/common/client_util.h"
#include "net/replies/alliance_replies.h"
#include "net/replies/team_up_records.h"

namespace tsr {

struct LeaderboardPlayersResult;

// What the alliance screen hears of the server's replies. The screen hands itself to
// `GameClient::SetAllianceView` while it is open and takes itself back when it closes; with none, nobody is told.
class IAllianceView {
public:
    virtual void AllianceMembershipChanged() = 0;
    virtual void OnSearchForAllianceCallback(const std::vector<ClientUtil::MinimalAlliance>& alliances) = 0;
    virtual void OnRequestAllianceTeamUps(TeamUpRequestError error) = 0;
    virtual void OnJoinAllianceCallback(AllianceJoinResultType result, const Alliance& alliance) = 0;
    virtual void OnPlayerApproveCallback(AllianceApproveResultType result, const Alliance& alliance) = 0;
    virtual void OnViewAllianceCallback(const Alliance& alliance) = 0;
    // `playerAlliance` when it was the player's own alliance that could not be fetched.
    virtual void OnViewAllianceFailedCallback(bool playerAlliance) = 0;
    // The alliance asked for is no more: its last member left it.
    virtual void OnViewedAllianceGone(const std::string& /*guid*/) { OnViewAllianceFailedCallback(false); }
    virtual void OnAllianceChanged(const std::string& newGuid, const std::string& previousGuid) = 0;
    virtual void OnKickedFromAlliance(const std::string& previousGuid) = 0;
    virtual void OnAllianceRoleChanged(AllianceRole role) = 0;
    virtual void OnChangeAllianceTypeCallback(AllianceChangeTypeResultType result) = 0;
    virtual void OnChangeAlliancePurchaseTypeCallback(AllianceChangePurchaseTypeResultType result) = 0;
    virtual void OnLeaveAllianceCallback(AllianceLeaveResultType result) = 0;
    // `priceGivenBack` when the founding was refused and its price has come back.
    virtual void OnCreateAllianceCallback(AllianceCreateResultType result, const std::string& guid,
                                          const std::string& name, bool priceGivenBack) = 0;
    // The server's answer to enlarging an alliance: `ok` with the size that it now allows; a refusal gave the price
    // back. `answered` is false while no answer has come, told once: the request waits, with its price, and is sent
    // again until the server answers. An enlargement sent again, after a start or within the session, is answered so
    // too.
    virtual void OnUpgradeAllianceCallback(bool ok, const std::string& allianceGuid, int maxSize, bool answered) = 0;
    // A founding or an enlargement that waited has been answered: a notice that says it waits goes. Its refusal is told
    // to the player wherever they are, not by the window.
    virtual void OnWaitingSpendAnswered() = 0;
    // The alliance war's blessing choices, or the alliance's choice among them, have changed in the events manager.
    virtual void OnRecievedAvADataCallback() = 0;

protected:
    ~IAllianceView() = default;
};

// The window of an alliance's scores on one event, while it is open.
class IAllianceMemberScoresView {
public:
    // With `ok` false the result is empty, or holds what was read before the failure.
    virtual void OnGetLeaderboardResults(bool ok, const LeaderboardPlayersResult& result) = 0;

protected:
    ~IAllianceMemberScoresView() = default;
};

// The team-up donation window, while it is open.
class ITeamUpDonateView {
public:
    virtual void OnTeamUpGiftResult(TeamUpGiftError error, const TeamUpGiftResult& result) = 0;

protected:
    ~ITeamUpDonateView() = default;
};

}  // namespace tsr
