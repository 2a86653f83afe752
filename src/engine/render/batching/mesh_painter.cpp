/*
 * Breaks a mesh into its parts and writes their quads in list order, so that later parts land on
 * top of earlier ones. Layout is worked out in the mesh's own units; lengths go through `scale`
 * and positions through `toPixels` on their way to the frame. Boxes and pictures first call
 * SetFill, which leaves its cuts in `wedges`, and then reach the writer through Write, which
 * applies them. Loose quads and glyphs go straight to the writer, so no fill touches them. A
 * raster whose region has no width is skipped.
 */
#include "engine/render/batching/mesh_painter.h"

#include <algorithm>
#include <cmath>

namespace tsr::engine {
namespace {

constexpr Edges kWhiteTexel{Atlas::kWhite, Atlas::kWhite, Atlas::kWhite, Atlas::kWhite};
constexpr float kLargestGlyph = 384;
// Smaller glyphs are placed to a quarter of a pixel, which keeps the gaps between letters even.
constexpr float kLargestSubpixelGlyph = 40;
// Leaving out the middle of a frame pays only above this size, in pixels.
constexpr float kSmallestHole = 32;

// Halves go up on both sides of zero: -2.5 gives -2, where std::round would give -3. Edges half a
// pixel off therefore keep their spacing across the origin.
float Round(float value) {
    return std::floor(value + 0.5f);
}

// A value that is not a number gives 0.
uint8_t ToByte(float value) {
    return value > 0 ? static_cast<uint8_t>(std::min(value, 1.0f) * 255 + 0.5f) : 0;
}

// The next size up among those that are half an octave apart.
float StandardSize(float pixels) {
    // Sizes are powers of the square root of two, rounded up so that a raster is shrunk rather
    // than enlarged: 90 gives about 90.5, 100 gives 128, and anything below 8 gives 8.
    return std::exp2(std::ceil(std::log2(std::max(pixels, 8.0f)) * 2) / 2);
}

int WholePixels(float pixels) {
    // The cap comes before the cast, so a huge width cannot overflow the int. Zero, negative
    // values and NaN fail the comparison and give 1.
    return pixels > 1 ? static_cast<int>(Round(std::min<float>(pixels, Atlas::kLargestPicture))) : 1;
}

bool IsVisible(const Paint& paint) {
    return paint.bottomLeft.a > 0 || paint.bottomRight.a > 0 || paint.topRight.a > 0 || paint.topLeft.a > 0;
}

bool IsOpaque(const Paint& paint) {
    return paint.bottomLeft.a >= 1 && paint.bottomRight.a >= 1 && paint.topRight.a >= 1 && paint.topLeft.a >= 1;
}

// The share `part` of a region, with (0, 0) at the picture's bottom left.
Edges Texels(const Atlas::Region& region, const Edges& part = {0, 0, 1, 1}) {
    // Texel rows run downwards, so the result has its bottom above its top in value: the whole
    // region gives bottom = y + height and top = y. DrawSliced counts on this order.
    return {region.x + part.left * region.width, region.y + (1 - part.bottom) * region.height,
            region.x + part.right * region.width, region.y + (1 - part.top) * region.height};
}

// True only for an even, positive scale without rotation or mirroring. A scale of zero fails as
// well, since the error cannot be below zero, so code that runs under `snap` can divide by
// `scale`.
bool IsUpright(const Affine& transform) {
    const float scale = transform.xAxis.x;
    const float error = std::abs(transform.xAxis.y) + std::abs(transform.yAxis.x) + std::abs(transform.yAxis.y - scale);
    return error < scale * 1e-4f;
}

}  // namespace

MeshPainter::MeshPainter(Atlas& atlas, QuadWriter& writer, const DrawState& state, const Affine& toPixels, bool steady)
    : atlas(atlas),
      writer(writer),
      toPixels(toPixels),
      scale(ScaleOf(toPixels)),
      steady(steady),
      snap(steady && IsUpright(toPixels)),
      tint(state.tint) {
    const bool additive = state.blend == Blend{BlendFactor::One, BlendFactor::One};
    add = {ToByte(state.add.x), ToByte(state.add.y), ToByte(state.add.z), ToByte(additive ? 0 : 1)};
}

float MeshPainter::ScaleOf(const Affine& toPixels) {
    const auto squared = [](Vec2 v) { return v.x * v.x + v.y * v.y; };
    // The longer axis decides, so a mesh stretched to 3 pixels a unit across and 2 upwards has
    // scale 3 and its rasters have enough detail in both directions.
    return std::sqrt(std::max(squared(toPixels.xAxis), squared(toPixels.yAxis)));
}

void MeshPainter::Draw(const MeshData& mesh) {
    for (const auto& part : mesh.parts) {
        if (const auto* box = std::get_if<MeshData::Box>(&part)) {
            Draw(*box);
        } else if (const auto* picture = std::get_if<MeshData::Picture>(&part)) {
            Draw(*picture);
        } else if (const auto* quads = std::get_if<MeshData::Quads>(&part)) {
            Draw(quads->sprite.get(), std::span(mesh.corners).subspan(quads->firstCorner, quads->cornerCount));
        } else if (const auto* run = std::get_if<MeshData::Glyphs>(&part)) {
            for (const MeshGlyph& glyph : std::span(mesh.glyphs).subspan(run->first, run->count)) {
                Draw(glyph);
            }
        }
    }
}

// The shadow, the paint and the outline are written in that order, and one SetFill serves all
// three. The shadow is therefore cut along the same line as the box, even when its offset moves
// it.
void MeshPainter::Draw(const MeshData::Box& box) {
    const BoxStyle& style = box.style;
    const Edges exact = Edges::Of(box.rect);
    const Edges area = style.radii == CornerRadii{} ? Snapped(exact) : SnappedKeepingSquare(exact);
    SetFill(style.fill, area);

    float outline = IsVisible(style.outline) ? std::max(style.outlineWidth, 0.0f) : 0;
    if (snap && outline > 0) {
        // The outline becomes a whole number of pixels and at least one: 0.4 units at scale 2 are
        // 0.8 pixels, which round to 1 and come back as 0.5 units.
        outline = std::max(1.0f, Round(outline * scale)) / scale;
    }
    const bool solid = IsVisible(style.paint);

    if (const Shadow& shadow = style.shadow; shadow.color.a > 0) {
        // A box with an outline but no paint casts a ring. The stroke is measured inwards from the
        // grown edge, so it needs the spread twice: an outline of 2 with a spread of 3 gives a
        // ring 8 wide, 3 past the outline on either side.
        const float stroke = !solid && outline > 0 ? outline + 2 * shadow.spread : 0;
        DrawRounded(Snapped(area.Moved(shadow.offset)), shadow.color, style.radii, shadow.spread, stroke, shadow.blur);
    }
    if (solid) {
        // Ending under the outline keeps the paint from showing through its smooth edge.
        const float inset = IsOpaque(style.outline) ? std::max(outline - 1 / scale, outline / 2) : 0;
        // Under an opaque outline the paint stops a pixel short of the outline's inner edge, but
        // never before its middle. At scale 1 an outline of 4 insets it by 3, and an outline of 1
        // by 0.5.
        DrawRounded(area, style.paint, style.radii, -inset, 0, 0);
    }
    if (outline > 0) {
        DrawRounded(area, style.outline, style.radii, 0, outline, 0);
    }
}

// `grown`, `stroke` and `blur` are in mesh units. A negative `grown` shrinks the box, and a
// `stroke` of 0 fills it.
void MeshPainter::DrawRounded(const Edges& area, const Paint& paint, const CornerRadii& radii, float grown,
                              float stroke, float blur) {
    Surface surface{area.Grown(grown), &paint, {}, true};
    if (surface.area.IsEmpty()) {
        return;
    }
    // The fade is in pixels and never narrower than one, which smooths sharp edges too. A blur of
    // 4 at scale 2 fades over 16 pixels, and the quads reach half of that, 8 pixels or 4 units,
    // past the edge.
    const float fade = std::max(1.0f, 2 * blur * scale);
    const Edges outer = surface.area.Grown(fade / 2 / scale);
    const auto setRadius = [&](float radius) {
        // A rounded corner grows with the box, so its arc keeps the same centre: radius 10 grown
        // by 3 becomes 13. A square corner stays square unless blur rounds it.
        surface.shape = RoundedShape(surface.area, std::max(radius > 0 ? radius + grown : 0, blur));
        surface.shape.sharpness = 1 / fade;
        if (stroke > 0) {
            surface.shape.stroke = stroke * scale;
        }
    };

    // A shape holds one radius, so corners that differ take a quad each. All four describe the
    // same box around the same centre, and each shows only the quarter in which its own radius
    // counts.
    if (radii != CornerRadii(radii.topLeft)) {
        const Vec2 middle = area.Center();
        const std::pair<float, Edges> quarters[] = {
            {radii.topLeft, {outer.left, middle.y, middle.x, outer.top}},
            {radii.topRight, {middle.x, middle.y, outer.right, outer.top}},
            {radii.bottomRight, {middle.x, outer.bottom, outer.right, middle.y}},
            {radii.bottomLeft, {outer.left, outer.bottom, middle.x, middle.y}}};
        for (const auto& [radius, quarter] : quarters) {
            setRadius(radius);
            Write(surface, quarter, kWhiteTexel);
        }
        return;
    }

    setRadius(radii.topLeft);
    // An arc reaches less than 0.3 of its radius into its corner.
    const Edges hole = surface.area.Grown(-stroke - (0.3f * surface.shape.radius + fade) / scale);
    // With a radius of 10, a stroke of 2 and a fade of 1 at scale 1, the hole lies 2 + 3 + 1 = 6
    // inside the edge, so a box 100 wide leaves out 88. The side strips span only the hole's
    // height, because strips that overlapped would blend twice.
    if (stroke > 0 && std::min(hole.Width(), hole.Height()) * scale > kSmallestHole) {
        Write(surface, {outer.left, outer.bottom, outer.right, hole.bottom}, kWhiteTexel);
        Write(surface, {outer.left, hole.top, outer.right, outer.top}, kWhiteTexel);
        Write(surface, {outer.left, hole.bottom, hole.left, hole.top}, kWhiteTexel);
        Write(surface, {hole.right, hole.bottom, outer.right, hole.top}, kWhiteTexel);
    } else {
        Write(surface, outer, kWhiteTexel);
    }
}

void MeshPainter::Draw(const MeshData::Picture& picture) {
    const Sprite& sprite = *picture.sprite;
    const SpriteStyle& style = picture.style;
    const Vec2 natural = sprite.Size();
    const bool sliced = style.sliced && sprite.border != SpriteBorder{} && style.borderScale > 0;

    Edges area = Edges::Of(picture.rect);
    // The share of the picture that shows, when a covering copy overflows the rectangle.
    Edges shown{0, 0, 1, 1};
    if (style.preserveAspect && !sliced && style.cover) {
        // A picture of 100 by 50 that covers 100 by 100 is scaled by 2 to 200 by 100. The share is
        // then 0.5 by 1, so `shown` runs from 0.25 to 0.75 across and over the full height.
        const float grown = std::max(area.Width() / natural.x, area.Height() / natural.y);
        const Vec2 share = Vec2{area.Width(), area.Height()} / (natural * grown);
        shown = {0.5f - share.x / 2, 0.5f - share.y / 2, 0.5f + share.x / 2, 0.5f + share.y / 2};
    } else if (style.preserveAspect && !sliced) {
        // The same picture fitted inside 100 by 100 keeps scale 1 and becomes 100 by 50 around the
        // centre. SetFill below gets this smaller area, so a fill measures the picture and not its
        // rectangle.
        const Vec2 half = natural * (std::min(area.Width() / natural.x, area.Height() / natural.y) / 2);
        area = Edges{-half.x, -half.y, half.x, half.y}.Moved(area.Center());
    }
    area = SnappedKeepingSquare(area);
    SetFill(style.fill, area);

    Surface surface{area, &style.paint, {}, style.cornerRadius > 0};
    if (surface.shaped) {
        surface.shape = RoundedShape(area, style.cornerRadius);
    }
    if (sliced) {
        DrawSliced(surface, sprite, style.borderScale);
        return;
    }
    // A height that snapping has added must not cost the width its exact match.
    const float pictureWidth = area.Width() / (shown.right - shown.left);
    // Raster takes the width of the whole picture, so a height is turned into the width it
    // implies, less one pixel. A 100 by 50 picture snapped to 100 by 51 at scale 1 asks for (51 -
    // 1) * 2 = 100, not 102.
    const float widthForHeight = (area.Height() / (shown.top - shown.bottom) - 1 / scale) * natural.x / natural.y;
    const Atlas::Region& region = Raster(sprite, std::max(pictureWidth, widthForHeight));
    if (region.width > 0) {
        Write(surface, area, Texels(region, shown));
    }
}

void MeshPainter::DrawSliced(const Surface& surface, const Sprite& sprite, float borderScale) {
    const Edges& area = surface.area;
    const SpriteBorder& border = sprite.border;
    const Vec2 natural = sprite.Size();
    // The raster follows the border scale and not the area, so corners that did not have to shrink
    // map about one texel to a pixel.
    const Atlas::Region& region = Raster(sprite, natural.x * borderScale);
    if (region.width <= 0) {
        return;
    }
    // Borders that do not fit shrink together, so that corners keep their shape.
    const auto fitting = [&](float room, float borders) { return borders > 0 ? room / borders : borderScale; };
    // Borders of 20 and 20 at scale 2 need 80 units. In a width of 60 the unit drops to 60 / 40 =
    // 1.5, and they meet in the middle. An axis without borders sets no limit, which also avoids
    // dividing by zero.
    const float unit = std::min({borderScale, fitting(area.Width(), border.left + border.right),
                                 fitting(area.Height(), border.bottom + border.top)});
    const Edges inner = Snapped({area.left + border.left * unit, area.bottom + border.bottom * unit,
                                 area.right - border.right * unit, area.top - border.top * unit});

    const float xs[] = {area.left, inner.left, inner.right, area.right};
    const float ys[] = {area.bottom, inner.bottom, inner.top, area.top};
    // These shares pair with `xs` by index, and `vs` with `ys`, both counted from the bottom left.
    // Borders of 20 on a picture 100 wide give 0, 0.2, 0.8 and 1.
    const float us[] = {0, border.left / natural.x, 1 - border.right / natural.x, 1};
    const float vs[] = {0, border.bottom / natural.y, 1 - border.top / natural.y, 1};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Edges texels = Texels(region, {us[column], vs[row], us[column + 1], vs[row + 1]});
            // A stretched slice would smear its neighbours' texels far into itself.
            if (column == 1 && texels.right - texels.left > 2) {
                // One texel comes off either end, so 10 texels become 8. A slice of two texels or
                // fewer is left alone, as it would shrink to nothing or turn inside out.
                texels.left += 1;
                texels.right -= 1;
            }
            if (row == 1 && texels.bottom - texels.top > 2) {
                // Top is the smaller value here, so raising it moves the edge inwards.
                texels.top += 1;
                texels.bottom -= 1;
            }
            Write(surface, {xs[column], ys[row], xs[column + 1], ys[row + 1]}, texels);
        }
    }
}

