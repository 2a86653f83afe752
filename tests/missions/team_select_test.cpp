#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/ui/ui_manager.h"
#include "app/ui/window_manager.h"
#include "app/widgets/dropdowns/drop_down_list_multiple.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/roster/character_portrait_widget_item_info.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/records/character_stat_type.h"
#include "content/records/earned_from_data.h"
#include "content/records/kelm_feature.h"
#include "engine/host/script.h"
#include "engine/json/serializer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/non_player_teammate_data.h"
#include "heroes/progress/character_progress_data.h"
#include "missions/mission_manager.h"
#include "missions/team_up_widget_configs.h"
#include "net/game_client.h"
#include "net/pending_request.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/comics/roster/character_portrait_filter.h"
#include "screens/comics/roster/character_portrait_filtered_list.h"
#include "screens/comics/roster/character_portrait_list.h"
#include "screens/comics/roster/character_portrait_sorter.h"
#include "screens/comics/roster/character_portrait_widget.h"
#include "screens/missions/team_select/battle_team_select.h"
#include "screens/missions/team_select/battle_team_slot_widgets.h"
#include "screens/missions/team_select/battle_team_slots.h"
#include "screens/missions/team_select/locked_char.h"
#include "support/english_left.h"
#include "support/layouts_and_languages.h"
#include "support/readable_texts.h"
#include "support/scene_census.h"
#include "support/test_game.h"
#include "support/test_ui.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/game_condition.h"
#include "triggers/game_condition_manager.h"

namespace tsr {
namespace {

using Team = PlayerTeamDescriptionFromGameStateData;

// The team selection over the shipped story, for a player who has won the first battle and owns Brannoch and Ilyra at
// their first level.
class TeamSelection : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        game.SetCondition("GDPRCheckAccepted", true);
        // The first battle's win gives the player Ilyra and Brannoch. Its prize draws them in an order of chance, which
        // the proposal keeps among heroes of one level: here Brannoch comes first.
        Deref(MissionManager::GetInstance()).ForceCompleteMission("C1_FirstLight", true, false);
        for (const char* hero : {"Brannoch", "Ilyra"}) {
            int64_t comic = 0;
            ASSERT_TRUE(CurrentPlayer().SilentlyAwardCharacterComic(hero, nullptr, comic)) << hero;
        }
        FTUESettingsManager::ForceExitCurrentFTUESequence(false);
        for (const auto& comic : Deref(ComicManager::GetInstance()).CopyCharacterComicList()) {
            owned[comic->GetCharacterIdentifier()] = std::to_string(comic->GetInstanceID());
        }
        ASSERT_EQ(owned.size(), 2u);
    }

    BattleTeamSelect& Open(std::string_view mission) {
        Close();
        Deref(GameStateData::GetInstance()).gameBoardMission = mission;
        game.GoTo("GameScreens", "TeamSelectTest");
        game.RunFor(1);
        game.TakeTriggers();
        return CheckedCast<BattleTeamSelect>(TestUI::Find("UIBattleTeamSelect"));
    }
    void Close() {
        game.GoTo("GameScreens", "Empty");
        game.RunFor(1);
    }
    static std::vector<std::string> Slots(const BattleTeamSelect& screen) {
        std::vector<std::string> slots;
        for (int slot = 0; slot < Team::kSlotCount; ++slot) {
            const Team& team = screen.GetTeam();
            slots.push_back(team.IsEmpty(slot)                   ? "-"
                            : team.IsLoanedCharacterInSlot(slot) ? team.GetCharIdentifier(slot) + " on loan"
                                                                 : team.GetCharIdentifier(slot));
        }
        return slots;
    }

    TestGame game{{.files = {{"flows/team_select_test.yaml",
                              "machines: {GameScreens: {states: {TeamSelectTest: {movies: UIBattleTeamSelect,\n"
                              "  transitions: [{triggers: [Fight, TestServerConnectivity], target: TeamSelectTest},\n"
                              "    {triggers: BattleTeamSelectBack, target: Empty}]}}}}\n"}},
                   .story = true}};
    std::map<std::string, std::string> owned;
};

// The story's missions are fought by the player's own heroes, whatever their level: a mission lends only the hero of
// its story whom the player does not have yet, who fills a slot that the roster leaves empty.
TEST_F(TeamSelection, ProposesThePlayersOwnHeroesAndTheLoanOnlyInASlotTheyLeave) {
    // The heroes won in the first battle, at their first level, and the Cutpurse's loan of Pim as the third.
    EXPECT_EQ(Slots(Open("C1_Cutpurse")), (std::vector<std::string>{"Brannoch", "Ilyra", "Pim on loan"}));
    // With the heroes that the next two wins bring, Under the Boughs proposes three of the player's own, and its loan
    // of Pim stays in the roster.
    for (const char* hero : {"Maelis", "Oswin"}) {
        int64_t comic = 0;
        ASSERT_TRUE(CurrentPlayer().SilentlyAwardCharacterComic(hero, nullptr, comic)) << hero;
    }
    BattleTeamSelect& screen = Open("C1_UnderTheBoughs");
    const std::vector<std::string> slots = Slots(screen);
    EXPECT_THAT(slots, testing::Each(testing::Not(testing::EndsWith("on loan"))));
    EXPECT_THAT(slots, testing::Not(testing::Contains("-")));
    EXPECT_TRUE(TestUI::Shows("btnFight"));
    EXPECT_TRUE(screen.GetSlots()->CanTeamFight());
    // The team is in the game state for the battle.
    EXPECT_EQ(Team().ReadFromGameStateData().GetCharIdentifier(0), slots[0]);
    EXPECT_FALSE(Team().ReadFromGameStateData().IsLoanedCharacterInSlot(0));
}

// The Fight button tells of the hurt heroes of the team that fights. The window is pooled: after a team with the
// player's own heroes hurt on it, the same heroes healed show no hurt count on the next mission's selection.
TEST_F(TeamSelection, FightTellsOnlyOfTheHurtHeroesOfTheTeamShown) {
    BattleTeamSelect& first = Open("C1_Cutpurse");
    for (const auto& comic : Deref(ComicManager::GetInstance()).CopyCharacterComicList()) {
        CharacterProgressData& record = Deref(comic->GetCharacterProgressData());
        record.SetHealth(record.GetMaxHealth() / 2);
    }
    game.RunFor(0.2f);
    ASSERT_EQ(first.GetSlots()->GetInjuredCharacterInfos().size(), 2u);
    EXPECT_TRUE(TestUI::Shows("fightButtonStatesFightWhileInjured"));
    for (const auto& comic : Deref(ComicManager::GetInstance()).CopyCharacterComicList()) {
        CharacterProgressData& record = Deref(comic->GetCharacterProgressData());
        record.SetHealth(record.GetMaxHealth());
    }
    BattleTeamSelect& screen = Open("C1_CinderTrail");
    ASSERT_EQ(Slots(screen), (std::vector<std::string>{"Brannoch", "Ilyra", "-"}));
    ASSERT_TRUE(screen.GetSlots()->GetInjuredCharacterInfos().empty());
    EXPECT_FALSE(TestUI::Shows("fightButtonStatesFightWhileInjured"));
}

