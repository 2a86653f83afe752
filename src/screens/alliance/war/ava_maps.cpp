/*
 * Runs the alliance war window: it fetches the war's schedule, turns it into a phase and a view,
 * and moves on when that phase ends. Loading is a chain of replies, from the alliance refresh to
 * the operation's schedule and then the domain. First load, phase wait and error refresh meet in
 * OnGetOperationData. SetState decides which map view shows, while static members carry the last
 * view over to the next load. Update watches the phase's end and repeats morale queries that came
 * too soon. Replies can arrive after the window has left, so the main handlers test closed first.
 */
#include "screens/alliance/war/ava_maps.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "alliance/alliance_role.h"
#include "app/ui/dialogs/ui_generic_text_dialogue.h"
#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "app/widgets/lists/re_recycle_scrolling_list.h"
#include "app/widgets/pan_zoom_view.h"
#include "content/localization/localization_manager.h"
#include "content/records/event_records.h"
#include "content/records/ui_names.h"
#include "core/controls/tsr_button.h"
#include "engine/base/build.h"
#include "engine/base/log.h"
#include "engine/content/content.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/strings.h"
#include "engine/typography/rich_text.h"
#include "engine/ui/graphics/label.h"
#include "missions/events_manager.h"
#include "missions/main_menu_shared_helpers.h"
#include "net/game_client.h"
#include "net/war/war_results.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/alliance/war/ava_countdown_clock.h"
#include "screens/alliance/war/ava_domain_data.h"
#include "screens/alliance/war/ava_map_assets.h"
#include "screens/alliance/war/ava_maps_ui.h"
#include "screens/alliance/war/ava_roster_menu.h"
#include "screens/alliance/war/ava_segment_map_ui.h"
#include "screens/alliance/war/ava_wait_overlay.h"
#include "services/analytics/analytics_events.h"
#include "services/notification_util.h"

namespace tsr {

TSR_TYPE(AVAMaps, Window) {
    TSR_FIELD(domainData);
    TSR_FIELDS(avaChapterID, avaMissionID, avaDefenderMissionID, errorHeaderLocKey, invalidPhaseMessageLocKey,
               invalidPhaseEndTimeLocKey, domainMapView, segmentMapView, background, backButton, landscapeUI,
               portraitUI, moraleRetryInterval, operationRequestRetryInterval, operationRequestMaxWaitTime,
               countdownFormatDaysLocKey, countdownFormatHoursLocKey, countdownFormatMinutesLocKey);
    // SetState tests this view for null before using it, so a window without a world map still
    // changes state.
    TSR_FIELD(worldMapView).Optional();
#if TSR_DEVELOPER
    TSR_FIELD(forceEnterDomain);
#endif
    TSR_METHOD(OnBackPressed);
    TSR_METHOD(OnJoinButtonPressed);
    TSR_METHOD(OnWithdrawButtonPressed);
    TSR_METHOD(UpdateBlessingRewardDisplay);
}

AVAMaps* AVAMaps::Instance = nullptr;
// Static, so these outlive the window object. SetState writes lastState on each change, OnLoad
// copies the values for restoring, and a blank lastViewedDomainID means there is nothing to
// restore quickly.
std::optional<AVAMaps::State> AVAMaps::lastState;
std::string AVAMaps::lastViewedDomainID;
std::string AVAMaps::lastViewedSegmentID;
std::string AVAMaps::lastViewedNodeID;
std::optional<int> AVAMaps::lastViewedSlotIndex;
std::optional<int64_t> AVAMaps::lastViewedDefenderInstanceID;

namespace {

// The war server's word for a player whose alliance no longer fights an offensive.
constexpr char kNotInOffensive[] = "AVA_NOT_IN_OFFENSIVE";

// Null while there is no loader, or when the loader has no player, so callers test the result
// before use.
PlayerData* EditablePlayer() {
    const PlayerDataLoader* loader = PlayerDataLoader::GetInstance();
    return loader ? loader->GetPlayerData() : nullptr;
}

// The phase whose end the window waits for: the offensive's step while one runs, else the operation's phase.
std::optional<DateTime> PhaseEnd(const OperationSchedule& schedule) {
    // A step whose name does not parse is logged and the operation's own end is used instead, so
    // the caller still gets a time to compare with now.
    if (schedule.currentOffensive) {
        if (AVAMaps::StringToOffensivePhase(schedule.currentOffensive->currentPhase) != AVAOffensivePhase::None) {
            return schedule.currentOffensive->endsAtLocal();
        }
        Log::Warning("Couldn't parse offensive phase '{}'", schedule.currentOffensive->currentPhase);
    }
    return schedule.endsAtLocal();
}

}  // namespace

// The name is what follows the last slash: "war/fronts/abc" gives "abc". A key without a slash
// gives the whole key, since npos + 1 wraps to 0.
void AVAMaps::NameWarContent() {
    // The records know their content key's last part as their asset name, which the battle record names a domain by.
    const auto nameOf = [](const std::string& key) { return key.substr(key.rfind('/') + 1); };
    for (const std::string& key : Content::Keys("war/domains")) {
        Content::Get<AVADomainData>(key).Validate(nameOf(key));
    }
    for (const std::string& key : Content::Keys("war/fronts")) {
        Content::Get<AVASegmentData>(key).Validate(nameOf(key));
    }
}

// The match is exact, case included. None stands both for an unknown word and, in offensivePhase,
// for no running offensive, so callers that must tell the two apart look at currentOffensive as
// well.
AVAOffensivePhase AVAMaps::StringToOffensivePhase(std::string_view text) {
    if (text == "MATCHMAKING") {
        return AVAOffensivePhase::Matchmaking;
    }
    if (text == "INITIAL_MOBILIZATION") {
        return AVAOffensivePhase::InitialMobilization;
    }
    if (text == "ENGAGEMENT") {
        return AVAOffensivePhase::Engagement;
    }
    if (text == "MOBILIZATION") {
        return AVAOffensivePhase::Mobilization;
    }
    if (text == "END") {
        return AVAOffensivePhase::End;
    }
    return AVAOffensivePhase::None;
}

void AVAMaps::OnCreate() {
    // Done before the base class's OnCreate, so the war records have their names by the time the
    // rest of the window is set up.
    NameWarContent();
    Instance = this;
    IAvAActivityMapContext::current = this;
    OnWindowModeChanged(WindowManager::Mode().Value());
    Window::OnCreate();
    if (backButton) {
        backButton->AddListener(Action(this, &AVAMaps::OnBackPressed));
    }
}

void AVAMaps::OnDestroy() {
    // Set before anything is unloaded, so that a reply or the phase routine that comes back during
    // or after the teardown returns at once.
    closed = true;
    Window::OnDestroy();
    UnloadCurrentSegmentMap();
    UnloadCurrentDomainMap();
    // Cleared only while it still points here: if a newer window has already registered itself,
    // destroying this one must not wipe that window's pointer. The activity map context below
    // follows the same rule.
    if (Instance == this) {
        Instance = nullptr;
    }
    if (IAvAActivityMapContext::current == this) {
        IAvAActivityMapContext::current = nullptr;
    }
}

// Picks the layout in use, and may return null, so callers check it. When the mode is Both the
// window's own size decides: 1600 by 900 takes landscape, while a square falls to portrait because
// the test is strict.
AVAMapsUI* AVAMaps::currentUI() const {
    switch (WindowManager::Mode().Value()) {
        case WindowMode::Landscape: return landscapeUI.Get();
        case WindowMode::Portrait: return portraitUI.Get();
        case WindowMode::Both: break;
    }
    const Vec2 size = GetTransform().Size();
    return size.x > size.y ? landscapeUI.Get() : portraitUI.Get();
}

AVASegmentMapUI* AVAMaps::segmentMapUI() const {
    AVAMapsUI* ui = currentUI();
    return ui ? ui->segmentMapUI.Get() : nullptr;
}

void AVAMaps::OnWindowModeChanged(WindowMode) {
    // The mode passed in is ignored; currentUI reads it again, so this method and the rest of the
    // class agree on the layout. The other layout is switched off, which leaves one active at
    // most.
    AVAMapsUI* current = currentUI();
    for (const Ref<AVAMapsUI>& ui : {portraitUI, landscapeUI}) {
        if (ui) {
            ui->Object().SetActive(ui.Get() == current);
        }
    }
}

// --- Loading

void AVAMaps::OnLoad() {
    Window::OnLoad();
    closed = false;
    if (PlayerData* player = EditablePlayer()) {
        player->SetChapterName(avaChapterID);
    }
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->leaderboardsAvADomainName.clear();
    }

