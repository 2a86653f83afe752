/*
 * Opens, fills, pages through and closes the card that describes one character or team-up.
 * Requests leave through the flow, and ShowCharacterInfoPanel then copies the team's values into
 * the one shared panel, so each opening has to overwrite what the last one left. Characters are
 * addressed by index and by slot, which the selection panel translates into each other.
 */
#include <algorithm>

#include <fmt/format.h>

#include "battle/flow/picture_keys.h"
#include "screens/battle/hud/character_info_panel.h"
#include "screens/battle/hud/character_selection_panel.h"
#include "screens/battle/view/game_board.h"

namespace tsr {
namespace {

using Kind = UIAbilityValueType;
using Value = UIValueType;

}  // namespace

// The request is dropped while a tile prompt is open, so the card cannot be opened over the prompt
// from here.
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
    // A slot past the end lands on the last one: with three characters and one team-up, slot 7
    // becomes 3, which is the team-up.
    slot = std::min(slot, Values(team).GetNumCharInfoPanels() - 1);
    TryShowCharacterInfoPanel(
        team, Values(team).IsTeamUpCharIndex(slot) ? slot : GetCharSelectPanel(team).GetCharInSlot(slot));
}

// The pages form one row, with the two front characters in its middle. Direction 1 is to the right.
void GameBoard::BrowseCharacters(int team, int character, int direction) {
    // Slots count outwards from the middle, so the player's grow to the left and a step to the
    // right lowers them. From the player's slot 1, direction 1 gives 0; from slot 0 it gives -1,
    // which crosses to the enemy's slot 0. From the enemy's slot 0, direction -1 crosses back the
    // same way.
    const int slot = GetSlotForChar(team, character) + (team == kPlayerTeam ? -direction : direction);
    if (slot < 0) {
        ShowCharacterInSlot(team == kPlayerTeam ? kEnemyTeam : kPlayerTeam, 0);
    } else {
        ShowCharacterInSlot(team, slot);
    }
}

void GameBoard::ConfigureCharacterInfoPanelPageButtons(int team, int character) {
    // The end is the outermost slot of a team. The player's row ends on the left and can lose its
    // previous button, the enemy's ends on the right and can lose its next button; towards the
    // middle there is always the other team.
    const bool isAtEnd = GetSlotForChar(team, character) >= Values(team).GetNumCharInfoPanels() - 1;
    characterInfoPanel->SetPreviousCharacterButtonVisible(team == kEnemyTeam || !isAtEnd);
    characterInfoPanel->SetNextCharacterButtonVisible(team == kPlayerTeam || !isAtEnd);
}

void GameBoard::ShowCharacterInfoPanel(int team, int character) {
    // Team-ups are numbered after the characters: with three characters, number 4 asks for team-up
    // 1. A character gives a negative index here, for which the lookup has to return null, or the
    // card would describe a team-up.
    const AuxiliaryAbilityInfo* teamUp = GetAuxiliaryAbilityInfo(team, character - HudCharacterCount(team));
    // The check stands before the first write, so a refused request leaves the card as it was.
    if (!acceptGameplayInput || (!teamUp && !FindCharacter(team, character))) {
        return;
    }
    CharacterInfoPanel& panel = *characterInfoPanel;
    characterInfoPanelTeam = team;
    characterInfoPanelChar = character;
    panel.SetTeamAndChar(team, character);
    ConfigureCharacterInfoPanelPageButtons(team, character);
    // The callbacks hold copies of this team and character, so they are set anew at each opening;
    // old ones would page on from the character shown before.
    panel.m_fnNextCharCallback = {this, [=, this] { BrowseCharacters(team, character, 1); }};
    panel.m_fnPreviousCharCallback = {this, [=, this] { BrowseCharacters(team, character, -1); }};
    if (teamUp) {
        DescribeTeamUp(*teamUp);
    } else {
        DescribeCharacter(team, character);
    }
    panel.SetShowAuxiliaryCharacterDisplay(teamUp != nullptr);
    StartSoundEvent("onShowCharacterInfoPanel");
    Flow().CharacterInfoPanelActivated(characterInfoPanelTeam, characterInfoPanelChar);
    panel.Show();
}

