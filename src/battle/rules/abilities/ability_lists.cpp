/*
 * Keeps the lists of abilities by colour and the cost and level modifiers that follow from the
 * board, and has the UI redraw what changed. Many methods share the arguments nTeam, nChar and
 * bTeamUp, which TeamsOf and CharactersIn turn into teams and characters, with -1 as the wildcard.
 * A cost or level update first resets the old modifiers, then lets the characters work out new
 * ones, then refreshes the UI. The colour lists hold plain pointers sorted by cost at the time of
 * the rebuild, so they show later changes only after another rebuild.
 */
#include <algorithm>
#include <span>

#include "battle/abilities/ability.h"
#include "battle/abilities/activation_records.h"
#include "battle/board/grid/game_board_tile_board.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/characters/special_characters.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/game_mode_game_board.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {
namespace {

// That team, or both for -1.
std::span<const int> TeamsOf(int nTeam) {
    // Static, because the returned span points into this array and has to outlive the call.
    static constexpr std::array kBoth = {kPlayerTeam, kEnemyTeam};
    // A single team is a one-element span inside kBoth, so a team's number must equal its place in
    // the array.
    return nTeam == -1 ? std::span<const int>(kBoth) : std::span(&At(kBoth, nTeam), 1);
}

// Everyone, a team or one character. A character of no team is nobody.
std::vector<Character*> CharactersIn(const GameModeGameBoard& battle, int nTeam, int nChar, bool bTeamUp) {
    std::vector<Character*> characters;
    // Whole teams include their team-up characters, and bTeamUp plays no part.
    if (nChar == -1) {
        for (const int index : TeamsOf(nTeam)) {
            if (const Team* team = battle.GetTeam(index)) {
                characters.insert(characters.end(), team->characters.begin(), team->characters.end());
            }
        }
    } else if (const Team* team = battle.GetTeam(nTeam)) {
        // nChar counts within the regular or the team-up characters alone, so the same number
        // means a different character when bTeamUp changes.
        bTeamUp ? team->GetTeamUpCharacters(characters) : team->GetRegularCharacters(characters);
        return IsValidIndex(characters, nChar) ? std::vector{characters[nChar]} : std::vector<Character*>();
    }
    return characters;
}

// Looks through both sides, so one enemy that passes the test is enough to make an update run for
// the player's team too. The ranges algorithm invokes the member pointer directly on the stored
// character pointers.
bool AnyCharacter(const GameModeGameBoard& battle, bool (Character::*test)() const) {
    return std::ranges::any_of(
        battle.teams, [&](const std::unique_ptr<Team>& team) { return std::ranges::any_of(team->characters, test); });
}

bool ShouldUpdateAbilityCosts(const GameModeGameBoard& battle) {
    return AnyCharacter(battle, &Character::HasAbilityCostChangingAbility);
}

bool ShouldUpdateAbilityLevels(const GameModeGameBoard& battle) {
    return AnyCharacter(battle, &Character::HasAbilityLevelChangingAbility);
}

// Picks the same targets as CharactersIn: (-1, -1) clears the whole list, (1, -1) what team 1
// holds, (1, 2, true) only team-up character 2 of team 1, and a character without a team clears
// nothing.
void ClearAllStoredCostMods(std::vector<AbilityCostModifier>& mods, int nTeam, int nChar, bool bTeamUp) {
    std::erase_if(mods, [&](const AbilityCostModifier& mod) {
        return nChar == -1 ? nTeam == -1 || mod.m_TeamChar.team == nTeam
                           : nTeam != -1 && mod.m_TeamChar.IsSameAs(nTeam, nChar, bTeamUp);
    });
}

}  // namespace

void GameModeGameBoard::UpdateTeamColorAbilities(int nTeam) {
    std::vector<std::vector<Ability*>>& byColor = At(teamColorAbilities, nTeam);
    // Also empties the old lists. They are indexed by the colour's enum value, so the basic
    // colours must have values below the size of kBasicColors.
    byColor.assign(ColorTypeC::kBasicColors.size(), {});
    for (const Character* character : ListRegularCharacters(nTeam)) {
        for (int slot = 0; slot < character->GetNumAbilities(); ++slot) {
            Ability* ability = character->GetAbility(slot);
            // Passive abilities are left out for the player's team only; the enemy's lists keep
            // them.
            if (!ability || !ability->IsAvailable() || !ColorTypeExtension::IsBasicColor(ability->GetColorType()) ||
                (nTeam == kPlayerTeam && ability->IsPassivelyActivated())) {
                continue;
            }
            std::vector<Ability*>& list = byColor[static_cast<int>(ability->GetColorType())];
            const int cost = ability->GetChargeCost();
            // Keeps the list in rising order of cost, with a newcomer ahead of its equals: adding
            // a second ability of cost 6 to costs 6, 9 puts it at the front.
            list.insert(
                std::ranges::find_if(list, [&](const Ability* other) { return other->GetChargeCost() >= cost; }),
                ability);
        }
    }
}

