#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "alliance/war_map.h"
#include "app/widgets/interface_motion.h"
#include "comics/roster/character_portrait_widget_item_info.h"
#include "content/game_settings/game_settings_manager.h"
#include "content/records/currency_type.h"
#include "engine/scene/engine.h"
#include "engine/ui/graphics/label.h"
#include "heroes/character_base_data.h"
#include "heroes/progress/character_progress_data.h"
#include "heroes/progress/support_progress_data.h"
#include "localserver/local_server.h"
#include "missions/mission.h"
#include "missions/mission_manager.h"
#include "net/game_client.h"
#include "net/pending_request.h"
#include "net/war/stamina_results.h"
#include "save/current_player.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "screens/alliance/war/ava_defender_selection_ui.h"
#include "screens/alliance/war/ava_map_assets.h"
#include "screens/alliance/war/ava_map_node.h"
#include "screens/alliance/war/ava_maps.h"
#include "screens/alliance/war/ava_maps_ui.h"
#include "screens/alliance/war/ava_segment_map_ui.h"
#include "screens/alliance/war/ava_wait_overlay.h"
#include "support/engine/expect_log.h"
#include "support/told_refusal.h"
#include "support/war_game.h"

namespace tsr {
namespace {

// The player's alliance in the war, in its first mobilisation, with the war's window open on one of its own fronts
// and an objective chosen, its first slot pressed, and a hero to place.
class WarFrontPanelTest : public testing::Test {
protected:
    static void AtAnOwnFront(TestGame& game, int layout) {
        ASSERT_NO_FATAL_FAILURE(WarGame::OpenAt(game, layout, "OFFENSIVE/INITIAL_MOBILIZATION"));
        ASSERT_NO_FATAL_FAILURE(WarGame::EnterFront(game, true));
    }

    void SetUp() override {
        war.SelectObjective(0);
        Panel().OnHeroSlotPressed(Panel().heroSlots.at(0).Get());
        ASSERT_EQ(Panel().currSlotIndex, 0);
        hero = StarLimitedHero(Maps()->currFrontData->starLimit);
        ASSERT_NE(hero, nullptr);
        price = AVASegmentMapUI::ResolvePrice(GameSettingsManager::settings().avaResolvePurchaseCostsInHP, 0);
        ASSERT_GT(price, 0);
        game.TakeTriggers();
    }

    static GameClient& Client() { return Deref(GameClient::GetInstance()); }
    static const std::string& Guid() { return CurrentPlayer().GetPublicGUID(); }
    static AVAMaps* Maps() { return AVAMaps::Instance; }
    static AVASegmentMapUI& Panel() { return Deref(Deref(Deref(Maps()).currentUI()).segmentMapUI.Get()); }
    static int64_t HeroPoints() { return CurrentPlayer().GetCurrency(CurrencyType::HeroPoints); }
    static void SetHeroPoints(int64_t amount) {
        CurrentPlayer().currencies.Overwrite(CurrencyType::HeroPoints, amount);
    }

    static std::shared_ptr<CharacterProgressData> StarLimitedHero(int starLimit) {
        for (const auto& hero : CurrentPlayer().GetAllCharacterProgressData()) {
            if (hero && hero->IsValid() && hero->GetRarityValue() <= starLimit) {
                return hero;
            }
        }
        return nullptr;
    }

    // Another hero that the front takes.
    std::shared_ptr<CharacterProgressData> OtherStarLimitedHero() const {
        for (const auto& other : CurrentPlayer().GetAllCharacterProgressData()) {
            if (other && other->IsValid() && other != hero &&
                other->GetRarityValue() <= Maps()->currFrontData->starLimit &&
                other->GetAvAIdentifier(false) != hero->GetAvAIdentifier(false)) {
                return other;
            }
        }
        return nullptr;
    }

