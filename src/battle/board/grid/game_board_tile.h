#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/board/grid/tile_behaviour.h"
#include "battle/board/tile_type_struct.h"

namespace tsr {

enum class TileCharacterEffectType;

// The cells of the boards, by the order of the writes, whose tile's type, sub-types or hold was written or that a tile
// was put into: the copy of a board's cells that the line searches read is read again only at those. It keeps the last
// kKept; a reader further behind reads every cell. A write to a tile that stands on no board notes nothing, and a
// cell of another board only makes a reader read that cell again.
class CellWrites {
public:
    static constexpr int kKept = 256;

    static void Note(int cell) { cells[writes++ % kKept] = cell; }
    static std::uint64_t Count() { return writes; }
    // The cell of a write, of the last kKept.
    static int CellOf(std::uint64_t write) { return cells[write % kKept]; }

private:
    static inline std::uint64_t writes = 0;
    static inline std::array<int, kKept> cells{};
};

// What the settling walk reads of a cell: it is empty, or its tile stays where it is (a blank one, or one held in
// place), or its tile can fall.
enum class CellFall : std::uint8_t { Empty, Stays, Falls };

// One tile. It lives for the whole battle and moves between cells; copies serve as snapshots.
class GameBoardTile : public TileBehaviour {
public:
    // False for the tile that stands for every place off the board.
    bool IsValid() const { return isValid; }
    // Of a tile of these types.
    static constexpr CellFall FallOf(const TileTypeStruct& types) {
        if (types.type == TileType::None) {
            return CellFall::Empty;
        }
        return types.IsBlank() || !TileFrozenTypeExtension::IsMovementAllowed(types.frozen) ? CellFall::Stays
                                                                                            : CellFall::Falls;
    }

    // Type. The type, the sub-types and the hold change only through these setters, which note each write.
    const TileTypeStruct& GetFullType() const { return types; }
    TileTypeStruct GetTileTypes() const { return types; }
    void SetTileTypes(const TileTypeStruct& value) {
        types = value;
        NoteTypeWrite();
    }
    TileType GetTileType() const { return types.type; }
    // Also stops the counter.
    void SetType(TileType type);
    ColorType GetColor() const { return TileTypeExtension::GetColorForType(types.type); }
    const TileSubTypeSet& GetSubTypes() const { return types.subTypes; }
    // Whether the tile has a sub-type other than None, as no plain tile has.
    bool HasAnySubType() const { return !types.subTypes.GetMembers().IsSubsetOf({TileSubType::None}); }
    void ClearSubTypes() {
        types.subTypes.Clear();
        NoteTypeWrite();
    }
    // A cloaked tile looks plain to the team that does not own it.
    const TileSubTypeSet& GetSubTypeAppearanceToTeam(int team) const;
    void SetSubType(TileSubType subType);
    TileSubType GetPrimarySubType() const { return types.subTypes.GetPrimarySubType(); }
    TileSubTypeDisplay GetSubTypeDisplay() const { return types.subTypeDisplay; }
    void SetSubTypeDisplay(TileSubTypeDisplay display) { types.subTypeDisplay = display; }
    void SetSubTypeDisplayCustom(int index);
    bool GetCloakSubType() const { return types.cloakSubType; }
    void SetCloakSubType(bool value) { types.cloakSubType = value; }
    bool IsHotPotato() const { return types.hotPotato; }
    void SetHotPotato(bool value) { types.hotPotato = value; }

    // Reading one of these marks clears it.
    void SetTileSubTypeConvertedSinceLastChecked() { tileSubTypeConvertedSinceLastChecked = true; }
    void SetTileColorTypeConvertedSinceLastChecked() { tileColorTypeConvertedSinceLastChecked = true; }
    bool GetTileSubTypeConvertedSinceLastChecked() {
        return std::exchange(tileSubTypeConvertedSinceLastChecked, false);
    }
    bool GetTileColorTypeConvertedSinceLastChecked() {
        return std::exchange(tileColorTypeConvertedSinceLastChecked, false);
    }

