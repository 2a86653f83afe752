#pragma once

#include <string_view>

#include "content/records/alliance_role.h"

namespace tsr {

namespace AllianceResponseModels {
struct GetAllianceInfoResponseModel;
}

// Every test of a role goes through here, so that the order of the roles is kept in one place.
struct AllianceRoleUtil {
    // Any role above an applicant's.
    static bool IsRoleFullAllianceMember(AllianceRole role) { return role > AllianceRole::Applicant; }
    static bool IsAdminRole(AllianceRole role) { return role == AllianceRole::Admin; }
    // Whether a member with that public id has the role text "Admin"; an applicant never counts.
    static bool IsAdmin(const AllianceResponseModels::GetAllianceInfoResponseModel& alliance,
                        std::string_view playerGuid);
};

}  // namespace tsr
