// The alliance screen's decisions: which alliance shows, the server's answers and the rate limits. Its chat lives in
// ui_alliance_view_chat.cpp, its search, founding and administration in ui_alliance_view_admin.cpp.

#include "screens/alliance/ui_alliance_view.h"

#include <algorithm>
#include <cmath>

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
#include "content/records/help_popup_types.h"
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
#include "net/war/operation_schedule.h"
#include "net/war/war_results.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/alliance/alliance_list_items.h"
#include "screens/alliance/alliance_view.h"
#include "screens/alliance/ui_alliance_view_detail.h"
#include "services/analytics/analytics_events.h"
#include "triggers/old_ftue_manager.h"

namespace tsr {

using namespace tsr::detail;

TSR_TYPE(UIAllianceView, Window) {
    TSR_METHOD(ConfirmLeave);
    TSR_METHOD(ShowLoadingOverlay);
    TSR_METHOD(HideLoadingOverlay);
    TSR_METHOD(OnServerRefreshCompleteCallback);
}

namespace {

// Counts in fractional seconds of server time, not the device's clock. The ticks become a double
// before the division, so a moment one and a half seconds back gives 1.5. A moment still ahead
// gives a negative number, which no rate limit below takes as elapsed.
double SecondsSince(DateTime then) {
    return static_cast<double>((GameClient::GetCurrentServerTime() - then).Ticks()) / TimeSpan::kTicksPerSecond;
}

}  // namespace

GameClient* UIAllianceView::Client() {
    return GameClient::GetInstance();
}

// --- Opening and closing ---

void UIAllianceView::OnLoad() {
    Window::OnLoad();
    GameStateData& state = Deref(GameStateData::GetInstance());
    GameClient* client = Client();
    // The screen registers with the game client and the chat before it sends any request below, so
    // that the answers find it. OnReleasedToPool undoes both registrations.
    if (client) {
        client->SetAllianceView(this);
    }
    if (Chat* chat = Chat::Inst().Get()) {
        chat->SetView(this);
    }
    // The window goes back to a pool when it closes, so the same object can open again with the
    // values of its last showing. The flags of waits and searches start afresh here.
    // lastSearchTime and lastChangeTypeTime are not reset, so a quick close and reopen does not
    // get round the rate limits.
    showingLoadingOverlay = false;
    showingLoadingOverlayForFullRefresh = false;
    pendingSearch = false;
    sentSearch.reset();
    pendingSearchUnseen = false;
    searchInFlightUnseen = false;
    pendingChangeType = false;
    pendingChangePurchaseType = false;
    waitingOnCurrencyPurchaseForUpgrade = false;
    waitingForUpgradeConfirmation = false;
    waitingOnInitialRandomSearch = false;
    refreshedPlayerAlliance = false;
    upgradeInFlight.reset();
    chatTimeList.clear();
    currentlyDisplayedAllianceGuid.clear();
    chatTextUpdateIntervalCounter = 0;

    // A guid left in the game state names the alliance to open on. The exchange empties it as it
    // is read, so Update does not take it for a second request. Without one, the player's own
    // alliance is wanted, and an empty guid stands for a player who has none.
    if (!state.UIAllianceViewDisplayAllianceGuid.empty()) {
        desiredDisplayedAllianceGuid = std::exchange(state.UIAllianceViewDisplayAllianceGuid, {});
    } else {
        desiredDisplayedAllianceGuid = client ? client->GetCurrentAllianceGuid().value_or("") : "";
    }

    const GameSettingsData& settings = Settings();
    View().SetInputLimits(settings.GetAllianceMaxNameLength(), settings.GetChatMaxMessageLength());
    View().SetMinimumLengths(settings.GetAllianceSearchStringMinLength(), settings.GetAllianceMinNameLength());
    View().enablePrivateAlliances = settings.GetEnablePrivateAlliances();

    // The button starts hidden and stays so until the events manager holds a selection;
    // RefreshAvABuffButton then decides.
    View().SetAvABuffButton(false, false);
    RequestAvABuffDataIfChoosable();

    if (CurrentPlayer().GetName().empty()) {
        // The flag is cleared before the name screen opens: one still set from earlier would make
        // the next Update end the wait at once. Nothing about an alliance is asked for until the
        // name is done; Update makes up for the call in the other branch.
        state.nameRegistrationDone = false;
        UIManager::TriggerTransition(UITrigger::kRegisterName);
        waitingOnPlayerName = true;
    } else {
        waitingOnPlayerName = false;
        UpdateDisplayedAllianceInfo(true);
    }
    bool requestedTeamUps = false;
    if (state.allianceViewPendingRequestTeamUps) {
        state.allianceViewPendingRequestTeamUps = false;
        if (client) {
            client->RequestAllianceTeamUps();
            requestedTeamUps = true;
        }
    }
    // This comes after UpdateDisplayedAllianceInfo, because that method hides the overlay when the
    // player has no alliance and would take this one down again. If it has put the overlay up
    // itself, the call does nothing.
    if (waitingOnPlayerName || requestedTeamUps) {
        ShowLoadingOverlay();
    }

    Refresh();
    View().UpdateCurrencyDisplay();
    if (OldFTUEManager* ftue = OldFTUEManager::GetInstance()) {
        ftue->OnScreenEvent(FTUEEventType::AllianceViewScreenOpened);
    }

    // Chat and team-up requests belong to an alliance, so they are filled in only for a connected
    // member. The messages are those that the chat already holds for the alliance's channel.
    if (client && client->IsPlayerInAlliance() && client->IsConnected()) {
        if (const Chat* chat = Chat::Inst().Get()) {
            UpdateInitialChatMessages(chat->GetChannelMessageList(
                Chat::ConvertAllianceGuidToChannelID(client->GetCurrentAllianceGuid().value_or(""))));
        }
        UpdateTeamUpRequests(true);
        View().ShowTab(AllianceView::Tab::Chat);
        // What the player sent while the screen was closed, and that did not go out, is theirs again.
        OnOutboxChanged();
    }
    // UpdateTeamUpRequests has just run for a connected member, so a mark left from before the
    // opening would only make the first Update run it again.
    state.allianceViewChatTeamUpRequestsDirty = false;

    if (settings.enableInitialRandomAllianceSearch && client && !client->IsPlayerInAlliance()) {
        // This search goes out directly, not through SendPendingRequests, so what that method
        // would note is noted here: sentSearch, for AskSearchAgain to repeat, and lastSearchTime,
        // so that the player's first own search keeps to the rate limit. While
        // waitingOnInitialRandomSearch is set, answers about a viewed alliance leave the overlay
        // up for the search to take down.
        ShowLoadingOverlay();
        waitingOnInitialRandomSearch = true;
        client->SearchForRandomAlliances();
        sentSearch = AllianceSearchParameters{.randomSearch = true};
        lastSearchTime = GameClient::GetCurrentServerTime();
    }
}

void UIAllianceView::OnReleasedToPool() {
    // Replies that come after this reach nobody.
    if (GameClient* client = Client()) {
        client->SetAllianceView(nullptr);
    }
    if (Chat* chat = Chat::Inst().Get()) {
        chat->SetView(nullptr);
    }
    Window::OnReleasedToPool();
}

void UIAllianceView::Update() {
    // The events manager tells nobody when its refresh ends: a hide held back for it is let go once it has.
    if (showingLoadingOverlayForFullRefresh) {
        if (const EventsManager* events = EventsManager::GetInstance(); !events || !events->RefreshIsInProgress()) {
            OnServerRefreshCompleteCallback();
        }
    }
    GameStateData* state = GameStateData::GetInstance();
    // The held-back hide above is looked at even under another window. All the rest waits until
    // this screen is on top; the marks in the game state and the pending requests keep until then.
    if (!state || !IsTop()) {
        return;
    }
    if (waitingOnPlayerName && state->nameRegistrationDone) {
        // The name screen has finished, with or without a name. A player who still has none is
        // sent back; with one, the load that OnLoad put off runs now, forced, because both guids
        // can be empty and equal at this point.
        HideLoadingOverlay();
        if (CurrentPlayer().GetName().empty()) {
            UIManager::TriggerTransition(UITrigger::kBack);
        } else {
            waitingOnPlayerName = false;
            UpdateDisplayedAllianceInfo(true);
        }
    }
    if (!state->UIAllianceViewDisplayAllianceGuid.empty()) {
        std::string guid = std::exchange(state->UIAllianceViewDisplayAllianceGuid, {});
        // A guid that is wanted already is used up without another request, so asking twice for
        // the same alliance does not load it twice.
        if (guid != desiredDisplayedAllianceGuid) {
            desiredDisplayedAllianceGuid = std::move(guid);
            UpdateDisplayedAllianceInfo(false);
        }
    }
    StepUpgradeFlow();
    // A founding that waited has its answer, or one waits now: the create card sells again, or says that it waits.
    if (GameClient* client = Client(); client && client->WaitingAllianceFounding() != shownFoundingWaiting) {
        // Refresh stores the client's answer in shownFoundingWaiting, so this runs once for a
        // change and not on each frame.
        Refresh();
    }
    // An enlargement that waited has its answer (or one waits now, after a start sent it again): the admin options
    // sell again, or sell nothing meanwhile.
    if (GameClient* client = Client();
        client && client->WaitingAllianceUpgrade(currentlyDisplayedAllianceGuid) != shownUpgradeWaiting) {
        // RedrawOwnAlliance ends in Refresh, which brings shownUpgradeWaiting up to date and so
        // stops this from running again until the next change. The details are drawn anew as well,
        // since an answered enlargement can alter the alliance's size.
        RedrawOwnAlliance();
    }
    if (state->UIAllianceViewForceUpdateCurrency) {
        state->UIAllianceViewForceUpdateCurrency = false;
        View().UpdateCurrencyDisplay();
    }
    SendPendingRequests();
    if (state->allianceViewChatTeamUpRequestsDirty) {
        state->allianceViewChatTeamUpRequestsDirty = false;
        UpdateTeamUpRequests(false);
    }
    // Time adds up only in frames where the screen is on top. The sent times in the chat are
    // reworked once an interval instead of on each frame.
    chatTextUpdateIntervalCounter += Clock::DeltaTime();
    if (chatTextUpdateIntervalCounter >= kChatTextUpdateIntervalSeconds) {
        chatTextUpdateIntervalCounter = 0;
        UpdateChatMessageTimeStamps();
    }
}

void UIAllianceView::SendPendingRequests() {
    // Update calls this on each frame while the screen is on top. Requests are only marked as
    // pending elsewhere and go out here once their limit has run out. With a limit of 5 seconds
    // and a search sent 3 seconds ago, a new one stays pending for about 2 more. Parameters
    // changed meanwhile replace the earlier ones, so one request goes out and it is the latest.
    GameClient* client = Client();
    if (!client) {
        return;
    }
    const GameSettingsData& settings = Settings();
    if (pendingSearch && SecondsSince(lastSearchTime) >= settings.GetAllianceSearchRateLimitSeconds()) {
        lastSearchTime = GameClient::GetCurrentServerTime();
        pendingSearch = false;
        // The copy is what AskSearchAgain repeats later, even if the player has altered the
        // parameters since. The unseen mark moves from the waiting search to the one in flight, so
        // that a new search can wait with a mark of its own.
        sentSearch = allianceSearchParameters;
        searchInFlightUnseen = std::exchange(pendingSearchUnseen, false);
        if (allianceSearchParameters.randomSearch) {
            client->SearchForRandomAlliances();
        } else {
            client->SearchForAlliancesByName(allianceSearchParameters.searchString,
                                             allianceSearchParameters.excludeFullAlliances,
                                             allianceSearchParameters.excludePrivateAlliances);
        }
    }
    // A change asked for in an alliance that the player has left since, by leaving or by a kick, has nothing left to
    // change: it is dropped, with the overlay that waited for it.
    const std::string own = client->GetCurrentAllianceGuid().value_or("");
    if (pendingChangeType && (own.empty() || own != pendingChangeTypeAllianceGuid)) {
        pendingChangeType = false;
        HideLoadingOverlay();
    }
    if (pendingChangePurchaseType && (own.empty() || own != pendingChangePurchaseTypeAllianceGuid)) {
        pendingChangePurchaseType = false;
        HideLoadingOverlay();
    }
    // The two checks above must come before the sends, which pass the player's present alliance.
    // Without them a change asked for in one alliance would be applied to the next one the player
    // joined.
    if (pendingChangeType && SecondsSince(lastChangeTypeTime) >= settings.allianceChangeTypeRateLimitSeconds) {
        lastChangeTypeTime = GameClient::GetCurrentServerTime();
        pendingChangeType = false;
        client->TryChangeAllianceType(own, pendingAllianceChangeType);
    }
    // Both kinds of change share lastChangeTypeTime. When both are pending, the type goes first
    // and restarts the clock, so with a limit of 10 seconds the purchase type follows 10 seconds
    // later and not in the same frame.
    if (pendingChangePurchaseType &&
        SecondsSince(lastChangeTypeTime) >= settings.allianceChangePurchaseTypeRateLimitSeconds) {
        lastChangeTypeTime = GameClient::GetCurrentServerTime();
        pendingChangePurchaseType = false;
        client->TryChangeAlliancePurchaseType(own, pendingAllianceChangePurchaseType);
    }
}

// --- Errors, the overlay and leaving ---

void UIAllianceView::DisplayError(std::string_view title, std::string_view body) {
    GameStateData& state = Deref(GameStateData::GetInstance());
    // The texts travel through the game state, so they must be there before the transition opens
    // the dialogue. The body stays afterwards, and OnWaitingSpendAnswered compares it to tell
    // which notice is up.
    state.UIAllianceViewErrorTitle = title;
    state.UIAllianceViewErrorBody = body;
    UIManager::TriggerTransition(UITrigger::kAllianceViewError);
}

void UIAllianceView::ShowLoadingOverlay() {
    // The overlay is a flag and not a count: after two calls to show it, one call to hide it takes
    // it down. A method that starts a request while another is out shares the overlay with it.
    if (showingLoadingOverlay) {
        return;
    }
    showingLoadingOverlay = true;
    UIManager::TriggerTransition(UITrigger::kAllianceViewLoading);
    View().ShowSpinner(true);
}

void UIAllianceView::HideLoadingOverlay() {
    if (!showingLoadingOverlay) {
        return;
    }
    // While the events manager refreshes, the hide is only noted and showingLoadingOverlay stays
    // true. Update watches for the end of the refresh and then calls
    // OnServerRefreshCompleteCallback, which tries again.
    if (const EventsManager* events = EventsManager::GetInstance(); events && events->RefreshIsInProgress()) {
        showingLoadingOverlayForFullRefresh = true;
        return;
    }
    showingLoadingOverlay = false;
    showingLoadingOverlayForFullRefresh = false;
    UIManager::TriggerTransition(UITrigger::kAllianceViewLoadingDone);
    View().ShowSpinner(false);
}

void UIAllianceView::OnServerRefreshCompleteCallback() {
    // Without a hide held back there is nothing to do, so an overlay that still waits for another
    // answer stays up. If a new refresh has begun by now, HideLoadingOverlay sets the flag once
    // more and the wait goes on.
    if (showingLoadingOverlayForFullRefresh) {
        showingLoadingOverlayForFullRefresh = false;
        HideLoadingOverlay();
    }
}

void UIAllianceView::OnCloseAllianceView() {
    // The flags are cleared here and not by HideLoadingOverlay, which would hold the hide back
    // during an events refresh while the screen is closing, and would otherwise fire the
    // loading-done transition as well.
    if (showingLoadingOverlay) {
        showingLoadingOverlay = false;
        showingLoadingOverlayForFullRefresh = false;
        View().ShowSpinner(false);
    }
    GameStateData& state = Deref(GameStateData::GetInstance());
    if (state.prizeNotifyForceRefreshOnAllianceUpdate) {
        UIManager::TriggerTransition(UITrigger::kDone);
    }
    UIManager::TriggerTransition(UITrigger::kBack);
}

// --- Which alliance shows ---

void UIAllianceView::UpdateDisplayedAllianceInfo(bool force) {
    // Without force, an alliance that already shows is left alone. Callers force the update when
    // the guid may be the same but the data behind it has changed, or when nothing has been loaded
    // yet.
    if (!force && desiredDisplayedAllianceGuid == currentlyDisplayedAllianceGuid) {
        return;
    }
    GameClient* client = Client();
    if (!client) {
        return;
    }
    const std::string own = client->GetCurrentAllianceGuid().value_or("");
    // Another alliance's data has to come from the server. currentlyDisplayedAllianceGuid keeps
    // its old value until OnViewAllianceCallback accepts the answer, so the two guids differ while
    // the request is out.
    if (!desiredDisplayedAllianceGuid.empty() && desiredDisplayedAllianceGuid != own) {
        ShowLoadingOverlay();
        client->GetAllianceData(desiredDisplayedAllianceGuid);
        return;
    }
    // Only a player without an alliance who wants none in particular gets here: a wanted guid
    // would have differed from the empty one and gone the way above.
    if (own.empty()) {
        desiredDisplayedAllianceGuid.clear();
        currentlyDisplayedAllianceGuid.clear();
        Refresh();
        HideLoadingOverlay();
        return;
    }
    desiredDisplayedAllianceGuid = own;
    // The first showing of the player's own alliance after each opening asks the server for it.
    // Later ones draw at once from the copy that the game client holds, by handing it to
    // OnViewAllianceCallback as if it were an answer.
    if (!refreshedPlayerAlliance) {
        refreshedPlayerAlliance = true;
        ShowLoadingOverlay();
        client->RefreshCurrentPlayerAlliance();
        return;
    }
    OnViewAllianceCallback(client->GetCurrentAlliance());
}

void UIAllianceView::Refresh() {
    // Sets the buttons and cards anew from the client's state and the two guids, asking the server
    // for nothing. It can therefore be called at any time, and the answers below end with it after
    // they have changed that state.
    GameClient* client = Client();
    const bool inAlliance = client && client->IsPlayerInAlliance();
    const std::string own = client ? client->GetCurrentAllianceGuid().value_or("") : "";
    AllianceView& view = View();
    view.SetInAllianceState(inAlliance, client && inAlliance ? client->GetCurrentAlliance().name : "");
    // For a member, either the leave button or the button back to the own alliance shows, never
    // both. While nothing is displayed, the displayed guid is empty and differs from the own one,
    // so the way back is offered.
    const bool showingOwn = inAlliance && currentlyDisplayedAllianceGuid == own;
    view.SetLeaveButtonVisible(showingOwn);
    view.SetMyAllianceButtonVisible(inAlliance && currentlyDisplayedAllianceGuid != own);
    view.SetAllianceCreationOrixCost(Settings().GetAllianceCreationCostOrix());
    shownFoundingWaiting = client && client->WaitingAllianceFounding();
    view.SetCreateWaiting(shownFoundingWaiting);
    // The role is the player's in their own alliance, so it counts only while that one shows.
    // showingOwn also implies a client, which makes the calls in the branch below possible without
    // another check.
    const bool admin = showingOwn && AllianceRoleUtil::IsAdminRole(client->GetCurrentAllianceRole());
    shownUpgradeWaiting = client ? client->WaitingAllianceUpgrade(currentlyDisplayedAllianceGuid) : 0;
    if (admin) {
        const Alliance& alliance = client->GetCurrentAlliance();
        view.ShowAdminOptionsButton(true, TypeName(alliance.type), PurchaseTypeName(alliance.purchaseType));
        // A waiting enlargement comes first, so that no price is offered while one is unanswered.
        // Otherwise the next step is offered only if it is larger: an alliance of 30 with a next
        // step of 35 shows the cost, while one of 35 shows that the limit is reached.
        if (shownUpgradeWaiting > 0) {
            view.SetUpgradeWaiting(shownUpgradeWaiting);
        } else if (alliance.maxSize < nextUpgrade.maxAllianceSize) {
            view.SetUpgradeAllianceCost(nextUpgrade.upgradeCost, nextUpgrade.costsHP, nextUpgrade.maxAllianceSize);
        } else {
            view.SetMaxSizeReached();
        }
    } else {
        view.ShowAdminOptionsButton(false, {}, {});
    }
    view.SetMaxTeamUpDonations(Settings().GetMaxTeamUpDonationsPerRequest());
    view.SetSearchResultsJoinable(!inAlliance);
    RefreshAvABuffButton();
}

void UIAllianceView::RefreshAvABuffButton() {
    GameClient* client = Client();
    const EventsManager* events = EventsManager::GetInstance();
    // With no client the own guid is empty, so the condition below stops before it asks the client
    // for a role. With no selection the button is hidden and counts as having no buff chosen.
    const std::shared_ptr<BuffSelectionResult> selection =
        events ? events->GetAllianceVsAllianceBuffSelection() : nullptr;
    const std::string own = client ? client->GetCurrentAllianceGuid().value_or("") : "";
    // The choice is an admin's: one that the game holds from when the player was an admin offers a member nothing.
    const bool visible = selection && selection->canSelectNewBuff && !own.empty() &&
                         currentlyDisplayedAllianceGuid == own &&
                         AllianceRoleUtil::IsAdminRole(client->GetCurrentAllianceRole());
    View().SetAvABuffButton(visible, selection && selection->HasSelectedBuff());
}

void UIAllianceView::RequestAvABuffDataIfChoosable() {
    GameClient* client = Client();
    const EventsManager* events = EventsManager::GetInstance();
    const OperationSchedule* schedule = events ? events->GetAllianceVsAllianceInfo().get() : nullptr;
    // Asks ahead, without an overlay, so that the button can appear by itself. Nothing is sent
    // when there is no schedule or when the player's role may not choose.
    if (client && schedule && schedule->CanAllianceMemberSelectNewBuff(client->GetCurrentAllianceRole())) {
        // The answer lands in the events manager; the button follows it while the screen is open.
        client->GetAvABuffOptions(
            CurrentPlayer().GetPublicGUID(),
            {this, [this](bool, const BuffSelectionResult*, const std::string&) { OnRecievedAvADataCallback(); }});
    }
}

void UIAllianceView::OnAvABuffButtonPressed() {
    GameClient* client = Client();
    if (!client) {
        return;
    }
    // Here the player waits for the answer, unlike in RequestAvABuffDataIfChoosable, so the
    // overlay goes up and a failure is told in a dialogue.
    ShowLoadingOverlay();
    client->GetAvABuffOptions(CurrentPlayer().GetPublicGUID(), {this, &UIAllianceView::OnAvABuffOptions});
}

void UIAllianceView::OnAvABuffOptions(bool success, const BuffSelectionResult* /*result*/, const std::string& message) {
    if (BackEnd() != this) {
        return;  // The screen closed while the request was out.
    }
    HideLoadingOverlay();
    if (success) {
        UIManager::SetCondition(UICondition::kAvABuffSelectionLoaded, true);
    } else {
        // The message can be a localization token or finished text. Only a valid token is looked
        // up; anything else shows as it came.
        UIMovieHelpers::ShowGenericTextDialogue(Loc("UI_ErrorMessage_Title"),
                                                LocalizationManager::IsValidToken(message) ? Loc(message) : message);
    }
    Refresh();
}

void UIAllianceView::RedrawOwnAlliance() {
    GameClient* client = Client();
    const std::string own = client ? client->GetCurrentAllianceGuid().value_or("") : "";
    // Draws from the client's copy, without a request. While another alliance shows, its details
    // stay as they are and only the controls are set anew.
    if (!own.empty() && currentlyDisplayedAllianceGuid == own) {
        PopulateAllianceDetails(client->GetCurrentAlliance(), false);
    }
    Refresh();
}

void UIAllianceView::ShowMyAlliance() {
    GameClient* client = Client();
    // The update is forced because the own alliance may be showing already with old data. The
    // callbacks for an approved applicant and for changed types rely on this to redraw it after a
    // success.
    desiredDisplayedAllianceGuid = client ? client->GetCurrentAllianceGuid().value_or("") : "";
    UpdateDisplayedAllianceInfo(true);
    View().ShowTab(AllianceView::Tab::Details);
}

// --- The game client's answers ---

void UIAllianceView::AllianceMembershipChanged() {
    UpdateDisplayedAllianceInfo(true);
}

void UIAllianceView::OnViewAllianceCallback(const Alliance& alliance) {
    // An answer about an alliance that the screen no longer wants is stale.
    if (alliance.guid.empty() || alliance.guid != desiredDisplayedAllianceGuid) {
        return;
    }
    // During the opening search the overlay belongs to that search, and
    // OnSearchForAllianceCallback takes it down.
    if (!waitingOnInitialRandomSearch) {
        HideLoadingOverlay();
    }
    currentlyDisplayedAllianceGuid = desiredDisplayedAllianceGuid;
    PopulateAllianceDetails(alliance, false);
    Refresh();
}

void UIAllianceView::OnViewAllianceFailedCallback(bool playerAlliance) {
    if (!waitingOnInitialRandomSearch) {
        HideLoadingOverlay();
    }
    GameClient* client = Client();
    const std::string own = client ? client->GetCurrentAllianceGuid().value_or("") : "";
    // A failed refresh of the own alliance does not matter to a player who is looking for another
    // one by now, so no error is shown.
    if (playerAlliance && desiredDisplayedAllianceGuid != own) {
        Refresh();
        return;
    }
    DisplayError(Loc("UI_AllianceView_Error_View_Title"), Loc("UI_AllianceView_Error_View_Body"));
    Refresh();
}

void UIAllianceView::OnViewedAllianceGone(const std::string& guid) {
    if (!waitingOnInitialRandomSearch) {
        HideLoadingOverlay();
    }
    // The row goes from the results, so that the list no longer offers an alliance that has ended.
    View().RemoveSearchResult(guid);
    DisplayError(Loc("UI_AllianceView_Error_View_Title"), Loc("UI_AllianceView_Error_Join_Body_NotFound"));
    Refresh();
}

void UIAllianceView::ForgetShownAlliance() {
    // Both guids are emptied together. A late answer about the forgotten alliance then fails the
    // comparison in OnViewAllianceCallback, and the next UpdateDisplayedAllianceInfo falls back on
    // the player's own alliance, or on none.
    currentlyDisplayedAllianceGuid.clear();
    desiredDisplayedAllianceGuid.clear();
    View().ClearDetailsEntries();
    View().SetDetailInfo({}, {}, 0, 0, false, {}, false, {}, {});
    View().ShowDetailsIntro();
}

void UIAllianceView::AskSearchAgain() {
    // Repeats the last search sent, because its rows no longer match what has happened. It is only
    // marked as pending, so the rate limit holds for it too. The player did not ask for it and no
    // overlay goes up, hence the unseen mark: its answer must not take down an overlay that
    // belongs to another request. The old rows go at once. If nothing has been searched for yet,
    // nothing happens.
    if (!sentSearch) {
        return;
    }
    // A search of the player's own that waits already is the one to send.
    if (!pendingSearch) {
        allianceSearchParameters = *sentSearch;
        pendingSearch = true;
        pendingSearchUnseen = true;
    }
    View().ClearSearchResults();
}

void UIAllianceView::OnAllianceChanged(const std::string& newGuid, const std::string& previousGuid) {
    // The screen follows the player only if it wanted the alliance they were in. A player without
    // one who joins A has an empty guid on both sides, so A becomes wanted; someone looking at C
    // stays there. The displayed guid is left alone, so the next update sees a difference and
    // loads.
    if (previousGuid == desiredDisplayedAllianceGuid) {
        desiredDisplayedAllianceGuid = newGuid;
    }
}

void UIAllianceView::OnKickedFromAlliance(const std::string& previousGuid) {
    // A player who is looking at another alliance when the kick arrives keeps that view and the
    // search rows.
    if (previousGuid != desiredDisplayedAllianceGuid) {
        return;
    }
    HideLoadingOverlay();
    ForgetShownAlliance();
    View().HideBanners();
    AskSearchAgain();
    Refresh();
}

void UIAllianceView::OnAllianceRoleChanged(AllianceRole role) {
    GameClient* client = Client();
    const std::string own = client ? client->GetCurrentAllianceGuid().value_or("") : "";
    if (currentlyDisplayedAllianceGuid == desiredDisplayedAllianceGuid && currentlyDisplayedAllianceGuid == own) {
        // With the displayed guid empty and the wanted one set to the own alliance, an unforced
        // update no longer returns early, and OnViewAllianceCallback accepts the alliance when it
        // comes.
        currentlyDisplayedAllianceGuid.clear();
        desiredDisplayedAllianceGuid.clear();
        View().SetMemberStatusText(RoleName(role));
        // The alliance that the game client gives next, as the role's reply holds it, shows with what the new role
        // may do there (an admin's options, the applicants).
        desiredDisplayedAllianceGuid = own;
    }
}

void UIAllianceView::OnSearchForAllianceCallback(const std::vector<ClientUtil::MinimalAlliance>& alliances) {
    // The answer to a silent repeat leaves the overlay alone. The mark is used up here, so the
    // answer to the next search is treated as one that the player waits for.
    if (!std::exchange(searchInFlightUnseen, false)) {
        HideLoadingOverlay();
    }
    AllianceView& view = View();
    // An opening search that finds nothing says nothing, as the player did not ask for it. The
    // flag is read here and inside the loop's surroundings before it is cleared at the end, so
    // that order has to stay.
    view.SetNoResultsVisible(alliances.empty() && !waitingOnInitialRandomSearch);
    view.ClearSearchResults();
    GameClient* client = Client();
    const std::string own = client ? client->GetCurrentAllianceGuid().value_or("") : "";
    for (const ClientUtil::MinimalAlliance& alliance : alliances) {
        const bool playerAlliance = !own.empty() && alliance.guid == own;
        // Only a player without an alliance can join, and only where a place is free: 29 of 30 is
        // joinable, 30 of 30 is not.
        const bool joinable = own.empty() && alliance.size < alliance.maxSize;
        view.AddSearchResult(alliance, joinable && !playerAlliance, playerAlliance);
    }
    waitingOnInitialRandomSearch = false;
    Refresh();
}

void UIAllianceView::OnRequestAllianceTeamUps(TeamUpRequestError error) {
    HideLoadingOverlay();
    if (error == TeamUpRequestError::TooManyRequests) {
        UIManager::TriggerTransition(UITrigger::kRequestFailedTooRecent);
        // The player asked within the server's time, maybe in another alliance: the chat holds no request of theirs.
        const GameClient* client = Client();
        // The wait is rounded up, so that the player is not told less than what is left: 0.4
        // seconds count as 1. Once the time has passed, or without a client, the difference is not
        // above zero and the text without a time is used.
        const double wait =
            client ? (client->TeamUpsAskableAt() - GameClient::GetCurrentServerTime()).TotalSeconds() : 0;
        DisplayError(Loc("UI_AllianceView_TeamUps_TooRecent_Title"),
                     wait > 0
                         ? LocalizationManager::LocalizeAndReplace(
                               "UI_AllianceView_TeamUps_TooRecent_Body", "${Time}",
                               // The time is not broken over two lines.
                               engine::ReplaceAll(KelmUtilities::TimeToString(static_cast<int64_t>(std::ceil(wait))),
                                                  " ", "\u00A0"))
                         : Loc("UI_AllianceView_TeamUps_TooRecent_BodyLater"));
    } else if (error == TeamUpRequestError::Failed) {
        UIManager::TriggerTransition(UITrigger::kRequestFailed);
        DisplayError(Loc("UI_AllianceView_TeamUps_Failed_Title"), Loc("UI_AllianceView_TeamUps_Failed_Body"));
    }
}

void UIAllianceView::OnJoinAllianceCallback(AllianceJoinResultType result, const Alliance& alliance) {
    HideLoadingOverlay();
    if (result == AllianceJoinResultType::Success) {
        // Both guids are set before the Refresh at the end, so the joined alliance counts as the
        // one on display and gets the controls of the player's own.
        currentlyDisplayedAllianceGuid = desiredDisplayedAllianceGuid = alliance.guid;
        PopulateAllianceDetails(alliance, true);
        View().ShowTab(AllianceView::Tab::Details);
        UIManager::BroadcastEvent("SCRIPT_OnPlayerJoinedAlliance");
        View().PlayBanner("joined");
        // The rows found before count the player elsewhere: the one joined shows with them, as theirs.
        AskSearchAgain();
    } else {
        static constexpr std::pair<AllianceJoinResultType, const char*> kBodies[] = {
            {AllianceJoinResultType::FailedNotFound, "UI_AllianceView_Error_Join_Body_NotFound"},
            {AllianceJoinResultType::FailedAlreadyInAlliance, "UI_AllianceView_Error_Join_Body_AlreadyInAlliance"},
            {AllianceJoinResultType::FailedAllianceFull, "UI_AllianceView_Error_Join_Body_Alliance_Full"},
            {AllianceJoinResultType::FailedIsCheater, "UI_AllianceView_Error_Join_Body_Contact_Support"},
            {AllianceJoinResultType::FailedCooldown, "UI_AllianceView_Error_Join_Body_Cooldown"},
            {AllianceJoinResultType::FailedCooldownKicked, "UI_AllianceView_Error_Join_Body_Cooldown_Kicked"},
            {AllianceJoinResultType::FailedLevelTooLow, "UI_AllianceView_Error_Join_Body_Level_Too_Low"},
        };
        // A result that the table does not list keeps this general text, so a new kind of refusal
        // still tells the player something.
        const char* body = "UI_AllianceView_Error_Join_Body_Unknown_Error";
        for (const auto& [kind, token] : kBodies) {
            if (kind == result) {
                body = token;
            }
        }
        DisplayError(Loc("UI_AllianceView_Error_Join_Title"), Loc(body));
        // An alliance that ended or filled up since it was listed or shown shows as it is now, or goes.
        const bool shown = !joiningAllianceGuid.empty() && joiningAllianceGuid == currentlyDisplayedAllianceGuid;
        // The shown test excludes an empty guid, because two empty ones would count as a match.
        // The row is removed by itself as well, since AskSearchAgain clears the rows only when a
        // search has been sent. A full alliance still exists, so it is loaded again, forced
        // because its guid has not changed.
        if (result == AllianceJoinResultType::FailedNotFound) {
            View().RemoveSearchResult(joiningAllianceGuid);
            if (shown) {
                ForgetShownAlliance();
            }
            AskSearchAgain();
        } else if (result == AllianceJoinResultType::FailedAllianceFull) {
            if (shown) {
                UpdateDisplayedAllianceInfo(true);
            }
            AskSearchAgain();
        }
    }
    Refresh();
}

void UIAllianceView::OnPlayerApproveCallback(AllianceApproveResultType result, const Alliance& /*alliance*/) {
    HideLoadingOverlay();
    const std::string title = Loc("UI_AllianceView_Error_ApprovePlayer_Title");
    switch (result) {
        case AllianceApproveResultType::Success: ShowMyAlliance(); return;
        case AllianceApproveResultType::FailedNotFound:
        case AllianceApproveResultType::FailedPermissionDenied:
            DisplayError(title, Loc(result == AllianceApproveResultType::FailedNotFound
                                        ? "UI_AllianceView_Error_ApprovePlayer_Body_NotFound"
                                        : "UI_AllianceView_Error_ApprovePlayer_Body_Permission"));
            // Either refusal means that the client's picture of applicants or roles no longer
            // agrees with the server's, so the own alliance is fetched again.
            if (GameClient* client = Client()) {
                client->RefreshCurrentPlayerAlliance();
            }
            return;
        default: DisplayError(title, Loc("UI_AllianceView_Error_ApprovePlayer_Body_Unknown_Error"));
    }
}

void UIAllianceView::OnChangeAllianceTypeCallback(AllianceChangeTypeResultType result) {
    HideLoadingOverlay();
    const std::string title = Loc("UI_AllianceView_Error_ChangeType_Title");
    if (result == AllianceChangeTypeResultType::Success) {
        // Success redraws the own alliance from the client and turns to the details tab, even if
        // the player has gone to another alliance or tab while the change was out.
        ShowMyAlliance();
    } else if (result == AllianceChangeTypeResultType::FailedPermissionDenied ||
               result == AllianceChangeTypeResultType::FailedNotFound) {
        DisplayError(title, Loc(result == AllianceChangeTypeResultType::FailedNotFound
                                    ? "UI_AllianceView_Error_ChangeType_Body_NotFound"
                                    : "UI_AllianceView_Error_ChangeType_Body_Permission"));
        // As with a refused approval, the copy that led the player to ask is out of date and is
        // fetched again. An unknown failure says nothing about the copy, so it only shows the
        // error.
        if (GameClient* client = Client()) {
            client->RefreshCurrentPlayerAlliance();
        }
    } else {
        DisplayError(title, Loc("UI_AllianceView_Error_ChangeType_Body_Unknown"));
    }
    Refresh();
}

void UIAllianceView::OnChangeAlliancePurchaseTypeCallback(AllianceChangePurchaseTypeResultType result) {
    HideLoadingOverlay();
    const std::string title = Loc("UI_AllianceView_Error_ChangeType_Title");
    if (result == AllianceChangePurchaseTypeResultType::Success) {
        // Takes the same three ways as OnChangeAllianceTypeCallback: redraw on success, error and
        // fetch on a refusal, error alone otherwise.
        ShowMyAlliance();
    } else if (result == AllianceChangePurchaseTypeResultType::FailedPermissionDenied ||
               result == AllianceChangePurchaseTypeResultType::FailedNotFound) {
        DisplayError(title, Loc(result == AllianceChangePurchaseTypeResultType::FailedNotFound
                                    ? "UI_AllianceView_Error_ChangePurchaseType_Body_NotFound"
                                    : "UI_AllianceView_Error_ChangePurchaseType_Body_Permission"));
        if (GameClient* client = Client()) {
            client->RefreshCurrentPlayerAlliance();
        }
    } else {
        DisplayError(title, Loc("UI_AllianceView_Error_ChangePurchaseType_Body_Unknown"));
    }
    Refresh();
}

void UIAllianceView::OnLeaveAllianceCallback(AllianceLeaveResultType result) {
    HideLoadingOverlay();
    GameClient* client = Client();
    switch (result) {
        case AllianceLeaveResultType::Success:
            // The guids are emptied before the Refresh at the end, so the leave button and the
            // admin options go with the alliance.
            ForgetShownAlliance();
            View().ShowTab(AllianceView::Tab::Search);
            View().OnLeftAlliance();
            UIManager::BroadcastEvent("SCRIPT_OnPlayerLeftAlliance");
            // The alliance left may have ended with the player, its last member: the rows are found again.
            AskSearchAgain();
            break;
        case AllianceLeaveResultType::FailedNoAdmins:
            DisplayError(Loc("UI_AllianceView_Error_Leave_Title_NoAdmins"),
                         Loc("UI_AllianceView_Error_Leave_Body_NoAdmins"));
            if (client) {
                client->RefreshCurrentPlayerAlliance();
            }
            break;
        case AllianceLeaveResultType::FailedNotFound:
        case AllianceLeaveResultType::FailedNotInAlliance:
            // The server does not know the player as a member there, so the client's membership is
            // fetched again. The player gets the general message below.
            if (client) {
                client->RefreshCurrentPlayerAlliance();
            }
            [[fallthrough]];
        default: DisplayError(Loc("UI_AllianceView_Error_Leave_Title"), Loc("UI_AllianceView_Error_Leave_Body"));
    }
    Refresh();
}

void UIAllianceView::OnCreateAllianceCallback(AllianceCreateResultType result, const std::string& guid,
                                              const std::string& /*name*/, bool priceGivenBack) {
    HideLoadingOverlay();
    PlayerData& player = CurrentPlayer();
    const std::string title = Loc("UI_AllianceView_Error_Create_Title");
    // A refusal says what became of the price too.
    const auto refused = [&](std::string_view reason) {
        DisplayError(title, priceGivenBack ? Loc(reason) + "\n\n" + Loc("UI_AllianceView_Error_Create_PriceGivenBack")
                                           : Loc(reason));
    };
    // The spend is recorded where the price stays paid, on success and while the founding waits
    // for an answer. The refusals do not record one.
    const auto recordSpend = [&player] {
        player.AnalyticsRecordLastCurrencySpent(CurrencyType::Orix,
                                                {.spentOn = kCreateSource, .description = "Alliance"});
    };
    switch (result) {
        case AllianceCreateResultType::Success:
            AnalyticsEvents::OnAllianceCreated();
            recordSpend();
            // The reply brings only the guid and the name; the details are drawn from the client.
            // It must therefore hold the new alliance before it calls this.
            currentlyDisplayedAllianceGuid = desiredDisplayedAllianceGuid = guid;
            if (GameClient* client = Client()) {
                PopulateAllianceDetails(client->GetCurrentAlliance(), true);
            }
            View().HideCreate();
            // The name is the alliance's now: the card, shown again once the player has left it, starts empty.
            View().SetCreateText("");
            View().ShowTab(AllianceView::Tab::Details);
            View().PlayBanner("created");
            AskSearchAgain();
            break;
        case AllianceCreateResultType::ConnectionFailedError:
            // No answer yet: the founding waits, with its price, and is sent again until the server answers.
            recordSpend();
            DisplayError(Loc("UI_AllianceView_Waiting_Title"), Loc("UI_AllianceView_Error_Create_Unanswered_Body"));
            break;
        case AllianceCreateResultType::FailedAlreadyInAlliance:
            // The server counts the player as a member although the client let them found an
            // alliance, so the membership is fetched again.
            if (GameClient* client = Client()) {
                client->RefreshCurrentPlayerAlliance();
            }
            refused("UI_AllianceView_Error_Create_Body_Already_Member");
            break;
        case AllianceCreateResultType::FailedNameFilter:
        case AllianceCreateResultType::FailedNameTaken: refused("UI_AllianceView_Error_Create_Body_Name"); break;
        case AllianceCreateResultType::FailedIsCheater:
            refused("UI_AllianceView_Error_Create_Body_Contact_Support");
            break;
        default:
            // These two texts are whole messages for either fate of the price, so they do not go
            // through refused, which would add the sentence about the price a second time.
            DisplayError(title, Loc(priceGivenBack ? "UI_AllianceView_Error_Create_Body_GivenBack"
                                                   : "UI_AllianceView_Error_Create_Body_Unknown_Error"));
    }
    Refresh();
}

void UIAllianceView::OnRecievedAvADataCallback() {
    // The answer can arrive after the screen has closed. It is in the events manager by then, so
    // nothing is lost by ignoring it here.
    if (BackEnd() == this) {
        RefreshAvABuffButton();
    }
}

void UIAllianceView::OnWaitingSpendAnswered() {
    // The notice that the server had not answered is over the screen still: it has now.
    const GameStateData* state = GameStateData::GetInstance();
    // The dialogue state is shared by the errors that DisplayError raises, so the notice is known
    // by its body text. Any other error stays open. If either of these two texts is changed where
    // it is shown, it has to change here too, or the notice would stay up after the answer.
    if (state && UIManager::GetStateMachineCurrentStateId(UIMachine::kDialogs) == "AllianceViewError" &&
        (state->UIAllianceViewErrorBody == Loc("UI_AllianceView_Error_Create_Unanswered_Body") ||
         state->UIAllianceViewErrorBody == Loc("UI_AllianceView_Error_Upgrade_Unanswered_Body"))) {
        UIManager::GoToState(UIMachine::kDialogs, "Empty");
    }
    Refresh();
}

}  // namespace tsr
