/*
 * Registers the names of the two directions in which a support can be equipped.
 */
#include "content/records/support_equip_flow_type.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(SupportEquipFlowType, FromCharacterToSupport, FromSupportToCharacter);

}  // namespace tsr
