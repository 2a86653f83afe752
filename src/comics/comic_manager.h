#pragma once

#include <memory>
#include <vector>

#include <cstdint>
#include "engine/scene/component.h"

namespace tsr {

class CharacterProgressData;
class ComicCharacter;

// The comic catalogue, and the comics that the player owns.
class ComicManager : public Component {
public:
    static ComicManager* GetInstance();
    bool IsLoaded() const;
    std::shared_ptr<ComicCharacter> GetCharacterComic(int64_t instanceID) const;
    void CopyCharacterDataList(std::vector<std::shared_ptr<CharacterProgressData>>& list, bool sort) const;
};

}  // namespace tsr
