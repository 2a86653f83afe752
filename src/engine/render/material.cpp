/*
 * Stores shader values by number and turns the ones the renderer knows into blend factors and a
 * colour effect. Names become numbers through one table shared by the process, and ApplyTo reads
 * the material's values first and the block's over them.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <map>

#include "engine/render/draw_list.h"

namespace tsr::engine {
namespace {

template <typename T>
void ReadProperty(const MaterialProperties& properties, int id, T& value) {
    if (const T* found = properties.Find<T>(id)) {
        value = *found;
    }
}

// Blend factors are stored as floats. Being no template, this overload is preferred for a
// BlendFactor. 5.0 gives SrcAlpha; a code below 0, above 10 or not a number leaves the factor as
// it was.
void ReadProperty(const MaterialProperties& properties, int id, BlendFactor& factor) {
    const float* code = properties.Find<float>(id);
    if (code && *code >= 0 && *code <= static_cast<float>(BlendFactor::OneMinusSrcAlpha)) {
        factor = static_cast<BlendFactor>(static_cast<int>(*code));
    }
}

}  // namespace

int MaterialProperties::IdOf(std::string_view name) {
    static std::map<std::string, int, std::less<>> ids;
    const auto found = ids.find(name);
    // Numbers start at 1, as the size is read before the name is inserted.
    return found != ids.end() ? found->second : ids.emplace(name, static_cast<int>(ids.size()) + 1).first->second;
}

void MaterialProperties::Set(int id, Value value) {
    if (const auto found = std::ranges::find(values, id, &std::pair<int, Value>::first); found != values.end()) {
        found->second = std::move(value);
    } else {
        values.emplace_back(id, std::move(value));
    }
}

const MaterialProperties::Value* MaterialProperties::Lookup(int id) const {
    const auto found = std::ranges::find(values, id, &std::pair<int, Value>::first);
    return found == values.end() ? nullptr : &found->second;
}

void Material::ApplyTo(DrawState& state, const MaterialProperties& block) const {
    // Static, so each name is looked up once and not at every call.
    static const int kSource = MaterialProperties::IdOf("_SrcBlend");
    static const int kDestination = MaterialProperties::IdOf("_DstBlend");
    static const int kMultiply = MaterialProperties::IdOf("_MulColor");
    static const int kAdd = MaterialProperties::IdOf("_AddColor");
    static const int kFadeColor = MaterialProperties::IdOf("_FadeColor");
    static const int kFadeAmount = MaterialProperties::IdOf("_FadeColorAmount");

    ColorEffect effect;
    // Later reads overwrite earlier ones, so the block wins. A blend factor that neither sets
    // keeps the value the state came with.
    for (const MaterialProperties* source : {&properties, &block}) {
        ReadProperty(*source, kSource, state.blend.source);
        ReadProperty(*source, kDestination, state.blend.destination);
        ReadProperty(*source, kMultiply, effect.multiply);
        ReadProperty(*source, kAdd, effect.add);
        ReadProperty(*source, kFadeColor, effect.fadeColor);
        ReadProperty(*source, kFadeAmount, effect.fadeAmount);
    }
    // Applied once, after both layers are merged; applying each layer by itself would multiply the
    // colours twice.
    state.Apply(effect);
}

}  // namespace tsr::engine
