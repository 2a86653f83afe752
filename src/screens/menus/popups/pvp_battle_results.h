/*
 * Splits the battle results popup into logic and widgets. UIPVPBattleResults keeps the event's
 * guid and the shield's state and decides what is shown. PVPBattleResultsFrontEnd derives from it,
 * holds the widgets, and receives the rows, the total and the shield button's state from it.
 * Clicks come in through the front end and may go back to the base, as OnBuyShieldClicked does.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/generic_window.h"
#include "engine/time/date_time.h"

namespace tsr::engine {
class Label;
}  // namespace tsr::engine

namespace tsr {

// Declared ahead because the base class below names it as a template argument before it is
// defined.
class PVPBattleResultsFrontEnd;
class SimpleAnimator;
class TSRButton;
enum class AllianceRole;

// The attacks on the player's defence team in one versus event while the player was away: up to five rows with the
// attacker, the outcome and the rating change, the total, and the way to a shield when none is up.
class UIPVPBattleResults : public GenericWindow<PVPBattleResultsFrontEnd, UIPVPBattleResults> {
public:
    void OnLoad() override;

    void InitShieldData();
    void UpdateShieldDisplay();
    void ShowShieldPurchaseButton();
    void ShowShieldPurchaseScreen();

    const std::string& LeaderboardGuid() const { return leaderboardGuid; }
    bool ShieldActive() const { return shieldActive; }

protected:
    void Update() override;

private:
    TSR_REFLECTED(UIPVPBattleResults);

    // Set from the first result on load, and empty when there were no results; the shield lookups
    // then find no leaderboard.
    std::string leaderboardGuid;
    bool shieldActive = false;
    // Compared with the server's current time; it holds a default DateTime when the event's
    // leaderboard is not found.
    DateTime shieldExpirationTime;
    std::string cachedShieldExpirationTimeString;
};

// The results popup's view.
class PVPBattleResultsFrontEnd : public UIPVPBattleResults {
public:
    static constexpr int kcMaxResults = 5;

    // One result row.
    struct BatleResultData {
        Ref<SimpleAnimator> animator;
        Ref<TSRButton> btnRemotePlayerDataButtons;
        Ref<engine::Label> playerDetailsPlayerNameTxtLabel;
        Ref<SimpleAnimator> playerDetails;
        Ref<SceneObject> playerDetailsAllianceNameTxt;
        Ref<engine::Label> playerDetailsAllianceNameTxtLabel;
        Ref<engine::Label> attackRatingLabel;
        Ref<SceneObject> numberOfTries;
        Ref<engine::Label> changeRatingLabel;
        Ref<SimpleAnimator> iconRating;
        Ref<SimpleAnimator> iconRatingChange;
        Ref<SceneObject> shieldIcon;
    };

    void OnLoad() override;
    void OnBindingDown(std::string_view bindingName) override;

    void SetBattleResultInfo(int index, std::string_view leaderboardName, std::string_view leaderboardTypeKey,
                             std::string_view attackerName, std::string_view attackerGuid, int attackerRating,
                             bool opponentWon, int ratingChange, bool shielded, std::string_view allianceGuid,
                             std::string_view allianceName, AllianceRole allianceRole);
    void SetTotalRatingChange(int ratingChange, int winCount, bool showWins, std::string_view leaderboardName,
                              std::string_view leaderboardTypeKey);
    // Not virtual: it hides the base's method of the same name, which reaches this one through
    // View().
    void ShowShieldPurchaseButton();
    void HideShieldDisplay();
    void DoneClicked();
    void OnBuyShieldClicked() { ShowShieldPurchaseScreen(); }
    void OnRemotePlayerClicked(int row);

    // Indexed by row and grown together with attackerNameGuids, so a clicked row finds both name
    // and guid.
    std::vector<std::string> attackerNameStrs;
    std::vector<std::string> attackerNameGuids;

protected:
    void OnCreate() override;

private:
    TSR_REFLECTED(PVPBattleResultsFrontEnd);

    void AddClipEvents();
    void OnAnimOutComplete();

    Ref<TSRButton> btnDone;
    Ref<TSRButton> btnBuyShield;
    Ref<engine::Label> body;
    // Starts with kcMaxResults rows, the limit that SetBattleResultInfo checks an index against
    // before using it here.
    std::vector<BatleResultData> notification = std::vector<BatleResultData>(kcMaxResults);
    Ref<SceneObject> topRatingTrunc;
    Ref<SimpleAnimator> top;
    Ref<engine::Label> topRatingSummaryChangeRatingLabel;
    Ref<engine::Label> topSubheadSubHeadingTitle;
    Ref<engine::Label> topWinCountWinCount;
    Ref<SimpleAnimator> topRatingSummaryIcon;
    // Set by the first press on Done and reset on each load.
    bool closing = false;
};

}  // namespace tsr
