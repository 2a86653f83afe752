/*
 * Keeps a team's portraits in step with who stands in which slot. Status and bonus are stored by
 * character number while the widgets go by slot, and charInSlot links the two. SetActiveChar deals
 * the characters out in rotation, sends a downed one to the rear, redraws and then tells the host.
 */
#include "battle/screen/hud/character_selection_panel.h"

#include "app/ui/ui_manager.h"
#include "battle/characters/status_type.h"
#include "battle/flow/picture_keys.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(CharacterSelectionPanelBase::Slot) {
    TSR_FIELD(btn);
    TSR_FIELD(charPortrait);
    TSR_FIELD(portraitStatus);
    TSR_FIELD(portraitStatusText);
    TSR_FIELD(missionBonusDisplay);
}

TSR_TYPE(CharacterSelectionPanelBase, Component) {
    TSR_FIELD(nTeam);
    TSR_FIELD(slot);
    TSR_FIELD(turnGlow);
    TSR_FIELD(thisAnimator);
}

// Waits until both numbers are known. The count starts at -1, so a SetTeam that comes first
// returns here and SetNumChars finishes the work.
void CharacterSelectionPanelBase::InternalTryInit() {
    if (nTeam < 0 || nChars < 0) {
        return;
    }
    for (int i = 0; i < kcSlots; ++i) {
        slot[i].btn->Object().SetActive(i < nChars);
        slot[i].btn->AddListener(TSRButtonActionData({this, &CharacterSelectionPanelBase::OnPortraitClicked}, i));
    }
    // std::clamp has no defined result when its upper bound is below the lower one, so a count of
    // 0 must not reach it.
    if (nChars > 0) {
        // An empty front slot holds -1, which clamps to character 0. On a later call the front
        // character stays if it still exists: with character 2 in front and a count of 2, it
        // becomes 1.
        SetActiveChar(std::clamp(charInSlot[0], 0, nChars - 1));
    }
}

void CharacterSelectionPanelBase::SetNumChars(int count) {
    nChars = count;
    InternalTryInit();
}

void CharacterSelectionPanelBase::SetActive(bool hasTheTurn) {
    bActive = hasTheTurn;
    UpdateSlotFrames();
}

void CharacterSelectionPanelBase::SetFlipped(bool flipped) {
    for (const Slot& shown : slot) {
        shown.charPortrait->GetTransform().SetLocalScale({flipped ? -1 : 1, 1, 1});
    }
}

void CharacterSelectionPanelBase::SetActiveChar(int character) {
    // The clip is skipped on the first fill, when the front slot is still -1, and when the same
    // character stays in front.
    if (charInSlot[0] >= 0 && charInSlot[0] != character) {
        thisAnimator->GotoAndPlayByLabel("Switching");
    }
    for (int i = 0; i < kcSlots; ++i) {
        // Adding nChars keeps the left side of % from going negative. Three characters with 0 in
        // front give 0, 2, 1; two with 1 in front give 1, 0, -1.
        charInSlot[i] = i < nChars ? (character + nChars - i) % nChars : -1;
    }
    // Has to follow the loop, whose result it rearranges, and come before the redraw and the
    // host's call, so that both see the final order.
    SwapDownedCharactersToRear();
    UpdateSlotFrames();
    TellHost();
}

bool CharacterSelectionPanelBase::SwapDownedCharactersToRear() {
    // With fewer than three characters there is no one in slot 2 to trade with. Only slot 1 is
    // examined, so a downed front character keeps its place.
    if (nChars < kcSlots || At(members, charInSlot[1]).status != static_cast<int>(StatusType::Downed)) {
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
    // The host is told only when the order changed, but the redraw below is needed for the new
    // status either way.
    if (SwapDownedCharactersToRear()) {
        TellHost();
    }
    UpdateSlotFrames();
}

void CharacterSelectionPanelBase::SetCharacterMissionBonus(int character, bool hasBonus, std::string_view) {
    At(members, character).hasMissionBonus = hasBonus;
}

void CharacterSelectionPanelBase::UpdateSlotFrames() {
    turnGlow->SetActive(bActive);
    for (int i = 0; i < kcSlots; ++i) {
        // Skipping an empty slot also keeps -1 from being used as an index into members.
        if (charInSlot[i] < 0) {
            continue;
        }
        const Member& member = members[charInSlot[i]];
        UIManager::WaitForTexture(PictureKeys::CharPortrait(nTeam, charInSlot[i]), slot[i].charPortrait);
        slot[i].portraitStatus->GotoAndPlayIfNewer(member.status);
        slot[i].portraitStatusText->SetText(member.statusText);
        slot[i].portraitStatusText->Object().SetActive(member.status != 0 && !member.statusText.empty());
        slot[i].missionBonusDisplay->SetActive(member.hasMissionBonus);
    }
}

int CharacterSelectionPanelBase::GetSlotForChar(int character) const {
    const auto found = std::ranges::find(charInSlot, character);
    // Empty slots hold -1 too, so a search for a negative number could find one; the sign test
    // makes that count as none.
    return character < 0 || found == charInSlot.end() ? -1 : static_cast<int>(found - charInSlot.begin());
}

int CharacterSelectionPanelBase::GetCharInSlot(int index) const {
    return IsValidIndex(charInSlot, index) ? charInSlot[index] : -1;
}

Vec2 CharacterSelectionPanelBase::GetPortraitLocationGlobal(int index, const std::string&) const {
    return At(slot, index).btn->GetTransform().WorldRect().Center();
}

void CharacterSelectionPanelBase::OnPortraitClicked(int index) {
    SelectedCharCallback(nTeam, charInSlot[index]);
}

}  // namespace tsr
