#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tsr::engine {

// One pixel, its colour already multiplied by its alpha.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Pixel&) const = default;
};

// A picture in main memory, top row first.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {})
        : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

    Pixel& At(int x, int y) { return pixels.at(static_cast<size_t>(y) * width + x); }
    const Pixel& At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * width + x); }

    // A smaller copy, each of whose pixels averages the area that it covers.
    Bitmap Shrunk(int newWidth, int newHeight) const;

    // False when the file cannot be written.
    [[nodiscard]] bool SavePng(const std::filesystem::path& file) const;
};

}  // namespace tsr::engine
