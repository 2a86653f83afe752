/*
 * Checks the conditions that depend on which screen is open and what it shows, loading each from
 * JSON and asking it once where it should fail and once where it should hold. One table drives one
 * test: the fixture spawns the game state, the events and the loader of the player's record, while
 * a fake registers itself as the live answer to the screens' queries. A case changes plain fields
 * of these, and the condition reads them back through the usual interfaces. Cases tied to a UI
 * state are asked a third time after leaving it. All cases share one fixture, so its Reset must
 * run between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "battle/board/tile_frozen_type.h"
#include "content/records/team_type.h"
#include "content/records/tile_sub_type.h"
#include "content/records/ui_names.h"
#include "core/values/tile_type.h"
#include "engine/json/serializer.h"
#include "missions/events_manager.h"
#include "save/game_state_data.h"
#include "save/leaderboard.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "support/test_ui.h"
#include "triggers/conditions/condition_screens.h"
#include "triggers/conditions/screen_conditions.h"
#include "triggers/game_condition_manager.h"
#include "triggers/quests/quest_screen_queries.h"
#include "triggers/tutorial_settings.h"

namespace tsr {

namespace {

// Every screen that the conditions ask, as the test sets it.
struct FakeScreens : BattleEndConditionScreen,
                     MainMenuConditionScreen,
                     MetagameMapConditionScreen,
                     QuestManagementConditionScreen,
                     TeamSelectConditionScreen,
                     CharacterInfoConditionScreen,
                     QuestScreenQueries {
    // Six of the bases have a SetLive and a ClearLive of their own, so each call names its base;
    // an unqualified call would be ambiguous.
    FakeScreens() {
        BattleEndConditionScreen::SetLive(this);
        MainMenuConditionScreen::SetLive(this);
        MetagameMapConditionScreen::SetLive(this);
        QuestManagementConditionScreen::SetLive(this);
        TeamSelectConditionScreen::SetLive(this);
        CharacterInfoConditionScreen::SetLive(this);
        QuestScreenQueries::Register(this);
    }
    // Withdraws each registration that the constructor made, so that no query is left pointing at
    // a destroyed object.
    ~FakeScreens() {
        BattleEndConditionScreen::ClearLive(this);
        MainMenuConditionScreen::ClearLive(this);
        MetagameMapConditionScreen::ClearLive(this);
        QuestManagementConditionScreen::ClearLive(this);
        TeamSelectConditionScreen::ClearLive(this);
        CharacterInfoConditionScreen::ClearLive(this);
        QuestScreenQueries::Unregister(this);
    }

    bool AdvancedToEventTally() const override { return tally; }
    bool TilesVisible() const override { return tiles; }
    // An empty id asks for any open pin. With pin at "M2", a query for "M1" is false and one for
    // an empty id is true; with no pin set, both are false before the optional is read.
    bool IsPinInfoOpenFor(std::string_view missionId) const override {
        return pin && (missionId.empty() || missionId == *pin);
    }
    QuestType GetSelectedTab() const override { return tab; }
    // For a slot with no entry this returns false and leaves both outputs untouched, so a case
    // describes only the slots it fills.
    bool GetCurrentAndMaxHealth(int slot, int& current, int& maximum) const override {
        const auto found = slots.find(slot);
        if (found == slots.end()) {
            return false;
        }
        std::tie(current, maximum) = found->second;
        return true;
    }
    bool IsTop() const override { return top; }
    bool IsStateActive(CharacterInfoStateType state) const override { return state == infoState; }
    bool ShouldShowAbilityBreadCrumb(int abilityIndex) const override { return abilityIndex == breadCrumb; }
    bool CanUpgradeCurrentAbilityInPopup() const override { return popupUpgrade; }
    // Answers only whether the list is open; the vector stays as the caller passed it.
    bool IsLeaderboardListOpen(std::vector<std::string>&) const override { return leaderboardList; }

    // Repeats the defaults of the member initialisers below, so a new field needs its default in
    // both places. A pin left at "M1", for example, would make the pin case without a mission id
    // true before its makeTrue ran.
    void Reset() {
        tally = tiles = top = popupUpgrade = leaderboardList = false;
        pin.reset();
        tab = QuestType::Daily;
        slots.clear();
        infoState = CharacterInfoStateType::MainUIShowing;
        breadCrumb = -1;
    }

    bool tally = false;
    bool tiles = false;
    std::optional<std::string> pin;
    QuestType tab = QuestType::Daily;
    // Slot number to current and maximum health; one matching slot is enough. For less than 100
    // percent, 1000/1000 and 1200/1000 fail, and adding 999/1000 (99.9 percent) makes the
    // condition hold. For greater than 50 percent, 50/100 fails because the bound is exclusive,
    // and so does -5/0, a slot without a maximum; 51/100 passes.
    std::map<int, std::pair<int, int>> slots;
    bool top = false;
    CharacterInfoStateType infoState = CharacterInfoStateType::MainUIShowing;
    // Minus one matches neither of the ability indices that the cases ask about, 1 and 2.
    int breadCrumb = -1;
    bool popupUpgrade = false;
    bool leaderboardList = false;
};

// The game's state machines, its record and state, and screens that the test controls.
struct ScreenConditions : testing::Test {
    // The body runs once all members are built, so the spawned components already exist. The
    // loader holds the same record object as player, which is how later writes through player
    // reach the conditions.
    ScreenConditions() {
        loader.selectedPlayerData = player;
        player->isLoaded = true;
        // The condition lists chapters while the events manager holds a guid, and this entry joins
        // the two: "ev" in leaderboardGuid leads to "Frostfall", the second name in that case's
        // list.
        const auto event = std::make_shared<Leaderboard>();
        event->guid = "ev";
        event->chapter = "Frostfall";
        events.OnReceiveLeaderboards(true, {event});
        // No case names this state as its uiState, so it serves as the place outside all of them.
        ui.GoTo(UIMachine::kGameScreens, UIStateId::kSoftReboot);
    }

    // Restores data only and does not move the state machine: the first case leaves it in
    // QuestManagement, and a case that needs a certain state goes there itself.
    void Reset() {
        screens.Reset();
        state.battleEndSPCompletedMission.clear();
        state.metagameMapWillShowIntro.reset();
        state.gameBoardMission.clear();
        state.UIRewardsCachePendingSellComicID.clear();
        state.comicInfoComicInstanceID.reset();
        events.leaderboardGuid.clear();
        // The intro message case has no makeFalse, so "Ch1" left over from the map case before it
        // would make its first answer true.
        player->chapterName.clear();
    }

    // The Type field selects the kind of condition. The parsed object then goes through the
    // manager, and the tests evaluate what the manager returns.
    static std::shared_ptr<GameCondition> Load(const std::string& json) {
        return GameConditionManager::Create(FromJsonText<std::shared_ptr<GameCondition>>(json));
    }

    // The conditions read the state machines and the screens' answers, which `FakeScreens` gives: the real chapter
    // map would leave for the main menu at once, as it does for a player with no chapter, the results and the comic
    // over them would save this record, which has nowhere to go, the quest screen would answer for itself, and the
    // rewards cache and its sale would close for want of rewards, and the team selection would go back for want of its
    // mission; the main menu too answers for itself.
    TestUI ui{{{"ui/map/metagame_map.yaml", "extends: shared/screen\ncomponent: Window"},
               {"ui/menus/main_menu.yaml", "extends: shared/screen\ncomponent: Window"},
               {"ui/team_select/battle_team_select.yaml", "extends: shared/screen\ncomponent: Window"},
               {"ui/battle_end/battle_end_sp.yaml", "extends: shared/screen\ncomponent: Window"},
               {"ui/comics/comic_info.yaml", "extends: shared/screen\ncomponent: Window"},
               {"ui/rewards/quest_management.yaml", "extends: shared/screen\ncomponent: Window"},
               {"ui/rewards/rewards_cache.yaml", "extends: shared/screen\ncomponent: Window"},
               {"ui/rewards/sell_confirmation.yaml", "extends: shared/screen\ncomponent: Window"}}};
    // These references are initialised by spawning from ui, so ui has to stay declared above them.
    GameStateData& state = ui.Spawn<GameStateData>();
    PlayerDataLoader& loader = ui.Spawn<PlayerDataLoader>();
    EventsManager& events = ui.Spawn<EventsManager>();
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
    // Declared last and so destroyed first, which ends its registrations while the UI and the
    // spawned components still exist.
    FakeScreens screens;
};

TEST_F(ScreenConditions, EachScreenKindLoadsAndIsFalseThenTrue) {
    // The lambdas capture the fixture by reference. Many false states are near misses: the
    // leaderboard list is open but no guid is set, or the comic pending sale is "Ilyra", where
    // "Brannoch_2" would match the character "Brannoch".
    const struct {
        const char* json;
        const char* uiState;  // Where both answers are asked; null for anywhere.
        std::function<void()> makeTrue;
        // Empty where the state after Reset already makes the condition false.
        std::function<void()> makeFalse = {};
    } kCases[] = {
        {R"({"Type": "InUIState", "StateMachine": "GameScreens", "State": "QuestManagement"})", nullptr,
         [&] { ui.GoTo(UIMachine::kGameScreens, UIStateId::kQuestManagement); },
         [&] { ui.GoTo(UIMachine::kGameScreens, UIStateId::kMainMenu); }},
        {R"({"Type": "InBattleEndComicAward", "MissionID": "M1"})", UIStateId::kBattleEndSPComicInfo,
         [&] { state.battleEndSPCompletedMission = "M1"; }, [&] { state.battleEndSPCompletedMission = "M2"; }},
        {R"({"Type": "InBattleEndPointsTotal", "MissionID": "M1"})", nullptr, [&] { screens.tally = true; },
         [&] { state.battleEndSPCompletedMission = "M1"; }},
        {R"({"Type": "InLeaderboardView", "Leaderboards": ["Emberfall", "Frostfall"]})", nullptr,
         [&] { events.leaderboardGuid = "ev"; }, [&] { screens.leaderboardList = true; }},
        {R"({"Type": "InMainMenuTiles"})", UIStateId::kMainMenu, [&] { screens.tiles = true; }},
        {R"({"Type": "InMetagameMap"})", UIStateId::kMetagameMap, [&] { state.metagameMapWillShowIntro = false; },
         [&] { state.metagameMapWillShowIntro = true; }},
        {R"({"Type": "InMetagameMap", "ChapterID": "Ch1"})", UIStateId::kMetagameMap,
         [&] { player->chapterName = "Ch1"; }, [&] { player->chapterName = "Ch2"; }},
        {R"({"Type": "InMetagameMapIntroMessage", "ChapterID": "Ch1"})", UIStateId::kMetagameMapIntroMessage,
         [&] { player->chapterName = "Ch1"; }},
        {R"({"Type": "InMetagameMapPinInfo", "MissionID": "M1"})", UIStateId::kMetagameMap, [&] { screens.pin = "M1"; },
         [&] { screens.pin = "M2"; }},
        {R"({"Type": "InMetagameMapPinInfo"})", UIStateId::kMetagameMap, [&] { screens.pin = "M2"; }},
        {R"({"Type": "InQuestTab", "Tab": "Event"})", UIStateId::kQuestManagement,
         [&] { screens.tab = QuestType::Event; }},
        {R"({"Type": "InTeamSelect", "MissionID": "M1"})", UIStateId::kBattleTeamSelect,
         [&] { state.gameBoardMission = "M1"; }},
        {R"({"Type": "SellingCharacter", "CharacterID": "Brannoch"})", UIStateId::kRewardsCacheSellConfirmation,
         [&] { state.UIRewardsCachePendingSellComicID = "Brannoch_2"; },
         [&] { state.UIRewardsCachePendingSellComicID = "Ilyra"; }},
        {R"({"Type": "TeamSelectCharacterHealthIs", "CompareType": "LessThan", "Percentage": 100})", nullptr,
         [&] { screens.slots[2] = {999, 1000}; }, [&] { screens.slots = {{0, {1000, 1000}}, {1, {1200, 1000}}}; }},
        {R"({"Type": "TeamSelectCharacterHealthIs", "CompareType": "GreaterThan", "Percentage": 50})", nullptr,
         [&] { screens.slots[1] = {51, 100}; }, [&] { screens.slots = {{0, {50, 100}}, {1, {-5, 0}}}; }},
        {R"({"Type": "CharacterInfoState", "State": "LevelUpPopupOpen"})", nullptr,
         [&] { screens.infoState = CharacterInfoStateType::LevelUpPopupOpen; }},
        {R"({"Type": "CharacterCanUpgradeAbilities", "IsUpgradeableAbilityBeingViewed": true})", nullptr,
         [&] { screens.top = true; }, [&] { screens.popupUpgrade = true; }},
        {R"({"Type": "CharacterCanUpgradeAbilities", "IsCharacterInfoBeingViewed": true, "AbilityIndex": 2})", nullptr,
         [&] { state.comicInfoComicInstanceID = 7; },
         [&] {
             // Being on top with a bread crumb on ability 2 is not enough: the answer stays false
             // until comicInfoComicInstanceID has a value.
             screens.top = true;
             screens.breadCrumb = 2;
         }},
        {R"({"Type": "CharacterCanUpgradeAbilities", "IsCharacterInfoBeingViewed": true, "AbilityIndex": 1,
             "IsUpgradeableAbilityBeingViewed": true})",
         nullptr, [&] { screens.popupUpgrade = true; },
         [&] {
             // With both flags in the JSON, both demands must hold. Everything for the character
             // info part is set here, yet the answer is false until popupUpgrade is true as well.
             screens.top = true;
             screens.breadCrumb = 1;
             state.comicInfoComicInstanceID = 7;
         }},
    };
    for (const auto& kase : kCases) {
        SCOPED_TRACE(kase.json);
        const std::shared_ptr<GameCondition> condition = Load(kase.json);
        ASSERT_TRUE(condition);
        if (kase.uiState) {
            // Entered before the first answer, so that a false there comes from the data and not
            // from being on the wrong screen.
            ui.GoTo(UIMachine::kGameScreens, kase.uiState);
        }
        if (kase.makeFalse) {
            kase.makeFalse();
        }
        EXPECT_FALSE(condition->Evaluate());
        // Applied on top of makeFalse with no reset between, so the points total case still has
        // the mission "M1" that was set there.
        kase.makeTrue();
        EXPECT_TRUE(condition->Evaluate());
        if (kase.uiState) {
            // The data is still what gave true a moment ago, so only leaving the screen can turn
            // the answer false.
            ui.GoTo(UIMachine::kGameScreens, UIStateId::kSoftReboot);
            EXPECT_FALSE(condition->Evaluate()) << "only in " << kase.uiState;
        }
        Reset();
    }
}

}  // namespace

}  // namespace tsr