    // Frozen state.
    TileFrozenType GetFrozenType() const { return types.frozen; }
    void SetFrozen(TileFrozenType frozen) {
        types.frozen = frozen;
        NoteTypeWrite();
    }
    bool IsFrozen() const { return types.IsFrozen(); }
    bool IsUnfreezable() const { return TileFrozenTypeExtension::IsUnfreezable(types.frozen); }
    bool IsIndestructible() const { return TileFrozenTypeExtension::IsIndestructible(types.frozen); }
    bool DoesNotShuffle() const { return IsIndestructible(); }
    bool IsMovementFrozen() const { return !TileFrozenTypeExtension::IsMovementAllowed(types.frozen); }
    bool IsActionFrozen() const { return !TileFrozenTypeExtension::IsActionAllowed(types.frozen); }
    bool IsSwapFrozen() const { return !TileFrozenTypeExtension::IsSwapAllowed(types.frozen); }
    bool IsMatchFrozen() const { return !TileFrozenTypeExtension::IsMatchAllowed(types.frozen); }
    bool IsSelectionFrozen() const { return !TileFrozenTypeExtension::IsSelectionAllowed(types.frozen); }
    bool CanPretendToBeUnfrozen() const { return TileFrozenTypeExtension::CanPretendToBeUnfrozen(types.frozen); }
    bool TriggersTrapOnMatch() const { return TileFrozenTypeExtension::DoesFrozenTypeTriggerTraps(types.frozen); }
    bool WillTileChangeToFrozen(const TileTypeStruct& next) const {
        return next.IsFrozen() && next.frozen != types.frozen;
    }
    bool WillTileChangeToUnfrozen(const TileTypeStruct& next) const { return !next.IsFrozen() && IsFrozen(); }

    // Owner and target.
    void SetOwner(int team, bool isTeamUp, bool isHazard, int absoluteIndex);
    void SetTarget(int team, bool isTeamUp, int absoluteIndex);
    void SetRelatedAbilityInfo(ColorType color, int slot, bool isTeamUp);
    void SetDisplayAsOwner(int value) { displayAsOwnerTeam = value; }
    int GetOwnerTeamIndex() const { return ownerTeam; }
    int GetDisplayAsOwnerTeamIndex() const { return displayAsOwnerTeam; }
    int GetTargetTeamIndex() const { return targetTeam; }
    bool GetOwnerIsTeamUp() const { return ownerIsTeamUp; }
    bool GetTargetIsTeamUp() const { return targetIsTeamUp; }
    bool GetOwnerIsHazard() const { return ownerIsHazard; }
    int GetOwnerCharAbsoluteIndex() const { return ownerCharAbsoluteIndex; }
    int GetTargetCharAbsoluteIndex() const { return targetCharAbsoluteIndex; }
    int GetRelatedAbilitySlot() const { return relatedAbilitySlot; }
    ColorType GetRelatedAbilityColor() const { return relatedAbilityColor; }
    int GetTeamToDisplayAs() const { return displayAsOwnerTeam != -1 ? displayAsOwnerTeam : ownerTeam; }
    bool HasOwner() const { return ownerCharAbsoluteIndex != -1; }
    bool HasTarget() const { return targetCharAbsoluteIndex != -1; }
    bool DoesUseTarget() const { return types.subTypes.HasSubType(TileSubType::Invisible); }
    Character* GetOwnerCharacter(GameModeGameBoard* board) const;
    Character* GetTargetCharacter(GameModeGameBoard* board) const;
    // The owner can advance its countdowns, and nothing holds the tile.
    bool IsActive(GameModeGameBoard* board) const;

