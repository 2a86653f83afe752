#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/characters/progress/support_progress_data.h"
#include "engine/time/date_time.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "save/shard_type.h"
#include "triggers/kelm_feature.h"
#include "missions/server_message.h"
#include "battle/characters/progress/player_mission_data.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void PlayerData::SetNewPlayerEventComplete() {
    TSR_UNBUILT();
}

void PlayerData::OnGetMonetizerBonus(std::string_view, int) {
    TSR_UNBUILT();
}

void PlayerData::CompletedMissionInEvent(const Leaderboard&, bool) {
    TSR_UNBUILT();
}

void PlayerData::AccumulatedEventInfoIncrementBattles(std::string_view, bool, bool, float) {
    TSR_UNBUILT();
}

int PlayerData::GetPveChapterRating(std::string_view) {
    TSR_UNBUILT();
    return {};
}

void PlayerData::IncrementMissionLosses(std::string_view, DateTime) {
    TSR_UNBUILT();
}

void PlayerData::ClearAvABattle(const std::shared_ptr<AVABattle>&) {
    TSR_UNBUILT();
}

void PlayerData::AccumulatedEventInfoIncrementHpSpent(const std::string&, int) {
    TSR_UNBUILT();
}

void PlayerData::SetChapterName(std::string_view) {
    TSR_UNBUILT();
}

void PlayerDataLoader::OnFocus(bool) {
    TSR_UNBUILT();
}

void PlayerData::ClearAvABattle(std::string_view) {
    TSR_UNBUILT();
}

void PlayerData::SetNewPlayerEventGuid(std::string_view) {
    TSR_UNBUILT();
}

void PlayerData::CheatOnResetNewPlayerEvent() {
    TSR_UNBUILT();
}

void PlayerData::MarkEventReported(std::string_view) {
    TSR_UNBUILT();
}

void PlayerData::OnJoinedNewPlayerEvent(std::string_view) {
    TSR_UNBUILT();
}

}  // namespace tsr

namespace tsr {

void PlayerData::OnReportEventEnd(const Leaderboard&) {
    TSR_UNBUILT();
}

}  // namespace tsr

namespace tsr {

void PlayerData::TryRequestExpiredEvents() {
    TSR_UNBUILT();
}

std::shared_ptr<PlayerMissionData> PlayerData::LookupMissionData(HString) const {
    TSR_UNBUILT();
    return {};
}

void PlayerData::SetMissionWins(std::string_view, int, DateTime) {
    TSR_UNBUILT();
}

void PlayerData::AccumulatedEventInfoIncrementPvpAttacks(std::string_view, bool) {
    TSR_UNBUILT();
}

void PlayerData::SetMissionWinLossCountAtEventReplay(std::string_view, int, int, DateTime) {
    TSR_UNBUILT();
}

MissionWinLossCount PlayerData::GetMissionWinLossCount(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

void PlayerData::OnMissionManagerReadFromProgressComplete() {
    TSR_UNBUILT();
}

int PlayerData::GetMissionWins(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

void PlayerData::AddUnlockedChapter(std::string_view) {
    TSR_UNBUILT();
}

}  // namespace tsr
