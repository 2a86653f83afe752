/*
 * Passes health, visibility and changes, addressed by team and slot, to the bars of one layout.
 * The base class hands a change to the slot's HealthStatus, which plays the pop-up. The portrait
 * manager lets those widgets draw everything; the landscape one draws fills, numbers and names
 * from its own parts and keeps the widgets, their bars hidden, for the pop-ups. Both hold bars
 * back until a maximum of at least 1 arrives, portrait with one flag for all its bars and
 * landscape with one per slot.
 */
#include "screens/battle/hud/health_status_managers.h"

#include <algorithm>

#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "screens/battle/hud/health_status.h"

namespace tsr {

TSR_TYPE(HealthBarFill) {
    TSR_FIELD(sceneObject);
    TSR_FIELD(baseHealthBarArt).Clips("Normal Healing");
    TSR_FIELD(tempHealthBarArt).Clips("Normal Healing");
    TSR_FIELD(currentMaxHealthBarArt).Clips("Normal Healing");
    TSR_FIELD(animator);
    TSR_FIELD(baseHealth);
    TSR_FIELD(tempHealth);
    TSR_FIELD(currentMaxHealth);
}

TSR_TYPE(HealthNumber) {
    TSR_FIELD(sceneObject);
    TSR_FIELD(healthNumber);
    TSR_FIELD(healthNumberFlipped);
}

TSR_TYPE(CharName) {
    TSR_FIELD(charName);
    TSR_FIELD(charNameFlipped);
    TSR_FIELD(sceneObject);
}

TSR_TYPE(HealthStatusManagerOnGameBoardUI) {
    TSR_FIELD(healthNumber);
    TSR_FIELD(charName);
    TSR_FIELD(healthBar);
    TSR_FIELD(healthStatus);
    TSR_FIELD(animator).Clips("AnimInHealthBar_1");
}

HealthStatus& HealthStatusManager::Widget(int team, int slot) const {
    return *At(At(healthStatus, team), slot);
}

void HealthStatusManager::ShowHealthChange(int team, int slot, int difference) {
    Widget(team, slot).ShowHealthChange(difference);
}

bool HealthStatusManager::IsDisplayingHealthChange(int team, int slot) const {
    return Widget(team, slot).IsDisplayingHealthChange();
}

int HealthStatusManager::GetCurrentHealthChange(int team, int slot) const {
    return Widget(team, slot).GetCurrentHealthChange();
}

void HealthStatusManager::ClearHealthChange(int team, int slot) {
    Widget(team, slot).ClearHealthChange();
}

HealthStatusManagerInGameStatus::HealthStatusManagerInGameStatus(Bars heroes, Bars enemies) {
    healthStatus = {std::move(heroes), std::move(enemies)};
    for (const Bars& side : healthStatus) {
        for (const Ref<HealthStatus>& bar : side) {
            HealthStatus* widget = bar.Get();
            // The listener holds this manager's address, so the manager must stay in place for as
            // long as the buttons can call it.
            widget->thisButton->AddListener(Action{widget, [this, widget] { SwapStates(*widget); }});
        }
    }
    for (const Bars& side : healthStatus) {
        for (const Ref<HealthStatus>& bar : side) {
            bar->Init();
            bar->Object().SetActive(false);
        }
    }
}

// A request made before the first valid health is dropped, not kept, so it has to be made again
// afterwards.
void HealthStatusManagerInGameStatus::SetVisibility(int team, int slot, bool visible) {
    if (m_bGameValidInit) {
        Widget(team, slot).Object().SetActive(visible);
    }
}

void HealthStatusManagerInGameStatus::UpdateHealth(int team, int slot, int, std::string_view, int minHealth,
                                                   int totalHealth, int maxHealth, int cumulativeMaxHealth) {
    // The test ends with the first valid update. A maximum of 0 is ignored until then, but once
    // some slot has brought, say, 500, a later 0 is drawn like other values, whatever its slot.
    if (!m_bGameValidInit) {
        if (maxHealth < 1) {
            return;
        }
        m_bGameValidInit = true;
    }
    Widget(team, slot).UpdateHealth(minHealth, totalHealth, maxHealth, cumulativeMaxHealth);
}

Vec2 HealthStatusManagerInGameStatus::GetDamageNumberLocation(int team, int slot) const {
    return Widget(team, slot).GetDamageNumberLocation();
}

void HealthStatusManagerInGameStatus::SetBattleDamaged(int team, int slot, bool damaged) {
    if (m_bGameValidInit) {
        Widget(team, slot).SetBattleDamaged(damaged);
    }
}

void HealthStatusManagerInGameStatus::SwapStates(HealthStatus& widget) {
    // Each bar keeps its own flag. The first tap on a bar shows the numbers of the others, the
    // second on the same bar hides them, and its own number is left as it is.
    widget.isActivated = !widget.isActivated;
    for (const Bars& side : healthStatus) {
        for (const Ref<HealthStatus>& other : side) {
            if (other.Get() == &widget) {
                continue;
            }
            if (widget.isActivated) {
                other->ShowHealthNumberText();
            } else {
                other->HideHealthNumberText();
            }
        }
    }
}

HealthStatusManagerOnGameBoard::HealthStatusManagerOnGameBoard(HealthStatusManagerOnGameBoardUI& heroes,
                                                               HealthStatusManagerOnGameBoardUI& enemies)
    : healthBars{&heroes, &enemies} {
    // The slot tables point into the vectors of both UI structs, so these need at least three
    // entries of each part and must not be resized or destroyed while the manager lives.
    for (int team = 0; team < kcTeams; ++team) {
        HealthStatusManagerOnGameBoardUI& parts = *healthBars[team];
        for (int slot = 0; slot < kcSlots; ++slot) {
            healthBarNumber[team][slot] = &At(parts.healthNumber, slot);
            healthBarCharName[team][slot] = &At(parts.charName, slot);
            healthBarFill[team][slot] = &At(parts.healthBar, slot);
            healthStatus[team].push_back(At(parts.healthStatus, slot));
            // Widget reads healthStatus, so the bar has to be in the list first.
            HealthStatus& widget = Widget(team, slot);
            widget.Init();
            // Init turns the number on, so the hiding must follow it.
            widget.SetMainHealthVisible(false);
            SetVisibility(team, slot, false);
            const bool flipped = team == 1;
            healthBarNumber[team][slot]->healthNumber->Object().SetActive(!flipped);
            healthBarNumber[team][slot]->healthNumberFlipped->Object().SetActive(flipped);
            healthBarCharName[team][slot]->charName->Object().SetActive(!flipped);
            healthBarCharName[team][slot]->charNameFlipped->Object().SetActive(flipped);
        }
    }
}

void HealthStatusManagerOnGameBoard::SetVisibility(int team, int slot, bool visible) {
    // Showing waits for the slot's first valid health and is remembered until then; hiding acts at
    // once, which the constructor relies on.
    if (visible && !At(At(slotWasInitialized, team), slot).value_or(false)) {
        pendingSetSlotVisible[team][slot] = true;
        return;
    }
    healthBarNumber[team][slot]->sceneObject->SetActive(visible);
    healthBarCharName[team][slot]->sceneObject->SetActive(visible);
    healthBarFill[team][slot]->sceneObject->SetActive(visible);
    Widget(team, slot).Object().SetActive(visible);
}

void HealthStatusManagerOnGameBoard::UpdateHealth(int team, int slot, int character, std::string_view name,
                                                  int minHealth, int totalHealth, int maxHealth,
                                                  int cumulativeMaxHealth) {
    if (maxHealth < 1) {
        return;
    }
    // Set before the end of this method, where SetVisibility would otherwise put the request off
    // again.
    At(At(slotWasInitialized, team), slot) = true;
    // The entry clip follows the front slot alone. The stored index starts at -1, so the first
    // character with another index plays it too, and later updates of the same one do not.
    if (slot == 0 && character != firstSlotCharIndex[team]) {
        firstSlotCharIndex[team] = character;
        healthBars[team]->animator->GotoAndPlayByLabel("AnimInHealthBar_1");
    }
    const std::string number = LocalizationManager::FormatNumber(totalHealth);
    healthBarNumber[team][slot]->healthNumber->SetText(number);
    healthBarNumber[team][slot]->healthNumberFlipped->SetText(number);
    // The divisor is at least 0.1, so a maximum of 0 cannot divide by zero. With 200, 300 and 400
    // of 800 the fills stand at 0.25, 0.375 and 0.5, and the clamp keeps health above the maximum
    // at 1.
    const float divisor = std::max(static_cast<float>(cumulativeMaxHealth), 0.1f);
    const auto fill = [divisor](int health) { return std::clamp(static_cast<float>(health) / divisor, 0.0f, 1.0f); };
    HealthBarFill& bar = *healthBarFill[team][slot];
    bar.baseHealth->GotoAndStop(fill(minHealth));
    bar.tempHealth->GotoAndStop(fill(totalHealth));
    bar.currentMaxHealth->GotoAndStop(fill(maxHealth));
    if (charName[team][slot] != name) {
        charName[team][slot] = name;
        healthBarCharName[team][slot]->charName->SetText(name);
        healthBarCharName[team][slot]->charNameFlipped->SetText(name);
    }
    if (pendingSetSlotVisible[team][slot].value_or(false)) {
        SetVisibility(team, slot, true);
        pendingSetSlotVisible[team][slot] = false;
    }
}

void HealthStatusManagerOnGameBoard::ShowHealthChange(int team, int slot, int difference) {
    HealthStatusManager::ShowHealthChange(team, slot, difference);
    HealthBarFill& bar = *healthBarFill[team][slot];
    // A loss holds the base fill still while the other two play; a gain, and also a change of 0,
    // plays the healing clip on all three.
    if (difference < 0) {
        bar.baseHealthBarArt->GotoAndStopByLabel("Normal");
        bar.tempHealthBarArt->GotoAndPlayByLabel("Normal");
        bar.currentMaxHealthBarArt->GotoAndPlayByLabel("Normal");
    } else {
        for (SimpleAnimator* art :
             {bar.baseHealthBarArt.Get(), bar.tempHealthBarArt.Get(), bar.currentMaxHealthBarArt.Get()}) {
            art->GotoAndPlayByLabel("Healing");
        }
    }
}

void HealthStatusManagerOnGameBoard::SetBattleDamaged(int team, int slot, bool damaged) {
    At(At(healthBarFill, team), slot)->animator->GotoAndStop(damaged ? 2 : 1);
}

}  // namespace tsr
