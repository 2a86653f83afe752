/*
 * Shows one character's details and lets the player browse abilities, their sets and neighbouring
 * characters. The setters for name, health and stats write straight to the labels, while
 * SetAbilityData only stores, and UpdatePage draws what it stored. A caller therefore fills the
 * panel first and calls Show last. Hiding takes two steps: Hide starts the animation, and
 * OnHideFinished switches the object off.
 */
#include "battle/screen/hud/character_info_panel.h"

#include <fmt/format.h>

#include "app/ui/ui_manager.h"
#include "battle/flow/battle_flow.h"
#include "battle/flow/picture_keys.h"
#include "content/localization/localization_manager.h"
#include "core/clips/simple_animator.h"
#include "core/controls/tsr_button.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

namespace {

// A value that a support has raised stands out.
std::string Marked(std::string_view text, bool supported) {
    return fmt::format("<color={}>{}</color>", supported ? "#e8ce26" : "#baf1ff", text);
}

}  // namespace

TSR_TYPE(CharacterInfoPanel, Component) {
    TSR_FIELD(thisAnimator).Clips("AnimOut");
    TSR_FIELD(statsPage);
    TSR_FIELD(mcMissionBonusDisplay);
    TSR_FIELD(mcSupportCover);
    TSR_FIELD(m_btnPreviousChar);
    TSR_FIELD(m_btnNextChar);
    TSR_FIELD(btnAbilityPageForward);
    TSR_FIELD(txtName);
    TSR_FIELD(txtIncarnation);
    TSR_FIELD(txtLevel);
    TSR_FIELD(txtHealth);
    TSR_FIELD(txtStatus);
    TSR_FIELD(txtDescriptionHeading);
    TSR_FIELD(txtPageDesc);
    TSR_FIELD(txtSupportRank);
    TSR_FIELD(bmpCharacterImage);
    TSR_FIELD(bmpSupportCover);
    TSR_FIELD(aoPageStatTile);
    TSR_FIELD(aoPageAbilityTile);
    TSR_FIELD(abilityTab);
    TSR_FIELD(atxtPageStatDesc);
    TSR_FIELD(txtAbilityCost);
    TSR_METHOD(Dismiss);
    TSR_METHOD(NextCharacter);
    TSR_METHOD(PreviousCharacter);
    TSR_METHOD(OnClickedPageAbility);
    TSR_METHOD(AbilityPageForward);
    TSR_METHOD(ComicSelected);
}

void CharacterInfoPanel::OnCreate() {
    // Ties the end of hiding to the "AnimOut" clip; without this event the panel would stay active
    // after Hide.
    thisAnimator->AddAnimationEvent("AnimOut", {this, &CharacterInfoPanel::OnHideFinished}, 0.9f);
}

void CharacterInfoPanel::SetCharacterName(std::string_view name) {
    txtName->SetText(name);
}

void CharacterInfoPanel::SetIncarnation(std::string_view incarnation) {
    txtIncarnation->SetText(incarnation);
}

void CharacterInfoPanel::SetLevel(int level) {
    txtLevel->SetText(fmt::format("{} {}", LocalizationManager::Localize("UI_Hud_Level"), level));
}

void CharacterInfoPanel::SetHealth(int current, int max, bool modifiedFromSupport) {
    // Only the maximum is coloured as raised by a support; the current health stays plain.
    txtHealth->SetText(fmt::format("{} {}/{}", LocalizationManager::Localize("UI_Hud_Health"), current,
                                   Marked(std::to_string(max), modifiedFromSupport)));
}

void CharacterInfoPanel::SetStatus(bool visible, std::string_view description, int) {
    txtStatus->Object().SetActive(visible);
    txtStatus->SetText(description);
}

void CharacterInfoPanel::SetMissionBonusDisplay(bool show, std::string_view) {
    mcMissionBonusDisplay->SetActive(show);
}

void CharacterInfoPanel::SetSupportRankValue(int rank) {
    txtSupportRank->SetText(std::to_string(rank));
}

void CharacterInfoPanel::SetStatInfo(int stat, int colorFrame, std::string_view description, bool supported) {
    At(aoPageStatTile, stat)->GotoAndStop(colorFrame);
    At(atxtPageStatDesc, stat)->SetText(Marked(description, supported));
}

void CharacterInfoPanel::SetAbilityData(AbilityData data) {
    abilityDisplayData = std::move(data);
    // Goes back to the first slot and the first set of each, since old positions mean nothing for
    // new data. The flags that allow paging through sets are cleared too, so they have to be set
    // after this call.
    nCurrentAbilitySlotDisplayed = 0;
    vCurrentAbilityIndexDisplayed = {};
    vShowAbilitySets = {};
}

void CharacterInfoPanel::SetShowAuxiliaryCharacterDisplay(bool isTeamUp) {
    // A team-up has no stats or health to show, so both are hidden, and they come back for a
    // character.
    statsPage->SetActive(!isTeamUp);
    txtHealth->Object().SetActive(!isTeamUp);
}

void CharacterInfoPanel::UpdateComicState(bool showComic) {
    mcSupportCover->SetActive(showComic);
    if (showComic) {
        UIManager::WaitForTexture(PictureKeys::kCharacterInfoComicCoverSymbol, bmpSupportCover.Get());
    }
}

