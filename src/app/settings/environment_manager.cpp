/*
 * Lists the environment pictures as content to load, and works out which environment applies, from
 * the current mission or from a name. The static queries read no picture tables, so they need no
 * instance of this component.
 */
#include "app/settings/environment_manager.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings/mission_environment.h"
#include "content/dynamic_content.h"
#include "content/records/environment_type.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"
#include "core/json/texture_converters.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/scene/component.h"
#include "save/game_state_data.h"

namespace tsr {

TSR_TYPE(EnvironmentManager, Component) {
    TSR_FIELD(eoMissionInfoBG).With(AssetLocatorConverter(TextureType::Environment));
    TSR_FIELD(eoGameStateFG).With(AssetLocatorConverter(TextureType::Environment));
    TSR_FIELD(eoGameBoardBG).With(AssetLocatorConverter(TextureType::Environment));
}

void EnvironmentManager::GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const {
    // The label has to be given: there is no fallback to the group id here.
    const HString label = Deref(overrideLabel);
    // Going through pointers avoids copying the three dictionaries.
    for (const auto* pictures : {&eoMissionInfoBG, &eoGameStateFG, &eoGameBoardBG}) {
        AddPictures(outList, label, pictures->Values());
    }
}

EnvironmentType EnvironmentManager::GetEnvironmentTypeForCurrentMission() {
    const std::string& missionId = Deref(GameStateData::GetInstance()).gameBoardMission;
    // An empty id means that no mission is set, so it is never passed to the mission lookup.
    return missionId.empty() ? EnvironmentType::Forest : mission_environment::Of(missionId);
}

bool EnvironmentManager::DoesEnvironmentExistFromString(std::string_view name) {
    return ParseEnum<EnvironmentType>(name).has_value();
}

EnvironmentType EnvironmentManager::GetEnvironmentTypeFromString(std::string_view name) {
    // A result of Castle may be a real match or the fallback; DoesEnvironmentExistFromString tells
    // them apart.
    return ParseEnum<EnvironmentType>(name).value_or(EnvironmentType::Castle);
}

}  // namespace tsr