    // Behaviour.
    void SetCounterDelegate(int turns, const AbilityEffectSet& counterSet, const AbilityEffectSet& tickSet,
                            const AbilityEffectSet& destroyedSet, const AbilityEffectSet& allyDestroyedSet,
                            const AbilityEffectSet& enemyDestroyedSet, CounterDelegateType onEnd,
                            CounterDelegateType onTick);
    void SetTrapDelegate(const AbilityEffectSet& allySet, const AbilityEffectSet& enemySet,
                         const AbilityEffectSet& destroyedSet, TrapDelegateType onSprung);
    void SetTargetDelegate(TileLocation target, bool rowOnly, bool colOnly, const AbilityEffectSet& reachedSet,
                           TargetDelegateType onReached);
    void SetFrozenDelegate(const AbilityEffectSet& frozenSet, const AbilityEffectSet& unfrozenSet,
                           FrozenDelegateType onChanged);
    bool HasValidCounterDelegate() const { return counterDelegate != nullptr; }
    bool HasValidCounterTickDelegate() const { return counterTickDelegate != nullptr; }
    bool HasValidTrapDelegate() const { return trapDelegate != nullptr; }
    bool HasValidTargetDelegate() const { return targetDelegate != nullptr; }
    bool HasValidFrozenDelegate() const { return frozenDelegate != nullptr; }
    TileLocation GetTargetLoc() const { return targetLoc; }
    int GetCounterTurnsLeft() const { return counterTurnsLeft; }
    void SetCounterTurns(int value) { counterTurnsLeft = value; }
    bool IsCounterVisible() const { return counterVisible; }
    void SetCounterVisibility(bool value) { counterVisible = value; }
    // Never below 0.
    void ApplyCounterTurnsDelta(int delta);
    void SetKeepAlive(bool value) { keepAlive = value; }
    void SetKeepAdvancing(bool value) { keepAdvancing = value; }
    void SetSubtypeValue(int value) { subtypeValue = value; }
    void SetMinionBaseStrengthValue(int value) { minionBaseStrengthValue = value; }
    void SetMinionStrengthValue(int value) { minionStrengthValue = subtypeValue = value; }
    void SetMinionDecayValue(int value) { minionDecayValue = value; }
    void SetMinionPercentStrengthDamageValue(float value) { minionPercentStrengthDamageValue = value; }

    // Owner effects. Setting and clearing them keeps the battle's table of live effects in step.
    void SetOwnerEffects(GameModeGameBoard* board, OwnerEffectList effects);
    // Most tiles have none, which is told here, without a call: every swap of the settling walk clears two tiles.
    void ClearOwnerEffects(GameModeGameBoard* board) {
        if (!ownerEffects.empty()) {
            UnregisterOwnerEffects(board);
        }
    }
    OwnerEffectList GetOwnerEffectsOfType(TileCharacterEffectType type) const;
    bool HasOwnerEffectOfType(TileCharacterEffectType type) const;
    bool HasMatchingOwnerEffect(TileCharacterEffectType type) const { return HasOwnerEffectOfType(type); }
    // The characters that the tile's TagOnly effects name, each once.
    std::vector<int> GetTagOwnerEffectCausedByCharIndices(GameModeGameBoard* board) const;
    std::vector<int> GetTagOwnerEffectAffectedCharIndices(GameModeGameBoard* board) const;
    std::vector<Character*> GetTagOwnerEffectCausedByChars(GameModeGameBoard* board) const;
    std::vector<Character*> GetTagOwnerEffectAffectedChars(GameModeGameBoard* board) const;

    // Texts.
    void SetLocOverrideAbilColor(ColorType color) { texts.Edit().locOverrideAbilColor = color; }
    void SetLocOverrideAbilName(std::string token) { texts.Edit().locOverrideAbilName = std::move(token); }
    void SetLocOverrideAbilDesc(std::string token) { texts.Edit().locOverrideAbilDesc = std::move(token); }
    void SetLocOverrideAbilIgnoreFrozen(bool value) { texts.Edit().locOverrideAbilIgnoreFrozen = value; }
    void SetLocOverrideTileName(std::string token) { texts.Edit().locOverrideTileName = std::move(token); }
    void SetLocOverrideTileDesc(std::string token) { texts.Edit().locOverrideTileDesc = std::move(token); }
    void SetLocOverrideTilePreamble(std::string friendly, std::string enemy);
    void ClearLocOverrideAbilInfo();
    void ClearLocOverrideTileInfo();
    std::string GetLocalizedOverrideTileName(const Ability* ability) const;
    std::string GetLocalizedOverrideTileDescription(GameModeGameBoard* board, Ability* ability) const;
    // Fills in the names of the characters that the owner effects concern. A token that names nobody stays.
    std::string GetSubstitutedOwnerEffectsTokens(GameModeGameBoard* board, std::string text) const;

