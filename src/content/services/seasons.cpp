/*
 * Looks up seasons by id in the global cache and lists the pictures they need as content. The
 * dictionary of seasons is listed as a whole, each entry under its id, while a single season adds
 * only its banner.
 */
#include "content/services/seasons.h"

#include <optional>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "content/global_cache.h"
#include "content/records/global_cache_manager_data.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "core/json/texture_converters.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/scene/component.h"

namespace tsr {

TSR_TYPE(Seasons::Season) {
    TSR_FIELD(FormattedNameLocToken);
    TSR_FIELD(BannerFilePath).Key("Banner").With(AssetLocatorConverter(TextureType::Season));
}

TSR_TYPE(Seasons, Component) {}

TSR_TYPE(SeassonsData) {
    TSR_FIELD(Seasons);
}

// The label is optional in the signature but needed here: a season does not hold its own id, so
// the caller has to supply it.
void Seasons::Season::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    AddPicture(outList, Deref(overrideLabel), BannerFilePath);
}

const Seasons::Season* Seasons::GetSeason(std::string_view seasonId) {
    return Deref(global_cache::Data().seassonsData).Seasons[HString::Create(seasonId)].get();
}

void SeassonsData::CopyFrom(const SeassonsData& other) {
    ICopyableExtensions::CopyFrom(Seasons, other.Seasons);
}

// The override label is ignored, since the entries go under their own ids.
void SeassonsData::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString>) const {
    AddEachUnderItsId(outList, Seasons);
}

}  // namespace tsr
