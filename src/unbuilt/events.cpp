#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "alliance/ava_battle.h"
#include "battle/characters/progress/team_up_token.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/leaderboard.h"
#include "missions/map_dialog.h"
#include "missions/mission.h"
#include "missions/pvp_battle.h"
#include "missions/team_select_item_context.h"
#include "missions/team_up_manager.h"
#include "missions/team_up_prices.h"
#include "missions/team_up_widget_configs.h"
#include "net/replies/leaderboard_replies.h"
#include "net/war/war_results.h"
#include "rewards/player_reward.h"
#include "rewards/reward_spec.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

bool EventsManager::RefreshEvents(RefreshEventsDelegate, bool, bool) {
    TSR_UNBUILT();
    return {};
}

void EventsManager::OnRefreshComplete(bool) {
    TSR_UNBUILT();
}

void EventsManager::OnReceiveLeaderboardGuids(bool, const std::vector<std::string>&) {
    TSR_UNBUILT();
}

void EventsManager::OnReceiveLeaderboards(bool, const std::vector<std::shared_ptr<Leaderboard>>&) {
    TSR_UNBUILT();
}

void EventsManager::UpdateTotalScores(const std::vector<LeaderboardTotalScore>&) {
    TSR_UNBUILT();
}

void EventsManager::OnReceiveChapterContexts(const std::vector<ChapterContext>&) {
    TSR_UNBUILT();
}

void EventsManager::CheckForCompletingFtueEvent() {
    TSR_UNBUILT();
}

void EventsManager::UpdateLeaderboardNameReplacementStrings() {
    TSR_UNBUILT();
}

