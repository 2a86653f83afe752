/*
 * Shapes text with HarfBuzz and rasterises glyphs with FreeType, each reading the same font file
 * for itself. A run goes through Shape, which gives glyph indices with advances and offsets in
 * ems; Rasterize then takes such an index and a pixel size and gives a bitmap with its place, by
 * way of the outline or, in a face of pictures, of the stored picture. The faces, the shaping
 * buffer and the kept runs sit in one Library for the whole process. Nothing locks it, so calls on
 * different typefaces must not overlap either.
 */
#include "engine/typography/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include <hb.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

namespace tsr::engine {
namespace {

// What a made-up bold adds to a stem, in ems, and how far a made-up italic leans.
constexpr float kThickening = 0.035f;
constexpr float kLean = 0.2f;
// Short runs, such as numbers, times and names, are shaped over and over as labels change: the answers for so many of
// them are kept, and all dropped at once when there are more.
constexpr size_t kLongestKeptRun = 32;
constexpr size_t kKeptRuns = 4096;

// Size is no part of the key, as shaping answers in ems. Nor are bold and italic, as each style of
// a file is a Typeface of its own with its own address.
struct RunKey {
    const Typeface* face;
    bool rightToLeft;
    std::u32string text;

    bool operator==(const RunKey&) const = default;
};

// The direction flips only the lowest bit of the hash. Keys that collide are still told apart by
// the comparison of all three fields.
struct RunKeyHash {
    size_t operator()(const RunKey& key) const noexcept {
        return std::hash<std::u32string>()(key.text) ^ std::hash<const void*>()(key.face) ^ size_t { key.rightToLeft };
    }
};

// FreeType, and the faces that must be closed before it.
struct Library {
    FT_Library freeType = nullptr;
    hb_buffer_t* buffer = hb_buffer_create();
    // The last run that was shaped afresh. A run too long to keep is answered straight from here,
    // so the next such run overwrites it.
    std::vector<Typeface::ShapedGlyph> shaped;
    std::unordered_map<RunKey, std::vector<Typeface::ShapedGlyph>, RunKeyHash> keptRuns;
    // The style is part of the key: the same file opened plain and thickened makes two entries,
    // each with its own FreeType face.
    std::map<std::tuple<std::filesystem::path, bool, bool>, std::unique_ptr<Typeface>> faces;

    Library() { FT_Init_FreeType(&freeType); }
    ~Library() {
        // Each Typeface closes its FreeType face as it goes, which needs the library still open.
        // Left to the member's own destruction, that would happen after FT_Done_FreeType below.
        faces.clear();
        hb_buffer_destroy(buffer);
        FT_Done_FreeType(freeType);
    }
};

Library& TheLibrary() {
    static Library library;
    return library;
}

// FreeType counts lengths in 64ths of a pixel: 1.5 pixels become 96.
FT_Pos ToSixtyFourths(float pixels) {
    return RoundHalfEvenToInt(pixels * 64);
}

void Grow(FT_Glyph& glyph, float pixels) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(TheLibrary().freeType, &stroker) == 0) {
        FT_Stroker_Set(stroker, ToSixtyFourths(pixels), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // Takes the outer border alone, which is the whole glyph swollen by `pixels` and not a
        // hollow ring. On success the old glyph is freed and the reference points to the new one;
        // on failure the glyph stays as it was, so the caller frees whatever it holds afterwards.
        FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
        FT_Stroker_Done(stroker);
    }
}

// Blurs the rows and turns them into columns, so that two calls blur both ways.
std::vector<float> BlurRowsAndTranspose(const std::vector<float>& source, int width, int height,
                                        const std::vector<float>& kernel) {
    const int reach = static_cast<int>(kernel.size()) / 2;
    std::vector<float> result(source.size());
    for (int y = 0; y < height; ++y) {
        const float* row = source.data() + y * width;
        // Points at the middle of the kernel, so that weight[-reach] to weight[reach] are valid.
        const float* weight = kernel.data() + reach;
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            // Samples past the ends of the row count as zero and are skipped.
            for (int i = std::max(x - reach, 0), last = std::min(x + reach, width - 1); i <= last; ++i) {
                sum += row[i] * weight[i - x];
            }
            // The result is `height` wide, so the pixel at (x, y) lands at (y, x). The second call
            // must therefore be given the two sizes swapped, and it turns the picture upright
            // again.
            result[x * height + y] = sum;
        }
    }
    return result;
}

std::vector<float> BellCurve(float radius, int reach) {
    std::vector<float> kernel;
    float total = 0;
    for (int i = -reach; i <= reach; ++i) {
        total += kernel.emplace_back(std::exp(-2.5f * i * i / (radius * radius)));
    }
    for (float& weight : kernel) {
        weight /= total;
    }
    return kernel;
}