// A team that has just lost is downed: back on the mission, the selection proposes the whole heroes that wait in the
// roster, and the loan, though the downed stood in those slots last. With only two who can fight, the third slot stays
// empty rather than hold a downed hero, and the two can fight at once.
TEST_F(TeamSelection, TheHeroesDownedInALostBattleGiveWayToWholeOnes) {
    for (const char* hero : {"Maelis", "Oswin"}) {
        int64_t comic = 0;
        ASSERT_TRUE(CurrentPlayer().SilentlyAwardCharacterComic(hero, nullptr, comic)) << hero;
    }
    const std::vector<std::string> fought = Slots(Open("C1_Cutpurse"));
    ASSERT_THAT(fought, testing::Not(testing::Contains("Pim on loan")));
    for (const auto& comic : Deref(ComicManager::GetInstance()).CopyCharacterComicList()) {
        if (std::ranges::find(fought, comic->GetCharacterIdentifier()) != fought.end()) {
            CharacterProgressData& record = Deref(comic->GetCharacterProgressData());
            record.SetHealth(0);
            record.MarkRosterDowned(true);
        }
    }
    std::vector<std::string> proposed = Slots(Open("C1_Cutpurse"));
    std::ranges::sort(proposed);
    // Of the four heroes, the one who did not fight is whole; the Cutpurse lends Pim, who is whole too.
    std::vector<std::string> whole = {"Pim on loan"};
    for (const char* hero : {"Brannoch", "Ilyra", "Maelis", "Oswin"}) {
        if (std::ranges::find(fought, hero) == fought.end()) {
            whole.push_back(hero);
        }
    }
    ASSERT_EQ(whole.size(), 2u);
    whole.emplace_back("-");
    std::ranges::sort(whole);
    EXPECT_EQ(proposed, whole);
    const BattleTeamSelect& screen = CheckedCast<BattleTeamSelect>(TestUI::Find("UIBattleTeamSelect"));
    EXPECT_TRUE(screen.GetSlots()->CanTeamFight());
    EXPECT_TRUE(screen.GetSlots()->GetDownedCharacterInfos().empty());
    EXPECT_TRUE(TestUI::Shows("btnFight"));
    // The empty slot tells nothing of the fallen hero who stood in it in the pooled window.
    const std::vector<std::string> slots = Slots(screen);
    const auto empty = std::ranges::find(slots, "-") - slots.begin();
    const std::string panel = fmt::format("infoPanels{}", empty);
    EXPECT_FALSE(TestUI::Shows(panel + "/levelTag"));
    EXPECT_FALSE(TestUI::Shows(panel + "/healthRow"));
    EXPECT_TRUE(TestUI::Shows("infoPanels0/levelTag"));
}

// With nobody able to fight and no loan, the selection still proposes the player's downed heroes, so that Fight offers
// to revive them.
TEST_F(TeamSelection, AllDownedTheHeroesAreProposedToBeRevived) {
    for (const auto& comic : Deref(ComicManager::GetInstance()).CopyCharacterComicList()) {
        CharacterProgressData& record = Deref(comic->GetCharacterProgressData());
        record.SetHealth(0);
        record.MarkRosterDowned(true);
    }
    BattleTeamSelect& screen = Open("C1_CinderTrail");
    EXPECT_EQ(Slots(screen), (std::vector<std::string>{"Brannoch", "Ilyra", "-"}));
    EXPECT_EQ(screen.GetSlots()->GetDownedCharacterInfos().size(), 2u);
    EXPECT_FALSE(screen.GetSlots()->CanTeamFight());
}

// The tutorials' and quests' condition on the team's health asks the open selection's slots: above or below the
// percentage, no other comparison, and false once the selection has closed.
TEST_F(TeamSelection, TheHealthConditionAsksTheSlotsOfTheOpenSelection) {
    const auto condition = [](const char* compare, int percentage) {
        return GameConditionManager::Create(FromJsonText<std::shared_ptr<GameCondition>>(
            fmt::format(R"({{"Type": "TeamSelectCharacterHealthIs", "CompareType": "{}", "Percentage": {}}})", compare,
                        percentage)));
    };
    const auto hurt = condition("LessThan", 100);
    const auto aboveHalf = condition("GreaterThan", 50);
    const auto whole = condition("Equals", 100);
    EXPECT_FALSE(aboveHalf->Evaluate()) << "no selection is open";

    const BattleTeamSelect& screen = Open("C1_Cutpurse");
    ASSERT_EQ(Slots(screen), (std::vector<std::string>{"Brannoch", "Ilyra", "Pim on loan"}));
    // Pim's loan is made at full health, which the battle starts from cut to a whole number, of a maximum that holds
    // a fraction and is rounded up: he reads whole all the same.
    int current = 0;
    int maximum = 0;
    ASSERT_TRUE(screen.GetCurrentAndMaxHealth(2, current, maximum));
    EXPECT_EQ(current, maximum);
    EXPECT_EQ(maximum, 451);
    EXPECT_FALSE(hurt->Evaluate()) << "all three whole";
    EXPECT_TRUE(aboveHalf->Evaluate());
    EXPECT_FALSE(whole->Evaluate()) << "Brannoch is at 100 percent, but only above and below compare";

    CharacterProgressData& brannoch = Deref(CurrentPlayer().GetCharacterProgressData(std::stoll(owned["Brannoch"])));
    brannoch.SetHealth(brannoch.GetMaxHealth() / 2);
    EXPECT_TRUE(hurt->Evaluate());
    Close();
    EXPECT_FALSE(hurt->Evaluate()) << "the selection has closed";
    EXPECT_FALSE(aboveHalf->Evaluate());
}

