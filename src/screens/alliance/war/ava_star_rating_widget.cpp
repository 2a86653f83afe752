/*
 * Places a row of star objects in a chosen pattern and shows how many are filled. Setting either
 * rating, or enabling the widget, runs Redraw, which picks the arrangement for the current
 * maximum, asks UnitPosition for each shown star's place, then turns and scales it. The position
 * tables assume a spacing of one unit and are centred on the origin, so angle and spacing can be
 * applied afterwards to any pattern.
 */
#include "screens/alliance/war/ava_star_rating_widget.h"

#include <cmath>
#include <stdexcept>

#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/layout.h"

namespace tsr {

using StarLayout = AVAStarRatingWidget::StarLayout;

TSR_ENUM(StarLayout, None, LayoutGroup, Linear, DieFace, Hex, Circular);

TSR_TYPE(AVAStarRatingWidget::LayoutConfig) {
    TSR_FIELD(layout);
    TSR_FIELD(spacing);
    TSR_FIELD(angle);
}

TSR_TYPE(AVAStarRatingWidget::LayoutOverride) {
    TSR_FIELD(numStars);
    TSR_FIELD(config);
}

TSR_TYPE(AVAStarRatingWidget, OssaBehaviour) {
    TSR_FIELD(stars);
    TSR_FIELD(filledStars);
    TSR_FIELD(unfilledStars).Optional();
    TSR_FIELD(unfilledColor);
    TSR_FIELD(layoutGroup).Optional();
    TSR_FIELD(defaultLayout);
    TSR_FIELD(perStarOverrides);
    TSR_FIELD(_rating).Key("rating");
    TSR_FIELD(_maxRating).Key("maxRating");
}

namespace {

constexpr float H = AVAStarRatingWidget::HalfRoot2;
constexpr float S = AVAStarRatingWidget::Sin60;

// Being noreturn lets UnitPosition end in this call without returning a value.
[[noreturn]] void OutOfRange(const char* what) {
    throw std::out_of_range(what);
}

Vec2 DieFace(int k, int n) {
    // Row n - 1 holds the places for n stars, with nearest neighbours one unit apart: for two, the
    // offsets differ by H on both axes, and H times root 2 is 1.
    static const std::vector<Vec2> faces[] = {
        {{0, 0}},
        {{-H / 2, -H / 2}, {H / 2, H / 2}},
        {{-H, -H}, {0, 0}, {H, H}},
        {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}},
        {{-H, H}, {H, H}, {0, 0}, {-H, -H}, {H, -H}},
        {{-0.5f, 1}, {0.5f, 1}, {-0.5f, 0}, {0.5f, 0}, {-0.5f, -1}, {0.5f, -1}},
    };
    // The outer array is indexed unchecked, so n must be tested first; a bad k is caught by at().
    if (n < 1 || n > 6) {
        OutOfRange("maxRating");
    }
    return faces[n - 1].at(static_cast<std::size_t>(k));
}

Vec2 Hex(int k, int n) {
    static const std::vector<Vec2> grids[] = {
        {{0, 0}},
        {{-0.5f, 0}, {0.5f, 0}},
        {{0, 2 * S / 3}, {-0.5f, -S / 3}, {0.5f, -S / 3}},
        {{0, S}, {-0.5f, 0}, {0.5f, 0}, {0, -S}},
        {{-0.5f, S}, {0.5f, S}, {0, 0}, {-0.5f, -S}, {0.5f, -S}},
        {{-0.5f, S}, {0.5f, S}, {-1, 0}, {1, 0}, {-0.5f, -S}, {0.5f, -S}},
    };
    if (n < 1 || n > 6) {
        OutOfRange("maxRating");
    }
    return grids[n - 1].at(static_cast<std::size_t>(k));
}

}  // namespace

