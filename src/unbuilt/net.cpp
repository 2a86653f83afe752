#include "engine/base/delegate.h"
#include "net/game_client.h"
#include "net/replies/save_result.h"
#include "net/war/ava_activity_log.h"
#include "save/player_data_loader.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void GameClient::AuthorizeSignIn(AuthConnectType, bool, bool) {
    TSR_UNBUILT();
}

void GameClient::AuthorizeFacebook(bool, bool) {
    TSR_UNBUILT();
}

void GameClient::AuthorizePlatformSignIn(AuthConnectType, bool, bool) {
    TSR_UNBUILT();
}

void GameClient::AuthorizePlatformSignInFromCurrentState(AuthConnectType) {
    TSR_UNBUILT();
}

void GameClient::AuthorizeEmailSignIn(std::string_view, bool, bool, AuthConnectType) {
    TSR_UNBUILT();
}

AwsWebRequestPtr GameClient::BeginLinkEmailAddress(std::string_view, Delegate<void(bool, const std::string&)>) {
    TSR_UNBUILT();
    return {};
}

void GameClient::AuthorizeEmailLoginOTP(std::string_view, bool, bool, std::string_view,
                                        Delegate<void(const std::string&, bool)>) {
    TSR_UNBUILT();
}

void GameClient::DisconnectFacebookId() {
    TSR_UNBUILT();
}

void GameClient::DisconnectGoogleSignIn() {
    TSR_UNBUILT();
}

void GameClient::DisconnectAppleSignIn() {
    TSR_UNBUILT();
}

void GameClient::DisconnectLinkedEmail() {
    TSR_UNBUILT();
}

void GameClient::Register(std::string_view, Delegate<void(bool, const std::string&)>) {
    TSR_UNBUILT();
}

void GameClient::GetLeaderboardAllianceMembers(std::string_view, std::string_view) {
    TSR_UNBUILT();
}

void GameClient::ClaimPendingDeepLinkCampaigns() {
    TSR_UNBUILT();
}

void GameClient::ClaimDeepLinkCampaigns(const std::set<std::string>&) {
    TSR_UNBUILT();
}

void GameClient::SearchForAlliancesByName(std::string_view, bool, bool) {
    TSR_UNBUILT();
}

void GameClient::SearchForRandomAlliances() {
    TSR_UNBUILT();
}

void GameClient::GetAllianceData(std::string_view) {
    TSR_UNBUILT();
}

void GameClient::GrantAllianceVIPStreakRewardWithoutIAP(std::string_view) {
    TSR_UNBUILT();
}

std::string GameClient::GetAvAOperationName() {
    TSR_UNBUILT();
    return {};
}

void GameClient::GetAvAIsAllianceOptedIn(std::string_view, AvACallback<OptInState>) {
    TSR_UNBUILT();
}

void GameClient::AvAOptIn(std::string_view, Delegate<void(bool, const ChangeOptInResult*, int64_t)>) {
    TSR_UNBUILT();
}

void GameClient::AvAOptOut(std::string_view, Delegate<void(bool, const ChangeOptInResult*, int64_t)>) {
    TSR_UNBUILT();
}

void GameClient::GetAvAPlayerOperationData(std::string_view, AvAStatusCallback<OperationSchedule>, std::string_view) {
    TSR_UNBUILT();
}

void GameClient::GetAvAAllianceScore(std::string_view, AvACallback<ScoreResponseData>, std::string_view) {
    TSR_UNBUILT();
}

void GameClient::GetAvADomainID(std::string_view, AvAStatusCallback<std::string>, std::string_view) {
    TSR_UNBUILT();
}

void GameClient::GetAllAvAFronts(std::string_view, AvAStatusCallback<std::vector<FrontData>>, std::string_view) {
    TSR_UNBUILT();
}

void GameClient::GetAvAFront(std::string_view, int, AvAStatusCallback<FrontData>, std::string_view) {
    TSR_UNBUILT();
}

void GameClient::GetAllObjectivesForFront(std::string_view, int, Delegate<void(bool, const ObjectivesCollection*)>,
                                          std::string_view) {
    TSR_UNBUILT();
}

