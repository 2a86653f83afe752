#include <gtest/gtest.h>

#include "battle/characters/character_manager.h"
#include "battle/characters/progress/character_progress_data.h"
#include "comics/screens/comic_cover_widget.h"
#include "comics/screens/roster/character_portrait_filter.h"
#include "comics/screens/roster/character_portrait_search.h"
#include "comics/screens/roster/character_portrait_sorter.h"
#include "comics/screens/roster/ui_comic_management.h"
#include "content/localization/localization_manager.h"
#include "content/records/comic_progress_data.h"
#include "engine/templates/templates.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "support/test_roster.h"
#include "support/test_ui.h"

namespace tsr {

namespace {

// The roster between two empty screens, so that nothing else loads.
const std::pair<std::string, std::string> kFlow{"flows/roster.yaml", R"(
windows:
  UIComicManagement: roster/comic_management
preload: [UIComicManagement]
machines:
  GameScreens:
    states:
      Empty:
        transitions: {triggers: ComicManagement, target: ComicManagement}
      ComicManagement:
        movies: UIComicManagement
        transitions: {triggers: Done, target: Empty}
)"};

// The player's roster window over the two hundred heroes, opened as the state machines open it.
class ComicManagementTest : public testing::Test {
protected:
    ComicManagementTest() {
        ResetSavedState();
        ui.Spawn<GameStateData>();
        ui.Spawn<PlayerDataLoader>().selectedPlayerData = player;
        CharacterManager& characters = ui.Spawn<CharacterManager>();
        characters.StartLoading();
        EXPECT_TRUE(ui.RunUntil([&] { return characters.IsLoaded(); }, 5));
        player->isLoaded = true;
        TestRoster::GiveAll(*player);
        GameStateData::GetInstance()->comicManagementResetScroller = true;
    }
    ~ComicManagementTest() override { ResetSavedState(); }

    static void ResetSavedState() {
        CharacterPortraitSearch::ResetSavedState();
        CharacterPortraitFilterSaveState::ResetSavedState();
        CharacterPortraitSorterSaveState::ResetSavedState();
    }

    UIComicManagement& Open() { return ui.Open<UIComicManagement>("UIComicManagement"); }

    // A second copy of a hero, at level 1.
    int64_t GiveCopy(int hero, int64_t instanceId) {
        const auto comic = std::make_shared<ComicProgressDataCharacter>();
        comic->SetInstanceID(instanceId);
        comic->SetCharacterProgressData(
            PlayerData::CreateCharacterProgressData(TestRoster::Identifier(hero), 1, false, true));
        player->AddComicProgressData(instanceId, comic);
        return instanceId;
    }

    ComicCoverWidget& Cover(int64_t instanceId, std::string_view group) {
        SceneObject& object = Templates::Instantiate("comics/cover", &ui.Root());
        ComicCoverWidget& cover = *object.GetComponent<ComicCoverWidget>();
        cover.instanceID = instanceId;
        cover.characterRecruitmentGroup = std::string(group);
        return cover;
    }

    TestRoster roster;
    TestUI ui{{kFlow}};
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>();
};

TEST_F(ComicManagementTest, OpensAndClosesTwiceLeavingTheSameObjects) {
    ui.Trigger("ComicManagement");
    EXPECT_EQ(TestUI::State("GameScreens"), "ComicManagement");
    ui.Click("btnBack");
    EXPECT_EQ(TestUI::State("GameScreens"), "Empty");
    const int afterFirst = TestUI::LiveObjects();
    ui.Trigger("ComicManagement");
    EXPECT_EQ(TestUI::State("GameScreens"), "ComicManagement");
    ui.Click("btnBack");
    EXPECT_EQ(TestUI::State("GameScreens"), "Empty");
    EXPECT_EQ(TestUI::LiveObjects(), afterFirst);
}

TEST_F(ComicManagementTest, OffersAnEmptySlotForEachFreeSlotAndNoneAtOrPastTheMaximum) {
    const struct {
        int current, max, emptySlots;
    } cases[] = {{2, 8, 6}, {8, 8, 0}, {9, 8, 0}, {0, 1, 1}};
    UIComicManagement& window = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " of " << c.max);
        window.ClearComicInfo();
        window.SetScreenInfo("Roster", c.current, c.max, 0, true, false);
        window.AddEmptySlots();
        EXPECT_EQ(window.EntryCount(), c.emptySlots);
    }
}

