/*
 * Opens pooled text dialogs over a screen and checks what the player sees, what the caller is told
 * and which triggers go out. The fixture spawns the save data and starts the windows loading
 * before it goes to the screen. The first test asks through ShowMessage and reads the answer in a
 * callback; the others open the dialog's window directly and fill it in its buying mode. The
 * dialog outlives a showing, so text or buttons left by one would turn up in the next.
 */
#include <gtest/gtest.h>

#include "app/ui/dialogs/ui_generic_text_dialogue.h"
#include "content/localization/localization_manager.h"
#include "engine/routines/routine.h"
#include "save/game_state_data.h"
#include "save/player_data.h"
#include "save/player_data_loader.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// A screen that would leave on any of the triggers that a dialog fires.
class TextDialog : public testing::Test {
protected:
    TextDialog() {
        ui.Spawn<GameStateData>();
        // The slot purchase that "BuySlot" opens sells to the player.
        ui.Spawn<PlayerDataLoader>().selectedPlayerData = std::make_shared<PlayerData>();
        WindowManager::GetInstance()->StartLoading();
        ui.GoTo("GameScreens", "Below");
    }

    // Below closes on Done and Cancel, so a trigger that slipped past the dialog would show as a
    // change of the GameScreens state.
    TestUI ui{{{"flows/test.yaml",
                "windows: {Below: below, Plain: shared/text_dialog}\npreload: [Plain]\nmachines:\n"
                "  Popups: {states: {Plain: {movies: Plain, closedBy: [Done, BuySlot]}}}\n"
                "  GameScreens: {states: {Below: {movies: Below, closedBy: [Done, Cancel]}}}"},
               {"ui/below.yaml", "extends: shared/screen\ncomponent: Window"}}};
};

TEST_F(TextDialog, OnePooledDialogAnswersEveryKindOfQuestionAndTheScreenStaysPut) {
    const struct {
        const char *why, *button1, *button2;
        bool dismiss;
        const char* input;
        // The option handed to the callback: 0 for the first button, 1 for the second, and -1
        // where the callback must not run at all.
        int answer;
    } cases[] = {
        {"second option", "UI_Yes", "UI_No", true, "button2", 1},
        {"dismissed after an earlier choice", "UI_Yes", "UI_No", true, "doneButton", -1},
        {"action key chooses the first", "UI_Yes", "UI_No", false, "UI.Action", 0},
        {"no first button means no options", "", "UI_No", true, "okButton", -1},
        {"cancel key", "UI_Yes", "", true, "UI.Cancel", -1},
        {"action key dismisses when nothing else can", "UI_Yes", "", false, "UI.Action", -1},
        {"single option", "UI_Yes", "", false, "button1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<int> answers;
        UIGenericTextDialogue::ShowMessage(
            "Title", c.why, c.button1, c.button2, [&](int option) { answers.push_back(option); }, c.dismiss);
        ui.RunFor(0.5f);
        EXPECT_EQ(ui.Text("body"), c.why);
        // Looks at the first character of each label, so the second button is expected only when
        // both are non-empty: with "" and "UI_No" it stays hidden.
        EXPECT_EQ(ui.Shows("button2"), *c.button1 && *c.button2);
        EXPECT_EQ(ui.Shows("doneButton"), c.dismiss);

        if (std::string_view(c.input).starts_with("UI.")) {
            ui.Key(std::string_view(c.input) == "UI.Action" ? KeyCode::Return : KeyCode::Escape);
            // Too late: the first choice counts.
            ui.Key(KeyCode::Escape);
            ui.RunFor(0.5f);
        } else {
            ui.Click(c.input);
        }
        // A dismissal is silence, not a call with -1, so those rows expect an empty list.
        // Collecting the answers in a list also catches a callback that runs twice, as Escape
        // right after Return might cause.
        EXPECT_EQ(answers, c.answer < 0 ? std::vector<int>() : std::vector{c.answer});
        EXPECT_EQ(ui.TakeTriggers(), "ShowGenericTextDialogue Done");
        EXPECT_EQ(ui.State("Dialogs") + ui.State("GameScreens"), "EmptyBelow");
        EXPECT_EQ(GameStateData::Inst()->genericTextDialogueBody, "");
    }
}

TEST_F(TextDialog, BuyingASlotFiresItsOwnTriggerAndDismissingDoesNot) {
    const UITextDialog* first = nullptr;
    for (const auto& [button, trigger] : {std::pair("doneButton", "Done"), {"buySlotButton", "BuySlot"}}) {
        UITextDialog& dialog = ui.Open<UITextDialog>("Plain");
        first = first ? first : &dialog;
        EXPECT_EQ(first, &dialog) << "pooled";
        dialog.SetBuyComicSlotMode(500, 25, 11);
        // The later call must replace the earlier one: the text below says 12 slots, not 11.
        dialog.SetBuyComicSlotMode(500, 25, 12);
        ui.Step();
        EXPECT_EQ(ui.Text("buySlotText") + ui.Text("heroPointsCostText"), "Grow your roster to 12 slots.25");
        ui.Click(button);
        EXPECT_EQ(ui.TakeTriggers(), trigger);
    }
    // Opened again by an opener that sells nothing, the pooled dialog offers no slot and its button closes it.
    EXPECT_EQ(&ui.Open<UITextDialog>("Plain"), first) << "pooled";
    ui.Step();
    EXPECT_FALSE(ui.Shows("buySlotButton"));
    ui.Click("okButton");
    EXPECT_EQ(ui.TakeTriggers(), "Done");
}

// The slot's prices and count are written as the language writes numbers: grouped from a thousand.
TEST_F(TextDialog, TheSlotsPricesAndCountAreWrittenAsTheLanguageWritesNumbers) {
    auto& texts = ui.Spawn<LocalizationManager>();
    ASSERT_TRUE(ui.RunUntilDone(Routines::Run(texts.Initialize())));
    const struct {
        SystemLanguage language;
        // French groups digits with U+202F, a narrow no-break space, where English has a comma.
        const char *orix, *heroPoints, *slots;
    } cases[] = {
        {SystemLanguage::English, "1,500", "2,500", "1,000"},
        {SystemLanguage::French, "1\u202f500", "2\u202f500", "1\u202f000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orix);
        texts.SetLanguage(c.language);
        // The switch may take some frames, so the dialog is opened once the current locale reports
        // the new language; filled earlier, it could still carry the former grouping.
        ASSERT_TRUE(ui.RunUntil([&] { return texts.CurrentLocale()->languageId == c.language; }, 1));
        UITextDialog& dialog = ui.Open<UITextDialog>("Plain");
        dialog.SetBuyComicSlotMode(1500, 2500, 1000);
        ui.Step();
        EXPECT_EQ(ui.Text("orixCostText"), c.orix);
        EXPECT_EQ(ui.Text("heroPointsCostText"), c.heroPoints);
        EXPECT_NE(ui.Text("buySlotText").find(c.slots), std::string::npos) << ui.Text("buySlotText");
        ui.Click("doneButton");
        ui.TakeTriggers();
    }
}

}  // namespace
}  // namespace tsr
