// The alliance screen's decisions: which alliance shows, the server's answers, the rate limits, the chat's entries
// and the prices of founding and enlarging an alliance.

#include "alliance/screens/ui_alliance_view.h"

#include <algorithm>

#include "alliance/chat/chat.h"
#include "alliance/chat/chat_message.h"
#include "alliance/screens/alliance_list_items.h"
#include "alliance/screens/alliance_view.h"
#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "app/ui/ui_names.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/text/strings.h"
#include "engine/text/utf16.h"
#include "missions/events_manager.h"
#include "missions/team_up_manager.h"
#include "net/game_client.h"
#include "save/currency_type.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "services/analytics/earned_from_data.h"
#include "services/analytics/economy_records.h"
#include "store/confirmation_type.h"
#include "store/purchaseable_items.h"
#include "triggers/kelm_feature.h"

namespace tsr {

// Runs the alliance screen between the game client, the chat service and the view that draws it.
// Player actions show a loading overlay and send a request, at once or through a pending flag that
// Update sends when its rate limit allows; the answer returns through an On...Callback, which
// hides the overlay, changes the displayed alliance or reports an error, and mostly ends in
// Refresh. Two guids steer the display: the desired one is set first, and the displayed one
// follows once matching data arrives. Other windows pass guids, confirmations and error texts
// through GameStateData, which Update polls while this window is on top. Prices are paid before
// the request goes out and granted back when the answer is a refusal.
TSR_TYPE(UIAllianceView, Window) {
    TSR_METHOD(ConfirmLeave);
    TSR_METHOD(ShowLoadingOverlay);
    TSR_METHOD(HideLoadingOverlay);
    TSR_METHOD(OnServerRefreshCompleteCallback);
}

namespace {

// These labels name the reason for a payment in the spend record, the currency pack offer and the
// reimbursement record, so one purchase carries the same label throughout.
constexpr char kCreateSource[] = "create_alliance";
constexpr char kUpgradeSource[] = "upgrade_alliance";
constexpr long long kSecondsPerDay = 86'400;

GameSettingsData& Settings() {
    return GameSettingsManager::settings();
}

std::string Loc(std::string_view token) {
    return LocalizationManager::Localize(token);
}

// Measures on the server's clock, so changing the device's clock does not shorten a rate limit.
// The division is done in floating point, so half a second counts as 0.5 and not as 0.
double SecondsSince(DateTime then) {
    return static_cast<double>((GameClient::GetCurrentServerTime() - then).Ticks()) / TimeSpan::kTicksPerSecond;
}

std::string TypeName(AllianceType type) {
    return type == AllianceType::Private ? "Private" : "Public";
}

std::string PurchaseTypeName(AlliancePurchaseType type) {
    return type == AlliancePurchaseType::PurchasesPublic ? "PurchasesPublic" : "PurchasesPrivate";
}

// There is no default case, so a value outside the three roles also leaves the switch and reads as
// an applicant, the role with the fewest rights.
std::string RoleName(AllianceRole role) {
    switch (role) {
        case AllianceRole::Admin: return "Admin";
        case AllianceRole::Member: return "Member";
        case AllianceRole::Applicant: break;
    }
    return "Applicant";
}

// A text that bounds what a player may send or look for, in UTF-16 units, never half a character.
std::string Bounded(std::string_view text, int limit) {
    // A limit of zero or less means no limit, and the text passes whole.
    return std::string(limit > 0 ? engine::TruncateUtf16(text, limit) : text);
}

// A text key's text; a text that is no key stays as it came. None for a key that this client does not know, which hides
// the whole message.
std::optional<std::string> LocalizeIfNeeded(const std::string& text, bool localize) {
    // An empty text leaves here too, because the key check below would otherwise decide whether
    // the message is hidden.
    if (!localize || text.empty()) {
        return text;
    }
    if (!LocalizationManager::IsValidToken(text)) {
        return std::nullopt;
    }
    return LocalizationManager::Localize(text);
}

}  // namespace

// Callers treat the result as possibly null and either return early or carry on with an empty
// guid, which reads as no alliance.
GameClient* UIAllianceView::Client() {
    return GameClient::GetInstance();
}

// --- Opening and closing ---

void UIAllianceView::OnLoad() {
    // The window goes back to a pool and is loaded again, so its fields still hold the last
    // visit's values. The resets below must come before anything that reads them, such as
    // ShowLoadingOverlay, which does nothing while its flag is set.
    Window::OnLoad();
    GameStateData& state = Deref(GameStateData::GetInstance());
    GameClient* client = Client();
    if (client) {
        client->SetAllianceView(this);
    }
    if (Chat* chat = Chat::Inst().Get()) {
        chat->SetView(this);
    }
    showingLoadingOverlay = false;
    showingLoadingOverlayForFullRefresh = false;
    pendingSearch = false;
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

    if (!state.UIAllianceViewDisplayAllianceGuid.empty()) {
        // The exchange empties the request as it is taken, so Update does not find the same guid
        // again and treat it as a new one.
        desiredDisplayedAllianceGuid = std::exchange(state.UIAllianceViewDisplayAllianceGuid, {});
    } else {
        desiredDisplayedAllianceGuid = client ? client->GetCurrentAllianceGuid().value_or("") : "";
    }

    const GameSettingsData& settings = Settings();
    View().SetInputLimits(settings.GetAllianceMaxNameLength(), settings.GetChatMaxMessageLength());
    View().SetMinimumLengths(settings.GetAllianceSearchStringMinLength(), settings.GetAllianceMinNameLength());
    View().enablePrivateAlliances = settings.GetEnablePrivateAlliances();

    // A player without a name is sent to registration first, and nothing is asked about the
    // alliance until then. Update picks the work up again when nameRegistrationDone turns true,
    // which is why the flag is lowered before the transition.
    if (CurrentPlayer().GetName().empty()) {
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
    // Shown after UpdateDisplayedAllianceInfo, because for a player without an alliance that
    // method hides the overlay, which would end the wait for the name or the team-ups too early.
    if (waitingOnPlayerName || requestedTeamUps) {
        ShowLoadingOverlay();
    }

    Refresh();
    View().UpdateCurrencyDisplay();

    if (client && client->IsPlayerInAlliance() && client->IsConnected()) {
        if (const Chat* chat = Chat::Inst().Get()) {
            UpdateInitialChatMessages(chat->GetChannelMessageList(
                Chat::ConvertAllianceGuidToChannelID(client->GetCurrentAllianceGuid().value_or(""))));
        }
        UpdateTeamUpRequests(true);
        View().ShowTab(AllianceView::Tab::Chat);
    }
    state.allianceViewChatTeamUpRequestsDirty = false;

    // The first search goes out directly and not through pendingSearch. Setting lastSearchTime
    // makes the player's own first search wait out the full rate limit. While
    // waitingOnInitialRandomSearch is set, answers about an alliance leave the overlay up, and the
    // search's own answer takes it down.
    if (settings.enableInitialRandomAllianceSearch && client && !client->IsPlayerInAlliance()) {
        ShowLoadingOverlay();
        waitingOnInitialRandomSearch = true;
        client->SearchForRandomAlliances();
        lastSearchTime = GameClient::GetCurrentServerTime();
    }
}

// Undoes the registrations of OnLoad. The client and the chat were handed a pointer to this
// window, and it must not be called through them once the window lies in the pool.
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

// Polls, because the other windows leave their results in GameStateData and do not call back. The
// held-back hide is checked before the IsTop test, so the overlay can go even while another window
// covers this one; everything after that test waits until this window is on top.
void UIAllianceView::Update() {
    // The events manager tells nobody when its refresh ends: a hide held back for it is let go once it has.
    if (showingLoadingOverlayForFullRefresh) {
        if (const EventsManager* events = EventsManager::GetInstance(); !events || !events->RefreshIsInProgress()) {
            OnServerRefreshCompleteCallback();
        }
    }
    GameStateData* state = GameStateData::GetInstance();
    if (!state || !IsTop()) {
        return;
    }
    if (waitingOnPlayerName && state->nameRegistrationDone) {
        // The hide comes first, since UpdateDisplayedAllianceInfo may show the overlay again for
        // its own request, and a later hide would take that one down.
        HideLoadingOverlay();
        if (CurrentPlayer().GetName().empty()) {
            UIManager::TriggerTransition(UITrigger::kBack);
        } else {
            waitingOnPlayerName = false;
            UpdateDisplayedAllianceInfo(true);
        }
    }
    if (!state->UIAllianceViewDisplayAllianceGuid.empty()) {
        // The request is taken out even when it names the alliance already wanted, so it does not
        // come up again every frame.
        std::string guid = std::exchange(state->UIAllianceViewDisplayAllianceGuid, {});
        if (guid != desiredDisplayedAllianceGuid) {
            desiredDisplayedAllianceGuid = std::move(guid);
            UpdateDisplayedAllianceInfo(false);
        }
    }
    StepUpgradeFlow();
    if (state->UIAllianceViewForceUpdateCurrency) {
        state->UIAllianceViewForceUpdateCurrency = false;
        View().UpdateCurrencyDisplay();
    }
    SendPendingRequests();
    if (state->allianceViewChatTeamUpRequestsDirty) {
        state->allianceViewChatTeamUpRequestsDirty = false;
        UpdateTeamUpRequests(false);
    }
    // Counts frame time and not server time, since it only sets how often the age texts are worked
    // out again.
    chatTextUpdateIntervalCounter += Clock::DeltaTime();
    if (chatTextUpdateIntervalCounter >= kChatTextUpdateIntervalSeconds) {
        chatTextUpdateIntervalCounter = 0;
        UpdateChatMessageTimeStamps();
    }
}

// Holds one waiting request of each kind, so a newer one replaces an older one that has not gone
// out. With a limit of 5 seconds, searches entered 1, 2 and 3 seconds after the last request
// become a single request at 5 seconds, carrying the third text.
void UIAllianceView::SendPendingRequests() {
    GameClient* client = Client();
    if (!client) {
        return;
    }
    const GameSettingsData& settings = Settings();
    if (pendingSearch && SecondsSince(lastSearchTime) >= settings.GetAllianceSearchRateLimitSeconds()) {
        lastSearchTime = GameClient::GetCurrentServerTime();
        pendingSearch = false;
        if (allianceSearchParameters.randomSearch) {
            client->SearchForRandomAlliances();
        } else {
            client->SearchForAlliancesByName(allianceSearchParameters.searchString,
                                             allianceSearchParameters.excludeFullAlliances,
                                             allianceSearchParameters.excludePrivateAlliances);
        }
    }
    const std::string own = client->GetCurrentAllianceGuid().value_or("");
    // Both kinds of change run on one clock, lastChangeTypeTime. If both are pending in the same
    // frame, the type goes first and restarts the clock, and the purchase type then waits its own
    // limit from that moment.
    if (pendingChangeType && SecondsSince(lastChangeTypeTime) >= settings.allianceChangeTypeRateLimitSeconds) {
        lastChangeTypeTime = GameClient::GetCurrentServerTime();
        pendingChangeType = false;
        client->TryChangeAllianceType(own, pendingAllianceChangeType);
    }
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
    state.UIAllianceViewErrorTitle = title;
    state.UIAllianceViewErrorBody = body;
    UIManager::TriggerTransition(UITrigger::kAllianceViewError);
}

// The overlay is a flag and not a count: several shows in a row open it once, and a single hide
// closes it however many requests are still out. A caller that needs it to stay must show it again
// after the hide.
void UIAllianceView::ShowLoadingOverlay() {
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
    // While the events manager refreshes, the overlay stays and only a note is kept that a hide is
    // due. The showing flag remains set, so further shows in the meantime do not trigger a second
    // transition.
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
    if (showingLoadingOverlayForFullRefresh) {
        // The note is cleared before the hide is tried again, because HideLoadingOverlay sets it
        // anew if another refresh has begun in the meantime.
        showingLoadingOverlayForFullRefresh = false;
        HideLoadingOverlay();
    }
}

void UIAllianceView::OnCloseAllianceView() {
    GameStateData& state = Deref(GameStateData::GetInstance());
    if (state.prizeNotifyForceRefreshOnAllianceUpdate) {
        UIManager::TriggerTransition(UITrigger::kDone);
    }
    UIManager::TriggerTransition(UITrigger::kBack);
}

// --- Which alliance shows ---

void UIAllianceView::UpdateDisplayedAllianceInfo(bool force) {
    if (!force && desiredDisplayedAllianceGuid == currentlyDisplayedAllianceGuid) {
        return;
    }
    GameClient* client = Client();
    if (!client) {
        return;
    }
    const std::string own = client->GetCurrentAllianceGuid().value_or("");
    if (!desiredDisplayedAllianceGuid.empty() && desiredDisplayedAllianceGuid != own) {
        ShowLoadingOverlay();
        client->GetAllianceData(desiredDisplayedAllianceGuid);
        return;
    }
    if (own.empty()) {
        desiredDisplayedAllianceGuid.clear();
        currentlyDisplayedAllianceGuid.clear();
        Refresh();
        HideLoadingOverlay();
        return;
    }
    desiredDisplayedAllianceGuid = own;
    if (!refreshedPlayerAlliance) {
        // Set before the request, so that an answer leading back here shows the client's copy and
        // does not ask the server once more. The refresh thus happens once per opening of the
        // window.
        refreshedPlayerAlliance = true;
        ShowLoadingOverlay();
        client->RefreshCurrentPlayerAlliance();
        return;
    }
    // The client's copy takes the same path as a server answer, so the overlay, the guids and the
    // details are handled in one place.
    OnViewAllianceCallback(client->GetCurrentAlliance());
}

// Works out the buttons and captions from the present state and sends nothing, so it can be called
// after any change. It reads currentlyDisplayedAllianceGuid and nextUpgrade, so both must be up to
// date first; callers therefore fill in the details before they refresh.
void UIAllianceView::Refresh() {
    GameClient* client = Client();
    const bool inAlliance = client && client->IsPlayerInAlliance();
    const std::string own = client ? client->GetCurrentAllianceGuid().value_or("") : "";
    AllianceView& view = View();
    view.SetInAllianceState(inAlliance, client && inAlliance ? client->GetCurrentAlliance().name : "");
    const bool showingOwn = inAlliance && currentlyDisplayedAllianceGuid == own;
    view.SetLeaveButtonVisible(showingOwn);
    // Also true when a member has nothing on display, since an empty guid differs from their own.
    // The button then leads to their alliance.
    view.SetMyAllianceButtonVisible(inAlliance && currentlyDisplayedAllianceGuid != own);
    view.SetAllianceCreationOrixCost(Settings().GetAllianceCreationCostOrix());
    // The role is read through client without a null check, because showingOwn can only be true
    // when a client exists.
    const bool admin = showingOwn && AllianceRoleUtil::IsAdminRole(client->GetCurrentAllianceRole());
    if (admin) {
        const Alliance& alliance = client->GetCurrentAlliance();
        view.ShowAdminOptionsButton(true, TypeName(alliance.type), PurchaseTypeName(alliance.purchaseType));
        // At the end of the upgrade table nextUpgrade holds the last level, so the sizes are equal
        // and the maximum is reported. With an alliance at 50 and a last level of 50, 50 < 50
        // fails.
        if (alliance.maxSize < nextUpgrade.maxAllianceSize) {
            view.SetUpgradeAllianceCost(nextUpgrade.upgradeCost, nextUpgrade.costsHP, nextUpgrade.maxAllianceSize);
        } else {
            view.SetMaxSizeReached();
        }
    } else {
        view.ShowAdminOptionsButton(false, {}, {});
    }
    view.SetMaxTeamUpDonations(Settings().GetMaxTeamUpDonationsPerRequest());
    view.SetSearchResultsJoinable(!inAlliance);
    view.SetAvABuffButton(false, false);
}

// Forced, because after a change to one's own alliance the guid is the same as before and an
// unforced update would return at once.
void UIAllianceView::ShowMyAlliance() {
    GameClient* client = Client();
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
    if (!waitingOnInitialRandomSearch) {
        HideLoadingOverlay();
    }
    // Must precede Refresh, which compares this guid with the player's own to decide on the leave,
    // admin and my-alliance buttons.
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
    // A failure to refresh the player's own alliance raises no error while another alliance is
    // wanted, because the screen is not waiting to show that data.
    if (playerAlliance && desiredDisplayedAllianceGuid != own) {
        Refresh();
        return;
    }
    DisplayError(Loc("UI_AllianceView_Error_View_Title"), Loc("UI_AllianceView_Error_View_Body"));
    Refresh();
}

// Keeps the screen on the player's alliance when its guid changes, but only if that one was
// wanted. Having none counts too: with an empty previous guid and nothing desired, the new
// alliance becomes the desired one. Nothing is fetched or drawn here.
void UIAllianceView::OnAllianceChanged(const std::string& newGuid, const std::string& previousGuid) {
    if (previousGuid == desiredDisplayedAllianceGuid) {
        desiredDisplayedAllianceGuid = newGuid;
    }
}

void UIAllianceView::OnKickedFromAlliance(const std::string& previousGuid) {
    // A player who is looking at another alliance keeps that page.
    if (previousGuid != desiredDisplayedAllianceGuid) {
        return;
    }
    HideLoadingOverlay();
    currentlyDisplayedAllianceGuid.clear();
    desiredDisplayedAllianceGuid.clear();
    View().ClearDetailsEntries();
    View().SetDetailInfo({}, {}, 0, 0, false, {}, false, {}, {});
    View().ShowDetailsIntro();
    View().HideBanners();
    Refresh();
}

// With both guids cleared, the player's alliance no longer counts as displayed. The next view of
// it therefore goes through UpdateDisplayedAllianceInfo and builds the rows and admin controls
// again for the new role; until then only the status text changes.
void UIAllianceView::OnAllianceRoleChanged(AllianceRole role) {
    GameClient* client = Client();
    const std::string own = client ? client->GetCurrentAllianceGuid().value_or("") : "";
    if (currentlyDisplayedAllianceGuid == desiredDisplayedAllianceGuid && currentlyDisplayedAllianceGuid == own) {
        currentlyDisplayedAllianceGuid.clear();
        desiredDisplayedAllianceGuid.clear();
        View().SetMemberStatusText(RoleName(role));
    }
}

void UIAllianceView::OnSearchForAllianceCallback(const std::vector<ClientUtil::MinimalAlliance>& alliances) {
    HideLoadingOverlay();
    AllianceView& view = View();
    // An opening search that finds nothing stays quiet, since the player did not ask for it. This
    // reads waitingOnInitialRandomSearch, so the flag may only be lowered further down.
    view.SetNoResultsVisible(alliances.empty() && !waitingOnInitialRandomSearch);
    view.ClearSearchResults();
    GameClient* client = Client();
    const std::string own = client ? client->GetCurrentAllianceGuid().value_or("") : "";
    for (const ClientUtil::MinimalAlliance& alliance : alliances) {
        const bool playerAlliance = !own.empty() && alliance.guid == own;
        // Joining needs a free place and no alliance of one's own, so a member sees the results
        // without being able to join.
        const bool joinable = own.empty() && alliance.size < alliance.maxSize;
        view.AddSearchResult(alliance, joinable && !playerAlliance, playerAlliance);
    }
    waitingOnInitialRandomSearch = false;
    Refresh();
}

// Only the failures lead to a window; other values just take the overlay down.
void UIAllianceView::OnRequestAllianceTeamUps(TeamUpRequestError error) {
    HideLoadingOverlay();
    if (error == TeamUpRequestError::TooManyRequests) {
        UIManager::TriggerTransition(UITrigger::kRequestFailedTooRecent);
    } else if (error == TeamUpRequestError::Failed) {
        UIManager::TriggerTransition(UITrigger::kRequestFailed);
    }
}

void UIAllianceView::OnJoinAllianceCallback(AllianceJoinResultType result, const Alliance& alliance) {
    HideLoadingOverlay();
    if (result == AllianceJoinResultType::Success) {
        // Both guids are set from the answer, so the new alliance is shown without a second
        // request, and Refresh below recognises it as the one on display.
        currentlyDisplayedAllianceGuid = desiredDisplayedAllianceGuid = alliance.guid;
        PopulateAllianceDetails(alliance, true);
        View().ShowTab(AllianceView::Tab::Details);
        UIManager::BroadcastEvent("SCRIPT_OnPlayerJoinedAlliance");
        View().PlayBanner("joined");
    } else {
        // A result missing from this table keeps the unknown-error text, so a new result kind
        // still gives the player a message.
        static constexpr std::pair<AllianceJoinResultType, const char*> kBodies[] = {
            {AllianceJoinResultType::FailedNotFound, "UI_AllianceView_Error_Join_Body_NotFound"},
            {AllianceJoinResultType::FailedAlreadyInAlliance, "UI_AllianceView_Error_Join_Body_AlreadyInAlliance"},
            {AllianceJoinResultType::FailedAllianceFull, "UI_AllianceView_Error_Join_Body_Alliance_Full"},
            {AllianceJoinResultType::FailedIsCheater, "UI_AllianceView_Error_Join_Body_Contact_Support"},
            {AllianceJoinResultType::FailedCooldown, "UI_AllianceView_Error_Join_Body_Cooldown"},
            {AllianceJoinResultType::FailedCooldownKicked, "UI_AllianceView_Error_Join_Body_Cooldown_Kicked"},
            {AllianceJoinResultType::FailedLevelTooLow, "UI_AllianceView_Error_Join_Body_Level_Too_Low"},
        };
        const char* body = "UI_AllianceView_Error_Join_Body_Unknown_Error";
        for (const auto& [kind, token] : kBodies) {
            if (kind == result) {
                body = token;
            }
        }
        DisplayError(Loc("UI_AllianceView_Error_Join_Title"), Loc(body));
    }
    Refresh();
}

void UIAllianceView::OnPlayerApproveCallback(AllianceApproveResultType result, const Alliance& /*alliance*/) {
    HideLoadingOverlay();
    const std::string title = Loc("UI_AllianceView_Error_ApprovePlayer_Title");
    switch (result) {
        // Returns without the error path; ShowMyAlliance shows the alliance again, so an approved
        // applicant moves to the members as soon as the client's data has them there.
        case AllianceApproveResultType::Success: ShowMyAlliance(); return;
        case AllianceApproveResultType::FailedNotFound:
        case AllianceApproveResultType::FailedPermissionDenied:
            DisplayError(title, Loc(result == AllianceApproveResultType::FailedNotFound
                                        ? "UI_AllianceView_Error_ApprovePlayer_Body_NotFound"
                                        : "UI_AllianceView_Error_ApprovePlayer_Body_Permission"));
            // Either refusal means that the client's copy of the alliance, or of the player's
            // rights in it, no longer matches the server, so it is fetched again.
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
        ShowMyAlliance();
    } else if (result == AllianceChangeTypeResultType::FailedPermissionDenied ||
               result == AllianceChangeTypeResultType::FailedNotFound) {
        DisplayError(title, Loc(result == AllianceChangeTypeResultType::FailedNotFound
                                    ? "UI_AllianceView_Error_ChangeType_Body_NotFound"
                                    : "UI_AllianceView_Error_ChangeType_Body_Permission"));
        // As with approvals, a refusal for rights or for a missing alliance shows that the
        // client's copy is out of date.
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
            // The guids are cleared before Refresh runs at the end, so no leave button or admin
            // controls remain for the alliance just left.
            currentlyDisplayedAllianceGuid.clear();
            desiredDisplayedAllianceGuid.clear();
            View().ClearDetailsEntries();
            View().SetDetailInfo({}, {}, 0, 0, false, {}, false, {}, {});
            View().ShowDetailsIntro();
            View().ShowTab(AllianceView::Tab::Search);
            View().OnLeftAlliance();
            UIManager::BroadcastEvent("SCRIPT_OnPlayerLeftAlliance");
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
            // The server does not see the player in this alliance, so the client's copy is fetched
            // again, and then the general error below is shown as well.
            if (client) {
                client->RefreshCurrentPlayerAlliance();
            }
            [[fallthrough]];
        default: DisplayError(Loc("UI_AllianceView_Error_Leave_Title"), Loc("UI_AllianceView_Error_Leave_Body"));
    }
    Refresh();
}

// The price was already taken in TryCreateAlliance, so each result must settle it. Success and a
// lost connection keep it and record the spending; the other results give it back through
// RefundCreate.
void UIAllianceView::OnCreateAllianceCallback(AllianceCreateResultType result, const std::string& guid,
                                              const std::string& /*name*/) {
    HideLoadingOverlay();
    PlayerData& player = CurrentPlayer();
    const std::string title = Loc("UI_AllianceView_Error_Create_Title");
    // The spending was made with analytics switched off, so it is recorded here, once it is known
    // that the price stays paid. A refunded attempt thus leaves no spend record.
    const auto recordSpend = [&player] {
        player.AnalyticsRecordLastCurrencySpent(CurrencyType::Orix,
                                                {.spentOn = kCreateSource, .description = "Alliance"});
    };
    switch (result) {
        case AllianceCreateResultType::Success:
            recordSpend();
            currentlyDisplayedAllianceGuid = desiredDisplayedAllianceGuid = guid;
            if (GameClient* client = Client()) {
                // The answer carries only a guid and a name, so the full details come from the
                // client's current alliance.
                PopulateAllianceDetails(client->GetCurrentAlliance(), true);
            }
            View().HideCreate();
            View().ShowTab(AllianceView::Tab::Details);
            View().PlayBanner("created");
            break;
        case AllianceCreateResultType::ConnectionFailedError:
            // The alliance may have been made: the price stays paid.
            recordSpend();
            DisplayError(title, Loc("UI_AllianceView_Error_Create_Body_Unknown_Error"));
            break;
        case AllianceCreateResultType::FailedAlreadyInAlliance:
            RefundCreate();
            if (GameClient* client = Client()) {
                client->RefreshCurrentPlayerAlliance();
            }
            DisplayError(title, Loc("UI_AllianceView_Error_Create_Body_Already_Member"));
            break;
        case AllianceCreateResultType::FailedNameFilter:
        case AllianceCreateResultType::FailedNameTaken:
            RefundCreate();
            DisplayError(title, Loc("UI_AllianceView_Error_Create_Body_Name"));
            break;
        case AllianceCreateResultType::FailedIsCheater:
            RefundCreate();
            DisplayError(title, Loc("UI_AllianceView_Error_Create_Body_Contact_Support"));
            break;
        default: RefundCreate(); DisplayError(title, Loc("UI_AllianceView_Error_Create_Body_Unknown_Error"));
    }
    Refresh();
}

// Gives the price back and notes it as a reimbursement. The save comes after both steps, so the
// stored player has the balance and the note together, and the flag then makes the currency
// displays read the new balance.
void UIAllianceView::RefundCreate() {
    PlayerData& player = CurrentPlayer();
    const int cost = Settings().GetAllianceCreationCostOrix();
    player.GrantCurrency(CurrencyType::Orix, cost, {.earnedFrom = EarnedFromData(EarnedFrom::Unknown)});
    player.RecordOrixReimbursementToPlayerSave(cost, kCreateSource);
    player.SaveToSaveGame();
    Deref(GameStateData::GetInstance()).SetAllCurrencyUpdateValues(true);
}

void UIAllianceView::OnRecievedAvADataCallback() {
    Refresh();
}

// --- Chat ---

bool UIAllianceView::IsOwnChannel(const std::string& channel) const {
    const GameClient* client = GameClient::GetInstance();
    const std::optional<std::string> own = client ? client->GetCurrentAllianceGuid() : std::nullopt;
    // A missing guid and an empty one both mean no alliance. They are ruled out before the
    // conversion, so no channel name is built from an empty guid.
    return own && !own->empty() && channel == Chat::ConvertAllianceGuidToChannelID(*own);
}

void UIAllianceView::OnGetMessageHistory(const std::string& channel, const std::vector<ChatMessage>& messages) {
    // The player may have left, or moved on to another alliance, since the history was asked for.
    if (!IsOwnChannel(channel)) {
        return;
    }
    View().RemoveMessageEntries();
    // Must be cleared together with the view's rows: UpdateChatMessageTimeStamps finds a row by
    // its position in this list, and leftover entries would shift each time text to the wrong
    // message.
    chatTimeList.clear();
    UpdateInitialChatMessages(messages);
}

void UIAllianceView::OnReceivedMessage(const std::string& channel, const ChatMessage& message) {
    if (IsOwnChannel(channel)) {
        ShowChatMessage(message);
    }
}

// Goes from the last message to the first, because AddChatEntry puts each new entry at the front.
// For messages A, B, C the calls run C, B, A, and the time list ends up as A, B, C, in the order
// of the input.
void UIAllianceView::UpdateInitialChatMessages(const std::vector<ChatMessage>& messages) {
    for (auto message = messages.rbegin(); message != messages.rend(); ++message) {
        ShowChatMessage(*message);
    }
}

// Returns false when the message is hidden, which happens if either its text or its sender's name
// is a key that this client does not know. Both checks come before AddChatEntry, so a hidden
// message leaves no entry in the time list.
bool UIAllianceView::ShowChatMessage(const ChatMessage& message) {
    std::optional<std::string> text = LocalizeIfNeeded(message.message, message.locToken);
    if (!text) {
        return false;
    }
    if (message.locToken) {
        // Placeholders are filled in only for localized messages; in a text typed by a player such
        // a sequence stays as it was written.
        for (const auto& [placeholder, value] : message.locReplacements) {
            *text = engine::ReplaceAll(*text, placeholder, value);
        }
    }
    const std::optional<std::string> name = LocalizeIfNeeded(message.playerName, message.locToken);
    if (!name) {
        return false;
    }
    long long unixTime = 0;
    // stoll throws on text that does not start with a number and on one too large for the type.
    // Such a message is still shown, with its time counted from the Unix epoch.
    try {
        unixTime = std::stoll(message.timestamp);
    } catch (const std::exception&) {
        unixTime = 0;
    }
    AddChatEntry(*name, message.playerGuid.value_or(""), *text, !message.seen, unixTime, false, false, 0);
    return true;
}

std::string UIAllianceView::GetChatMessageTimeStampString(long long unixTime) const {
    const long long age = GameClient::GetCurrentServerTime().ToUnixSeconds() - unixTime;
    if (age > kMaxChatMessageAgeSeconds) {
        return {};
    }
    // A message can carry a time slightly ahead of the server clock. With the clock at 1000 and a
    // message at 1003 the age is -3, which is shown as 1 second, as is an age of 0.
    return KelmUtilities::TimeToString(age <= 0 ? 1 : age);
}

void UIAllianceView::AddChatEntry(std::string_view name, std::string_view guid, std::string_view text, bool isNew,
                                  long long unixTime, bool initial, bool teamUp, int donations) {
    const PlayerData* player = CurrentPlayerOrNull();
    // The check for an empty guid keeps a message without a sender from passing as the player's
    // own when the player has no guid either.
    const bool own = player && !guid.empty() && guid == player->GetPublicGUID();
    const std::string time = GetChatMessageTimeStampString(unixTime);
    View().AddChatEntry(name, guid, text, own, isNew, time, initial, teamUp, donations);
    // Team-up rows stay out of this list, because their times are read from the team-up manager's
    // requests.
    if (!teamUp) {
        chatTimeList.insert(chatTimeList.begin(), ChatTimeEntry{DateTime::FromUnixSeconds(unixTime), time});
        // A negative setting would turn into a huge number when cast to an unsigned type and lift
        // the cap, so it is raised to 0 first. One entry is added per call, so removing one is
        // enough: with a cap of 50, the 51st entry pushes out the oldest at the back.
        const auto cap = static_cast<size_t>(std::max(0, Settings().GetChatPerChannelMaxMessageCount()));
        if (chatTimeList.size() > cap) {
            chatTimeList.pop_back();
        }
    }
}

void UIAllianceView::UpdateTeamUpRequests(bool /*initial*/) {
    AllianceView& view = View();
    // The team-up rows are cleared and built anew each time, so changed donation counts and
    // vanished requests need no matching against the old rows.
    view.ClearTeamUpEntries();
    const TeamUpManager* teamUps = TeamUpManager::GetInstance();
    const PlayerData* player = CurrentPlayerOrNull();
    if (!teamUps || !player) {
        return;
    }
    const int maxDonations = Settings().GetMaxTeamUpDonationsPerRequest();
    const std::vector<TeamUpRequest> requests = teamUps->GetTeamUpRequests();
    for (const TeamUpRequest& request : requests) {
        const bool own = request.playerGuid == player->GetPublicGUID();
        // On the player's own request the count reads as donations received, on others' requests
        // as donations made. A request with 2 donations and a maximum of 5 passes "2" and "5" as
        // the replacements.
        const std::string text = LocalizationManager::LocalizeAndReplace(
            own ? "UI_AllianceView_DonationsReceived" : "UI_AllianceView_Donations", "${CurDonations}",
            std::to_string(request.donationCount), "${MaxDonations}", std::to_string(maxDonations));
        const bool isNew = request.createdAtTimeStamp > player->GetLastTeamUpRequestSeenTimestamp();
        view.AddChatEntry(request.playerName, request.playerGuid, text, own, isNew,
                          GetChatMessageTimeStampString(request.createdAtTimeStamp.ToUnixSeconds()), true, true,
                          request.donationCount);
    }
}

// Relies on the order of the rows: the team-up rows come first, then the chat rows in the order of
// chatTimeList. With 3 team-up rows, chatTimeList[1] belongs to row 4.
void UIAllianceView::UpdateChatMessageTimeStamps() {
    AllianceView& view = View();
    const int teamUpCount = view.TeamUpEntryCount();
    if (const TeamUpManager* teamUps = TeamUpManager::GetInstance()) {
        const std::vector<TeamUpRequest> requests = teamUps->GetTeamUpRequests();
        // The last request sits at the top.
        for (int i = 0; i < teamUpCount && i < static_cast<int>(requests.size()); ++i) {
            // Row 0 takes the last request: with 3 requests, rows 0, 1 and 2 read the indices 2, 1
            // and 0. The loop also stops at the number of requests, so this subtraction cannot
            // drop below zero when there are more rows than requests.
            const TeamUpRequest& request = requests[requests.size() - 1 - static_cast<size_t>(i)];
            view.SetChatEntryTimeText(i, GetChatMessageTimeStampString(request.createdAtTimeStamp.ToUnixSeconds()));
        }
    }
    for (size_t i = 0; i < chatTimeList.size(); ++i) {
        ChatTimeEntry& entry = chatTimeList[i];
        std::string text = GetChatMessageTimeStampString(entry.messageTime.ToUnixSeconds());
        // The view is only touched when the text differs, and for most ages it stays the same from
        // one pass to the next.
        if (text != entry.messageTimeStr) {
            entry.messageTimeStr = std::move(text);
            view.SetChatEntryTimeText(teamUpCount + static_cast<int>(i), entry.messageTimeStr);
        }
    }
}

void UIAllianceView::MarkMessagesSeen() {
    if (PlayerData* player = CurrentPlayerOrNull()) {
        bool changed = player->MarkCurrentTeamUpRequestsAsSeen();
        const GameClient* client = Client();
        if (Chat* chat = Chat::Inst().Get(); chat && client && client->IsPlayerInAlliance()) {
            const std::string channel =
                Chat::ConvertAllianceGuidToChannelID(client->GetCurrentAllianceGuid().value_or(""));
            // The call stands on the left of the or. The other way round, a change among the
            // team-ups would skip it and leave the chat messages unseen.
            changed = chat->MarkMessagesSeen(channel) || changed;
        }
        // The save is written only if something was newly marked, so opening the chat again costs
        // none.
        if (changed) {
            player->SaveToSaveGame();
        }
    }
    Deref(GameStateData::GetInstance()).metagameMapPendingChatMessage = false;
}

void UIAllianceView::SubmitChat(std::string_view typed) {
    GameClient* client = Client();
    Chat* chat = Chat::Inst().Get();
    std::string text(engine::Trim(typed));
    // The text is trimmed before it is cut, so leading spaces use up none of the allowed length.
    text = Bounded(text, Settings().GetChatMaxMessageLength());
    if (text.empty() || !client || !client->IsPlayerInAlliance() || !client->IsConnected() || !chat) {
        return;
    }
    // Angle brackets are escaped so that they show as typed and are not read as markup. This
    // follows the cut, so the limit counts what the player typed and no escape is cut in two: "<3"
    // counts as 2 units and is sent as "&lt;3".
    text = engine::ReplaceAll(engine::ReplaceAll(text, "<", "&lt;"), ">", "&gt;");
    const PlayerData& player = CurrentPlayer();
    const Alliance& alliance = client->GetCurrentAlliance();
    ChatMessage message;
    message.message = text;
    message.playerName = player.GetName();
    message.playerGuid = player.GetPublicGUID();
    message.allianceName = alliance.name;
    message.allianceGuid = alliance.guid;
    // Sent as decimal text in Unix seconds, the form that ShowChatMessage parses.
    message.timestamp = std::to_string(GameClient::GetCurrentServerTime().ToUnixSeconds());
    chat->PublishMessage(Chat::ConvertAllianceGuidToChannelID(alliance.guid), message);
}

// Hands the request over to the donation window through the game state, so the three values must
// be written before the transition.
void UIAllianceView::OnAttemptDonateTeamUp(const std::string& name, const std::string& guid, int donations) {
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.teamUpDonatePlayerName = name;
    state.teamUpDonatePlayerGuid = guid;
    state.teamUpDonateDonateCount = donations;
    UIManager::TriggerTransition(UITrigger::kDonateTeamUp);
}

void UIAllianceView::OnSuccessDonateTeamUp(const std::vector<std::string>& donatedComics) {
    std::vector<Arg> comics;
    for (const std::string& comic : donatedComics) {
        comics.emplace_back(comic);
    }
    UIManager::BroadcastEvent("SCRIPT_OnTeamupsGiven", comics);
    View().PlayBanner("teamUpSent");
}

// --- Search, join and create ---

void UIAllianceView::SearchForAlliance(std::string_view text, bool excludeFull, bool excludePrivate) {
    const std::string trimmed = Bounded(engine::Trim(text), Settings().GetAllianceMaxNameLength());
    const int minimum = Settings().GetAllianceSearchStringMinLength();
    // The length is counted in UTF-16 units and not in bytes, so "é" counts as 1 although it takes
    // two bytes in UTF-8. The cut in Bounded uses the same unit, which keeps both limits
    // comparable.
    if (!trimmed.empty() && engine::Utf16Length(trimmed) < minimum) {
        View().SetSearchLengthErrorVisible(true);
        View().SetSearchText(trimmed);
        return;
    }
    ShowLoadingOverlay();
    allianceSearchParameters = {trimmed, excludeFull, excludePrivate, trimmed.empty()};
    pendingSearch = true;
    View().SetSearchText(trimmed);
}

void UIAllianceView::TryViewAlliance(const std::string& guid) {
    if (guid.empty()) {
        return;
    }
    // The alliance is already on display, so switching the tab is enough and no request is sent.
    if (guid == currentlyDisplayedAllianceGuid) {
        View().ShowTab(AllianceView::Tab::Details);
        return;
    }
    desiredDisplayedAllianceGuid = guid;
    UpdateDisplayedAllianceInfo(false);
}

void UIAllianceView::TryJoinAlliance(const std::string& guid) {
    ShowLoadingOverlay();
    GameClient* client = Client();
    if (client && CurrentPlayer().IsFeatureUnlocked(KelmFeature::Alliance)) {
        client->TryJoinAlliance(guid);
    } else {
        // The refusal made here goes through the same callback as a server answer, which takes the
        // overlay down again and shows the error.
        OnJoinAllianceCallback(AllianceJoinResultType::FailedLevelTooLow, Alliance());
    }
}

// The name and the balance are checked before anything is paid or sent, and each failed check ends
// the attempt. Once the price is taken, only OnCreateAllianceCallback settles it.
void UIAllianceView::TryCreateAlliance(std::string_view name, bool makePrivate) {
    const std::string trimmed = Bounded(engine::Trim(name), Settings().GetAllianceMaxNameLength());
    // Writes the trimmed and shortened name back to the input, so the player sees the name that
    // would be sent.
    View().SetCreateText(trimmed);
    if (trimmed.empty()) {
        DisplayError(Loc("UI_AllianceView_Error_Create_No_Name_Input_Title"),
                     Loc("UI_AllianceView_Error_Create_No_Name_Input_Body"));
        return;
    }
    if (engine::Utf16Length(trimmed) < Settings().GetAllianceMinNameLength()) {
        View().SetCreateLengthErrorVisible(true);
        return;
    }
    PlayerData& player = CurrentPlayer();
    const int cost = Settings().GetAllianceCreationCostOrix();
    const int64_t balance = player.GetCurrency(CurrencyType::Orix);
    if (balance < cost) {
        // Offers only what is missing: with a price of 500 and a balance of 120, the pack must
        // cover 380. Unlike an upgrade, founding does not resume after the purchase; the player
        // has to start it again.
        ShowPurchaseCurrencyPack({CurrencyType::Orix, cost - balance}, kCreateSource);
        return;
    }
    GameClient* client = Client();
    if (!client) {
        return;
    }
    ShowLoadingOverlay();
    if (cost > 0) {
        player.SpendCurrency(CurrencyType::Orix, cost, {.spentOn = kCreateSource, .sendAnalytics = false});
    }
    // Saved before the request goes out, so the payment is already stored if the game stops before
    // the answer arrives.
    player.SaveToSaveGame();
    Deref(GameStateData::GetInstance()).SetAllCurrencyUpdateValues(true);
    client->TryCreateAlliance(trimmed, makePrivate ? AllianceType::Private : AllianceType::Public);
}

void UIAllianceView::ShowPurchaseCurrencyPack(const Currency& need, std::string_view source) {
    UIMovieHelpers::ShowPurchaseCurrencyPack(need, std::string(source), nullptr);
}

// --- Details and administration ---

void UIAllianceView::PopulateAllianceDetails(const Alliance& alliance, bool forceDetailsTab) {
    GameClient* client = Client();
    const std::string own = client ? client->GetCurrentAllianceGuid().value_or("") : "";
    const bool isOwn = !own.empty() && alliance.guid == own;
    // Counted by role and not by the list's size, so an entry without a full member's role takes
    // up no place. With 29 full members and a maximum of 30, a player without an alliance may
    // still join.
    const int fullMembers = static_cast<int>(std::count_if(
        alliance.members.begin(), alliance.members.end(),
        [](const AllianceMember& member) { return AllianceRoleUtil::IsRoleFullAllianceMember(member.role); }));
    const bool joinable = own.empty() && fullMembers < alliance.maxSize;
    const AllianceRole role = client ? client->GetCurrentAllianceRole() : AllianceRole::Applicant;
    const bool viewerIsAdmin = isOwn && AllianceRoleUtil::IsAdminRole(role);
    AllianceView& view = View();
    // Updating the player's own alliance leaves the open tab alone, so a refresh in the background
    // does not pull them out of the chat.
    if (!isOwn || forceDetailsTab) {
        view.ShowTab(AllianceView::Tab::Details);
    }
    view.SetDetailInfo(alliance.guid, alliance.name, fullMembers, alliance.maxSize, isOwn, RoleName(role), joinable,
                       TypeName(alliance.type), PurchaseTypeName(alliance.purchaseType));
    view.ClearDetailsEntries();
    const PlayerData* player = CurrentPlayerOrNull();
    const std::string self = player ? player->GetPublicGUID() : "";
    const auto addRows = [&](const std::vector<AllianceMember>& entries) {
        for (const AllianceMember& member : entries) {
            const bool fullMember = AllianceRoleUtil::IsRoleFullAllianceMember(member.role);
            const bool isSelf = !self.empty() && member.guid == self;
            // Applicants are shown to admins only, except that a player always sees their own row
            // and can tell that their application is pending.
            if (!viewerIsAdmin && !fullMember && !isSelf) {
                continue;
            }
            // Only plain members get this text; for admins and applicants it stays empty.
            const std::string lastPlayed =
                member.role == AllianceRole::Member ? WorldTimeToAgeString(member.lastPlayedAt) : "";
            // The last argument is true only when an admin looks at someone who is not yet a full
            // member, the case in which approving or declining applies.
            view.AddDetailsEntry(member.name, member.guid, lastPlayed, RoleName(member.role), isSelf, !fullMember,
                                 viewerIsAdmin && !fullMember);
        }
    };
    addRows(alliance.members);
    addRows(alliance.applicants);
    if (isOwn) {
        UpdateNextUpgradeInfo(alliance.maxSize);
    }
}

// Sorts the age into bands with whole-number division, a month being 30 days. 20 hours is recent,
// 36 hours is one day, 10 days passes "10", 45 days is one month, and 75 days gives 75 / 30 = 2
// months. A time ahead of the server clock gives a negative age and also counts as recent.
std::string UIAllianceView::WorldTimeToAgeString(DateTime time) const {
    const long long age = GameClient::GetCurrentServerTime().ToUnixSeconds() - time.ToUnixSeconds();
    if (age < kSecondsPerDay) {
        return Loc("LastPlayed_RecentPlayer");
    }
    std::string amount;
    if (age < 2 * kSecondsPerDay) {
        amount = Loc("LastPlayed_OneDay");
    } else if (age < 30 * kSecondsPerDay) {
        amount = LocalizationManager::LocalizeAndReplace("LastPlayed_ManyDays", "${Amount}",
                                                         std::to_string(age / kSecondsPerDay));
    } else if (age < 60 * kSecondsPerDay) {
        amount = Loc("LastPlayed_OneMonth");
    } else {
        amount = LocalizationManager::LocalizeAndReplace("LastPlayed_ManyMonths", "${Amount}",
                                                         std::to_string(age / (30 * kSecondsPerDay)));
    }
    return LocalizationManager::LocalizeAndReplace("LastPlayed_Format", "${Amount}", amount);
}

void UIAllianceView::TryApproveAllianceMember(const std::string& guid) {
    if (GameClient* client = Client()) {
        ShowLoadingOverlay();
        client->TryApproveAllianceMember(client->GetCurrentAllianceGuid().value_or(""), guid, true);
    }
}

// Declining uses the same client call as approving, with false as its last argument.
void UIAllianceView::TryDeclineAllianceMember(const std::string& guid) {
    if (GameClient* client = Client()) {
        ShowLoadingOverlay();
        client->TryApproveAllianceMember(client->GetCurrentAllianceGuid().value_or(""), guid, false);
    }
}

void UIAllianceView::TryToggleAllianceType() {
    GameClient* client = Client();
    if (!client) {
        return;
    }
    ShowLoadingOverlay();
    // The target is taken from the client's copy and not from an earlier pending choice. Pressing
    // twice before the request goes out therefore picks the same type twice and does not cancel
    // the change.
    pendingAllianceChangeType =
        client->GetCurrentAlliance().type == AllianceType::Public ? AllianceType::Private : AllianceType::Public;
    pendingChangeType = true;
}

void UIAllianceView::TryToggleAlliancePurchaseType() {
    GameClient* client = Client();
    if (!client) {
        return;
    }
    ShowLoadingOverlay();
    pendingAllianceChangePurchaseType =
        client->GetCurrentAlliance().purchaseType == AlliancePurchaseType::PurchasesPublic
            ? AlliancePurchaseType::PurchasesPrivate
            : AlliancePurchaseType::PurchasesPublic;
    pendingChangePurchaseType = true;
}

// Finds the level after the current size and needs a table sorted by rising size. With levels 30,
// 40 and 50, size 30 leads to 40. Size 35 fits no level and is raised to 40 for free. Size 50
// passes through the loop and gets the last level, which Refresh reads as the maximum reached.
void UIAllianceView::UpdateNextUpgradeInfo(int currentMaxSize) {
    const std::vector<AllianceUpgradeLevelInfo>& levels = Settings().GetAllianceUpgrades();
    const auto asClient = [](const AllianceUpgradeLevelInfo& level) {
        return ClientUtil::AllianceUpgradeLevelInfo{level.upgradeCost, level.costsHP, level.maxAllianceSize};
    };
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
        if (levels[i].maxAllianceSize == currentMaxSize && i + 1 < levels.size()) {
            nextUpgrade = asClient(levels[i + 1]);
            return;
        }
        if (levels[i].maxAllianceSize > currentMaxSize) {
            // The alliance is below the table: it is owed this level at no price.
            nextUpgrade = asClient(levels[i]);
            nextUpgrade.upgradeCost = 0;
            // This runs each time the details are filled in, and upgradeInFlight stops a second
            // request while one is out. A failed answer only calls Refresh, which does not come
            // back here, so a refusal starts no loop.
            UpgradeAlliance();
            return;
        }
    }
    nextUpgrade = asClient(levels.back());
}

// Leads to the confirmation at once or by way of a currency purchase. In the second case the flag
// lets StepUpgradeFlow carry on when the purchase has ended.
void UIAllianceView::TryUpgradeAlliance() {
    const CurrencyType currency = nextUpgrade.costsHP ? CurrencyType::HeroPoints : CurrencyType::Orix;
    const int64_t balance = CurrentPlayer().GetCurrency(currency);
    if (balance >= nextUpgrade.upgradeCost) {
        ConfirmUpgrade();
        return;
    }
    ShowPurchaseCurrencyPack({currency, nextUpgrade.upgradeCost - balance}, kUpgradeSource);
    waitingOnCurrencyPurchaseForUpgrade = true;
}

// The popup is opened without a callback. Its answer arrives in confirmationPopupConfirmed, which
// StepUpgradeFlow reads while the flag below is set.
void UIAllianceView::ConfirmUpgrade() {
    SerializableDictionary<CurrencyType, int64_t> cost;
    cost.Add(nextUpgrade.costsHP ? CurrencyType::HeroPoints : CurrencyType::Orix, nextUpgrade.upgradeCost);
    UIMovieHelpers::ShowConfirmationPopupNoDelegate(ConfirmationType::UpgradeAlliance, cost,
                                                    std::to_string(nextUpgrade.maxAllianceSize), {});
    waitingForUpgradeConfirmation = true;
}

void UIAllianceView::StepUpgradeFlow() {
    GameStateData& state = Deref(GameStateData::GetInstance());
    // An empty need marks the end of the purchase, but not its success. The balance is therefore
    // checked again, and if it still falls short the upgrade ends here without a message.
    if (waitingOnCurrencyPurchaseForUpgrade && state.currencyPurchaseOneItemCurrencyNeeded.IsEmpty()) {
        waitingOnCurrencyPurchaseForUpgrade = false;
        const CurrencyType currency = nextUpgrade.costsHP ? CurrencyType::HeroPoints : CurrencyType::Orix;
        if (CurrentPlayer().GetCurrency(currency) >= nextUpgrade.upgradeCost) {
            ConfirmUpgrade();
        }
    }
    if (waitingForUpgradeConfirmation && state.confirmationPopupConfirmed.has_value()) {
        const bool confirmed = *state.confirmationPopupConfirmed;
        // The answer is cleared once read, so a later confirmation does not start out with this
        // one.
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
    // One upgrade at a time: a second one while the first is out would take the price twice, and
    // the single upgradeInFlight could only refund one of them.
    if (own.empty() || upgradeInFlight) {
        return;
    }
    ShowLoadingOverlay();
    PlayerData& player = CurrentPlayer();
    const CurrencyType currency = nextUpgrade.costsHP ? CurrencyType::HeroPoints : CurrencyType::Orix;
    if (nextUpgrade.upgradeCost > 0) {
        // If the spending is refused, the overlay comes down and nothing is sent, so no upgrade
        // goes out unpaid.
        if (!player.SpendCurrency(currency, nextUpgrade.upgradeCost,
                                  {.spentOn = kUpgradeSource, .sendAnalytics = false})) {
            HideLoadingOverlay();
            return;
        }
        player.SaveToSaveGame();
        Deref(GameStateData::GetInstance()).SetAllCurrencyUpdateValues(true);
    }
    // Keeps a copy of the level that was paid for. nextUpgrade can be worked out anew before the
    // answer arrives, and a refund must use the price and currency actually taken.
    upgradeInFlight = nextUpgrade;
    upgradeAllianceGuid = own;
    client->TryUpgradeAlliance(own, nextUpgrade.maxAllianceSize);
}

void UIAllianceView::OnUpgradeAllianceCallback(bool ok, const std::string& allianceGuid, int maxSize) {
    // Only the answer to the upgrade still out, for the alliance it was sent for, is accepted, so
    // a repeated answer cannot bring a second refund.
    if (!upgradeInFlight || allianceGuid != upgradeAllianceGuid) {
        return;
    }
    // Emptied before ShowMyAlliance, which may reach UpgradeAlliance again for a further free
    // level; that call would return at once if the old upgrade were still noted.
    const ClientUtil::AllianceUpgradeLevelInfo upgrade = *std::exchange(upgradeInFlight, std::nullopt);
    HideLoadingOverlay();
    // A success that reports too small a size counts as a failure: if 40 was paid for and the
    // answer says 35, the price goes back. A larger size is accepted.
    if (!ok || maxSize < upgrade.maxAllianceSize) {
        RefundUpgrade(upgrade);
        DisplayError(Loc("UI_AllianceView_Error_Upgrade_Title"), Loc("UI_AllianceView_Error_Upgrade_Body"));
        Refresh();
        return;
    }
    ShowMyAlliance();
}

void UIAllianceView::RefundUpgrade(const ClientUtil::AllianceUpgradeLevelInfo& upgrade) {
    // A free level took nothing, so there is nothing to grant, record or save.
    if (upgrade.upgradeCost <= 0) {
        return;
    }
    PlayerData& player = CurrentPlayer();
    const CurrencyType currency = upgrade.costsHP ? CurrencyType::HeroPoints : CurrencyType::Orix;
    player.GrantCurrency(currency, upgrade.upgradeCost, {.earnedFrom = EarnedFromData(EarnedFrom::Unknown)});
    // Both currencies are granted back, but the reimbursement record is kept for Orix only.
    if (currency == CurrencyType::Orix) {
        player.RecordOrixReimbursementToPlayerSave(upgrade.upgradeCost, kUpgradeSource);
    }
    player.SaveToSaveGame();
    Deref(GameStateData::GetInstance()).SetAllCurrencyUpdateValues(true);
}

// Only opens the question; the request to leave is sent by ConfirmLeave.
void UIAllianceView::TryLeaveAlliance() {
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
