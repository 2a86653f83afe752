/*
 * Works out which owned heroes a character's cover could help and whether heroes can gain basic
 * levels. The three cover queries share one walk over the heroes of the cover's recruitment group
 * and differ in the test they apply to each; their counting partners build the same list and
 * return its size, so list and count agree. The level queries narrow down to one check on a hero
 * comic, which weighs the levels its abilities allow against the player's currency.
 */
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "engine/base/checked.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/hero_owner.h"
#include "heroes/progress/character_progress_data.h"

namespace tsr {
namespace {

// Walks the owned heroes of the character's recruitment group, in roster order, that have a progress record. Nothing
// for a character that the catalogue does not know.
template <class Visit>
void ForEachHeroOfGroup(const ComicManager& manager, std::string_view characterId, Visit visit) {
    const CharacterBaseData* character = CharacterManager::TryGetData(HString(characterId));
    if (!character || !CharacterManager::IsCharacterIdentifierValid(characterId)) {
        return;
    }
    // Heroes are matched by group and not by identifier, so a cover also reaches owned heroes of
    // the same group that have another identifier.
    const std::string group = character->GetCharacterRecruitmentGroup();
    for (const auto& comic : manager.CopyCharacterComicList()) {
        const CharacterBaseData* own = comic->GetCharacter();
        const auto hero = comic->GetCharacterProgressData();
        if (own && hero && CharacterManager::IsCharacterIdentifierValid(comic->GetCharacterIdentifier()) &&
            own->GetCharacterRecruitmentGroup() == group) {
            // The definition handed over is that of the cover asked about, not that of the owned
            // hero; the hero's own identifier has to be read from the comic. The progress
            // reference is held by a local pointer, so a visitor should not keep it after it
            // returns.
            visit(*character, comic, *hero);
        }
    }
}

}  // namespace

void ComicManager::GetCharacterComicsThatCanBeUsedToChampionAddLevel(std::string_view characterId,
                                                                     std::vector<std::shared_ptr<Comic>>& list) const {
    list.clear();
    ForEachHeroOfGroup(*this, characterId, [&](const CharacterBaseData&, const auto& comic, const auto& hero) {
        // The ascended test is on the identifier asked about, so an ascended one gives an empty
        // list. The two queries below test the owned hero's identifier instead.
        if (!CharacterManager::IsAscendedCharacterIdentifier(characterId) && hero.IsChampionStatusUnlocked() &&
            !hero.IsAtMaxChampionLevel()) {
            list.push_back(comic);
        }
    });
}

int ComicManager::GetNumCharacterComicsThatCanBeUsedToChampionAddLevel(std::string_view characterId) const {
    std::vector<std::shared_ptr<Comic>> list;
    GetCharacterComicsThatCanBeUsedToChampionAddLevel(characterId, list);
    return Count(list);
}

void ComicManager::GetCharacterComicsThatCanBankThisCharacter(std::string_view characterId,
                                                              std::vector<std::shared_ptr<ComicCharacter>>& list,
                                                              bool bIncludeCharactersAtMaxBankedCovers) const {
    list.clear();
    ForEachHeroOfGroup(
        *this, characterId, [&](const CharacterBaseData& character, const auto& comic, const auto& hero) {
            // A negative slot means that the cover has no primary slot to bank into, and the check
            // comes before CanBankCover receives it.
            const int slot = character.GetPrimaryAbilityUpgradeStrengthSlot();
            if (slot >= 0 && !CharacterManager::IsAscendedCharacterIdentifier(comic->GetCharacterIdentifier()) &&
                hero.CanBankCover(slot, bIncludeCharactersAtMaxBankedCovers)) {
                list.push_back(comic);
            }
        });
}

int ComicManager::GetNumCharacterComicsThatCanBankThisCharacter(std::string_view characterId,
                                                                bool bIncludeCharactersAtMaxBankedCovers) const {
    std::vector<std::shared_ptr<ComicCharacter>> list;
    GetCharacterComicsThatCanBankThisCharacter(characterId, list, bIncludeCharactersAtMaxBankedCovers);
    return Count(list);
}

void ComicManager::GetCharacterComicsThatCanBeUpgradedByThisCharacterFromRewardsCache(
    std::string_view characterId, std::vector<std::shared_ptr<Comic>>& list) const {
    list.clear();
    ForEachHeroOfGroup(
        *this, characterId, [&](const CharacterBaseData& character, const auto& comic, const auto& hero) {
            // The cover upgrades the last slot that its colours can strengthen.
            int slot = -1;
            // The loop does not stop at a match, so the last one wins: strengths of 1, 0 and 1
            // choose slot 2. Without a match the slot stays -1 and the hero is skipped.
            for (int i = 0; i < character.GetNumAbilitySlots(); ++i) {
                if (character.GetAbilityUpgradeStrengthForColor(character.GetNthAbilitySlotColor(i)) >= 1) {
                    slot = i;
                }
            }
            // A hero qualifies while it is not a champion, cannot bank the cover in this slot, and
            // has room there: with a maximum of 5, level 4 passes and level 5 does not. The slot
            // and its maximum come from the cover's definition but the level from the hero's
            // progress, so heroes of one group must order their slots alike.
            if (slot >= 0 && !CharacterManager::IsAscendedCharacterIdentifier(comic->GetCharacterIdentifier()) &&
                !hero.IsChampionStatusUnlocked() && !hero.CanBankCover(slot, true) &&
                hero.GetAbilitySlotUpgradeLevel(slot) < character.GetNthAbilitySlotAbilityMaxUpgradeLevels(slot, 0)) {
                list.push_back(comic);
            }
        });
}

int ComicManager::GetNumCharacterComicsThatCanBeUpgradedByThisCharacterFromRewardsCache(
    std::string_view characterId) const {
    std::vector<std::shared_ptr<Comic>> list;
    GetCharacterComicsThatCanBeUpgradedByThisCharacterFromRewardsCache(characterId, list);
    return Count(list);
}

// An ID that yields no hero comic gives false.
bool ComicManager::CanCharacterGainBasicLevels(int64_t instanceID) const {
    const std::shared_ptr<ComicCharacter> comic = GetCharacterComic(instanceID);
    return comic && CanCharacterGainBasicLevels(comic.get());
}

bool ComicManager::CanCharacterGainBasicLevels(const ComicCharacter* comic) {
    if (!comic || !CharacterManager::IsCharacterIdentifierValid(comic->GetCharacterIdentifier())) {
        return false;
    }
    const CharacterBaseData* character = comic->GetCharacter();
    const auto hero = comic->GetCharacterProgressData();
    if (!character || !hero) {
        return false;
    }
    // The level a hero can reach depends on its ability levels, passed both as stored and as the
    // player sees them.
    const int reach = character->GetMaxEffectiveLevelForAbilityLevelSum(hero->GetTotalAbilityLevels(false),
                                                                        hero->GetTotalAbilityLevels(true));
    const int current = hero->GetCurrentEffectiveLevel();
    // With current at 40 and reach at 45, the balance is held against the figure for level 41, not
    // for 45. When reach equals current, the answer is false without a look at the currency.
    return reach != current && HeroOwner::Current().GetCurrency(CurrencyType::Orix) >=
                                   character->GetCumulativeXPToReachEffectiveLevel(current + 1);
}

bool ComicManager::CanCharacterGainBasicLevels(const Comic* comic) {
    // The cast gives null for a null pointer and for a comic that is not a hero, and the overload
    // above turns both into false. The cast type also selects that overload; passing the plain
    // Comic pointer on would call this one again.
    return CanCharacterGainBasicLevels(dynamic_cast<const ComicCharacter*>(comic));
}

bool ComicManager::CanAnyCharacterGainBasicLevels() const {
    for (const auto& [id, comic] : active) {
        if (CanCharacterGainBasicLevels(comic.get())) {
            return true;
        }
    }
    return false;
}

bool ComicManager::HasUpgradeableComicForComic(const ComicCharacter* comic) const {
    // One check covers a missing comic and a hero comic without progress.
    const auto hero = comic ? comic->GetCharacterProgressData() : nullptr;
    if (!hero) {
        return false;
    }
    // Either source is enough: covers waiting in the rewards cache or covers already banked on the
    // hero.
    return hero->GetAbilitySlotsThatCanBeUpgradedWithComicsFromRewardsCache(false).Count() > 0 ||
           hero->CanUpgradeAnyAbilityUsingBankedCovers();
}

}  // namespace tsr
