#include "alliance/ava_battle.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

std::shared_ptr<SupportProgressData> AVABattle::GetCharactersSupport(std::string_view) const {
    TSR_UNBUILT();
    return {};
}

std::string AVABattle::GetAnalyticsBattleId(const Mission&) const {
    TSR_UNBUILT();
    return {};
}

}  // namespace tsr
