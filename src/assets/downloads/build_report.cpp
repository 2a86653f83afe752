/*
 * Reads the JSON layout report into files and assets, which refer to each other by id and are
 * looked up through a pointer back to the report. Construct goes over the records twice, first for
 * files and assets and then for bundles, whose properties are written into the files they list.
 * Relations, such as the files an asset depends on, are worked out when asked for, so these
 * questions have to wait until Construct is done.
 */
#include "assets/downloads/build_report.h"

#include <algorithm>
#include <array>

#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/json/json.h"
#include "engine/reflect/describe.h"
#include "engine/text/strings.h"

namespace tsr {

// The report itself is the asset.
TSR_TYPE(ParsedContentBuildReport) {
    type.Setter<&ParsedContentBuildReport::SetReferences>("references");
}

namespace {

using Report = ParsedContentBuildReport;

constexpr std::string_view kFileClass = "BuildLayout/File";
constexpr std::string_view kAssetClass = "BuildLayout/ExplicitAsset";
constexpr std::string_view kBundleClass = "BuildLayout/Bundle";
// SummariseReportContents throws on a class outside this list, while Construct passes over what it
// does not use.
constexpr std::array<std::string_view, 7> kRecordClasses = {"BuildLayout/Group",
                                                            kBundleClass,
                                                            kFileClass,
                                                            "BuildLayout/SchemaData",
                                                            "BuildLayout/SubFile",
                                                            kAssetClass,
                                                            "BuildLayout/DataFromOtherAsset"};

constexpr std::string_view kShippedContentFolder = "{ShippedContent}";
constexpr size_t kExtensionLength = 7;

std::string TextOf(const Json& value) {
    return value.IsText() ? value.Text() : std::string();
}

std::string ClassOf(const Json& record) {
    return TextOf(record["type"]["class"]);
}

// The pointer stays valid while more records are inserted, because a std::map does not move its
// entries.
template <class Value>
const Value* Lookup(const std::map<int64_t, Value>& table, int64_t id) {
    const auto found = table.find(id);
    return found == table.end() ? nullptr : &found->second;
}

std::vector<const Report::Asset*> AssetsOf(const Report& report, const std::vector<int64_t>& ids) {
    std::vector<const Report::Asset*> assets;
    for (const int64_t id : ids) {
        // An unknown id becomes null instead of being dropped, so the result matches the ids by
        // position.
        assets.push_back(Lookup(report.assets, id));
    }
    return assets;
}

int Lowest(const std::vector<const Report::Asset*>& assets, int (*measure)(const Report::Asset&)) {
    // A count is never negative, so -1 can stand for none yet: counts of 3, 1 and 2 give 1, and an
    // empty list keeps -1.
    int lowest = -1;
    for (const Report::Asset* asset : assets) {
        const int count = measure(Deref(asset));
        lowest = lowest < 0 ? count : std::min(lowest, count);
    }
    return lowest;
}

}  // namespace

Report::BundleFile::BundleFile(int64_t id, const Json& data, const Report& report)
    : id(id),
      numExternalReferences(data["ExternalReferences"].IsArray() ? Count(data["ExternalReferences"].Items()) : -1),
      report(&report),
      assetIDs(EnumerateIDList(data["Assets"])) {}

// A property of the wrong kind is passed over and the old value kept. If two bundles list the same
// file, the later one overwrites it, but isLocal stays true once set.
void Report::BundleFile::SetBundleObj(const Json& bundle) {
    if (const Json& size = bundle["FileSize"]; size.IsNumber() || size.IsText()) {
        fileSize = size.AsInt64();
    }
    if (const Json& loadPath = bundle["LoadPath"]; loadPath.IsText()) {
        isLocal |= loadPath.Text().starts_with(kShippedContentFolder);
        // "{ShippedContent}/a/pack.bundle" ends up as "pack". Without a slash rfind returns npos,
        // which wraps to 0 when 1 is added, so the whole path is taken.
        fileName = loadPath.Text().substr(loadPath.Text().rfind('/') + 1);
        // The minimum keeps the subtraction from underflowing for a name shorter than the
        // extension, which becomes empty.
        fileName.resize(fileName.size() - std::min(fileName.size(), kExtensionLength));
    }
    if (const Json* hash = bundle["Hash"].Find("Hash")) {
        bundleHash = TextOf(*hash);
    }
    if (const Json& name = bundle["InternalName"]; name.IsText()) {
        bundleInternalName = name.Text();
    }
}

std::vector<const Report::Asset*> Report::BundleFile::Assets() const {
    return AssetsOf(*report, assetIDs);
}

int Report::BundleFile::LowestExternalReferenceCountForAnyAsset() const {
    return Lowest(Assets(), [](const Asset& asset) { return Count(asset.externallyReferencedAssetIDs); });
}

int Report::BundleFile::LowestFileDependencyCountForAnyAsset() const {
    return Lowest(Assets(), [](const Asset& asset) { return Count(asset.ExternalDependencyFileIDs()); });
}

Report::Asset::Asset(int64_t id, const Json& data, const Report& report)
    : id(id),
      guid(TextOf(data["Guid"])),
      path(TextOf(data["AssetPath"])),
      mainAssetType(data.At("MainAssetType").AsInt64()),
      contentAddress(TextOf(data["ContentAddress"])),
      fileID(GetRefID(data["File"])),
      serializedSize(data.At("SerializedSize").AsInt64()),
      streamedSize(data.At("StreamedSize").AsInt64()),
      hash(TextOf(data["AssetHash"]["Hash"])),
      report(&report),
      externallyReferencedAssetIDs(EnumerateIDList(data["ExternallyReferencedAssets"])) {
    // Without a list of labels the optional stays absent, whereas an empty list makes it present
    // and empty.
    if (data["Labels"].IsArray()) {
        std::ranges::transform(data["Labels"].Items(), std::back_inserter(labels.emplace()), TextOf);
    }
}

const Report::BundleFile* Report::Asset::File() const {
    return Lookup(report->files, fileID);
}

std::vector<const Report::Asset*> Report::Asset::ExternalReferences() const {
    return AssetsOf(*report, externallyReferencedAssetIDs);
}

// The first call fixes the list for good. If A needs B and B needs C, A gets the files of B and C;
// if B needs A instead, A gets those of B, A and B.
const std::vector<int64_t>& Report::Asset::ExternalDependencyFileIDs() const {
    if (!externalDependencyFileIDs) {
        // Stored before it is filled, so that a circle of references ends.
        std::vector<int64_t>& ids = externalDependencyFileIDs.emplace();
        for (const Asset* reference : ExternalReferences()) {
            ids.push_back(Deref(reference).fileID);
            // This has to be a copy: for an asset that refers to itself, the vector would
            // otherwise be inserted into itself while it grows.
            const std::vector<int64_t> further = reference->ExternalDependencyFileIDs();
            ids.insert(ids.end(), further.begin(), further.end());
        }
    }
    return *externalDependencyFileIDs;
}

bool Report::Construct(const Json& root) {
    const Json& records = root["references"]["RefIds"];
    if (!records.IsArray()) {
        Log::Error("Invalid build report JSON object");
        return false;
    }
    for (const Json& record : records.Items()) {
        if (!record["rid"].IsInteger()) {
            continue;
        }
        const int64_t id = record["rid"].AsInt64();
        if (ClassOf(record) == kFileClass) {
            files.insert_or_assign(id, BundleFile(id, record["data"], *this));
        } else if (ClassOf(record) == kAssetClass) {
            assets.insert_or_assign(id, Asset(id, record["data"], *this));
        }
    }
    // A bundle may stand before its files in the report, so this needs a pass of its own.
    for (const Json& record : records.Items()) {
        if (record["rid"].IsInteger() && ClassOf(record) == kBundleClass) {
            for (const int64_t fileId : EnumerateIDList(record["data"]["Files"])) {
                if (!files.contains(fileId)) {
                    record.Fail(fmt::format("The bundle lists the unknown file {}.", fileId));
                }
                files.at(fileId).SetBundleObj(record["data"]);
            }
        }
    }
    return true;
}

// The value arrives without its name, so it is wrapped again into the root that Construct expects.
void Report::SetReferences(const Json& references) {
    Construct(Json::Object({{"references", references}}));
}

std::string Report::SummariseReportContents(const Json& root) {
    const Json& records = root["references"]["RefIds"];
    if (!records.IsArray()) {
        return {};
    }
    std::map<std::string, std::vector<const Json*>> dataByClass;
    for (const Json& record : records.Items()) {
        if (std::ranges::count(kRecordClasses, ClassOf(record)) == 0) {
            record.Fail(fmt::format("Unknown record class \"{}\".", ClassOf(record)));
        }
        dataByClass[ClassOf(record)].push_back(&record["data"]);
    }
    std::string summary;
    for (const auto& [recordClass, data] : dataByClass) {
        std::vector<std::string> names;
        // The names come from the first record of the class: two groups, of which the first holds
        // a and b, give "BuildLayout/Group (2): a, b".
        std::ranges::transform(data.front()->Members(), std::back_inserter(names), &JsonMember::key);
        summary += fmt::format("{} ({}): {}\n", recordClass, data.size(), Join(names, ", "));
    }
    return summary;
}

int64_t Report::GetRefID(const Json& token) {
    if (!token.IsObject()) {
        token.Fail("The token is not a JSON object.");
    }
    const Json& id = token["rid"];
    // {"rid": 7} gives 7 and {"rid": null} gives -1.
    return id.IsNull() || id.IsArray() || id.IsObject() ? -1 : id.AsInt64();
}

std::vector<int64_t> Report::EnumerateIDList(const Json& token) {
    if (!token.IsArray()) {
        token.Fail("The token is not a JSON array.");
    }
    std::vector<int64_t> ids;
    std::ranges::transform(token.Items(), std::back_inserter(ids), &GetRefID);
    return ids;
}

// Goes through the assets in order of id, so the lowest id wins if a guid occurs twice, and the
// time grows with the report.
const Report::Asset* Report::FindAssetByGuid(const std::string& guid) const {
    const auto found = std::ranges::find_if(assets, [&](const auto& entry) { return entry.second.guid == guid; });
    return found == assets.end() ? nullptr : &found->second;
}

}  // namespace tsr
