/*
 * The classes that events are made of, sorted by how much they carry. Plain events differ only in
 * their type; the others form a small tree, from a character to an attack on it to a change of its
 * health, with separate branches for tiles. Numbers are copied into public fields at construction,
 * while most lists stay in the shared record and are read through GetParams. MakeEvent chooses the
 * class from the type, and a delayed event has the same class as its immediate twin.
 */
#pragma once

#include <vector>

#include "battle/board/events/game_board_event.h"

namespace tsr {

// An event that carries nothing but its type.
template <GameBoardEventType kType>
class PlainGameBoardEvent : public GameBoardEvent {
public:
    // Being default constructible is what makes the factory build these without facts. A record
    // passed to MakeEvent is still attached and can be read with GetParams.
    PlainGameBoardEvent() : GameBoardEvent(kType) {}
};

using GameBoardEventNull = PlainGameBoardEvent<GameBoardEventType::Null>;
using GameBoardEventNone = PlainGameBoardEvent<GameBoardEventType::None>;
using GameBoardEventTileSwapped = PlainGameBoardEvent<GameBoardEventType::TileSwapped>;
using GameBoardEventTurnStarted = PlainGameBoardEvent<GameBoardEventType::TurnStarted>;
using GameBoardEventTurnAboutToEnd = PlainGameBoardEvent<GameBoardEventType::TurnAboutToEnd>;
using GameBoardEventEnemyTurnStarted = PlainGameBoardEvent<GameBoardEventType::EnemyTurnStarted>;
using GameBoardEventEnemyTurnAboutToEnd = PlainGameBoardEvent<GameBoardEventType::EnemyTurnAboutToEnd>;
using GameBoardEventAllCharactersLoaded = PlainGameBoardEvent<GameBoardEventType::AllCharactersLoaded>;
using GameBoardEventBattleStarted = PlainGameBoardEvent<GameBoardEventType::BattleStarted>;
using GameBoardEventFriendlyWaveStarted = PlainGameBoardEvent<GameBoardEventType::FriendlyWaveStarted>;
using GameBoardEventEnemyWaveStarted = PlainGameBoardEvent<GameBoardEventType::EnemyWaveStarted>;
using GameBoardEventActionAllowed = PlainGameBoardEvent<GameBoardEventType::ActionAllowed>;
using GameBoardEventEnemyActionAllowed = PlainGameBoardEvent<GameBoardEventType::EnemyActionAllowed>;
using GameBoardEventAbilityTriggered = PlainGameBoardEvent<GameBoardEventType::AbilityTriggered>;
using GameBoardEventFollowUp = PlainGameBoardEvent<GameBoardEventType::FollowUp>;
using GameBoardEventHealthChangedOverTime = PlainGameBoardEvent<GameBoardEventType::HealthChangedOverTime>;
using GameBoardEventRandomFire = PlainGameBoardEvent<GameBoardEventType::RandomFire>;
using GameboardEventCheckEndGame = PlainGameBoardEvent<GameBoardEventType::CheckEndGame>;
using GameBoardEventDummy = PlainGameBoardEvent<GameBoardEventType::Dummy>;

// An event about a character. Like all below, it keeps the numbers that its record held when it was made, and reads the
// lists from that record as they are now.
class GameBoardCharacterEvent : public GameBoardEvent {
public:
    int GetTeam() const { return team; }
    int GetChar() const { return character; }
    int GetCharAbsoluteIndex() const { return charAbsoluteIndex; }
    bool IsTeamUp() const { return isTeamUp; }

    // Must stay the first field: its initializer is the one that passes facts through Deref before
    // the others use it. Writing to these fields does not change the record, nor the other way
    // round.
    int team;
    int character;
    // It is -1 when the maker of the record left it unset, while team and character are then 0,
    // which looks the same as a real zero.
    int charAbsoluteIndex;
    bool isTeamUp;

protected:
    // Protected, as this level only serves as a base; the same holds for the other constructors
    // that take a type.
    GameBoardCharacterEvent(GameBoardEventType type, const GameBoardEventParametersPtr& facts);
};

// An event that one character brings upon another.
class GameBoardAttackEvent : public GameBoardCharacterEvent {
public:
    int GetAttackingTeam() const { return attackingTeam; }
    int GetAttackingChar() const { return attackingChar; }
    bool IsAttackingTeamUp() const { return attackingIsTeamUp; }
    bool IsAttackingHazard() const { return attackingIsHazard; }
    // No fact in the record feeds this, so the answer is the same for every attack.
    bool IsAttackingSupport() const { return false; }
    // Unlike the fields below, this is read from the record at the time of the call. The reference
    // points into the record, so it must not outlive it, and SetParams may let that record go.
    const HealthChangeContexts& GetContexts() const { return GetParams()->healthChangeContexts; }

