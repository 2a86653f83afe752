/*
 * Gathers the changes wanted for one tile as plain values, each group with a flag saying that it
 * was set. The flags let a reader tell a deliberate zero, empty set or empty list from a field
 * nobody touched. Setters only record and do not check each other, so a later call overwrites what
 * it shares with an earlier one. The location must be in place before owner effects or a board
 * effect are created, since both take it at that moment.
 */
#include "battle/board/grid/game_board_tile_modification.h"

#include "battle/board/events/game_board_effect.h"
#include "battle/board/owner_effects/tile_character_effect.h"
#include "engine/base/block_pool.h"
#include "engine/base/checked.h"

namespace tsr {

void GameBoardTileModification::SetConvertToTypes(const TileTypeStruct& types) {
    convertTypes = true;
    convertToTypes = types;
}

// One flag covers all four values, so they are given together and none can be assigned alone.
void GameBoardTileModification::SetAssignOwner(int team, bool isTeamUp, bool isHazard, int absoluteIndex) {
    assignOwner = true;
    assignToTeam = team;
    assignToOwnerIsTeamUp = isTeamUp;
    assignToOwnerIsHazard = isHazard;
    assignOwnerAbsoluteIndex = absoluteIndex;
}

// Fills the outputs whether or not an owner was assigned; the assignOwner flag tells whether they
// mean anything.
void GameBoardTileModification::GetAssignOwner(int& team, bool& isTeamUp, bool& isHazard, int& absoluteIndex) const {
    team = assignToTeam;
    isTeamUp = assignToOwnerIsTeamUp;
    isHazard = assignToOwnerIsHazard;
    absoluteIndex = assignOwnerAbsoluteIndex;
}

// Kept apart from SetAssignOwner: the real owner's fields are left as they are.
void GameBoardTileModification::SetAssignDisplayAsOwner(int team) {
    assignDisplayAsOwner = true;
    assignToDisplayAsTeam = team;
}

void GameBoardTileModification::SetAssignTarget(int team, bool isTeamUp, int absoluteIndex) {
    assignTarget = true;
    assignToTargetTeam = team;
    assignToTargetIsTeamUp = isTeamUp;
    assignTargetAbsoluteIndex = absoluteIndex;
}

void GameBoardTileModification::GetAssignTarget(int& team, bool& isTeamUp, int& absoluteIndex) const {
    team = assignToTargetTeam;
    isTeamUp = assignToTargetIsTeamUp;
    absoluteIndex = assignTargetAbsoluteIndex;
}

void GameBoardTileModification::SetRelatedAbilityInfo(ColorType color, int slot, bool isTeamUp) {
    setAbilityInfo = true;
    abilityColor = color;
    abilitySlot = slot;
    abilityTeamUp = isTeamUp;
}

// Raises every flag below even for an empty set or delegate, so a counter without a tick records
// that absence as a value.
void GameBoardTileModification::SetNewCounter(int turns, const AbilityEffectSet& counterSet,
                                              const AbilityEffectSet& tickSet, const AbilityEffectSet& destroyedSet,
                                              const AbilityEffectSet& allyDestroyedSet,
                                              const AbilityEffectSet& enemyDestroyedSet,
                                              const AbilityEffectSet& frozenSet, const AbilityEffectSet& unfrozenSet,
                                              CounterDelegateType onEnd, CounterDelegateType onTick,
                                              FrozenDelegateType onFrozenChanged) {
    SetCounterTurns(turns);
    setCounterDelegate = setCounterEffectSet = setCounterTickDelegate = setCounterTickEffectSet = true;
    counterDelegate = std::move(onEnd);
    counterEffectSet = counterSet;
    counterTickDelegate = std::move(onTick);
    counterTickEffectSet = tickSet;

    // The general destroyed set and its flag are shared with SetNewTrap; if both are called on one
    // modification, the later set stays.
    setTileDestroyedEffectSet = setAllyTileDestroyedEffectSet = setEnemyTileDestroyedEffectSet = true;
    tileDestroyedEffectSet = destroyedSet;
    allyTileDestroyedEffectSet = allyDestroyedSet;
    enemyTileDestroyedEffectSet = enemyDestroyedSet;

    setFrozenDelegate = setTileFrozenEffectSet = setTileUnfrozenEffectSet = true;
    frozenDelegate = std::move(onFrozenChanged);
    tileFrozenEffectSet = frozenSet;
    tileUnfrozenEffectSet = unfrozenSet;
}

// Unlike a counter, a trap leaves the ally and enemy destroyed sets untouched.
void GameBoardTileModification::SetNewTrap(const AbilityEffectSet& allySet, const AbilityEffectSet& enemySet,
                                           const AbilityEffectSet& destroyedSet, TrapDelegateType onSprung) {
    setTrapDelegate = setAllyTrapEffectSet = setEnemyTrapEffectSet = setTileDestroyedEffectSet = true;
    trapDelegate = std::move(onSprung);
    allyTrapEffectSet = allySet;
    enemyTrapEffectSet = enemySet;
    tileDestroyedEffectSet = destroyedSet;
}

void GameBoardTileModification::SetNewTarget(TileLocation target, bool rowOnly, bool colOnly,
                                             const AbilityEffectSet& reachedSet, TargetDelegateType onReached) {
    setTargetDelegate = setTargetReachedEffectSet = true;
    targetDelegate = std::move(onReached);
    targetReachedEffectSet = reachedSet;
    // The location and the row and column choices have no flag of their own; they belong to the
    // target flags raised above.
    targetLocation = target;
    targetUseRowOnly = rowOnly;
    targetUseColOnly = colOnly;
}

void GameBoardTileModification::SetCounterTurns(int turns) {
    setCounterTurns = true;
    counterTurns = turns;
}

// Stored beside an absolute count, not folded into it: setting 3 turns and then a delta of -1
// leaves both 3 and -1 recorded.
void GameBoardTileModification::SetCounterTurnsDelta(int delta) {
    setCounterTurnsDelta = true;
    counterTurnsDelta = delta;
}

void GameBoardTileModification::SetCounterTurnsVisible(bool visible) {
    setCounterVisibility = true;
    counterVisible = visible;
}

void GameBoardTileModification::SetCounterText(std::string text) {
    setCounterText = true;
    // Visibility has to be set before the text. While the counter is hidden the text is dropped
    // and an empty one recorded, and showing the counter later does not bring it back.
    counterText = counterVisible ? std::move(text) : std::string();
}

void GameBoardTileModification::SetKeepAlive(bool value) {
    // Shared with SetKeepAdvancing, so setting either one also marks the other's present value as
    // part of the override.
    setBehaviorOverride = true;
    keepAlive = value;
}

void GameBoardTileModification::SetKeepAdvancing(bool value) {
    setBehaviorOverride = true;
    keepAdvancing = value;
}

void GameBoardTileModification::SetSubtypeValue(int value) {
    setSubtypeValue = true;
    subtypeValue = value;
}

void GameBoardTileModification::SetMinionBaseStrengthValue(int value) {
    setMinionBaseStrengthValue = true;
    minionBaseStrengthValue = value;
}

void GameBoardTileModification::SetMinionStrengthValue(int value) {
    setMinionStrengthValue = true;
    minionStrengthValue = value;
    // The strength doubles as the subtype value: a strength of 5 sets both to 5. A SetSubtypeValue
    // call made afterwards changes only the subtype value, so the two can then differ.
    SetSubtypeValue(value);
}

void GameBoardTileModification::SetMinionPercentStrengthDamageValue(float value) {
    setMinionPercentStrengthDamageValue = true;
    minionPercentStrengthDamageValue = value;
}

void GameBoardTileModification::SetMinionDecayValue(int value) {
    setMinionDecayValue = true;
    minionDecayValue = value;
}

// Raises the flag over an empty list, which sets a request for no effects apart from no request at
// all.
void GameBoardTileModification::ClearOwnerEffects() {
    setOwnerEffect = true;
    ownerEffects.clear();
}

void GameBoardTileModification::CreateOwnerEffects(OwnerEffectDefinitions definitions, GameModeGameBoard* board,
                                                   Ability* ability) {
    // Starting from an empty list makes a second call replace the first one's effects instead of
    // adding to them. Empty definitions leave the same state as ClearOwnerEffects.
    ClearOwnerEffects();
    for (const auto& definition : definitions) {
        ownerEffects.push_back(std::make_shared<TileCharacterEffect>(board, ability, definition.get(), loc));
    }
}

void GameBoardTileModification::SetLocOverrideAbilNameAndDescription(ColorType color, std::string name,
                                                                     std::string description, bool ignoreFrozen) {
    setLocOverrideAbilColor = setLocOverrideAbilName = setLocOverrideAbilDesc = true;
    TileTextOverrides& edited = texts.Edit();
    edited.locOverrideAbilColor = color;
    edited.locOverrideAbilName = std::move(name);
    edited.locOverrideAbilDesc = std::move(description);
    // Has no flag of its own and travels with the three raised above.
    edited.locOverrideAbilIgnoreFrozen = ignoreFrozen;
}

void GameBoardTileModification::SetLocOverrideTileNameAndDescription(std::string name, std::string description) {
    setLocOverrideTileName = setLocOverrideTileDesc = true;
    TileTextOverrides& edited = texts.Edit();
    edited.locOverrideTileName = std::move(name);
    edited.locOverrideTileDesc = std::move(description);
}

void GameBoardTileModification::SetLocOverrideTilePreamble(std::string friendly, std::string enemy) {
    // One flag stands for both preambles, so an empty string for one side is recorded along with
    // the other.
    setLocOverrideTilePreamble = true;
    TileTextOverrides& edited = texts.Edit();
    edited.locOverrideTileFriendlyPreamble = std::move(friendly);
    edited.locOverrideTileEnemyPreamble = std::move(enemy);
}

void GameBoardTileModification::AddMessage(int number, std::string text) {
    // The first message has its own field, so the vector is used only from the second on. Of three
    // messages, the last two are at indices 0 and 1 of furtherMessages.
    if (numMessages++ == 0) {
        firstMessage = {number, std::move(text)};
    } else {
        furtherMessages.push_back({number, std::move(text)});
    }
}

std::string GameBoardTileModification::GetNthMessageText(int n) const {
    // Message 2 is read from index 1 of furtherMessages. A number with no message gives an empty
    // string, as does 0 while none was added.
    return n == 0 && numMessages > 0              ? firstMessage.text
           : IsValidIndex(furtherMessages, n - 1) ? furtherMessages[n - 1].text
                                                  : std::string();
}

int GameBoardTileModification::GetNthMessageNumber(int n) const {
    // Follows the same mapping as GetNthMessageText, with -1 for a message that does not exist;
    // the two must change together.
    return n == 0 && numMessages > 0              ? firstMessage.number
           : IsValidIndex(furtherMessages, n - 1) ? furtherMessages[n - 1].number
                                                  : -1;
}

// Each call replaces the effect held before. The result refers to the member itself, so a caller
// that wants to keep this effect past another call must copy the pointer.
const GameBoardEffectPtr& GameBoardTileModification::CreateEffect() {
    effect = MakePooled<GameBoardEffect>();
    effect->SetLoc(loc);
    return effect;
}

}  // namespace tsr