    // These copies must be taken before ShowLanding below: it calls SetState, which overwrites
    // lastState with Landing, and the view to restore would be lost.
    stateToRestore = lastState;
    segmentIDToRestore = lastViewedSegmentID;
    nodeIDToRestore = lastViewedNodeID;
    slotIndexToRestore = lastViewedSlotIndex;
    defenderInstanceIDToRestore = lastViewedDefenderInstanceID;

    UIManager::SetCondition(UICondition::kBackToAvA, true);
    if (AVAMapsUI* ui = currentUI()) {
        ui->OnLoad();
    }
    SetEnemyAllianceName("");
    ShowLanding();
    // After the landing, since a map that is loaded already comes back within the call.
    if (!engine::IsBlank(lastViewedDomainID)) {
        QuickRestore();
    }

    // The scope is captured by the reply so that the wait lasts until the answer comes. Each path
    // has to call Done, including the one without a client, or the overlay would go on waiting for
    // a reply that was never requested.
    WaitScope scope = refreshingOverlay();
    if (GameClient* client = GameClient::GetInstance()) {
        client->RefreshCurrentPlayerAlliance({this, [this, scope](WebRequestResult result) {
                                                  scope.Done();
                                                  OnAllianceRefreshed(result == WebRequestResult::Success);
                                              }});
    } else {
        scope.Done();
    }

    if (PlayerData* player = EditablePlayer()) {
        // The chapter's intro is recorded as viewed at once, but the message itself waits for
        // Update to find a moment when popups may show. Loading again therefore does not queue it
        // a second time.
        const MapViewedRecord intro{avaChapterID, DateTime::MaxValue()};
        if (!player->HasMapBeenViewed(intro)) {
            player->MarkMapViewed(intro);
            shouldShowIntroMessage = true;
        }
    }
}

// Also hides the late joiner's message, so a caller that wants it must switch it on after this
// call, as OnOperationDataReceived does.
void AVAMaps::ShowLanding() {
    SetState(State::Landing);
    if (AVAMapsUI* ui = currentUI(); ui && ui->latePlayerJoinMessage) {
        ui->latePlayerJoinMessage->SetActive(false);
    }
}

