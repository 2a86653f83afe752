/*
 * Registers the cycle types with the engine's enum reflection and maps four of the six to their
 * frame names; Classic and Latest fall through to the empty view.
 */
#include "heroes/character_cycle_type.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(CharacterCycleType, Classic, Latest, New, Limited, Rebalanced, NewCostume);

std::string_view CharacterCycleTypeExtension::GetDetailFrame(CharacterCycleType cycle) {
    switch (cycle) {
        case CharacterCycleType::New: return kNew;
        case CharacterCycleType::Limited: return kLimited;
        case CharacterCycleType::Rebalanced: return kRebalanced;
        case CharacterCycleType::NewCostume: return kNewCostume;
        default: return {};
    }
}

}  // namespace tsr
