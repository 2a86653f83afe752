#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/material.h"
#include "engine/scene/fwd.h"

namespace tsr::engine {
class Graphic;
}  // namespace tsr::engine

namespace tsr {

// How a control should look. Input gives exactly one of the first five; only callers raise the last two.
enum class VisualStateFlagType {
    None = 0,
    Normal = 1,
    Highlighted = 2,
    Pressed = 4,
    Selected = 8,
    Disabled = 16,
    PersistentSelected = 32,
    Locked = 64,
};

constexpr VisualStateFlagType operator|(VisualStateFlagType a, VisualStateFlagType b) {
    return static_cast<VisualStateFlagType>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr VisualStateFlagType Without(VisualStateFlagType state, VisualStateFlagType flags) {
    return static_cast<VisualStateFlagType>(static_cast<int>(state) & ~static_cast<int>(flags));
}

using Graphics = std::vector<Ref<Graphic>>;

// Which states and which theme an entry of a list serves.
struct VisualThemeKey {
    static bool IsDefaultThemeHash(int hash) { return hash == 0; }

    // Of the name in lower case; "default" and "normal" count as no name.
    int ThemeHash() const;
    bool IsDefaultTheme() const { return IsDefaultThemeHash(ThemeHash()); }
    bool CompareTheme(int themeHash) const { return ThemeHash() == themeHash; }
    // A flag in common. An entry for `None` serves a plain `Normal` alone.
    bool CompareVisualState(VisualStateFlagType state) const;

    std::string Theme;
    VisualStateFlagType VisualState = VisualStateFlagType::Normal;
    mutable std::optional<int> cachedThemeHash = {};
};

// An entry that switches graphics and objects on or off.
struct VisualActiveData : VisualThemeKey {
    bool Data = true;
};

// An entry with a palette colour, or else one of its own.
struct VisualColorData : VisualThemeKey {
    Color Get() const;

    Color Data = Color::White();
    std::string PaletteName = {};
};

// An entry with a sprite.
struct VisualSpriteData : VisualThemeKey {
    SpritePtr Data;
};

// An entry with a material.
struct VisualMaterialData : VisualThemeKey {
    MaterialPtr Data;
};

// Each list below answers a state and a theme with its first entry for both; else with its first default-theme entry
// for the state; else as it answers `Normal`; else with an empty value. Missing graphics are passed over.

// Which states show a graphic or an object.
struct VisualStateThemeActiveData {
    bool GetThemeState(VisualStateFlagType state, int themeId) const;
    void Apply(const Graphics& graphics, VisualStateFlagType state, int themeHash) const;
    void Apply(const std::vector<Ref<SceneObject>>& sceneObjects, VisualStateFlagType state, int themeId) const;

    std::vector<VisualActiveData> Data;
};

// The colour of each state. Beside another flag, `Normal` does not count.
struct VisualStateThemeColorData {
    Color GetThemeData(VisualStateFlagType state, int themeId) const;
    void Apply(const Graphics& graphics, VisualStateFlagType state, int themeHash, bool instant) const;

    std::vector<VisualColorData> Data;
    // Whitens the graphic first, and does not fade.
    bool IsColorOverride = false;
    // Sets the graphic's own colour, at once, in place of its tint.
    bool SetGraphicColor = false;
    float FadeDuration = 0.1f;
};

// An asset by which several transitioners share their colours.
struct SOVisualStateThemeColorData {
    VisualStateThemeColorData Data;
};

// The sprite that covers an image's own in each state. Beside another flag, `Normal` does not count.
struct VisualStateThemeSpriteData {
    SpritePtr GetThemeData(VisualStateFlagType state, int themeId) const;
    void Apply(const Graphics& graphics, VisualStateFlagType state, int themeHash) const;

    std::vector<VisualSpriteData> Data;
};

// The material of each state. A state without one gives a graphic back the one that it came with.
struct VisualStateThemeMaterialData {
    MaterialPtr GetThemeMaterial(VisualStateFlagType state, int themeId) const;
    void Apply(const Graphics& graphics, VisualStateFlagType state, int themeHash);

    std::vector<VisualMaterialData> Data;
    std::map<int, MaterialPtr> OriginalMaterials = {};  // By the graphic's instance id.
};

}  // namespace tsr
