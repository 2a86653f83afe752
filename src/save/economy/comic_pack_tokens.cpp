#include "save/player_data.h"

namespace tsr {

void PlayerData::AddComicPackToken(std::string_view packId, int count) {
    comicPackTokens.GetOrAdd(packId) += count;
}

}  // namespace tsr
