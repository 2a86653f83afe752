/*
 * Drives the visible pieces of the alliance war window: it reads the state, phases and operation
 * data held by the AVAMaps above it in the hierarchy and shows, hides or fills its widgets to
 * match. UpdateForMapsState is the central pass, run on enable, and it hands the opt-in and
 * blessing displays on to their own refresh methods. Button handlers either forward to the window,
 * trigger a screen transition, or send a request through GameClient whose callback ends the wait
 * and then handles the answer. An attack is the longest path: the reply leads to an error dialog,
 * to the mission screen, or to a result settled on the spot with the map still open.
 */
#include "screens/alliance/war/ava_maps_ui.h"

#include <string>

#include "alliance/ava_battle.h"
#include "app/ui/dialogs/ui_generic_text_dialogue.h"
#include "app/ui/ui_manager.h"
#include "app/widgets/pan_zoom_view.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "content/records/ui_names.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/reflect/describe.h"
#include "engine/text/strings.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "missions/mission.h"
#include "net/game_client.h"
#include "net/war/war_results.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/alliance/war/ava_buff_selection.h"
#include "screens/alliance/war/ava_countdown_clock.h"
#include "screens/alliance/war/ava_maps.h"
#include "screens/alliance/war/ava_segment_map_ui.h"
#include "screens/alliance/war/ava_status_widgets.h"
#include "screens/alliance/war/ava_wait_overlay.h"
#include "screens/missions/map/mission_pin.h"
#include "screens/missions/map/pin_information_popup.h"
#include "services/analytics/analytics_events.h"

