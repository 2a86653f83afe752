#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/components/ossa_behaviour.h"
#include "engine/reflect/fwd.h"

namespace tsr::engine {
class Graphic;
}  // namespace tsr::engine

namespace tsr {

// A colour under the hash of its name. Content writes the name. Channels may exceed 1.
struct ColorPaletteValue {
    void SetName(const std::string& name);

    int nameHash = 0;
    Color color = Color::White();
};

// An asset that lists named colours.
struct ColorPalette {
    // A hash that the map holds already throws.
    void RegisterColors(std::unordered_map<int, Color>& colors) const;
    // The first of that hash; white and false when there is none.
    bool TryGetColor(int nameHash, Color& color) const;

    std::vector<ColorPaletteValue> ColorPaletteValues;
};

// Colours of a high dynamic range are stored like any others.
using ColorPaletteHDR = ColorPalette;

// Merges its palettes into the one table of named colours. The first manager lives on; later ones destroy themselves.
class ColorPaletteManager : public OssaBehaviour {
public:
    static ColorPaletteManager* Inst();

    // Names are case-sensitive. A miss gives white, and is logged when there is a manager and a name to report.
    static bool TryGetColor(std::string_view colorName, Color& color, std::string_view debugColorName = {});
    static bool TryGetColor(int colorNameHash, Color& color, std::string_view debugColorName = {});
    static Color GetColor(std::string_view colorName, std::string_view debugColorName = {});
    static Color GetColor(int colorNameHash, std::string_view debugColorName = {});

    // A name that comes twice throws, and this does not become the manager.
    void Initialise();

    std::vector<ColorPalette*> Data;
    std::vector<ColorPaletteHDR*> HdrData;

protected:
    void OnCreate() override { Initialise(); }

private:
    std::unordered_map<int, Color> ColorSchemeDictionary;
};

// What the pickers share: the palette colour that they give to graphics whenever they are enabled.
class ColorPalettePickerBase : public OssaBehaviour {
public:
    void SetColorName(const std::string& name);

    bool KeepGraphicsAlpha = false;

protected:
    // Passes over what is missing or disabled.
    void Recolor(const std::vector<Ref<Graphic>>& graphics) const;

private:
    TSR_REFLECTED(ColorPalettePickerBase);

    std::string colorName;
};

// Colours one graphic: the one beside it, unless another is set.
class ColorPalettePicker : public ColorPalettePickerBase {
public:
    void RefreshGraphicColor() const;

    Ref<Graphic> ColorableGraphic;

protected:
    void OnCreate() override;
    void OnEnable() override { RefreshGraphicColor(); }
};

// Colours several graphics alike.
class ColorPaletteGroupPicker : public ColorPalettePickerBase {
public:
    void SetGraphicColors(const std::string& colorPaletteName);
    void RefreshGraphicColors() const { Recolor(ColorableGraphics); }

    std::vector<Ref<Graphic>> ColorableGraphics;

protected:
    void OnEnable() override { RefreshGraphicColors(); }
};

}  // namespace tsr
