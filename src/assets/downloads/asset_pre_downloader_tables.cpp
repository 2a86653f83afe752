/*
 * Explains the download sizes to a developer. The two copy methods look up the asset and its
 * bundle file for a key in the build report and put one row per key on the clipboard;
 * OutputNonDownloadedFiles logs both size tables with addresses. The copy methods need a build
 * report that knows each guid they list.
 */
#include <algorithm>

#include "assets/downloads/asset_pre_downloader.h"
#include "assets/downloads/build_report.h"
#include "core/text/debug_table.h"

namespace tsr {
namespace {

std::string DescribeSizes(std::string_view name, const AssetPreDownloader::SizeTable& sizes) {
    std::string text = fmt::format("{} '{}':\n", name, sizes.size());
    for (const auto& [guid, size] : sizes) {
        text += fmt::format("{} ({}): {}\n", AssetPreDownloader::GetAddressFromGuid(guid), guid, size);
    }
    return text + std::string(30, '-') + "\n";
}

}  // namespace

void AssetPreDownloader::CopyNonZeroSizeKeysTable() const {
    DebugTable table("   ", -1, "Non-zero size keys after verification");
    for (const char* name : {"Asset path", "Filename", "File size", "Reported download size", "Size difference"}) {
        table.AddColumn(name);
    }
    table.AddIntColumn("File ext refs");
    table.AddIntColumn("Key asset\next dependencies");
    for (const auto& [guid, size] : verifySizesPerKey) {
        if (size != 0) {
            const auto& asset = Deref(Deref(parsedBuildReport).FindAssetByGuid(guid));
            const auto& file = Deref(asset.File());
            // A file of 1000 bytes with 400 reported shows 600 as the difference, and equal sizes
            // show "--". The difference is negative when more is reported than the file holds.
            table.AddRow({asset.path, file.fileName, SizeString(file.fileSize), SizeString(size),
                          file.fileSize == size ? "--" : SizeString(file.fileSize - size), file.numExternalReferences,
                          Count(asset.ExternalDependencyFileIDs())});
        }
    }
    table.OutputToClipboard();
}

void AssetPreDownloader::CopyZeroSizeKeysTable() const {
    DebugTable table("   ", -1, "Zero size keys");
    for (const char* name : {"Asset path", "Filename", "File size", "Excluded"}) {
        table.AddColumn(name);
    }
    for (const auto& [guid, size] : downloadSizesPerKey) {
        if (size == 0) {
            const auto& asset = Deref(Deref(parsedBuildReport).FindAssetByGuid(guid));
            const auto& file = Deref(asset.File());
            // Compares whole names, and fileName has lost its folder and its last seven
            // characters, so the list must hold names in that form.
            const bool isExcluded = std::ranges::count(filesToExcludeInKeyGeneration, file.fileName) > 0;
            table.AddRow({asset.path, file.fileName, SizeString(file.fileSize), isExcluded ? "Yes" : "No"});
        }
    }
    table.OutputToClipboard();
}

void AssetPreDownloader::OutputNonDownloadedFiles() const {
    Log::Info("{}{}", DescribeSizes("verifySizesPerKey", verifySizesPerKey),
              DescribeSizes("downloadSizesPerKey", downloadSizesPerKey));
}

std::string AssetPreDownloader::GetAddressFromGuid(const std::string& guid) {
    // A guid can have several keys, of which the first stands for it; one without keys still gets
    // its line in the log.
    const std::vector<std::string> keys = Content::Keys(guid);
    return keys.empty() ? "<N/A>" : keys.front();
}

}  // namespace tsr
