/*
 * Puts the retry popup through a running test game: a test reports failures, lets game time pass
 * or clicks a named button, then checks which answers came back through the callback. The fixture
 * keeps the answers in order of arrival, so one list shows both how many were given and what they
 * were. The last test works a layer lower, where a failing asset load raises the popup itself and
 * the answer decides whether the load goes on.
 */
#include <gmock/gmock.h>

#include "app/ui/input/button_events.h"
#include "app/ui/ui_manager.h"
#include "assets/asset_reference_loader.h"
#include "engine/content/asset_loader.h"
#include "engine/device/device.h"
#include "screens/assets/download_retry_overlay.h"
#include "support/engine/expect_log.h"
#include "support/test_game.h"

namespace tsr {
namespace {

using enum PopupResult;
using testing::ElementsAre;

class RetryOverlay : public testing::Test {
protected:
    void Report(const RetryPrompt& prompt) {
        // The reports of a test share one callback, the same object and method, so the popup sees
        // them as coming from one caller.
        DownloadRetryOverlay::DisplayFailedOverlayPopup({this, &RetryOverlay::OnAnswer}, prompt);
    }
    void OnAnswer(PopupResult answer) { answers.push_back(answer); }
    void Answer(std::string_view button) {
        // Gives a popup that was reported just before the click time to appear.
        game.RunFor(0.5f);
        game.Click(button);
    }

    std::vector<PopupResult> answers;
    // Declared after the list and so destroyed before it: an answer given while the game shuts
    // down still finds its list.
    TestGame game{{.files = {{"notes/a.txt", "text"}}}};
};

TEST_F(RetryOverlay, TheNotificationRetriesByItselfAndAnswersEachCallerOnce) {
    Report({.retryAmount = 1});
    Report({.retryAmount = 2});
    game.RunFor(1);
    // The later report is the one shown, and its amount of 2 is counted from one, hence 3.
    EXPECT_EQ(game.Text("RetryAmountLocalization"), "3/5");
    game.RunFor(4.3f);
    EXPECT_TRUE(answers.empty());
    // The automatic retry falls between 5.3 and 5.7 seconds after the reports.
    game.RunFor(0.4f);
    EXPECT_THAT(answers, ElementsAre(Submit));
    EXPECT_FALSE(DownloadRetryOverlay::HasAnyOverlaysDisplayed());
    EXPECT_EQ(DownloadRetryOverlay::GetCurrentRetryValue(PopupTemplateType::Download), 0);
}

TEST_F(RetryOverlay, AfterAnIgnoreFailuresAreAnsweredUnseenForTenMinutes) {
    Report({.retryAmount = 5});
    Answer("IgnoreButton");
    Report({.retryAmount = 5});
    game.Step(3);
    EXPECT_THAT(answers, ElementsAre(Ignore, Ignore));
    EXPECT_FALSE(DownloadRetryOverlay::HasAnyOverlaysDisplayed());

    // 2,400 steps of a quarter second make 600 seconds, on top of the time already played since
    // the ignore.
    for (int step = 0; step < 600 * 4; ++step) {
        Engine::Step(0.25f);
    }
    Report({.retryAmount = 5});
    EXPECT_TRUE(game.RunUntilShown("IgnoreButton", 1));
}

// A tutorial that limits input to its own control still lets the player answer the popup: its buttons join the limit
// while it shows, and leave it with the popup, so that the tutorial's limit is as it was.
TEST_F(RetryOverlay, ThePopupsButtonsPassATutorialsLimitAndLeaveItWithThePopup) {
    SceneObject& lesson = SceneObject::Create("lesson's own button");
    UIManager::AddToInputWhitelist(&lesson);
    const struct {
        const char* why;
        RetryPrompt prompt;
        const char* button;
        PopupResult answer;
    } kCases[] = {
        {"retry", {.showPopupUI = true}, "SubmitButton", Submit},
        {"ignore", {.retryAmount = 5}, "IgnoreButton", Ignore},
    };
    for (const auto& kase : kCases) {
        SCOPED_TRACE(kase.why);
        answers.clear();
        Report(kase.prompt);
        ASSERT_TRUE(game.RunUntilShown(kase.button, 2));
        // The lesson's control is one entry, so a higher count means that the popup has added its
        // own.
        EXPECT_GT(ButtonEvents::WhiteList().Count(), 1) << "the popup's buttons are not let through";
        Answer(kase.button);
        EXPECT_THAT(answers, ElementsAre(kase.answer)) << "the press did not pass the tutorial's limit";
        EXPECT_FALSE(DownloadRetryOverlay::HasAnyOverlaysDisplayed());
        EXPECT_EQ(ButtonEvents::WhiteList().Count(), 1) << "the popup's buttons stay let through after it closed";
        EXPECT_TRUE(ButtonEvents::WhiteList().Contains(&lesson)) << "the tutorial's own limit is gone";
    }
    // The whitelist is reached through static calls and outlives the test, so it must let go of
    // the lesson before the object is destroyed.
    UIManager::ClearInputWhitelist();
    Destroy(&lesson);
}

TEST_F(RetryOverlay, TwoTypesInOneFrameAreBothAnswered) {
    Report({.showPopupUI = true});
    Report({.showPopupUI = true, .popupType = PopupTemplateType::WebRequest});
    // Both popups have a SubmitButton; the name before the slash tells them apart.
    Answer("retry_request/SubmitButton");
    Answer("retry_download/SubmitButton");
    EXPECT_THAT(answers, ElementsAre(Submit, Submit));
}

TEST_F(RetryOverlay, ALongErrorIsCutButCopiedWholeAndAsItCame) {
    // Markup, an entity and twenty line breaks: the shown text is cut, while the clipboard must
    // hold these characters unchanged.
    const std::string error = "<b>bold</b> &amp;" + std::string(20, '\n') + "end";
    Report({.errorCode = error, .showPopupUI = true});
    Answer("CopyErrorTextButton");
    EXPECT_EQ(Device::Get().Clipboard(), "Error Code: " + error);
    EXPECT_THAT(game.Text("ErrorCodeLocalization"), testing::EndsWith("..."));
}

TEST_F(RetryOverlay, AFailedLoadIsTriedAgainOrGivenUp) {
    ExpectError failure("timed out");
    std::vector<bool> delivered;
    const auto load = [&](int retryAmount) {
        // The asset pointer becomes a bool, so false in the list means that the caller was handed
        // null.
        AssetReferenceLoader::Load<TextAsset>(
            AssetReference("notes/a"), [&](TextAsset* asset) { delivered.push_back(asset); }, false, retryAmount);
    };
    // Submit spends the first failure on a new attempt, which meets the second; Ignore then ends
    // the load with null.
    Content::InjectFailure("notes/a", "timed out", 2);
    load(5);
    Answer("SubmitButton");
    Answer("IgnoreButton");
    EXPECT_THAT(delivered, ElementsAre(false));

    // A file that stays corrupted is purged and fetched again, though the player is ignoring failures.
    ExpectError corruption("bad crc");
    ExpectWarning purge("Purging");
    Content::InjectFailure("notes/a", "bad crc");
    load(5);
    game.RunFor(1);
    // No button is clicked for the second load, and its asset still arrives.
    EXPECT_THAT(delivered, ElementsAre(false, true));
}

}  // namespace
}  // namespace tsr
