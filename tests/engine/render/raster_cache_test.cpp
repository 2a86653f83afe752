/*
 * Checks that rasters kept on disk come back unchanged, are told apart by picture text and width,
 * and are drawn again when their file is wrong. Each test gets its own temporary folder through
 * the fixture. Writes may end after the call that asked for them, so a test flushes before it
 * looks at the disk, which KeptFiles does itself.
 */
#include "engine/render/raster_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/files/files.h"
#include "engine/render/sprite.h"
#include "support/engine/temp_folder.h"

namespace tsr {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDisc = R"(<svg viewBox="0 0 10 6"><ellipse cx="5" cy="3" rx="4" ry="2.5" fill="#3a8"/></svg>)";
constexpr const char* kSquare = R"(<svg viewBox="0 0 10 6"><path d="M2 1h6v4H2z" fill="#c42"/></svg>)";

Bitmap DrawnPicture(const char* svg, int width) {
    return (*Sprite::Decode("picture", svg))->Rasterize(width);
}

class KeptRasters : public testing::Test {
protected:
    KeptRasters() { RasterCache::Use(folder.Path() / "pictures"); }
    ~KeptRasters() override {
        // Runs before the folder member is deleted, so no pending write lands in a folder that is
        // gone; the cache then lets go of the path.
        Files::Flush();
        RasterCache::Use({});
    }

    // The rasters on disk, after every write has ended.
    std::vector<fs::path> KeptFiles() const {
        Files::Flush();
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(RasterCache::Folder())) {
            if (!Files::IsDraft(entry.path())) {
                files.push_back(entry.path());
            }
        }
        return files;
    }

    TempFolder folder;
};

TEST_F(KeptRasters, ARasterIsReadBackFromItsFileAsItWasKept) {
    const SpritePtr sprite = *Sprite::Decode("disc", kDisc);
    const Bitmap fresh = sprite->Rasterize(40);
    ASSERT_EQ(KeptFiles().size(), 1u);

    // What is kept is what is drawn, whatever pixels it holds.
    Bitmap marked = fresh;
    marked.At(3, 2) = {9, 8, 7, 255};
    // With the disc's file gone, a count of one shows that Keep wrote a file of its own.
    fs::remove(KeptFiles()[0]);
    RasterCache::Keep("<svg>mark</svg>", 40, marked);
    ASSERT_EQ(KeptFiles().size(), 1u);
    EXPECT_EQ(RasterCache::Find("<svg>mark</svg>", 40)->pixels, marked.pixels);
    EXPECT_FALSE(RasterCache::Find("<svg>mark</svg>", 41));
    EXPECT_FALSE(RasterCache::Find("<svg>Mark</svg>", 40));

    // A second drawing of the sprite reads the raster kept by the first, with the same pixels.
    fs::remove(KeptFiles()[0]);
    EXPECT_EQ(sprite->Rasterize(40).pixels, fresh.pixels);
    // KeptFiles waits for the write, so the time read next is final. If the drawing after it wrote
    // again, the time would differ.
    const fs::path kept = KeptFiles().at(0);
    const auto written = fs::last_write_time(kept);
    EXPECT_EQ(sprite->Rasterize(40).pixels, fresh.pixels);
    EXPECT_EQ(KeptFiles().size(), 1u);
    EXPECT_EQ(fs::last_write_time(kept), written);
}

TEST_F(KeptRasters, TwoSizesOfOnePictureAreKeptApart) {
    const SpritePtr sprite = *Sprite::Decode("disc", kDisc);
    const Bitmap small = sprite->Rasterize(20);
    const Bitmap large = sprite->Rasterize(60);
    EXPECT_EQ(KeptFiles().size(), 2u);
    EXPECT_EQ(sprite->Rasterize(20).pixels, small.pixels);
    EXPECT_EQ(sprite->Rasterize(60).pixels, large.pixels);
    EXPECT_EQ(sprite->Rasterize(60).width, 60);
    EXPECT_EQ(KeptFiles().size(), 2u);
}