// Back with the filter or the sort menu open closes the menu, and the team selection stays; the next Back leaves it.
TEST_F(TeamSelection, BackClosesAnOpenMenuBeforeItLeaves) {
    for (const char* menu : {"filterMenu", "sortMenu"}) {
        SCOPED_TRACE(menu);
        BattleTeamSelect& screen = Open("C1_Cutpurse");
        game.Click(menu);
        game.RunFor(0.2f);
        DropDownListMultiple& list = Deref(Deref(SceneObject::Find(menu)).GetComponent<DropDownListMultiple>());
        ASSERT_TRUE(list.IsExpanded());
        screen.OnBindingDown("UI.Cancel");
        game.RunFor(0.5f);
        EXPECT_FALSE(list.IsExpanded());
        EXPECT_EQ(game.State("GameScreens"), "TeamSelectTest");
        screen.OnBindingDown("UI.Cancel");
        game.RunFor(0.5f);
        EXPECT_EQ(game.State("GameScreens"), "Empty");
    }
}

// A hurt hero's tile in the roster says so on its band, which was drawn empty across the tile; a whole one shows no
// band, and its portrait fills the card.
TEST_F(TeamSelection, AHurtHerosTileReadsInjuredOnItsBand) {
    const std::shared_ptr<CharacterProgressData> brannoch =
        Deref(ComicManager::GetInstance()).CopyCharacterComicList().front()->GetCharacterProgressData();
    brannoch->SetHealth(brannoch->GetMaxHealth() / 2);
    BattleTeamSelect& screen = Open("C1_Cutpurse");
    game.RunFor(0.2f);
    int hurt = 0;
    for (CharacterPortraitWidget* tile : screen.Object().GetComponentsInChildren<CharacterPortraitWidget>()) {
        const auto& entry = tile->displayedInfo();
        if (!entry || !entry->IsOwned()) {
            continue;
        }
        SCOPED_TRACE(entry->BaseDataView->GetIdentifier());
        const Transform& band = Deref(tile->GetTransform().FindDescendant("statusBar"));
        const engine::Label& text = Deref(Deref(band.FindDescendant("status")).Object().GetComponent<engine::Label>());
        if (entry->IsInjured) {
            ++hurt;
            EXPECT_TRUE(band.Object().ActiveSelf());
            EXPECT_EQ(text.Text(), LocalizationManager::Localize("UI_RosterManagement_InjuredLabel"));
        } else {
            EXPECT_FALSE(band.Object().ActiveSelf());
            // With no status the portrait fills the card, where an empty band was left at its foot.
            const Rect card = Deref(tile->GetTransform().FindDescendant("portraitWidgetBackground")).WorldRect();
            const Rect portrait = Deref(tile->GetTransform().FindDescendant("bmpRosterPortrait")).WorldRect();
            EXPECT_GE(portrait.height, card.height - 17);
        }
    }
    EXPECT_EQ(hurt, 1);
}

// A levelled Brannoch's maximum has a fraction, which his record and the card round alike. At his full health he is
// whole, with no hurt count, heal button or hurt portrait in the roster; a point less than his record's maximum and he
// is hurt.
TEST_F(TeamSelection, AHeroAtTheFullHealthOfHisRecordIsNotHurtWhereHisMaximumIsRounded) {
    CharacterProgressData& brannoch = Deref(CurrentPlayer().GetCharacterProgressData(std::stoll(owned["Brannoch"])));
    brannoch.AwardXP(brannoch.GetXPToNextEffectiveLevel(), 1000, false);
    const auto [shown, maximum] = brannoch.GetHealthValuesModifiedByMissionAndSupports("", owned["Brannoch"]);
    const float stat = brannoch.GetCurrentTotalStat(CharacterStatType::MaxHP);
    ASSERT_NE(stat, std::floor(stat)) << "a level whose maximum holds a fraction";
    ASSERT_EQ(shown, maximum) << "whole, he shows his whole rounded maximum";
    ASSERT_TRUE(brannoch.IsAtMaxHealth());

    BattleTeamSelect& screen = Open("C1_Cutpurse");
    const BattleTeamSlots& slots = Deref(screen.GetSlots());
    ASSERT_EQ(Slots(screen)[0], "Brannoch");
    game.RunFor(0.2f);
    EXPECT_TRUE(slots.GetInjuredCharacterInfos().empty());
    EXPECT_FALSE(slots.IsSelectedCharacterInjured());
    EXPECT_FALSE(TestUI::Shows("fightButtonStatesFightWhileInjured"));
    EXPECT_FALSE(TestUI::Shows("healOrReviveButtons0/btnManager"));
    EXPECT_EQ(TestUI::Text("infoPanels0/healthAmount"), fmt::format("{0}/{0}", maximum));
    const CharacterPortraitList& roster =
        Deref(screen.Object().GetComponentInChildren<CharacterPortraitList>(engine::Inactive::Include));
    const CharacterPortraitWidgetItemInfo& entry = Deref(roster.GetOwnedData(owned["Brannoch"]));
    EXPECT_FALSE(entry.IsInjured);

    brannoch.SetHealth(brannoch.GetMaxHealth() - 1);
    game.RunFor(0.2f);
    EXPECT_TRUE(entry.IsInjured);
    EXPECT_EQ(slots.GetInjuredCharacterInfos().size(), 1u);
    EXPECT_TRUE(slots.IsSelectedCharacterInjured());
    EXPECT_TRUE(TestUI::Shows("fightButtonStatesFightWhileInjured"));
    EXPECT_TRUE(TestUI::Shows("healOrReviveButtons0/btnManager"));
}

// Shown again after a change of language, the pooled team selection speaks the new one throughout.
TEST_F(TeamSelection, ShownAgainAfterAChangeOfLanguageItSpeaksTheNewOne) {
    Open("C1_Cutpurse");
    Close();
    game.UseLanguage(SystemLanguage::French);
    Open("C1_Cutpurse");
    ExpectNoEnglishLeft("UIBattleTeamSelect");
}

// Health comes back with time or a health pack: opening the team selection, again and again, heals nobody, and the
// hurt hero is offered with his heal button.
TEST_F(TeamSelection, OpeningItHealsNobody) {
    CharacterProgressData& brannoch = Deref(CurrentPlayer().GetCharacterProgressData(std::stoll(owned["Brannoch"])));
    brannoch.SetHealth(brannoch.GetMaxHealth() / 2);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        BattleTeamSelect& screen = Open("C1_Cutpurse");
        ASSERT_EQ(Slots(screen)[0], "Brannoch");
        EXPECT_LT(brannoch.GetHealth(), brannoch.GetMaxHealth() * 3 / 4);
        EXPECT_TRUE(TestUI::Shows("healOrReviveButtons0/btnManager"));
    }
    // A health pack, from the hurt hero's own button, sends him in whole with its flash.
    game.Click("healOrReviveButtons0/btnManager");
    ASSERT_TRUE(game.RunUntil([] { return !TestUI::Shows("healOrReviveButtons0/btnManager"); }, 5));
    EXPECT_TRUE(brannoch.IsAtMaxHealth());
}

