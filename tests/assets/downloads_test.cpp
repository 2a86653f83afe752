/*
 * Tests fetching pictures from a test server, both ahead of time for whole groups and on demand as
 * images ask for them. RemoteGame makes up the server's files, catalog and key list, and lets a
 * test wait for a downloader state or count the file requests the server has seen. That count
 * shows what was fetched, fetched again or taken from the cache. Expected errors and injected
 * faults are set up before the step that meets them.
 */
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "assets/asset_reference_loader.h"
#include "assets/downloads/asset_pre_downloader.h"
#include "assets/sprites/sprite_download_queue.h"
#include "engine/device/device.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphics/image.h"
#include "screens/assets/asset_download_options_ui.h"
#include "support/engine/expect_log.h"
#include "support/engine/fresh_process.h"
#include "support/test_game.h"

namespace tsr {
namespace {

using State = AssetPreDownloader::State;
constexpr int kGroups = 6;

std::string PictureKey(int group) {
    return fmt::format("far{}/picture{}", group, group);
}

// A game whose server delivers six groups of one picture each, and whose pre-download takes them one by one.
struct RemoteGame : TestGame {
    // Static because it runs to build the argument of the TestGame base, before the members of
    // RemoteGame exist.
    static TestGameOptions Options(Path dataFolder) {
        TestGameOptions options{.dataFolder = std::move(dataFolder)};
        std::vector<std::string> groups, keys;
        for (int i = 0; i < kGroups; ++i) {
            // Widths 10 to 15 all have two digits, so the six files are equally long. The tests
            // rely on it when they take half the total as three groups and a sixth of it as one.
            options.files.emplace_back(
                PictureKey(i) + ".svg",
                fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="8"/>)", 10 + i));
            groups.push_back(fmt::format(R"("far{}": [])", i));
            keys.push_back(fmt::format(R"({{"keyAssetGUID": "far{}"}})", i));
        }
        options.files.emplace_back("catalog.json", fmt::format(R"({{"remote": {{{}}}}})", fmt::join(groups, ",")));
        options.files.emplace_back("settings/download_keys.json",
                                   fmt::format(R"({{"keys": [{}]}})", fmt::join(keys, ",")));
        return options;
    }

    explicit RemoteGame(Path dataFolder = {}) : TestGame(Options(std::move(dataFolder))) {
        // One key for each request lets the download stop between groups, and a failed request
        // costs one group.
        downloader->maxKeysPerDownloadRequest = 1;
    }

    bool RunUntilState(AssetPreDownloader::State state) {
        return RunUntil([&] { return downloader->GetState() == state; }, 10);
    }
    int FileRequests() { return Count(Server().Requests("/content/files/")); }
    Image& Show(int group) {
        Image& image = Add<Image>("image", {100, 100});
        AssetReferenceLoader::SetSprite(image, AssetReference(PictureKey(group)));
        return image;
    }
    static std::string Shown(const Image& image) { return image.GetSprite() ? image.GetSprite()->Name() : ""; }

