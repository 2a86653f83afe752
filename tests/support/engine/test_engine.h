#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "support/engine/temp_folder.h"

namespace tsr {

// A running engine with a virtual clock in the UTC zone, fixed seeds and an empty data folder. Make one at the top of a
// test, or as a member of its fixture. Its end is the game's quit, and runs hooks: declare what they use before it.
class TestEngine {
public:
    explicit TestEngine(std::uint64_t seed = 1);
    // For a restart test: works in this folder, and leaves it there.
    explicit TestEngine(std::filesystem::path dataFolder, std::uint64_t seed = 1);
    ~TestEngine();
    // Takes over the running engine, whose end is then the new one's.
    TestEngine(TestEngine&& other) noexcept;

    const std::filesystem::path& DataFolder() const { return dataFolder; }

    // Frames of 1/60 s.
    void Step(int frames = 1);
    void RunFor(float seconds);
    // False when the condition still does not hold after that many virtual seconds.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, float limitSeconds = 60);
    [[nodiscard]] bool RunUntilDone(const RoutineHandle& handle, float limitSeconds = 60);

    // A new active object with one component.
    template <class T, class... Args>
    T& Spawn(Args&&... args) {
        return SceneObject::Create("test object").AddComponent<T>(std::forward<Args>(args)...);
    }

private:
    void Start(std::uint64_t seed);

    std::unique_ptr<TempFolder> ownFolder;
    std::filesystem::path dataFolder;
    bool owned = true;
};

}  // namespace tsr
