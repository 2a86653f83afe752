/*
 * Keeps named values in five separate ordered maps, one per kind, so the same name can exist in
 * several kinds at once. Callers that know the kind use the typed methods; those that carry it as
 * data go through Has, Get and Overwrite, which switch on it and reach the same maps. The reads
 * with an output argument report whether the name existed, while Get needs it to be there.
 * Character sets can also be extended, reduced and renumbered in place.
 */
#include "battle/abilities/stored_variables.h"
#include <algorithm>
#include "core/collections/lists.h"
#include "engine/base/math.h"
#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(StoredVariableCharSetOp, Overwrite, AddTo, RemoveFrom);

namespace {

// Writes to value even on a miss, so whatever the caller had there is replaced by 0 or an empty
// list. Only the result tells a stored 0 from a missing variable.
template <class T>
bool Read(const OrderedMap<HString, T>& variables, HString name, T& value) {
    const T* found = variables.Find(name);
    value = found ? *found : T();
    return found != nullptr;
}

template <class T>
std::string Describe(std::string_view kind, const OrderedMap<HString, T>& variables, auto describeMember) {
    std::string text = fmt::format("{} values: {}\n", kind, variables.size());
    for (const auto& [name, value] : variables) {
        text += fmt::format("\t{} = ", name);
        // The choice must be made at compile time: a number cannot be looped over, so the list
        // branch would not compile for it.
        if constexpr (std::is_arithmetic_v<T>) {
            text += describeMember(value);
        } else {
            for (const auto& member : value) {
                text += describeMember(member) + " ";
            }
        }
        text += "\n";
    }
    return text;
}

}  // namespace

bool StoredVariables::Has(StoredVariableType type, HString name) const {
    switch (type) {
        case StoredVariableType::Int: return HasInt(name);
        case StoredVariableType::Float: return HasFloat(name);
        case StoredVariableType::CharacterSet: return HasCharacterSet(name);
        case StoredVariableType::ColorSet: return HasColorSet(name);
        case StoredVariableType::TileList: return HasTileList(name);
        default: return false;
    }
}

StoredVariableType StoredVariables::GetType(HString name, StoredVariableType specifiedType,
                                            StoredVariableType defaultTypeForNone) const {
    using enum StoredVariableType;
    // The order settles names that exist in several kinds: one held as both Float and TileList
    // yields Float. A stored kind also wins over specifiedType, which counts only for a name found
    // nowhere.
    for (const StoredVariableType type : {Int, Float, CharacterSet, ColorSet, TileList}) {
        if (Has(type, name)) {
            return type;
        }
    }
    return specifiedType != None ? specifiedType : defaultTypeForNone;
}

// The kind None gives the empty alternative, std::monostate, without looking at the name.
StoredVariables::Value StoredVariables::Get(StoredVariableType type, HString name) const {
    switch (type) {
        case StoredVariableType::Int: return intValues.At(name);
        case StoredVariableType::Float: return floatValues.At(name);
        case StoredVariableType::CharacterSet: return characterSetValues.At(name);
        case StoredVariableType::ColorSet: return colorSetValues.At(name);
        case StoredVariableType::TileList: return tileListValues.At(name);
        default: return {};
    }
}

bool StoredVariables::GetInt(HString name, int& value) const {
    return Read(intValues, name, value);
}

bool StoredVariables::GetFloat(HString name, float& value) const {
    return Read(floatValues, name, value);
}

bool StoredVariables::GetCharacterSet(HString name, std::vector<int>& characters) const {
    const std::vector<int>* set = characterSetValues.Find(name);
    if (set) {
        // Duplicates are kept: a caller's {1, 2} and a stored {2, 3} give {1, 2, 2, 3}.
        characters.insert(characters.end(), set->begin(), set->end());
    }
    return set != nullptr;
}

bool StoredVariables::GetColorSet(HString name, std::vector<ColorType>& colors) const {
    // The check comes first because Read would empty the caller's list on a miss.
    return HasColorSet(name) && Read(colorSetValues, name, colors);
}

