/*
 * Draws one team-up choice from a TeamUpItem and passes presses on to the callbacks given to Init.
 * OnCreate wires the buttons, Init stores the callbacks and starts with the picture and side
 * buttons hidden, and UpdateInternal redraws the widget for each item. The item's flags pick one
 * state, which sets the content frame, whether the main button takes input and whether the info
 * button shows; the texts and the picture are filled in afterwards.
 */
#include "screens/battle/hud/team_up_selection_widget.h"

#include "engine/reflect/arg.h"
#include "engine/reflect/describe.h"
#include "engine/typography/rich_text.h"

namespace tsr {

TSR_TYPE(TeamUpSelectionWidget, SelectionWidget) {
    TSR_FIELD(btnDeleteButton);
    TSR_FIELD(btnInfoButton);
    TSR_FIELD(txtCharacterLevel);
    TSR_FIELD(mcLevelMC).Clips("default buffed");
    TSR_FIELD(mcLevelMCBuffLevel);
    TSR_FIELD(txtAbilityName);
    TSR_FIELD(txtAbilityLevel);
    TSR_FIELD(mcAbilityInfoContainer);
    TSR_FIELD(mcGiftedOwnerInfoContainer);
    TSR_FIELD(mcGiftedOwnerInfoContainerPlayerNameTxtLabel);
    TSR_FIELD(mcContent).Clips("default equipped locked remove");
    TSR_METHOD(OnDelete);
}

void TeamUpSelectionWidget::OnCreate() {
    SelectionWidget::OnCreate();
    // The main button may be unbound and is then skipped; the delete and info buttons are used
    // unchecked, so a template has to bind both.
    if (btnMgr) {
        btnMgr->AddListener(Action(this, &TeamUpSelectionWidget::OnSelect));
    }
    btnDeleteButton->AddListener(Action(this, &TeamUpSelectionWidget::OnDelete));
    btnInfoButton->AddListener(Action(this, &TeamUpSelectionWidget::OnSelectInfo));
    btnMgrInfo = btnInfoButton;
}

// The third callback is accepted but not kept. The others are moved into the widget and replace
// those of an earlier Init.
void TeamUpSelectionWidget::Init(IdCallback callback, IdCallback callbackInfo, IdCallback /*callbackAddStack*/,
                                 IdCallback callbackRemove) {
    ShowDeleteButton(false);
    ShowInfoButton(false);
    fnCallback = std::move(callback);
    fnCallbackInfo = std::move(callbackInfo);
    fnCallbackRemove = std::move(callbackRemove);
    SetBitmapVisible(false);
}

void TeamUpSelectionWidget::UpdateInternal(const Arg& inData) {
    UpdateInternal(inData.Get<TeamUpItem>());
}

void TeamUpSelectionWidget::UpdateInternal(const TeamUpItem& item) {
    // The id is stored before any early return, so OnDelete reports the item now shown, even an
    // empty one.
    id = item.m_sID;
    // An empty item is a choice in itself: it shows the "remove" frame and takes input. Returning
    // here leaves the texts of the previous item unchanged under that frame.
    if (item.m_bEmpty) {
        SetButtonManagerAcceptInput(true);
        mcContent->GotoAndStopByLabel("remove");
        SetBitmapVisible(false);
        ShowInfoButton(false);
        return;
    }
    // The order decides when several flags are set: an item both equipped and locked is drawn as
    // equipped, and basic counts only when neither of those holds.
    if (item.m_bEquipped) {
        ShowEquippedState();
    } else if (item.m_bLocked) {
        ShowLockedState();
    } else if (item.m_bBasic) {
        // The picture is hidden first, so a basic item shows one only if it brings its own through
        // m_bBitmapSet below.
        SetBitmapVisible(false);
        mcContent->GotoAndStopByLabel("default");
        SetButtonManagerAcceptInput(false);
        ShowInfoButton(false);
        ShowDeleteButton(false);
    } else {
        ShowDefaultState();
    }
    SetCharacterLevel(item.m_sCharacterLevel);
    SetMissionBonusFrame(item.m_sMissionBonusFrame);
    SetAbilityName(item.m_sAbilityName);
    SetAbilityFrame(item.m_nAbilityFrame);
    SetAbilityLevel(item.m_sAbilityLevel);
    SetGiftedOwner(item.m_sGiftedOwner);
    // Without this flag the picture stays as the chosen state left it. When it is set, the
    // placement comes from the item, and the picture is shown last because Init or an empty item
    // may have hidden it.
    if (item.m_bBitmapSet) {
        SetBitmap(item.m_sBitmapId, {.offsetX = static_cast<float>(item.m_nOffsetX),
                                     .offsetY = static_cast<float>(item.m_nOffsetY),
                                     .flippedX = item.m_bFlippedX,
                                     .rotation = item.m_fRotation,
                                     .alpha = item.m_fAlpha});
        SetBitmapVisible(true);
    }
}

void TeamUpSelectionWidget::ShowDeleteButton(bool bShow) {
    btnDeleteButton->Object().SetActive(bShow);
}

void TeamUpSelectionWidget::ShowInfoButton(bool bShow) {
    btnInfoButton->Object().SetActive(bShow);
}

void TeamUpSelectionWidget::SetCharacterLevel(std::string_view text) {
    txtCharacterLevel->SetText(text);
}

void TeamUpSelectionWidget::SetAbilityName(std::string_view text) {
    txtAbilityName->SetText(text);
}

void TeamUpSelectionWidget::SetAbilityLevel(std::string_view text) {
    txtAbilityLevel->SetText(text);
}

void TeamUpSelectionWidget::SetAbilityFrame(int frame) {
    mcAbilityInfoContainer->GotoAndStop(frame);
}

void TeamUpSelectionWidget::SetGiftedOwner(std::string_view name) {
    // A player's name is shown as typed, whatever markup it holds.
    mcGiftedOwnerInfoContainerPlayerNameTxtLabel->SetText(RichText::Escape(name));
    // An empty name means no gifted owner, and the whole container goes, not just the label.
    mcGiftedOwnerInfoContainer->SetActive(!name.empty());
}

void TeamUpSelectionWidget::SetMissionBonusFrame(std::string_view frame) {
    // The string is both switch and label: empty means no bonus, and anything else names the frame
    // of the buff mark. The early return keeps an empty label from being looked up.
    if (frame.empty()) {
        mcLevelMCBuffLevel->Object().SetActive(false);
        mcLevelMC->GotoAndStopByLabel("default");
        return;
    }
    mcLevelMC->GotoAndStopByLabel("buffed");
    mcLevelMCBuffLevel->Object().SetActive(true);
    mcLevelMCBuffLevel->GotoAndStopByLabel(frame);
}

void TeamUpSelectionWidget::ShowDefaultState() {
    SetButtonManagerAcceptInput(true);
    mcContent->GotoAndStopByLabel("default");
    ShowInfoButton(true);
}

// An equipped item cannot be picked again, so the main button is off, but its info can still be
// opened.
void TeamUpSelectionWidget::ShowEquippedState() {
    mcContent->GotoAndStopByLabel("equipped");
    SetButtonManagerAcceptInput(false);
    ShowInfoButton(true);
}

// Unlike an equipped item, a locked one keeps its main button active; only the content frame sets
// it apart from the default state.
void TeamUpSelectionWidget::ShowLockedState() {
    SetButtonManagerAcceptInput(true);
    mcContent->GotoAndStopByLabel("locked");
    ShowInfoButton(true);
}

void TeamUpSelectionWidget::OnDelete() {
    // The callback gets a string of its own, so the value holds even if the callback updates this
    // widget and replaces id. Init has to have supplied the callback by then.
    fnCallbackRemove(std::string(id));
}

}  // namespace tsr
