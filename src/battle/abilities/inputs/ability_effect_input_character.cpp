/*
 * Works out which characters a data recipe means and returns them as two parallel lists, absolute
 * indices and team positions. GetChars tries the sources in order: a stored set if one is named,
 * then a filter, then the role flags, which RoleSelection turns into a list without duplicates.
 * Names asks GetChars for the list and looks one character up in it. The two functions at the end
 * judge from the recipe's settings alone, without resolving anyone.
 */
#include "battle/abilities/inputs/ability_effect_input_character.h"
#include <charconv>
#include "battle/abilities/ability.h"
#include "battle/abilities/inputs/character_filter.h"
#include "battle/abilities/inputs/list_rules.h"
#include "battle/abilities/stored_variables.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "core/collections/lists.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(AbilityEffectInputCharacter) {
    TSR_FIELD(self).Key("Self");
    TSR_FIELD(currentEnemy).Key("CurrentEnemy");
    TSR_FIELD(currentAlly).Key("CurrentAlly");
    TSR_FIELD(allAllies).Key("AllAllies");
    TSR_FIELD(allEnemies).Key("AllEnemies");
    TSR_FIELD(allAllyTeamUps).Key("AllAllyTeamUps");
    TSR_FIELD(allEnemyTeamUps).Key("AllEnemyTeamUps");
    TSR_FIELD(supportedCharacter).Key("SupportedCharacter");
    TSR_FIELD(nonSelfAllies).Key("NonSelfAllies");
    TSR_FIELD(inactiveAllies).Key("InactiveAllies");
    TSR_FIELD(inactiveEnemies).Key("InactiveEnemies");
    TSR_FIELD(useInput).Key("UseInput");
    TSR_FIELD(useCharactersNotFromInput).Key("UseCharactersNotFromInput");
    TSR_FIELD(useBombTagCausedByChars).Key("UseBombTagCausedByChars");
    TSR_FIELD(useBombTagAffectedChars).Key("UseBombTagAffectedChars");
    TSR_FIELD(originalOwner).Key("OriginalOwner");
    TSR_FIELD(excludeDowned).Key("ExcludeDowned");
    TSR_FIELD(excludeStatuses).Key("ExcludeStatuses");
    TSR_FIELD(minStunTurnsExclusionValueName).Key("MinStunTurnsExclusionValueName");
    TSR_FIELD(randomAllies).Key("RandomAllies");
    TSR_FIELD(randomEnemies).Key("RandomEnemies");
    TSR_FIELD(randomAllyCountValueName).Key("RandomAllyCountValueName");
    TSR_FIELD(randomEnemyCountValueName).Key("RandomEnemyCountValueName");
    TSR_FIELD(characterFilter).Key("CharacterFilter");
    TSR_FIELD(storedVariableName).Key("StoredVariableName");
}

namespace {

using ListExtension::Contains;

// What one source asks of its characters beyond the recipe's statuses.
struct CharMatchInfo {
    // True leaves out the owner.
    bool nonSelfCharacter = false;
    // True leaves out the character in front. An active character who is invisible does not count
    // as in front, so it still qualifies.
    bool inactiveCharacter = false;
};

// Gathers the characters that a recipe names by role.
struct RoleSelection {
    // The flags add up, so a recipe with several gets the union of their characters. The order of
    // the steps is the order of the result, which matters to a caller that uses just the first
    // character.
    void Run() {
        AddOwnSide();
        if (recipe.currentEnemy) {
            TryAdd(board.GetCharacter(enemies, board.GetActiveCharIndex(enemies)));
        }
        if (recipe.currentAlly) {
            TryAdd(board.GetCharacter(allies, board.GetActiveCharIndex(allies)));
        }
        AddWholeTeams();
        if (recipe.useInput) {
            AddInputChars(false);
        }
        if (recipe.useCharactersNotFromInput) {
            AddInputChars(true);
        }
        // When both bomb flags are set, the causing characters are used. These lists hold absolute
        // indices, hence the different lookup.
        if (ability && (recipe.useBombTagCausedByChars || recipe.useBombTagAffectedChars)) {
            for (const int index :
                 recipe.useBombTagCausedByChars ? ability->bombCausedByCharIndices : ability->bombAffectedCharIndices) {
                TryAdd(board.GetAbsoluteCharacter(index));
            }
        }
        // The owner's slot is kept out of the draw whatever nonSelfAllies says. For enemies, -1
        // matches no slot, so the whole team is considered.
        if (recipe.randomAllies) {
            AddRandomChars(allies, recipe.randomAllyCountValueName, owner.GetCharIndex(),
                           {recipe.nonSelfAllies, recipe.inactiveAllies});
        }
        if (recipe.randomEnemies) {
            AddRandomChars(enemies, recipe.randomEnemyCountValueName, -1,
                           {.inactiveCharacter = recipe.inactiveEnemies});
        }
    }

