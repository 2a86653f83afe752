/*
 * Converts levels by their position in a curve's ascending list: an entry's value is the effective
 * level, and its index plus the first display level is the display level. Each query looks its
 * mapping up afresh in the global cache, and the query for the next level chains both conversions.
 * The character id takes no part in the result.
 */
#include "content/progression/display_level_manager.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "content/global_cache.h"
#include "content/records/global_cache_manager_data.h"
#include "core/collections/lists.h"
#include "core/ids/hstring.h"
#include "core/reflection/copyable_extensions.h"
#include "engine/base/checked.h"
#include "engine/reflect/describe.h"
#include "engine/scene/component.h"

namespace tsr {

TSR_TYPE(DisplayLevelManager::DisplayLevelMapping) {
    TSR_FIELD(firstDisplayLevel).Key("FirstDisplayLevel");
    TSR_FIELD(effectiveLevels).Key("EffectiveLevels");
}

TSR_TYPE(DisplayLevelManager, Component) {}

TSR_TYPE(DisplayLevelMappingSettings) {
    TSR_FIELD(settings);
}

void DisplayLevelMappingSettings::CopyFrom(const DisplayLevelMappingSettings& other) {
    ICopyableExtensions::CopyFrom(settings, other.settings);
}

const DisplayLevelManager::DisplayLevelMapping* DisplayLevelManager::GetDisplayLevelMapping(std::string_view curveId) {
    // An empty id gives null before any settings are read; callers take null to mean that the
    // curve has no mapping.
    return curveId.empty() ? nullptr
                           : Deref(global_cache::Data().displayLevelMappingSettings).settings.Lookup(HString(curveId));
}

int DisplayLevelManager::GetDisplayLevelForEffectiveLevel(int effectiveLevel, std::string_view curveId,
                                                          std::string_view) {
    const DisplayLevelMapping* mapping = GetDisplayLevelMapping(curveId);
    if (!mapping || effectiveLevel < mapping->firstDisplayLevel) {
        return effectiveLevel;
    }
    const std::vector<int>& levels = mapping->effectiveLevels;
    // Finds the first entry that is not below the level. With a first display level of 1 and
    // entries 10, 20, 30, level 20 gives 2, level 21 gives 3, and 31 lies past the end and stays
    // 31.
    const auto entry = std::ranges::lower_bound(levels, effectiveLevel);
    return entry == levels.end() ? effectiveLevel
                                 : mapping->firstDisplayLevel + static_cast<int>(entry - levels.begin());
}

int DisplayLevelManager::GetEffectiveLevelForDisplayLevel(int displayLevel, std::string_view curveId,
                                                          std::string_view) {
    const DisplayLevelMapping* mapping = GetDisplayLevelMapping(curveId);
    // An empty list has no entry to clamp to, so it has to be ruled out before the lookup below.
    if (!mapping || mapping->effectiveLevels.empty() || displayLevel < mapping->firstDisplayLevel) {
        return displayLevel;
    }
    return ListExtension::ClampedGet(mapping->effectiveLevels, displayLevel - mapping->firstDisplayLevel);
}

int DisplayLevelManager::GetNextEffectiveLevelForEffectiveLevel(int effectiveLevel, std::string_view curveId,
                                                                std::string_view) {
    // With entries 10, 20, 30 from display level 1, level 20 is display level 2, and 3 gives 30.
    // From 30 the clamp gives 30 again.
    return GetEffectiveLevelForDisplayLevel(GetDisplayLevelForEffectiveLevel(effectiveLevel, curveId) + 1, curveId);
}

int DisplayLevelManager::GetMaxDisplayLevel(std::string_view curveId) {
    const DisplayLevelMapping* mapping = GetDisplayLevelMapping(curveId);
    // Without a mapping there is no upper limit, so callers must not add to this result.
    return mapping ? mapping->firstDisplayLevel + ListExtension::End(mapping->effectiveLevels)
                   : std::numeric_limits<int>::max();
}

}  // namespace tsr
