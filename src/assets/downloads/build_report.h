#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/fwd.h"

namespace tsr::engine {
class Json;
}

namespace tsr {

// The layout report of a content build: its bundle files and its addressed assets, by reference id.
class ParsedContentBuildReport {
public:
    struct Asset;

    // One file of a bundle.
    struct BundleFile {
        BundleFile(int64_t id, const Json& data, const ParsedContentBuildReport& report);
        void SetBundleObj(const Json& bundle);

        // Null for an id that the report lacks.
        std::vector<const Asset*> Assets() const;
        // These are -1 for a file without assets.
        int LowestExternalReferenceCountForAnyAsset() const;
        int LowestFileDependencyCountForAnyAsset() const;

        int64_t id;
        int numExternalReferences;  // -1 when the report does not say.
        bool isLocal = false;       // Shipped with the application.
        std::string fileName, bundleInternalName, bundleHash;
        int64_t fileSize = 0;
        const ParsedContentBuildReport* report;
        std::vector<int64_t> assetIDs;
    };

    // An asset that the build addresses explicitly.
    struct Asset {
        Asset(int64_t id, const Json& data, const ParsedContentBuildReport& report);

        const BundleFile* File() const;
        int64_t TotalSize() const { return serializedSize + streamedSize; }
        std::vector<const Asset*> ExternalReferences() const;
        // The files of all that it needs, depth first and with duplicates.
        const std::vector<int64_t>& ExternalDependencyFileIDs() const;

        int64_t id;
        std::string guid, path;
        int64_t mainAssetType;
        std::string contentAddress;
        std::optional<std::vector<std::string>> labels;
        int64_t fileID, serializedSize, streamedSize;
        std::string hash;
        const ParsedContentBuildReport* report;
        std::vector<int64_t> externallyReferencedAssetIDs;

    private:
        mutable std::optional<std::vector<int64_t>> externalDependencyFileIDs;
    };

    ParsedContentBuildReport() = default;
    // Its files and assets point back at it.
    ParsedContentBuildReport(const ParsedContentBuildReport&) = delete;
    ParsedContentBuildReport& operator=(const ParsedContentBuildReport&) = delete;

    // False when the root is no report. A malformed record throws, and what came before it stays.
    bool Construct(const Json& root);
    // For each class of record: how many there are, and what they hold.
    static std::string SummariseReportContents(const Json& root);

    // -1 for a reference to nothing. These two throw on anything that is not a reference, or a list of them.
    static int64_t GetRefID(const Json& token);
    static std::vector<int64_t> EnumerateIDList(const Json& token);

    const Asset* FindAssetByGuid(const std::string& guid) const;

    std::map<int64_t, BundleFile> files;
    std::map<int64_t, Asset> assets;

private:
    TSR_REFLECTED(ParsedContentBuildReport);

    void SetReferences(const Json& references);
};

}  // namespace tsr
