/*
 * Drives the markers of a front map and the slots that show an objective's defenders.
 * UpdateFromObjectiveData takes in server data: it derives the node's ownership first, then draws
 * the alert, the captured-by line and the pips from it. Movement is kept apart from data: Update
 * spins and pulses the parts while _currentAnimated is set, and two routines type out the label
 * and carry the reticle over from the previous node. Call HideLabel before PrintLabel if the text
 * is to start unseen. A hero slot works without the nodes: Initialise builds the portrait info,
 * draws it at once, and draws it again when the stamina answer arrives.
 */
#include "screens/alliance/war/ava_map_node.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "comics/roster/character_portrait_widget_item_info.h"
#include "content/localization/localization_manager.h"
#include "core/controls/tsr_button.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "net/game_client.h"
#include "net/war/stamina_results.h"
#include "screens/alliance/war/ava_map_assets.h"
#include "screens/alliance/war/ava_maps.h"
#include "screens/alliance/war/ava_war_player.h"
#include "screens/comics/roster/character_portrait_widget.h"

namespace tsr {

TSR_ENUM(NodeDefenderPip::State, Empty, Friendly, Enemy, DefeatedFriendly, DefeatedEnemy);

TSR_TYPE(NodeDefenderPip, OssaBehaviour) {
    TSR_FIELD(emptyIcon);
    TSR_FIELD(filledIconFriendly);
    TSR_FIELD(filledIconEnemy);
    TSR_FIELD(defeatedIconFriendly);
    TSR_FIELD(defeatedIconEnemy);
}

TSR_TYPE(AVAMapNode, OssaBehaviour) {
    TSR_FIELD(nodeID);
    TSR_FIELD(friendlyControlGraphic);
    TSR_FIELD(enemyControlGraphic);
    TSR_FIELD(capturedGraphic);
    TSR_FIELD(lostGraphic);
    TSR_FIELD(uninitialisedGraphic);
    // These parts may be unset: SetObjectShown skips a null reference, so showing or hiding one
    // that is absent does nothing.
    TSR_FIELD(activeIndicatorFriendly).Optional();
    TSR_FIELD(activeIndicatorEnemy).Optional();
    TSR_FIELD(activeIndicatorCaptured).Optional();
    TSR_FIELD(activeIndicatorLost).Optional();
    TSR_FIELD(pipAlert).Optional();
    TSR_FIELD(targetedIndicator);
    TSR_FIELD(canvasGroup);
    TSR_FIELD(labelFriendly);
    TSR_FIELD(labelEnemy);
    TSR_FIELD(labelBackingCanvasGroup);
    TSR_FIELD(capturedByText);
    TSR_FIELD(capturedByLocKey);
    TSR_FIELD(labelPrintSpeed);
    TSR_FIELD(labelPrintDelayMultiplier);
    TSR_FIELD(defenderPips);
    TSR_FIELD(simpleDefenderPips);
    TSR_FIELD(pipParent);
    TSR_FIELD(glowCanvasGroups).Optional();
    TSR_FIELD(glowPulseCurve);
    TSR_FIELD(glowPulseRate);
    TSR_FIELD(glowPulsePhase);
    TSR_FIELD(rotatingReticle).Optional();
    TSR_FIELD(reticleRotationRate);
    TSR_FIELD(scalingReticle).Optional();
    TSR_FIELD(reticleScaleCurve);
    TSR_FIELD(reticleScaleRate);
    TSR_FIELD(reticleScalePhase);
    TSR_FIELD(reticleScaleFactor);
    TSR_FIELD(useJumpAnimation);
    TSR_FIELD(selectionReticle).Optional();
    TSR_FIELD(reticleJumpCurve);
    TSR_FIELD(reticleJumpDuration);
    TSR_FIELD(reticleJumpRotation);
    TSR_FIELD(commsLostCanvasGroup).Optional();
    TSR_FIELD(commsLostPulseCurve);
    TSR_FIELD(commsLostPulseRate);
    // Exposed by name along with the fields, so renaming the method also changes what reflection
    // finds.
    TSR_METHOD(OnNodePressed);
}

TSR_TYPE(AVAMapHeroSlot, OssaBehaviour) {
    TSR_FIELD(addHeroButton);
    TSR_FIELD(frame);
    TSR_FIELD(currentHeroPortrait);
    TSR_FIELD(activeSlotIndicator);
    TSR_FIELD(lockedIndicator);
    TSR_FIELD(unlockedIndicator);
    TSR_FIELD(waitingIndicator);
    TSR_FIELD(portraitWidget);
}

namespace {

void SetObjectShown(const Ref<SceneObject>& object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

float Fraction(float value) {
    // Folds a growing time into one turn from 0 up to 1, as the pulse curves expect: 2.75 gives
    // 0.75. Since floor rounds downwards, a negative phase works too: -0.25 gives -0.25 - (-1) =
    // 0.75.
    return value - std::floor(value);
}

bool IsAllSpace(std::string_view text) {
    // An empty text counts as all space, which is what hides the captured-by line when there is no
    // name. The unsigned char parameter matters: isspace is undefined for the negative values that
    // a signed char gives for UTF-8 bytes.
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
}

// Characters as the label counts them: code points.
int CharacterCount(std::string_view text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are left out, so "é", stored as the two
    // bytes C3 A9, counts once. Counting bytes would make accented names take longer to type than
    // their length suggests.
    return static_cast<int>(std::ranges::count_if(text, [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

// The share of a print or a jump that has passed; a span of no length has not begun.
float Elapsed(float start, float end) {
    // With start 10, end 12 and the clock at 10.5 this gives 0.25. The test on the span also keeps
    // the division away from zero.
    return end > start ? std::clamp((Clock::Time() - start) / (end - start), 0.0f, 1.0f) : 0.0f;
}

// Every slot's pip, in both styles, shown as empty.
void EmptyDefenderPips(const std::vector<Ref<NodeDefenderPip>>& pips,
                       const std::vector<Ref<engine::Image>>& simplePips) {
    for (const Ref<NodeDefenderPip>& pip : pips) {
        if (pip) {
            pip->state(NodeDefenderPip::State::Empty);
        }
    }
    for (const Ref<engine::Image>& image : simplePips) {
        if (image) {
            // The simple style has no icon for an empty slot, so its image is switched off
            // instead.
            image->SetEnabled(false);
        }
    }
}

}  // namespace

// --- The pip

void NodeDefenderPip::OnStart() {
    OssaBehaviour::OnStart();
    // Applies the stored state once even if nobody has set one, so that the icons don't depend on
    // how they were left in the scene.
    RefreshIcons();
}

void NodeDefenderPip::state(State value) {
    _state = value;
    RefreshIcons();
}

void NodeDefenderPip::RefreshIcons() {
    // The five tests exclude one another, so changing the state hides the old icon in the same
    // pass that shows the new one.
    SetObjectShown(emptyIcon, _state == State::Empty);
    SetObjectShown(filledIconFriendly, _state == State::Friendly);
    SetObjectShown(filledIconEnemy, _state == State::Enemy);
    SetObjectShown(defeatedIconFriendly, _state == State::DefeatedFriendly);
    SetObjectShown(defeatedIconEnemy, _state == State::DefeatedEnemy);
}

// --- The node

void AVAMapNode::OnStart() {
    OssaBehaviour::OnStart();
    // Data can arrive before the node starts. UpdateFromObjectiveData has then drawn it already,
    // and the blank look below would wipe that out.
    if (_initialised) {
        return;
    }
    SetObjectShown(uninitialisedGraphic, true);
    if (capturedByText) {
        capturedByText->Object().SetActive(false);
    }
    SetObjectShown(targetedIndicator, false);
    EmptyDefenderPips(defenderPips, simpleDefenderPips);
    SetObjectShown(pipParent, false);
}

int AVAMapNode::ID() const {
    int id = 0;
    // The whole string has to be a number. "12" gives 12, while "12a" stops at the "a" and fails
    // the end test; an empty id or one with a leading space fails in from_chars itself. All of
    // these throw, so callers must be ready for an exception from a badly set up node.
    const auto [end, error] = std::from_chars(nodeID.data(), nodeID.data() + nodeID.size(), id);
    if (error != std::errc() || end != nodeID.data() + nodeID.size()) {
        throw std::invalid_argument("The objective node's id is no number: " + nodeID);
    }
    return id;
}

// Shows the one graphic that matches the value; None matches none of the four. Friendly, Captured
// and None use the friendly label, Enemy and Lost the enemy one, so exactly one side's label is
// active whenever both exist.
void AVAMapNode::ownership(Ownership value) {
    _ownership = value;
    SetObjectShown(friendlyControlGraphic, value == Ownership::Friendly);
    SetObjectShown(enemyControlGraphic, value == Ownership::Enemy);
    SetObjectShown(capturedGraphic, value == Ownership::Captured);
    SetObjectShown(lostGraphic, value == Ownership::Lost);
    const bool enemySide = value == Ownership::Enemy || value == Ownership::Lost;
    if (labelFriendly) {
        labelFriendly->Object().SetActive(!enemySide);
    }
    if (labelEnemy) {
        labelEnemy->Object().SetActive(enemySide);
    }
}

std::string AVAMapNode::labelText() const {
    // Both labels are given the same text, so reading one is enough. LabelPrintRoutine times its
    // typing by this text, and without a friendly label it sees an empty string and shows
    // everything at once.
    return labelFriendly ? labelFriendly->Text() : std::string();
}

void AVAMapNode::labelText(std::string_view value) {
    if (labelFriendly) {
        labelFriendly->SetText(value);
    }
    if (labelEnemy) {
        labelEnemy->SetText(value);
    }
}

bool AVAMapNode::visible() const {
    return canvasGroup && canvasGroup->alpha > 0;
}

// Hides by alpha and not by deactivating the object, so Update and running routines carry on.
// Raycasts are switched along with it, since an invisible node would otherwise still catch
// presses.
void AVAMapNode::visible(bool value) {
    if (canvasGroup) {
        canvasGroup->alpha = value ? 1 : 0;
        canvasGroup->blocksRaycasts = value;
    }
}

bool AVAMapNode::showAlert() const {
    return pipAlert && pipAlert->ActiveSelf();
}

void AVAMapNode::showAlert(bool value) {
    SetObjectShown(pipAlert, value);
}

NodeDefenderPip* AVAMapNode::DefenderPip(int slot) const {
    // An index outside the list gives null, as does an entry that was never set, so callers need
    // just one check.
    return slot >= 0 && slot < static_cast<int>(defenderPips.size()) ? defenderPips[slot].Get() : nullptr;
}

void AVAMapNode::UpdateFromObjectiveData(const ObjectiveData& objectiveData, const FrontData& frontData,
                                         Ownership frontOwnership) {
    const bool heldByPlayer = frontData.controlledBy == war::PlayerAllianceGUID();
    // controlledBy still names the defending alliance after a capture, so the two facts combine:
    // our own objective becomes Lost when captured, and another's becomes Captured. This has to
    // come first, because the targeted mark and the pips below read _ownership.
    if (heldByPlayer) {
        ownership(objectiveData.captured ? Ownership::Lost : Ownership::Friendly);
    } else {
        ownership(objectiveData.captured ? Ownership::Captured : Ownership::Enemy);
    }

    // No alert for a captured objective, nor on a captured front that belonged to another
    // alliance. Otherwise the alert shows while the list doesn't hold exactly nine entries: seven
    // defenders raise it, nine clear it.
    if ((frontData.captured && !heldByPlayer) || objectiveData.captured) {
        showAlert(false);
    } else {
        showAlert(objectiveData.assignedCharacters.size() != kDefenderSlots);
    }

    if (capturedByText) {
        // The name is another player's: the label shows it as written.
        capturedByText->SetRichText(false);
        capturedByText->SetText(LocalizationManager::Replace(LocalizationManager::Localize(capturedByLocKey),
                                                             "{Player}", objectiveData.capturedByName));
        // The localised sentence has words of its own even when the name is blank, so the test is
        // on the name and not on the finished text.
        capturedByText->Object().SetActive(!IsAllSpace(objectiveData.capturedByName));
    }
    SetObjectShown(targetedIndicator, _ownership == Ownership::Enemy && objectiveData.locked);

    // The loop below touches just the slots that have a defender, so all are emptied first;
    // otherwise a defender who has been withdrawn would keep a filled pip.
    EmptyDefenderPips(defenderPips, simpleDefenderPips);
    // The front's side picks the pip colours, while the node's own _ownership decides whether they
    // count as defeated. A front we captured is on the friendly side here, although controlledBy
    // names another alliance.
    const bool friendlySide = frontOwnership == Ownership::Friendly || frontOwnership == Ownership::Captured;
    const bool enemySide = frontOwnership == Ownership::Enemy || frontOwnership == Ownership::Lost;
    SetObjectShown(pipParent, friendlySide && _ownership != Ownership::Lost);
    SetObjectShown(uninitialisedGraphic, false);
    // From now on OnStart leaves the node as it is drawn here.
    _initialised = true;

    for (const std::shared_ptr<ObjectiveAssignedCharacterData>& assigned : objectiveData.assignedCharacters) {
        // slotID comes from the data and is used as an index, so null entries and slots outside 0
        // to 8 are passed over. The list sizes are checked again below, since a node may be set up
        // with fewer pips than nine.
        if (!assigned || assigned->slotID < 0 || assigned->slotID >= kDefenderSlots) {
            continue;
        }
        const auto slot = static_cast<std::size_t>(assigned->slotID);
        NodeDefenderPip* pip = slot < defenderPips.size() ? defenderPips[slot].Get() : nullptr;
        if (friendlySide) {
            if (pip) {
                // Defenders of a lost objective all show as defeated, whatever their health. On an
                // objective still held, a defender in slot 3 with health 0 turns pip 3 to
                // DefeatedFriendly while its neighbours stay Friendly.
                pip->state(_ownership == Ownership::Lost || assigned->currentHealth == 0
                               ? NodeDefenderPip::State::DefeatedFriendly
                               : NodeDefenderPip::State::Friendly);
            }
            if (slot < simpleDefenderPips.size() && simpleDefenderPips[slot]) {
                // The simple style marks that a slot is taken and nothing more: a defeated
                // defender lights it as well, and the enemy side leaves it off.
                simpleDefenderPips[slot]->SetEnabled(true);
            }
        } else if (enemySide && pip) {
            pip->state(_ownership == Ownership::Captured || assigned->currentHealth == 0
                           ? NodeDefenderPip::State::DefeatedEnemy
                           : NodeDefenderPip::State::Enemy);
        }
    }
}

void AVAMapNode::SetShownCharacters(int count) {
    if (labelFriendly) {
        labelFriendly->SetMaxVisibleCharacters(count);
    }
    if (labelEnemy) {
        labelEnemy->SetMaxVisibleCharacters(count);
    }
}

void AVAMapNode::SetCapturedByShownCharacters(int count) {
    if (capturedByText) {
        capturedByText->SetMaxVisibleCharacters(count);
    }
}

// Sets the visible character counts to zero and leaves the texts in place, so PrintLabel can still
// measure them.
void AVAMapNode::HideLabel() {
    SetShownCharacters(0);
    SetCapturedByShownCharacters(0);
    if (labelBackingCanvasGroup) {
        labelBackingCanvasGroup->alpha = 0;
    }
}

void AVAMapNode::PrintLabel(int delayIndex) {
    // Two print routines at once would write different character counts in the same frame and make
    // the text flicker, so the old one ends first.
    if (labelPrintRoutine.IsRunning()) {
        labelPrintRoutine.Stop();
    }
    labelPrintRoutine = StartRoutine(LabelPrintRoutine(delayIndex));
}

Routine AVAMapNode::LabelPrintRoutine(int delayIndex) {
    constexpr int kAll = 99999;
    // Staggers the nodes: with the default multiplier of 0.1, index 5 waits half a second. Nothing
    // is hidden during the wait, hence the need for HideLabel beforehand.
    co_await WaitSeconds(labelPrintDelayMultiplier * static_cast<float>(delayIndex));
    const int n = CharacterCount(labelText());
    float start = Clock::Time();
    // The first character shows at once, so n characters need n - 1 steps: 31 characters at 30 a
    // second take one second. With one character or none, end is not after start and the loop is
    // skipped.
    float end = start + static_cast<float>(n - 1) / labelPrintSpeed;
    while (Clock::Time() < end) {
        const float f = Elapsed(start, end);
        if (labelBackingCanvasGroup) {
            labelBackingCanvasGroup->alpha = f;
        }
        // The + 1 makes the first frame show one character instead of none. For 31 characters at f
        // = 0.5 this is floor(15) + 1 = 16.
        SetShownCharacters(static_cast<int>(std::floor(f * static_cast<float>(n - 1))) + 1);
        co_await NextFrame();
    }
    if (labelBackingCanvasGroup) {
        labelBackingCanvasGroup->alpha = 1;
    }
    // The loop ends on time and may never have drawn the last characters, so the limit is lifted
    // here. The count is far above the length of a label, so a longer text set later isn't cut off
    // either.
    SetShownCharacters(kAll);

    // Read after the name has been typed, so the timing fits a captured-by text that changed in
    // the meantime. The second line starts once the first is complete.
    const std::string capturedBy = capturedByText ? capturedByText->Text() : std::string();
    if (!capturedBy.empty()) {
        const int m = CharacterCount(capturedBy);
        start = Clock::Time();
        end = start + static_cast<float>(m - 1) / labelPrintSpeed;
        while (Clock::Time() < end) {
            const float f = Elapsed(start, end);
            SetCapturedByShownCharacters(static_cast<int>(std::floor(f * static_cast<float>(m - 1))) + 1);
            co_await NextFrame();
        }
    }
    SetCapturedByShownCharacters(kAll);
    labelPrintRoutine = {};
}

void AVAMapNode::SetCurrent(bool isCurrent, AVAMapNode* previous, bool animated) {
    // A jump still running would go on moving the reticle after the resets below, so it is stopped
    // before anything else.
    if (reticleJumpRoutine.IsRunning()) {
        reticleJumpRoutine.Stop();
    }
    reticleJumpRoutine = {};
    _currentAnimated = animated && isCurrent;
    for (const Ref<SceneObject>* indicator :
         {&activeIndicatorFriendly, &activeIndicatorEnemy, &activeIndicatorCaptured, &activeIndicatorLost}) {
        SetObjectShown(*indicator, _currentAnimated);
    }
    if (useJumpAnimation && selectionReticle) {
        selectionReticle->Object().SetActive(isCurrent);
    }
    // Update moves these parts only while _currentAnimated is set. Without this reset a node that
    // loses the choice would freeze in the middle of a turn or pulse, and keep that pose for the
    // next time.
    if (rotatingReticle) {
        rotatingReticle->SetLocalRotation(0);
    }
    if (scalingReticle) {
        scalingReticle->SetLocalScale({1, 1, 1});
    }
    for (const Ref<engine::CanvasGroup>& glow : glowCanvasGroups) {
        if (glow) {
            glow->alpha = 1;
        }
    }
    if (isCurrent && previous && useJumpAnimation && selectionReticle) {
        const Transform* parent = selectionReticle->Parent();
        const Vec3 world = previous->GetTransform().Position();
        // The reticle is moved in its parent's local space, so the previous node's world position
        // has to be converted into it. Without a parent, local and world space are the same.
        const Vec3 origin = parent ? parent->InverseTransformPoint(world) : world;
        reticleJumpRoutine = StartRoutine(ReticleJumpRoutine(origin));
    } else if (selectionReticle) {
        // With no jump to play, the reticle goes straight to the node's centre. This also tidies
        // up after a jump that was stopped halfway above.
        selectionReticle->SetLocalPosition({0, 0, 0});
        selectionReticle->SetLocalRotation(0);
    }
}

// Starts the spin, pulse and glow of a node that was chosen without them. It leaves the selection
// reticle alone, so the jump is not replayed or cut short.
void AVAMapNode::SetCurrentAnimated() {
    _currentAnimated = true;
    for (const Ref<SceneObject>* indicator :
         {&activeIndicatorFriendly, &activeIndicatorEnemy, &activeIndicatorCaptured, &activeIndicatorLost}) {
        SetObjectShown(*indicator, true);
    }
}

Routine AVAMapNode::ReticleJumpRoutine(Vec3 origin) {
    const float start = Clock::Time();
    const float end = start + reticleJumpDuration;
    // The reticle is tested on each pass because it may be gone by the time the routine resumes
    // after a frame.
    while (Clock::Time() < end && selectionReticle) {
        const float b = reticleJumpCurve.Evaluate(Elapsed(start, end));
        // The centre of the node is the local zero, so the offset shrinks towards it: from origin
        // (200, 0, 0) with b = 0.25 the reticle stands at (150, 0, 0), turned by 45 of the default
        // 180 degrees.
        selectionReticle->SetLocalPosition(origin * (1 - b));
        selectionReticle->SetLocalRotation(b * reticleJumpRotation);
        co_await NextFrame();
    }
    // The last pass usually falls short of the curve's end, so the resting pose is set exactly. A
    // duration of zero skips the loop and lands here directly.
    if (selectionReticle) {
        selectionReticle->SetLocalPosition({0, 0, 0});
        selectionReticle->SetLocalRotation(0);
    }
    reticleJumpRoutine = {};
}

void AVAMapNode::OnNodePressed() {
    if (pressAction) {
        pressAction(this);
    }
}

AVASegmentMap* AVAMapNode::SegmentMap() {
    if (!_segmentMap) {
        // Looked up once and kept. Inactive parents are searched as well, so the map is found
        // while its screen is still hidden; if there is none, the next call searches again.
        _segmentMap = GetComponentInParent<AVASegmentMap>(Inactive::Include);
    }
    return _segmentMap.Get();
}

void AVAMapNode::Update() {
    if (AVASegmentMap* map = SegmentMap()) {
        // Nodes keep their size on screen at any zoom.
        const float scale = map->contentScale();
        // A zoom of 2 gives the node a scale of 0.5. Zero or a non-finite zoom would put
        // infinities or NaN into the transform, so the last good scale stays. Any scale set on the
        // node elsewhere is overwritten by the next update.
        if (scale != 0 && std::isfinite(scale)) {
            GetTransform().SetLocalScale(Vec3{1, 1, 1} / scale);
        }
    }
    const float time = Clock::Time();
    if (_currentAnimated) {
        if (rotatingReticle) {
            // The rate is in turns, so the default 0.25 makes 90 degrees a second at any frame
            // rate.
            rotatingReticle->Rotate(reticleRotationRate * 360 * Clock::DeltaTime());
        }
        if (scalingReticle) {
            // The curve blends between normal size and the factor: with a factor of 1.1, a curve
            // value of 0.5 gives 1 + 0.1 * 0.5 = 1.05.
            const float s = 1 + (reticleScaleFactor - 1) *
                                    reticleScaleCurve.Evaluate(Fraction(time * reticleScaleRate + reticleScalePhase));
            scalingReticle->SetLocalScale({s, s, s});
        }
        const float glow = glowPulseCurve.Evaluate(Fraction(time * glowPulseRate + glowPulsePhase));
        for (const Ref<engine::CanvasGroup>& group : glowCanvasGroups) {
            if (group) {
                group->alpha = glow;
            }
        }
    }
    // Kept outside the block above because a lost node pulses whether or not it is the chosen one.
    if (_ownership == Ownership::Lost && commsLostCanvasGroup) {
        commsLostCanvasGroup->alpha = commsLostPulseCurve.Evaluate(Fraction(time * commsLostPulseRate));
    }
}

// --- The hero slot

bool AVAMapHeroSlot::interactable() const {
    // Read from the button itself and not from a separate flag, so SetEmpty, ShowWaiting and
    // Initialise all change the answer by switching the button.
    return addHeroButton && addHeroButton->Object().ActiveSelf();
}

void AVAMapHeroSlot::SetEmpty() {
    SetObjectShown(activeSlotIndicator, false);
    SetObjectShown(frame, true);
    SetObjectShown(lockedIndicator, false);
    SetObjectShown(unlockedIndicator, false);
    if (addHeroButton) {
        addHeroButton->Object().SetActive(false);
    }
    SetObjectShown(currentHeroPortrait, false);
    SetObjectShown(waitingIndicator, false);
    // Dropping the info also cuts off a stamina answer still on its way: its info no longer
    // matches the slot's, so nothing is drawn into the empty slot.
    _portraitInfo.reset();
}

bool AVAMapHeroSlot::ShowsWaiting() const {
    return waitingIndicator && waitingIndicator->ActiveSelf();
}

void AVAMapHeroSlot::ShowWaiting(bool waiting) {
    SetObjectShown(waitingIndicator, waiting);
    // Ending the wait doesn't bring the button back; Initialise does that.
    if (waiting && addHeroButton) {
        addHeroButton->Object().SetActive(false);
    }
}

void AVAMapHeroSlot::Initialise(const std::shared_ptr<ObjectiveAssignedCharacterData>& assigned, int slotNum,
                                bool canMobiliseOnFront) {
    _portraitInfo = assigned ? CharacterPortraitWidgetItemInfo::CreateForLoanedCharacter(*assigned, false) : nullptr;
    SetObjectShown(waitingIndicator, false);
    // The marks concern another member's defender on a front where the player may mobilise: an
    // alliance admin sees it unlocked, other players see it locked.
    if (assigned && assigned->assignedBy != war::PlayerGUID()) {
        const bool admin = war::PlayerIsAllianceAdmin();
        SetObjectShown(lockedIndicator, canMobiliseOnFront && !admin);
        SetObjectShown(unlockedIndicator, canMobiliseOnFront && admin);
    }
    if (addHeroButton) {
        addHeroButton->Object().SetActive(true);
    }
    // A null assignment ends here too, because it leaves _portraitInfo null. Past this point
    // assigned can therefore be used without a check.
    if (!_portraitInfo) {
        Log::Error(
            "Could not get character portrait widget item info for assigned character ID '{}'; hero slot is "
            "uninitialised",
            assigned ? assigned->characterID : std::string());
        return;
    }
    _portraitInfo->AllianceVsAlliance = true;

    // The server tells a player the resolve of their own heroes alone: another member's defender shows none.
    const AVAMaps* maps = AVAMaps::Instance;
    // Resolve is asked for on a friendly front in any phase, but on a captured one during
    // Engagement alone.
    const bool askResolve = maps && assigned->assignedBy == war::PlayerGUID() &&
                            (maps->currFrontOwnership == AVAFrontOwnership::Friendly ||
                             (maps->currFrontOwnership == AVAFrontOwnership::Captured &&
                              maps->offensivePhase == AVAOffensivePhase::Engagement));
    if (askResolve) {
        if (GameClient* client = GameClient::GetInstance()) {
            const std::string characterID = assigned->characterID;
            client->GetCharactersRemainingStamina(
                assigned->assignedBy, characterID,
                {this,
                 [this, info = _portraitInfo, characterID, slotNum](bool success,
                                                                    const CharacterStaminaResult* result) {
                     if (!success || !result) {
                         Log::Error("Couldn't retrieve resolve for character '{}' in slot #{}", characterID, slotNum);
                         return;
                     }
                     info->SetStamina(result->staminaRemaining);
                     // Compares pointers and not character ids: even the same hero set again gets
                     // a new info, and an answer to the older request must not redraw the slot.
                     if (info == _portraitInfo) {
                         DrawPortrait();
                     }
                 }},
                "");
        }
    }
    _portraitInfo->UpdateStatus(false);
    // Draws without waiting for the server, so the portrait appears at once and stays if the
    // request fails.
    DrawPortrait();
}

void AVAMapHeroSlot::DrawPortrait() {
    // Initialise and the stamina answer both draw through here; a slot without a widget or info is
    // left as it is.
    if (portraitWidget && _portraitInfo) {
        portraitWidget->UpdateDisplay(_portraitInfo);
    }
}

}  // namespace tsr