TEST_F(KeptRasters, AChangedPictureIsDrawnAnewEvenUnderTheFileNameOfTheOld) {
    const Bitmap disc = DrawnPicture(kDisc, 40);
    const fs::path discFile = KeptFiles().at(0);
    const Bitmap square = DrawnPicture(kSquare, 40);
    ASSERT_NE(disc.pixels, square.pixels);
    ASSERT_EQ(KeptFiles().size(), 2u);

    // The square's raster put where the disc's belongs is foreign to the disc.
    const fs::path squareFile = KeptFiles()[0] == discFile ? KeptFiles()[1] : KeptFiles()[0];
    fs::copy_file(squareFile, discFile, fs::copy_options::overwrite_existing);
    EXPECT_EQ(DrawnPicture(kDisc, 40).pixels, disc.pixels);
    EXPECT_EQ(DrawnPicture(kSquare, 40).pixels, square.pixels);
    EXPECT_EQ(DrawnPicture(kDisc, 40).pixels, disc.pixels);
}

TEST_F(KeptRasters, ADamagedFileIsNeverTrustedAndIsReplaced) {
    // The last of these shows that the file holds the picture's own text, which ties a raster to
    // its source beyond the file name.
    const std::function<void(std::string&)> damages[] = {
        [](std::string& bytes) { bytes[bytes.size() - 5] ^= 0x40; },  // a pixel
        [](std::string& bytes) { bytes[0] = 'X'; },                   // the mark
        [](std::string& bytes) { bytes[12] ^= 1; },                   // the width
        [](std::string& bytes) { bytes.resize(bytes.size() - 4); },   // cut short
        [](std::string& bytes) { bytes += "more"; },                  // too long
        [](std::string& bytes) { bytes.resize(10); },                 // shorter than its header
        [](std::string& bytes) { bytes.clear(); },
        [](std::string& bytes) { bytes[bytes.find("ellipse")] = 'E'; },  // the picture it claims to be
    };
    const Bitmap fresh = DrawnPicture(kDisc, 40);
    const fs::path file = KeptFiles().at(0);
    for (size_t i = 0; i < std::size(damages); ++i) {
        // Later rounds start from the file the last redraw wrote, so the damages do not add up.
        std::string bytes = *Files::ReadText(file);
        damages[i](bytes);
        // The temporary stream closes at the end of the statement, before the file is read.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        const Bitmap drawn = DrawnPicture(kDisc, 40);
        EXPECT_EQ(drawn.width, fresh.width) << i;
        EXPECT_EQ(drawn.pixels, fresh.pixels) << i;
        // The count also flushes, so the comparison below reads the new file and not the damaged
        // one.
        ASSERT_EQ(KeptFiles().size(), 1u) << i;
        EXPECT_NE(*Files::ReadText(file), bytes) << i << ": the damaged file is written anew";
    }
}

TEST_F(KeptRasters, TheFolderStaysWithinItsBudgetByDroppingTheOldest) {
    const Bitmap big(1024, 1024, {1, 2, 3, 255});
    // Three more rasters than the budget has room for, by pixels alone, so the earliest must go.
    const int count = static_cast<int>(RasterCache::kBudget / (big.pixels.size() * sizeof(Pixel))) + 3;
    for (int i = 0; i < count; ++i) {
        RasterCache::Keep(std::to_string(i), big.width, big);
        // Writing one file at a time keeps their ages in the order of their numbers.
        Files::Flush();
    }
    uintmax_t total = 0;
    for (const fs::path& file : KeptFiles()) {
        total += fs::file_size(file);
    }
    EXPECT_LE(total, RasterCache::kBudget);
    EXPECT_TRUE(RasterCache::Find(std::to_string(count - 1), big.width));
    EXPECT_FALSE(RasterCache::Find("0", big.width));
}

}  // namespace
}  // namespace tsr
