/*
 * Maps the characters of a team onto three portrait slots and redraws the portraits when the front
 * character, a status or the side's turn changes. A request for a new front character is held in
 * destSwitchChar until UpdateSlotIndices consumes it, either at once or from an event inside the
 * switching clip. Status and bonus are stored by character and looked up through charInSlot, so
 * they follow a character from slot to slot. Taps travel the other way, from slot to character
 * number, and are dropped while the portraits move.
 */
#include "screens/battle/hud/character_selection_panel.h"

#include "app/ui/ui_manager.h"
#include "battle/flow/picture_keys.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "screens/battle/hud/health_status.h"

namespace tsr {

namespace {

constexpr int kDowned = 2;
// Indexed by status, giving the frame of the portrait's status clip. Status 2, downed, gives frame
// 5; statuses 3 and 5 share frame 11, and 4 and 6 share frame 13. A new status needs an entry
// here.
constexpr std::array kFrameForStatus = {1, 3, 5, 11, 13, 11, 13};

}  // namespace

TSR_TYPE(CharacterSelectionPanelBase, Component) {
    TSR_FIELD(nTeam);
    TSR_FIELD(healthStatus);
    TSR_FIELD(charName);
    TSR_FIELD(charPortrait);
    TSR_FIELD(portraitTop);
    TSR_FIELD(cursor);
    TSR_FIELD(missionBonusDisplay);
    TSR_FIELD(portraitStatus);
    TSR_FIELD(portraitStatusText);
    TSR_FIELD(portraitFlippedStatusText);
    TSR_FIELD(portraitActive);
    TSR_FIELD(thisAnimator).Clips("Switching1 Switching2");
    TSR_METHOD(OnMainPortraitClicked);
    TSR_METHOD(OnClickBackButtonTeamPortrait);
}

void CharacterSelectionPanelBase::OnCreate() {
    for (const char* clip : {"Switching1", "Switching2"}) {
        // The slots are refilled at 0.53, while the clip is still running, and taps are accepted
        // again only at 1. Both clips need both events, or a switch would never take effect or
        // never end.
        thisAnimator->AddAnimationEvent(clip, {this, &CharacterSelectionPanelBase::UpdateSlotIndices}, 0.53f);
        thisAnimator->AddAnimationEvent(clip, {this, &CharacterSelectionPanelBase::OnStoppedSwitchingChars}, 1);
    }
}

void CharacterSelectionPanelBase::SetNumChars(int count) {
    nChars = count;
    InternalTryInit();
}

void CharacterSelectionPanelBase::InternalTryInit() {
    // The team comes from the template and the count from SetNumChars, in no fixed order. Until
    // both are known there is nothing to set up.
    if (nTeam == -1 || nChars == -1) {
        return;
    }
    for (int slot = 0; slot < kcSlots; ++slot) {
        portraitTop[slot]->SetActive(slot < nChars);
    }
    // The exchange lets character 0 be put in front only the first time. A later count changes
    // which portraits are visible but leaves the current front character alone.
    if (!std::exchange(initialActiveCharacterIsSet, true)) {
        SetActiveChar(0);
    }
}

void CharacterSelectionPanelBase::SetActive(bool hasTheTurn) {
    bActive = hasTheTurn;
    UpdateSlotFrames();
}

void CharacterSelectionPanelBase::SetFlipped(bool flipped) {
    bFlipped = flipped;
    UpdateSlotFrames();
}

void CharacterSelectionPanelBase::SetActiveChar(int character) {
    destSwitchChar = character;
    // Only a character standing in slot 1 or 2 has a clip to play. One already in front, one not
    // yet in any slot (as on the first call) or a disabled panel goes straight to
    // UpdateSlotIndices, since no clip event would come to finish the job.
    if (const int slot = GetSlotForChar(character); slot >= 1 && slot < nChars && IsActiveAndEnabled()) {
        portraitsMoving = true;
        thisAnimator->GotoAndPlayByLabel(slot == 1 ? "Switching1" : "Switching2");
    } else {
        UpdateSlotIndices();
    }
}

void CharacterSelectionPanelBase::UpdateSlotIndices() {
    // Taking the request and clearing it in one step means it is applied once, and calls with
    // nothing pending end here.
    const int front = std::exchange(destSwitchChar, -1);
    if (front == -1) {
        return;
    }
    // The slots go round in a ring: front, the one before it, the one after it. With three
    // characters and 1 in front this gives {1, 0, 2}; with 0 in front, {0, 2, 1}. Adding nChars
    // before subtracting 1 keeps the remainder from going negative for character 0. A team of two
    // leaves slot 2 at -1.
    charInSlot = {front, nChars >= 2 ? (front + nChars - 1) % nChars : -1, nChars >= 3 ? (front + 1) % nChars : -1};
    // Comes before the redraw and the call to the host, so that both see the final order.
    SwapDownedCharactersToRear();
    UpdateSlotFrames();
    TellHost();
}

void CharacterSelectionPanelBase::OnStoppedSwitchingChars() {
    portraitsMoving = false;
    thisAnimator->GotoAndStop(1);
}

// A switch that was cut short by hiding the panel never reaches its events.
void CharacterSelectionPanelBase::FinishSwitch() {
    // Without this, a panel hidden in mid-switch would go on ignoring taps. If the slots had
    // already been refilled, no request is left and the next call does nothing.
    portraitsMoving = false;
    UpdateSlotIndices();
}

// Moves a downed character from slot 1 to slot 2, and tells whether it did: {0, 2, 1} with
// character 2 downed becomes {0, 1, 2}. The front is left alone, and a team of fewer than three
// has nobody to swap with.
bool CharacterSelectionPanelBase::SwapDownedCharactersToRear() {
    if (nChars < kcSlots || charInSlot[1] < 0 || members[charInSlot[1]].status != kDowned) {
        return false;
    }
    std::swap(charInSlot[1], charInSlot[2]);
    return true;
}

void CharacterSelectionPanelBase::TellHost() {
    if (HudHost* host = HudHost::Of(*this)) {
        host->OnCharacterSwitchingComplete();
    }
}

void CharacterSelectionPanelBase::SetCharStatus(int character, int status, std::string_view text) {
    At(members, character).status = status;
    members[character].statusText = text;
    // The new status must be stored first, because the swap reads it. The host hears of it only
    // when the order changed, but the portraits are redrawn either way for the new frame and text.
    if (SwapDownedCharactersToRear()) {
        TellHost();
    }
    UpdateSlotFrames();
}

void CharacterSelectionPanelBase::SetCharacterMissionBonus(int character, bool hasBonus, std::string_view frameName) {
    At(members, character).hasMissionBonus = hasBonus;
    members[character].missionBonusFrameName = frameName;
}

void CharacterSelectionPanelBase::UpdateSlotFrames() {
    portraitActive->GotoAndPlayByLabelIfNewer(bActive ? "Active" : "Inactive");
    for (int slot = 0; slot < kcSlots; ++slot) {
        const int character = charInSlot[slot];
        if (character < 0) {
            // An empty slot loses its picture, and its other parts are left as they were.
            charPortrait[slot]->SetSprite(nullptr);
            continue;
        }
        const Member& member = At(members, character);
        UIManager::WaitForTexture(PictureKeys::CharPortrait(nTeam, character), charPortrait[slot].Get());
        portraitStatus[slot]->GotoAndPlayIfNewer(At(kFrameForStatus, member.status));
        // Both labels get the text and the flip only chooses which is shown. Status 0 shows
        // nothing, even if a text was stored with it.
        for (Label* text : {portraitStatusText[slot].Get(), portraitFlippedStatusText[slot].Get()}) {
            text->SetText(member.status == 0 ? "" : member.statusText);
        }
        portraitStatusText[slot]->Object().SetActive(!bFlipped);
        portraitFlippedStatusText[slot]->Object().SetActive(bFlipped);
        SimpleAnimator& bonus = *missionBonusDisplay[slot];
        bonus.Object().SetActive(member.hasMissionBonus);
        if (member.hasMissionBonus) {
            bonus.GotoAndStopByLabel(member.missionBonusFrameName);
        }
    }
}

int CharacterSelectionPanelBase::GetSlotForChar(int character) const {
    const auto found = std::ranges::find(charInSlot, character);
    return found == charInSlot.end() ? -1 : static_cast<int>(found - charInSlot.begin());
}

int CharacterSelectionPanelBase::GetCharInSlot(int slot) const {
    // An empty slot and a slot out of range both give -1, so callers need a single test.
    return IsValidIndex(charInSlot, slot) ? charInSlot[slot] : -1;
}

void CharacterSelectionPanelBase::SetFocusedSlot(int slot) {
    // Returning early keeps nLastFocusedSlot meaningful: after focusing 0 and then 2, a second
    // call with 2 still leaves 0 as the last slot.
    if (slot == nFocusedSlot) {
        return;
    }
    for (int i = 0; i < kcSlots; ++i) {
        cursor[i]->SetActive(i == slot);
    }
    nLastFocusedSlot = std::exchange(nFocusedSlot, slot);
}

Vec2 CharacterSelectionPanelBase::GetPortraitLocationGlobal(int slot, const std::string& registrationClip) const {
    const Transform* place = registrationClip.empty() ? nullptr : GetTransform().FindDescendant(registrationClip);
    // A negative slot falls back to the front portrait.
    return (place ? *place : At(charPortrait, std::max(slot, 0))->GetTransform()).Position();
}

void CharacterSelectionPanelBase::OnMainPortraitClicked() {
    OnBackPortraitsClicked(0);
}

// Every back portrait answers for itself, on both sides: one shared button would give the second foe's tap to the
// first.
void CharacterSelectionPanelBase::OnClickBackButtonTeamPortrait(int backPortrait) {
    // Back portraits count from 0, so 0 is slot 1 and 1 is slot 2.
    OnBackPortraitsClicked(backPortrait + 1);
}

void CharacterSelectionPanelBase::OnBackPortraitsClicked(int slot) {
    // The slots change partway through the clip, so a tap during the move could name a different
    // character from the one the player aimed at.
    if (!portraitsMoving && GetCharInSlot(slot) >= 0) {
        SelectedCharCallback(nTeam, charInSlot[slot]);
    }
}

}  // namespace tsr
