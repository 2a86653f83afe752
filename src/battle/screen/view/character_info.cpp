/*
 * Opens the character info panel, fills it and pages from one character to the next. Taps and
 * paging end in TryShowCharacterInfoPanel, which asks the flow, while ShowCharacterInfoPanel does
 * the filling and installs the paging callbacks. Those callbacks lead through BrowseCharacters and
 * ShowCharacterInSlot back to the same request. Characters and slots are numbered separately, and
 * GetSlotForChar and ShowCharacterInSlot convert between them.
 */
#include <algorithm>

#include "battle/screen/hud/character_info_panel.h"
#include "battle/screen/hud/character_selection_panel.h"
#include "battle/screen/view/game_board.h"

namespace tsr {
namespace {

using Kind = UIAbilityValueType;
using Value = UIValueType;

}  // namespace

// An open tile prompt blocks the request, so the info panel does not open over a pending answer.
void GameBoard::TryShowCharacterInfoPanel(int team, int character) {
    if (!IsTilePromptPanelOpen()) {
        Flow().ShowCharacterInfoPanel(team, character);
    }
}

// A team-up's number is its slot too.
int GameBoard::GetSlotForChar(int team, int character) const {
    return Values(team).IsTeamUpCharIndex(character) ? character : GetCharSelectPanel(team).GetSlotForChar(character);
}

void GameBoard::ShowCharacterInSlot(int team, int slot) {
    // A slot past the end becomes the last one: with 4 pages, slot 7 turns into 3.
    slot = std::min(slot, Values(team).GetNumCharInfoPanels() - 1);
    TryShowCharacterInfoPanel(
        team, Values(team).IsTeamUpCharIndex(slot) ? slot : GetCharSelectPanel(team).GetCharInSlot(slot));
}

// The pages form one row, with the two front characters in its middle. Direction 1 is to the right.
void GameBoard::BrowseCharacters(int team, int character, int direction) {
    // Slot 0 is the front character, and the player's slots run leftwards from it. Going right
    // from the player's slot 2 gives 1; from slot 0 it gives -1, which crosses to the enemy's slot
    // 0. For the enemy, right raises the slot.
    const int slot = GetSlotForChar(team, character) + (team == kPlayerTeam ? -direction : direction);
    if (slot < 0) {
        ShowCharacterInSlot(team == kPlayerTeam ? kEnemyTeam : kPlayerTeam, 0);
    } else {
        ShowCharacterInSlot(team, slot);
    }
}

void GameBoard::ShowCharacterInfoPanel(int team, int character) {
    // Team-ups are numbered after the characters: with 3 characters, number 4 is team-up entry 1.
    // A regular character gives a negative index, for which the lookup has to return null.
    const AuxiliaryAbilityInfo* teamUp = GetAuxiliaryAbilityInfo(team, character - HudCharacterCount(team));
    if (!acceptGameplayInput || (!teamUp && !FindCharacter(team, character))) {
        return;
    }
    CharacterInfoPanel& panel = *characterInfoPanel;
    // Only the outer ends of the row lose a button: the player's last slot has no previous page
    // and the enemy's last has no next. Towards the middle there is always the other team.
    const bool isAtEnd = GetSlotForChar(team, character) >= Values(team).GetNumCharInfoPanels() - 1;
    panel.SetPreviousCharacterButtonVisible(team == kEnemyTeam || !isAtEnd);
    panel.SetNextCharacterButtonVisible(team == kPlayerTeam || !isAtEnd);
    // Both callbacks hold the team and character by value, so they are set anew for each character
    // shown.
    panel.nextCharacterCallback = {this, [=, this] { BrowseCharacters(team, character, 1); }};
    panel.previousCharacterCallback = {this, [=, this] { BrowseCharacters(team, character, -1); }};
    if (teamUp) {
        DescribeTeamUp(*teamUp);
    } else {
        DescribeCharacter(team, character);
    }
    panel.SetShowAuxiliaryCharacterDisplay(teamUp != nullptr);
    StartSoundEvent("onShowCharacterInfoPanel");
    Flow().CharacterInfoPanelActivated(team, character);
    panel.Show();
}

void GameBoard::DescribeCharacter(int team, int character) {
    const CharacterValues& values = teams[team].characters[character];
    CharacterInfoPanel& panel = *characterInfoPanel;
    Flow().SetCharacterInfoSupportComic(team, character);
    panel.SetCharacter(values.Text(Value::NameCaps), values.Text(Value::Incarnation), values.Int(Value::XPLevel),
                       values.IsOn(Value::Status) ? values.StatusText() : "");
    panel.SetHealth(values.Int(Value::TempTotalHealth), values.Int(Value::HealthMax));
    // The colours and the values of the stats are read by offset, so each must stay a consecutive
    // run in UIValueType.
    for (int stat = 0; stat < CharacterInfoPanel::kcPageStats; ++stat) {
        panel.SetStatInfo(stat, ColorFrameOf(values.Int(Value::Stat1ColorIndex + stat)),
                          values.Text(Value::Stat1Value + stat));
    }
    std::vector<CharacterInfoPanel::AbilityDisplayData> abilities;
    for (int slot = 0; slot < CharacterValues::kNumSlots; ++slot) {
        // Slots without an active ability are skipped, so the list has no gaps: with slots 0 and 2
        // active it has two entries.
        if (const AbilityValues* ability = values.ActiveAbility(slot)) {
            abilities.push_back({ability->Text(Kind::Name), ColorFrameOf(ability->Int(Kind::ColorIndex)),
                                 ability->Text(Kind::Description), ability->Text(Kind::ChargeCost)});
        }
    }
    panel.SetAbilityData(abilities);
}

// Sets only the name, level, comic state and a single ability; health and stats are not touched
// for a team-up.
void GameBoard::DescribeTeamUp(const AuxiliaryAbilityInfo& info) {
    characterInfoPanel->SetCharacter(info.charName, info.charSubName, info.effectiveLevel, "");
    characterInfoPanel->UpdateComicState(false);
    characterInfoPanel->SetAbilityData({{info.name, ColorFrameOf(static_cast<int>(ColorType::Auxiliary)), info.desc,
                                         std::to_string(info.chargeCost)}});
}

void GameBoard::OnCharacterInfoPanelClose() {
    characterInfoPanel->Hide();
    StartSoundEvent("onHideCharacterInfoPanel");
}

void GameBoard::SetCharacterInfoPanelPortraitFlipped(bool flipped) {
    characterInfoPanel->SetPortraitFlipped(flipped);
}

void GameBoard::UpdateComicState(bool show) {
    characterInfoPanel->UpdateComicState(show);
}

}  // namespace tsr
