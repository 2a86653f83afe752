/*
 * Looks for an administrator by public id in a raw alliance reply, going through the members but
 * not the applicants.
 */
#include "alliance/alliance_role.h"

#include "alliance/alliance_response_models.h"

namespace tsr {

bool AllianceRoleUtil::IsAdmin(const AllianceResponseModels::GetAllianceInfoResponseModel& alliance,
                               std::string_view playerGuid) {
    for (const AllianceResponseModels::AllianceMemberModel& member : alliance.allianceMembers) {
        // The role is compared exactly as sent, letter case included.
        if (member.guid == playerGuid && member.role == "Admin") {
            return true;
        }
    }
    return false;
}

}  // namespace tsr
