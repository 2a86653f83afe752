#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>
#include "battle/abilities/stored_variable_type.h"
#include "content/records/color_type.h"
#include "content/records/tile_location.h"
#include "core/ids/hstring.h"
#include "engine/base/ordered_map.h"

namespace tsr {

// How a list of characters is combined with a stored set.
enum class StoredVariableCharSetOp { Overwrite, AddTo, RemoveFrom };

// What abilities remember between effects and turns. Each kind has its own names. A copy shares nothing.
class StoredVariables {
public:
    // In the order of StoredVariableType.
    using Value =
        std::variant<std::monostate, int, float, std::vector<int>, std::vector<ColorType>, std::vector<TileLocation>>;

    StoredVariables GetCopy() const { return *this; }

    bool Has(StoredVariableType type, HString name) const;
    bool HasInt(HString name) const { return intValues.Contains(name); }
    bool HasFloat(HString name) const { return floatValues.Contains(name); }
    bool HasCharacterSet(HString name) const { return characterSetValues.Contains(name); }
    bool HasColorSet(HString name) const { return colorSetValues.Contains(name); }
    bool HasTileList(HString name) const { return tileListValues.Contains(name); }
    // The first kind that holds the name; for a new name the specified one, or else the default.
    StoredVariableType GetType(HString name, StoredVariableType specifiedType = StoredVariableType::None,
                               StoredVariableType defaultTypeForNone = StoredVariableType::None) const;

    // These three throw for a missing variable.
    Value Get(StoredVariableType type, HString name) const;
    float GetFloat(HString name) const { return floatValues.At(name); }
    std::vector<ColorType> GetColorSet(HString name) const { return colorSetValues.At(name); }

    // A missing number reads as 0, a missing tile list as empty; a missing set leaves the list alone.
    bool GetInt(HString name, int& value) const;
    bool GetFloat(HString name, float& value) const;
    bool GetCharacterSet(HString name, std::vector<int>& characters) const;  // Appends.
    bool GetColorSet(HString name, std::vector<ColorType>& colors) const;
    bool GetTileList(HString name, std::vector<TileLocation>& tiles) const;

    // A number of the other kind is converted, towards zero.
    void Overwrite(StoredVariableType type, HString name, const Value& value);
    void OverwriteInt(HString name, int value);
    void OverwriteFloat(HString name, float value);
    void OverwriteCharacterSet(HString name, std::vector<int> characters);
    void OverwriteColorSet(HString name, std::vector<ColorType> colors);
    void OverwriteTileList(HString name, std::vector<TileLocation> tiles);
    void AddToCharacterSet(HString name, const std::vector<int>& characters);
    void RemoveFromCharacterSet(HString name, const std::vector<int>& characters);
    void UpdateCharacterSetCharIndex(int oldIndex, int newIndex);

    // Every variable, as a text for the developer.
    std::string LogVariables(std::string_view header) const;

    OrderedMap<HString, int> intValues;
    OrderedMap<HString, float> floatValues;
    OrderedMap<HString, std::vector<int>> characterSetValues;  // Absolute indices.
    OrderedMap<HString, std::vector<ColorType>> colorSetValues;
    OrderedMap<HString, std::vector<TileLocation>> tileListValues;
};

}  // namespace tsr
