/*
 * Turns PNG and SVG contents into sprites and draws them at a given pixel width. Decode makes a
 * PNG into premultiplied pixels at once, while an SVG is parsed, adapted for the rasteriser,
 * measured and kept as text. Rasterize later takes an SVG's raster from RasterCache, or draws and
 * stores it, and shrinks a PNG from its pixels. Whether the kept text is empty is what tells the
 * two kinds apart by then.
 */
#include "engine/render/sprite.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <pugixml.hpp>
#include <sstream>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/render/raster_cache.h"

namespace tsr::engine {
namespace {

// The stream reads the bytes in place, so they must outlive it.
SDL_RWops* StreamOver(std::string_view bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// Frees the surface. No surface gives an empty bitmap.
Bitmap TakeSurface(SDL_Surface* loaded) {
    // This format puts the bytes in the order R, G, B, A on every platform, which the loop below
    // relies on.
    SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!surface) {
        return {};
    }
    Bitmap bitmap(surface->w, surface->h);
    Pixel* out = bitmap.pixels.data();
    for (int y = 0; y < surface->h; ++y) {
        // Rows are found by the pitch, since a surface may pad them beyond four bytes a pixel.
        const uint8_t* in = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x, in += 4) {
            // Colours are multiplied by alpha here, and 127 makes the division round to the
            // nearest: 201 at alpha 128 gives 25855 / 255 = 101, where plain division would give
            // 100.
            const int alpha = in[3];
            *out++ = {static_cast<uint8_t>((in[0] * alpha + 127) / 255),
                      static_cast<uint8_t>((in[1] * alpha + 127) / 255),
                      static_cast<uint8_t>((in[2] * alpha + 127) / 255), in[3]};
        }
    }
    SDL_FreeSurface(surface);
    return bitmap;
}

// Reads up to the first thing that is not a number: "1,2 x 3" gives 1 and 2. A missing attribute
// gives an empty list.
std::vector<float> NumbersOf(pugi::xml_attribute attribute) {
    std::string text = attribute.value();
    std::ranges::replace(text, ',', ' ');
    std::istringstream stream(text);
    std::vector<float> numbers;
    for (float number = 0; stream >> number;) {
        numbers.push_back(number);
    }
    return numbers;
}

// A percentage counts as no length, and both lengths must be positive to be used. So width="100%"
// height="50" with viewBox="0 0 24 16" gives 24 by 16. Without a usable viewBox the result may
// hold a zero, which Decode refuses.
Vec2 SizeOf(pugi::xml_node root) {
    const auto length = [&](const char* name) {
        const pugi::xml_attribute attribute = root.attribute(name);
        return std::string_view(attribute.value()).ends_with('%') ? 0 : attribute.as_float();
    };
    const Vec2 declared{length("width"), length("height")};
    const std::vector<float> viewBox = NumbersOf(root.attribute("viewBox"));
    return (declared.x > 0 && declared.y > 0) || viewBox.size() != 4 ? declared : Vec2{viewBox[2], viewBox[3]};
}

// The rasteriser reads a gradient's plain numbers as lengths even where they are shares of the shape's bounds.
void WriteSharesAsPercentages(pugi::xml_node gradient) {
    if (std::string_view(gradient.attribute("gradientUnits").value()) == "userSpaceOnUse") {
        return;
    }
    for (const char* name : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
        pugi::xml_attribute attribute = gradient.attribute(name);
        // An absent attribute stays absent, so its default still holds. A share of 0.5 becomes
        // 50.000000%, and one already in percent is left alone.
        if (attribute && !std::string_view(attribute.value()).ends_with('%')) {
            attribute.set_value(fmt::format("{:f}%", attribute.as_float() * 100).c_str());
        }
    }
}

// Readies the document for the rasteriser. Answers the name of an element that it would drop in silence, if any.
std::string_view Adapt(pugi::xml_node root) {
    constexpr std::string_view kUnsupported[] = {"text", "clipPath", "mask",    "filter",
                                                 "use",  "image",    "pattern", "style"};
    // The search stops at the first unsupported element, so gradients after it stay unconverted;
    // Decode refuses such a picture anyway. When nothing matches, the null node's name is empty.
    return root
        .find_node([&](pugi::xml_node node) {
            const std::string_view name = node.name();
            if (name.ends_with("Gradient")) {
                WriteSharesAsPercentages(node);
            }
            return std::ranges::count(kUnsupported, name) > 0;
        })
        .name();
}

}  // namespace

