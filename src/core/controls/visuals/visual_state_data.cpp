#include "core/controls/visuals/visual_state_data.h"

#include <type_traits>

#include "core/controls/visuals/color_palette.h"
#include "core/hierarchy/component_extensions.h"
#include "engine/reflect/describe.h"
#include "engine/scene/name_hash.h"
#include "engine/text/unicode.h"
#include "engine/ui/graphics/image.h"

namespace tsr {
namespace {

constexpr auto kNormal = VisualStateFlagType::Normal;

template <class Entry>
bool CanBeFallback(const Entry& entry) {
    if constexpr (std::is_same_v<Entry, VisualMaterialData>) {
        return entry.IsDefaultTheme() && entry.Data;
    }
    return entry.IsDefaultTheme();
}

template <class Entry>
const Entry* FindEntry(const std::vector<Entry>& entries, VisualStateFlagType state, int themeId) {
    const Entry* fallback = nullptr;
    for (const Entry& entry : entries) {
        if (!entry.CompareVisualState(state)) {
            continue;
        }
        if (entry.CompareTheme(themeId)) {
            return &entry;
        }
        if (!fallback && CanBeFallback(entry)) {
            fallback = &entry;
        }
    }
    return fallback || state == kNormal ? fallback : FindEntry(entries, kNormal, themeId);
}

}  // namespace

TSR_FLAGS(VisualStateFlagType, None, Normal, Highlighted, Pressed, Selected, Disabled, PersistentSelected, Locked);

TSR_TYPE(VisualThemeKey) {
    TSR_FIELD(Theme);
    TSR_FIELD(VisualState);
}

TSR_TYPE(VisualActiveData, VisualThemeKey) {
    TSR_FIELD(Data);
}

TSR_TYPE(VisualColorData, VisualThemeKey) {
    TSR_FIELD(PaletteName);
    TSR_FIELD(Data);
}

TSR_TYPE(VisualSpriteData, VisualThemeKey) {
    TSR_FIELD(Data);
}

TSR_TYPE(VisualStateThemeActiveData) {
    TSR_FIELD(Data);
}

TSR_TYPE(VisualStateThemeColorData) {
    TSR_FIELD(Data);
    TSR_FIELD(IsColorOverride);
    TSR_FIELD(SetGraphicColor);
    TSR_FIELD(FadeDuration);
}

TSR_TYPE(SOVisualStateThemeColorData) {
    TSR_FIELD(Data);
}

TSR_TYPE(VisualStateThemeSpriteData) {
    TSR_FIELD(Data);
}

int VisualThemeKey::ThemeHash() const {
    if (!cachedThemeHash) {
        const std::string name = ToLower(Theme);
        cachedThemeHash = name == "default" || name == "normal" ? 0 : NameHash(name);
    }
    return *cachedThemeHash;
}

bool VisualThemeKey::CompareVisualState(VisualStateFlagType state) const {
    return Without(state, VisualState) != state || (state == kNormal && VisualState == VisualStateFlagType::None);
}

Color VisualColorData::Get() const {
    Color color;
    return !PaletteName.empty() && ColorPaletteManager::TryGetColor(PaletteName, color, PaletteName) ? color : Data;
}

bool VisualStateThemeActiveData::GetThemeState(VisualStateFlagType state, int themeId) const {
    const VisualActiveData* entry = FindEntry(Data, state, themeId);
    return entry && entry->Data;
}

void VisualStateThemeActiveData::Apply(const Graphics& graphics, VisualStateFlagType state, int themeHash) const {
    BehaviourExtension::SetEnabled(graphics, GetThemeState(state, themeHash));
}

void VisualStateThemeActiveData::Apply(const std::vector<Ref<SceneObject>>& sceneObjects, VisualStateFlagType state,
                                       int themeId) const {
    ComponentExtension::SetActiveSelf(sceneObjects, GetThemeState(state, themeId));
}

Color VisualStateThemeColorData::GetThemeData(VisualStateFlagType state, int themeId) const {
    const VisualColorData* entry = FindEntry(Data, Without(state, kNormal), themeId);
    return entry ? entry->Get() : Color::Clear();
}

void VisualStateThemeColorData::Apply(const Graphics& graphics, VisualStateFlagType state, int themeHash,
                                      bool instant) const {
    if (graphics.empty()) {
        return;
    }
    const Color color = GetThemeData(state, themeHash);
    for (Graphic* graphic : graphics) {
        if (!graphic) {
            continue;
        }
        if (SetGraphicColor) {
            graphic->SetColor(color);
        } else if (IsColorOverride) {
            graphic->SetColor(Color::White());
            graphic->SetTint(color);
        } else {
            graphic->CrossFadeTint(color, instant ? 0 : FadeDuration);
        }
    }
}

SpritePtr VisualStateThemeSpriteData::GetThemeData(VisualStateFlagType state, int themeId) const {
    const VisualSpriteData* entry = FindEntry(Data, Without(state, kNormal), themeId);
    return entry ? entry->Data : nullptr;
}

void VisualStateThemeSpriteData::Apply(const Graphics& graphics, VisualStateFlagType state, int themeHash) const {
    const SpritePtr sprite = GetThemeData(state, themeHash);
    for (const Ref<Graphic>& graphic : graphics) {
        if (Image* image = As<Image>(graphic); image && image->IsEnabled()) {
            image->SetOverrideSprite(sprite);
        }
    }
}

MaterialPtr VisualStateThemeMaterialData::GetThemeMaterial(VisualStateFlagType state, int themeId) const {
    const VisualMaterialData* entry = FindEntry(Data, state, themeId);
    return entry ? entry->Data : nullptr;
}

void VisualStateThemeMaterialData::Apply(const Graphics& graphics, VisualStateFlagType state, int themeHash) {
    const MaterialPtr material = GetThemeMaterial(state, themeHash);
    for (Graphic* graphic : graphics) {
        if (graphic && graphic->IsEnabled()) {
            const auto original = OriginalMaterials.try_emplace(graphic->InstanceId(), graphic->material).first;
            graphic->material = material ? material : original->second;
        }
    }
}

}  // namespace tsr