    // The hero's own resolve spent, by placing it on the last slot and taking it off, until the server has none left.
    void UseUpResolve(const std::shared_ptr<CharacterProgressData>& of) {
        const int last = static_cast<int>(Panel().heroSlots.size()) - 1;
        for (int round = 0; round < 10 && RemainingResolve(*of) > 0; ++round) {
            const std::shared_ptr<ObjectiveAssignedCharacterData> body =
                Panel().AssignedCharDataFromCharProgress(of, false);
            body->slotID = last;
            std::optional<bool> placed;
            bool removed = false;
            Client().AssignCharacterToObjective(Guid(), Maps()->currFrontId(), Panel().currObjectiveIndex,
                                                {[&](bool ok, const std::string&) { placed = ok; }}, *body);
            ASSERT_TRUE(game.RunUntil([&] { return placed.has_value(); }, 10));
            ASSERT_TRUE(*placed);
            Client().RemoveCharacterFromObjective(
                Guid(), Maps()->currFrontId(), Panel().currObjectiveIndex, of->GetAvAIdentifier(false), last,
                {[&](bool, const std::string&) { removed = true; }}, GameClient::DEFAULT_AVA_OPERATION_ID, false);
            ASSERT_TRUE(game.RunUntil([&] { return removed; }, 10));
        }
        ASSERT_EQ(RemainingResolve(*of), 0);
    }

    // The hero's resolve and the player's resolve purchases, as the server counts them.
    CharacterStaminaResult Resolve(const CharacterProgressData& of) {
        std::optional<CharacterStaminaResult> answer;
        Client().GetCharactersRemainingStamina(
            Guid(), of.GetAvAIdentifier(false),
            {[&](bool, const CharacterStaminaResult* result) { answer = result ? *result : CharacterStaminaResult{}; }},
            "");
        EXPECT_TRUE(game.RunUntil([&] { return answer.has_value(); }, 10));
        return answer.value_or(CharacterStaminaResult{});
    }
    int RemainingResolve(const CharacterProgressData& of) { return Resolve(of).staminaRemaining; }
    int PurchasesCounted() { return Resolve(*hero).staminaPurchaseCount; }

    // Offers the hero with no resolve left, as the defender panel does, and answers the price's question.
    void PlaceWithPurchase(bool confirm) {
        Panel().OnAssignCharacter(hero, 0, 0);
        ASSERT_TRUE(game.RunUntil([] { return TestUI::State("Dialogs") == "ConfirmationPopup"; }, 5));
        game.RunFor(0.5f);
        game.Click(confirm ? "currencyConfirmButton" : "doneConfirm");
    }

    // Takes the hero off the first slot with the resolve bought for it, for the next round.
    void RecallWithItsPurchase() {
        bool removed = false;
        Client().RemoveCharacterFromObjective(
            Guid(), Maps()->currFrontId(), Panel().currObjectiveIndex, hero->GetAvAIdentifier(false), 0,
            {[&](bool, const std::string&) { removed = true; }}, GameClient::DEFAULT_AVA_OPERATION_ID, true);
        ASSERT_TRUE(game.RunUntil([&] { return removed; }, 10));
    }

    // The objective's defenders as the server holds them.
    std::vector<std::string> Defenders() {
        std::vector<std::string> ids;
        bool done = false;
        Client().GetObjectiveForFront(Guid(), Maps()->currFrontId(), Panel().currObjectiveIndex,
                                      {[&](bool, const ObjectiveData* objective, const std::string&) {
                                          if (objective) {
                                              for (const auto& defender : objective->assignedCharacters) {
                                                  ids.push_back(defender->characterID);
                                              }
                                          }
                                          done = true;
                                      }});
        EXPECT_TRUE(game.RunUntil([&] { return done; }, 10));
        return ids;
    }

    WarGame war{WindowMode::Portrait, AtAnOwnFront};
    TestGame& game = war.game;
    std::shared_ptr<CharacterProgressData> hero;
    int64_t price = 0;

