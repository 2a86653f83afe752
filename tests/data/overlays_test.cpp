#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphics/shape.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

// A window that takes the whole screen to show one thing, with no panel of its own, hides the screen under it: a
// button or a text of the screen below must not show through as a ghost.
TEST(ShippedOverlays, WholeScreenOnesHideTheScreenUnder) {
    TestEngine engine;
    for (const char* name : {"menus/unlock_notification", "supports/support_unlock", "war/activity_log"}) {
        SCOPED_TRACE(name);
        const auto* backdrop = Templates::Prototype(name).GetComponent<engine::Shape>();
        ASSERT_NE(backdrop, nullptr);
        EXPECT_TRUE(backdrop->IsOpaque());
    }
}

}  // namespace
}  // namespace tsr
