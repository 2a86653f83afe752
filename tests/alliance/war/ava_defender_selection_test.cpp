/*
 * Checks the panel from which a player assigns, replaces or recalls the defender of an objective.
 * InitialiseRoster takes the assign, remove and replace callbacks in that order, along with the
 * slot's present defender and whether mobilisation is open. SelectCharacter then settles which
 * button or message shows, and the press methods run a callback or refuse. Whose defender it is
 * follows from comparing assignedBy with the player's id, which the fixture reads once the player
 * data exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comics/roster/character_portrait_widget_item_info.h"
#include "content/game_settings/game_settings_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphics/label.h"
#include "heroes/progress/character_progress_data.h"
#include "net/game_client.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "screens/alliance/war/ava_defender_selection_ui.h"
#include "screens/alliance/war/ava_war_player.h"
#include "support/engine/expect_log.h"
#include "support/test_backend.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

constexpr char kMember[] = "member-2";
// Shared by the slot's defender and the hero chosen in the recall test, which is how the panel can
// tell they are the same.
constexpr int64_t kOwnDefender = 42;

// The panel takes these two objects side by side, and both must describe the same hero; MakeHero
// builds the info on the progress.
struct Hero {
    std::shared_ptr<CharacterProgressData> progress;
    std::shared_ptr<CharacterPortraitWidgetItemInfo> info;
};

Hero MakeHero(int64_t instanceID, std::optional<int> resolve, bool locked = false) {
    auto progress = std::make_shared<CharacterProgressData>();
    progress->SetComicInstanceID(instanceID);
    auto info = std::make_shared<CharacterPortraitWidgetItemInfo>(std::to_string(instanceID), progress, locked, false);
    // An unknown resolve is left unset, which is not the same as 0: unknown offers no button,
    // while 0 offers the purchase.
    if (resolve) {
        info->SetStamina(*resolve);
    }
    return {progress, info};
}

std::shared_ptr<ObjectiveAssignedCharacterData> Defender(std::string_view assignedBy, int64_t instanceID) {
    auto defender = std::make_shared<ObjectiveAssignedCharacterData>();
    defender->assignedBy = assignedBy;
    // The tags let a test tell a name shown as written from one read as markup.
    defender->assignedByName = "<i>Ser Quill</i>";
    defender->characterID = "defender";
    defender->instanceID = instanceID;
    defender->slotID = 0;
    return defender;
}

class DefenderSelectionTest : public testing::Test {
protected:
    // Members are initialised in the order they are declared: ui first, then state, player and
    // panel. The comma expression stores the player data before the id is read, and the panel is
    // built once both are in place.
    DefenderSelectionTest()
        : state(ui.Spawn<GameStateData>()),
          player((ui.Spawn<PlayerDataLoader>().selectedPlayerData = std::make_shared<PlayerData>(), war::PlayerGUID())),
          panel(Deref(
              Templates::Instantiate("war/defender_selection", &ui.Root()).GetComponent<AVADefenderSelectionUI>())) {
        // One frame passes so that the new panel can start up before a test uses it.
        ui.Step();
    }

    // The buttons shown, in a fixed order.
    std::string Buttons() const {
        // Gives the names of the active objects joined by single spaces, with the two messages
        // counted among them; an empty string means that nothing is offered. The objects are found
        // by name, so renaming one in the template breaks the lookup.
        std::string shown;
        for (const char* name : {"assignCharacterButton", "assignCharacterPurchaseButton", "replaceCharacterButton",
                                 "replaceCharacterPurchaseButton", "removeCharacterButton", "alreadyAssignedMessage",
                                 "wrongPhaseMessage"}) {
            if (Deref(panel.GetTransform().FindDescendant(name)).Object().ActiveSelf()) {
                shown += shown.empty() ? name : std::string(" ") + name;
            }
        }
        return shown;
    }
    // The three callbacks are left empty, which suits tests that look at the buttons without
    // pressing them.
    void Open(std::shared_ptr<ObjectiveAssignedCharacterData> defender, bool canMobilise) {
        panel.InitialiseRoster({}, {}, {}, std::move(defender), nullptr, std::nullopt, false, &noPlayGroups,
                               canMobilise);
    }

    TestUI ui;
    GameStateData& state;
    const std::string player;  // A defender assigned by this id is the player's own.
    AVADefenderSelectionUI& panel;
    const std::vector<std::string> noPlayGroups;
};

// Which buttons a chosen hero gets, by the slot's defender, the hero's resolve and whether the player may mobilise.
TEST_F(DefenderSelectionTest, OffersTheButtonsThatFitTheChoice) {
    // Resolve chooses between the plain button and its purchase twin. The fellow member's row
    // offers neither although the hero has resolve 3, and the last two rows show a message in
    // place of a button although the hero has 5.
    const struct {
        const char* why;
        const char* assignedBy;  // Null for an empty slot, empty for the player.
        bool canMobilise;
        std::optional<int> resolve;
        bool locked;
        const char* buttons;
    } cases[] = {
        {"an empty slot and a rested hero", nullptr, true, 5, false, "assignCharacterButton"},
        {"an empty slot and a spent hero", nullptr, true, 0, false, "assignCharacterPurchaseButton"},
        {"the resolve is not known yet", nullptr, true, std::nullopt, false, ""},
        {"the player's own defender, and another hero", "", true, 3, false, "replaceCharacterButton"},
        {"the player's own defender, and a spent hero", "", true, 0, false, "replaceCharacterPurchaseButton"},
        {"a fellow member's defender", kMember, true, 3, false, ""},
        {"a hero that shares a play group", nullptr, true, 5, true, "alreadyAssignedMessage"},
        {"outside mobilisation", nullptr, false, 5, false, "wrongPhaseMessage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Comparing the first character with 0 detects the empty string, which becomes the
        // player's own id. A null pointer gives an unused empty id here and an empty slot on the
        // next line.
        const std::string by = c.assignedBy && *c.assignedBy == 0 ? player : c.assignedBy ? c.assignedBy : "";
        Open(c.assignedBy ? Defender(by, kOwnDefender) : nullptr, c.canMobilise);
        // Hero 7 differs from defender 42, so the rows with an own defender choose another hero.
        const Hero hero = MakeHero(7, c.resolve, c.locked);
        panel.SelectCharacter(hero.info, hero.progress, 0);
        EXPECT_EQ(Buttons(), c.buttons);
        // The choice is recorded even where no button is offered.
        EXPECT_EQ(panel.selectedChar(), hero.progress);
    }
}

// Choosing the player's own defender offers to recall it and nothing else, shows who placed it, and leaves nothing
// for Assign to act on.
TEST_F(DefenderSelectionTest, TheOwnDefenderCanOnlyBeRecalled) {
    int assigned = 0;
    int removed = 0;
    panel.InitialiseRoster({this, [&](std::shared_ptr<CharacterProgressData>, std::optional<int>, int) { ++assigned; }},
                           {this, [&] { ++removed; }}, {}, Defender(player, kOwnDefender), nullptr, std::nullopt, false,
                           &noPlayGroups, true);
    EXPECT_EQ(Buttons(), "removeCharacterButton") << "the opening view offers the recall";
    // The progress object is new and shares just the instance id with the defender, so the match
    // cannot rest on object identity. Resolve 4 would be enough to assign any other hero.
    const Hero own = MakeHero(kOwnDefender, 4);
    panel.SelectCharacter(own.info, own.progress, 0);
    EXPECT_EQ(Buttons(), "removeCharacterButton");
    EXPECT_EQ(panel.selectedChar(), nullptr);
    EXPECT_EQ(TestUI::Text("assignedByText"), "Placed by \u2068<i>Ser Quill</i>\u2069")
        << "the member's name as they wrote it";
    EXPECT_FALSE(
        Deref(Deref(panel.GetTransform().FindDescendant("assignedByText")).GetComponent<Label>()).Style().richText)
        << "and never read as markup";
    panel.OnAssignButtonPressed();
    EXPECT_EQ(assigned, 0);
    panel.OnRemoveButtonPressed();
    EXPECT_EQ(removed, 1);
}

// An admin may recall a fellow member's defender from the opening view only; choosing a hero then needs the
// own-defender rule, which that defender never meets, and replacing it is refused.
TEST_F(DefenderSelectionTest, AnAdminRecallsAMembersDefenderOnlyFromTheOpeningView) {
    const TestBackend server(ui);
    GameClient& client = ui.Spawn<GameClient>();
    // The role is set before the panel is initialised; it is what lets the opening view offer the
    // recall of another member's defender.
    client.currentAllianceRole = AllianceRole::Admin;
    int replaced = 0;
    panel.InitialiseRoster({}, {},
                           {this, [&](std::shared_ptr<CharacterProgressData>, std::optional<int>, int) { ++replaced; }},
                           Defender(kMember, 0), nullptr, std::nullopt, false, &noPlayGroups, true);
    EXPECT_EQ(Buttons(), "removeCharacterButton");
    const Hero hero = MakeHero(7, 3);
    panel.SelectCharacter(hero.info, hero.progress, 0);
    EXPECT_EQ(Buttons(), "");
    {
        // The block limits the expected warning to this one press. The count below shows that the
        // refusal comes before the callback.
        const ExpectWarning refused("Cannot replace character because the existing character was not player-assigned");
        panel.OnReplaceButtonPressed();
    }
    EXPECT_EQ(replaced, 0);
}

// The purchase price follows the purchases made, and the list's last price holds beyond its end.
TEST_F(DefenderSelectionTest, PricesResolveByThePurchasesMade) {
    // The prices are read from the settings, so the test holds when they change. Two entries are
    // needed for index 1 to exist.
    const std::vector<int>& costs = GameSettingsManager::settings().avaResolvePurchaseCostsInHP;
    ASSERT_GE(costs.size(), 2u);
    EXPECT_EQ(AVADefenderSelectionUI::ResolvePurchaseCost(0), costs.front());
    EXPECT_EQ(AVADefenderSelectionUI::ResolvePurchaseCost(1), costs[1]);
    // Counts are held to both ends of the list: with three prices, a count of 8 gives the third,
    // and -1 gives the first.
    EXPECT_EQ(AVADefenderSelectionUI::ResolvePurchaseCost(static_cast<int>(costs.size()) + 5), costs.back());
    EXPECT_EQ(AVADefenderSelectionUI::ResolvePurchaseCost(-1), costs.front());
}

// Assign hands over the resolve of the hero chosen last, as far as the roster knows it, and never that of a hero
// chosen before it.
TEST_F(DefenderSelectionTest, AssignCarriesTheChosenHerosResolve) {
    // Starts at a value that neither hero has, so a callback that never ran would show.
    std::optional<int> handed = -1;
    panel.InitialiseRoster(
        {this, [&](std::shared_ptr<CharacterProgressData>, std::optional<int> resolve, int) { handed = resolve; }}, {},
        {}, nullptr, nullptr, std::nullopt, false, &noPlayGroups, true);
    // The spent hero is chosen first, so a resolve left over from that choice would hand over 0
    // instead of 6.
    const Hero spent = MakeHero(7, 0);
    const Hero rested = MakeHero(8, 6);
    panel.SelectCharacter(spent.info, spent.progress, 0);
    EXPECT_EQ(Buttons(), "assignCharacterPurchaseButton");
    panel.SelectCharacter(rested.info, rested.progress, 0);
    EXPECT_EQ(Buttons(), "assignCharacterButton");
    panel.OnAssignButtonPressed();
    EXPECT_EQ(handed, 6);
}

}  // namespace
}  // namespace tsr