    // What the player is told of the hero's resolve refused after its wait.
    std::string ResolveRefusedSentence() const {
        return fmt::format(
            "The war's server refused to place {} with the resolve that was waiting for its answer: the "
            "hero was not placed, and the resolve's price, {} Hero Points, was given back.",
            hero->BaseCharacterData()->GetLocalizedName(), price);
    }
};

TEST_F(WarFrontPanelTest, AResolvePurchaseThatCanBePaidPlacesTheHeroAndChargesOnce) {
    SetHeroPoints(price + 7);
    PlaceWithPurchase(true);
    ASSERT_TRUE(game.RunUntil([] { return !Maps()->blockInput(); }, 10));
    game.RunFor(0.5f);
    EXPECT_EQ(HeroPoints(), 7);
    EXPECT_EQ(Defenders(), std::vector{hero->GetAvAIdentifier(false)});
    const auto placed = game.Server().Requests("/objectives/post/");
    ASSERT_EQ(placed.size(), 1U);
    const Json body = Json::Parse(placed[0].body);
    EXPECT_EQ(body["purchase"], true);
    EXPECT_EQ(body["slot_id"], 0);
    EXPECT_TRUE(game.Server().Requests("/objectives/remove/").empty());
}

// A placement is saved with its price and sent again after a start until the war server answers, with the id that it
// was made with. Sent again after the server placed the hero and its answer was lost, even once the step has ended,
// it is answered with what it did: the price stays paid, once, and the defender stays. Another request for the same
// hero, or one that the server never carried out and that the engagement now refuses, gives its price back.
TEST_F(WarFrontPanelTest, APlacementSentAgainAfterItsStepEndedStaysPaidOnceWhenTheServerMadeIt) {
    SetHeroPoints(price + 7);
    PlaceWithPurchase(true);
    ASSERT_TRUE(game.RunUntil([] { return !Maps()->blockInput(); }, 10));
    game.RunFor(0.5f);
    ASSERT_EQ(HeroPoints(), 7);
    const auto placed = game.Server().Requests("/objectives/post/");
    ASSERT_EQ(placed.size(), 1U);
    const Json sent = Json::Parse(placed[0].body);
    ASSERT_TRUE(sent["request_guid"].IsText()) << "the placement carries its id";
    const std::string path = placed[0].path.substr(placed[0].path.find("operations/"));
    const auto sendAgain = [&](std::optional<std::string> id) {
        const auto request = std::make_shared<ResolvePurchaseRequest>(path, placed[0].body, price);
        if (id) {
            request->id = *id;
        }
        CurrentPlayer().AddRequiredRequest(request);
        GameClient::GetInstance()->AttemptSendRequest(request);
        EXPECT_TRUE(game.RunUntil([&] { return CurrentPlayer().GetRequestById(request->id) == nullptr; }, 10));
    };
    war.AdvanceTo("OFFENSIVE/ENGAGEMENT");
    sendAgain(sent["request_guid"].Text());
    EXPECT_EQ(HeroPoints(), 7) << "paid once";
    EXPECT_EQ(Defenders(), std::vector{hero->GetAvAIdentifier(false)});
    {
        const ExpectError refused("AVA_CHARACTER_ALREADY_ASSIGNED");
        sendAgain(std::nullopt);
        // Over the map left open, which no answer reached.
        ExpectRefusalToldOnce(game, "Hero not placed", ResolveRefusedSentence());
    }
    EXPECT_EQ(HeroPoints(), 7 + price) << "another request's price, given back";
    EXPECT_EQ(Defenders(), std::vector{hero->GetAvAIdentifier(false)});

    // Once the whole operation has ended, the request's own answer still holds.
    war.AdvanceTo("OPT_IN/");
    sendAgain(sent["request_guid"].Text());
    EXPECT_EQ(HeroPoints(), 7 + price) << "kept paid once the operation ended";
}

// A resolve bought while the war server fails waits, paid once: the slot shows the hero waiting and sells it nothing
// more, nothing says that it failed, and the placement is sent again within the session once the server answers, where
// it is placed once; or, refused then, its price comes back and the player is told so.
TEST_F(WarFrontPanelTest, AResolveBoughtIntoFailuresSettlesWithinTheSessionPaidOnceOrGivenBack) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused once the server answers" : "placed once the server answers");
        SetHeroPoints(price + 7);
        const size_t sentBefore = game.Server().Requests("/objectives/post/").size();
        game.Server().AddFault({.path = "/objectives/post/", .times = 3, .status = 503});
        if (refused) {
            game.Server().AddFault({.path = "/objectives/post/", .refusal = "AVA_OBJECTIVE_TAKEN"});
        }
        PlaceWithPurchase(true);
        AVAMapHeroSlot& slot = Deref(Panel().heroSlots.at(0).Get());
        ASSERT_TRUE(game.RunUntil([&] { return Panel().WaitingHeroAt(0) != nullptr && !Maps()->blockInput(); }, 30));
        game.RunFor(0.5f);
        EXPECT_EQ(HeroPoints(), 7) << "paid once";
        EXPECT_FALSE(TestUI::Shows("UIGenericTextDialogue")) << "nothing says that it failed";
        EXPECT_FALSE(slot.interactable()) << "the slot that waits takes no touch";
        EXPECT_EQ(game.Server().Requests("/objectives/post/").size(), sentBefore + 3);

