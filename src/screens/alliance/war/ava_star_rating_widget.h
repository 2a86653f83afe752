#pragma once

#include <optional>
#include <vector>

#include "core/components/ossa_behaviour.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace tsr::engine {
class CanvasGroup;
class Image;
class LayoutGroup;
}  // namespace tsr::engine

namespace tsr {

// Up to six stars, the first `rating` of them filled: in a row, like the pips of a die, on a hexagonal grid or on a
// circle, turned and spaced, with its own arrangement for each number of stars. The war shows a front's star limit
// with it.
class AVAStarRatingWidget : public OssaBehaviour {
public:
    enum class StarLayout { None = 0, LayoutGroup = 1, Linear = 2, DieFace = 3, Hex = 4, Circular = 5 };

    struct LayoutConfig {
        StarLayout layout = StarLayout::Linear;
        float spacing = 1;  // The unit length.
        float angle = 0;    // Degrees, anticlockwise.
    };

    // The arrangement for one number of stars.
    struct LayoutOverride {
        int numStars = 0;
        std::optional<LayoutConfig> config;
    };

    static constexpr float HalfRoot2 = 0.70710677f;
    static constexpr float Sin60 = 0.8660254f;
    // The circumradius of a regular pentagon of side 1.
    static constexpr float PentagonScale = 0.8506509f;
    // Star k of five sits at pentOrder[k] fifths of a turn clockwise from the top.
    static constexpr int pentOrder[5] = {0, 4, 1, 3, 2};

    int rating() const { return _rating; }
    int maxRating() const { return _maxRating; }
    // Each redraws the stars.
    void rating(int value);
    void maxRating(int value);

    // Where star k of n sits in an arrangement, before turning and spacing. Throws for a layout outside the
    // enumeration, or an n outside 1-6 for the die, hex and circle.
    static Vec2 UnitPosition(StarLayout layout, int k, int n);
    // The arrangement in force for this many stars.
    const LayoutConfig& ConfigFor(int numStars) const;

protected:
    void OnEnable() override;

private:
    TSR_REFLECTED(AVAStarRatingWidget);

    void Redraw();

    std::vector<Ref<SceneObject>> stars;
    std::vector<Ref<engine::CanvasGroup>> filledStars;
    std::vector<Ref<engine::Image>> unfilledStars;
    Color unfilledColor{1, 1, 1, 0.35f};
    Ref<engine::LayoutGroup> layoutGroup;
    LayoutConfig defaultLayout;
    std::vector<LayoutOverride> perStarOverrides;

    int _rating = 1;
    int _maxRating = 6;
};

}  // namespace tsr
