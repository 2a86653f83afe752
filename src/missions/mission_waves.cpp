/*
 * Works out a mission's event points, the contents of a horde's waves, and the opponents taken
 * from another player's team or an alliance war. A horde stores its waves as mission ids, so most
 * wave methods look the wave's own mission up through FindMission and read that mission's runtime
 * lists. Those lists run in parallel by enemy index but may differ in length, which is why the
 * code that combines them bounds the index by each list it reads. SetPVPData and SetAVAData refill
 * the lists from a battle, and the getters then read what was filled. OnCompletedHordeWave and
 * Dismiss change completion and copy it to the player's record.
 */
#include <algorithm>
#include <cmath>

#include "alliance/ava_battle.h"
#include "alliance/war_map.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "content/progression/display_level_manager.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/text/format.h"
#include "engine/text/scripts.h"
#include "engine/typography/rich_text.h"
#include "heroes/catalogue/character_manager_data.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "missions/chapter.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/pvp_battle.h"
#include "net/game_client.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"

namespace tsr {

namespace {

// Gives null for an empty id and when the manager is not running, so callers can pass on whatever
// id they have and test the result once.
Mission* FindMission(std::string_view id) {
    const MissionManager* missions = MissionManager::GetInstance();
    return missions && !id.empty() ? missions->GetMission(id) : nullptr;
}

}  // namespace

// --- Event score ---

void Mission::SetCompletionEventScore(int score, int maxScore) {
    // Both values are stored as given, with no check against each other. GetCompletionEventScore
    // may later answer with more than completeScore, since it also weighs the scaled maximum.
    completeScore = score;
    maxPossibleScore = maxScore;
}

namespace {

// A horde that owns waves: its numbers are those of its waves' missions.
bool OwnsWaves(const Mission& mission) {
    // The last test leaves out a horde that names an owner: it answers with its own score fields
    // even if it lists waves, so an owner's sum does not descend any further through it.
    return mission.horde && !mission.hordeWaves.empty() && mission.owningHordeMission.IsEmpty();
}

// Weaker than OwnsWaves, as it ignores the owner. Enemy, reward and heal queries use this one;
// score and timer queries use the other.
bool HasWaves(const Mission& mission) {
    return mission.horde && !mission.hordeWaves.empty();
}

// Visits in list order and passes over a wave whose mission is not found. The visitor gets no
// index, so code that must keep wave numbers has to loop over hordeWaves itself.
template <class Visit>
void ForEachWaveMission(const Mission& mission, Visit&& visit) {
    for (const HordeWaveInfo& wave : mission.hordeWaves) {
        if (const Mission* waveMission = FindMission(wave.containerMissionID.ToString())) {
            visit(*waveMission);
        }
    }
}

}  // namespace

// Outside an owning horde the recorded score acts as a floor under the time-scaled maximum. With a
// maximum of 1000, a scale of 0.25 and a recorded 100 the answer is 250; with a recorded 400 it is
// 400.
int Mission::GetCompletionEventScore() const {
    if (OwnsWaves(*this)) {
        int sum = 0;
        ForEachWaveMission(*this, [&sum](const Mission& wave) { sum += wave.GetCompletionEventScore(); });
        return sum;
    }
    // This line is reached only when OwnsWaves is false, so the scale cannot take its own wave
    // branch and call back into this method for the waves.
    const float worth = GetCurrentDiminishingReturnsScale() * static_cast<float>(maxPossibleScore);
    return std::max(completeScore, TruncateToInt(worth));
}

// The ceiling without diminishing returns, so it does not move as the full-points timer runs.
int Mission::GetCompletionEventMaxScore() const {
    if (OwnsWaves(*this)) {
        int sum = 0;
        ForEachWaveMission(*this, [&sum](const Mission& wave) { sum += wave.GetCompletionEventMaxScore(); });
        return sum;
    }
    return maxPossibleScore;
}

// Here 1 stands for full worth. Versus missions, the prologue and one-time missions that are
// already completed skip the timer altogether.
float Mission::GetCurrentDiminishingReturnsScale() const {
    if (pvp || IsInPrologue() || (!repeatable && IsCompletedOrPairedMissionIsCompleted(false))) {
        return 1;
    }
    // The ratio is taken over the sums, so waves with a bigger maximum weigh more. Waves worth 50
    // of 100 and 100 of 300 give 150 / 400 = 0.375, not the average of their two shares.
    if (OwnsWaves(*this)) {
        float score = 0;
        float most = 0;
        ForEachWaveMission(*this, [&](const Mission& wave) {
            score += static_cast<float>(wave.GetCompletionEventScore());
            most += static_cast<float>(wave.GetCompletionEventMaxScore());
        });
        // When no wave is found, or their maximums add up to zero, the scale is full instead of a
        // division by zero.
        return most == 0 ? 1.0f : score / most;
    }
    if (diminishingReturnsMinutes > 0) {
        // The share of the window still to wait is what is lost. With a window of 60 minutes and
        // 15 left, 900 / 3600 = 0.25, so the scale is 0.75. The clamp holds the result at 0 when
        // the wait is longer than the window.
        const double share = GetTimeUntilPointsFull().TotalSeconds() / (diminishingReturnsMinutes * 60.0);
        return static_cast<float>(1.0 - std::clamp(share, 0.0, 1.0));
    }
    return 1;
}

TimeSpan Mission::GetTimeUntilPointsFull() const {
    if (OwnsWaves(*this)) {
        // A horde is back at full worth only when its slowest wave is, so the longest wait is kept
        // and not the sum.
        TimeSpan longest;
        ForEachWaveMission(
            *this, [&longest](const Mission& wave) { longest = std::max(longest, wave.GetTimeUntilPointsFull()); });
        return longest;
    }
    // The time is the server's: read on the device's calendar, as the mission's rest is, so that a moved calendar moves
    // the popup's countdown at once.
    const DateTime now = GameClient::GetServerTimeOnDeviceClock();
    // A default return time counts as none set. In that case, or once the time has passed, the
    // default span is returned, so the difference is never taken the wrong way round.
    return fullPointsReturnTime != DateTime() && now < fullPointsReturnTime ? fullPointsReturnTime - now : TimeSpan();
}

// --- Hordes ---

int Mission::GetHordeWaveCount() const {
    return Count(hordeWaves);
}

// A wave index out of range gives an empty id, which FindMission turns into null. That lets the
// methods below chain the two calls without a range check of their own.
std::string Mission::GetHordeWaveID(int wave) const {
    return IsValidIndex(hordeWaves, wave) ? hordeWaves[static_cast<size_t>(wave)].containerMissionID.ToString()
                                          : std::string();
}

// Without waves the range is a fixed 1 to 2. With waves but no enemy that can be resolved, both
// ends stay 0, so callers have to allow for that pair too.
void Mission::GetHordeWavesLevelRange(int& min, int& max) const {
    if (!HasWaves(*this)) {
        min = 1;
        max = 2;
        return;
    }
    min = 0;
    max = 0;
    ForEachWaveMission(*this, [&](const Mission& wave) {
        for (size_t i = 0; i < wave.runtimeEnemies.size() && i < wave.modifiedEnemyLevels.size(); ++i) {
            // An enemy with no character data has no level curve to read, so it is left out of the
            // range.
            const CharacterBaseData* enemy = CharacterManager::TryGetData(wave.runtimeEnemies[i]);
            if (!enemy) {
                continue;
            }
            // The identifier passed here is that of the horde being asked, not that of the visited
            // wave, so all waves are converted in the same mission's context.
            const int display = DisplayLevelManager::GetDisplayLevelForEffectiveLevel(
                wave.modifiedEnemyLevels[i], enemy->GetDisplayLevelCurveIdentifier(), identifier.ToString());
            // A min of 0 means that nothing has been seen yet. Display levels 12, 7 and 20 take
            // the pair through 12-12 and 7-12 to 7-20.
            if (min == 0 || display < min) {
                min = display;
            }
            max = std::max(max, display);
        }
    });
}

// No claimed flag is kept for the reward: it counts as due while the wave's mission is not
// completed. OnCompletedHordeWave marks that mission completed, so ask before calling it.
bool Mission::ShouldAwardWaveReward(int wave) const {
    if (!horde || !IsValidIndex(hordeWaves, wave)) {
        return false;
    }
    const Mission* waveMission = FindMission(GetHordeWaveID(wave));
    return waveMission && !waveMission->IsCompleted(false);
}

// Finds the lowest such index, even if later waves are done. The answer -1 covers both a mission
// without waves and a horde with nothing left to earn.
int Mission::GetHordeWaveOfNextUnearnedReward() const {
    if (!HasWaves(*this)) {
        return -1;
    }
    for (int wave = 0; wave < GetHordeWaveCount(); ++wave) {
        if (ShouldAwardWaveReward(wave)) {
            return wave;
        }
    }
    return -1;
}

void Mission::GetHordeEnemyDisplayIdentifierList(int wave, std::vector<HString>& enemyIds,
                                                 std::vector<int>& levels) const {
    const Mission* waveMission = HasWaves(*this) ? FindMission(GetHordeWaveID(wave)) : nullptr;
    if (!waveMission) {
        // Both lists are emptied so that the caller does not go on showing the wave it asked for
        // before.
        enemyIds.clear();
        levels.clear();
        return;
    }
    // Copies first: the wave may be this very mission.
    const std::vector<HString> waveEnemies = waveMission->runtimeEnemies;
    const std::vector<int> waveLevels = waveMission->modifiedEnemyLevels;
    // At most three enemies are handed out: a wave of five gives its first three.
    enemyIds.resize(std::min<size_t>(waveEnemies.size(), 3));
    levels.resize(std::min<size_t>(waveLevels.size(), 3));
    for (size_t i = 0; i < 3 && i < waveLevels.size() && i < waveEnemies.size(); ++i) {
        enemyIds[i] = waveEnemies[i];
        levels[i] = waveLevels[i];
    }
}

// Builds new records on each call, so setting health or abilities on them does not touch the
// wave's mission. Only the wave index is checked here, not the horde flag.
std::vector<std::shared_ptr<CharacterProgressData>> Mission::GetHordeEnemyDataForWave(int wave) const {
    std::vector<std::shared_ptr<CharacterProgressData>> records;
    const Mission* m = IsValidIndex(hordeWaves, wave) ? FindMission(GetHordeWaveID(wave)) : nullptr;
    if (!m) {
        return records;
    }
    // An enemy needs an id, a level and an ability entry. With three ids, three levels and two
    // ability entries, two records come out.
    for (size_t i = 0; i < m->runtimeEnemies.size() && i < m->modifiedEnemyLevels.size() &&
                       i < m->runtimeAggregateEnemyAbilityLevels.size();
         ++i) {
        // The champion list may be shorter than the others; a missing entry means that the enemy
        // is not a champion.
        const bool champion = i < m->runtimeChampions.size() && m->runtimeChampions[i];
        auto record = std::make_shared<CharacterProgressData>(m->runtimeEnemies[i].ToString(),
                                                              m->modifiedEnemyLevels[i], champion, true, false);
        const std::vector<int>& abilities = m->runtimeAggregateEnemyAbilityLevels[i].abilityLevels;
        for (int slot = 0; slot < Count(abilities); ++slot) {
            record->SetAbilitySlotUpgradeLevel(slot, abilities[static_cast<size_t>(slot)]);
        }
        // A missing or zero starting health leaves the record with the health its constructor gave
        // it. A positive value, such as a war defender's remaining health, replaces it.
        if (i < m->runtimeEnemiesStartingHealth.size() && m->runtimeEnemiesStartingHealth[i] > 0) {
            record->SetHealth(m->runtimeEnemiesStartingHealth[i]);
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<std::vector<std::shared_ptr<CharacterProgressData>>> Mission::GetHordeEnemyData() const {
    std::vector<std::vector<std::shared_ptr<CharacterProgressData>>> waves;
    if (HasWaves(*this)) {
        for (int wave = 0; wave < GetHordeWaveCount(); ++wave) {
            // A wave that cannot be found still adds an empty list, so the outer index stays equal
            // to the wave index.
            waves.push_back(GetHordeEnemyDataForWave(wave));
        }
    }
    return waves;
}

// Returns one entry per runtime enemy, null where there is no support, so the index matches the
// enemy's. The enemy records of the same wave may be fewer, as that loop ends at its shortest
// list.
std::vector<std::shared_ptr<SupportProgressData>> Mission::GetHordeSupportDataForWave(int wave) const {
    std::vector<std::shared_ptr<SupportProgressData>> supports;
    const Mission* m = IsValidIndex(hordeWaves, wave) ? FindMission(GetHordeWaveID(wave)) : nullptr;
    if (!m) {
        return supports;
    }
    for (size_t i = 0; i < m->runtimeEnemies.size(); ++i) {
        std::shared_ptr<SupportProgressData> support;
        // The sizes are tested first because SetPVPData and SetAVAEnemies empty the three support
        // lists when validation fails, while the enemies stay.
        if (i < m->runtimeSupportRGs.size() && i < m->runtimeSupportRanks.size() &&
            i < m->runtimeSupportLevels.size() && !m->runtimeSupportRGs[i].IsEmpty() &&
            !m->runtimeEnemies[i].IsEmpty()) {
            HString supportId;
            // The group and rank must resolve to a support, and that support must fit the enemy at
            // the same index. Otherwise the entry stays null.
            if (CharacterManager::GetSupportIdForRecruitmentGroupAndRank(m->runtimeSupportRGs[i],
                                                                         m->runtimeSupportRanks[i], supportId) &&
                CharacterManager::CanEquipSupportToCharacter(supportId, m->runtimeEnemies[i])) {
                support = std::make_shared<SupportProgressData>(m->runtimeSupportRGs[i].ToString(),
                                                                m->runtimeSupportRanks[i], m->runtimeSupportLevels[i]);
            }
        }
        supports.push_back(std::move(support));
    }
    return supports;
}

std::vector<std::vector<std::shared_ptr<SupportProgressData>>> Mission::GetHordeSupportData() const {
    std::vector<std::vector<std::shared_ptr<SupportProgressData>>> waves;
    if (HasWaves(*this)) {
        for (int wave = 0; wave < GetHordeWaveCount(); ++wave) {
            waves.push_back(GetHordeSupportDataForWave(wave));
        }
    }
    return waves;
}

// Reads the horde's own wave entries without looking up any mission, so a wave is listed here even
// when its mission is not found.
std::vector<std::pair<std::string, bool>> Mission::GetHordeWavesRewardData() const {
    std::vector<std::pair<std::string, bool>> rewards;
    if (HasWaves(*this)) {
        for (const HordeWaveInfo& wave : hordeWaves) {
            rewards.emplace_back(wave.reward.ToString(), wave.showCompletedMessage);
        }
    }
    return rewards;
}

std::vector<float> Mission::GetHordeWavesHealPercentages() const {
    std::vector<float> heals;
    if (HasWaves(*this)) {
        for (const HordeWaveInfo& wave : hordeWaves) {
            heals.push_back(wave.healAtStartPercentage);
        }
    }
    return heals;
}

// Takes the zero-based wave index. The server report and the tracking call are made only when the
// chapter has a leaderboard; completion and wave progress are recorded either way.
void Mission::OnCompletedHordeWave(int wave) {
    const EventsManager* events = EventsManager::GetInstance();
    const std::string guid = events ? events->GetALeaderboardGuidForChapter(chapter.ToString()) : std::string();
    const std::string id = GetHordeWaveID(wave);
    GameStateData* state = GameStateData::GetInstance();
    MissionManager* missions = MissionManager::GetInstance();
    if (!guid.empty()) {
        if (state) {
            state->leaderboardGuidRankPaused = guid;
        }
        if (GameClient* client = GameClient::GetInstance()) {
            client->CompletedPVEMission(guid, chapter.ToString(), id, 0, 0, 0, true);
        }
        if (missions) {
            missions->ExpectTrackMission(id);
        }
    }
    if (Mission* waveMission = FindMission(id)) {
        // Completion is set before the record is written, since the record is filled from the
        // mission's state. SaveToSaveGame is not called here, unlike in Dismiss.
        waveMission->SetCompleted(true, false);
        PlayerData* player = PlayerDataLoader::LoadedPlayerData();
        if (const auto record = player ? player->AcquireMissionData(waveMission->identifier) : nullptr) {
            waveMission->WriteToMissionData(*record);
        }
    }
    if (missions) {
        missions->InitializeHordeWaveEventPoints(id);
    }
    // The mission keeps the index and the battle state keeps a count: after the wave at index 2
    // they hold 2 and 3.
    hordeWaveCompleted = wave;
    if (state) {
        state->battleEndSPHordeWavesCompleted = wave + 1;
    }
}

// Joins the waves in order and keeps duplicates, so an enemy that appears in two waves is listed
// twice.
std::vector<HString> Mission::GetAllEnemies() const {
    if (!HasWaves(*this)) {
        return runtimeEnemies;
    }
    std::vector<HString> all;
    ForEachWaveMission(*this, [&all](const Mission& wave) {
        all.insert(all.end(), wave.runtimeEnemies.begin(), wave.runtimeEnemies.end());
    });
    return all;
}

// --- Other players' teams and alliance wars ---

bool Mission::IsAVA() const {
    // Battle data is enough by itself. Before any has been set the chapter's flag decides, and
    // that is what lets SetAVAData accept its first battle.
    if (avaData) {
        return true;
    }
    const Chapter* owner = GetChapter();
    return owner && owner->isAllianceVsAlliance;
}

// The whole team is checked before anything changes, so a false answer leaves the mission as it
// was. Null counts as success but clears just the battle: the runtime lists keep their last
// contents.
bool Mission::SetPVPData(std::shared_ptr<PVPBattle> battle) {
    if (!battle) {
        pvpData = nullptr;
        return true;
    }
    for (const std::shared_ptr<CharacterProgressData>& record : battle->enemyCharData) {
        const CharacterBaseData* character = record ? CharacterManager::TryGetData(record->GetIdentifier()) : nullptr;
        if (!character) {
            return false;
        }
        for (int slot = 0; slot < 3; ++slot) {
            // A level above zero in a slot the character lacks refuses the battle. For a character
            // with two slots, levels in slots 0 and 1 pass and one in slot 2 does not.
            if (record->GetAbilitySlotUpgradeLevel(slot) > 0 && slot >= character->GetNumAbilitySlots()) {
                return false;
            }
        }
    }
    pvpData = battle;
    // The battle is shared, so this write is seen by whoever else holds it. Dismiss clears the
    // value again.
    pvpData->chapterListIdentifier = chapter.ToString();
    runtimeEnemies.clear();
    runtimeCostumes.clear();
    // Enemies and costumes are rebuilt together to keep one order. Ability levels are not copied,
    // because GetEnemyAbilitySlotUpgradeLevel reads them from the battle's records.
    for (const std::shared_ptr<CharacterProgressData>& record : pvpData->enemyCharData) {
        runtimeEnemies.push_back(HString::Create(record->GetIdentifier()));
        runtimeCostumes.push_back(record->GetCostumeID());
    }
    name = HString::Create("UI_MetagameMap_PVPBattle_NameGeneric");
    desc = HString::Create(pvpData->retaliation ? "UI_MetagameMap_PVPRetaliationDesc" : "UI_MetagameMap_PVPBattleDesc");
    pvpLosses = 0;
    // Emptied before the setting is read, so the last opponent's supports do not stay when
    // supports are switched off.
    runtimeSupportRGs.clear();
    runtimeSupportLevels.clear();
    runtimeSupportRanks.clear();
    if (GameSettingsManager::settings().GetSupportsEnabledInPvP()) {
        for (const std::shared_ptr<SupportProgressData>& support : pvpData->enemySupportData) {
            // An absent support still takes an empty group and two zeros, which keeps later
            // entries lined up with their enemies.
            runtimeSupportRGs.push_back(support ? HString::Create(support->GetRecruitmentGroup()) : HString());
            runtimeSupportLevels.push_back(support ? support->level : 0);
            runtimeSupportRanks.push_back(support ? support->rank : 0);
        }
    }
    // Failed validation drops the whole team's supports but not the battle, which is still
    // accepted.
    if (!ValidateSupports(CharacterManager::Data(), runtimeEnemies)) {
        runtimeSupportRGs.clear();
        runtimeSupportLevels.clear();
        runtimeSupportRanks.clear();
    }
    return true;
}

bool Mission::SetAVAData(std::shared_ptr<AVABattle> battle) {
    if (!IsAVA()) {
        Log::Error("Attempting to set AvA battle data on a non-AvA mission");
        return false;
    }
    avaData = std::move(battle);
    // Null clears the war battle and answers false, whereas SetPVPData answers true. The battle is
    // stored before it is validated, so false does not mean that the mission is unchanged.
    if (!avaData) {
        return false;
    }
    SetAvAMaxRarity(avaData->MaxHeroRarity);
    return avaData->Validate(false) && SetAVAEnemies(avaData->AssignedCharacters, 0);
}

void Mission::SetAvAMaxRarity(int maxRarity) {
    const std::vector<HString>& rarities = RarityHStrings();
    allowedCategories.clear();
    // The limit is inclusive: 4 allows the entries at indexes 0 to 4. A limit past the end of the
    // list allows all that are not empty, and a negative one leaves the list empty.
    for (int i = 0; i <= maxRarity && i < Count(rarities); ++i) {
        if (!rarities[static_cast<size_t>(i)].IsEmpty()) {
            allowedCategories.push_back(rarities[static_cast<size_t>(i)]);
        }
    }
    // The combined list is worked out again, so that an earlier war's limit does not stay.
    allowedCategoriesRuntime.clear();
    allowedCategoriesBannerToken = HString::Create(
        LocalizationManager::Replace("UI_RosterManagement_AVA_{0}_Star", "{0}", std::to_string(maxRarity)));
}

// A horde hands the whole list to its wave missions, and each picks its own three by waveIndex.
// The horde branch itself ignores that argument.
bool Mission::SetAVAEnemies(const std::vector<std::shared_ptr<ObjectiveAssignedCharacterData>>& assigned,
                            int waveIndex) {
    if (horde) {
        hordeWaves.clear();
        // Rounds up to whole waves of three: 6 defenders give 8 / 3 = 2 waves, 7 give 9 / 3 = 3,
        // and none give 0.
        const int waves = (Count(assigned) + 2) / 3;
        for (int wave = 0; wave < waves; ++wave) {
            // Wave numbers in ids start at 1 and have two digits, so index 0 looks for an id
            // ending in _Wave_01. A mission with that id must exist for the wave to be used.
            const std::string id = engine::Format("{0}_Wave_{1:D2}", identifier.ToString(), wave + 1);
            Mission* waveMission = FindMission(id);
            // A wave with nobody left standing is not listed, so positions can shift: if the first
            // three defenders are beaten, hordeWaves[0] is the mission ending in _Wave_02.
            if (waveMission && waveMission->SetAVAEnemies(assigned, wave)) {
                hordeWaves.push_back(HordeWaveInfo{HString::Create(id), HString(), -1, true});
            }
        }
        return !hordeWaves.empty();
    }
    // These pointers are borrowed from the assigned list and are not kept after the call.
    std::vector<const ObjectiveAssignedCharacterData*> candidates;
    // Wave index 1 covers places 3, 4 and 5; with five defenders assigned it ends at 4.
    for (int i = 3 * waveIndex; i < 3 * waveIndex + 3 && i < Count(assigned); ++i) {
        const ObjectiveAssignedCharacterData* defender = assigned[static_cast<size_t>(i)].get();
        if (defender && defender->currentHealth != 0) {
            candidates.push_back(defender);
        }
    }
    // Leaves before any list is touched, so the mission still holds its earlier enemies when false
    // is returned.
    if (candidates.empty()) {
        return false;
    }
    const size_t n = candidates.size();
    // All lists get the size of the surviving group, which wipes earlier values and lets the loop
    // below write by index. The ability list is cleared and pushed to instead, and ends at the
    // same size.
    runtimeEnemies.assign(n, HString());
    modifiedEnemyLevels.assign(n, 0);
    runtimeChampions.assign(n, false);
    runtimeCostumes.assign(n, HString());
    runtimeAggregateEnemyAbilityLevels.clear();
    runtimeEnemiesStartingHealth.assign(n, 0);
    runtimeSupportRGs.assign(n, HString());
    runtimeSupportRanks.assign(n, 0);
    runtimeSupportLevels.assign(n, 0);
    const bool supports = GameSettingsManager::settings().GetSupportsEnabledInAvA();
    for (size_t i = 0; i < n; ++i) {
        const ObjectiveAssignedCharacterData& defender = *candidates[i];
        runtimeEnemies[i] = HString::Create(defender.characterID);
        modifiedEnemyLevels[i] = defender.effLevel;
        // Defenders come in with the health they have left, and GetHordeEnemyDataForWave applies
        // it to their records.
        runtimeEnemiesStartingHealth[i] = defender.currentHealth;
        runtimeChampions[i] = defender.isChampion;
        runtimeCostumes[i] = HString::Create(defender.costumeID);
        runtimeAggregateEnemyAbilityLevels.push_back(MissionAbilityLevelEntry{defender.abilityLevels});
        if (supports && !defender.supportID.empty()) {
            // The support's own id stands where a recruitment group would.
            runtimeSupportRGs[i] = HString::Create(defender.supportID);
            runtimeSupportLevels[i] = defender.supportLevel;
            runtimeSupportRanks[i] = defender.supportRank;
        }
    }
    if (!ValidateSupports(CharacterManager::Data(), runtimeEnemies)) {
        runtimeSupportRGs.clear();
        runtimeSupportLevels.clear();
        runtimeSupportRanks.clear();
    }
    return true;
}

// Counts as completing the mission. Without bSaveImmediately the change stays on the mission
// object: this method then neither fills the player's record nor saves.
void Mission::Dismiss(bool bSaveImmediately) {
    if (pvpData) {
        // Cleared through the pointer before it is dropped, since another holder may keep the same
        // battle alive.
        pvpData->chapterListIdentifier.clear();
    }
    SetCompleted(true, false);
    pvpData = nullptr;
    PlayerData* player = PlayerDataLoader::LoadedPlayerData();
    if (bSaveImmediately && player) {
        if (const std::shared_ptr<PlayerMissionData> record = player->AcquireMissionData(identifier)) {
            WriteToMissionData(*record);
        }
        player->SaveToSaveGame(-1, false);
    }
}

void Mission::AddPVPLoss() {
    // The count starts again at 0 when SetPVPData accepts a battle.
    ++pvpLosses;
}

// Versus battles answer from the opponent's records, other missions from the runtime list. An
// unknown enemy gives 0, and so does a slot outside the runtime list.
int Mission::GetEnemyAbilitySlotUpgradeLevel(int enemy, int slot) const {
    if (pvp && pvpData) {
        const auto& records = pvpData->enemyCharData;
        if (!IsValidIndex(records, enemy) || !records[static_cast<size_t>(enemy)]) {
            return 0;
        }
        return records[static_cast<size_t>(enemy)]->GetAbilitySlotUpgradeLevel(slot);
    }
    if (!IsValidIndex(runtimeAggregateEnemyAbilityLevels, enemy)) {
        return 0;
    }
    const std::vector<int>& levels = runtimeAggregateEnemyAbilityLevels[static_cast<size_t>(enemy)].abilityLevels;
    return IsValidIndex(levels, slot) ? levels[static_cast<size_t>(slot)] : 0;
}

std::string Mission::GetLocalizedName() const {
    if (pvp && pvpData) {
        const std::string format =
            LocalizationManager::Localize(pvpData->retaliation ? "UI_MetagameMap_PVPBattle_RetaliationNameFormat"
                                                               : "UI_MetagameMap_PVPBattle_NameFormat");
        // Another player chose the name: it is shown as typed, never read as markup or as a token.
        return LocalizationManager::Replace(format, "${OpponentName}",
                                            engine::Isolate(engine::RichText::Escape(pvpData->opponentName)));
    }
    // IsAVA is true whenever avaData is set, so the second test is what keeps a war mission with
    // no battle yet out of this branch and on its general name.
    if (IsAVA() && avaData) {
        return avaData->LocalizedObjectiveName;
    }
    // The name is a token and not text to show; SetPVPData, for one, stores a token here.
    return LocalizationManager::GetString(name);
}

}  // namespace tsr