        // Offered again, on another slot, the hero is sold nothing.
        Panel().OnHeroSlotPressed(Panel().heroSlots.at(1).Get());
        AVADefenderSelectionUI& roster = Deref(Panel().defenderSelectionUI.Get());
        roster.SelectCharacter(CharacterPortraitWidgetItemInfo::CreateForOwnedCharacter(
                                   std::to_string(hero->GetComicInstanceID()), hero, false, false),
                               hero, 0);
        game.RunFor(0.5f);
        EXPECT_FALSE(TestUI::Shows("assignCharacterPurchaseButton"));
        EXPECT_FALSE(TestUI::Shows("assignCharacterButton"));
        EXPECT_TRUE(TestUI::Shows("purchaseWaitingMessage"));
        Panel().ExitCharacterSelect();

        std::optional<ExpectError> told, shown;
        if (refused) {
            told.emplace("AVA_OBJECTIVE_TAKEN");
            shown.emplace("have been given back");
        }
        ASSERT_TRUE(game.RunUntil([] { return Panel().WaitingHeroAt(0) == nullptr; }, 180)) << "with no restart";
        game.RunFor(1);
        EXPECT_EQ(game.Server().Requests("/objectives/post/").size(), sentBefore + 4);
        if (refused) {
            EXPECT_EQ(HeroPoints(), price + 7) << "given back";
            EXPECT_TRUE(Defenders().empty());
            EXPECT_NE(TestUI::Text("UIGenericTextDialogue/body").find("have been given back"), std::string::npos);
            game.Click("UIGenericTextDialogue/button1");
        } else {
            EXPECT_EQ(HeroPoints(), 7) << "placed once, paid once";
            EXPECT_EQ(Defenders(), std::vector{hero->GetAvAIdentifier(false)});
            EXPECT_TRUE(game.Server().Requests("/objectives/remove/").empty());
            ASSERT_NO_FATAL_FAILURE(RecallWithItsPurchase());
        }
        war.SelectObjective(0);
        Panel().OnHeroSlotPressed(Panel().heroSlots.at(0).Get());
        game.TakeTriggers();
    }
}

