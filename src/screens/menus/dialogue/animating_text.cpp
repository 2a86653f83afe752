/*
 * Reveals one text on several labels at once by raising the number of characters they may show,
 * ten at a time. StartAnimating hands the labels the whole text and starts a routine that calls
 * Step until the count reaches the text's length; ForceFinishAnimation gets there in one go. The
 * running routine is what animating() reports, so ending a reveal early goes through
 * StopAnimating. Apart from the text, the bubble's layout is switched between landscape and
 * portrait, and only when the mode changes.
 */
#include "screens/menus/dialogue/animating_text.h"

#include <algorithm>

#include "app/ui/ui_manager.h"
#include "core/clips/simple_animator.h"
#include "engine/reflect/describe.h"
#include "engine/routines/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/text/utf16.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(AnimatingText, Component) {
    TSR_FIELDS(txtTextBoxes, PCtxt, iPhone4, iPad, iPhone5);
    TSR_FIELD(thisAnimator).Clips("AspectRatio16x9 AspectRatio9x16");
    TSR_FIELD(bubbleAnimator).Clips("AspectRatio16x9 AspectRatio9x16");
}

const std::vector<std::string> AnimatingText::textBoxNames = {"iPhone5", "iPad", "iPhone4", "PCtxt"};

namespace {

std::string_view WithoutLeadingTabs(std::string_view text) {
    const size_t first = text.find_first_not_of('\t');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// The letters that a label counts, one for each code point.
int LetterCount(std::string_view text) {
    int count = 0;
    // The call moves `position` past a whole code point, so the loop itself only raises the count.
    for (size_t position = 0; position < text.size(); ++count) {
        NextCodePoint(text, position);
    }
    return count;
}

}  // namespace

void AnimatingText::OnCreate() {
    // The bubble may have been laid out for the screen before it was first shown: it is laid out again.
    currentMode = WindowMode::Both;
    for (const Ref<SceneObject>& layout : {PCtxt, iPhone4, iPad, iPhone5}) {
        if (layout) {
            layout->SetActive(false);
        }
    }
    ClearTextboxes();
    UIManager::BroadcastEvent("OnInitComplete");
}

// Forgetting the mode makes the next landscape or portrait call lay the bubble out again, even if
// the mode is the same as before.
void AnimatingText::OnDisable() {
    currentMode = WindowMode::Both;
}

// Tabs inside the text stay in the labels but do not count towards the length. `text` must not be
// a view of currentFullString, which is emptied before the copy is made.
void AnimatingText::StartAnimating(std::string_view text) {
    const std::string_view shown = WithoutLeadingTabs(text);
    StopAnimating();
    currentFullString.clear();
    std::ranges::copy_if(shown, std::back_inserter(currentFullString), [](char c) { return c != '\t'; });
    currentDisplayedStringLen = 0;
    for (const Ref<Label>& label : txtTextBoxes) {
        label->SetText(shown);
        label->SetMaxVisibleCharacters(0);
    }
    if (!currentFullString.empty()) {
        animationRoutine = StartRoutine(AnimateText());
    }
}

Routine AnimatingText::AnimateText() {
    while (Step()) {
        co_await WaitSeconds(kStepSeconds);
    }
}

bool AnimatingText::UpdateAnimation() {
    const bool more = Step();
    if (!more) {
        StopAnimating();
    }
    return more;
}

bool AnimatingText::Step() {
    const int fullLength = LetterCount(currentFullString);
    if (currentDisplayedStringLen > fullLength) {
        return false;
    }
    // The count may end one past the length: 25 letters give 10, 20, 26 and the third step returns
    // false, while 20 letters end at 20 with the second. Once it is past the length, further calls
    // return at once.
    currentDisplayedStringLen = std::clamp(currentDisplayedStringLen + kLettersPerStep, 0, fullLength + 1);
    ShowLength(currentDisplayedStringLen);
    return currentDisplayedStringLen < fullLength;
}

void AnimatingText::ForceFinishAnimation() {
    currentDisplayedStringLen = LetterCount(currentFullString);
    ShowLength(currentDisplayedStringLen);
    StopAnimating();
}

void AnimatingText::ShowLength(int length) {
    for (const Ref<Label>& label : txtTextBoxes) {
        label->SetMaxVisibleCharacters(length);
    }
}

void AnimatingText::StopAnimating() {
    if (animationRoutine.IsRunning()) {
        animationRoutine.Stop();
    }
    animationRoutine = {};
}

void AnimatingText::Clear() {
    currentFullString.clear();
    currentDisplayedStringLen = 0;
    ClearTextboxes();
    StopAnimating();
}

void AnimatingText::ClearTextboxes() {
    for (const Ref<Label>& label : txtTextBoxes) {
        label->SetText("");
    }
}

void AnimatingText::SetAnimatingTextAspectRatioFrame(WindowMode mode) {
    if (mode == currentMode) {
        return;
    }
    // Other modes are remembered but leave the present layout standing.
    currentMode = mode;
    if (mode != WindowMode::Landscape && mode != WindowMode::Portrait) {
        return;
    }
    const bool landscape = mode == WindowMode::Landscape;
    PCtxt->SetActive(landscape);
    iPhone5->SetActive(!landscape);
    iPhone4->SetActive(false);
    iPad->SetActive(false);
    const std::string_view label = landscape ? "AspectRatio16x9" : "AspectRatio9x16";
    thisAnimator->GotoAndPlayByLabel(label);
    bubbleAnimator->GotoAndPlayByLabel(label);
}

}  // namespace tsr
