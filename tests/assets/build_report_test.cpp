/*
 * Feeds small handwritten build reports to the parser and checks how it links their records.
 * Records refer to each other by "rid": a bundle lists files, a file lists assets, and an asset
 * names its own file and the assets it needs. From those needs the parser works out which files an
 * asset depends on.
 */
#include "assets/downloads/build_report.h"

#include <gmock/gmock.h>

#include "engine/json/json.h"
#include "engine/json/json_error.h"
#include "support/engine/expect_log.h"

namespace tsr {
namespace {

Json AssetRecord(int id, int file, const char* needs) {
    return Json::Parse(fmt::format(R"({{"rid": {}, "type": {{"class": "BuildLayout/ExplicitAsset"}}, "data": {{
        "Guid": "g{}", "MainAssetType": 1, "File": {{"rid": {}}}, "SerializedSize": 3, "StreamedSize": 4,
        "ExternallyReferencedAssets": {}}}}})",
                                   id, id, file, needs));
}

Json ReportOf(std::vector<Json> records) {
    return Json::Object({{"references", Json::Object({{"RefIds", Json::Array(std::move(records))}})}});
}

TEST(BuildReport, LinksBundlesFilesAndAssets) {
    const Json bundle = Json::Parse(R"({"rid": 9, "type": {"class": "BuildLayout/Bundle"},
        "data": {"Files": [{"rid": 10}], "FileSize": 70, "LoadPath": "{ShippedContent}/a/abc.bundle"}})");
    const Json file =
        Json::Parse(R"({"rid": 10, "type": {"class": "BuildLayout/File"}, "data": {"Assets": [{"rid": 1}]}})");
    ParsedContentBuildReport report;
    ASSERT_TRUE(report.Construct(ReportOf({bundle, file, AssetRecord(1, 10, R"([{"rid": 2}, {"rid": 3}])"),
                                           AssetRecord(2, 20, R"([{"rid": 3}])"), AssetRecord(3, 30, "[]"),
                                           AssetRecord(4, 40, R"([{"rid": 4}])")})));
    const ParsedContentBuildReport::Asset& asset = *report.FindAssetByGuid("g1");
    EXPECT_EQ(asset.File()->fileName, "abc");
    EXPECT_TRUE(asset.File()->isLocal);
    EXPECT_EQ(asset.File()->numExternalReferences, -1);
    // Asset 2 lies in file 20 and itself needs 3; asset 3 lies in file 30 and is also needed
    // directly. File 30 is therefore listed twice, and the count of 3 below includes the repeat.
    EXPECT_THAT(asset.ExternalDependencyFileIDs(), testing::ElementsAre(20, 30, 30));
    EXPECT_EQ(asset.File()->LowestFileDependencyCountForAnyAsset(), 3);
    // Asset 4 needs itself, and the walk still ends.
    EXPECT_THAT(report.assets.at(4).ExternalDependencyFileIDs(), testing::ElementsAre(40, 40));

    // Bundle 9 lists file 10, which has no record here, and that throws. An asset may name a file
    // without a record, as 2, 3 and 4 did above.
    EXPECT_THROW(ParsedContentBuildReport().Construct(ReportOf({bundle})), JsonError);
    ExpectError invalid("Invalid build report JSON object");
    EXPECT_FALSE(report.Construct(Json::Object()));
}

}  // namespace
}  // namespace tsr