Vec2 AVAStarRatingWidget::UnitPosition(StarLayout layout, int k, int n) {
    switch (layout) {
        // Centres the row: with n = 4 the stars sit at -1.5, -0.5, 0.5 and 1.5.
        case StarLayout::Linear: return {static_cast<float>(k) - static_cast<float>(n - 1) / 2, 0};
        case StarLayout::DieFace: return DieFace(k, n);
        case StarLayout::Hex: return Hex(k, n);
        case StarLayout::Circular:
            // Four stars on a circle form a square, which the hex table lacks; its four are a
            // rhombus.
            if (n == 4) {
                return DieFace(k, n);
            }
            if (n == 5) {
                // Clockwise from straight up: the top, then upper left and right, then lower left and right.
                const float t = static_cast<float>(pentOrder[k]) * 72 * kRadiansPerDegree;
                return {PentagonScale * std::sin(t), PentagonScale * std::cos(t)};
            }
            return Hex(k, n);
        case StarLayout::None:
        case StarLayout::LayoutGroup: return {0, 0};
    }
    OutOfRange("layout");
}

const AVAStarRatingWidget::LayoutConfig& AVAStarRatingWidget::ConfigFor(int numStars) const {
    for (const LayoutOverride& entry : perStarOverrides) {
        // The first match that has a config wins; an entry without one is passed over, so a later
        // duplicate or the default can apply.
        if (entry.numStars == numStars && entry.config) {
            return *entry.config;
        }
    }
    return defaultLayout;
}

void AVAStarRatingWidget::rating(int value) {
    _rating = value;
    Redraw();
}

void AVAStarRatingWidget::maxRating(int value) {
    _maxRating = value;
    Redraw();
}

void AVAStarRatingWidget::OnEnable() {
    // Reflection binds the rating members rather than their setters, so values loaded that way
    // need this redraw to show.
    OssaBehaviour::OnEnable();
    Redraw();
}

void AVAStarRatingWidget::Redraw() {
    const LayoutConfig& config = ConfigFor(_maxRating);
    if (layoutGroup) {
        // The group is on only when it does the arranging, so that it does not compete with the
        // positions set below.
        layoutGroup->SetEnabled(config.layout == StarLayout::LayoutGroup);
    }
    const float a = config.angle * kRadiansPerDegree;
    for (int k = 0; k < static_cast<int>(stars.size()); ++k) {
        SceneObject* star = stars[static_cast<std::size_t>(k)].Get();
        if (!star) {
            continue;
        }
        const bool shown = k < _maxRating;
        star->SetActive(shown);
        // These two layouts leave the star's position untouched.
        if (!shown || config.layout == StarLayout::None || config.layout == StarLayout::LayoutGroup) {
            continue;
        }
        if (config.layout < StarLayout::None || config.layout > StarLayout::Circular) {
            OutOfRange("layout");
        }
        const Vec2 p = UnitPosition(config.layout, k, _maxRating);
        // Rotates anticlockwise, then scales: (0.5, 0) at 90 degrees with spacing 2 lands on (0,
        // 1).
        star->GetTransform().SetLocalPosition({(p.x * std::cos(a) - p.y * std::sin(a)) * config.spacing,
                                               (p.x * std::sin(a) + p.y * std::cos(a)) * config.spacing, 0});
    }
    for (int k = 0; k < static_cast<int>(filledStars.size()); ++k) {
        engine::CanvasGroup* filled = filledStars[static_cast<std::size_t>(k)].Get();
        if (!filled) {
            continue;
        }
        const bool isFilled = k < _rating;
        filled->alpha = isFilled ? 1 : 0;
        // The unfilled images are optional and may be fewer than the filled ones.
        if (k < static_cast<int>(unfilledStars.size())) {
            if (engine::Image* empty = unfilledStars[static_cast<std::size_t>(k)].Get()) {
                // A filled star's empty image turns fully transparent, so it cannot show behind
                // the filled one.
                empty->SetColor(isFilled ? Color{0, 0, 0, 0} : unfilledColor);
            }
        }
    }
}

}  // namespace tsr
