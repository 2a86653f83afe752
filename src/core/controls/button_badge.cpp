/*
 * Copies unlocked and badgeValue to the child objects on each Update, so other code need only set
 * those fields. Clicks and submits both go through Press, which raises onButtonClick even while
 * locked and leaves the listener to decide.
 */
#include "core/controls/button_badge.h"

#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(ButtonBadge, Button) {
    TSR_FIELD(unlocked);
    TSR_FIELD(enabledComponent);
    TSR_FIELD(disabledComponent);
    TSR_FIELD(badge).Optional();
    TSR_FIELD(nullValue);
    TSR_FIELD(badgeValue);
}

void ButtonBadge::UpdateBadge(std::string_view value) {
    if (IsUsable() && badgeText) {
        badgeText->SetText(value);
    }
}

void ButtonBadge::Press() {
    if (IsUsable()) {
        onButtonClick(unlocked);
    }
}

void ButtonBadge::OnPointerClick(PointerEvent& event) {
    if (event.IsPrimary()) {
        Press();
    }
}

void ButtonBadge::OnSubmit() {
    Press();
    FlashPressed();
}

void ButtonBadge::OnStart() {
    if (badge) {
        // Inactive objects are searched too, because the badge may be hidden at this point.
        badgeText = badge->GetComponentInChildren<Label>(Inactive::Include);
    }
}

void ButtonBadge::Update() {
    enabledComponent->SetActive(unlocked);
    disabledComponent->SetActive(!unlocked);
    if (badge) {
        // With a nullValue of "0", a badgeValue of "3" shows the badge, while "0" or an empty
        // value hides it.
        badge->SetActive(!badgeValue.empty() && badgeValue != nullValue);
    }
    if (badgeText) {
        badgeText->SetText(badgeValue);
    }
}

}  // namespace tsr
