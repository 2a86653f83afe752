// Another player's roster, asked from the server, and the admin's kick and promote from it.

#include "screens/comics/roster/ui_remote_player_data.h"

#include <algorithm>

#include "alliance/alliance.h"
#include "alliance/alliance_server.h"
#include "app/ui/ui_manager.h"
#include "app/ui/ui_movie_helpers.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "core/controls/tsr_button.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/text_input.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "heroes/progress/views/remote_player_views.h"
#include "net/game_client.h"
#include "net/replies/alliance_replies.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/roster/character_portrait_filter.h"
#include "screens/comics/roster/character_portrait_sorter.h"
#include "screens/comics/roster/remote_player_panels.h"

namespace tsr {

// Asks for one player's record at most once per opening, builds the hero list from it, and relays
// kicks and promotes to the server. OnLoad raises two flags: one holds the request back until
// Update finds the rate limit passed, the other says that an answer is still wanted. The success
// and failure handlers drop an answer once the second flag is down, and back lowers both. The
// record lives in shared game state rather than in the window, so the methods read it again when
// they need it. The loading screen and the admin spinner each have a flag that pairs their opening
// and closing transitions.
TSR_TYPE(UIRemotePlayerData, ComicManagement) {
    TSR_FIELD(loadingWheel);
    TSR_METHOD(GetRemotePlayerDataSucceeded);
    TSR_METHOD(GetRemotePlayerDataFailed);
    TSR_METHOD(ConfirmKick);
    TSR_METHOD(ConfirmPromote);
    TSR_METHOD(OnAdminKickCallback);
    TSR_METHOD(OnAdminPromoteCallback);
    TSR_METHOD(OnKickedFromAlliance);
    TSR_METHOD(OnAllianceRoleChanged);
    TSR_METHOD(OnAdminKick);
    TSR_METHOD(OnAdminPromote);
    TSR_METHOD(OnViewAlliance);
}

// Prepares an empty window and marks the request as due; the sending is left to Update, since the
// rate limit may not allow it yet.
void UIRemotePlayerData::OnLoad() {
    ClearComicInfo();
    ComicManagement::OnLoad();
    remotePlayerPanel->SetAllianceClickedCallback({this, &UIRemotePlayerData::OnViewAlliance});
    btnRewardsCache->Object().SetActive(false);
    HideListControls();
    // Blank texts and no admin rights stand in until PopulateScreenData makes the same call with
    // the record's values.
    EnableRemotePlayerDataMode({}, false, false, {});
    const GameStateData& state = *GameStateData::GetInstance();
    // An empty value in the state leaves the field as it was, and the check below looks at the
    // fields, not at the state.
    if (!state.UIRemotePlayerDataPlayerGUID.empty()) {
        requestedPlayerGuid = state.UIRemotePlayerDataPlayerGUID;
    }
    if (!state.UIRemotePlayerDataPlayerName.empty()) {
        requestedPlayerName = state.UIRemotePlayerDataPlayerName;
    }
    // Must be set before the check below: GetRemotePlayerDataFailed returns early while this flag
    // is down, and the failure transition would then not be sent.
    waitingOnServerRequest = true;
    if (requestedPlayerGuid.empty() || requestedPlayerName.empty()) {
        GetRemotePlayerDataFailed();
        return;
    }
    waitingToSendServerRequest = true;
    ShowLoading();
}

// Resets the shared record when the window goes back to the pool, so one player's data does not
// wait there for the next opening.
void UIRemotePlayerData::OnReleasedToPool() {
    ComicManagement::OnReleasedToPool();
    RemotePlayerDataGameStateDataView::Reset();
}

// The server's setting is capped at 60 seconds, so a large value cannot hold the request back for
// longer. A setting of 90 gives a limit of 60, and a setting of 5 stays 5: a request made 3
// seconds ago then blocks this one for 2 more. Without a client the answer is no, and Update
// simply asks again on its next run.
bool UIRemotePlayerData::MayRequest() {
    const GameClient* client = GameClient::GetInstance();
    if (!client) {
        return false;
    }
    const double limit = std::min<double>(GameSettingsManager::settings().GetRequestRemotePlayerDataRateLimitSeconds(),
                                          kMaxClientSideRequestRateLimitingSeconds);
    return (Clock::UtcNow() - client->GetLastRemotePlayerDataRequestTime()).TotalSeconds() >= limit;
}

void UIRemotePlayerData::Update() {
    if (waitingToSendServerRequest && MayRequest()) {
        // Lowered before the call, so the request goes out once and not again each time the limit
        // passes. The client needs no null check here, because MayRequest has just returned true
        // only with one present.
        waitingToSendServerRequest = false;
        GameClient::GetInstance()->GetRemotePlayerData(requestedPlayerGuid);
    }
}

// --- The answer ---

void UIRemotePlayerData::GetRemotePlayerDataSucceeded() {
    waitingToSendServerRequest = false;
    if (!waitingOnServerRequest) {
        return;
    }
    const RemotePlayerData& record = RemotePlayerDataGameStateDataView::Profile();
    // Only the player asked for is shown: an answer about anyone else is a failure, and never offers a kick.
    if (record.guid.empty() || record.name.empty() || record.roster.empty() || record.guid != requestedPlayerGuid) {
        // The waiting flag is still up here on purpose: the failure handler needs it to hide the
        // loading screen and send its transition.
        GetRemotePlayerDataFailed();
        return;
    }
    waitingOnServerRequest = false;
    PopulateScreenData();
    // Comes after the list is built, so the wheel does not stop over an empty list.
    HideLoading();
}

// Reached from the server's event, from OnLoad when the guid or name is missing, and from the
// success handler for an unusable record. The flag is lowered before the transition, so a second
// failure for the same request sends nothing.
void UIRemotePlayerData::GetRemotePlayerDataFailed() {
    waitingToSendServerRequest = false;
    if (!waitingOnServerRequest) {
        return;
    }
    waitingOnServerRequest = false;
    HideLoading();
    UIManager::TriggerTransition("RemotePlayerDataFailed");
}

// Expects a record that GetRemotePlayerDataSucceeded has already checked; it does not test the
// guid, name or roster itself.
void UIRemotePlayerData::PopulateScreenData() {
    const RemotePlayerData& record = RemotePlayerDataGameStateDataView::Profile();
    // The panel's label is literal, so the name cannot turn into markup.
    EnableRemotePlayerDataMode(record.GetRosterText(), UIMovieHelpers::IsPlayerAllianceAdminOfRemotePlayer(),
                               !UIMovieHelpers::CanKickOrPromoteCurrentlyViewedPlayer(), record.allianceName);
    std::vector<std::shared_ptr<ComicWidgetSmallConfig>> configs;
    for (const RemoteRosterData& entry : record.roster) {
        // A hero without base data here is left out of the list instead of failing the whole
        // screen.
        const CharacterBaseData* base = CharacterManager::TryGetData(entry.characterIdentifier);
        if (!base) {
            continue;
        }
        // An ascended hero goes by its own identifier, the others by their recruitment group.
        const std::string symbol = CharacterManager::IsAscendedCharacterIdentifier(entry.characterIdentifier)
                                       ? entry.characterIdentifier
                                       : base->GetCharacterRecruitmentGroup();
        configs.push_back(std::make_shared<ComicWidgetSmallConfig>(entry, symbol));
    }
    // Counts the heroes that can be shown, not the entries received: 40 entries with 2 unknown
    // heroes give 38 in the header and in the screen info.
    const int count = static_cast<int>(configs.size());
    // The own roster's header says "your"; these heroes are the other player's, whom the panel above names.
    AddHeroCount("UI_RemotePlayerData_HeroCountHeader", count);
    for (const std::shared_ptr<ComicWidgetSmallConfig>& config : configs) {
        SetComicInfo(config, std::nullopt);
    }
    SetScreenInfo({}, count, count, 0, true, false);
    // Hidden in OnLoad already; repeated after the screen info is set, so the controls are off
    // whatever state the calls above leave them in.
    HideListControls();
    NotifyAllInfoInitialized();
}

void UIRemotePlayerData::HideListControls() {
    // The heroes stand in the server's order, which the menus and the search do not change: they are not offered.
    for (SceneObject* control :
         {&comicListFilter->Object(), &comicListSort->Object(), &txtSearchInputTxt->Object(), &btnSearch->Object()}) {
        control->SetActive(false);
    }
}

// Copies the tapped hero into the shared state as an unowned character. Everything is looked up by
// instance id, since a roster may hold the same hero more than once. An id that is not in the
// record changes nothing.
void UIRemotePlayerData::SelectedComic(int64_t instanceID) {
    const RemotePlayerData& record = RemotePlayerDataGameStateDataView::Profile();
    const auto found = std::ranges::find(record.roster, instanceID, &RemoteRosterData::instanceId);
    if (found == record.roster.end()) {
        return;
    }
    GameStateData& state = *GameStateData::GetInstance();
    int level = found->effectiveLevel;
    // Raises a level that lies below the hero's minimum: a sent level of 3 with a minimum of 10
    // becomes 10, while 25 stays 25. Without base data the sent level is kept.
    if (const CharacterBaseData* base = CharacterManager::TryGetData(found->characterIdentifier)) {
        level = std::max(level, base->GetMinEffectiveLevel());
    }
    state.comicInfoCharacterIdentifier = found->characterIdentifier;
    state.comicInfoCharacterEffectiveLevel = level;
    state.comicInfoCharacterChampionStatus = found->isChampion;
    state.characterInfoIsUnownedCharacter = true;
    // Pointers to the three separate state fields, so that one loop can fill them by slot.
    std::optional<int>* levels[] = {&state.comicInfoLoanedCharacterAbilityLevel0,
                                    &state.comicInfoLoanedCharacterAbilityLevel1,
                                    &state.comicInfoLoanedCharacterAbilityLevel2};
    // Each of the three slots is written, also when the record has fewer levels, so nothing of a
    // previously tapped hero remains. Levels {4, 2} give 4, 2 and 0; levels past the third are
    // ignored.
    for (size_t slot = 0; slot < std::size(levels); ++slot) {
        *levels[slot] = slot < found->abilityLevels.size() ? found->abilityLevels[slot] : 0;
    }
    state.remoteCharacterProgressData =
        PlayerData::CreateCharacterProgressData(found->characterIdentifier, level, found->isChampion, false);
    // The creation can yield null, and then there is nothing to put the costume on.
    if (state.remoteCharacterProgressData) {
        state.remoteCharacterProgressData->SetCostumeID(found->costumeID);
    }
    // Cleared first, because a hero without a support skips the block below and would otherwise
    // keep the support of the hero tapped before.
    state.remoteSupportProgressData.reset();
    if (const std::optional<RemoteSupportRosterDataView> support =
            RemotePlayerDataGameStateDataView::GetSupportViewFromCharacterInstanceId(instanceID)) {
        state.remoteSupportProgressData = PlayerData::CreateSupportProgressData(
            support->GetIdentifier().ToString(), support->GetRank(), support->GetLevel());
        // A rank that the catalogue lacks for the group names no support to show: the hero is shown without one.
        if (!state.remoteSupportProgressData->IsValid()) {
            Log::Warning("Remote roster: no support {0} at rank {1} for hero {2}", support->GetRecruitmentGroup(),
                         support->GetRank(), instanceID);
            state.remoteSupportProgressData.reset();
        }
    }
}

void UIRemotePlayerData::OnBackClicked() {
    // An answer after back belongs to nobody.
    waitingToSendServerRequest = false;
    waitingOnServerRequest = false;
    HideLoading();
    UIManager::TriggerTransition("RemotePlayerDataDone");
}

// --- Admin ---

void UIRemotePlayerData::OnAdminKick() {
    // Rights are checked at the tap, not only when the panel is drawn, since the viewer's role can
    // change while the window is open.
    if (UIMovieHelpers::CanKickOrPromoteCurrentlyViewedPlayer()) {
        UIManager::TriggerTransition("AdminConfrimKick");
    }
}

void UIRemotePlayerData::OnAdminPromote() {
    if (UIMovieHelpers::CanKickOrPromoteCurrentlyViewedPlayer()) {
        UIManager::TriggerTransition("AdminConfrimPromote");
    }
}

// Runs after the player has confirmed. The spinner goes up before the call, so its flag is already
// set when OnAdminKickCallback comes to take it down.
void UIRemotePlayerData::ConfirmKick() {
    ShowSpinner();
    const RemotePlayerData& record = RemotePlayerDataGameStateDataView::Profile();
    if (GameClient* client = GameClient::GetInstance()) {
        client->TryKickPlayerFromAlliance(record.allianceGuid, record.guid);
    }
}

// The same sequence as ConfirmKick; its result arrives in OnAdminPromoteCallback.
void UIRemotePlayerData::ConfirmPromote() {
    ShowSpinner();
    const RemotePlayerData& record = RemotePlayerDataGameStateDataView::Profile();
    if (GameClient* client = GameClient::GetInstance()) {
        client->TryPromotePlayerInAlliance(record.allianceGuid, record.guid);
    }
}

void UIRemotePlayerData::OnAdminKickCallback(int result) {
    HideSpinner();
    const auto kind = static_cast<AllianceKickResultType>(result);
    if (kind == AllianceKickResultType::Success) {
        ShowSuccess("UI_RemotePlayerData_AdminSuccess_Kick_Title", "UI_RemotePlayerData_AdminSuccess_Kick_Body",
                    "AdminSuccess_Kicked");
        return;
    }
    // Either result suggests that the alliance data held here is out of date, the member being
    // gone or the viewer's rights changed, so it is fetched again. Other failures only show the
    // error.
    if (kind == AllianceKickResultType::FailedNotFound || kind == AllianceKickResultType::FailedPermissionDenied) {
        if (GameClient* client = GameClient::GetInstance()) {
            client->RefreshCurrentPlayerAlliance();
        }
    }
    ShowError("UI_RemotePlayerData_AdminError_Kick_Title", "UI_RemotePlayerData_AdminError_Kick_Body");
}

void UIRemotePlayerData::OnAdminPromoteCallback(int result) {
    HideSpinner();
    const auto kind = static_cast<AlliancePromoteResultType>(result);
    if (kind == AlliancePromoteResultType::Success) {
        // Brings the role and the admin buttons up to date before the success transition is sent.
        UpdateAdminPanel();
        ShowSuccess("UI_RemotePlayerData_AdminSuccess_Promote_Title", "UI_RemotePlayerData_AdminSuccess_Promote_Body",
                    "AdminSuccess_Promoted");
        return;
    }
    if (kind == AlliancePromoteResultType::FailedNotFound ||
        kind == AlliancePromoteResultType::FailedPermissionDenied) {
        if (GameClient* client = GameClient::GetInstance()) {
            client->RefreshCurrentPlayerAlliance();
        }
    }
    ShowError("UI_RemotePlayerData_AdminError_Promote_Title", "UI_RemotePlayerData_AdminError_Promote_Body");
}

void UIRemotePlayerData::OnKickedFromAlliance() {
    // While an answer is awaited there is no record on screen to correct, and PopulateScreenData
    // works out the admin state itself when it arrives.
    if (!waitingOnServerRequest) {
        UpdateAdminPanel();
    }
}

// The role passed in is not used: UpdateAdminPanel asks for the rights again instead.
void UIRemotePlayerData::OnAllianceRoleChanged(int /*role*/) {
    if (!waitingOnServerRequest) {
        UpdateAdminPanel();
    }
}

void UIRemotePlayerData::OnViewAlliance() {
    UIMovieHelpers::ShowAllianceViewFromRemotePlayerData();
}

void UIRemotePlayerData::UpdateAdminPanel() {
    // The viewed member's role is the one that the alliance's latest record gives them: a promotion made here, or
    // elsewhere, shows at once.
    RemotePlayerData& record = GameStateData::GetInstance()->remotePlayerData;
    // The viewed player's role is taken over only if both belong to the same alliance. The test
    // for an empty guid keeps two missing guids from counting as a match.
    if (const Alliance* alliance = alliance_server::CurrentAlliance();
        alliance && !alliance->guid.empty() && alliance->guid == record.allianceGuid) {
        for (const AllianceMember& member : alliance->members) {
            // Members other than the viewed one write the present role back, so a player missing
            // from the list keeps the role from the record.
            record.allianceRole = member.guid == record.guid ? member.role : record.allianceRole;
        }
    }
    // Asked after the role is written, so the rights are worked out with the new role in place.
    UpdateAllianceAdminState(UIMovieHelpers::IsPlayerAllianceAdminOfRemotePlayer(),
                             !UIMovieHelpers::CanKickOrPromoteCurrentlyViewedPlayer());
}

// --- What shows meanwhile ---

// The wheel turns where the heroes will be; the player's panel, which has no name to show yet, waits for the record.
void UIRemotePlayerData::ShowLoading() {
    loadingWheel->SetActive(true);
    remotePlayerPanel->Object().SetActive(false);
    // A repeated call sends no second transition, so HideLoading's single closing transition still
    // matches it.
    if (!showingLoadingScreen) {
        showingLoadingScreen = true;
        UIManager::TriggerTransition("RemotePlayerDataLoading");
    }
}

// Harmless without a ShowLoading before it: the wheel is switched off and no transition is sent,
// as when OnLoad fails for lack of a guid. It does not switch the player's panel back on.
void UIRemotePlayerData::HideLoading() {
    loadingWheel->SetActive(false);
    if (showingLoadingScreen) {
        showingLoadingScreen = false;
        UIManager::TriggerTransition("RemotePlayerDataLoadingComplete");
    }
}

void UIRemotePlayerData::ShowSpinner() {
    if (!showingAdminSpinner) {
        showingAdminSpinner = true;
        UIManager::TriggerTransition("AdminCall");
    }
}

void UIRemotePlayerData::HideSpinner() {
    if (showingAdminSpinner) {
        showingAdminSpinner = false;
        UIManager::TriggerTransition("AdminOpComplete");
    }
}

void UIRemotePlayerData::ShowSuccess(std::string_view titleToken, std::string_view bodyToken,
                                     std::string_view transition) {
    // The callbacks have already hidden the spinner; the flag makes this second call do nothing.
    HideSpinner();
    GameStateData& state = *GameStateData::GetInstance();
    // The texts are localized and stored before the transition, so they are in place for whatever
    // it opens.
    state.UIRemotePlayerDataSucceededTitle = LocalizationManager::Localize(titleToken);
    state.UIRemotePlayerDataSucceededBody = LocalizationManager::Localize(bodyToken);
    UIManager::TriggerTransition(transition);
}

void UIRemotePlayerData::ShowError(std::string_view titleToken, std::string_view bodyToken) {
    HideSpinner();
    GameStateData& state = *GameStateData::GetInstance();
    state.UIRemotePlayerDataErrorTitle = LocalizationManager::Localize(titleToken);
    state.UIRemotePlayerDataErrorBody = LocalizationManager::Localize(bodyToken);
    UIManager::TriggerTransition("AdminError");
}

}  // namespace tsr
