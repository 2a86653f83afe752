#include <gtest/gtest.h>

#include "app/ui/machines/ui_flows.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/templates.h"
#include "engine/ui/canvas/canvas.h"
#include "support/engine/test_engine.h"

namespace tsr {
namespace {

// A window draws inside its layer of the UI. A canvas of its own with a sorting order would lift it, and whatever it
// holds, over the layers above, so that a dialog or a popup that opens over it came out under it and took no touch.
// (An open drop-down list is lifted on purpose, while it is open, and by no canvas.)
TEST(ShippedWindows, NoneDrawsOverTheLayersAboveIt) {
    TestEngine engine;
    ASSERT_FALSE(UIFlows::Get().windows.empty());
    for (const auto& [window, key] : UIFlows::Get().windows) {
        const std::string_view name = std::string_view(key).starts_with("ui/") ? std::string_view(key).substr(3) : key;
        const SceneObject& prototype = Templates::Prototype(name);
        for (const Canvas* canvas : prototype.GetComponentsInChildren<Canvas>(Inactive::Include)) {
            EXPECT_EQ(canvas->sortingOrder, 0) << window << ": " << canvas->Object().Path();
        }
    }
}

}  // namespace
}  // namespace tsr
