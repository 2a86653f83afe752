#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/common/kelm_utilities.h"
#include "comics/comic_character.h"
#include "comics/comic_manager.h"
#include "content/localization/localization_manager.h"
#include "content/records/kelm_feature.h"
#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/character/character_info.h"
#include "support/character_screen.h"
#include "support/layouts_and_languages.h"
#include "support/readable_texts.h"
#include "support/test_game.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// What a node and everything that shows under it cover on screen.
Rect DrawnRect(const Transform& node) {
    Rect drawn = node.WorldRect();
    for (const Transform* child : node.Children()) {
        if (!child->Object().ActiveSelf()) {
            continue;
        }
        const Rect inner = DrawnRect(*child);
        if (inner.IsEmpty()) {
            continue;
        }
        drawn = drawn.IsEmpty() ? inner
                                : Rect::FromCorners(
                                      {std::min(drawn.x, inner.x), std::min(drawn.y, inner.y)},
                                      {std::max(drawn.Max().x, inner.Max().x), std::max(drawn.Max().y, inner.Max().y)});
    }
    return drawn;
}

// The parts of a popup that show stand apart from one another, inside its panel, and its content ends with them.
void ExpectPartsApartInsideThePanel(std::string_view popup) {
    SCOPED_TRACE(popup);
    const Transform& root = Deref(SceneObject::Find(popup)).GetTransform();
    const Rect panel = Deref(root.FindDescendant("panel")).WorldRect();
    std::vector<std::pair<std::string, Rect>> parts;
    for (const Transform* part : Deref(root.FindDescendant("content")).Children()) {
        const Rect drawn = DrawnRect(*part);
        if (part->Object().ActiveSelf() && !drawn.IsEmpty()) {
            parts.emplace_back(part->Object().Name(), drawn);
        }
    }
    ASSERT_GT(parts.size(), 1u);
    // Nothing unseen keeps room after the last part: the panel ends as it begins, at its padding.
    float lowest = parts.front().second.y;
    for (const auto& [name, drawn] : parts) {
        lowest = std::min(lowest, drawn.y);
    }
    EXPECT_NEAR(Deref(root.FindDescendant("content")).WorldRect().y, lowest, 1) << "empty room under the last part";
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(panel.Intersection(parts[i].second), parts[i].second) << parts[i].first << " leaves the panel";
        for (size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(parts[i].second.Overlaps(parts[j].second)) << parts[i].first << " over " << parts[j].first;
        }
    }
}

// The character screen in each of its pages and popups, in both layouts and in English and French, on Brannoch, who
// carries the Mason's Hammer: every text that shows reads whole.
class CharacterScreenReads : public testing::TestWithParam<LayoutAndLanguage> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShowInLanguage(game, GetParam()));
        CurrentPlayer().UnlockFeature(KelmFeature::Supports);
        hero = std::dynamic_pointer_cast<ComicCharacter>(
            Deref(ComicManager::GetInstance()).MakeNewComic("Brannoch", false));
        ASSERT_TRUE(hero);
        ASSERT_TRUE(CurrentPlayer().AddSupportProgressData("MasonsHammer"));
        ASSERT_TRUE(CurrentPlayer().GetSupportProgressData("MasonsHammer")->EquipSupport(hero->GetInstanceID()));
        game.GoToMainMenu();
    }

    TestGame game{{.layout = std::get<WindowMode>(GetParam())}};
    std::shared_ptr<ComicCharacter> hero;
};