    // The attacker's numbers start at 0 in a blank record, so an attacker that was never filled in
    // reads as team 0, character 0.
    int attackingTeam;
    int attackingChar;
    bool attackingIsTeamUp;
    bool attackingIsHazard;

protected:
    GameBoardAttackEvent(GameBoardEventType type, const GameBoardEventParametersPtr& facts);
};

// Damage or healing, before or after it lands.
class GameBoardHealthEvent : public GameBoardAttackEvent {
public:
    bool GetIsTargeted() const { return isTargeted; }
    bool GetIsAOE() const { return isAOE; }
    float GetPercentOfMaxHealth() const { return percentOfMaxHealth; }
    int GetTargetHealth() const { return targetHealth; }

    bool isTargeted;
    bool isAOE;
    float percentOfMaxHealth;
    // Copied when the event is made; it does not follow the health of the target afterwards.
    int targetHealth;

protected:
    GameBoardHealthEvent(GameBoardEventType type, const GameBoardEventParametersPtr& facts);
};

// A character made a match.
class GameBoardEventMatch : public GameBoardCharacterEvent {
public:
    explicit GameBoardEventMatch(const GameBoardEventParametersPtr& facts);

    ColorType GetColor() const { return color; }
    int GetMatchSize() const { return matchSize; }
    // The list belongs to the record, which the delayed twin may share. Copy it if it has to
    // survive a change of the record or of the event's parameters.
    const GameBoardTileList& GetTileCopies() const { return GetParams()->tileCopies; }
    // Returns the tile locations of the record under another name.
    const std::vector<TileLocation>& GetMatchVector2Ints() const { return GetParams()->tileLocs; }

    // Copied together with matchSize, which is a number of its own in the record and is not worked
    // out from the length of the tile lists.
    ColorType color;
    int matchSize;
};

// A character's ability ran one of its effect sets.
class GameBoardEventAbilityFired : public GameBoardCharacterEvent {
public:
    explicit GameBoardEventAbilityFired(const GameBoardEventParametersPtr& facts);

    ColorType GetColor() const { return color; }
    // Refers to the event's own copy, so it stays valid as long as the event does, whatever
    // happens to the record.
    const AbilityEffectSet& GetEffectSet() const { return effectSet; }
    bool IsEnemyAbilityFire() const { return enemyAbilityFire; }
    // Comes from isHazard, the flag of the character that the event is about, and not from
    // attackingIsHazard.
    bool IsHazard() const { return isHazard; }
    bool IsSupport() const { return false; }

    ColorType color;
    AbilityEffectSet effectSet;
    // Fixed at construction from the record, so the maker has to set it for the team in question
    // before building the event.
    bool enemyAbilityFire;
    bool isHazard;
};

// Damage is on its way.
class GameBoardEventAboutToBeDamaged : public GameBoardHealthEvent {
public:
    explicit GameBoardEventAboutToBeDamaged(const GameBoardEventParametersPtr& facts);

    int GetPendingDamage() const { return pendingDamage; }
    int GetPreOwnerEffectsPendingDamage() const { return preOwnerEffectsPendingDamage; }
    const GameBoardTileList& GetTileCopies() const { return GetParams()->tileCopies; }
    const std::vector<TileLocation>& GetMatchVector2Ints() const { return GetParams()->tileLocs; }

    // The two amounts are separate facts of the record. The class neither derives one from the
    // other nor checks them against each other, so the maker fills both.
    int pendingDamage;
    int preOwnerEffectsPendingDamage;
};

// Damage landed.
class GameBoardEventDamaged : public GameBoardHealthEvent {
public:
    // Reads damageAmount only. The figure without the maximum clamp has no field here and is
    // reached through GetParams.
    explicit GameBoardEventDamaged(const GameBoardEventParametersPtr& facts);

