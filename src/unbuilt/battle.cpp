/*
 * Defines the type table and the localized description of RuleModifier, both built on the
 * TSR_UNBUILT marker.
 */
#include <string>
#include <string_view>
#include <vector>

#include "battle/characters/character_base_data.h"
#include "battle/characters/character_manager.h"
#include "battle/characters/progress/character_progress_data.h"
#include "battle/characters/progress/support_progress_data.h"
#include "battle/characters/rule_modifier.h"
#include "core/ids/hstring.h"
#include "engine/reflect/describe.h"
#include "engine/time/date_time.h"
#include "missions/mission.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

// The table names no fields, so it describes none of the type's members.
TSR_TYPE(RuleModifier) {
    TSR_UNBUILT();
}

// The stated result is an empty string, whatever mission or number is given.
std::string RuleModifier::GetLocalizedDescription(const Mission*, int) const {
    TSR_UNBUILT();
    return {};
}

}  // namespace tsr
