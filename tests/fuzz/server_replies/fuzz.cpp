// Every kind of reply that the client reads from the game server, the war server and the store, read as its reader
// reads it. The first byte chooses the kind; a reply that does not fit its record is refused with an error, never
// worse.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_utility_custom.h"
#include "engine/base/ordered_map.h"
#include "engine/json/json.h"
#include "engine/json/serializer.h"
#include "engine/reflect/record_type.h"
#include "engine/scene/engine.h"
#include "fuzz/fuzz_support.h"
#include "net/replies/plain_records.h"

using namespace tsr;

namespace {

// The records of the game server's replies, then the war server's, then the store's and the platform's answers.
constexpr std::string_view kRecords[] = {
    "ActivityResult",
    "Alliance",
    "AllianceAlertResult",
    "AllianceApproveResult",
    "AllianceChangePurchaseTypeResult",
    "AllianceChangeTypeResult",
    "AllianceCreateResult",
    "AllianceJoinResult",
    "AllianceKickResult",
    "AllianceLeaveResult",
    "AlliancePromoteResult",
    "AllianceSearchResult",
    "AuthorizeResult",
    "CampaignClaimResult",
    "CurrentPlayerRanksResult",
    "KelmMaintenanceStatus",
    "LeaderboardAlliancesResult",
    "LeaderboardByGuidResult",
    "LeaderboardPlayersResult",
    "LeaderboardTotalScore",
    "MatchSummary",
    "PVPBattleListResult",
    "PvpNameResult",
    "RemotePlayerData",
    "ReportPurchaseResult",
    "SaveResult",
    "ShieldOnCooldownResult",
    "TeamUpGiftResult",
    "TeamUpRequestResult",
    "UpgradeAllianceResponseModel",
    "ActivityEventResult",
    "AllFrontsResult",
    "AllObjectivesResult",
    "AvARequestResult",
    "BuffSelectionResult",
    "ChangeOptInResult",
    "CharacterStaminaMultipleResult",
    "CharacterStaminaResult",
    "CurrentBuffResult",
    "DomainIDResult",
    "FrontResult",
    "IsOptedInResult",
    "LeaderboardResult",
    "ObjectiveAttackResults",
    "ObjectiveResult",
    "OperationResult",
    "PlayerStaminaResult",
    "ResolveAttackResponse",
    "RewardsResult",
    "ScoreResult",
    "AgeSignalsDto",
    "AllProductInfoResponse",
    "FinalizeTransactionFailureResponse",
    "FinalizeTransactionResponse",
    "InitTransactionResponse",
};

// After the records: the content version's texts, and the e-mail sign-in's texts.
enum class Other { ContentVersion, SignInTexts, Count };

std::vector<const RecordType*> records;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUp();
    engine::Engine::Start({.virtualClock = true, .seed = 1});
    for (const std::string_view name : kRecords) {
        const RecordType* type = RecordType::Find(name);
        if (!type || !type->CanCreate()) {
            fprintf(stderr, "No reply record %.*s\n", static_cast<int>(name.size()), name.data());
            std::abort();
        }
        records.push_back(type);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Choice input(data, size);
    const size_t kind = input.which % (records.size() + static_cast<size_t>(Other::Count));
    try {
        if (kind == records.size() + static_cast<size_t>(Other::SignInTexts)) {
            ReadTextsReply(input.rest);
            return 0;
        }
        const std::optional<engine::Json> json = engine::Json::TryParse(input.rest);
        if (!json) {
            return 0;
        }
        if (kind == records.size() + static_cast<size_t>(Other::ContentVersion)) {
            FromJson<std::optional<OrderedMap<std::string, std::string>>>(
                *json, JsonUtilityCustom::kDefaultJsonSerializerSettings);
            return 0;
        }
        const RecordType& type = *records[kind];
        const Instance reply = type.Create();
        try {
            ReadValue(*json, type, reply.address, JsonUtilityCustom::kDefaultJsonSerializerSettings);
        } catch (...) {
            type.Destroy(reply.address);
            throw;
        }
        type.Destroy(reply.address);
    } catch (const std::exception&) {
        // Logged as an error, and the request's callback hears of no reply.
    }
    return 0;
}
