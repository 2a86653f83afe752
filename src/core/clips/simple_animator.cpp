/*
 * Drives a screen element by label, frame number or fill, and relays clip events to callbacks. A
 * frame number is first tried as a fill; if no image or slider takes it, it becomes the label that
 * spells it. A label is looked up in animStates, applied to the animator and remembered with its
 * speed, so that OnEnable can apply it again. Clip events arrive through ten reflected methods,
 * and AnimationLogic finds the callback from the current clip and the method's name.
 */
#include "core/clips/simple_animator.h"

#include <algorithm>
#include <array>

#include "core/clips/sprite_references.h"
#include "core/text/string_cache.h"
#include "engine/animation/animator.h"
#include "engine/base/build.h"
#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/messages.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"

namespace tsr {
namespace {

// The lists of free names hold views into these literals, which outlive every animator.
constexpr std::array<std::string_view, 10> kTriggers = {
    "TriggerAnimation0", "TriggerAnimation1", "TriggerAnimation2", "TriggerAnimation3", "TriggerAnimation4",
    "TriggerAnimation5", "TriggerAnimation6", "TriggerAnimation7", "TriggerAnimation8", "TriggerAnimation9"};

// A fill must be above this to count as full: 0.995 does, 0.98 does not.
constexpr float kFullAbove = 0.99f;

}  // namespace

template <int index>
void SimpleAnimator::TriggerAnimation() {
    AnimationLogic(kTriggers[index]);
}

TSR_ENUM(SimpleAnimator::Direction, Left, Right);

TSR_TYPE(AnimationState) {
    TSR_FIELD(name);
    TSR_FIELD(id);
    TSR_FIELD(spriteRef);
    TSR_FIELD(animationTrigger);
    TSR_FIELD(animationClip);
    TSR_FIELD(callback);
}

TSR_TYPE(SimpleAnimator, OssaBehaviour) {
    TSR_FIELD(animStates);
    TSR_FIELD(animator).OnlyWhenGiven();
    TSR_FIELD(playWhenEnabledDefault);
    TSR_FIELD(useImageFilling);
    TSR_FIELD(image).OnlyWhenGiven();
    TSR_FIELD(fullBarSpriteRef);
    TSR_FIELD(notFullBarSpriteRef);
    TSR_FIELD(useSlider);
    TSR_FIELD(activateSliderEdgeAt);
    TSR_FIELD(slider).OnlyWhenGiven();
    TSR_FIELD(sliderEdgeImage).OnlyWhenGiven();
    TSR_FIELD(objectToMove).OnlyWhenGiven();
    TSR_FIELD(invers);
    TSR_FIELD(direction);
    // Registers one method for each name, so index 3 binds "TriggerAnimation3" to
    // TriggerAnimation<3>. AddAnimationEvent takes its names from the same table, so each event it
    // adds has a method to call.
    [&]<int... index>(std::integer_sequence<int, index...>) {
        (type.Method<&SimpleAnimator::TriggerAnimation<index>>(kTriggers[index]), ...);
    }(std::make_integer_sequence<int, kTriggers.size()>());
}

void SimpleAnimator::OnTemplateBuilt() {
    // Adds a plain label for each controller state whose name is not yet an id. Entries that are
    // already there keep their sprite, clip, trigger and callbacks.
    if (const AnimatorController* controller = FindAnimator() ? animator->Controller() : nullptr) {
        for (const AnimatorState& state : controller->states) {
            if (std::ranges::count(animStates, state.name, &AnimationState::id) == 0) {
                animStates.push_back({.name = state.name, .id = state.name});
            }
        }
    }
    // Must follow the step above, because a graphic found here makes the element a bar only if
    // there are no labels. An image that is set already skips this, and useImageFilling then stays
    // as given.
    if (!image) {
        image = GetComponent<FilledGraphic>();
        useImageFilling |= image && image->GetFill().method != FillMethod::None && animStates.empty();
    }
    if (!slider && useSlider) {
        slider = GetComponent<Slider>();
    }
}

// Not left to OnCreate: a window adds its callbacks to parts that have not been active yet.
Animator* SimpleAnimator::FindAnimator() {
    if (!animator) {
        animator = GetComponent<Animator>();
    }
    return animator;
}

void SimpleAnimator::OnCreate() {
    // A label may have been requested before creation, while the object was inactive; its speed
    // was only stored then, and reaches the animator here.
    if (FindAnimator() && animatorSpeed) {
        animator->SetSpeed(*animatorSpeed);
    }
}

void SimpleAnimator::OnEnable() {
    if (playWhenEnabledDefault && !label.empty()) {
        GotoAndPlayByLabel(label, animatorSpeed.value_or(1));
    }
}

bool SimpleAnimator::GotoAndPlayByLabel(std::string_view stateId, float speed) {
    const bool usable = FindAnimator() && animator->Object().ActiveInHierarchy();
    // Resets the triggers of all labels, so that one still pending from an earlier label cannot
    // act along with the new one. This happens even if the label then proves unknown.
    if (usable) {
        for (const AnimationState& state : animStates) {
            if (!state.animationTrigger.empty()) {
                animator->ResetTrigger(state.animationTrigger);
            }
        }
    }
    const auto found = std::ranges::find(animStates, stateId, &AnimationState::id);
    // A bar accepts a label that it does not have: it takes the speed and returns true, but the
    // remembered label stays as it was.
    if (found == animStates.end() && !useImageFilling) {
        return false;
    }
    animatorSpeed = speed;
    if (usable) {
        animator->SetSpeed(speed);
    }
    if (found == animStates.end()) {
        return true;
    }
    // A pose runs the hooks of what it shows, and those may do anything to this element.
    const AnimationState state = *found;
    // An inactive element skips only the pose. The label, the sprite and the callbacks are still
    // handled, and with playWhenEnabledDefault all of it is done again on enabling, so callbacks
    // must bear being called twice.
    if (usable) {
        Animate(*animator, state);
    }
    label = state.id;
    ShowSprite(state.spriteRef);
    for (const std::string& method : state.callback) {
        SendMessage(Deref(FindReceiver(Object(), method)), method);
    }
    return true;
}

// A clip takes precedence over a trigger, and a trigger over the state's name. The animator is
// disabled for a sampled clip, so that it does not play on over the pose, and enabled again for
// the other two.
void SimpleAnimator::Animate(Animator& target, const AnimationState& state) const {
    target.SetEnabled(state.animationClip.empty());
    if (!state.animationClip.empty()) {
        target.Sample(state.animationClip);
    } else if (state.animationTrigger.empty()) {
        target.Play(state.name);
    } else {
        target.SetTrigger(state.animationTrigger);
        if (IsCreated()) {
            target.Settle();
        }
    }
}

// Leaves the current picture alone when the reference is unset or the graphic is not an Image.
void SimpleAnimator::ShowSprite(const AssetReference& sprite) const {
    if (Image* picture = sprite.IsSet() ? As<Image>(image.Get()) : nullptr) {
        SpriteReferences::Show(*picture, sprite);
    }
}

void SimpleAnimator::GotoAndPlayByLabelIfNewer(std::string_view stateId, float speed) {
    if (stateId != label) {
        GotoAndPlayByLabel(stateId, speed);
    }
}

// On a bar, frame 1 is a full fill and not the label "1". The label is also tried when the fill is
// unchanged, since GotoAndStop returns false for that too.
bool SimpleAnimator::GotoAndPlay(int frame, float speed) {
    currentFrame = frame;
    return GotoAndStop(static_cast<float>(frame)) || GotoAndPlayByLabel(StringCache::GetInt(frame), speed);
}

bool SimpleAnimator::GotoAndPlayIfNewer(int frame, float speed) {
    return frame != currentFrame && GotoAndPlay(frame, speed);
}

bool SimpleAnimator::GotoAndStop(float fillPercent) {
    // The stored fill starts at -1, so the first fill from 0 to 1 gets through, even 0.
    if (Approximately(fillPercent, currentFillPercent)) {
        return false;
    }
    currentFillPercent = fillPercent;
    const bool fillsImage = useImageFilling && image;
    const bool fillsSlider = useSlider && slider;
    if (fillsImage) {
        ShowFillOnImage(fillPercent);
    }
    if (fillsSlider) {
        ShowFillOnSlider(fillPercent);
    }
    if (objectToMove) {
        // At a fill of 0.3, invers gives |0.3 - 1| = 0.7. With a width of 200 and direction Left,
        // which is -1, the object stands at x = -140; without invers it stands at -60. The y and z
        // positions become 0.
        const float share = std::abs(fillPercent - (invers ? 1.0f : 0.0f));
        objectToMove->SetLocalPosition({objectToMove->SizeDelta().x * static_cast<float>(direction) * share, 0, 0});
    }
    return fillsImage || fillsSlider;
}

void SimpleAnimator::ShowFillOnImage(float fillPercent) const {
    image->SetFillAmount(fillPercent);
    // Reads the amount back from the image, so the sprite follows what the image holds. Without a
    // full-bar sprite, the other one serves at every fill.
    ShowSprite(image->FillAmount() > kFullAbove && fullBarSpriteRef.IsSet() ? fullBarSpriteRef : notFullBarSpriteRef);
}

void SimpleAnimator::ShowFillOnSlider(float fillPercent) const {
    slider->SetValue(fillPercent);
    if (sliderEdgeImage) {
        // With the default of 0.95 the edge shows at 0.94 and is hidden from 0.95 on.
        sliderEdgeImage->SetActive(fillPercent < activateSliderEdgeAt);
    }
}

bool SimpleAnimator::IsGoingOut(const SceneObject& object) {
    const std::vector<SimpleAnimator*> above =
        object.GetTransform().GetComponentsInParent<SimpleAnimator>(Inactive::Include);
    // The two names that the windows give the clip that closes them.
    return std::ranges::any_of(
        above, [](const SimpleAnimator* clips) { return clips->label == "AnimOut" || clips->label == "Close"; });
}

// The animator can move on to another clip by itself, so its current clip goes before the label
// last asked for.
const std::string& SimpleAnimator::GetCurrentLabel() const {
    const AnimationClip* clip = animator && animator->IsActiveAndEnabled() ? animator->CurrentClip() : nullptr;
    return clip ? clip->name : label;
}

// Gives a clip all ten names on its first use; try_emplace leaves a list that exists untouched.
std::vector<std::string_view>& SimpleAnimator::FreeTriggers(std::string_view clipName) {
    return allocatedTriggers.try_emplace(std::string(clipName), kTriggers.begin(), kTriggers.end()).first->second;
}

void SimpleAnimator::AddAnimationEvent(std::string_view animName, EventCallback callback, float time) {
    if (!FindAnimator() || !animator->Controller() || !animator->Controller()->FindClip(animName)) {
        // Whoever waits on the event would wait for ever.
        if constexpr (kDeveloperBuild) {
            Log::Error("An event waits on the clip \"{}\", which {} does not have.", animName, Object().Path());
        }
        return;
    }
    std::vector<std::string_view>& free = FreeTriggers(animName);
    // With ten callbacks on the clip, the next is called at once. It is stored with an empty
    // function name, so RemoveEventListener can still find it.
    if (free.empty()) {
        events.push_back({"", std::string(animName), callback});
        callback.Call(*this);
        return;
    }
    // Copied before the erase, which moves the next name to the front.
    const std::string functionName(free.front());
    free.erase(free.begin());
    events.push_back({functionName, std::string(animName), std::move(callback)});
    animator->AddEvent(animName, {time, functionName});
}

// Two clips may both use "TriggerAnimation0", as each has its own list of names, so the current
// clip's name has to match as well. Without a current clip nothing is called.
void SimpleAnimator::AnimationLogic(std::string_view functionName) {
    const AnimationClip* clip = animator ? animator->CurrentClip() : nullptr;
    const auto selected = std::ranges::find_if(events, [&](const AnimationEventDefinition& event) {
        return clip && event.animationName == clip->name && event.functionName == functionName;
    });
    if (selected != events.end()) {
        selected->callback.Call(*this);
    }
}

void SimpleAnimator::RemoveEventListener(std::string_view animName, const EventCallback& callback) {
    const auto found = std::ranges::find_if(events, [&](const AnimationEventDefinition& event) {
        return event.animationName == animName && event.callback == callback;
    });
    if (found == events.end()) {
        return;
    }
    // An empty function name matches no trigger, so such an entry is erased without giving a name
    // back. Otherwise the name returns to the clip's list, and its event leaves the clip so that
    // it cannot call whoever gets the name next.
    if (const auto trigger = std::ranges::find(kTriggers, found->functionName); trigger != kTriggers.end()) {
        FreeTriggers(animName).push_back(*trigger);
        if (animator) {
            animator->RemoveEvents(animName, *trigger);
        }
    }
    events.erase(found);
}

void SimpleAnimator::RemoveAllEventListeners(std::string_view animName) {
    if (FindAnimator() && animator->Controller() && animator->Controller()->FindClip(animName)) {
        animator->SetEvents(animName, {});
    }
    // The callbacks and the list of names go together: the next AddAnimationEvent for this clip
    // starts with all ten names free.
    std::erase_if(events, [&](const AnimationEventDefinition& event) { return event.animationName == animName; });
    allocatedTriggers.erase(std::string(animName));
}

void SimpleAnimator::OnReleasedToPool() {
    label.clear();
    // Takes the list out first, so events is already empty while the loop runs. Events are removed
    // by the names stored with the callbacks, so events under other names stay on the clips,
    // unlike in RemoveAllEventListeners.
    for (const AnimationEventDefinition& event : std::exchange(events, {})) {
        if (animator) {
            animator->RemoveEvents(event.animationName, event.functionName);
        }
    }
    allocatedTriggers.clear();
}

}  // namespace tsr
