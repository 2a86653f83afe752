/*
 * Picks the offer to open the store on, notes in the game state whether it belongs to the vault or
 * the comic store, and then triggers the store's transition.
 */
#include "store/store_transition.h"

#include <string>

#include "app/ui/ui_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/records/ui_names.h"
#include "engine/base/checked.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "store/vault_manager.h"

namespace tsr::KelmUtilities {

void TransitionToStore(bool useMission) {
    const ComicPackManager& packs = Deref(ComicPackManager::GetInstance());
    std::string offer = useMission ? packs.GetOfferIDForCurrentMission() : "";
    if (offer.empty()) {
        offer =
            packs.GetOfferIDForChapter(Deref(Deref(PlayerDataLoader::GetInstance()).selectedPlayerData).chapterName);
    }
    // An offer that the vault does not currently show goes to the comic store instead.
    const bool inVault = !offer.empty() && Deref(VaultManager::GetInstance()).IsOfferVisible(offer);
    GameStateData& state = Deref(GameStateData::GetInstance());
    // Both fields are written each time, so that no offer of an earlier visit remains. Without an
    // offer both are empty.
    state.vaultOfferID = inVault ? offer : "";
    state.comicStoreOfferID = inVault ? "" : offer;
    UIManager::TriggerTransition(UITrigger::kCombinedStore);
}

}  // namespace tsr::KelmUtilities
