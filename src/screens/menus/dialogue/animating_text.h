#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/values/window_mode.h"
#include "engine/base/ref.h"
#include "engine/reflect/fwd.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace tsr::engine {
class Label;
class SceneObject;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;

// The text of a speech bubble, revealed ten letters at a time. Each layout variant of the bubble has its own label,
// and all of them show the same text.
class AnimatingText : public Component {
public:
    // The names of the layout variants, as their nodes are called.
    static const std::vector<std::string> textBoxNames;

    // Shows `text` without its leading tabs, and reveals it from the first letter. An empty text stays empty.
    void StartAnimating(std::string_view text);
    // Shows every letter at once and stops the reveal.
    void ForceFinishAnimation();
    // One step of the reveal; false once it is over.
    bool UpdateAnimation();
    void Clear();
    void ClearTextboxes();
    // Follows the window manager's mode: the landscape bubble, or the portrait one.
    void SetAnimatingTextAspectRatioFrame(WindowMode mode);
    // A reveal is running.
    bool animating() const { return animationRoutine.IsRunning(); }

    const std::string& GetCurrentFullString() const { return currentFullString; }
    int GetCurrentDisplayedStringLen() const { return currentDisplayedStringLen; }

    // Seconds between two steps, and the letters that each step adds.
    static constexpr float kStepSeconds = 0.03f;
    static constexpr int kLettersPerStep = 10;

    std::vector<Ref<Label>> txtTextBoxes;
    Ref<SceneObject> PCtxt, iPhone4, iPad, iPhone5;
    Ref<SimpleAnimator> thisAnimator, bubbleAnimator;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    TSR_REFLECTED(AnimatingText);

    Routine AnimateText();
    // The reveal's own step, which leaves its routine to end by itself.
    bool Step();
    void StopAnimating();
    void ShowLength(int length);

    std::string currentFullString;
    int currentDisplayedStringLen = 0;
    RoutineHandle animationRoutine;
    WindowMode currentMode = WindowMode::Both;
};

}  // namespace tsr
