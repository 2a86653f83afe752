/*
 * Declares the environment art content: three tables from environment type to picture path.
 */
#pragma once

#include "content/dynamic_content.h"
#include "content/records/environment_type.h"
#include "core/dictionary/serializable_dictionary.h"

namespace tsr {

// The art of each battle environment.
class EnvironmentJSON : public IDynamicContent {
public:
    std::string_view addressableGroupId() const override { return "Enviroments"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    // A further table must also join the field list and the loop in GetContent, or its pictures
    // are neither mapped nor listed.
    SerializableDictionary<EnvironmentType, FilePath> eoMissionInfoBGFilePaths;
    SerializableDictionary<EnvironmentType, FilePath> eoGameStateFGFilePaths;
    SerializableDictionary<EnvironmentType, FilePath> eoGameBoardBGFilePaths;
};

}  // namespace tsr
