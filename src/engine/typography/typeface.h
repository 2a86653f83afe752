#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/glyph_source.h"

struct FT_FaceRec_;
struct hb_font_t;

namespace tsr::engine {

// One font file, which shapes text and rasterises glyphs. Its measures are in ems.
class Typeface final : public GlyphSource {
public:
    struct ShapedGlyph {
        uint32_t index = 0;
        // The first of the characters that it shows.
        int character = 0;
        float advance = 0;
        Vec2 offset{};
    };

    // Opens each file and style once, for the life of the process. Null when the file is neither a scalable font nor
    // one of colour pictures.
    static const Typeface* Open(const std::filesystem::path& file, bool thicken, bool slant);
    ~Typeface() override;

    float CapitalHeight() const { return capitalHeight; }
    bool Has(char32_t code) const;
    // Its glyphs are pictures in their own colours, which take no tint, outline or shadow.
    bool IsColored() const { return colored; }
    // In the given direction, in the script of its letters and without ligatures; the glyphs come in the order in
    // which they are drawn from left to right. The answer is good until the next call on any typeface.
    std::span<const ShapedGlyph> Shape(std::span<const char32_t> text, bool rightToLeft = false) const;

    GlyphImage Rasterize(const GlyphRequest& request) const override;

private:
    Typeface(FT_FaceRec_* face, const std::filesystem::path& file, bool thicken, bool slant);
    GlyphImage RasterizePicture(const GlyphRequest& request) const;

    FT_FaceRec_* face;
    hb_font_t* shaper;
    bool thicken;
    bool slant;
    bool colored = false;
    // For a face of pictures: the size in pixels of the one set that it has.
    float pictureSize = 0;
    float capitalHeight = 0.7f;
    unsigned unitsPerEm = 1;
};

}  // namespace tsr::engine