Sprite::Sprite(std::string name) : name(std::move(name)) {
    // Atomic because sprites may be made on several threads at once. The first id is 1.
    static std::atomic<uint32_t> lastId = 0;
    id = ++lastId;
}

Result<SpritePtr> Sprite::Load(const std::filesystem::path& file) {
    const Result<std::string> contents = Files::ReadText(file);
    if (!contents) {
        return Failure{contents.Error()};
    }
    return Decode(file.stem().string(), *contents);
}

Result<SpritePtr> Sprite::Decode(std::string name, std::string_view contents) {
    if (contents.starts_with("\x89PNG")) {
        Bitmap bitmap = TakeSurface(IMG_LoadTyped_RW(StreamOver(contents), 1, "PNG"));
        if (bitmap.pixels.empty()) {
            return Failure{fmt::format("The picture {} is a damaged PNG: {}", name, IMG_GetError())};
        }
        return FromBitmap(std::move(name), std::move(bitmap));
    }

    pugi::xml_document document;
    const bool parsed = document.load_buffer(contents.data(), contents.size());
    const pugi::xml_node root = document.child("svg");
    if (!parsed || !root) {
        return Failure{fmt::format("The picture {} is neither a PNG nor a well-formed SVG.", name)};
    }
    // Must run before the document is printed below, since the printed text has to contain the
    // converted gradients. That text is also what the raster cache is keyed by.
    if (const std::string_view element = Adapt(root); !element.empty()) {
        return Failure{fmt::format("The picture {} uses <{}>, which cannot be drawn.", name, element)};
    }
    std::ostringstream adapted;
    root.print(adapted, "", pugi::format_raw);

    SpritePtr sprite(new Sprite(std::move(name)));
    sprite->svg = std::move(adapted).str();
    sprite->size = SizeOf(root);
    if (!(sprite->size.x > 0 && sprite->size.y > 0)) {
        return Failure{fmt::format("The picture {} has neither a size nor a viewBox.", sprite->name)};
    }
    if (const pugi::xml_attribute attribute = root.attribute("data-border")) {
        std::vector<float> sides = NumbersOf(attribute);
        if (sides.size() != 1 && sides.size() != 4) {
            return Failure{fmt::format("The data-border of the picture {} needs one number or four.", sprite->name)};
        }
        // One number serves all four sides: "12" becomes 12, 12, 12, 12. It is copied first, so
        // the fill value does not refer into the vector being resized.
        sides.resize(4, float{sides[0]});
        sprite->border = {sides[0], sides[1], sides[2], sides[3]};
    }
    return sprite;
}

SpritePtr Sprite::FromBitmap(std::string name, Bitmap bitmap) {
    SpritePtr sprite(new Sprite(std::move(name)));
    sprite->size = Vec2(bitmap.width, bitmap.height);
    sprite->bitmap = std::move(bitmap);
    return sprite;
}

Bitmap Sprite::Rasterize(int width) const {
    if (IsVector()) {
        if (std::optional<Bitmap> kept = RasterCache::Find(svg, width)) {
            return std::move(*kept);
        }
        SDL_RWops* stream = StreamOver(svg);
        // A height of 0 lets the library derive it from the picture's proportions. This call
        // leaves the stream open, unlike the PNG loader above, which is told to close its own.
        Bitmap raster = TakeSurface(IMG_LoadSizedSVG_RW(stream, width, 0));
        SDL_RWclose(stream);
        if (raster.pixels.empty()) {
            // The empty bitmap is still returned, and it is not kept, so a later call tries again.
            Log::Error("The picture {} cannot be drawn: {}", name, IMG_GetError());
        } else {
            RasterCache::Keep(svg, width, raster);
        }
        return raster;
    }
    // The result may therefore be narrower than asked: a PNG 64 wide stays 64 when 100 is wanted.
    if (width >= bitmap.width) {
        return bitmap;
    }
    // A flat picture keeps at least one row: 200 by 3 at width 20 would be 0.3 high, which rounds
    // to 0.
    return bitmap.Shrunk(width, std::max<int>(1, std::lround(size.y * width / size.x)));
}

}  // namespace tsr::engine
