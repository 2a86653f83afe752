#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/characters/progress/support_progress_data.h"
#include "save/player_data.h"
#include "save/shard_type.h"
#include "triggers/kelm_feature.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

void PlayerData::OnSessionStarted() {
    TSR_UNBUILT();
}

void PlayerData::CheckForAchievements() {
    TSR_UNBUILT();
}

void PlayerData::SetShouldTryLoginToAuthUICondition(AuthConnectType, bool) {
    TSR_UNBUILT();
}

void PlayerData::DebugResetPlayerID() {
    TSR_UNBUILT();
}

void PlayerData::DebugResetSaveGame() {
    TSR_UNBUILT();
}

void PlayerData::AddPendingGift(const std::string&, const std::string&, const std::string&, const std::string&,
                                const std::string&, const std::string&, AllianceRole) {
    TSR_UNBUILT();
}

bool PlayerData::IsOldFTUEFinished() const {
    TSR_UNBUILT();
    return {};
}

bool PlayerData::IsFeatureUnlocked(KelmFeature) const {
    TSR_UNBUILT();
    return {};
}

int PlayerData::GetShards(ShardType, std::string_view) {
    TSR_UNBUILT();
    return {};
}

bool PlayerData::IsVip() const {
    TSR_UNBUILT();
    return {};
}

std::vector<std::shared_ptr<SupportProgressData>> PlayerData::GetAllSupportProgressData() const {
    TSR_UNBUILT();
    return {};
}

void PlayerData::GetSelectedPersonalHeroesForRarities(const std::vector<int>&, std::vector<std::string>&) const {
    TSR_UNBUILT();
}

void PlayerData::GetSelectedSupportFavorite(std::vector<std::string>&) const {
    TSR_UNBUILT();
}

int PlayerData::GetSequenceCompletionCount(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

void PlayerData::IncrementSequenceCompletionCount(std::string_view) {
    TSR_UNBUILT();
}

void PlayerData::ResetSequenceCompletionCount(std::string_view) {
    TSR_UNBUILT();
}

void PlayerData::SetSequenceCompletionCount(std::string_view, int) {
    TSR_UNBUILT();
}

void PlayerData::DisableSavingForFTUE() {
    TSR_UNBUILT();
}

void PlayerData::EnableSavingForFTUE() {
    TSR_UNBUILT();
}

void PlayerData::SetNewPlayerEventComplete() {
    TSR_UNBUILT();
}

void PlayerData::SaveToSaveGame(float, bool) {
    TSR_UNBUILT();
}

}  // namespace tsr