// A resolve bought for another hero while the first one's placement waits for the server is the next purchase: it is
// priced, shown and charged at the step after the first's, which the server has not counted yet, and it tells the
// server so; once both are placed, the server counts both, and the record has paid the first two steps, once each.
TEST_F(WarFrontPanelTest, AResolveBoughtWhileAnotherWaitsIsPricedAsTheNextPurchase) {
    const std::shared_ptr<CharacterProgressData> other = OtherStarLimitedHero();
    ASSERT_NE(other, nullptr);
    ASSERT_NO_FATAL_FAILURE(UseUpResolve(hero));
    ASSERT_NO_FATAL_FAILURE(UseUpResolve(other));
    const std::vector<int>& costs = GameSettingsManager::settings().avaResolvePurchaseCostsInHP;
    const int64_t second = AVASegmentMapUI::ResolvePrice(costs, 1);
    ASSERT_NE(second, price) << "the steps differ";
    ASSERT_EQ(PurchasesCounted(), 0);
    SetHeroPoints(price + second + 7);
    // Both placements wait, until the server answers again.
    game.Server().AddFault({.path = "/objectives/post/", .times = 6, .status = 503});
    PlaceWithPurchase(true);
    ASSERT_TRUE(game.RunUntil([&] { return Panel().WaitingHeroAt(0) != nullptr && !Maps()->blockInput(); }, 30));
    ASSERT_EQ(HeroPoints(), second + 7);

    Panel().OnHeroSlotPressed(Panel().heroSlots.at(1).Get());
    AVADefenderSelectionUI& roster = Deref(Panel().defenderSelectionUI.Get());
    roster.SelectCharacter(CharacterPortraitWidgetItemInfo::CreateForOwnedCharacter(
                               std::to_string(other->GetComicInstanceID()), other, false, false),
                           other, PurchasesCounted());
    ASSERT_TRUE(game.RunUntil([] { return TestUI::Shows("assignCharacterPurchaseButton"); }, 10));
    EXPECT_EQ(TestUI::Text("assignCharacterPurchaseCostLabel"), std::to_string(second)) << "the next step";
    game.Click("assignCharacterPurchaseButton");
    ASSERT_TRUE(game.RunUntil([] { return TestUI::State("Dialogs") == "ConfirmationPopup"; }, 5));
    game.RunFor(0.5f);
    game.Click("currencyConfirmButton");
    ASSERT_TRUE(game.RunUntil([&] { return Panel().WaitingHeroAt(1) != nullptr && !Maps()->blockInput(); }, 30));
    EXPECT_EQ(HeroPoints(), 7) << "charged the next step";

    ASSERT_TRUE(game.RunUntil([] { return !Panel().WaitingHeroAt(0) && !Panel().WaitingHeroAt(1); }, 180));
    game.RunFor(1);
    EXPECT_EQ(PurchasesCounted(), 2);
    EXPECT_EQ(HeroPoints(), 7) << "each paid once";
    for (const auto& request : game.Server().Requests("/objectives/post/")) {
        const Json body = Json::Parse(request.body);
        if (body["purchase"] == true) {
            const bool first = body["instance_id"] == hero->GetComicInstanceID();
            EXPECT_EQ(body["purchase_count"], first ? 0 : 1) << "told as the purchase that it is";
        }
    }
}

// A placement that waits in the record from an earlier launch, sent again after the start into failures, is shown
// waiting on its slot by the map opened meanwhile, which no answer reaches by itself: once the server answers within
// the session, the slot shows the hero placed; or, refused, the map says that the price came back, once.
TEST_F(WarFrontPanelTest, APlacementThatWaitedFromAnEarlierLaunchSettlesOnTheOpenMap) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "placed");
        SetHeroPoints(7);  // The price was paid in the earlier launch.
        const std::shared_ptr<ObjectiveAssignedCharacterData> body =
            Panel().AssignedCharDataFromCharProgress(hero, false);
        body->slotID = 0;
        body->purchase = true;
        const std::string path = fmt::format("operations/objectives/post/{}/{}/{}/", Guid(), Maps()->currFrontId(),
                                             Panel().currObjectiveIndex);
        const auto request = std::make_shared<ResolvePurchaseRequest>(path, body->formData().Dump(), price);
        CurrentPlayer().AddRequiredRequest(request);
        game.Server().AddFault({.path = "/objectives/post/", .times = 3, .status = 503});
        if (refused) {
            game.Server().AddFault({.path = "/objectives/post/", .refusal = "AVA_OBJECTIVE_TAKEN"});
        }
        Client().AttemptSendRequest(request);  // As the start sends it.
        war.SelectObjective(0);
        AVAMapHeroSlot& slot = Deref(Panel().heroSlots.at(0).Get());
        ASSERT_TRUE(game.RunUntil([&] { return slot.ShowsWaiting() && !Maps()->blockInput(); }, 30));

        std::optional<ExpectError> told;
        if (refused) {
            told.emplace("AVA_OBJECTIVE_TAKEN");
        }
        ASSERT_TRUE(game.RunUntil([] { return Panel().WaitingHeroAt(0) == nullptr; }, 180)) << "with no restart";
        ASSERT_TRUE(game.RunUntil([&] { return !slot.ShowsWaiting() && !Maps()->blockInput(); }, 10));
        game.RunFor(1);
        if (refused) {
            EXPECT_EQ(HeroPoints(), 7 + price) << "given back";
            EXPECT_TRUE(Defenders().empty());
            ExpectRefusalToldOnce(game, "Hero not placed", ResolveRefusedSentence());
        } else {
            EXPECT_EQ(HeroPoints(), 7) << "paid once";
            EXPECT_EQ(Defenders(), std::vector{hero->GetAvAIdentifier(false)});
            EXPECT_TRUE(TestUI::Shows("heroSlots0/currentHeroPortrait"));
            ASSERT_NO_FATAL_FAILURE(RecallWithItsPurchase());
            war.SelectObjective(0);
            game.RunFor(1);
        }
    }
}

