#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/ui_manager.h"
#include "battle/board/teams/team.h"
#include "battle/characters/character.h"
#include "battle/characters/special_characters.h"
#include "battle/flow/battle_flow.h"
#include "battle/rules/game_mode_game_board.h"
#include "content/boosts/game_boost.h"
#include "content/records/team_up_token.h"
#include "engine/scene/random.h"
#include "heroes/player_team_description.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "missions/team_select_item_context.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/menus/main_menu/ui_main_menu.h"
#include "screens/missions/map/ui_metagame_map.h"
#include "screens/missions/team_select/ui_battle_team_select.h"
#include "support/auto_battle.h"
#include "support/test_game.h"
#include "triggers/ftue_settings_manager.h"

// What a player brings into a battle beside the team: a support on a hero, boosts and team-ups, as the story's road
// chooses them between battles, and the team-ups that the foes of a chapter borrow.
namespace tsr {
namespace {

// The bar of the ability menu that holds the team-ups.
constexpr int kTeamUpBar = 6;

GameStateData& State() {
    return Deref(GameStateData::GetInstance());
}

struct Road : testing::Test {
    Road() {
        EXPECT_TRUE(game.RunUntilLoaded());
        game.SetCondition("GDPRCheckAccepted", true);
    }

    // Plays the battle on the screen with the board's hinted swaps. `onFrame` sees each frame, and is told when the
    // player is to move.
    bool PlayOnScreen(const std::function<void(GameModeGameBoard&, BattleFlow&, bool)>& onFrame) {
        for (int frame = 0; frame < 60 * 60 * 20; ++frame) {
            game.Step(1);
            BattleFlow* flow = BattleFlow::Current();
            GameModeGameBoard* rules = flow ? flow->GetGameBoard() : nullptr;
            if (!rules || rules->gameEnded) {
                return rules != nullptr;
            }
            const bool toMove = flow->IsQueueEmpty() && flow->AcceptingInput();
            onFrame(*rules, *flow, toMove);
            if (toMove) {
                if (!flow->AcceptingInput() || rules->gameEnded) {
                    continue;
                }
                const auto [from, to] = rules->currentHintSwapTiles;
                rules->ValidateAndSwapTiles(from, to, SwapType::PlayerSwapDrag, true, true);
                flow->SelectedTile(from.Col(), from.Row(), true, false);
                flow->SelectedTile(to.Col(), to.Row(), true, false);
            }
        }
        return false;
    }

    // As a tap on the map's first story pin that is open and not won yet, and on the start button of its information;
    // false when there is none.
    static bool StartFirstOpenMission(UIMetagameMap& map) {
        const std::vector<Mission*>& visible = Deref(MissionManager::GetInstance()).GetVisibleMissions();
        for (size_t pin = 0; pin < visible.size(); ++pin) {
            if (!visible[pin]->heroic && !visible[pin]->IsCompleted(false) && visible[pin]->CanBeStarted()) {
                map.SelectedMission(static_cast<int>(pin));
                map.TryStartMission();
                return true;
            }
        }
        return false;
    }