    // ShouldAddChar turns every support character away, so a support owner is tested for status
    // here and added directly, and only for originalOwner, not for self. A team-up owner is not
    // added by either flag.
    void AddOwnSide() {
        if (owner.IsSupportCharacter()) {
            if (recipe.originalOwner && !IsExcludedByStatus(owner)) {
                Add(&owner);
            }
            if (recipe.supportedCharacter) {
                TryAdd(board.GetCharacter(allies, owner.GetSupportedCharIndex()));
            }
        } else if ((recipe.self || recipe.originalOwner) && !owner.IsTeamUpCharacter()) {
            TryAdd(board.GetCharacterPointer(owner.GetTeamCharIndex()));
        }
    }

    void AddWholeTeams() {
        if (recipe.allAllies) {
            AddTeam(allies);
        }
        if (recipe.allEnemies) {
            AddTeam(enemies);
        }
        // Team-ups skip ShouldAddChar, so the status exclusions do not apply to them.
        if (recipe.allAllyTeamUps) {
            AddTeamUps(allies);
        }
        if (recipe.allEnemyTeamUps) {
            AddTeamUps(enemies);
        }
        if (recipe.nonSelfAllies) {
            AddTeam(allies, {.nonSelfCharacter = true});
        }
        // Together with randomAllies this flag narrows the draw instead of adding every inactive
        // ally; the enemy flags below work the same way.
        if (recipe.inactiveAllies && !recipe.randomAllies) {
            AddTeam(allies, {.inactiveCharacter = true});
        }
        if (recipe.inactiveEnemies && !recipe.randomEnemies) {
            AddTeam(enemies, {.inactiveCharacter = true});
        }
    }

    // No ability or no such variable counts as 0.
    int NamedValue(HString name) const { return ability ? ability->IntValue(&board, name).value_or(0) : 0; }

    // A status that is not listed excludes only the downed, and only if excludeDowned is set. A
    // listed status excludes at once, except a stun, which must last long enough: with a minimum
    // of 2, a stun of 1 turn passes and one of 2 is excluded. With no minimum named, the threshold
    // is 0 and any listed stun excludes.
    bool IsExcludedByStatus(const Character& character) const {
        if (!Contains(recipe.excludeStatuses, character.GetStatus())) {
            return recipe.excludeDowned && character.IsDowned();
        }
        return !character.IsStunned() ||
               character.GetStatusDurationTurns() >= NamedValue(recipe.minStunTurnsExclusionValueName);
    }

    bool ShouldAddChar(const Character* character, CharMatchInfo info) const {
        if (!character || character->IsSupportCharacter() || IsExcludedByStatus(*character)) {
            return false;
        }
        const int slot = character->GetCharIndex();
        // Compares slots and not teams, so nonSelfCharacter may be asked only of the owner's own
        // side, as the callers here do. A team-up owner is ruled out first, since its index could
        // equal that of an unrelated teammate.
        const bool isSelf = !owner.IsTeamUpCharacter() && slot == owner.GetCharIndex();
        const bool isInFront = slot == board.GetActiveCharIndex(character->GetTeamIndex()) && !character->IsInvisible();
        return !(info.nonSelfCharacter && isSelf) && !(info.inactiveCharacter && isInFront);
    }

    // Keeps the first place of a character named twice: self with allAllies puts the owner first
    // and lists it once. Null and an absolute index of -1 are passed over.
    void Add(const Character* character) {
        if (character && character->GetAbsoluteIndex() != -1 && !Contains(chosen, character->GetAbsoluteIndex())) {
            chosen.push_back(character->GetAbsoluteIndex());
        }
    }

    void TryAdd(const Character* character, CharMatchInfo info = {}) {
        if (ShouldAddChar(character, info)) {
            Add(character);
        }
    }

    void AddTeam(int team, CharMatchInfo info = {}) {
        for (int slot = 0; slot < board.GetNumCharactersInTeam(team); ++slot) {
            TryAdd(board.GetCharacter(team, slot), info);
        }
    }

    // Team-ups are numbered apart from the main characters; the true argument selects that
    // numbering.
    void AddTeamUps(int team) {
        for (int slot = 0; slot < board.GetNumTeamUpCharactersInTeam(team); ++slot) {
            Add(board.GetCharacter(team, slot, true));
        }
    }