// A defender's slot asks the server for the resolve of the player's own hero alone, under the player's own id: the
// server refuses another member's, whose defender shows none.
TEST_F(WarFrontPanelTest, ADefenderSlotAsksTheResolveOfThePlayersOwnHeroesAlone) {
    const auto asked = [&](std::string_view guid) {
        return std::ranges::count_if(game.Server().Requests("/stamina/resolve/get/"), [&](const auto& request) {
            return request.path.find(fmt::format("/stamina/resolve/get/{}/", guid)) != std::string::npos;
        });
    };
    const auto defender = [&](std::string assignedBy) {
        auto placed = std::make_shared<ObjectiveAssignedCharacterData>();
        placed->characterID = hero->GetAvAIdentifier(false);
        placed->assignedBy = std::move(assignedBy);
        placed->effLevel = 1;
        return placed;
    };
    const auto before = asked(Guid());
    Panel().heroSlots.at(1)->Initialise(defender("another-members-guid"), 1, true);
    game.RunFor(1);
    EXPECT_EQ(asked("another-members-guid"), 0);
    Panel().heroSlots.at(2)->Initialise(defender(Guid()), 2, true);
    game.RunFor(1);
    EXPECT_GT(asked(Guid()), before) << "the player's own";
}

TEST_F(WarFrontPanelTest, ShortOfHeroPointsTheTopUpOpensAndNothingIsPlacedUntilThePlayerCanPay) {
    SetHeroPoints(price - 1);
    PlaceWithPurchase(true);
    game.RunFor(0.5f);
    EXPECT_NE(game.TakeTriggers().find("OneItemCurrencyPurchase"), std::string::npos);
    EXPECT_EQ(Deref(GameStateData::GetInstance()).currencyPurchaseOneItemCurrencyNeeded[CurrencyType::HeroPoints], 1);
    EXPECT_TRUE(game.Server().Requests("/objectives/post/").empty());
    EXPECT_EQ(HeroPoints(), price - 1);

    // The top-up brings the points; the player offers the hero again.
    SetHeroPoints(price);
    game.Trigger("IAP_Back");
    game.RunFor(0.5f);
    PlaceWithPurchase(true);
    ASSERT_TRUE(game.RunUntil([] { return !Maps()->blockInput(); }, 10));
    game.RunFor(0.5f);
    EXPECT_EQ(HeroPoints(), 0);
    EXPECT_EQ(Defenders(), std::vector{hero->GetAvAIdentifier(false)});
}

TEST_F(WarFrontPanelTest, DecliningThePriceSendsNothing) {
    SetHeroPoints(price);
    PlaceWithPurchase(false);
    game.RunFor(0.5f);
    EXPECT_TRUE(game.Server().Requests("/objectives/post/").empty());
    EXPECT_EQ(HeroPoints(), price);
    EXPECT_EQ(Deref(GameStateData::GetInstance()).confirmationPopupConfirmed, std::nullopt);
}

// The price is paid, and written, before the server is asked; a refusal gives it back, and the player is told.
TEST_F(WarFrontPanelTest, AResolveIsPaidAndSavedBeforeThePlacementIsSentAndARefusalGivesItBack) {
    SetHeroPoints(price);
    game.Server().AddFault({.path = "/objectives/post/", .refusal = "AVA_OBJECTIVE_FULL"});
    const ExpectError told("AVA_OBJECTIVE_FULL");
    PlaceWithPurchase(true);
    const PlayerData& player = CurrentPlayer();
    ASSERT_TRUE(game.RunUntil([&] { return !game.Server().Requests("/objectives/post/").empty(); }, 10));
    EXPECT_FALSE(player.queuedLocalSave || player.IsSaving()) << "sent before the price was written";
    EXPECT_TRUE(player.lastLocalSaveSuccessful);
    ASSERT_TRUE(game.RunUntil([] { return !Maps()->blockInput(); }, 10));
    game.RunFor(0.5f);
    EXPECT_EQ(HeroPoints(), price) << "given back";
    EXPECT_TRUE(Defenders().empty());
    EXPECT_TRUE(game.Server().Requests("/objectives/remove/").empty());
}

