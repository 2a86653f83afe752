/*
 * Gathers character and support powers into two lists, weighted by the current game settings, so
 * the result shifts with those settings as well as with progress.
 */
#include "save/player_data_util.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

#include "comics/comic_progress_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/base/sort.h"
#include "heroes/progress/support_progress_data.h"
#include "save/player_data.h"

namespace tsr::PlayerDataUtil {
namespace {

// Sorts its own copy in ascending order and adds from the end: 5, 9, 2 with a count of 2 gives 5 +
// 9 = 14. The clamp keeps the range inside the list: a short list is summed whole, a negative
// count gives 0.
int SumOfLargest(std::vector<int> powers, int count) {
    StableSortBy(powers, std::identity());
    return std::accumulate(powers.end() - Clamp(count, 0, Count(powers)), powers.end(), 0);
}

}  // namespace

int CalculatePlayerPower(const PlayerData& player) {
    const GameSettingsData& settings = GameSettingsManager::settings();
    std::vector<int> characters;
    for (const auto& comic : player.comicProgressData.Values()) {
        // Entries of another type are skipped and take up none of the counted places.
        if (const auto* character = As<ComicProgressDataCharacter>(comic)) {
            characters.push_back(character->GetComicPower(settings.characterPowerPerEffectiveLevel,
                                                          settings.characterPowerPerRarity,
                                                          settings.characterPowerPerAbilityLevel));
        }
    }
    std::vector<int> supports;
    for (const auto& support : player.supportProgressData.Values()) {
        supports.push_back(
            Deref(support).GetComicPower(settings.supportPowerPerEffectiveLevel, settings.supportPowerPerRank));
    }
    return SumOfLargest(std::move(characters), settings.playerPowerTopCharactersCount) +
           SumOfLargest(std::move(supports), settings.playerPowerTopSupportsCount);
}

}  // namespace tsr::PlayerDataUtil
