/*
 * Registers one script step, in developer builds only, through a constant whose lambda runs as a
 * coroutine. It waits for a game, walks the comic catalogue creating comics, and saves once at the
 * end.
 */
#include "engine/base/build.h"

#if TSR_DEVELOPER

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_holders.h"
#include "comics/comic_manager.h"
#include "engine/host/script.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/player_data.h"

namespace tsr {
namespace {

// fill-roster [HERO ...]: recruits heroes that the player has not got, in the catalogue's order and leaving out those
// named, until every roster slot is taken; what the player wins next goes to the rewards cache.
const ScriptStep kFillRoster("fill-roster", [](ScriptLine line) -> Routine {
    // An empty string means ready. The manager and the player are used unchecked below, so both
    // must exist first.
    co_await Script::Await([] { return ComicManager::GetInstance() && CurrentPlayerOrNull() ? "" : "No game yet."; });
    std::vector<std::string> spared;
    for (int i = 0; i < line.ArgumentCount(); ++i) {
        spared.push_back(line.Word(i));
    }
    ComicManager& comics = *ComicManager::GetInstance();
    PlayerData& player = CurrentPlayer();
    for (const auto& [id, data] : ComicManager::Data().baseData) {
        // Tested before each new comic and read afresh, so a roster that is already full gains
        // nothing and the loop stops as soon as the last slot is taken.
        if (comics.GetNumActiveCharacterComics() >= player.GetCurrentNumberOfComicSlots()) {
            break;
        }
        const auto* hero = dynamic_cast<const ComicBaseDataCharacter*>(&*data);
        const std::string identifier = hero ? hero->GetCharacterIdentifier() : std::string();
        // `!hero` has to come first: entries that aren't characters give a null pointer, which the
        // next test would use.
        if (!hero || !hero->ShouldBeVisible() || CharacterManager::IsSupport(identifier) ||
            CharacterManager::IsAscendedCharacterIdentifier(identifier) ||
            std::ranges::find(spared, identifier) != spared.end() ||
            comics.HasACharacterComicForThisCharacter(identifier)) {
            continue;
        }
        const auto comic = std::dynamic_pointer_cast<ComicCharacter>(comics.MakeNewComic(identifier, false));
        if (comic && comic->GetCharacterProgressData()) {
            comic->GetCharacterProgressData()->NotifyRecruited(true, false);
        }
    }
    // The catalogue ran out before the slots did. Throwing here fails the step before its own save
    // below.
    if (comics.GetNumActiveCharacterComics() < player.GetCurrentNumberOfComicSlots()) {
        throw std::runtime_error("Too few heroes to fill the roster.");
    }
    player.SaveToSaveGame(-1, true);
});

}  // namespace
}  // namespace tsr

#endif
