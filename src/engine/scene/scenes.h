#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/routines/future.h"

namespace tsr::engine {

// Single destroys the loaded scenes first, except for the objects that are kept across scenes.
enum class SceneLoadMode { Single, Additive };

// The list of scenes, and the loading of them. Naming a scene that is not listed throws.
class Scenes {
public:
    // Makes the scene's objects. None of them is active until it returns, so their hooks find the scene complete.
    using Builder = std::function<void()>;

    // A scene with a negative index is loaded by name only. Registering a name again replaces it.
    static void Register(int index, std::string name, Builder builder);
    static bool Exists(int index);
    static bool Exists(std::string_view name);

    // Called during a frame, the load happens when that frame ends; otherwise at once.
    static void Load(int index, SceneLoadMode mode = SceneLoadMode::Single);
    static void Load(std::string_view name, SceneLoadMode mode = SceneLoadMode::Single);
    // Loads in the next frame. The future fails with what the builder threw.
    static Future<> LoadAsync(int index, SceneLoadMode mode = SceneLoadMode::Single);
    static Future<> LoadAsync(std::string_view name, SceneLoadMode mode = SceneLoadMode::Single);

    static bool IsLoaded(std::string_view name);
    // Destroys the objects of a scene that was added to the current one. False when there is none.
    static bool Unload(std::string_view name);

    // The scene of the last single load, where new roots go; -1 and empty before the first.
    static int CurrentIndex();
    static const std::string& CurrentName();
};

}  // namespace tsr::engine
