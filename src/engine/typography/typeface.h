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

    // Opens each file and style once, for the life of the process. Null when the file is no scalable font.
    static const Typeface* Open(const std::filesystem::path& file, bool thicken, bool slant);
    ~Typeface() override;

    float CapitalHeight() const { return capitalHeight; }
    bool Has(char32_t code) const;
    // Left to right and without ligatures. The answer is good until the next call on any typeface.
    std::span<const ShapedGlyph> Shape(std::span<const char32_t> text) const;

    GlyphImage Rasterize(const GlyphRequest& request) const override;

private:
    Typeface(FT_FaceRec_* face, const std::filesystem::path& file, bool thicken, bool slant);

    FT_FaceRec_* face;
    hb_font_t* shaper;
    bool thicken;
    bool slant;
    float capitalHeight = 0.7f;
};

}  // namespace tsr::engine