    // Skips the story, goes through the results, starts the map's next mission and fights it, until its battle is on,
    // and gives its mission. `beforeFight` sees the team selection of each mission just before Fight is pressed.
    std::string NextBattle(const std::function<void(const std::string&)>& beforeFight = {}) {
        const std::string previous = State().gameBoardMission;
        EXPECT_TRUE(game.RunUntil(
            [&] {
                if (TestUI::Shows("UIInterstitialOffer/btnClose")) {
                    game.Click("UIInterstitialOffer/btnClose");  // the offer between screens, declined
                } else if (game.State("Popups") == "PrizeNotification" &&
                           TestUI::Shows("UIPrizeNotifyPopup/btnClaim")) {
                    game.Click("UIPrizeNotifyPopup/btnClaim");  // the day's reward, and then the coming days
                } else if (game.State("Popups") == "MainMenuPrizeNotificationComicInfo") {
                    game.Click("UIComicInfo/btnContinue");  // the comic that the day's reward gave
                } else if (game.State("Popups") == "PostMatchLostTip" &&
                           TestUI::Shows("UIPostMatchLostTip/doneButton")) {
                    game.Click("UIPostMatchLostTip/doneButton");  // the notice of a lost battle, over the map
                } else if (TestUI::Shows("UIUnlockNotification/btnContinue")) {
                    game.Click("UIUnlockNotification/btnContinue");  // a hero recruited from its comic
                } else if (TestUI::Shows("UISupportUnlock/btnContinue")) {
                    game.Click("UISupportUnlock/btnContinue");  // a support that the battle brought
                } else if (TestUI::Shows("btnSkip") && game.State("GameScreens").ends_with("BattleDialogue")) {
                    game.Click("btnSkip");  // the story before or after a battle
                } else if (TestUI::Shows("featuredChapter/chapterCover") && game.State("GameScreens") == "MainMenu") {
                    // The main menu, without a chapter to go back to: its featured first chapter, or once that
                    // chapter's boss has fallen and an event leads the menu, the second, as the Story tile offers it.
                    MissionManager& missions = Deref(MissionManager::GetInstance());
                    if (Deref(missions.GetMission(missions.GetChapterOneFinishedMissionIdentifier()))
                            .IsCompleted(false)) {
                        Deref(TestUI::Find("UIMainMenu")->GetComponent<UIMainMenu>())
                            .SelectActiveChapter(
                                Deref(missions.GetMission(missions.GetChapterTwoFirstMissionIdentifier()))
                                    .chapter.ToString());
                    } else {
                        game.Click("featuredChapter/chapterCover");
                    }
                } else if (Window* map = TestUI::Find("UIMetagameMap");
                           map && game.State("GameScreens") == "MetagameMap") {
                    if (!StartFirstOpenMission(CheckedCast<UIMetagameMap>(map))) {
                        // The first chapter won: the main menu's chapter select takes the player to the second.
                        MissionManager& missions = Deref(MissionManager::GetInstance());
                        CurrentPlayer().SetChapterName(
                            Deref(missions.GetMission(missions.GetChapterTwoFirstMissionIdentifier()))
                                .chapter.ToString());
                        game.Trigger("MainMenu");
                    }
                } else if (TestUI::Shows("btnFight") && game.State("GameScreens") == "BattleTeamSelect") {
                    if (beforeFight) {
                        beforeFight(State().gameBoardMission);
                    }
                    game.Click("btnFight");
                } else if (game.State("GameScreens") == "BattleEndSPComicInfo") {
                    // An awarded comic: a new hero is recruited, anything else collected.
                    game.Click(TestUI::Shows("btnRecruit") ? "btnRecruit" : "btnContinue");
                } else if (game.State("GameScreens") == "BattleEndSP") {
                    // A page of the results: the boosts' page has its lesson's OK, then Claim, in Next's place.
                    for (const char* button : {"btnBoostAwardTutorialDismiss", "btnClaimButton", "btnNext"}) {
                        if (TestUI::Shows(button)) {
                            game.Click(button);
                            break;
                        }
                    }
                }
                return game.State("GameScreens") == "GameBoard" && BattleFlow::Current() &&
                       BattleFlow::Current()->GetGameBoard() && !BattleFlow::Current()->GetGameBoard()->gameEnded;
            },
            120))
            << game.State("GameScreens") << " " << game.State("Dialogs");
        return State().gameBoardMission;
    }

    // Plays on until the road opens `missionId`, whatever the battles before it. Meanwhile the player lets the game
    // fire the heroes' abilities, as the automatic player of the chapters' balance does.
    void PlayUntil(const std::string& missionId, const std::function<void(const std::string&)>& beforeFight = {}) {
        PlayUntilABattle([&] { return State().gameBoardMission == missionId; }, beforeFight);
        ASSERT_EQ(State().gameBoardMission, missionId);
    }

