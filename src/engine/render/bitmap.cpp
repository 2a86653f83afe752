/*
 * Scales pictures down by averaging, one direction at a time, and writes them as PNG files. Both
 * work on premultiplied pixels, which can be averaged channel by channel without transparent
 * pixels tinting the result.
 */
#include "engine/render/bitmap.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace tsr::engine {
namespace {

// Shrinks the rows and turns them into columns, so that two calls shrink both ways.
Bitmap ShrinkRowsAndTranspose(const Bitmap& source, int newWidth) {
    Bitmap result(source.height, newWidth);
    const float step = static_cast<float>(source.width) / newWidth;
    for (int y = 0; y < source.height; ++y) {
        const Pixel* row = &source.At(0, y);
        for (int x = 0; x < newWidth; ++x) {
            const float from = x * step;
            const float to = from + step;
            float r = 0, g = 0, b = 0, a = 0;
            // Each source pixel weighs as much as its overlap with the span. From 3 pixels to 2
            // the step is 1.5, so the first result takes 2/3 of pixel 0 and 1/3 of pixel 1. The
            // second bound guards against `to` being rounded past the row's end.
            for (int i = static_cast<int>(from); i < to && i < source.width; ++i) {
                const float weight = (std::min<float>(i + 1, to) - std::max<float>(i, from)) / step;
                r += row[i].r * weight;
                g += row[i].g * weight;
                b += row[i].b * weight;
                a += row[i].a * weight;
            }
            const auto byte = [](float sum) { return static_cast<uint8_t>(std::min(sum + 0.5f, 255.0f)); };
            result.At(y, x) = {byte(r), byte(g), byte(b), byte(a)};
        }
    }
    return result;
}

}  // namespace

Bitmap Bitmap::Shrunk(int newWidth, int newHeight) const {
    return ShrinkRowsAndTranspose(ShrinkRowsAndTranspose(*this, newWidth), newHeight);
}

bool Bitmap::SavePng(const std::filesystem::path& file) const {
    std::vector<Pixel> straight = pixels;
    for (Pixel& pixel : straight) {
        // PNG stores straight colour, so alpha is divided out: 64 at alpha 128 becomes 127. Alpha
        // 0 cannot be divided by, and 255 would change nothing.
        if (pixel.a != 0 && pixel.a != 255) {
            const auto divide = [&](int value) { return static_cast<uint8_t>(std::min(value * 255 / pixel.a, 255)); };
            pixel = {divide(pixel.r), divide(pixel.g), divide(pixel.b), pixel.a};
        }
    }
    // The surface borrows the pixels of `straight`, which must outlive it; freeing the surface
    // leaves them alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace tsr::engine
