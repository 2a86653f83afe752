/*
 * Keeps the battle display's copy of each team's values and draws it on the portraits, health
 * bars, status texts and charge bars. A setter stores a value first and redraws only the parts
 * that depend on it, and only if the value changed. Characters and slots are different things
 * here: values are stored by character, while health bars and the numbers over them are addressed
 * by the slot where the selection panel currently shows that character. When portraits switch, the
 * bars are redrawn and the running health numbers follow their characters.
 */
#include <fmt/format.h>

#include "core/clips/simple_animator.h"
#include "heroes/status_type.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/battle/hud/ap_bars.h"
#include "screens/battle/hud/character_selection_panel.h"
#include "screens/battle/hud/game_status.h"
#include "screens/battle/hud/tabbed_ability_list.h"
#include "screens/battle/tiles/ui_game_board_tiles_behavior.h"
#include "screens/battle/view/game_board.h"

namespace tsr {

// Gives null for a team or character out of range. The pointer reaches into a vector that
// UpdateTeamSize resizes, so it must not be kept across that call.
CharacterValues* GameBoard::FindCharacter(int team, int character) {
    const bool exists = IsValidIndex(teams, team) && IsValidIndex(teams[team].characters, character);
    return exists ? &teams[team].characters[character] : nullptr;
}

std::string GameBoard::HudValue(int team, int character, UIValueType type) const {
    const std::vector<CharacterValues>& characters = Values(team).characters;
    return IsValidIndex(characters, character) ? characters[character].Text(type) : "";
}

std::string GameBoard::HudValue(int team, int character, int slot, int set, UIAbilityValueType type) const {
    const std::vector<CharacterValues>& characters = Values(team).characters;
    // Indexes are checked from the outside in, as each list exists only if the one before it does.
    // A missing ability or set reads as empty text.
    if (!IsValidIndex(characters, character) || !IsValidIndex(characters[character].abilities, slot)) {
        return {};
    }
    const std::vector<AbilityValues>& sets = characters[character].abilities[slot];
    return IsValidIndex(sets, set) ? sets[set].Text(type) : "";
}

void GameBoard::SetTeamCharUIValue(int team, int character, UIValueType type, const std::string& value,
                                   bool displayHealthChange) {
    CharacterValues* values = FindCharacter(team, character);
    if (!values || type >= UIValueType::Count) {
        return;
    }
    // This has to run before Set overwrites the old total. It shows rises only: 300 to 450 shows a
    // heal of 150, while 450 to 300 shows nothing here, as damage comes through DisplayDamage. A
    // total of 0 beforehand counts as a first fill, not a heal.
    if (type == UIValueType::TempTotalHealth && displayHealthChange) {
        if (const int before = values->Int(type); before != 0 && parseInt(value) > before) {
            DisplayHealthChange(team, character, parseInt(value) - before);
        }
    }
    // Nothing is redrawn for a value that did not change.
    if (!values->Set(type, value)) {
        return;
    }
    if (character == teams[team].curChar) {
        DrawCharUIValue(team);
    }
    switch (type) {
        case UIValueType::NameCaps:
        case UIValueType::HealthMin:
        case UIValueType::HealthMax:
        case UIValueType::CumulativeHealthMax:
        case UIValueType::TempTotalHealth:
        case UIValueType::HealthBattleDamaged: return DrawHealth(team, character);
        case UIValueType::Status:
            // Reached only when the status has changed, so setting Downed twice plays the sound
            // once.
            if (values->Int(type) == static_cast<int>(StatusType::Downed)) {
                StartSoundEvent(team == kPlayerTeam ? "onHeroDowned" : "onEnemyDowned");
            }
            [[fallthrough]];
        case UIValueType::StatusLabel:
        case UIValueType::StatusDurationTurns:
        case UIValueType::StatusSubtitle: return DrawStatus(team, character);
        // Other values are only stored, for HudValue to read when they are wanted.
        default: return;
    }
}

void GameBoard::DrawHealth(int team, int character) {
    const CharacterValues* values = FindCharacter(team, character);
    const int slot = GetCharSelectPanel(team).GetSlotForChar(character);
    // A character without a slot is not drawn. Its values stay stored, and
    // OnCharacterSwitchingComplete draws them once the panel gives it a place.
    if (values && slot >= 0) {
        gameStatus->SetHealth(team, slot, character, values->Text(UIValueType::NameCaps),
                              values->Int(UIValueType::HealthMin), values->Int(UIValueType::TempTotalHealth),
                              values->Int(UIValueType::HealthMax), values->Int(UIValueType::CumulativeHealthMax),
                              values->IsOn(UIValueType::HealthBattleDamaged));
    }
}

void GameBoard::DrawStatus(int team, int character) {
    // The indexes are not checked here: SetTeamCharUIValue has already found this character.
    const CharacterValues& values = teams[team].characters[character];
    std::string text = values.Text(UIValueType::StatusLabel);
    // The subtitle appears only along with a duration. Label "A", 2 turns and subtitle "B" give "A
    // (2) (B)"; without the duration the text is just "A".
    if (values.IsOn(UIValueType::StatusDurationTurns)) {
        text += fmt::format(" ({})", values.Text(UIValueType::StatusDurationTurns));
        if (const std::string subtitle = values.Text(UIValueType::StatusSubtitle); !subtitle.empty()) {
            text += fmt::format(" ({})", subtitle);
        }
    }
    GetCharSelectPanel(team).SetCharStatus(character, values.Int(UIValueType::Status), text);
}

void GameBoard::OnCharacterSwitchingComplete() {
    for (const int team : {kPlayerTeam, kEnemyTeam}) {
        // The slots have changed by now, so the numbers move to their new bars before those bars
        // are redrawn.
        MoveHealthChangesWithCharacters(team);
        for (int character = 0; character < HudCharacterCount(team); ++character) {
            DrawHealth(team, character);
        }
    }
}

void GameBoard::SetTeamUIValue(int team, UITeamValueType type, const std::string& value, bool fromMatch,
                               bool showDeltaUI) {
    // Below 0 no character is in front yet. The value is stored all the same, and
    // SetActiveCharacter draws the bars later.
    if (At(teams, team).Set(type, value) && teams[team].curChar >= 0) {
        DrawCharUIValue(team, fromMatch, showDeltaUI);
    }
}

void GameBoard::DrawCharUIValue(int team, bool fromMatch, bool showDeltaUI) {
    AbilityChargeIndicator& indicator = Indicator(team);
    for (int bar = 0; bar < AbilityChargeIndicator::kcNumBars; ++bar) {
        const ColorType color = ColorTypeC::kAPColors[bar];
        // The cap is set on every pass, but a charge only when it differs from the bar's, so bars
        // that did not change are not shown as changing. The call takes the new total, not the
        // difference.
        indicator.SetBarChargeMax(bar, teams[team].GetAPCapForColor(color));
        if (const int charge = teams[team].GetAPForColor(color); charge != indicator.GetBarCharge(bar)) {
            indicator.ModifyAndShowBarCharge(bar, charge, fromMatch, showDeltaUI);
        }
    }
}

void GameBoard::SetActiveTeam(int team, float, bool shouldEnemyAPBarSwitch) {
    // Told even when the team stays the same. What follows runs only on a real change of side.
    gameBoardTiles->behavior().SetActiveTeam(team);
    if (std::exchange(curTeam, team) == team) {
        return;
    }
    for (const int side : {kPlayerTeam, kEnemyTeam}) {
        GetCharSelectPanel(side).SetActive(side == curTeam);
        Indicator(side).OnActiveTeamChanged(curTeam, shouldEnemyAPBarSwitch);
    }
    // Frame 2 is the background for the other side's turn if the player's dimming option is on;
    // frame 1 serves every other case.
    gameStatusBackground->GotoAndStop(curTeam != kPlayerTeam && CurrentPlayer().options.dimBoardOnEnemyTurn ? 2 : 1);
}

void GameBoard::SetActiveCharacter(int team, int character, bool useCachedTextures) {
    // Passing false for useCachedTextures forces a full refresh even for the character already in
    // front, as ResetTeam needs.
    if (std::exchange(At(teams, team).curChar, character) == character && useCachedTextures) {
        return;
    }
    GetCharSelectPanel(team).SetActiveChar(character);
    DrawCharUIValue(team);
    Flow().UpdateTeamPortraits(team, character, useCachedTextures);
    // Beside the board, a side's list turns to the abilities of the character in front.
    if (!verticalLayout()) {
        AbilityList(team).SetTab(character);
    }
}

void GameBoard::ResetTeam(int team) {
    // The list is rebuilt before the character is set, because SetActiveCharacter may turn that
    // same list to a tab.
    InitAbilityList(team);
    SetActiveCharacter(team, 0, false);
}

void GameBoard::ResetCharacterDisplay(int team, int) {
    // The list is rebuilt for the whole team, whichever character was asked for.
    InitAbilityList(team);
}

void GameBoard::UpdateTeamSize(int team, int numChars) {
    std::vector<CharacterValues>& characters = At(teams, team).characters;
    const int before = Count(characters);
    characters.resize(numChars);
    // Only added characters are blanked: going from 1 to 3 fills 1 and 2, and those already there
    // keep their values. When the team shrinks, the loop does not run.
    for (int character = before; character < numChars; ++character) {
        characters[character].SetAllEmpty();
    }
    GetCharSelectPanel(team).SetNumChars(numChars);
    // Goes over every possible slot, not just numChars, so that bars of characters who are gone
    // get hidden.
    for (int slot = 0; slot < kMaxTeamSize; ++slot) {
        gameStatus->SetHealthStatusVisible(team, slot, slot < numChars);
    }
}

void GameBoard::DisplayDamage(int team, int character, int, int after, int) {
    // The argument named after is used as the amount lost: 120 is shown as a change of -120, and a
    // negative amount counts as 0.
    DisplayHealthChange(team, character, -std::max(after, 0));
}

// Hits that follow each other add up on one number, and so do heals.
void GameBoard::DisplayHealthChange(int team, int character, int delta) {
    const int slot = GetCharSelectPanel(team).GetSlotForChar(character);
    if (slot < 0) {
        return;
    }
    HealthStatusManager& health = Deref(gameStatus->GetHealthStatus());
    const int shown = health.IsDisplayingHealthChange(team, slot) ? health.GetCurrentHealthChange(team, slot) : 0;
    // Changes of the same direction are added: -50 and then -30 show -80. A heal of 20 after that
    // has the other sign, so it replaces the number and shows 20.
    health.ShowHealthChange(team, slot, (shown < 0) == (delta < 0) ? shown + delta : delta);
    // Remembers whose number stands on this slot, so that it can follow the character if the
    // portraits switch.
    At(At(healthChangeShownFor, team), slot) = character;
}

void GameBoard::ClearCharacterDamageDisplay(int team, int character) {
    if (const int slot = GetCharSelectPanel(team).GetSlotForChar(character); slot >= 0) {
        gameStatus->GetHealthStatus()->ClearHealthChange(team, slot);
        // -1 marks a slot with no number to move.
        At(At(healthChangeShownFor, team), slot) = -1;
    }
}

// A blow that a guard steps in to take is shown while the portraits still switch, on the bar that the guard stands
// behind until they have.
void GameBoard::MoveHealthChangesWithCharacters(int team) {
    HealthStatusManager* health = gameStatus->GetHealthStatus();
    if (!health) {
        return;
    }
    std::array<int, kMaxTeamSize>& shownFor = At(healthChangeShownFor, team);
    struct Moving {
        int slot, character, change;
    };
    std::vector<Moving> moving;
    for (int slot = 0; slot < kMaxTeamSize; ++slot) {
        const int character = shownFor[slot];
        // Skips slots with no number and characters that have stayed where they were.
        if (character < 0 || GetCharSelectPanel(team).GetSlotForChar(character) == slot) {
            continue;
        }
        if (health->IsDisplayingHealthChange(team, slot)) {
            moving.push_back({slot, character, health->GetCurrentHealthChange(team, slot)});
            health->ClearHealthChange(team, slot);
        }
        // The mark goes even if the number has already faded, as the character no longer stands
        // here.
        shownFor[slot] = -1;
    }
    for (const Moving& change : moving) {
        // A character that has left the panel has no slot, and its number is dropped.
        if (const int slot = GetCharSelectPanel(team).GetSlotForChar(change.character); slot >= 0) {
            health->ShowHealthChange(team, slot, change.change);
            shownFor[slot] = change.character;
        }
    }
}

}  // namespace tsr
