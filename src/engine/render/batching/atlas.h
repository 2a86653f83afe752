#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/glyph_source.h"

namespace tsr::engine {

class Sprite;

// The plan of the one texture that holds every sprite and glyph at the sizes in use. It rasterises on first request
// and leaves the pixels for the renderer to upload. Nothing is freed singly: when it is full, it is cleared.
class Atlas {
public:
    // In texels, from the top left. A region with no width has nothing to show.
    struct Region {
        float x = 0, y = 0, width = 0, height = 0;
        // A glyph's top left corner, from the pen.
        float left = 0, top = 0;
    };
    struct Upload {
        int x = 0, y = 0;
        Bitmap bitmap;
    };

    // No picture is rasterised larger than this.
    static constexpr int kLargestPicture = 2040;
    // The middle of a white texel, which plain shapes sample.
    static constexpr float kWhite = 1.5f;

    Atlas(int width, int height) { Reset(width, height); }
    void Reset(int newWidth, int newHeight);

    const Region& Find(const Sprite& sprite, int shown);
    const Region& Find(const GlyphSource& face, const GlyphRequest& request);

    int Width() const { return width; }
    int Height() const { return height; }
    // Something has found no room since the last Reset.
    bool Overflowed() const { return overflowed; }
    std::vector<Upload> TakeUploads() { return std::exchange(uploads, {}); }

private:
    struct GlyphKey {
        const GlyphSource* face;
        uint32_t index;
        float size, shift, grow, blur;

        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphHash {
        size_t operator()(const GlyphKey& key) const noexcept;
    };
    // A stretch of the packed area's lower outline.
    struct Ledge {
        int x, y, width;
    };

    Region Store(const Bitmap& bitmap, bool repeatEdges);
    std::optional<Ledge> Allocate(int width, int height);

    int width = 0, height = 0;
    bool overflowed = false;
    std::vector<Ledge> ledges;
    std::unordered_map<uint64_t, Region> sprites;
    std::unordered_map<GlyphKey, Region, GlyphHash> glyphs;
    std::vector<Upload> uploads;
};

}  // namespace tsr::engine
