/*
 * Drives the confirmation popup as a requester and a player would, and checks what it shows and
 * how it answers. A request travels through the shared GameStateData: its kind, cost, two
 * substitutions, optional callback and optional end. The answer comes back either through the
 * callback or in confirmationPopupConfirmed, which a requester can poll. A test asks, lets the
 * popup open, presses a button or calls a handler, and then runs half a second, because the answer
 * is read once the popup has closed. Tests that loop over a table reopen the popup in the same
 * TestUI, so they also catch anything one opening carries into the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "app/common/kelm_utilities.h"
#include "app/ui/ui_movie_helpers.h"
#include "content/localization/localization_data.h"
#include "content/localization/localization_manager.h"
#include "engine/routines/routine.h"
#include "engine/scene/clock.h"
#include "net/game_client.h"
#include "save/game_state_data.h"
#include "screens/menus/dialogs/confirmation_popup.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

using Cost = UIConfirmationPopup::Cost;

// Appends rather than overwrites, so a second answer would show as a second element. Comparing the
// list with a single true therefore proves both the value and that the callback ran once.
struct RecordingCallback : ConfirmationCallback {
    void OnConfirm(bool confirmed) override { answers.push_back(confirmed); }
    std::vector<bool> answers;
};

// Members are initialised in the order they are declared, so ui must stay above state, which is
// spawned from it.
class ConfirmationPopup : public testing::Test {
protected:
    // Opens a popup and returns its view, ready to be pressed. A substitution may be a number or a
    // text, and the two can read differently: a number is counted and formatted, a text goes in as
    // it came. There is no parameter for an end time, so the test of ending requests calls the
    // helper itself.
    TextDialogueBuyBox& Ask(ConfirmationType type, const Cost& cost, ConfirmationSubstitution s1 = {},
                            ConfirmationSubstitution s2 = {},
                            std::shared_ptr<ConfirmationCallback> callback = nullptr) {
        UIMovieHelpers::ShowConfirmationPopup(type, cost, std::move(s1), std::move(s2), std::move(callback));
        ui.Settle();
        ui.RunFor(0.5f);
        // Drops the triggers sent while opening, so the next TakeTriggers in a test returns what
        // the closing sent and nothing older.
        ui.TakeTriggers();
        return CheckedCast<TextDialogueBuyBox>(TestUI::Find("UIConfirmationPopup"));
    }
    // The popup is found by name while it is up, and the search gives null once it has closed.
    static bool Open() { return TestUI::Find("UIConfirmationPopup") != nullptr; }

    TestUI ui;
    // The same object that carries the request carries the answer, so tests read and rewrite its
    // fields directly to play the requester.
    GameStateData& state = ui.Spawn<GameStateData>();
};

TEST_F(ConfirmationPopup, AnswersAreWrittenOnlyWhenItClosesAndPolledAsTrueOrFalse) {
    const struct {
        const char* press;
        const char* triggers;
        bool answer;
    } cases[] = {
        {"currencyConfirmButton", "Confirm IAP_Back", true},
        {"doneConfirm", "Back", false},
    };
    // The answer is not reset between the passes. The first leaves true behind, and the second
    // expects no value while its popup is open, so showing a popup must also clear the answer to
    // the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        Ask(ConfirmationType::HealthPack, Cost{{CurrencyType::HeroPoints, 1200}}, 3);
        EXPECT_EQ(ui.Text("confirmHeader"), "Buy health packs?");
        EXPECT_EQ(ui.Text("confirmSubtext"), "You get 3 health packs.");
        EXPECT_FALSE(state.confirmationPopupConfirmed.has_value()) << "no answer while it is open";
        ui.Click(c.press);
        ui.RunFor(0.5f);
        // Triggers come back as one string, in the order sent and parted by spaces: confirming
        // sends two, turning down sends one.
        EXPECT_EQ(ui.TakeTriggers(), c.triggers);
        EXPECT_FALSE(Open());
        // An ASSERT, because the next line dereferences the optional and must not run when it is
        // empty.
        ASSERT_TRUE(state.confirmationPopupConfirmed.has_value());
        EXPECT_EQ(*state.confirmationPopupConfirmed, c.answer);
        // The request is cleared for the next one.
        EXPECT_EQ(state.confirmationPopupType, ConfirmationType::None);
        EXPECT_EQ(state.confirmationPopupCost.Count(), 0);
        EXPECT_TRUE(state.confirmationPopupStringSubstitution.empty());
        // The 3 was passed as a number, so this is the field the request had filled; the text
        // field above must be empty as well.
        EXPECT_FALSE(state.confirmationPopupNumberSubstitution.has_value());
    }
}

TEST_F(ConfirmationPopup, TheFirstChoiceStandsAndACallbackTakesTheAnswerInsteadOfTheField) {
    // The test keeps its own shared pointer, so the answers can still be read after the popup has
    // let go of the delegate.
    auto callback = std::make_shared<RecordingCallback>();
    TextDialogueBuyBox& view = Ask(ConfirmationType::CoverSwap, Cost{{CurrencyType::HeroPoints, 50}}, {}, {}, callback);
    // The four calls follow each other with no time run between them, so the later three reach a
    // popup that has already been answered but has not finished closing. They must add no trigger
    // and no second answer.
    view.ConfirmClicked();
    view.DoneClicked();
    view.OnBindingDown("UI.Cancel");
    view.ConfirmClicked();
    ui.RunFor(0.5f);
    EXPECT_EQ(ui.TakeTriggers(), "Confirm IAP_Back");
    EXPECT_EQ(callback->answers, std::vector<bool>{true});
    EXPECT_FALSE(state.confirmationPopupConfirmed.has_value()) << "the callback had the answer";
    // The delegate has to be cleared too: if it stayed, it would take the answer of a later
    // request that passes no callback.
    EXPECT_FALSE(state.confirmationPopupConfirmationDelegate);

    // Cancelling first: confirming after it changes nothing.
    TextDialogueBuyBox& again = Ask(ConfirmationType::SellAllRewards, Cost{}, "12");
    // No callback was passed this time, so the answer lands in the field. The cancel binding
    // counts as turning down: it sends the same trigger as the done button and answers false.
    again.OnBindingDown("UI.Cancel");
    again.ConfirmClicked();
    ui.RunFor(0.5f);
    EXPECT_EQ(ui.TakeTriggers(), "Back");
    EXPECT_EQ(state.confirmationPopupConfirmed, std::optional<bool>(false));
}

TEST_F(ConfirmationPopup, EachKindPicksItsFrameTextsAndPrice) {
    // Looked up rather than written out, so the row follows the localized text. It must be
    // declared before the table and outlive it, because the last row keeps the pointer from
    // c_str().
    const std::string free = "<b>" + LocalizationManager::Localize("UI_VipPurchase_Free") + "</b>";
    const struct {
        ConfirmationType type;
        // Order in the list does not decide what the button shows. The first row lists 5 command
        // points before 100 hero points, yet its label is 100, while its frame is the one for
        // command points. An empty cost shows the free text on the Orix frame.
        Cost cost;
        // For a vault, s1 is the number of draws and s2 the number of rewards in it. Zero draws
        // asks for a refill, 1 reads "one reward", and 1000 reads "1,000 rewards". The text "0"
        // must lead to the refill as well, just like the number.
        ConfirmationSubstitution s1, s2;
        const char *frame, *label, *header, *subtext;
    } cases[] = {
        // The button shows the first currency in Orix, hero, command order; the pack's frame puts command first. The
        // pack
        // says where a hero that does not join the roster goes, and for the days that the settings give.
        {ConfirmationType::ComicPack, Cost{{CurrencyType::CommandPoints, 5}, {CurrencyType::HeroPoints, 100}},
         "UI_ComicPackPurchase_Confirm_Subheading", "", "CommandPoints", "<b>100</b>", "Open this pack?",
         "Recruit each new hero as it shows. A hero you already have waits in your rewards cache for 14 days: train or "
         "bank it there to keep it."},
        {ConfirmationType::BoxGachaToken, Cost{{CurrencyType::Orix, 2500}}, 0, 9, "Orix", "<b>2,500</b>",
         "Refill the vault?", "The vault is filled again with its 9 rewards."},
        {ConfirmationType::BoxGachaToken, Cost{{CurrencyType::SupportPoints, 40}}, 1, 9, "SupportPoints", "<b>40</b>",
         "Draw from the vault?", "You draw one reward from the vault."},
        {ConfirmationType::BoxGachaToken, Cost{{CurrencyType::HeroPoints, 40}}, 1000, 9, "HeroPoints", "<b>40</b>",
         "Draw from the vault?", "You draw 1,000 rewards from the vault."},
        // An older request's draws as text.
        {ConfirmationType::BoxGachaToken, Cost{{CurrencyType::HeroPoints, 40}}, "0", "9", "HeroPoints", "<b>40</b>",
         "Refill the vault?", "The vault is filled again with its 9 rewards."},
        // Texts as passed, not looked up.
        {ConfirmationType::DailyBundlePurchase, Cost{{CurrencyType::CommandPoints, 30}}, "UI_Cancel <i>x</i>",
         "Bundle body", "CommandPoints", "<b>30</b>", "UI_Cancel <i>x</i>", "Bundle body"},
        // A bundle priced in Orix shows Orix on its button.
        {ConfirmationType::DailyBundlePurchase, Cost{{CurrencyType::Orix, 450}}, "Buy", "Bundle body", "Orix",
         "<b>450</b>", "Buy", "Bundle body"},
        {ConfirmationType::AvAResolve, Cost{{CurrencyType::HeroPoints, 75}}, "Ilyra", 1500, "HeroPoints", "<b>75</b>",
         "Rally this hero?",
         "Ilyra has no resolve left. Rally the hero with fresh resolve to defend this slot. The next rally costs "
         "1,500."},
        {ConfirmationType::LevelJump, Cost{}, 20, "", "Orix", free.c_str(), "Jump ahead?",
         "Your hero goes straight to level 20."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.header) + " / " + c.subtext);
        TextDialogueBuyBox& view = Ask(c.type, c.cost, c.s1, c.s2);
        EXPECT_EQ(view.CurrencyFrame(), c.frame);
        // A daily bundle is the exception: its view reports the context of a champion unlock. Each
        // other kind in the table reports its own type.
        EXPECT_EQ(view.DialogueContext(),
                  c.type == ConfirmationType::DailyBundlePurchase ? ConfirmationType::ChampionUnlock : c.type);
        EXPECT_EQ(TestUI::Text("currencyConfirmButtonLabel"), c.label);
        EXPECT_EQ(TestUI::Text("confirmHeader"), c.header);
        EXPECT_EQ(TestUI::Text("confirmSubtext"), c.subtext);
        EXPECT_TRUE(TestUI::Shows("currencyConfirmButton"));
        EXPECT_FALSE(TestUI::Shows("IAPHead"));
        // Confirming also closes the popup, which the next row needs before it can ask again.
        view.ConfirmClicked();
        ui.RunFor(0.5f);
        EXPECT_EQ(ui.TakeTriggers(), "Confirm IAP_Back");
        EXPECT_EQ(state.confirmationPopupConfirmed, std::optional<bool>(true));
    }
}

// "Rally this hero?" showed the trophy of a prize: it shows the war's own badge, which no other kind shows.
TEST_F(ConfirmationPopup, TheRallyShowsItsOwnBadgeAndNoTrophy) {
    TextDialogueBuyBox& rally = Ask(ConfirmationType::AvAResolve, Cost{{CurrencyType::HeroPoints, 75}}, "Ilyra", 1500);
    EXPECT_TRUE(TestUI::Shows("rallyBadge"));
    EXPECT_FALSE(TestUI::Shows("tournamentBadge"));
    // The rally has to be answered and closed first, so that the next request opens the popup anew
    // instead of meeting it still up.
    rally.ConfirmClicked();
    ui.RunFor(0.5f);
    Ask(ConfirmationType::ComicPack, Cost{{CurrencyType::HeroPoints, 100}}, "UI_ComicPackPurchase_Confirm_Subheading",
        "");
    // The rally's badge was on a moment ago in the same pooled popup, so this holds only if
    // opening another kind turns it off.
    EXPECT_FALSE(TestUI::Shows("rallyBadge"));
    EXPECT_TRUE(TestUI::Shows("packBadge"));
}

// A count that comes as a number reads in the singular where the language counts it as one: "1 reward will be sold",
// and in French none too, and is written as the language writes numbers; any other count, or a count that came as a
// text, reads in the plural.
TEST_F(ConfirmationPopup, ACountOfOneReadsInTheSingular) {
    const struct {
        SystemLanguage language;
        ConfirmationType type;
        // Which substitution is the count depends on the kind: s1 for sold rewards and health
        // packs, s2 for a banked cover upgrade, where s1 names the ability. The number 1 gives "1
        // reward", whereas the text "1" gives "1 rewards", because a text is not counted.
        ConfirmationSubstitution s1, s2;
        const char* subtext;
    } cases[] = {
        {SystemLanguage::English, ConfirmationType::SellAllRewards, 1, "",
         "1 reward will be sold. This cannot be undone."},
        {SystemLanguage::English, ConfirmationType::SellAllRewards, 12, "",
         "12 rewards will be sold. This cannot be undone."},
        {SystemLanguage::English, ConfirmationType::SellAllRewards, 0, "",
         "0 rewards will be sold. This cannot be undone."},
        {SystemLanguage::English, ConfirmationType::SellAllRewards, 1001, "",
         "1,001 rewards will be sold. This cannot be undone."},
        {SystemLanguage::English, ConfirmationType::SellAllRewards, "1", "",
         "1 rewards will be sold. This cannot be undone."},
        {SystemLanguage::English, ConfirmationType::HealthPack, 1, "", "You get 1 health pack."},
        {SystemLanguage::English, ConfirmationType::HealthPack, 5, "", "You get 5 health packs."},
        {SystemLanguage::English, ConfirmationType::UpgradeWithBankedCover, "Ilyra: Lantern Strike", 1,
         "1 banked cover upgrades Ilyra: Lantern Strike."},
        {SystemLanguage::English, ConfirmationType::UpgradeWithBankedCover, "Ilyra: Lantern Strike", 3,
         "3 banked covers upgrade Ilyra: Lantern Strike."},
        {SystemLanguage::French, ConfirmationType::SellAllRewards, 0, "", "0 récompense sera vendue. C'est définitif."},
        {SystemLanguage::French, ConfirmationType::SellAllRewards, 2, "",
         "2 récompenses seront vendues. C'est définitif."},
        {SystemLanguage::French, ConfirmationType::SellAllRewards, 1000, "",
         "1\u202f000 récompenses seront vendues. C'est définitif."},
        {SystemLanguage::French, ConfirmationType::UpgradeWithBankedCover, "Ilyra", 1,
         "1 couverture gardée améliore Ilyra."},
    };
    // The manager must have finished initialising before the loop, which reads its current locale
    // and may ask it for another language.
    auto& texts = ui.Spawn<LocalizationManager>();
    ASSERT_TRUE(ui.RunUntilDone(Routines::Run(texts.Initialize())));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subtext);
        // The rows are grouped by language, so a switch is needed only where the group changes.
        // The new locale is not relied on straight after SetLanguage: the loop waits until the
        // manager reports it, or the popup could open with the earlier language's text.
        if (texts.CurrentLocale()->languageId != c.language) {
            texts.SetLanguage(c.language);
            ASSERT_TRUE(ui.RunUntil([&] { return texts.CurrentLocale()->languageId == c.language; }, 1));
        }
        // The cost is empty even for kinds that normally have a price, since only the subtext is
        // compared here.
        TextDialogueBuyBox& view = Ask(c.type, Cost{}, c.s1, c.s2);
        EXPECT_EQ(TestUI::Text("confirmSubtext"), c.subtext);
        view.DoneClicked();
        ui.RunFor(0.5f);
    }
}

// An ability level spends its points and its Orix. The button showed the Orix alone, on the hero points' frame and with
// their icon; it now shows the points on their own frame and the Orix beside them, and the next popup shows one price.
// The text above named the hero points alone: it names the Orix too when the level takes them.
TEST_F(ConfirmationPopup, AnAbilityLevelShowsItsPointsAndItsOrixOnTheButton) {
    const struct {
        Cost cost;
        // A null orix means that nothing may stand beside the price. Amounts of zero count as
        // absent: with 0 command points, 6 hero points and 400 Orix, the frame and label follow
        // the 6 hero points, the 400 goes beside them, and the subtext names hero points and Orix.
        const char *frame, *label, *orix, *subtext;
    } cases[] = {
        {Cost{{CurrencyType::CommandPoints, 0}, {CurrencyType::HeroPoints, 6}, {CurrencyType::Orix, 400}}, "HeroPoints",
         "<b>6</b>", "<b>400</b>", "Hero points and Orix raise the ability by one level."},
        {Cost{{CurrencyType::CommandPoints, 3}, {CurrencyType::HeroPoints, 0}, {CurrencyType::Orix, 0}},
         "CommandPoints", "<b>3</b>", nullptr, "Command points raise the ability by one level."},
        {Cost{{CurrencyType::CommandPoints, 3}, {CurrencyType::HeroPoints, 0}, {CurrencyType::Orix, 200}},
         "CommandPoints", "<b>3</b>", "<b>200</b>", "Command points and Orix raise the ability by one level."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subtext);
        TextDialogueBuyBox& view = Ask(ConfirmationType::AbilityPurchase, c.cost);
        EXPECT_EQ(view.CurrencyFrame(), c.frame);
        EXPECT_EQ(TestUI::Text("currencyConfirmButtonLabel"), c.label);
        EXPECT_EQ(TestUI::Text("confirmSubtext"), c.subtext);
        EXPECT_EQ(TestUI::Shows("orixBesidePrice"), c.orix != nullptr);
        if (c.orix) {
            EXPECT_EQ(TestUI::Text("orixBesidePriceLabel"), c.orix);
            const Rect button = TestUI::WorldRect("currencyConfirmButton");
            // A rectangle lies wholly inside another exactly when cutting it to the other leaves
            // it unchanged, so one comparison covers all four edges.
            EXPECT_EQ(button.Intersection(TestUI::WorldRect("orixBesidePrice")), TestUI::WorldRect("orixBesidePrice"))
                << "inside the button";
        }
        view.DoneClicked();
        ui.RunFor(0.5f);
        ui.TakeTriggers();
    }
    // Follows rows that showed Orix beside the price, in the same popup. A kind with a single
    // price must hide that node again.
    Ask(ConfirmationType::HealthPack, Cost{{CurrencyType::HeroPoints, 1200}}, "3");
    EXPECT_FALSE(TestUI::Shows("orixBesidePrice"));
}

// A vault price can ask several currencies, and the draw charges them all: each stands on the button.
TEST_F(ConfirmationPopup, AVaultPriceShowsEveryCurrencyItCharges) {
    const struct {
        Cost cost;
        // The main price is picked in the order Orix, hero points, command points, and whatever
        // else is charged goes beside it. With 400 Orix, 5 command points and 30 hero points, 400
        // is the label and 30 and 5 stand beside it. Without Orix, the 30 moves to the label, so
        // heroPoints is null in that row although hero points are still charged.
        const char *frame, *label, *heroPoints, *commandPoints;
    } cases[] = {
        {Cost{{CurrencyType::Orix, 400}, {CurrencyType::CommandPoints, 5}, {CurrencyType::HeroPoints, 30}}, "Orix",
         "<b>400</b>", "<b>30</b>", "<b>5</b>"},
        {Cost{{CurrencyType::CommandPoints, 5}, {CurrencyType::HeroPoints, 30}}, "HeroPoints", "<b>30</b>", nullptr,
         "<b>5</b>"},
        {Cost{{CurrencyType::HeroPoints, 30}}, "HeroPoints", "<b>30</b>", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        TextDialogueBuyBox& view = Ask(ConfirmationType::BoxGachaToken, c.cost, "1", "9");
        EXPECT_EQ(view.CurrencyFrame(), c.frame);
        EXPECT_EQ(TestUI::Text("currencyConfirmButtonLabel"), c.label);
        // Orix comes first in the order, so in a vault price it is the label itself and has no
        // place beside it.
        EXPECT_FALSE(TestUI::Shows("orixBesidePrice"));
        const Rect button = TestUI::WorldRect("currencyConfirmButton");
        // Pairs each side node with the text it should show. A null text means the node must be
        // hidden, and then neither its label nor its place is checked.
        for (const auto& [node, text] : {std::pair{"heroPointsBesidePrice", c.heroPoints},
                                         std::pair{"commandPointsBesidePrice", c.commandPoints}}) {
            SCOPED_TRACE(node);
            EXPECT_EQ(TestUI::Shows(node), text != nullptr);
            if (text) {
                // The label's name is built from its node's, for example
                // "heroPointsBesidePriceLabel".
                EXPECT_EQ(TestUI::Text(std::string(node) + "Label"), text);
                EXPECT_EQ(button.Intersection(TestUI::WorldRect(node)), TestUI::WorldRect(node)) << "inside the button";
            }
        }
        view.DoneClicked();
        ui.RunFor(0.5f);
        ui.TakeTriggers();
    }
}

// A confirmation without a price writes "Confirm" in the middle of its button; one with a price, a free vault's too,
// keeps the price under it. The popup is pooled, so each kind follows one of the other.
TEST_F(ConfirmationPopup, AButtonWithoutAPriceCentresItsCaption) {
    const struct {
        ConfirmationType type;
        Cost cost;
        const char *s1, *s2;
        // Whether a price shows depends on the kind as well as the cost. The vault row and the
        // reward sale both have an empty cost, but the vault still shows a price line and the sale
        // does not.
        bool priced;
    } cases[] = {
        {ConfirmationType::HealthPack, Cost{{CurrencyType::HeroPoints, 1200}}, "3", "", true},
        {ConfirmationType::SellAllRewards, Cost{}, "12", "", false},
        {ConfirmationType::BoxGachaToken, Cost{}, "1", "9", true},
        {ConfirmationType::DeleteTeamUp, Cost{}, "Lantern Strike", "", false},
        {ConfirmationType::AbilityRespec, Cost{}, "Lantern Strike", "Tide Call", false},
        {ConfirmationType::AvAResolve, Cost{{CurrencyType::HeroPoints, 75}}, "Ilyra", "150", true},
        {ConfirmationType::BankCover, Cost{}, "Ilyra: Lantern Strike", "", false},
        {ConfirmationType::UpgradeWithBankedCover, Cost{}, "Ilyra: Lantern Strike", "2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TextDialogueBuyBox& view = Ask(c.type, c.cost, c.s1, c.s2);
        EXPECT_EQ(TestUI::Shows("currencyConfirmButtonLabel"), c.priced);
        const Rect button = TestUI::WorldRect("currencyConfirmButton");
        const Rect caption = TestUI::WorldRect("confirmCaption");
        EXPECT_EQ(button.Intersection(caption), caption) << "inside the button";
        // Upwards is positive here: the check below wants the price's top edge, Max().y, no higher
        // than the caption's lower edge, caption.y. A raised caption therefore gives a negative
        // offset, which is why its size is compared and not its sign.
        const float offset = button.Center().y - caption.Center().y;
        if (c.priced) {
            const Rect price = TestUI::WorldRect("currencyConfirmButtonLabel");
            EXPECT_EQ(button.Intersection(price), price) << "inside the button";
            EXPECT_LE(price.Max().y, caption.y) << "the price under the caption";
            EXPECT_GT(std::abs(offset), 2.0f) << "the caption above the middle";
        } else {
            // A unit of play allows for rounding in the layout. The other branch asks for more
            // than 2, so no offset can pass as both centred and raised.
            EXPECT_LE(std::abs(offset), 1.0f) << "the caption in the middle";
        }
        view.DoneClicked();
        ui.RunFor(0.5f);
        ui.TakeTriggers();
    }
}

TEST_F(ConfirmationPopup, AnUnknownOrMissingKindGoesBackWithAFalseAnswer) {
    // Three ways to have no usable kind: no value at all, the explicit None, and a number that no
    // kind is expected to have. The list's elements must share one type, hence the optional around
    // each.
    for (const std::optional<ConfirmationType> type :
         {std::optional<ConfirmationType>(), std::optional(ConfirmationType::None),
          std::optional(static_cast<ConfirmationType>(42))}) {
        // Writes the request into the state and fires the trigger by hand, because the helper
        // takes a plain ConfirmationType and could not express a missing one.
        state.confirmationPopupType = type;
        // Without this, the false left by the pass before could pass for the answer of this one.
        state.confirmationPopupConfirmed.reset();
        ui.Trigger("ShowConfirmationPopup");
        ui.RunFor(0.5f);
        EXPECT_FALSE(Open());
        EXPECT_EQ(state.confirmationPopupConfirmed, std::optional<bool>(false));
    }
}

// What it confirms ends, by the server's time on the device's calendar, whose calendar a player may move: the popup
// closes turned down, and a Confirm that was on its way out before the end stands for its requester to check.
TEST_F(ConfirmationPopup, ClosesTurnedDownAtTheEndOfWhatItConfirms) {
    const struct {
        const char* why;
        // The end is given relative to the moment of asking, and wait is how far the clock then
        // jumps from that same moment. An end at 2 with a wait of 1 leaves the popup open and
        // unanswered; with a wait of 3 it is closed and answered false. A negative end has already
        // passed when the popup opens.
        std::optional<double> endsInSeconds;
        // Clicks Confirm before the clock jumps past the end. With an end at 0.3 and a jump to 3,
        // the answer must still be true, since the choice was made before the popup could turn
        // itself down.
        bool confirmFirst;
        double wait;
        bool open;
        std::optional<bool> answer;
    } cases[] = {
        {"before its end", 2, false, 1, true, std::nullopt},
        {"at its end", 2, false, 3, false, false},
        {"a month on", 2, false, 31 * 86400.0, false, false},
        {"ended when it opened", -5, false, 0, false, false},
        {"with no end", std::nullopt, false, 31 * 86400.0, true, std::nullopt},
        {"confirmed before its end", 0.3, true, 3, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Read afresh in each pass, because the earlier passes leave the clock moved, one of them
        // by 31 days. Both the end and the jump are measured from the present, so the rows do not
        // depend on each other.
        const DateTime start = Clock::UtcNow();
        std::optional<DateTime> endsAt;
        if (c.endsInSeconds) {
            // Built on the server's time as the device's clock tells it, not on the start value,
            // so the end is in the terms a requester would use.
            endsAt = GameClient::GetServerTimeOnDeviceClock() + TimeSpan::FromSeconds(*c.endsInSeconds);
        }
        UIMovieHelpers::ShowConfirmationPopup(ConfirmationType::DailyBundlePurchase,
                                              Cost{{CurrencyType::HeroPoints, 120}}, "Buy the bundle?", "", nullptr,
                                              endsAt);
        ui.Settle();
        if (c.confirmFirst) {
            ui.RunFor(0.2f);
            ui.Click("currencyConfirmButton");
        }
        // Sets an absolute time in a single jump, so even a wait of a month costs no frames. The
        // run that follows gives the popup the chance to notice the end and close.
        Clock::SetUtcNow(start + TimeSpan::FromSeconds(c.wait));
        ui.RunFor(0.5f);
        EXPECT_EQ(Open(), c.open);
        EXPECT_EQ(state.confirmationPopupConfirmed, c.answer);
        // Rows that expect the popup to stay up still have to close it, both to free it for the
        // next row and so that the check on the cleared end holds for them too.
        if (Open()) {
            ui.Click("doneConfirm");
            ui.RunFor(0.5f);
        }
        EXPECT_FALSE(state.confirmationPopupEndsAt.has_value()) << "the next request starts with no end";
        state.confirmationPopupConfirmed.reset();
        ui.TakeTriggers();
    }
}

// A requester whose offer changes with the clock rewrites its texts while the popup stands: the popup tells the new
// ones, with its price and kind as they were, and a Confirm answers for what it then said.
TEST_F(ConfirmationPopup, TellsTheRequestAsItsRequesterRewritesIt) {
    Ask(ConfirmationType::Shield, Cost{{CurrencyType::HeroPoints, 60}}, "11m 57s, until the event ends");
    EXPECT_EQ(TestUI::Text("confirmSubtext"), "No rival can attack you for 11m 57s, until the event ends.");
    // Changes the field in place, without another request or trigger. The text on screen can
    // follow only if the open popup keeps reading the state.
    state.confirmationPopupStringSubstitution = "10s, until the event ends";
    ui.RunFor(0.1f);
    EXPECT_EQ(TestUI::Text("confirmSubtext"), "No rival can attack you for 10s, until the event ends.");
    EXPECT_EQ(TestUI::Text("currencyConfirmButtonLabel"), "<b>60</b>");
    EXPECT_TRUE(TestUI::Shows("shieldBadge"));
    ui.Click("currencyConfirmButton");
    ui.RunFor(0.5f);
    EXPECT_EQ(state.confirmationPopupConfirmed, std::optional<bool>(true));
}

// The window is pooled: one opening's confirmation must not carry into the next.
TEST_F(ConfirmationPopup, ReopensAfreshAndLeavesNothingBehind) {
    // Lets the freshly spawned objects come to rest before they are counted, so that the baseline
    // does not include a passing state.
    ui.RunFor(0.2f);
    // Both closings are held against this count, one by confirming and one by turning down, so an
    // object left alive by either way out would show.
    const int before = TestUI::LiveObjects();
    Ask(ConfirmationType::Shield, Cost{{CurrencyType::Orix, 900}}, "8 hours");
    EXPECT_EQ(TestUI::Text("confirmSubtext"), "No rival can attack you for 8 hours.");
    EXPECT_TRUE(TestUI::Shows("shieldBadge"));
    ui.Click("currencyConfirmButton");
    ui.RunFor(0.5f);
    EXPECT_EQ(state.confirmationPopupConfirmed, std::optional<bool>(true));
    EXPECT_EQ(TestUI::LiveObjects(), before);

    TextDialogueBuyBox& view = Ask(ConfirmationType::DeleteTeamUp, Cost{}, "Lantern Strike");
    // The opening before this one ended in a confirmation, so these flags would still be set if
    // the pooled view did not reset them. The done trigger is read before any choice; turning down
    // afterwards sends "Back".
    EXPECT_FALSE(view.Confirmed());
    EXPECT_FALSE(view.IsAnimatingOut());
    EXPECT_EQ(view.DoneTrigger(), "IAP_Back");
    EXPECT_FALSE(TestUI::Shows("shieldBadge"));
    EXPECT_TRUE(TestUI::Shows("warningBadge"));
    ui.Click("doneConfirm");
    ui.RunFor(0.5f);
    EXPECT_EQ(ui.TakeTriggers(), "Back");
    EXPECT_EQ(state.confirmationPopupConfirmed, std::optional<bool>(false));
    EXPECT_EQ(TestUI::LiveObjects(), before);
}

// "Back" and "IAP_Back" are shared triggers: the popup takes them, or the screen that asked would go back too.
TEST(ConfirmationPopupOverAScreen, ClosingLeavesTheScreenBelowInPlace) {
    // Installs a small flow in which either trigger would close the Asking state. If the popup let
    // one through, the Popups machine would leave Asking, which the last check of each pass would
    // catch.
    TestUI ui{
        {{"flows/below.yaml", "machines:\n  Popups:\n    states:\n      Asking: {closedBy: [Back, IAP_Back]}\n"}}};
    GameStateData& state = ui.Spawn<GameStateData>();
    // The two buttons close with different triggers, "Back" for the first and "IAP_Back" for the
    // second, so both are needed to cover the flow's closedBy list.
    for (const char* press : {"doneConfirm", "currencyConfirmButton"}) {
        SCOPED_TRACE(press);
        ui.GoTo("Popups", "Asking");
        // This variant takes no callback, so the answer is expected in the state's field.
        UIMovieHelpers::ShowConfirmationPopupNoDelegate(ConfirmationType::TeamUpRecall,
                                                        Cost{{CurrencyType::HeroPoints, 20}}, "Pim", "");
        ui.Settle();
        ui.RunFor(0.5f);
        ui.Click(press);
        ui.RunFor(0.5f);
        EXPECT_FALSE(TestUI::Find("UIConfirmationPopup"));
        EXPECT_TRUE(state.confirmationPopupConfirmed.has_value());
        EXPECT_EQ(TestUI::State("Popups"), "Asking");
    }
}

}  // namespace
}  // namespace tsr
