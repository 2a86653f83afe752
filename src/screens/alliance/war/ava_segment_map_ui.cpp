/*
 * Runs the map of one front: its objective nodes, the hero slots of the selected node, the sliding
 * roster panels and the buttons and indicators around them. Opening a front fills the labels and
 * updates the nodes from front data. Pressing a node goes through SetCurrentNode, which usually
 * asks the server for the objective, and the reply lands in OnObjectiveData, where the selection
 * is stored. UpdateForMapsState then derives what is visible from the parent window's state and
 * that selection, so both must be up to date before it is called.
 */
#include "screens/alliance/war/ava_segment_map_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>

#include "alliance/ava_battle.h"
#include "app/widgets/interface_motion.h"
#include "app/widgets/pan_zoom_view.h"
#include "content/localization/localization_manager.h"
#include "content/localization/localize_text.h"
#include "core/controls/tsr_button.h"
#include "core/hierarchy/scene_objects.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/text/strings.h"
#include "engine/ui/canvas/canvas_system.h"
#include "engine/ui/graphics/label.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/alliance/war/ava_defender_selection_ui.h"
#include "screens/alliance/war/ava_domain_data.h"
#include "screens/alliance/war/ava_map_assets.h"
#include "screens/alliance/war/ava_map_node.h"
#include "screens/alliance/war/ava_maps_ui.h"
#include "screens/alliance/war/ava_star_rating_widget.h"
#include "screens/alliance/war/ava_status_widgets.h"
#include "screens/alliance/war/ava_wait_overlay.h"