    // The chosen characters, or else the others of their team.
    void AddInputChars(bool nonInputCharacters) {
        constexpr int kFirstEnemyChoice = 3;
        if (!ability) {
            return;
        }
        for (const std::string& choice : ability->characterChoices) {
            int chosenSlot = 0;
            // Text that does not begin with a number is skipped, and the remaining choices still
            // count.
            if (std::from_chars(choice.data(), choice.data() + choice.size(), chosenSlot).ec != std::errc()) {
                continue;
            }
            // For AnyCharacter one number covers both sides, counted from the player's team and
            // not from the owner's: choice 4 is not below 3, so it means the enemy team, and 4 - 3
            // gives slot 1. The subtraction relies on kPlayerTeam being 0 and kEnemyTeam being 1.
            // The other types give a slot directly.
            const CharacterChoiceInputType type = ability->GetCharacterChoiceInputType();
            int team = type == CharacterChoiceInputType::AllyCharacter ? allies : enemies;
            if (type == CharacterChoiceInputType::AnyCharacter) {
                team = chosenSlot < kFirstEnemyChoice ? kPlayerTeam : kEnemyTeam;
                chosenSlot -= team * kFirstEnemyChoice;
            }
            for (int slot = 0; slot < board.GetNumCharactersInTeam(team); ++slot) {
                // The comparison with the flag flips the test: in a team of three with choice 1,
                // false takes slot 1 and true takes slots 0 and 2.
                if ((slot == chosenSlot) != nonInputCharacters) {
                    TryAdd(board.GetCharacter(team, slot));
                }
            }
        }
    }

    // Unsuitable characters are sorted out before the draw, so they never use up a pick. A pick
    // that an earlier source has already added changes nothing, so the list may grow by less than
    // the count.
    void AddRandomChars(int team, HString countName, int excludedSlot, CharMatchInfo info) {
        constexpr int kDrawBound = 1000;
        std::vector<const Character*> candidates;
        for (int slot = 0; slot < board.GetNumCharactersInTeam(team); ++slot) {
            if (const Character* character = board.GetCharacter(team, slot);
                slot != excludedSlot && ShouldAddChar(character, info)) {
                candidates.push_back(character);
            }
        }
        for (const Character* pick : DrawDistinct(std::move(candidates), NamedValue(countName), kDrawBound)) {
            Add(pick);
        }
    }

    const AbilityEffectInputCharacter& recipe;
    GameModeGameBoard& board;
    const Ability* ability;
    const Character& owner;
    // The caller's own list, filled in place.
    std::vector<int>& chosen;
    // These two are derived from owner and must stay declared after it, because members are
    // initialised in order of declaration. GetChars passes values for the five members above and
    // leaves these to their initialisers.
    const int allies = owner.GetTeamIndex();
    const int enemies = GameModeGameBoard::GetOpposingTeam(allies);
};

}  // namespace

void AbilityEffectInputCharacter::GetChars(GameModeGameBoard* board, std::vector<TeamCharIndex>& teamChars,
                                           std::vector<int>& absoluteIndices, Ability* ability,
                                           Character* owner) const {
    // Cleared before any early return, so a null owner gives two empty lists and not leftovers
    // from an earlier call.
    teamChars.clear();
    absoluteIndices.clear();
    if (!owner) {
        return;
    }
    if (!storedVariableName.IsEmpty()) {
        // An owner without stored variables yields an empty result; there is no fallback to the
        // filter or the flags.
        if (const auto& variables = owner->GetStoredVariables()) {
            variables->GetCharacterSet(storedVariableName, absoluteIndices);
        }
    } else if (characterFilter) {
        for (const Character* character : characterFilter->FindAll(owner, board, ability)) {
            absoluteIndices.push_back(character->GetAbsoluteIndex());
        }
    } else {
        RoleSelection{*this, Deref(board), ability, *owner, absoluteIndices}.Run();
    }
    // Builds the second list in the same order, so equal positions in both mean the same
    // character. The size check below guards this: if one of three indices finds nobody, all three
    // are dropped.
    for (const int index : absoluteIndices) {
        if (const Character* character = Deref(board).GetAbsoluteCharacter(index)) {
            teamChars.push_back(character->GetTeamCharIndex());
        }
    }
    // A stored set is void once one of its characters has left.
    if (teamChars.size() != absoluteIndices.size()) {
        teamChars.clear();
        absoluteIndices.clear();
    }
}

// Without an ability there is no owner, so the answer is false. The recipe is resolved anew on
// each call, so one with random picks may answer differently from an earlier GetChars.
bool AbilityEffectInputCharacter::Names(int absoluteIndex, GameModeGameBoard* board, Ability* ability) const {
    std::vector<TeamCharIndex> teamChars;
    std::vector<int> absoluteIndices;
    GetChars(board, teamChars, absoluteIndices, ability, ability ? ability->GetOwner() : nullptr);
    return Contains(absoluteIndices, absoluteIndex);
}

// Counts the flags that address a whole side, however few characters they would find at the
// moment. Team-up flags and a filter do not count.
bool AbilityEffectInputCharacter::GetIsAreaOfEffect(int attackingTeam, int targetTeam) const {
    return attackingTeam == targetTeam ? allAllies || inactiveAllies || nonSelfAllies : allEnemies || inactiveEnemies;
}

// A filter that selects at random counts just like the two random flags.
bool AbilityEffectInputCharacter::GetIsRandomTarget() const {
    return randomAllies || randomEnemies || (characterFilter && characterFilter->randomlySelect);
}

}  // namespace tsr
