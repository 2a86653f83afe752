/*
 * Finds the recruitment groups that a pack or a vault features, sorted by rarity, and keeps the
 * table of offers by id. Both searches hand their comics to one shared filter, which lets through
 * heroes only. An unknown pack or vault gives an empty table.
 */
#include "comics/comic_base_data.h"
#include "comics/comic_holders.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/featured_vaults.h"
#include "content/records/vault_offer.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"

namespace tsr {

const SerializableDictionary<std::string, const ComicPackOffer*>& ComicPackManager::offersDict() {
    // Content that is reloaded or extended while the game runs gets its table afresh.
    static const ComicStoreData* builtFor = nullptr;
    static size_t builtFrom = 0;
    static SerializableDictionary<std::string, const ComicPackOffer*> offers;
    // A rebuild follows a change in the store's address or in the number of offers. The table
    // holds plain pointers into the store, which owns the offers.
    if (builtFor != &Data() || builtFrom != Data().comicPackOffers.size()) {
        builtFor = &Data();
        builtFrom = Data().comicPackOffers.size();
        offers.Clear();
        for (const auto& offer : Data().comicPackOffers) {
            // Of two offers with the same identifier, the later one stays.
            offers.Overwrite(Deref(offer).identifier.ToString(), offer.get());
        }
    }
    return offers;
}

void ComicPackManager::AddComicDataToRecruitmentGroupRarityTable(std::string_view comicId,
                                                                 RecruitmentGroupsByRarity& table) {
    if (comicId.empty()) {
        return;
    }
    const ComicBaseData* comic = ComicManager::GetComicBaseData(comicId, true);
    // The comic's identifier must name a character that is not a support; items and the like end
    // here.
    if (!comic || !CharacterManager::IsCharacterIdentifierValid(comic->GetIdentifier()) ||
        CharacterManager::IsSupport(comic->GetIdentifier())) {
        return;
    }
    const CharacterBaseData* character = CharacterManager::TryGetData(comic->identifier);
    if (character) {
        table.GetOrAdd(comic->rarityValue).Add(character->GetCharacterRecruitmentGroup());
    }
}

ComicPackManager::RecruitmentGroupsByRarity ComicPackManager::FindFeaturedPackRecruitmentGroupsByRarity(
    std::string_view packId) {
    RecruitmentGroupsByRarity table;
    const ComicPack* pack = GetComicPack(packId);
    if (!pack || !pack->IsValid()) {
        return table;
    }
    for (const HString setId : pack->comicSets) {
        const std::vector<ComicSetEntry>* set = GetComicSet(setId.ToString());
        for (const ComicSetEntry& entry : set ? *set : std::vector<ComicSetEntry>{}) {
            // A featured entry without weight cannot be meant as a prize of the draw, so it does
            // not count.
            if (entry.IsValid() && !entry.disabled && entry.weight > 0 && entry.featured) {
                AddComicDataToRecruitmentGroupRarityTable(entry.comicID.ToString(), table);
            }
        }
    }
    return table;
}

ComicPackManager::RecruitmentGroupsByRarity ComicPackManager::FindFeaturedVaultRecruitmentGroupsByRarity(
    std::string_view vaultId) {
    RecruitmentGroupsByRarity table;
    const VaultOffer* offer = featured_vaults::FindOffer(vaultId);
    if (!offer) {
        return table;
    }
    // Vault contents carry no weight or featured mark here, so each comic listed goes to the
    // filter.
    for (const VaultContents& contents : offer->contents) {
        for (const HString comicId : contents.comicIdentifiers) {
            AddComicDataToRecruitmentGroupRarityTable(comicId.ToString(), table);
        }
    }
    return table;
}

}  // namespace tsr
