#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/records/kelm_feature.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/json/serializer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "save/current_player.h"
#include "save/player_data.h"
#include "screens/comics/character/character_info.h"
#include "screens/comics/character/ui_character_info.h"
#include "support/character_screen.h"
#include "support/engine/expect_log.h"
#include "support/test_game.h"
#include "triggers/game_condition.h"
#include "triggers/game_condition_manager.h"

namespace tsr {
namespace {

// The character screen as the player sees it, over the main menu, on Brannoch: a common hero of three abilities.
class CharacterInfoView : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntilLoaded());
        hero = std::dynamic_pointer_cast<ComicCharacter>(
            Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
        ASSERT_TRUE(hero);
        game.GoToMainMenu();
    }

    CharacterInfo& Open() { return OpenCharacterScreen(game, *hero); }

    TestGame game;
    std::shared_ptr<ComicCharacter> hero;
};

TEST_F(CharacterInfoView, BackClosesTheTopmostPopupFirstAndLeavesTheScreenLast) {
    CharacterInfo& view = Open();
    ASSERT_FALSE(view.IsLoadingScreenShown());
    ASSERT_TRUE(view.IsStateActive(CharacterInfoStateType::MainUIShowing));
    view.ShowAbilityPopup(0);
    view.SetLevelButtonsPopupVisible(true);
    view.ShowDetailsPopup();
    view.ShowCover();
    game.Step();
    // The details popup lies over the level-up buttons, which do not count as the state while it does.
    EXPECT_FALSE(view.IsStateActive(CharacterInfoStateType::LevelUpPopupOpen));
    EXPECT_TRUE(view.IsStateActive(CharacterInfoStateType::AbilityPopupOpen));

    const struct {
        const char* why;
        bool cover, levelUp, details, ability;
    } steps[] = {
        {"the cover goes, whatever else is open", false, true, true, true},
        {"then the level-up buttons", false, false, true, true},
        {"then the details", false, false, false, true},
        {"then the ability", false, false, false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.why);
        view.BackClicked();
        game.Step();
        EXPECT_EQ(view.IsCoverVisible(), step.cover);
        EXPECT_EQ(view.IsLevelUpPopupOpen(), step.levelUp);
        EXPECT_EQ(view.IsDetailsPopupVisible(), step.details);
        EXPECT_EQ(view.GetAbilityDisplayed() != -1, step.ability);
        EXPECT_EQ(TestUI::State("GameScreens"), "MainMenuCharacterInfo");
    }
    EXPECT_TRUE(view.IsStateActive(CharacterInfoStateType::MainUIShowing));
    view.BackClicked();
    game.RunFor(1);
    EXPECT_EQ(TestUI::State("GameScreens"), "MainMenu");
}

// The tutorials' and quests' conditions on the character screen ask the open screen itself: its states, and only
// while it is open.
TEST_F(CharacterInfoView, TheScreensConditionsAnswerFromTheOpenScreenAndAreFalseOnceItCloses) {
    const auto condition = [](const char* json) {
        return GameConditionManager::Create(FromJsonText<std::shared_ptr<GameCondition>>(json));
    };
    const auto mainUI = condition(R"({"Type": "CharacterInfoState", "State": "MainUIShowing"})");
    const auto abilityPopup = condition(R"({"Type": "CharacterInfoState", "State": "AbilityPopupOpen"})");
    EXPECT_FALSE(mainUI->Evaluate()) << "no character screen is open";

    CharacterInfo& view = Open();
    EXPECT_TRUE(mainUI->Evaluate());
    EXPECT_FALSE(abilityPopup->Evaluate());
    view.ShowAbilityPopup(0);
    game.Step();
    EXPECT_FALSE(mainUI->Evaluate());
    EXPECT_TRUE(abilityPopup->Evaluate());

    view.BackClicked();
    view.BackClicked();
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("GameScreens"), "MainMenu");
    EXPECT_FALSE(mainUI->Evaluate()) << "the screen has closed";
    EXPECT_FALSE(abilityPopup->Evaluate());
}

