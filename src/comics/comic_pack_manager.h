#pragma once

#include <string_view>
#include <vector>

#include "comics/comic_pack_records.h"
#include "engine/scene/component.h"

namespace tsr {

// The comic store's sets, packs and offers.
class ComicPackManager : public Component {
public:
    static ComicPackManager* GetInstance();
    const std::vector<ComicSetEntry>* GetComicSet(std::string_view setName) const;
};

}  // namespace tsr
