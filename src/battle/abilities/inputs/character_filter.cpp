/*
 * Decides which characters satisfy a set of conditions read from data, and narrows a list of them.
 * The single-target Matches asks four groups of questions in turn, about place, relation to the
 * owner, state and identity, and all must agree. The list version applies it to each candidate,
 * may then draw some at random, and lastly lets KeepBest rank what remains by health, level or
 * damage. FindAll does the same for every character on the board. The filter's own fields are not
 * changed by any of this; IsValid tells whether certain options contradict each other.
 */
#include "battle/abilities/inputs/character_filter.h"
#include <limits>
#include "battle/abilities/ability.h"
#include "battle/abilities/inputs/list_rules.h"
#include "battle/abilities/inputs/one_for_every.h"
#include "battle/abilities/stored_variables.h"
#include "battle/board/events/game_board_events.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "core/collections/lists.h"
#include "engine/reflect/describe.h"
#include "heroes/progress/generic_progress_data.h"

namespace tsr {

TSR_ENUM(AbilityUtilityCharacterFilter::HealthFilterType, LowestHealthAbsolute, LowestHealthPercent,
         HighestHealthAbsolute, HighestHealthPercent, None);
TSR_ENUM(AbilityUtilityCharacterFilter::LevelFilterType, LowestLevel, HighestLevel, None);
TSR_ENUM(AbilityUtilityCharacterFilter::DamageFilterType, LowestDamage, HighestDamage, None);

// Include and exclude are separate fields for each property, so data that sets neither leaves that
// property unjudged.
TSR_TYPE(AbilityUtilityCharacterFilter) {
    TSR_FIELD(includeSelf).Key("IncludeSelf");
    TSR_FIELD(excludeSelf).Key("ExcludeSelf");
    TSR_FIELD(includeSupportedCharacter).Key("IncludeSupportedCharacter");
    TSR_FIELD(excludeSupportedCharacter).Key("ExcludeSupportedCharacter");
    TSR_FIELD(includeMinions).Key("IncludeMinions");
    TSR_FIELD(excludeMinions).Key("ExcludeMinions");
    TSR_FIELD(includeTeamUps).Key("IncludeTeamUps");
    TSR_FIELD(excludeTeamUps).Key("ExcludeTeamUps");
    TSR_FIELD(includeCharsAbleToTakeAction).Key("IncludeCharsAbleToTakeAction");
    TSR_FIELD(excludeCharsAbleToTakeAction).Key("ExcludeCharsAbleToTakeAction");
    TSR_FIELD(includeCharsNotAbleToTakeAction).Key("IncludeCharsNotAbleToTakeAction");
    TSR_FIELD(excludeCharsNotAbleToTakeAction).Key("ExcludeCharsNotAbleToTakeAction");
    TSR_FIELD(includeCharsAbleToRevive).Key("IncludeCharsAbleToRevive");
    TSR_FIELD(excludeCharsAbleToRevive).Key("ExcludeCharsAbleToRevive");
    TSR_FIELD(includeCharsNotAbleToRevive).Key("IncludeCharsNotAbleToRevive");
    TSR_FIELD(excludeCharsNotAbleToRevive).Key("ExcludeCharsNotAbleToRevive");
    TSR_FIELD(includeInvisibleChars).Key("IncludeInvisibleChars");
    TSR_FIELD(excludeInvisibleChars).Key("ExcludeInvisibleChars");
    TSR_FIELD(includeRandomFireEligibleChars).Key("IncludeRandomFireEligibleChars");
    TSR_FIELD(excludeRandomFireEligibleChars).Key("ExcludeRandomFireEligibleChars");
    TSR_FIELD(includeMinnedAbilitiesChars).Key("IncludeMinnedAbilitiesChars");
    TSR_FIELD(excludeMinnedAbilitiesChars).Key("ExcludeMinnedAbilitiesChars");
    TSR_FIELD(includeMaxedAbilitiesChars).Key("IncludeMaxedAbilitiesChars");
    TSR_FIELD(excludeMaxedAbilitiesChars).Key("ExcludeMaxedAbilitiesChars");
    TSR_FIELD(includeCharsInSameHordeWave).Key("IncludeCharsInSameHordeWave");
    TSR_FIELD(excludeCharsInSameHordeWave).Key("ExcludeCharsInSameHordeWave");
    TSR_FIELD(includeCharsInCurrentHordeWave).Key("IncludeCharsInCurrentHordeWave");
    TSR_FIELD(excludeCharsInCurrentHordeWave).Key("ExcludeCharsInCurrentHordeWave");
    TSR_FIELD(includeAllies).Key("IncludeAllies");
    TSR_FIELD(excludeAllies).Key("ExcludeAllies");
    TSR_FIELD(includeEnemies).Key("IncludeEnemies");
    TSR_FIELD(excludeEnemies).Key("ExcludeEnemies");
    TSR_FIELD(includeDowned).Key("IncludeDowned");
    TSR_FIELD(excludeDowned).Key("ExcludeDowned");
    TSR_FIELD(includeAvABuffedAffiliation).Key("IncludeAvABuffedAffiliation");
    TSR_FIELD(inFront).Key("InFront");
    TSR_FIELD(inBackAndTargetable).Key("InBackAndTargetable");
    TSR_FIELD(currentGuard).Key("CurrentGuard");
    TSR_FIELD(includeStatuses).Key("IncludeStatuses");
    TSR_FIELD(excludeStatuses).Key("ExcludeStatuses");
    TSR_FIELD(categories).Key("Categories");
    TSR_FIELD(visibleCategories).Key("VisibleCategories");
    TSR_FIELD(identifiers).Key("Identifiers");
    TSR_FIELD(recruitmentGroups).Key("RecruitmentGroups");
    TSR_FIELD(playGroups).Key("PlayGroups");
    TSR_FIELD(healthFilterType).Key("HealthFilterType");
    TSR_FIELD(levelFilterType).Key("LevelFilterType");
    TSR_FIELD(damageFilterType).Key("DamageFilterType");
    TSR_FIELD(randomCountValueName).Key("RandomCountValueName");
    TSR_FIELD(randomlySelect).Key("RandomlySelect");
    TSR_FIELD(randomlySelectOneForEvery).Key("RandomlySelectOneForEvery");
    TSR_FIELD(causedByCharsOwnerEffectName).Key("CausedByCharsOwnerEffectName");
    TSR_FIELD(affectedCharsOwnerEffectName).Key("AffectedCharsOwnerEffectName");
    TSR_FIELD(storedVariableName).Key("StoredVariableName");
}

namespace {

using ListExtension::Contains;

// Include means the property is required, exclude that it is forbidden. With includeMinions set, a
// character who is no minion gives property false and is refused. Neither flag lets everyone
// through, and both together let nobody through. Since callers join the answers with `&&`, two
// includes demand both properties; they do not widen the choice.
bool Allows(bool include, bool exclude, bool property) {
    return property ? !exclude : !include;
}

// For a property that is worth asking for only when a flag is set.
bool Allows(bool include, bool exclude, const Character& target, bool (Character::*property)() const) {
    // With neither flag set the plain overload would say true for either value, so leaving out the
    // call does not change the answer.
    return (!include && !exclude) || Allows(include, exclude, (target.*property)());
}

// One effect with the tag that names the character is enough. If no effect carries the tag the
// answer is false, so the condition then refuses everybody. `named` selects which of the effect's
// two lists is read: those who caused it or those it affects.
bool IsNamedByTaggedEffect(HString tag, std::vector<int> (TileCharacterEffect::*named)(GameModeGameBoard*) const,
                           const Character& target, GameModeGameBoard& board) {
    OwnerEffectList effects;
    board.GetCurrentOwnerEffectsByTag(tag.ToString(), effects, nullptr);
    return std::ranges::any_of(effects, [&](const OwnerEffectPtr& effect) {
        return Contains((Deref(effect).*named)(&board), target.GetAbsoluteIndex());
    });
}

}  // namespace

// A null target matches nothing. The groups are joined with `&&`, so the first refusal ends the
// questions.
bool AbilityUtilityCharacterFilter::Matches(Character* owner, Character* target, GameModeGameBoard* board) const {
    // Whether the character has an ability that would act if fired now is asked last: it is the dearest question.
    return target && MatchesPlace(Deref(owner), *target, Deref(board)) && MatchesRelation(*owner, *target, *board) &&
           MatchesState(*target) && MatchesIdentity(*target, *board) &&
           ((!includeRandomFireEligibleChars && !excludeRandomFireEligibleChars) ||
            Allows(includeRandomFireEligibleChars, excludeRandomFireEligibleChars,
                   Ability::AnyWouldActIfFiredAtRandom(*target, board)));
}

bool AbilityUtilityCharacterFilter::MatchesPlace(const Character& owner, const Character& target,
                                                 GameModeGameBoard& board) const {
    // The set is looked up among the owner's variables, not the target's. If the owner has no
    // variables or no set of that name, nobody matches; the condition is not dropped.
    if (!storedVariableName.IsEmpty()) {
        const auto& variables = owner.GetStoredVariables();
        const std::vector<int>* set = variables ? variables->characterSetValues.Find(storedVariableName) : nullptr;
        if (!set || !Contains(*set, target.GetAbsoluteIndex())) {
            return false;
        }
    }
    // Front and guard are judged within the target's own team, so an enemy can be in front too.
    // They compare the index within the team, whereas stored sets and effects use the absolute
    // index.
    const int team = target.GetTeamIndex();
    // Filled in by GetCurrentGuard and read only if that call returns true. The call must stay
    // left of the comparison: otherwise the initial 0 would pass for a guard with index 0.
    int guard = 0;
    return (!inFront || board.GetActiveCharIndex(team) == target.GetCharIndex()) &&
           (!inBackAndTargetable || board.IsFurthestBackTargetableChar(target)) &&
           (!currentGuard || (board.GetCurrentGuard(team, guard) && guard == target.GetCharIndex())) &&
           (causedByCharsOwnerEffectName.IsEmpty() ||
            IsNamedByTaggedEffect(causedByCharsOwnerEffectName, &TileCharacterEffect::GetCausedByChars, target,
                                  board)) &&
           (affectedCharsOwnerEffectName.IsEmpty() ||
            IsNamedByTaggedEffect(affectedCharsOwnerEffectName, &TileCharacterEffect::GetAffectedChars, target, board));
}

bool AbilityUtilityCharacterFilter::MatchesRelation(const Character& owner, const Character& target,
                                                    const GameModeGameBoard& board) const {
    // Self flags do not apply to an owner who is a support, nor supported-character flags to one
    // who is not. Setting such a flag refuses every target, and that holds for the exclude flags
    // as well.
    if (owner.IsSupportCharacter() ? includeSelf || excludeSelf
                                   : includeSupportedCharacter || excludeSupportedCharacter) {
        return false;
    }
    const bool isAlly = target.GetTeamIndex() == owner.GetTeamIndex();
    // The index alone would not do: the target must also be on the owner's team and not be a
    // support itself.
    const bool isSupported =
        isAlly && !target.IsSupportCharacter() && target.GetCharIndex() == owner.GetSupportedCharIndex();
    // Sharing a wave compares wave numbers only, so an enemy in a wave of the same number counts;
    // the current wave is that of the target's team. Enemy means the other of teams 0 and 1: for
    // an owner on team 1 that is 1 - 1 = 0. A target with any other team index would be neither
    // ally nor enemy.
    return Allows(includeSelf, excludeSelf, &target == &owner) &&
           Allows(includeSupportedCharacter, excludeSupportedCharacter, isSupported) &&
           Allows(includeCharsInSameHordeWave, excludeCharsInSameHordeWave,
                  target.GetHordeWave() == owner.GetHordeWave()) &&
           Allows(includeCharsInCurrentHordeWave, excludeCharsInCurrentHordeWave,
                  target.GetHordeWave() == board.GetCurrentHordeWave(target.GetTeamIndex())) &&
           Allows(includeAllies, excludeAllies, isAlly) &&
           Allows(includeEnemies, excludeEnemies, target.GetTeamIndex() == 1 - owner.GetTeamIndex());
}

bool AbilityUtilityCharacterFilter::MatchesState(const Character& target) const {
    // The revive flags are asked only of the downed, so includeCharsAbleToRevive does not refuse
    // those still standing. It also overrides excludeDowned: with both set, a downed character who
    // can revive passes, one who cannot is refused, and a standing one goes on to the checks
    // below.
    if (target.IsDowned()) {
        const bool canRevive = target.CanRevive(false);
        if (!Allows(includeCharsAbleToRevive, excludeCharsAbleToRevive, canRevive) ||
            !Allows(includeCharsNotAbleToRevive, excludeCharsNotAbleToRevive, !canRevive) ||
            (excludeDowned && !includeCharsAbleToRevive)) {
            return false;
        }
    } else if (includeDowned) {
        return false;
    }
    // The two pairs on taking action mirror each other: requiring those who can act has the same
    // effect as excluding those who cannot. An empty includeStatuses sets no condition; otherwise
    // the character's status must be in it.
    return Allows(includeCharsAbleToTakeAction, excludeCharsAbleToTakeAction, target.CanTakeAction()) &&
           Allows(includeCharsNotAbleToTakeAction, excludeCharsNotAbleToTakeAction, !target.CanTakeAction()) &&
           Allows(includeInvisibleChars, excludeInvisibleChars, target.IsInvisible()) &&
           Allows(includeMinnedAbilitiesChars, excludeMinnedAbilitiesChars, target, &Character::HasMinnedAbilities) &&
           Allows(includeMaxedAbilitiesChars, excludeMaxedAbilitiesChars, target, &Character::HasMaxedAbilities) &&
           IsEmptyOrHolds(includeStatuses, target.GetStatus()) && !Contains(excludeStatuses, target.GetStatus());
}

bool AbilityUtilityCharacterFilter::MatchesIdentity(const Character& target, const GameModeGameBoard& board) const {
    // When the board names no buffed affiliation the condition is waived, so the flag alone does
    // not empty the result.
    if (includeAvABuffedAffiliation) {
        if (const std::string affiliation = board.GetAvABuffedAffiliation();
            !affiliation.empty() && !target.IsInCategory(affiliation)) {
            return false;
        }
    }
    // An empty list sets no condition. Within one list a single hit is enough, but every list that
    // is filled must be satisfied: two identifiers and one play group ask for either identifier
    // and also for that group.
    const CharacterBaseData& definition = *target.GetCharacterBaseData();
    return Allows(includeMinions, excludeMinions, target.IsMinion()) &&
           Allows(includeTeamUps, excludeTeamUps, target.IsTeamUpCharacter()) &&
           (categories.empty() || definition.IsInAtLeastOneCategory(categories)) &&
           IsEmptyOrAny(visibleCategories,
                        [&](HString category) { return definition.IsInVisibleCategory(category); }) &&
           IsEmptyOrHolds(identifiers, definition.identifier) &&
           IsEmptyOrHolds(recruitmentGroups, definition.GetCharacterRecruitmentGroupHString()) &&
           IsEmptyOrAny(playGroups, [&](HString group) { return Contains(definition.characterPlayGroups, group); });
}

void AbilityUtilityCharacterFilter::Matches(Character* owner, const std::vector<Character*>& targets,
                                            GameModeGameBoard* board, std::vector<Character*>& matching,
                                            Ability* ability) const {
    // Works on a copy and writes `matching` only at the end, because FindAll passes the same
    // vector as `targets` and `matching`.
    std::vector<Character*> candidates = targets;
    std::erase_if(candidates, [&](Character* target) { return !Matches(owner, target, board); });
    if (randomlySelect) {
        // The one-for-every rule takes precedence over the named value. The count stays 0 if there
        // is neither a rule nor an ability to ask, and also if the ability has no value of that
        // name.
        int count = 0;
        if (randomlySelectOneForEvery) {
            count = randomlySelectOneForEvery->GetCount(ability, owner, board,
                                                        std::make_shared<GameBoardEventAbilityTriggered>());
        } else if (ability) {
            count = ability->IntValue(board, randomCountValueName).value_or(0);
        }
        // The draw comes before the ranking, so KeepBest sees only those drawn. If two of the
        // healths 10, 20 and 30 are drawn and they are 20 and 30, the lowest kept is 20. Swapping
        // the steps would change who is chosen.
        candidates = DrawDistinct(std::move(candidates), count, std::numeric_limits<int>::max());
    }
    KeepBest(candidates, Deref(board));
    matching = std::move(candidates);
}

std::vector<Character*> AbilityUtilityCharacterFilter::FindAll(Character* owner, GameModeGameBoard* board,
                                                               Ability* ability) const {
    std::vector<Character*> characters;
    Deref(board).ListAllCharacters(characters);
    Matches(owner, characters, board, characters, ability);
    return characters;
}

void AbilityUtilityCharacterFilter::KeepBest(std::vector<Character*>& candidates,
                                             const GameModeGameBoard& board) const {
    using enum VectorSelectionType;
    // Ranks by position: `best` receives indices into `values`, which has the same order as
    // `candidates`, so the old list must be kept until those are looked up. Ties are settled
    // deterministically, in favour of the earlier candidate. An empty list stays empty.
    const auto keep = [&](VectorSelectionType selection, auto valueOf) {
        std::vector<float> values;
        for (const Character* candidate : candidates) {
            values.push_back(static_cast<float>(std::invoke(valueOf, *candidate)));
        }
        std::vector<int> best;
        FindValueRandomTiebreakerFloat(values, selection, best, true);
        const std::vector<Character*> all = std::exchange(candidates, {});
        for (const int index : best) {
            candidates.push_back(all[index]);
        }
    };
    // At most one ranking is applied. A health ranking returns at once, and level is looked at
    // before damage.
    switch (healthFilterType) {
        case HealthFilterType::LowestHealthAbsolute: return keep(Lowest, &Character::GetTempTotalHealth);
        case HealthFilterType::LowestHealthPercent: return keep(Lowest, &Character::GetCurrentHealthPercent);
        case HealthFilterType::HighestHealthAbsolute: return keep(Highest, &Character::GetTempTotalHealth);
        case HealthFilterType::HighestHealthPercent: return keep(Highest, &Character::GetCurrentHealthPercent);
        case HealthFilterType::None: break;
    }
    if (levelFilterType != LevelFilterType::None) {
        keep(levelFilterType == LevelFilterType::HighestLevel ? Highest : Lowest, [&](const Character& character) {
            return character.GetProgressData()->GetCurrentEffectiveLevelModifiedForMission(board.GetMissionIdentifier(),
                                                                                           character.GetTeamIndex());
        });
    } else if (damageFilterType != DamageFilterType::None) {
        // If nobody has done damage, nobody is kept, not even for the lowest. Once someone has,
        // those at 0 do count: damages 0, 5 and 5 give the first for the lowest and both others
        // for the highest. Unlike health and level, this ranking keeps all who are tied.
        if (std::ranges::none_of(candidates,
                                 [](const Character* c) { return c->GetBattleDamageDoneToEnemyTeam() > 0; })) {
            candidates.clear();
        }
        keep(damageFilterType == DamageFilterType::HighestDamage ? HighestIncludeTies : LowestIncludeTies,
             &Character::GetBattleDamageDoneToEnemyTeam);
    }
}

// Returns false, with `best` cleared, only when there are no values. For 3, 1, 1 the ties for the
// lowest are indices 1 and 2: LowestIncludeTies keeps both, while Lowest keeps index 1 if
// deterministic and otherwise draws one of the two.
bool AbilityUtilityCharacterFilter::FindValueRandomTiebreakerFloat(const std::vector<float>& values,
                                                                   VectorSelectionType selection,
                                                                   std::vector<int>& best, bool deterministic) {
    using enum VectorSelectionType;
    best.clear();
    if (values.empty()) {
        return false;
    }
    const float bestValue =
        selection == Lowest || selection == LowestIncludeTies ? std::ranges::min(values) : std::ranges::max(values);
    for (int index = 0; index < Count(values); ++index) {
        // Exact comparison is sound here, as bestValue is a copy of one of these values.
        if (values[index] == bestValue) {
            best.push_back(index);
        }
    }
    // The deterministic path makes no draw from Random::Rules.
    if (selection == Lowest || selection == Highest) {
        best = {At(best, deterministic ? 0 : Random::Rules().Range(0, Count(best)))};
    }
    return true;
}

bool AbilityUtilityCharacterFilter::FindValueRandomTiebreakerInt(const std::vector<int>& values,
                                                                 VectorSelectionType selection, std::vector<int>& best,
                                                                 bool deterministic) {
    // Converts to float for the comparison. Whole numbers up to 16777216 convert exactly; above
    // that, neighbouring values can become equal and count as tied.
    return FindValueRandomTiebreakerFloat({values.begin(), values.end()}, selection, best, deterministic);
}

bool AbilityUtilityCharacterFilter::IsValid() const {
    // Setting both flags of a pair such as includeAllies and excludeAllies makes Allows refuse
    // every target, so the filter could find nobody.
    const bool contradicts = (includeAllies && excludeAllies) || (includeEnemies && excludeEnemies) ||
                             (includeDowned && excludeDowned) ||
                             (includeCharsAbleToTakeAction && excludeCharsAbleToTakeAction) ||
                             (includeCharsNotAbleToTakeAction && excludeCharsNotAbleToTakeAction) ||
                             (includeCharsAbleToRevive && excludeCharsAbleToRevive) ||
                             (includeCharsNotAbleToRevive && excludeCharsNotAbleToRevive) ||
                             (includeInvisibleChars && excludeInvisibleChars) ||
                             (includeRandomFireEligibleChars && excludeRandomFireEligibleChars) ||
                             (includeMaxedAbilitiesChars && excludeMaxedAbilitiesChars);
    // Adds up three yes-or-no answers. More than one ranking is rejected because KeepBest would
    // apply the first it reaches and ignore the rest.
    const int rankings = (healthFilterType != HealthFilterType::None) + (levelFilterType != LevelFilterType::None) +
                         (damageFilterType != DamageFilterType::None);
    return !contradicts && rankings <= 1;
}

}  // namespace tsr