// The refresh's success is not looked at; what counts is whether an alliance is known afterwards.
// A failed refresh with an alliance still on record goes on to ask for the operation's data.
void AVAMaps::OnAllianceRefreshed(bool) {
    if (closed) {
        return;
    }
    if (playerAllianceGUID().empty()) {
        // A player who left the alliance, or was sent away, while the war was open: no fault of the game's.
        ShowErrorDialog("UI_AvAMap_Error_NoAlliance", {}, {this, &AVAMaps::ExitMaps}, false, std::nullopt, false);
        return;
    }
    WaitScope scope = refreshingOverlay();
    GameClient* client = GameClient::GetInstance();
    if (!client) {
        scope.Done();
        return;
    }
    client->GetAvAPlayerOperationData(
        playerGUID(), {this, [this, scope](bool success, const OperationSchedule* schedule, const std::string& message,
                                           int64_t responseCode) {
                           scope.Done();
                           OnOperationDataReceived(success, schedule, message, responseCode);
                       }});
}

void AVAMaps::OnOperationDataReceived(bool success, const OperationSchedule* schedule, const std::string& message,
                                      int64_t responseCode) {
    if (closed) {
        return;
    }
    // Tested before success, because this message is an expected answer and not an error: the
    // player sees the landing with its notice and no dialog, and the chain of requests ends here.
    if (message == latePlayerJoinServerMessage) {
        playerJoinedTooLate = true;
        ShowLanding();
        if (AVAMapsUI* ui = currentUI(); ui && ui->latePlayerJoinMessage) {
            ui->latePlayerJoinMessage->SetActive(true);
        }
        return;
    }
    if (success) {
        // The events manager keeps the same record; the window shares it, so that later changes reach both.
        const EventsManager* events = EventsManager::GetInstance();
        std::shared_ptr<OperationSchedule> shared = events ? events->GetAllianceVsAllianceInfo() : nullptr;
        // If the reply points at the very object the events manager holds, that shared object is
        // kept. Otherwise the reply's record is copied, since the raw pointer gives no ownership
        // to hold on to. A null schedule is passed on as null and ends in the
        // OPERATION_SCHEDULE_NULL dialog.
        if (schedule && shared.get() != schedule) {
            shared = std::make_shared<OperationSchedule>(*schedule);
        }
        OnGetOperationData(schedule ? shared : nullptr, responseCode);
    } else {
        ShowErrorDialog(ErrorCode::FAILED_TO_GET_OPERATION_SCHEDULE, message, {}, true, responseCode);
    }
}

// Takes in a new schedule, whoever asked for it: the load chain, WaitForNextPhase or a closed
// error dialog. It can thus run many times in one window's life, and it must set or reset each
// value that depends on the phase. After that it either falls back to the landing or asks for the
// player's domain.
void AVAMaps::OnGetOperationData(std::shared_ptr<OperationSchedule> schedule, std::optional<int64_t> responseCode) {
    if (closed) {
        return;
    }
    if (!schedule) {
        ShowErrorDialog(ErrorCode::OPERATION_SCHEDULE_NULL, {}, {}, true, responseCode);
        return;
    }
    if (GameClient* client = GameClient::GetInstance()) {
        // The battle kept in the player's data is dropped only once the server confirms that the
        // reservations are gone; on a refusal it stays. The rest of this method does not wait for
        // that answer.
        client->ClearReservations(playerGUID(), {this, [this](bool cleared, const std::string&) {
                                                     if (cleared && !closed) {
                                                         if (PlayerData* player = EditablePlayer()) {
                                                             player->ClearAvABattle();
                                                         }
                                                     }
                                                 }});
    }
    if (!engine::IsBlank(schedule->opponentAllianceName)) {
        if (AVAMapsUI* ui = currentUI();
            ui && ui->enemyAllianceUI &&
            (_state == State::Landing || _state == State::WorldMap || _state == State::DomainMap)) {
            ui->enemyAllianceUI->SetActive(true);
        }
        SetEnemyAllianceName(schedule->opponentAllianceName);
    } else {
        // The next operation's joining phase has no opponent yet: the last one's leaves with its operation.
        if (AVAMapsUI* ui = currentUI(); ui && ui->enemyAllianceUI) {
            ui->enemyAllianceUI->SetActive(false);
        }
        SetEnemyAllianceName("");
    }

    // Held as a shared pointer and not copied: ChangeOptIn later writes the new opt-in state
    // through it.
    currOperationData = schedule;
    operationPhase = schedule->currentPhase;
    // The dialog does not end the method. A None phase fails the Offensive test further down, so
    // the window settles on the landing beneath it.
    if (operationPhase == AVAOperationPhase::None) {
        ShowErrorDialog(ErrorCode::INVALID_OPERATION_PHASE);
    }
    // Setting the end times arms the watch in Update again, which cleared both of them when the
    // last phase ran out.
    operationPhaseLocalEndTime = schedule->endsAtLocal();

    if (schedule->currentOffensive) {
        const Offensive& offensive = *schedule->currentOffensive;
        offensivePhase = StringToOffensivePhase(offensive.currentPhase);
        // With the step left at None, WatchedEnd goes by the operation's end and not by the
        // offensive's, even though the offensive's end is stored below.
        if (offensivePhase == AVAOffensivePhase::None) {
            ShowErrorDialog(ErrorCode::FAILED_TO_PARSE_OPERATION_PHASE);
            Log::Warning("Couldn't parse AvA offensive phase '{}'", offensive.currentPhase);
        }
        offensivePhaseLocalEndTime = offensive.endsAtLocal();
        // Shown counts start at 1: a schedule count of 0 becomes 1 and 2 becomes 3. That leaves 0
        // free to mean that no offensive is running, as the other branch sets it.
        offensiveCount = schedule->offensiveCount + 1;
        offensiveEngagementCount = offensive.engagementCount + 1;
    } else {
        offensivePhase = AVAOffensivePhase::None;
        offensiveCount = 0;
        offensiveEngagementCount = 0;
        offensivePhaseLocalEndTime.reset();
    }

    AVAMapsUI* ui = currentUI();
    if (ui) {
        if (ui->countdownClock) {
            ui->countdownClock->SetPhase(operationPhase, offensivePhase);
        }
        ui->UpdateOptInDisplay();
        const OperationSchedule::BuffText buff = schedule->GetActiveBuffEffectTextLocalised();
        ui->UpdateBuff(schedule->GetActiveBuffAffiliationTextLocalised(), buff.name, buff.description);
    }
    currBuffId = schedule->buff;
    currAffiliationId = schedule->affiliation;

    // An admin who may still choose a buff has the options fetched first, and the reward display
    // is updated when they arrive, whether or not the request succeeded.
    if (schedule->CanAllianceMemberSelectNewBuff(playerIsAllianceAdmin())) {
        WaitScope scope = refreshingOverlay();
        if (GameClient* client = GameClient::GetInstance()) {
            client->GetAvABuffOptions(playerGUID(),
                                      {this, [this, scope](bool, const BuffSelectionResult*, const std::string&) {
                                           scope.Done();
                                           if (AVAMapsUI* current = currentUI()) {
                                               current->UpdateBlessingRewardDisplay();
                                           }
                                       }});
        } else {
            scope.Done();
        }
        // The reward phase shows the landing, for the winner's admin too: a map that followed the offensive into it
        // would leave its fronts under the reward panel.
        ClearUIStateRestoration();
        ShowLanding();
        return;
    }
    if (ui) {
        ui->UpdateBlessingRewardDisplay();
    }
    // A player whose withdrawal is still pending counts as taking part, so the domain stays open
    // to them until the opt-out has gone through.
    const bool takesPart =
        schedule->optInState == OptInState::OptedIn || schedule->optInState == OptInState::PendingOptOut;
    if (operationPhase != AVAOperationPhase::Offensive || !takesPart) {
        // Forget the view to restore before showing the landing; kept, it could later take the
        // player into a map that this phase does not offer.
        ClearUIStateRestoration();
        ShowLanding();
        return;
    }
    WaitScope scope = refreshingOverlay();
    GameClient* client = GameClient::GetInstance();
    if (!client) {
        scope.Done();
        return;
    }
    client->GetAvADomainID(playerGUID(), {this, [this, scope](bool ok, const std::string* domainId,
                                                              const std::string& message, int64_t responseCode) {
                                              scope.Done();
                                              // The domain id comes as a pointer that may be null,
                                              // and it is turned into an empty string here, before
                                              // OnGetDomainID takes it as a view.
                                              OnGetDomainID(ok, domainId ? *domainId : "", message, responseCode);
                                          }});
}

