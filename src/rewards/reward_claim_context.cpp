/*
 * Works out what claiming a cover would do by asking the ComicManager for counts of suitable
 * comics. The questions run in a fixed order and the first count above zero decides, so adding a
 * champion level wins over banking, and banking over training.
 */
#include "rewards/reward_claim_context.h"

#include "comics/comic_manager.h"
#include "engine/base/checked.h"
#include "engine/reflect/enum.h"
#include "heroes/character_manager.h"

namespace tsr {

TSR_ENUM(RewardClaimContext, None, Recruit, TrainPower, BankCover, ChampionAddLevel, ClaimTeamUp);

TSR_ENUM(PendingComicConsumption, Confirm, Cancel);

RewardClaimContext GetRewardClaimContextForPendingCharacterReward(std::string_view characterId) {
    const ComicManager& comics = Deref(ComicManager::GetInstance());
    // Ascended characters are answered before any comics are counted.
    if (CharacterManager::IsAscendedCharacterIdentifier(characterId)) {
        return RewardClaimContext::Recruit;
    }
    if (comics.GetNumCharacterComicsThatCanBeUsedToChampionAddLevel(characterId) > 0) {
        return RewardClaimContext::ChampionAddLevel;
    }
    if (comics.GetNumCharacterComicsThatCanBankThisCharacter(characterId, true) > 0) {
        return RewardClaimContext::BankCover;
    }
    if (comics.GetNumCharacterComicsThatCanBeUpgradedByThisCharacterFromRewardsCache(characterId) > 0) {
        return RewardClaimContext::TrainPower;
    }
    return RewardClaimContext::Recruit;
}

}  // namespace tsr