// Corners come in groups of four, and both loops read whole groups, so the count must be a
// multiple of four. Without a sprite the quads sample the white texel and show their corner
// colours alone.
void MeshPainter::Draw(const Sprite* sprite, std::span<const MeshVertex> corners) {
    Atlas::Region region{Atlas::kWhite, Atlas::kWhite};
    if (sprite) {
        // Such quads change size all the time, so they share one raster: a power of two that suits the largest.
        float wanted = 32;
        for (size_t i = 0; i < corners.size(); i += 4) {
            // The first edge tells how wide the whole picture would be: 50 pixels that show half
            // of it ask for 100, which becomes 128 below. The floor of 0.1 keeps corners with
            // equal coordinates from dividing by zero.
            const Vec2 side = corners[i + 1].position - corners[i].position;
            const Vec2 span = corners[i + 1].uv - corners[i].uv;
            wanted = std::max(wanted, Length(side) * scale / std::max(Length(span), 0.1f));
        }
        region = atlas.Find(*sprite, WholePixels(std::exp2(std::ceil(std::log2(std::min(wanted, 1024.0f))))));
        if (region.width <= 0) {
            return;
        }
    }
    for (size_t first = 0; first < corners.size(); first += 4) {
        Quad quad;
        for (size_t i = 0; i < quad.size(); ++i) {
            const MeshVertex& corner = corners[first + i];
            const Vec2 position = toPixels.Point(corner.position);
            quad[i].x = position.x;
            quad[i].y = position.y;
            // Clamping keeps the quad inside its own region, away from the atlas's other pictures.
            quad[i].u = region.x + Clamp01(corner.uv.x) * region.width;
            quad[i].v = region.y + (1 - Clamp01(corner.uv.y)) * region.height;
            quad[i].color = Pack(corner.color);
            quad[i].add = add;
        }
        writer.Write(quad);
    }
}

