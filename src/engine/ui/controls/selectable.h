#pragma once

#include "engine/base/delegate.h"
#include "engine/base/event.h"
#include "engine/ui/canvas/canvas_component.h"
#include "engine/ui/canvas/fade.h"
#include "engine/ui/input/events.h"

namespace tsr::engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// What a control's state does to the picture of everything in it. It moves no rectangle.
struct ControlLook {
    Color tint = Color::White();
    float glow = 0;
    float scale = 1;
};

// A control that can be hovered over, pressed and selected. Its whole rectangle takes hits. It needs no set-up to
// answer the player: it brightens under the mouse, sinks when pressed and dims when not interactable.
// Disabling the component is different: it then hears of nothing and looks normal.
class Selectable : public CanvasComponent, public IHoverHandler, public IPressHandler, public ISelectionHandler {
public:
    Color pressedTint{0.82f, 0.82f, 0.82f, 1};
    Color disabledTint{0.66f, 0.66f, 0.74f, 0.8f};
    float highlightGlow = 0.06f;
    float pressedScale = 0.96f;
    float fadeDuration = 0.08f;

    // Whether the arrow keys stop at it.
    bool navigable = true;

    // The ring drawn inside the control that the keys move from and press, in the game's accent: a glow alone does
    // not show on a row of text.
    static inline Color focusRingColor = Color::FromRgb(0xFFB938);
    static inline float focusRingWidth = 6;
    // The control that the keys move from and press, as it is drawn ringed; null when the keys move nothing.
    static const Selectable* KeyFocus();
    // Where the arrow keys lead; when not set, to the nearest control that way.
    Ref<Selectable> selectOnLeft, selectOnUp, selectOnRight, selectOnDown;
    // Asked first where an arrow leads, by a screen that lays out its controls in a way of its own (a grid whose
    // edge leads back to the screen's own selection); true when it took the move.
    Delegate<bool(MoveDirection)> onMove;

    // The control's own flag.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Its own flag, and those of the groups above it.
    bool IsInteractable() const;

    SelectionState CurrentState() const;
    // A pointer went down on it and is not up yet.
    bool IsHeld() const { return held; }
    void Select();
    Selectable* FindNeighbour(MoveDirection direction) const;

    ControlLook Look() const { return {tint.Value(), glow.Value(), scale.Value()}; }
    // Shows the current state.
    void RefreshState(bool instant = false);

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnMove(MoveDirection direction) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void Join(CanvasNode& node) override;

    virtual void DoStateTransition(SelectionState state, bool instant);
    // Forgets the hover, the press and the selection, and looks normal at once.
    void InstantClearState();
    // Looks pressed for a moment, for a press that came from a key.
    void FlashPressed();
    bool IsUsable() const { return IsActiveAndEnabled() && IsInteractable(); }

private:
    TSR_REFLECTED(Selectable);

    Selectable* FindNearest(Vec2 direction) const;

    bool interactable = true;
    bool hovered = false;
    bool held = false;
    bool selected = false;
    Fade<Color> tint{Color::White()};
    Fade<float> glow{0};
    Fade<float> scale{1};
};

// A control that does something when it is clicked or submitted.
class Button : public Selectable, public IClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEvent& event) override;
    void OnSubmit() override;
};

// A check box or a switch.
class Toggle : public Selectable, public IClickHandler {
public:
    // Shown only while it is on, and only while it is off.
    Ref<SceneObject> onMark, offMark;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetOn(bool value);
    void SetOnWithoutNotify(bool value);

    void OnPointerClick(PointerEvent& event) override;
    void OnSubmit() override;

protected:
    void OnEnable() override;

private:
    TSR_REFLECTED(Toggle);

    void ShowValue();

    bool isOn = false;
};

}  // namespace tsr::engine
