#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/ossa_behaviour.h"
#include "engine/scene/engine.h"
#include "engine/ui/graphics/graphic.h"

// Components that give single graphics their own shader values, and leave the shared material alone.
namespace tsr {

// One value for a `MaterialPropertyBlockController`. It counts only while it is active and enabled.
class MaterialPropertyBlockElement : public OssaBehaviour {
public:
    enum class ValueType { None, Float, Vector, Color };

    std::string PropertyName;
    std::string Description;
    ValueType Type = ValueType::None;
    float ValueFloat = 0;
    Vec4 ValueVector{1};
    Color ValueColor = Color::White();

    void Apply(MaterialProperties& block) const;
};

// Refreshes some graphics' blocks when it is enabled, and before every picture while it stays so.
class PropertyBlockDriver : public OssaBehaviour {
public:
    virtual void Refresh() = 0;
    void AutoRefresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<FrameHook> beforeDrawing;
};

// Writes its elements to several graphics. Of two with one name, the later holds.
class MaterialPropertyBlockController : public PropertyBlockDriver {
public:
    std::vector<Ref<Graphic>> Renderers;
    // Starts each refresh from an empty block, and leaves the blocks empty when disabled.
    bool AlwaysClean = true;
    std::vector<Ref<MaterialPropertyBlockElement>> Values;

    void Refresh() override;

protected:
    void OnDisable() override;
};

// One value of a `MaterialPropertyBlockCustomiser`.
struct CustomMaterialProperty {
    enum class ValueType { None, Float, Vector, Color, Texture };

    std::string Name{};
    std::string Description{};
    ValueType Type = ValueType::None;
    float ValueFloat = 0;
    Vec4 ValueVector{1};
    Color ValueColor = Color::White();
    SpritePtr ValueTexture{};  // Without one the property is left out.
};

// Writes to one graphic the values that code sets by name.
class MaterialPropertyBlockCustomiser : public PropertyBlockDriver {
public:
    // With no graphic set, takes the one beside it.
    bool AutoSetMeshRenderer = true;
    Ref<Graphic> MeshRenderer;
    std::vector<CustomMaterialProperty> Values;

    // A name has one value of each type. It shows from the next refresh.
    void SetValue(std::string_view name, float value);
    void SetValue(std::string_view name, Vec4 value);
    void SetValue(std::string_view name, Color value);
    void SetValue(std::string_view name, SpritePtr value);

    void Refresh() override;

protected:
    // For a subclass to add to the block, after the values have been written.
    virtual void RefreshChild(MaterialProperties& /*block*/) {}

    void OnStart() override;
    void OnDisable() override;

private:
    CustomMaterialProperty& FindOrAdd(std::string_view name, CustomMaterialProperty::ValueType type);
};

}  // namespace tsr