void MeshPainter::Draw(const MeshGlyph& glyph) {
    const float shown = glyph.size * scale;
    // Written this way round so that NaN is rejected too. It also stops a size of zero before the
    // division by `glyph.size`.
    if (!(shown >= 1)) {
        return;
    }
    const bool exact = snap && shown <= kLargestGlyph;
    // A steady size is rounded to an eighth of a pixel, so that tiny differences in scale ask for
    // the same raster: 15.97 becomes 16. Above the cap the raster stays at 384 and `place`
    // stretches it.
    GlyphRequest request{glyph.index, std::min(steady ? Round(shown * 8) / 8 : StandardSize(shown), kLargestGlyph)};
    // Raster pixels to a mesh unit: size 20 at scale 2 is rasterised at 40, a density of 2. Grow
    // and blur are converted with it and rounded to quarter pixels, so that near-equal requests
    // match.
    const float density = request.size / glyph.size;
    request.grow = Round(glyph.grow * density * 4) / 4;
    request.blur = Round(glyph.blur * density * 4) / 4;

    // From the raster's pixels, counted from the pen, to the frame's.
    Affine place{toPixels.xAxis / density, toPixels.yAxis / density, toPixels.Point(glyph.pen)};
    if (exact) {
        const float steps = shown < kLargestSubpixelGlyph ? 4 : 1;
        // The whole pixels go into the position and the rest into the raster: a pen at 10.3 rounds
        // to 10.25, so the quad sits at 10 and the glyph is drawn shifted by 0.25. The shift has
        // to be set before Find is called.
        const float x = Round(place.origin.x * steps) / steps;
        request.shift = x - std::floor(x);
        // Rounding the object's height apart from the line's moves all lines together when the text scrolls.
        place = Affine::Translation({std::floor(x), Round(toPixels.origin.y) + Round(glyph.pen.y * scale)});
    }
    const Atlas::Region& region = atlas.Find(*glyph.face, request);
    if (region.width <= 0) {
        return;
    }

    // The raster's empty margin smooths the edges of a glyph that is not on the pixel grid.
    const float margin = exact ? 0 : 0.5f;
    const Edges area =
        Edges{region.left, region.top - region.height, region.left + region.width, region.top}.Grown(margin);
    PackedColor bottom = Pack(glyph.bottom);
    PackedColor top = bottom;
    if (glyph.top != glyph.bottom) {
        // The gradient runs from the baseline to the height of a capital, so letters of different
        // heights share one ramp. At size 40 that is 28 pixels, and a glyph that ends at 14 stops
        // halfway to the top colour.
        const float capitalHeight = 0.7f * request.size;
        bottom = Pack(Lerp(glyph.bottom, glyph.top, area.bottom / capitalHeight));
        top = Pack(Lerp(glyph.bottom, glyph.top, area.top / capitalHeight));
    }
    const auto corner = [&](float x, float y, PackedColor color) {
        const Vec2 position = place.Point({x, y});
        return Vertex{position.x, position.y, region.x + x - region.left, region.y + region.top - y, 0, 0, {},
                      color,      add};
    };
    writer.Write({corner(area.left, area.bottom, bottom), corner(area.right, area.bottom, bottom),
                  corner(area.right, area.top, top), corner(area.left, area.top, top)});
}

