/*
 * Runs the remote content code against a local web server that hands out a published folder from
 * memory. Publish writes one source file, turns the whole folder into a catalogue, its hash and
 * files addressed by their own hash, and serves them as pages; StartUp then takes the client
 * through the three steps that lead to that catalogue. The tests read the effect from download
 * sizes, the count of file requests and the errors gathered by one handler. Sizes are the byte
 * counts of the short texts, so the expected numbers can be added up by hand.
 */
#include "engine/content/remote_content.h"

#include <gmock/gmock.h>

#include <atomic>
#include <mutex>

#include "engine/content/asset_loader.h"
#include "engine/content/catalog.h"
#include "engine/content/content.h"
#include "engine/content/publication.h"
#include "engine/files/files.h"
#include "engine/text/strings.h"
#include "support/engine/temp_folder.h"
#include "support/engine/test_engine.h"
#include "support/engine/test_server.h"

namespace tsr::engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class RemoteContentTest : public testing::Test {
protected:
    RemoteContentTest() {
        // winter and frost name each other, so following what a group needs has to stop at one
        // already seen. winter holds 10 bytes, frost 4 + 5 + 3 and summer 3.
        Publish("catalog.json", R"({"remote": {"winter": ["frost"], "frost": ["winter"], "summer": []}})");
        Publish("winter/tale.txt", "Snow fell.");
        Publish("frost/rime.txt", "Rime");
        Publish("frost/hail.txt", "Hail!");
        Publish("frost/ice.txt", "Ice");
        Publish("summer/tale.txt", "Sun");

        server.Get("/cdn/(.*)", [this](const httplib::Request& request, httplib::Response& reply) {
            // httplib answers on threads of its own; the lock keeps a lookup from meeting a test
            // that is replacing a page.
            const std::scoped_lock lock(serving);
            const auto found = pages.find(request.matches[1]);
            reply.status = found == pages.end() ? 404 : 200;
            reply.body = found == pages.end() ? "" : found->second;
            // Adds one for a file and nothing for the catalogue or its hash.
            fileRequests += request.path.starts_with("/cdn/files/");
        });
        server.Start();
        RemoteContent::SetCatalogAddress(server.Url("/cdn/catalog_latest.json"));
        Content::SetErrorHandler([this](const ContentHandle& failed) { errors.push_back(failed.Error()); });
    }

    // Publishing again replaces the catalogue pages, while files of earlier rounds stay served
    // under their old hashes.
    void Publish(const std::string& name, const std::string& text) {
        ASSERT_TRUE(Files::WriteText(source.Path() / name, text));
        const Publication publication = Publication::Of(source.Path());
        Serve("catalog_latest.json", publication.catalog);
        Serve("catalog_latest.hash", publication.hash);
        for (const auto& [hash, path] : publication.files) {
            Serve("files/" + hash, *Files::ReadText(path));
        }
    }

    void Serve(const std::string& page, const std::string& text) {
        const std::scoped_lock lock(serving);
        pages[page] = text;
    }

    static bool Succeeds(const ContentHandle& operation) {
        operation.Wait();
        return operation.Succeeded();
    }

    static bool StartUp() {
        // Each step builds on the one before, and && stops at the first failure, so a failed start
        // reports one error and not three.
        return Succeeds(RemoteContent::Initialize()) && Succeeds(RemoteContent::CheckForCatalogUpdates()) &&
               Succeeds(RemoteContent::UpdateCatalogs());
    }

    static int64_t SizeOf(std::vector<std::string> keys) {
        return RemoteContent::GetDownloadSize(std::move(keys)).WaitForResult();
    }

    TempFolder source;
    std::mutex serving;
    std::map<std::string, std::string> pages;
    std::atomic<int> fileRequests = 0;
    std::vector<std::string> errors;
    // Members are destroyed in reverse order, so the engine and the server go before the pages,
    // the lock and the error list that their callbacks use.
    TestServer server;
    TestEngine engine;
};

TEST_F(RemoteContentTest, ALoadFetchesItsGroupsOnceAndTheyServeOffline) {
    ASSERT_TRUE(StartUp());
    EXPECT_EQ(Content::Locality("winter/tale"), ContentLocality::RemoteNotCached);
    // Both keys lead to winter and frost together, and a shared file counts once: 10 + 4 + 5 + 3 =
    // 22.
    EXPECT_EQ(SizeOf({"winter/tale", "frost"}), 22);

    const auto tale = Content::Load<TextAsset>("winter/tale");
    // Starts while the load is still pending and needs the same four files; the 4 requests counted
    // below show that none was fetched twice.
    const ContentHandle prefetch = RemoteContent::DownloadDependencies({"frost/ice"});
    EXPECT_EQ(prefetch.GetDownloadStatus().totalBytes, 22);
    EXPECT_EQ(prefetch.PercentComplete(), 0);
    engine.Step();
    EXPECT_EQ(Deref(tale.Result()).text, "Snow fell.");
    EXPECT_EQ(prefetch.GetDownloadStatus().downloadedBytes, 22);
    EXPECT_EQ(fileRequests, 4);
    EXPECT_EQ(Content::Locality("frost"), ContentLocality::RemoteCached);
    EXPECT_EQ(SizeOf({"winter", "summer"}), 3);

    server.Stop();
    // Reset forgets the catalogue but not the cache: frost is unknown until Initialize, which has
    // to manage here with the server down.
    RemoteContent::Reset();
    EXPECT_EQ(Content::Locality("frost"), ContentLocality::NotFound);
    ASSERT_TRUE(Succeeds(RemoteContent::Initialize()));
    EXPECT_EQ(Content::Get<TextAsset>("frost/rime").text, "Rime");
    // summer was never downloaded, so this load needs the server and gives the only error.
    EXPECT_FALSE(Succeeds(Content::Load<TextAsset>("summer/tale")));
    EXPECT_THAT(errors, ElementsAre(HasSubstr("Cannot connect to destination host")));
}

