/*
 * Tests a carousel that keeps its entries in two orders: its own list, which gives each entry its
 * slot, and the transform's children, which give the drawing order. Moves rotate or swap the
 * entries at once, and the positions then follow by a fixed distance a frame. The checks on order
 * can therefore come straight after a move, while those on final positions need enough frames
 * first.
 */
#include <gtest/gtest.h>

#include "core/controls/tsr_button.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "screens/menus/dialogs/carousel.h"
#include "support/test_ui.h"

namespace tsr {
namespace {

// Four buttons along a line from (-300, 0) at half size to (300, 0) at full size, gliding 10 units a frame.
class CarouselTest : public testing::Test {
protected:
    CarouselTest() {
        carousel.animationSpeed = 10;
        carousel.startPosition = {-300, 0};
        carousel.endPosition = {300, 0};
        carousel.startScale = {0.5f, 0.5f, 1};
        carousel.endScale = {1, 1, 1};
        for (const char* name : {"a", "b", "c", "d"}) {
            Transform& entry = ui.Box(name, {100, 100}, {}, &carousel.GetTransform());
            entry.Object().AddComponent<TSRButton>();
            carousel.components.emplace_back(&entry);
        }
        // The first frame puts the entries on their slots, so the speed, both ends and the list
        // must be set before it.
        ui.Step();
    }
    std::string Order() const {
        std::string names;
        for (const Ref<Transform>& entry : carousel.components) {
            names += entry->Object().Name();
        }
        return names;
    }
    std::string DrawOrder() const {
        std::string names;
        for (const Transform* child : carousel.GetTransform().Children()) {
            names += child->Object().Name();
        }
        return names;
    }
    float X(int index) const { return carousel.components[index]->AnchoredPosition().x; }

    TestUI ui;
    Carousel& carousel = ui.Add<Carousel>("carousel", {800, 200});
};

// At first the slots are half the line apart and stop at its end: -300, 0, 300, and 300 again for
// the fourth. After a move the four share the line evenly, 600 / 3 = 200 apart.
TEST_F(CarouselTest, EntriesStartOnThreeSlotsAndSpreadEvenlyOnTheFirstMove) {
    EXPECT_EQ(X(0), -300);
    EXPECT_EQ(X(1), 0);
    EXPECT_EQ(X(2), 300);
    EXPECT_EQ(X(3), 300);
    EXPECT_EQ(carousel.components[1]->LocalScale(), Vec3(0.75f, 0.75f, 1));

    // A move by 0 keeps the order but starts the glide, and takes the first step of 10 itself.
    carousel.Move(0);
    EXPECT_EQ(X(2), 290);
    ui.Step();
    EXPECT_EQ(X(2), 280) << "A step a frame, not a second.";
    // The longest way left is from 280 to 100, which takes 18 frames.
    ui.Step(40);
    EXPECT_EQ(X(0), -300);
    EXPECT_EQ(X(1), -100);
    EXPECT_EQ(X(2), 100);
    EXPECT_EQ(X(3), 300);
}

TEST_F(CarouselTest, ARotationAndItsReverseRestoreTheOrder) {
    carousel.Move(1);
    EXPECT_EQ(Order(), "bcda");
    EXPECT_EQ(DrawOrder(), "bcda");
    carousel.Move(-1);
    EXPECT_EQ(Order(), "abcd");
    EXPECT_EQ(DrawOrder(), "abcd");

    // Each move starts before the last has ended; the last one counts.
    carousel.MoveToFront(1);
    // The chosen entry changes places with the last, which is the front: b and d swap, while a and
    // c stay.
    EXPECT_EQ(Order(), "adcb");
    // 80 frames cover 800 units, more than the whole line of 600, so every glide has ended.
    ui.Step(80);
    EXPECT_EQ(X(0), -300);
    EXPECT_EQ(X(3), 300) << "The chosen entry glides to the front.";
    EXPECT_EQ(carousel.components[3]->Object().Name(), "b");
}

TEST_F(CarouselTest, ATappedEntryIsDrawnOnTopUnlessTheCarouselAnimates) {
    carousel.animate = true;
    // Entry a stands alone at -300, so the tap can hit no other. The last child is drawn on top,
    // so a tap that counts moves a to the end.
    ui.Tap(carousel.components[0]->WorldRect().Center());
    EXPECT_EQ(DrawOrder(), "abcd");
    carousel.animate = false;
    ui.Tap(carousel.components[0]->WorldRect().Center());
    EXPECT_EQ(DrawOrder(), "bcda");
}

}  // namespace
}  // namespace tsr
