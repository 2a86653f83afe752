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

void PlayerData::SetShouldTryLoginToAuthUICondition(AuthConnectType, bool) {
    TSR_UNBUILT();
}

bool PlayerData::IsVip() const {
    TSR_UNBUILT();
    return {};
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

void PlayerData::SetNewPlayerEventComplete() {
    TSR_UNBUILT();
}

}  // namespace tsr
