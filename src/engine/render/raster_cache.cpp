/*
 * Stores each raster as one file: a header, the whole picture text, then the raw pixels. Keep and
 * Find derive the same file name from the text and the width, and must agree on the layout. Find
 * treats an entry that fails a check as absent, so its caller rasterises anew. Keep trims the
 * folder before it queues its own write.
 */
#include "engine/render/raster_cache.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/files/files.h"

namespace tsr::engine {
namespace {

// There is no terminating zero, so this is copied and compared by size. A change to the file
// layout needs another value, or old files would be read by the new layout.
constexpr char kRasterMagic[8] = {'T', 'S', 'R', 'R', 'A', 'S', 'T', '1'};

// Copied to and from the file as raw bytes, so the order and widths of the fields are part of the
// format.
struct RasterHeader {
    char magic[8];
    uint32_t rasteriser;  // The image library's version: another one may draw other pixels.
    int32_t width;
    int32_t height;
    uint32_t svgSize;
    uint64_t pixelSum;
};

// Asks for the library linked at run time, not the one whose headers were compiled in.
uint32_t RasteriserVersion() {
    const SDL_version* version = IMG_Linked_Version();
    return uint32_t{version->major} << 16 | uint32_t{version->minor} << 8 | version->patch;
}

// Takes eight bytes at a time and the rest singly: 20 bytes are two words and four bytes. The
// result also names the files, so a change here makes existing entries unreachable.
uint64_t SumOfBytes(const uint8_t* data, size_t size) {
    uint64_t sum = 0x9E3779B97F4A7C15ull ^ size;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        // The pixels in a file follow a text of any length, so they may not be aligned for a
        // 64-bit read.
        std::memcpy(&word, data + i, 8);
        sum = (sum ^ word) * 0x100000001B3ull;
        sum ^= sum >> 29;
    }
    for (; i < size; ++i) {
        sum = (sum ^ data[i]) * 0x100000001B3ull;
    }
    return sum;
}

// Two texts with equal sums would share a name; Find compares the text itself, so that gives a
// miss and not a wrong picture.
Path RasterFile(std::string_view svg, int width) {
    const uint64_t key = SumOfBytes(reinterpret_cast<const uint8_t*>(svg.data()), svg.size());
    return RasterCache::Folder() / fmt::format("{:016x}-{}.raster", key, width);
}

// Removes the entries written longest ago until the folder fits within the budget with `incoming` more bytes.
void TrimRasterFolder(uintmax_t incoming) {
    struct Entry {
        Path path;
        std::filesystem::file_time_type written;
        uintmax_t size;
    };
    std::vector<Entry> entries;
    uintmax_t total = incoming;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(RasterCache::Folder(), error)) {
        if (item.is_regular_file(error) && !Files::IsDraft(item.path())) {
            entries.push_back({item.path(), item.last_write_time(error), item.file_size(error)});
            total += entries.back().size;
        }
    }
    if (total <= RasterCache::kBudget) {
        return;
    }
    std::ranges::sort(entries, {}, &Entry::written);
    for (const Entry& entry : entries) {
        // With 47 MiB in the folder and 2 MiB coming, removing an oldest entry of 1.5 MiB leaves
        // 47.5 and ends the loop.
        if (total <= RasterCache::kBudget) {
            break;
        }
        Files::RemoveAsync(entry.path);
        total -= entry.size;
    }
}

Path& ChosenRasterFolder() {
    static Path folder;
    return folder;
}

}  // namespace

void RasterCache::Use(const Path& folder) {
    ChosenRasterFolder() = folder;
}

const Path& RasterCache::Folder() {
    return ChosenRasterFolder();
}

std::optional<Bitmap> RasterCache::Find(std::string_view svg, int width) {
    if (Folder().empty()) {
        return std::nullopt;
    }
    const Path file = RasterFile(svg, width);
    if (!Files::Exists(file)) {
        return std::nullopt;
    }
    const Result<Bytes> bytes = Files::Read(file);
    if (!bytes || bytes->size() < sizeof(RasterHeader)) {
        return std::nullopt;
    }
    RasterHeader header;
    std::memcpy(&header, bytes->data(), sizeof header);
    if (std::memcmp(header.magic, kRasterMagic, sizeof kRasterMagic) != 0 || header.rasteriser != RasteriserVersion() ||
        header.width != width || header.height <= 0 || header.height > (1 << 14) || header.svgSize != svg.size()) {
        return std::nullopt;
    }
    // The height was bounded above, before it enters this product.
    const size_t pixelBytes = size_t{4} * static_cast<size_t>(header.width) * static_cast<size_t>(header.height);
    // This exact size keeps the text comparison and the pixel reads below inside the buffer.
    if (bytes->size() != sizeof header + svg.size() + pixelBytes ||
        std::memcmp(bytes->data() + sizeof header, svg.data(), svg.size()) != 0) {
        return std::nullopt;
    }
    const uint8_t* pixels = bytes->data() + sizeof header + svg.size();
    if (SumOfBytes(pixels, pixelBytes) != header.pixelSum) {
        return std::nullopt;
    }
    Bitmap raster(header.width, header.height);
    std::memcpy(raster.pixels.data(), pixels, pixelBytes);
    return raster;
}

void RasterCache::Keep(std::string_view svg, int width, const Bitmap& raster) {
    if (Folder().empty() || raster.pixels.empty() || raster.width != width) {
        return;
    }
    // Find counts four bytes to a pixel, so Pixel must stay that size.
    const size_t pixelBytes = raster.pixels.size() * sizeof(Pixel);
    RasterHeader header{};
    std::memcpy(header.magic, kRasterMagic, sizeof kRasterMagic);
    header.rasteriser = RasteriserVersion();
    header.width = raster.width;
    header.height = raster.height;
    header.svgSize = static_cast<uint32_t>(svg.size());
    header.pixelSum = SumOfBytes(reinterpret_cast<const uint8_t*>(raster.pixels.data()), pixelBytes);

    Bytes contents(sizeof header + svg.size() + pixelBytes);
    std::memcpy(contents.data(), &header, sizeof header);
    std::memcpy(contents.data() + sizeof header, svg.data(), svg.size());
    std::memcpy(contents.data() + sizeof header + svg.size(), raster.pixels.data(), pixelBytes);
    TrimRasterFolder(contents.size());
    Files::WriteAsync(RasterFile(svg, width), std::move(contents));
}

}  // namespace tsr::engine