bool StoredVariables::GetTileList(HString name, std::vector<TileLocation>& tiles) const {
    return Read(tileListValues, name, tiles);
}

void StoredVariables::Overwrite(StoredVariableType type, HString name, const Value& value) {
    // At most one of these pointers is set. Both are null when the value holds a list or nothing,
    // and a number kind then stores 0.
    const int* whole = std::get_if<int>(&value);
    const float* real = std::get_if<float>(&value);
    switch (type) {
        // 2.7 stored as Int becomes 2, and -2.7 becomes -2.
        case StoredVariableType::Int: return OverwriteInt(name, whole ? *whole : TruncateToInt(real ? *real : 0));
        case StoredVariableType::Float:
            return OverwriteFloat(name, real ? *real : static_cast<float>(whole ? *whole : 0));
        // Lists are not converted: std::get throws std::bad_variant_access if the value holds any
        // other alternative.
        case StoredVariableType::CharacterSet: return OverwriteCharacterSet(name, std::get<std::vector<int>>(value));
        case StoredVariableType::ColorSet: return OverwriteColorSet(name, std::get<std::vector<ColorType>>(value));
        case StoredVariableType::TileList: return OverwriteTileList(name, std::get<std::vector<TileLocation>>(value));
        default: return;
    }
}

void StoredVariables::OverwriteInt(HString name, int value) {
    intValues.Set(name, value);
}

void StoredVariables::OverwriteFloat(HString name, float value) {
    floatValues.Set(name, value);
}

void StoredVariables::OverwriteCharacterSet(HString name, std::vector<int> characters) {
    characterSetValues.Set(name, std::move(characters));
}

void StoredVariables::OverwriteColorSet(HString name, std::vector<ColorType> colors) {
    colorSetValues.Set(name, std::move(colors));
}

void StoredVariables::OverwriteTileList(HString name, std::vector<TileLocation> tiles) {
    tileListValues.Set(name, std::move(tiles));
}

void StoredVariables::AddToCharacterSet(HString name, const std::vector<int>& characters) {
    std::vector<int>* set = characterSetValues.Find(name);
    if (!set) {
        // A new set takes the list as it is, repeats included: {4, 4} is stored as {4, 4}, whereas
        // adding it to an existing {1} gives {1, 4}.
        OverwriteCharacterSet(name, characters);
        return;
    }
    for (const int character : characters) {
        if (!ListExtension::Contains(*set, character)) {
            set->push_back(character);
        }
    }
}

// Each listed character takes out one entry at most, the first match: {3, 3, 5} less {3} leaves
// {3, 5}. A set that runs empty stays in the map, so HasCharacterSet still finds it.
void StoredVariables::RemoveFromCharacterSet(HString name, const std::vector<int>& characters) {
    if (std::vector<int>* set = characterSetValues.Find(name)) {
        for (const int character : characters) {
            if (const auto entry = std::ranges::find(*set, character); entry != set->end()) {
                set->erase(entry);
            }
        }
    }
}

// Applies to every stored set and does not merge repeats: {2, 5} with 5 renamed to 2 becomes {2,
// 2}. Two indices can't be swapped by two plain calls, since after the first one they are the
// same; a spare index is needed in between.
void StoredVariables::UpdateCharacterSetCharIndex(int oldIndex, int newIndex) {
    for (auto& [name, set] : characterSetValues) {
        std::ranges::replace(set, oldIndex, newIndex);
    }
}

std::string StoredVariables::LogVariables(std::string_view header) const {
    const auto number = [](auto value) { return fmt::to_string(value); };
    return fmt::format("{} Stored Variables: \n", header) + Describe("Int", intValues, number) +
           Describe("Float", floatValues, number) +
           Describe("TileList", tileListValues,
                    [](TileLocation loc) { return fmt::format("[{}, {}]", loc.x, loc.y); }) +
           Describe("ColorSet", colorSetValues, [](ColorType color) { return EnumName(color); }) +
           Describe("CharacterSet", characterSetValues, number);
}

}  // namespace tsr
