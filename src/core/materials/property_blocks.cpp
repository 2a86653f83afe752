/*
 * Fills the property blocks of graphics with named shader values. PropertyBlockDriver decides
 * when: at once on enabling, then through a draw-phase hook until it is disabled. Its two
 * subclasses decide what: the controller applies separate element components to many graphics, and
 * the customiser writes its own list to one. Both write straight into the graphic's propertyBlock,
 * so two drivers on one graphic share that block and can clear each other's values.
 */
#include "core/materials/property_blocks.h"

#include "core/log/debug.h"
#include "engine/reflect/describe.h"

namespace tsr {
namespace {

// An element and a custom property hold their numbers alike.
template <class Property>
void WriteNumbers(const Property& property, std::string_view name, MaterialProperties& block) {
    using Kind = typename Property::ValueType;
    const int id = MaterialProperties::IdOf(name);
    // None matches no branch and writes nothing. Neither does Texture, which the customiser's
    // Refresh handles itself.
    if (property.Type == Kind::Float) {
        block.Set(id, property.ValueFloat);
    } else if (property.Type == Kind::Vector) {
        block.Set(id, property.ValueVector);
    } else if (property.Type == Kind::Color) {
        block.Set(id, property.ValueColor);
    }
}

}  // namespace

TSR_ENUM(MaterialPropertyBlockElement::ValueType, None, Float, Vector, Color);
TSR_ENUM(CustomMaterialProperty::ValueType, None, Float, Vector, Color, Texture);

TSR_TYPE(MaterialPropertyBlockElement, OssaBehaviour) {
    TSR_FIELD(PropertyName);
    TSR_FIELD(Description);
    TSR_FIELD(Type);
    TSR_FIELD(ValueFloat);
    TSR_FIELD(ValueVector);
    TSR_FIELD(ValueColor);
}

TSR_TYPE(MaterialPropertyBlockController, OssaBehaviour) {
    TSR_FIELD(Renderers).Optional();
    TSR_FIELD(AlwaysClean);
    TSR_FIELD(Values).Optional();
}

TSR_TYPE(CustomMaterialProperty) {
    TSR_FIELD(Name);
    TSR_FIELD(Description);
    TSR_FIELD(Type);
    TSR_FIELD(ValueFloat);
    TSR_FIELD(ValueVector);
    TSR_FIELD(ValueColor);
    TSR_FIELD(ValueTexture).Optional();
}

TSR_TYPE(MaterialPropertyBlockCustomiser, OssaBehaviour) {
    TSR_FIELD(AutoSetMeshRenderer);
    TSR_FIELD(MeshRenderer).Optional();
    TSR_FIELD(Values).Optional();
}

void MaterialPropertyBlockElement::Apply(MaterialProperties& block) const {
    // A disabled element adds nothing, but it does not take back what it wrote before; only a
    // cleared block loses that.
    if (IsActiveAndEnabled()) {
        WriteNumbers(*this, PropertyName, block);
    }
}

void PropertyBlockDriver::AutoRefresh() {
    if (IsActiveAndEnabled()) {
        Refresh();
    }
}

void PropertyBlockDriver::OnEnable() {
    constexpr int kAheadOfTheCanvas = -100;
    // The hook's function holds this, so the hook must not outlive the enabled state; OnDisable
    // drops it. Should one still be held here, emplace replaces it, so there are never two.
    beforeDrawing.emplace(Phase::Draw, [this] { Refresh(); }, kAheadOfTheCanvas);
    // Fills the block now instead of waiting for the next draw phase.
    AutoRefresh();
}

void PropertyBlockDriver::OnDisable() {
    beforeDrawing.reset();
}

void MaterialPropertyBlockController::Refresh() {
    for (Graphic* renderer : Renderers) {
        if (!renderer) {
            continue;
        }
        // Clearing has to come before the elements are applied. With AlwaysClean off, a value
        // stays in the block after its element has been disabled or removed from the list.
        if (AlwaysClean) {
            renderer->propertyBlock.Clear();
        }
        for (const MaterialPropertyBlockElement* element : Values) {
            if (element) {
                element->Apply(renderer->propertyBlock);
            }
        }
    }
}

void MaterialPropertyBlockController::OnDisable() {
    // The hook goes first, so that no refresh fills the blocks again once they are cleared. With
    // AlwaysClean off, the last values stay on the graphics.
    PropertyBlockDriver::OnDisable();
    for (Graphic* renderer : Renderers) {
        if (AlwaysClean && renderer) {
            renderer->propertyBlock.Clear();
        }
    }
}

CustomMaterialProperty& MaterialPropertyBlockCustomiser::FindOrAdd(std::string_view name,
                                                                   CustomMaterialProperty::ValueType type) {
    for (CustomMaterialProperty& property : Values) {
        // Both type and name must match: setting "Tint" as a Float and then as a Color leaves two
        // entries, which Refresh writes in list order. The reference returned holds only until
        // Values next grows, so the callers assign through it at once.
        if (property.Type == type && property.Name == name) {
            return property;
        }
    }
    return Values.emplace_back(CustomMaterialProperty{.Name = std::string(name), .Type = type});
}

void MaterialPropertyBlockCustomiser::SetValue(std::string_view name, float value) {
    FindOrAdd(name, CustomMaterialProperty::ValueType::Float).ValueFloat = value;
}

void MaterialPropertyBlockCustomiser::SetValue(std::string_view name, Vec4 value) {
    FindOrAdd(name, CustomMaterialProperty::ValueType::Vector).ValueVector = value;
}

void MaterialPropertyBlockCustomiser::SetValue(std::string_view name, Color value) {
    FindOrAdd(name, CustomMaterialProperty::ValueType::Color).ValueColor = value;
}

void MaterialPropertyBlockCustomiser::SetValue(std::string_view name, SpritePtr value) {
    FindOrAdd(name, CustomMaterialProperty::ValueType::Texture).ValueTexture = std::move(value);
}

void MaterialPropertyBlockCustomiser::Refresh() {
    if (!MeshRenderer) {
        return;
    }
    MaterialProperties& block = MeshRenderer->propertyBlock;
    // Cleared on each refresh, with no switch as in the controller, so an entry taken out of
    // Values is gone from the block next time.
    block.Clear();
    for (const CustomMaterialProperty& property : Values) {
        WriteNumbers(property, property.Name, block);
        if (property.Type == CustomMaterialProperty::ValueType::Texture && property.ValueTexture) {
            block.Set(MaterialProperties::IdOf(property.Name), property.ValueTexture);
        }
    }
    // Comes last, so a subclass can override the values just written.
    RefreshChild(block);
}

void MaterialPropertyBlockCustomiser::OnStart() {
    // A graphic that was set by hand is kept.
    if (AutoSetMeshRenderer && !MeshRenderer) {
        MeshRenderer = GetComponent<Graphic>();
    }
    if (!MeshRenderer) {
        Debug::LogWarning("Missing mesh reference on MaterialPropertyBlockCustomiser! - (" + Name() + ")", this);
    }
    // A refresh that ran before the graphic was found returned early, so the block is filled here.
    // Without a graphic this does nothing either.
    Refresh();
}

void MaterialPropertyBlockCustomiser::OnDisable() {
    PropertyBlockDriver::OnDisable();
    if (MeshRenderer) {
        MeshRenderer->propertyBlock.Clear();
    }
}

}  // namespace tsr
