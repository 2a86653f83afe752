/*
 * Names the alliance roles for reflection, in the header's order.
 */
#include "content/records/alliance_role.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(AllianceRole, Applicant, Member, Admin);

}  // namespace tsr
