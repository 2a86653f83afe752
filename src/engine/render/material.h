#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/sprite.h"

namespace tsr::engine {

struct DrawState;

// Named shader values: those of a material, or a block that one renderer lays over its shared material.
class MaterialProperties {
public:
    using Value = std::variant<float, Vec4, Color, SpritePtr>;

    // The same number for the same name, for the life of the process.
    static int IdOf(std::string_view name);

    void Set(int id, Value value);
    bool Has(int id) const { return Lookup(id) != nullptr; }
    // Null when the property is absent or of another type.
    template <typename T>
    const T* Find(int id) const {
        return std::get_if<T>(Lookup(id));
    }

    bool IsEmpty() const { return values.empty(); }
    void Clear() { values.clear(); }

private:
    const Value* Lookup(int id) const;

    std::vector<std::pair<int, Value>> values;  // Few, and refilled each frame without allocating.
};

// A look that many graphics can share. The renderer heeds "_SrcBlend", "_DstBlend", "_MulColor", "_AddColor",
// "_FadeColor" and "_FadeColorAmount"; any other property is only kept.
struct Material {
    std::string name;
    MaterialProperties properties;

    // Where the block has a property too, the block's holds.
    void ApplyTo(DrawState& state, const MaterialProperties& block = {}) const;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace tsr::engine