// The hurt count on Fight follows the heroes while the selection stays open: healed by packs from their own buttons,
// or made whole as time heals them, the last one whole takes the count away, as the roster's own tiles do at once.
TEST_F(TeamSelection, TheHurtCountGoesOnceTheLastHurtHeroIsWholeByPackOrByTime) {
    const auto hurtEveryone = [] {
        for (const auto& comic : Deref(ComicManager::GetInstance()).CopyCharacterComicList()) {
            CharacterProgressData& record = Deref(comic->GetCharacterProgressData());
            record.SetHealth(record.GetMaxHealth() / 2);
        }
    };
    hurtEveryone();
    BattleTeamSelect& screen = Open("C1_Cutpurse");
    ASSERT_EQ(Slots(screen), (std::vector<std::string>{"Brannoch", "Ilyra", "Pim on loan"}));
    EXPECT_EQ(TestUI::Text("txtFightButtonCharacterToRevive"), "2 heroes are hurt");
    game.Click("healOrReviveButtons0/btnManager");
    game.RunFor(0.5f);
    EXPECT_EQ(TestUI::Text("txtFightButtonCharacterToRevive"), "1 hero is hurt");
    screen.SelectTeamSlot(1);
    game.RunFor(0.2f);
    game.Click("healOrReviveButtons1/btnManager");
    game.RunFor(0.5f);
    EXPECT_FALSE(TestUI::Shows("fightButtonStatesFightWhileInjured")) << "healed by packs";

    hurtEveryone();
    game.RunFor(0.2f);
    EXPECT_EQ(TestUI::Text("txtFightButtonCharacterToRevive"), "2 heroes are hurt");
    // Time heals them, as the roster sees it first each frame.
    for (const auto& comic : Deref(ComicManager::GetInstance()).CopyCharacterComicList()) {
        CharacterProgressData& record = Deref(comic->GetCharacterProgressData());
        record.SetHealth(record.GetMaxHealth());
    }
    game.RunFor(0.2f);
    EXPECT_FALSE(TestUI::Shows("fightButtonStatesFightWhileInjured")) << "healed by time";
}

// Under the Boughs lends Pim at level 2, where his maximum holds a fraction: a loan is made at full health, and its
// roster portrait shows it whole.
TEST_F(TeamSelection, ALoanWhoseMaximumIsRoundedIsNotHurtInTheRoster) {
    BattleTeamSelect& screen = Open("C1_UnderTheBoughs");
    game.RunFor(0.2f);
    const CharacterPortraitList& roster =
        Deref(screen.Object().GetComponentInChildren<CharacterPortraitList>(engine::Inactive::Include));
    int rounded = 0;
    for (const CharacterPortraitList::List& loans : roster.GetLoanedDataLists()) {
        for (const CharacterPortraitList::Ptr& loan : loans) {
            SCOPED_TRACE(loan->DisplayName());
            const auto [shown, maximum] = loan->GetCurrentAndMaxHealth();
            const float stat =
                Deref(loan->ProgressDataView).GetCurrentTotalStat(CharacterStatType::MaxHP, "C1_UnderTheBoughs");
            rounded += stat != std::floor(stat) ? 1 : 0;
            EXPECT_EQ(shown, maximum);
            EXPECT_FALSE(loan->IsInjured);
        }
    }
    EXPECT_GT(rounded, 0) << "a loan whose maximum holds a fraction";
}

TEST_F(TeamSelection, APickedHeroTakesTheSlotOfTheOneItConflictsWith) {
    int64_t maelis = 0;
    ASSERT_TRUE(CurrentPlayer().SilentlyAwardCharacterComic("Maelis", nullptr, maelis));
    BattleTeamSelect& screen = Open("C1_UnderTheBoughs");
    ASSERT_EQ(Slots(screen), (std::vector<std::string>{"Brannoch", "Ilyra", "Maelis"}));
    // Slot 2 is selected; the loaned Pim conflicts with nobody, so he goes where the view says.
    screen.SelectedLoanedCharacterFromRoster(2, "Pim");
    EXPECT_EQ(Slots(screen), (std::vector<std::string>{"Brannoch", "Ilyra", "Pim on loan"}));
    // Ilyra picked again for slot 0 replaces herself in slot 1.
    screen.SelectedOwnedCharacterFromRoster(0, owned["Ilyra"]);
    EXPECT_EQ(Slots(screen), (std::vector<std::string>{"Brannoch", "Ilyra", "Pim on loan"}));
}

TEST_F(TeamSelection, WithoutAFullTeamTheEarliestOfTheFullestIsProposed) {
    const BattleTeamSelect& screen = Open("C1_UnderTheBoughs");
    const auto loan = [](const char* hero) {
        UIBattleTeamSelect::LoanedOrOwnedCharacter candidate;
        candidate.loanedTeammateData =
            std::make_shared<MissionLoanedTeammateData>(HString(hero), 8, 0, std::vector<int>{2, 2, 2});
        return candidate;
    };
    // Oswin can stand in one slot only, so slot 1 stays empty whatever is chosen.
    const UIBattleTeamSelect::Candidates first = {loan("Oswin")}, second = {loan("Oswin")},
                                         third = {loan("Oswin"), loan("Maelis")};
    Team team;
    team.SetTemporaryChar(1, "Pim");
    screen.FindValidSlotCombination(Deref(Deref(MissionManager::GetInstance()).GetMission("C1_UnderTheBoughs")),
                                    {&first, &second, &third}, team);
    EXPECT_EQ(team.GetCharIdentifier(0), "Oswin");
    EXPECT_TRUE(team.IsEmpty(1)) << "the slot is emptied first";
    EXPECT_EQ(team.GetCharIdentifier(2), "Maelis");
}

TEST_F(TeamSelection, ARequiredBannerOfMoreThanFortyFiveUnitsGivesWayToTheShortText) {
    BattleTeamSelect& screen = Open("C1_UnderTheBoughs");
    BattleTeamSlots& slots = Deref(screen.GetSlots());
    // Each "é" is two bytes but one unit of UTF-16.
    const auto accents = [](int count) {
        std::string text;
        for (int accent = 0; accent < count; ++accent) {
            text += "é";
        }
        return text;
    };
    const auto banner = [&](int count) {
        BattleTeamSelectSlotRequirements requirements;
        requirements.requirement0.hasCategoryRequirement = true;
        requirements.requirement0.localizedCategories = accents(count);
        slots.SetRequirements(requirements);
        slots.SelectSlot(1);
        slots.SelectSlot(0);
        return TestUI::Text("globalRequirementText");
    };
    // "Required: " is ten units.
    EXPECT_EQ(banner(35), "Required: " + accents(35));
    EXPECT_EQ(banner(36), "The required hero is ready");
}

