/*
 * Holds the changes meant for the tile in one cell as plain data: values, and beside most of them
 * a flag that says whether the value counts. The flags let the code that applies a record tell a
 * part left alone from a part set to zero, false or empty text. A record is built for its cell,
 * filled through the setters and then read, flag first and value second. The inline methods only
 * read or store the record's own fields, so asking a question never changes the record.
 */
#pragma once

#include <string>
#include <vector>

#include "battle/board/grid/tile_behaviour.h"
#include "battle/board/tile_type_struct.h"

namespace tsr {

// A change to the tile in one cell. Each part counts only when its flag is raised, which its setter does.
class GameBoardTileModification : public TileBehaviour {
public:
    // The cell has no setter, so another cell needs another record. Everything else takes its
    // default from the field declarations below, with every flag down.
    explicit GameBoardTileModification(TileLocation loc) : loc(loc) {}

    // Tests the cell alone. A record with no flag raised is valid too, and simply asks for
    // nothing.
    bool IsValid() const { return loc.IsValid(); }
    TileLocation GetLoc() const { return loc; }

    // Type, owner and target.
    void SetConvertToTypes(const TileTypeStruct& types);
    void SetAssignOwner(int team, bool isTeamUp, bool isHazard, int absoluteIndex);
    void SetAssignDisplayAsOwner(int team);
    void SetAssignTarget(int team, bool isTeamUp, int absoluteIndex);
    void SetRelatedAbilityInfo(ColorType color, int slot, bool isTeamUp);
    TileTypeStruct GetConvertToTypes() const { return convertToTypes; }
    // Results go out through the four references, so the caller supplies the variables. Ask
    // DoesAssignOwner first, as the team alone cannot show whether an owner was set.
    void GetAssignOwner(int& team, bool& isTeamUp, bool& isHazard, int& absoluteIndex) const;
    void GetAssignTarget(int& team, bool& isTeamUp, int& absoluteIndex) const;
    // Gives 0 until an owner is assigned, the same answer as for an assigned team 0. Only
    // DoesAssignOwner tells the two apart.
    int GetAssignTeam() const { return assignToTeam; }
    int GetAssignDisplayAsTeam() const { return assignToDisplayAsTeam; }
    int GetRelatedAbilitySlot() const { return abilitySlot; }
    ColorType GetRelatedAbilityColor() const { return abilityColor; }
    bool IsRelatedAbilityTeamUp() const { return abilityTeamUp; }

    // Behaviour.
    void SetNewCounter(int turns, const AbilityEffectSet& counterSet, const AbilityEffectSet& tickSet,
                       const AbilityEffectSet& destroyedSet, const AbilityEffectSet& allyDestroyedSet,
                       const AbilityEffectSet& enemyDestroyedSet, const AbilityEffectSet& frozenSet,
                       const AbilityEffectSet& unfrozenSet, CounterDelegateType onEnd, CounterDelegateType onTick,
                       FrozenDelegateType onFrozenChanged);
    void SetNewTrap(const AbilityEffectSet& allySet, const AbilityEffectSet& enemySet,
                    const AbilityEffectSet& destroyedSet, TrapDelegateType onSprung);
    void SetNewTarget(TileLocation target, bool rowOnly, bool colOnly, const AbilityEffectSet& reachedSet,
                      TargetDelegateType onReached);
    void SetCounterTurns(int turns);
    // The change in turns has its own field and flag, apart from the turns of SetCounterTurns, so
    // one record has room for both.
    void SetCounterTurnsDelta(int delta);
    void SetCounterTurnsVisible(bool visible);
    // A hidden counter keeps the empty text.
    void SetCounterText(std::string text);
    // Either one overwrites both on the tile.
    void SetKeepAlive(bool value);
    void SetKeepAdvancing(bool value);
    int GetCounterTurns() const { return counterTurns; }
    int GetCounterDelta() const { return counterTurnsDelta; }
    // Refers to the record's own string. Copy it if it must outlast the record or a later change
    // of the text.
    const std::string& GetCounterText() const { return counterText; }
    // Answers true on a new record, before any visibility was set, so it means something only
    // together with DoesSetCounterVisibility.
    bool IsCounterVisible() const { return counterVisible; }
    TileLocation GetTargetLocation() const { return targetLocation; }

    // Values. A minion's strength is its sub-type value too.
    void SetSubtypeValue(int value);
    void SetMinionBaseStrengthValue(int value);
    void SetMinionStrengthValue(int value);
    void SetMinionPercentStrengthDamageValue(float value);
    void SetMinionDecayValue(int value);

    // Both replace the tile's owner effects.
    void ClearOwnerEffects();
    void CreateOwnerEffects(OwnerEffectDefinitions definitions, GameModeGameBoard* board, Ability* ability);