void GameModeGameBoard::UpdateBothTeamsColorAbilities() {
    UpdateTeamColorAbilities(kPlayerTeam);
    UpdateTeamColorAbilities(kEnemyTeam);
}

int GameModeGameBoard::GetNumAbilitiesForColor(int nTeam, ColorType color) const {
    // Team-up abilities have no list in teamColorAbilities; they are counted by character, one for
    // each.
    if (color == ColorType::Auxiliary) {
        return GetNumTeamUpCharactersInTeam(nTeam);
    }
    const std::vector<std::vector<Ability*>>& byColor = At(teamColorAbilities, nTeam);
    // A colour without a list of its own counts as zero.
    return IsValidIndex(byColor, static_cast<int>(color)) ? Count(byColor[static_cast<int>(color)]) : 0;
}

Ability* GameModeGameBoard::GetNthAbilityForColor(int nTeam, ColorType color, int n) const {
    // This check also guards the unchecked indexing below: a count above zero means that the team
    // and the colour have a list.
    if (n < 0 || n >= GetNumAbilitiesForColor(nTeam, color)) {
        return nullptr;
    }
    if (color == ColorType::Auxiliary) {
        return GetTeamUpCharacters(nTeam)[n]->GetAbility();
    }
    return teamColorAbilities[nTeam][static_cast<int>(color)][n];
}

// When nobody on the board can change costs, the modifiers stay as they are, but the UI is still
// refreshed, and then for both teams whatever nTeam says.
void GameModeGameBoard::UpdateAbilityCosts(int nTeam, int nChar, bool bTeamUp) {
    const bool costsMayChange = ShouldUpdateAbilityCosts(*this);
    if (costsMayChange) {
        // AddStoredCostMod appends without looking for an earlier entry, so old ones must go
        // before the characters work out theirs again.
        ResetBoardStateAbilityCostMods(nTeam, nChar, bTeamUp);
        for (Character* character : CharactersIn(*this, nTeam, nChar, bTeamUp)) {
            character->UpdateBoardStateAbilityCostMod(this);
        }
    }
    for (const int team : TeamsOf(costsMayChange ? nTeam : -1)) {
        UI->UpdateAbilityListCostsAndActiveStatus(team);
    }
}

void GameModeGameBoard::UpdateAbilityLevels(int nTeam, int nChar, bool bTeamUp) {
    // Unlike the cost update, this one skips the UI as well when no character can change levels.
    if (!ShouldUpdateAbilityLevels(*this)) {
        return;
    }
    ResetBoardStateAbilityLevelMods(nTeam, nChar, bTeamUp);
    for (Character* character : CharactersIn(*this, nTeam, nChar, bTeamUp)) {
        character->UpdateBoardStateAbilityLevelMod(this);
    }
    for (const int team : TeamsOf(nTeam)) {
        UpdateTeamUIValues(team);
        UI->UpdateAbilityListCostsAndActiveStatus(team);
        UI->UpdateAbilityListNamesAndDescriptions(team);
    }
    UpdateTeamColorAbilities(nTeam == -1 ? kEnemyTeam : nTeam);
}

// Cost modifiers live in two places, the board's own list and the characters, and both have to be
// reset together.
void GameModeGameBoard::ResetBoardStateAbilityCostMods(int nTeam, int nChar, bool bTeamUp) {
    ClearAllStoredCostMods(abilityCostMods, nTeam, nChar, bTeamUp);
    for (Character* character : CharactersIn(*this, nTeam, nChar, bTeamUp)) {
        character->ResetBoardStateAbilityCostMod(this);
    }
}

void GameModeGameBoard::ResetBoardStateAbilityLevelMods(int nTeam, int nChar, bool bTeamUp) {
    for (Character* character : CharactersIn(*this, nTeam, nChar, bTeamUp)) {
        character->ResetBoardStateAbilityLevelMod(this);
    }
}

