/*
 * Fills one side's ability menus from the host's values and keeps the portrait widgets in step
 * with them. PostInitialize loads the entries of each shown slot, then ties a widget to its menu.
 * Later changes go through ChangeEntry, or through ModifyAndShowBarCharge for AP, and end in a
 * Refresh of the widget. The menu entries hold the state, and a widget only reads it.
 * EnableAuxiliaryCharge has to come before PostInitialize for the team-up widget to show, because
 * the flag is read there.
 */
#include "battle/screen/hud/ability_charge_widgets.h"

#include <fmt/format.h>

#include "app/ui/ui_manager.h"
#include "battle/flow/picture_keys.h"
#include "battle/screen/view/battle_values.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(AbilityChargeWidget, Component) {
    TSR_FIELD(abilityBar);
    TSR_FIELD(thisAnimator);
    TSR_FIELD(bmpIcon);
    TSR_METHOD(OnClicked);
}

TSR_TYPE(AbilityChargeWidgetsManager, AbilityChargeIndicator) {
    TSR_FIELD(team);
    TSR_FIELD(abilityChargeWidgets);
    TSR_FIELD(abilityMenus);
    TSR_FIELD(widgetRow);
}

void AbilityChargeWidget::Init(AbilitySelectionMenu& menu, std::string_view iconKey) {
    abilityMenu = &menu;
    UIManager::WaitForTexture(iconKey, bmpIcon.Get());
    Refresh();
}

// Runs after each change to the menu's entries, because the widget keeps no copy of them. Before
// Init there is no menu and the call does nothing, so slots that PostInitialize left out can be
// refreshed too.
void AbilityChargeWidget::Refresh() {
    if (!abilityMenu) {
        return;
    }
    bool ready = false;
    for (int i = 0; i < Count(abilityBar); ++i) {
        const MenuAbilityData& entry = abilityMenu->Entry(i);
        abilityBar[i]->Object().SetActive(entry.HasAbility());
        entry.ShowChargeOn(*abilityBar[i]);
        // SetCharged also marks an entry that holds no ability, so HasAbility is tested as well.
        // One charged ability is enough for "Ready".
        ready = ready || (entry.HasAbility() && entry.IsCharged());
    }
    thisAnimator->GotoAndPlayByLabelIfNewer(ready ? "Ready" : "Default");
}

void AbilityChargeWidget::OnClicked() {
    if (abilityMenu) {
        abilityMenu->OpenAbilityMenu();
    }
}

// Unassigned slots are skipped, so the result is packed: with slots 0 and 2 assigned, the second
// element has internal index 2. That index, not the position in the menu, is what goes back to the
// flow when the ability is fired.
std::vector<AbilityInfo> AbilityChargeWidgetsManager::AbilitiesOf(const HudHost& host, int character) const {
    using Kind = UIAbilityValueType;
    std::vector<AbilityInfo> abilities;
    for (int slot = 0; slot < AbilitySelectionMenu::kMaxAbilities; ++slot) {
        // The host answers in strings. Adding the slot to the enum relies on the values for
        // successive slots following one another. The set read here picks which version of the
        // slot's ability the lookups below describe.
        const int set = parseInt(host.HudValue(team, character, UIValueType::AbilitySlot1CurrentActive + slot));
        const auto value = [&](Kind kind) { return host.HudValue(team, character, slot, set, kind); };
        if (value(Kind::Assigned) == "1") {
            abilities.push_back(
                {ColorFrameOfBar(parseInt(value(Kind::ColorIndex))), value(Kind::Name), value(Kind::Description),
                 parseInt(value(Kind::ChargeCost)), team, character, slot,
                 host.HudValue(team, character, UIValueType::AbilitySlot1DisplayRuckusPoints + slot) == "1"});
        }
    }
    return abilities;
}

// Each is the only ability of its team-up. They keep their places; an empty place has no name.
std::vector<AbilityInfo> AbilityChargeWidgetsManager::TeamUpsOf(const HudHost& host) const {
    std::vector<AbilityInfo> abilities(AbilitySelectionMenu::kMaxAbilities);
    for (int i = 0; i < Count(abilities); ++i) {
        if (const AuxiliaryAbilityInfo* info = host.HudTeamUp(team, i)) {
            // A team-up's number goes where a character's would, and its internal index is 0.
            // OnFireClicked passes both on unchanged.
            abilities[i] = {ColorFrameOfBar(kAuxiliaryBar), info->name, info->desc, info->chargeCost, team, i, 0};
        }
    }
    return abilities;
}

void AbilityChargeWidgetsManager::PostInitialize(const HudHost& host) {
    for (int slot = 0; slot < kMaxAbilityChargeWidgets; ++slot) {
        // Slots 0 to 2 are characters and slot 3 is the team-ups. With two characters and no
        // auxiliary charge, slots 0 and 1 show, and slots 2 and 3 are hidden and left without a
        // menu.
        const bool isTeamUps = slot == knCharSlotForTeamUpAbilities;
        const bool shown = isTeamUps ? auxiliaryEnabled : slot < host.HudCharacterCount(team);
        abilityChargeWidgets[slot]->Object().SetActive(shown);
        if (!shown) {
            continue;
        }
        const std::vector<AbilityInfo> abilities = isTeamUps ? TeamUpsOf(host) : AbilitiesOf(host, slot);
        AbilitySelectionMenu& menu = *abilityMenus[slot];
        for (int i = 0; i < AbilitySelectionMenu::kMaxAbilities; ++i) {
            // Characters' abilities are packed, so the count is enough for them. Team-ups always
            // fill the whole list, so an empty name marks a place to clear.
            if (i < Count(abilities) && !(isTeamUps && abilities[i].name.empty())) {
                menu.Entry(i).Init(abilities[i], i);
            } else {
                menu.Entry(i).Clear();
            }
        }
        // Comes after the entries are filled, since Init ends in a Refresh that reads them.
        abilityChargeWidgets[slot]->Init(
            menu, isTeamUps ? std::string(PictureKeys::kTileColorAuxArtSymbol) : PictureKeys::CharPortrait(team, slot));
    }
}