void MeshPainter::Write(const Surface& surface, const Edges& part, const Edges& texels) {
    if (part.IsEmpty()) {
        return;
    }
    const Edges& area = surface.area;
    const Paint& paint = *surface.paint;
    const bool plain = paint == Paint(paint.bottomLeft);
    const PackedColor plainColor = Pack(paint.bottomLeft);
    const Vec2 center = area.Center();
    // Without a shape, the four corners all sit at the shape's centre, and the default shape cuts
    // nothing.
    const float shapeScale = surface.shaped ? scale : 0;

    const auto corner = [&](float x, float y, float u, float v) {
        PackedColor color = plainColor;
        if (!plain) {
            // Measured over the whole area and not the part, so that the gradient continues from
            // one part to the next. It is unclamped because a fade reaches past the area: 8
            // outside a width of 100 gives -0.08.
            const float across = (x - area.left) / area.Width();
            color = Pack(LerpUnclamped(LerpUnclamped(paint.bottomLeft, paint.bottomRight, across),
                                       LerpUnclamped(paint.topLeft, paint.topRight, across),
                                       (y - area.bottom) / area.Height()));
        }
        const Vec2 position = toPixels.Point({x, y});
        return Vertex{position.x,    position.y, u,  v, (x - center.x) * shapeScale, (y - center.y) * shapeScale,
                      surface.shape, color,      add};
    };
    const Quad quad{corner(part.left, part.bottom, texels.left, texels.bottom),
                    corner(part.right, part.bottom, texels.right, texels.bottom),
                    corner(part.right, part.top, texels.right, texels.top),
                    corner(part.left, part.top, texels.left, texels.top)};
    // The quad is written once for each wedge, so a fill of nothing, with no wedges, writes none.
    for (size_t i = 0; i < wedges.count; ++i) {
        writer.Write(quad, {wedges.cuts[i].data(), wedges.cutsEach});
    }
}