TEST_F(ComicManagementTest, RefusesAnAscensionSacrificeThatIsNotALevelledCopyAndSaysWhy) {
    // Instance ids beyond 32 bits: a copy whose id differs from the hero's only above them is still another comic.
    const int64_t ascending = TestRoster::InstanceId(5);
    const int64_t copy = GiveCopy(5, ascending + (int64_t{1} << 32));
    GameStateData& state = *GameStateData::GetInstance();
    state.ascensionAscensionComicInstanceID = ascending;
    UIComicManagement& window = Open();
    window.EnableAscensionSacrificeSelectionMode();
    const struct {
        const char* why;
        int64_t candidate;
        const char* body;
    } cases[] = {
        {"the hero itself", ascending, "UI_ComicManagement_AscensionSameHero_Body"},
        {"another hero", TestRoster::InstanceId(11), "UI_ComicManagement_AscensionDuplicateHero_Body"},
        {"a copy below its top level", copy, "UI_ComicManagement_AscensionLevelTooLow_Body"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ui.TakeTriggers();
        state.genericTextDialogueBody.clear();
        EXPECT_FALSE(window.CanComicBeUsedForAscensionBinding(c.candidate, false));
        EXPECT_EQ(ui.TakeTriggers(), "");
        window.OnComicSelected(Cover(c.candidate, ""));
        ui.Settle();
        EXPECT_NE(ui.TakeTriggers().find("ShowGenericTextDialogue"), std::string::npos);
        // The duplicate message names the hero, so only its opening is compared.
        const std::string expected = LocalizationManager::Localize(c.body);
        EXPECT_EQ(state.genericTextDialogueBody.substr(0, 20), expected.substr(0, 20));
        EXPECT_FALSE(state.ascensionAscensionSacrificeComicInstanceID.has_value());
        EXPECT_TRUE(window.ascensionSacrificeSelectionMode);
    }
}

TEST_F(ComicManagementTest, AChosenHeroIsHandedToTheCharacterScreen) {
    UIComicManagement& window = Open();
    const int64_t id = TestRoster::InstanceId(7);
    ui.TakeTriggers();
    window.OnComicSelected(Cover(id, TestRoster::Identifier(7)));
    EXPECT_EQ(ui.TakeTriggers(), "SelectedComic");
    const GameStateData& state = *GameStateData::GetInstance();
    EXPECT_EQ(state.comicInfoComicInstanceID, id);
    EXPECT_TRUE(state.characterInfoFromRoster);
    EXPECT_TRUE(state.comicInfoHideUnlockedNotification);
}

TEST_F(ComicManagementTest, BackFromAModeEndsItAndHandsNothingBack) {
    GameStateData& state = *GameStateData::GetInstance();
    state.ascensionAscensionComicInstanceID = TestRoster::InstanceId(5);
    UIComicManagement& window = Open();
    window.EnableAscensionSacrificeSelectionMode();
    ui.TakeTriggers();
    window.BackClicked();
    EXPECT_FALSE(window.ascensionSacrificeSelectionMode);
    EXPECT_TRUE(state.comicManagementModifiedComicList);
    EXPECT_FALSE(state.ascensionComicManagementReturnMode);
    EXPECT_EQ(ui.TakeTriggers(), "Done");
}

TEST_F(ComicManagementTest, ACoverSwapOffersNeitherTheSourceNorAnotherRarity) {
    GameStateData& state = *GameStateData::GetInstance();
    state.coverSwapSourceComic = TestRoster::Identifier(0);
    UIComicManagement& window = Open();
    window.EnableCoverSwapSelectionMode();
    EXPECT_FALSE(window.CanComicBeUsedForCoverSwap(TestRoster::Identifier(0)));
    // Hero 1 has two stars where hero 0 has one.
    EXPECT_FALSE(window.CanComicBeUsedForCoverSwap(TestRoster::Identifier(1)));
}

}  // namespace

}  // namespace tsr