    void SetLocOverrideAbilNameAndDescription(ColorType color, std::string name, std::string description,
                                              bool ignoreFrozen);
    void SetLocOverrideTileNameAndDescription(std::string name, std::string description);
    void SetLocOverrideTilePreamble(std::string friendly, std::string enemy);

    // What the rules and the screen make of the change.
    bool IsMatchTile() const { return isMatchTile; }
    // This mark and the three after it (converted, destruction attempt, quiet) have no separate
    // flag. The value is itself the answer, and it is false until set.
    void SetIsMatchTile(bool value) { isMatchTile = value; }
    bool IsConvertedTile() const { return isConvertedTile; }
    void SetIsConvertedTile(bool value) { isConvertedTile = value; }
    bool IsDestructionAttempt() const { return isDestructionAttempt; }
    void SetIsDestructionAttempt(bool value) { isDestructionAttempt = value; }
    bool DoesResolveQuietly() const { return resolveQuietly; }
    void SetResolveQuietly(bool value) { resolveQuietly = value; }
    void AddMessage(int number, std::string text);
    int GetNumMessages() const { return numMessages; }
    // Out of range: the empty text, and -1.
    std::string GetNthMessageText(int n) const;
    int GetNthMessageNumber(int n) const;
    // Returns a reference to the record's own pointer, which GetEffect also returns without making
    // anything. The reference must not be used after the record is gone.
    const GameBoardEffectPtr& CreateEffect();
    const GameBoardEffectPtr& GetEffect() const { return effect; }

    // The flags.
    bool DoesConvertToTypes() const { return convertTypes; }
    bool DoesAssignOwner() const { return assignOwner; }
    bool DoesAssignDisplayAsOwner() const { return assignDisplayAsOwner; }
    bool DoesAssignTarget() const { return assignTarget; }
    bool DoesSetRelatedAbilityInfo() const { return setAbilityInfo; }
    // In the names here, a member that starts with a small `set` is a bool flag and not a
    // function: `setCounterDelegate` is what this returns, while methods that fill the record
    // start with a capital.
    bool DoesSetCounterDelegate() const { return setCounterDelegate; }
    bool DoesSetCounterTickDelegate() const { return setCounterTickDelegate; }
    bool DoesSetTrapDelegate() const { return setTrapDelegate; }
    bool DoesSetTargetDelegate() const { return setTargetDelegate; }
    bool DoesSetFrozenDelegate() const { return setFrozenDelegate; }
    bool DoesSetCounterEffectSet() const { return setCounterEffectSet; }
    bool DoesSetCounterTickEffectSet() const { return setCounterTickEffectSet; }
    bool DoesSetAllyTrapEffectSet() const { return setAllyTrapEffectSet; }
    bool DoesSetEnemyTrapEffectSet() const { return setEnemyTrapEffectSet; }
    bool DoesSetTargetReachedEffectSet() const { return setTargetReachedEffectSet; }
    bool DoesSetTileDestroyedEffectSet() const { return setTileDestroyedEffectSet; }
    bool DoesSetAllyTileDestroyedEffectSet() const { return setAllyTileDestroyedEffectSet; }
    bool DoesSetEnemyTileDestroyedEffectSet() const { return setEnemyTileDestroyedEffectSet; }
    bool DoesSetTileFrozenEffectSet() const { return setTileFrozenEffectSet; }
    bool DoesSetTileUnfrozenEffectSet() const { return setTileUnfrozenEffectSet; }
    bool DoesSetCounterTurns() const { return setCounterTurns; }
    bool DoesSetCounterTurnsDelta() const { return setCounterTurnsDelta; }
    bool DoesSetCounterText() const { return setCounterText; }
    bool DoesSetCounterVisibility() const { return setCounterVisibility; }
    bool DoesSetSubtypeValue() const { return setSubtypeValue; }
    bool DoesSetMinionBaseStrengthValue() const { return setMinionBaseStrengthValue; }
    bool DoesSetMinionStrengthValue() const { return setMinionStrengthValue; }
    bool DoesSetMinionPercentStrengthDamageValue() const { return setMinionPercentStrengthDamageValue; }
    bool DoesSetMinionDecayValue() const { return setMinionDecayValue; }
    bool DoesSetBehaviorOverride() const { return setBehaviorOverride; }
    bool DoesSetOwnerEffect() const { return setOwnerEffect; }
    bool DoesSetLocOverrideAbilColor() const { return setLocOverrideAbilColor; }
    bool DoesSetLocOverrideAbilName() const { return setLocOverrideAbilName; }
    bool DoesSetLocOverrideAbilDesc() const { return setLocOverrideAbilDesc; }
    bool DoesSetLocOverrideTileName() const { return setLocOverrideTileName; }
    bool DoesSetLocOverrideTileDesc() const { return setLocOverrideTileDesc; }
    bool DoesSetLocOverrideTilePreamble() const { return setLocOverrideTilePreamble; }