// Replaces the wedges of the part before, so it has to run before each box or picture is written.
// An amount of zero or less leaves no wedge, and a full one leaves a single wedge without cuts.
void MeshPainter::SetFill(const Fill& fill, const Edges& area) {
    const bool whole = fill.method == FillMethod::None || fill.amount >= 1;
    wedges.count = whole || fill.amount > 0 ? 1 : 0;
    wedges.cutsEach = 0;
    if (whole || wedges.count == 0) {
        return;
    }
    const float sign = fill.reversed ? -1 : 1;
    const Vec2 center = area.Center();
    if (fill.method != FillMethod::Radial) {
        const Vec2 growth =
            fill.method == FillMethod::Horizontal ? Vec2{sign * area.Width(), 0} : Vec2{0, sign * area.Height()};
        wedges.cutsEach = 1;
        // The line crosses `growth` and keeps the side it comes from. For a width of 100 centred
        // on 50, an amount of 0.3 puts it at 50 + 100 * (0.3 - 0.5) = 30 and keeps what is left of
        // it. Reversed, it lies at 70 and keeps the right.
        wedges.cuts[0][0] = CutAlong(center + growth * (fill.amount - 0.5f), {-growth.y, growth.x}, true);
        return;
    }
    // Two halves, because a sweep of more than half a turn is not convex.
    constexpr float kTurn = 2 * kPi;
    // Angles count clockwise from straight up. A reversed fill ends at the start angle instead of
    // beginning there: 90 degrees with an amount of 0.25 sweeps from 0 to 90.
    const float first = fill.startAngle / 360 - (fill.reversed ? fill.amount : 0);
    const auto ray = [&](float share) {
        const float angle = (first + fill.amount * share) * kTurn;
        return Vec2{std::sin(angle), std::cos(angle)};
    };
    wedges.count = wedges.cutsEach = 2;
    // Both halves end at the middle ray with a hard cut, since two fades there would leave a
    // visible seam. Only the outer rays are smooth.
    wedges.cuts[0] = {CutAlong(center, -ray(0), true), CutAlong(center, ray(0.5f), false)};
    wedges.cuts[1] = {CutAlong(center, ray(1), true), CutAlong(center, -ray(0.5f), false)};
}

