/*
 * Finds character definitions by identifier or recruitment group, and hands out raw pointers
 * instead of copies.
 */
#pragma once

#include <string_view>
#include <vector>

#include "core/ids/hstring.h"
#include "engine/scene/component.h"

namespace tsr {

// A forward declaration is enough for pointers; code that reads a definition's members needs
// character_base_data.h too.
class CharacterBaseData;

// The catalogue of character definitions.
class CharacterManager : public Component {
public:
    static CharacterManager* GetInstance();
    bool IsLoaded() const;
    bool IsCharacterIdentifierValid(std::string_view identifier) const;
    bool IsPlayableCharacter(std::string_view identifier) const;
    CharacterBaseData* GetData(std::string_view identifier) const;
    // By its identifier or its recruitment group.
    CharacterBaseData* GetCharacter(std::string_view identifier) const;
    CharacterBaseData* TryGetData(HString identifier) const;
    // The vector belongs to the caller, but its elements are plain pointers that own nothing.
    std::vector<CharacterBaseData*> GetCharactersByRecruitmentGroup(std::string_view group) const;
};

}  // namespace tsr
