#include "engine/render/material.h"

#include "engine/render/draw_list.h"

namespace tsr::engine {
namespace {

template <typename T>
void Read(const MaterialProperties& properties, int id, T& value) {
    if (const T* found = properties.Find<T>(id)) {
        value = *found;
    }
}

void Read(const MaterialProperties& properties, int id, BlendFactor& factor) {
    const float* code = properties.Find<float>(id);
    if (code && *code >= 0 && *code <= static_cast<float>(BlendFactor::OneMinusSrcAlpha)) {
        factor = static_cast<BlendFactor>(static_cast<int>(*code));
    }
}

}  // namespace

int MaterialProperties::IdOf(std::string_view name) {
    static std::map<std::string, int, std::less<>> ids;
    const auto found = ids.find(name);
    return found != ids.end() ? found->second : ids.emplace(name, static_cast<int>(ids.size()) + 1).first->second;
}

void Material::ApplyTo(DrawState& state) const {
    static const int kSource = MaterialProperties::IdOf("_SrcBlend");
    static const int kDestination = MaterialProperties::IdOf("_DstBlend");
    static const int kMultiply = MaterialProperties::IdOf("_MulColor");
    static const int kAdd = MaterialProperties::IdOf("_AddColor");
    static const int kFadeColor = MaterialProperties::IdOf("_FadeColor");
    static const int kFadeAmount = MaterialProperties::IdOf("_FadeColorAmount");

    Read(properties, kSource, state.blend.source);
    Read(properties, kDestination, state.blend.destination);
    ColorEffect effect;
    Read(properties, kMultiply, effect.multiply);
    Read(properties, kAdd, effect.add);
    Read(properties, kFadeColor, effect.fadeColor);
    Read(properties, kFadeAmount, effect.fadeAmount);
    state.Apply(effect);
}

}  // namespace tsr::engine
