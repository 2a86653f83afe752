/*
 * Plans where pictures and glyphs go in one texture and queues their pixels for upload. Both Find
 * methods look in a cache first; on a miss they rasterise, and Store gets a place from Allocate
 * and adds the margin. What finds no room is cached as an empty region, so it is not tried again
 * until Reset. The references that Find returns point into the caches and end with Reset too.
 */
#include "engine/render/batching/atlas.h"

#include <algorithm>
#include <bit>

#include "engine/render/sprite.h"

namespace tsr::engine {
namespace {

// A margin of one texel keeps filtering from reading the neighbours.
Bitmap WithMargin(const Bitmap& bitmap, bool repeatEdges) {
    Bitmap padded(bitmap.width + 2, bitmap.height + 2);
    for (int y = 0; y < bitmap.height; ++y) {
        std::copy_n(&bitmap.At(0, y), bitmap.width, &padded.At(1, y + 1));
        if (repeatEdges) {
            padded.At(0, y + 1) = bitmap.At(0, y);
            padded.At(bitmap.width + 1, y + 1) = bitmap.At(bitmap.width - 1, y);
        }
    }
    // Copying full rows of `padded`, after the sides are set, fills the corners as well.
    if (repeatEdges) {
        std::copy_n(&padded.At(0, 1), padded.width, &padded.At(0, 0));
        std::copy_n(&padded.At(0, bitmap.height), padded.width, &padded.At(0, bitmap.height + 1));
    }
    return padded;
}

}  // namespace

size_t Atlas::GlyphHash::operator()(const GlyphKey& key) const noexcept {
    // The weights fold four floats into one, so different looks may collide; comparing whole keys
    // still tells them apart.
    const uint64_t look = std::bit_cast<uint32_t>(key.size + key.shift * 0.03f + key.grow * 101 + key.blur * 1009);
    return reinterpret_cast<uintptr_t>(key.face) + (look << 20) + key.index;
}

void Atlas::Reset(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    overflowed = false;
    ledges = {{0, 0, width}};
    sprites.clear();
    glyphs.clear();
    uploads.clear();
    // Coming first after the clearing, this texel lands at (1, 1) inside its margin, which puts
    // its middle at kWhite.
    Store(Bitmap(1, 1, {255, 255, 255, 255}), true);
}

const Atlas::Region& Atlas::Find(const Sprite& sprite, int shown) {
    const Vec2 natural = sprite.Size();
    // `shown` is a width, so a tall picture is limited through its height: 100 by 400 gives 2040 *
    // 0.25 = 510 across and 2,040 down.
    float widest = kLargestPicture * std::min(1.0f, natural.x / natural.y);
    if (!sprite.IsVector()) {
        widest = std::min(widest, natural.x);
    }
    shown = std::max(1, std::min(shown, static_cast<int>(widest)));

    // The key holds the clamped width, so requests beyond the limit share one raster.
    const auto [entry, isNew] = sprites.try_emplace(uint64_t{sprite.Id()} << 32 | shown);
    Region& region = entry->second;
    if (isNew) {
        region = Store(sprite.Rasterize(shown), true);
        if (sprite.IsVector()) {
            // The raster is rounded up to whole pixels, which the picture need not fill.
            region.width = std::min<float>(region.width, shown);
            // A 3 by 2 picture shown 100 wide covers 66.67 rows. After a failed Store the minimum
            // stays 0.
            region.height = std::min(region.height, natural.y * shown / natural.x);
        }
    }
    return region;
}

const Atlas::Region& Atlas::Find(const GlyphSource& face, const GlyphRequest& request) {
    const auto [entry, isNew] =
        glyphs.try_emplace({&face, request.index, request.size, request.shift, request.grow, request.blur});
    Region& region = entry->second;
    if (isNew) {
        const GlyphImage image = face.Rasterize(request);
        region = Store(image.bitmap, false);
        region.left = image.left;
        region.top = image.top;
    }
    return region;
}

Atlas::Region Atlas::Store(const Bitmap& bitmap, bool repeatEdges) {
    // An empty bitmap takes no room and does not count as an overflow.
    if (bitmap.pixels.empty()) {
        return {};
    }
    const std::optional<Ledge> place = Allocate(bitmap.width + 2, bitmap.height + 2);
    if (!place) {
        overflowed = true;
        return {};
    }
    uploads.push_back({place->x, place->y, WithMargin(bitmap, repeatEdges)});
    return {place->x + 1.0f, place->y + 1.0f, static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
}

std::optional<Atlas::Ledge> Atlas::Allocate(int wide, int high) {
    size_t best = ledges.size();
    // One more than the greatest y that fits: for 20 rows in a height of 256 it is 237, so y may
    // reach 236. Since only a smaller y replaces it, the leftmost of equal places wins.
    int bestY = height - high + 1;
    for (size_t i = 0; i < ledges.size() && ledges[i].x + wide <= width; ++i) {
        int y = 0;
        for (size_t j = i; j < ledges.size() && ledges[j].x < ledges[i].x + wide && y < bestY; ++j) {
            y = std::max(y, ledges[j].y);
        }
        if (y < bestY) {
            best = i;
            bestY = y;
        }
    }
    if (best == ledges.size()) {
        return std::nullopt;
    }

    const Ledge place{ledges[best].x, bestY, wide};
    const int right = place.x + wide;
    auto next = ledges.begin() + best;
    // Ledges run from left to right without gaps, so covered ones go and a partly covered one is
    // cut. At a width of 64, the first 3 by 3 square turns {0, 0, 64} into {0, 3, 3} and {3, 0,
    // 61}.
    while (next != ledges.end() && next->x + next->width <= right) {
        next = ledges.erase(next);
    }
    if (next != ledges.end()) {
        next->width -= right - next->x;
        next->x = right;
    }
    ledges.insert(next, {place.x, bestY + high, wide});
    return place;
}

}  // namespace tsr::engine
