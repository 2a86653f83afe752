#include <optional>
#include <string_view>
#include <vector>

#include "content/dynamic_content.h"
#include "content/records/environment_type.h"
#include "core/ids/hstring.h"
#include "engine/reflect/describe.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/leaderboard.h"
#include "missions/map_dialog.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/pvp_battle.h"
#include "missions/pvp_mission_manager.h"
#include "missions/team_up_manager.h"
#include "missions/team_up_prices.h"
#include "missions/pvp_mission_manager.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

bool MissionManager::IsValidChapter(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

MissionManager* MissionManager::GetInstance() {
    TSR_UNBUILT();
    return {};
}

bool MissionManager::IsMissionIdentifierValid(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

Mission* MissionManager::GetMission(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

void Mission::Initialize() {
    TSR_UNBUILT();
}

void Mission::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    TSR_UNBUILT();
}

bool Mission::IsCompleted(bool) const {
    TSR_UNBUILT();
    return {};
}

bool Mission::IsPuzzleModeMission() const {
    TSR_UNBUILT();
    return {};
}

EnvironmentType Mission::GetEnvironment() const {
    TSR_UNBUILT();
    return {};
}

void Chapter::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    TSR_UNBUILT();
}

std::span<const HString> Mission::GetRequiredCategoriesForSlot(int) const {
    TSR_UNBUILT();
    return {};
}

int Mission::GetRequiredCategoryLevelForSlot(int) const {
    TSR_UNBUILT();
    return {};
}

bool Mission::MeetsSlotRequiredCategories(int, const CharacterBaseData&) const {
    TSR_UNBUILT();
    return {};
}

const std::vector<std::shared_ptr<INonPlayerTeammateData>>& Mission::GetLoanedCharacters() {
    TSR_UNBUILT();
    static const std::vector<std::shared_ptr<INonPlayerTeammateData>> none{};
    return none;
}

std::shared_ptr<INonPlayerTeammateData> Mission::FindFirstMatchingLoanCharacter(
    const std::vector<std::shared_ptr<INonPlayerTeammateData>>&, const OrderedSet<std::string>&,
    std::span<const HString>, int, std::string_view) const {
    TSR_UNBUILT();
    return {};
}

bool Mission::AllowCharactersInEnemyPlayGroups() const {
    TSR_UNBUILT();
    return {};
}

bool Mission::IsInPrologue() const {
    TSR_UNBUILT();
    return {};
}

std::string Mission::GetBoostDropTableID() const {
    TSR_UNBUILT();
    return {};
}

int Mission::GetHordeWaveCount() const {
    TSR_UNBUILT();
    return {};
}

std::string Mission::GetHordeWaveID(int) const {
    TSR_UNBUILT();
    return {};
}

std::vector<std::shared_ptr<CharacterProgressData>> Mission::GetHordeEnemyDataForWave(int) const {
    TSR_UNBUILT();
    return {};
}

bool Mission::ShouldAwardWaveReward(int) const {
    TSR_UNBUILT();
    return {};
}

void Mission::OnCompletedHordeWave(int) {
    TSR_UNBUILT();
}

BattleType Mission::GetBattleType() const {
    TSR_UNBUILT();
    return {};
}

std::string Mission::GetLocalizedName() const {
    TSR_UNBUILT();
    return {};
}

void Mission::AdjustDifficulty() {
    TSR_UNBUILT();
}

bool Mission::DoesHavePostBattleDialogue() const {
    TSR_UNBUILT();
    return {};
}

void Mission::AddPVPLoss() {
    TSR_UNBUILT();
}

bool Mission::SavesMissionLosses() const {
    TSR_UNBUILT();
    return {};
}

bool Mission::MissionHasComicAwards() const {
    TSR_UNBUILT();
    return {};
}

std::string Mission::GetComicAwardTableIdentifier() const {
    TSR_UNBUILT();
    return {};
}

void Mission::AddRewardedComicEntryID(int64_t) {
    TSR_UNBUILT();
}

void Mission::GetRewardsProgress(int&, int&) const {
    TSR_UNBUILT();
}

auto Mission::GetPostMatchLostTipIdentifier() const -> std::vector<PostMatchLostTip> {
    TSR_UNBUILT();
    return {};
}

Chapter* MissionManager::GetChapter(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

void MissionManager::NotifyMissionCompleted(std::string_view, int, int, int, bool) {
    TSR_UNBUILT();
}

void MissionManager::NotifyMissionEvent(const MissionEvent&) {
    TSR_UNBUILT();
}

void MissionManager::ExpectTrackMission(std::string_view) {
    TSR_UNBUILT();
}

void MissionManager::ResetMissionUIManagerState() {
    TSR_UNBUILT();
}

HString MissionManager::GetMissionIdentifierForTeamScoreTutorial() const {
    TSR_UNBUILT();
    return {};
}

int MissionManager::GetHordeWaveCount(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

bool MissionManager::DoesMissionAutoCloseAbilityListHoverHint(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

bool MissionManager::GetReceivedScoreAndDelta(std::string_view, ReceivedScore&) {
    TSR_UNBUILT();
    return {};
}

void MissionManager::ReadFromProgress() {
    TSR_UNBUILT();
}

void MissionManager::ResolveCompletedMissionTree() {
    TSR_UNBUILT();
}

bool MissionManager::IsMissionCompleted(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

void MissionManager::ForceCompleteMission(std::string_view, bool, bool) {
    TSR_UNBUILT();
}

void MissionManager::RecursivelyCompleteMission(std::string_view, bool) {
    TSR_UNBUILT();
}

std::string MissionManager::GetChapterSelectUnlockMissionIdentifier() const {
    TSR_UNBUILT();
    return {};
}

std::string MissionManager::GetChapterOneFinishedMissionIdentifier() const {
    TSR_UNBUILT();
    return {};
}

bool MissionManager::IsOldFTUEEnableComicInfoNavigationButtonsMissionComplete() const {
    TSR_UNBUILT();
    return {};
}

bool MissionManager::IsOldFTUEEnableComicInfoRaiseXPButtonMissionComplete() const {
    TSR_UNBUILT();
    return {};
}

bool MissionManager::IsOldFTUEEnableComicInfoCurrencyBoostAbilityButtonsMissionComplete() const {
    TSR_UNBUILT();
    return {};
}

bool MissionManager::IsOldFTUEEnableComicInfoJumpXPButtonMissionComplete() const {
    TSR_UNBUILT();
    return {};
}

bool MissionManager::IsOldFTUEEnableUpgradeManagementRaiseXPButtonMissionComplete() const {
    TSR_UNBUILT();
    return {};
}

std::string Mission::GetCompletedContextID(bool) const {
    TSR_UNBUILT();
    return {};
}

bool Mission::IsCompletedOrPairedMissionIsCompleted(bool) const {
    TSR_UNBUILT();
    return {};
}

std::string Mission::GetCooldownGroup() const {
    TSR_UNBUILT();
    return {};
}

bool MissionManager::IsServerVisibilityFlagActive(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

DateTime MissionManager::GetMissionCooldownEnd(std::string_view) {
    TSR_UNBUILT();
    return {};
}

void MissionManager::OnReceiveCompleteMissionScores(const std::vector<CompleteMissionScore>&) {
    TSR_UNBUILT();
}

void MissionManager::OnReceiveServerVisibilityFlags(const std::vector<VisibilityFlag>&) {
    TSR_UNBUILT();
}

void MissionManager::ResetMissionCooldowns(const std::vector<MissionCooldown>&) {
    TSR_UNBUILT();
}

void MissionManager::UpdateMissionCooldowns(const std::vector<MissionCooldown>&) {
    TSR_UNBUILT();
}

void MissionManager::TrackLastCompletedMissionPoints(std::string_view, int, int, int, int, int, bool) {
    TSR_UNBUILT();
}

void MissionManager::UpdateSinglePlayerScoreVisFlagsAndTargets(const CompleteMissionScore&) {
    TSR_UNBUILT();
}

void PVPMissionManager::OnReceivePVPRemoteBattleResults(std::vector<PVPRemoteBattleResult>&) {
    TSR_UNBUILT();
}

void PVPMissionManager::OnReceivePVPBattles(std::vector<PVPReceiveInfo>&) {
    TSR_UNBUILT();
}

}  // namespace tsr

namespace tsr {

}  // namespace tsr

namespace tsr {

}  // namespace tsr
