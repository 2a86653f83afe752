#pragma once

#include <string_view>
#include <vector>

#include "core/components/manager_behaviour.h"
#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/hstring.h"

namespace tsr {

// Converts between a character's effective level, which the battle's formulas use, and the level that the player sees.
// A curve without a mapping, and a level outside of its mapping, convert to themselves. The queries need no instance.
class DisplayLevelManager : public ManagerBehaviour<DisplayLevelManager> {
public:
    // The effective level of each display level of one curve.
    struct DisplayLevelMapping {
        void CopyFrom(const DisplayLevelMapping& other) { *this = other; }

        int firstDisplayLevel = 0;
        std::vector<int> effectiveLevels;  // Ascending.
    };

    static constexpr float kEffectiveLevelEpsilon = 0.0001f;

    // A level between two entries gives the higher one.
    static int GetDisplayLevelForEffectiveLevel(int effectiveLevel, std::string_view curveId,
                                                std::string_view characterId = {});
    // A level above the curve gives its last entry.
    static int GetEffectiveLevelForDisplayLevel(int displayLevel, std::string_view curveId,
                                                std::string_view characterId = {});
    static int GetNextEffectiveLevelForEffectiveLevel(int effectiveLevel, std::string_view curveId,
                                                      std::string_view characterId = {});
    static int GetMaxDisplayLevel(std::string_view curveId);
    static const DisplayLevelMapping* GetDisplayLevelMapping(std::string_view curveId);
};

// The mappings, by level curve.
struct DisplayLevelMappingSettings {
    void CopyFrom(const DisplayLevelMappingSettings& other);

    SerializableDictionary<HString, DisplayLevelManager::DisplayLevelMapping> settings;
};

}  // namespace tsr
