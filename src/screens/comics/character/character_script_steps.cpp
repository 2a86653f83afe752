#include "engine/base/build.h"

#if TSR_DEVELOPER

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "engine/host/script.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "save/game_state_data.h"

namespace tsr {
namespace {

// character HERO [recruit]: opens the character screen over the main menu on the player's first cover of that hero, as
// a roster does, and waits until it has come; with "recruit", on the hero as the roster's heroes to recruit show him.
const ScriptStep kCharacter("character", [](ScriptLine line) -> Routine {
    co_await Script::Await([] {
        return UIManager::GetInstance() && GameStateData::GetInstance() && ComicManager::GetInstance() ? ""
                                                                                                       : "No game yet.";
    });
    const std::string hero = line.Word(0);
    if (line.ArgumentCount() > 1 && line.Word(1) == "recruit") {
        co_await Script::Await(
            [hero] { return CharacterManager::TryGetData(hero) ? "" : "There is no hero " + hero + "."; });
        UIUtilities::SetGameStateDataForUnownedCharacter(hero, false, true);
        UIManager::TriggerTransition("CharacterInfo");
        co_await Script::Await(
            [] { return UIManager::HasPendingTransitions() ? "A transition is still pending." : ""; });
        co_return;
    }
    int64_t id = 0;
    for (const auto& comic : ComicManager::GetInstance()->CopyCharacterComicList()) {
        if (comic && comic->GetIdentifier() == hero) {
            id = comic->GetInstanceID();
            break;
        }
    }
    co_await Script::Await([id, hero] { return id ? "" : "The player has no cover of " + hero + "."; });
    GameStateData& state = *GameStateData::GetInstance();
    state.comicInfoComicInstanceID = id;
    UIManager::TriggerTransition("CharacterInfo");
    co_await Script::Await([] { return UIManager::HasPendingTransitions() ? "A transition is still pending." : ""; });
});

// heroes-standing [HERO ...]: every cover of a hero that the player holds, but those of the heroes named, has health
// and is not downed on the roster, as a hero that no battle has downed is.
const ScriptStep kHeroesStanding("heroes-standing", [](ScriptLine line) -> Routine {
    co_await Script::Await([] { return ComicManager::GetInstance() ? "" : "No game yet."; });
    std::vector<std::string> spared;
    for (int i = 0; i < line.ArgumentCount(); ++i) {
        spared.push_back(line.Word(i));
    }
    std::string fallen;
    for (const auto& comic : ComicManager::GetInstance()->CopyCharacterComicList()) {
        const std::shared_ptr<CharacterProgressData> record = comic ? comic->GetCharacterProgressData() : nullptr;
        if (!record || std::ranges::count(spared, comic->GetIdentifier()) > 0) {
            continue;
        }
        if (record->GetHealth() <= 0 || record->IsRosterDowned()) {
            fallen += fmt::format(" {} ({}/{}{})", comic->GetIdentifier(), record->GetHealth(), record->GetMaxHealth(),
                                  record->IsRosterDowned() ? ", downed" : "");
        }
    }
    if (!fallen.empty()) {
        Script::Fail("Heroes down who were not downed in battle:" + fallen);
    }
});

}  // namespace
}  // namespace tsr

#endif
