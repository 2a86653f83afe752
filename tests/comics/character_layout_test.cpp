#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/common/kelm_utilities.h"
#include "app/ui/window_manager.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "comics/economy_records.h"
#include "comics/widget_configs.h"
#include "content/localization/localization_manager.h"
#include "content/records/earned_from.h"
#include "content/records/earned_from_data.h"
#include "content/records/kelm_feature.h"
#include "content/records/shard_type.h"
#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/shape.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/character/character_info.h"
#include "support/character_screen.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// The character screen over the main menu in both layouts, on Brannoch, a Warden, who may carry the Mason's Hammer
// that the player owns.
class CharacterScreenLayout : public testing::TestWithParam<WindowMode> {
protected:
    void SetUp() override {
        ASSERT_EQ(WindowManager::Mode().Value(), GetParam());
        CurrentPlayer().UnlockFeature(KelmFeature::Supports);
        hero = std::dynamic_pointer_cast<ComicCharacter>(
            Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
        ASSERT_TRUE(hero);
        ASSERT_TRUE(CurrentPlayer().AddSupportProgressData("MasonsHammer"));
        game.GoToMainMenu();
    }

    CharacterInfo& Open() { return OpenCharacterScreen(game, *hero); }

    static Label& LabelOf(std::string_view path) { return Deref(Deref(SceneObject::Find(path)).GetComponent<Label>()); }

    static void Activate(const Transform& within, std::string_view name) {
        Deref(within.FindDescendant(name)).Object().SetActive(true);
    }

    // Every node under `root`, in the order in which they are drawn.
    static void DrawOrder(const Transform& root, std::vector<const Transform*>& order) {
        order.push_back(&root);
        for (const Transform* child : root.Children()) {
            DrawOrder(*child, order);
        }
    }

    TestGame game{{.layout = GetParam()}};
    std::shared_ptr<ComicCharacter> hero;
};

// In the equip flow the support list's heading names the hero in full at a readable size, between the back button
// and the balances, which keep the top bar's right-hand end.
// The hub fades out at every zoom-in of a visit: its clip's end was bound again at each one, and past the clip's
// room for events the hub vanished at the press.
TEST_P(CharacterScreenLayout, EveryZoomInOfAVisitFadesTheHubOut) {
    CharacterInfo& view = Open();
    for (int zoom = 1; zoom <= 14; ++zoom) {
        SCOPED_TRACE(zoom);
        game.Tap(TestUI::WorldRect("btnUIToggleCharacterZoom").Center());
        game.RunFor(0.05f);
        ASSERT_FALSE(view.IsHubUIHidden()) << "hidden before its fade";
        game.RunFor(1.5f);
        ASSERT_TRUE(view.IsHubUIHidden());
        game.Click("btnBackgroundToggleCharacterZoom");
        game.RunFor(1);
        ASSERT_FALSE(view.IsHubUIHidden());
    }
}

TEST_P(CharacterScreenLayout, TheEquipListsHeadingNamesTheHeroBesideTheBalances) {
    Open();
    game.Click("btnHubSupportUnequippedCover");
    game.RunFor(1);
    ASSERT_EQ(TestUI::State("GameScreens"), "CharacterInfoSupportManagement");
    ASSERT_TRUE(TestUI::Shows("swapSupportsHeaderText"));
    Label& heading = LabelOf("swapSupportsHeaderText");
    EXPECT_NE(heading.Text().find("Brannoch"), std::string::npos) << heading.Text();
    EXPECT_GE(heading.Arranged().FontSize(), 26) << "too small to read";
    EXPECT_FALSE(heading.Arranged().Overflows()) << "cut short";
    const Rect bar = TestUI::WorldRect("topBar");
    const Rect rect = TestUI::WorldRect("swapSupportsHeaderText");
    const Rect currency = TestUI::WorldRect("topBar/currency");
    EXPECT_FALSE(rect.Overlaps(currency));
    EXPECT_FALSE(rect.Overlaps(TestUI::WorldRect("topBar/btnBack")));
    EXPECT_EQ(bar.Intersection(rect), rect);
    EXPECT_NEAR(currency.Max().x, bar.Max().x - 32, 2) << "the balances leave the bar's end";
}

// The champion's buttons follow the three ability rows, before the hero is a champion (the unlock and its help) and
// after (the help, the next reward and the rewards): none lies over a row or over another, and the reward's text stands
// beside its cover. The champion's badge holds its word.
TEST_P(CharacterScreenLayout, TheChampionButtonsFollowTheAbilityRows) {
    CharacterInfo& view = Open();
    const Transform& screen = view.GetTransform();
    const struct {
        const char* why;
        std::vector<const char*> shown;
    } cases[] = {
        {"before", {"btnUnlockChampionButton", "btnMoreInfoChampionButton"}},
        {"after", {"btnMoreInfoChampionButton", "nextRewardCoverAnim", "rewardText", "btnPreviewEventRewardsButton"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        for (const char* part : {"btnUnlockChampionButton", "btnAscendButton", "btnMoreInfoChampionButton",
                                 "nextReward", "btnMaxChampionLevel", "btnPreviewEventRewardsButton"}) {
            Deref(screen.FindDescendant(part)).Object().SetActive(false);
        }
        Activate(screen, "championButtons");
        for (const char* part : c.shown) {
            Activate(screen, part);
            Activate(screen, part == std::string_view("rewardText") || part == std::string_view("nextRewardCoverAnim")
                                 ? "nextReward"
                                 : part);
        }
        Activate(screen, "championNameSummary");
        game.RunFor(0.5f);
        for (size_t i = 0; i < c.shown.size(); ++i) {
            const Rect rect = Deref(screen.FindDescendant(c.shown[i])).WorldRect();
            EXPECT_GT(rect.width * rect.height, 0) << c.shown[i];
            for (int row = 0; row < 3; ++row) {
                const Rect ability = Deref(screen.FindDescendant("abilityButtons" + std::to_string(row))).WorldRect();
                EXPECT_FALSE(rect.Overlaps(ability)) << c.shown[i] << " over ability " << row;
            }
            for (size_t j = i + 1; j < c.shown.size(); ++j) {
                EXPECT_FALSE(rect.Overlaps(Deref(screen.FindDescendant(c.shown[j])).WorldRect()))
                    << c.shown[i] << " over " << c.shown[j];
            }
        }
        const Transform& badge = Deref(screen.FindDescendant("championNameSummary"));
        const Rect word = Deref(badge.Children().front()).WorldRect();
        EXPECT_EQ(badge.WorldRect().Intersection(word), word) << "the champion's word runs out of its badge";
    }
}

// The ability popup's cover button says what it does: its label is drawn over the backgrounds that mark a champion's
// free level or banked covers, not under them.
TEST_P(CharacterScreenLayout, TheCoverUpgradeButtonShowsItsLabelOverItsBackgrounds) {
    CharacterInfo& view = Open();
    view.ShowAbilityPopup(0);
    game.RunFor(0.5f);
    const Transform& button = Deref(view.GetTransform().FindDescendant("btnAbilityBoostDetail"));
    std::vector<const Transform*> order;
    DrawOrder(button, order);
    const auto at = [&](std::string_view name) {
        const Transform* node = button.FindDescendant(name);
        return std::find(order.begin(), order.end(), node) - order.begin();
    };
    const auto label = at("abilityBoostButtonDetailLabel");
    ASSERT_LT(label, std::ssize(order));
    for (const char* background :
         {"abilityBoostButtonDetailBoostBGSm", "abilityBoostButtonDetailBoostBGLG",
          "abilityBoostButtonDetailBoostBGXLG", "abilityBoostButtonDetailBoostBGBankedCovers"}) {
        EXPECT_LT(at(background), label) << background << " hides the label";
    }
    const Rect rect = Deref(button.FindDescendant("abilityBoostButtonDetailLabel")).WorldRect();
    EXPECT_EQ(button.WorldRect().Intersection(rect), rect);
}

// The carried support shows in its popup as its full card, with its picture and name, above the Swap and Details
// buttons; a touch on the card opens its perks.
TEST_P(CharacterScreenLayout, TheSupportsPopupShowsTheCarriedSupportsCard) {
    ASSERT_TRUE(CurrentPlayer().GetSupportProgressData("MasonsHammer")->EquipSupport(hero->GetInstanceID()));
    CharacterInfo& view = Open();
    view.ShowSupportsPopup();
    game.RunFor(1);
    const Transform& card = Deref(view.GetTransform().FindDescendant("supportCover"));
    ASSERT_TRUE(card.Object().ActiveInHierarchy());
    EXPECT_NE(TestUI::Text("supportCover/txtName").find("Mason's Hammer"), std::string::npos);
    const Transform& picture = Deref(card.FindDescendant("bmpCoverImage"));
    EXPECT_TRUE(Deref(picture.Object().GetComponent<Image>()).GetSprite()) << "the card has no picture";
    const Rect rect = card.WorldRect();
    const Rect panel = TestUI::WorldRect("comicInfoSupportsContent");
    EXPECT_EQ(panel.Intersection(rect), rect);
    for (const char* button : {"btnSupportSwap", "btnSupportDetails"}) {
        EXPECT_FALSE(rect.Overlaps(TestUI::WorldRect(button))) << button;
    }
    game.Click("btnSupportCover");
    game.RunFor(1);
    EXPECT_EQ(TestUI::State("Popups"), "SupportPerkInfo");
}

// The cover's credits stand on an opaque panel: the screen under the scrim does not show through them.
TEST_P(CharacterScreenLayout, TheCoverCreditsAreOpaque) {
    CharacterInfo& view = Open();
    view.ShowCover();
    game.RunFor(1);
    const Shape& box = Deref(Deref(view.GetTransform().FindDescendant("coverDetails")).Object().GetComponent<Shape>());
    for (const Color& corner : {box.GetPaint().bottomLeft, box.GetPaint().topRight}) {
        EXPECT_FLOAT_EQ(corner.a, 1) << "the credits are see-through";
    }
}

// A champion's next reward of Orix shows the Orix on its cover rather than an empty face.
TEST_P(CharacterScreenLayout, TheNextRewardOfACurrencyShowsItsIcon) {
    CharacterInfo& view = Open();
    Activate(view.GetTransform(), "championButtons");
    Activate(view.GetTransform(), "nextReward");
    Activate(view.GetTransform(), "nextRewardCoverAnim");
    view.SetNextChampionRewardInfo(std::make_shared<ComicWidgetSmallConfig>(
        ComicManager::GetComicBaseData("Orix100", true), "ComicInfo_NextChampionReward",
        ComicWidgetSmallConfig::kNoAmountOverride));
    game.RunFor(0.5f);
    const Transform& cover = Deref(view.GetTransform().FindDescendant("nextRewardCover"));
    const Transform& orix = Deref(cover.FindDescendant("orix"));
    ASSERT_FALSE(orix.Children().empty());
    bool shown = false;
    for (const Transform* face : orix.Children()) {
        shown = shown || face->Object().ActiveInHierarchy();
    }
    EXPECT_TRUE(shown) << "the reward's cover shows no Orix";
}

// A champion's crown, stars and badge stand on one line over the hero's picture, the crown as near the stars as the
// badge, and none of them over the picture, whose plume reaches its top. A hero of three stars shows the same.
TEST_P(CharacterScreenLayout, TheChampionsCrownStarsAndBadgeLineUpOverThePicture) {
    CharacterInfo& view = Open();
    const Transform& screen = view.GetTransform();
    for (const int rarity : {1, 3}) {
        SCOPED_TRACE(rarity);
        view.SetComicRarityInfo(rarity, false, rarity);
        view.SetComicChampionInfo(true, false, false, false, true, 3, false, 0, 0, 0, false, false, 0, 0);
        view.QueueFullRefresh();
        game.RunFor(0.5f);
        std::vector<Rect> line = {TestUI::WorldRect("championCrown")};
        for (const Transform* star : Deref(screen.FindDescendant("rarity")).FindDescendant("row")->Children()) {
            if (star->Object().ActiveSelf()) {
                line.push_back(star->WorldRect());
            }
        }
        ASSERT_EQ(std::ssize(line), 1 + rarity);
        line.push_back(TestUI::WorldRect("championNameSummary"));
        const float before = line[1].Min().x - line[0].Max().x;
        const float after = line.back().Min().x - line[line.size() - 2].Max().x;
        EXPECT_GT(before, 0);
        EXPECT_NEAR(before, after, 1) << "the crown stands apart from the stars";
        const Transform& pose = Deref(screen.FindDescendant("bmpSummaryCharacterPose"));
        const Rect frame = pose.WorldRect();
        const Vec2 size = Deref(Deref(pose.Object().GetComponent<Image>()).GetSprite()).Size();
        const float drawnHeight = std::min(frame.height, frame.width * size.y / size.x);
        const float pictureTop = frame.Center().y + drawnHeight / 2;
        for (const Rect& part : line) {
            EXPECT_GE(part.Min().y, pictureTop - 1) << "over the hero's picture";
            EXPECT_NEAR(part.Center().y, line[0].Center().y, 1) << "off the line";
        }
    }
}

// The level jump's dialog opens over the level-up popup with its close button over theirs, so that one close button
// shows, not one peeking out from under the other.
TEST_P(CharacterScreenLayout, TheLevelJumpsCloseButtonCoversTheLevelUpPopups) {
    CharacterInfo& view = Open();
    view.SetLevelButtonsPopupVisible(true);
    game.RunFor(0.5f);
    game.Trigger("JumpLevelDialog");
    game.RunFor(1);
    ASSERT_TRUE(TestUI::Shows("UIJumpLevelDialog/btnClose"));
    const Rect jump = TestUI::WorldRect("UIJumpLevelDialog/btnClose");
    const Rect level = TestUI::WorldRect("levelButtonsPopup/btnClose");
    EXPECT_NEAR(jump.x, level.x, 1);
    EXPECT_NEAR(jump.y, level.y, 1);
    EXPECT_NEAR(jump.width, level.width, 1);
}

// A hero of "Heroes to recruit" shows the shards that recruit him, readable in their chip, and a level-up button that
// opens nothing. With the shards that he needs he is ready to recruit: the overlay shows, and his ability popup offers
// the recruit.
TEST_P(CharacterScreenLayout, AHeroToRecruitShowsHisShardsAndOnceReadyTheRecruit) {
    UIUtilities::SetGameStateDataForUnownedCharacter("Kessa", false, true);
    game.Trigger("CharacterInfo");
    game.RunFor(1);
    CharacterInfo& view = CheckedCast<CharacterInfo>(TestUI::Find("UICharacterInfo"));
    ASSERT_TRUE(TestUI::Shows("btnShardWidget/shardWidget"));
    const Transform& button = Deref(view.GetTransform().FindDescendant("btnShardWidget"));
    const Transform& count = Deref(button.FindDescendant("txtProgress"));
    Label& progress = Deref(count.Object().GetComponent<Label>());
    EXPECT_EQ(progress.Text().substr(0, 2), "0/");
    EXPECT_GE(progress.Arranged().FontSize() * count.WorldScale().y, 24) << "too small to read";
    EXPECT_FALSE(progress.Arranged().Overflows());
    const Rect chip = button.WorldRect();
    const Rect text = count.WorldRect();
    EXPECT_EQ(chip.Intersection(text), text);
    EXPECT_FALSE(TestUI::Shows("btnLevelUp"));
    ASSERT_TRUE(TestUI::Shows("btnLevelUpDisabled"));
    game.Click("btnLevelUpDisabled");
    game.RunFor(0.5f);
    EXPECT_FALSE(view.IsLevelUpPopupOpen());
    EXPECT_FALSE(TestUI::Shows("readyToUnlockOverlay"));

    const std::string group = Deref(CharacterManager::TryGetData("Kessa")).GetCharacterRecruitmentGroup();
    CurrentPlayer().AddShards(ShardType::Character, group, 1000, {.earnedFrom = EarnedFromData(EarnedFrom::ComicPack)},
                              ShardOrigin::Character);
    GameStateData::GetInstance()->comicManagementModifiedCharacter = true;
    game.RunFor(1);
    EXPECT_TRUE(TestUI::Shows("readyToUnlockOverlay"));
    view.ShowAbilityPopup(0);
    game.RunFor(0.5f);
    EXPECT_TRUE(TestUI::Shows("abilityPopupRecruit"));
    EXPECT_TRUE(TestUI::Shows("btnRecruitWithShards"));
}

// In French, the level block's button and its caption of the XP to come read at their size: "Monter de niveau" fits
// its button without shrinking away.
TEST_P(CharacterScreenLayout, TheLevelBlockReadsInFrench) {
    game.UseLanguage(SystemLanguage::French);
    CharacterInfo& view = Open();
    const Transform& block = Deref(view.GetTransform().FindDescendant("levelBlock"));
    // The hero cannot level yet: the idle twin shows, with the same words.
    const Transform& twin = Deref(block.FindDescendant("btnLevelUpDisabled"));
    ASSERT_TRUE(twin.Object().ActiveInHierarchy());
    Label& button = Deref(Deref(twin.FindDescendant("label")).Object().GetComponent<Label>());
    Label& caption = Deref(Deref(block.FindDescendant("txtCharacterXP")).Object().GetComponent<Label>());
    EXPECT_EQ(button.Text(), "Monter de niveau");
    for (Label* label : {&button, &caption}) {
        SCOPED_TRACE(label->Text());
        ASSERT_FALSE(label->Text().empty());
        EXPECT_GE(label->Arranged().FontSize(), label->FontSize() - 1) << "shrunk to fit";
        EXPECT_FALSE(label->Arranged().Overflows());
    }
}

// The hero stands above his level block, which covered his legs; an ability that has no level yet says that a cover
// unlocks it, where it read "Can be upgraded"; the level jump's price shows its currency.
TEST_P(CharacterScreenLayout, TheHeroStandsClearOfHisLevelAndALockedAbilitySaysWhatUnlocksIt) {
    const std::shared_ptr<CharacterProgressData> record = hero->GetCharacterProgressData();
    record->SetAbilitySlotUpgradeLevel(0, 1);
    record->SetAbilitySlotUpgradeLevel(1, 0);
    CharacterInfo& view = Open();
    const Rect pose = TestUI::WorldRect("bmpSummaryCharacterPose");
    for (const char* block : {"levelBlock", "healthBlock"}) {
        SCOPED_TRACE(block);
        EXPECT_FALSE(pose.Overlaps(TestUI::WorldRect(block)));
    }
    const Transform& rows = view.GetTransform();
    const auto caption = [&](const char* row) {
        return Deref(Deref(Deref(rows.FindDescendant(row)).FindDescendant("levelUpTxt")).Object().GetComponent<Label>())
            .Text();
    };
    EXPECT_EQ(caption("abilityButtons0"), LocalizationManager::Localize("UI_CharacterInfo_CanLevelUp"));
    EXPECT_EQ(caption("abilityButtons1"), LocalizationManager::Localize("UI_CharacterInfo_AbilityLocked"));
    EXPECT_TRUE(TestUI::Shows("strengthHint"));
    const Transform& jump = Deref(rows.FindDescendant("btnJumpXp"));
    const Image& icon = Deref(Deref(jump.FindDescendant("jumpLevelCostIcon")).Object().GetComponent<Image>());
    EXPECT_TRUE(icon.Object().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Layouts, CharacterScreenLayout, testing::Values(WindowMode::Portrait, WindowMode::Landscape),
                         [](const testing::TestParamInfo<WindowMode>& info) {
                             return info.param == WindowMode::Landscape ? "Landscape" : "Portrait";
                         });

}  // namespace
}  // namespace tsr
