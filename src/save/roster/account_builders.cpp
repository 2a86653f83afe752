/*
 * Fills, tops up or empties a player's roster, costumes and daily rewards, and is compiled only
 * where TSR_DEVELOPER is set. Heroes are recruited through RecruitSilently, which awards a comic
 * to the current player and hands it back so that the caller can shape its progress record.
 * CreateCharacterProgressForId adds ability levels and, on request, XP to that record, and the
 * bulk builders call it or the bare recruit in a loop. The resets empty the saved collections
 * first and then start the follow-up work that depends on them.
 */
#include <algorithm>
#include <numeric>

#include "comics/comic_base_data.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/server_time.h"
#include "core/random/random_picks.h"
#include "engine/base/build.h"
#include "engine/base/log.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

#if TSR_DEVELOPER

namespace tsr {
namespace {

// Rarities run from 1 to 6, and rarity r sits at index r - 1 of the arrays with this size.
constexpr int kRarityCount = 6;

ComicManager& Comics() {
    return Deref(ComicManager::GetInstance());
}

// Null when no comic awards the character.
std::shared_ptr<ComicCharacter> RecruitSilently(std::string_view characterId) {
    int64_t id = 0;
    return CurrentPlayer().SilentlyAwardCharacterComic(characterId, nullptr, id) ? Comics().GetCharacterComic(id)
                                                                                 : nullptr;
}

// The released heroes of each rarity, from 1, in every form that a player can own.
std::array<std::vector<std::string>, kRarityCount> ReleasedHeroesByRarity() {
    std::array<std::vector<std::string>, kRarityCount> heroes;
    // Read once, so that all forms are compared with the same moment.
    const DateTime now = server_time::Now();
    for (const auto& [group, forms] : CharacterManager::Data().characterDataByRecruitmentGroup) {
        // The try sits inside the loop, so an exception costs the rest of one group: forms already
        // added stay, and the next group still runs.
        try {
            for (const CharacterBaseData* form : forms) {
                const std::string& id = form->GetIdentifier();
                const bool isOwnable =
                    CharacterManager::GetPlayableCharacterSet().Contains(id) || CharacterManager::IsAscended(id);
                if (isOwnable && id.find("_Ability") == id.npos && id.find("_Tutorial") == id.npos &&
                    !form->timeVisibleAt.IsEmpty() && form->GetTimeVisibleAt() < now) {
                    // A form of rarity 3 goes to index 2.
                    ListExtension::AddIfUnique(At(heroes, form->GetRarityValue() - 1), id);
                }
            }
        } catch (const std::exception& error) {
            Log::Error("{}", error.what());
            Log::Error("Exception encountered when adding {} characters.", group);
        }
    }
    return heroes;
}

}  // namespace

std::shared_ptr<ComicCharacter> PlayerDataLoader::CreateCharacterProgressForId(std::string_view characterId,
                                                                               bool giveProgress) {
    const std::shared_ptr<ComicCharacter> comic = RecruitSilently(characterId);
    if (!comic) {
        return nullptr;
    }
    CharacterProgressData& progress = Deref(comic->GetCharacterProgressData());
    const CharacterBaseData& definition = Deref(progress.BaseCharacterData());
    for (int slot = 0; slot < progress.GetNumAbilities(); ++slot) {
        // With giveProgress the level comes from the definition's bestBuild; otherwise each slot
        // is set to 1.
        progress.SetAbilitySlotUpgradeLevel(
            slot, giveProgress ? ListExtension::SafeGet(definition.bestBuild, slot, 1, false) : 1);
        progress.OnCheatUpgradeAbility(slot);
    }
    if (giveProgress) {
        const int max = definition.GetMaxPossibleEffectiveLevel();
        // The target is drawn at random, starting from the hero's current effective level, so two
        // accounts built with the same counts can differ.
        progress.AwardXPToLevel(Random::Rules().Range(progress.GetCurrentEffectiveLevel(), max + 1), max, false, false,
                                false);
    }
    return comic;
}

void PlayerDataLoader::UnlockOneOfEachCharacter() {
    for (const HString id : CharacterManager::GetOrderedPlayableCharacters()) {
        // Ownership is tested by recruitment group and read afresh on each pass, so once one form
        // is recruited, later forms of that group are skipped.
        if (!CurrentPlayer().OwnsCharacter(Deref(CharacterManager::GetCharacter(id)).GetCharacterRecruitmentGroup())) {
            CreateCharacterProgressForId(id.ToString(), false);
        }
    }
}

void PlayerData::UnlockOneOfEachCharacter() {
    PlayerDataLoader::UnlockOneOfEachCharacter();
}

void PlayerData::UnlockAllCharacters() {
    const Characters owned = GetAllCharacterProgressData();
    for (const HString id : CharacterManager::GetOrderedPlayableCharacters()) {
        // This compares exact identifiers, not groups, so a further form of a hero already held is
        // still recruited.
        if (std::ranges::none_of(owned, [&](const auto& character) { return character->identifier == id; })) {
            RecruitSilently(id.ToString());
        }
    }
}

void PlayerData::CheatCreateBetaAccountState(int num1Stars, int num2Stars, int num3Stars, int num4Stars, int num5Stars,
                                             int num6Stars, int numSupports) {
    const std::array<int, kRarityCount> wanted = {num1Stars, num2Stars, num3Stars, num4Stars, num5Stars, num6Stars};
    auto heroes = ReleasedHeroesByRarity();
    for (int rarity = 0; rarity < kRarityCount; ++rarity) {
        // Drawing removes the form from the pool, so none is picked twice, and an empty pool ends
        // the loop early: asking for 10 where 4 are released tries 4.
        for (int left = wanted[rarity]; left > 0 && !heroes[rarity].empty(); --left) {
            PlayerDataLoader::CreateCharacterProgressForId(ListExtension::GetRandomAndRemove(heroes[rarity]), true);
        }
    }

    const std::vector<HString>& supports = CharacterManager::Data().supports;
    // The cap is the number of defined supports, but draws do not remove, so one support can come
    // up twice. An empty list or a count of 0 makes no draw.
    for (int left = std::min(numSupports, Count(supports)); left > 0; --left) {
        if (const auto comic = Comics().MakeNewComic(ListExtension::GetRandom(supports).ToString(), true)) {
            comic->SetAwardNotification(false);
        }
    }
    if (ComicPackManager* packs = ComicPackManager::GetInstance()) {
        // The call in the condition does the work: awarded support comics are popped and dropped
        // until none is left.
        for (std::shared_ptr<Comic> comic; packs->PopAwardedSupportComic(comic);) {
        }
    }

    // Slots are raised to the sum of the requested counts but not lowered: counts that add up to
    // 21 leave 30 slots at 30. This can follow the recruiting because SilentlyAwardCharacterComic
    // does not call HasRoomFor.
    currentComicSlots = std::max(currentComicSlots, std::accumulate(wanted.begin(), wanted.end(), 0));
    currencies.Overwrite(CurrencyType::Orix, 2'500'000);
    currencies.Overwrite(CurrencyType::CommandPoints, 5'000);
    currencies.Overwrite(CurrencyType::HeroPoints, 15'000);
    currencies.Overwrite(CurrencyType::SupportPoints, 250'000);
    GameStateData::Inst()->metagameMapForceRefresh = true;
}

void PlayerData::UnlockAllCostumes() {
    for (const HString id : CharacterManager::GetAllCostumeIdentifiers()) {
        UnlockCostume(id.ToString());
    }
}

void PlayerData::ResetComics() {
    comicProgressData.Clear();
    // The records and the manager's active comics are cleared together, so that no active comic
    // outlives its record.
    Comics().ClearActiveComics();
    QueuePlayerPowerCalculation();
}

void PlayerData::DeleteAllSupportProgressData() {
    supportProgressData.Clear();
    characterEquippedSupports.Clear();
    QueuePlayerPowerCalculation();
}

void PlayerData::ResetCostumes() {
    ownedCostumeIdentifiers.clear();
    // This runs after the list is emptied, so it sees a player who owns no costumes.
    UnequipCostumesWhichShouldNotBeEquipped();
}

void PlayerData::DebugFixMajorUpgradeLevels() {
    for (const auto& character : GetAllCharacterProgressData()) {
        if (character->GetTotalAbilityLevels(false) == 0) {
            // Old zero entries must go before the strengths are appended, or index and slot would
            // no longer match.
            character->abilitySlotUpgradeLevels.clear();
            for (const auto& upgrade : character->BaseCharacterData()->abilityUpgradeStrengthList) {
                character->abilitySlotUpgradeLevels.push_back(upgrade.strength);
            }
        }
    }
}

void PlayerData::DebugAwardNextDailyReward() {
    DebugMakeDailyRewardAvailable();
    CheckForDailyRewards();
}

void PlayerData::DebugSetDaysPlayed(int days) {
    DebugMakeDailyRewardAvailable();
    totalUniqueDaysPlayedABattle = days;
    // One day behind the total: with days = 10 both markers become 9, so day 10 still counts as
    // unrewarded.
    lastDaysPlayedPlayerReceivedMilestoneReward = lastDaysPlayedPlayerReceivedChoiceReward = days - 1;
}

void PlayerData::DebugAwardDailyReward(int day, std::string comicId) {
    if (!Comics().CanPlayerReceiveComic(comicId)) {
        comicId = ListExtension::GetRandom(Comics().FindBasicDailyRewards()).ToString();
    }
    // Tested again because the random replacement may be refused too; in that case nothing is
    // added.
    if (Comics().CanPlayerReceiveComic(comicId)) {
        AddPendingDailyReward(comicId, day);
    }
}

void PlayerData::DebugShowBonusRewardPopup() {
    OnGetMonetizerBonus("CompleteMissionRewards", 1);
}

}  // namespace tsr

#endif
