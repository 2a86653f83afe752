/*
 * Translates between a node's transform or components and the uniform PoseValue, which carries
 * numbers, a sprite or a text. PreparePose has to succeed first, because reading and writing reach
 * a component through Deref, which throws Misuse when it is absent. ReadPose and WritePose use the
 * same field for a property, so a value that was read can be written back later; a new property
 * needs a matching case in both.
 */
#include "engine/animation/pose.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/text_tokens.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr::engine {
namespace {

PoseValue Number(float value) {
    // Flags come through here too, as 0 or 1; WritePose takes a single number from x.
    return {Vec4(value)};
}

template <class T>
T& PartOf(const SceneObject& node) {
    return Deref(node.GetComponent<T>());
}

// Changes its own copy, so the other axes keep their values: (2, 3) with axis 1 and value 5 gives
// (2, 5).
template <class Vector>
Vector With(Vector vector, int axis, float value) {
    vector[axis] = value;
    return vector;
}

}  // namespace

// Flags, sprites, texts and states have nothing in between. Halfway from false to true would be
// 0.5, which WritePose already takes as true because it tests for nonzero.
bool IsBlended(PoseProperty property) {
    using enum PoseProperty;
    return property != Active && property != Interactable && property != Touches && property != Sprite &&
           property != Text && property != State;
}

// Adds the component for alpha, touches and state. The other component properties succeed only if
// the node already has theirs, and the default covers what needs no extra component.
bool PreparePose(SceneObject& node, PoseProperty property) {
    switch (property) {
        case PoseProperty::Alpha:
        case PoseProperty::Touches: node.GetOrAddComponent<CanvasGroup>(); return true;
        case PoseProperty::State: node.GetOrAddComponent<Animator>(); return true;
        case PoseProperty::Tint: return node.GetComponent<Graphic>();
        case PoseProperty::Fill: return node.GetComponent<FilledGraphic>();
        case PoseProperty::Interactable: return node.GetComponent<Selectable>();
        case PoseProperty::Sprite: return node.GetComponent<Image>();
        case PoseProperty::Text: return node.GetComponent<Label>();
        default: return true;
    }
}

PoseValue ReadPose(const SceneObject& node, PoseProperty property) {
    const Transform& transform = node.GetTransform();
    switch (property) {
        case PoseProperty::Active: return Number(node.ActiveSelf());
        case PoseProperty::Alpha: return Number(PartOf<CanvasGroup>(node).alpha);
        case PoseProperty::Tint: {
            const Color color = PartOf<Graphic>(node).GetColor();
            return {Vec4(color.r, color.g, color.b, color.a)};
        }
        case PoseProperty::Scale: return {Vec4(transform.LocalScale(), 0)};
        case PoseProperty::ScaleX: return Number(transform.LocalScale().x);
        case PoseProperty::ScaleY: return Number(transform.LocalScale().y);
        case PoseProperty::X: return Number(transform.Nudge().x);
        case PoseProperty::Y: return Number(transform.Nudge().y);
        case PoseProperty::Rotation: return Number(transform.LocalRotation());
        case PoseProperty::Width: return Number(transform.OwnSize().x);
        case PoseProperty::Height: return Number(transform.OwnSize().y);
        case PoseProperty::Fill: return Number(PartOf<FilledGraphic>(node).FillAmount());
        case PoseProperty::Interactable: return Number(PartOf<Selectable>(node).Interactable());
        case PoseProperty::Touches: return Number(PartOf<CanvasGroup>(node).blocksRaycasts);
        case PoseProperty::Sprite: return {.sprite = PartOf<Image>(node).GetSprite()};
        case PoseProperty::Text: return {.text = PartOf<Label>(node).Text()};
        case PoseProperty::State: {
            const AnimatorState* state = PartOf<Animator>(node).CurrentState();
            return {.text = state ? state->name : ""};
        }
    }
    return {};
}

void WritePose(SceneObject& node, PoseProperty property, const PoseValue& value) {
    Transform& transform = node.GetTransform();
    const Vec4 numbers = value.numbers;
    switch (property) {
        case PoseProperty::Active: return node.SetActive(numbers.x != 0);
        case PoseProperty::Alpha: PartOf<CanvasGroup>(node).alpha = Clamp01(numbers.x); return;
        case PoseProperty::Tint:
            return PartOf<Graphic>(node).SetColor(
                {Clamp01(numbers.x), Clamp01(numbers.y), Clamp01(numbers.z), Clamp01(numbers.w)});
        // Only x and y come from the pose; the node keeps its own z, although ReadPose also stores
        // that.
        case PoseProperty::Scale: return transform.SetLocalScale({numbers.x, numbers.y, transform.LocalScale().z});
        case PoseProperty::ScaleX:
        case PoseProperty::ScaleY:
            // The comparison doubles as the axis index, false for 0 and true for 1: ScaleY with 2
            // turns (1, 1, 1) into (1, 2, 1). Position and size below do the same.
            return transform.SetLocalScale(With(transform.LocalScale(), property == PoseProperty::ScaleY, numbers.x));
        case PoseProperty::X:
        case PoseProperty::Y:
            return transform.SetNudge(With(transform.Nudge(), property == PoseProperty::Y, numbers.x));
        case PoseProperty::Rotation: return transform.SetLocalRotation(numbers.x);
        case PoseProperty::Width:
        case PoseProperty::Height:
            return transform.SetSizeDelta(With(transform.OwnSize(), property == PoseProperty::Height, numbers.x));
        case PoseProperty::Fill: return PartOf<FilledGraphic>(node).SetFillAmount(numbers.x);
        case PoseProperty::Interactable: return PartOf<Selectable>(node).SetInteractable(numbers.x != 0);
        case PoseProperty::Touches: PartOf<CanvasGroup>(node).blocksRaycasts = numbers.x != 0; return;
        case PoseProperty::Sprite: return PartOf<Image>(node).SetSprite(value.sprite);
        case PoseProperty::Text:
            // For a text, x is a flag: nonzero sends it through TextTokens, zero sets it on the
            // label as it stands.
            return numbers.x != 0 ? TextTokens::Get().Show(PartOf<Label>(node), value.text)
                                  : PartOf<Label>(node).SetText(value.text);
        case PoseProperty::State:
            // Play returns false for a name that the nested animator does not know, and Rebind
            // then puts it back to its initial state. Writing the name of a loop that is already
            // playing lets it go on.
            if (Animator& animator = PartOf<Animator>(node); !animator.Play(value.text)) {
                animator.Rebind();
            }
            return;
    }
}

}  // namespace tsr::engine
