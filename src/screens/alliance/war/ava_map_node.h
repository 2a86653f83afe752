#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "alliance/war_map.h"
#include "core/components/ossa_behaviour.h"
#include "engine/base/delegate.h"
#include "engine/base/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/curve.h"
#include "screens/alliance/war/ava_map_segment.h"

namespace tsr::engine {
class CanvasGroup;
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class AVASegmentMap;
class CharacterPortraitWidget;
class CharacterPortraitWidgetItemInfo;
class TSRButton;

// One of the nine defender pips of an objective node; exactly the icon of its state shows.
class NodeDefenderPip : public OssaBehaviour {
public:
    enum class State { Empty = 0, Friendly = 1, Enemy = 2, DefeatedFriendly = 3, DefeatedEnemy = 4 };

    State state() const { return _state; }
    void state(State value);

protected:
    void OnStart() override;

private:
    TSR_REFLECTED(NodeDefenderPip);

    void RefreshIcons();

    Ref<SceneObject> emptyIcon;
    Ref<SceneObject> filledIconFriendly;
    Ref<SceneObject> filledIconEnemy;
    Ref<SceneObject> defeatedIconFriendly;
    Ref<SceneObject> defeatedIconEnemy;
    State _state = State::Empty;
};

// One objective's marker on a front map: who holds it, its name (typed out letter by letter as the map opens), who
// captured it, its nine defender pips, an alert while it has room for defenders, a "targeted" mark, and, when
// chosen, a reticle that jumps over from the node chosen before and then spins, pulses and glows.
class AVAMapNode : public OssaBehaviour {
public:
    using Ownership = AVAMapSegment::Ownership;
    static constexpr int kDefenderSlots = 9;

    // Set by the map controller: what a press on the node does.
    Delegate<void(AVAMapNode*)> pressAction;

    Ownership ownership() const { return _ownership; }
    void ownership(Ownership value);
    // The friendly label's text; setting it sets both labels.
    std::string labelText() const;
    void labelText(std::string_view value);
    bool visible() const;
    void visible(bool value);
    // False, and ignored, without an alert mark.
    bool showAlert() const;
    void showAlert(bool value);
    // The objective's id on its front.
    int ID() const;
    const std::string& NodeID() const { return nodeID; }

    void UpdateFromObjectiveData(const ObjectiveData& objectiveData, const FrontData& frontData,
                                 Ownership frontOwnership);
    void HideLabel();
    // Types the label out after `delayIndex` steps of the print delay, then the captured-by text.
    void PrintLabel(int delayIndex);
    void SetCurrent(bool isCurrent, AVAMapNode* previous, bool animated);
    void SetCurrentAnimated();
    void OnNodePressed();

    bool currentAnimated() const { return _currentAnimated; }
    bool initialised() const { return _initialised; }
    NodeDefenderPip* DefenderPip(int slot) const;

protected:
    void OnStart() override;

private:
    TSR_REFLECTED(AVAMapNode);

    void Update() override;
    AVASegmentMap* SegmentMap();
    void SetShownCharacters(int count);
    void SetCapturedByShownCharacters(int count);
    Routine LabelPrintRoutine(int delayIndex);
    Routine ReticleJumpRoutine(Vec3 origin);

    std::string nodeID = "0";
    Ref<SceneObject> friendlyControlGraphic;
    Ref<SceneObject> enemyControlGraphic;
    Ref<SceneObject> capturedGraphic;
    Ref<SceneObject> lostGraphic;
    Ref<SceneObject> uninitialisedGraphic;
    Ref<SceneObject> activeIndicatorFriendly;
    Ref<SceneObject> activeIndicatorEnemy;
    Ref<SceneObject> activeIndicatorCaptured;
    Ref<SceneObject> activeIndicatorLost;
    Ref<SceneObject> pipAlert;
    Ref<SceneObject> targetedIndicator;
    Ref<engine::CanvasGroup> canvasGroup;
    Ref<engine::Label> labelFriendly;
    Ref<engine::Label> labelEnemy;
    Ref<engine::CanvasGroup> labelBackingCanvasGroup;
    Ref<engine::Label> capturedByText;
    std::string capturedByLocKey = "UI_AvAMap_ObjectiveCapturedBy";
    float labelPrintSpeed = 30;              // Characters a second.
    float labelPrintDelayMultiplier = 0.1f;  // Seconds for each place in the print order.
    std::vector<Ref<NodeDefenderPip>> defenderPips;
    std::vector<Ref<engine::Image>> simpleDefenderPips;
    Ref<SceneObject> pipParent;
    std::vector<Ref<engine::CanvasGroup>> glowCanvasGroups;
    Curve glowPulseCurve;
    float glowPulseRate = 1;
    float glowPulsePhase = 0;
    Ref<Transform> rotatingReticle;
    float reticleRotationRate = 0.25f;  // Turns a second.
    Ref<Transform> scalingReticle;
    Curve reticleScaleCurve;
    float reticleScaleRate = 1;
    float reticleScalePhase = 0;
    float reticleScaleFactor = 1.1f;
    bool useJumpAnimation = true;
    Ref<Transform> selectionReticle;
    Curve reticleJumpCurve = Curve::EaseInOut(0, 0, 1, 1);
    float reticleJumpDuration = 0.3f;
    float reticleJumpRotation = 180;
    Ref<engine::CanvasGroup> commsLostCanvasGroup;
    Curve commsLostPulseCurve;
    float commsLostPulseRate = 1;

    RoutineHandle labelPrintRoutine;
    RoutineHandle reticleJumpRoutine;
    bool _currentAnimated = false;
    bool _initialised = false;
    Ref<AVASegmentMap> _segmentMap;
    Ownership _ownership = Ownership::None;
};

// One defender slot in the panel of the chosen objective: the defender's portrait with its remaining resolve, or an
// empty frame with an add button.
class AVAMapHeroSlot : public OssaBehaviour {
public:
    void SetEmpty();
    void Initialise(const std::shared_ptr<ObjectiveAssignedCharacterData>& assigned, int slotNum,
                    bool canMobiliseOnFront);

    // The hero of a placement with a resolve bought that waits for the war server: shown waiting, and not pressable.
    void ShowWaiting(bool waiting);
    bool ShowsWaiting() const;
    // Whether the add button shows.
    bool interactable() const;
    const std::shared_ptr<CharacterPortraitWidgetItemInfo>& portraitInfo() const { return _portraitInfo; }
    TSRButton* AddHeroButton() const { return addHeroButton.Get(); }
    // The parts that the front panel shows and hides as it fills its slots and marks the one pressed.
    SceneObject* Frame() const { return frame.Get(); }
    SceneObject* CurrentHeroPortrait() const { return currentHeroPortrait.Get(); }
    SceneObject* ActiveSlotIndicator() const { return activeSlotIndicator.Get(); }
    SceneObject* LockedIndicator() const { return lockedIndicator.Get(); }
    SceneObject* UnlockedIndicator() const { return unlockedIndicator.Get(); }

private:
    TSR_REFLECTED(AVAMapHeroSlot);

    void DrawPortrait();

    Ref<TSRButton> addHeroButton;
    Ref<SceneObject> frame;
    Ref<SceneObject> currentHeroPortrait;
    Ref<SceneObject> activeSlotIndicator;
    Ref<SceneObject> lockedIndicator;
    Ref<SceneObject> unlockedIndicator;
    Ref<SceneObject> waitingIndicator;
    Ref<CharacterPortraitWidget> portraitWidget;

    std::shared_ptr<CharacterPortraitWidgetItemInfo> _portraitInfo;
};

}  // namespace tsr