TEST_F(CharacterInfoView, WithTheBackButtonDisabledBackStillClosesAPopupButStays) {
    CharacterInfo& view = Open();
    view.SetDisableBackButton(true);
    view.ShowDetailsPopup();
    view.BackClicked();
    EXPECT_FALSE(view.IsDetailsPopupVisible());
    view.BackClicked();
    game.RunFor(1);
    EXPECT_EQ(TestUI::State("GameScreens"), "MainMenuCharacterInfo");
}

// Another hero pushed on an open screen brings the loading cover back, and it lifts again once the data has come.
TEST_F(CharacterInfoView, TheLoadingCoverLiftsAgainAfterTheHeroChanges) {
    CharacterInfo& view = Open();
    ASSERT_FALSE(view.IsLoadingScreenShown());
    view.ResetComicState();
    EXPECT_TRUE(view.IsLoadingScreenShown());
    EXPECT_FALSE(view.IsAnimationPlayed());
    view.NotifyAllInfoInitialized();
    // The countdown starts at three: the cover still stands three frames after the data came, and goes in the fourth.
    game.Step(3);
    EXPECT_TRUE(view.IsLoadingScreenShown());
    game.Step();
    EXPECT_FALSE(view.IsLoadingScreenShown());
    EXPECT_TRUE(view.IsAnimationPlayed());
}

TEST_F(CharacterInfoView, SettersInOneFrameRedrawOnce) {
    CharacterInfo& view = Open();
    game.Step();
    const int before = view.GetFullRefreshCount();
    view.SetComicCharacterInfo(3, 250, 600, 600, false, false, true, true, 5, true, false);
    view.SetPlayerCurrency(1000, 10, 0);
    view.QueueFullRefresh();
    game.Step();
    EXPECT_EQ(view.GetFullRefreshCount(), before + 1);
}

TEST_F(CharacterInfoView, TheNextLevelsShareOfXPIsTruncatedAndFullWhenUnknown) {
    CharacterInfo& view = Open();
    view.SetComicCharacterXPLevelInfo(4, 1000, 5000);
    view.SetComicCharacterInfo(3, 250, 600, 600, false, false, true, true, 5, true, false);
    EXPECT_EQ(view.GetXPLevelProgressPercent(), 75);
    view.SetComicCharacterInfo(3, 1, 600, 600, false, false, true, true, 5, true, false);
    EXPECT_EQ(view.GetXPLevelProgressPercent(), 99);
    view.SetComicCharacterInfo(4, 0, 600, 600, false, false, true, true, 5, true, false);
    EXPECT_EQ(view.GetXPLevelProgressPercent(), 100);
}

// A new hero's level is held by his abilities, and XP alone cannot raise it: the XP line said "to the next level"
// all the same, and at the top level it still counted XP toward a level beyond it.
TEST_F(CharacterInfoView, TheXPLineSaysWhatTheNextLevelTakesAndIsGoneAtTheTopLevel) {
    Open();
    game.RunFor(1);
    EXPECT_EQ(TestUI::Text("UICharacterInfo/txtMaxLevelText"), "Abilities allow level");
    EXPECT_EQ(TestUI::Text("UICharacterInfo/txtCharacterXP"), "<b>120 XP after an ability upgrade</b>");
    EXPECT_TRUE(TestUI::Shows("UICharacterInfo/txtCharacterXP"));

    Deref(TestUI::Find("UICharacterInfo")->GetComponent<UICharacterInfo>()).ComicInfoMaxAbilitiesAndLevels();
    game.RunFor(1);
    EXPECT_EQ(TestUI::Text("UICharacterInfo/txtCharacterXPLevel"), "50");
    EXPECT_FALSE(TestUI::Shows("UICharacterInfo/txtCharacterXP"));
}