TEST_F(TeamSelection, FightWaitsForThePendingRequestsAndStartsOnceTheyAreAnswered) {
    BattleTeamSelect& screen = Open("C1_UnderTheBoughs");
    const auto request = std::make_shared<PVECompletedMissionRequest>("", "C1", "C1_FirstLight", 1, 1, 1, -1, true);
    CurrentPlayer().AddRequiredRequest(request);
    game.Click("btnFight");
    EXPECT_EQ(game.TakeTriggers(), "TestServerConnectivity");
    EXPECT_TRUE(screen.IsWaitingToStartFight());
    // The answer comes later, announced as the game client announces it; the screen hears of it without a second
    // press.
    CurrentPlayer().MarkRequestCompleted(request->id);
    UIManager::BroadcastEvent("KelmClientPendingRequestsComplete");
    game.RunFor(0.5);
    EXPECT_FALSE(screen.IsWaitingToStartFight());
    EXPECT_NE(game.TakeTriggers().find("Fight"), std::string::npos);
}

// A shield broken twice, with Fight pressed again while the first break was on its way: the first reply starts the
// battle, and the second, which comes over the battle, is not acted on.
TEST_F(TeamSelection, TheBattleThatABrokenShieldStartsTakesNoLaterReply) {
    Open("C1_UnderTheBoughs");
    GameStateData& state = Deref(GameStateData::GetInstance());
    state.UIConfirmBreakShieldConfirm = true;
    state.UIConfirmBreakShieldFailed = false;
    game.RunFor(0.5);
    EXPECT_NE(game.TakeTriggers().find("Fight"), std::string::npos);
    EXPECT_FALSE(state.UIConfirmBreakShieldFailed.has_value());

    Close();
    Deref(GameClient::GetInstance()).CancelPVPShield("ironring-1", false);
    ASSERT_TRUE(game.RunUntil([&] { return !game.Server().Requests("pvp_shield/break/ironring-1").empty(); }, 10));
    game.RunFor(1);
    EXPECT_EQ(game.TakeTriggers().find("DoneBreakingShield"), std::string::npos);
    EXPECT_FALSE(state.UIConfirmBreakShieldFailed.has_value());
}

TEST_F(TeamSelection, OpensAndClosesTwiceWithNothingLeftBehindAndItsMenusBuiltEachTime) {
    Open("C1_UnderTheBoughs");
    Close();
    game.RunFor(1);
    const int before = SceneCensus();
    for (int round = 0; round < 2; ++round) {
        BattleTeamSelect& screen = Open("C1_UnderTheBoughs");
        // The pooled window emptied its menus when it went; each showing builds them again.
        const CharacterPortraitFilter& filter =
            Deref(screen.Object().GetComponentInChildren<CharacterPortraitFilter>(engine::Inactive::Include));
        EXPECT_NE(filter.Dropdown()->GetItem(1, 0), nullptr) << "round " << round;
        Close();
        EXPECT_EQ(SceneCensus(), before) << "round " << round;
    }
}

TEST_F(TeamSelection, AShowingAfterBackListsTheNewMissionsLoansAndTheHeroesLevelsNowAndTheBalances) {
    const auto roster = [](const BattleTeamSelect& screen) {
        const CharacterPortraitFilteredList& list =
            Deref(screen.Object().GetComponentInChildren<CharacterPortraitFilteredList>(engine::Inactive::Include));
        std::vector<std::string> shown;
        for (const auto& entry : *list.data.Value()) {
            const std::string loan = entry->ComicWidgetConfig()->owned ? "" : " on loan";
            shown.push_back(
                fmt::format("{} {}{}", entry->BaseDataView->GetIdentifier(), entry->CurrentDisplayLevel, loan));
        }
        std::ranges::sort(shown);
        return shown;
    };
    EXPECT_EQ(roster(Open("C1_Cutpurse")), (std::vector<std::string>{"Brannoch 1", "Ilyra 1", "Pim 2 on loan"}));
    // Back leaves the screen with its roster search cleared; the player then levels Brannoch and earns Orix.
    game.Click("btnBack");
    game.RunFor(0.5);
    CurrentPlayer()
        .GetCharacterProgressData(std::stoll(owned["Brannoch"]))
        ->AwardXPToLevel(2, 100, false, false, false);
    CurrentPlayer().GrantCurrency(CurrencyType::Orix, 1234 - CurrentPlayer().GetCurrency(CurrencyType::Orix),
                                  PlayerData::CurrencyGrantParameters{});
    BattleTeamSelect& screen = Open("C2_DrownedSteps");
    game.RunFor(0.5);
    EXPECT_EQ(roster(screen), (std::vector<std::string>{"Brannoch 2", "Ilyra 1", "Kessa 3 on loan"}));
    EXPECT_NE(TestUI::Text("topBar/currency").find("1,234"), std::string::npos) << TestUI::Text("topBar/currency");
}

// The filter and the sort that the player chose come back when the selection opens again for the same mission, and
// for another one it starts afresh, its filter showing no mark.
TEST_F(TeamSelection, TheChosenFilterAndSortComeBackForTheSameMissionOnly) {
    constexpr int kColourGroup = 2;
    constexpr int kRed = 1;
    const auto menus = [](const BattleTeamSelect& screen) {
        return std::pair(screen.Object().GetComponentInChildren<CharacterPortraitFilter>(engine::Inactive::Include),
                         screen.Object().GetComponentInChildren<CharacterPortraitSorter>(engine::Inactive::Include));
    };
    auto [filter, sorter] = menus(Open("C1_Cutpurse"));
    filter->Dropdown()->SetItemSelected(kColourGroup, kRed, true, true);
    sorter->Dropdown()->SetItemSelected(0, 1, true, true);
    game.RunFor(0.5);
    ASSERT_TRUE(TestUI::Shows("filterMenu/mcCheckBox"));

    std::tie(filter, sorter) = menus(Open("C1_Cutpurse"));
    EXPECT_TRUE(filter->ItemIsSelected(kColourGroup, kRed));
    EXPECT_TRUE(TestUI::Shows("filterMenu/mcCheckBox"));
    EXPECT_EQ(sorter->GetSelectedIndex(), 1);

    std::tie(filter, sorter) = menus(Open("C2_DrownedSteps"));
    EXPECT_FALSE(filter->ItemIsSelected(kColourGroup, kRed));
    EXPECT_FALSE(TestUI::Shows("filterMenu/mcCheckBox"));
    EXPECT_EQ(sorter->GetSelectedIndex(), 0);
}

