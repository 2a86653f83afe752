/*
 * Shows how far a battle ability is charged, as a bare bar and as a button with tile, name and
 * cost. GameBoardAbilityData is driven in one of two ways: its setters store numbers and redraw
 * through UpdateFillBar, or Show draws what a MenuAbilityData passes in. Changes that show on a
 * MenuAbilityData go through UpdateMainFrame, which draws nothing until Init has run. The selected
 * entry is one static pointer shared by the whole screen, so Select first deselects the previous
 * one and then reports to the panel and to the owner.
 */
#include "screens/battle/hud/ability_entries.h"

#include <fmt/format.h>
#include <algorithm>

#include "app/ui/ui_manager.h"
#include "app/ui/window.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(GameBoardAbilityData, Component) {
    TSR_FIELD(thisAnimator);
    TSR_FIELD(APFillBarImage);
    TSR_FIELD(BGBarBar);
    TSR_FIELD(apHighlightAnimAPBarHighlightColor);
    TSR_FIELD(animator).Clips("disabled passive active");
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

// Leaves m_iCost, m_iCharge and the flags alone, so a later setter call that changes a value
// redraws the bar from those and not from what was shown here.
void GameBoardAbilityData::Show(int colorFrame, float share, bool charged) {
    thisAnimator->GotoAndStopIfNewer(colorFrame);
    APFillBarImage->GotoAndStop(share);
    apHighlightAnim->SetActive(charged);
}

void GameBoardAbilityData::Setup() {
    animator->Object().SetActive(true);
    apHighlightAnim->SetActive(false);
}

namespace {

// Stores the new value and tells whether it differs from the old: going from 3 to 5, exchange
// returns 3, and 3 != 5 gives true. Equal values skip the redraw.
template <class T>
bool Change(T& field, T value) {
    return std::exchange(field, value) != value;
}

}  // namespace

void GameBoardAbilityData::SetCost(int cost) {
    if (Change(m_iCost, cost)) {
        UpdateFillBar();
    }
}

void GameBoardAbilityData::SetCharge(int charge) {
    if (Change(m_iCharge, charge)) {
        UpdateFillBar();
    }
}

// The maximum is kept, but does not enter the fill.
void GameBoardAbilityData::SetMaxCharge(int maxCharge) {
    if (Change(m_iMaxCharge, maxCharge)) {
        UpdateFillBar();
    }
}

void GameBoardAbilityData::SetPassive(bool passive) {
    if (Change(m_bPassive, passive)) {
        UpdateFillBar();
    }
}

void GameBoardAbilityData::SetDisabled(bool disabled) {
    if (Change(m_bDisabled, disabled)) {
        UpdateFillBar();
    }
}

void GameBoardAbilityData::UpdateFillBar() {
    // Disabled wins over passive, and the fill keeps its last position under the disabled frame.
    if (m_bDisabled) {
        SetFrameByLabel(ksFrameDisabled);
        return;
    }
    if (m_bPassive) {
        SetFrameByLabel(ksFramePassive);
        APFillBarImage->GotoAndStop(1.0f);
        return;
    }
    SetFrameByLabel(ksFrameActive);
    // A charge of 3 for a cost of 6 fills half, and 9 is held at full. A cost below 1 gives an
    // empty bar, which also avoids dividing by zero.
    const float share = m_iCost >= 1 ? static_cast<float>(m_iCharge) / static_cast<float>(m_iCost) : 0.0f;
    APFillBarImage->GotoAndStop(std::clamp(share, 0.0f, 1.0f));
}

void GameBoardAbilityData::UpdateHighlightAnimActive() {
    apHighlightAnim->SetActive(bCharged);
}

void GameBoardAbilityData::SetBarHighlightColorFrame(int frame) {
    apHighlightAnimAPBarHighlightColor->GotoAndStopIfNewer(frame);
}

void GameBoardAbilityData::SetFillBarFrame(int frame) {
    thisAnimator->GotoAndStopIfNewer(frame);
}

void GameBoardAbilityData::SetBGBarFrame(int frame) {
    BGBarBar->GotoAndStopIfNewer(frame);
}

void GameBoardAbilityData::SetAllVisible(bool visible) {
    animator->Object().SetActive(visible);
}

void GameBoardAbilityData::SetFrameByLabel(std::string_view label) {
    if (animator->GetCurrentLabel() != label) {
        animator->GotoAndStopByLabel(label);
    }
}

// Replaces the whole info and draws at once. AP that the entry was told earlier is still in its
// pools and counts in this first draw.
void MenuAbilityData::Init(AbilityEntryInfo ability, int visibleIndex) {
    info = std::move(ability);
    team = info.team;
    character = info.character;
    internalAbilityIndex = info.internalIndex;
    visibleAbilityIndex = visibleIndex;
    initialized = true;
    Object().SetActive(true);
    UpdateMainFrame();
}

// Deselects first, so the shared pointer and any sound loop are released before the entry is
// hidden. The pools keep their AP, but the bar stays hidden until the next SetColorCharge.
void MenuAbilityData::Clear() {
    Deselect();
    info = {};
    poolCaps = {};
    initialized = charged = tracksCharge = false;
    Object().SetActive(false);
}

void MenuAbilityData::SetCharged(bool isCharged) {
    charged = isCharged;
    UpdateMainFrame();
}

void MenuAbilityData::SetDisabled() {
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
        pools[bar] = units;
        tracksCharge = true;
        UpdateMainFrame();
    }
}