TEST_F(CharacterInfoView, TheBankedCoversCounterShowsWhatTheNextUpgradeNeeds) {
    CharacterInfo& view = Open();
    const struct {
        const char* why;
        int maxTotal, currentTotal, banked, required, maxBanked;
        const char* text;
    } cases[] = {
        {"short of the next upgrade", 13, 4, 2, 3, 5, "2/3"},
        {"enough for it", 13, 4, 3, 3, 5, "3/3"},
        {"every ability at its top", 13, 13, 5, 3, 5, "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        view.SetCharacterAbilityProgress(c.maxTotal, c.currentTotal);
        view.RefreshBankingCoversInfo(true, c.maxBanked, c.required, c.banked, false);
        game.Step();
        EXPECT_EQ(TestUI::Text("txtHubNumBankedCovers"), c.text);
        EXPECT_TRUE(TestUI::Shows("txtHubNumBankedCovers"));
    }
}

TEST_F(CharacterInfoView, OutsideNamesShowAsWrittenAndNotAsMarkup) {
    CharacterInfo& view = Open();
    view.EnableTeamUpPlayerDataMode("<b>Vex</b>", "guid-1");
    game.Step();
    EXPECT_EQ(TestUI::Text("btnTeamUpPlayerPanelPlayerInfo"), "<b>Vex</b>");
    EXPECT_FALSE(TestUI::Shows("topBar/currency"));
}

TEST_F(CharacterInfoView, TheDamageHelpOpensOnlyAWebPage) {
    CharacterInfo& view = Open();
    view.SetDamageHelpURL("transitions://Options");
    view.ShowDetailsPopup();
    game.RunFor(0.5f);
    ASSERT_TRUE(TestUI::Shows("btnDamageInfo"));
    EXPECT_TRUE(view.IsDetailsPopupVisible());
    {
        ExpectLog refused(LogLevel::Warning, "is not a web page");
        game.Click("btnDamageInfo");
        game.RunFor(0.5f);
    }
    EXPECT_EQ(game.TakeTriggers(), "");
}

TEST_F(CharacterInfoView, OpenedAndClosedTwiceLeavesAsManyObjects) {
    // Each round opens every popup, whose covers, tiles and shard badges are made as they are first shown; the hero
    // carries the Mason's Hammer, whose card the supports popup shows.
    CurrentPlayer().UnlockFeature(KelmFeature::Supports);
    ASSERT_TRUE(CurrentPlayer().AddSupportProgressData("MasonsHammer"));
    ASSERT_TRUE(CurrentPlayer().GetSupportProgressData("MasonsHammer")->EquipSupport(hero->GetInstanceID()));
    const auto round = [this] {
        CharacterInfo& view = Open();
        view.ShowSupportsPopup();
        view.ShowAbilityPopup(0);
        view.SetLevelButtonsPopupVisible(true);
        view.ShowDetailsPopup();
        view.ShowCostumesOverlay();
        view.ShowCover();
        game.RunFor(0.5f);
        game.Trigger("Back");
        game.RunFor(1);
    };
    round();
    const int objects = TestUI::LiveObjects();
    for (int again = 0; again < 2; ++again) {
        round();
        EXPECT_EQ(TestUI::State("GameScreens"), "MainMenu");
        EXPECT_EQ(TestUI::LiveObjects(), objects);
    }
}

// A node of the screen by its path, shown or not.
SceneObject& Node(CharacterInfo& view, std::string_view path) {
    const Transform* node = &view.Object().GetTransform();
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        node = Deref(node).FindDescendant(path.substr(start, end - start));
        start = end + 1;
    }
    return Deref(node).Object();
}

std::string LabelText(CharacterInfo& view, std::string_view path) {
    return Deref(Node(view, path).GetComponent<engine::Label>()).Text();
}

bool ActiveSelf(CharacterInfo& view, std::string_view path) {
    return Node(view, path).ActiveSelf();
}

// An ascended champion's title follows its rarity, and its level-up buttons count the covers in two lines.
TEST_F(CharacterInfoView, AnAscendedChampionIsTitledByItsRarityAndCountsItsCovers) {
    CharacterInfo& view = Open();
    const struct {
        int rarity;
        const char* title;
    } cases[] = {{5, "UI_CharacterInfo_Boundless"},
                 {4, "UI_CharacterInfo_Exalted"},
                 {3, "UI_CharacterInfo_Radiant"},
                 {2, "UI_CharacterInfo_Awakened"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rarity);
        view.SetComicRarityInfo(c.rarity, false, c.rarity);
        view.SetComicChampionInfo(true, true, false, false, true, 3, false, 0, 0, 0, false, false, 2, 5);
        view.QueueFullRefresh();
        game.Step();
        EXPECT_EQ(LabelText(view, "txtAscendedNameSummary"), LocalizationManager::Localize(c.title));
        EXPECT_FALSE(ActiveSelf(view, "btnLevelUp/label"));
        EXPECT_TRUE(ActiveSelf(view, "textLevelUpButtonLabel_line1"));
        EXPECT_EQ(LabelText(view, "textLevelUpButtonLabel_line1"),
                  LocalizationManager::Localize("UI_CharacterInfo_AddCoverButton"));
        EXPECT_EQ(LabelText(view, "textLevelUpButtonLabel_line2"), "2/5 covers");
    }
    // Not ascended: the single label again.
    view.SetComicChampionInfo(true, false, false, false, true, 3, false, 0, 0, 0, false, false, 0, 0);
    view.QueueFullRefresh();
    game.Step();
    EXPECT_FALSE(ActiveSelf(view, "ascendedNameSummary"));
    EXPECT_FALSE(ActiveSelf(view, "textLevelUpButtonLabel_line1"));
}

