/*
 * Draws one character's health as three bars on a common scale, with a number and a pop-up for
 * losses and gains. New values come in through UpdateHealth, which stores them, sets the bars and
 * then writes the number. ShowHealthChange runs apart from that: it raises a flag and starts a
 * clip, and an event that OnStart adds to the clip lowers the flag again. ClearHealthChange ends a
 * change early.
 */
#include "screens/battle/hud/health_status.h"

#include <algorithm>

#include <fmt/format.h>

#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(DamageIndicator) {
    TSR_FIELD(animator).Clips("damage heal");
    TSR_FIELD(healNumberTxtNumber);
    TSR_FIELD(DamageNumberTxtNumber);
    TSR_FIELD(HealNumberTxtShadow).Optional();
    TSR_FIELD(DamageNumberTxtShadow).Optional();
}

namespace {

void HideShadow(Label* shadow) {
    if (shadow) {
        shadow->SetText({});
        shadow->Object().SetActive(false);
    }
}

}  // namespace

TSR_TYPE(HealthStatus, OssaBehaviour) {
    TSR_FIELD(animTop).Optional();
    TSR_FIELD(mcHealthMin);
    TSR_FIELD(mcTotalHealth);
    TSR_FIELD(mcCurrentMaxHealth);
    TSR_FIELD(animHealthMin);
    TSR_FIELD(animTotalHealth);
    TSR_FIELD(animCurrentMaxHealth).Optional();
    TSR_FIELD(damageHealIndicator);
    TSR_FIELD(healthNumberText);
    TSR_FIELD(thisButton);
    TSR_FIELD(thisAnimator);
}

void HealthStatus::OnStart() {
    // battleDamaged is a public field and can be set without a call, so its value is brought to
    // the art here.
    SetBattleDamaged(battleDamaged);
    for (const char* clip : {"damage", "heal"}) {
        damageHealIndicator.animator->AddAnimationEvent(clip, {this, &HealthStatus::OnHealthChangeFinished}, 0.9f);
    }
}

void HealthStatus::Init() {
    // Before the first update all four values are 1, so the bars stand at 1/1, full.
    UpdateHealth(minHealth, totalHealth, maxHealth, cumulativeMaxHealth);
    damageHealIndicator.animator->GotoAndStopByLabel("empty", 0);
}

void HealthStatus::UpdateHealth(int min, int total, int max, int cumulativeMax) {
    UpdateHealthIconOnly(min, total, max, cumulativeMax);
    ShowHealthNumberText();
}

void HealthStatus::UpdateHealthIconOnly(int min, int total, int max, int cumulativeMax) {
    minHealth = min;
    totalHealth = total;
    maxHealth = max;
    cumulativeMaxHealth = cumulativeMax;
    // SetHealthFrame divides by cumulativeMaxHealth, so the new maximum has to be stored before
    // the bars are set.
    SetHealthFrame(*mcHealthMin, min);
    SetHealthFrame(*mcTotalHealth, total);
    SetHealthFrame(*mcCurrentMaxHealth, max);
}

// Both numbers are raised to at least 1, which rules out a division by zero and leaves a sliver at
// no health: 0 of 400 gives 1/400, or 0.0025. There is no upper limit here, so 500 of 400 passes
// on 1.25.
void HealthStatus::SetHealthFrame(SimpleAnimator& bar, int health) const {
    bar.GotoAndStop(static_cast<float>(std::max(health, 1)) / static_cast<float>(std::max(cumulativeMaxHealth, 1)));
}

std::string HealthStatus::HealthNumberToString(int health) {
    // Up to 99999 the number is written in full; from 100000 on it is cut to whole thousands, so
    // 123456 puts 123 into the localized text.
    if (health <= 99999) {
        return LocalizationManager::FormatNumber(health);
    }
    return LocalizationManager::Replace(LocalizationManager::Localize("UI_GameBoard_Health1K"), "${Health}",
                                        LocalizationManager::FormatNumber(health / 1000));
}

void HealthStatus::ShowHealthNumberText() {
    healthNumberText->SetText(fmt::format("<b>{}</b>", HealthNumberToString(totalHealth)));
    healthNumberText->Object().SetActive(true);
    thisAnimator->GotoAndPlayByLabel("down");
}

void HealthStatus::HideHealthNumberText() {
    healthNumberText->Object().SetActive(false);
}

void HealthStatus::SetTempHealthVisibility(bool visible) {
    mcTotalHealth->Object().SetActive(visible);
}

void HealthStatus::SetBattleDamaged(bool damaged) {
    battleDamaged = damaged;
    if (animTop) {
        animTop->GotoAndStop(damaged ? 2 : 1, 0);
    }
}

// The pop-up is left alone, so a caller can hide the bar and still show changes. UpdateHealth
// turns the number back on, so hide it after that call.
void HealthStatus::SetMainHealthVisible(bool visible) {
    for (const Ref<SimpleAnimator>& part : {animTop, animHealthMin, animTotalHealth}) {
        if (part) {
            part->Object().SetActive(visible);
        }
    }
    healthNumberText->Object().SetActive(visible);
}

void HealthStatus::ShowHealthChange(int healthDiff) {
    curHealthDiff = healthDiff;
    isDisplayingHealthChange = true;
    SimpleAnimator& indicator = *damageHealIndicator.animator;
    // A loss carries its minus sign in the number itself, while a gain gets a plus added in its
    // format.
    if (healthDiff < 0) {
        indicator.GotoAndPlayByLabel("damage");
        damageHealIndicator.DamageNumberTxtNumber->SetText(
            fmt::format("<b>{}</b>", LocalizationManager::FormatNumber(healthDiff)));
        HideShadow(damageHealIndicator.DamageNumberTxtShadow);
        animHealthMin->GotoAndStopByLabel("Normal", 0);
        animTotalHealth->GotoAndPlayByLabel("LoopingAnim");
        return;
    }
    if (healthDiff > 0) {
        indicator.GotoAndPlayByLabel("heal");
        damageHealIndicator.healNumberTxtNumber->SetText(
            fmt::format("<b>+{}</b>", LocalizationManager::FormatNumber(healthDiff)));
        HideShadow(damageHealIndicator.HealNumberTxtShadow);
    } else {
        indicator.GotoAndStopByLabel("empty", 0);
    }
    animHealthMin->GotoAndPlayByLabel("Healing");
    animTotalHealth->GotoAndPlayByLabel("Healing");
}

void HealthStatus::ClearHealthChange() {
    damageHealIndicator.animator->GotoAndStopByLabel("empty", 0);
    isDisplayingHealthChange = false;
    curHealthDiff = 0;
}

Vec2 HealthStatus::GetDamageNumberLocation() const {
    return Vec2(damageHealIndicator.animator->GetTransform().Position());
}

}  // namespace tsr