void AVAMaps::OnGetDomainID(bool success, std::string_view domainId, std::string_view, std::optional<int64_t>) {
    if (closed) {
        return;
    }
    if (success) {
        // The domain is set even when it is not entered. During matchmaking the window stops at
        // that, and the map is entered when a later schedule brings another step.
        SetDomainWithoutEntering(domainId);
        AnalyticsEvents::OnAvAEventStart(currOperationData.get());
        if (operationPhase == AVAOperationPhase::Offensive) {
            UpdateMorale();
        }
        if (offensivePhase != AVAOffensivePhase::Matchmaking) {
            EnterDomain(domainId, {this, &AVAMaps::OnDomainEntered});
        }
        return;
    }
#if TSR_DEVELOPER
    // Developer builds can open the first configured domain when the server names none. It needs
    // both the flag and a non-empty domainData.
    if (forceEnterDomain && !domainData.empty()) {
        EnterDomain(domainData.front());
        ShowDomainMap();
    }
#endif
}

// --- The view

void AVAMaps::SetState(State value) {
    // Every change of view goes through the same steps here: record the state, switch the map
    // objects, choose _currentMapView, then tell the layout. The layout comes last so that it
    // finds the new state and view in place.
    _state = value;
    lastState = value;
    // One map object serves all five of these states. DefenderRosterView is not among them, so it
    // shows no map, and the switch below likewise leaves _currentMapView empty for it.
    const bool segmentShown = value == State::SegmentPreview || value == State::SegmentMap ||
                              value == State::DefenderMapView || value == State::DefenderSelect ||
                              value == State::AttackInfo;
    if (background) {
        background->SetActive(value == State::Landing);
    }
    if (worldMapView) {
        worldMapView->Object().SetActive(value == State::WorldMap);
    }
    if (domainMapView) {
        domainMapView->Object().SetActive(value == State::DomainMap);
    }
    if (segmentMapView) {
        segmentMapView->Object().SetActive(segmentShown);
    }
    switch (value) {
        case State::WorldMap: _currentMapView = worldMapView; break;
        case State::DomainMap: _currentMapView = domainMapView; break;
        case State::Landing:
        case State::DefenderRosterView: _currentMapView = {}; break;
        default: _currentMapView = segmentMapView; break;
    }
    if (AVAMapsUI* ui = currentUI()) {
        ui->UpdateForMapsState();
    }
}

WaitScope AVAMaps::OpenWait(WaitFlag flag) {
    // The overlay belongs to the layout in use, so a wait needs a current layout that has one;
    // otherwise this throws. Callers hold the returned scope and call Done on it when their work
    // ends.
    AVAMapsUI* ui = currentUI();
    if (!ui || !ui->waitOverlay) {
        throw std::logic_error("The war map has no wait overlay");
    }
    return ui->waitOverlay->Wait(flag);
}

