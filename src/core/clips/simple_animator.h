#pragma once

#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/ossa_behaviour.h"
#include "core/pools/released_to_pool_handler.h"
#include "engine/reflect/fwd.h"
#include "engine/templates/template_component.h"

namespace tsr::engine {
class Animator;
class FilledGraphic;
class Slider;
class Sprite;
}  // namespace tsr::engine

namespace tsr {

// What a `SimpleAnimator` does when it is asked for one label.
struct AnimationState {
    std::string name{};  // The animator's state to play, when there is neither a clip nor a trigger.
    std::string id{};    // The label.
    AssetReferenceOf<Sprite> spriteRef{};
    std::string animationTrigger{};
    std::string animationClip{};          // Shown at its start, and not played.
    std::vector<std::string> callback{};  // Methods of components beside or above, called each time.
};

// A screen element that is told to go to a label or a numbered frame, or to show how full a bar is.
//
// A `Ref<SimpleAnimator>` field needs only a node of its name. Each of that node's `states` is a label, and a frame is
// the label that spells its number. A node without states whose own graphic has a fill is a bar.
class SimpleAnimator : public OssaBehaviour, public IReleasedToPoolHandler, public ITemplateComponent {
public:
    enum class Direction { Left = -1, Right = 1 };

    // `{this, &Popup::Close}` or a lambda, taking the `SimpleAnimator&` or nothing.
    class EventCallback {
    public:
        EventCallback() = default;
        EventCallback(std::nullptr_t) {}
        template <std::invocable<> F>
        EventCallback(F function) : plain(std::move(function)) {}
        template <std::invocable<SimpleAnimator&> F>
        EventCallback(F function) : withSender(std::move(function)) {}
        template <class Target, class F>
        EventCallback(Target target, F function) {
            if constexpr (std::is_constructible_v<Action, Target, F>) {
                plain = {target, std::move(function)};
            } else {
                withSender = {target, std::move(function)};
            }
        }

        void Call(SimpleAnimator& sender) const { plain ? plain() : withSender(sender); }
        bool operator==(const EventCallback&) const = default;

    private:
        Action plain;
        Delegate<void(SimpleAnimator&)> withSender;
    };

    std::vector<AnimationState> animStates;
    Ref<Animator> animator;  // The one beside it, unless set.
    bool playWhenEnabledDefault = true;

    bool useImageFilling = false;
    Ref<FilledGraphic> image;  // Takes the fill and, if it is an `Image`, the sprites.
    AssetReferenceOf<Sprite> fullBarSpriteRef;
    AssetReferenceOf<Sprite> notFullBarSpriteRef;

    bool useSlider = false;
    float activateSliderEdgeAt = 0.95f;
    Ref<Slider> slider;
    Ref<SceneObject> sliderEdgeImage;

    // Moved by its own width times the fill or, with `invers`, times what is missing.
    Ref<Transform> objectToMove;
    bool invers = false;
    Direction direction = Direction::Right;

    // "Play" and "Stop" are the same: the state decides whether anything moves. False for an unknown label. A label
    // that is set while the object is inactive plays when it is next enabled.
    bool GotoAndPlayByLabel(std::string_view stateId, float speed = 1);
    bool GotoAndStopByLabel(std::string_view id, float speed = 1) { return GotoAndPlayByLabel(id, speed); }
    void GotoAndPlayByLabelIfNewer(std::string_view stateId, float speed = 1);
    void GotoAndStopByLabelIfNewer(std::string_view id, float speed = 1) { GotoAndPlayByLabelIfNewer(id, speed); }

    // A bar takes the number as its fill instead.
    bool GotoAndPlay(int frame, float speed = 1);
    bool GotoAndStop(int frame, float speed = 1) { return GotoAndPlay(frame, speed); }
    bool GotoAndPlayIfNewer(int frame, float speed = 1);
    bool GotoAndStopIfNewer(int frame, float speed = 1) { return GotoAndPlayIfNewer(frame, speed); }

    // From 0 to 1. True when an image or a slider took it; false for the value that is shown already.
    bool GotoAndStop(float fillPercent);

    // The last label applied.
    const std::string& Label() const { return label; }
    // Whether the object, or one above it, has been sent out with its closing clip, "AnimOut" or "Close", and not shown
    // again since: a control there has fired what closes or moves its window, and takes no second press.
    static bool IsGoingOut(const SceneObject& object);
    // The clip that plays now, or else `Label`.
    const std::string& GetCurrentLabel() const;
    int GetCurrentFrame() const { return currentFrame < 0 ? 0 : currentFrame; }
    int GetTotalFrames() const { return Count(animStates); }
    bool GetVisible() const { return IsActiveAndEnabled(); }
    bool IsPlaying() const { return false; }

    // Calls back each time the clip passes that share of its length. A clip holds ten; any more are called at once.
    void AddAnimationEvent(std::string_view animName, EventCallback callback, float time);
    void RemoveEventListener(std::string_view animName, const EventCallback& callback);
    // The events that the template put on the clip go too.
    void RemoveAllEventListeners(std::string_view animName);

    // Forgets the label and every callback.
    void OnReleasedToPool() override;
    void OnTemplateBuilt() override;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    TSR_REFLECTED(SimpleAnimator);

    struct AnimationEventDefinition {
        std::string functionName;  // Empty when the clip had none free.
        std::string animationName;
        EventCallback callback;
    };

    Animator* FindAnimator();
    void Animate(Animator& target, const AnimationState& state) const;
    void ShowSprite(const AssetReference& sprite) const;
    void ShowFillOnImage(float fillPercent) const;
    void ShowFillOnSlider(float fillPercent) const;
    std::vector<std::string_view>& FreeTriggers(std::string_view clipName);

    // What the clips' events call, as "TriggerAnimation0" to "TriggerAnimation9".
    template <int index>
    void TriggerAnimation();
    void AnimationLogic(std::string_view functionName);

    std::vector<AnimationEventDefinition> events;
    std::map<std::string, std::vector<std::string_view>, std::less<>> allocatedTriggers;  // Those still free.
    int currentFrame = -1;
    float currentFillPercent = -1;
    std::string label;
    std::optional<float> animatorSpeed;
};

}  // namespace tsr