// Keeps what lies to the left of the line, as seen in the mesh's own space.
Cut MeshPainter::CutAlong(Vec2 point, Vec2 direction, bool smooth) const {
    const Vec2 along = toPixels.Direction(direction);
    // A mirroring transform has a negative determinant and swaps left and right, so the negative
    // length turns the normal back. Dividing by the length also gives the normal the unit length
    // that Cut asks for.
    const bool mirrored = toPixels.xAxis.x * toPixels.yAxis.y < toPixels.xAxis.y * toPixels.yAxis.x;
    const float length = Length(along) * (mirrored ? -1 : 1);
    return {toPixels.Point(point), Vec2{-along.y, along.x} / length, smooth};
}

const Atlas::Region& MeshPainter::Raster(const Sprite& sprite, float localWidth) {
    const float pixels = localWidth * scale;
    return atlas.Find(sprite, WholePixels(steady ? pixels : StandardSize(pixels)));
}

VertexShape MeshPainter::RoundedShape(const Edges& area, float radius) const {
    const float halfWidth = area.Width() / 2 * scale;
    const float halfHeight = area.Height() / 2 * scale;
    VertexShape shape;
    // A radius cannot exceed half the shorter side. An area of 60 by 20 at scale 1 with radius 30
    // gets radius 10, innerX 20 and innerY 0, which is a pill.
    shape.radius = std::max(0.0f, std::min({radius * scale, halfWidth, halfHeight}));
    shape.innerX = halfWidth - shape.radius;
    shape.innerY = halfHeight - shape.radius;
    return shape;
}