// Brannoch, on the team, is sold while the selection stays loaded, as from his screen over it: the team lets go of
// him and is proposed again, and the roster offers only the heroes the player still has, each of which a tap picks.
TEST_F(TeamSelection, AHeroSoldWhileTheSelectionIsOpenLeavesTheTeamAndTheRoster) {
    BattleTeamSelect& screen = Open("C1_Cutpurse");
    ASSERT_EQ(Slots(screen), (std::vector<std::string>{"Brannoch", "Ilyra", "Pim on loan"}));
    const int64_t sold = std::stoll(owned["Brannoch"]);
    const EarnedFromData source(EarnedFrom::SellCharacter);
    ASSERT_TRUE(Deref(ComicManager::GetInstance()).SellComic(sold, source, ComicSellLocation::CharacterScreen));
    game.RunFor(0.2f);
    EXPECT_EQ(Slots(screen), (std::vector<std::string>{"Ilyra", "Pim on loan", "-"}));
    EXPECT_FALSE(Team().ReadFromGameStateData().IsComicInTeam(sold)) << "the battle would take him";

    const CharacterPortraitFilteredList& list =
        Deref(screen.Object().GetComponentInChildren<CharacterPortraitFilteredList>(engine::Inactive::Include));
    std::vector<std::string> shown;
    for (const auto& entry : *list.data.Value()) {
        shown.push_back(entry->BaseDataView->GetIdentifier() + (entry->IsOwned() ? "" : " on loan"));
    }
    std::ranges::sort(shown);
    EXPECT_EQ(shown, (std::vector<std::string>{"Ilyra", "Pim on loan"}));
    // A tap on each portrait, as the roster's buttons make it, picks a hero the player has or is lent.
    for (const auto& entry : std::vector(list.data.Value()->begin(), list.data.Value()->end())) {
        entry->portraitClickCallback(entry.get());
    }
}

// The team selection in both layouts and in English and French, for the same player.
class TeamSelectionLayout : public testing::TestWithParam<LayoutAndLanguage> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShowInLanguage(game, GetParam()));
        Deref(MissionManager::GetInstance()).ForceCompleteMission("C1_FirstLight", true, false);
        // Rowan has the longest name of the shipped heroes.
        for (const char* hero : {"Brannoch", "Ilyra", "Rowan"}) {
            int64_t comic = 0;
            ASSERT_TRUE(CurrentPlayer().SilentlyAwardCharacterComic(hero, nullptr, comic)) << hero;
        }
        FTUESettingsManager::ForceExitCurrentFTUESequence(false);
        CurrentPlayer().UnlockFeature(KelmFeature::TeamUps);
        Deref(GameStateData::GetInstance()).gameBoardMission = "C1_Cutpurse";
        game.GoTo("GameScreens", "TeamSelectTest");
        game.RunFor(1);
    }

    BattleTeamSelect& Screen() { return CheckedCast<BattleTeamSelect>(TestUI::Find("UIBattleTeamSelect")); }
    // Closes the screen and shows it again, for that mission.
    void ShowAgainFor(std::string_view mission) {
        game.GoTo("GameScreens", "Empty");
        game.RunFor(1);
        Deref(GameStateData::GetInstance()).gameBoardMission = mission;
        game.GoTo("GameScreens", "TeamSelectTest");
        game.RunFor(1);
    }
    static void ExpectApart(std::string_view one, std::string_view other) {
        EXPECT_FALSE(TestUI::WorldRect(one).Overlaps(TestUI::WorldRect(other))) << one << " lies over " << other;
    }

    TestGame game{{.files = {{"flows/team_select_test.yaml",
                              "machines: {GameScreens: {states: {TeamSelectTest: {movies: UIBattleTeamSelect}}}}\n"}},
                   .story = true,
                   .layout = std::get<WindowMode>(GetParam())}};
};

// The title keeps its whole width beside the saved teams and the balances, every slot's card stands as tall as the
// others whichever is selected, and a hurt team's count stands inside Fight, under its label.
TEST_P(TeamSelectionLayout, TheTitleTheCardsAndFightsHurtCountEachKeepTheirRoom) {
    const Transform& topBar =
        Deref(Deref(SceneObject::Find("UIBattleTeamSelect")).GetTransform().FindDescendant("topBar"));
    engine::Label& title = Deref(Deref(topBar.Find("title")).Object().GetComponent<engine::Label>());
    EXPECT_GE(title.GetTransform().WorldRect().Size().x + 1, title.PreferredWidth()) << "the title is cut short";
    for (const char* beside : {"savedTeamsButtons", "topBar/currency"}) {
        EXPECT_FALSE(title.GetTransform().WorldRect().Overlaps(TestUI::WorldRect(beside))) << beside;
    }
    for (const int selected : {0, 1}) {
        SCOPED_TRACE(selected);
        game.Click(fmt::format("teamCharacterSlots{}/characterHitShape", selected));
        game.RunFor(1);
        // The selected card steps forward by its own scale; its place in the layout is what must not change.
        const float height = TestUI::WorldRect("teamCharacterSlots0").Size().y;
        for (const char* slot : {"teamCharacterSlots1", "teamCharacterSlots2"}) {
            EXPECT_NEAR(TestUI::WorldRect(slot).Size().y, height, 1) << slot;
        }
    }

    // A fresh team has no count: the heroes are hurt so that the screen shows its own.
    for (const auto& comic : Deref(ComicManager::GetInstance()).CopyCharacterComicList()) {
        CharacterProgressData& record = Deref(comic->GetCharacterProgressData());
        record.SetHealth(record.GetMaxHealth() / 2);
    }
    game.RunFor(0.5f);
    ASSERT_TRUE(TestUI::Shows("fightButtonStatesFightWhileInjured"));
    // The heal buttons over the cards, the hurt count and the list's "On loan" read whole, as does every other text.
    ExpectEveryTextReadable("UIBattleTeamSelect", {"search"});
    const Rect fight = TestUI::WorldRect("btnFight");
    const Rect count = TestUI::WorldRect("txtFightButtonCharacterToRevive");
    EXPECT_EQ(fight.Intersection(count), count) << "the count runs past the button";
    EXPECT_FALSE(count.Overlaps(TestUI::WorldRect("txtButtonLabel")));
    EXPECT_LT(count.Max().y, TestUI::WorldRect("txtButtonLabel").Min().y + 1) << "under the label";
}

