// The alliance screen's search, joining and founding, and the running of an alliance: its details, members, kind,
// upgrades and leaving, with the prices of founding and enlarging it.

#include "screens/alliance/ui_alliance_view.h"

#include <algorithm>

#include "alliance/chat/chat.h"
#include "alliance/chat/chat_message.h"
#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "comics/economy_records.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/confirmation_type.h"
#include "content/records/currency_type.h"
#include "content/records/earned_from_data.h"
#include "content/records/kelm_feature.h"
#include "content/records/purchaseable_items.h"
#include "content/records/ui_names.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/text/strings.h"
#include "engine/text/utf16.h"
#include "missions/events_manager.h"
#include "missions/team_up_manager.h"
#include "net/game_client.h"
#include "net/pending_request.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/alliance/alliance_list_items.h"
#include "screens/alliance/alliance_view.h"
#include "screens/alliance/ui_alliance_view_detail.h"

namespace tsr {

using namespace tsr::detail;

namespace {

// One label serves the top-up and the spend, and it is the request type's own, so the three can't
// drift apart.
constexpr const char* kUpgradeSource = AllianceUpgradeRequest::kSpentOn;
constexpr long long kSecondsPerDay = 86'400;

}  // namespace

// Sends nothing itself: it stores the search and raises pendingSearch, since a search has to wait
// for its rate limit. The overlay goes up at once, so the wait shows.
void UIAllianceView::SearchForAlliance(std::string_view text, bool excludeFull, bool excludePrivate) {
    const std::string trimmed = Bounded(engine::Trim(text), Settings().GetAllianceMaxNameLength());
    const int minimum = Settings().GetAllianceSearchStringMinLength();
    // An empty text passes, because it asks for a random search. With a minimum of 3, "ab" stops
    // here and "" goes on. The length counts UTF-16 units, so a character outside the basic plane
    // counts as two. Stopping here leaves a search that already waits as it was.
    if (!trimmed.empty() && engine::Utf16Length(trimmed) < minimum) {
        View().SetSearchLengthErrorVisible(true);
        View().SetSearchText(trimmed);
        return;
    }
    ShowLoadingOverlay();
    // Overwrites a search that still waits, so the latest wins. The values follow the order in
    // which the struct declares its fields; swapping the neighbouring flags would still compile.
    allianceSearchParameters = {trimmed, excludeFull, excludePrivate, trimmed.empty()};
    pendingSearch = true;
    // This search has raised the overlay, so its answer has to lower it. A flag left over from an
    // unseen repeat would keep the overlay up.
    pendingSearchUnseen = false;
    View().SetSearchText(trimmed);
}

void UIAllianceView::TryViewAlliance(const std::string& guid) {
    if (guid.empty()) {
        return;
    }
    // The alliance already on show needs just its tab, without another request.
    if (guid == currentlyDisplayedAllianceGuid) {
        View().ShowTab(AllianceView::Tab::Details);
        return;
    }
    // The wish is stored first, because UpdateDisplayedAllianceInfo takes no guid.
    desiredDisplayedAllianceGuid = guid;
    UpdateDisplayedAllianceInfo(false);
}

void UIAllianceView::TryJoinAlliance(const std::string& guid) {
    // Set before either branch: the local refusal below calls the answer's handler straight away,
    // from inside this method.
    joiningAllianceGuid = guid;
    ShowLoadingOverlay();
    GameClient* client = Client();
    if (client && CurrentPlayer().IsFeatureUnlocked(KelmFeature::Alliance)) {
        client->TryJoinAlliance(guid);
    } else {
        // A refusal decided here takes the same path as the server's answer, so the overlay and
        // the message are handled in one place. A missing client ends here too, and is told as a
        // level too low.
        OnJoinAllianceCallback(AllianceJoinResultType::FailedLevelTooLow, Alliance());
    }
}

// The checks run from the name to the waiting requests, the balance and the client, and the price
// is taken after all of them have passed.
void UIAllianceView::TryCreateAlliance(std::string_view name, bool makePrivate) {
    const std::string trimmed = Bounded(engine::Trim(name), Settings().GetAllianceMaxNameLength());
    // The field shows the tidied name even when a check below turns it down, so the player sees
    // the text that was judged.
    View().SetCreateText(trimmed);
    if (trimmed.empty()) {
        DisplayError(Loc("UI_AllianceView_Error_Create_No_Name_Input_Title"),
                     Loc("UI_AllianceView_Error_Create_No_Name_Input_Body"));
        return;
    }
    // Too short a name shows the error on the card, while an empty one opened a popup above. Both
    // leave before money is looked at.
    if (engine::Utf16Length(trimmed) < Settings().GetAllianceMinNameLength()) {
        View().SetCreateLengthErrorVisible(true);
        return;
    }
    PlayerData& player = CurrentPlayer();
    // A founding that waits for the server's answer is paid already: a second would be paid again.
    for (const auto& [id, request] : player.GetRequestsToResend()) {
        // The cast gives null for requests of other kinds, which are passed over.
        if (std::dynamic_pointer_cast<AllianceCreateRequest>(request)) {
            DisplayError(Loc("UI_AllianceView_Error_Create_Title"),
                         Loc("UI_AllianceView_Error_Create_Unanswered_Body"));
            return;
        }
    }
    const int cost = Settings().GetAllianceCreationCostOrix();
    const int64_t balance = player.GetCurrency(CurrencyType::Orix);
    // With a cost of 500 and a balance of 350 the top-up is asked for 150. Unlike the enlargement,
    // no flag is set here to carry on afterwards, so the player has to press create again.
    if (balance < cost) {
        ShowPurchaseCurrencyPack({CurrencyType::Orix, cost - balance}, kCreateSource);
        return;
    }
    // Looked up before the spend, so that no price is taken when there is nobody to send the
    // request to.
    GameClient* client = Client();
    if (!client) {
        return;
    }
    ShowLoadingOverlay();
    // A founding that costs nothing skips the spend, and the request below then records a price of
    // 0, never a negative one.
    if (cost > 0) {
        player.SpendCurrency(CurrencyType::Orix, cost, {.spentOn = kCreateSource, .sendAnalytics = false});
    }
    Deref(GameStateData::GetInstance()).SetAllCurrencyUpdateValues(true);
    // The request gives the price back if the server refuses.
    client->TryCreateAlliance(trimmed, makePrivate ? AllianceType::Private : AllianceType::Public, std::max(cost, 0));
}

void UIAllianceView::ShowPurchaseCurrencyPack(const Currency& need, std::string_view source) {
    UIMovieHelpers::ShowPurchaseCurrencyPack(need, std::string(source), nullptr);
}

// --- Details and administration ---

void UIAllianceView::PopulateAllianceDetails(const Alliance& alliance, bool forceDetailsTab) {
    GameClient* client = Client();
    // Empty both without a client and without an alliance. The next line therefore asks for a
    // filled guid, or a blank alliance would count as the player's own.
    const std::string own = client ? client->GetCurrentAllianceGuid().value_or("") : "";
    const bool isOwn = !own.empty() && alliance.guid == own;
    // Counted by role and not by the length of the list, so an entry that is not yet a full member
    // takes up no place.
    const int fullMembers = static_cast<int>(std::count_if(
        alliance.members.begin(), alliance.members.end(),
        [](const AllianceMember& member) { return AllianceRoleUtil::IsRoleFullAllianceMember(member.role); }));
    // With room for 50, an alliance of 49 full members can be joined and one of 50 cannot. A
    // player who already has an alliance can join neither.
    const bool joinable = own.empty() && fullMembers < alliance.maxSize;
    const AllianceRole role = client ? client->GetCurrentAllianceRole() : AllianceRole::Applicant;
    // The role belongs to the player's own alliance, so it gives no rights while another one is on
    // show.
    const bool viewerIsAdmin = isOwn && AllianceRoleUtil::IsAdminRole(role);
    AllianceView& view = View();
    // A redraw of the player's own alliance leaves them on the tab they are reading, unless the
    // caller forces the details.
    if (!isOwn || forceDetailsTab) {
        view.ShowTab(AllianceView::Tab::Details);
    }
    view.SetDetailInfo(alliance.guid, alliance.name, fullMembers, alliance.maxSize, isOwn, RoleName(role), joinable,
                       TypeName(alliance.type), PurchaseTypeName(alliance.purchaseType));
    // The rows are built from nothing on each call, so a redraw does not double them.
    view.ClearDetailsEntries();
    const PlayerData* player = CurrentPlayerOrNull();
    const std::string self = player ? player->GetPublicGUID() : "";
    const auto addRows = [&](const std::vector<AllianceMember>& entries) {
        for (const AllianceMember& member : entries) {
            const bool fullMember = AllianceRoleUtil::IsRoleFullAllianceMember(member.role);
            const bool isSelf = !self.empty() && member.guid == self;
            // An admin sees every entry. Others see the full members and themselves, so an
            // applicant still finds their own row but not those of other applicants.
            if (!viewerIsAdmin && !fullMember && !isSelf) {
                continue;
            }
            // Only the plain Member role gets a last-played text; for other roles it stays empty.
            const std::string lastPlayed =
                member.role == AllianceRole::Member ? WorldTimeToAgeString(member.lastPlayedAt) : "";
            // The last flag is true just for a row that is not yet a full member's, seen by an
            // admin of this alliance: the rows that can be approved or declined.
            view.AddDetailsEntry(member.name, member.guid, lastPlayed, RoleName(member.role), isSelf, !fullMember,
                                 viewerIsAdmin && !fullMember);
        }
    };
    addRows(alliance.members);
    addRows(alliance.applicants);
    // More than a lookup: for an alliance below the upgrade table this call goes on to request an
    // enlargement, so drawing the details can send a request.
    if (isOwn) {
        UpdateNextUpgradeInfo(alliance.maxSize);
    }
}

std::string UIAllianceView::WorldTimeToAgeString(DateTime time) const {
    // Measured against the server's clock, so a wrong clock on the device does not shift the ages.
    const long long age = GameClient::GetCurrentServerTime().ToUnixSeconds() - time.ToUnixSeconds();
    // A time slightly in the future gives a negative age and also reads as recent. This text
    // returns here because it does not go into the common sentence at the end.
    if (age < kSecondsPerDay) {
        return Loc("LastPlayed_RecentPlayer");
    }
    std::string amount;
    if (age < 2 * kSecondsPerDay) {
        amount = Loc("LastPlayed_OneDay");
    } else if (age < 30 * kSecondsPerDay) {
        // Whole days, rounded down: 3 days and 5 hours are 277,200 seconds, which divided by
        // 86,400 gives 3.
        amount = LocalizationManager::LocalizeAndReplace("LastPlayed_ManyDays", "${Amount}",
                                                         std::to_string(age / kSecondsPerDay));
    } else if (age < 60 * kSecondsPerDay) {
        amount = Loc("LastPlayed_OneMonth");
    } else {
        // A month counts as 30 days, so 75 days read as 2 months. The branches above take all
        // below 60 days, so the amount here is at least 2.
        amount = LocalizationManager::LocalizeAndReplace("LastPlayed_ManyMonths", "${Amount}",
                                                         std::to_string(age / (30 * kSecondsPerDay)));
    }
    return LocalizationManager::LocalizeAndReplace("LastPlayed_Format", "${Amount}", amount);
}

void UIAllianceView::TryApproveAllianceMember(const std::string& guid) {
    // The overlay goes up only when there is a client to send the request, since otherwise no
    // answer would come to lower it.
    if (GameClient* client = Client()) {
        ShowLoadingOverlay();
        client->TryApproveAllianceMember(client->GetCurrentAllianceGuid().value_or(""), guid, true);
    }
}

void UIAllianceView::TryDeclineAllianceMember(const std::string& guid) {
    if (GameClient* client = Client()) {
        ShowLoadingOverlay();
        // Declining is the same request as approving, with the last argument false.
        client->TryApproveAllianceMember(client->GetCurrentAllianceGuid().value_or(""), guid, false);
    }
}

void UIAllianceView::TryToggleAllianceType() {
    GameClient* client = Client();
    if (!client) {
        return;
    }
    ShowLoadingOverlay();
    // The wanted type is worked out at the press, from the alliance as the client holds it. A
    // second press before the change has gone through therefore asks for the same type again and
    // does not flip it back.
    pendingAllianceChangeType =
        client->GetCurrentAlliance().type == AllianceType::Public ? AllianceType::Private : AllianceType::Public;
    pendingChangeType = true;
    // Kept with the request because the player may change alliance while it waits, and it must not
    // reach the new one.
    pendingChangeTypeAllianceGuid = client->GetCurrentAllianceGuid().value_or("");
}

void UIAllianceView::TryToggleAlliancePurchaseType() {
    GameClient* client = Client();
    if (!client) {
        return;
    }
    ShowLoadingOverlay();
    // Works like the type above but with its own flag and guid, so both changes can wait at the
    // same time.
    pendingAllianceChangePurchaseType =
        client->GetCurrentAlliance().purchaseType == AlliancePurchaseType::PurchasesPublic
            ? AlliancePurchaseType::PurchasesPrivate
            : AlliancePurchaseType::PurchasesPublic;
    pendingChangePurchaseType = true;
    pendingChangePurchaseTypeAllianceGuid = client->GetCurrentAllianceGuid().value_or("");
}

// Finds the level after the current size. With sizes 30, 40 and 50, an alliance of 30 gets the
// level of 40, one of 35 is owed the level of 40 for nothing, and one of 50 gets the last level.
// The walk relies on the table rising in size.
void UIAllianceView::UpdateNextUpgradeInfo(int currentMaxSize) {
    const std::vector<AllianceUpgradeLevelInfo>& levels = Settings().GetAllianceUpgrades();
    const auto asClient = [](const AllianceUpgradeLevelInfo& level) {
        return ClientUtil::AllianceUpgradeLevelInfo{level.upgradeCost, level.costsHP, level.maxAllianceSize};
    };
    // Also guards front() and back() below, which are undefined on an empty vector.
    if (levels.empty()) {
        nextUpgrade = {};
        return;
    }
    const GameClient* client = GameClient::GetInstance();
    if (!client || !client->IsPlayerInAlliance()) {
        nextUpgrade = asClient(levels.front());
        return;
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        // The second test keeps i + 1 inside the table. At the last level the loop runs out and
        // the line after it decides.
        if (levels[i].maxAllianceSize == currentMaxSize && i + 1 < levels.size()) {
            nextUpgrade = asClient(levels[i + 1]);
            return;
        }
        // In a rising table the first larger level is the nearest one, so no step is skipped.
        if (levels[i].maxAllianceSize > currentMaxSize) {
            // The alliance is below the table: it is owed this level at no price.
            nextUpgrade = asClient(levels[i]);
            // Set before the call, because UpgradeAlliance reads nextUpgrade and takes no
            // arguments. A price of 0 makes it skip the spend. Redraws can come by here again, and
            // upgradeInFlight stops a second request while the first is out.
            nextUpgrade.upgradeCost = 0;
            UpgradeAlliance();
            return;
        }
    }
    // Reached when no level is larger than the alliance, so the size named here does not exceed
    // the current one.
    nextUpgrade = asClient(levels.back());
}

void UIAllianceView::TryUpgradeAlliance() {
    const CurrencyType currency = nextUpgrade.costsHP ? CurrencyType::HeroPoints : CurrencyType::Orix;
    const int64_t balance = CurrentPlayer().GetCurrency(currency);
    if (balance >= nextUpgrade.upgradeCost) {
        ConfirmUpgrade();
        return;
    }
    // Asks for the shortfall alone: a price of 1,000 against a balance of 400 asks for 600.
    ShowPurchaseCurrencyPack({currency, nextUpgrade.upgradeCost - balance}, kUpgradeSource);
    // StepUpgradeFlow takes over from here once the top-up has ended.
    waitingOnCurrencyPurchaseForUpgrade = true;
}

void UIAllianceView::ConfirmUpgrade() {
    SerializableDictionary<CurrencyType, int64_t> cost;
    cost.Add(nextUpgrade.costsHP ? CurrencyType::HeroPoints : CurrencyType::Orix, nextUpgrade.upgradeCost);
    // The popup has no delegate. Its answer arrives in GameStateData, where StepUpgradeFlow looks
    // for it while the flag below is set.
    UIMovieHelpers::ShowConfirmationPopupNoDelegate(ConfirmationType::UpgradeAlliance, cost,
                                                    nextUpgrade.maxAllianceSize, {});
    waitingForUpgradeConfirmation = true;
}

// Has to be called again and again while the screen is open, since it polls shared state for the
// end of the top-up and for the popup's answer.
void UIAllianceView::StepUpgradeFlow() {
    GameStateData& state = Deref(GameStateData::GetInstance());
    if (waitingOnCurrencyPurchaseForUpgrade && state.currencyPurchaseOneItemCurrencyNeeded.IsEmpty()) {
        waitingOnCurrencyPurchaseForUpgrade = false;
        const CurrencyType currency = nextUpgrade.costsHP ? CurrencyType::HeroPoints : CurrencyType::Orix;
        // The needed currency being cleared does not prove a purchase, so the balance is read
        // again. If it still falls short, the enlargement ends here without a word.
        if (CurrentPlayer().GetCurrency(currency) >= nextUpgrade.upgradeCost) {
            ConfirmUpgrade();
        }
    }
    if (waitingForUpgradeConfirmation && state.confirmationPopupConfirmed.has_value()) {
        const bool confirmed = *state.confirmationPopupConfirmed;
        // The answer is copied and then cleared, so that it is not taken for the answer to a later
        // popup.
        state.confirmationPopupConfirmed.reset();
        waitingForUpgradeConfirmation = false;
        if (confirmed) {
            UpgradeAlliance();
        }
    }
}

void UIAllianceView::UpgradeAlliance() {
    GameClient* client = Client();
    const std::string own = client ? client->GetCurrentAllianceGuid().value_or("") : "";
    // One enlargement at a time: a second call before the answer would pay twice.
    if (own.empty() || upgradeInFlight) {
        return;
    }
    // An enlargement that waits for the server's answer is not bought again, nor any other meanwhile: it may be the
    // same step.
    if (client->WaitingAllianceUpgrade(own) > 0) {
        Refresh();
        return;
    }
    ShowLoadingOverlay();
    PlayerData& player = CurrentPlayer();
    const CurrencyType currency = nextUpgrade.costsHP ? CurrencyType::HeroPoints : CurrencyType::Orix;
    if (nextUpgrade.upgradeCost > 0) {
        // The balance may have dropped since the player confirmed. Nothing is sent then, so the
        // overlay is lowered here and not by an answer.
        if (!player.SpendCurrency(currency, nextUpgrade.upgradeCost,
                                  {.spentOn = kUpgradeSource, .sendAnalytics = false})) {
            HideLoadingOverlay();
            return;
        }
        Deref(GameStateData::GetInstance()).SetAllCurrencyUpdateValues(true);
    }
    // Both are stored before the request goes out, so that the callback can recognise its answer
    // however soon it comes.
    upgradeInFlight = nextUpgrade;
    upgradeAllianceGuid = own;
    // The request gives the price back if the server refuses.
    client->TryUpgradeAlliance(own, nextUpgrade.maxAllianceSize, std::max(nextUpgrade.upgradeCost, 0),
                               nextUpgrade.costsHP);
}

void UIAllianceView::OnUpgradeAllianceCallback(bool ok, const std::string& allianceGuid, int maxSize, bool answered) {
    // The guid is compared as well, so an answer about another alliance does not end the
    // enlargement sent from here.
    const bool sentHere = upgradeInFlight && allianceGuid == upgradeAllianceGuid;
    // Another answer is an enlargement's that waited in the record, which it leaves only once answered.
    const GameClient* client = Client();
    if (!sentHere && (!client || client->WaitingAllianceUpgrade(allianceGuid) == 0)) {
        return;
    }
    std::optional<ClientUtil::AllianceUpgradeLevelInfo> upgrade;
    if (sentHere) {
        // Takes the upgrade out, so a new one can start, and keeps a copy to compare with the
        // reply. If the reply was no answer, the request waiting in the record still blocks a
        // second purchase.
        upgrade = std::exchange(upgradeInFlight, std::nullopt);
        // Lowered only for an enlargement sent from this screen, which is the one that raised it.
        HideLoadingOverlay();
    }
    if (!answered) {
        // Told once, for the enlargement bought here; the admin options say that it waits, and it is sent again.
        if (sentHere) {
            DisplayError(Loc("UI_AllianceView_Waiting_Title"), Loc("UI_AllianceView_Error_Upgrade_Unanswered_Body"));
            RedrawOwnAlliance();
        }
        return;
    }
    // An enlargement that waited (sent again within the session, or after a start) is answered here too; its refusal
    // is told to the player wherever they are.
    if (!ok && !sentHere) {
        RedrawOwnAlliance();
        return;
    }
    // A success with too small a size counts as a failure: asking for 50 and getting 40 shows the
    // error. For an enlargement not sent from here there is no asked size to compare.
    if (!ok || (upgrade && maxSize < upgrade->maxAllianceSize)) {
        DisplayError(Loc("UI_AllianceView_Error_Upgrade_Title"), Loc("UI_AllianceView_Error_Upgrade_Body"));
        // The size that the server holds, which another admin's enlargement may have reached.
        RedrawOwnAlliance();
        return;
    }
    if (sentHere) {
        // The player who bought it is taken to their alliance. Otherwise the alliance is redrawn
        // if it is on show, and someone reading about another one is left there.
        ShowMyAlliance();
    } else {
        RedrawOwnAlliance();
    }
}

void UIAllianceView::TryLeaveAlliance() {
    // Only opens the question; the request to leave is sent by ConfirmLeave.
    UIManager::TriggerTransition(UITrigger::kAllianceViewConfirmLeave);
}

void UIAllianceView::ConfirmLeave() {
    GameClient* client = Client();
    if (!client) {
        return;
    }
    ShowLoadingOverlay();
    client->TryLeaveAlliance(client->GetCurrentAllianceGuid().value_or(""));
}

}  // namespace tsr
