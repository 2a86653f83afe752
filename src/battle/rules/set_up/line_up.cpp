/*
 * Fills the slots of a line-up with progress and support records, taken from the player's comics,
 * from loans, from a mission or from the saved game state. The player's functions run in a fixed
 * order: owned characters first, then loans, which write over the progress of the slots they
 * claim. The enemy side has one source per battle, chosen by whether there is a mission and of
 * what kind. Loans and the enemies of missions, hordes and the game state also go into the
 * battle's NPC lists, which share ownership of the records. Forbidden supports are removed last,
 * once the slots are filled.
 */
#include "battle/rules/set_up/line_up.h"

#include <algorithm>

#include "battle/flow/battle_flow.h"
#include "battle/rules/game_mode_game_board.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/player_team_description.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/pvp_battle.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"

namespace tsr {
namespace {

using ProgressPtr = std::shared_ptr<CharacterProgressData>;

constexpr char kDefaultLoan[] = "Brannoch";
constexpr int kAbilitySlots = 3;

// The entry of a list that runs by slot, which content may cut short.
template <class T>
T ForSlot(const std::vector<T>& list, int slot) {
    // A missing entry comes back as a value-initialised T: null for a shared pointer, 0 for an
    // int. Content lists of different lengths can therefore be read with one slot number, and
    // callers test the value rather than the index.
    return IsValidIndex(list, slot) ? T(list[slot]) : T();
}

// Removes the entry that it returns, so repeated calls walk through the list. On an empty list it
// returns a default value and changes nothing.
template <class T>
T TakeFirst(std::vector<T>& list) {
    T first = ForSlot(list, 0);
    if (!list.empty()) {
        list.erase(list.begin());
    }
    return first;
}

// Builds a temporary record from the loan's description in the team. Returns null when the
// character is unknown or no level is given, and the caller then leaves the slot as it was.
ProgressPtr MakeLoan(const PlayerTeamDescriptionFromGameStateData& team, int slot) {
    std::string identifier;
    int xpLevel = 0;
    int effectiveLevel = 0;
    int64_t originComic = 0;
    team.GetLoanedCharIdentifierAndLevel(slot, identifier, xpLevel, effectiveLevel, originComic);
    const CharacterBaseData* definition = CharacterManager::TryGetData(identifier);
    if (!definition || (xpLevel <= 0 && effectiveLevel == 0)) {
        return nullptr;
    }
    // An effective level that is given wins. Otherwise it is derived in two steps: with an XP
    // level of 12 and an effective level of 0, the XP needed to reach level 12 is looked up, and
    // that total is turned into an effective level.
    if (effectiveLevel == 0) {
        const CharacterBaseData::XPTotal total(definition->GetCumulativeXPToReachLevel(xpLevel));
        effectiveLevel = definition->GetCurrentEffectiveLevelForXPTotal(total);
    }

    auto progress = std::make_shared<CharacterProgressData>(identifier, effectiveLevel, false, xpLevel == 0, true);
    // The smaller of the two counts bounds the loop, so a character with two ability slots gets
    // two levels and no slot is set that its definition lacks.
    for (int ability = 0; ability < std::min(kAbilitySlots, definition->GetNumAbilitySlots()); ++ability) {
        int level = 0;
        int startingSet = 0;
        team.GetLoanedCharAbilitySlotLevel(slot, ability, level, startingSet);
        progress->SetAbilitySlotUpgradeLevel(ability, level);
        if (definition->IsUsingStartingAbilitySetOverrides(ability)) {
            progress->SetStartingAbilitySetForSlot(ability, startingSet);
        }
    }
    progress->SetOriginProgressDataToMatchFromComicInsatanceId(originComic);
    return progress;
}

// The opponent's records go into the line-up alone and not into the battle's NPC lists. Where the
// opponent has fewer entries than there are slots, the rest become null.
void LoadOpponent(const PVPBattle& opponent, LineUp& lineUp) {
    for (int slot = 0; slot < kMaxTeamSize; ++slot) {
        lineUp[slot].progress = ForSlot(opponent.enemyCharData, slot);
        if (GameSettingsManager::settings().GetSupportsEnabledInPvP()) {
            lineUp[slot].support = ForSlot(opponent.enemySupportData, slot);
        }
    }
}

// Gives the battle the data of all waves, then moves the head of the first wave into the line-up.
// What stays in the front list is the part of the wave that has yet to enter: with a team size of
// 3, a wave of five leaves two behind.
void LoadFirstWave(GameModeGameBoard& battle, const Mission& mission, LineUp& lineUp) {
    battle.hordeWaveCharacterData = mission.GetHordeEnemyData();
    battle.hordeWaveSupportData = mission.GetHordeSupportData();
    battle.hordeWaveRewards = mission.GetHordeWavesRewardData();
    battle.hordeWaveHealPercentage = mission.GetHordeWavesHealPercentages();
    if (battle.hordeWaveCharacterData.empty()) {
        return;
    }

    std::vector<ProgressPtr>& wave = battle.hordeWaveCharacterData.front();
    // Queued before the loop, since TakeFirst shrinks the wave and a later count would miss those
    // already seated.
    battle.UI->QueueUpdateCurrentWaveInfo(0, Count(wave));
    for (LineUpSlot& slot : lineUp) {
        if (wave.empty()) {
            break;
        }
        slot.progress = battle.NPCCharData.emplace_back(TakeFirst(wave));
        // One support entry is taken for each character, even when it is null. The two lists stay
        // in step, so the next character gets its own support and not its neighbour's.
        slot.support = battle.hordeWaveSupportData.empty() ? nullptr : TakeFirst(battle.hordeWaveSupportData.front());
        if (slot.support) {
            battle.NPCSupportData.push_back(slot.support);
        }
    }
}

// Reads the mission's parallel lists at one slot. The caller has checked that `slot` lies within
// runtimeEnemies and that the entry is not empty.
ProgressPtr MakeMissionEnemy(const Mission& mission, int slot) {
    const std::string& identifier = mission.runtimeEnemies[slot].ToString();
    const CharacterBaseData* definition = CharacterManager::GetData(identifier);
    if (!definition) {
        return nullptr;
    }
    // The levels are trusted only if there is one for each enemy. With three enemies and two
    // levels, every enemy gets a plain record with level 0, and champion status, costume and
    // ability levels are not read.
    if (mission.runtimeEnemies.size() != mission.modifiedEnemyLevels.size()) {
        return std::make_shared<CharacterProgressData>(identifier, 0, false, false, false);
    }

    auto progress = std::make_shared<CharacterProgressData>(identifier, mission.modifiedEnemyLevels[slot],
                                                            ForSlot(mission.runtimeChampions, slot), true, false);
    if (IsValidIndex(mission.runtimeCostumes, slot)) {
        progress->SetCostumeID(mission.runtimeCostumes[slot]);
    }
    const std::vector<int> levels = ForSlot(mission.runtimeAggregateEnemyAbilityLevels, slot).abilityLevels;
    for (int ability = 0; ability < std::min(Count(levels), definition->GetNumAbilitySlots()); ++ability) {
        progress->SetAbilitySlotUpgradeLevel(ability, levels[ability]);
        if (definition->IsUsingStartingAbilitySetOverrides(ability)) {
            progress->SetStartingAbilitySetForSlot(ability, 0);
        }
    }
    return progress;
}

// Returns null when the slot names no group, when group and rank lead to no support, or when the
// enemy in that slot cannot carry the one found. The tests run in this order because the last
// needs the `supportId` that the second fills in.
std::shared_ptr<SupportProgressData> MakeMissionSupport(const Mission& mission, int slot) {
    const HString group = ForSlot(mission.runtimeSupportRGs, slot);
    const int rank = ForSlot(mission.runtimeSupportRanks, slot);
    HString supportId;
    if (group.IsEmpty() || !CharacterManager::GetSupportIdForRecruitmentGroupAndRank(group, rank, supportId) ||
        !CharacterManager::CanEquipSupportToCharacter(supportId, mission.runtimeEnemies[slot])) {
        return nullptr;
    }
    return std::make_shared<SupportProgressData>(group.ToString(), rank, ForSlot(mission.runtimeSupportLevels, slot));
}

void LoadMissionEnemies(GameModeGameBoard& battle, const Mission& mission, LineUp& lineUp) {
    for (int slot = 0; slot < std::min(kMaxTeamSize, Count(mission.runtimeEnemies)); ++slot) {
        ProgressPtr enemy = mission.runtimeEnemies[slot].IsEmpty() ? nullptr : MakeMissionEnemy(mission, slot);
        // A slot without a usable enemy is left empty and later enemies do not move up, since
        // supports, costumes and levels are looked up by the same slot number.
        if (!enemy) {
            continue;
        }
        lineUp[slot] = {enemy, MakeMissionSupport(mission, slot)};
        // Moved only now, after the line-up has taken its own share of the record.
        battle.NPCCharData.push_back(std::move(enemy));
        if (lineUp[slot].support) {
            battle.NPCSupportData.push_back(lineUp[slot].support);
        }
    }
}

// An empty or unknown identifier leaves the slot untouched. Otherwise the enemy starts from a
// level 1 record, and the saved ability levels are applied as far as its definition has slots.
void LoadEnemyInfo(GameModeGameBoard& battle, LineUpSlot& slot, const std::string& identifier,
                   const std::vector<int>& abilityLevels, const std::string& costume) {
    const CharacterBaseData* definition = identifier.empty() ? nullptr : CharacterManager::GetData(identifier);
    if (!definition) {
        return;
    }
    slot.progress =
        battle.NPCCharData.emplace_back(std::make_shared<CharacterProgressData>(identifier, 1, false, false, false));
    for (int ability = 0; ability < std::min(Count(abilityLevels), definition->GetNumAbilitySlots()); ++ability) {
        slot.progress->SetAbilitySlotUpgradeLevel(ability, abilityLevels[ability]);
    }
    if (!costume.empty()) {
        slot.progress->SetCostumeID(CharacterBaseData::AddCharacterIDToCostumeID(identifier, costume));
    }
}

}  // namespace

// A slot without a comic, or whose comic has no progress record, stays empty. The identifiers
// noted here later decide whose health counts towards the battle's starting sum, and loans are not
// among them.
void FillPlayerExistingCharacterInfoForBattle(GameModeGameBoard& battle, LineUp& lineUp) {
    const std::vector<std::shared_ptr<ComicCharacter>> comics = battle.FindFriendlyCharacterComicsOnBoard();
    for (int slot = 0; slot < kMaxTeamSize; ++slot) {
        if (const ProgressPtr progress = comics[slot] ? comics[slot]->GetCharacterProgressData() : nullptr) {
            lineUp[slot] = {progress,
                            CurrentPlayer().GetSupportProgressDataEquippedToCharacter(progress->comicInstanceID)};
            battle.trackedCharHealthIDs.push_back(progress->GetIdentifier());
        }
    }
}

void FillPlayerLoanedCharacterInfoForBattle(GameModeGameBoard& battle, LineUp& lineUp) {
    PlayerTeamDescriptionFromGameStateData team;
    team.ReadFromGameStateData();
    // Only a wholly empty team gets replacements here. If the player has filled even one slot, the
    // loans already described in the team are used as they are.
    if (team.IsEmpty(0) && team.IsEmpty(1) && team.IsEmpty(2)) {
        if (Mission* mission = battle.GetMission(); mission && mission->HaveLoanedCharacters()) {
            team.FillEmptyOrUnderleveledSlotsWithLoans(*mission);
        } else {
            team.SetLoanedCharacter(0, kDefaultLoan, std::vector{1, 0, 0}, {}, 1, 0, 0);
        }
    }
    for (int slot = 0; slot < kMaxTeamSize; ++slot) {
        if (ProgressPtr loan = team.IsLoanedCharacterInSlot(slot) ? MakeLoan(team, slot) : nullptr) {
            lineUp[slot].progress = battle.NPCCharData.emplace_back(std::move(loan));
        }
    }
}

void LoadMissionSpecificDataForBattle(GameModeGameBoard& battle, Mission& mission, LineUp& lineUp) {
    // A negative multiplier means that the mission sets none, and the value already in the battle
    // stays. Zero is a real setting and is applied.
    if (mission.cascadeMultiplier >= 0) {
        battle.baseCascadeMultiplier = mission.cascadeMultiplier;
    }
    Deref(MissionManager::GetInstance())
        .ResetMissionScoreTracking(mission.pvpData ? mission.pvpData->leaderboardGuid : battle.missionIdentifier);
    // The order decides: a mission with PvP data loads the opponent even if it is also marked as a
    // horde.
    if (mission.pvpData) {
        LoadOpponent(*mission.pvpData, lineUp);
    } else if (mission.horde) {
        LoadFirstWave(battle, mission, lineUp);
    } else {
        LoadMissionEnemies(battle, mission, lineUp);
    }
}

void LoadEnemyInfoFromGameStateData(GameModeGameBoard& battle, LineUp& lineUp) {
    const GameStateData& state = Deref(GameStateData::GetInstance());
    LoadEnemyInfo(battle, lineUp[0], state.gameBoardEnemyCharacter0, state.gameBoardEnemyCharacter0AbilityLevels,
                  state.gameBoardEnemyCharacterCostume0);
    LoadEnemyInfo(battle, lineUp[1], state.gameBoardEnemyCharacter1, state.gameBoardEnemyCharacter1AbilityLevels,
                  state.gameBoardEnemyCharacterCostume1);
    LoadEnemyInfo(battle, lineUp[2], state.gameBoardEnemyCharacter2, state.gameBoardEnemyCharacter2AbilityLevels,
                  state.gameBoardEnemyCharacterCostume2);
}

void DropForbiddenSupports(const Mission& mission, LineUp& lineUp) {
    const GameSettingsData& settings = GameSettingsManager::settings();
    const bool noneAllowed = !mission.supportsEnabled || (mission.pvp && !settings.GetSupportsEnabledInPvP()) ||
                             (mission.IsAVA() && !settings.GetSupportsEnabledInAvA());
    const MissionManager& missions = Deref(MissionManager::GetInstance());
    const std::string& missionId = mission.identifier.ToString();
    for (int slot = 0; slot < kMaxTeamSize; ++slot) {
        // A reference, so that the reset below changes the line-up itself. Records that were also
        // put in the battle's NPC support list stay there.
        std::shared_ptr<SupportProgressData>& support = lineUp[slot].support;
        if (support && (noneAllowed || missions.IsDisabledSupportSlot(missionId, slot) ||
                        !missions.IsAllowedSupport(missionId, support->GetRecruitmentGroup()) ||
                        missions.IsLockedSupport(missionId, support->GetRecruitmentGroup()))) {
            support = nullptr;
        }
    }
}

}  // namespace tsr
