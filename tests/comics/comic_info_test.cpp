#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/routines/run_delayed.h"
#include "engine/host/script.h"
#include "engine/scene/scene_object.h"
#include "save/game_state_data.h"
#include "screens/comics/comic_info/comic_info.h"
#include "support/scene_census.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

SimpleAnimator& Animator(std::string_view path) {
    const std::vector<SceneObject*> nodes = Script::VisibleNodes(path);
    return Deref(nodes.empty() ? nullptr : nodes.front()->GetComponent<SimpleAnimator>());
}

// The comic information screen in a state of its own, handed no comic.
class ComicInfoWindow : public testing::Test {
protected:
    TestUI ui{std::vector<std::pair<std::string, std::string>>{
        {"flows/comic_info_test.yaml",
         "machines: {GameScreens: {states: {ComicInfoTest: {movies: UIComicInfo,\n"
         "  transitions: {triggers: Back, target: ComicInfoTest}}}}}\n"}}};
    GameStateData& state = ui.Spawn<GameStateData>();

    ComicInfo& Show() {
        ui.GoTo("GameScreens", "ComicInfoTest");
        ui.RunFor(0.5f);
        return CheckedCast<ComicInfo>(TestUI::Find("UIComicInfo"));
    }
};

TEST_F(ComicInfoWindow, OpensAndClosesTwiceWithNothingLeftBehind) {
    RunDelayed::OnUpdate([] {});
    ui.GoTo("GameScreens", "Empty");
    const int before = SceneCensus();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Show();
        ui.GoTo("GameScreens", "Empty");
        ui.RunFor(0.5f);
        EXPECT_EQ(SceneCensus(), before);
    }
}

// What the results handed over is forgotten when the screen goes, so that the next comic starts clean.
TEST_F(ComicInfoWindow, AComicThatIsNotThereGoesBackAndTheHandOverIsCleared) {
    state.comicInfoComicInstanceID = 12345;
    state.comicInfoShowContinueButton = true;
    state.comicInfoOpenToDetailCover = true;
    state.characterInfoIsUnownedCharacter = true;
    Show();
    EXPECT_EQ(ui.TakeTriggers(), "Back");
    ui.GoTo("GameScreens", "Empty");
    EXPECT_FALSE(state.comicInfoComicInstanceID.has_value());
    EXPECT_FALSE(state.comicInfoShowContinueButton);
    EXPECT_FALSE(state.comicInfoOpenToDetailCover);
    EXPECT_FALSE(state.characterInfoIsUnownedCharacter);
    EXPECT_FALSE(state.comicInfoActive.value_or(true));
}

TEST_F(ComicInfoWindow, TheButtonsFitWhatTheScreenOffers) {
    const struct {
        bool showContinue, fullScreen, share, bonus;
        const char* layout;
        std::vector<const char*> shown;
    } cases[] = {
        {true, false, false, true, "showMonetizerBonus", {"btnBonusContinue"}},
        // Share with continue wins over the full-screen continue.
        {true, true, true, false, "showBoth", {"btnShare", "btnDiscard"}},
        {false, false, true, false, "showShare", {"btnShare"}},
        {true, true, false, false, "showFullScreen", {"btnContinue", "btnFastForward"}},
        {true, false, false, false, "showContinue", {"btnContinue"}},
    };
    ComicInfo& view = Show();
    view.SetContext(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        view.SetContinueAndShareButtonState(c.showContinue, c.fullScreen, c.share, c.bonus);
        EXPECT_EQ(Animator("continueContainer").GetCurrentLabel(), c.layout);
        for (const char* button : {"btnContinue", "btnFastForward", "btnDiscard", "btnShare", "btnBonusContinue"}) {
            const bool expected = std::ranges::find(c.shown, std::string_view(button)) != c.shown.end();
            EXPECT_EQ(TestUI::Shows(std::string("continueContainer/") + button), expected) << button;
        }
    }
}

