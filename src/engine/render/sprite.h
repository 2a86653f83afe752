#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/base/result.h"
#include "engine/render/bitmap.h"

namespace tsr::engine {

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

// The margins of a sprite that keep their size when it is drawn sliced, in the sprite's own units.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;

    bool operator==(const SpriteBorder&) const = default;
};

// A picture, from PNG or SVG. An SVG stays text until it is drawn, and is then rasterised at the size shown, or its
// raster kept from an earlier run read back; docs/drawing.md lists the subset that can be used. Loading needs no
// display and is safe on a worker.
class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    // The sprite is named after the file, without folder or extension.
    static Result<SpritePtr> Load(const std::filesystem::path& file);
    // `contents` is a whole PNG or SVG file.
    static Result<SpritePtr> Decode(std::string name, std::string_view contents);
    static SpritePtr FromBitmap(std::string name, Bitmap bitmap);

    const std::string& Name() const { return name; }
    // A PNG's pixels; an SVG's width and height, or else those of its viewBox.
    Vec2 Size() const { return size; }
    bool IsVector() const { return !svg.empty(); }
    // Never shared with another sprite, not even with a destroyed one.
    uint32_t Id() const { return id; }

    // The picture, `width` pixels wide and in its own proportions. A PNG is never enlarged.
    Bitmap Rasterize(int width) const;

    // An SVG sets it on its root: data-border="12", or data-border="left bottom right top".
    SpriteBorder border;
    float pixelsPerUnit = 100;

private:
    explicit Sprite(std::string name);

    std::string name;
    uint32_t id;
    Vec2 size{0, 0};
    std::string svg;
    Bitmap bitmap;
};

}  // namespace tsr::engine