void CharacterInfoPanel::SetTeamAndChar(int team, int character) {
    // Kept for ComicSelected, which tells the flow whose support was tapped.
    m_nTeamIndex = team;
    m_nCharIndex = character;
}

void CharacterInfoPanel::SetSupportComic(int team, int character) {
    if (HudHost* host = HudHost::Of(*this)) {
        host->HudFlow().SetCharacterInfoSupportComic(team, character);
    }
}

void CharacterInfoPanel::ComicSelected() {
    if (HudHost* host = HudHost::Of(*this)) {
        host->HudFlow().SupportSelectedFromCIP(m_nTeamIndex, m_nCharIndex);
    }
}

void CharacterInfoPanel::SetNextCharacterButtonVisible(bool visible) {
    m_btnNextChar->SetActive(visible);
}

void CharacterInfoPanel::SetPreviousCharacterButtonVisible(bool visible) {
    m_btnPreviousChar->SetActive(visible);
}

// Browsing replaces the callback that runs, so each calls a copy.
void CharacterInfoPanel::NextCharacter() {
    Action{nextCharacterCallback}();
}

void CharacterInfoPanel::PreviousCharacter() {
    Action{previousCharacterCallback}();
}

void CharacterInfoPanel::Show() {
    // Read before the lines below change the state it may depend on.
    const bool wasVisible = IsVisible();
    // Cancels a hide still under way; otherwise the event of the old "AnimOut" would switch off
    // the panel just shown.
    bHiding = false;
    Object().SetActive(true);
    // Asked for on each Show, since browsing reuses the same key for another character's picture.
    UIManager::WaitForTexture(PictureKeys::kCharacterInfoPanelCharImageSym, bmpCharacterImage.Get());
    UpdatePage();
    // Browsing calls for new contents in a panel already open, so the entrance is not played
    // again.
    if (!wasVisible) {
        thisAnimator->GotoAndPlayByLabel("AnimIn");
    }
    if (HudHost* host = HudHost::Of(*this)) {
        host->HudFlow().OnShowCharacterInfoPanel();
    }
    UIManager::BroadcastEvent("SCRIPT_OnBattleCharacterInfoChanged");
}

void CharacterInfoPanel::Hide() {
    if (!IsVisible()) {
        return;
    }
    // The object stays active so that "AnimOut" can be seen. The flag tells OnHideFinished that
    // this hide is still wanted.
    bHiding = true;
    thisAnimator->GotoAndPlayByLabel("AnimOut");
    if (HudHost* host = HudHost::Of(*this)) {
        host->HudFlow().OnHideCharacterInfoPanel();
    }
    UIManager::BroadcastEvent("SCRIPT_OnBattleCharacterInfoChanged");
}

void CharacterInfoPanel::OnHideFinished() {
    // The flag is used up here, so the event does nothing if Show has come in between.
    if (std::exchange(bHiding, false)) {
        Object().SetActive(false);
    }
}

void CharacterInfoPanel::OnClickedPageAbility(int slot) {
    if (IsValidIndex(abilityDisplayData, slot)) {
        // The set chosen for each slot is kept, so coming back to a tab shows the set last viewed
        // there.
        nCurrentAbilitySlotDisplayed = slot;
        UpdatePage();
    }
}

void CharacterInfoPanel::AbilityPageForward() {
    int& set = vCurrentAbilityIndexDisplayed[nCurrentAbilitySlotDisplayed];
    // Wraps around: with three sets the index goes 0, 1, 2 and back to 0. The slot must hold at
    // least one set, and UpdatePage offers the button only for more than one.
    set = (set + 1) % Count(At(abilityDisplayData, nCurrentAbilitySlotDisplayed));
    UpdatePage();
}

void CharacterInfoPanel::UpdatePage() {
    // Emptied first because the loop writes them only for the selected slot; if that slot has no
    // ability, the last character's text would remain.
    txtDescriptionHeading->SetText("");
    txtPageDesc->SetText("");
    btnAbilityPageForward->SetActive(false);
    for (int slot = 0; slot < kcPageAbilities; ++slot) {
        // A slot counts as missing when the data is too short or when its list of sets is empty.
        // The clamp below needs at least one set.
        const bool exists = slot < Count(abilityDisplayData) && !abilityDisplayData[slot].empty();
        abilityTab[slot]->Object().SetActive(exists);
        if (!exists) {
            continue;
        }
        const std::vector<AbilityDisplayData>& sets = abilityDisplayData[slot];
        // An index past the end falls back to the last set: 2 with two sets gives 1.
        const AbilityDisplayData& ability = sets[std::clamp(vCurrentAbilityIndexDisplayed[slot], 0, Count(sets) - 1)];
        const bool shown = slot == nCurrentAbilitySlotDisplayed;
        abilityTab[slot]->GotoAndStopByLabel(shown ? "selected" : "unselected");
        aoPageAbilityTile[slot]->GotoAndStop(ability.colorFrame);
        // The cost is text here, so a passive ability is known by the string "0".
        txtAbilityCost[slot]->SetText(ability.cost == "0" ? LocalizationManager::Localize("UI_Hud_Passive")
                                                          : ability.cost);
        if (shown) {
            txtDescriptionHeading->SetText(ability.name);
            txtPageDesc->SetText(ability.desc);
            // Paging needs both the slot's flag and a second set to go to.
            btnAbilityPageForward->SetActive(vShowAbilitySets[slot] && sets.size() > 1);
        }
    }
}

}  // namespace tsr
