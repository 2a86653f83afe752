/*
 * Maps an upgrade step to its content keys; two of them, Cost and MaxSize, differ from the member
 * names.
 */
#include "content/records/alliance_upgrade_level_info.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(AllianceUpgradeLevelInfo) {
    TSR_FIELD(upgradeCost).Key("Cost");
    TSR_FIELD(costsHP).Key("CostsHP");
    TSR_FIELD(maxAllianceSize).Key("MaxSize");
}

}  // namespace tsr
