#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/abilities/ability_effect_set.h"
#include "battle/board/events/game_board_event_type.h"
#include "battle/board/fwd.h"
#include "battle/board/health/health_change_types.h"
#include "content/records/color_type.h"
#include "content/records/tile_location.h"
#include "heroes/status_type.h"

namespace tsr {

// The facts of an event that are plain values: a record that is made again takes them all anew in one step. Lists go
// in GameBoardEventParameters.
struct GameBoardEventValues {
    // The character that the event is about.
    int team = 0;
    int character = 0;
    int charAbsoluteIndex = -1;
    int activeCharBeforeAbilityTrigger = -1;
    bool isTeamUp = false;
    bool isHazard = false;

    // The character that caused it.
    int attackingTeam = 0;
    int attackingChar = 0;
    int matchTargetCharAbsoluteIndex = 0;
    bool attackingIsTeamUp = false;
    bool attackingIsHazard = false;

    bool isTargeted = false;
    bool isAOE = false;
    int healAmount = 0;
    int damageAmount = 0;
    int damageAmountNoMaxClamp = 0;
    int pendingHealAmount = 0;
    int preOwnerEffectsPendingDamageAmount = 0;
    int pendingDamageAmount = 0;
    int targetHealth = 0;
    float percentOfMaxHealth = 0;  // 0.5 for half.
    HealthChangeContexts healthChangeContexts;

    ColorType color = ColorType::None;  // Of the match or the ability.
    AbilityEffectSet effectSet;
    bool enemyAbilityFire = false;  // As seen by the team that the event is offered to.
    int matchSize = 0;
    StatusType previousStatus = StatusType::None;
    StatusType newStatus = StatusType::None;
    bool blocksTileModifyUI = false;
};

// The facts of an event. An event shares them with its delayed twin.
struct GameBoardEventParameters : GameBoardEventValues {
    // The record of the events that have no facts. Never write to it.
    static const GameBoardEventParametersPtr& Empty();
    // A new record. A battle makes them by the thousand, each with a few tiles: one that is let go waits for the next
    // with its lists emptied, keeping their room.
    static GameBoardEventParametersPtr Make();

    GameBoardTileList tileCopies;
    std::vector<TileLocation> tileLocs;
    GameBoardTileList tileCopiesPostConvert;
    std::vector<bool> fullyDestroyed;
};

// Something that happened in a battle, as the abilities are told of it. The subclasses are in game_board_events.h.
class GameBoardEvent : public std::enable_shared_from_this<GameBoardEvent> {
public:
    explicit GameBoardEvent(GameBoardEventType type) : type(type) {}
    virtual ~GameBoardEvent() = default;

    // An event of the type's class; null for a value that is no event type. A team or character of -1 means all.
    static GameBoardEventPtr MakeEvent(GameBoardEventType type);
    static GameBoardEventPtr MakeEvent(GameBoardEventType type, GameBoardEventParametersPtr parameters,
                                       int nActivateForTeam = -1, int nActivateForChar = -1,
                                       bool bSkipBoardResolve = false);

    static std::int64_t GenerateUniqueID() { return ++eventUniqueIDCounter; }
    static void ResetUniqueIDs() { eventUniqueIDCounter = 0; }

    // Never null: an event without a record gets a new one.
    const GameBoardEventParametersPtr& GetParams() const;
    void SetParams(GameBoardEventParametersPtr value) { parameters = std::move(value); }

    std::int64_t GetUniqueID() const { return uniqueID; }
    void SetUniqueID(std::int64_t id) { uniqueID = id; }
    GameBoardEventType GetEventType() const { return type; }
    void SetType(GameBoardEventType value) { type = value; }
    int GetNumMatches() const { return numMatches; }
    void SetNumMatches(int value) { numMatches = value; }
    bool IsDelayed() const { return isDelayed; }
    void SetIsDelayed(bool value) { isDelayed = value; }
    int ActivateForTeam() const { return activateForTeam; }
    void SetActivateForTeam(int value) { activateForTeam = value; }
    int ActivateForChar() const { return activateForChar; }
    void SetActivateForChar(int value) { activateForChar = value; }
    bool ShouldSkipBoardResolve() const { return skipBoardResolve; }
    void SetSkipBoardResolve(bool value) { skipBoardResolve = value; }
    bool TryTagInNextEnemy() const { return tryTagInNextEnemy; }
    void SetTryTagInNextEnemy(bool value) { tryTagInNextEnemy = value; }

    std::int64_t uniqueID = GenerateUniqueID();
    GameBoardEventType type;
    int numMatches = 0;  // As a comparator counted them.
    int activateForTeam = -1;
    int activateForChar = -1;
    bool isDelayed = false;
    bool skipBoardResolve = false;
    bool tryTagInNextEnemy = false;  // A character downed through this event makes room for the next of its wave.

private:
    static inline std::int64_t eventUniqueIDCounter = 0;

    mutable GameBoardEventParametersPtr parameters;
};

}  // namespace tsr
