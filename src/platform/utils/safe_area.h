#pragma once

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/ui/input/key_code.h"

namespace tsr::sdk {

// Fits its rectangle, whose parent fills the screen, to the part that no notch or system bar covers.
class SafeArea : public Component {
public:
    // After every change of the layout.
    Event<> onChange;
    // Lets the key cycle through made-up areas.
    bool testing = false;
    KeyCode testKey = KeyCode::M;
    // Tints what lies outside.
    bool drawSafeArea = false;

private:
    static constexpr float kRefreshFrequency = 1;  // Real seconds between two reads.
    static constexpr int kDebugAreasCount = 5;

    void OnCreate() override;
    void OnDestroy() override { Destroy(border); }
    void Update() override;
    void Apply(Rect area);
    void DrawBorder();

    float lastRefreshTime = 0;
    Rect previousSafeArea;
    Vec2 previousScreenSize{};
    bool useDebugSafeArea = false;
    int debugAreaIndex = 0;
    Ref<SceneItem> border;
};

}  // namespace tsr::sdk