// Neighbours that touch still touch, and a hairline keeps one pixel.
Edges MeshPainter::Snapped(const Edges& edges) const {
    if (!snap) {
        return edges;
    }
    // Rounding happens in the frame's pixels, and the result is taken back to mesh units. At scale
    // 2 with the origin at 0.3, 5 lands on 10.3, rounds to 10 and returns as 4.85.
    const auto x = [&](float value) { return (Round(value * scale + toPixels.origin.x) - toPixels.origin.x) / scale; };
    const auto y = [&](float value) { return (Round(value * scale + toPixels.origin.y) - toPixels.origin.y) / scale; };
    Edges snapped{x(edges.left), y(edges.bottom), x(edges.right), y(edges.top)};
    if (edges.Width() > 0) {
        snapped.right = std::max(snapped.right, snapped.left + 1 / scale);
    }
    if (edges.Height() > 0) {
        snapped.top = std::max(snapped.top, snapped.bottom + 1 / scale);
    }
    return snapped;
}

// A circle stays round, and an icon keeps one size wherever it moves.
Edges MeshPainter::SnappedKeepingSquare(const Edges& edges) const {
    if (!snap || std::abs(edges.Width() - edges.Height()) * scale > 0.01f) {
        return Snapped(edges);
    }
    // The small allowance keeps rounding noise from adding a pixel: 24.004 stays 24, while 24.5
    // becomes 25. The far edges are then set from this side, because rounding them separately
    // could change the size.
    const float side = std::ceil(edges.Width() * scale - 0.01f) / scale;
    Edges square = Snapped(Edges::At(edges.Center()).Grown(side / 2));
    square.right = square.left + side;
    square.top = square.bottom + side;
    return square;
}

PackedColor MeshPainter::Pack(const Color& color) const {
    return {ToByte(color.r * tint.r), ToByte(color.g * tint.g), ToByte(color.b * tint.b), ToByte(color.a * tint.a)};
}

}  // namespace tsr::engine
