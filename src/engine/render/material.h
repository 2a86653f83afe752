#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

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

    void Set(int id, Value value) { values.insert_or_assign(id, std::move(value)); }
    bool Has(int id) const { return values.contains(id); }
    // Null when the property is absent or of another type.
    template <typename T>
    const T* Find(int id) const {
        const auto found = values.find(id);
        return found == values.end() ? nullptr : std::get_if<T>(&found->second);
    }

    bool IsEmpty() const { return values.empty(); }
    void Clear() { values.clear(); }

private:
    std::map<int, Value> values;
};

// A look that many graphics can share. The renderer heeds "_SrcBlend", "_DstBlend", "_MulColor", "_AddColor",
// "_FadeColor" and "_FadeColorAmount"; any other property is only kept.
struct Material {
    std::string name;
    MaterialProperties properties;

    void ApplyTo(DrawState& state) const;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace tsr::engine
