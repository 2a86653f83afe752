#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "save/player_data.h"
#include "services/analytics/analytics.h"
#include "triggers/ftue_active_step_native_state.h"
#include "triggers/help_popup_manager.h"
#include "triggers/old_ftue_manager.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

HelpPopupManager* HelpPopupManager::GetInstance() {
    TSR_UNBUILT();
    return {};
}

void HelpPopupManager::NotifyBattleStarted(std::string_view) {
    TSR_UNBUILT();
}

void HelpPopupManager::NotifySwapMade(SwapType) {
    TSR_UNBUILT();
}

void HelpPopupManager::NotifyIllegalSwapMade() {
    TSR_UNBUILT();
}

void HelpPopupManager::NotifyAbilityCharged(GameModeGameBoard*, Ability*, ColorType) {
    TSR_UNBUILT();
}

void HelpPopupManager::NotifyTeamUpAbilityCharged() {
    TSR_UNBUILT();
}

OldFTUEManager* OldFTUEManager::GetInstance() {
    TSR_UNBUILT();
    return {};
}

const MissionFTUE* OldFTUEManager::GetMissionFTUEPointer(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

bool OldFTUEManager::GetMissionFTUETurns(std::string_view, int, int, std::vector<const MissionFTUETurn*>&) const {
    TSR_UNBUILT();
    return {};
}

void OldFTUEManager::OnPlayerTurnStarted(int, int) {
    TSR_UNBUILT();
}

bool FTUEActiveStepNativeState::ValidMatchLocIsSet() const {
    TSR_UNBUILT();
    return {};
}

bool FTUEActiveStepNativeState::IsValidMatchLoc(TileLocation) const {
    TSR_UNBUILT();
    return {};
}

bool FTUEActiveStepNativeState::MoveHintOverrideIsSet() const {
    TSR_UNBUILT();
    return {};
}

std::vector<TileLocation> FTUEActiveStepNativeState::GetMoveHintOverrideVector() const {
    TSR_UNBUILT();
    return {};
}

std::vector<TileLocation> MissionFTUETurn::GetOldFTUEValidLocs() const {
    TSR_UNBUILT();
    return {};
}

std::vector<TileLocation> MissionFTUETurn::GetOldFTUEMoveHintOverride() const {
    TSR_UNBUILT();
    return {};
}

void Analytics::OnTeamTurnEndWithCascadeData(int, int) {
    TSR_UNBUILT();
}

void Analytics::OnTeamSettleCascadePrevented(int) {
    TSR_UNBUILT();
}

void MissionManager::ResetMissionScoreTracking(std::string_view) {
    TSR_UNBUILT();
}

bool MissionManager::IsDisabledSupportSlot(std::string_view, int) const {
    TSR_UNBUILT();
    return {};
}

bool MissionManager::IsAllowedSupport(std::string_view, std::string_view) const {
    TSR_UNBUILT();
    return {};
}

bool MissionManager::IsLockedSupport(std::string_view, std::string_view) const {
    TSR_UNBUILT();
    return {};
}

bool Mission::IsAVA() const {
    TSR_UNBUILT();
    return {};
}

bool Mission::HaveLoanedCharacters() const {
    TSR_UNBUILT();
    return {};
}

void Mission::SetAttemptInProgress(bool) {
    TSR_UNBUILT();
}

void Mission::WriteToMissionData(PlayerMissionData&) const {
    TSR_UNBUILT();
}

std::vector<TileType> Mission::GetRestrictedTiles() const {
    TSR_UNBUILT();
    return {};
}

int Mission::GetAverageEnemyEffectiveLevel() const {
    TSR_UNBUILT();
    return {};
}

void Mission::GetPlayerHazards(std::vector<HazardCharacterData>&, const std::vector<Character*>&) const {
    TSR_UNBUILT();
}

void Mission::GetPlayerHazards(std::vector<HazardCharacterData>&, const std::vector<std::string>&,
                               const std::vector<Character*>&) {
    TSR_UNBUILT();
}

void Mission::GetAllNonPlayerHazards(std::vector<HazardCharacterData>&) const {
    TSR_UNBUILT();
}

void Mission::GetEnemyHazards(std::vector<HazardCharacterData>&, const std::vector<std::string>&, int) {
    TSR_UNBUILT();
}

std::vector<std::vector<std::shared_ptr<CharacterProgressData>>> Mission::GetHordeEnemyData() const {
    TSR_UNBUILT();
    return {};
}

std::vector<std::vector<std::shared_ptr<SupportProgressData>>> Mission::GetHordeSupportData() const {
    TSR_UNBUILT();
    return {};
}

std::vector<std::pair<std::string, bool>> Mission::GetHordeWavesRewardData() const {
    TSR_UNBUILT();
    return {};
}

std::vector<float> Mission::GetHordeWavesHealPercentages() const {
    TSR_UNBUILT();
    return {};
}

std::shared_ptr<PlayerMissionData> PlayerData::AcquireMissionData(HString) {
    TSR_UNBUILT();
    return {};
}

int PlayerData::GetChapterContextSkipCount(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

void PlayerData::ClearChapterContextMissionSkips(std::string_view) {
    TSR_UNBUILT();
}

}  // namespace tsr
