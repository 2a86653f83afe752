/*
 * Works out which round a score falls in, filters the rewards worth showing on a tally bar, and
 * formats rewards and entries as text.
 */
#include "screens/missions/battle_end/event_tally_info.h"

#include <fmt/format.h>

#include "comics/widget_configs.h"

namespace tsr {

namespace {

// The comparison is strict, so reaching a target exactly counts as the next round. With targets
// 100, 250 and 500, a score of 100 gives round 1 and a score of 600 stays in the last round, 2.
int RoundOf(const std::vector<int>& targets, int score) {
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i] > score) {
            return static_cast<int>(i);
        }
    }
    // Without targets this gives -1, which is no valid index.
    return static_cast<int>(targets.size()) - 1;
}

}  // namespace

// Has to be called again after the targets or scores change, as the rounds are not kept up to date
// by themselves.
void SinglePlayerScoreTargetInfo::CacheRoundInfo() {
    initialRound = RoundOf(targets, initialScore);
    newRound = RoundOf(targets, newScore);
}

std::string EventRewardInfo::ToString() const {
    static const ComicWidgetSmallConfig kNone;
    // A reward without a comic is printed with default values instead of reading through a null
    // pointer.
    const ComicWidgetSmallConfig& comic =
        comicCoverWidgetConfig.nativeConfig ? *comicCoverWidgetConfig.nativeConfig : kNone;
    return fmt::format(
        "EventRewardInfo[ m_iRewardIndex: {} m_iPrevThreshold: {} m_iThreshold: {} m_sName: {} m_sSubtitle: {} "
        "m_iRarityValue: {} m_sSellResultType: {} m_iCharacterLevel: {} m_sItemType: {} m_bAchievedReward: {} "
        "m_sCoverImageSymbol: {} m_bThresholdIsScore: {} m_aAbilityColors[0]: {} m_aAbilityStrengths[0]: {} "
        "m_aAbilityColors[1]: {} m_aAbilityStrengths[1]: {} m_aAbilityColors[2]: {} m_aAbilityStrengths[2]: {} ]",
        rewardIndex, prevThreshold, threshold, comic.name, comic.subTitle, comic.rarity,
        static_cast<int>(comic.sellResultCurrencyType), comic.characterXPLevel, comic.itemType, achievedReward,
        comic.imageSymbol, thresholdIsScore, static_cast<int>(comic.abilities[0].color), comic.abilities[0].level,
        static_cast<int>(comic.abilities[1].color), comic.abilities[1].level,
        static_cast<int>(comic.abilities[2].color), comic.abilities[2].level);
}

void EventTallyInfo::AddRewardInfo(const EventRewardInfo& reward) {
    // The old value must be set before rewards are added. With an old score of 100, a threshold of
    // 100 is dropped as already earned and 101 is kept.
    const int before = reward.thresholdIsScore ? oldScore : oldWins;
    if (reward.threshold > before) {
        rewards.push_back(reward);
    }
}

std::string EventTallyInfo::ToString() const {
    return fmt::format(
        "[ m_sGuid = {}, m_sLeaderboardNameLocalized = {}, m_iOldScore = {}, m_iNewScore = {}, m_bIsParent = {}, "
        "m_sChapterImageSymbol = {}]",
        guid, leaderboardNameLocalized, oldScore, newScore, isParent, chapterImageSymbol);
}

}  // namespace tsr
