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

void TeamUpWidgetConfig::Populate(const Mission*, const TeamUpToken&) {
    TSR_UNBUILT();
}

void BoostWidgetConfig::Populate(const GameBoost&, int) {
    TSR_UNBUILT();
}

void EventsManager::AddEarlyUserMessages() {
    TSR_UNBUILT();
}

int LegacyStringHash(std::string_view) {
    TSR_UNBUILT();
    return {};
}

}  // namespace tsr
