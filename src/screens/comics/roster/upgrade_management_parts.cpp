// The upgrade window's parts: its menu of actions on the chosen hero, and the slot that holds that hero.

#include <algorithm>
#include <string>

#include "app/ui/ui_manager.h"
#include "assets/asset_reference_loader.h"
#include "core/clips/simple_animator.h"
#include "engine/reflect/describe.h"
#include "engine/scene/messages.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/text/unicode.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "screens/comics/roster/ui_upgrade_management.h"

namespace tsr {

TSR_TYPE(UpgradeManagementActionMenuButton, TSRButton) {}

TSR_TYPE(UpgradeManagementCharacterSlot, OssaBehaviour) {
    TSR_FIELDS(thisAnimator, characterState, focusShape, characterHitShape, characterFillSlotIconUpper,
               characterFillSlotIconLower, characterImageTop, characterBmp);
    TSR_METHOD(OnClicked);
}

TSR_TYPE(UpgradeManagementTeamSlots, OssaBehaviour) {
    TSR_FIELDS(teamCharacterSlots, beamFX);
    TSR_METHOD(SelectClickedSlot);
}

namespace {

// Takes null quietly, so callers can pass a reference's Get() straight in.
void ShowObject(SceneObject* object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

}  // namespace

// --- The menu's button ---

void UpgradeManagementActionMenuButton::OnPointerEnter(engine::PointerEvent& event) {
    TSRButton::OnPointerEnter(event);
    // onHover is empty until a menu's constructor sets it, and that happens only on the one button
    // the menu keeps.
    if (onHover) {
        onHover(true);
    }
}

void UpgradeManagementActionMenuButton::OnPointerExit(engine::PointerEvent& event) {
    TSRButton::OnPointerExit(event);
    if (onHover) {
        onHover(false);
    }
}

// --- The menu ---

UpgradeManagementActionMenu::UpgradeManagementActionMenu(const UpgradeManagementActionMenuData& data,
                                                         std::function<void()> info)
    : top(data.top), infoCallback(std::move(info)) {
    // The menu uses one button.
    if (!data.actionButtons.empty()) {
        actionButtons.push_back(data.actionButtons.front());
    }
    // Update pairs backgrounds with buttons by index, so the front of each list has to be taken.
    if (!data.actionButtonBGs.empty()) {
        actionButtonBGs.push_back(data.actionButtonBGs.front());
    }
    std::vector<Ref<TSRButton>> buttons;
    for (const Ref<UpgradeManagementActionMenuButton>& button : actionButtons) {
        buttons.emplace_back(button.Get());
    }
    focusStateManager = FocusStateManager(std::move(buttons));
    allCallbacks = {infoCallback};
    noHealCallbacks = {infoCallback};
    // These point into this very object, so a copied or moved menu would still refer to the lists
    // of the one it came from. Their order has to match knAllCallbacks and knNoHealCallbacks,
    // which Update uses to look them up.
    callbackSettings = {&allCallbacks, &noHealCallbacks};
    customize = data.topCustomizeCustomize;
    if (!actionButtons.empty() && actionButtons.front()) {
        UpgradeManagementActionMenuButton& first = *actionButtons.front();
        // Both this listener and the hover hook hold a bare this: the menu has to stay alive, at
        // the same address, as long as the button can call them.
        first.AddListener(Action(&first, [this] { ActionButtonCallback(); }));
        first.onHover = [this](bool entered) {
            if (!customize) {
                return;
            }
            if (entered) {
                customize->SetText("INFO");
            } else if (customize->Text() == "INFO") {
                // Only the hover text is wiped. If something else was written while the pointer
                // was inside, such as "UPGRADE", it stays.
                customize->SetText("");
            }
        };
    }
    if (customize) {
        customize->SetText("");
    }
    // Runs last because it reads the callback lists and the button set up above.
    Update();
}

void UpgradeManagementActionMenu::SetVisible(bool visible) {
    buttonsEnabled = visible;
    Update();
}

// Like the other flag setters, this stores the flag and leaves the work to Update, which derives
// labels, visibility and text afresh from all the flags together.
void UpgradeManagementActionMenu::SetShowUpgrade(bool show) {
    _showUpgrade = show;
    Update();
}

void UpgradeManagementActionMenu::SetShowRestoreHealth(bool show) {
    _showRestoreHealth = show;
    Update();
}

void UpgradeManagementActionMenu::SetUseReviveButton(bool use) {
    _useReviveButton = use;
    Update();
}

// Turning focus off blanks the text at once. Turning it on writes nothing here: the focused label
// appears with the next Update.
void UpgradeManagementActionMenu::SetShowFocus(bool show) {
    focusStateManager.focusEnabled = show;
    controllerOn = show;
    if (!show && customize) {
        customize->SetText("");
    }
}

void UpgradeManagementActionMenu::Update() {
    // The setting is chosen only while upgrades are shown. Otherwise the last choice stands, and a
    // change of _showRestoreHealth has no effect on the labels until _showUpgrade is true.
    if (_showUpgrade) {
        callbackSetting = _showRestoreHealth ? knAllCallbacks : knNoHealCallbacks;
    }
    // The limit is the size of the chosen list. Each list holds just the info callback, so it is 1
    // under either setting.
    focusStateManager.SetSelectionLimit(static_cast<int>(callbackSettings.at(callbackSetting)->size()));
    // There are three labels without healing and four with it, the fourth being "Revive" or
    // "Heal". "Info" is at index 0 in both cases, so the single button shows it whatever the
    // setting.
    std::vector<std::string> labels = {"Info"};
    if (callbackSetting == knNoHealCallbacks) {
        labels.insert(labels.end(), {"Upgrade", "Remove"});
    } else {
        labels.insert(labels.end(), {"Upgrade", "Remove", _useReviveButton ? "Revive" : "Heal"});
    }
    for (size_t i = 0; i < actionButtons.size(); ++i) {
        if (i < labels.size() && i < actionButtonBGs.size() && actionButtonBGs[i]) {
            // The menu refreshes with the hero's status, a frame at a time: a label already shown is not replayed.
            actionButtonBGs[i]->GotoAndStopByLabelIfNewer(labels[i]);
        }
        if (actionButtons[i]) {
            // A button needs both a label at its index and buttonsEnabled to be visible;
            // SetVisible(false) therefore hides it without touching the other flags.
            actionButtons[i]->Object().SetActive(i < labels.size() && buttonsEnabled);
        }
    }
    const int focused = focusStateManager.focusedIndex();
    // The range check covers an index with no label. Focus on 0 writes "INFO", the same text the
    // hover hook looks for, so a pointer leaving the button clears this one too.
    if (controllerOn && customize && focused >= 0 && focused < static_cast<int>(labels.size())) {
        customize->SetText(engine::ToUpper(labels[focused]));
    }
}

// Runs the front of allCallbacks whichever setting is current. The call goes through a copy,
// because replacing or destroying the list during the call would otherwise destroy the function
// while it is running.
void UpgradeManagementActionMenu::ActionButtonCallback() {
    if (!allCallbacks.empty() && allCallbacks.front()) {
        // The action may rebuild the window's menu.
        const std::function<void()> action = allCallbacks.front();
        action();
    }
}

// --- A slot ---

void UpgradeManagementCharacterSlot::OnCreate() {
    OssaBehaviour::OnCreate();
    ShowObject(characterFillSlotIconUpper.Get(), false);
    ShowObject(characterFillSlotIconLower.Get(), false);
    SetActive(false);
    // SetActive(false) has just started "stepback", so "ghosted" has to come after it to be the
    // clip a new slot begins with.
    thisAnimator->GotoAndPlayByLabel("ghosted");
    ShowObject(focusShape.Get(), false);
}

// An empty id empties the slot: the upper fill icon comes back, the portrait goes, and the downed
// and injured marks are cleared.
void UpgradeManagementCharacterSlot::SetIdentifier(std::string_view id) {
    _identifier = std::string(id);
    if (!_identifier.empty()) {
        ShowObject(characterFillSlotIconUpper.Get(), false);
        ShowObject(characterFillSlotIconLower.Get(), false);
        ShowObject(characterImageTop.Get(), true);
        // Returning here keeps the downed and injured marks of the previous hero. They change when
        // SetDowned and SetInjured are next called for the new one.
        return;
    }
    ShowObject(characterFillSlotIconUpper.Get(), true);
    ShowObject(characterImageTop.Get(), false);
    SetDowned(false);
    SetInjured(false);
}

void UpgradeManagementCharacterSlot::SetDowned(bool downedNow) {
    _downed = downedNow;
    // Frame 2 is the downed look, frame 1 the normal one.
    characterState->GotoAndStop(downedNow ? 2 : 1);
}

void UpgradeManagementCharacterSlot::SetInjured(bool injuredNow) {
    _injured = injuredNow;
}

void UpgradeManagementCharacterSlot::SetLocked(bool lockedNow) {
    _locked = lockedNow;
}

// Marks the slot as chosen or not, and replays the step even if the state is unchanged. SelectSlot
// therefore asks active() before sending a slot back.
void UpgradeManagementCharacterSlot::SetActive(bool activeNow) {
    _active = activeNow;
    thisAnimator->GotoAndPlayByLabel(activeNow ? "stepforward" : "stepback");
}

void UpgradeManagementCharacterSlot::SetSlotNumber(int number) {
    _slotNumber = number;
    // The number completes the texture's name: 0 gives "CharPortrait_Team0_Char0". The team part
    // is fixed.
    AssetReferenceLoader::SetSprite(
        *characterBmp, UIManager::GetTextureReplacement("CharPortrait_Team0_Char" + std::to_string(number)));
}

void UpgradeManagementCharacterSlot::EnableFocus() {
    ShowObject(focusShape.Get(), true);
}

void UpgradeManagementCharacterSlot::DisableFocus() {
    ShowObject(focusShape.Get(), false);
}

void UpgradeManagementCharacterSlot::OnClicked() {
    // The slot doesn't know its index, so it sends itself, and SelectClickedSlot looks it up. The
    // string has to match that method's registered name.
    SendMessageUpward(*this, "SelectClickedSlot", {this});
}

// --- The slots ---

void UpgradeManagementTeamSlots::OnCreate() {
    OssaBehaviour::OnCreate();
    for (int i = 0; i < static_cast<int>(teamCharacterSlots.size()); ++i) {
        if (UpgradeManagementCharacterSlot* slot = teamCharacterSlots[i].Get(); slot && slot->characterHitShape) {
            // The index is captured by value, since the listener runs long after the loop has
            // ended.
            slot->characterHitShape->AddListener(Action(this, [this, i] { SelectSlot(i); }));
        }
    }
    if (!beamFX.empty() && beamFX.front()) {
        beamFX.front()->Object().SetActive(false);
    }
    if (!teamCharacterSlots.empty() && teamCharacterSlots.front()) {
        teamCharacterSlots.front()->SetSlotNumber(0);
    }
}

// Returns the id the slot held before, which is empty both when the slot was free and when the
// call was refused.
std::string UpgradeManagementTeamSlots::SetCharInSlot(int nSlot, std::string_view sIdentifier, bool bForceSelect) {
    // Only the first slot takes heroes.
    if (nSlot != 0 || teamCharacterSlots.empty() || !teamCharacterSlots.front()) {
        return {};
    }
    UpgradeManagementCharacterSlot& slot = *teamCharacterSlots.front();
    std::string previous = slot.identifier();
    slot.SetIdentifier(sIdentifier);
    AnimateBeam(0);
    if (bForceSelect) {
        // Selecting comes after SetIdentifier because SelectSlot reports the slot's current id to
        // the window.
        SelectSlot(0);
    }
    return previous;
}

std::string UpgradeManagementTeamSlots::GetCharIdInSlot(int nSlot) const {
    // An index out of range throws here, whereas IsSlotEmpty answers true for it.
    const Ref<UpgradeManagementCharacterSlot>& slot = teamCharacterSlots.at(nSlot);
    return slot ? slot->identifier() : std::string();
}

bool UpgradeManagementTeamSlots::IsSlotEmpty(int nSlot) const {
    if (nSlot < 0 || nSlot >= static_cast<int>(teamCharacterSlots.size())) {
        return true;
    }
    const Ref<UpgradeManagementCharacterSlot>& slot = teamCharacterSlots[nSlot];
    return !slot || slot->IsEmpty();
}

// Marks every slot that holds this id and does nothing if none does. An empty id would match the
// slots that have no hero.
void UpgradeManagementTeamSlots::SetCharHealthById(std::string_view sIdentifier, int iHealth, int iMaxHealth) {
    const bool injured = UIUpgradeManagement::IsHeroHurt(sIdentifier, iHealth, iMaxHealth);
    for (const Ref<UpgradeManagementCharacterSlot>& slot : teamCharacterSlots) {
        if (slot && slot->identifier() == sIdentifier) {
            slot->SetInjured(injured);
        }
    }
}

void UpgradeManagementTeamSlots::SetCharDownedById(std::string_view sIdentifier, bool bDowned) {
    for (const Ref<UpgradeManagementCharacterSlot>& slot : teamCharacterSlots) {
        if (slot && slot->identifier() == sIdentifier) {
            slot->SetDowned(bDowned);
        }
    }
}

// Expects a valid index and a set onSelectedCallback, also for forced selection. Choosing the slot
// that is already active sends it back and forward again, and the callback runs once more.
void UpgradeManagementTeamSlots::SelectSlot(int nSlot) {
    selectedChar = nSlot;
    UpgradeManagementCharacterSlot& chosen = *teamCharacterSlots.at(nSlot);
    chosen.GetTransform().SetAsLastSibling();
    for (const Ref<UpgradeManagementCharacterSlot>& slot : teamCharacterSlots) {
        if (slot && slot->active()) {
            slot->SetActive(false);
        }
    }
    chosen.SetActive(true);
    // The window's answer may fill the slot again.
    const std::string identifier = chosen.identifier();
    onSelectedCallback(nSlot, identifier);
}

void UpgradeManagementTeamSlots::SelectClickedSlot(UpgradeManagementCharacterSlot* slot) {
    // A null slot, or one that isn't in this list, selects nothing.
    for (int i = 0; slot && i < static_cast<int>(teamCharacterSlots.size()); ++i) {
        if (teamCharacterSlots[i].Get() == slot) {
            SelectSlot(i);
            return;
        }
    }
}

void UpgradeManagementTeamSlots::AnimateBeam(int nBeam) {
    if (nBeam < 0 || nBeam >= static_cast<int>(beamFX.size()) || !beamFX[nBeam]) {
        return;
    }
    // OnCreate left the first beam's object off, so it is switched on before its clip is started.
    beamFX[nBeam]->Object().SetActive(true);
    beamFX[nBeam]->GotoAndPlayByLabel(ksBeamPlayLabel);
}

void UpgradeManagementTeamSlots::SetShowFocus(bool show) {
    for (const Ref<UpgradeManagementCharacterSlot>& slot : teamCharacterSlots) {
        if (slot) {
            slot->focusShape->SetActive(show);
        }
    }
}

}  // namespace tsr