GlyphImage ToImage(const FT_BitmapGlyphRec& glyph, float blur) {
    const FT_Bitmap& source = glyph.bitmap;
    // A glyph without ink, such as a space, has no bitmap to copy.
    if (source.width == 0 || source.rows == 0) {
        return {};
    }
    // Room on each side for the blur to spread into: a blur of 2.5 pixels adds 3, and no blur adds
    // none.
    const int margin = CeilToInt(blur);
    const int width = source.width + 2 * margin;
    const int height = source.rows + 2 * margin;
    std::vector<float> coverage(static_cast<size_t>(width) * height);
    for (int y = 0; y < static_cast<int>(source.rows); ++y) {
        // Rows lie `pitch` bytes apart, which can be more than their width, so they are copied one
        // at a time.
        std::copy_n(source.buffer + y * source.pitch, source.width, &coverage[(y + margin) * width + margin]);
    }
    if (margin > 0) {
        const std::vector<float> kernel = BellCurve(blur, margin);
        coverage = BlurRowsAndTranspose(BlurRowsAndTranspose(coverage, width, height, kernel), height, width, kernel);
    }

    // The margin moves the upper-left corner outwards. `top` counts upwards from the baseline,
    // hence the plus.
    GlyphImage image{Bitmap(width, height), glyph.left - margin, glyph.top + margin};
    for (size_t i = 0; i < coverage.size(); ++i) {
        // Blending is not done in linear light, which would leave pale text on a dark ground too thin.
        const float boost = margin > 0 ? 0 : 0.3f * (1 - coverage[i] / 255);
        // The boost lifts the middle tones and leaves both ends in place: 128 becomes 147, while 0
        // and 255 stay. A blurred glyph gets none.
        const auto value = static_cast<uint8_t>(std::min(coverage[i] * (1 + boost) + 0.5f, 255.0f));
        // White already multiplied by its alpha, the same form as the pictures have.
        image.bitmap.pixels[i] = {value, value, value, value};
    }
    return image;
}

}  // namespace

const Typeface* Typeface::Open(const std::filesystem::path& file, bool thicken, bool slant) {
    Library& library = TheLibrary();
    // A file that cannot be opened leaves a null entry here, so a later call for it tries again.
    std::unique_ptr<Typeface>& typeface = library.faces[{file, thicken, slant}];
    FT_Face face = nullptr;
    if (!typeface && FT_New_Face(library.freeType, file.c_str(), 0, &face) == 0) {
        if (FT_IS_SCALABLE(face) || (FT_HAS_COLOR(face) && face->num_fixed_sizes > 0)) {
            // From here on the Typeface owns the FreeType face and closes it in its destructor.
            typeface.reset(new Typeface(face, file, thicken, slant));
        } else {
            FT_Done_Face(face);
        }
    }
    return typeface.get();
}

Typeface::Typeface(FT_FaceRec_* face, const std::filesystem::path& file, bool thicken, bool slant)
    : face(face), thicken(thicken), slant(slant) {
    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* tables = hb_face_create(blob, 0);
    shaper = hb_font_create(tables);
    // The shaper measures in the units of the font's own header, which a face of pictures has too, while FreeType
    // gives such a face none.
    unitsPerEm = std::max(hb_face_get_upem(tables), 1u);
    // The font holds its own reference to the face, and the face to the blob, so ours can be given
    // up at once.
    hb_face_destroy(tables);
    hb_blob_destroy(blob);

    if (!FT_IS_SCALABLE(face)) {
        colored = true;
        pictureSize = static_cast<float>(face->available_sizes[0].y_ppem) / 64;
        // Selected once for good: RasterizePicture loads glyphs without setting a size.
        FT_Select_Size(face, 0);
    } else if (Has(U'H') && FT_Load_Char(face, 'H', FT_LOAD_NO_SCALE) == 0) {
        // Unscaled metrics are in font units, so 1434 of 2048 units make a capital 0.7 ems high.
        // Without a usable H the default of the same height stays.
        capitalHeight = static_cast<float>(face->glyph->metrics.horiBearingY) / face->units_per_EM;
    }
}

Typeface::~Typeface() {
    hb_font_destroy(shaper);
    FT_Done_Face(face);
}

// Index 0 is the glyph for a missing character.
bool Typeface::Has(char32_t code) const {
    return FT_Get_Char_Index(face, code) != 0;
}

