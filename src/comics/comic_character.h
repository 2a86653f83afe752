#pragma once

#include <memory>

#include "comics/comic.h"

namespace tsr {

class CharacterProgressData;

// An owned comic of a character.
class ComicCharacter : public Comic {
public:
    using Comic::Comic;

    std::shared_ptr<CharacterProgressData> GetCharacterProgressData() const;
};

}  // namespace tsr