// Short of shards, only the disabled recruit buttons show, each with the count; another player's hero is never
// recruited again.
TEST_F(CharacterInfoView, TheRecruitButtonsCountTheShardsAndOnlyTheDisabledOnesShowWhenShort) {
    CharacterInfo& view = Open();
    const auto shards = [](int have, int need) {
        auto config = std::make_shared<ShardWidgetConfig>();
        config->shardProgressCount = have;
        config->shardsNeeded = need;
        return config;
    };
    view.InitShards(true, shards(40, 50));
    game.Step();
    for (const char* button : {"btnRecruitWithShards", "btnRecruitWithShardsDisabled", "btnRecruitAgainWithShards",
                               "btnRecruitAgainWithShardsDisabled"}) {
        SCOPED_TRACE(button);
        EXPECT_EQ(LabelText(view, std::string(button) + "/buttonStateCurrencyValueLabel"), "40/50");
    }
    const auto active = [&view](const char* button) { return ActiveSelf(view, std::string(button) + "/btn"); };
    EXPECT_FALSE(active("btnRecruitWithShards"));
    EXPECT_TRUE(active("btnRecruitWithShardsDisabled"));
    EXPECT_FALSE(active("btnRecruitAgainWithShards"));
    EXPECT_TRUE(active("btnRecruitAgainWithShardsDisabled"));
    view.InitShards(true, shards(50, 50));
    EXPECT_TRUE(active("btnRecruitWithShards"));
    EXPECT_TRUE(active("btnRecruitAgainWithShards"));
    // Counts of a thousand or more are grouped as the language writes numbers.
    view.InitShards(true, shards(1200, 1500));
    game.Step();
    EXPECT_EQ(LabelText(view, "btnRecruitWithShardsDisabled/buttonStateCurrencyValueLabel"), "1,200/1,500");
    view.EnableRemotePlayerDataMode("Rival", "");
    view.InitShards(true, shards(50, 50));
    EXPECT_FALSE(active("btnRecruitAgainWithShards"));
    EXPECT_FALSE(active("btnRecruitAgainWithShardsDisabled"));
}

// A level jump sparkles over the abilities and behind the hero, each effect a child of its anchor; a level gained while
// the level button is held sparkles on that button too. A champion's jump sends its reward cover out instead.
TEST_F(CharacterInfoView, ALevelUpSparklesAtItsAnchors) {
    CharacterInfo& view = Open();
    const auto effects = [&](const char* anchor) {
        return Deref(view.Object().GetTransform().FindDescendant(anchor)).ChildCount();
    };
    ASSERT_EQ(effects("fxAnchorLevelUpAbilitiesArea") + effects("fxAnchorLevelUpHeroArt"), 0);
    view.PlayJumpLevelEffects();
    game.Step();
    EXPECT_EQ(effects("fxAnchorLevelUpAbilitiesArea"), 1);
    EXPECT_EQ(effects("fxAnchorLevelUpHeroArt"), 1);

    view.SetLevelButtonsPopupVisible(true);
    game.RunFor(1);
    ASSERT_EQ(effects("fxAnchorLevelUpLevelOnceButton"), 0);
    view.PlayShortLevelUpAnimation();
    game.Step();
    EXPECT_EQ(effects("fxAnchorLevelUpLevelOnceButton"), 1);
    // The two that play on the shown screen end by themselves; the held button's waits for its popup.
    game.RunFor(2);
    EXPECT_EQ(effects("fxAnchorLevelUpAbilitiesArea") + effects("fxAnchorLevelUpHeroArt"), 0);
}