// The indices are used as they come, so the caller has to know that the character exists.
void GameBoard::DescribeCharacter(int team, int character) {
    const CharacterValues& values = teams[team].characters[character];
    CharacterInfoPanel& panel = *characterInfoPanel;
    panel.SetSupportComic(team, character);
    panel.SetCharacterName(values.Text(Value::NameCaps));
    panel.SetIncarnation(values.Text(Value::Incarnation));
    panel.SetChampion(values.IsOn(Value::Champion));
    panel.SetMissionBonusDisplay(values.IsOn(Value::HasMissionBonus), values.Text(Value::MissionBonusFrameName));
    panel.SetSupportRankValue(values.Int(Value::SupportRank));
    // The label Stunned with 2 turns and the subtitle Weak reads "Stunned (2) (Weak)"; without a
    // subtitle the last pair of brackets is left out.
    std::string status =
        fmt::format("{} ({})", values.Text(Value::StatusLabel), values.Text(Value::StatusDurationTurns));
    if (const std::string subtitle = values.Text(Value::StatusSubtitle); !subtitle.empty()) {
        status += fmt::format(" ({})", subtitle);
    }
    panel.SetStatus(values.IsOn(Value::Status), status, values.Int(Value::Status));
    panel.SetHealth(values.Int(Value::TempTotalHealth), values.Int(Value::HealthMax),
                    values.IsOn(Value::MaxHealthSupported));
    panel.SetLevel(values.Int(Value::XPLevel));
    for (int stat = 0; stat < CharacterInfoPanel::kcPageStats; ++stat) {
        // The keys of the stats have to follow one another in the enum, since stat 2 is read as
        // Stat1Value + 2.
        panel.SetStatInfo(stat, ColorFrameOf(values.Int(Value::Stat1ColorIndex + stat)),
                          values.Text(Value::Stat1Value + stat), values.IsOn(Value::Stat1Supported + stat));
    }
    DescribeAbilities(team, values);
}

// A page for each slot that holds an ability.
void GameBoard::DescribeAbilities(int team, const CharacterValues& values) {
    CharacterInfoPanel::AbilityData pages;
    for (int slot = 0; slot < CharacterValues::kNumSlots; ++slot) {
        std::vector<CharacterInfoPanel::AbilityDisplayData> page;
        for (const AbilityValues& set : values.abilities[slot]) {
            if (set.IsOne(Kind::Assigned)) {
                const int color = set.Int(Kind::ColorIndex);
                // Readiness is kept for the slot, not for the set, so all sets on a page share it.
                // For the enemy team it is off whatever the value says.
                page.push_back({set.Text(Kind::Name), ColorFrameOf(color), set.Text(Kind::Description),
                                PictureKeys::TileColorIcon(static_cast<ColorType>(color)), set.Text(Kind::ChargeCost),
                                team == kPlayerTeam && values.IsOne(Value::AbilitySlot1Ready + slot)});
            }
        }
        // Empty slots make no page, so page and slot numbers can differ: with slots 0 and 2
        // filled, slot 2 becomes page 1.
        if (!page.empty()) {
            pages.push_back(std::move(page));
        }
    }
    characterInfoPanel->SetAbilityData(std::move(pages));
    // The page number moves on only at a slot with an active ability, and only in the second call,
    // so that both calls address the same page.
    for (int slot = 0, page = 0; slot < CharacterValues::kNumSlots; ++slot) {
        if (values.ActiveAbility(slot)) {
            characterInfoPanel->SetShowAbilitySetsForSlot(page, values.IsOne(Value::AbilitySlot1ShowsSets + slot));
            characterInfoPanel->SetCurrentAbilityIndexForSlot(page++,
                                                              values.Int(Value::AbilitySlot1CurrentActive + slot));
        }
    }
}

void GameBoard::DescribeTeamUp(const AuxiliaryAbilityInfo& info) {
    CharacterInfoPanel& panel = *characterInfoPanel;
    panel.SetCharacterName(info.charName);
    panel.SetIncarnation(info.charSubName);
    panel.SetLevel(info.effectiveLevel);
    panel.SetMissionBonusDisplay(info.hasMissionBonus, info.missionBonusFrameName);
    const CharacterInfoPanel::AbilityDisplayData ability{
        info.name, ColorFrameOf(static_cast<int>(ColorType::Auxiliary)), info.desc,
        std::string(PictureKeys::kTileColorAuxArtSymbol), std::to_string(info.chargeCost)};
    panel.SetAbilityData({{ability}});
    // The panel may still show the status of a character described before, and a team-up has none.
    panel.SetStatus(false, "", 0);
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