void GameClient::GetObjectiveForFront(std::string_view, int, int, AvACallback<ObjectiveData>, std::string_view) {
    TSR_UNBUILT();
}

void GameClient::AssignCharacterToObjective(std::string_view, int, int, AvAMessageCallback,
                                            const ObjectiveAssignedCharacterData&, std::string_view, bool) {
    TSR_UNBUILT();
}

void GameClient::RemoveCharacterFromObjective(std::string_view, int, int, std::string_view, int, AvAMessageCallback,
                                              std::string_view, bool) {
    TSR_UNBUILT();
}

void GameClient::TryAttackObjective(std::string_view, int, int, AvACallback<CombatState>, std::string_view) {
    TSR_UNBUILT();
}

void GameClient::AttackObjectiveOld(std::string_view, int, int, const AttackRequestBody&, AvACallback<CombatState>,
                                    std::string_view) {
    TSR_UNBUILT();
}

void GameClient::AttackObjective(std::string_view, const AttackRequestBody&, AvACallback<CombatState>,
                                 std::string_view) {
    TSR_UNBUILT();
}

void GameClient::ResolveAttack(std::string_view, const ResolveAttackRequestBody&, AvACallback<ResolveAttackResponse>,
                               std::string_view) {
    TSR_UNBUILT();
}

void GameClient::InterruptAttack(std::string_view, std::string_view, AvAMessageCallback, std::string_view) {
    TSR_UNBUILT();
}

void GameClient::ClearReservations(std::string_view, AvAMessageCallback, std::string_view) {
    TSR_UNBUILT();
}

void GameClient::GetAvAOperationLeaderboards(std::string_view, AvACallback<LeaderboardData>, std::string_view) {
    TSR_UNBUILT();
}

void GameClient::GetAvAOffensiveLeaderboards(std::string_view, AvACallback<LeaderboardData>, std::string_view) {
    TSR_UNBUILT();
}

void GameClient::GetAvARewards(Delegate<void(bool, const RewardsData*)>, std::string_view) {
    TSR_UNBUILT();
}

void GameClient::GetAvAActivityLogs(std::string_view, DateTime,
                                    AvACallback<std::vector<std::shared_ptr<OffensiveActivity>>>, std::string_view) {
    TSR_UNBUILT();
}

void GameClient::GetAvAActivityLogs(std::string_view, AvACallback<std::vector<std::shared_ptr<OffensiveActivity>>>) {
    TSR_UNBUILT();
}

void GameClient::GetAllCharactersRemainingStamina(std::string_view,
                                                  Delegate<void(bool, const CharacterStaminaMultipleResult*)>,
                                                  std::string_view) {
    TSR_UNBUILT();
}

void GameClient::GetCharactersRemainingStamina(std::string_view, std::string_view,
                                               Delegate<void(bool, const CharacterStaminaResult*)>, std::string_view) {
    TSR_UNBUILT();
}

void GameClient::GetAvAPlayerMorale(std::string_view, AvAStatusCallback<PlayerStaminaResult>, std::string_view) {
    TSR_UNBUILT();
}

void GameClient::AddPlayerAttackStamina(std::string_view, int, Delegate<void(bool)>, std::string_view) {
    TSR_UNBUILT();
}

void GameClient::GetCurrentAvABuff(AvACallback<CurrentBuffData>, std::string_view) {
    TSR_UNBUILT();
}

void GameClient::GetAvABuffOptions(std::string_view, AvACallback<BuffSelectionResult>, std::string_view) {
    TSR_UNBUILT();
}

void GameClient::SelectAvABuffOption(std::string_view, std::string_view, std::string_view, AvAMessageCallback,
                                     std::string_view) {
    TSR_UNBUILT();
}

}  // namespace tsr

namespace tsr {

AvAActivityLog::AvAActivityLog(const OperationSchedule&) {
    TSR_UNBUILT();
}

bool AvAActivityLog::AppendToLog(const std::vector<std::shared_ptr<OffensiveActivity>>&) {
    TSR_UNBUILT();
    return {};
}

int AvAActivityLog::GetFirstNewIndex() const {
    TSR_UNBUILT();
    return -1;
}

}  // namespace tsr
