// What the chapter map tells its view about each mission of the chapter: pins, texts, foes, tasks and rewards.

#include <fmt/format.h>

#include <limits>
#include <string>
#include <vector>

#include "app/common/kelm_utilities.h"
#include "app/ui/ui_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "comics/widget_configs.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/color_type.h"
#include "content/records/rule_modifier.h"
#include "content/records/team_up_token.h"
#include "content/records/win_condition.h"
#include "content/services/puzzle_mode_manager.h"
#include "engine/base/sort.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/mission_task.h"
#include "missions/pvp_battle.h"
#include "missions/team_select_item_context.h"
#include "net/game_client.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "screens/missions/map/metagame_map.h"
#include "screens/missions/map/ui_metagame_map.h"
#include "screens/missions/team_select/battle_team_select_slot_requirements.h"

namespace tsr {
namespace {

// Without the mission manager the map has no visible mission.
MissionManager* MapMissions() {
    return MissionManager::GetInstance();
}

// The mission whose rewards this one shows.
Mission& RewardMission(Mission& mission) {
    // Only one step is followed: if the mission found names a further one, that is not looked up.
    // An empty or unknown identifier falls back to the mission itself, so there is always a
    // result. A non-empty identifier needs the mission manager to exist.
    const std::string& unified = mission.unifiedRewardsMissionIdentifier.ToString();
    Mission* other = unified.empty() ? nullptr : Deref(MapMissions()).GetMissionPointer(unified);
    return other ? *other : mission;
}

// Index 3 at location 5 in a chapter named A gives A_3_5. The chapter part keeps a pin from being
// compared with the cached text of a pin at the same place in another chapter.
std::string CooldownKey(std::string_view chapter, int index, int location) {
    return fmt::format("{0}_{1}_{2}", chapter, index, location);
}

// Every role other than member and admin comes out as Applicant, including any added to the enum
// later, so a new role needs its own case here.
const char* AllianceRoleName(AllianceRole role) {
    switch (role) {
        case AllianceRole::Member: return "Member";
        case AllianceRole::Admin: return "Admin";
        default: return "Applicant";
    }
}

}  // namespace

std::optional<SpriteReference> UIMetagameMap::RefreshMissionsAndDailyRewardButton(const std::string& chapterID,
                                                                                  const std::string& mapID,
                                                                                  const Chapter* chapter) {
    // The reset comes first because the loop only adds. The loop index becomes the mission number
    // the view knows. UpdateMissionPinCooldowns numbers its pins from the same visible list, so
    // the two must keep walking it in the same way.
    View().ResetMissionInfo(mapID);
    std::optional<SpriteReference> background;
    MissionManager* missions = MapMissions();
    const std::vector<Mission*> visible = missions ? missions->GetVisibleMissions() : std::vector<Mission*>();
    for (size_t i = 0; i < visible.size(); ++i) {
        Mission& mission = *visible[i];
        if (missions->AddValidChapter(mission.chapter.ToString())) {
            View().AddValidChapter(mission.chapter.ToString());
        }
        // Without a chapter id the loop still registers valid chapters but sends no mission
        // details and picks no background.
        if (!chapterID.empty()) {
            SendMissionInfoToScript(static_cast<int>(i), mission, chapter);
            if (!mission.chapterMapBackgroundOverride.IsEmpty()) {
                // A later mission overwrites an earlier one, so the last visible mission with an
                // override decides the background. With none, the caller gets an empty optional.
                background = mission.chapterMapBackgroundOverride.Get();
            }
        }
    }
    return background;
}

// SetMissionInfo goes out first with the numbers of enemies and tasks, and the detail calls that
// follow refer to them by index. An enemy without character data is skipped but keeps its number,
// so the view may receive fewer enemy entries than the count it was given.
void UIMetagameMap::SendMissionInfoToScript(int nMission, Mission& mission, const Chapter* chapter) {
    MetagameMap& view = View();
    EventsManager* events = EventsManager::GetInstance();
    const std::shared_ptr<Leaderboard> leaderboard = events ? events->GetCurrentChapterLeaderboard() : nullptr;
    const bool leaderboardValid = leaderboard && leaderboard->IsValid();
    const int location = mission.GetVisibleLocation();
    const std::string iconSlot = fmt::format("MissionIcon{0}", location);

    const std::string name = mission.GetLocalizedName();
    const std::string description = mission.GetLocalizedDescription();
    const std::string puzzleText = FormatPuzzleModeDescription(&mission);
    const bool canStart = mission.CanBeStarted();
    std::vector<std::string> loaned;
    mission.GetLoanedTeamMates(loaned);
    const bool hasDialogue = mission.DoesHavePreBattleDialogue();
    const bool completed = mission.IsCompleted(false);
    const bool lockedByExclusion = mission.IsLockedByExclusion();
    const std::string exclusionText = mission.GetLockedByExclusionDescOverride().ToString();
    const bool puzzleMode = mission.IsPuzzleModeMission();
    const int eventScore = mission.GetCompletionEventScore();
    const int maxScore = mission.GetCompletionEventMaxScore();
    const bool requiredCategories = mission.HasRequiredCategories();
    const bool bossPin = mission.IsBossPin();
    const BattleTeamSelectSlotRequirements requirements(mission);
    // Categories may be restricted by the mission or by the chapter's valid leaderboard, and
    // either one is enough to set the flag. An invalid board is left out.
    const bool missionAllows = !mission.GetAllowedCategories().empty();
    const bool allowedCategories =
        missionAllows || (leaderboardValid && !leaderboard->allowedCharacterCategories.empty());
    const bool allianceOnly = leaderboardValid && leaderboard->instanceType == LeaderboardInstanceType::AllianceOnly;

    const bool showChild = !mission.GetChildLeaderboardGuid().empty();
    int childEntrants = 0;
    int64_t childScore = 0;
    // The child display depends on the guid alone. If the child board cannot be found, the view is
    // still told to show it, with zero entrants and zero score. A negative entrant count is raised
    // to 0, while the score is passed on as it is.
    if (showChild && events) {
        if (const std::shared_ptr<Leaderboard> child =
                events->GetLeaderboardInfo(mission.GetChildLeaderboardGuid(), false)) {
            childEntrants = std::max(child->entrants, 0);
            childScore = child->totalScore;
        }
    }

    // Reward progress is read from the mission that holds the rewards, whereas completion, score
    // and locks stay those of this mission.
    Mission& rewards = RewardMission(mission);
    int totalRewards = 0, remainingRewards = 0;
    rewards.GetShownRewardsProgress(totalRewards, remainingRewards);

    bool repeatable = mission.repeatable;
    // In such a chapter a mission counts as repeatable for as long as its set has comics not yet
    // drawn. This replaces the mission's own setting and does not narrow it: a mission marked as
    // not repeatable becomes so while comics remain, and a repeatable one stops once they are all
    // drawn.
    if (chapter && !chapter->enableAlternateComicRewards && !mission.pvp && !leaderboardValid &&
        !chapter->allowRepeatsOfMissionsWithoutPoints) {
        std::vector<ComicSetEntry> validEntries;
        repeatable = !ComicPackManager::HaveDrawnAllComicsFromSet(rewards.GetComicAwardTableIdentifier(),
                                                                  rewards.GetRewardedComicEntryIDs(), validEntries);
    }
    // The win and loss limits come last because they overrule both the mission's setting and the
    // undrawn comics.
    if (mission.IsLockedFromTotalWinLossCount() || mission.IsLockedFromEventReplayWinLossCount()) {
        repeatable = false;
    }

    if (chapter) {
        const std::vector<Vec2> pins = chapter->GetPinLocations();
        // With five pins, locations 0 to 4 are accepted. Any other location sends no position, but
        // the rest of the mission's data still goes out.
        if (location >= 0 && location < static_cast<int>(pins.size())) {
            view.SetMissionLocation(location, pins[static_cast<size_t>(location)].x,
                                    pins[static_cast<size_t>(location)].y);
        }
    }

    SpriteReference icon;
    // An override beats the portrait of the first enemy. With neither, the icon stays empty, and
    // the slot is updated all the same. The slot is named after the location and not the mission
    // number, so two missions at one location would share it.
    if (!mission.pinIconOverride.IsEmpty()) {
        icon = mission.pinIconOverride.Get();
    } else if (!mission.runtimeEnemies.empty()) {
        if (const CharacterBaseData* first = CharacterManager::GetCharacter(mission.runtimeEnemies.front())) {
            icon = first->GetIconFilePath();
        }
    }
    UIManager::UpdateTextureReplacement(iconSlot, icon);

    const int enemyCount = static_cast<int>(mission.runtimeEnemies.size());
    const int taskCount = static_cast<int>(mission.GetTasks().size());
    view.SetMissionInfo(mission.identifier, nMission, location, name, description, puzzleText, enemyCount, taskCount,
                        canStart, !loaned.empty(), completed, lockedByExclusion, exclusionText, puzzleMode,
                        allowedCategories, requirements.localizedAllowedCategories, requiredCategories, mission.pvp,
                        mission.isLoadBearing, bossPin, mission.challengePin, hasDialogue, eventScore, repeatable,
                        remainingRewards, totalRewards, mission.largePin, allianceOnly,
                        !mission.pinWarningToken.IsEmpty(), mission.GetUnplayablePinDisplayOverride(),
                        static_cast<float>(maxScore), showChild, childEntrants, childScore, icon, mission.heroic,
                        mission.pairedHeroicMission);

    const std::shared_ptr<PVPBattle>& pvpData = mission.GetPVPData();
    if (mission.pvp && pvpData) {
        SendPVPInfoToActionScript(nMission, mission, *pvpData);
    }
    if (mission.IsHorde()) {
        int minLevel = 1, maxLevel = 2;
        mission.GetHordeWavesLevelRange(minLevel, maxLevel);
        view.SetMissionHordeInfo(nMission, location, mission.GetHordeWaveCount(), minLevel, maxLevel,
                                 mission.GetHordeWaveOfNextUnearnedReward(), !mission.pinIconOverride.IsEmpty());
    }
    if (mission.IsBossRushBoss()) {
        view.SetMissionBossRush(nMission, location);
    }

    for (int i = 0; i < enemyCount; ++i) {
        const size_t at = static_cast<size_t>(i);
        const CharacterBaseData* enemy = CharacterManager::GetCharacter(mission.runtimeEnemies[at]);
        if (!enemy) {
            continue;
        }
        // The opponent's progress exists only in versus missions, and only if the battle's list
        // reaches this index. Without it, a versus enemy is sent with zero health and as neither
        // champion nor ascended.
        const CharacterProgressData* opponent =
            mission.pvp && pvpData && at < pvpData->enemyCharData.size() ? pvpData->enemyCharData[at].get() : nullptr;
        bool champion = false;
        bool ascended = CharacterManager::IsAscendedCharacterIdentifier(enemy->GetIdentifier());
        int health = 0, maxHealth = 0;
        if (mission.pvp) {
            // In versus the opponent's own progress replaces the ascended state read from the
            // identifier above. Health is filled in for versus only, so other missions send 0 for
            // both values.
            champion = opponent && opponent->IsChampionStatusUnlocked();
            ascended = opponent && opponent->IsAscended();
            if (opponent) {
                const int level = opponent->GetCurrentEffectiveLevel();
                health = enemy->TryModifyPerMissionHealthStat(opponent->GetHealth(), mission.GetIdentifier(), level, 1);
                maxHealth =
                    enemy->TryModifyPerMissionHealthStat(opponent->GetMaxHealth(), mission.GetIdentifier(), level, 1);
            }
        }
        int effectiveLevel = 0;
        // A level prepared on the mission comes first, then the opponent's own, then 0. It is not
        // shown as it stands: it passes through the mission's level stat, loses its fraction in
        // the cast, and is then turned into a display level.
        if (at < mission.modifiedEnemyLevels.size()) {
            effectiveLevel = mission.modifiedEnemyLevels[at];
        } else if (opponent) {
            effectiveLevel = opponent->GetCurrentEffectiveLevel();
        }
        const float levelStat = enemy->GetBaseStatForEffectiveLevelAndMission(
            effectiveLevel, CharacterStatType::EffectiveLevel, mission.GetIdentifier(), mission.pvp, true);
        const int displayLevel = enemy->GetDisplayLevelForEffectiveLevel(static_cast<int>(levelStat));

        int rarity = 1;
        bool special = false, bonus = false;
        std::string bonusFrame;
        // An enemy that no comic awards keeps rarity 1. The bonus test sits inside this branch, so
        // such an enemy shows no mission bonus either.
        if (const ComicBaseData* comic = ComicManager::GetComicBaseDataThatAwardsCharacter(enemy->GetIdentifier())) {
            rarity = comic->GetRarityValue();
            special = comic->IsSpecialEdition();
            if (enemy->HasMissionBonus(mission.GetIdentifier(), 1)) {
                bonus = true;
                bonusFrame = enemy->GetMissionBonusFrameForMission(mission.GetIdentifier());
            }
        }
        const int supportLevel = at < mission.runtimeSupportLevels.size() ? mission.runtimeSupportLevels[at] : 0;
        const int supportRank = at < mission.runtimeSupportRanks.size() ? mission.runtimeSupportRanks[at] : 0;
        view.SetMissionEnemyInfo(nMission, i, enemy->GetLocalizedName(), displayLevel, rarity, special, champion,
                                 ascended, health, maxHealth, bonus, bonusFrame, supportLevel, supportRank);

        for (int slot = 0; slot < enemy->GetNumAbilitySlots(); ++slot) {
            const ColorType colour = enemy->GetNthAbilitySlotColor(slot);
            // The base strength is the starting value. A versus opponent's slot level replaces it,
            // and otherwise the mission's aggregate levels do, where the list is long enough. With
            // three levels listed, slot 3 keeps its base strength. The conversion to a scaled
            // ability comes after the choice, so all three sources pass through it.
            int level = enemy->GetAbilityUpgradeStrengthForColor(colour);
            if (mission.pvp && opponent) {
                level = opponent->GetAbilitySlotUpgradeLevel(slot);
            } else if (at < mission.runtimeAggregateEnemyAbilityLevels.size()) {
                const std::vector<int>& levels = mission.runtimeAggregateEnemyAbilityLevels[at].abilityLevels;
                if (slot < static_cast<int>(levels.size())) {
                    level = levels[static_cast<size_t>(slot)];
                }
            }
            view.AddMissionEnemyAbilityLevelInfo(
                nMission, i, CharacterProgressData::TryConvertAbilityLevelToScaledAbility(level), colour);
        }
    }

    for (int task = 0; task < taskCount; ++task) {
        const MissionTask& entry = *mission.GetTasks()[static_cast<size_t>(task)];
        // The cast cuts the percentage down, so 99.6 is sent as 99 and rounding does not show an
        // unfinished task as 100. The dynamic cast tells cooldown tasks from the others by their
        // type.
        view.SetMissionTaskInfo(nMission, task, entry.GetLocDesc(), static_cast<int>(entry.GetPercentComplete()),
                                entry.IsCompleted(), entry.IsHideable(),
                                dynamic_cast<const MissionTaskCooldown*>(&entry) != nullptr);
    }

    if (GameSettingsManager::settings().ShowEnemyTeamUpOnMetagameMap()) {
        const std::vector<std::shared_ptr<TeamUpToken>> teamUps = mission.GetEnemyTeamUps();
        const std::vector<TileType> restricted = mission.GetRestrictedTiles();
        // Only the first team-up is shown, and none at all if the mission restricts the auxiliary
        // tile. The texture slot has a fixed name shared by all missions, which works because its
        // image comes from the settings and not from the mission.
        if (!teamUps.empty() && teamUps.front() &&
            std::ranges::find(restricted, TileType::Auxiliary) == restricted.end()) {
            TeamUpWidgetConfig config;
            config.Populate(&mission, *teamUps.front());
            view.SetMissionEnemyTeamUp(nMission, config);
            UIManager::UpdateTextureReplacement("TileBase_Auxiliary",
                                                GameSettingsManager::settings().GetTeamUpTileFilePath());
        }
    }

    // Sending the selected mission again drops the values kept for it, so that points and
    // diminishing returns from its earlier state are not carried over.
    if (nMission == selectedMission) {
        curMissionDimReturnsRechargeTime.clear();
        curMissionDimReturnsScale = -1;
        curMissionPoints = std::numeric_limits<int>::max();
    }
}

// The two rating changes start from the same scores and differ in the win argument and in the
// boosts, which are passed for the win alone. Without a valid leaderboard both stay 0, and the
// opponent's details are still sent.
void UIMetagameMap::SendPVPInfoToActionScript(int nMission, const Mission& mission, const PVPBattle& pvpData) {
    EventsManager* events = EventsManager::GetInstance();
    int onYield = 0, onWin = 0;
    if (events) {
        const std::shared_ptr<Leaderboard> leaderboard = events->GetLeaderboardInfo(pvpData.leaderboardGuid, false);
        if (leaderboard && leaderboard->IsValid()) {
            const PlayerData& player = CurrentPlayer();
            // A negative score is counted as 0, so the rating change does not start from below
            // zero.
            const int attacker = std::max(events->GetPlayerScoreInEvent(pvpData.leaderboardGuid), 0);
            onYield = player.GetPVPRatingChange(true, attacker, pvpData.rating, false, mission.NumPVPLosses(),
                                                mission.heroic, leaderboard->eloFlip, leaderboard->scoreKValue);
            // The pin comes before the team selection: its win counts the boosts that the selection brings back.
            onWin = player.GetPVPRatingChange(true, attacker, pvpData.rating, true, mission.NumPVPLosses(),
                                              mission.heroic, leaderboard->eloFlip, leaderboard->scoreKValue,
                                              TeamSelectItemContext::GetComingEventPointsModifier(mission));
        }
    }
    // The cast is needed because the roster check cannot be called on a const mission. It is sound
    // only while the object itself is not const, which holds for SendMissionInfoToScript, so a new
    // caller must not pass a mission declared const.
    View().SetMissionPVPInfo(nMission, pvpData.rating, onYield, onWin, mission.NumPVPLosses() > 0, pvpData.retaliation,
                             pvpData.opponentGuid, pvpData.opponentName, pvpData.opponentAllianceGuid,
                             pvpData.opponentAllianceName, AllianceRoleName(pvpData.opponentAllianceRole),
                             const_cast<Mission&>(mission).HasRosterToPlayPVPMission());
}

// The win condition comes first, then the rules in the mission's order. An unknown condition falls
// back to the default title, while an unknown rule is left out. The pieces are joined without a
// separator, so any line break or space between them has to come from the localized texts.
std::string UIMetagameMap::FormatPuzzleModeDescription(const Mission* mission) const {
    if (!mission || !mission->IsPuzzleModeMission()) {
        return {};
    }
    const PuzzleModeIdentifierAndAbilityLevel& named = mission->winCondition;
    const WinCondition* condition = PuzzleModeManager::GetWinCondition(named.identifier.ToString());
    const std::string title =
        condition ? condition->GetLocalizedTitle(mission, named.abilityCoverLevel)
                  : LocalizationManager::Localize(PuzzleModeManager::GetDefaultWinConditionTitleToken());
    std::string text = LocalizationManager::LocalizeAndReplace("UI_MetagameMap_WinCondition", "${WinTitle}", title);
    for (const PuzzleModeIdentifierAndAbilityLevel& modifier : mission->ruleModifiers) {
        if (const RuleModifier* rule = PuzzleModeManager::GetRuleModifier(modifier.identifier.ToString())) {
            text += LocalizationManager::LocalizeAndReplace(
                "UI_MetagameMap_RuleModifier", "${Rule}",
                rule->GetLocalizedDescription(mission, modifier.abilityCoverLevel));
        }
    }
    return text;
}

// Unearned entries go before earned ones, and within each group the higher rarity goes first.
// Unearned entries of rarity 3 and 5 and an earned one of rarity 6 end up as 5, 3, 6. Equal
// entries return 0, which leaves their order to the stable sort.
int UIMetagameMap::ComicRewardSort(const std::vector<int64_t>& rewarded, const ComicSetEntry& a,
                                   const ComicSetEntry& b) {
    // A paid-out entry whose alternate is the literal text "no comic" does not count as earned, so
    // it stays in the first group and is ranked by its main comic.
    const auto earned = [&](const ComicSetEntry& entry) {
        return std::ranges::find(rewarded, static_cast<int64_t>(entry.id)) != rewarded.end() &&
               entry.altComicID.ToString() != "no comic";
    };
    const auto rarity = [&](const ComicSetEntry& entry, bool isEarned) {
        // An earned entry is ranked by the comic that now stands in its place, its alternate. A
        // comic that cannot be found ranks as 0.
        const ComicBaseData* comic =
            ComicManager::GetComicBaseData((isEarned ? entry.altComicID : entry.comicID).ToString(), true);
        return comic ? comic->GetRarityValue() : 0;
    };
    const bool earnedA = earned(a);
    const bool earnedB = earned(b);
    if (earnedA != earnedB) {
        return earnedA ? 1 : -1;
    }
    const int rarityA = rarity(a, earnedA);
    const int rarityB = rarity(b, earnedB);
    return rarityA > rarityB ? -1 : rarityA < rarityB ? 1 : 0;
}

void UIMetagameMap::BuildSortedRewards() {
    // Cleared before any early return, so having no selection or no comic awards leaves an empty
    // list and not the previous mission's rewards. An unknown table also ends up empty.
    sortedRewards.clear();
    if (!pSelectedMission) {
        return;
    }
    Mission& rewards = RewardMission(*pSelectedMission);
    if (!rewards.MissionHasComicAwards()) {
        return;
    }
    const std::string table = rewards.GetComicAwardTableIdentifier();
    if (ComicPackManager::GetComicSet(table)) {
        sortedRewards = ComicPackManager::GetValidComicSetEntries(table);
    }
    // Read from the same mission as the table, so that the entry ids match, and fetched once
    // instead of at each comparison. The stable sort keeps table order among equal entries.
    const std::vector<int64_t> rewarded = rewards.GetRewardedComicEntryIDs();
    StableSortWith(sortedRewards,
                   [&](const ComicSetEntry& a, const ComicSetEntry& b) { return ComicRewardSort(rewarded, a, b); });
}

// This shows sortedRewards as BuildSortedRewards left it, so that method has to run first after a
// change of selection. The rewarded ids are read again here, so the earned marks are current even
// if the order is older.
void UIMetagameMap::SetSelectedMissionRewards() {
    std::vector<ComicWidgetSmallConfig> configs;
    const std::vector<int64_t> rewarded =
        pSelectedMission ? RewardMission(*pSelectedMission).GetRewardedComicEntryIDs() : std::vector<int64_t>();
    for (const ComicSetEntry& entry : sortedRewards) {
        const ComicBaseData* comic = ComicManager::GetComicBaseData(entry.comicID.ToString(), true);
        if (!comic) {
            return;  // the view keeps the list it has
        }
        ComicWidgetSmallConfig config(comic, comic->GetIdentifier(), ComicWidgetSmallConfig::kNoAmountOverride);
        const ComicBaseData* alternate = ComicManager::GetComicBaseData(entry.altComicID.ToString(), true);
        // This mark is narrower than the earned test used for sorting: the alternate must also
        // differ from the main comic, exist, and be a consolation prize. An entry can therefore be
        // sorted with the earned ones without carrying the mark.
        config.earned = std::ranges::find(rewarded, static_cast<int64_t>(entry.id)) != rewarded.end() &&
                        entry.altComicID != entry.comicID && alternate && alternate->IsConsolationPrize();
        configs.push_back(std::move(config));
    }
    // The list is a local, so the pointer holds only for the length of this call.
    View().SetSelectedMissionRewards(pSelectedMission, &configs);
}

void UIMetagameMap::UpdateMissionPinCooldowns() {
    MissionManager* missions = MapMissions();
    const std::vector<Mission*> visible = missions ? missions->GetVisibleMissions() : std::vector<Mission*>();
    // A default DateTime means that a group has no cooldown. This one pass over the pins lets the
    // loop below skip the end times and texts altogether when nothing is resting.
    const bool anyCooldown = std::ranges::any_of(visible, [&](const Mission* mission) {
        return missions->GetMissionCooldownEnd(mission->GetCooldownGroup()) != DateTime();
    });
    const std::string& chapter = CurrentPlayer().GetChapterName();
    // By the server's time on the device's calendar, as the rests end.
    const DateTime now = GameClient::GetServerTimeOnDeviceClock();
    for (size_t i = 0; i < visible.size(); ++i) {
        const Mission& mission = *visible[i];
        const int location = mission.GetVisibleLocation();
        const std::string key = CooldownKey(chapter, static_cast<int>(i), location);
        std::string text;
        if (anyCooldown) {
            const DateTime end = missions->GetMissionCooldownEnd(mission.GetCooldownGroup());
            // No time is shown for an inverse cooldown, for a group without an end, or for a
            // completed mission that cannot be repeated, since waiting would not open it again.
            if (!mission.IsCooldownInverse() && end != DateTime() &&
                !(mission.IsCompleted(false) && !mission.repeatable)) {
                // An end that has passed but is still reported counts as 0 seconds and not as a
                // negative time. The pin keeps that text until the manager stops reporting an end,
                // and only then does it become empty and count as freed.
                const int64_t seconds = std::max<int64_t>(static_cast<int64_t>((end - now).TotalSeconds()), 0);
                text = LocalizationManager::LocalizeAndReplace("UI_MetagameMap_MissionPinCooldown_TimeLeft",
                                                               "${TimeLeft}", KelmUtilities::TimeToString(seconds));
            }
        }
        const std::string* cached = cachedMissionCooldowns.Find(key);
        // With no cooldown running only a pin that still shows one hears of it: once, with the empty text.
        if (!anyCooldown && (!cached || cached->empty())) {
            continue;
        }
        // While any cooldown runs, a pin without an entry is sent its text once, even an empty
        // one, and from then on only changes are sent.
        if (!cached || *cached != text) {
            // A rest that ends frees its mission: the map looks again at what may be started.
            if (cached && !cached->empty() && text.empty()) {
                if (GameStateData* state = GameStateData::GetInstance()) {
                    state->metagameMapForceRefresh = true;
                }
            }
            View().UpdateMissionCooldownTime(static_cast<int>(i), location, text);
            // The cached pointer comes from this same store, so its last use has to stay ahead of
            // this write.
            cachedMissionCooldowns.Set(key, text);
        }
    }
}

}  // namespace tsr
