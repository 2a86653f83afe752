#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "battle/board/tile_frozen_type.h"
#include "content/records/tile_sub_type.h"
#include "content/records/tile_type.h"
#include "core/collections/enum_set.h"
#include "engine/reflect/fwd.h"

namespace tsr {

// The sub-types of a tile, in the order they were added. A plain tile's holds None alone.
class TileSubTypeSet {
public:
    // Null leaves the set empty, without even None.
    void CopyFrom(const TileSubTypeSet* other);
    void CopyFrom(const TileSubTypeSet& other) { *this = other; }
    void ReplaceSubTypes(const TileSubTypeSet& other) { *this = other; }
    // None clears the set.
    void AddSubType(TileSubType subType);
    void Clear() { *this = {}; }

    bool HasSubType(TileSubType subType) const { return members.Contains(subType); }
    bool ContainsAnyOf(std::span<const TileSubType> list) const { return members.Overlaps(Members::Of(list)); }
    bool IsContainedBy(std::span<const TileSubType> list) const { return members.IsSubsetOf(Members::Of(list)); }
    // Order and repeats do not matter, here and in equality.
    bool MatchesAll(std::span<const TileSubType> list) const { return members == Members::Of(list); }
    bool operator==(const TileSubTypeSet& other) const { return members == other.members; }

    TileSubType GetPrimarySubType() const {
        return count > 0 ? static_cast<TileSubType>(entries[0]) : TileSubType::None;
    }
    bool IsCountingSubType() const { return members.Overlaps(kCounting); }
    static bool IsCountingSubType(TileSubType subType) { return kCounting.Contains(subType); }

    std::vector<TileSubType> GetAllSubTypes() const;
    // Each sub-type once, without allocating.
    EnumSet<TileSubType> GetMembers() const { return members; }

private:
    TSR_REFLECTED(TileSubTypeSet);
    using Members = EnumSet<TileSubType>;
    static constexpr Members kCounting = {TileSubType::Countdown, TileSubType::Repeater};

    void SetAllSubTypes(const std::vector<TileSubType>& list);
    void Append(TileSubType subType);

    Members members = {TileSubType::None};
    // Tiles are copied all the time, so the list is held in place. Past its end only `members` grows.
    std::array<std::uint8_t, 31> entries = {};
    std::uint8_t count = 1;
};

// The complete type of a tile.
struct TileTypeStruct {
    TileTypeStruct() = default;
    explicit TileTypeStruct(TileType type) : type(type) {}
    TileTypeStruct(TileType type, TileSubType subType) : type(type) { subTypes.AddSubType(subType); }

    bool IsBlank() const { return type == TileType::Blank; }
    bool IsFrozen() const { return frozen != TileFrozenType::None; }
    bool IsSpecial() const { return !subTypes.HasSubType(TileSubType::None); }
    bool IsBasicSpecial() const;

    bool operator==(const TileTypeStruct& other) const;
    bool Equals(const TileTypeStruct& other) const { return *this == other; }
    int GetHashCode() const { return static_cast<int>(id ^ (id >> 32)); }

    std::int64_t id = 0;  // Unique for a special tile, 0 for a plain one.
    TileType type = TileType::None;
    TileSubTypeSet subTypes;
    TileSubTypeDisplay subTypeDisplay = TileSubTypeDisplay::Default;
    int customDisplayIndex = 0;  // Counts only with the Custom display.
    TileFrozenType frozen = TileFrozenType::None;
    bool cloakSubType = false;  // The side that does not own the tile sees a plain one.
    bool hotPotato = false;
};

}  // namespace tsr