// The three equip slots at the foot were slivers whose "Empty" was drawn at a third of the smallest size: empty, with
// a team-up of a long level and with a stacked boost, each reads whole, and the row stands clear of the button that
// fills it, of the health packs and of Fight.
TEST_P(TeamSelectionLayout, TheTeamUpSlotsReadWholeAndStandClearOfTheButtonsBesideThem) {
    ASSERT_TRUE(TestUI::Shows("teamUpsSlotsWidget"));
    const auto expectReadable = [&](const char* why) {
        SCOPED_TRACE(why);
        game.RunFor(0.5f);
        ExpectEveryTextReadable("teamUpsSlotsWidget");
        for (int slot = 0; slot < 3; ++slot) {
            const std::string path = fmt::format("teamUpsSlotsWidget/itemSlots{}", slot);
            for (const char* beside : {"btnTeamUps", "healthPacks", "btnFight"}) {
                ExpectApart(path, beside);
            }
            EXPECT_GE(TestUI::WorldRect(path).Size().y, 80) << path << " is smaller than a touch";
        }
    };
    expectReadable("empty");
    TeamUpWidgetConfig teamUp;
    teamUp.characterIdentifier = "Kessa";
    teamUp.displayLevel = 888;
    BoostWidgetConfig boost;
    boost.stackSize = 99;
    Screen().ShowTeamUpInSlot(0, teamUp);
    Screen().ShowBoostInSlot(1, boost);
    expectReadable("a team-up and a boost");
    EXPECT_THAT(TestUI::Text("teamUpsSlotsWidget/itemSlots0/txtTeamUpLevel"), testing::HasSubstr("888"));
}

// The chosen heroes' names share one size: the longest shipped name takes a second line beside its level rather than
// shrinking below the others, and its card stands as tall as theirs.
TEST_P(TeamSelectionLayout, EveryChosenHeroesNameIsDrawnAtOneSize) {
    std::vector<std::string> names;
    for (int slot = 0; slot < 3; ++slot) {
        names.push_back(TestUI::Text(fmt::format("infoPanels{}/charName", slot)));
    }
    ASSERT_THAT(names, testing::Contains(testing::HasSubstr("Rowan")));
    const auto drawnSize = [&](int slot) {
        const Transform& panel = Deref(Screen().GetTransform().FindDescendant(fmt::format("infoPanels{}", slot)));
        SceneObject& name = Deref(panel.FindDescendant("charName")).Object();
        return Deref(name.GetComponent<engine::Label>()).Arranged().FontSize();
    };
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_FLOAT_EQ(drawnSize(slot), drawnSize(0)) << names[slot];
        ExpectEveryTextReadable(fmt::format("infoPanels{}", slot));
        EXPECT_NEAR(TestUI::WorldRect(fmt::format("teamCharacterSlots{}", slot)).Size().y,
                    TestUI::WorldRect("teamCharacterSlots0").Size().y, 1);
    }
}

// A four-digit health, as the Tidefair's loans at the bell have, ran past the edge of its slot up to the next slot's
// heart: each slot's health row now stands inside its own column.
TEST_P(TeamSelectionLayout, AFourDigitHealthStandsInsideItsOwnSlot) {
    ShowAgainFor("E1_Tidefair_Bell");
    int fourDigits = 0;
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        const std::string health = TestUI::Text(fmt::format("infoPanels{}/healthAmount", slot));
        // Grouped as the language groups it: "8,888/8,888", "8 888/8 888".
        fourDigits += std::ranges::count_if(health, [](char c) { return c >= '0' && c <= '9'; }) == 8 ? 1 : 0;
        const Rect column = TestUI::WorldRect(fmt::format("slot{}", slot));
        const Rect row = TestUI::WorldRect(fmt::format("infoPanels{}/healthRow", slot));
        EXPECT_EQ(column.Intersection(row), row) << health << " runs out of its slot";
        ExpectEveryTextReadable(fmt::format("infoPanels{}", slot));
    }
    EXPECT_GE(fourDigits, 2) << "the loans' health has fewer digits";
}

// While the team-ups are locked their line at the foot goes, and the list of heroes takes its room down to the line
// of Fight instead of leaving it empty.
TEST_P(TeamSelectionLayout, WithoutTeamUpsTheHeroesListReachesDownToFight) {
    const float withTeamUps = TestUI::WorldRect("actions").Size().y;
    CurrentPlayer().LockFeature(KelmFeature::TeamUps);
    game.GoTo("GameScreens", "Empty");
    game.RunFor(1);
    game.GoTo("GameScreens", "TeamSelectTest");
    game.RunFor(1);
    ASSERT_FALSE(TestUI::Shows("teamUpsButton"));
    const Rect actions = TestUI::WorldRect("actions");
    const Rect fight = TestUI::WorldRect("btnFight");
    // No more than Fight and the padding about it.
    EXPECT_LT(actions.Size().y, fight.Size().y + 60);
    EXPECT_LE(actions.Size().y, withTeamUps);
    EXPECT_NEAR(TestUI::WorldRect("body").Min().y, actions.Max().y, 1) << "a gap between the list and the actions";
}

// In landscape the team-up slots at the foot left the list of heroes a little less than two lines of cards: it showed
// one line, cut at the pane's edge. With the slots shown, the list lays its cards out on two lines in each layout.
TEST_P(TeamSelectionLayout, WithTeamUpsTheHeroesListHoldsTwoLinesOfCards) {
    // The heroes that the first chapter's next wins bring, enough for two lines.
    for (const char* hero : {"Maelis", "Oswin", "Rowan", "Vesper"}) {
        int64_t comic = 0;
        ASSERT_TRUE(CurrentPlayer().SilentlyAwardCharacterComic(hero, nullptr, comic)) << hero;
    }
    ShowAgainFor("C1_Cutpurse");
    ASSERT_TRUE(TestUI::Shows("teamUpsSlotsWidget"));
    std::set<int> lines;
    for (SceneObject* card : Script::VisibleNodes("roster/heroes/widget")) {
        lines.insert(static_cast<int>(std::lround(card->GetTransform().WorldRect().Min().y)));
    }
    EXPECT_GE(lines.size(), 2U) << "the heroes stand on one line";
}