    int GetDamage() const { return damage; }

    // A snapshot: if the record said 10 when the event was made and is set to 25 later, this
    // remains 10.
    int damage;
};

// Healing is on its way.
class GameBoardEventAboutToBeHealed : public GameBoardHealthEvent {
public:
    // Takes pendingHealAmount, while the event for healing that landed takes healAmount. A record
    // with only healAmount set to 30 gives a pending heal of 0 here.
    explicit GameBoardEventAboutToBeHealed(const GameBoardEventParametersPtr& facts);

    int GetPendingHeal() const { return pendingHeal; }

    int pendingHeal;
};

// Healing landed.
class GameBoardEventHealed : public GameBoardHealthEvent {
public:
    explicit GameBoardEventHealed(const GameBoardEventParametersPtr& facts);

    int GetHeal() const { return heal; }

    int heal;
};

// A character's health has run out.
class GameBoardEventAboutToBeDowned : public GameBoardAttackEvent {
public:
    // Adds no fields, so all it knows of the character and the attacker comes from the bases.
    explicit GameBoardEventAboutToBeDowned(const GameBoardEventParametersPtr& facts)
        : GameBoardAttackEvent(GameBoardEventType::AboutToBeDowned, facts) {}
};

// A character went down.
class GameBoardEventDowned : public GameBoardAttackEvent {
public:
    // Has the same shape as the event before it; the separate class and type are what tell the two
    // moments apart.
    explicit GameBoardEventDowned(const GameBoardEventParametersPtr& facts)
        : GameBoardAttackEvent(GameBoardEventType::Downed, facts) {}
};

// A character's status changed.
class GameBoardEventStatusChanged : public GameBoardAttackEvent {
public:
    explicit GameBoardEventStatusChanged(const GameBoardEventParametersPtr& facts);

    // Gives the same answer as the inherited IsTeamUp, from the same field.
    bool GetIsTeamUp() const { return isTeamUp; }
    StatusType GetPreviousStatus() const { return previousStatus; }
    StatusType GetNewStatus() const { return newStatus; }

    // Both statuses are None if the record was not filled in, so equal values are possible and are
    // not rejected.
    StatusType previousStatus;
    StatusType newStatus;
};

// Something that a character did to tiles. The copies show them as they were before.
class GameBoardTilesEvent : public GameBoardEvent {
public:
    // Holds the absolute index alone. This class is not a GameBoardCharacterEvent, so code that
    // handles events through that base will not meet it.
    int GetCharAbsoluteIndex() const { return charAbsoluteIndex; }
    // Read from the record at each call. The two lists are separate, and nothing here makes their
    // lengths agree.
    const GameBoardTileList& GetTileCopies() const { return GetParams()->tileCopies; }
    const std::vector<TileLocation>& GetTileLocs() const { return GetParams()->tileLocs; }

    int charAbsoluteIndex;

protected:
    GameBoardTilesEvent(GameBoardEventType type, const GameBoardEventParametersPtr& facts);
};

// Tiles changed their type.
class GameBoardEventTilesConverted : public GameBoardTilesEvent {
public:
    // The tiles as they are after the change have no getter here; they are in
    // tileCopiesPostConvert of the record.
    explicit GameBoardEventTilesConverted(const GameBoardEventParametersPtr& facts)
        : GameBoardTilesEvent(GameBoardEventType::TilesConverted, facts) {}
};

// Tiles were destroyed.
class GameBoardEventTilesDestroyed : public GameBoardTilesEvent {
public:
    // The record's fullyDestroyed flags have no getter either and are read through GetParams.
    explicit GameBoardEventTilesDestroyed(const GameBoardEventParametersPtr& facts)
        : GameBoardTilesEvent(GameBoardEventType::TilesDestroyed, facts) {}
};

// New tiles dropped in, for an ability to make special.
class GameBoardEventTileDrop : public GameBoardEvent {
public:
    explicit GameBoardEventTileDrop(const GameBoardEventParametersPtr& facts);

    // The event's own copy, unlike the lists of the other tile events, which are read from the
    // record.
    std::vector<TileLocation> tiles;
    bool blocksTileModifyUI;
};

}  // namespace tsr
