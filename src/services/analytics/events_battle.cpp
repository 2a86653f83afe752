/*
 * Reports battles, level-ups and completed quests, and forwards chosen moments as milestones. A
 * battle is reported at both ends with largely the same keys, so the two records can be compared;
 * the end adds the result and the tallies. The end of a battle also changes state: it updates the
 * win and loss counters of the current session. That work and the milestones happen inside the
 * fill step, so they are done before the record is passed to TrackEvent.
 */
#include <cmath>

#include "engine/reflect/enum.h"
#include "services/analytics/analytics_events.h"
#include "services/analytics/event_sending.h"

namespace tsr {

using EventSending::Send;

namespace {

// The tutorial missions whose wins attribution hears of.
constexpr struct {
    // The views point at string literals, which last for the whole run, so TutorialMilestone can
    // return one without copying it.
    std::string_view mission;
    std::string_view milestone;
} kTutorialMilestones[] = {{"FTUE2021_Mission0", "mission_0_battle_end"},
                           {"Mission_PVE_FTUE_Campaign_1", "mission_1_battle_end"},
                           {"Mission_PVE_FTUE_Campaign_9", "mission_9_battle_end"},
                           {"Mission_PVE_FTUE_Campaign_2", "FTUE_Campaign_2"},
                           {"Mission_PVE_FTUE_Campaign_4", "FTUE_Campaign_4"}};

// The tutorial milestone of a won battle. A battle's name is its type and title, which never equals a mission id, so
// the mission id that the battle carries is compared as well as its name.
std::string_view TutorialMilestone(const BattleEndState& battle) {
    // The first matching row wins. A battle whose battleID is "Mission_PVE_FTUE_Campaign_9" passes
    // the first two rows and gives "mission_9_battle_end", whatever its battleName is.
    for (const auto& tutorial : kTutorialMilestones) {
        if (battle.battleName == tutorial.mission || battle.battleID == tutorial.mission) {
            return tutorial.milestone;
        }
    }
    // An empty view means that the battle has no milestone; OnBattleEnd tests for exactly this.
    return {};
}

}  // namespace

// Copies the start state into the record and changes nothing else. A key added here for both ends
// of a battle must be added to OnBattleEnd as well, since the two lists are written out
// separately.
void AnalyticsEvents::OnBattleStart(const BattleStartState& battle) {
    Send("battleStart", [&](GenericAnalyticsSource& record) {
        record.Set("avaEngagement", battle.avaEngagement);
        record.Set("avaFrontRarity", battle.avaFrontRarity);
        record.Set("avaOperation", battle.avaOperation);
        record.Set("avaOffensive", battle.avaOffensive);
        record.Set("battleID", battle.battleID);
        record.Set("battleName", battle.battleName);
        // The battle types go out as the fixed texts of EventSending, not as enumerator names, so
        // renaming an enumerator leaves the reported value alone. A type without a text of its own
        // becomes "unknown".
        record.Set("battleType", EventSending::BattleTypeText(battle.battleType));
        record.Set("blessingAffiliation", battle.blessingAffiliation);
        record.Set("blessingType", battle.blessingType);
        record.Set("battleInstanceType", EventSending::InstanceTypeText(battle.battleInstanceType));
        record.Set("chapter", battle.chapter);
        record.Set("eventTier", battle.eventTier);
        record.Set("eventScore", battle.eventScore);
        record.Set("eventStanding", battle.eventStanding);
        record.Set("eventWins", battle.eventWins);
        record.Set("difficultyAdjustRating", battle.difficultyAdjustRating);
        record.Set("enemyAlliance", battle.enemyAlliance);
        record.Set("enemyCostumes", battle.enemyCostumes);
        record.Set("enemySupports", battle.enemySupports);
        record.Set("enemyTeam", battle.enemyTeam);
        record.Set("enemyTeamEffectiveLevel", battle.enemyTeamEffectiveLevel);
        record.Set("enemyTeamMaxHp", battle.enemyTeamMaxHp);
        record.Set("enemyTeamRating", battle.enemyTeamRating);
        record.Set("heroicMode", battle.heroicMode);
        record.Set("playerCostumes", battle.playerCostumes);
        record.Set("playerSupports", battle.playerSupports);
        record.Set("playerTeam", battle.playerTeam);
        record.Set("playerTeamEffectiveLevel", battle.playerTeamEffectiveLevel);
        record.Set("playerTeamHp", battle.playerTeamHp);
        record.Set("playerTeamMaxHp", battle.playerTeamMaxHp);
        record.Set("playerTeamRating", battle.playerTeamRating);
        // The keys are spelled "Equipped" although the members are spelled "Equiped". The key is
        // what gets reported, so the members can be renamed freely but the keys cannot.
        record.Set("playerTeamupsEquipped", battle.playerTeamupsEquiped);
        record.Set("playerBoostEquipped", battle.playerBoostEquiped);
    });
}

// Call this once per finished battle: each call adds one to a session counter, so a repeated call
// would count the battle twice.
void AnalyticsEvents::OnBattleEnd(const BattleEndState& battle) {
    Send("battleEnd", [&](GenericAnalyticsSource& record) {
        record.Set("result", EnumName(battle.result));
        record.Set("avaEngagement", battle.avaEngagement);
        record.Set("avaFrontRarity", battle.avaFrontRarity);
        record.Set("avaOffensive", battle.avaOffensive);
        record.Set("avaOperation", battle.avaOperation);
        record.Set("battleID", battle.battleID);
        record.Set("battleName", battle.battleName);
        record.Set("battleType", EventSending::BattleTypeText(battle.battleType));
        record.Set("battleInstanceType", EventSending::InstanceTypeText(battle.battleInstanceType));
        record.Set("blessingAffiliation", battle.blessingAffiliation);
        record.Set("blessingType", battle.blessingType);
        record.Set("chapter", battle.chapter);
        record.Set("eventTier", battle.eventTier);
        record.Set("eventScore", battle.eventScore);
        record.Set("eventStanding", battle.eventStanding);
        record.Set("eventWins", battle.eventWins);
        record.Set("difficultyAdjustRating", battle.difficultyAdjustRating);
        record.Set("enemyAlliance", battle.enemyAlliance);
        record.Set("enemyCostumes", battle.enemyCostumes);
        record.Set("enemySupports", battle.enemySupports);
        record.Set("enemyTeam", battle.enemyTeam);
        record.Set("enemyTeamEffectiveLevel", battle.enemyTeamEffectiveLevel);
        record.Set("enemyTeamMaxHp", battle.enemyTeamMaxHp);
        record.Set("enemyTeamRating", battle.enemyTeamRating);
        record.Set("heroicMode", battle.heroicMode);
        record.Set("playerCostumes", battle.playerCostumes);
        record.Set("playerSupports", battle.playerSupports);
        record.Set("playerTeam", battle.playerTeam);
        record.Set("playerTeamEffectiveLevel", battle.playerTeamEffectiveLevel);
        record.Set("playerTeamHp", battle.playerTeamHp);
        // Reported beside "playerTeamHp", so that the health at the start and at the end can be
        // read from this one record.
        record.Set("playerTeamHpStart", battle.playerTeamHpStart);
        record.Set("playerTeamMaxHp", battle.playerTeamMaxHp);
        record.Set("playerTeamRating", battle.playerTeamRating);
        record.Set("playerTeamupsEquipped", battle.playerTeamupsEquiped);
        record.Set("playerBoostEquipped", battle.playerBoostEquiped);
        record.Set("turns", battle.turns);
        record.Set("abilitiesFired", battle.abilitiesFired);
        record.Set("abilitiesUsed", battle.abilitiesUsed);
        record.Set("blackApGained", battle.blackApGained);
        record.Set("blueApGained", battle.blueApGained);
        record.Set("yellowApGained", battle.yellowApGained);
        record.Set("redApGained", battle.redApGained);
        record.Set("purpleApGained", battle.purpleApGained);
        record.Set("greenApGained", battle.greenApGained);
        record.Set("teamupApGained", battle.teamupApGained);
        record.Set("damageDone", battle.damageDone);
        record.Set("damageReceived", battle.damageReceived);
        record.Set("enemyAverageCascades", battle.enemyAverageCascades);
        record.Set("enemyCascadesPrevented", battle.enemyCascadesPrevented);
        record.Set("enemyHighestCascade", battle.enemyHighestCascade);
        record.Set("enemyMatch5", battle.enemyMatch5);
        record.Set("playerAverageCascades", battle.playerAverageCascades);
        record.Set("playerCascadesPrevented", battle.playerCascadesPrevented);
        record.Set("playerHighestCascade", battle.playerHighestCascade);
        record.Set("playerMatch5", battle.playerMatch5);
        record.Set("battleTime", battle.battleTime);

        // The session is taken by reference, so the increments below change the shared counters
        // and not a copy. They run before TrackEvent, so the totals already include this battle
        // when its record is sent.
        SessionInfo& session = Analytics::CurrentSessionInfo();
        // Only Win counts as won. Every other result, BattleResult::Unknown included, adds to the
        // losses.
        const bool won = battle.result == BattleResult::Win;
        if (battle.battleType == BattleType::PVP) {
            // Both operands are int members, so the conditional yields the chosen counter itself
            // and the increment lands in the session. A won PVP battle raises PVPBattlesWon only.
            ++(won ? session.PVPBattlesWon : session.PVPBattlesLost);
        } else {
            // Everything that is not PVP is counted here, so a won prologue battle raises
            // PVEBattlesWon although its "battleType" text is "campaign".
            ++(won ? session.PVEBattlesWon : session.PVEBattlesLost);
        }
        // The table is searched only after a win; a lost tutorial battle gets an empty view and
        // sends no milestone. The flag false keeps these milestones from the social network.
        if (const std::string_view milestone = won ? TutorialMilestone(battle) : std::string_view();
            !milestone.empty()) {
            EventSending::Milestone(milestone, false);
        }
    });
}

// The unnamed second parameter is accepted but not used. The experience is reported as one key per
// source, in the order of the table below.
void AnalyticsEvents::OnPlayerLevelUp(int level, int, const SerializableDictionary<PlayerXPEvent, int>& xpBySource,
                                      int daysInLastLevel) {
    // Pairs each reported key with the source it is read from. A new PlayerXPEvent value is not
    // reported until it gets a row here. Some keys keep an unusual spelling, such as
    // "xpFromAquireAllRewardsForMission"; correcting one would start a different key.
    constexpr struct {
        const char* key;
        PlayerXPEvent source;
    } kSources[] = {{"xpFromRecruitSupport", PlayerXPEvent::RecruitSupport},
                    {"xpFromRecruitCharacter", PlayerXPEvent::RecruitCharacter},
                    {"xpFromLevelUpAbility", PlayerXPEvent::LevelUpAbility},
                    {"xpFromGrandfatheredCharacterLevel", PlayerXPEvent::GrandfatheredCharacterLevel},
                    {"xpFromGrandfatheredCharacterAbilityLevel", PlayerXPEvent::GrandfatheredCharacterAbilityLevel},
                    {"xpFromExperienceComic", PlayerXPEvent::ExperienceComic},
                    {"xpFromDonateTeamUp", PlayerXPEvent::DonateTeamUp},
                    {"xpFromCompletePVPMission", PlayerXPEvent::CompletePVPMission},
                    {"xpFromCompletePVEMission", PlayerXPEvent::CompletePVEMission},
                    {"xpFromCompleteDailyEventMission", PlayerXPEvent::CompleteDailyEventMission},
                    {"xpFromComicPackPurchase", PlayerXPEvent::ComicPackPurchase},
                    {"xpFromChampionLevelCharacter", PlayerXPEvent::ChampionLevelCharacter},
                    {"xpFromChampionCharacter", PlayerXPEvent::ChampionCharacter},
                    {"xpFromAscendCharacter", PlayerXPEvent::AscendCharacter},
                    {"xpFromAquireAllRewardsForMission", PlayerXPEvent::AquireAllRewardsForMission},
                    {"xpFromAddAscendedCover", PlayerXPEvent::AddAscendedCover}};
    Send("playerLevelUp", [&](GenericAnalyticsSource& record) {
        record.Set("levelReached", level);
        record.Set("daysSinceLastLevel", daysInLastLevel);
        for (const auto& source : kSources) {
            record.Set(source.key, xpBySource[source.source]);
        }
        // Only these four levels are milestones. Level 7 sends "player_level_7" in addition to the
        // event, while level 6 sends the event alone. The formatted text is a temporary that lives
        // until the Milestone call returns, which is long enough for the view it is passed as.
        if (level == 5 || level == 7 || level == 10 || level == 15) {
            EventSending::Milestone(fmt::format("player_level_{}", level), false);
        }
    });
}

void AnalyticsEvents::OnQuestCompleted(const QuestCompletedAnalyticsData& quest) {
    Send("questCompleted", [&](GenericAnalyticsSource& record) {
        record.Set("questName", quest.quest_name);
        record.Set("questType", quest.quest_type);
        record.Set("questAvailableTimes", quest.quest_available_times);
        record.Set("questCompletedTimes", quest.quest_completed_times);
        // A quest without a daily slot is reported as -1, so the key is present in each record and
        // slot 0 stays distinct from no slot.
        record.Set("questDailySlot", quest.quest_daily_slot.value_or(-1));
    });
}

// Sends no analytics record, only the milestone, to attribution and then to the social network.
// Nothing here checks that the battle is the first; the caller must decide that.
void AnalyticsEvents::OnPlayerFirstPVEBattle() {
    EventSending::Milestone("play_pve_event", true);
}

// The PVP counterpart works the same way, and it too sends its milestone on every call.
void AnalyticsEvents::OnPlayerFirstPVPBattle() {
    EventSending::Milestone("play_pvp_event", true);
}

}  // namespace tsr