WaitScope AVAMaps::loadingOverlay() {
    return OpenWait(WaitFlag::LoadingAsset);
}

WaitScope AVAMaps::refreshingOverlay() {
    return OpenWait(WaitFlag::RefreshingData);
}

WaitScope AVAMaps::waitingForPhaseOverlay() {
    return OpenWait(WaitFlag::WaitingForPhase);
}

bool AVAMaps::blockInput() const {
    const AVAMapsUI* ui = currentUI();
    // False when there is no layout or overlay, so in that case input is let through.
    return ui && ui->waitOverlay && ui->waitOverlay->blockInput();
}

const std::string& AVAMaps::playerGUID() const {
    // The method returns a reference, so the empty answer has to outlive the call; a static string
    // does, where a temporary would leave the reference dangling.
    static const std::string kNone;
    const PlayerData* player = EditablePlayer();
    return player ? player->GetPublicGUID() : kNone;
}

std::string AVAMaps::playerAllianceGUID() const {
    const GameClient* client = GameClient::GetInstance();
    return client ? client->GetCurrentAllianceGuid().value_or("") : "";
}

bool AVAMaps::playerIsAllianceAdmin() const {
    const GameClient* client = GameClient::GetInstance();
    return client && AllianceRoleUtil::IsAdminRole(client->GetCurrentAllianceRole());
}

int AVAMaps::currFrontId() const {
    // -1 means that no front is chosen, which keeps it apart from a front with index 0.
    // currObjectiveId uses the same value when there is no segment map.
    return currFrontData ? currFrontData->index : -1;
}

int AVAMaps::currObjectiveId() const {
    const AVASegmentMapUI* segment = segmentMapUI();
    return segment ? segment->currObjectiveIndex : -1;
}

void AVAMaps::SetEnemyAllianceName(std::string_view name) {
    // The name is stored as given, even when no label exists to show it. A blank one reads "--" on
    // screen while _enemyAllianceName stays blank.
    _enemyAllianceName = name;
    if (AVAMapsUI* ui = currentUI(); ui && ui->enemyAllianceLabel) {
        // An alliance's name is its players' words: shown as written, never as markup.
        ui->enemyAllianceLabel->SetRichText(false);
        ui->enemyAllianceLabel->SetText(engine::IsBlank(name) ? "--" : std::string(name));
    }
}

// --- Each frame

void AVAMaps::Update() {
    if (closed) {
        return;
    }
    // The same choice as WatchedEnd makes. Both sides are members, so this is a reference to the
    // stored time and not a copy, and it is empty again after the resets below.
    const std::optional<DateTime>& watched =
        offensivePhase != AVAOffensivePhase::None ? offensivePhaseLocalEndTime : operationPhaseLocalEndTime;
    if (watched && GameClient::GetServerTimeOnDeviceClock().ToLocalTime() > *watched) {
        // Both ends are cleared before the routine starts. Were they kept, the next frame would
        // find the time still past and start a second routine, then another on each frame after
        // it.
        operationPhaseLocalEndTime.reset();
        offensivePhaseLocalEndTime.reset();
        StartRoutine(WaitForNextPhase());
    }
    if (shouldShowIntroMessage && MainMenuSharedHelpers::ShouldCheckForPopupsAndTransitions(*this)) {
        shouldShowIntroMessage = false;
        UIManager::TriggerTransition(UITrigger::kIntroMessage);
    }
    // Takes up a morale query that UpdateMorale put off. The flag falls when that call goes
    // through, so this does not become a steady poll.
    if (shouldQueryMorale && Clock::Time() > lastMoraleQueryTime + moraleRetryInterval) {
        UpdateMorale();
    }
    if (AVASegmentMapUI* segment = segmentMapUI()) {
        segment->FollowWaitingPlacements();
        segment->FollowPlacementPhase();
    }
}