// In landscape the search had no room beside the two menus: it could be pressed but was not drawn. In each layout it
// now stands whole in the roster's pane, clear of the menus, reads, and a submitted name leaves only its hero listed.
TEST_P(TeamSelectionLayout, TheSearchIsDrawnAndASubmittedNameFiltersTheList) {
    const Rect field = TestUI::WorldRect("roster/search/inputField");
    EXPECT_GE(field.Size().x, 400) << "the field is too narrow to type in";
    const Rect pane = TestUI::WorldRect("rosterPane");
    EXPECT_EQ(pane.Intersection(field), field) << "the field lies outside the roster";
    ExpectApart("roster/search", "roster/menus");
    ExpectEveryTextReadable("search");

    game.Click("roster/search/inputField");
    Deref(Deref(Script::VisibleNodes("roster/search/inputField").front()).GetComponent<engine::TextInput>())
        .SetText("Rowan");
    game.Click("roster/search/submitButton");
    game.RunFor(0.5f);
    const CharacterPortraitFilteredList& list =
        Deref(Screen().Object().GetComponentInChildren<CharacterPortraitFilteredList>(engine::Inactive::Include));
    ASSERT_FALSE(list.data.Value()->empty());
    for (const auto& entry : *list.data.Value()) {
        EXPECT_EQ(entry->BaseDataView->GetIdentifier(), "Rowan");
    }
}

// A puzzle's rules lay over the team (in landscape also over the search and the menus), showed an empty panel when the
// screen opened, and their arrow only hid the text. They now open with the goal written out, stand beside the team
// and the list's tools without covering any, and the arrow folds them down to their title, handing the room to the
// list, and opens them again.
TEST_P(TeamSelectionLayout, APuzzlesRulesShowAtFirstCoverNothingAndFoldAway) {
    ShowAgainFor("C2_LanternLocks");
    ASSERT_TRUE(TestUI::Shows("puzzleModeShutter"));
    ASSERT_TRUE(TestUI::Shows("txtPuzzleMode")) << "the rules open blank";
    EXPECT_NE(TestUI::Text("txtPuzzleMode"), "");
    ExpectEveryTextReadable("puzzleModeShutter");
    for (const char* other : {"teamSlots", "roster/search", "roster/filterMenu", "roster/sortMenu", "btnFight"}) {
        ExpectApart("puzzleModeShutter", other);
    }
    const float open = TestUI::WorldRect("puzzleModeShutter").Size().y;
    const float listOpen = TestUI::WorldRect("roster").Size().y;

    game.Click("btnPuzzleModeShutter");
    game.RunFor(1);
    EXPECT_FALSE(TestUI::Shows("txtPuzzleMode"));
    EXPECT_LT(TestUI::WorldRect("puzzleModeShutter").Size().y, open / 2) << "the panel does not fold";
    EXPECT_GT(TestUI::WorldRect("roster").Size().y, listOpen) << "the list does not take the room";
    EXPECT_TRUE(TestUI::CanTap("btnPuzzleModeShutter"));

    game.Click("btnPuzzleModeShutter");
    game.RunFor(1);
    EXPECT_TRUE(TestUI::Shows("txtPuzzleMode"));
    EXPECT_NEAR(TestUI::WorldRect("puzzleModeShutter").Size().y, open, 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TeamSelectionLayout, AllLayoutsAndLanguages(), LayoutAndLanguageName);

TEST(LockedChar, TheFirstRecordOfAHeroTellsWhyAndEqualityIsByHero) {
    std::vector<LockedChar> locks = {{7, CharacterLockedReason::OnOtherTeam},
                                     {8, CharacterLockedReason::LevelTooLow},
                                     {7, CharacterLockedReason::NotCorrectCategory}};
    EXPECT_EQ(LockedChar::GetFirstByInstanceID(locks, 7).lockedReason, CharacterLockedReason::OnOtherTeam);
    EXPECT_EQ(std::ranges::distance(LockedChar::GetByInstanceID(locks, 7)), 2);
    EXPECT_EQ(LockedChar::GetFirstByInstanceID(locks, 9).comicInstanceID, 0);
    EXPECT_FALSE(LockedChar::IncludesCharComic(locks, nullptr));
    locks.emplace_back(0, CharacterLockedReason::Unknown);
    EXPECT_TRUE(LockedChar::IncludesCharComic(locks, nullptr));
    EXPECT_EQ(locks[0], locks[2]);
}

TEST(LoanedTeammate, ALoanWithoutOverrideFightsAtItsLevelInAMission) {
    TestGame game({.story = true});
    ASSERT_TRUE(game.RunUntilLoaded());
    const MissionLoanedTeammateData loan(HString("Oswin"), 8, 0, {2, 2, 2});
    EXPECT_GT(loan.GetEffectiveLevel(), 0);
    EXPECT_EQ(loan.GetEffectiveLevelInMission(HString("C1_UnderTheBoughs"), 0), loan.GetEffectiveLevel());
    const MissionLoanedTeammateData overridden(HString("Oswin"), 8, 3, {2, 2, 2});
    EXPECT_EQ(overridden.GetEffectiveLevelInMission(HString("C1_UnderTheBoughs"), 0), 3);
}

}  // namespace
}  // namespace tsr

namespace tsr {
namespace {

// The info button of a panel in the alliance war's defender selection asks for the character screen only for an
// owned hero that is not yet a defender; a hero without an instance, or one already assigned, opens nothing there.
TEST(TeamInfoPanel, InTheDefenderSelectionOnlyAnOwnedUnassignedHeroOpensItsCharacterScreen) {
    TestUI ui;
    GameStateData& state = ui.Spawn<GameStateData>();
    ui.Spawn<PlayerDataLoader>().selectedPlayerData = std::make_shared<PlayerData>();
    SceneObject& selection = Templates::Instantiate("war/defender_selection", &ui.Root());
    ui.Step();
    BattleTeamInfoPanel& panel = Deref(selection.GetComponentInChildren<BattleTeamInfoPanel>(Inactive::Include));
    const auto hero = [](std::string instance) {
        auto progress = std::make_shared<CharacterProgressData>();
        return std::make_shared<CharacterPortraitWidgetItemInfo>(std::move(instance), progress, false, false);
    };
    const struct {
        const char* why;
        std::string instance;
        bool alreadyAssigned;
        std::string triggers;
    } cases[] = {
        {"no instance", "", false, ""},
        {"instance 0", "0", false, ""},
        {"already a defender", "42", true, ""},
        {"owned and free", "42", false, "Train"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        state.comicInfoComicInstanceID.reset();
        panel.SetCharacterInfo(hero(c.instance));
        panel.SetAlreadyAssignedPortrait(c.alreadyAssigned);
        ui.TakeTriggers();
        panel.OnInfoClicked();
        EXPECT_EQ(ui.TakeTriggers(), c.triggers);
        EXPECT_EQ(state.comicInfoComicInstanceID.has_value(), !c.triggers.empty());
    }
}

}  // namespace
}  // namespace tsr
