#include "store/targeted_bundle_generator.h"

#include <algorithm>
#include <vector>

#include "app/common/kelm_constants.h"
#include "comics/comic.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/records/daily_bundle_definition.h"
#include "content/records/store_records.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "net/game_client.h"
#include "rewards/pending_reward.h"
#include "save/current_player.h"
#include "save/player_data.h"

namespace tsr {

namespace {

constexpr char kTargetedBundleId[] = "BundleDef_TargetedBundle";

// The cover of the hero's recruitment group in that colour, when there is one.
bool CoverOf(std::string_view group, ColorType color, std::string& cover) {
    return CharacterManager::GetCharacterIdForRecruitmentGroupAndColor(group, color, cover) && !cover.empty();
}

}  // namespace

bool TargetedBundleGenerator::IsTargetedBundleId(std::string_view dailyBundleId) {
    return dailyBundleId == kTargetedBundleId;
}

bool TargetedBundleGenerator::TryGenerateTargetedFeaturedComic(DateTime startTime, DateTime endTime,
                                                               std::string& comicId) {
    PlayerData* player = CurrentPlayerOrNull();
    const DailyBundleConfig* config = DailyBundleConfig::Inst();
    if (!player || !config) {
        return false;
    }
    TargetedDailyBundleRecord record;
    if (player->TakeTargetedDailyBundleRecordFor(startTime, endTime, record)) {
        comicId = record.chosenComicId;
        return true;
    }
    const DateTime now = GameClient::GetCurrentServerTime();
    const DateTime considered = player->GetLastTimeConsideredTargetedBundleEligibility();
    player->SetLastTimeConsideredTargetedBundleEligibility(now);
    if (ConsideredInWindow(considered, startTime, endTime)) {
        return false;
    }
    if ((endTime - now).TotalSeconds() < config->GetTargetedBundleMinTimeRemainingToShowSeconds()) {
        return false;
    }
    std::string chosen;
    if (!GenerateValidTargetedComic(chosen)) {
        return false;
    }
    const int low = config->GetTargetedDailyBundleDelayMinSeconds();
    const int span = config->GetTargetedDailyBundleDelayMaxSeconds() - low;
    const int delay = low + KelmConstants::IRand() % (span < 2 ? 1 : span);
    player->SetTargetedDailyBundleRecord(chosen, startTime, endTime, delay);
    player->SaveToSaveGame();
    comicId = chosen;
    return true;
}

bool TargetedBundleGenerator::ConsideredInWindow(DateTime considered, DateTime startTime, DateTime endTime) {
    return considered > startTime && considered < endTime;
}

bool TargetedBundleGenerator::RestsTheOffer(const TargetedDailyBundleRecord& record, DateTime now) {
    return record.startTime <= now && record.endTime.AddSeconds(record.delay) > now;
}

bool TargetedBundleGenerator::GenerateValidTargetedComic(std::string& comicId) {
    PlayerData* player = CurrentPlayerOrNull();
    const DailyBundleConfig* config = DailyBundleConfig::Inst();
    const ComicManager* comics = ComicManager::GetInstance();
    if (!player || !config || !comics) {
        return false;
    }
    const TargetedDailyBundleRecord record = player->GetTargetedDailyBundleRecord();
    if (RestsTheOffer(record, GameClient::GetCurrentServerTime())) {
        return false;
    }
    std::vector<std::string> candidates;
    std::vector<int64_t> owned;
    comics->CopyActiveComicInstanceIDs(owned);
    for (const int64_t instanceId : owned) {
        const std::shared_ptr<Comic> comic = comics->GetComic(instanceId);
        const ComicBaseData* definition = comic ? comic->GetBaseData() : nullptr;
        if (!definition || !definition->IsCharacterComic() || config->IsExcludedComicId(comic->GetIdentifier())) {
            continue;
        }
        const CharacterBaseData* character = CharacterManager::GetCharacter(instanceId);
        const std::shared_ptr<CharacterProgressData> progress = player->GetCharacterProgressData(instanceId);
        if (!character || !progress || character->rarity != config->GetAllowedTargetedBundleRarity()) {
            continue;
        }
        const int total = progress->GetTotalAbilityLevels(false);
        const int slots = character->GetNumAbilitySlots();
        const std::string group = ComicManager::TryGetRecruitGroupForComicID(comic->GetIdentifier());
        if (slots < 1) {
            continue;
        }
        std::string cover;
        // One level short of the maximum: the colour of a slot below its cap, once that colour's cover waits in the
        // rewards cache.
        if (total == character->GetMaxScaledLevel() - 1) {
            std::optional<ColorType> color;
            bool held = false;
            for (int slot = 0; slot < slots; ++slot) {
                if (progress->GetAbilitySlotUpgradeLevel(slot) <
                    character->GetNthAbilitySlotAbilityMaxUpgradeLevels(slot, 0)) {
                    color = character->GetAbilityColor(slot);
                    continue;
                }
                std::string slotCover;
                if (!CoverOf(group, character->GetAbilityColor(slot), slotCover)) {
                    continue;
                }
                for (const std::shared_ptr<PendingReward>& reward : player->GetAllPendingRewards()) {
                    held |= reward && reward->GetComicID() == slotCover;
                }
            }
            if (!color || !held) {
                continue;
            }
            if (CoverOf(group, *color, cover)) {
                candidates.push_back(cover);
            }
        }
        // One colour never opened while every other is at its cap.
        std::optional<ColorType> unopened;
        int atCap = 0;
        for (int slot = 0; slot < slots; ++slot) {
            const int level = progress->GetAbilitySlotUpgradeLevel(slot);
            const int cap = character->GetNthAbilitySlotAbilityMaxUpgradeLevels(slot, 0);
            if (level == cap) {
                ++atCap;
            } else if (level == 0) {
                unopened = character->GetAbilityColor(slot);
            }
        }
        if (unopened && atCap == slots - 1 && CoverOf(group, *unopened, cover)) {
            candidates.push_back(cover);
        }
    }
    if (candidates.empty()) {
        return false;
    }
    comicId = candidates[static_cast<size_t>(KelmConstants::IRand()) % candidates.size()];
    return true;
}

}  // namespace tsr
