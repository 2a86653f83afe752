/*
 * Drives the screen of another player's supports and its perk popup through the running game, and
 * compares what they show with a profile filled in by hand. Both tests write that shared profile,
 * run PostLoad on it and only then enter the screen, through a flow file passed to the game. The
 * popup is opened by setting supportInfoSupportId before the trigger is fired. The profile is
 * cleared at the start of each case and reset at the end of each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game_settings/game_settings_manager.h"
#include "core/clips/simple_animator.h"
#include "core/clips/sprite_references.h"
#include "engine/host/script.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "heroes/progress/remote_player_data.h"
#include "heroes/progress/views/remote_player_views.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/comics/supports/support_cover_widget.h"
#include "support/test_game.h"

namespace tsr {
namespace {

// Another player's supports on a screen of their own, without the roster that would ask the server for them, and the
// menu's alliance screen for their alliance.
const std::pair<std::string, std::string> kSupportsFlow =
    WindowAloneFlow("RemoteSupportsAlone", "UIRemoteSupportManagement", "AllianceView", "AllianceView");

// The panel of another player's supports and of a support's perks names that player, literally; for a player in an
// alliance its button opens that alliance in place of the perks, and for one in none it is not offered.
TEST(RemoteSupportsPanel, NamesThePlayerAndOpensTheirAlliance) {
    TestGame game{{.files = {kSupportsFlow}}};
    ASSERT_TRUE(game.RunUntilLoaded());
    game.GoToMainMenu();
    // The alliance screen asks a player without a name for one first.
    CurrentPlayer().SetName("Wren");
    GameStateData& state = *GameStateData::GetInstance();
    const struct {
        const char* why;
        const char* allianceName;
        const char* allianceGuid;
    } cases[] = {
        {"in an alliance", "Thornwatch", "madeup-alliance-thorn"},
        {"in none", "", ""},
    };
    // The tags in the name must come out as plain characters. The list window also wraps the name
    // in U+2068 and U+2069, the Unicode isolates that keep a name's writing direction from
    // disturbing the words around it; the popup shows the name without them.
    const struct {
        const char* window;
        const char* name;  // what it says of "<b>Vale</b>"
    } windows[] = {
        {"UIRemoteSupportManagement", "\u2068<b>Vale</b>\u2069's roster"},
        {"SupportPerkInfo", "<b>Vale</b>"},
    };
    for (const auto& c : cases) {
        for (const auto& w : windows) {
            SCOPED_TRACE(std::string(c.why) + ", " + w.window);
            RemotePlayerData& remote = RemotePlayerDataGameStateDataView::Profile();
            // Assigning an empty profile keeps the alliance and roster of the previous case out of
            // this one.
            remote = {};
            remote.name = "<b>Vale</b>";
            remote.guid = "madeup-player-vale";
            remote.allianceName = c.allianceName;
            remote.allianceGuid = c.allianceGuid;
            remote.supportRoster = {{.level = 6, .rank = 3, .recruitmentGroup = "EmberStandard"}};
            ASSERT_TRUE(remote.PostLoad());
            game.GoTo("GameScreens", "RemoteSupportsAlone");
            game.RunFor(1);
            // The comparison goes through string_view because == on two const char pointers would
            // compare addresses. The popup opens over the supports screen, so this case takes the
            // same way in and then one step more.
            if (std::string_view(w.window) == "SupportPerkInfo") {
                state.supportInfoSupportId = "EmberStandard";
                game.Trigger("SupportDetailsSelected");
                game.RunFor(0.5f);
                ASSERT_EQ(TestUI::State("Popups"), "SupportPerkInfo");
            }
            const std::string panel = std::string(w.window) + "/remotePlayerPanel";
            const std::string button = panel + "/btnRemotePlayerPanelAllianceButton";
            ASSERT_TRUE(TestUI::Shows(panel));
            EXPECT_EQ(game.Text(panel + "/remotePlayerInfoText"), w.name);
            // An empty alliance name starts with its terminating zero, so this is false for the
            // case without an alliance.
            const bool inAlliance = *c.allianceName != 0;
            EXPECT_EQ(TestUI::Shows(button), inAlliance);
            if (!inAlliance) {
                continue;
            }
            EXPECT_EQ(game.Text(button), c.allianceName);
            game.Click(button);
            ASSERT_TRUE(game.RunUntil([] { return TestUI::State("GameScreens") == "AllianceView"; }, 5));
            // Popups and GameScreens are separate state machines: reaching the alliance screen
            // does not by itself show that the popup has closed.
            EXPECT_EQ(TestUI::State("Popups"), "Empty") << "the perks stay over the alliance";
            // The name is polled because it may be filled in after the screen is entered. Shows
            // comes first, so the text is read only once the node is visible.
            EXPECT_TRUE(game.RunUntil(
                [&] { return TestUI::Shows("allianceName") && game.Text("allianceName") == c.allianceName; }, 10))
                << "not the player's alliance";
        }
    }
    // The profile is reached through a static accessor, not through this test's game, so it is
    // cleared for whatever runs next.
    RemotePlayerDataGameStateDataView::Reset();
}

// The reply names, for each of that player's supports, the hero of theirs who carries it: the perk window's card shows
// that hero's portrait and stars on its banner, from their roster; a support on no hero shows the empty portrait.
TEST(RemoteSupportsPanel, ASupportOnOneOfTheirHeroesShowsThatHeroOnItsBanner) {
    TestGame game{{.files = {kSupportsFlow}}};
    ASSERT_TRUE(game.RunUntilLoaded());
    game.GoToMainMenu();
    const CharacterBaseData& ilyra = Deref(CharacterManager::TryGetData("Ilyra"));
    const struct {
        const char* why;
        // Matches the instanceId 77 of the one hero in the roster below; 0 means that no hero
        // carries the support.
        int64_t carriedBy;
        bool champion;
        const char* banner;
        const char* text;
        // Built from the hero's rarity in the loaded content: a rarity of 3 would give "3star", or
        // "3starChampion" for a champion.
        std::string stars;  // empty when hidden
    } cases[] = {
        {"on their hero", 77, false, "EquippedToAnyCharacter", "Carried by a hero",
         std::to_string(ilyra.GetRarityValue()) + "star"},
        {"on their champion", 77, true, "EquippedToAnyCharacter", "Carried by a hero",
         std::to_string(ilyra.GetRarityValue()) + "starChampion"},
        {"on no hero", 0, false, "NotEquipped", "Free to equip", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        RemotePlayerData& remote = RemotePlayerDataGameStateDataView::Profile();
        remote = {};
        remote.name = "Vale";
        remote.guid = "madeup-player-vale";
        // The hero is on the roster in the "on no hero" case too, so the empty portrait there has
        // to come from the carrier id of 0 and not from an empty roster.
        remote.roster = {
            {.characterIdentifier = "Ilyra", .effectiveLevel = 12, .isChampion = c.champion, .instanceId = 77}};
        remote.supportRoster = {
            {.level = 6, .rank = 3, .recruitmentGroup = "EmberStandard", .characterInstanceId = c.carriedBy}};
        ASSERT_TRUE(remote.PostLoad());
        game.GoTo("GameScreens", "RemoteSupportsAlone");
        game.RunFor(1);
        GameStateData::GetInstance()->supportInfoSupportId = "EmberStandard";
        game.Trigger("SupportDetailsSelected");
        game.RunFor(0.5f);
        ASSERT_EQ(TestUI::State("Popups"), "SupportPerkInfo");

        const SupportEquippedWidget& banner =
            Deref(Deref(TestUI::Find("SupportPerkInfo")).Object().GetComponentInChildren<SupportEquippedWidget>());
        EXPECT_EQ(banner.EquipBannerLabel(), c.banner);
        EXPECT_EQ(game.Text("SupportPerkInfo/supportWidget/status"), c.text);
        const std::vector<SceneObject*> shown =
            engine::Script::VisibleNodes("SupportPerkInfo/equipWidget/bmpRosterPortrait");
        // Exactly one visible portrait node lets front() below stand for what the player sees.
        ASSERT_EQ(shown.size(), 1u);
        // A second image is given the sprite that the banner should show, through the sprite
        // loader, and the two are compared by sprite name. This spares the test from spelling out
        // an asset name.
        SceneObject& expected = SceneObject::Create("expectedPortrait");
        engine::Image& wanted = expected.AddComponent<engine::Image>();
        SpriteReferences::Show(
            wanted, c.carriedBy ? ilyra.GetCharacterSelectPortraitFilePath({})
                                : GameSettingsManager::settings().GetSupportEquippedWidgetNoCharacterFilePath());
        // Gives the reference sprite time to appear before its name is read.
        game.RunFor(0.2f);
        // An image without a sprite yields an empty name, so it can be compared without
        // dereferencing null.
        const auto name = [](const engine::Image& image) {
            return image.ShownSprite() ? image.ShownSprite()->Name() : std::string();
        };
        EXPECT_EQ(name(Deref(shown.front()->GetComponent<engine::Image>())), name(wanted))
            << "not the carrying hero's portrait";
        // Two images that both failed to load would pass the comparison above with equal empty
        // names. For carrier 77 the wanted name must therefore be non-empty; for 0 it must be
        // empty, which means that the banner's image has no sprite either.
        EXPECT_EQ(name(wanted).empty(), c.carriedBy == 0);
        engine::DestroyImmediate(&expected);
        const bool starsShown = TestUI::Shows("SupportPerkInfo/equipWidget/rarityStars");
        EXPECT_EQ(starsShown, !c.stars.empty());
        // Hidden stars may leave no visible nodes, and back() on an empty vector is undefined.
        if (starsShown) {
            const std::vector<SceneObject*> stars =
                engine::Script::VisibleNodes("SupportPerkInfo/equipWidget/rarityStars");
            EXPECT_EQ(Deref(stars.back()->GetComponent<SimpleAnimator>()).GetCurrentLabel(), c.stars);
        }
        // The popup is closed before the next case, so that the next check for "SupportPerkInfo"
        // sees a newly opened window and not this one.
        game.Click("SupportPerkInfo/btnBack");
        ASSERT_TRUE(game.RunUntil([] { return TestUI::State("Popups") == "Empty"; }, 5));
    }
    RemotePlayerDataGameStateDataView::Reset();
}

}  // namespace
}  // namespace tsr