template <class Change>
void AbilityChargeWidgetsManager::ChangeEntry(int character, int ability, bool isAuxiliary, Change change) {
    const int slot = isAuxiliary ? knCharSlotForTeamUpAbilities : character;
    if (IsValidIndex(abilityMenus, slot) && ability >= 0 && ability < AbilitySelectionMenu::kMaxAbilities) {
        change(abilityMenus[slot]->Entry(ability));
        abilityChargeWidgets[slot]->Refresh();
    }
}

// Each entry hears of each bar, whatever its own colour, and keeps the amount even before it holds
// an ability. AP that arrives before PostInitialize is therefore shown once the entry is filled.
void AbilityChargeWidgetsManager::ModifyAndShowBarCharge(int bar, int total, bool fromMatch, bool showDeltaBars) {
    AbilityChargeIndicator::ModifyAndShowBarCharge(bar, total, fromMatch, showDeltaBars);
    for (int slot = 0; slot < kMaxAbilityChargeWidgets; ++slot) {
        for (int i = 0; i < AbilitySelectionMenu::kMaxAbilities; ++i) {
            abilityMenus[slot]->Entry(i).SetColorCharge(bar, total);
        }
        abilityChargeWidgets[slot]->Refresh();
    }
    // Fires on each call, even with an unchanged total: the early return in the base method ends
    // only the base's part.
    onChargeChanged(bar, total);
}

void AbilityChargeWidgetsManager::EnableAuxiliaryCharge(bool enable) {
    AbilityChargeIndicator::EnableAuxiliaryCharge(enable);
    auxiliaryEnabled = enable;
}

void AbilityChargeWidgetsManager::UpdateAbilityNameAndDescription(int, int character, int ability, bool isAuxiliary,
                                                                  std::string_view name, std::string_view description) {
    ChangeEntry(character, ability, isAuxiliary, [&](MenuAbilityData& entry) {
        entry.SetName(name);
        entry.SetDescription(description);
    });
}

// The passive flag is not needed, because an entry works that out from a cost of 0 and no charge.
void AbilityChargeWidgetsManager::UpdateAbilityCost(int, int character, int ability, bool isAuxiliary, int cost, bool) {
    ChangeEntry(character, ability, isAuxiliary, [&](MenuAbilityData& entry) { entry.SetCost(cost); });
}

void AbilityChargeWidgetsManager::UpdateAbilityColor(int, int character, int ability, bool isAuxiliary, int bar) {
    ChangeEntry(character, ability, isAuxiliary, [&](MenuAbilityData& entry) {
        // A team-up keeps the auxiliary colour whatever bar is passed.
        entry.SetColorFrame(ColorFrameOfBar(isAuxiliary ? kAuxiliaryBar : bar));
    });
}

void AbilityChargeWidgetsManager::UpdateAbilityActive(bool active, int, int character, int ability, bool isAuxiliary,
                                                      int) {
    ChangeEntry(character, ability, isAuxiliary, [&](MenuAbilityData& entry) { entry.SetCharged(active); });
}

void AbilityChargeWidgetsManager::SetAbilityDisabled(int character, int ability) {
    ChangeEntry(character, ability, false, [](MenuAbilityData& entry) { entry.SetDisabled(); });
}

void AbilityChargeWidgetsManager::OnActiveTeamChanged(int activeTeam, bool shouldEnemyAPBarSwitch) {
    // Without the switch, team 0's row stays shown and the other side's hidden, whoever is active.
    // With it, the row of the active team shows: for active team 1, side 1 plays "Show" and side 0
    // "Hide".
    const bool shown = team == (shouldEnemyAPBarSwitch ? activeTeam : 0);
    widgetRow->GotoAndPlayByLabelIfNewer(shown ? "Show" : "Hide");
}

void AbilityChargeWidgetsManager::SetAcceptInput(bool accept) {
    for (const Ref<AbilitySelectionMenu>& menu : abilityMenus) {
        // Only team 0's menus can take input; for the other side even a true value arrives as
        // false.
        menu->SetAcceptInput(accept && team == 0);
    }
}

void AbilityChargeWidgetsManager::SetRuckusPointInfo(int cost, std::int64_t points) {
    for (const Ref<AbilitySelectionMenu>& menu : abilityMenus) {
        // The points owned come first: a cost of 5 with 12 points gives "12/5".
        menu->SetRuckusText(fmt::format("{}/{}", points, cost));
    }
}

void AbilityChargeWidgetsManager::SetForcedAbilitySelectOnNextAbilityMenuOpened(int ability) {
    // One static value serves the menus of both sides. It waits until a menu opens that has an
    // ability at that index, and FirstChoice then resets it.
    AbilitySelectionMenu::sForcedAbilitySelectOnNextAbilityMenuOpened = ability;
}

}  // namespace tsr