namespace tsr {

TSR_TYPE(AVAMapsUI, OssaBehaviour) {
    TSR_FIELDS(domainLabel, enemyAllianceUI, enemyAllianceLabel, scoreUI, rewardPhaseUI, countdownClock);
    TSR_OPTIONAL_FIELDS(moraleUI, buffListingUI, worldActivityLogButton, segmentActivityLogButton);
    TSR_FIELDS(buffListings, optInWidget, waitOverlay, zoomButtons, segmentMapUI, hideInFrontView);
    TSR_FIELDS(pinInformationPopup, PIPEnvironmentBG, latePlayerJoinMessage, buffDescriptionFormatLocKey);
    TSR_FIELDS(txtPIPMissionName, txtPIPMissionDesc, txtPIPMissionDescHeroic, txtPIPPuzzleMode, mcRequiredTaskContainer,
               btnPIPStartMission);
    TSR_OPTIONAL_FIELDS(mcRemotePlayerDataPipInfo, mcRemotePlayerDataPipInfoHitShape, btnPIPPVPDismissManager,
                        txtPIPPVPRatingNumber, txtPIPPVPYieldRatingChange, btnPIPSubchapterRulesManager);
    // OnPIPAttackButtonPressed is not listed among these methods because OnCreate attaches it to
    // btnPIPStartMission in code.
    TSR_METHOD(OnJoinButtonPressed);
    TSR_METHOD(OnWithdrawButtonPressed);
    TSR_METHOD(OnHelpButtonPressed);
    TSR_METHOD(OnAllianceButtonPressed);
    TSR_METHOD(OnRewardsButtonPressed);
    TSR_METHOD(OnActivityLogButtonPressed);
    TSR_METHOD(OnSelectBlessingPressed);
    TSR_METHOD(OnZoomInPressed);
    TSR_METHOD(OnZoomOutPressed);
    TSR_METHOD(ClosePIP);
}

const std::array<std::string, AVAMapsUI::kMaxEnemyPortraits> AVAMapsUI::kaEnemySupportPortraitSym = {
    "EnemySupportPortrait_0", "EnemySupportPortrait_1", "EnemySupportPortrait_2",
    "EnemySupportPortrait_3", "EnemySupportPortrait_4", "EnemySupportPortrait_5",
    "EnemySupportPortrait_6", "EnemySupportPortrait_7", "EnemySupportPortrait_8"};

namespace {

using State = AVAMaps::State;

constexpr char kNoValue[] = "--";

bool IsOneOf(State state, std::initializer_list<State> states) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

// A token's text when it is one, else the text as it stands.
std::string Resolve(std::string_view textOrToken) {
    return LocalizationManager::IsValidToken(textOrToken) ? LocalizationManager::GetString(textOrToken)
                                                          : std::string(textOrToken);
}

// The placeholder is never seen: the label shows from when the window names a domain.
void WriteDomainLabel(const Ref<LocalizeText>& label, std::string_view text) {
    if (!label) {
        return;
    }
    // The ID is emptied before the text is written, so the component holds no token that disagrees
    // with the plain text now on its label.
    label->ID.clear();
    if (engine::Label* shown = label->GetTextObject()) {
        shown->SetText(text);
    }
    SceneObjects::Show(label.Get(), false);
}

}  // namespace

// Finds the owning window on first use and keeps it. Inactive parents are searched too, so the
// lookup also works while the window is switched off. A failed search leaves the cache empty and
// is tried again at the next call, so callers must be ready for null.
AVAMaps* AVAMapsUI::maps() {
    if (!cachedMaps) {
        cachedMaps = GetComponentInParent<AVAMaps>(engine::Inactive::Include);
    }
    return cachedMaps.Get();
}

// Relies on the order of AllianceRole: each role ranked above Member counts as an admin. Without a
// GameClient the answer is false.
bool AVAMapsUI::playerIsAllianceAdmin() const {
    const GameClient* client = GameClient::GetInstance();
    return client && client->currentAllianceRole > AllianceRole::Member;
}

void AVAMapsUI::OnCreate() {
    OssaBehaviour::OnCreate();
    if (btnPIPStartMission) {
        btnPIPStartMission->AddListener(Action(this, &AVAMapsUI::OnPIPAttackButtonPressed));
    }
}

void AVAMapsUI::OnStart() {
    if (enemyAllianceLabel) {
        enemyAllianceLabel->SetText(kNoValue);
    }
    WriteDomainLabel(domainLabel, kNoValue);
}

void AVAMapsUI::OnEnable() {
    // The node is reset before the state pass below, because that pass updates the segment map and
    // would otherwise work from the node of the previous visit.
    if (segmentMapUI) {
        segmentMapUI->ResetCurrentNode();
    }
    UpdateForMapsState();
}

void AVAMapsUI::OnLoad() {
    WriteDomainLabel(domainLabel, kNoValue);
    SceneObjects::Show(enemyAllianceUI.Get(), false);
    // A null buff hides each listing row, so nothing is shown until a real buff is passed in.
    UpdateBuff(static_cast<const CurrentBuffData*>(nullptr));
    UpdateMorale(std::nullopt, std::nullopt, false);
    UIManager::WaitForTexture("EOMissionInfoBG", PIPEnvironmentBG.Get());
}

// Works out visibility afresh from the window's present values and remembers nothing between
// calls, so it has to run again after the state, a phase or the enemy's name changes. For example,
// WorldMap during the Offensive phase shows the morale and buff pieces, but not the zoom buttons,
// which need DomainMap.
void AVAMapsUI::UpdateForMapsState() {
    AVAMaps* window = maps();
    if (!window) {
        return;
    }
    const State state = window->state();
    const bool mapViews = IsOneOf(state, {State::WorldMap, State::DomainMap});
    // Despite the field's name, these pieces are visible in the four states listed and hidden in
    // the others, such as SegmentMap and AttackInfo.
    for (const Ref<SceneObject>& piece : hideInFrontView) {
        SceneObjects::Show(piece.Get(), IsOneOf(state, {State::Landing, State::WorldMap, State::DomainMap,
                                                        State::DefenderRosterView}));
    }
    SceneObjects::Show(zoomButtons.Get(), state == State::DomainMap);
    if (segmentMapUI) {
        // AttackInfo is in this list as well as in the popup's own condition below, so the segment
        // map stays up behind the briefing.
        SceneObjects::Show(segmentMapUI.Get(),
                           IsOneOf(state, {State::SegmentPreview, State::SegmentMap, State::DefenderMapView,
                                           State::DefenderSelect, State::AttackInfo}));
        segmentMapUI->UpdateForMapsState();
    }
    if (countdownClock) {
        SceneObjects::Show(countdownClock.Get(), true);
        countdownClock->SetPhase(window->operationPhase, window->offensivePhase);
    }
    SceneObjects::Show(pinInformationPopup.Get(), state == State::AttackInfo);
    SceneObjects::Show(moraleUI.Get(), mapViews && window->operationPhase == AVAOperationPhase::Offensive);
    SceneObjects::Show(worldActivityLogButton.Get(), state == State::DomainMap);
    SceneObjects::Show(segmentActivityLogButton.Get(), state == State::SegmentMap);
    SceneObjects::Show(buffListingUI.Get(), mapViews);
    // A blank enemy name keeps the panel hidden even in the states that would show it, so an empty
    // panel does not appear before the name is known.
    const bool named = !engine::IsBlank(window->enemyAllianceName());
    SceneObjects::Show(enemyAllianceUI.Get(),
                       named && IsOneOf(state, {State::Landing, State::WorldMap, State::DomainMap}));
    if (scoreUI) {
        // Initialisation comes before the visibility call and runs even when the score ends up
        // hidden, as it does for a player who joined too late.
        scoreUI->InitialiseIfNeeded();
        SceneObjects::Show(scoreUI.Get(), mapViews && !window->playerJoinedTooLate);
    }
    UpdateOptInDisplay();
    UpdateBlessingRewardDisplay();
}

// Only the first row ever carries a buff. With three rows and a buff, row 0 is shown and filled
// while rows 1 and 2 are hidden; with null, all three are hidden. Empty slots in the list are
// skipped.
void AVAMapsUI::UpdateBuff(const CurrentBuffData* buff) {
    for (size_t i = 0; i < buffListings.size(); ++i) {
        AVABuffListingUI* row = buffListings[i].Get();
        if (!row) {
            continue;
        }
        const bool first = i == 0 && buff;
        SceneObjects::Show(row, first);
        if (first) {
            row->buff(buff->buff);
            row->affiliation(buff->affiliation);
        }
    }
}

// Builds the description from a localised format. With the format "{Buff}: {Description}", the
// effect "+10%" and the description "Attack", the row reads "<b>+10%</b>: Attack". Unlike the
// pointer version, this one has no empty case and always shows the first row.
void AVAMapsUI::UpdateBuff(std::string_view buffAffiliation, std::string_view buffEffect,
                           std::string_view buffDescription) {
    const std::string format = Resolve(buffDescriptionFormatLocKey);
    std::string text = LocalizationManager::Replace(format, "{Buff}", "<b>" + std::string(buffEffect) + "</b>");
    text = LocalizationManager::Replace(text, "{Description}", buffDescription);
    for (size_t i = 0; i < buffListings.size(); ++i) {
        AVABuffListingUI* row = buffListings[i].Get();
        if (!row) {
            continue;
        }
        SceneObjects::Show(row, i == 0);
        if (i == 0) {
            row->affiliation(buffAffiliation);
            row->description(text);
        }
    }
}

// The same values go to the map views' morale piece and to the segment map's, so the two agree
// when the player moves between views. An empty count or time is passed through as it is, and
// OnLoad does so.
void AVAMapsUI::UpdateMorale(std::optional<int> moraleCount, std::optional<DateTime> localRefreshTime, bool atMax) {
    if (moraleUI) {
        moraleUI->UpdateMorale(moraleCount, localRefreshTime, atMax);
    }
    if (segmentMapUI) {
        segmentMapUI->UpdateMorale(moraleCount, localRefreshTime, atMax);
    }
}

void AVAMapsUI::UpdateOptInDisplay() {
    AVAMaps* window = maps();
    if (optInWidget) {
        // The widget receives null both when there is no window and when the window has no
        // operation data, so RefreshDisplay must accept it. The pointer is borrowed; the window
        // keeps ownership.
        optInWidget->RefreshDisplay(window ? window->currOperationData.get() : nullptr);
    }
}

void AVAMapsUI::UpdateBlessingRewardDisplay() {
    AVAMaps* window = maps();
    if (rewardPhaseUI) {
        // The admin right is read again at each refresh, so a changed role takes effect here at
        // the next call.
        rewardPhaseUI->Refresh(window ? window->currOperationData.get() : nullptr, playerIsAllianceAdmin());
    }
}

// --- Buttons.

void AVAMapsUI::OnJoinButtonPressed() {
    if (AVAMaps* window = maps()) {
        window->OnJoinButtonPressed();
    }
}

void AVAMapsUI::OnWithdrawButtonPressed() {
    if (AVAMaps* window = maps()) {
        window->OnWithdrawButtonPressed();
    }
}

void AVAMapsUI::OnHelpButtonPressed() {
    if (GameStateData* gameState = GameStateData::GetInstance()) {
        // Set ahead of the transition so that the flag is already up when the leaderboards screen
        // opens. OnRewardsButtonPressed uses the same trigger without touching the flag.
        gameState->leaderboardsMainShowRules = true;
    }
    UIManager::TriggerTransition(UITrigger::kLeaderboards);
}

void AVAMapsUI::OnAllianceButtonPressed() {
    UIManager::TriggerTransition(UITrigger::kAllianceView);
}

void AVAMapsUI::OnRewardsButtonPressed() {
    UIManager::TriggerTransition(UITrigger::kLeaderboards);
}

void AVAMapsUI::OnActivityLogButtonPressed() {
    UIManager::TriggerTransition(UITrigger::kActivityLog);
}

void AVAMapsUI::OnSelectBlessingPressed() {
    AVAMaps* window = maps();
    GameClient* client = GameClient::GetInstance();
    if (!window || !client) {
        return;
    }
    // The callback shares ownership of the wait scope, which therefore outlives this method and
    // lasts until the answer arrives. The callback calls Done first, so the wait is over before a
    // dialog or transition begins.
    auto scope = std::make_shared<WaitScope>(window->refreshingOverlay());
    client->GetAvABuffOptions(
        CurrentPlayer().GetPublicGUID(),
        {this, [this, scope](bool success, const BuffSelectionResult* result, const std::string& message) {
             scope->Done();
             OnBuffOptions(success, result, message);
         }});
}

// Only the success flag and the message matter here; the options themselves are not handed to the
// selection screen. The message may be a token or plain text, and Resolve copes with both.
void AVAMapsUI::OnBuffOptions(bool success, const BuffSelectionResult* /*result*/, const std::string& message) {
    if (success) {
        UIManager::TriggerTransition(UITrigger::kBuffSelection);
        return;
    }
    UIGenericTextDialogue::ShowMessage(Resolve("UI_ErrorMessage_Title"), Resolve(message), "UI_Button_Ok");
}

// The sign gives the direction: 1 zooms in and -1 zooms out. Nothing happens when the window has
// no current map view.
void AVAMapsUI::Zoom(float input) {
    AVAMaps* window = maps();
    if (PanZoomView* view = window ? window->currentMapView() : nullptr) {
        view->Zoom(input, PanZoomView::ZoomInputType::Button, Vec2{0, 0});
    }
}

void AVAMapsUI::OnZoomInPressed() {
    Zoom(1);
}

void AVAMapsUI::OnZoomOutPressed() {
    Zoom(-1);
}

// --- The attack from the briefing.

void AVAMapsUI::OnPIPAttackButtonPressed() {
    AVAMaps* window = maps();
    GameClient* client = GameClient::GetInstance();
    if (!window || !client) {
        return;
    }
    auto scope = std::make_shared<WaitScope>(window->refreshingOverlay());
    // The front and objective are read at the moment of the press, so the request names what was
    // selected then, whatever the player does while waiting.
    client->TryAttackObjective(
        CurrentPlayer().GetPublicGUID(), window->currFrontId(), currObjectiveIndex,
        {this, [this, scope](bool success, const CombatState* combatState, const std::string& message) {
             scope->Done();
             TryAttackResult(success, combatState, message);
         }});
}

// Sorts the reply into three outcomes: refused, accepted with a battle to play, or accepted and
// already resolved. On success the message text is what tells the last two apart.
void AVAMapsUI::TryAttackResult(bool success, const CombatState* combatState, const std::string& message) {
    AVAMaps* window = maps();
    // The window may close while the request is under way. A late reply is then dropped, with no
    // dialog, transition or stored battle.
    if (!window || window->closed) {
        return;
    }
    if (!success) {
        // This refusal means the map is out of date, so closing the dialog also closes the
        // briefing and refreshes the current node. Other failures pass no such callback.
        if (message == ObjectiveAttackResults::kMessageObjectiveAlreadyAttacked) {
            window->ShowErrorDialog(AVAMaps::ErrorCode::ATTACK_RESERVATION_FAILED_ALREADY_ATTACKED, message,
                                    {this,
                                     [this] {
                                         ClosePIP();
                                         if (segmentMapUI) {
                                             segmentMapUI->RefreshCurrentNode();
                                         }
                                     }},
                                    false);
        } else {
            window->ShowErrorDialog(AVAMaps::ErrorCode::ATTACK_RESERVATION_FAILED, message, {}, true);
        }
        return;
    }
    if (message != ObjectiveAttackResults::kMessageBattleAutoResolved) {
        const std::shared_ptr<AVABattle> battle = avaMission ? avaMission->GetAVAData() : nullptr;
        if (battle && combatState) {
            // The battle gets its id before it is stored on the player, and both happen before the
            // transition, so the mission screen starts with the battle in place.
            battle->SetBattleId(combatState->guid);
            CurrentPlayer().SetAvABattle(battle);
        }
        UIManager::TriggerTransition(UITrigger::kMission);
        return;
    }
    ClosePIP();
    // The capture step is handed to the dialog to run when it closes, so the player reads the
    // result first. Without a segment map the delegate stays empty.
    Delegate<void(int)> onClosed;
    if (segmentMapUI) {
        onClosed = {segmentMapUI.Get(), &AVASegmentMapUI::OnCaptureCurrentNode};
    }
    UIGenericTextDialogue::ShowMessage(LocalizationManager::GetString("UI_AvA_Attack_Success_title"),
                                       LocalizationManager::GetString(message), "UI_Button_Ok", {}, onClosed, false);
    // Reported only for a battle resolved without play, and only when that attack captured the
    // front.
    if (combatState && combatState->frontCaptured && avaMission) {
        AnalyticsEvents::OnAvAFrontCaptured(*avaMission, true);
    }
    // The player stays in the window on this path, so morale is brought up to date here; the
    // mission path has already returned.
    window->UpdateMorale();
}

// Hides both the popup and its separate base object. It does not itself change the window's state,
// so UpdateForMapsState will show the popup again for as long as that state is AttackInfo.
void AVAMapsUI::ClosePIP() {
    PinInformationPopup* popup = pinInformationPopup.Get();
    if (!popup) {
        return;
    }
    SceneObjects::Show(popup, false);
    popup->HideCharacterInfo();
    if (popup->animator) {
        popup->animator->GotoAndPlayByLabel("AnimOut");
    }
    SceneObjects::Show(popup->baseObject.Get(), false);
}

}  // namespace tsr
