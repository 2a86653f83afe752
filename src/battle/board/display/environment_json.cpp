/*
 * Binds three tables of environment pictures to their JSON keys and lists those pictures as
 * assets. The tables share one converter, with enum keys and environment textures as values.
 */
#include "battle/board/display/environment_json.h"

#include "core/dictionary/dictionary_reflection.h"
#include "core/json/texture_converters.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(EnvironmentJSON) {
    const Converter pictures = Dict(EnumConverter(), AssetLocatorConverter(TextureType::Environment));
    TSR_FIELD(eoMissionInfoBGFilePaths).Key("EOMissionInfoBGFilePaths").With(pictures);
    TSR_FIELD(eoGameStateFGFilePaths).Key("EOGameStateFGFilePaths").With(pictures);
    TSR_FIELD(eoGameBoardBGFilePaths).Key("EOGameBoardBGFilePaths").With(pictures);
}

void EnvironmentJSON::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    for (const auto* table : {&eoMissionInfoBGFilePaths, &eoGameStateFGFilePaths, &eoGameBoardBGFilePaths}) {
        // Goes by picture, not by environment, so a path used twice is passed on twice.
        for (const FilePath picture : table->Values()) {
            AddPicture(outList, Deref(overrideLabel), picture);
        }
    }
}

}  // namespace tsr