Routine AVAMaps::WaitForNextPhase() {
    // Asks for the schedule again and again until it holds a phase that ends in the future, or
    // until the wait has lasted too long. The phase overlay stays up meanwhile.
    WaitScope phaseScope = waitingForPhaseOverlay();
    const float start = Clock::Time();
    // Each attempt keeps its own answer, so that a late reply of an earlier one cannot pass for it.
    struct Attempt {
        std::shared_ptr<OperationSchedule> schedule;
        bool waiting = true;
        float nextAttempt = 0;
        std::optional<int64_t> responseCode;
    };
    // Carries the last known code into an attempt whose reply brings none. The starting 0 lies
    // outside the 400 to 599 that ShowErrorDialog treats as a server failure.
    std::optional<int64_t> lastResponseCode = 0;
    while (true) {
        // Shared with the callback, so the record lives as long as either side needs it. A reply
        // that comes after the routine has ended writes into its own record and not into a
        // destroyed frame.
        auto attempt = std::make_shared<Attempt>();
        // The interval counts from the request, not from the reply. With an interval of 5 seconds,
        // a reply after 3 is followed by 2 more of waiting, and a reply after 7 by the next
        // attempt straight away.
        attempt->nextAttempt = Clock::Time() + operationRequestRetryInterval;
        attempt->responseCode = lastResponseCode;
        if (EventsManager* events = EventsManager::GetInstance()) {
            events->GetAllianceVsAllianceInfo(
                [attempt](std::shared_ptr<OperationSchedule> schedule, std::optional<int64_t> responseCode) {
                    attempt->schedule = std::move(schedule);
                    attempt->waiting = false;
                    if (responseCode) {
                        attempt->responseCode = responseCode;
                    }
                },
                true);
        } else {
            attempt->waiting = false;
        }
        co_await WaitWhile([attempt] { return attempt->waiting; });
        // The window may have closed while the routine was suspended, so this is tested before
        // anything else is touched.
        if (closed) {
            co_return;
        }
        lastResponseCode = attempt->responseCode;
        std::optional<DateTime> phaseEnd;
        bool passed = false;
        if (!attempt->schedule) {
            Log::Warning("AVAMaps.OnGetOperationData(): OperationSchedule is null!");
        } else if (attempt->schedule->currentPhase == AVAOperationPhase::None) {
            Log::Warning("invalid AvA operation phase '{}'", attempt->schedule->_currentPhase);
        } else {
            phaseEnd = PhaseEnd(*attempt->schedule);
            // The server may still send the old phase for a while after its end. Only an end later
            // than now counts as the next phase; an equal or earlier one leads to another attempt.
            passed = *phaseEnd > GameClient::GetServerTimeOnDeviceClock().ToLocalTime();
        }
        if (passed) {
            // The phase wait ends before the new schedule is taken in, because OnGetOperationData
            // opens refresh waits of its own.
            phaseScope.Done();
            OnGetOperationData(attempt->schedule, attempt->responseCode);
            co_return;
        }
        // With a start at 100 and a limit of 60, the first attempt to be answered after 160 gives
        // up. If the last schedule had an end, the message says how long ago that was; otherwise
        // it uses the plainer text.
        if (Clock::Time() > start + operationRequestMaxWaitTime) {
            const std::string waitTime =
                LocalizationManager::FormatNumber(static_cast<int64_t>(std::lround(operationRequestMaxWaitTime)));
            std::string text;
            if (phaseEnd) {
                text = LocalizationManager::LocalizeAndReplace(
                    invalidPhaseEndTimeLocKey, "{WaitTime}", waitTime, "{EndTime}",
                    FormatCountdown(GameClient::GetServerTimeOnDeviceClock().ToLocalTime() - *phaseEnd));
            } else {
                text = LocalizationManager::LocalizeAndReplace(invalidPhaseMessageLocKey, "{WaitTime}", waitTime);
            }
            // The last argument makes OK ask for the schedule once more, so giving up here still
            // leaves the player a way to try again.
            ShowErrorDialog(text, {}, {}, true);
            phaseScope.Done();
            co_return;
        }
        const float next = attempt->nextAttempt;
        co_await WaitUntil([next] { return Clock::Time() >= next; });
    }
}

// --- Morale

const std::optional<DateTime>& AVAMaps::WatchedEnd() const {
    return offensivePhase != AVAOffensivePhase::None ? offensivePhaseLocalEndTime : operationPhaseLocalEndTime;
}

bool AVAMaps::RefusedForAnEndedStep(std::string_view message, const std::optional<DateTime>& askedUntil) const {
    // The exact server word is required; any other refusal counts as a real error and is shown.
    if (message != kNotInOffensive) {
        return false;
    }
    // Asked while the window waited for a phase, or in a step that has run out or been replaced since.
    return !askedUntil || GameClient::GetServerTimeOnDeviceClock().ToLocalTime() > *askedUntil ||
           WatchedEnd() != askedUntil;
}

void AVAMaps::UpdateBlessingRewardDisplay() {
    if (AVAMapsUI* ui = currentUI(); ui && !closed) {
        ui->UpdateBlessingRewardDisplay();
    }
}

// Asks for morale at most once per moraleRetryInterval. With an interval of 10 and a query at 100,
// a call at 104 just sets the flag, and Update calls again once the time is past 110.
void AVAMaps::UpdateMorale() {
    const float now = Clock::Time();
    if (now - lastMoraleQueryTime < moraleRetryInterval) {
        shouldQueryMorale = true;
        return;
    }
    shouldQueryMorale = false;
    lastMoraleQueryTime = now;
    if (operationPhase != AVAOperationPhase::Offensive) {
        if (AVAMapsUI* ui = currentUI()) {
            ui->UpdateMorale(std::nullopt, std::nullopt, false);
        }
        return;
    }
    if (GameClient* client = GameClient::GetInstance()) {
        // The capture copies the watched end as it stands when asking. OnMoraleReceived needs that
        // old value, since by the time of the reply the member may have been cleared or replaced.
        client->GetAvAPlayerMorale(
            playerGUID(), {this, [this, askedUntil = WatchedEnd()](bool success, const PlayerStaminaResult* result,
                                                                   const std::string& message, int64_t responseCode) {
                               OnMoraleReceived(success, result, message, responseCode, askedUntil);
                           }});
    }
}

void AVAMaps::OnMoraleReceived(bool success, const PlayerStaminaResult* result, const std::string& message,
                               int64_t responseCode, std::optional<DateTime> askedUntil) {
    if (closed) {
        return;
    }
    AVAMapsUI* ui = currentUI();
    // Success without a record is handled as a failure, since there would be no values to show or
    // keep.
    if (success && result) {
        if (ui) {
            ui->UpdateMorale(result->staminaRemaining, result->nextRefreshTimeLocal(), result->atMax);
        }
        cachedPlayerMoraleObject = *result;
        playerMorale = result->staminaRemaining;
    } else {
        // Morale asked for as the offensive ran out is refused for that alone, whether the next schedule came first or
        // not.
        if (!RefusedForAnEndedStep(message, askedUntil)) {
            ShowErrorDialog(ErrorCode::FAILED_TO_GET_PLAYER_MORALE, message, {}, true, responseCode);
        }
        if (ui) {
            ui->UpdateMorale(std::nullopt, std::nullopt, false);
        }
        cachedPlayerMoraleObject.reset();
        playerMorale.reset();
    }
    // Runs for both outcomes, after the cached morale has been set or cleared, so that the
    // notification is considered with the new state in place.
    NotificationUtil::TryScheduleAvAPlayerMoraleNotification();
}

