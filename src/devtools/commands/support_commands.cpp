/*
 * Changes the player's supports, boosts and team-ups from the developer console, and adds or
 * clears team-ups of the foes in an open battle. Commands for a support go through HeldSupport,
 * and those that name a character first turn it into the first held comic of that character.
 * Team-ups for the player and for the foes pass the same check, CheckedTeamUp, which compares
 * ability levels in the scale shown to players. Conversions to the inner scales happen after that
 * check, and just for the player's tokens. None of the bodies here asks for a save itself.
 */
#if TSR_DEVELOPER

// Supports, boosts and team-ups, the player's and those of the running battle's foes.

#include <array>
#include <climits>
#include <memory>
#include <vector>

#include "app/commands/debug_command.h"
#include "app/ui/window_manager.h"
#include "battle/rules/game_mode_game_board.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/boosts/game_boost.h"
#include "content/boosts/game_boost_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/progression/display_level_manager.h"
#include "content/records/team_up_token.h"
#include "devtools/commands/command_helpers.h"
#include "devtools/commands/game_commands.h"
#include "engine/scene/random.h"
#include "heroes/abilities/ability_base_data.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "save/game_state_data.h"
#include "screens/battle/ui_game_board.h"

namespace tsr {

using commands::Record;

TSR_COMMAND(GameCommands, ClearSupportEquips, {DebugCategory::Supports, "Reset daily equip limit"});
TSR_COMMAND(GameCommands, SupportGiveAllUnownedComics, {DebugCategory::Supports, "Give All Unowned"},
            Param("includeHidden"));
TSR_COMMAND(GameCommands, SupportSetAllToMaxRank, {DebugCategory::Supports, "Set All To Max Rank"});
TSR_COMMAND(GameCommands, SupportSetAllToMaxLevel, {DebugCategory::Supports, "Set All To Max Level"});
TSR_COMMAND(GameCommands, SupportLevelUp, {DebugCategory::Supports, "Level Up"},
            Param("recruitGroup").Choices<&GameCommands::GetSupportRecruitmentGroups>());
TSR_COMMAND(GameCommands, SupportRankUp, {DebugCategory::Supports, "Rank Up"},
            Param("recruitGroup").Choices<&GameCommands::GetSupportRecruitmentGroups>());
TSR_COMMAND(GameCommands, SupportSetLevel, {DebugCategory::Supports, "Set Level"},
            Param("recruitGroup").Choices<&GameCommands::GetSupportRecruitmentGroups>(), Param("level"));
TSR_COMMAND(GameCommands, SupportSetRank, {DebugCategory::Supports, "Set Rank"},
            Param("recruitGroup").Choices<&GameCommands::GetSupportRecruitmentGroups>(), Param("rank"));
TSR_COMMAND(GameCommands, SupportDeleteAll, {DebugCategory::Supports, "Delete All"});
TSR_COMMAND(GameCommands, SupportEnableSupportsInPvP, {DebugCategory::Supports, "Enable in PVP"});
TSR_COMMAND(GameCommands, SupportDisableSupportsInPvP, {DebugCategory::Supports, "Disable in PVP"});
// Equipping comes in pairs: one command takes the instance id of a held comic, the other a
// character id. The next pair does the same for a support that the player does not hold yet.
TSR_COMMAND(GameCommands, SupportEquipToCharacterByInstanceId,
            {DebugCategory::Supports, "Equip To Character (Instance ID)"},
            Param("recruitGroup").Choices<&GameCommands::GetSupportRecruitmentGroups>(),
            Param("characterInstanceId").Choices<&GameCommands::GetAllComics>());
TSR_COMMAND(GameCommands, SupportEquipToCharacterByCharacterId, {DebugCategory::Supports, "Equip To Character (ID)"},
            Param("recruitGroup").Choices<&GameCommands::GetSupportRecruitmentGroups>(),
            Param("characterId").Choices<&GameCommands::GetOwnedCharacters>());
TSR_COMMAND(GameCommands, SupportEquipUnownedToCharacterByInstanceId,
            {DebugCategory::Supports, "Equip Unowned To Character (Instance ID)"},
            Param("recruitGroup").Choices<&GameCommands::GetSupportRecruitmentGroups>(),
            Param("characterInstanceId").Choices<&GameCommands::GetAllComics>());
TSR_COMMAND(GameCommands, SupportEquipUnownedToCharacterByCharacterId,
            {DebugCategory::Supports, "Equip Unowned To Character (ID)"},
            Param("recruitGroup").Choices<&GameCommands::GetSupportRecruitmentGroups>(),
            Param("characterId").Choices<&GameCommands::GetOwnedCharacters>());
TSR_COMMAND(GameCommands, SupportUnequip, {DebugCategory::Supports, "Unequip"},
            Param("recruitGroup").Choices<&GameCommands::GetSupportRecruitmentGroups>());

TSR_COMMAND(GameCommands, ClearBoostCounts, {DebugCategory::Boosts, "Clear boosts counts"});
TSR_COMMAND(GameCommands, UnlockAllBoosts, {DebugCategory::Boosts, "Unlock all boosts"});
// The slot is counted from 0 and goes up to 2; other values are ignored by the method.
TSR_COMMAND(GameCommands, EquipBoost, {DebugCategory::Boosts, "Equip Boost"},
            Param("boostId").Choices<&GameCommands::GetBoosts>(), Param("slot"), Param("stackSize"));
TSR_COMMAND(GameCommands, SetBoostAmount, {DebugCategory::Boosts, "Set Boost Amount"},
            Param("boostId").Choices<&GameCommands::GetBoosts>(), Param("amount"));

TSR_COMMAND(GameCommands, FillTeamUps, {DebugCategory::TeamUps, "Fill team-ups"});
// Takes the levels as players see them, the display level of the character and the scaled level of
// the ability. The row for the foes has the same four arguments.
TSR_COMMAND(GameCommands, GiveTeamUpToken, {DebugCategory::TeamUps, "Give Team Up Token"},
            Param("character").Choices<&GameCommands::GetPlayableCharacters>(), Param("abilitySlot"),
            Param("charDisplayLevel"), Param("abilityLevel"));
TSR_COMMAND(GameCommands, AddEnemyTeamUp, {DebugCategory::TeamUps, "Add Enemy Team Up"},
            Param("character").Choices<&GameCommands::GetPlayableCharacters>(), Param("abilitySlot"),
            Param("charDisplayLevel"), Param("abilityLevel"));
TSR_COMMAND(GameCommands, ClearEnemyTeamUps, {DebugCategory::TeamUps, "Clear Enemy Team Ups"});

namespace {

// The group's support, when the player holds it.
std::shared_ptr<SupportProgressData> HeldSupport(const std::string& recruitGroup) {
    const PlayerData* record = Record();
    // No player record and no held support both give null, so the callers need a single test.
    return record ? record->GetSupportProgressData(recruitGroup) : nullptr;
}

// The first held character comic of the character; none when the player holds none.
std::optional<int64_t> FirstHeldComicOf(const std::string& characterId) {
    const PlayerData* record = Record();
    if (!record) {
        return std::nullopt;
    }
    for (const int64_t instanceId : record->GetAllComics()) {
        const std::shared_ptr<CharacterProgressData> progress = record->GetCharacterProgressData(instanceId);
        // An instance without character progress gives null and is passed over. With several
        // comics of one character, the order of GetAllComics decides, not rank or level.
        if (progress && progress->identifier.ToString() == characterId) {
            return instanceId;
        }
    }
    return std::nullopt;
}

// A slot without an ability counts as not eligible. The slot itself is not checked here: both
// callers make sure that it lies within the character's slots.
bool IsTeamUpEligible(const CharacterBaseData& character, int abilitySlot) {
    const AbilityBaseData* ability = character.GetNthAbilitySlotBaseData(abilitySlot, 0);
    return ability && ability->IsTeamUpEligible();
}

// The checks that a team-up of the player's or of the foes' passes; `lowestLevel` is the least ability level.
const CharacterBaseData* CheckedTeamUp(const std::string& character, int abilitySlot, int abilityLevel,
                                       int lowestLevel) {
    const CharacterBaseData* definition = CharacterManager::TryGetData(character);
    // The order matters: the definition is tested before it is used, and the slot before its
    // ability is looked up. A character with three slots accepts 0, 1 and 2.
    if (!definition || abilitySlot < 0 || abilitySlot >= definition->GetNumAbilitySlots() ||
        !IsTeamUpEligible(*definition, abilitySlot) || abilityLevel < lowestLevel) {
        return nullptr;
    }
    // The maximum is stored in the inner scale, while abilityLevel is in the shown one, so it is
    // converted before the two are compared. If it converts to 5, level 5 passes and level 6 gives
    // null.
    const int maxShown = CharacterProgressData::TryConvertAbilityLevelToScaledAbility(
        definition->GetNthAbilitySlotAbilityMaxUpgradeLevels(abilitySlot, 0));
    return maxShown >= abilityLevel ? definition : nullptr;
}

// The battle is reached through its window, so there is none for these commands unless a
// UIGameBoard is open. Each step passes null on.
GameModeGameBoard* OpenBattle() {
    const WindowManager* windows = WindowManager::GetInstance().Get();
    UIGameBoard* window = windows ? windows->GetWindowByType<UIGameBoard>() : nullptr;
    return window ? window->Flow().GetGameBoard() : nullptr;
}

}  // namespace

void GameCommands::ClearSupportEquips() {
    // A const record is enough here and in the commands below, because the supports are reached
    // through shared pointers and are not const themselves.
    if (const PlayerData* record = Record()) {
        for (const std::shared_ptr<SupportProgressData>& support : record->GetAllSupportProgressData()) {
            // Only the count of today's equips is reset; supports that are equipped stay where
            // they are.
            support->ResetEquipTodayCount();
        }
    }
}

// Gives one comic for each support group that the player lacks, namely the one that starts at the
// lowest rank of the group. Groups already held are left as they are.
void GameCommands::SupportGiveAllUnownedComics(bool includeHidden) {
    const PlayerData* record = Record();
    if (!record) {
        return;
    }
    std::vector<std::string> supportComics;
    ComicManager::GetSupportComicIdentifierList(supportComics);
    for (const std::string& comicId : supportComics) {
        const ComicBaseDataCharacter* comic = ComicManager::GetCharComicBaseData(comicId);
        // Comics without data are skipped in any case, hidden characters unless includeHidden is
        // set.
        if (!comic || (!includeHidden && !CharacterManager::IsCharacterBaseDataVisible(comic->identifier))) {
            continue;
        }
        const CharacterBaseData* support = CharacterManager::TryGetData(comic->identifier);
        if (!support) {
            continue;
        }
        const std::string& group = support->GetCharacterRecruitmentGroup();
        int minRank = 0;
        // minRank means something only when its lookup succeeds, so that test stands first. If a
        // group has comics starting at ranks 1, 2 and 3, just the one with rank 1 passes. The held
        // support is asked for anew in each pass, so a group that an earlier comic has added is
        // not given again.
        if (CharacterManager::GetSupportMinRank(group, minRank) && minRank == support->GetStartingSupportRank() &&
            !record->GetSupportProgressData(group)) {
            GiveComic(comicId, 1);
        }
    }
}

void GameCommands::SupportSetAllToMaxRank() {
    if (const PlayerData* record = Record()) {
        for (const std::shared_ptr<SupportProgressData>& support : record->GetAllSupportProgressData()) {
            support->DebugSetRankMax();
        }
    }
}

void GameCommands::SupportSetAllToMaxLevel() {
    if (const PlayerData* record = Record()) {
        for (const std::shared_ptr<SupportProgressData>& support : record->GetAllSupportProgressData()) {
            support->DebugSetLevelMax();
        }
    }
}

void GameCommands::SupportLevelUp(std::string recruitGroup) {
    if (const std::shared_ptr<SupportProgressData> support = HeldSupport(recruitGroup)) {
        // Uses the game's own level-up, one step at a time, where SupportSetLevel below writes a
        // level directly. Ranking up and setting a rank are split in the same way.
        support->LevelUpSupportAndSpendPlayerCurrency(false);
    }
}

void GameCommands::SupportRankUp(std::string recruitGroup) {
    if (const std::shared_ptr<SupportProgressData> support = HeldSupport(recruitGroup)) {
        support->RankUpSupportAndSpendShards();
    }
}

void GameCommands::SupportSetLevel(std::string recruitGroup, int level) {
    if (const std::shared_ptr<SupportProgressData> support = HeldSupport(recruitGroup)) {
        // The level is handed on as entered; any limit on it is up to DebugSetLevel.
        support->DebugSetLevel(level);
    }
}

void GameCommands::SupportSetRank(std::string recruitGroup, int rank) {
    if (const std::shared_ptr<SupportProgressData> support = HeldSupport(recruitGroup)) {
        support->DebugSetRank(rank);
    }
}

void GameCommands::SupportDeleteAll() {
    if (PlayerData* record = Record()) {
        record->DeleteAllSupportProgressData();
    }
}

// Changes the loaded game settings and not the player record, so it works without a record and
// concerns all supports.
void GameCommands::SupportEnableSupportsInPvP() {
    GameSettingsManager::settings().supportsEnabledInPvP = true;
}

void GameCommands::SupportDisableSupportsInPvP() {
    GameSettingsManager::settings().supportsEnabledInPvP = false;
}

void GameCommands::SupportEquipToCharacterByInstanceId(std::string recruitGroup, int64_t characterInstanceId) {
    if (const std::shared_ptr<SupportProgressData> support = HeldSupport(recruitGroup)) {
        support->EquipSupport(characterInstanceId);
    }
}

// Looks up a comic for the character and leaves the rest to the command above. A character without
// a held comic equips nothing.
void GameCommands::SupportEquipToCharacterByCharacterId(std::string recruitGroup, std::string characterId) {
    if (const std::optional<int64_t> instanceId = FirstHeldComicOf(characterId)) {
        SupportEquipToCharacterByInstanceId(std::move(recruitGroup), *instanceId);
    }
}

// Adds the support, equips it, and takes it away again if equipping fails. The player thus ends
// with the support equipped or without it, never with an unused one left over.
void GameCommands::SupportEquipUnownedToCharacterByInstanceId(std::string recruitGroup, int64_t characterInstanceId) {
    PlayerData* record = Record();
    const std::vector<CharacterBaseData*>& definitions =
        CharacterManager::GetSupportDataListForRecruitmentGroup(recruitGroup);
    if (!record || definitions.empty()) {
        return;
    }
    // The first definition stands for the whole group. The record keeps supports by group, which
    // is why the new one is fetched by group below.
    if (!record->AddSupportProgressData(definitions.front()->identifier)) {
        return;  // Already held: nothing is equipped.
    }
    const std::shared_ptr<SupportProgressData> added = record->GetSupportProgressData(recruitGroup);
    if (!added || !added->EquipSupport(characterInstanceId)) {
        // This line is reached only after the support was added a moment ago, so the removal
        // cannot take one that the player held before.
        record->RemoveSupportProgressData(recruitGroup);
    }
}

void GameCommands::SupportEquipUnownedToCharacterByCharacterId(std::string recruitGroup, std::string characterId) {
    if (const std::optional<int64_t> instanceId = FirstHeldComicOf(characterId)) {
        SupportEquipUnownedToCharacterByInstanceId(std::move(recruitGroup), *instanceId);
    }
}

void GameCommands::SupportUnequip(std::string recruitGroup) {
    if (const std::shared_ptr<SupportProgressData> support = HeldSupport(recruitGroup)) {
        support->UnequipSupport();
    }
}

// Sets seen boosts to 0 and skips the others, so that no count is written for a boost the player
// has not met.
void GameCommands::ClearBoostCounts() {
    if (PlayerData* record = Record()) {
        for (const HString id : GameBoostManager::GetBoostTable().Keys()) {
            if (record->HasSeenBoost(id.ToString())) {
                record->SetBoostCount(id.ToString(), 0);
            }
        }
    }
}

// The counterpart of the command above: only unseen boosts get a count, of 1. A boost that was
// seen keeps its count, even when that is 0.
void GameCommands::UnlockAllBoosts() {
    if (PlayerData* record = Record()) {
        for (const HString id : GameBoostManager::GetBoostTable().Keys()) {
            if (!record->HasSeenBoost(id.ToString())) {
                record->SetBoostCount(id.ToString(), 1);
            }
        }
    }
}

void GameCommands::EquipBoost(std::string boostId, int slot, int stackSize) {
    PlayerData* record = Record();
    // The bounds match the array of three slots that is indexed below.
    if (!record || slot < 0 || slot > 2) {
        return;
    }
    // Starts from a copy of the last equipped set, so the two slots that are not named keep their
    // boosts.
    std::array<GameBoost::EquippedBoost, 3> boosts = record->GetPreviouslyEquippedBoosts();
    if (const int held = record->GetBoostCount(boostId); held < stackSize) {
        // Adds just what is missing for the stack. With 2 held and a stack of 5 it adds 3; with 5
        // or more held it adds none.
        record->AddBoosts(boostId, stackSize - held);
    }
    boosts[static_cast<size_t>(slot)] = {.identifier = HString::Create(boostId), .stackSize = stackSize};
    record->OnEquipBoosts(boosts, false);
}

void GameCommands::SetBoostAmount(std::string boostId, int amount) {
    if (PlayerData* record = Record()) {
        // Replaces the count, whereas EquipBoost adds to it.
        record->SetBoostCount(boostId, amount);
    }
}

void GameCommands::FillTeamUps() {
    PlayerData* record = Record();
    const std::vector<HString>& playable = CharacterManager::GetOrderedPlayableCharacters();
    // An empty list has to be refused, since there would be no entry for the random index below to
    // pick.
    if (!record || playable.empty()) {
        return;
    }
    // The loop counts passes, not tokens gained. With a cap of 10 and 6 held there are four
    // passes, and if one of them draws an ineligible ability the player ends with 9. At or above
    // the cap no pass runs.
    engine::Random& random = engine::Random::Rules();
    // A pass whose ability cannot be a team-up adds nothing, so a fill can end below the cap.
    for (int held = static_cast<int>(record->GetTeamUpInventory().size());
         held < GameSettingsManager::settings().GetTeamUpCap(); ++held) {
        // Relies on Range leaving out its upper end: for 40 characters the index runs from 0 to
        // 39. The slot below is drawn in the same way.
        const HString character = playable[static_cast<size_t>(random.Range(0, static_cast<int>(playable.size())))];
        const CharacterBaseData* definition = CharacterManager::TryGetData(character);
        // Without slots there is nothing to draw from, so such a character uses up its pass.
        if (!definition || definition->GetNumAbilitySlots() == 0) {
            continue;
        }
        const int slot = random.Range(0, definition->GetNumAbilitySlots());
        if (IsTeamUpEligible(*definition, slot)) {
            // The token gets the character's lowest effective level and ability level 1. The last
            // argument is false because the lowest level does not exceed the highest;
            // GiveTeamUpToken works that flag out by comparison.
            record->AddTeamUp(std::make_shared<TeamUpToken>(character.ToString(), slot,
                                                            definition->GetMinEffectiveLevel(), 1, "", "", false));
        }
    }
}

void GameCommands::GiveTeamUpToken(std::string character, int abilitySlot, int charDisplayLevel, int abilityLevel) {
    PlayerData* record = Record();
    // Only 0 is refused here; the foes' team-ups refuse any level below 1.
    const CharacterBaseData* definition =
        abilityLevel == 0 ? nullptr : CheckedTeamUp(character, abilitySlot, abilityLevel, INT_MIN);
    if (!record || !definition) {
        return;
    }
    // The choice remembered in the record and the three fields of the game state are cleared
    // together before the token is added, so that neither goes on naming team-ups picked earlier.
    record->ClearPreviouslyEquippedTeamUps();
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->gameBoardPlayerTeamUp0 = nullptr;
        state->gameBoardPlayerTeamUp1 = nullptr;
        state->gameBoardPlayerTeamUp2 = nullptr;
    }
    // The check above used the shown scale, but the token stores the inner one, so the conversion
    // comes after the check.
    const int level = CharacterProgressData::TryConvertScaledAbilityLevelToNonScaledAbilityLevel(abilityLevel);
    // The display level is translated through the character's own curve, so the same display level
    // can mean different effective levels for two characters.
    const int effective = DisplayLevelManager::GetEffectiveLevelForDisplayLevel(
        charDisplayLevel, definition->GetDisplayLevelCurveIdentifier(), character);
    // The last argument tells whether the level goes beyond the character's maximum: with a
    // maximum of 270, a level of 280 gives true and 270 itself gives false.
    record->AddTeamUp(std::make_shared<TeamUpToken>(character, abilitySlot, effective, level, "", "",
                                                    effective > definition->GetMaxEffectiveLevel()));
}

void GameCommands::AddEnemyTeamUp(std::string character, int abilitySlot, int charDisplayLevel, int abilityLevel) {
    GameModeGameBoard* battle = OpenBattle();
    // The definition is used just as a yes or no. Levels below 1 are refused, and the battle
    // receives the display level and the ability level as entered, without the conversions made
    // for the player's token.
    if (battle && CheckedTeamUp(character, abilitySlot, abilityLevel, 1)) {
        battle->DebugAddEnemyTeamUp(character, abilitySlot, charDisplayLevel, abilityLevel);
    }
}

// Acts on the open battle alone; the player's own team-ups are not touched.
void GameCommands::ClearEnemyTeamUps() {
    if (GameModeGameBoard* battle = OpenBattle()) {
        battle->DebugClearEnemyTeamUps();
    }
}

}  // namespace tsr

#endif