    Ref<AssetPreDownloader> downloader = AssetPreDownloader::Inst();
};

TEST(PreDownload, ShowsProgressSurvivesAFailureAndIsNotRepeatedAfterARestart) {
    // Outlives both processes, so the second one finds what the first one saved.
    const TempFolder folder;
    InFreshProcess([&] {
        RemoteGame game(folder.Path());
        Templates::Instantiate("downloads/options_panel", &game.Root());
        ASSERT_TRUE(game.RunUntilState(State::Ready));
        const int64_t total = game.downloader->totalDownloadSizeInBytes.value();
        EXPECT_EQ(game.Text("totalDownloadSizeText"), fmt::format("Download size\n{} B", total));

        ExpectError failure("503");
        game.Server().AddFault({.path = "/content/files/", .status = 503});
        game.downloader->StartDownload();
        EXPECT_TRUE(game.RunUntil([&] { return game.downloader->DownloadedBytes() == total / 2; }, 10));
        EXPECT_TRUE(game.Shows("progress_overlay") && game.Shows("progressUI"));
        ASSERT_TRUE(game.RunUntilState(State::Ready));
        // Five groups have arrived and the one answered with 503 is left, a sixth of the total.
        EXPECT_EQ(game.downloader->totalDownloadSizeInBytes, total / kGroups);

        game.downloader->StartDownload();
        ASSERT_TRUE(game.RunUntilState(State::AllCached));
        EXPECT_TRUE(game.Shows("completedUI"));
        EXPECT_FALSE(game.Shows("progress_overlay"));
        // Six files, and the one request that failed.
        EXPECT_EQ(game.FileRequests(), kGroups + 1);
    });
    InFreshProcess([&] {
        RemoteGame game(folder.Path());
        EXPECT_TRUE(game.RunUntilState(State::AllCached));
        EXPECT_TRUE(AssetPreDownloader::LastDownloadCompletionTime());
        const Image& image = game.Show(2);
        game.Step(3);
        EXPECT_EQ(game.Shown(image), "picture2");
        EXPECT_EQ(game.FileRequests(), 0);
    });
}

TEST(PreDownload, StopsBetweenGroupsAndThenFetchesOnlyWhatIsMissing) {
    RemoteGame game;
    // The main menu has already asked for the sizes all at once; they are asked for again key by key.
    ASSERT_TRUE(game.RunUntilState(State::Ready));
    game.downloader->downloadSizeMethod = AssetPreDownloader::DownloadSizeMethod::AddIndividualKeys;
    game.downloader->Reinitialise();
    ASSERT_TRUE(game.RunUntilState(State::Ready));
    EXPECT_FALSE(game.downloader->StopDownload());
    game.downloader->StartDownload();
    // Stopping lets the group already under way finish, so one of six is cached and five remain.
    // The second run counts from zero again: downloadedKeyCount ends at 5, not 6.
    EXPECT_TRUE(game.downloader->StopDownload());
    ASSERT_TRUE(game.RunUntilState(State::Ready));
    EXPECT_EQ(game.downloader->downloadableKeyCount, kGroups - 1);

    game.downloader->StartDownload();
    ASSERT_TRUE(game.RunUntilState(State::AllCached));
    EXPECT_EQ(game.downloader->downloadedKeyCount, kGroups - 1);
}

TEST(PreDownload, AFailedSizeQueryDoesNotCountAsAllCached) {
    RemoteGame game;
    // The main menu's own query has told the size; the one asked for after it fails.
    ASSERT_TRUE(game.RunUntilState(State::Ready));
    ExpectError failure("no luck");
    Content::InjectFailure("GetDownloadSize", "no luck");
    game.downloader->Reinitialise();
    EXPECT_TRUE(game.RunUntilState(State::Ready));
    // An unknown size is kept apart from a size of 0: the state is back at Ready, but the value is
    // absent.
    EXPECT_FALSE(game.downloader->totalDownloadSizeInBytes);

    // With the size unknown, mobile data needs the player's word.
    Device::Get().reachability = Reachability::CarrierData;
    Templates::Instantiate("downloads/options_panel", &game.Root())
        .GetComponent<AssetDownloadOptionsUI>()
        ->OnStartDownloadButtonPressed();
    game.RunFor(1);
    EXPECT_EQ(game.FileRequests(), 0);
    EXPECT_TRUE(game.Shows("btnConfirm"));
}

TEST(PreDownload, WritesSizesInTheUnitThatFits) {
    // KB begins at exactly 1024, but the next units begin one byte past the boundary: 1048576 is
    // still 1,024 KB. Decimals shrink as the number grows: two up to and including 10 MB, one just
    // past it, none just past 100 MB.
    const std::pair<int64_t, const char*> cases[] = {
        {-1, "-1 B"},          {1023, "1023 B"},      {1024, "1 KB"},
        {1048576, "1,024 KB"}, {1048577, "1.00 MB"},  {10485760, "10.00 MB"},
        {10485761, "10.0 MB"}, {104857601, "100 MB"}, {1073741825, "1.00 GB"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(AssetPreDownloader::SizeString(bytes), text);
    }
}

TEST(SpriteStreaming, DownloadsThreeAtATimeNewestFirstAndEachOnlyOnce) {
    RemoteGame game;
    game.RunFor(1);  // Until then the first window is settling, and requests keep their order.
    std::vector<Ref<Image>> images;
    for (const int group : {0, 1, 2, 3, 4, 4, 5}) {
        images.push_back(&game.Show(group));
    }
    // Destroyed before its turn, so picture 5 is not requested. Group 4 has two images but one
    // file, which leaves requests for 0 to 4, five in all.
    DestroyImmediate(&images.back()->Object());
    images.pop_back();
    game.Step();
    EXPECT_LE(SpriteDownloadQueue::Get().GetNumSpritesCurrentlyDownloading(), 3);
    EXPECT_EQ(game.Shown(*images[1]), "placeholder");

    ASSERT_TRUE(game.RunUntil([&] { return game.Shown(*images[1]) == "picture1"; }, 5));
    // Picture 4 was asked for after picture 1, so with the newest first it must be on show by the
    // time 1 is.
    EXPECT_EQ(game.Shown(*images[4]), "picture4");
    EXPECT_EQ(game.Shown(*images[5]), "picture4");
    game.RunFor(1);
    EXPECT_EQ(game.FileRequests(), 5);
    EXPECT_EQ(game.Text("on_demand_overlay/progressText"), "Download complete");
}

TEST(SpriteStreaming, TriesAFailedDownloadAgainAndRecordsOnlyTheSuccess) {
    RemoteGame game;
    ExpectError failure("503");
    game.Server().AddFault({.path = "/content/files/", .status = 503});
    const Image& image = game.Show(0);
    ASSERT_TRUE(game.RunUntilShown("RetryAmountLocalization", 2));
    EXPECT_EQ(game.Text("RetryAmountLocalization"), "1/5");
    // The record is looked at twice: here, while the failed download waits for its next try, and
    // again one frame after the picture shows.
    EXPECT_FALSE(game.downloader->IsAssetDownloaded(PictureKey(0)));
    EXPECT_TRUE(game.RunUntil([&] { return game.Shown(image) == "picture0"; }, 7));
    game.Step();
    EXPECT_TRUE(game.downloader->IsAssetDownloaded(PictureKey(0)));
}

TEST(SpriteStreaming, KeepsTheOldSpriteUntilTheNewOneShowsAndReleasesItLater) {
    RemoteGame game;
    Device::Get().memoryMb = 3072;
    Image& image = game.Show(0);
    game.RunFor(1);
    AssetReferenceLoader::SetSprite(image, AssetReference(PictureKey(1)));
    // The wait ends at the first sprite other than the old one. A blank or a placeholder in
    // between would end it too, and then fail the next check.
    ASSERT_TRUE(game.RunUntil([&] { return game.Shown(image) != "picture0"; }, 1));
    EXPECT_EQ(game.Shown(image), "picture1");
    game.RunFor(59);
    // The old sprite outlasts the change for a while: it is still held once after 59, and no
    // longer after 2 more, while the new one stays held.
    EXPECT_EQ(Content::HoldCount(PictureKey(0)), 1);
    game.RunFor(2);
    EXPECT_EQ(Content::HoldCount(PictureKey(0)), 0);
    EXPECT_EQ(Content::HoldCount(PictureKey(1)), 1);
}

}  // namespace
}  // namespace tsr
