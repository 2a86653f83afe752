#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace tsr {

class CharacterProgressData;

// The comic catalogue, and the comics that the player owns.
class ComicManager : public Component {
public:
    static ComicManager* GetInstance();
    bool IsLoaded() const;
    void CopyCharacterDataList(std::vector<std::shared_ptr<CharacterProgressData>>& list, bool sort) const;
};

}  // namespace tsr
