#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/typography/text_layout.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/layout/layout_style.h"

namespace tsr::engine {

// Shows a rich text. Every measurement is up to date when it is asked for, with or without a display.
class Label : public Graphic, public LayoutContent {
public:
    const std::string& Text() const { return text; }
    void SetText(std::string_view value);

    const TextStyle& Style() const { return style; }
    void SetStyle(const TextStyle& value) { AssignForText(style, value); }
    void SetFont(const Font* value) { AssignForText(style.font, value); }
    float FontSize() const { return style.size; }
    void SetFontSize(float value) { AssignForText(style.size, value); }
    void SetAlign(TextAlign value) { AssignForText(style.align, value); }
    void SetWrap(bool value) { AssignForText(style.wrap, value); }
    bool ShrinksToFit() const { return style.shrinkToFit; }
    void SetShrinkToFit(bool value) { AssignForText(style.shrinkToFit, value); }
    // False shows the text literally: use it for whatever another player or a server wrote.
    void SetRichText(bool value) { AssignForText(style.richText, value); }

    const Insets& Margin() const { return margin; }
    void SetMargin(const Insets& value) { AssignForText(margin, value); }

    const TextEffect& Effect() const { return effect; }
    void SetEffect(const TextEffect& value) { AssignForMesh(effect, value); }
    int MaxVisibleCharacters() const { return maxVisibleCharacters; }
    // Negative shows them all.
    void SetMaxVisibleCharacters(int value) { AssignForMesh(maxVisibleCharacters, value); }
    // Fades one of `Arranged().Characters()`, until the text changes.
    void SetCharacterAlpha(int index, float alpha);
    float CharacterAlpha(int index) const;

    // The text as it lies in the present rectangle: its lines, characters, carets and shrunk size.
    const TextLayout& Arranged();
    int LineCount() { return static_cast<int>(Arranged().Lines().size()); }
    int CharacterCount() { return static_cast<int>(Arranged().Characters().size()); }
    // The target of the link under a screen point, or null.
    const std::string* LinkAt(Vec2 screenPoint);

    bool ShowsAnything() const override { return !text.empty() && Graphic::ShowsAnything(); }
    bool IsOpaque() const override { return false; }

    // On one line, or on those that its breaks make.
    float PreferredWidth() override;
    // At its present width.
    float PreferredHeight() { return PreferredHeightAt(WidthToWrapAt()); }
    float PreferredHeightAt(float width) override;

protected:
    void BuildMesh(Mesh& mesh, const Rect& rect) override;
    void Join(CanvasNode& node) override;

private:
    template <class T>
    void AssignForText(T& field, const T& value) {
        if (Assign(field, value)) {
            InvalidateText();
        }
    }

    void InvalidateText();
    void ShapeIfStale();
    float WidthToWrapAt() const;

    std::string text;
    TextStyle style{.verticalAlign = TextVerticalAlign::Middle};
    Insets margin;
    TextEffect effect;
    int maxVisibleCharacters = -1;
    std::vector<float> characterAlpha;

    TextLayout layout;
    bool textIsStale = true;
    Vec2 unwrappedSize{};
    std::optional<Vec2> wrappedSize;  // The last width asked about, and the height at it.
    std::optional<Rect> arrangedIn;
};

}  // namespace tsr::engine