    // Firing. Each answers whether something fired. A tile whose ability is no longer available is cleared instead.
    bool AdvanceCounter(GameModeGameBoard* board, TileLocation loc, int turns);
    bool ActivateCounterDelegateIfReady(GameModeGameBoard* board, TileLocation loc);
    bool ActivateCounterTickDelegateIfReady(GameModeGameBoard* board, TileLocation loc);
    bool AdvanceTarget(GameModeGameBoard* board, TileLocation loc);
    bool ActivateTargetDelegateIfReady(GameModeGameBoard* board, TileLocation loc);
    bool ActivateFrozenDelegateIfReady(GameModeGameBoard* board, TileLocation loc, bool isFrozen);

    // Firing without any test.
    void ActivateCounterDelegate(GameModeGameBoard* board, int absoluteIndex, TileLocation loc,
                                 bool activatedEarly) const;
    void ActivateCounterTickDelegate(GameModeGameBoard* board, int absoluteIndex, TileLocation loc) const;
    void ActivateTargetDelegate(GameModeGameBoard* board, int absoluteIndex, TileLocation loc) const;
    void ActivateFrozenDelegate(GameModeGameBoard* board, int absoluteIndex, TileLocation loc) const;
    void ActivateUnfrozenDelegate(GameModeGameBoard* board, int absoluteIndex, TileLocation loc) const;

    // Resets.
    void ClearCounter();
    void ClearTrap();
    void ClearTarget();
    void ClearFrozen();
    void ClearEffectSets();
    // The tile keeps its colour, sub-types and owner, and loses its id and all special behaviour.
    void ResetForBasicTiles(GameModeGameBoard* board);
    void ResetForBasicSpecialTiles(GameModeGameBoard* board) { ResetForBasicTiles(board); }
    void ResetForClearedTiles(GameModeGameBoard* board);

    int counterTurnsLeft = 0;
    bool counterVisible = false;
    int relatedAbilitySlot = -1;  // Of the ability that made the tile.
    ColorType relatedAbilityColor = ColorType::None;
    bool relatedAbilityTeamUp = false;
    TileLocation targetLoc = TileLocation::CreateInvalid();
    bool tileSubTypeConvertedSinceLastChecked = false;
    bool tileColorTypeConvertedSinceLastChecked = false;
    int ownerTeam = -1;
    bool ownerIsTeamUp = false;
    bool ownerIsHazard = false;
    int ownerCharAbsoluteIndex = -1;
    int displayAsOwnerTeam = -1;
    int targetTeam = -1;
    bool targetIsTeamUp = false;
    int targetCharAbsoluteIndex = -1;

protected:
    bool isValid = true;

private:
    friend class GameBoardTileBoard;

    // The tile's type, with the cell that the tile stands in: a write of the type or hold notes the cell, and sets what
    // the board keeps of the cell beside it. The board sets both as it puts the tile there; a copy, as a snapshot,
    // stands in none until it is put into one.
    struct PlacedTypes : TileTypeStruct {
        PlacedTypes() = default;
        PlacedTypes(const PlacedTypes& other) : TileTypeStruct(other) {}
        // A whole tile written over another writes the cell of the other.
        PlacedTypes& operator=(const PlacedTypes& other) {
            TileTypeStruct::operator=(other);
            Note();
            return *this;
        }
        PlacedTypes& operator=(const TileTypeStruct& other) {
            TileTypeStruct::operator=(other);
            return *this;
        }
        void Note() const {
            if (cell >= 0) {
                CellWrites::Note(cell);
                *fall = FallOf(*this);
            }
        }

        int cell = -1;
        CellFall* fall = nullptr;  // Set with the cell.
    };

    void NoteTypeWrite() const { types.Note(); }
    // Unregisters each carried effect with the battle, in order, and empties the list.
    void UnregisterOwnerEffects(GameModeGameBoard* board);
    // The owner, when the tile's ability can fire.
    Character* ReadyOwner(GameModeGameBoard* board, TileLocation loc) const;

    PlacedTypes types;
};

// What the grid hands out for a location off the board.
class GameBoardInvalidTile : public GameBoardTile {
public:
    GameBoardInvalidTile() { isValid = false; }
};

// A run of matched tiles.
struct GameBoardTileMatch {
    int direction = 0;
    GameBoardTileList sequence;
};

}  // namespace tsr