std::span<const Typeface::ShapedGlyph> Typeface::Shape(std::span<const char32_t> text, bool rightToLeft) const {
    // Switches off the standard and contextual ligatures only. Those that a script requires, as
    // Arabic does, still form.
    static constexpr hb_feature_t kNoLigatures[] = {
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END}};
    Library& library = TheLibrary();
    std::optional<RunKey> key;
    if (text.size() <= kLongestKeptRun) {
        key = RunKey{this, rightToLeft, std::u32string(text.begin(), text.end())};
        if (const auto found = library.keptRuns.find(*key); found != library.keptRuns.end()) {
            return found->second;
        }
    }
    hb_buffer_t* buffer = library.buffer;
    hb_buffer_clear_contents(buffer);
    // Clearing the buffer also drops its content type and direction, so both are set again for
    // each run.
    hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
    for (unsigned i = 0; i < text.size(); ++i) {
        // The position in the run serves as the cluster, which HarfBuzz hands back with each
        // glyph. That is how a glyph finds its character again.
        hb_buffer_add(buffer, text[i], i);
    }
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in only what is still unset, the script and language, so the direction must be set
    // before it.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper, buffer, kNoLigatures, std::size(kNoLigatures));

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    const float em = static_cast<float>(unitsPerEm);
    library.shaped.clear();
    for (unsigned i = 0; i < count; ++i) {
        const hb_glyph_position_t& position = positions[i];
        // Widens the advance by as much as Rasterize thickens the stem: 600 of 1000 units give
        // 0.6, or 0.635 when thickened. Combining marks, which advance by nothing, must stay at
        // zero.
        const float advance = position.x_advance / em + (thicken && position.x_advance != 0 ? kThickening : 0);
        library.shaped.push_back({infos[i].codepoint,
                                  static_cast<int>(infos[i].cluster),
                                  advance,
                                  {position.x_offset / em, position.y_offset / em}});
    }
    if (!key) {
        return library.shaped;
    }
    if (library.keptRuns.size() >= kKeptRuns) {
        // This frees the vectors that earlier answers point into, one reason why a span is good
        // only until the next call.
        library.keptRuns.clear();
    }
    return library.keptRuns.emplace(std::move(*key), library.shaped).first->second;
}

// The steps run in a fixed order: thicken, slant, shift, grow, blur. At 72 dots per inch a point
// is a pixel, so `size` is the em in pixels. Any failure on the way gives an empty image.
GlyphImage Typeface::Rasterize(const GlyphRequest& request) const {
    if (colored) {
        return RasterizePicture(request);
    }
    // Light hinting fits only heights to the pixel grid, and leaves the laid-out widths alone.
    if (FT_Set_Char_Size(face, 0, ToSixtyFourths(request.size), 72, 72) != 0 ||
        FT_Load_Glyph(face, request.index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
        return {};
    }
    // The outline belongs to the face's glyph slot and is changed in place; the next load replaces
    // it.
    FT_Outline& outline = face->glyph->outline;
    if (thicken) {
        // Sideways only, so heights stay as they were hinted. At 40 pixels the stems gain 1.4
        // pixels, or 90 sixty-fourths.
        FT_Outline_EmboldenXY(&outline, ToSixtyFourths(kThickening * request.size), 0);
    }
    if (slant) {
        // The matrix is in 16.16 fixed point, where 0x10000 is 1. A point 30 pixels above the
        // baseline moves 6 to the right, and the baseline itself stays put.
        const FT_Matrix shear{0x10000, static_cast<FT_Fixed>(kLean * 0x10000), 0, 0x10000};
        FT_Outline_Transform(&outline, &shear);
    }
    FT_Outline_Translate(&outline, ToSixtyFourths(request.shift), 0);

    // A copy apart from the slot, owned here until FT_Done_Glyph.
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) {
        return {};
    }
    if (request.grow > 0) {
        Grow(glyph, std::min(request.grow, request.size));
    }
    GlyphImage image;
    // On success this frees the outline and leaves a bitmap glyph in its place, which alone makes
    // the cast below valid. On failure the outline remains, and either one is freed at the end.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        image = ToImage(*reinterpret_cast<FT_BitmapGlyph>(glyph), Clamp(request.blur, 0, request.size));
    }
    FT_Done_Glyph(glyph);
    return image;
}

// The face's one set of pictures, scaled to the size asked for. A picture has no outline to grow or blur.
GlyphImage Typeface::RasterizePicture(const GlyphRequest& request) const {
    if (FT_Load_Glyph(face, request.index, FT_LOAD_COLOR) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return {};
    }
    const FT_Bitmap& source = face->glyph->bitmap;
    if (source.width == 0 || source.rows == 0 || request.size <= 0) {
        return {};
    }
    Bitmap picture(source.width, source.rows);
    for (int y = 0; y < static_cast<int>(source.rows); ++y) {
        const unsigned char* row = source.buffer + y * source.pitch;
        for (int x = 0; x < static_cast<int>(source.width); ++x) {
            Pixel& pixel = picture.At(x, y);
            if (source.pixel_mode == FT_PIXEL_MODE_BGRA) {
                // Its colours are multiplied by alpha already, as ours are.
                pixel = {row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]};
            } else if (source.pixel_mode == FT_PIXEL_MODE_GRAY) {
                pixel = {row[x], row[x], row[x], row[x]};
            }
        }
    }
    // A set of 109 pixels asked for at 36 gives a scale of 0.33, so a picture 136 pixels wide
    // becomes 45.
    const float scale = request.size / pictureSize;
    const int width = std::max(RoundHalfEvenToInt(source.width * scale), 1);
    const int height = std::max(RoundHalfEvenToInt(source.rows * scale), 1);
    // The shift is in pixels of the result already, so it is added after scaling. A picture is
    // placed on whole pixels, so a fraction of the shift is rounded away.
    return {picture.Shrunk(width, height), RoundHalfEvenToInt(face->glyph->bitmap_left * scale + request.shift),
            RoundHalfEvenToInt(face->glyph->bitmap_top * scale)};
}

}  // namespace tsr::engine
