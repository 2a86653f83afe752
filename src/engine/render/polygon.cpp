#include "engine/render/polygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tsr::engine {
namespace {

// The paint's colour at a point of the rectangle, mixed from its corners.
Color ColorAt(const Paint& paint, const Rect& rect, Vec2 point) {
    const float u = rect.width > 0 ? std::clamp((point.x - rect.x) / rect.width, 0.0f, 1.0f) : 0;
    const float v = rect.height > 0 ? std::clamp((point.y - rect.y) / rect.height, 0.0f, 1.0f) : 0;
    const Color bottom = paint.bottomLeft * (1 - u) + paint.bottomRight * u;
    const Color top = paint.topLeft * (1 - u) + paint.topRight * u;
    return bottom * (1 - v) + top * v;
}

Vec2 OutwardNormal(Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // Anticlockwise corners have the outside on the right of each edge.
    return length > 0 ? Vec2(along.y, -along.x) / length : Vec2(0, 0);
}

// A band along each edge, from `inner` units inside it to `outer` units outside, whose colour fades to `outerAlpha`
// of itself at the outer side.
void AddBand(std::vector<MeshVertex>& quads, const Rect& rect, const std::vector<Vec2>& corners, const Paint& paint,
             float inner, float outer, float outerAlpha) {
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec2 a = corners[i];
        const Vec2 b = corners[(i + 1) % corners.size()];
        const Vec2 normal = OutwardNormal(a, b);
        const auto at = [&](Vec2 point, float alpha) {
            const Color color = ColorAt(paint, rect, point);
            return MeshVertex{point, {}, color.WithAlpha(color.a * alpha)};
        };
        quads.push_back(at(a - normal * inner, 1));
        quads.push_back(at(b - normal * inner, 1));
        quads.push_back(at(b + normal * outer, outerAlpha));
        quads.push_back(at(a + normal * outer, outerAlpha));
    }
}

}  // namespace

std::vector<Vec2> HexagonCorners(const Rect& rect) {
    const Vec2 c = rect.Center();
    const float w = rect.width / 2, h = rect.height / 2;
    return {{c.x, c.y + h}, {c.x - w, c.y + h / 2}, {c.x - w, c.y - h / 2},
            {c.x, c.y - h}, {c.x + w, c.y - h / 2}, {c.x + w, c.y + h / 2}};
}

std::vector<Vec2> StarCorners(const Rect& rect, float innerShare) {
    const Vec2 c = rect.Center();
    // The points reach the rectangle's top and sides; the lowest two sit a little above its bottom.
    const Vec2 radius{rect.width / 2, rect.height / 2};
    std::vector<Vec2> corners;
    for (int i = 0; i < 10; ++i) {
        const float angle = std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        const float share = i % 2 == 0 ? 1 : innerShare;
        corners.push_back({c.x + std::cos(angle) * radius.x * share, c.y + std::sin(angle) * radius.y * share});
    }
    return corners;
}

void AddPolygon(Mesh& mesh, const Rect& rect, const std::vector<Vec2>& corners, const Paint& paint, float outlineWidth,
                const Paint& outline, float feather) {
    if (corners.size() < 3 || rect.IsEmpty()) {
        return;
    }
    std::vector<MeshVertex> quads;
    // A fan from the centre, each triangle a quad with a doubled corner.
    const Vec2 centre = rect.Center();
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec2 a = corners[i];
        const Vec2 b = corners[(i + 1) % corners.size()];
        for (const Vec2 point : {centre, a, b, b}) {
            quads.push_back({point, {}, ColorAt(paint, rect, point)});
        }
    }
    const bool outlined = outlineWidth > 0;
    if (outlined) {
        AddBand(quads, rect, corners, outline, outlineWidth, 0, 1);
    }
    AddBand(quads, rect, corners, outlined ? outline : paint, 0, feather, 0);
    mesh.AddQuads(nullptr, quads);
}

}  // namespace tsr::engine
