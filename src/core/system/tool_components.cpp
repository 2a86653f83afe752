/*
 * Implements small components that each act from a single hook. Most poll input or write a value
 * in every `Update`, while the animation runs as a routine and the entry scene loads another as
 * soon as it is created. The blocks at the top describe the types to reflection, with the fields
 * of two of them.
 */
#include "core/system/tool_components.h"

#include "core/system/scene_util.h"
#include "engine/base/log.h"
#include "engine/files/folders.h"
#include "engine/host/host.h"
#include "engine/reflect/describe.h"
#include "engine/scene/clock.h"
#include "engine/scene/curve.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/camera.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/input/input.h"

namespace tsr {

TSR_TYPE(Click, Component) {}
TSR_TYPE(FullScreenHotKey, Component) {}
TSR_TYPE(AnimationTest, Component) {}
TSR_TYPE(FXPreviewerEntryScene, Component) {}

TSR_TYPE(Pause, Component) {
    TSR_FIELD(pause);
}

TSR_TYPE(Move1, Component) {
    TSR_FIELD(direction);
    TSR_FIELD(speed);
}

void Click::Update() {
    if (Input::PointerWentDown()) {
        position = {Input::PointerPosition(), 0};
    } else if (Input::PointerWentUp()) {
        // Uses the release point alone; the stored press position plays no part. Depth is set to
        // 0.
        GetTransform().SetPosition({Camera::Main().ScreenToWorldPoint(Input::PointerPosition()), 0});
    }
}

void FullScreenHotKey::Update() {
    if (!Input::KeyWentUp(KeyCode::F11)) {
        return;
    }
    // Moves the count from year 1 to 1601: 1600 Gregorian years of 365.2425 days are 584,388 days.
    constexpr int64_t kTicksUntil1601 = 584'388 * TimeSpan::kTicksPerDay;
    const std::string name = fmt::format("screenshot-{}.png", Clock::UtcNow().Ticks() - kTicksUntil1601);
    if (!Host::SaveScreenshot(Folders::PlayerData() / name)) {
        Log::Warning("Could not save {}", name);
    }
}

void Pause::Update() {
    // Written in every frame, so a time scale set elsewhere lasts only until the next update here.
    Clock::SetTimeScale(pause ? 0 : 1);
}

void Move1::Update() {
    // A direction of almost no length cannot be normalized, so the object stays put. Otherwise
    // only `speed` sets the pace: direction (2, 0, 0), speed 3 and a frame of 0.5 s lower x by
    // 1.5.
    if (Length(direction) >= 0.00001f) {
        GetTransform().SetPosition(GetTransform().Position() - Normalized(direction) * speed * Clock::DeltaTime());
    }
}

Routine AnimationTest::Play() {
    constexpr float kSeconds = 2;
    const Curve x({{0, 0}, {1, 1.5f}, {kSeconds, 0}});
    for (float time = 0;; time += Clock::DeltaTime()) {
        const Vec3 place = GetTransform().LocalPosition();
        GetTransform().SetLocalPosition({x.Evaluate(time), place.y, place.z});
        if (Graphic* graphic = GetComponent<Graphic>()) {
            Color color = graphic->GetColor();
            color.r = 1 - Clamp01(time / kSeconds);
            graphic->SetColor(color);
        }
        // Tested after the writes, so the last pass still applies the end: at 2.01 s the clamp
        // brings red to exactly 0.
        if (time >= kSeconds) {
            co_return;
        }
        co_await NextFrame();
    }
}

void FXPreviewerEntryScene::OnCreate() {
    SceneUtil::LoadSingleSceneByIndex(1);
}

}  // namespace tsr