void GameModeGameBoard::UpdateAbilitiesFromBoardState(int nTeam, int nChar, bool bTeamUp) {
    // The exchange empties the member before the loop starts, so an effect recorded during the
    // loop waits for the next call and does not disturb the iteration.
    for (const TileCharacterEffectType type : std::exchange(currentChangedOwnerEffects, {})) {
        UpdateOwnerEffectAbilities(type, nTeam, nChar, bTeamUp);
    }
    // Costs are redone for everyone, even if the caller named one team or character.
    UpdateAbilityCosts(-1, -1, false);
    UpdateAbilityNamesAndDescriptions(nTeam);
}

void GameModeGameBoard::UpdateAbilityColors(int nTeam) {
    for (const int team : TeamsOf(nTeam)) {
        UI->UpdateAbilityListColors(team);
    }
}

void GameModeGameBoard::UpdateAbilityNamesAndDescriptions(int nTeam) {
    for (const int team : TeamsOf(nTeam)) {
        UI->UpdateAbilityListNamesAndDescriptions(team);
    }
}

void GameModeGameBoard::RefreshAbilities() {
    UpdateAbilityCosts(-1, -1, false);
    UpdateAbilityColors(-1);
    RefreshAbilityTexts();
}

void GameModeGameBoard::AddStoredCostMod(const AbilityCostModifier& mod) {
    abilityCostMods.push_back(mod);
}

// Appends to mods and reports whether it holds anything at the end, so it must come in empty for
// the result to mean that a match was found.
bool GameModeGameBoard::FindStoredCostMods(const TeamCharIndex& teamChar,
                                           std::vector<AbilityCostModifier>& mods) const {
    std::ranges::copy_if(abilityCostMods, std::back_inserter(mods),
                         [&](const AbilityCostModifier& mod) { return mod.m_TeamChar == teamChar; });
    return !mods.empty();
}

void GameModeGameBoard::ClearGainedOrLostAbilityRecords() {
    for (const int team : TeamsOf(-1)) {
        for (Character* character : ListRegularCharacters(team)) {
            character->ClearGainedAbilities();
            character->ClearLostAbilities();
        }
    }
}

bool GameModeGameBoard::GetUnavailableAbilityTiles(const Character& character, std::vector<TileLocation>& tiles) const {
    for (const TileLocation loc : board->Locations()) {
        const GameBoardTile& tile = board->At(loc);
        // A negative slot marks a tile that no ability made. The owner must match by team and by
        // absolute index.
        if (tile.relatedAbilitySlot < 0 || tile.ownerTeam != character.GetTeamIndex() ||
            tile.ownerCharAbsoluteIndex != character.GetAbsoluteIndex()) {
            continue;
        }
        // A tile whose slot no longer yields an ability is not reported; only an existing but
        // unavailable one counts.
        if (const Ability* maker = character.GetAbility(tile.relatedAbilitySlot); maker && !maker->IsAvailable()) {
            tiles.push_back(loc);
        }
    }
    return !tiles.empty();
}

void GameModeGameBoard::RemoveSpecialTilesForUnavailableAbilities(Character* character) {
    if (!character) {
        return;
    }
    std::vector<TileLocation> tiles;
    GetUnavailableAbilityTiles(*character, tiles);
    // Only queues the removals; the tiles are still on the board when this returns.
    for (const TileLocation loc : tiles) {
        AddPendingTileRemoval({.reason = PendingTileRemovalReason::UnavailableAbility,
                               .characterAbsoluteIndex = character->GetAbsoluteIndex(),
                               .tileLoc = loc,
                               .clearTile = true});
    }
}

bool GameModeGameBoard::AreAllAbilityColorsPresent() const {
    EnumSet<ColorType> present;
    for (const Character* character : playerChars) {
        const CharacterProgressData* progress = character->GetCharacterProgressData();
        // A character without progress data adds no colours.
        for (int slot = 0; progress && slot < character->GetNumAbilities(); ++slot) {
            if (progress->GetAbilitySlotUpgradeLevelVisualOnly(slot) > 0) {
                present.Add(character->GetAbilityColor(slot));
            }
        }
    }
    // Further colours do no harm, but a single missing basic colour gives false.
    return EnumSet<ColorType>::Of(ColorTypeC::kBasicColors).IsSubsetOf(present);
}

}  // namespace tsr
