#pragma once

#include <map>
#include <string>
#include <vector>

namespace tsr::AllianceResponseModels {

// The alliance replies as they travel, every enumeration as the text that the server sent. The game's own calls read
// the typed records of `alliance_replies.h`; these keep a reply whole where a role or type must be seen as sent.

struct UpgradeAllianceResponseModel {
    std::string resultType;
    int newMaxSize = 0;
};

struct AllianceSummaryModel {
    std::string allianceName;
    std::string allianceGuid;
    int allianceSize = 0;
    std::string allianceType;
    int allianceMaxSize = 0;
};

struct SearchAlliancesByQueryResponseModel {
    std::vector<AllianceSummaryModel> results;
};

struct GetRandomAlliancesResponseModel {
    std::vector<AllianceSummaryModel> results;
};

struct AllianceMemberModel {
    std::string name;
    std::string guid;
    std::string vipFrame;
    std::string vipExpiresAt;
    std::string role;
    std::string lastPlayed;
};

// An alliance with its members and applicants.
struct GetAllianceInfoResponseModel {
    std::string allianceName;
    std::string allianceGuid;
    int allianceMaxSize = 0;
    std::vector<AllianceMemberModel> allianceMembers;
    std::vector<AllianceMemberModel> allianceApplicants;
    std::string allianceType;
    std::string alliancePurchaseType;
};

struct JoinAllianceResponseModel {
    std::string resultType;
    GetAllianceInfoResponseModel alliance;
};

struct CreateAllianceResponseModel {
    std::string resultType;
    std::string allianceName;
    std::string allianceGuid;
    std::string allianceType;
    int allianceMaxSize = 0;
};

struct ChangePurchaseTypeAllianceResponseModel {
    std::string resultType;
    std::string newPurchaseType;
    std::string allianceMessage;
    std::string fromPlayerName;
    std::map<std::string, std::string> locReplacements;  // Only "${PlayerName}".
};

struct ChangeAllianceTypeResponseModel {
    std::string resultType;
    std::string newType;
};

}  // namespace tsr::AllianceResponseModels
