#pragma once

#include <optional>
#include <string_view>

#include "engine/files/folders.h"
#include "engine/render/bitmap.h"

namespace tsr::engine {

// Rasters of vector pictures kept between runs, in a folder of their own. An entry is found by
// the picture's text and the raster's width, and holds that text whole: a file that is damaged, cut short, written
// by another version of the rasteriser or made for another picture is never used. The folder is kept under
// kBudget bytes by removing the entries least recently written.
class RasterCache {
public:
    static constexpr uintmax_t kBudget = 48u << 20;

    // Nothing is kept or read until a folder is chosen; an empty one stops it again. The host chooses one in the
    // player's folder when it opens a window.
    static void Use(const Path& folder);
    static const Path& Folder();

    // The raster kept for `svg` at `width`, if a sound one is there.
    static std::optional<Bitmap> Find(std::string_view svg, int width);
    // Written in the background; the oldest entries go when the folder outgrows its budget.
    static void Keep(std::string_view svg, int width, const Bitmap& raster);
};

}  // namespace tsr::engine
