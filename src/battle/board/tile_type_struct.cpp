/*
 * Describes the tile types to reflection and keeps the sub-type set's two forms in step. The bit
 * set answers membership and equality, while the entry array keeps the order that decides the
 * primary sub-type. Append grows both, so additions should go through it.
 */
#include "battle/board/tile_type_struct.h"

#include <algorithm>

#include "engine/base/checked.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(TileSubTypeSet) {
    // Goes through the ordered list, so order and repeats are kept, and the setter rebuilds the
    // bit set and the count.
    type.Property<&TileSubTypeSet::GetAllSubTypes, &TileSubTypeSet::SetAllSubTypes>("SubTypes").With(EnumConverter());
}

TSR_TYPE(TileTypeStruct) {
    TSR_FIELD(id).NotStored();
    TSR_FIELD(type).Key("Type").With(EnumConverter());
    TSR_FIELD(subTypes).Key("SubTypes");
    TSR_FIELD(subTypeDisplay).Key("SubTypeDisplay").With(EnumConverter());
    TSR_FIELD(customDisplayIndex).NotStored();
    TSR_FIELD(frozen).Key("FrozenType").With(EnumConverter());
    TSR_FIELD(cloakSubType).Key("CloakSubType");
    TSR_FIELD(hotPotato).NotStored();
}

void TileSubTypeSet::CopyFrom(const TileSubTypeSet* other) {
    if (other) {
        *this = *other;
    } else {
        // Unlike Clear, this drops None too, so a tile holding the result counts as special.
        SetAllSubTypes({});
    }
}

void TileSubTypeSet::AddSubType(TileSubType subType) {
    if (subType == TileSubType::None) {
        Clear();
        return;
    }
    // None must not stay beside a real sub-type, because IsSpecial tests for its absence. Adding
    // Blade to a plain set takes count from 1 to 0, then Append puts Blade in entry 0, making it
    // the primary one.
    if (HasSubType(TileSubType::None)) {
        const auto none = static_cast<std::uint8_t>(TileSubType::None);
        count =
            static_cast<std::uint8_t>(std::remove(entries.begin(), entries.begin() + count, none) - entries.begin());
        members.Remove(TileSubType::None);
    }
    Append(subType);
}

std::vector<TileSubType> TileSubTypeSet::GetAllSubTypes() const {
    std::vector<TileSubType> list;
    for (const std::uint8_t entry : std::span(entries).first(count)) {
        list.push_back(static_cast<TileSubType>(entry));
    }
    return list;
}

// Takes the list as given: None is not treated as a clear, and an empty list leaves no members.
void TileSubTypeSet::SetAllSubTypes(const std::vector<TileSubType>& list) {
    members.Clear();
    count = 0;
    for (const TileSubType subType : list) {
        Append(subType);
    }
}

// A repeated sub-type takes another entry but leaves the bit set unchanged.
void TileSubTypeSet::Append(TileSubType subType) {
    members.Add(subType);
    if (count < Count(entries)) {
        entries[count++] = static_cast<std::uint8_t>(subType);
    }
}

bool TileTypeStruct::IsBasicSpecial() const {
    using enum TileSubType;
    return subTypes.GetMembers().Overlaps({Blade, Shield, Web, DamageOverTime, Charged});
}

// Two special tiles alike in all but id are unequal; plain tiles share id 0 and compare by the
// rest.
bool TileTypeStruct::operator==(const TileTypeStruct& other) const {
    return id == other.id && type == other.type && subTypes == other.subTypes &&
           subTypeDisplay == other.subTypeDisplay &&
           (subTypeDisplay != TileSubTypeDisplay::Custom || customDisplayIndex == other.customDisplayIndex) &&
           frozen == other.frozen && cloakSubType == other.cloakSubType && hotPotato == other.hotPotato;
}

}  // namespace tsr
