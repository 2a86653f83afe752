#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "comics/screens/comic_cover_widget.h"
#include "comics/widget_configs.h"
#include "content/records/comic_content_records.h"
#include "core/dictionary/serializable_dictionary.h"
#include "engine/content/asset_reference.h"
#include "engine/render/sprite.h"

#include "battle/characters/progress/character_progress_data.h"
#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/comic_pack_records.h"
#include "comics/comic_records.h"
#include "content/dynamic_content.h"
#include "content/records/comic_progress_data.h"
#include "core/ids/hstring.h"
#include "engine/reflect/describe.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void ComicPackOffer::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    TSR_UNBUILT();
}

bool ComicManager::CanCharacterGainBasicLevels(int64_t) const {
    TSR_UNBUILT();
    return {};
}

bool ComicManager::CanAnyCharacterGainBasicLevels() const {
    TSR_UNBUILT();
    return {};
}

}  // namespace tsr
