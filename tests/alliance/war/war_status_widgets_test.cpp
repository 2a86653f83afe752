/*
 * Runs the war screens' status widgets inside a loaded test game and checks the texts, colours and
 * active flags they end up with. The fixture starts the game with an altered comic catalogue and
 * makes one root object. A test adds its widget to that root, gives it bare child objects as its
 * parts, and then drives one update method through a table of cases. The widget is reused from row
 * to row, so a later row also shows that state left by an earlier one is overwritten. Settings,
 * the client's alliance and the cached buff selection live outside the root and must be set before
 * the call that reads them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "alliance/alliance.h"
#include "app/ui/ui_manager.h"
#include "comics/comic_base_data.h"
#include "comics/comic_manager.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/localization/localization_manager.h"
#include "engine/files/folders.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/character_manager.h"
#include "missions/events_manager.h"
#include "missions/mission.h"
#include "net/game_client.h"
#include "net/war/operation_schedule.h"
#include "net/war/war_results.h"
#include "screens/alliance/war/ava_maps_ui.h"
#include "screens/alliance/war/ava_segment_map_ui.h"
#include "screens/alliance/war/ava_status_widgets.h"
#include "support/test_game.h"

namespace tsr {
namespace {

using engine::Image;
using engine::Label;

// The shipped comics, with the tempered hammer's cover told apart from the plain one's.
std::pair<std::string, std::string> CatalogueWithTemperedCover() {
    std::ifstream file(engine::Folders::ShippedData() / "comics" / "catalogue.json");
    // The extra parentheses around the first iterator keep this line from being parsed as the
    // declaration of a function.
    std::string catalogue((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string cover = R"("CoverIconFilePath": "art/portraits/masons_hammer")";
    // The search for the cover starts at the tempered entry, so an equal cover line earlier in the
    // file, such as the plain hammer's, is left alone. If either text is absent, find gives npos
    // and replace throws std::out_of_range, so a catalogue that no longer fits stops the test
    // instead of passing through unaltered.
    const size_t tempered = catalogue.find(R"("MasonsHammerTempered": {)");
    catalogue.replace(catalogue.find(cover, tempered), cover.size(),
                      R"("CoverIconFilePath": "art/portraits/seers_lens")");
    return {"comics/catalogue.json", catalogue};
}

class WarStatusWidgetsTest : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
    // half-loaded game.
    void SetUp() override { ASSERT_TRUE(game.RunUntilLoaded()); }
    // The root member is only a reference, so its object would not go away with the fixture. It is
    // destroyed here, while the game member still exists.
    void TearDown() override { Destroy(&root); }

    // The widget sits on the root itself, not on a child. That is why tests read root.ActiveSelf()
    // to learn whether a widget has shown or hidden itself.
    template <class T>
    T& Add() {
        return root.AddComponent<T>();
    }
    // Labels and objects made by these helpers are children of the root, so they go with it in
    // TearDown and a test need not destroy them.
    Ref<Label> NewLabel(std::string_view name) {
        return &SceneObject::Create(std::string(name), &root.GetTransform()).AddComponent<Label>();
    }
    Ref<SceneObject> NewObject(std::string_view name) {
        return &SceneObject::Create(std::string(name), &root.GetTransform());
    }

    static GameClient& Client() { return Deref(GameClient::GetInstance()); }
    static std::string Text(std::string_view token) { return LocalizationManager::GetString(token); }

    // Members are initialised in the order of their declaration, so the game is constructed before
    // the root object is created. Keep this order. The altered catalogue goes in here because it
    // must be in place before SetUp runs the game until it has loaded.
    TestGame game{{.files = {CatalogueWithTemperedCover()}}};
    SceneObject& root = SceneObject::Create("widgets");
};

TEST(ResolvePurchasePrice, ClampsToTheListAndIsZeroWithoutOne) {
    const std::vector<int> costs = {50, 100, 200};
    // The count works as a zero-based index held within the list: 1 gives 100, 3 and 4 lie past
    // the end and give the last price, 200, and -1 gives the first, 50.
    const struct {
        int count;
        int64_t price;
    } cases[] = {{0, 50}, {1, 100}, {2, 200}, {3, 200}, {4, 200}, {-1, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(AVASegmentMapUI::ResolvePrice(costs, c.count), c.price);
    }
    // An empty list has no last entry to clamp to, so the price is 0 whatever the count.
    EXPECT_EQ(AVASegmentMapUI::ResolvePrice({}, 2), 0);
}

TEST_F(WarStatusWidgetsTest, MoraleCountIsColouredByItsStateAndBlankWithoutOne) {
    AVAMoraleUI& morale = Add<AVAMoraleUI>();
    morale.countText = NewLabel("count");
    morale.refreshTimeText = NewLabel("refresh");
    morale.refreshTimeUI = NewObject("refreshUI");
    morale.maxUI = NewObject("maxUI");
    // Three different colours, so that a mix-up between the states cannot pass unnoticed.
    morale.normalColor = {1, 1, 1, 1};
    morale.maxColor = {0, 1, 0, 1};
    morale.emptyColor = {1, 0, 0, 1};
    // Being full outranks being empty: a count of 0 with atMax set takes maxColor, and only
    // without it emptyColor. A missing count is not treated as 0, since it reads "--" in the
    // normal colour.
    const struct {
        const char* why;
        std::optional<int> count;
        bool atMax;
        const char* text;
        Color color;
    } cases[] = {
        {"none left", 0, false, "0", morale.emptyColor},
        {"none left, yet full", 0, true, "0", morale.maxColor},
        {"some left", 3, false, "3", morale.normalColor},
        {"unknown", std::nullopt, false, "--", morale.normalColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        morale.UpdateMorale(c.count, std::nullopt, c.atMax);
        EXPECT_EQ(morale.countText->Text(), c.text);
        EXPECT_EQ(morale.countText->GetColor(), c.color);
        EXPECT_EQ(morale.maxUI->ActiveSelf(), c.atMax);
        // The refresh timer and the full marker exclude each other: exactly one of the two is
        // active after an update.
        EXPECT_EQ(morale.refreshTimeUI->ActiveSelf(), !c.atMax);
        // No refresh time is passed in any row, so the placeholder is expected even where atMax
        // hides the timer around it.
        EXPECT_EQ(morale.refreshTimeText->Text(), "--");
    }
}

TEST_F(WarStatusWidgetsTest, OptInWidgetFollowsTheAlliancesStateMembersAndRole) {
    AVAOptInWidget& widget = Add<AVAOptInWidget>();
    widget.allianceOptedInText = NewLabel("state");
    widget.AdminStateChangeButtons = NewObject("buttons");
    widget.joinButton = NewObject("join");
    widget.withdrawButton = NewObject("withdraw");
    widget.coloredElements = {&SceneObject::Create("dot", &root.GetTransform()).AddComponent<Image>()};
    // The requirement is written into the settings so that the rows do not depend on the shipped
    // value. Members equal to it are enough, and one fewer is too few.
    const int required = 4;
    GameSettingsManager::settings().avaMinAllianceMemberRequirement = required;
    const std::string tooFew = LocalizationManager::Replace(Text("UI_AvA_OptIn_Error_MinAllianceMembers"),
                                                            "${NumMembers}", std::to_string(required));
    // The container of the buttons needs an admin and enough members, while join and withdraw
    // follow the opt-in state alone. With 3 members of the required 4, the container is off but
    // join is still on. An alliance that opted in is shown only during the opt-in phase here, one
    // that opted out stays shown in the offensive phase too, and an unknown state hides the
    // widget.
    const struct {
        const char* why;
        OptInState state;
        AVAOperationPhase phase;
        int members;
        AllianceRole role;
        bool shown;
        std::string text;
        bool buttons, join, withdraw;
    } cases[] = {
        {"opted in during opt-in", OptInState::OptedIn, AVAOperationPhase::OptIn, required, AllianceRole::Admin, true,
         Text("UI_AvA_OptedIn"), true, false, true},
        {"opted out, enough members", OptInState::OptedOut, AVAOperationPhase::OptIn, required, AllianceRole::Admin,
         true, Text("UI_AvA_OptedOut"), true, true, false},
        {"opted out, too few members", OptInState::OptedOut, AVAOperationPhase::OptIn, required - 1,
         AllianceRole::Admin, true, tooFew, false, true, false},
        {"a member sees no buttons", OptInState::OptedIn, AVAOperationPhase::OptIn, required, AllianceRole::Member,
         true, Text("UI_AvA_OptedIn"), false, false, true},
        {"opted in, after the opt-in phase", OptInState::OptedIn, AVAOperationPhase::Offensive, required,
         AllianceRole::Admin, false, "", false, false, false},
        {"sitting out stays", OptInState::OptedOut, AVAOperationPhase::Offensive, required, AllianceRole::Admin, true,
         Text("UI_AvA_OptedOut"), true, true, false},
        {"unknown", OptInState::Unknown, AVAOperationPhase::OptIn, required, AllianceRole::Admin, false, "", false,
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A row that expects the widget hidden leaves the root inactive, and the text of the last
        // row would linger. Both are reset so that the next row is judged by its own refresh.
        root.SetActive(true);
        widget.allianceOptedInText->SetText("");
        auto alliance = std::make_shared<Alliance>();
        alliance->guid = "ally";
        // The members are default-made, as only their number matters to the widget's rule.
        alliance->members.resize(static_cast<size_t>(c.members));
        Client().currentPlayerAlliance = alliance;
        Client().currentAllianceRole = c.role;
        OperationSchedule schedule;
        schedule.optInState = c.state;
        schedule.currentPhase = c.phase;
        widget.RefreshDisplay(&schedule);
        EXPECT_EQ(root.ActiveSelf(), c.shown);
        // The parts of a hidden widget are not checked. The empty text and false flags in such
        // rows are mere fillers.
        if (!c.shown) {
            continue;
        }
        EXPECT_EQ(widget.allianceOptedInText->Text(), c.text);
        EXPECT_EQ(widget.AdminStateChangeButtons->ActiveSelf(), c.buttons);
        EXPECT_EQ(widget.joinButton->ActiveSelf(), c.join);
        EXPECT_EQ(widget.withdrawButton->ActiveSelf(), c.withdraw);
        // The unknown state never gets this far, as its row is hidden, so whatever is not opted in
        // here is opted out.
        const bool optedIn = c.state == OptInState::OptedIn;
        EXPECT_EQ(widget.coloredElements[0]->GetColor(), optedIn ? widget.OptedInColor : widget.OptedOutColor);
    }
}

TEST_F(WarStatusWidgetsTest, RewardPanelShowsTheRankAndWhoChoosesTheBlessing) {
    AVARewardPhaseUI& panel = Add<AVARewardPhaseUI>();
    panel.currentRankText = NewLabel("rank");
    panel.selectBlessingButton = NewObject("select");
    panel.selectBlessingButtonText = NewLabel("selectText");
    panel.blessingInfoText = NewLabel("info");
    EventsManager& events = Deref(EventsManager::GetInstance());
    const std::string rankFormat = Text("UI_AvAFinalRank");
    // The button appears only when a cached selection allows a choice and the player is an admin.
    // A standing of 1 brings the winner's text even before a selection is cached, and the admin's
    // version of it comes only together with the button.
    const struct {
        const char* why;
        std::optional<int> standing;
        std::optional<bool> canSelect;  // None: no buff selection cached.
        bool chosen;
        bool admin;
        std::string rank;
        bool button;
        const char* buttonToken;
        const char* info;
    } cases[] = {
        {"no rank", std::nullopt, std::nullopt, false, false, "-", false, nullptr, "UI_AvABuffSelection_LoserInfo"},
        {"won, no selection yet", 1, std::nullopt, false, true, "1", false, nullptr, "UI_AvABuffSelection_WinnerInfo"},
        {"lost", 2, false, false, true, "2", false, nullptr, "UI_AvABuffSelection_LoserInfo"},
        {"an admin chooses", 1, true, false, true, "1", true, "UI_AvABuffSelection_ButtonSelect",
         "UI_AvABuffSelection_WinnerAdminInfo"},
        {"an admin changes", 1, true, true, true, "1", true, "UI_AvABuffSelection_ButtonChange",
         "UI_AvABuffSelection_WinnerAdminInfo"},
        {"a member waits", 1, true, false, false, "1", false, nullptr, "UI_AvABuffSelection_WinnerInfo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        OperationSchedule schedule;
        schedule.currentPhase = AVAOperationPhase::Reward;
        // Without a standing the schedule keeps no rank at all, and the panel writes "-" in its
        // place.
        if (c.standing) {
            schedule.operationRank = LeaderboardRanking{.standing = *c.standing};
        }
        std::shared_ptr<BuffSelectionResult> selection;
        if (c.canSelect) {
            selection = std::make_shared<BuffSelectionResult>();
            selection->canSelectNewBuff = *c.canSelect;
            // An index of -1 stands for nothing chosen. The row where an admin changes the
            // blessing sets 0 and 1 instead, which turns the button's text from select to change.
            selection->selectedBuffIndex = c.chosen ? 0 : -1;
            selection->selectedAffiliationIndex = c.chosen ? 1 : -1;
        }
        // The selection is set even when it is null, which clears the one cached by the row
        // before. The manager must have it before Refresh, which is not handed the selection
        // itself.
        events.SetAllianceVsAllianceBuffSelection(selection);
        panel.Refresh(&schedule, c.admin);
        EXPECT_TRUE(root.ActiveSelf());
        EXPECT_EQ(panel.currentRankText->Text(), LocalizationManager::Replace(rankFormat, "{standing}", c.rank));
        EXPECT_EQ(panel.selectBlessingButton->ActiveSelf(), c.button);
        if (c.buttonToken) {
            EXPECT_EQ(panel.selectBlessingButtonText->Text(), Text(c.buttonToken));
        }
        EXPECT_EQ(panel.blessingInfoText->Text(), Text(c.info));
    }
    // Outside the reward phase the panel hides its own object, even for an admin, and a null
    // schedule keeps it hidden.
    OperationSchedule offensive;
    offensive.currentPhase = AVAOperationPhase::Offensive;
    panel.Refresh(&offensive, true);
    EXPECT_FALSE(root.ActiveSelf());
    panel.Refresh(nullptr, true);
    EXPECT_FALSE(root.ActiveSelf());
}

// A defender's support shows the cover of its own rank, the top rank too; a rank outside them shows the first.
TEST_F(WarStatusWidgetsTest, EnemySupportPortraitIsThatOfItsRankUpToTheTopRank) {
    const std::vector<CharacterBaseData*>& ranks =
        CharacterManager::GetSupportDataListForRecruitmentGroup("MasonsHammer");
    ASSERT_EQ(ranks.size(), 2U);
    const auto coverOf = [](const CharacterBaseData* support) {
        const ComicBaseData* comic = ComicManager::GetComicBaseDataThatAwardsCharacter(support->GetIdentifier());
        return Deref(comic).GetCoverIconFilePath();
    };
    // If both ranks had the same cover, the checks below could not tell them apart. The shipped
    // catalogue is altered for this test.
    ASSERT_NE(coverOf(ranks[0]), coverOf(ranks[1]));

    AVAMapsUI& overlay = Add<AVAMapsUI>();
    Mission mission;
    const HString hero = HString::Create("Ashfang");
    // The three lists run in parallel, and a position in them is the number at the end of the
    // portrait's name. Ranks count from 1, so rank 2 reads ranks[1], while 3 and 0 fall outside
    // the two entries and read ranks[0].
    mission.runtimeEnemies = {hero, hero, hero, hero};
    mission.runtimeSupportRGs.assign(4, HString::Create("MasonsHammer"));
    mission.runtimeSupportRanks = {1, 2, 3, 0};
    overlay.SetEnemyPortraitData(mission);
    EXPECT_EQ(UIManager::GetTextureReplacement("EnemySupportPortrait_0"), coverOf(ranks[0]));
    EXPECT_EQ(UIManager::GetTextureReplacement("EnemySupportPortrait_1"), coverOf(ranks[1])) << "the top rank";
    EXPECT_EQ(UIManager::GetTextureReplacement("EnemySupportPortrait_2"), coverOf(ranks[0])) << "past the top";
    EXPECT_EQ(UIManager::GetTextureReplacement("EnemySupportPortrait_3"), coverOf(ranks[0])) << "no rank";
    // Four enemies need one slot more than the overlay starts with, so filling the portraits must
    // extend the list and not write past its end.
    EXPECT_EQ(overlay.kasEnemyPortraitSym.size(), 4U) << "grown from its three entries";
}

}  // namespace
}  // namespace tsr
