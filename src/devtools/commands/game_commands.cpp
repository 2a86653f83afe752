/*
 * Registers the component's type, its enums and a first set of console commands, then builds the
 * lists of texts that a command parameter can offer as choices. The commands registered here take
 * their arguments into empty bodies in the header, so running one changes nothing. The choice
 * getters gather their data anew on each call, some from the player record and others from the
 * game's managers, and hand back copies, so a caller can change a list without touching game data.
 * Those that need the record give an empty list while there is none. OnCreate publishes the
 * instance and fills the event list.
 */
#if TSR_DEVELOPER

#include "devtools/commands/game_commands.h"

#include "app/commands/debug_command.h"
#include "comics/comic_holders.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/boosts/game_boost_manager.h"
#include "content/records/color_type.h"
#include "content/records/team_type.h"
#include "core/values/ternary.h"
#include "devtools/commands/command_helpers.h"
#include "engine/reflect/describe.h"
#include "heroes/catalogue/character_manager_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/status_type.h"
#include "store/store_bundle_manager.h"

namespace tsr {

using commands::Record;

// Only the per-instance fields are listed. ChapterForceID and comicTokenNames are static, so they
// belong to no single component.
TSR_TYPE(GameCommands, Component) {
    TSR_FIELD(resetCalled);
    TSR_FIELD(lastNonZeroTimeScale);
    TSR_FIELD(attributionEvents);
}

// The values run without a gap from -5 (k0) to 2 (k4), with k1 at 0, so adding or subtracting one
// gives the neighbouring entry as long as the result stays within MIN and MAX.
TSR_ENUM(GameCommands::TimeScaleEnum, k0, k005, k025, k05, k09, k1, k2, k4);
// The enum gives no explicit values, so Rare is 0, Legendary 1 and Epic 2; reordering the
// declaration changes these numbers.
TSR_ENUM(GameCommands::PackJackpotAvailableRarities, Rare, Legendary, Epic);

// The Param names follow the order of the method's parameters. SetTeamAp, for example, takes
// (TeamType, ColorType, int) and lists team, color, amount, so a change to a signature in the
// header needs the same change here.
TSR_COMMAND(GameCommands, AutoHotLoad, {DebugCategory::Localization, "Auto Hot Load"});
TSR_COMMAND(GameCommands, LogGraphicsMemorySize, {DebugCategory::Performance, "Log Graphics Memory Size"});
TSR_COMMAND(GameCommands, WinBattle, {DebugCategory::Battle, "Win battle"});
TSR_COMMAND(GameCommands, LoseBattle, {DebugCategory::Battle, "Lose Battle"});
TSR_COMMAND(GameCommands, EnemyPermanentHeal, {DebugCategory::Battle, "Enemy permanent heal"}, Param("uAmount"));
TSR_COMMAND(GameCommands, EnemyTakePermanentDamage, {DebugCategory::Battle, "Enemy take permanent damage"},
            Param("uDamage"));
TSR_COMMAND(GameCommands, PlayerPermanentHeal, {DebugCategory::Battle, "Player permanent heal"}, Param("uDamage"));
TSR_COMMAND(GameCommands, PlayerTakePermanentDamage, {DebugCategory::Battle, "Player take permanent damage"},
            Param("uDamage"));
TSR_COMMAND(GameCommands, GrantMaxAPToTeam, {DebugCategory::Battle, "Grant Max AP To Team"}, Param("team"));
// The amount comes first and the team last, the reverse of SetTeamAp below.
TSR_COMMAND(GameCommands, SetTeamAPAllColors, {DebugCategory::Battle, "Set Team AP All Colors"}, Param("amount"),
            Param("team"));
TSR_COMMAND(GameCommands, SetTeamAp, {DebugCategory::Battle, "Set Team AP"}, Param("team"), Param("color"),
            Param("amount"));
TSR_COMMAND(GameCommands, SetCharacterStatus, {DebugCategory::Battle, "Set character status"}, Param("team"),
            Param("characterIndex"), Param("statusType"), Param("turns"));
// useTempHealth is a Ternary, not a bool, in both heal commands, while modifyMaxHealth in the two
// damage commands is a plain bool.
TSR_COMMAND(GameCommands, EnemyHeal, {DebugCategory::Battle, "Enemy heal"}, Param("amount"), Param("useTempHealth"));
TSR_COMMAND(GameCommands, PlayerHeal, {DebugCategory::Battle, "Player heal"}, Param("amount"), Param("useTempHealth"));
TSR_COMMAND(GameCommands, PlayerTakeDamage, {DebugCategory::Battle, "Player take damage"}, Param("amount"),
            Param("modifyMaxHealth"));
TSR_COMMAND(GameCommands, EnemyTakeDamage, {DebugCategory::Battle, "Enemy take damage"}, Param("amount"),
            Param("modifyMaxHealth"));
TSR_COMMAND(GameCommands, DemigodMode, {DebugCategory::Battle, "Demigod Mode (Last Surviving)"});
TSR_COMMAND(GameCommands, EnemyDemigodMode, {DebugCategory::Battle, "Enemy Demigod Mode (Last Surviving)"});
TSR_COMMAND(GameCommands, DemigodModeAllCharacters, {DebugCategory::Battle, "Demigod Mode (All Characters)"});
TSR_COMMAND(GameCommands, EnemyDemigodModeAllCharacters,
            {DebugCategory::Battle, "Enemy Demigod Mode (All Characters)"});
TSR_COMMAND(GameCommands, ShuffleBoard, {DebugCategory::Battle, "Shuffle board"});
TSR_COMMAND(GameCommands, SetRandomRollForAbilityActivationToFixedValue,
            {DebugCategory::Battle, "Set Random Roll For Ability Activation To Fixed Value"}, Param("value"));
TSR_COMMAND(GameCommands, ResetRandomRollForAbilityActivation,
            {DebugCategory::Battle, "Reset Random Roll For Ability Activation"});
TSR_COMMAND(GameCommands, SetChanceToDropForSpecialTileDrops,
            {DebugCategory::Battle, "Set Chance To Drop For Special Tile Drop"}, Param("value"));
TSR_COMMAND(GameCommands, ResetChanceToDropForSpecialTileDrops,
            {DebugCategory::Battle, "Reset Chance To Drop For Special Tile Drops"});
TSR_COMMAND(GameCommands, PrintUIInteractions, {DebugCategory::Battle, "Print UI Interactions"});
// Both arguments are plain ints here, unlike the battle commands above that take a TeamType.
TSR_COMMAND(GameCommands, LogCharacterVariables, {DebugCategory::Battle, "Log Character Variables"}, Param("team"),
            Param("character"));
TSR_COMMAND(GameCommands, LogGlobalVariables, {DebugCategory::Battle, "Log Global Variables"});
TSR_COMMAND(GameCommands, ResetBattle, {DebugCategory::Battle, "Reset Battle"});
TSR_COMMAND(GameCommands, AddRandomDamagedAVADefendersLocal,
            {DebugCategory::AVA, "Add Damaged Defenders To Current Node"});
TSR_COMMAND(GameCommands, AddRandomAVADefendersOnServer,
            {DebugCategory::AVA, "Add Random Defenders To Current Node On Server"});
TSR_COMMAND(GameCommands, OutputMissingAssets, {DebugCategory::Network, "Output Missing Assets"});

namespace {

// Keeps order and duplicates: the text at index i belongs to the id at index i, and an empty input
// gives an empty list.
std::vector<std::string> Texts(const std::vector<HString>& ids) {
    std::vector<std::string> texts;
    texts.reserve(ids.size());
    for (const HString id : ids) {
        texts.emplace_back(id.ToString());
    }
    return texts;
}

// Works for any table whose Keys() can be looped over and whose keys have ToString(). The order is
// whatever Keys() yields; nothing is sorted here.
template <class Table>
std::vector<std::string> KeyTexts(const Table& table) {
    std::vector<std::string> texts;
    for (const auto& key : table.Keys()) {
        texts.emplace_back(key.ToString());
    }
    return texts;
}

}  // namespace

void GameCommands::OnCreate() {
    // Set here directly, with no call to a base OnCreate, so this line must stay for the method to
    // publish the instance.
    _inst = this;
    // Assigns the whole list instead of appending, so earlier contents are dropped and a second
    // run leaves no duplicates.
    attributionEvents = {"attr_session_start",
                         "campaign_battle_19",
                         "campaign_battle_4",
                         "consume_cover",
                         "FTUE_Campaign_2",
                         "FTUE_Campaign_4",
                         "hero_points_0",
                         "hero_points_1",
                         "hero_points_2",
                         "hero_points_3",
                         "orix_level",
                         "join_alliance",
                         "mission_0_battle_end",
                         "mission_1_battle_end",
                         "mission_9_battle_end",
                         "play_pve_event",
                         "play_pvp_event",
                         "player_level_10",
                         "player_level_15",
                         "player_level_5",
                         "player_level_7",
                         "purchase_early_conversion_01_bundle",
                         "purchase_early_conversion_02_bundle",
                         "purchase_healthpack",
                         "purchase_vip",
                         "recruit_character",
                         "roster_slot_10",
                         "roster_slot_13",
                         "roster_slot_20",
                         "roster_slot_5",
                         "roster_slot_6",
                         "roster_slot_reward",
                         "use_shards"};
}

std::vector<std::string> GameCommands::GetStorePools() const {
    const PlayerData* record = Record();
    return record ? record->GetStorePools() : std::vector<std::string>();
}

std::vector<std::string> GameCommands::GetStoreBundles() const {
    // The manager can be absent, so the pointer is tested before its table is read.
    const StoreBundleManager* bundles = StoreBundleManager::Inst().Get();
    return bundles ? KeyTexts(bundles->GetStoreBundleTable()) : std::vector<std::string>();
}

std::vector<std::string> GameCommands::GetOwnedCharacters() const {
    std::vector<std::string> characters;
    if (const PlayerData* record = Record()) {
        for (const int64_t instanceId : record->GetAllComics()) {
            // An instance id without progress data is skipped, so this list can be shorter than
            // GetAllComics: five ids with one lacking progress give four entries. Positions in the
            // two lists therefore need not match.
            if (const std::shared_ptr<CharacterProgressData> progress = record->GetCharacterProgressData(instanceId)) {
                // Nothing filters repeats, so two instances with the same identifier give two
                // equal entries.
                characters.push_back(progress->GetIdentifier());
            }
        }
    }
    return characters;
}

std::vector<std::string> GameCommands::GetPlayerVaults() const {
    std::vector<std::string> vaults;
    if (const PlayerData* record = Record()) {
        // The keys are already std::string, which has no ToString(), so KeyTexts cannot be used
        // here.
        for (const std::string& id : record->GetVaultInstances().Keys()) {
            vaults.push_back(id);
        }
    }
    return vaults;
}

// Takes every key of the costume table without consulting the player record, so ownership plays no
// part.
std::vector<std::string> GameCommands::GetCostumes() const {
    return KeyTexts(CharacterManager::Data().costumes);
}

std::vector<std::string> GameCommands::GetNonPlayableCharactersList() const {
    return Texts(CharacterManager::Data().nonPlayableCharacters);
}

std::vector<std::string> GameCommands::GetCharacterList() const {
    return Texts(CharacterManager::Data().baseCharacterIdentifiers);
}

std::vector<std::string> GameCommands::GetComics() const {
    return KeyTexts(ComicManager::Data().baseData);
}

std::vector<std::string> GameCommands::GetSupportRecruitmentGroups() const {
    return Texts(CharacterManager::GetSupportRecruitmentGroups());
}

std::vector<std::string> GameCommands::GetComicsPackToken() const {
    return KeyTexts(ComicPackManager::Data().comicPacks);
}

// Returns a copy of the optional itself, which keeps an absent list distinct from one that is
// present but empty.
std::optional<std::vector<std::string>> GameCommands::GetComicTokenNames() const {
    return comicTokenNames;
}

// Gives the raw instance ids, the same ones GetOwnedCharacters turns into identifiers.
std::vector<int64_t> GameCommands::GetAllComics() const {
    const PlayerData* record = Record();
    return record ? record->GetAllComics() : std::vector<int64_t>();
}

std::vector<std::string> GameCommands::GetBoosts() const {
    return KeyTexts(GameBoostManager::GetBoostTable());
}

// The manager decides the order, and Texts preserves it.
std::vector<std::string> GameCommands::GetPlayableCharacters() const {
    return Texts(CharacterManager::GetOrderedPlayableCharacters());
}

std::vector<std::string> GameCommands::GetSupports() const {
    return Texts(CharacterManager::Data().supports);
}

std::vector<std::string> GameCommands::GetPersonalHeroes() const {
    std::vector<std::string> heroes;
    if (const PlayerData* record = Record()) {
        // The entries are plain strings, not HString ids, so they are copied one by one instead of
        // going through Texts.
        for (const std::string& hero : record->GetPersonalHeroes()) {
            heroes.push_back(hero);
        }
    }
    return heroes;
}

}  // namespace tsr

#endif
