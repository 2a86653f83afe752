#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tsr::ClientUtil {

enum class AllianceType { Public, Private };

// An alliance as a search lists it.
struct MinimalAlliance {
    std::string name;
    std::string guid;
    int size = 0;
    int maxSize = 0;
    AllianceType type = AllianceType::Public;
};

// The server's answer to a search for alliances.
struct AllianceSearchResult {
    std::vector<MinimalAlliance> searchResults;
};

// One step by which an alliance can grow.
struct AllianceUpgradeLevelInfo {
    int upgradeCost = 0;
    bool costsHP = false;
    int maxAllianceSize = 0;
};

std::string Base64Encode(std::string_view text);
// At most 1; 0 without a target.
float GetScoreTargetProgressRatio(float totalScore, int64_t targetScore);

}  // namespace tsr::ClientUtil
