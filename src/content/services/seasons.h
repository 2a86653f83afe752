#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "core/components/singleton_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/file_path.h"
#include "core/ids/hstring.h"

namespace tsr {

// The names and banners of the seasons. The queries need no instance.
class Seasons : public SingletonBehaviour<Seasons> {
public:
    // How the chapter lists show one season.
    class Season : public IDynamicContent {
    public:
        void CopyFrom(const Season& other) { *this = other; }
        std::string_view addressableGroupId() const override { return "Seasons"; }
        void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

        HString FormattedNameLocToken;
        FilePath BannerFilePath;
    };

    // Null for an unknown id.
    static const Season* GetSeason(std::string_view seasonId);
};

// The seasons, by id.
class SeassonsData : public IDynamicContent {
public:
    void CopyFrom(const SeassonsData& other);
    std::string_view addressableGroupId() const override { return "Seasons"; }
    void GetContent(std::vector<AssetDefinition>& outList, std::optional<HString> overrideLabel) const override;

    SerializableDictionary<HString, std::shared_ptr<tsr::Seasons::Season>> Seasons;
};

}  // namespace tsr
