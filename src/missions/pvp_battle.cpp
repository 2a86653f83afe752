/*
 * Turns a server's offer of a versus battle into playable opponent records, and closes the battle
 * with a result and a predicted rating. Initialize checks the offer, builds the opponents and
 * their supports in parallel vectors, and stops their recovery through PostSerialize.
 * KeepFightingTeam stores the player's team at the start, so that SetAsComplete can lead to a full
 * report even when the heroes are no longer at hand. SetAsComplete marks the battle, passes the
 * result to the versus manager and then writes the expected score to the events manager.
 */
#include "missions/pvp_battle.h"

#include <algorithm>

#include "content/game_settings/game_settings_data.h"
#include "content/game_settings/game_settings_manager.h"
#include "core/json/converters.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/registered_type.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "missions/events_manager.h"
#include "missions/pvp_mission_manager.h"
#include "net/replies/versus_records.h"
#include "save/current_player.h"
#include "save/player_data.h"

namespace tsr {

// The keys are the names used in the saved battle, so changing one cuts the field off from battles
// already saved under the old name. The two chapter fields declare no key of their own.
TSR_TYPE(PVPBattle) {
    TSR_FIELD(battleID).Key("BattleID");
    TSR_FIELD(leaderboardGuid).Key("LeaderboardGuid");
    TSR_FIELD(opponentName).Key("OpponentName");
    TSR_FIELD(opponentGuid).Key("OpponentGuid");
    TSR_FIELD(rating).Key("Rating");
    TSR_FIELD(playerPreCompleteRating).Key("PlayerPreCompleteRating");
    TSR_FIELD(retaliation).Key("Retaliation");
    TSR_FIELD(complete).Key("Complete");
    TSR_FIELD(enemyCharData).Key("EnemyCharData");
    TSR_FIELD(enemySupportData).Key("EnemySupportData");
    TSR_FIELD(opponentAllianceName).Key("OpponentAllianceName");
    TSR_FIELD(opponentAllianceGuid).Key("OpponentAllianceGuid");
    TSR_FIELD(opponentAllianceRole).Key("OpponentAllianceRole").With(EnumConverter());
    TSR_FIELD(chapter);
    TSR_FIELD(chapterListIdentifier);
    TSR_FIELD(fightingTeam).Key("FightingTeam");
    TSR_FIELD(fightingTeamRating).Key("FightingTeamRating");
}
// For the versus mission's saved record, which only declares the battle.
TSR_REGISTER_TYPE(std::shared_ptr<PVPBattle>);

namespace {

constexpr int kMaxRating = 9999;

// Prefers the server's effective level and falls back to one worked out from the experience that
// the character level stands for. With a minimum effective level of 20, a sent 35 is used as it
// is, while 0 or 12 takes the fallback. There is no upper check here; Initialize tests the result.
int LevelOf(const ServerCharacterData& enemy, const CharacterBaseData& definition) {
    if (enemy.charEffectiveLevel > 0 && enemy.charEffectiveLevel >= definition.GetMinEffectiveLevel()) {
        return enemy.charEffectiveLevel;
    }
    const int xp = definition.GetCumulativeXPToReachLevel(enemy.charLevel);
    return definition.GetCurrentEffectiveLevelForXPTotal(CharacterBaseData::XPTotal(xp));
}

}  // namespace

// The identity fields are copied before the team is looked at, which is why they survive a false
// return.
bool PVPBattle::Initialize(const PVPReceiveInfo* data) {
    if (!data) {
        return false;
    }
    battleID = data->battleID;
    leaderboardGuid = data->leaderboardGuid;
    opponentName = data->opponentName;
    opponentGuid = data->opponentGuid;
    rating = data->opponentRating;
    retaliation = data->retaliation;
    opponentAllianceName = data->opponentAllianceName;
    opponentAllianceGuid = data->opponentAllianceGuid;
    opponentAllianceRole = data->opponentAllianceRole;
    if (data->enemyCharData.empty()) {
        return false;
    }
    // Checks every id before any opponent is built, so one empty or unknown id rejects the whole
    // battle and leaves no partial team. It also lets the next loop dereference each definition.
    for (const ServerCharacterData& enemy : data->enemyCharData) {
        if (enemy.charID.empty() || !CharacterManager::IsCharacterIdentifierValid(enemy.charID)) {
            return false;
        }
    }
    const bool supports = GameSettingsManager::settings().GetSupportsEnabledInPvP();
    for (const ServerCharacterData& enemy : data->enemyCharData) {
        const CharacterBaseData& definition = Deref(CharacterManager::GetData(enemy.charID));
        const int level = LevelOf(enemy, definition);
        // A level out of range drops this opponent alone, unlike a bad id. Nothing has been pushed
        // yet, so the two vectors stay aligned: if the second of three is dropped, the third takes
        // index 1 in both.
        if (!definition.IsValidEffectiveLevel(level)) {
            continue;
        }
        auto record = std::make_shared<CharacterProgressData>(enemy.charID, level, enemy.champion, false, false);
        if (!enemy.costumeID.empty()) {
            record->SetCostumeID(enemy.costumeID);
        }
        // The server may list more levels than the hero has slots: those name nothing.
        const int slots = definition.GetNumAbilitySlots();
        // With four slots and five levels the fifth is ignored; with two levels the later slots
        // are left as the record was built.
        for (size_t i = 0; i < enemy.abilityLevels.size() && static_cast<int>(i) < slots; ++i) {
            const int slot = static_cast<int>(i);
            record->SetAbilitySlotUpgradeLevel(slot, enemy.abilityLevels[i]);
            // The list of starting sets may be shorter than the list of levels, so it has its own
            // bound check.
            if (definition.IsUsingStartingAbilitySetOverrides(slot) && i < enemy.abilityStartingSets.size()) {
                record->SetStartingAbilitySetForSlot(slot, enemy.abilityStartingSets[i]);
            }
        }
        enemyCharData.push_back(std::move(record));
        // Pushes null when supports are off or none is named, because a support is matched to its
        // character by index.
        enemySupportData.push_back(
            supports && !enemy.supportRG.empty()
                ? std::make_shared<SupportProgressData>(enemy.supportRG, enemy.supportRank, enemy.supportLevel)
                : nullptr);
    }
    PostSerialize();
    // A battle whose every opponent was dropped has no one to fight.
    return !enemyCharData.empty();
}

// Uses the same description as a result sent at the battle's end, so a kept team reads the same as
// a live one. The list is cleared first so that a repeated call starts from empty.
void PVPBattle::KeepFightingTeam(const std::vector<std::shared_ptr<CharacterProgressData>>& characters,
                                 const std::vector<std::shared_ptr<SupportProgressData>>& supports) {
    fightingTeam.clear();
    fightingTeamRating = PVPMissionManager::DescribeTeam(characters, supports, fightingTeam);
}

// Opponents before a missing one have already had their rates set to zero when this returns false;
// those after it are untouched. Initialize can ignore the answer, since it pushes no null
// characters.
bool PVPBattle::PostSerialize() {
    for (const std::shared_ptr<CharacterProgressData>& enemy : enemyCharData) {
        if (!enemy) {
            return false;
        }
        enemy->SetHealthRecoveryRate(0);
        enemy->SetRosterDownedRecoveryRate(0);
    }
    return true;
}

// Skips missing opponents instead of stopping, unlike PostSerialize.
void PVPBattle::GiveEnemiesFullHealth() {
    for (const std::shared_ptr<CharacterProgressData>& enemy : enemyCharData) {
        if (enemy) {
            enemy->SetHealth(enemy->GetMaxHealth());
        }
    }
}

// Identifiers are turned into HString to be compared with the manager's list. One match is enough
// to condemn the battle, and missing opponents count as no match.
bool PVPBattle::ContainsDeprecatedCharacter() const {
    const std::vector<HString>& deprecated = CharacterManager::GetDeprecatedCharacters();
    return std::ranges::any_of(enemyCharData, [&deprecated](const std::shared_ptr<CharacterProgressData>& enemy) {
        return enemy && std::ranges::find(deprecated, HString::Create(enemy->GetIdentifier())) != deprecated.end();
    });
}

void PVPBattle::SetAsComplete(bool won, int losses, bool retreated, bool heroic, int teamHealthBefore,
                              int teamHealthAfter,
                              const std::vector<std::shared_ptr<CharacterProgressData>>& characters,
                              const std::vector<std::shared_ptr<SupportProgressData>>& supports) {
    // Set before anything that can be skipped, so the battle counts as complete even without a
    // versus or events manager.
    complete = true;
    if (PVPMissionManager* versus = PVPMissionManager::GetInstance()) {
        versus->SendPVPBattleResultToServer(*this, losses, won, retreated, heroic, teamHealthBefore, teamHealthAfter,
                                            characters, supports);
    }
    EventsManager* events = EventsManager::GetInstance();
    if (!events) {
        return;
    }
    // Kept as the baseline for the prediction; a score of 10050 is stored as 9999. Without an
    // events manager the field keeps its earlier value.
    playerPreCompleteRating = std::clamp(events->GetPlayerScoreInEvent(leaderboardGuid), 0, kMaxRating);
    const std::shared_ptr<Leaderboard> leaderboard = events->GetLeaderboardInfo(leaderboardGuid, false);
    if (!leaderboard->IsValid()) {
        return;
    }
    const int change = CurrentPlayer().GetPVPRatingChange(true, playerPreCompleteRating, rating, won, losses, heroic,
                                                          leaderboard->GetEloFlip(), leaderboard->GetScoreKValue());
    // Clamped again because the change can leave the range: 9990 with a gain of 25 would be 10015
    // and becomes 9999.
    events->SetLocallyPredictedScore(leaderboardGuid, std::clamp(playerPreCompleteRating + change, 0, kMaxRating));
}

}  // namespace tsr
