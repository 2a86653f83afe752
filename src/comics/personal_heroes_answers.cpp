/*
 * Registers four functions as the program starts, through which the personal heroes' settings read
 * the character catalogue and the player's comics. The functions capture nothing and look the
 * managers up on each call, so registering them needs neither manager to exist yet. Their results
 * are built as new lists and values, apart from the managers' own data.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comics/comic_manager.h"
#include "content/progression/personal_heroes_sources.h"
#include "engine/base/checked.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"

namespace tsr {
namespace {

using personal_heroes_sources::OwnedHero;
using personal_heroes_sources::PlayableHero;

// The personal heroes' settings read the catalogue and the player's comics through the interface that they own.
const bool kComicsAnswerThePersonalHeroes = [] {
    personal_heroes_sources::SetAnswers({
        .isLoaded =
            [] {
                // Both managers must be loaded; the comic manager is not looked at until the
                // catalogue is.
                return Deref(CharacterManager::GetInstance()).IsLoaded() &&
                       Deref(ComicManager::GetInstance()).IsLoaded();
            },
        .playableHero = [](const std::string& hero) -> std::optional<PlayableHero> {
            CharacterManager& catalogue = *CharacterManager::GetInstance();
            // An id outside the playable set gives nullopt, which keeps it apart from a playable
            // hero whose group has no members.
            if (!catalogue.GetPlayableCharacterSet().Contains(hero)) {
                return std::nullopt;
            }
            PlayableHero playable{.rarity = Deref(catalogue.GetData(hero)).GetRarityValue()};
            // The hero's id serves here as the name of the recruitment group too.
            for (const CharacterBaseData* member : catalogue.GetCharacterDataListForRecruitmentGroup(hero)) {
                playable.groupMembers.push_back(member->GetIdentifier());
            }
            return playable;
        },
        .ownedHeroes =
            [] {
                std::vector<std::shared_ptr<CharacterProgressData>> owned;
                // Fills the list with shared pointers, so each progress stays alive while the loop
                // below reads it.
                Deref(ComicManager::GetInstance()).CopyCharacterDataList(owned, false);
                std::vector<OwnedHero> heroes;
                for (const auto& progress : owned) {
                    const CharacterBaseData* character =
                        Deref(CharacterManager::GetInstance()).TryGetData(progress->identifier);
                    // Progress whose character has no definition is left out, so the result can be
                    // shorter than the list of owned characters.
                    if (character) {
                        heroes.push_back({character->GetRarityValue(), character->GetCharacterRecruitmentGroup(),
                                          progress->lastAwardedXPAt});
                    }
                }
                return heroes;
            },
        .groupsBelowMaxRank =
            [](const std::vector<std::shared_ptr<SupportProgressData>>& supports) {
                std::vector<std::string> groups;
                // The groups keep the order of the supports, and a group appears once for each of
                // its supports below the top rank. The pointers must not be null.
                for (const auto& support : supports) {
                    if (!support->IsAtMaxRank()) {
                        groups.push_back(support->GetRecruitmentGroup());
                    }
                }
                return groups;
            },
    });
    return true;
}();

}  // namespace
}  // namespace tsr