// --- Opting in and out

void AVAMaps::OnJoinButtonPressed() {
    ChangeOptIn(true);
}

void AVAMaps::OnWithdrawButtonPressed() {
    ChangeOptIn(false);
}

void AVAMaps::ChangeOptIn(bool optIn) {
    GameClient* client = GameClient::GetInstance();
    // A press while the overlay blocks input is dropped, not queued.
    if (blockInput() || !client) {
        return;
    }
    WaitScope scope = refreshingOverlay();
    const Delegate<void(bool, const ChangeOptInResult*, int64_t)> reply = {
        this, [this, scope, optIn](bool success, const ChangeOptInResult* result, int64_t) {
            scope.Done();
            if (closed) {
                return;
            }
            const char* already =
                optIn ? ChangeOptInResult::MESSAGE_ALREADY_OPTED_IN : ChangeOptInResult::MESSAGE_ALREADY_OPTED_OUT;
            // A reply that the player already is in the wanted state counts as done: the display
            // is brought up to date and no error is shown. This covers a join pressed when the
            // server has recorded one before.
            if (success || (result && result->IsError(already))) {
                // The new state goes into the shared schedule before the display is updated, so
                // both carry the server's answer and not the button's wish.
                if (result && currOperationData) {
                    currOperationData->optInState = result->optInState;
                }
                if (AVAMapsUI* ui = currentUI()) {
                    ui->UpdateOptInDisplay();
                }
            }
        }};
    if (optIn) {
        client->AvAOptIn(playerGUID(), reply);
    } else {
        client->AvAOptOut(playerGUID(), reply);
    }
}

// --- Errors

void AVAMaps::ShowErrorDialog(int errorCode, std::string_view serverMessage, Delegate<void()> dismissAction,
                              bool refreshOnClose, std::optional<int64_t> responseCode) {
    // A code names the fault, to be quoted as it is: its digits are never grouped as an amount's are.
    const std::string text =
        LocalizationManager::Replace(LocalizationManager::GetString(ErrorCode::genericErrorLocKey),
                                     ErrorCode::genericErrorLocReplaceKey, std::to_string(errorCode));
    ShowErrorDialog(text, serverMessage, std::move(dismissAction), refreshOnClose, responseCode);
}

void AVAMaps::ShowErrorDialog(std::string_view givenText, std::string_view serverMessage,
                              Delegate<void()> dismissAction, bool refreshOnClose, std::optional<int64_t> responseCode,
                              bool fault) {
    std::string text = LocalizationManager::GetString(givenText);
    bool offerWayOut = false;
    // The order decides what the player reads. A 502 comes first with its own text if there is
    // one, then any other code from 400 to 599 as a number, and then the server's message. A 404
    // with a message therefore shows 404 and not the message. An empty code matches neither of the
    // first two.
    if (responseCode == 502) {
        if (LocalizationManager::IsValidToken(ErrorCode::error502LocKey)) {
            text = LocalizationManager::GetString(ErrorCode::error502LocKey);
        }
        offerWayOut = true;
    } else if (responseCode && *responseCode >= 400 && *responseCode <= 599) {
        text = LocalizationManager::Replace(LocalizationManager::GetString(ErrorCode::genericErrorLocKey),
                                            ErrorCode::genericErrorLocReplaceKey, std::to_string(*responseCode));
        offerWayOut = true;
    } else if (!engine::IsBlank(serverMessage)) {
        // A message that is a known token replaces the text, while free words are added below it.
        if (LocalizationManager::IsValidToken(serverMessage)) {
            text = LocalizationManager::GetString(serverMessage);
        } else {
            // The server's own words go into the dialog's markup escaped, so that they show as sent.
            text += "\n\n" + LocalizationManager::Replace(
                                 LocalizationManager::GetString(ErrorCode::serverMessageLocKey),
                                 ErrorCode::serverMessageLocReplaceKey, RichText::Escape(serverMessage));
        }
    }
    std::string secondButton;
    // The way out has first claim on the second button; the developer's choice appears only where
    // no server failure offers the main menu.
    if (offerWayOut) {
        secondButton = "UI_AvAMap_ErrorMainMenuButton";
    } else if (refreshOnClose && engine::kDeveloperBuild) {
        secondButton = "Don't Refresh";
    }
    if (fault) {
        Log::Error("{}", text);
    } else {
        Log::Info("{}", text);
    }
    // A bundle offer that the menu opened as the war came in would stand under the error: it goes first.
    if (UIManager::GetStateMachineCurrentStateId(UIMachine::kInterstitialIAP) == "InterstitialOffer") {
        UIManager::TriggerTransition(UITrigger::kCloseInterstitial);
    }
    UIGenericTextDialogue::ShowMessage(
        LocalizationManager::GetString(errorHeaderLocKey), text, "UI_Button_Ok", secondButton,
        {this, [this, dismissAction, refreshOnClose, offerWayOut](int option) {
             // Option 0 is OK. With refreshOnClose it reloads the schedule and does not run
             // dismissAction, so a caller that passes both gets its action from the second button
             // alone. That button first leaves the war if a way out was offered.
             if (option == 0) {
                 if (refreshOnClose) {
                     if (EventsManager* events = EventsManager::GetInstance()) {
                         events->GetAllianceVsAllianceInfo({this, &AVAMaps::OnGetOperationData}, true);
                     }
                 } else {
                     dismissAction();
                 }
             } else if (option == 1) {
                 if (offerWayOut) {
                     ExitMaps();
                 }
                 dismissAction();
             }
         }});
}

