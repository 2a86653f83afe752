/*
 * Draws one ability's state, as a bar and as a menu button, and keeps track of which button is
 * selected. The setters of MenuAbilityData store a value and redraw through UpdateMainFrame, which
 * in turn drives the bar through ShowChargeOn. The selection is a static shared by all entries, so
 * selecting one deselects another even in a different menu.
 */
#include "battle/screen/hud/ability_entries.h"

#include <fmt/format.h>
#include <algorithm>

#include "app/ui/window.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(GameBoardAbilityData, Component) {
    TSR_FIELD(thisAnimator);
    TSR_FIELD(APFillBarImage);
    TSR_FIELD(apHighlightAnim);
}

TSR_TYPE(MenuAbilityData, Component) {
    TSR_FIELD(thisAnimator);
    TSR_FIELD(tile);
    TSR_FIELD(selectionEffect);
    TSR_FIELD(nameText);
    TSR_FIELD(costText);
    TSR_FIELD(chargeBar);
    TSR_METHOD(OnClicked);
}

void GameBoardAbilityData::Show(int colorFrame, float share, bool charged) {
    thisAnimator->GotoAndStopIfNewer(colorFrame);
    APFillBarImage->GotoAndStop(share);
    apHighlightAnim->SetActive(charged);
}

void MenuAbilityData::Init(AbilityInfo ability, int visibleIndex) {
    info = std::move(ability);
    team = info.team;
    character = info.character;
    internalAbilityIndex = info.internalIndex;
    visibleAbilityIndex = visibleIndex;
    // Must be set before UpdateMainFrame, which does nothing for an entry without an ability. The
    // AP pools and the charged flag are not reset here, so values that came earlier count.
    initialized = true;
    Object().SetActive(true);
    UpdateMainFrame();
}

void MenuAbilityData::Clear() {
    Deselect();
    info = {};
    initialized = charged = false;
    Object().SetActive(false);
}

// Charged is told from outside and not worked out from AP and cost, so a full bar alone does not
// make an ability ready to fire.
void MenuAbilityData::SetCharged(bool isCharged) {
    charged = isCharged;
    UpdateMainFrame();
}

void MenuAbilityData::SetDisabled() {
    // From here IsCharged is false, even if SetCharged(true) follows.
    disabled = true;
    UpdateMainFrame();
}

void MenuAbilityData::SetName(std::string_view name) {
    info.name = name;
    UpdateMainFrame();
}

void MenuAbilityData::SetCost(int cost) {
    info.cost = cost;
    UpdateMainFrame();
}

void MenuAbilityData::SetColorFrame(int frame) {
    info.colorFrame = frame;
    UpdateMainFrame();
}

void MenuAbilityData::SetColorCharge(int bar, int units) {
    if (IsValidIndex(pools, bar)) {
        // The AP of each bar is kept, not just that of the current colour, so a later
        // SetColorFrame finds its pool already filled.
        pools[bar] = units;
        UpdateMainFrame();
    }
}

int MenuAbilityData::Charge() const {
    // The colour frame doubles as the index of the pool. Frames above the auxiliary one read the
    // auxiliary pool.
    return At(pools, std::clamp(info.colorFrame, 0, kAuxiliaryBar));
}

void MenuAbilityData::ShowChargeOn(GameBoardAbilityData& bar) const {
    // With 6 AP and a cost of 8 the share is 0.75; with 12 AP it is 1.5 and is cut to 1. A cost of
    // 0 would divide by zero, so it counts as full. A disabled ability shows an empty bar.
    const float share = info.cost > 0 ? static_cast<float>(Charge()) / static_cast<float>(info.cost) : 1;
    bar.Show(info.colorFrame, disabled ? 0 : std::clamp(share, 0.0f, 1.0f), IsCharged());
}

void MenuAbilityData::UpdateMainFrame() {
    if (!initialized) {
        return;
    }
    // Disabled is tested first because the charged flag may still be set on a used ability.
    thisAnimator->GotoAndPlayByLabelIfNewer(disabled ? "Used" : charged ? "Charged" : "NoCharge");
    tile->GotoAndStopIfNewer(info.colorFrame);
    nameText->SetText(info.name);
    // The AP is not cut to the cost here, so 12 AP for a cost of 8 reads "12/8" beside a full bar.
    costText->SetText(IsPassive() ? LocalizationManager::Localize("UI_Hud_Passive")
                                  : fmt::format("{}/{}", Charge(), info.cost));
    ShowChargeOn(*chargeBar);
}

void MenuAbilityData::Select() {
    // Selecting again would start a second loop and overwrite the id needed to stop the first.
    if (selectedAbility.Get() == this) {
        return;
    }
    if (selectedAbility) {
        selectedAbility->Deselect();
    }
    selectedAbility = this;
    selectionEffect->SetActive(true);
    if (Window* window = GetComponentInParent<Window>(); window && IsCharged()) {
        chargedSelectedLoopingSoundId = window->StartTrackedSoundEvent("whileChargedAbilitySelected");
    }
}

// Does no harm on an entry that is not selected, as Clear needs: the static is left alone, and a
// sound id of -1 stops nothing.
void MenuAbilityData::Deselect() {
    if (selectedAbility.Get() == this) {
        selectedAbility = nullptr;
    }
    selectionEffect->SetActive(false);
    // The loop stops even when the ability has lost its charge since it was selected.
    const int sound = std::exchange(chargedSelectedLoopingSoundId, -1);
    // Looks through inactive parents too, so the loop can be stopped after the menu has been
    // hidden.
    if (Window* window = GetComponentInParent<Window>(Inactive::Include); window && sound >= 0) {
        window->StopTrackedSoundEvent(sound);
    }
}

}  // namespace tsr