namespace tsr {

// Fields that may stay unset are listed apart as optional. starRating and moraleUI are tested
// before a method is called on them, and layoutParentsToFix may be empty.
TSR_TYPE(AVASegmentMapUI, OssaBehaviour) {
    TSR_FIELDS(mapView, segmentDescriptionUI, segmentNameText, segmentDescriptionText, segmentNameHeaderText);
    TSR_OPTIONAL_FIELDS(starRating, moraleUI, layoutParentsToFix);
    TSR_FIELDS(assignDefendersHeader, assignDefendersHeaderStars, noNodeSelectedText, fightButton, fightButtonLocText,
               attackButtonLocKey, captureButtonLocKey, fightInProgressIndicator, noMoraleIndicator, zoomButtons,
               earlyMobilisationUI, capturedObjectiveUI, lostObjectiveUI);
    TSR_FIELDS(remainingToCaptureCountText, remainingToDefendCountText, heroSlots, heroSlotsUI, defenderSelectionUI);
    TSR_FIELDS(slidingPanels, gridSlidingPanel, actionButtonSlidingPanel, defenderSelectSlidingPanel,
               attackButtonSlidingPanels);
    TSR_METHOD(OnSelectSegmentPressed);
    TSR_METHOD(ExitCharacterSelect);
    TSR_METHOD(OnZoomInPressed);
    TSR_METHOD(OnZoomOutPressed);
    TSR_METHOD(OnHelpPressed);
    TSR_METHOD(MoveSlidingPanelsToFirstPosition);
    TSR_METHOD(MoveSlidingPanelsToSecondPosition);
    TSR_METHOD(OnFightButtonPressed);
}

namespace {

using State = AVAMaps::State;
using Ownership = AVAMaps::Ownership;

bool IsInStates(State state, std::initializer_list<State> states) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

// Returns a pointer into the front's own objectives, so it is good only while that list is
// unchanged. Null means either no front or no objective with this id.
const ObjectiveData* FindObjective(const FrontData* front, int id) {
    if (!front) {
        return nullptr;
    }
    const auto found = std::find_if(front->objectives.begin(), front->objectives.end(),
                                    [id](const ObjectiveData& objective) { return objective.id == id; });
    return found == front->objectives.end() ? nullptr : &*found;
}

// Hands back a copy of the list, empty when no map is instantiated, so callers can loop without
// checking for the map and are not disturbed if the map's own list changes during the loop.
std::vector<Ref<AVAMapNode>> NodesOf(const AVAMaps& window) {
    return window.currSegmentMapInstance ? window.currSegmentMapInstance->mapNodes : std::vector<Ref<AVAMapNode>>{};
}

constexpr char kHintFrameColour[] = "<color=#837cb8>";

void WriteLabel(const Ref<engine::Label>& label, std::string_view text) {
    if (label) {
        label->SetText(text);
    }
}

}  // namespace

// Finds the parent window on first use and keeps it. Inactive parents are included because this
// can run while the window is hidden. If none is found the result is null and the next call
// searches again, which is why callers test it.
AVAMaps* AVASegmentMapUI::window() {
    if (!cachedWindow) {
        cachedWindow = GetComponentInParent<AVAMaps>(engine::Inactive::Include);
    }
    return cachedWindow.Get();
}

// Defenders can be placed in two cases: on a front already captured while the engagement runs, or
// on a friendly front during either mobilization phase. An enemy front never qualifies.
bool AVASegmentMapUI::canMobiliseOnFront() {
    const AVAMaps* maps = window();
    if (!maps) {
        return false;
    }
    const AVAOffensivePhase phase = maps->offensivePhase;
    const Ownership ownership = maps->currFrontOwnership;
    return (phase == AVAOffensivePhase::Engagement && ownership == Ownership::Captured) ||
           ((phase == AVAOffensivePhase::Mobilization || phase == AVAOffensivePhase::InitialMobilization) &&
            ownership == Ownership::Friendly);
}

// Reads the position the panel is heading for, where 1 means the roster is open. Code that moves
// the panels and then refreshes the screen depends on this order.
bool AVASegmentMapUI::rosterMenuIsVisible() const {
    return defenderSelectSlidingPanel && defenderSelectSlidingPanel->targetPosition == 1;
}

void AVASegmentMapUI::OnCreate() {
    OssaBehaviour::OnCreate();
    for (const Ref<AVAMapHeroSlot>& slot : heroSlots) {
        TSRButton* button = slot ? slot->AddHeroButton() : nullptr;
        if (!button) {
            continue;
        }
        // Earlier listeners are dropped first, so that one press leads to one OnHeroSlotPressed
        // call.
        button->RemoveAllListeners();
        const Ref<AVAMapHeroSlot> pressed = slot;
        button->AddListener(Action(this, [this, pressed] {
            if (pressed) {
                OnHeroSlotPressed(pressed.Get());
            }
        }));
    }
    // The brackets frame the hint as a note, in the theme's faint colour, so that the words stand out from them.
    WriteLabel(noNodeSelectedText, fmt::format("{0}[</color> {1} {0}]</color>", kHintFrameColour,
                                               LocalizationManager::GetString("UI_AvAMap_NoNodeSelected")));
    if (mapView) {
        // A press on the map view itself clears the selection. DeselectNode does nothing when no
        // node is selected, so such presses are harmless then.
        mapView->onPress.Add({this, &AVASegmentMapUI::DeselectNode});
    }
}

// Position 0 is the resting layout and 1 the layout with the roster open. With instant set to
// false the panels are asked to move there rather than jump.
void AVASegmentMapUI::SlideAll(int position, bool instant) {
    for (const Ref<SlidingPanel>& panel : slidingPanels) {
        if (panel) {
            panel->Move(position, instant);
        }
    }
}

void AVASegmentMapUI::MoveSlidingPanelsToFirstPosition() {
    SlideAll(0, true);
}

void AVASegmentMapUI::MoveSlidingPanelsToSecondPosition() {
    SlideAll(1, true);
}

// --- Opening a front.

bool AVASegmentMapUI::OpenSegment(const AVASegmentData* segmentData, const FrontData* frontData, bool showNodes,
                                  bool restoringData) {
    // Missing segment data is the one case that stops the opening. Missing front data does not:
    // UpdateFromFrontData reports it and the map still opens.
    if (!segmentData) {
        Log::Warning("Null segment data reference!");
        return false;
    }
    const std::string name = segmentData->localisedDisplayName();
    WriteLabel(segmentNameText, name);
    WriteLabel(segmentNameHeaderText, name);
    WriteLabel(segmentDescriptionText, segmentData->localisedDescription());
    // When restoring, the selection and slot index are kept. Otherwise they are cleared before
    // UpdateFromFrontData, because that call ends by working out visibility from the current node.
    if (!restoringData) {
        ResetCurrentNode();
        currSlotIndex = -1;
    }
    // The nodes lose their selected look even when restoring, so the caller has to select the node
    // again, as EnterSegment does.
    UpdateFromFrontData(frontData, showNodes, true);
    for (const Ref<AVAMapHeroSlot>& slot : heroSlots) {
        if (slot) {
            SceneObjects::Show(slot->ActiveSlotIndicator(), false);
            SceneObjects::Show(slot->LockedIndicator(), false);
        }
    }
    if (!restoringData) {
        SlideAll(0, true);
        SceneObjects::Show(defenderSelectionUI.Get(), false);
    }
    return true;
}

void AVASegmentMapUI::EnterSegment(const AVASegmentData* segmentData, const FrontData* frontData,
                                   std::string_view nodeIDToRestore, std::optional<int> slotIndexToRestore) {
    // A slot index to restore is what marks this as a restore. With a node id alone, the front
    // opens afresh and the node is then selected on top of it.
    if (!OpenSegment(segmentData, frontData, true, slotIndexToRestore.has_value())) {
        return;
    }
    AVAMaps* maps = window();
    if (maps && !engine::IsBlank(nodeIDToRestore)) {
        for (const Ref<AVAMapNode>& node : NodesOf(*maps)) {
            if (node && node->NodeID() == nodeIDToRestore) {
                SetCurrentNode(node.Get(), false, slotIndexToRestore);
                break;
            }
        }
    }
    if (mapView) {
        // The view is placed at its saved position before it is unlocked for panning.
        mapView->JumpToSavedPosition();
        mapView->locked = false;
    }
}

// Brings back a selection without waiting for the server. Unlike OpenSegment it accepts null
// segment data, leaving the labels as they are, and it always clears the old selection first.
// Passing a state on to SetCurrentNode lets the node be selected even when no front data is
// present yet.
void AVASegmentMapUI::QuickRestoreSegment(const AVASegmentData* segmentData, std::string_view nodeIDToRestore,
                                          std::optional<int> slotIndexToRestore, State quickRestoreState) {
    if (segmentData) {
        const std::string name = segmentData->localisedDisplayName();
        WriteLabel(segmentNameText, name);
        WriteLabel(segmentNameHeaderText, name);
        WriteLabel(segmentDescriptionText, segmentData->localisedDescription());
    }
    ResetCurrentNode();
    currSlotIndex = -1;
    for (const Ref<AVAMapHeroSlot>& slot : heroSlots) {
        if (slot) {
            SceneObjects::Show(slot->ActiveSlotIndicator(), false);
            SceneObjects::Show(slot->LockedIndicator(), false);
        }
    }
    SlideAll(0, true);
    SceneObjects::Show(defenderSelectionUI.Get(), false);
    AVAMaps* maps = window();
    if (!maps) {
        return;
    }
    for (const Ref<AVAMapNode>& node : NodesOf(*maps)) {
        if (node && node->NodeID() == nodeIDToRestore) {
            SetCurrentNode(node.Get(), false, slotIndexToRestore, quickRestoreState);
            break;
        }
    }
}

// Pushes front data into the nodes and then refreshes the rest of the screen. Null front data
// raises the error dialog but does not end the method: nodes are marked as enemy, those with a
// numeric id show their alert, and the header stars fall to 0.
void AVASegmentMapUI::UpdateFromFrontData(const FrontData* frontData, bool showNodes, bool resetCurrentNode) {
    AVAMaps* maps = window();
    if (!maps) {
        return;
    }
    if (!frontData) {
        maps->ShowErrorDialog(AVAMaps::ErrorCode::FRONT_DATA_NULL, {}, {}, true);
    } else if (starRating) {
        starRating->rating(frontData->starLimit);
    }
    if (!maps->currSegmentMapInstance) {
        return;
    }
    const std::string alliance = maps->playerAllianceGUID();
    for (const Ref<AVAMapNode>& node : NodesOf(*maps)) {
        if (!node) {
            continue;
        }
        node->ownership(frontData && frontData->controlledBy == alliance ? Ownership::Friendly : Ownership::Enemy);
        // Node ids are text while objective ids are numbers, so node "3" is matched with objective
        // 3. An id that does not parse gets neither objective data nor an alert, only ownership
        // and visibility.
        if (const std::optional<int> id = engine::ParseInt(node->NodeID())) {
            const ObjectiveData* objective = FindObjective(frontData, *id);
            if (objective) {
                node->UpdateFromObjectiveData(*objective, *frontData, maps->currFrontOwnership);
            } else {
                // The map has a node for which the front holds no objective.
                node->showAlert(true);
            }
        }
        if (resetCurrentNode) {
            node->SetCurrent(false, nullptr, false);
        }
        node->visible(showNodes);
    }
    if (assignDefendersHeaderStars) {
        assignDefendersHeaderStars->rating(frontData ? frontData->starLimit : 0);
    }
    UpdateForMapsState();
}

// --- What shows.

void AVASegmentMapUI::UpdateForMapsState() {
    AVAMaps* maps = window();
    if (!maps) {
        return;
    }
    const State state = maps->state();
    const bool selected = static_cast<bool>(currNode);
    const Ownership ownership = maps->currFrontOwnership;
    const bool engaged =
        maps->operationPhase == AVAOperationPhase::Offensive && maps->offensivePhase == AVAOffensivePhase::Engagement;
    const bool onMap = IsInStates(state, {State::SegmentMap, State::DefenderMapView});
    const bool rosterOpen = rosterMenuIsVisible();
    const std::optional<FrontData>& front = maps->currFrontData;
    const bool frontCaptured = front && front->captured;
    const bool locked = currObjective && currObjective->locked;
    const bool captured = currObjective && currObjective->captured;
    // Morale that is not known yet does not count as zero, so the fight button is not held back
    // while the value is still awaited.
    const bool noMorale = maps->playerMorale && *maps->playerMorale == 0;

    // The description and the name header are opposites: the description shows in the preview or
    // on the map while nothing is selected, and the header takes over in every other case.
    const bool description = IsInStates(state, {State::SegmentPreview, State::SegmentMap}) && !selected;
    SceneObjects::Show(segmentDescriptionUI.Get(), description);
    SceneObjects::Show(earlyMobilisationUI.Get(), onMap && !rosterOpen && ownership == Ownership::Captured &&
                                                      maps->offensivePhase == AVAOffensivePhase::Engagement);
    SceneObjects::Show(segmentNameHeaderText.Get(), !description);
    SceneObjects::Show(
        heroSlotsUI.Get(),
        IsInStates(state, {State::SegmentMap, State::DefenderMapView, State::DefenderSelect}) && selected);
    // Shared by the fight button and the no-morale indicator. Since one needs morale and the other
    // needs it to be zero, they never show together. A locked objective hides both and can show
    // the fight-in-progress indicator instead.
    const bool attackable = onMap && selected && engaged && ownership == Ownership::Enemy && !frontCaptured;
    SceneObjects::Show(fightButton.Get(), attackable && !locked && !captured && !noMorale);
    SceneObjects::Show(fightInProgressIndicator.Get(), onMap && selected &&
                                                           maps->operationPhase == AVAOperationPhase::Offensive &&
                                                           locked && ownership == Ownership::Enemy);
    SceneObjects::Show(noMoraleIndicator.Get(), attackable && !locked && noMorale);
    if (fightButtonLocText) {
        // An objective with assigned characters is attacked, while one without any, or with no
        // data, is simply captured. Only the wording of the button differs.
        const bool defended = currObjective && !currObjective->assignedCharacters.empty();
        fightButtonLocText->ID = defended ? attackButtonLocKey : captureButtonLocKey;
        fightButtonLocText->UpdateText();
    }
    SceneObjects::Show(defenderSelectionUI.Get(), IsInStates(state, {State::DefenderMapView, State::DefenderSelect}));
    SceneObjects::Show(assignDefendersHeader.Get(), canMobiliseOnFront() && !rosterOpen);
    if (segmentNameHeaderText) {
        // With the roster open the header names the selected node, whose defenders are being
        // chosen, and otherwise the segment.
        if (rosterOpen) {
            segmentNameHeaderText->SetText(currNode ? currNode->labelText() : std::string());
        } else {
            segmentNameHeaderText->SetText(maps->currSegmentData ? maps->currSegmentData->localisedDisplayName()
                                                                 : std::string());
        }
    }
    // The same captured flag reads as a win on an enemy front and as a loss on a friendly one, so
    // ownership decides which of the two messages appears.
    SceneObjects::Show(capturedObjectiveUI.Get(), selected && ownership == Ownership::Enemy && captured);
    SceneObjects::Show(lostObjectiveUI.Get(), selected && ownership == Ownership::Friendly && captured);
    SceneObjects::Show(zoomButtons.Get(), onMap && !rosterOpen);
    SceneObjects::Show(moraleUI.Get(), maps->offensivePhase == AVAOffensivePhase::Engagement);
    if (maps->currSegmentMapInstance && front) {
        const int capturedCount = static_cast<int>(std::count_if(front->objectives.begin(), front->objectives.end(),
                                                                 [](const ObjectiveData& o) { return o.captured; }));
        // The total comes from the nodes on the map, not from the objectives in the front data.
        // With 8 nodes and 3 captured objectives both labels read 5, and only the surrounding text
        // tells capturing from defending.
        const std::string remaining =
            std::to_string(static_cast<int>(maps->currSegmentMapInstance->mapNodes.size()) - capturedCount);
        WriteLabel(remainingToCaptureCountText, remaining);
        WriteLabel(remainingToDefendCountText, remaining);
    }
    // Layouts are rebuilt last, because the changes of text and visibility above can alter the
    // size of their contents.
    for (const Ref<Transform>& layout : layoutParentsToFix) {
        if (layout) {
            CanvasSystem::RebuildLayout(*layout);
        }
    }
}

// --- Selecting an objective.

bool AVASegmentMapUI::SetCurrentNode(AVAMapNode* selectedNode, bool refreshAllObjectives,
                                     std::optional<int> slotIndexToRestore, std::optional<State> quickRestoreState) {
    AVAMaps* maps = window();
    if (!maps || !selectedNode) {
        return false;
    }
    // Front data is required except in a quick restore, which may run before it has been loaded.
    if (!maps->currFrontData && !quickRestoreState) {
        Log::Warning("Can't select node - no current front data!");
        return false;
    }
    const std::optional<int> index = engine::ParseInt(selectedNode->NodeID());
    if (!index) {
        Log::Warning("Could not parse node ID '{}'", selectedNode->NodeID());
        return false;
    }
    for (const Ref<AVAMapHeroSlot>& slot : heroSlots) {
        if (slot) {
            SceneObjects::Show(slot->ActiveSlotIndicator(), false);
            SceneObjects::Show(slot->LockedIndicator(), false);
            SceneObjects::Show(slot->UnlockedIndicator(), false);
        }
    }
    // The old node is remembered here because the reply may replace currNode before the comparison
    // further down. Nodes are marked at once, so the press is visible while the data is awaited.
    const Ref<AVAMapNode> previous = currNode;
    for (const Ref<AVAMapNode>& node : NodesOf(*maps)) {
        if (node) {
            node->SetCurrent(node.Get() == selectedNode, previous.Get(), false);
        }
    }
    const Ref<AVAMapNode> pressed(selectedNode);
    if (quickRestoreState) {
        OnObjectiveData(pressed, *index, true, nullptr, {}, slotIndexToRestore, quickRestoreState);
        return true;
    }
    // The callbacks share ownership of the wait scope, so it lives until the reply arrives and
    // ends it.
    auto scope = std::make_shared<WaitScope>(maps->refreshingOverlay());
    if (refreshAllObjectives) {
        maps->RefreshCurrentFront(
            {this, [this, scope, pressed, index = *index, slotIndexToRestore](const FrontData* front) {
                 scope->Done();
                 if (!front) {
                     return;
                 }
                 UpdateFromFrontData(front, true, false);
                 const ObjectiveData* objective = FindObjective(front, index);
                 // The objective is copied out of the front, so the pointer passed on does not
                 // depend on the front's list staying unchanged. An objective that was not found
                 // still counts as success, with a null pointer.
                 const std::optional<ObjectiveData> copy = objective ? std::optional(*objective) : std::nullopt;
                 OnObjectiveData(pressed, index, true, copy ? &*copy : nullptr, {}, slotIndexToRestore, std::nullopt);
             }});
    } else if (GameClient* client = GameClient::GetInstance()) {
        client->GetObjectiveForFront(
            CurrentPlayer().GetPublicGUID(), maps->currFrontId(), *index,
            {this, [this, scope, pressed, index = *index, slotIndexToRestore](
                       bool success, const ObjectiveData* objective, const std::string& message) {
                 scope->Done();
                 OnObjectiveData(pressed, index, success, objective, message, slotIndexToRestore, std::nullopt);
             }});
    } else {
        // With no client there will be no reply to end the wait, so it ends here.
        scope->Done();
    }
    // Panels return to rest only when a different node was chosen. Refreshing the same node leaves
    // them alone, so an open roster is not closed by the refresh.
    if (selectedNode != previous.Get()) {
        for (const Ref<SlidingPanel>* panel : {&gridSlidingPanel, &actionButtonSlidingPanel}) {
            if (*panel) {
                (*panel)->Move(0, false);
            }
        }
        for (const Ref<SlidingPanel>& panel : attackButtonSlidingPanels) {
            if (panel) {
                panel->Move(0, false);
            }
        }
        if (maps->currFrontOwnership == Ownership::Enemy && maps->offensivePhase == AVAOffensivePhase::Engagement) {
            maps->UpdateMorale();
        }
    }
    return true;
}

// Final step of each selection route. It stores the selection, refreshes the screen, fills the
// hero slots and, if asked, reopens a slot.
void AVASegmentMapUI::OnObjectiveData(Ref<AVAMapNode> pressedNode, int index, bool success,
                                      const ObjectiveData* objective, const std::string& message,
                                      std::optional<int> slotIndexToRestore, std::optional<State> quickRestoreState) {
    AVAMaps* maps = window();
    // The reply can come after the window was closed or the node went away, and is then dropped.
    if (!maps || maps->closed || !pressedNode) {
        return;
    }
    currSlotIndex = -1;
    if (success) {
        currNode = pressedNode;
        // A copy is kept because the caller's objective need not outlive this call. It has to be
        // set before UpdateForMapsState, which reads its locked and captured flags.
        currObjective = objective ? std::optional(*objective) : std::nullopt;
        currObjectiveIndex = index;
        if (objective && maps->currFrontData) {
            pressedNode->UpdateFromObjectiveData(*objective, *maps->currFrontData, maps->currFrontOwnership);
        }
        pressedNode->SetCurrentAnimated();
        UpdateForMapsState();
    } else {
        maps->ShowErrorDialog(AVAMaps::ErrorCode::NO_MAP_NODE_DATA, message, {}, true);
        Log::Warning("Could not get data for node #{}", index);
        // Until here currNode is still the earlier selection, so a failed request clears that one
        // too, and the last viewed node id saved next becomes empty.
        DeselectNode();
    }
    AVAMaps::lastViewedNodeID = currNode ? currNode->NodeID() : std::string();
    if (!success) {
        return;
    }
    InitialiseHeroSlots(currObjective ? &currObjective->assignedCharacters : nullptr);
    // Out-of-range indexes are ignored: with 5 slots, 0 to 4 are accepted and -1 or 5 is not. A
    // slot that is not interactable is reopened only in a quick restore.
    if (slotIndexToRestore && *slotIndexToRestore >= 0 && *slotIndexToRestore < static_cast<int>(heroSlots.size())) {
        AVAMapHeroSlot* slot = heroSlots[static_cast<size_t>(*slotIndexToRestore)].Get();
        if (slot && (slot->interactable() || quickRestoreState)) {
            OnHeroSlotPressed(slot, quickRestoreState);
        }
    }
}

// Requests the selected objective again and returns false when nothing is selected. The slot to
// restore is not passed, so the reply leaves no slot active.
bool AVASegmentMapUI::RefreshCurrentNode() {
    return currNode ? SetCurrentNode(currNode.Get(), false) : false;
}

// Clears the stored data only. The look of the nodes and currSlotIndex are left to the caller.
void AVASegmentMapUI::ResetCurrentNode() {
    currNode = nullptr;
    currObjective.reset();
    currObjectiveIndex = -1;
}

void AVASegmentMapUI::DeselectNode() {
    if (!currNode) {
        return;
    }
    // Kept before the reset because each node is told which one was selected before.
    const Ref<AVAMapNode> previous = currNode;
    ResetCurrentNode();
    currSlotIndex = -1;
    // The remembered node and slot go too, so that a selection the player has dismissed is not the
    // one recorded as last viewed.
    AVAMaps::lastViewedNodeID.clear();
    AVAMaps::lastViewedSlotIndex.reset();
    AVAMaps* maps = window();
    if (!maps) {
        return;
    }
    for (const Ref<AVAMapNode>& node : NodesOf(*maps)) {
        if (node) {
            node->SetCurrent(false, previous.Get(), false);
        }
    }
    SlideAll(0, false);
    maps->SetState(State::SegmentMap);
}

void AVASegmentMapUI::OnNodePressed(AVAMapNode* pressedNode) {
    AVAMaps* maps = window();
    if (!maps || !pressedNode || maps->blockInput()) {
        return;
    }
    // For a different node the slots are emptied at once, so the heroes of the old node do not
    // stay on screen while the new data is awaited. Pressing the same node again just requests its
    // data afresh.
    if (pressedNode != currNode.Get()) {
        currSlotIndex = -1;
        SetHeroSlotsEmpty();
        maps->SetState(State::SegmentMap);
    }
    MissionManager* missions = MissionManager::GetInstance();
    Mission* defence = missions ? missions->GetMission(maps->GetAvABattleId(true)) : nullptr;
    // The mission is given a battle for the pressed node only when operation, domain and front
    // data are all present. Selection goes ahead either way.
    if (defence && maps->currOperationData && maps->currDomainData && maps->currFrontData) {
        auto battle = std::make_shared<AVABattle>();
        battle->Initialize(nullptr, *maps->currOperationData, *maps->currDomainData, *maps->currFrontData, *pressedNode,
                           maps->currBuffId, maps->currAffiliationId, maps->offensiveCount,
                           maps->offensiveEngagementCount);
        defence->SetAVAData(battle);
        missions->SetMissionGameStateData(*defence);
    }
    SetCurrentNode(pressedNode, false);
}

// --- Other actions.

void AVASegmentMapUI::OnSelectSegmentPressed() {
    AVAMaps* maps = window();
    if (!maps || maps->blockInput()) {
        return;
    }
    // The front may have been opened with its nodes hidden, so they are shown on the way from the
    // preview to the map.
    for (const Ref<AVAMapNode>& node : NodesOf(*maps)) {
        if (node) {
            node->visible(true);
        }
    }
    if (mapView) {
        mapView->TransitionToSavedPosition();
        mapView->locked = false;
    }
    maps->SetState(State::SegmentMap);
}

void AVASegmentMapUI::ExitCharacterSelect() {
    if (currNode) {
        // Asks for the objective again, since its defenders may have changed in the roster. The
        // node is the same, so SetCurrentNode leaves the panels where they are and the slide below
        // has to close them.
        SetCurrentNode(currNode.Get(), false);
    }
    SlideAll(0, false);
    if (AVAMaps* maps = window()) {
        maps->SetState(State::SegmentMap);
    }
}

void AVASegmentMapUI::OnZoomInPressed() {
    AVAMaps* maps = window();
    // Zoom and help presses are passed to the window's current UI, and do nothing when there is no
    // window or no such UI.
    if (AVAMapsUI* overlay = maps ? maps->currentUI() : nullptr) {
        overlay->OnZoomInPressed();
    }
}

void AVASegmentMapUI::OnZoomOutPressed() {
    AVAMaps* maps = window();
    if (AVAMapsUI* overlay = maps ? maps->currentUI() : nullptr) {
        overlay->OnZoomOutPressed();
    }
}

void AVASegmentMapUI::OnHelpPressed() {
    AVAMaps* maps = window();
    if (AVAMapsUI* overlay = maps ? maps->currentUI() : nullptr) {
        overlay->OnHelpButtonPressed();
    }
}

void AVASegmentMapUI::UpdateMorale(std::optional<int> moraleCount, std::optional<DateTime> localRefreshTime,
                                   bool atMax) {
    if (moraleUI) {
        moraleUI->UpdateMorale(moraleCount, localRefreshTime, atMax);
    }
}

}  // namespace tsr
