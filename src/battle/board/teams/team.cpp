/*
 * Keeps one side's charge pools, characters and boosts. Charge is stored among the UI values, and
 * SetTeamActionPointsForColor clamps it, writes it and then reports the change, either at once or
 * through a queue that FlushCacheUINotifications empties. The character list answers questions
 * about strength, targets and free slots, and receives board events in list order. The AI methods
 * pass the work on to the board.
 */
#include "battle/board/teams/team.h"

#include <algorithm>

#include "battle/abilities/ability.h"
#include "battle/board/events/game_board_event.h"
#include "battle/board/grid/match_records.h"
#include "battle/characters/character.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/boosts/game_boost.h"
#include "content/boosts/game_boost_manager.h"
#include "content/records/script_events.h"
#include "core/collections/lists.h"
#include "core/events/event_dispatcher.h"
#include "engine/base/sort.h"
#include "services/analytics/analytics.h"

namespace tsr {

namespace {

// Raised for every change of the player's charge.
const EventDispatcher::EventId kAPChanged{ScriptEventComparatorConstants::kOnAPChangedScriptEvent};

constexpr int kCharacterSlots = 3;

// Counts an ability whether or not it is available, unlike the minion colours in the colour
// ranking.
bool HasAbilityOfColor(const Character& character, ColorType color) {
    for (int slot = 0; slot < character.GetNumAbilities(); ++slot) {
        if (character.GetAbilityColor(slot) == color) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The mark matters as much as the value: IsActionPointPoolSettled tells a pool that was set to 0
// from one never set.
void Team::Write(UITeamValueType type, int value) {
    uiTeamValues[static_cast<int>(type)] = value;
    written.Add(type);
}

int Team::GetUIValue(UITeamValueType type) const {
    return static_cast<int>(type) < written.Count() ? Read(type) : 0;
}

int Team::GetTeamActionPointsForColor(ColorType color) const {
    return HasPool(color) ? Read(GetUITeamValueTypeForTeamActionPointsForColor(color)) : 0;
}

void Team::SetTeamActionPointsForColor(ColorType color, int charge, bool fromMatch, bool showChange) {
    if (!HasPool(color)) {
        return;
    }
    const UITeamValueType slot = GetUITeamValueTypeForTeamActionPointsForColor(color);
    const int before = Read(slot);
    Analytics::OnTeamAPCharge(team, color, charge - before);
    // Comes before the early return so that an unchanged value still marks the slot. Setting an
    // untouched pool to 0 makes it settled without notifying anyone.
    Write(slot, Clamp(charge, 0, GetAPCapForColor(color)));
    // Compares the requested charge, not the stored one. With a full pool capped at 10, a request
    // for 12 stores 10 and still notifies.
    if (charge == before) {
        return;
    }
    ConditionallyCallNotifyUITeamValueChanged(slot, fromMatch, showChange);
    if (team == 0) {
        EventDispatcher::Invoke(kAPChanged);
    }
}

// A colour without a pool has nothing to settle. Otherwise the pool must have been written and lie
// within its cap: 9 points under a cap that is now 8 are not settled.
bool Team::IsActionPointPoolSettled(ColorType color) const {
    if (!HasPool(color)) {
        return true;
    }
    const UITeamValueType slot = GetUITeamValueTypeForTeamActionPointsForColor(color);
    const int points = Read(slot);
    return written.Contains(slot) && points == Clamp(points, 0, GetAPCapForColor(color));
}

// The part of a change that would take effect: with 8 points and a cap of 10, +5 gives 2; with 3
// points, -5 gives -3.
int Team::GetClampedAPChangeForColor(int change, ColorType color) const {
    const int points = GetTeamActionPointsForColor(color);
    return Clamp(points + change, 0, GetAPCapForColor(color)) - points;
}

// While caching, each value type is queued once, however often it changes, and both flags are
// dropped.
void Team::ConditionallyCallNotifyUITeamValueChanged(UITeamValueType type, bool fromMatch, bool showChange) {
    if (cacheUINotifications) {
        ListExtension::AddIfUnique(cachedUINotifications, type);
    } else if (notifyTeamEvent) {
        notifyTeamEvent->NotifyUITeamValueChanged(type, fromMatch, showChange);
    }
}

void Team::FlushCacheUINotifications(bool showChange) {
    // The size and the listener are read again on every pass, as a notification may alter either.
    // Queued changes are reported as not coming from a match.
    for (int n = 0; notifyTeamEvent && n < Count(cachedUINotifications); ++n) {
        notifyTeamEvent->NotifyUITeamValueChanged(cachedUINotifications[n], false, showChange);
    }
    // The queue is emptied even without a listener, so old changes never reach one attached later.
    cachedUINotifications.clear();
}

// Each call assigns a new ID, so adding a character again changes the one it had. The list holds
// plain pointers.
void Team::AddCharacter(Character* character) {
    Deref(character).SetUniqueID(Character::GenerateUniqueID());
    characters.push_back(character);
}

void Team::SortCharacters() {
    StableSortWith(characters, CharacterIndicesComparator::Compare);
}

// Appends to `list` without clearing it first, as does GetTeamUpCharacters.
void Team::GetRegularCharacters(std::vector<Character*>& list) const {
    std::ranges::copy_if(characters, std::back_inserter(list), &Character::IsRegularCharacter);
}

void Team::GetTeamUpCharacters(std::vector<Character*>& list) const {
    std::ranges::copy_if(characters, std::back_inserter(list), &Character::IsTeamUpCharacter);
}

int Team::GetDownedCharacterCount() const {
    return static_cast<int>(std::ranges::count_if(characters, [](const Character* character) {
        return character->IsRegularCharacter() && character->IsDowned();
    }));
}

// Downed regular characters still occupy their slots. Two regular characters leave 1 free, and
// four give 0 instead of -1.
int Team::GetNumEmptyCharacterSlots() const {
    return std::max(
        0, kCharacterSlots - static_cast<int>(std::ranges::count_if(characters, &Character::IsRegularCharacter)));
}

bool Team::AnyCharCanSwapTiles() const {
    return std::ranges::any_of(characters, [](const Character* character) { return character->CanSwapTiles(); });
}

bool Team::AnyCharCanTakeAction() const {
    return std::ranges::any_of(characters, [](const Character* character) { return character->CanTakeAction(); });
}

bool Team::AnyCharCanBeSelectedAsTarget() const {
    return std::ranges::any_of(characters,
                               [](const Character* character) { return character->CanBeSelectedAsTarget(); });
}

// Returns -1 when no standing character qualifies, which keeps that apart from a strength of 0. A
// minion qualifies only for colours it has an ability in.
float Team::GetTeamStrengthForColor(ColorType color) const {
    float strongest = -1;
    for (const Character* character : characters) {
        if (character->IsRegularCharacter() && !character->IsDowned() &&
            (!character->IsMinion() || HasAbilityOfColor(*character, color))) {
            strongest = std::max(strongest, static_cast<float>(character->GetModifiedColorStrength(color)));
        }
    }
    return strongest;
}

bool Team::ActivateEventAbilities(GameModeGameBoard* board, const GameBoardEventPtr& event, bool skipBoardResolve) {
    // Happens even if no character listens for the event.
    Deref(board).ClearPreppedGuardingCharacter();
    bool anyFired = false;
    // An ability may change the team.
    for (int n = 0; n < Count(characters); ++n) {
        if (characters[n]->HasEventComparators(Deref(event).type)) {
            // The call sits on the right of |=, so it runs for every listening character, even
            // after one has fired.
            anyFired |= characters[n]->ActivateEventAbilities(board, event, skipBoardResolve);
        }
    }
    return anyFired;
}

bool Team::HasListenerFor(GameBoardEventType type) const {
    return std::ranges::any_of(characters,
                               [type](const Character* character) { return character->HasEventComparators(type); });
}

// Stops at the first character that would react, and leaves the guarding character prepped.
bool Team::WouldActivateEventAbilities(GameModeGameBoard* board, const GameBoardEventPtr& event) const {
    return std::ranges::any_of(
        characters, [&](Character* character) { return character->WouldActivateEventAbilities(board, event); });
}

// An unknown identifier is ignored. Equipping the same boost twice adds a second entry, and both
// count.
void Team::EquipBoost(HString identifier, int stackSize) {
    if (const GameBoost* boost = GameBoostManager::GetBoost(identifier)) {
        activeBoosts.push_back({boost, stackSize});
    }
}

// Stacks add up and do not compound: 0.1 with 3 stacks and 0.2 with 1 give 0.5.
float Team::GetBoostCritDamageModifier() const {
    float sum = 0;
    for (const auto& [boost, stackSize] : activeBoosts) {
        sum += boost->GetCritModifier() * static_cast<float>(stackSize);
    }
    return sum;
}

// This team decides only whether a swap happens; the side that swaps is that of the board's active
// character. DoAIAbilities picks its side the same way but has no such condition.
void Team::DoAISwap(GameModeGameBoard* board) const {
    if (CanAISwapTiles()) {
        const int activeTeam = Deref(Deref(board).GetActiveCharacter()).GetTeamIndex();
        board->DoAutomaticTileSwap(activeTeam, TileMatchSettings());
    }
}

bool Team::DoAIAbilities(GameModeGameBoard* board) const {
    const int activeTeam = Deref(Deref(board).GetActiveCharacter()).GetTeamIndex();
    return board->DoAutomaticAbilityFiring(activeTeam);
}

}  // namespace tsr
