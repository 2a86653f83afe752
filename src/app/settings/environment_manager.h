#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "content/records/environment_type.h"
#include "core/components/manager_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"

namespace tsr {

// The three backgrounds of each environment. One that has none gives a reference that is not set.
class EnvironmentManager : public ManagerBehaviour<EnvironmentManager>, public IDynamicContent {
public:
    std::string_view addressableGroupId() const override { return "Enviroments"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    // Forest outside of a mission.
    static EnvironmentType GetEnvironmentTypeForCurrentMission();
    static bool DoesEnvironmentExistFromString(std::string_view name);
    // Castle for an unknown name.
    static EnvironmentType GetEnvironmentTypeFromString(std::string_view name);

    const SpriteReference& GetEOMissionInfoBGFilePath(EnvironmentType environment) const {
        return eoMissionInfoBG[environment].Get();
    }
    const SpriteReference& GetEOGameStatusFGFilePath(EnvironmentType environment) const {
        return eoGameStateFG[environment].Get();
    }
    const SpriteReference& GetEOGameBoardBGFilePath(EnvironmentType environment) const {
        return eoGameBoardBG[environment].Get();
    }

    SerializableDictionary<EnvironmentType, FilePath> eoMissionInfoBG, eoGameStateFG, eoGameBoardBG;
};

}  // namespace tsr
