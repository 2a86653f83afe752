/*
 * Keeps the tallies of the current battle and session and the hashes of the tally keys. Init on
 * either record clears it first and then fills in the new identity, which begins with the
 * analytics user id.
 */
#include "services/analytics/battle_records.h"

#include "core/ids/hash_code.h"
#include "engine/scene/clock.h"
#include "services/analytics/analytics.h"

namespace tsr {
namespace {

// Folds one component into a key's hash; wraps around in 64 bits.
int64_t IncrementalHash(int64_t h, int value) {
    // The shift left and the sums are unsigned, so overflow wraps instead of being undefined. From
    // h = 0 and value 1 the result is 0 ^ (0 + 1 + 0 + 2654435769) = 2654435770.
    const uint64_t u = static_cast<uint64_t>(h);
    const uint64_t v = static_cast<uint64_t>(static_cast<int64_t>(value));
    return static_cast<int64_t>(u ^ ((u << 6) + v + static_cast<uint64_t>(h >> 2) + 2654435769u));
}

}  // namespace

// The defaulted equality compares the hash too, so call this after the last change to a field, or
// keys with equal fields will differ.
void OnActivateAbility::RecomputeHash() {
    int64_t h = 0;
    h = IncrementalHash(h, teamIndex);
    h = IncrementalHash(h, HashOf(characterID));
    h = IncrementalHash(h, HashOf(abilityID));
    hash = IncrementalHash(h, teamUp ? 1 : 0);
}

void OnMatchEntry::RecomputeHash() {
    int64_t h = 0;
    h = IncrementalHash(h, teamIndex);
    h = IncrementalHash(h, static_cast<int>(color));
    hash = IncrementalHash(h, HashOf(characterID));
}

void CascadeTeamStats::Clear() {
    currentNumTurns = 0;
    averageCascadesPerTurn = 0;
    highestCascade = 0;
    settleCascadesPrevented = 0;
}

void BattleInfo::Init(const BattleStartState& start) {
    Clear();
    startState = start;
    battleId = Clock::UtcNow().ToUnixSeconds();
    battleGUID = Analytics::GetUserID() + startState.battleID;
}

void BattleInfo::Clear() {
    onActivateAbilityRecord.Clear();
    onMatchRecord.Clear();
    // Each battle reports only its own AP.
    apRecord = {};
    battleId = -1;
    battleGUID.clear();
    startState = {};
    for (CascadeTeamStats& team : cascadeStats) {
        team.Clear();
    }
}

void SessionInfo::Clear() {
    sessionStart = Clock::UtcNow();
    PVPBattlesWon = 0;
    PVPBattlesLost = 0;
    PVEBattlesWon = 0;
    PVEBattlesLost = 0;
    sessionGUID.clear();
}

void SessionInfo::Init() {
    Clear();
    sessionStart = Clock::UtcNow();
    // An empty user id leaves IsValid false.
    sessionGUID = Analytics::GetUserID();
}

}  // namespace tsr
