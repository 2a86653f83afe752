#pragma once

#include <memory>
#include <optional>

#include "engine/render/blend.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/ui/canvas/canvas_component.h"
#include "engine/ui/canvas/fade.h"

namespace tsr::engine {

class DrawList;
struct DrawState;

// Something that is drawn in its object's rectangle. Several on one object are drawn in the order they were added.
class Graphic : public CanvasComponent {
public:
    // Whether pointers stop at it.
    bool raycastTarget = true;
    BlendMode blendMode = BlendMode::Normal;
    // Multiplies, adds and fades to a colour.
    std::optional<ColorEffect> colorEffect;
    std::shared_ptr<Material> material;
    // Laid over the material, for this graphic alone.
    MaterialProperties propertyBlock;

    Color GetColor() const { return color; }
    void SetColor(Color value) { AssignForMesh(color, value); }
    void SetAlpha(float alpha) { SetColor(color.WithAlpha(alpha)); }

    // A second colour that multiplies the whole graphic, apart from its own.
    Color Tint() const { return tint.Value(); }
    void SetTint(Color value) { tint.Start(value, 0); }
    // In unscaled time.
    void CrossFadeTint(Color target, float seconds) { tint.Start(target, seconds); }

    // Has BuildMesh called before the next picture.
    void InvalidateMesh() { meshIsStale = true; }

    // For the canvas system.
    void Draw(DrawList& list, const Rect& rect, const DrawState& inherited);
    Graphic* NextOnObject() const { return next; }
    virtual bool TakesHitAt(Vec2 /*localPoint*/) { return true; }
    virtual bool StaysNearItsRect() const { return true; }
    // Whether it puts anything on the screen at all: a clear box, an empty text or a missing picture does not.
    virtual bool ShowsAnything() const { return color.a > 0 && tint.Value().a > 0; }
    // Whether it hides all that is drawn under it, within its rectangle: a veil, a clear box or a text does not.
    virtual bool IsOpaque() const { return ShowsAnything() && color.a * tint.Value().a >= kOpaqueAlpha; }

protected:
    static constexpr float kOpaqueAlpha = 0.99f;

    // Fills the empty mesh, with the graphic's colour; `rect` is the object's. It must not change the scene.
    virtual void BuildMesh(Mesh& mesh, const Rect& rect) = 0;
    void Join(CanvasNode& node) override;

    template <class T>
    void AssignForMesh(T& field, const T& value) {
        if (Assign(field, value)) {
            InvalidateMesh();
        }
    }

private:
    Color color = Color::White();
    Fade<Color> tint{Color::White()};
    Mesh mesh;
    Rect meshRect;
    bool meshIsStale = true;
    Graphic* next = nullptr;
};

// The base of a graphic that makes its own quads and may draw them anywhere, as particles do. Pointers pass through.
class MeshGraphic : public Graphic {
public:
    bool StaysNearItsRect() const override { return false; }

protected:
    MeshGraphic() { raycastTarget = false; }
};

// Multiplies each corner.
Paint operator*(const Paint& paint, Color color);

}  // namespace tsr::engine
