/*
 * Builds versus battles for testing and hands them to PVPMissionManager in the form of received
 * battles. A battle starts from a named test configuration, from typed values or from random
 * draws. Typed and random battles meet in InjectPVPBattleInternal, which turns character ids and
 * levels into ServerCharacterData, while named configurations supply that data themselves. Both
 * routes end in InjectPVPBattleInternalWithServerStyleData, which needs a valid PVP leaderboard
 * for the player's current chapter. Input that fails a check ends the command without a message.
 */
#if TSR_DEVELOPER

#include "app/commands/debug_command.h"
#include "app/settings/character_testing_manager.h"
#include "devtools/commands/game_commands.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "heroes/character_manager.h"
#include "missions/events_manager.h"
#include "missions/pvp_mission_manager.h"
#include "net/replies/versus_records.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"

namespace tsr {

TSR_COMMAND(GameCommands, TestBattleConfig, {DebugCategory::Testing, "Test Battle Config"},
            Param("testBattleConfigName").Choices<&GameCommands::GetTestBattles>());
TSR_COMMAND(GameCommands, TestBattleCharacter, {DebugCategory::Testing, "Test Battle Character"},
            Param("character").Choices<&GameCommands::GetCharacterList>());
TSR_COMMAND(GameCommands, TestBattleNPC, {DebugCategory::Testing, "Test Battle NPC"},
            Param("npc").Choices<&GameCommands::GetNonPlayableCharactersList>());
TSR_COMMAND(GameCommands, InjectPVPBattle, {DebugCategory::Testing, "Inject PVP Battle"}, Param("name"), Param("char1"),
            Param("char2"), Param("char3"), Param("xpLevel"), Param("effLevel"), Param("abilLvl1"), Param("abilLvl2"),
            Param("abilLvl3"), Param("champ"), Param("retaliation"));
TSR_COMMAND(GameCommands, InjectRandomPVPBattle, {DebugCategory::Testing, "Inject Random PVP Battle"});
TSR_COMMAND(GameCommands, InjectRandomPVPBattleWithSupports,
            {DebugCategory::Testing, "Inject Random PVP Battle With Supports"});

namespace {

constexpr std::string_view kNameLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Both ends included.
int Between(engine::Random& random, int low, int high) {
    // Range leaves out its upper bound, hence the added one: Between(random, 1, 10) calls Range(1,
    // 11) and can return 10.
    return random.Range(low, high + 1);
}

}  // namespace

OrderedSet<std::string> GameCommands::GetTestBattles() const {
    return CharacterTestingManager::testBattleNames();
}

void GameCommands::TestBattleConfig(std::string testBattleConfigName) {
    TestBattle(testBattleConfigName);
}

void GameCommands::TestBattleCharacter(std::string character) {
    TestBattle(character);
}

void GameCommands::TestBattleNPC(std::string npc) {
    TestBattle(npc);
}

// Shared by the three test battle commands, whose parameters differ only in the list of choices
// offered. The name must pass the validity check and also yield a configuration, so an unknown
// name changes nothing.
void GameCommands::TestBattle(const std::string& name) {
    if (!CharacterTestingManager::IsValidTestBattleName(name)) {
        return;
    }
    const std::optional<CharacterTestingManager::TestBattleConfigData> config =
        CharacterTestingManager::GetTestBattleConfig(name);
    if (!config) {
        return;
    }
    InjectPVPBattleInternalWithServerStyleData(config->testName, config->ConstructServerDataCharacters(), false);
    // These fields are matched by the configuration's testName, the same string just used as the
    // opponent's name, rather than by the name typed into the command. The two must stay equal for
    // the mission to be found by name.
    if (GameStateData* state = GameStateData::GetInstance()) {
        state->testBattle_ShowPIPForPVPMissionWithName = config->testName;
        state->metagameMapForceRefresh = true;
    }
}

void GameCommands::InjectPVPBattle(std::string name, std::string char1, std::string char2, std::string char3,
                                   int xpLevel, int effLevel, int abilLvl1, int abilLvl2, int abilLvl3, bool champ,
                                   bool retaliation) {
    const std::vector<HString> characters = {HString::Create(char1), HString::Create(char2), HString::Create(char3)};
    // The support lists need one entry for each of the three characters, because
    // InjectPVPBattleInternal reads them by character index. Blank groups with rank and level 0
    // stand for no support.
    InjectPVPBattleInternal(name, characters, xpLevel, effLevel, abilLvl1, abilLvl2, abilLvl3, champ, retaliation,
                            {"", "", ""}, {0, 0, 0}, {0, 0, 0});
}

void GameCommands::InjectRandomPVPBattle() {
    InjectRandomPVPBattleInternal(false);
}

void GameCommands::InjectRandomPVPBattleWithSupports() {
    InjectRandomPVPBattleInternal(true);
}

void GameCommands::InjectPVPBattleInternal(const std::string& name, const std::vector<HString>& characterIds,
                                           int xpLevel, int effLevel, int abilLvl1, int abilLvl2, int abilLvl3,
                                           bool champ, bool retaliation, const std::vector<std::string>& supportRGs,
                                           const std::vector<int>& supportRanks,
                                           const std::vector<int>& supportLevels) {
    std::vector<ServerCharacterData> characters;
    for (size_t i = 0; i < characterIds.size(); ++i) {
        // One invalid id abandons the whole battle: the characters collected so far are local and
        // are dropped, so no battle with a partial team is passed on.
        if (!CharacterManager::IsCharacterIdentifierValid(characterIds[i])) {
            return;
        }
        ServerCharacterData& character = characters.emplace_back();
        character.charID = characterIds[i].ToString();
        character.charLevel = xpLevel;
        character.charEffectiveLevel = effLevel;
        character.abilityLevels = {abilLvl1, abilLvl2, abilLvl3};
        character.champion = champ;
        // The three support lists run parallel to characterIds. With at(), a list shorter than the
        // ids throws std::out_of_range instead of reading past its end. Experience, effective and
        // ability levels, by contrast, are the same for the whole team.
        character.supportRG = supportRGs.at(i);
        character.supportLevel = supportLevels.at(i);
        character.supportRank = supportRanks.at(i);
    }
    InjectPVPBattleInternalWithServerStyleData(name, std::move(characters), retaliation);
}

void GameCommands::InjectPVPBattleInternalWithServerStyleData(const std::string& name,
                                                              std::vector<ServerCharacterData> characters,
                                                              bool retaliation) {
    EventsManager* events = EventsManager::GetInstance();
    PVPMissionManager* versus = PVPMissionManager::GetInstance();
    const PlayerData* player = CurrentPlayerOrNull();
    if (!events || !versus || !player) {
        return;
    }
    PVPReceiveInfo battle;
    battle.opponentName = name;
    // The battle has to belong to a leaderboard, and it is taken from the chapter the player is in
    // now. If that chapter has none, the id is empty and the command stops below before looking up
    // the leaderboard.
    battle.leaderboardGuid = events->GetALeaderboardGuidForChapter(player->GetChapterName());
    battle.opponentRating = 1;
    battle.retaliation = retaliation;
    battle.enemyCharData = std::move(characters);
    battle.opponentAllianceRole = AllianceRole::Member;
    if (battle.leaderboardGuid.empty()) {
        return;
    }
    const std::shared_ptr<Leaderboard> leaderboard = events->GetLeaderboardInfo(battle.leaderboardGuid, false);
    if (!leaderboard || !leaderboard->IsValid() || !leaderboard->isPvp) {
        return;
    }
    // OnReceivePVPBattles takes a list, so the single battle is wrapped in one. The battle is
    // moved from here and must not be read afterwards; the leaderboard checks that use its id are
    // already done.
    std::vector<PVPReceiveInfo> battles;
    battles.push_back(std::move(battle));
    versus->OnReceivePVPBattles(battles);
}

void GameCommands::InjectRandomPVPBattleInternal(bool useSupports) {
    // Seeding from the clock's ticks gives different draws from one run to the next. All later
    // choices use this one generator, so adding or moving a draw changes the values that follow
    // it.
    engine::Random random(static_cast<uint64_t>(engine::Clock::UtcNow().Ticks()));

    std::string name;
    for (int i = 0; i < 20; ++i) {
        // Range(0, 52) yields 0 to 51, which covers the 52 letters exactly. Twenty draws make the
        // opponent's name.
        name += kNameLetters[static_cast<size_t>(random.Range(0, static_cast<int>(kNameLetters.size())))];
    }
    std::vector<std::string> supportGroups(3);
    std::vector<int> supportRanks(3, 0);
    std::vector<int> supportLevels(3, 0);

    // Three distinct definitions; with fewer there is no battle to make.
    const std::vector<HString>& playable = CharacterManager::GetOrderedPlayableCharacters();
    std::vector<HString> chosen;
    std::vector<const CharacterBaseData*> definitions;
    for (const HString& id : playable) {
        const CharacterBaseData* definition = CharacterManager::TryGetData(id);
        if (definition && std::ranges::find(definitions, definition) == definitions.end()) {
            definitions.push_back(definition);
        }
    }
    // This count is what lets the loop below end. It rejects characters without a definition and
    // definitions already chosen, so with only two distinct ones it would draw forever.
    if (definitions.size() < 3) {
        return;
    }
    // The list is reused, now holding the definitions already picked. Comparing definitions
    // instead of ids keeps two ids that share one definition from both joining the team.
    definitions.clear();
    while (chosen.size() < 3) {
        const HString id = playable[static_cast<size_t>(random.Range(0, static_cast<int>(playable.size())))];
        const CharacterBaseData* definition = CharacterManager::TryGetData(id);
        if (!definition || std::ranges::find(definitions, definition) != definitions.end()) {
            continue;
        }
        definitions.push_back(definition);
        chosen.push_back(id);
    }

    if (useSupports) {
        const std::vector<HString>& groups = CharacterManager::GetSupportRecruitmentGroups();
        // The check for an empty list protects both the random start and the modulo below, which
        // would otherwise divide by zero.
        for (size_t c = 0; c < chosen.size() && !groups.empty(); ++c) {
            const size_t start = static_cast<size_t>(random.Range(0, static_cast<int>(groups.size())));
            for (size_t step = 0; step < groups.size(); ++step) {
                // Walks the groups once from a random start and wraps around: with 5 groups and a
                // start of 3 the order is 3, 4, 0, 1, 2. The first group that has a support, suits
                // the character and is not already used in this battle wins. If none fits, the
                // character keeps its blank support entry.
                const HString group = groups[(start + step) % groups.size()];
                HString supportId;
                if (!CharacterManager::GetMinRankSupportIdForRecruitmentGroup(group, supportId) ||
                    !CharacterManager::CanEquipSupportToCharacter(supportId, chosen[c]) ||
                    std::ranges::find(supportGroups, group.ToString()) != supportGroups.end()) {
                    continue;
                }
                int maxRank = 0;
                CharacterManager::GetSupportMaxRank(group.ToString(), maxRank);
                supportGroups[c] = group.ToString();
                supportRanks[c] = Between(random, 1, maxRank);
                // The rank is drawn first because the highest level allowed depends on it.
                supportLevels[c] = Between(random, 1, CharacterManager::GetSupportMaxLevelForRank(supportRanks[c]));
                break;
            }
        }
    }

    const int xpLevel = Between(random, 1, 10);
    const int effLevel = Between(random, 1, 10);
    const int abilLvl1 = Between(random, 0, 5);
    const int abilLvl2 = Between(random, 0, 5);
    const int abilLvl3 = Between(random, 0, 5);
    // Range(0, 2) gives 0 or 1, so the champion flag and the retaliation flag are each an
    // independent coin toss.
    const bool champ = random.Range(0, 2) == 1;
    const bool retaliation = random.Range(0, 2) == 1;
    InjectPVPBattleInternal(name, chosen, xpLevel, effLevel, abilLvl1, abilLvl2, abilLvl3, champ, retaliation,
                            supportGroups, supportRanks, supportLevels);
}

}  // namespace tsr

#endif