// The server placed the hero, with the resolve bought: the price stays paid, once, though the window has gone.
TEST_F(WarFrontPanelTest, APlacementAnsweredAfterTheWindowClosedIsPaidOnce) {
    SetHeroPoints(price + 3);
    game.Server().AddFault({.path = "/objectives/post/", .delay = std::chrono::milliseconds(200)});
    // The window leaves as soon as it waits for the placement, the first wait since the slot's press.
    const FrameHook leave(Phase::Finish, [] {
        if (Maps() && !Maps()->closed && Maps()->blockInput()) {
            Maps()->ExitMaps();
        }
    });
    PlaceWithPurchase(true);
    ASSERT_TRUE(game.RunUntil([] { return Maps() == nullptr; }, 10));
    game.RunFor(1.0f);
    EXPECT_EQ(game.Server().Requests("/objectives/post/").size(), 1U);
    EXPECT_EQ(HeroPoints(), 3);
    EXPECT_TRUE(game.Server().Requests("/objectives/remove/").empty());
}

TEST_F(WarFrontPanelTest, AHeroWhoseResolveIsUnknownIsPlacedWithoutAskingThePrice) {
    SetHeroPoints(price);
    Panel().OnAssignCharacter(hero, std::nullopt, 0);
    ASSERT_TRUE(game.RunUntil([&] { return !game.Server().Requests("/objectives/post/").empty(); }, 10));
    ASSERT_TRUE(game.RunUntil([] { return !Maps()->blockInput(); }, 10));
    EXPECT_NE(TestUI::State("Dialogs"), "ConfirmationPopup");
    EXPECT_EQ(Json::Parse(game.Server().Requests("/objectives/post/")[0].body)["purchase"], false);
    EXPECT_EQ(HeroPoints(), price);
    EXPECT_EQ(Defenders(), std::vector{hero->GetAvAIdentifier(false)});
}

// Another member's defender is only looked at; the player's own opens the roster to replace it.
TEST_F(WarFrontPanelTest, ASlotOpensTheRosterOnlyForAnEmptySlotOrThePlayersOwnDefender) {
    ObjectiveData& objective = *Panel().currObjective;
    const auto defender = [&](int slot, std::string_view by) {
        auto placed = AVASegmentMapUI::AssignedCharDataFromCharProgress(hero, false);
        placed->slotID = slot;
        placed->assignedBy = by;
        objective.assignedCharacters.push_back(placed);
    };
    defender(1, "someone-else");
    defender(2, Guid());
    const struct {
        int slot;
        AVAMaps::State mode;
    } cases[] = {
        {1, AVAMaps::State::DefenderMapView}, {2, AVAMaps::State::DefenderSelect}, {0, AVAMaps::State::DefenderSelect}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        Panel().OnHeroSlotPressed(Panel().heroSlots.at(static_cast<size_t>(c.slot)).Get());
        EXPECT_EQ(Maps()->state(), c.mode);
        EXPECT_EQ(Panel().currSlotIndex, c.slot);
        EXPECT_EQ(AVAMaps::lastViewedSlotIndex, c.slot);
    }
}

TEST_F(WarFrontPanelTest, TheCountersReadTheObjectivesNotYetTaken) {
    std::vector<ObjectiveData>& objectives = Maps()->currFrontData->objectives;
    ASSERT_GE(objectives.size(), 2U);
    objectives[0].captured = true;
    objectives[1].captured = true;
    Panel().UpdateForMapsState();
    const int left = static_cast<int>(Maps()->currSegmentMapInstance->mapNodes.size()) - 2;
    EXPECT_EQ(Panel().remainingToCaptureCountText->Text(), std::to_string(left));
    EXPECT_EQ(Panel().remainingToDefendCountText->Text(), std::to_string(left));
}