// Needs no redraw, since the cap is read only in Select; a cap that changes later reaches the
// panel at the next selection.
void MenuAbilityData::SetColorChargeMax(int bar, int units) {
    if (IsValidIndex(poolCaps, bar)) {
        poolCaps[bar] = units;
    }
}

int MenuAbilityData::Charge() const {
    return At(pools, std::clamp(info.colorFrame, 0, kAuxiliaryBar));
}

// An ability without a cost counts as full here, whereas UpdateFillBar leaves a cost of 0 empty
// unless it is passive. A used one is empty whatever its pool.
void MenuAbilityData::ShowChargeOn(GameBoardAbilityData& bar) const {
    const float share = info.cost > 0 ? static_cast<float>(Charge()) / static_cast<float>(info.cost) : 1;
    bar.Show(info.colorFrame, disabled ? 0 : std::clamp(share, 0.0f, 1.0f), IsCharged());
}

void MenuAbilityData::UpdateMainFrame() {
    if (!initialized) {
        return;
    }
    const bool isSelected = selectedAbility.Get() == this;
    // The first match wins, so a used ability never looks charged. The frame goes by the flag that
    // SetCharged stores, the cost text below by pool and cost.
    thisAnimator->GotoAndPlayByLabelIfNewer(disabled                ? "Used"
                                            : charged && isSelected ? "Ready"
                                            : charged               ? "Charged"
                                            : info.cost != 0        ? "NoCharge"
                                                                    : "PassiveColor");
    if (Bar() == kAuxiliaryBar && IsValidIndex(m_kaTeamUpAbilityIcon, visibleAbilityIndex)) {
        // A team-up's own picture in place of the tile.
        UIManager::WaitForTexture(m_kaTeamUpAbilityIcon[visibleAbilityIndex], tile->GetComponent<Image>());
    } else {
        tile->GotoAndStopIfNewer(info.colorFrame);
    }
    nameText->SetText(info.name);
    // A list in landscape is not told the AP, which its side's counters show beside it.
    // A pool beyond the cost reads as ready, not as "30/6"; a spent team-up reads as used, whatever its pool.
    costText->SetText(disabled                                ? LocalizationManager::Localize("UI_Hud_Used")
                      : IsPassive()                           ? LocalizationManager::Localize("UI_Hud_Passive")
                      : tracksCharge && Charge() >= info.cost ? LocalizationManager::Localize("UI_Hud_Ready")
                      : tracksCharge
                          ? fmt::format("{}/{}", Charge(), info.cost)
                          : LocalizationManager::Localize("UI_GameBoard_APCost") + std::to_string(info.cost));
    // With 4 AP for a cost of 6 the text reads 4/6 and the bar stands at two thirds; an entry
    // never told its AP shows no bar.
    chargeBar->Object().SetActive(tracksCharge);
    ShowChargeOn(*chargeBar);
}

void MenuAbilityData::Select() {
    if (selectedAbility.Get() == this) {
        return;
    }
    if (selectedAbility) {
        selectedAbility->Deselect();
    }
    // Set before the redraw, because UpdateMainFrame compares this pointer to choose Ready over
    // Charged.
    selectedAbility = this;
    selectionEffect->SetActive(true);
    UpdateMainFrame();
    if (Window* window = GetComponentInParent<Window>(); window && IsCharged()) {
        chargedSelectedLoopingSoundId = window->StartTrackedSoundEvent("whileChargedAbilitySelected");
    }
    if (ShowAbilityInfoDelegate) {
        const bool passive = IsPassive();
        // nChar gets the number of the widget that holds the menu, not info.character, and the
        // cost text stays empty for a passive ability.
        ShowAbilityInfoDelegate({
            .nColor = Bar(),
            .nOriginalColor = info.originalColor,
            .sName = info.name,
            .sDesc = info.description,
            .sCostText = info.cost != 0 || charged
                             ? LocalizationManager::Localize("UI_GameBoard_APCost") + std::to_string(info.cost)
                             : std::string(),
            .nCharge = Charge(),
            .nMaxCharge = At(poolCaps, std::clamp(info.colorFrame, 0, kAuxiliaryBar)),
            .bPassive = passive,
            .nTeam = team,
            .nChar = m_nCharOverall,
            .nAbility = visibleAbilityIndex,
            .nCost = info.cost,
            .sCharName = info.charName,
            .nCharLevel = info.charLevel,
            .bDisplayRuckusPoints = info.showRuckusPoints,
        });
    }
    // Called without a test, so the owner binds it before the first selection;
    // AbilitySelectionMenu does so in PostInit.
    OnSelectedCallback(this);
}

void MenuAbilityData::ShowFocus(bool focused) {
    selectionEffect->SetActive(focused);
}

void MenuAbilityData::Deselect() {
    if (selectedAbility.Get() == this) {
        selectedAbility = nullptr;
    }
    selectionEffect->SetActive(false);
    UpdateMainFrame();
    // The loop stops even when the ability has lost its charge since it was selected.
    const int sound = std::exchange(chargedSelectedLoopingSoundId, -1);
    // Looks through inactive parents too, so the loop also ends when the entry is already hidden.
    // The stored id is already -1, so a later call does not stop it again.
    if (Window* window = GetComponentInParent<Window>(Inactive::Include); window && sound >= 0) {
        window->StopTrackedSoundEvent(sound);
    }
}

}  // namespace tsr
