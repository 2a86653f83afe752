/*
 * Maps the raw alliance replies to their JSON keys. Roles, types and results are plain strings
 * here, so no field has an enumeration converter and a text that the enumerations lack is still
 * kept. Replies nest: the join reply holds a whole alliance, which in turn holds member records.
 */
#include "alliance/alliance_response_models.h"

#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(AllianceResponseModels::UpgradeAllianceResponseModel) {
    TSR_FIELD(resultType).Key("result_type");
    TSR_FIELD(newMaxSize).Key("new_max_size");
}

// One entry of a result list, used by both the search and the random reply. It gives the number of
// members as `alliance_size`, without the members themselves.
TSR_TYPE(AllianceResponseModels::AllianceSummaryModel) {
    TSR_FIELD(allianceName).Key("alliance_name");
    TSR_FIELD(allianceGuid).Key("alliance_guid");
    TSR_FIELD(allianceSize).Key("alliance_size");
    TSR_FIELD(allianceType).Key("alliance_type");
    TSR_FIELD(allianceMaxSize).Key("alliance_max_size");
}

TSR_TYPE(AllianceResponseModels::SearchAlliancesByQueryResponseModel) {
    TSR_FIELD(results);
}

TSR_TYPE(AllianceResponseModels::GetRandomAlliancesResponseModel) {
    TSR_FIELD(results);
}

TSR_TYPE(AllianceResponseModels::AllianceMemberModel) {
    TSR_FIELD(name);
    TSR_FIELD(guid);
    TSR_FIELD(vipFrame).Key("vip_frame");
    TSR_FIELD(vipExpiresAt).Key("vip_expires_at");
    TSR_FIELD(role);
    TSR_FIELD(lastPlayed).Key("last_played");
}

// The keys are the same seven that `Alliance` has in alliance.cpp, so a renamed key must change in
// both places. Members and applicants share one record type and differ by the list they are in.
TSR_TYPE(AllianceResponseModels::GetAllianceInfoResponseModel) {
    TSR_FIELD(allianceName).Key("alliance_name");
    TSR_FIELD(allianceGuid).Key("alliance_guid");
    TSR_FIELD(allianceMaxSize).Key("alliance_max_size");
    TSR_FIELD(allianceMembers).Key("alliance_members");
    TSR_FIELD(allianceApplicants).Key("alliance_applicants");
    TSR_FIELD(allianceType).Key("alliance_type");
    TSR_FIELD(alliancePurchaseType).Key("alliance_purchase_type");
}

// The joined alliance is nested under `alliance`, whereas the create reply has its fields beside
// `result_type`.
TSR_TYPE(AllianceResponseModels::JoinAllianceResponseModel) {
    TSR_FIELD(resultType).Key("result_type");
    TSR_FIELD(alliance);
}

TSR_TYPE(AllianceResponseModels::CreateAllianceResponseModel) {
    TSR_FIELD(resultType).Key("result_type");
    TSR_FIELD(allianceName).Key("alliance_name");
    TSR_FIELD(allianceGuid).Key("alliance_guid");
    TSR_FIELD(allianceType).Key("alliance_type");
    TSR_FIELD(allianceMaxSize).Key("alliance_max_size");
}

TSR_TYPE(AllianceResponseModels::ChangePurchaseTypeAllianceResponseModel) {
    TSR_FIELD(resultType).Key("result_type");
    TSR_FIELD(newPurchaseType).Key("new_purchase_type");
    TSR_FIELD(allianceMessage).Key("alliance_message");
    TSR_FIELD(fromPlayerName).Key("from_player_name");
    TSR_FIELD(locReplacements).Key("loc_replacements");
}

TSR_TYPE(AllianceResponseModels::ChangeAllianceTypeResponseModel) {
    TSR_FIELD(resultType).Key("result_type");
    TSR_FIELD(newType).Key("new_type");
}

}  // namespace tsr