// After a battle the front comes back from what the window remembers, before any word from the server.
TEST_F(WarFrontPanelTest, AQuickRestoreSelectsTheNodeAndSlotWithoutAskingTheServer) {
    const size_t asked = game.Server().Requests("/objectives/get/").size();
    Maps()->currFrontData.reset();
    const std::string node = Maps()->currSegmentMapInstance->mapNodes.at(2)->NodeID();
    Panel().QuickRestoreSegment(Maps()->currSegmentData, node, 1, AVAMaps::State::DefenderMapView);
    game.RunFor(0.5f);
    EXPECT_EQ(Panel().currNode->NodeID(), node);
    EXPECT_EQ(Panel().currSlotIndex, 1);
    EXPECT_EQ(Maps()->state(), AVAMaps::State::DefenderMapView);
    EXPECT_EQ(game.Server().Requests("/objectives/get/").size(), asked);
}

TEST_F(WarFrontPanelTest, ChoosingTheChosenNodeAgainAsksForItButLeavesThePanelsWhereTheyAre) {
    ASSERT_EQ(Panel().gridSlidingPanel->targetPosition, 1) << "the roster is open";
    const size_t asked = game.Server().Requests("/objectives/get/").size();
    ASSERT_TRUE(Panel().SetCurrentNode(Panel().currNode.Get(), false));
    ASSERT_TRUE(game.RunUntil([] { return !Maps()->blockInput(); }, 10));
    EXPECT_EQ(Panel().gridSlidingPanel->targetPosition, 1);
    EXPECT_EQ(game.Server().Requests("/objectives/get/").size(), asked + 1);
}

TEST_F(WarFrontPanelTest, ASupportBarredFromTheDefenceIsLeftBehindOnlyWhenThePlayerAgrees) {
    GameSettingsManager::settings().supportsEnabledInAvA = true;
    ASSERT_TRUE(CurrentPlayer().AddSupportProgressData("MasonsHammer"));
    ASSERT_TRUE(Deref(CurrentPlayer().GetSupportProgressData("MasonsHammer")).EquipSupport(hero->GetComicInstanceID()));
    Mission& defence = Deref(Deref(MissionManager::GetInstance()).GetMission(Maps()->GetAvABattleId(true)));
    defence.lockedSupportRGs = {HString::Create("MasonsHammer")};
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree);
        Panel().OnAssignCharacter(hero, 1, 0);
        ASSERT_TRUE(game.RunUntil([] { return TestUI::State("Dialogs") == "GenericTextDialogue"; }, 5));
        game.RunFor(0.5f);
        game.Click(agree ? "button2" : "button1");
        ASSERT_TRUE(game.RunUntil([] { return TestUI::State("Dialogs") == "Empty" && !Maps()->blockInput(); }, 10));
        game.RunFor(0.5f);
    }
    const auto placed = game.Server().Requests("/objectives/post/");
    ASSERT_EQ(placed.size(), 1U) << "declining sends nothing";
    EXPECT_EQ(Json::Parse(placed[0].body)["sup_id"], "");
    EXPECT_EQ(Defenders(), std::vector{hero->GetAvAIdentifier(false)});
}

TEST_F(WarFrontPanelTest, WhileTheWindowWaitsOnlyARestoredSlotOpens) {
    Panel().ExitCharacterSelect();
    ASSERT_TRUE(game.RunUntil([] { return !Maps()->blockInput(); }, 10));
    WaitScope wait = Maps()->refreshingOverlay();
    game.RunFor(0.1f);
    ASSERT_TRUE(Maps()->blockInput());
    Panel().OnHeroSlotPressed(Panel().heroSlots.at(1).Get());
    EXPECT_EQ(Maps()->state(), AVAMaps::State::SegmentMap) << "a press waits";
    Panel().OnHeroSlotPressed(Panel().heroSlots.at(1).Get(), AVAMaps::State::DefenderMapView);
    EXPECT_EQ(Maps()->state(), AVAMaps::State::DefenderMapView);
    EXPECT_EQ(Panel().currSlotIndex, 1);
    wait.Done();
}

}  // namespace
}  // namespace tsr
