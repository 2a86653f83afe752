/*
 * Looks up interface colours by the hash of their name and paints graphics with them. A
 * ColorPaletteManager merges its palettes into one dictionary in Initialise, and the static
 * lookups read that dictionary through liveManager. Pickers hold a colour name and go through the
 * same lookups. Until a manager is initialised, a lookup fails and gives white, and the pickers
 * leave their graphics as they are.
 */
#include "core/controls/visuals/color_palette.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/name_hash.h"
#include "engine/ui/graphics/graphic.h"

namespace tsr {
namespace {

Ref<ColorPaletteManager> liveManager;

}  // namespace

TSR_TYPE(ColorPaletteValue) {
    // Data may give a name in place of the hash; only the hash is kept, so the name cannot be read
    // back.
    type.Setter<&ColorPaletteValue::SetName>("name");
    TSR_FIELD(nameHash);
    TSR_FIELD(color);
}

TSR_TYPE(ColorPalette) {
    TSR_FIELD(ColorPaletteValues);
}

TSR_TYPE(ColorPaletteManager, OssaBehaviour) {
    TSR_FIELD(Data).Optional();
    TSR_FIELD(HdrData).Optional();
}

TSR_TYPE(ColorPalettePickerBase, OssaBehaviour) {
    TSR_FIELD(colorName).Key("Name");
    TSR_FIELD(KeepGraphicsAlpha);
}

TSR_TYPE(ColorPalettePicker, ColorPalettePickerBase) {
    TSR_FIELD(ColorableGraphic).Optional();
}

TSR_TYPE(ColorPaletteGroupPicker, ColorPalettePickerBase) {
    TSR_FIELD(ColorableGraphics);
}

void ColorPaletteValue::SetName(const std::string& name) {
    nameHash = NameHash(name);
}

void ColorPalette::RegisterColors(std::unordered_map<int, Color>& colors) const {
    for (const ColorPaletteValue& value : ColorPaletteValues) {
        // emplace does not overwrite, so a repeated hash is caught here. The map is shared by all
        // palettes of the manager, so a colour in both Data and HdrData throws as well.
        if (!colors.emplace(value.nameHash, value.color).second) {
            ThrowMisuse(fmt::format("two palette colours have the name hash {}", value.nameHash));
        }
    }
}

bool ColorPalette::TryGetColor(int nameHash, Color& color) const {
    const auto entry = std::ranges::find(ColorPaletteValues, nameHash, &ColorPaletteValue::nameHash);
    const bool found = entry != ColorPaletteValues.end();
    color = found ? entry->color : Color::White();
    return found;
}

ColorPaletteManager* ColorPaletteManager::Inst() {
    return liveManager;
}

bool ColorPaletteManager::TryGetColor(std::string_view colorName, Color& color, std::string_view debugColorName) {
    return TryGetColor(NameHash(colorName), color, debugColorName);
}

bool ColorPaletteManager::TryGetColor(int colorNameHash, Color& color, std::string_view debugColorName) {
    // Set first so that every failing path leaves white, which GetColor relies on because it
    // ignores the result.
    color = Color::White();
    if (!liveManager) {
        return false;
    }
    const auto& colors = liveManager->ColorSchemeDictionary;
    if (const auto entry = colors.find(colorNameHash); entry != colors.end()) {
        color = entry->second;
        return true;
    }
    // A caller that passes no debug name gets a silent miss, and so does any lookup without a
    // manager.
    if (!debugColorName.empty()) {
        Log::Error("No color matching name: {0}, hash: {1}", debugColorName, colorNameHash);
    }
    return false;
}

Color ColorPaletteManager::GetColor(std::string_view colorName, std::string_view debugColorName) {
    return GetColor(NameHash(colorName), debugColorName);
}

Color ColorPaletteManager::GetColor(int colorNameHash, std::string_view debugColorName) {
    Color color;
    TryGetColor(colorNameHash, color, debugColorName);
    return color;
}

void ColorPaletteManager::Initialise() {
    if (liveManager) {
        // A second manager destroys its own object, while a repeated call on the live one does
        // nothing.
        if (liveManager != this) {
            Destroy(&Object());
        }
        return;
    }
    // Taken out of its parent first, so that the end of the parent does not take the manager with
    // it.
    GetTransform().SetParent(nullptr);
    DontDestroyOnLoad();
    for (const auto* palettes : {&Data, &HdrData}) {
        for (const ColorPalette* palette : *palettes) {
            Deref(palette).RegisterColors(ColorSchemeDictionary);
        }
    }
    // Published last: if a duplicate colour throws above, lookups never see a half-filled
    // dictionary.
    liveManager = this;
}

void ColorPalettePickerBase::SetColorName(const std::string& name) {
    colorName = name;
}

void ColorPalettePickerBase::Recolor(const std::vector<Ref<Graphic>>& graphics) const {
    Color color;
    // An unknown name is logged and leaves the graphics untouched, where using the result anyway
    // would paint them white.
    if (colorName.empty() || graphics.empty() || !ColorPaletteManager::TryGetColor(colorName, color, colorName)) {
        return;
    }
    for (const Ref<Graphic>& graphic : graphics) {
        if (graphic && graphic->IsEnabled()) {
            // With KeepGraphicsAlpha, a graphic at alpha 0.4 stays at 0.4 and takes only the other
            // channels from the palette.
            graphic->SetColor(KeepGraphicsAlpha ? color.WithAlpha(graphic->GetColor().a) : color);
        }
    }
}

void ColorPalettePicker::OnCreate() {
    // A graphic assigned in the data wins; the component on the same object is only the fallback.
    if (!ColorableGraphic) {
        ColorableGraphic = GetComponent<Graphic>();
    }
}

void ColorPalettePicker::RefreshGraphicColor() const {
    // Recolor skips such graphics too, but only after the lookup; checking here avoids that lookup
    // and the error it may log.
    if (ColorableGraphic && ColorableGraphic->IsEnabled()) {
        Recolor({ColorableGraphic});
    }
}

void ColorPaletteGroupPicker::SetGraphicColors(const std::string& colorPaletteName) {
    SetColorName(colorPaletteName);
    RefreshGraphicColors();
}

}  // namespace tsr
