/*
 * Maps leaderboard data, with its nested players, offers, buffs and offsets, onto C++ members, and
 * answers what screens ask of a loaded board. The descriptions come first: the query methods read
 * the tiers, rewards and buffs those fill in, and change none of them. Two of the queries need an
 * order, so each sorts a temporary list of borrowed pointers with one of the two comparators and
 * uses only the sign of the result. Settings, hero, comic, localization and player event lookups
 * go to shared managers at the time of the call.
 */
#include "save/leaderboard.h"

#include <climits>

#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "core/json/converters.h"
#include "engine/base/sort.h"
#include "engine/reflect/describe.h"
#include "engine/text/unicode.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "rewards/reward_spec.h"
#include "save/player_events.h"

namespace tsr {

// Key gives the name a value has in the data where that differs from the member's name. A member
// with a Key can be renamed freely, but the key string must keep matching the data.
TSR_TYPE(LeaderboardPlayer) {
    TSR_FIELD(name);
    TSR_FIELD(guid);
    TSR_FIELD(leaderboardGuid).Key("leaderboard_guid");
    TSR_FIELD(standing);
    TSR_FIELD(score);
    TSR_FIELD(wins);
    TSR_FIELD(shielded);
    TSR_FIELD(allianceName).Key("alliance_name");
    TSR_FIELD(allianceGuid).Key("alliance_guid");
    TSR_FIELD(allianceRole).Key("alliance_role").With(EnumConverter());
    TSR_FIELD(allianceStanding).Key("alliance_standing");
    TSR_FIELD(allianceScore).Key("alliance_score");
}

TSR_TYPE(AnteInfo) {
    TSR_FIELD(heroPointAnte).Key("hero_points");
    TSR_FIELD(orixAnte).Key("orix");
    TSR_FIELD(titleOverride).Key("title_override");
    TSR_FIELD(descriptionOverride).Key("description_override");
    TSR_FIELD(displayFrame).Key("display_frame");
}

TSR_TYPE(LeaderboardCountdown) {
    // Instants travel as Unix milliseconds: 1000 is one second after the start of 1970.
    TSR_FIELD(startsAt).Key("starts_at").With(UnixMillisecondsConverter());
    TSR_FIELD(endsAt).Key("ends_at").With(UnixMillisecondsConverter());
    TSR_FIELD(fmt);
}

TSR_TYPE(LeaderboardShieldOfferInfo) {
    TSR_FIELD(durationInHours).Key("duration_hours");
    // The `hp` of this key means hero points, not health.
    TSR_FIELD(costHeroPoints).Key("cost_hp");
    TSR_FIELD(costOrix).Key("cost_orix");
    TSR_FIELD(cooldownInHours).Key("cooldown_hours");
    TSR_FIELD(name);
    TSR_FIELD(description);
    TSR_FIELD(shieldDisplayFrame).Key("display_frame");
    TSR_FIELD(guid);
}

TSR_TYPE(LeaderboardOffsetChoice) {
    TSR_FIELD(guid);
    // A span in minutes, unlike the instants below, which go through the millisecond converter.
    TSR_FIELD(offsetMinutes).Key("offset_minutes");
    TSR_FIELD(startTime).Key("starts_at").With(UnixMillisecondsConverter());
    TSR_FIELD(endTime).Key("ends_at").With(UnixMillisecondsConverter());
    TSR_FIELD(disappearTime).Key("disappears_at").With(UnixMillisecondsConverter());
}

TSR_TYPE(SinglePlayerScoreTarget) {
    TSR_FIELD(target);
    TSR_FIELD(visibilityTag).Key("vis_flag");
}

TSR_TYPE(ScoreBasedVisibilityTagThreshold) {
    TSR_FIELD(thresholdMax).Key("max_score");
    TSR_FIELD(thresholdMin).Key("min_score");
    TSR_FIELD(visibilityTag).Key("vis_flag");
}

TSR_TYPE(LeaderboardCharacterBuffInfo) {
    TSR_FIELD(characterRecruitmentGroup).Key("character");
    TSR_FIELD(effectiveLevelDeltaAdd).Key("level_buff_add");
    TSR_FIELD(effectiveLevelDeltaMult).Key("level_buff_mult");
    TSR_FIELD(buffDisplayFrame).Key("buff_display_frame");
    TSR_FIELD(categoryName).Key("category_name");
    TSR_FIELD(categoryFormat).Key("category_format");
}

TSR_TYPE(Leaderboard) {
    // The member filled from `name` is what DisplayName hands to Localize, so it is the input of
    // that lookup and not its result.
    TSR_FIELD(nameLocalized).Key("name");
    TSR_FIELD(internalName).Key("internal_name");
    TSR_FIELD(guid);
    TSR_FIELD(parentGuid).Key("parent_guid");
    TSR_FIELD(chapter);
    TSR_FIELD(header);
    TSR_FIELD(subheader);
    TSR_FIELD(description);
    TSR_FIELD(type);
    TSR_FIELD(priority);
    TSR_FIELD(totalPlayers).Key("total_players");
    TSR_FIELD(totalAlliances).Key("total_alliances");
    TSR_FIELD(instanceType).Key("instance_type");
    TSR_FIELD(tier);
    TSR_FIELD(tiers);
    TSR_FIELD(allianceRewards).Key("alliance_rewards");
    TSR_FIELD(rewards);
    TSR_FIELD(entrants);
    TSR_FIELD(isPvp).Key("is_pvp");
    TSR_FIELD(isSeason).Key("is_season");
    TSR_FIELD(eloFlip).Key("elo_flip");
    TSR_FIELD(scoreKValue).Key("elo_k_value");
    TSR_FIELD(isTimerEvent).Key("is_timer_event");
    TSR_FIELD(missionPoints).Key("mission_points");
    TSR_FIELD(totalScore).Key("score_total");
    TSR_FIELD(targetScore).Key("score_target");
    TSR_FIELD(targetScoreRound).Key("score_target_round");
    TSR_FIELD(countdowns);
    TSR_FIELD(allowedCharacterCategories).Key("allowed_character_categories");
    TSR_FIELD(minLevel).Key("min_level");
    TSR_FIELD(maxLevel).Key("max_level");
    TSR_FIELD(chapterIntroTitle).Key("chapter_intro_title");
    TSR_FIELD(chapterIntroBody).Key("chapter_intro_body");
    TSR_FIELD(endTime).Key("ends_at").With(UnixMillisecondsConverter());
    TSR_FIELD(startTime).Key("starts_at").With(UnixMillisecondsConverter());
    TSR_FIELD(previewAfterTime).Key("preview_after").With(UnixMillisecondsConverter());
    TSR_FIELD(disappearTime).Key("disappears_at").With(UnixMillisecondsConverter());
    TSR_FIELD(allOffsetsOverTime).Key("all_offsets_over_at").With(UnixMillisecondsConverter());
    TSR_FIELD(offsetDeltaMinutes).Key("offset_delta_minutes");
    TSR_FIELD(anteInfo).Key("ante");
    TSR_FIELD(showPlayerScores).Key("show_players");
    TSR_FIELD(showAllianceScores).Key("show_alliances");
    TSR_FIELD(pveEloGenCounter).Key("pve_elo_gen_counter");
    TSR_FIELD(applyCategoryRestrictionsToTeamUps).Key("apply_categories_to_teamups");
    TSR_FIELD(allianceAlertTarget).Key("alliance_alert_target");
    TSR_FIELD(playerXPAwardType).Key("player_xp_type").With(EnumConverter());
    TSR_FIELD(defensiveTeamMinRating).Key("defensive_team_min_rating");
    TSR_FIELD(useWinProgression).Key("use_win_progression");
    // Either this flag or the one above makes GetDisplayUsingWinProgressionBasedOnNextReward look
    // at the rewards, but only useWinProgression serves as its fallback answer.
    TSR_FIELD(usesWinOrMixedProgression).Key("uses_win_or_mixed_progression");
    TSR_FIELD(requireSupports).Key("require_supports");
    TSR_FIELD(isFtueEvent).Key("is_ftue_event");
    TSR_FIELD(characterBuffs).Key("character_buffs");
    TSR_FIELD(shieldOffers).Key("shield_offers");
    TSR_FIELD(scoreBasedVisibilityTagThresholdList).Key("vis_flag_score_thresholds");
    TSR_FIELD(singlePlayerScoreTargetList).Key("single_player_score_targets");
    TSR_FIELD(leaderboardOffsets).Key("offsets");
    TSR_FIELD(player);
}

namespace {

// A tier that requires this level or more is not counted as a real one: 998 counts, 999 does not.
constexpr int kPlaceholderTierLevel = 999;
constexpr std::string_view kBuffedListToken = "${BuffedList}";

// Compares instead of subtracting, since a - b can overflow when the values are far apart.
int CompareInts(int a, int b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

}  // namespace

// Orders by tier, then display priority of the type, then score target round, then threshold,
// lowest first. With all else equal, thresholds 5 and 10 give -1. The second threshold of a
// wins-or-score reward plays no part.
int Leaderboard::LeaderboardPrizeComparator::Compare(const RewardSpec& a, const RewardSpec& b) {
    if (a.tier != b.tier) {
        return CompareInts(a.tier, b.tier);
    }
    if (a.rewardType != b.rewardType) {
        const GameSettingsData& settings = GameSettingsManager::settings();
        return CompareInts(settings.GetRewardTypeDisplayPriority(a.rewardType),
                           settings.GetRewardTypeDisplayPriority(b.rewardType));
    }
    if (a.singlePlayerScoreTargetRound != b.singlePlayerScoreTargetRound) {
        return CompareInts(a.singlePlayerScoreTargetRound, b.singlePlayerScoreTargetRound);
    }
    return CompareInts(a.threshold, b.threshold);
}

// Higher rarity comes first, and names decide between equals by collation, not by raw bytes.
// Missing heroes go last.
int Leaderboard::CharRarityAlphebetisedComparator(const CharacterBaseData* a, const CharacterBaseData* b) {
    if (!a || !b) {
        // Of two missing heroes the first sorts after the second.
        return !a ? 1 : -1;
    }
    if (a->GetRarityValue() != b->GetRarityValue()) {
        return a->GetRarityValue() > b->GetRarityValue() ? -1 : 1;
    }
    return engine::Collate(a->GetLocalizedName(), b->GetLocalizedName());
}

// Takes a zero-based position in tiers, not a tier number; a position outside the list gives an
// empty text.
std::string Leaderboard::GetTierRewardsDescription(int tierIndex) const {
    if (tierIndex < 0 || tierIndex >= static_cast<int>(tiers.size())) {
        return {};
    }
    return tiers[static_cast<size_t>(tierIndex)].rewardDetail;
}

int Leaderboard::GetNumNonPlaceholderTiers() const {
    return static_cast<int>(std::ranges::count_if(
        tiers, [](const LeaderboardTier& entry) { return entry.levelRequirement < kPlaceholderTierLevel; }));
}

bool Leaderboard::HasFinalRewards() const {
    // The list may hold null entries, which are passed over here and in the progression walk
    // below.
    return std::ranges::any_of(
        rewards, [](const std::shared_ptr<RewardSpec>& reward) { return reward && reward->IsFinalReward(); });
}

// True means show progress in wins, false means show it in score. The rewards are walked in prize
// order, and the first one that settles the question ends the walk. The arguments are the totals
// to test, so the board's own score is not read.
bool Leaderboard::GetDisplayUsingWinProgressionBasedOnNextReward(int newWins, int newScore) const {
    if (!useWinProgression && !usesWinOrMixedProgression) {
        return false;
    }
    // These pointers are borrowed from rewards and live only for this call; sorting them leaves
    // the stored order alone.
    std::vector<const RewardSpec*> progression;
    for (const std::shared_ptr<RewardSpec>& reward : rewards) {
        if (reward && reward->progressionReward) {
            progression.push_back(reward.get());
        }
    }
    StableSort(progression, [](const RewardSpec* a, const RewardSpec* b) {
        return LeaderboardPrizeComparator::Compare(*a, *b) < 0;
    });
    const PlayerEvents* events = PlayerEvents::Find();
    for (const RewardSpec* reward : progression) {
        // A reward already recorded as earned must not decide the display again. Without a
        // PlayerEvents object nothing is skipped.
        if (events && events->HasRecentlyEarnedProgressionReward(guid, reward->guid)) {
            continue;
        }
        switch (reward->rewardType) {
            case PlayerRewardType::ProgressWins:
                // A wins-only reward decides only once it is reached: with a threshold of 5, 5
                // wins return true, while 4 wins move on to the next reward. Score-only rewards
                // mirror this with false.
                if (newWins >= reward->threshold) {
                    return true;
                }
                break;
            case PlayerRewardType::ProgressScore:
                if (newScore >= reward->threshold) {
                    return false;
                }
                break;
            case PlayerRewardType::ProgressWinsOrScore: {
                const int winsThreshold = reward->threshold;
                const int scoreThreshold = reward->threshold2;
                const bool winsReached = newWins >= winsThreshold;
                const bool scoreReached = newScore >= scoreThreshold;
                // Exactly one goal reached: show that one.
                if (winsReached != scoreReached) {
                    return winsReached;
                }
                // Both goals are reached, so this reward favours neither and the next one is
                // tried.
                if (winsReached) {
                    break;
                }
                // Neither goal is reached, so the one nearer completion wins. The cast matters:
                // 700 / 1000 in integers would be 0.
                const double scoreShare = static_cast<double>(newScore) / scoreThreshold;
                const double winsShare = static_cast<double>(newWins) / winsThreshold;
                if (scoreShare > winsShare) {
                    // Score leads, yet wins are still shown if one more win would reach the goal.
                    // For goals of 10 wins and 1000 points, 4 wins and 700 points give false, but
                    // 9 wins and 950 points give true. Equal shares skip this branch and show
                    // wins.
                    return winsThreshold >= 0 && newWins + 1 >= winsThreshold;
                }
                return true;
            }
            default: break;
        }
    }
    // No reward settled it. A board with only usesWinOrMixedProgression set therefore shows score.
    return useWinProgression;
}

std::string Leaderboard::DisplayName() const {
    return LocalizationManager::Localize(nameLocalized);
}

// Builds the list once and puts it in place of every token in the text. A text without the token
// comes back unchanged, before any hero lookup.
std::string Leaderboard::GetBuffedListHTMLString(const std::string& text) const {
    const size_t at = text.find(kBuffedListToken);
    if (at == std::string::npos) {
        return text;
    }
    std::string list;
    std::vector<const CharacterBaseData*> pending;
    // Writes out the heroes gathered since the last heading, sorted among themselves, and empties
    // the list for the next group.
    const auto flush = [&list, &pending] {
        StableSort(pending, [](const CharacterBaseData* a, const CharacterBaseData* b) {
            return CharRarityAlphebetisedComparator(a, b) < 0;
        });
        for (const CharacterBaseData* hero : pending) {
            // A hero without data still gets a line, with name and subtitle empty.
            list += LocalizationManager::LocalizeAndReplace(
                "UI_BuffList_Char_Format", "${Name}", hero ? hero->GetLocalizedName() : std::string(), "${Subtitle}",
                hero ? LocalizationManager::Localize(hero->GetSubtitle()) : std::string());
        }
        pending.clear();
    };
    std::string currentCategory;
    for (const LeaderboardCharacterBuffInfo& buff : characterBuffs) {
        if (buff.characterRecruitmentGroup.empty()) {
            continue;
        }
        // The cast gives null both for no comic and for a comic of another kind, so one test below
        // covers both.
        const auto* comic = dynamic_cast<const ComicBaseDataCharacter*>(
            ComicManager::GetComicBaseDataThatAwardsCharacter(buff.characterRecruitmentGroup));
        if (!comic || !comic->IncludeInBuffList()) {
            continue;
        }
        const std::string category =
            buff.categoryName.empty() ? std::string("UI_BuffList_Default_Category") : buff.categoryName;
        // Headings follow runs of equal categories, not a grouping of the whole list: buffs in
        // categories A, A, B, A give headings A, B, A. The default name above keeps category from
        // being empty, so the first listed buff always opens a heading.
        if (category != currentCategory) {
            // Must come before the new heading is added, or the previous group's heroes would land
            // under it.
            flush();
            const std::string format =
                buff.categoryFormat.empty() ? std::string("UI_BuffList_Heading_Format") : buff.categoryFormat;
            list +=
                LocalizationManager::LocalizeAndReplace(format, "${Heading}", LocalizationManager::Localize(category));
            currentCategory = category;
        }
        pending.push_back(CharacterManager::TryGetData(comic->GetCharacterIdentifier()));
    }
    // The last group has no following heading to write it out.
    flush();
    std::string result = text;
    // The search resumes after the inserted list, so a token inside the list itself is not
    // expanded and cannot make the loop endless.
    for (size_t found = result.find(kBuffedListToken); found != std::string::npos;
         found = result.find(kBuffedListToken, found + list.size())) {
        result.replace(found, kBuffedListToken.size(), list);
    }
    return result;
}

}  // namespace tsr
