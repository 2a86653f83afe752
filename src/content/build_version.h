#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/client_settings.h"

namespace tsr {

// Which build this is, and which server it talks to.
struct BuildVersion {
    static constexpr std::string_view kAssetKey = "settings/build_version";
    static constexpr int kStartVersionCountFrom = 1000000;

    int MajorBuildVersionInt() const;
    const std::string& SubBuildVersion() const { return subBuildVersion; }

    std::string MajorBuildVersion = "263.0";
    std::string ChangeListVersion = "CL1000000";  // Start-up replaces it with the one of the content in use.
    GameServerType gameServerType = GameServerType::Qa;
    std::string LastRepositoryCL;
    std::vector<std::string> binaryVersions;
    std::string subBuildVersion = "0";
    std::string ContentRemoteAddress;
};

}  // namespace tsr