std::string EventsManager::GetChapterContext(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

void EventsManager::OnPlayerDataLoaded() {
    TSR_UNBUILT();
}

void EventsManager::OnPlayerDataSaving() {
    TSR_UNBUILT();
}

std::shared_ptr<Leaderboard> EventsManager::GetLeaderboardInfo(std::string_view, bool) const {
    TSR_UNBUILT();
    return {};
}

std::shared_ptr<Leaderboard> EventsManager::GetExpiredLeaderboardInfo(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

std::shared_ptr<Leaderboard> EventsManager::GetTimerLeaderboardInfo(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

std::shared_ptr<Leaderboard> EventsManager::GetAnyLeaderboardInfo() const {
    TSR_UNBUILT();
    return {};
}

std::shared_ptr<Leaderboard> EventsManager::GetChapterLeaderboard(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

std::shared_ptr<Leaderboard> EventsManager::GetChapterLeaderboard(const Chapter*) const {
    TSR_UNBUILT();
    return {};
}

std::shared_ptr<Leaderboard> EventsManager::GetCurrentChapterLeaderboard() const {
    TSR_UNBUILT();
    return {};
}

std::string EventsManager::GetALeaderboardGuidForChapter(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

std::string EventsManager::GetTimerLeaderboardGuidForChapter(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

EventsManager::LeaderboardTimes EventsManager::GetPreviewStartAndEndTimes(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

std::vector<std::string> EventsManager::GetLeaderboardChain(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

std::shared_ptr<Leaderboard> EventsManager::GetRootLeaderboard(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

bool EventsManager::TryFindParentChapter(const Leaderboard&, std::string&) const {
    TSR_UNBUILT();
    return {};
}

std::shared_ptr<Leaderboard> EventsManager::GetParentLeaderboardInAnyState(const Leaderboard&) const {
    TSR_UNBUILT();
    return {};
}

bool EventsManager::DoesLeaderboardUseEntrants(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

bool EventsManager::TryShowEventJoinUI(const std::shared_ptr<Leaderboard>&) {
    TSR_UNBUILT();
    return {};
}

std::optional<LeaderboardTier> EventsManager::GetOnlyUsableTier(const std::vector<LeaderboardTier>&) {
    TSR_UNBUILT();
    return {};
}

void EventsManager::ShowTierSelect(std::string_view, int) {
    TSR_UNBUILT();
}

void EventsManager::ShowOffsetSelect(std::string_view, int) {
    TSR_UNBUILT();
}

void EventsManager::RefreshLeaderboardRank(std::string_view, Delegate<void(bool, const std::string&)>) {
    TSR_UNBUILT();
}

void EventsManager::OnGetLeaderboardRank(bool, std::string_view, const LeaderboardPlayer&) {
    TSR_UNBUILT();
}

void EventsManager::TryUpdatePendingRank() {
    TSR_UNBUILT();
}

void EventsManager::CachePlayerRank(std::string_view, const LeaderboardPlayer&) {
    TSR_UNBUILT();
}

LeaderboardPlayer EventsManager::GetCachedLeaderboardRank(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

void EventsManager::SetLocallyPredictedScore(std::string_view, int) {
    TSR_UNBUILT();
}

bool EventsManager::UpdateLeaderboardWidget(std::string_view, bool) {
    TSR_UNBUILT();
    return {};
}

void EventsManager::OnReceivedLeaderboardScores(bool, const LeaderboardPlayersResult&) {
    TSR_UNBUILT();
}

void EventsManager::OnReceivedLeaderboardScores(bool, const LeaderboardAlliancesResult&) {
    TSR_UNBUILT();
}

void EventsManager::OnReceivedLeaderboardTotalScore(bool, const LeaderboardTotalScore&) {
    TSR_UNBUILT();
}

void EventsManager::OnReceiveLeaderboardByGuidResult(const LeaderboardByGuidResult&) {
    TSR_UNBUILT();
}

void EventsManager::OnGetExpiredLeaderboardRank(std::string_view, const LeaderboardPlayer&) {
    TSR_UNBUILT();
}

void EventsManager::MarkProgressionRewardEarned(std::string_view, std::string_view, bool) {
    TSR_UNBUILT();
}

void EventsManager::SetAlertAllianceCountdown(std::string_view, DateTime) {
    TSR_UNBUILT();
}

void EventsManager::MatchmakingQueueCreated(std::string_view) {
    TSR_UNBUILT();
}

void EventsManager::MatchmakingQueueCreated(const Leaderboard&) {
    TSR_UNBUILT();
}

void EventsManager::ChapterVisited(std::string_view) {
    TSR_UNBUILT();
}

bool EventsManager::ShouldUpdatePvpQueue(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

std::shared_ptr<PlayerReward> EventsManager::GetFirstPendingPlayerReward() const {
    TSR_UNBUILT();
    return {};
}

void EventsManager::EnqueueReward(std::shared_ptr<PlayerReward>) {
    TSR_UNBUILT();
}

void EventsManager::DiscardSingleReward(const PlayerReward&) {
    TSR_UNBUILT();
}

bool EventsManager::HasClaimedReward(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

void EventsManager::OnGetPlayerRewards(const std::vector<std::shared_ptr<PlayerReward>>&, bool) {
    TSR_UNBUILT();
}

void EventsManager::EnqueueFriendGift(std::string_view, std::string_view, std::string_view, std::string_view,
                                      std::string_view, std::string_view, std::string_view, std::string_view,
                                      std::string_view, AllianceRole) {
    TSR_UNBUILT();
}

void EventsManager::EnqueueDailyReward(std::string_view, std::string_view, std::string_view, std::string_view, int,
                                       const std::vector<std::string>&, const std::vector<std::string>&, bool) {
    TSR_UNBUILT();
}

void EventsManager::EnqueueVipStreakReward(int, const std::vector<std::string>&) {
    TSR_UNBUILT();
}

void EventsManager::EnqueueLocalReward(std::string_view, std::string_view, std::string_view, std::string_view) {
    TSR_UNBUILT();
}

void EventsManager::EnqueueMaxSupportShardConversionReward(std::string_view, std::string_view, std::string_view,
                                                           std::string_view) {
    TSR_UNBUILT();
}

void EventsManager::EnqueuePickReward(std::string_view, std::string_view, std::string_view, std::string_view) {
    TSR_UNBUILT();
}

void EventsManager::EnqueueBundleReward(std::string_view, std::string_view, std::string_view, std::string_view) {
    TSR_UNBUILT();
}

void EventsManager::EnqueueSeasonPassReward(std::string_view, std::string_view, std::string_view, std::string_view) {
    TSR_UNBUILT();
}

void EventsManager::EnqueueMonetizerBonusReward(int, std::vector<std::string>) {
    TSR_UNBUILT();
}

void EventsManager::EnqueueRedeemableCodeReward(std::string_view) {
    TSR_UNBUILT();
}

void EventsManager::EnqueueRetroactiveChampionRewards(std::string_view, const std::vector<std::string>&) {
    TSR_UNBUILT();
}

void EventsManager::SetGroupedClaimAllPlayerRewards(std::shared_ptr<std::vector<std::shared_ptr<PlayerReward>>>) {
    TSR_UNBUILT();
}

void EventsManager::ClearGroupedClaimAllPlayerRewards() {
    TSR_UNBUILT();
}

void EventsManager::ClaimFirstReward(RewardCallback) {
    TSR_UNBUILT();
}

void EventsManager::BulkClaimGroupedRewards(Delegate<void(bool)>) {
    TSR_UNBUILT();
}

void EventsManager::ClaimChoiceReward(RewardCallback) {
    TSR_UNBUILT();
}

void EventsManager::OnClaimSingleReward(bool) {
    TSR_UNBUILT();
}

void EventsManager::OnBulkClaimGroupedRewards(bool) {
    TSR_UNBUILT();
}

void EventsManager::OnClaimChoiceReward(bool) {
    TSR_UNBUILT();
}

void EventsManager::OnReceiveServerMessage(const std::vector<ServerMessage>&) {
    TSR_UNBUILT();
}

const std::vector<std::shared_ptr<ServerMessage>>& EventsManager::GetServerMessages() {
    TSR_UNBUILT();
    return nonDismissedServerMessages;
}

std::shared_ptr<ServerMessage> EventsManager::GetNextServerMessage() {
    TSR_UNBUILT();
    return {};
}

bool EventsManager::HasServerMessagesToDisplay() {
    TSR_UNBUILT();
    return {};
}

bool EventsManager::HasCurrentlyDisplayableServerMessages() const {
    TSR_UNBUILT();
    return {};
}

void EventsManager::SetServerMessageDisplayed(const ServerMessage&) {
    TSR_UNBUILT();
}

void EventsManager::SetAllianceVsAllianceInfo(std::shared_ptr<OperationSchedule>) {
    TSR_UNBUILT();
}

void EventsManager::GetAllianceVsAllianceInfo(
    Delegate<void(std::shared_ptr<OperationSchedule>, std::optional<int64_t>)>, bool) {
    TSR_UNBUILT();
}

std::string EventsManager::GetAllianceVsAllianceOperationId() const {
    TSR_UNBUILT();
    return {};
}

void EventsManager::CacheAllianceVsAllianceRank(const LeaderboardData*, bool) {
    TSR_UNBUILT();
}

void EventsManager::UpdateAllianceVsAllianceActivityLog(Delegate<void(std::shared_ptr<tsr::AvAActivityLog>)>, bool) {
    TSR_UNBUILT();
}

void EventsManager::SetAllianceVsAllianceBuffSelection(std::string_view, std::string_view) {
    TSR_UNBUILT();
}

void EventsManager::SetAllianceVsAllianceOptInState(OptInState) {
    TSR_UNBUILT();
}

OptInState EventsManager::GetAllianceVsAllianceOptInState() const {
    TSR_UNBUILT();
    return {};
}

bool TeamUpManager::IsTeamUpLocked(const TeamUpToken&, const std::vector<std::string>&, const std::vector<std::string>&,
                                   const std::vector<std::shared_ptr<TeamUpToken>>&, CharacterLockedReason&,
                                   std::string&) const {
    TSR_UNBUILT();
    return {};
}

std::shared_ptr<TeamUpToken> TeamUpManager::GenerateTokenFromList(int, const OrderedSet<std::string>&, std::string_view,
                                                                  int, int) {
    TSR_UNBUILT();
    return {};
}

std::string TeamUpManager::GetDefaultTeamUpListIdentifier() {
    TSR_UNBUILT();
    return {};
}

const TeamUpData* TeamUpManager::teamUpData() {
    TSR_UNBUILT();
    return {};
}

void TeamUpManager::SellTeamUp(std::string_view) {
    TSR_UNBUILT();
}

TeamUpSellPrice TeamUpManager::GetSellPriceByRarity(int) const {
    TSR_UNBUILT();
    return {};
}

float TeamUpManager::GetPatrolRecallCost(float) {
    TSR_UNBUILT();
    return {};
}

void TeamUpManager::OnReceiveTeamUpRequests(std::vector<TeamUpRequest>) {
    TSR_UNBUILT();
}

void TeamUpManager::UpdateTeamUpRequestDonationCount(std::string_view, int) {
    TSR_UNBUILT();
}

void TeamUpManager::RemoveTeamUpRequest(std::string_view) {
    TSR_UNBUILT();
}

void TeamSelectItemContext::RefreshTeamUps() {
    TSR_UNBUILT();
}

void TeamSelectItemContext::RefreshBoosts(const Mission*) {
    TSR_UNBUILT();
}

void TeamSelectItemContext::FillEmptySlots() {
    TSR_UNBUILT();
}

void TeamSelectItemContext::SetEquippedTeamUp(int, std::shared_ptr<TeamUpToken>, bool) {
    TSR_UNBUILT();
}

void TeamSelectItemContext::SetEquippedBoost(int, const GameBoost&, int, bool) {
    TSR_UNBUILT();
}

void TeamSelectItemContext::ClearSlot(int) {
    TSR_UNBUILT();
}

int TeamSelectItemContext::GetTeamUpsCount() const {
    TSR_UNBUILT();
    return {};
}

std::shared_ptr<TeamUpToken> TeamSelectItemContext::GetTeamUpByIndex(int) const {
    TSR_UNBUILT();
    return {};
}

CharacterLockedReason TeamSelectItemContext::GetTeamUpLockReasonByIndex(int) const {
    TSR_UNBUILT();
    return {};
}

std::string TeamSelectItemContext::GetTeamUpConflictingCharacterByIndex(int) const {
    TSR_UNBUILT();
    return {};
}

std::vector<GameBoost::EquippedBoost> TeamSelectItemContext::GetEquippedBoosts() const {
    TSR_UNBUILT();
    return {};
}

const GameBoost* TeamSelectItemContext::GetBoostDefinitionByIndex(int) const {
    TSR_UNBUILT();
    return {};
}

void TeamSelectItemContext::SendEquippedItemsToScript(const TeamSelectItemContextCallbacks&, bool) const {
    TSR_UNBUILT();
}

void TeamSelectItemContext::SendShowTeamUpInSlot(const TeamSelectItemContextCallbacks&, int, int) const {
    TSR_UNBUILT();
}

void TeamSelectItemContext::SendShowBoostInSlot(const TeamSelectItemContextCallbacks&, int, int, int) const {
    TSR_UNBUILT();
}

void TeamSelectItemContext::SendShowEmptySlot(const TeamSelectItemContextCallbacks&, int) {
    TSR_UNBUILT();
}

void TeamSelectItemContext::StartBattle(IBattleTeamSelect&) {
    TSR_UNBUILT();
}

bool PVPBattle::Initialize(const PVPReceiveInfo*) {
    TSR_UNBUILT();
    return {};
}

void PVPBattle::SetAsComplete(bool, int, bool, bool, int, int,
                              const std::vector<std::shared_ptr<CharacterProgressData>>&,
                              const std::vector<std::shared_ptr<SupportProgressData>>&) {
    TSR_UNBUILT();
}

bool PVPBattle::PostSerialize() {
    TSR_UNBUILT();
    return {};
}

void PVPBattle::GiveEnemiesFullHealth() {
    TSR_UNBUILT();
}

bool PVPBattle::ContainsDeprecatedCharacter() const {
    TSR_UNBUILT();
    return {};
}

bool AVABattle::Initialize(const Defenders*, std::string_view, std::string_view, std::string_view, int, int,
                           std::string_view, std::string_view, std::string_view, int, int, int) {
    TSR_UNBUILT();
    return {};
}

std::shared_ptr<SupportProgressData> AVABattle::GetCharactersSupport(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

std::string AVABattle::GetAnalyticsBattleId(const Mission&) const {
    TSR_UNBUILT();
    return {};
}

std::string AVABattle::GetAnalyticsEnemyList(const Mission&) const {
    TSR_UNBUILT();
    return {};
}

int Leaderboard::CharRarityAlphebetisedComparator(const CharacterBaseData*, const CharacterBaseData*) {
    TSR_UNBUILT();
    return {};
}

std::string Leaderboard::GetTierRewardsDescription(int) const {
    TSR_UNBUILT();
    return {};
}

int Leaderboard::GetNumNonPlaceholderTiers() const {
    TSR_UNBUILT();
    return {};
}

bool Leaderboard::HasFinalRewards() const {
    TSR_UNBUILT();
    return {};
}

bool Leaderboard::GetDisplayUsingWinProgressionBasedOnNextReward(int, int) const {
    TSR_UNBUILT();
    return {};
}

std::string Leaderboard::GetBuffedListHTMLString(const std::string&) const {
    TSR_UNBUILT();
    return {};
}

std::string RewardSpec::GetTargetText(int) const {
    TSR_UNBUILT();
    return {};
}

bool RewardSpec::IsFinalReward() const {
    TSR_UNBUILT();
    return {};
}

void TeamUpWidgetConfig::Populate(const Mission*, const TeamUpToken&) {
    TSR_UNBUILT();
}

void BoostWidgetConfig::Populate(const GameBoost&, int) {
    TSR_UNBUILT();
}

int Leaderboard::LeaderboardPrizeComparator::Compare(const RewardSpec&, const RewardSpec&) {
    TSR_UNBUILT();
    return {};
}

int LegacyStringHash(std::string_view) {
    TSR_UNBUILT();
    return {};
}

}  // namespace tsr

namespace tsr {

void EventsManager::RunMatchmakingRefresh() {
    TSR_UNBUILT();
    nextMatchmakingRefreshTime = {};
}

}  // namespace tsr
