/*
 * Collects the broken references of a loaded game as lines of text: an audit walks the characters,
 * chapters, missions and comic sets that the managers hold and adds a line for each name that
 * leads nowhere. The shipped data must give an empty list, and data with one thing changed must
 * give exactly the expected lines. The managers are global, so a game has to be loaded before they
 * are asked, and their answers are about that game. The other tests use the same managers to check
 * what the story gives a player.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/settings/global_cache_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_holders.h"
#include "comics/comic_manager.h"
#include "comics/comic_pack_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/game_settings/game_settings_values.h"
#include "content/localization/localization_manager.h"
#include "content/progression/player_xp_config.h"
#include "content/progression/player_xp_types.h"
#include "content/records/comic_pack_records.h"
#include "content/records/kelm_feature.h"
#include "content/records/team_up_token.h"
#include "engine/content/content.h"
#include "engine/files/folders.h"
#include "engine/reflect/enum.h"
#include "heroes/abilities/ability_base_data.h"
#include "heroes/abilities/ability_types.h"
#include "heroes/catalogue/character_manager_data.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "missions/chapter.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/team_select_item_context.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "support/auto_battle.h"
#include "support/engine/expect_log.h"
#include "support/engine/fresh_process.h"
#include "support/test_game.h"
#include "triggers/feature_unlock_manager.h"
#include "triggers/tutorial_settings.h"

// Loads everything that ships, through the game's own loaders, and looks for what would show as a blank, a missing
// picture or a battle that cannot start: a reference to nothing, a text token with no text, a picture with no file. Two
// definitions with one identifier are refused by the loaders themselves, which log it.
namespace tsr {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Reads the global managers alone and holds nothing but its findings, so one audit serves one
// loaded game. The small checks (Token, Character, MissionRef, ComicSet) add a line and go on, so
// a single run reports everything that is broken and not just the first thing.
class Audit {
public:
    // Each line is the owner, a colon and what is wrong, as in "Pim: no text for
    // Ability_Fizzbomb_Desc". Tests compare the whole list, so a change to the wording or to the
    // order of the walk changes what they must expect.
    std::vector<std::string> findings;

    // The order of these calls is the order of the findings. A comic missing from a mission's set
    // is told under the mission first and under the store after it, since Missions runs before
    // Packs.
    void Run() {
        Characters();
        Chapters();
        Missions();
        Packs();
    }

private:
    // An empty token passes, as a text left out on purpose: a character may have no subtitle. Only
    // a token that is written but has no text is a finding.
    void Token(HString token, std::string_view owner) {
        if (!token.IsEmpty() && !LocalizationManager::IsValidToken(token)) {
            findings.push_back(fmt::format("{}: no text for {}", owner, token.ToString()));
        }
    }

    // An empty identifier gets no pass here, unlike in Token and MissionRef. A caller whose
    // reference is optional has to test it first, as Characters does with the ascension base.
    void Character(std::string_view id, std::string_view owner) {
        if (!CharacterManager::IsCharacterIdentifierValid(id)) {
            findings.push_back(fmt::format("{}: no character {}", owner, id));
        }
    }

    // Empty means that no mission is named, which a horde's wave may do with its container
    // mission, so callers can hand over optional references as they are.
    void MissionRef(HString id, std::string_view owner) {
        if (!id.IsEmpty() && !Deref(MissionManager::GetInstance()).IsMissionIdentifierValid(id.ToString())) {
            findings.push_back(fmt::format("{}: no mission {}", owner, id.ToString()));
        }
    }

    // Checks two steps at once: that the set exists, and that the comics it names do. The owner is
    // whoever refers to the set, so a set used in several places is reported once for each of
    // them.
    void ComicSet(HString id, std::string_view owner) {
        const std::vector<ComicSetEntry>* set = ComicPackManager::GetComicSet(id.ToString());
        if (!set) {
            findings.push_back(fmt::format("{}: no comic set {}", owner, id.ToString()));
            return;
        }
        // Entries that do not count as valid are passed over, so they never give a finding,
        // whatever comic they name.
        for (const ComicSetEntry& entry : *set) {
            if (entry.IsValid() && !ComicManager::GetComicBaseData(entry.comicID.ToString(), true)) {
                findings.push_back(
                    fmt::format("{}: set {} names no comic {}", owner, id.ToString(), entry.comicID.ToString()));
            }
        }
    }

    void Characters() {
        // Every definition that was read: heroes, their ascended forms, foes, hazards and supports.
        for (const auto& [key, definition] : CharacterManager::Data().characterData) {
            const std::string id = key.ToString();
            const CharacterBaseData& character = Deref(definition);
            Token(character.characterName, id);
            Token(character.subtitle, id);
            // Each ability's name and description are reported under the character's identifier,
            // so two characters that share an ability with a missing text give a line each.
            for (int index = 0; index < character.GetNumAbilityEntries(); ++index) {
                const AbilityBaseData& ability = character.GetAbilityBaseData(index);
                Token(ability.abilityName, id);
                Token(ability.description, id);
            }
            // A portrait is required, so an empty path is a finding as well as a path that the
            // content does not hold. For an empty one the line ends after "at".
            const FilePath portrait = character.GetGameBoardPortraitFilePath({}, false);
            if (portrait.IsEmpty() || !Content::Contains(portrait.path.ToString())) {
                findings.push_back(fmt::format("{}: no portrait at {}", id, portrait.path.ToString()));
            }
            // Only an ascended form names a base. The empty name of all others must not reach
            // Character, which would look it up.
            if (!character.ascensionBaseID.IsEmpty()) {
                Character(character.ascensionBaseID.ToString(), id);
            }
        }
    }

    // A chapter's cover and its map name pictures that exist: a cover without one shows another chapter's art.
    void Chapters() {
        const MissionManager& manager = Deref(MissionManager::GetInstance());
        for (const std::string& id : manager.GetChapterIDs()) {
            const Chapter& chapter = Deref(manager.GetChapter(id));
            // Both pictures are optional: an empty path passes, and only a path that yields no
            // picture is reported. The word paired with each one goes into the finding, as in "C2:
            // no cover picture at art/menus/cover_C22".
            for (const auto& [what, picture] : {std::pair{"cover", &chapter.buttonImage}, {"map", &chapter.mapImage}}) {
                if (!picture->IsEmpty() && !picture->Get().IsSet()) {
                    findings.push_back(fmt::format("{}: no {} picture at {}", id, what, picture->path.ToString()));
                }
            }
        }
    }

    // Each pack draws from sets that exist, and each set names comics that exist.
    void Packs() {
        const ComicStoreData& store = ComicPackManager::Data();
        for (const auto& [id, pack] : store.comicPacks) {
            // A pack with no definition counts as one without sets. Both arms of the choice give a
            // vector by value, so the loop walks a copy that lives until it ends.
            for (const HString set : pack ? pack->comicSets : std::vector<HString>()) {
                ComicSet(set, "pack " + std::string(id.ToString()));
            }
        }
        // Walks every set in the store as well, so that a set which no pack or mission names is
        // still checked for comics that do not exist.
        for (const auto& [id, set] : store.comicSets) {
            ComicSet(id, "the store");
        }
    }

    void Missions() {
        const MissionManager& manager = Deref(MissionManager::GetInstance());
        std::vector<Mission*> missions;
        // The condition accepts every mission, so the audit also covers those that a player could
        // not see or start yet.
        manager.GetMissionsMatchingCriteria(missions, [](const Mission&) { return true; });
        // With no missions the loop below would find nothing wrong and the audit would look like a
        // success.
        EXPECT_FALSE(missions.empty());
        for (const Mission* mission : missions) {
            const std::string id = mission->GetIdentifier();
            Token(mission->name, id);
            Token(mission->desc, id);
            // A mission may stand outside any chapter, but a chapter that it names has to exist.
            if (!mission->chapter.IsEmpty() && !manager.GetChapter(mission->chapter.ToString())) {
                findings.push_back(fmt::format("{}: no chapter {}", id, mission->chapter.ToString()));
            }
            // Foes and loaned team mates are looked up without a test for empty names, so a blank
            // entry in either list is handed to the lookup like any other name.
            for (const HString enemy : mission->enemies) {
                Character(enemy.ToString(), id);
            }
            for (const HString mate : mission->loanedTeamMates) {
                Character(mate.ToString(), id);
            }
            // The three lists decide when a mission is seen or shut out. They hold the same kind
            // of reference, so one loop over pointers checks them without copying them.
            for (const auto* list : {&mission->visibilityPrereqMissions, &mission->visibilityPrereqMissionsOneOf,
                                     &mission->excludedByMissions}) {
                for (const HString other : *list) {
                    MissionRef(other, id);
                }
            }
            // A horde has no foe of its own: without a picture of one its pin shows a blank face.
            if (mission->IsHorde() && !mission->pinIconOverride.Get().IsSet()) {
                findings.push_back(fmt::format("{}: a horde's pin shows no foe", id));
            }
            // A wave may leave out its container mission, which MissionRef lets pass, and its
            // reward, which is tested for here before the comic is looked up.
            for (const HordeWaveInfo& wave : mission->hordeWaves) {
                MissionRef(wave.containerMissionID, id);
                if (!wave.reward.IsEmpty() && !ComicManager::GetComicBaseData(wave.reward.ToString(), true)) {
                    findings.push_back(fmt::format("{}: a wave gives no comic {}", id, wave.reward.ToString()));
                }
            }
            // A table named "Default" is not looked up. Any other name has to be a set in the
            // store, with comics that exist.
            if (mission->comicAwardTableIdentifer != HString("Default")) {
                ComicSet(mission->comicAwardTableIdentifer, id);
            }
        }
    }
};

// Loads a game with the given files laid over the shipped ones and audits it. The findings are
// returned as a copy, so they outlive the game, which ends with this function.
std::vector<std::string> AuditGame(const Files& files) {
    TestGame game({.files = files, .story = true});
    EXPECT_TRUE(game.RunUntilLoaded());
    Audit audit;
    audit.Run();
    return audit.findings;
}

// A shipped file with one text in it changed.
std::pair<std::string, std::string> Changed(const std::string& file, std::string_view from, std::string_view to) {
    // A file that cannot be opened reads as empty text. The search below then finds nothing, and
    // the expectation fails with the file's name.
    std::ifstream in(Folders::ShippedData() / file);
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    // Only the first match is changed, so the text to look for has to be long enough to meet the
    // intended place first. That is why the cases below quote a whole key or list rather than a
    // bare name.
    const size_t at = content.find(from);
    EXPECT_NE(at, std::string::npos) << file << " no longer holds " << from;
    // The expectation above does not stop the function, and replacing at npos would throw. The
    // file is then returned unchanged.
    if (at != std::string::npos) {
        content.replace(at, from.size(), to);
    }
    return {file, content};
}

// The load is asserted and not just expected, since an audit of managers that are not filled would
// say nothing about the content.
TEST(AllContent, LoadsWithEveryReferenceTextAndPictureInPlace) {
    TestGame game({.story = true});
    ASSERT_TRUE(game.RunUntilLoaded());
    Audit audit;
    audit.Run();
    EXPECT_TRUE(audit.findings.empty()) << fmt::format("{}", fmt::join(audit.findings, "\n"));
    // Every kind of character that the game knows has one at least.
    EXPECT_TRUE(CharacterManager::IsSupport("WayfarersLantern") && CharacterManager::IsSupport("MasonsHammer"));
    // These named characters stand for their kinds. The audit looks at whatever was loaded, so it
    // would not notice a whole kind that is missing.
    EXPECT_TRUE(CharacterManager::IsHazard("LanternLocks"));
    EXPECT_TRUE(CharacterManager::IsAscended("Brannoch_2"));
    EXPECT_GE(CharacterManager::GetOrderedPlayableCharacters().size(), 12u);
}

// The story's horde hands out the first team-up, so that the battles after it can bring one.
TEST(AllContent, TheFirstWaveOfTheLastWatchGivesKessasTeamUp) {
    TestGame game({.story = true});
    ASSERT_TRUE(game.RunUntilLoaded());
    // Starts from an empty inventory, so that the one team-up counted below can only have come
    // from the horde.
    CurrentPlayer().ClearTeamUps();
    const AutoBattleOutcome outcome = PlayHintedSwaps(game, "C1_LastWatch");
    ASSERT_TRUE(outcome.ended);
    const std::vector<std::shared_ptr<TeamUpToken>>& teamUps = CurrentPlayer().GetTeamUpInventory();
    // Asserted because the first element is read right after.
    ASSERT_EQ(teamUps.size(), 1u);
    EXPECT_EQ(teamUps[0]->characterID, "Kessa");
    EXPECT_EQ(teamUps[0]->abilitySlot, 0);

    // The next battle takes it along, as the team selection gives it.
    Deref(GameStateData::GetInstance()).gameBoardMission = "C1_GreyThrone";
    TeamSelectItemContext& context = Deref(TeamSelectItemContext::GetInstance());
    context.RefreshTeamUps();
    context.FillEmptySlots();
    // Compares shared pointers, so the slot has to hold the very token that the horde gave and not
    // another one for the same hero.
    EXPECT_TRUE(std::ranges::find(context.GetEquippedTeamUps(), teamUps[0]) != context.GetEquippedTeamUps().end());
}

// A hero that the story gives must never be lost: a new player who recruits nothing else has a roster slot for every
// hero that the story's missions award, so that none waits in the rewards cache, where it would expire.
TEST(AllContent, ANewPlayersRosterHoldsEveryHeroThatTheStoryGives) {
    TestGame game({.story = true});
    ASSERT_TRUE(game.RunUntilLoaded());
    std::vector<Mission*> story;
    // A mission without a chapter is left out by the null test, which has to come before the
    // chapter's arc is read. Player-versus-player missions do not count as story.
    Deref(MissionManager::GetInstance()).GetMissionsMatchingCriteria(story, [](const Mission& mission) {
        const Chapter* chapter = mission.GetChapter();
        return chapter && chapter->GetArc() == 0 && !mission.IsPVP();
    });
    std::vector<std::string> heroes;
    for (const Mission* mission : story) {
        const std::vector<ComicSetEntry>* awards =
            ComicPackManager::GetComicSet(mission->GetComicAwardTableIdentifier());
        // A mission without a reward set gives an empty list here. A hero whom several sets award
        // is counted once, as the search below keeps the names unique, and comics that are not
        // characters take no part.
        for (const ComicSetEntry& entry : awards ? *awards : std::vector<ComicSetEntry>()) {
            const std::string comic(entry.comicID.ToString());
            if (ComicManager::IsCharComic(comic) && std::ranges::find(heroes, comic) == heroes.end()) {
                heroes.push_back(comic);
            }
        }
    }
    // Guards the check below: if the search found few heroes or none, they would fit into any
    // roster and the test would prove nothing.
    EXPECT_GE(heroes.size(), 11u) << "the two chapters' heroes are found";
    EXPECT_LE(static_cast<int>(heroes.size()), CurrentPlayer().GetCurrentNumberOfComicSlots())
        << fmt::format("{}", fmt::join(heroes, ", "));
}

// The level-up tells of a feature at the level that really opens it, and the first chapter's story alone, its wins and
// the heroes that they give, brings a new player there: each of its missions after the tutorial's gives the XP of a
// mission whose rewards are all won, since each reward, once won, stands as earned.
TEST(AllContent, EachFeatureThatALevelUpTellsOfOpensThenAndTheFirstChapterReachesIt) {
    TestGame game({.story = true});
    ASSERT_TRUE(game.RunUntilLoaded());
    // Pairs what the level-up announces with the feature whose own minimum level has to agree with
    // it.
    struct Told {
        PlayerXPUnlockType told;
        KelmFeature opens;
    };
    const Told features[] = {
        {PlayerXPUnlockType::PVE, KelmFeature::PVEEventsTab},
        {PlayerXPUnlockType::PVP, KelmFeature::PVPEventsParticipation},
        {PlayerXPUnlockType::Alliance, KelmFeature::Alliance},
        {PlayerXPUnlockType::PersonalHeroes, KelmFeature::FavoriteHeroes},
    };
    // Ends as the highest level at which a feature is told of. With features told at 3 and 8, the
    // first chapter has to bring the player to level 8.
    int highest = 0;
    for (int level = 1; level <= PlayerXPConfigManager::GetMaxLevel(); ++level) {
        for (const PlayerXPUnlockInfo& unlock : PlayerXPConfigManager::FindLevelUnlocksAtLevel(level)) {
            SCOPED_TRACE(engine::EnumName(unlock.unlockType));
            // Looks the row up by its announced type. An announcement that has no row gives the
            // end of the table, which must not be read, so the assertion stands before the next
            // line.
            const auto* feature = std::ranges::find(features, unlock.unlockType, &Told::told);
            ASSERT_NE(feature, std::end(features)) << "told, but no feature opens with it";
            EXPECT_EQ(FeatureUnlockManager::GetMinimumLevelToUnlock(feature->opens), std::optional(level));
            highest = std::max(highest, level);
        }
    }
    // If no level told of anything, this would stay 0 and the last check would hold for any amount
    // of XP.
    ASSERT_GT(highest, 1);

    std::vector<Mission*> story;
    // The tutorial's battle gives its heroes and supports as they are, outside this count.
    const std::string& tutorial = Deref(GlobalCacheManager::Data().FTUESettingsData).GetFirstMissionId();
    // Takes the first chapter's missions, without the tutorial's and without player-versus-player
    // ones.
    Deref(MissionManager::GetInstance()).GetMissionsMatchingCriteria(story, [&](const Mission& mission) {
        const Chapter* chapter = mission.GetChapter();
        return chapter && chapter->GetIdentifier() == "C1" && !mission.IsPVP() &&
               mission.identifier.ToString() != tutorial;
    });
    int64_t xp = 0;
    std::vector<std::string> heroes;
    // The missions are not const here, because their rewards are marked as won below, which
    // changes the loaded game's own missions.
    for (Mission* mission : story) {
        const std::string table(mission->GetComicAwardTableIdentifier());
        // A mission without a reward set has nothing to win and adds no XP.
        if (!ComicPackManager::GetComicSet(table)) {
            continue;
        }
        SCOPED_TRACE(mission->identifier.ToString());
        for (const ComicSetEntry& entry : ComicPackManager::GetValidComicSetEntries(table)) {
            // Marks each reward as won. This has to be done for the whole set before the mission's
            // progress is asked for, or some would still count as remaining.
            mission->AddRewardedComicEntryID(entry.id);
            const std::string comic(entry.comicID.ToString());
            // A hero brings recruiting XP the first time that a mission gives him. A later mission
            // that gives him again adds nothing for him, though its reward is still marked.
            if (ComicManager::IsCharComic(comic) && std::ranges::find(heroes, comic) == heroes.end()) {
                heroes.push_back(comic);
                const int rarity = Deref(ComicManager::GetComicBaseData(comic, true)).GetRarityValue();
                // The recurring award is looked up by rarity counted from zero: a hero of rarity 1
                // asks for entry 0, one of rarity 3 for entry 2.
                xp += PlayerXPConfigManager::GetXPRewardForRecurringEventAtLevel(PlayerXPEvent::RecruitCharacter,
                                                                                 rarity - 1);
            }
        }
        int total = 0;
        int remaining = 0;
        mission->GetRewardsProgress(total, remaining);
        EXPECT_EQ(remaining, 0) << "of " << total << " rewards, once all are won";
        // A mission with no rewards also has none remaining, so the total is tested too. Otherwise
        // it would earn the XP for winning them all.
        if (total > 0 && remaining == 0) {
            xp += PlayerXPConfigManager::GetXPRewardForRecurringEventAtLevel(PlayerXPEvent::AquireAllRewardsForMission,
                                                                             0);
        }
    }
    // The award for the first recruit ever comes once, so it is added outside the loop and on top
    // of the recurring ones.
    xp += PlayerXPConfigManager::GetXPRewardForFirstTimeEvent(PlayerXPEvent::RecruitCharacter);
    EXPECT_GE(PlayerXPConfigManager::GetLevelForTotalXP(xp), highest)
        << xp << " XP from " << heroes.size() << " heroes";
}

// No hero earned ruckus points, so Hammerfall's heavy blow, which spends them, could never be struck. Each hero with an
// ability that spends them earns them by winning, and a day's award and the most that can be held reach its cost.
TEST(AllContent, EachHeroWhoSpendsRuckusPointsEarnsThem) {
    TestGame game;
    ASSERT_TRUE(game.RunUntilLoaded());
    std::vector<std::string> spenders;
    for (const auto& [key, definition] : CharacterManager::Data().characterData) {
        const CharacterBaseData& character = Deref(definition);
        for (int index = 0; index < character.GetNumAbilityEntries(); ++index) {
            if (character.GetAbilityBaseData(index).GetToggleInputType() == ToggleInputType::Ruckus) {
                SCOPED_TRACE(key.ToString());
                EXPECT_TRUE(character.awardsRuckusPoints) << "spends ruckus points that nothing earns";
                spenders.push_back(key.ToString());
                // One such ability is enough. Stopping here lists each character once, even if
                // several of its abilities spend the points.
                break;
            }
        }
    }
    // Without this, a game in which no ability was found to spend the points would pass. Other
    // spenders may join the list, and its order does not matter.
    EXPECT_THAT(spenders, testing::IsSupersetOf({"Brannoch", "Brannoch_2"}));
    const GameSettingsData& settings = GameSettingsManager::settings();
    EXPECT_GT(settings.dailyRuckusPointRewardMin, 0);
    EXPECT_GE(settings.ruckusPointsMax, settings.ruckusMetaCost);
}

// Each case compares the complete list of findings, so it shows that the audit sees the fault and
// also that the fault causes no other line. The misspelt comic needs two lines, because both the
// mission and the store refer to its set.
TEST(AllContent, FindsEachKindOfFault) {
    const struct {
        const char* fault;
        Files files;
        std::vector<std::string> findings;
    } cases[] = {
        {"a mission's foe that does not exist",
         {Changed("missions/missions.json", R"("Enemies": ["ShardThief", "Gloomling"])",
                  R"("Enemies": ["ShardThief", "Gloamling"])")},
         {"E1_Tidefair_Ringtoss: no character Gloamling"}},
        {"an ability whose description has no text",
         {Changed("texts/en/heroes.json", R"("Ability_Fizzbomb_Desc")", R"("Ability_Fizzbom_Desc")")},
         {"Pim: no text for Ability_Fizzbomb_Desc"}},
        {"a reward set's comic that does not exist",
         {Changed("comics/store.json", R"("C1_FirstLight": [{"ComicID": "Ilyra")",
                  R"("C1_FirstLight": [{"ComicID": "Ilyro")")},
         {"C1_FirstLight: set C1_FirstLight names no comic Ilyro",
          "the store: set C1_FirstLight names no comic Ilyro"}},
        {"a horde's pin picture that does not exist",
         {Changed("missions/missions.json", R"("art/portraits/rubblehulk")", R"("art/portraits/rubblehulkk")")},
         {"C1_LastWatch: a horde's pin shows no foe"}},
        {"a chapter's cover with no picture",
         {Changed("missions/missions.json", R"("art/menus/cover_C2")", R"("art/menus/cover_C22")")},
         {"C2: no cover picture at art/menus/cover_C22"}},
        {"a portrait with no picture",
         {{"characters/definitions/heroes/Brannoch_2.json",
           R"({"ascensionBaseID": "Brannoch", "levelConfigIdentifier": "epic",
               "art": {"GameBoardPortraitFilePath": "art/portraits/brannoch_lost"}})"}},
         {"Brannoch_2: no portrait at art/portraits/brannoch_lost"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Each case loads its own data in a process of its own, so that what one case has put into
        // the global managers cannot reach the next.
        InFreshProcess([&] { EXPECT_EQ(AuditGame(c.files), c.findings); });
    }
}

// A definition goes by its file's name, so the text of one foe saved as Pim.json claims the
// identifier of the hero Pim.
TEST(AllContent, RefusesASecondCharacterWithTheSameIdentifier) {
    std::ifstream in(Folders::ShippedData() / "characters/definitions/foes/Gloomling.json");
    std::stringstream foe;
    foe << in.rdbuf();
    // Has to stand before the game, since the refusal is logged while the content loads.
    const ExpectError refused("another character has this identifier");
    TestGame game({.files = {{"characters/definitions/foes/Pim.json", foe.str()}}, .story = true});
    ASSERT_TRUE(game.RunUntilLoaded());
    const CharacterBaseData& pim = Deref(CharacterManager::TryGetData("Pim"));
    // Fizzbomb is the hero's first ability. Finding it here shows that the foe's definition has
    // not taken his place.
    EXPECT_EQ(pim.GetAbilityBaseData(0).type, HString("Fizzbomb")) << "the hero keeps his identifier";
    // The refused file must leave no trace: the rest of the content still passes the full audit.
    Audit audit;
    audit.Run();
    EXPECT_TRUE(audit.findings.empty()) << fmt::format("{}", fmt::join(audit.findings, "\n"));
}

}  // namespace
}  // namespace tsr