TEST_P(CharacterScreenReads, EveryPageAndPopup) {
    const struct {
        const char* why;
        std::function<void(CharacterInfo&)> show;
    } cases[] = {
        {"summary", [](CharacterInfo&) {}},
        {"ability popup", [](CharacterInfo& view) { view.ShowAbilityPopup(0); }},
        {"level popup", [](CharacterInfo& view) { view.SetLevelButtonsPopupVisible(true); }},
        {"details", [](CharacterInfo& view) { view.ShowDetailsPopup(); }},
        {"costumes", [](CharacterInfo& view) { view.ShowCostumesOverlay(); }},
        {"cover", [](CharacterInfo& view) { view.ShowCover(); }},
        {"supports", [](CharacterInfo& view) { view.ShowSupportsPopup(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CharacterInfo& view = OpenCharacterScreen(game, *hero);
        c.show(view);
        game.RunFor(1);
        // The covers pictured on the ability popup's upgrade buttons are settled with those buttons' art.
        ExpectEveryTextReadable("UICharacterInfo", {"detailCoverSlot", "disabledDetailCoverSlot"});
        for (const char* popup : {"levelButtonsPopup", "abilityPopupRoot"}) {
            if (TestUI::Shows(popup)) {
                ExpectPartsApartInsideThePanel(popup);
            }
        }
        game.Trigger("Back");
        game.RunFor(1);
        if (TestUI::State("GameScreens") != "MainMenu") {
            game.GoTo("GameScreens", "MainMenu");
            game.RunFor(1);
        }
    }
}

// The credits under the hero's full-size cover name his level as a level, in the player's language, before its number,
// the level that the screen's own level plate shows.
TEST_P(CharacterScreenReads, TheCoverNamesTheHerosLevelAsALevel) {
    CharacterInfo& view = OpenCharacterScreen(game, *hero);
    view.ShowCover();
    game.RunFor(1);
    const Transform& row = Deref(view.GetTransform().FindDescendant("coverLevelRow"));
    std::vector<std::string> texts;
    for (const Transform* part : row.Children()) {
        if (part->Object().ActiveInHierarchy()) {
            if (const Label* label = part->Object().GetComponent<Label>(); label && !label->Text().empty()) {
                texts.push_back(label->Text());
            }
        }
    }
    const std::string word = std::get<SystemLanguage>(GetParam()) == SystemLanguage::French ? "Niveau" : "Level";
    const std::string level = TestUI::Text("txtCharacterXPLevel");
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(texts, (std::vector<std::string>{word, std::regex_replace(level, std::regex("<[^>]*>"), "")}));
}

// Health of four digits and more is written with the language's thousands grouping, as the screen's prices are.
TEST_P(CharacterScreenReads, HealthIsGroupedAsTheLanguageGroupsNumbers) {
    CharacterInfo& view = OpenCharacterScreen(game, *hero);
    game.RunFor(1);
    view.SetComicCharacterInfo(12, 0, 1234, 5678, false, false, false, false, 12, true, false);
    view.QueueFullRefresh();
    game.RunFor(0.1f);
    const bool french = std::get<SystemLanguage>(GetParam()) == SystemLanguage::French;
    const std::string max = french ? "5\u202f678" : "5,678";
    // Some of them stand on pages that are not open.
    const auto text = [&view](const char* name) {
        const Transform* node = view.GetTransform().FindDescendant(name);
        const Label* label = node ? node->Object().GetComponent<Label>() : nullptr;
        return label ? label->Text() : std::string("(no ") + name + ")";
    };
    EXPECT_EQ(text("txtCurrentHealth"), (french ? "1\u202f234/" : "1,234/") + max);
    EXPECT_EQ(text("txtHubHealth"), max);
    EXPECT_EQ(text("txtLevelUpPopupHealth"), max);
}

// The cover's sale names the hero as a sentence writes a name, and French elides before it.
TEST_P(CharacterScreenReads, TheCoversSaleNamesTheHeroInTheSentence) {
    const auto ilyra =
        std::dynamic_pointer_cast<ComicCharacter>(Deref(ComicManager::GetInstance()).MakeNewComic("Ilyra", false));
    ASSERT_TRUE(ilyra);
    CharacterInfo& view = OpenCharacterScreen(game, *ilyra);
    game.RunFor(1);
    const Transform* node = view.GetTransform().FindDescendant("txtCharacterComicSummary");
    ASSERT_NE(node, nullptr);
    const bool french = std::get<SystemLanguage>(GetParam()) == SystemLanguage::French;
    EXPECT_EQ(Deref(node->Object().GetComponent<Label>()).Text(),
              french ? "Vendre la couverture d'Ilyra rapporte" : "Selling Ilyra's cover gives");
}

// Everything that may show at once around the hero, as a rarer hero opened from the roster shows it (his support,
// looks, cover, favourite mark and details beside him, the bonus badge and the banked covers over him, his level and
// health under him), stands apart and inside his pane.
TEST_P(CharacterScreenReads, TheHerosSurroundingsStandApartInsideHisPane) {
    CharacterInfo& view = OpenCharacterScreen(game, *hero);
    const Transform& screen = view.GetTransform();
    for (const char* group : {"sideWidgets", "heroPaneBadges"}) {
        for (const Transform* part : Deref(screen.FindDescendant(group)).Children()) {
            // The shards show instead of the support and the cover, for a hero still to recruit.
            if (part->Object().Name() != "btnShardWidget") {
                const_cast<SceneObject&>(part->Object()).SetActive(true);
            }
        }
    }
    game.RunFor(1);
    const Rect pane = Deref(screen.FindDescendant("heroPane")).WorldRect();
    std::vector<std::pair<std::string, Rect>> parts;
    for (const char* name : {"sideWidgets", "heroPaneBadges", "levelBlock", "healthBlock"}) {
        parts.emplace_back(name, DrawnRect(Deref(screen.FindDescendant(name))));
    }
    // The heading's strip runs the pane's width; its lines are what it shows.
    for (const Transform* line : Deref(screen.FindDescendant("headingTopV")).Children()) {
        if (line->Object().ActiveSelf()) {
            parts.emplace_back(line->Object().Name(), DrawnRect(*line));
        }
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(pane.Intersection(parts[i].second), parts[i].second) << parts[i].first << " leaves the pane";
        for (size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(parts[i].second.Overlaps(parts[j].second)) << parts[i].first << " over " << parts[j].first;
        }
    }
}

// Holding the level-up button buys the next level for Orix, which the button did not say: it shows the price of the
// next level (at one Orix an XP, the XP that the popup names), inside itself, and reads whole.
TEST_P(CharacterScreenReads, HoldToLevelUpShowsTheNextLevelsPrice) {
    CharacterProgressData& record = Deref(hero->GetCharacterProgressData());
    record.SetAbilitySlotUpgradeLevel(0, record.GetAbilitySlotUpgradeLevel(0) + 1);
    ASSERT_TRUE(record.HasAbilityLevelsToBoostXP());
    CharacterInfo& view = OpenCharacterScreen(game, *hero);
    view.SetLevelButtonsPopupVisible(true);
    game.RunFor(1);
    ASSERT_TRUE(TestUI::Shows("btnBoostXPLevel"));
    ASSERT_TRUE(TestUI::Shows("txtBoostXPLevelCost"));
    EXPECT_EQ(TestUI::Text("txtBoostXPLevelCost"),
              LocalizationManager::FormatNumber(UICharacterInfo::OrixToHoldForXP(record.GetXPToNextEffectiveLevel())));
    EXPECT_EQ(TestUI::Text("txtBoostXPLevelCost"), "120") << "Brannoch's second level";
    const Rect button = TestUI::WorldRect("btnBoostXPLevel");
    for (const char* part : {"txtBoostXPLevelLabel", "boostXPLevelCostIcon", "txtBoostXPLevelCost"}) {
        EXPECT_EQ(button.Intersection(TestUI::WorldRect(part)), TestUI::WorldRect(part)) << part;
    }
    ExpectEveryTextReadable("btnBoostXPLevel");
}

// A champion at his highest level, who may ascend, and once ascended; and a hero still to recruit, with his shards.
// The champion's steps are developer commands, which a build without the developer tools lacks.
TEST_P(CharacterScreenReads, AChampionAnAscendedHeroAndAHeroToRecruit) {
#if TSR_DEVELOPER
    {
        SCOPED_TRACE("champion");
        CharacterInfo& view = OpenCharacterScreen(game, *hero);
        view.ComicInfoMaxAbilitiesAndLevels();
        view.LevelUpChampion();
        view.SetCharacterToMaxChampionLevel();
        game.RunFor(3);
        ExpectEveryTextReadable("UICharacterInfo");
        view.AscendCharacter();
        game.RunFor(3);
        SCOPED_TRACE("ascended");
        ExpectEveryTextReadable("UICharacterInfo");
        view.SetLevelButtonsPopupVisible(true);
        game.RunFor(1);
        ExpectEveryTextReadable("levelButtonsPopup");
        ExpectPartsApartInsideThePanel("levelButtonsPopup");
        game.Trigger("Back");
        game.RunFor(1);
    }
#endif
    SCOPED_TRACE("to recruit");
    UIUtilities::SetGameStateDataForUnownedCharacter("Kessa", false, true);
    game.Trigger("CharacterInfo");
    game.RunFor(1);
    ExpectEveryTextReadable("UICharacterInfo");
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndLanguages, CharacterScreenReads, AllLayoutsAndLanguages(), LayoutAndLanguageName);

}  // namespace
}  // namespace tsr
