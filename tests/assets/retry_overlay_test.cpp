#include <gmock/gmock.h>

#include "assets/asset_reference_loader.h"
#include "assets/screens/download_retry_overlay.h"
#include "engine/content/asset_loader.h"
#include "engine/device/device.h"
#include "support/engine/expect_log.h"
#include "support/test_game.h"

namespace tsr {
namespace {

using enum PopupResult;
using testing::ElementsAre;

class RetryOverlay : public testing::Test {
protected:
    void Report(const RetryPrompt& prompt) {
        DownloadRetryOverlay::DisplayFailedOverlayPopup({this, &RetryOverlay::OnAnswer}, prompt);
    }
    void OnAnswer(PopupResult answer) { answers.push_back(answer); }
    void Answer(std::string_view button) {
        game.RunFor(0.5f);
        game.Click(button);
    }

    std::vector<PopupResult> answers;
    TestGame game{{.files = {{"notes/a.txt", "text"}}}};
};

TEST_F(RetryOverlay, TheNotificationRetriesByItselfAndAnswersEachCallerOnce) {
    Report({.retryAmount = 1});
    Report({.retryAmount = 2});
    game.RunFor(1);
    EXPECT_EQ(game.Text("RetryAmountLocalization"), "3/5");
    game.RunFor(4.3f);
    EXPECT_TRUE(answers.empty());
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

    for (int step = 0; step < 600 * 4; ++step) {
        Engine::Step(0.25f);
    }
    Report({.retryAmount = 5});
    EXPECT_TRUE(game.RunUntilShown("IgnoreButton", 1));
}

TEST_F(RetryOverlay, TwoTypesInOneFrameAreBothAnswered) {
    Report({.showPopupUI = true});
    Report({.showPopupUI = true, .popupType = PopupTemplateType::WebRequest});
    Answer("retry_request/SubmitButton");
    Answer("retry_download/SubmitButton");
    EXPECT_THAT(answers, ElementsAre(Submit, Submit));
}

TEST_F(RetryOverlay, ALongErrorIsCutButCopiedWholeAndAsItCame) {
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
        AssetReferenceLoader::Load<TextAsset>(
            AssetReference("notes/a"), [&](TextAsset* asset) { delivered.push_back(asset); }, false, retryAmount);
    };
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
    EXPECT_THAT(delivered, ElementsAre(false, true));
}

}  // namespace
}  // namespace tsr
