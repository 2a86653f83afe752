#include "engine/base/build.h"

#if TSR_DEVELOPER

#include <string>

#include "app/ui/ui_manager.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "engine/host/script.h"
#include "save/game_state_data.h"

namespace tsr {
namespace {

// character HERO: opens the character screen over the main menu on the player's first cover of that hero, as a
// roster does, and waits until it has come.
const ScriptStep kCharacter("character", [](ScriptLine line) -> Routine {
    co_await Script::Await([] {
        return UIManager::GetInstance() && GameStateData::GetInstance() && ComicManager::GetInstance() ? ""
                                                                                                       : "No game yet.";
    });
    const std::string hero = line.Word(0);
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

}  // namespace
}  // namespace tsr

#endif