// The support that the hero carries shows with its Swap and Details side by side: the Swap button's holder takes its
// button's size, where it had none and Details lay over Swap.
TEST_F(CharacterInfoView, TheCarriedSupportsButtonsStandSideBySide) {
    ASSERT_TRUE(CurrentPlayer().AddSupportProgressData("MasonsHammer"));
    ASSERT_TRUE(CurrentPlayer().GetSupportProgressData("MasonsHammer")->EquipSupport(hero->GetInstanceID()));
    CharacterInfo& view = Open();
    view.ShowSupportsPopup();
    game.RunFor(1);
    ASSERT_TRUE(TestUI::Shows("btnSupportSwap") && TestUI::Shows("btnSupportDetails"));
    const Rect swap = TestUI::WorldRect("btnSupportSwap");
    const Rect details = TestUI::WorldRect("btnSupportDetails");
    EXPECT_GT(swap.width, 100);
    EXPECT_FALSE(swap.Overlaps(details));
}

// The currency upgrade names its whole price, as its confirmation does and as the purchase takes it: the hero points
// of the next level before the Orix of the button's icon, and no more than that when the price is in Orix alone.
TEST_F(CharacterInfoView, TheCurrencyUpgradeNamesEveryCurrencyOfItsPrice) {
    const std::shared_ptr<CharacterProgressData> record = hero->GetCharacterProgressData();
    int orix = 0, heroPoints = 0, commandPoints = 0;
    CharacterManager::GetNextAbilityLevelCostBasedOnRarity(
        hero->GetRarityValue(), record->GetAbilitySlotUpgradeLevel(0), orix, heroPoints, commandPoints);
    ASSERT_GT(orix, 0);
    ASSERT_GT(heroPoints, 0);
    ASSERT_EQ(commandPoints, 0);
    CharacterInfo& view = Open();
    view.ShowAbilityPopup(0);
    game.RunFor(0.5f);
    ASSERT_TRUE(TestUI::Shows("btnAbilityBoostCurrencyDetail") ||
                TestUI::Shows("btnAbilityBoostDisabledCurrencyDetail"));
    for (const char* button : {"abilityBoostButtonCurrencyDetail", "abilityBoostButtonDisabledCurrencyDetail"}) {
        SCOPED_TRACE(button);
        const std::string own = std::string(button) + "/" + button;
        EXPECT_EQ(LabelText(view, own + "ButtonStateCurrencyValueLabel"), "<b>" + std::to_string(orix) + "</b>");
        EXPECT_TRUE(ActiveSelf(view, own + "OtherCosts"));
        EXPECT_EQ(LabelText(view, own + "OtherCosts"),
                  "<sprite name=\"HeroPointsIcon\"> <b>" + std::to_string(heroPoints) + "</b>  ");
    }

    view.SetComicCharacterAbilityInfo(0, 7, "Hammerfall", "", 1, 1, true, false, false, orix, 0, 0, false, "", false,
                                      "", false, "", "", 5, 1, 1, 1, nullptr);
    game.Step();
    EXPECT_FALSE(ActiveSelf(view, "abilityBoostButtonCurrencyDetailOtherCosts"));
    EXPECT_EQ(LabelText(view, "abilityBoostButtonCurrencyDetailButtonStateCurrencyValueLabel"),
              "<b>" + std::to_string(orix) + "</b>");

    // Prices of a thousand or more are grouped as the language writes numbers.
    view.SetComicCharacterAbilityInfo(0, 7, "Hammerfall", "", 1, 1, true, false, false, 12000, 1500, 0, false, "",
                                      false, "", false, "", "", 5, 1, 1, 1, nullptr);
    game.Step();
    EXPECT_EQ(LabelText(view, "abilityBoostButtonCurrencyDetailButtonStateCurrencyValueLabel"), "<b>12,000</b>");
    EXPECT_EQ(LabelText(view, "abilityBoostButtonCurrencyDetailOtherCosts"),
              "<sprite name=\"HeroPointsIcon\"> <b>1,500</b>  ");
}

}  // namespace
}  // namespace tsr