    // The parts that start other than zero come first, and all the flags and values that start at zero after them, so
    // that a new record, of which a battle makes one for every matched tile, is cleared in a few wide writes.
    TileLocation loc;
    // Starts invalid, so a target that was never given cannot pass for a real cell. The fields are
    // as public as the methods: code that writes one directly must raise its flag too, or the
    // value will not count.
    TileLocation targetLocation = TileLocation::CreateInvalid();
    TileTypeStruct convertToTypes;
    // Starts at -1, unlike the team numbers, so an index never given differs from index 0. That
    // also places it in this first group.
    int assignOwnerAbsoluteIndex = -1;
    int assignTargetAbsoluteIndex = -1;
    ColorType abilityColor = ColorType::None;
    // True by default, so it belongs with the parts that start other than zero and not with the
    // bools further down.
    bool counterVisible = true;
    std::string counterText;
    struct Message {
        int number = 0;
        std::string text;
    };
    // The first is kept in place: a match's damage is one, on its centre, and a battle makes thousands of them.
    Message firstMessage;
    // Holds only the second message and later ones. With three messages, one is in `firstMessage`
    // and two are here; with one, this stays empty and needs no memory of its own.
    std::vector<Message> furtherMessages;
    GameBoardEffectPtr effect;
    // Needed because `firstMessage` is there even when no message was added, and a number of 0
    // with empty text would look the same as a real one.
    int numMessages = 0;

    int assignToTeam = 0;
    int assignToDisplayAsTeam = 0;
    int assignToTargetTeam = 0;
    int abilitySlot = 0;
    int counterTurns = 0;
    int counterTurnsDelta = 0;

    bool convertTypes = false;
    // One flag stands for the whole owner: team, team-up, hazard and absolute index. They are
    // therefore taken over together or not at all.
    bool assignOwner = false;
    bool assignToOwnerIsTeamUp = false;
    bool assignToOwnerIsHazard = false;
    // Separate from `assignOwner`, so the team that a tile is shown as can change while its owner
    // stays.
    bool assignDisplayAsOwner = false;
    bool assignTarget = false;
    bool assignToTargetIsTeamUp = false;
    bool setAbilityInfo = false;
    bool abilityTeamUp = false;

    // The effect sets reach the tile with their callbacks, whatever their own flags say.
    bool setCounterDelegate = false;  // Needs `setCounterTurns` too.
    bool setCounterTickDelegate = false;
    bool setTrapDelegate = false;
    bool setTargetDelegate = false;
    bool setFrozenDelegate = false;
    bool setCounterEffectSet = false;
    bool setCounterTickEffectSet = false;
    bool setAllyTrapEffectSet = false;
    bool setEnemyTrapEffectSet = false;
    bool setTargetReachedEffectSet = false;
    // There is one flag for the tile's own destroyed set, although SetNewCounter and SetNewTrap
    // each take such a set.
    bool setTileDestroyedEffectSet = false;
    bool setAllyTileDestroyedEffectSet = false;
    bool setEnemyTileDestroyedEffectSet = false;
    bool setTileFrozenEffectSet = false;
    bool setTileUnfrozenEffectSet = false;

    // Raised with `counterTurns` at 0, this asks for a counter of zero turns; lowered, the same 0
    // means nothing. The other flags with a value work alike.
    bool setCounterTurns = false;
    bool setCounterTurnsDelta = false;
    bool setCounterText = false;
    bool setCounterVisibility = false;

    bool setSubtypeValue = false;
    bool setMinionBaseStrengthValue = false;
    bool setMinionStrengthValue = false;
    bool setMinionPercentStrengthDamageValue = false;
    bool setMinionDecayValue = false;
    // No flag here stands for keep-alive or keep-advancing alone, so a change to one cannot be
    // asked for without the other.
    bool setBehaviorOverride = false;
    bool setOwnerEffect = false;

    // The ability's three count only together.
    bool setLocOverrideAbilColor = false;
    bool setLocOverrideAbilName = false;
    bool setLocOverrideAbilDesc = false;
    bool setLocOverrideTileName = false;
    bool setLocOverrideTileDesc = false;
    bool setLocOverrideTilePreamble = false;

    bool isMatchTile = false;
    bool isConvertedTile = false;
    bool isDestructionAttempt = false;
    bool resolveQuietly = false;  // Without the messages that the screen would show.
};

}  // namespace tsr