TEST_F(RemoteContentTest, AnUpdateCostsOnlyWhatChangedAndCleaningDropsTheOldFile) {
    ASSERT_TRUE(StartUp());
    ASSERT_TRUE(Succeeds(RemoteContent::DownloadDependencies({"winter", "summer"})));
    EXPECT_THAT(RemoteContent::CheckForCatalogUpdates().WaitForResult(), IsEmpty());
    // Taken before the update, while the name still leads to the old version.
    const Path oldFile = LocateAssetFile("frost/ice").path;

    Publish("frost/ice.txt", "Black ice");
    EXPECT_EQ(RemoteContent::CheckForCatalogUpdates().WaitForResult().size(), 1u);
    ASSERT_TRUE(Succeeds(RemoteContent::UpdateCatalogs()));
    ASSERT_TRUE(Succeeds(RemoteContent::CleanCache()));
    EXPECT_FALSE(Files::Exists(oldFile));
    // rime and hail are unchanged and stay cached, so only the 9 bytes of the new ice are due.
    EXPECT_EQ(SizeOf({"winter"}), 9);
    EXPECT_EQ(Content::Get<TextAsset>("frost/ice").text, "Black ice");

    ASSERT_TRUE(Succeeds(RemoteContent::ClearDependencyCache("summer/tale")));
    EXPECT_EQ(SizeOf({"winter", "summer"}), 3);
    EXPECT_TRUE(RemoteContent::ClearCache());
    // 10 + 4 + 5 + 9 + 3, with ice at its new length.
    EXPECT_EQ(SizeOf({"winter", "summer"}), 31);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(RemoteContentTest, ATamperedDownloadOrCacheIsRefusedAndARetryMendsIt) {
    ASSERT_TRUE(StartUp());
    // As long as "Sun", so the size gives nothing away and only the hash can tell.
    Serve("files/" + ContentHash("Sun"), "Gun");
    EXPECT_FALSE(Succeeds(RemoteContent::DownloadDependencies({"summer"})));
    EXPECT_EQ(SizeOf({"summer"}), 3);

    Serve("files/" + ContentHash("Sun"), "Sun");
    // Puts a wrong text of the right length where the cached copy belongs. The first load refuses
    // it, and the Get at the end succeeds with the text the server now gives.
    ASSERT_TRUE(Files::WriteText(LocateAssetFile("summer/tale").path, "Bun"));
    EXPECT_FALSE(Succeeds(Content::Load<TextAsset>("summer/tale")));
    EXPECT_THAT(errors, ElementsAre(HasSubstr("Unable to read"), HasSubstr("Unable to read")));
    EXPECT_EQ(Content::Get<TextAsset>("summer/tale").text, "Sun");
}

TEST_F(RemoteContentTest, ABadCatalogueIsRefusedAndTheGoodOneStays) {
    ASSERT_TRUE(StartUp());
    const auto listing = [](const std::string& name, const std::string& hash) {
        return R"({"groups": {"g": {"files": [{"size": 1, "name": ")" + name + R"(", "hash": ")" + hash + "\"}]}}}";
    };
    // The hash page is left alone, so this catalogue does not match the hash that was last
    // checked.
    Serve("catalog_latest.json", listing("a.txt", ContentHash("a")));
    EXPECT_FALSE(Succeeds(RemoteContent::UpdateCatalogs())) << "it is not the one that was announced";

    for (const std::string& catalog :
         {listing("../a.txt", ContentHash("a")), listing("a.txt", "../../saves"), std::string("<html>")}) {
        Serve("catalog_latest.json", catalog);
        // Now the hash fits and the check succeeds, so the refusal must come from the contents: a
        // name that climbs out of its folder, a path in place of a hash, and text that is not
        // JSON.
        Serve("catalog_latest.hash", ContentHash(catalog));
        ASSERT_TRUE(Succeeds(RemoteContent::CheckForCatalogUpdates()));
        EXPECT_FALSE(Succeeds(RemoteContent::UpdateCatalogs())) << catalog;
    }
    // Only the first catalogue knows summer, so its 3 bytes show that it is still in use.
    EXPECT_EQ(SizeOf({"summer"}), 3);
}

TEST_F(RemoteContentTest, TheRewriteChoosesTheCatalogueAndAMissingOneIsA404) {
    // Turns catalog_latest.hash into catalog_CL7.hash, a page that is not served.
    RemoteContent::SetAddressRewrite([](const std::string& address) { return ReplaceAll(address, "latest", "CL7"); });
    EXPECT_FALSE(StartUp());
    EXPECT_THAT(errors, ElementsAre(testing::AllOf(HasSubstr("catalog_CL7.hash"), HasSubstr("404 Not Found"))));

    RemoteContent::SetAddressRewrite({});
    RemoteContent::Reset();
    EXPECT_TRUE(StartUp());
}

}  // namespace
}  // namespace tsr::engine