// The kind of comic decides its frames and texts; a sale worth nothing keeps the kind that was shown before.
TEST_F(ComicInfoWindow, TheKindOfComicDecidesWhatItShows) {
    const struct {
        const char* why;
        std::optional<ItemComicType> item;
        int count, orix;
        int kind, detailFrame;
        const char *boostValue, *healthValue;
        bool duplicate = false, details = true;
    } cases[] = {
        {"one boost", ItemComicType::Boost, 1, 0, ComicInfo::COMICTYPE_Boost, 6, "1 boost", ""},
        {"two boosts", ItemComicType::Boost, 2, 0, ComicInfo::COMICTYPE_Boost, 6, "2 boosts", ""},
        {"one health pack", ItemComicType::HealthPack, 1, 0, ComicInfo::COMICTYPE_HealthPack, 7, "", "1 health pack"},
        // A new costume's cover and name say all: no empty panel stands under them.
        {"a new costume", ItemComicType::Costume, 1, 0, ComicInfo::COMICTYPE_Costume, 12, "", "", false, false},
        {"a costume owned already", ItemComicType::Costume, 1, 250, ComicInfo::COMICTYPE_Costume, 12, "", "", true,
         true},
        {"a roster slot shows as a costume", ItemComicType::RosterSlot, 1, 0, ComicInfo::COMICTYPE_Costume, 12, "", "",
         false, false},
        {"a pack token", ItemComicType::ComicPackToken, 1, 0, ComicInfo::COMICTYPE_Token, 8, "", ""},
        {"worth Orix", std::nullopt, 0, 40, ComicInfo::COMICTYPE_Orix, 1, "", ""},
        {"worth nothing keeps the kind", std::nullopt, 0, 0, ComicInfo::COMICTYPE_Orix, 1, "", ""},
    };
    ComicInfo& view = Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        view.SetComicInfo("Title", "Subtitle", "Type", true);
        if (c.item) {
            view.SetItemComicInfo(c.item, c.count, "Standard", false, c.duplicate);
        }
        view.SetComicSellInfo(true, c.orix, 0, 0, 0, 0, 0);
        view.NotifyAllInfoInitialized();
        ui.RunFor(0.5f);
        EXPECT_EQ(view.GetComicType(), c.kind);
        if (c.details) {
            EXPECT_EQ(Animator("detailCoverTop").GetCurrentLabel(), std::to_string(c.detailFrame));
        }
        if (*c.boostValue) {
            EXPECT_EQ(TestUI::Text("txtBoostValue"), c.boostValue);
        }
        if (*c.healthValue) {
            EXPECT_EQ(TestUI::Text("txtHealthAwardValue"), c.healthValue);
        }
        EXPECT_EQ(TestUI::Shows("duplicateCostumePanel"), c.duplicate);
        EXPECT_EQ(TestUI::Shows("UIComicInfo/details"), c.details);
        // Only a costume of these has a rarity to show; a currency or an item shows no stars.
        EXPECT_EQ(TestUI::Shows("rarityBarBG"), c.kind == ComicInfo::COMICTYPE_Costume);
    }
}

// A mystery comic shows a hero's details only when it names one; with nothing to say, no empty panel stands there.
// The first case runs on a screen that has shown no kind yet, as a preview opens.
TEST_F(ComicInfoWindow, AMysteryShowsDetailsOnlyForTheHeroItNames) {
    const struct {
        const char* why;
        std::optional<MysteryType> mystery;
        int level, kind;
        bool details;
    } cases[] = {
        {"a pick from a set that names no hero", std::nullopt, 0, 0, false},
        {"a pick by rarity", MysteryType::Rarity, -1, ComicInfo::COMICTYPE_MysteryCharacter, false},
        {"a pick of one hero's covers", MysteryType::ComicSet, 7, ComicInfo::COMICTYPE_Mystery, true},
    };
    ComicInfo& view = Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        view.SetComicInfo("Mystery", "", "", true);
        if (c.mystery) {
            view.SetMysteryComic(c.level, *c.mystery);
        }
        view.SetComicSellInfo(!c.mystery, 0, 0, 0, 0, 0, 0);
        view.NotifyAllInfoInitialized();
        ui.RunFor(0.5f);
        EXPECT_EQ(view.GetComicType(), c.kind);
        EXPECT_EQ(TestUI::Shows("UIComicInfo/details"), c.details);
        if (c.details) {
            EXPECT_EQ(Animator("detailCoverTop").GetCurrentLabel(), "5");
            EXPECT_EQ(TestUI::Text("txtDetailCoverLevel"), std::to_string(c.level));
        }
    }
}

TEST_F(ComicInfoWindow, AResolvedWildCardShowsItsBadgeForTheRarity) {
    const struct {
        int rarity;
        ConvertedWildCardShardType converted;
        const char* label;
    } cases[] = {
        {1, ConvertedWildCardShardType::Favorite, "3star"},
        {7, ConvertedWildCardShardType::Favorite, "6star"},
        {4, ConvertedWildCardShardType::All, "4starAll"},
    };
    ComicInfo& view = Show();
    view.SetCoverDarkenVisible(true);  // The badge stands on the cover.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        view.SetComicRarityInfo(c.rarity, false);
        view.SetConvertedWildCardShard(c.converted);
        EXPECT_EQ(Animator("bonusRewardBadge").GetCurrentLabel(), c.label);
    }
    view.SetConvertedWildCardShard(ConvertedWildCardShardType::None);
    EXPECT_FALSE(TestUI::Shows("bonusRewardBadge"));
}

// A new hero opens on its recruit cover, with no way back but recruiting; both keys recruit.
TEST_F(ComicInfoWindow, ANewHeroOpensToBeRecruited) {
    ComicInfo& view = Show();
    ui.TakeTriggers();
    view.SetContext(true);
    view.SetComicInfo("Ilyra", "Dawnstring", "Hero", true);
    view.SetComicCharacterInfo(1, true);
    view.NotifyAllInfoInitialized();
    ui.RunFor(1);
    EXPECT_EQ(view.GetPageLabel(), ComicInfo::PAGE_CoverRecruit);
    EXPECT_EQ(view.GetComicType(), ComicInfo::COMICTYPE_Character);
    EXPECT_TRUE(TestUI::Shows("btnRecruit"));
    EXPECT_FALSE(TestUI::Shows("btnBack"));
    EXPECT_FALSE(TestUI::Shows("continueContainer"));
    // Without a hero comic of the player's own there is nothing to recruit, and the keys do not go back.
    view.OnBindingDown("UI.Cancel");
    view.OnBindingDown("UI.Action");
    ui.Settle();
    EXPECT_EQ(ui.TakeTriggers(), "");
}

}  // namespace
}  // namespace tsr
