#pragma once

#include <vector>

#include "battle/abilities/stored_variable_type.h"
#include "battle/board/color_type.h"
#include "battle/board/tile_location.h"
#include "core/ids/hstring.h"
#include "engine/base/ordered_map.h"

namespace tsr {

// What abilities remember between effects and turns. Each kind has its own names. A copy shares nothing.
class StoredVariables {
public:
    StoredVariables GetCopy() const { return *this; }

    bool HasInt(HString name) const;
    bool HasFloat(HString name) const;
    // A missing number reads as 0.
    bool GetInt(HString name, int& value) const;
    bool GetFloat(HString name, float& value) const;
    // Appends to the list.
    bool GetCharacterSet(HString name, std::vector<int>& characters) const;
    bool GetColorSet(HString name, std::vector<ColorType>& colors) const;

    void OverwriteInt(HString name, int value);
    void OverwriteFloat(HString name, float value);
    void OverwriteCharacterSet(HString name, std::vector<int> characters);
    void OverwriteColorSet(HString name, std::vector<ColorType> colors);
    void UpdateCharacterSetCharIndex(int oldIndex, int newIndex);

    OrderedMap<HString, int> intValues;
    OrderedMap<HString, float> floatValues;
    OrderedMap<HString, std::vector<int>> characterSetValues;  // Absolute indices.
    OrderedMap<HString, std::vector<ColorType>> colorSetValues;
    OrderedMap<HString, std::vector<TileLocation>> tileListValues;
};

}  // namespace tsr
