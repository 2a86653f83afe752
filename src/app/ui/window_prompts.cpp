// What a window offers that needs the player's record or the game's catalogues.

#include "app/ui/ui_manager.h"
#include "app/ui/window.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/progression/personal_heroes_config.h"
#include "content/progression/shard_settings.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

// The seen flag is only read here, so until other code sets it, each call that gets past the
// checks can fire the trigger again. A player exactly at the minimum level passes, because only
// lower levels return.
void Window::CheckForShowingNoFavoriteHeroesTutorial(std::string_view recruitmentGroup) {
    const PlayerData& player = Deref(PlayerDataLoader::Inst()->selectedPlayerData);
    if (!ShardSettingsManager::PackBonusShardsEnabled() || player.seenNoFavoriteHeroesWarning ||
        player.playerXPState.playerLevel <
            PersonalHeroesConfig::settings().GetMinLevelToShowNoFavoriteHeroesWarning()) {
        return;
    }
    // The character is looked up only after those checks, so the group has to name a character
    // only when the warning may be shown.
    const int rarity = Deref(Deref(CharacterManager::GetInstance()).GetCharacter(recruitmentGroup)).GetRarityValue();
    std::vector<std::string> favorites;
    player.GetSelectedPersonalHeroesForRarities({rarity}, favorites);
    if (favorites.empty()) {
        // The rarity is stored before the trigger fires, because the trigger itself carries no
        // data.
        GameStateData::Inst()->noFavoriteHeroesRarity = rarity;
        UIManager::TriggerTransition(UITrigger::kNoFavoriteHeroes);
    }
}

void Window::SubstituteSmallIconTextureFromComic(std::string_view replacementName, std::string_view comicId) {
    const ComicManager* comics = ComicManager::GetInstance();
    // An empty id returns before the comic manager is used at all.
    if (comicId.empty() || !Deref(comics).CanPlayerReceiveComic(comicId)) {
        return;
    }
    const SpriteReference icon = Deref(comics->GetComicBaseData(comicId, true)).GetRewardSmallIconFilePath();
    // A comic without a small reward icon leaves the current replacement as it was.
    if (icon.IsSet()) {
        UIManager::UpdateTextureReplacement(replacementName, icon);
    }
}

}  // namespace tsr
