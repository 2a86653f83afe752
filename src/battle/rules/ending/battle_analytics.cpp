/*
 * Describes a battle in one record at its start and another at its end, and passes both to
 * analytics. The start record also initialises the shared currentBattleInfo, from which the end
 * record later takes its tallies and starting health, so the start has to be sent first for those
 * figures to fit the battle. Both records use the same helpers for mission and teams. The end
 * record is begun with its ID and duration and completed by SendBattleEndAnalytics once the result
 * is known.
 */
#include "battle/rules/ending/battle_analytics.h"

#include <iterator>
#include <utility>

#include <fmt/format.h>

#include "alliance/ava_battle.h"
#include "battle/characters/character.h"
#include "battle/characters/special_characters.h"
#include "battle/rules/ending/outcome.h"
#include "battle/rules/game_mode_game_board.h"
#include "engine/base/math.h"
#include "engine/reflect/enum.h"
#include "engine/scene/clock.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_events.h"

namespace tsr {
namespace {

// One team, as the records list it.
struct TeamSummary {
    // Text lists with one entry per regular character, all in the same order.
    std::string members, costumes, supports;
    int effectiveLevel = 0;
    int rating = 0;
    int maxHealth = 0;
    // Health as the progress data holds it, which is not the health of the characters on the board
    // that CurrentHealth adds up.
    int recordedHealth = 0;
};

// Appends the state of the character's support, if it has one, and the separator.
void PopulateAnalyticsSupportState(const GameModeGameBoard& battle, int nTeam, int nChar, std::string& supports) {
    if (const SupportCharacter* support = battle.GetSupportCharacter(nTeam, nChar)) {
        const auto* progress = As<SupportProgressData>(support->GetProgressData());
        if (progress) {
            fmt::format_to(std::back_inserter(supports), "{}_{}_{}", support->GetIdentifier(), progress->rank,
                           progress->level);
        } else {
            supports += "Empty";
        }
    }
    // Written even without a support, so that entries stay in step with the characters: if the
    // middle one of three has none, the list reads like "a_2_10;;b_1_5;".
    supports += ';';
}

// The lists are written in place: a battle's end made a dozen short-lived texts for them.
TeamSummary Summarize(const GameModeGameBoard& battle, int nTeam) {
    TeamSummary team;
    for (const Character* character : battle.ListRegularCharacters(nTeam)) {
        const GenericProgressData& progress = Deref(character->GetProgressData());
        const int level = progress.GetCurrentEffectiveLevelModifiedForMission(battle.missionIdentifier, nTeam);
        // Ascension is tested first, so an ascended character is marked 'a' whatever its champion
        // status.
        const char standing = progress.IsAscended() ? 'a' : progress.IsChampionStatusUnlocked() ? 'c' : 'n';
        // An entry reads like "id_5_4_3_250_c;": three ability levels, the effective level for
        // this mission, and the standing.
        fmt::format_to(std::back_inserter(team.members), "{}_{}_{}_{}_{}_{};", character->GetIdentifier(),
                       progress.GetAbilitySlotUpgradeLevel(0), progress.GetAbilitySlotUpgradeLevel(1),
                       progress.GetAbilitySlotUpgradeLevel(2), level, standing);
        // Its readers expect no separator after "Empty".
        const HString costume = character->GetCostumeID();
        // With costumes on the first and third of three characters, the list reads "A;EmptyB;".
        if (costume.IsEmpty()) {
            team.costumes += "Empty";
        } else {
            team.costumes += costume.ToString();
            team.costumes += ';';
        }
        PopulateAnalyticsSupportState(battle, nTeam, character->GetCharIndex(), team.supports);
        team.effectiveLevel += level;
        // Scores are turned into ratings one by one and then added, not added first and converted
        // once.
        team.rating +=
            CharacterProgressData::DifficultyAdjustLevelScoresToRating(progress.GetDifficultyAdjustmentLevelScore());
        team.maxHealth += progress.GetMaxHealth();
        team.recordedHealth += progress.GetHealth();
    }
    return team;
}

std::string DescribeBoosts() {
    const GameStateData& state = Deref(GameStateData::GetInstance());
    const auto entry = [](const std::string& boost, int stackSize) {
        // An empty slot leaves no trace. With the first and third slots filled, the text is like
        // "a_1;c_3;", and the position of a boost does not tell its slot.
        return boost.empty() ? "" : fmt::format("{}_{};", boost, stackSize);
    };
    return entry(state.gameBoardPlayerBoost0, state.gameBoardPlayerBoost0StackSize) +
           entry(state.gameBoardPlayerBoost1, state.gameBoardPlayerBoost1StackSize) +
           entry(state.gameBoardPlayerBoost2, state.gameBoardPlayerBoost2StackSize);
}

void DescribeMission(const Mission& mission, BattleSummary& record) {
    record.battleType = mission.GetBattleType();
    record.battleName = fmt::format("{}_{}", EnumName(record.battleType), mission.GetLocalizedName());
    record.chapter = mission.chapter.ToString();
    record.heroicMode = mission.heroic;
}

int CurrentHealth(const std::vector<Character*>& team) {
    int health = 0;
    for (const Character* character : team) {
        health += character->GetHealthMin();
    }
    return health;
}

void DescribeTallies(const BattleInfo& tallies, BattleEndState& record) {
    // The colour's numeric value is the index, so apRecord has to be laid out in the order of
    // ColorType.
    const auto gained = [&](ColorType color) { return At(tallies.apRecord, static_cast<int>(color)); };
    // The game's White is reported as yellow.
    record.yellowApGained = gained(ColorType::White);
    record.redApGained = gained(ColorType::Red);
    record.blueApGained = gained(ColorType::Blue);
    record.greenApGained = gained(ColorType::Green);
    record.purpleApGained = gained(ColorType::Purple);
    record.blackApGained = gained(ColorType::Black);
    record.teamupApGained = gained(ColorType::Auxiliary);

    // The binding goes by position: the player's figures must come first in cascadeStats and the
    // enemy's second.
    const auto& [player, enemy] = tallies.cascadeStats;
    record.playerMatch5 = player.match5Cascade;
    record.playerAverageCascades = player.averageCascadesPerTurn;
    record.playerCascadesPrevented = player.settleCascadesPrevented;
    record.playerHighestCascade = player.highestCascade;
    record.enemyMatch5 = enemy.match5Cascade;
    record.enemyAverageCascades = enemy.averageCascadesPerTurn;
    record.enemyCascadesPrevented = enemy.settleCascadesPrevented;
    record.enemyHighestCascade = enemy.highestCascade;

    for (const auto& [ability, count] : tallies.onActivateAbilityRecord) {
        // Enemy activations are left out. Two uses of X and one of Y give "X_2;Y_1;" and a fired
        // count of 3.
        if (ability.teamIndex == kPlayerTeam) {
            record.abilitiesUsed += fmt::format("{}_{};", ability.abilityID, count);
            record.abilitiesFired += count;
        }
    }
}

}  // namespace

void DescribeEventStanding(const Leaderboard& event, BattleSummary& record) {
    record.battleInstanceType = event.instanceType;
    const LeaderboardPlayer rank = Deref(EventsManager::GetInstance()).GetCachedLeaderboardRank(event.guid);
    // An empty name is taken as no cached rank, and wins, score and standing then keep the values
    // they had.
    if (!rank.name.empty()) {
        record.eventWins = rank.wins;
        record.eventScore = rank.score;
        record.eventStanding = rank.standing;
    }
}

void DescribeWarBattle(const Mission& mission, BattleSummary& record) {
    // A mission without this data leaves the record as it was, so callers need not test for it
    // first.
    if (const AVABattle* attack = mission.avaData.get()) {
        record.avaOperation = Deref(EventsManager::GetInstance()).GetAllianceVsAllianceOperationId();
        record.blessingAffiliation = attack->AffiliationId;
        record.blessingType = attack->BuffId;
        record.enemyAlliance = attack->EnemyAllianceName;
        record.avaEngagement = attack->EngagementCount;
        record.avaOffensive = attack->OffensiveCount;
        record.avaFrontRarity = attack->MaxHeroRarity;
    }
}

void DescribeTeams(const GameModeGameBoard& battle, BattleSummary& record) {
    TeamSummary player = Summarize(battle, kPlayerTeam);
    // Moving empties just the text; the numbers read below are still intact.
    record.playerTeam = std::move(player.members);
    record.playerCostumes = std::move(player.costumes);
    record.playerSupports = std::move(player.supports);
    record.playerTeamEffectiveLevel = player.effectiveLevel;
    record.playerTeamRating = player.rating;
    record.playerTeamMaxHp = player.maxHealth;
    record.playerTeamHp = player.recordedHealth;
    record.playerBoostEquiped = DescribeBoosts();

    TeamSummary enemy = Summarize(battle, kEnemyTeam);
    record.enemyTeam = std::move(enemy.members);
    record.enemyCostumes = std::move(enemy.costumes);
    record.enemySupports = std::move(enemy.supports);
    record.enemyTeamEffectiveLevel = enemy.effectiveLevel;
    record.enemyTeamRating = enemy.rating;
    // The enemy's recorded health is not passed on, so maximum health is the enemy figure that the
    // damage reckoning at the end starts from.
    record.enemyTeamMaxHp = enemy.maxHealth;
}

void GameModeGameBoard::SendBattleStartAnalytics(double) {
    if (!mission) {
        return;
    }
    BattleStartState record;
    // Stands for ordinary battles and is replaced below for a war battle.
    record.battleID = mission->identifier.ToString();
    DescribeMission(*mission, record);
    // Must follow DescribeMission, which fills in the chapter used for the lookup.
    if (mission->useDifficultyAdjustment) {
        record.difficultyAdjustRating = CurrentPlayer().GetPveChapterRating(record.chapter);
    }
    if (mission->avaData && record.battleType == BattleType::AVA) {
        record.battleID = mission->avaData->GetAnalyticsBattleId(mission->GetIdentifier());
        DescribeWarBattle(*mission, record);
    }
    DescribeTeams(*this, record);
    if (const std::shared_ptr<Leaderboard> event = FindMissionEvent(*mission)) {
        // A tier of -1 marks an event whose type has no tiers.
        record.eventTier = Leaderboard::IsTiered(event->instanceType) ? event->tier : -1;
        DescribeEventStanding(*event, record);
    }
    // Comes after all the descriptions, so that the start state holds the finished team figures.
    Analytics::currentBattleInfo.Init(record);
    AnalyticsEvents::OnBattleStart(record);
}

BattleEndState BeginBattleEndAnalytics(const GameModeGameBoard& battle) {
    BattleEndState record;
    record.battleID = battle.missionIdentifier;
    // Fractions of a second are dropped: 95.8 seconds are recorded as 95.
    record.battleTime = TruncateToInt((Clock::UtcNow() - battle.startTime).TotalSeconds());
    return record;
}

void SendBattleEndAnalytics(const GameModeGameBoard& battle, BattleResult result, BattleEndState& record) {
    const BattleInfo& tallies = Analytics::currentBattleInfo;
    DescribeTeams(battle, record);
    DescribeTallies(tallies, record);
    // DescribeTeams has just filled playerTeamHp from the present progress data, so the starting
    // value comes from the start record and has a field of its own.
    record.playerTeamHpStart = tallies.startState.playerTeamHp;
    // This is a net figure, lowered by healing: an enemy team with a maximum of 10000 and 2500
    // left gives 7500, however much was healed in between.
    record.damageDone = tallies.startState.enemyTeamMaxHp - CurrentHealth(battle.enemyChars);
    // Counts from the health the team brought in, not its maximum. A team that started at 8000 of
    // 10000 and ends at 6500 received 1500; ending above 8000 gives a negative number.
    record.damageReceived = tallies.startState.playerTeamHp - CurrentHealth(battle.playerChars);
    record.result = result;
    record.turns = battle.playerTurnsSinceInit;
    // Without a mission the record is still sent, but type, name, chapter and heroic mode are not
    // filled in here.
    if (const Mission* mission = battle.GetMission()) {
        DescribeMission(*mission, record);
    }
    AnalyticsEvents::OnBattleEnd(record);
}

}  // namespace tsr