// --- Back and leaving

void AVAMaps::OnBindingDown(std::string_view bindingName) {
    // CloseOpenMenus is reached for the cancel binding alone. If it reports that it closed
    // something, that press is used up and the view stays where it is.
    if (bindingName == "UI.Cancel" && !CloseOpenMenus()) {
        OnBackPressed();
    } else if (_state == State::DefenderSelect && (bindingName == "UI.Up" || bindingName == "UI.Down" ||
                                                   bindingName == "UI.Left" || bindingName == "UI.Right")) {
        // The roster of defenders takes the keys at its first hero, ringed; Return then picks him as a tap would.
        const AVARosterMenu* menu = GetComponentInChildren<AVARosterMenu>();
        if (const ReRecycleScrollingList* list = menu ? menu->ShownList() : nullptr) {
            list->GiveKeysToFirstControl();
        }
    }
}

void AVAMaps::OnBackPressed() {
    // Each state goes back one level: a defender view or attack info to the front, a front to the
    // domain map, and the landing, world and domain maps out of the war.
    const AVAMapsUI* ui = currentUI();
    const AVAWaitOverlay* overlay = ui ? ui->waitOverlay.Get() : nullptr;
    switch (_state) {
        case State::Landing:
        case State::WorldMap:
        case State::DomainMap:
            // Looks at loading and exiting alone, not at blockInput, so that waiting for a refresh
            // or for the next phase does not keep the player in the window. The deeper views do
            // use blockInput.
            if (!overlay || (!overlay->loading() && !overlay->exiting())) {
                ExitMaps();
            }
            return;
        case State::DefenderRosterView:
            // Nothing enters it; it goes back as the front's own views do.
        case State::DefenderMapView:
        case State::DefenderSelect:
            if (!blockInput()) {
                if (AVASegmentMapUI* segment = segmentMapUI()) {
                    segment->ExitCharacterSelect();
                }
            }
            return;
        case State::SegmentPreview:
            if (!blockInput()) {
                ShowDomainMap();
            }
            return;
        case State::SegmentMap:
            if (!blockInput()) {
                if (segmentMapView) {
                    // Saved before ShowDomainMap changes the state and hides this view.
                    segmentMapView->SavePosition();
                }
                ShowDomainMap();
            }
            return;
        case State::AttackInfo:
            if (!blockInput()) {
                // The inset is closed before character selection is left, while the state is still
                // AttackInfo.
                if (AVAMapsUI* current = currentUI()) {
                    current->ClosePIP();
                }
                if (AVASegmentMapUI* segment = segmentMapUI()) {
                    segment->ExitCharacterSelect();
                }
            }
            return;
    }
}

void AVAMaps::ExitMaps() {
    // Set first, so that replies still on their way stop at their closed test and open no dialog
    // over the main menu. OnLoad sets it back to false.
    closed = true;
    // Never closed: input stays blocked while the maps leave.
    OpenWait(WaitFlag::Exiting);
    // With no last state and no domain, the next load starts from the landing; leaving by this way
    // is not to be restored.
    lastState.reset();
    lastViewedDomainID.clear();
    lastViewedSegmentID.clear();
    lastViewedNodeID.clear();
    lastViewedSlotIndex.reset();
    if (PlayerData* player = EditablePlayer()) {
        player->SetChapterName("");
    }
    // The results of a later battle go back to the map of its own chapter.
    UIManager::SetCondition(UICondition::kBackToAvA, false);
    UIManager::TriggerTransition(UITrigger::kMainMenu);
}

std::string AVAMaps::FormatCountdown(TimeSpan span) const {
    // A step that has just ended reads as no time left until the window moves on, never as time below zero.
    span = std::max(span, TimeSpan::Zero());
    // The total picks the form and the parts fill it. 1 day, 3 hours and 5 minutes gives 1, 03 and
    // 05; 90 minutes gives 1 and 30; 45 seconds gives 0 and 45. Exactly 24 hours already takes the
    // days form. The leading part is not padded, the others have two digits.
    if (span.TotalDays() >= 1) {
        return engine::ReplaceAll(
            engine::ReplaceAll(engine::ReplaceAll(LocalizationManager::GetString(countdownFormatDaysLocKey), "{D}",
                                                  fmt::format("{}", span.Days())),
                               "{H}", fmt::format("{:02}", span.Hours())),
            "{M}", fmt::format("{:02}", span.Minutes()));
    }
    if (span.TotalHours() >= 1) {
        return engine::ReplaceAll(engine::ReplaceAll(LocalizationManager::GetString(countdownFormatHoursLocKey), "{H}",
                                                     fmt::format("{}", span.Hours())),
                                  "{M}", fmt::format("{:02}", span.Minutes()));
    }
    return engine::ReplaceAll(engine::ReplaceAll(LocalizationManager::GetString(countdownFormatMinutesLocKey), "{M}",
                                                 fmt::format("{}", span.Minutes())),
                              "{S}", fmt::format("{:02}", span.Seconds()));
}

}  // namespace tsr
