/*
 * Fills and runs a popup that tells the player how a batch of remote battles in one event changed
 * their rating. UIPVPBattleResults takes the results from the current player, adds them up and
 * pushes them through View() into PVPBattleResultsFrontEnd, which owns the widgets. Loading starts
 * in the front end, which hides its rows before it calls the base's OnLoad to fill them. After
 * that Update watches for the end of the shield, and closing goes through the closing clip to the
 * "Done" transition.
 */
#include "screens/menus/popups/pvp_battle_results.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/ui/input/binding_handlers.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "assets/audio/audio_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/alliance_role.h"
#include "content/records/pvp_remote_battle_result.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"
#include "missions/events_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"

namespace tsr {

TSR_TYPE(PVPBattleResultsFrontEnd::BatleResultData) {
    TSR_FIELDS(animator, btnRemotePlayerDataButtons, playerDetailsPlayerNameTxtLabel, playerDetails,
               playerDetailsAllianceNameTxt, playerDetailsAllianceNameTxtLabel, attackRatingLabel, numberOfTries,
               changeRatingLabel, iconRating, iconRatingChange, shieldIcon);
}

TSR_TYPE(UIPVPBattleResults, Window) {}

TSR_TYPE(PVPBattleResultsFrontEnd, UIPVPBattleResults) {
    TSR_FIELDS(btnDone, btnBuyShield, body, notification, topRatingTrunc, topRatingSummaryChangeRatingLabel,
               topSubheadSubHeadingTitle, topWinCountWinCount, topRatingSummaryIcon);
    TSR_FIELD(top).Clips("AnimIn AnimOut");
    TSR_METHOD(DoneClicked);
    TSR_METHOD(OnBuyShieldClicked);
}

namespace {

// Gives null for an empty guid, when there is no EventsManager, or when the leaderboard found is
// not valid, so a caller needs only one null check.
std::shared_ptr<Leaderboard> FindLeaderboard(std::string_view guid) {
    const EventsManager* events = EventsManager::GetInstance();
    std::shared_ptr<Leaderboard> leaderboard =
        events && !guid.empty() ? events->GetLeaderboardInfo(guid, false) : nullptr;
    return leaderboard && leaderboard->IsValid() ? leaderboard : nullptr;
}

void PlayResultsSound(UIAudioData::SpecialType type) {
    if (AudioManager* audio = AudioManager::Inst()) {
        audio->PlayUISound(type);
    }
}

}  // namespace

// --- The logic ---

void UIPVPBattleResults::OnLoad() {
    Window::OnLoad();
    leaderboardGuid.clear();
    // The results are taken to be of one event: the first gives the guid, name and type that serve
    // the whole batch, and with no results these stay empty.
    const std::vector<PVPRemoteBattleResult> results = CurrentPlayer().GetAndRemovePVPBattleResultsForOneEvent();
    std::string leaderboardName;
    std::string typeKey;
    int sum = 0;
    int wins = 0;
    for (int n = 0; n < Count(results); ++n) {
        const PVPRemoteBattleResult& result = results[n];
        if (n == 0) {
            leaderboardGuid = result.leaderboardGuid;
            leaderboardName = result.leaderboardName;
            typeKey = result.leaderboardType;
        }
        // A lost battle under a shield leaves the total alone; any other adds its signed change. A
        // win of 12, an unshielded loss of -8 and a shielded loss of -10 give 12 - 8 = 4, with one
        // win.
        if (result.opponentWon) {
            if (!result.shielded) {
                sum += result.playerRatingChange;
            }
        } else {
            sum += result.playerRatingChange;
            ++wins;
        }
        // Called for each result, also past the rows the view has, so the total covers battles
        // that have no row.
        View().SetBattleResultInfo(n, leaderboardName, typeKey, result.opponentName, result.opponentGuid,
                                   result.opponentRating, result.opponentWon, result.playerRatingChange,
                                   result.shielded, result.opponentAllianceGuid, result.opponentAllianceName,
                                   result.opponentAllianceRole);
    }
    const std::shared_ptr<Leaderboard> leaderboard = FindLeaderboard(leaderboardGuid);
    const bool showWins = leaderboard && leaderboard->GetUsesWinOrMixedWinProgression();
    View().SetTotalRatingChange(sum, wins, showWins, leaderboardName, typeKey);
    // Needs leaderboardGuid from the loop above; with no results it is empty, no leaderboard is
    // found and the shield button stays hidden.
    InitShieldData();
}

// Starts from a hidden button and no shield, so the early return leaves nothing over from an
// earlier load. The button is offered only when no shield stands and the leaderboard is a pvp one
// with shield offers to sell.
void UIPVPBattleResults::InitShieldData() {
    View().HideShieldDisplay();
    shieldActive = false;
    shieldExpirationTime = DateTime();
    const std::shared_ptr<Leaderboard> leaderboard = FindLeaderboard(leaderboardGuid);
    if (!leaderboard) {
        return;
    }
    shieldExpirationTime = CurrentPlayer().GetShieldExpirationTime(leaderboardGuid);
    shieldActive = shieldExpirationTime > GameClient::GetCurrentServerTime();
    if (!shieldActive && leaderboard->isPvp && !leaderboard->shieldOffers.empty()) {
        ShowShieldPurchaseButton();
    }
}

void UIPVPBattleResults::Update() {
    UpdateShieldDisplay();
}

void UIPVPBattleResults::UpdateShieldDisplay() {
    // Acts once, when a shield that stood on loading runs out while the popup is open: clearing
    // shieldActive keeps later updates from coming here again.
    if (shieldActive && shieldExpirationTime <= GameClient::GetCurrentServerTime()) {
        cachedShieldExpirationTimeString.clear();
        shieldActive = false;
        ShowShieldPurchaseButton();
    }
}

void UIPVPBattleResults::ShowShieldPurchaseButton() {
    View().ShowShieldPurchaseButton();
}

void UIPVPBattleResults::ShowShieldPurchaseScreen() {
    // The shield screen reads this guid in its OnLoad, so it must be set before the transition is
    // triggered.
    GameStateData::GetInstance()->UIShieldPurchaseLeaderboardGuid = leaderboardGuid;
    UIManager::TriggerTransition("ShieldPurchase");
}

// --- The view ---

void PVPBattleResultsFrontEnd::OnCreate() {
    UIPVPBattleResults::OnCreate();
    btnDone->AddListener(Action(this, &PVPBattleResultsFrontEnd::DoneClicked));
    btnBuyShield->AddListener(Action(this, &PVPBattleResultsFrontEnd::OnBuyShieldClicked));
    for (int row = 0; row < Count(notification); ++row) {
        notification[row].btnRemotePlayerDataButtons->AddListener(
            TSRButtonActionData<int>({this, &PVPBattleResultsFrontEnd::OnRemotePlayerClicked}, row));
    }
}

// Only the closing clip has an event: the opening clip's would do nothing, so none is registered for it.
void PVPBattleResultsFrontEnd::AddClipEvents() {
    const SimpleAnimator::EventCallback out{this, &PVPBattleResultsFrontEnd::OnAnimOutComplete};
    // Runs on every load, so the old listener goes first; otherwise a reopened popup would hold
    // two and trigger "Done" twice.
    top->RemoveEventListener("AnimOut", out);
    top->AddAnimationEvent("AnimOut", out, 0.9f);
}

void PVPBattleResultsFrontEnd::OnLoad() {
    closing = false;
    AddClipEvents();
    // Rows, the truncation mark and the shield button are hidden before the base's OnLoad, which
    // turns on those it needs; hiding them afterwards would wipe out the filled rows.
    for (BatleResultData& row : notification) {
        row.animator->Object().SetActive(false);
    }
    topRatingTrunc->SetActive(false);
    btnBuyShield->Object().SetActive(false);
    body->SetText("");
    UIPVPBattleResults::OnLoad();
    PlayResultsSound(UIAudioData::SpecialType::Open);
    top->GotoAndPlayByLabel("AnimIn");
}

void PVPBattleResultsFrontEnd::OnBindingDown(std::string_view bindingName) {
    if (bindingName == KelmConstants::InputBinding::kAction || bindingName == KelmConstants::InputBinding::kCancel) {
        PlayResultsSound(UIAudioData::SpecialType::Back);
        DoneClicked();
    }
}

void PVPBattleResultsFrontEnd::SetBattleResultInfo(int index, std::string_view /*leaderboardName*/,
                                                   std::string_view leaderboardTypeKey, std::string_view attackerName,
                                                   std::string_view attackerGuid, int attackerRating, bool opponentWon,
                                                   int ratingChange, bool shielded, std::string_view /*allianceGuid*/,
                                                   std::string_view allianceName, AllianceRole /*allianceRole*/) {
    // Indexes 0 to 4 have a row. The sixth result, index 5, and those after it only turn on the
    // truncation mark.
    if (index >= kcMaxResults) {
        topRatingTrunc->SetActive(true);
        return;
    }
    BatleResultData& row = notification[index];
    row.animator->Object().SetActive(true);
    row.playerDetailsPlayerNameTxtLabel->SetText(attackerName);
    const bool inAlliance = !allianceName.empty();
    row.playerDetails->GotoAndStopByLabel(inAlliance ? "PlayerAlliance" : "PlayerOnly");
    row.playerDetailsAllianceNameTxt->SetActive(inAlliance);
    if (inAlliance) {
        row.playerDetailsAllianceNameTxtLabel->SetText(allianceName);
    }
    row.attackRatingLabel->SetText(LocalizationManager::FormatNumber(attackerRating));
    row.numberOfTries->SetActive(false);
    // The two lists grow together, so that one row index is valid in both.
    if (index >= Count(attackerNameStrs)) {
        attackerNameStrs.resize(index + 1);
        attackerNameGuids.resize(index + 1);
    }
    attackerNameStrs[index] = attackerName;
    attackerNameGuids[index] = attackerGuid;
    // The sign comes from the outcome, not from the number: a change of -8 on a loss becomes 8
    // here and "-8" in the label.
    const std::string amount = LocalizationManager::FormatNumber(std::abs(ratingChange));
    if (!opponentWon) {
        row.changeRatingLabel->SetText("+" + amount);
    } else if (!shielded) {
        row.changeRatingLabel->SetText("-" + amount);
    } else {
        row.changeRatingLabel->SetText(
            LocalizationManager::LocalizeAndReplace("UI_PVPBattleResult_ShieldedNumberFormat", "${Amount}", amount));
    }
    row.animator->GotoAndStopByLabel(!opponentWon ? "win" : shielded ? "shielded" : "lose");
    row.iconRating->GotoAndStopByLabel(leaderboardTypeKey);
    row.iconRatingChange->GotoAndStopByLabel(leaderboardTypeKey);
    row.shieldIcon->SetActive(shielded);
}

void PVPBattleResultsFrontEnd::SetTotalRatingChange(int ratingChange, int winCount, bool showWins,
                                                    std::string_view leaderboardName,
                                                    std::string_view leaderboardTypeKey) {
    // Only the plus is added by hand, and zero counts as a gain: 4 gives "+4" and 0 gives "+0".
    topRatingSummaryChangeRatingLabel->SetText(ratingChange >= 0 ? "+" + LocalizationManager::FormatNumber(ratingChange)
                                                                 : LocalizationManager::FormatNumber(ratingChange));
    topRatingSummaryIcon->GotoAndStopByLabel(leaderboardTypeKey);
    // The event's name comes from the server: shown as it is, in a bold style, and never read as markup.
    topSubheadSubHeadingTitle->SetText(LocalizationManager::Localize(leaderboardName));
    const bool wins = showWins && winCount > 0;
    topWinCountWinCount->Object().SetActive(wins);
    if (wins) {
        topWinCountWinCount->SetText("+" + LocalizationManager::FormatNumber(winCount));
    }
}

void PVPBattleResultsFrontEnd::ShowShieldPurchaseButton() {
    btnBuyShield->Object().SetActive(true);
}

void PVPBattleResultsFrontEnd::HideShieldDisplay() {
    btnBuyShield->Object().SetActive(false);
}

// A second press while the popup goes out is ignored: restarting the closing clip would only hold the popup longer.
void PVPBattleResultsFrontEnd::DoneClicked() {
    if (closing) {
        return;
    }
    closing = true;
    // The transition waits for OnAnimOutComplete, which the event on this clip calls; without that
    // event the popup would stay open.
    top->GotoAndPlayByLabel("AnimOut");
}

void PVPBattleResultsFrontEnd::OnAnimOutComplete() {
    UIManager::TriggerTransition("Done");
}

void PVPBattleResultsFrontEnd::OnRemotePlayerClicked(int row) {
    // A row that never received an attacker has no entry, and the press does nothing.
    if (row < Count(attackerNameGuids)) {
        UIMovieHelpers::ShowRemotePlayerData(attackerNameGuids[row], attackerNameStrs[row]);
    }
}

}  // namespace tsr
