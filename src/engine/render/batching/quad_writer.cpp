/*
 * Trims quads to the clip and to up to two cuts, then stores them from `position` on. A quad that
 * lies wholly inside and has no cuts is copied as it is; others become polygons, pass through the
 * cuts one at a time, then the clip, and are split into quads again.
 */
#include "engine/render/batching/quad_writer.h"

#include <algorithm>

namespace tsr::engine {
namespace {

Vertex Between(const Vertex& from, const Vertex& to, float t) {
    Vertex result = from;
    for (float Vertex::* field : {&Vertex::x, &Vertex::y, &Vertex::u, &Vertex::v, &Vertex::shapeX, &Vertex::shapeY}) {
        result.*field += (to.*field - from.*field) * t;
    }
    for (size_t i = 0; i < result.color.size(); ++i) {
        result.color[i] = static_cast<uint8_t>(from.color[i] + (to.color[i] - from.color[i]) * t + 0.5f);
    }
    return result;
}

// Signed distance, positive on the side of `normal`; it is in pixels only if the normal has unit
// length.
float Distance(const Vertex& vertex, Vec2 point, Vec2 normal) {
    return (vertex.x - point.x) * normal.x + (vertex.y - point.y) * normal.y;
}

}  // namespace

// What is left of a quad. A convex one gains at most a corner from each line.
struct QuadWriter::Polygon {
    // Four corners, plus two lines for each of two smooth cuts and four for the clip, make 12.
    std::array<Vertex, 12> corners;
    size_t count = 0;

    void Add(const Vertex& vertex) {
        if (count < corners.size()) {
            corners[count++] = vertex;
        }
    }

    Polygon Beyond(Vec2 point, Vec2 normal) const {
        Polygon kept;
        for (size_t i = 0; i < count; ++i) {
            const Vertex& from = corners[i];
            const Vertex& to = corners[(i + 1) % count];
            const float a = Distance(from, point, normal);
            const float b = Distance(to, point, normal);
            if (a >= 0) {
                kept.Add(from);
            }
            if ((a > 0 && b < 0) || (a < 0 && b > 0)) {
                // Distances of 3 and -1 cross at 3 / 4 of the way. A corner exactly on the line is
                // kept above and adds no crossing.
                kept.Add(Between(from, to, a / (a - b)));
            }
        }
        return kept;
    }
};

void QuadWriter::Write(const Quad& quad, std::span<const Cut> cuts) {
    Edges bounds = Edges::None();
    float sum = 0;
    for (const Vertex& vertex : quad) {
        bounds = bounds.Union({vertex.x, vertex.y, vertex.x, vertex.y});
        sum += vertex.x + vertex.y;
    }
    // The sum exposes NaN and infinity, which comparisons in the bounds could hide.
    if (!std::isfinite(sum) || bounds.Intersection(clip).IsEmpty()) {
        return;
    }
    if (cuts.empty() && clip.Contains(bounds)) {
        Append(quad);
        return;
    }
    Polygon polygon;
    for (const Vertex& vertex : quad) {
        polygon.Add(vertex);
    }
    WriteCut(polygon, cuts);
}

void QuadWriter::WriteCut(const Polygon& polygon, std::span<const Cut> cuts) {
    if (cuts.empty()) {
        WriteClipped(polygon);
        return;
    }
    const Cut& cut = cuts.front();
    if (!cut.smooth) {
        WriteCut(polygon.Beyond(cut.point, cut.normal), cuts.subspan(1));
        return;
    }
    const Vec2 half = cut.normal * 0.5f;
    // A smooth cut splits the polygon in two: the solid part starts half a pixel inside the line,
    // and the fringe covers the pixel around it. Two smooth cuts can yield four pieces.
    WriteCut(polygon.Beyond(cut.point + half, cut.normal), cuts.subspan(1));

    Polygon fringe = polygon.Beyond(cut.point - half, cut.normal).Beyond(cut.point + half, -cut.normal);
    for (Vertex& vertex : std::span(fringe.corners).first(fringe.count)) {
        const float coverage = std::clamp(Distance(vertex, cut.point, cut.normal) + 0.5f, 0.0f, 1.0f);
        vertex.color[3] = static_cast<uint8_t>(vertex.color[3] * coverage + 0.5f);
    }
    WriteCut(fringe, cuts.subspan(1));
}

void QuadWriter::WriteClipped(Polygon polygon) {
    const Vec2 low{clip.left, clip.bottom};
    const Vec2 high{clip.right, clip.top};
    polygon = polygon.Beyond(low, {1, 0}).Beyond(low, {0, 1}).Beyond(high, {-1, 0}).Beyond(high, {0, -1});
    const auto& corners = polygon.corners;
    // Fans out from the first corner, two triangles to a quad. Five corners give 0-1-2-3 and
    // 0-3-4-4, the last with a repeated corner; fewer than three give nothing.
    for (size_t i = 1; i + 1 < polygon.count; i += 2) {
        Append({corners[0], corners[i], corners[i + 1], corners[std::min(i + 2, polygon.count - 1)]});
    }
}

void QuadWriter::Append(const Quad& quad) {
    if (position < quads.size()) {
        quads[position] = quad;
    } else {
        quads.push_back(quad);
    }
    ++position;
}

}  // namespace tsr::engine
