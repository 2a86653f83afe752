/*
 * Checks how the star rating widget arranges and fills its stars, on a real instance built from
 * template text under a test UI root. The fixture builds the widget and looks up its parts by
 * name; the tests then set a maximum and a rating and read back positions, active flags and
 * alphas. The maximum decides which stars are shown and how they are arranged, while the rating
 * decides which look filled. The last test needs no widget, since it calls the static position
 * function directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/templates.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "screens/alliance/war/ava_star_rating_widget.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

using Layout = AVAStarRatingWidget::StarLayout;

class StarRatingTest : public testing::Test {
protected:
    // The shipped widget with one arrangement for every count, and a ring for five stars.
    AVAStarRatingWidget& Make(std::string_view layout, float spacing, float angle) {
        // Doubled braces are fmt's escape for literal ones, so only the three single pairs take
        // arguments. The override wins for five stars, whatever layout, spacing and angle the
        // caller passes.
        const std::string yaml = fmt::format(
            "{{use: war/star_rating, fields: {{defaultLayout: {{layout: {}, spacing: {}, angle: {}}}, "
            "perStarOverrides: [{{numStars: 5, config: {{layout: Circular, spacing: 100, angle: 0}}}}]}}}}",
            layout, spacing, angle);
        AVAStarRatingWidget& widget =
            Deref(Instantiate(Templates::FromText(yaml), &ui.Root()).GetComponent<AVAStarRatingWidget>());
        ui.Step();
        return widget;
    }
    Transform& Star(AVAStarRatingWidget& widget, int k) const {
        return Deref(widget.GetTransform().FindDescendant(fmt::format("stars{}", k)));
    }
    // Reads the alpha of the filled look rather than an active flag, so it also answers for a star
    // that is hidden.
    float FilledAlpha(AVAStarRatingWidget& widget, int k) const {
        return Deref(Deref(widget.GetTransform().FindDescendant(fmt::format("filledStars{}", k)))
                         .GetComponent<engine::CanvasGroup>())
            .alpha;
    }

    TestUI ui;
};

// Each arrangement places the shown stars where its table says, turned and spaced; five stars take the ring that
// their override names, with the first on top and the next at the upper left.
TEST_F(StarRatingTest, PlacesTheStarsOfEachLayout) {
    // With neighbours one unit apart, H is the square root of one half, which is a unit square's
    // centre-to-corner distance; S is the height of a unit triangle, and P is the centre-to-corner
    // distance of a unit pentagon, 1 / (2 sin 36°).
    constexpr float H = 0.70710677f;
    constexpr float S = 0.8660254f;
    constexpr float P = 0.8506509f;
    const struct {
        const char* why;
        const char* layout;
        float angle;
        int stars;
        std::vector<Vec2> at;  // In units of the spacing, 10.
    } cases[] = {
        {"a row", "Linear", 0, 3, {{-1, 0}, {0, 0}, {1, 0}}},
        {"turned by 90 the row is a column running upwards", "Linear", 90, 2, {{0, -0.5f}, {0, 0.5f}}},
        {"two pips of a die run up to the right", "DieFace", 0, 2, {{-H / 2, -H / 2}, {H / 2, H / 2}}},
        {"six pips of a die", "DieFace", 0, 6, {{-0.5f, 1}, {0.5f, 1}, {-0.5f, 0}, {0.5f, 0}, {-0.5f, -1}, {0.5f, -1}}},
        {"a hex triangle", "Hex", 0, 3, {{0, 2 * S / 3}, {-0.5f, -S / 3}, {0.5f, -S / 3}}},
        {"a hex of four", "Hex", 0, 4, {{0, S}, {-0.5f, 0}, {0.5f, 0}, {0, -S}}},
        {"a ring of four is the die's square",
         "Circular",
         0,
         4,
         {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}}},
        {"five take the override's ring, spaced 100",
         "Linear",
         0,
         5,
         {{0, P * 10},
          {P * 10 * std::sin(4 * 72 * kRadiansPerDegree), P * 10 * std::cos(4 * 72 * kRadiansPerDegree)},
          {P * 10 * std::sin(72 * kRadiansPerDegree), P * 10 * std::cos(72 * kRadiansPerDegree)},
          {P * 10 * std::sin(3 * 72 * kRadiansPerDegree), P * 10 * std::cos(3 * 72 * kRadiansPerDegree)},
          {P * 10 * std::sin(2 * 72 * kRadiansPerDegree), P * 10 * std::cos(2 * 72 * kRadiansPerDegree)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        AVAStarRatingWidget& widget = Make(c.layout, 10, c.angle);
        widget.maxRating(c.stars);
        // All six stars are visited, so those past the count are checked to be hidden; the
        // position table has entries only for the shown ones, hence the guard before it is
        // indexed.
        for (int k = 0; k < 6; ++k) {
            Transform& star = Star(widget, k);
            ASSERT_EQ(star.Object().ActiveSelf(), k < c.stars) << "star " << k;
            if (k < c.stars) {
                // Table units times 10 give local positions. The override's spacing of 100 is ten
                // such units, so the top star of five is expected at y = 0.8506509 * 10 * 10,
                // about 85.07.
                EXPECT_NEAR(star.LocalPosition().x, c.at[k].x * 10, 1e-3f) << "star " << k;
                EXPECT_NEAR(star.LocalPosition().y, c.at[k].y * 10, 1e-3f) << "star " << k;
            }
        }
        // The cases share one UI root, so each removes its widget before the next is made.
        Destroy(&widget.Object());
    }
}

// The filled looks follow the rating alone, also for stars that the maximum hides; the empty looks go clear under a
// filled star.
TEST_F(StarRatingTest, FillsByRatingWhateverIsShown) {
    AVAStarRatingWidget& widget = Make("Linear", 48, 0);
    widget.maxRating(0);
    widget.rating(2);
    for (int k = 0; k < 6; ++k) {
        EXPECT_FALSE(Star(widget, k).Object().ActiveSelf());
        EXPECT_FLOAT_EQ(FilledAlpha(widget, k), k < 2 ? 1 : 0) << "star " << k;
    }
    // Star 4 lies beyond the maximum of 3 but below the rating of 5, so it is hidden and filled at
    // once.
    widget.maxRating(3);
    widget.rating(5);
    EXPECT_FLOAT_EQ(FilledAlpha(widget, 4), 1) << "a hidden star is filled too";
    widget.rating(1);
    const auto* empty = Deref(widget.GetTransform().FindDescendant("unfilledStars0")).GetComponent<engine::Image>();
    const auto* open = Deref(widget.GetTransform().FindDescendant("unfilledStars1")).GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(Deref(empty).GetColor().a, 0);
    EXPECT_GT(Deref(open).GetColor().a, 0);
}

// A count that no die, hex or ring has fails as a star is placed.
TEST_F(StarRatingTest, RefusesACountOutsideOneToSix) {
    EXPECT_THROW(AVAStarRatingWidget::UnitPosition(Layout::DieFace, 0, 7), std::out_of_range);
    EXPECT_THROW(AVAStarRatingWidget::UnitPosition(Layout::Hex, 0, 0), std::out_of_range);
    // The count of 1 is valid here, so the refusal comes from the layout value alone.
    EXPECT_THROW(AVAStarRatingWidget::UnitPosition(static_cast<Layout>(9), 0, 1), std::out_of_range);
    // A row is centred on zero: index 6 of 7 lies at 6 - (7 - 1) / 2 = 3.
    EXPECT_FLOAT_EQ(AVAStarRatingWidget::UnitPosition(Layout::Linear, 6, 7).x, 3) << "a row has no limit";
}

}  // namespace
}  // namespace tsr
