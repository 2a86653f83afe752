#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/fwd.h"

namespace tsr::engine {

// Templates are the YAML files under `data/ui/`; docs/templates.md describes them. Each is an asset whose type is
// SceneObject: a prototype, built once for the device's orientation, that `Instantiate` copies. A name here leaves out
// the "ui/" of the content key. A faulty template throws, with its file, line and field.
class Templates {
public:
    static SceneObject& Prototype(std::string_view name);
    static SceneObject& Instantiate(std::string_view name, Transform* parent = nullptr);

    // Builds a prototype that no file holds. `name` stands for it in errors.
    static SceneObject& FromText(std::string_view yaml, const std::string& name = "text");

    static std::vector<std::string> Names();
    // Builds every template that is not `partial` in both orientations, and answers what is wrong with them.
    static std::vector<std::string> CheckAll();

    // Lists each template in `ui/scenes/` as a scene. A file named "1_preloader" is scene 1, "preloader".
    static void RegisterScenes();
};

}  // namespace tsr::engine