    // The same, up to the first battle opened that `reached` accepts.
    void PlayUntilABattle(const std::function<bool()>& reached,
                          const std::function<void(const std::string&)>& beforeFight = {}) {
        for (int battle = 0; battle < 12; ++battle) {
            NextBattle(beforeFight);
            if (reached()) {
                return;
            }
            CurrentPlayer().SetAutoFireAbilities(true);
            ASSERT_TRUE(PlayOnScreen([](GameModeGameBoard&, BattleFlow&, bool) {}));
            CurrentPlayer().SetAutoFireAbilities(false);
            // Between battles the player lets the heroes recover in full, as one who waits or uses health packs
            // does, and as a lost battle's notice advises: the team selection proposes only heroes who can fight,
            // and a road fought on by whoever is left would lose its battles again and again.
            for (const auto& hero : CurrentPlayer().GetAllCharacterProgressData()) {
                if (hero) {
                    hero->MarkRosterDowned(false);
                    hero->SetHealthToMax();
                }
            }
        }
    }

    TestGame game{{.story = true}};
};

// The instance of the player's own `hero`, or 0.
int64_t OwnHero(const PlayerData& player, const std::string& hero) {
    for (const std::shared_ptr<CharacterProgressData>& character : player.GetAllCharacterProgressData()) {
        if (character && character->GetIdentifier() == hero) {
            return character->comicInstanceID;
        }
    }
    return 0;
}

// Each enemy's health, temporary health included: a heal may add to that alone.
int EnemyHealth(const GameModeGameBoard& rules) {
    int total = 0;
    for (int slot = 0; slot < rules.GetNumCharactersInTeam(kEnemyTeam); ++slot) {
        total += Deref(rules.GetCharacter(kEnemyTeam, slot)).GetTempTotalHealth();
    }
    return total;
}

TEST_F(Road, ASupportATeamUpAndBoostsEachGoIntoABattleAndDoWhatTheySay) {
    // The first battle's win brings two heroes, each with a support that they may carry.
    const AutoBattleOutcome first = PlayHintedSwaps(game, "C1_FirstLight");
    ASSERT_TRUE(first.won);
    FTUESettingsManager::ForceExitCurrentFTUESequence(false);
    PlayerData& player = CurrentPlayer();
    const std::shared_ptr<SupportProgressData> lantern = player.GetSupportProgressData("WayfarersLantern");
    const std::shared_ptr<SupportProgressData> hammer = player.GetSupportProgressData("MasonsHammer");
    ASSERT_TRUE(lantern && hammer);

    // The player puts the lantern on Ilyra and the hammer on Brannoch, and in the team selection picks each from the
    // roster; the mission lends the third.
    const int64_t ilyra = OwnHero(player, "Ilyra");
    const int64_t brannoch = OwnHero(player, "Brannoch");
    ASSERT_TRUE(lantern->EquipSupport(ilyra));
    ASSERT_TRUE(hammer->EquipSupport(brannoch));
    // The battle starts from a seed of its own, one whose hinted swaps match red, so that what it shows does not hang
    // on how long the battles before it lasted.
    Random::SeedStreams(4);
    ASSERT_EQ(NextBattle([&](const std::string& mission) {
                  if (mission == "C1_Cutpurse") {
                      UIBattleTeamSelect& select = CheckedCast<UIBattleTeamSelect>(TestUI::Find("UIBattleTeamSelect"));
                      select.SelectedOwnedCharacterFromRoster(0, std::to_string(brannoch));
                      select.SelectedOwnedCharacterFromRoster(0, std::to_string(ilyra));
                  }
              }),
              "C1_Cutpurse");
    PlayerTeamDescriptionFromGameStateData team;
    team.ReadFromGameStateData();
    const int brannochSlot = team.GetSlotOfComic(brannoch);
    const int ilyraSlot = team.GetSlotOfComic(ilyra);
    ASSERT_TRUE(brannochSlot >= 0 && brannochSlot < PlayerTeamDescriptionFromGameStateData::kSlotCount);
    ASSERT_TRUE(ilyraSlot >= 0 && ilyraSlot < PlayerTeamDescriptionFromGameStateData::kSlotCount);
    ASSERT_NE(brannochSlot, ilyraSlot);
    EXPECT_TRUE(team.IsLoanedCharacterInSlot(3 - brannochSlot - ilyraSlot));
    // Each yellow match of the team gives her 40 back; nothing else heals her here. Each red match of the team strikes
    // the foe in front for 25, which the battle counts as the hammer's own damage; only a foe's last health can take
    // less.
    int heals = 0;
    int lastHealth = -1;
    int redMatches = 0;
    int lastRed = 0;
    int blows = 0;
    int hammerDamage = 0;
    const Character* front = nullptr;
    ASSERT_TRUE(PlayOnScreen([&](GameModeGameBoard& rules, BattleFlow&, bool) {
        const SupportCharacter* support = rules.GetSupportCharacter(kPlayerTeam, ilyraSlot);
        ASSERT_TRUE(support);
        EXPECT_EQ(support->GetIdentifier(), "WayfarersLantern");
        const SupportCharacter* carried = rules.GetSupportCharacter(kPlayerTeam, brannochSlot);
        ASSERT_TRUE(carried);
        EXPECT_EQ(carried->GetIdentifier(), "MasonsHammer");
        ASSERT_EQ(Deref(rules.GetCharacter(kPlayerTeam, brannochSlot)).GetIdentifier(), "Brannoch");
        Character& hero = Deref(rules.GetCharacter(kPlayerTeam, ilyraSlot));
        ASSERT_EQ(hero.GetIdentifier(), "Ilyra");
        if (lastHealth < 0) {
            hero.SetNewRegularHealth(hero.GetHealthMax() - 80);  // so that the lantern has something to give back
        }
        heals += lastHealth >= 0 && hero.GetTempTotalHealth() == lastHealth + 40;
        lastHealth = hero.GetTempTotalHealth();

        const int red = Deref(rules.GetTeam(kPlayerTeam)).GetTeamActionPointsForColor(ColorType::Red);
        redMatches += red > lastRed;
        lastRed = red;
        const int dealt = carried->GetBattleDamageDoneToEnemyTeam();
        if (dealt != hammerDamage) {
            ++blows;
            const bool finishedAFoe = front && front->GetTempTotalHealth() == 0;
            // Two red matches at once strike twice.
            EXPECT_TRUE((dealt - hammerDamage) % 25 == 0 || finishedAFoe)
                << "the hammer struck for " << dealt - hammerDamage;
            hammerDamage = dealt;
        }
        front = rules.GetCharacter(kEnemyTeam, rules.GetActiveCharIndex(kEnemyTeam));
    }));
    EXPECT_GT(heals, 0) << "the lantern never healed the hero who carries it";
    EXPECT_GT(redMatches, 0);
    EXPECT_GT(blows, 0) << "the team matched red, and the hammer never struck";

    // The last watch's first wave brings a team-up, which goes into the next battle (the boss's, or the last watch's
    // again when the watch fell) and fires from its menu.
    PlayUntilABattle([&] { return State().gameBoardPlayerTeamUp0 != nullptr; });
    ASSERT_TRUE(State().gameBoardPlayerTeamUp0);
    EXPECT_EQ(State().gameBoardPlayerTeamUp0->characterID, "Kessa");
    int step = 0;
    int before = 0;
    int wave = 0;
    ASSERT_TRUE(PlayOnScreen([&](GameModeGameBoard& rules, BattleFlow& flow, bool toMove) {
        if (!toMove || step > 2) {
            return;
        }
        ASSERT_EQ(rules.GetTeamUpCharacters(kPlayerTeam).size(), 1u);
        TeamUpCharacter& kessa = Deref(rules.GetTeamUpCharacters(kPlayerTeam)[0]);
        if (step == 0) {
            // As if the team had matched its team-up tiles.
            Deref(rules.GetTeam(kPlayerTeam))
                .SetTeamActionPointsForColor(ColorType::Auxiliary, kessa.GetAbilityCost(), false, false);
        } else if (step == 1) {
            before = EnemyHealth(rules);
            wave = rules.GetCurrentHordeWave(kEnemyTeam);
            flow.TileInfoPanelAbilityActivated(kTeamUpBar, kPlayerTeam, 0, kessa.GetOwningTeamUpToken()->abilitySlot);
        } else {
            // A horde's next wave may stand in for the foes that it struck down.
            EXPECT_TRUE(EnemyHealth(rules) < before || rules.GetCurrentHordeWave(kEnemyTeam) > wave)
                << "the team-up struck nobody";
            EXPECT_TRUE(kessa.IsUsedUp());
            EXPECT_TRUE(player.GetTeamUpInventory().empty()) << "a fired team-up is spent";
        }
        ++step;
    }));
    EXPECT_EQ(step, 3);

    // Boosts open with the first chapter won; the second chapter's first win brings two, which the team selection
    // offers, and the player puts them in its first two slots for the next battle, which spends them. Its foes borrow a
    // team-up there.
    PlayUntil("C2_GlassTide", [](const std::string& mission) {
        if (mission != "C2_GlassTide") {
            return;
        }
        TeamSelectItemContext& items = Deref(TeamSelectItemContext::GetInstance());
        for (int index = 0; index < items.GetBoostsCount(); ++index) {
            const GameBoost& boost = Deref(items.GetBoostDefinitionByIndex(index));
            if (boost.GetIdentifier() == "DawnDraught" || boost.GetIdentifier() == "TideWhetstone") {
                items.SetEquippedBoost(boost.GetIdentifier() == "DawnDraught" ? 0 : 1, boost,
                                       GameBoost::EquippedBoost::defaultStackSize, false);
            }
        }
    });
    EXPECT_EQ(State().gameBoardPlayerBoost0, "DawnDraught");
    EXPECT_EQ(State().gameBoardPlayerBoost0StackSize, 1);
    EXPECT_EQ(State().gameBoardPlayerBoost1, "TideWhetstone");
    EXPECT_EQ(player.GetBoostCount("DawnDraught"), 0);
    EXPECT_EQ(player.GetBoostCount("TideWhetstone"), 0);
    bool firstTurn = true;
    ASSERT_TRUE(PlayOnScreen([&](GameModeGameBoard& rules, BattleFlow&, bool toMove) {
        if (toMove && std::exchange(firstTurn, false)) {
            const Team& own = Deref(rules.GetTeam(kPlayerTeam));
            EXPECT_EQ(own.GetEquippedBoosts().size(), 2u);
            // The draught's two white and two red come before any match.
            EXPECT_EQ(own.GetTeamActionPointsForColor(ColorType::White), 2);
            EXPECT_EQ(own.GetTeamActionPointsForColor(ColorType::Red), 2);
            EXPECT_FALSE(rules.GetTeamUpCharacters(kEnemyTeam).empty());
        }
    }));
    EXPECT_FALSE(firstTurn);
}

// Three battles of the second chapter name the list of heroes whose ability their foes borrow, three times over; the
// other missions name none, and there is no default list, so their foes fight alone.
TEST_F(Road, FoesBringTeamUpsWhereTheirMissionNamesAList) {
    MissionManager& missions = Deref(MissionManager::GetInstance());
    for (const char* id : {"C1_FirstLight", "C1_Cutpurse", "C1_GreyThrone", "C2_LanternLocks", "C2_VeilOfTides"}) {
        missions.ForceStartMission(id);
        EXPECT_TRUE(Deref(missions.GetMission(id)).GetEnemyTeamUps().empty()) << id;
    }
    for (const char* id : {"C2_DrownedSteps", "C2_GlassTide", "C2_Undertow"}) {
        missions.ForceStartMission(id);
        const std::vector<std::shared_ptr<TeamUpToken>> teamUps = Deref(missions.GetMission(id)).GetEnemyTeamUps();
        ASSERT_EQ(teamUps.size(), 3u) << id;
        const std::string hero = teamUps[0]->characterID;
        EXPECT_TRUE(hero == "Quill" || hero == "Haldric" || hero == "Aurelle" || hero == "Sabeth") << id << hero;
        EXPECT_TRUE(teamUps[0]->IsValidTeamUp()) << id;
    }
}

}  // namespace
}  // namespace tsr
