#pragma once

#include <string>
#include <string_view>

#include "engine/ui/controls/selectable.h"

namespace tsr::engine {

class CaretGraphic;
class Label;

// What Return does: it submits, except in the last, where it starts a new line. Shift+Return starts one in both
// kinds of many lines.
enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

// A field that the player types into. It shows its text literally, and scrolls it to keep the caret in view.
// Positions count code points, and the caret and erasing move by graphemes; the character limit counts UTF-16 code
// units, and a grapheme that does not fit whole is left out whole.
class TextInput : public Selectable, public IDragHandler {
public:
    // Given the text, the position and a typed character, answers the character to insert, or 0 for none.
    using Validator = Delegate<char32_t(const std::string& text, int position, char32_t character)>;

    Ref<Label> textLabel;
    // Shown while the text is empty.
    Ref<Label> placeholder;
    LineType lineType = LineType::SingleLine;
    // 0 for no limit. They bind the player, not SetText.
    int characterLimit = 0;
    int lineLimit = 0;
    bool readOnly = false;
    Validator validator;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onFocus;
    // On Return, before onEndEdit.
    Event<const std::string&> onSubmit;
    // Whenever it loses the focus.
    Event<const std::string&> onEndEdit;
    // When what was typed or pasted did not all fit within the limits: what did not fit was left out, after
    // onValueChanged.
    Event<const std::string&> onFull;

    TextInput();

    const std::string& Text() const { return text; }
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);

    bool IsFocused() const { return focused; }
    // Selects the field and starts editing, with the caret at the end.
    void Activate();
    void Deactivate();
    // The last edit ended with Escape, which puts the earlier text back.
    bool WasCanceled() const { return canceled; }

    int CaretPosition() const { return caret; }
    void SetCaretPosition(int position) { MoveCaret(position, false); }
    void SelectAll();
    std::string SelectedText() const;
    // As if typed: it replaces the selection, and passes the validator and the limits.
    void Insert(std::string_view typed);

    void OnPointerDown(PointerEvent& event) override;
    bool WantsDrag(const PointerEvent& event) const override;
    void OnDrag(PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnSubmit() override { Activate(); }
    bool OnKeyboard(const InputEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Join(CanvasNode& node) override;

private:
    TSR_REFLECTED(TextInput);

    void AfterLayout() override;

    void BeginEditing();
    void PressKey(KeyCode key, KeyModifiers modifiers);
    void PressShortcut(KeyCode key);
    void PressReturn(bool shift);
    bool JoinLastGrapheme(std::string& head, int position, const std::string& tail, char32_t character,
                          int& added) const;
    void Erase(int step);
    bool IsWithinLimits(const std::string& candidate) const;
    void MoveCaret(int position, bool extend);
    int CaretOnLine(int linesDown) const;
    int CaretAt(Vec2 screenPoint) const;
    void ShowText();
    void ScrollToCaret();
    void ScrollTo(Vec2 offset);

    std::string text;
    std::string textBeforeEdit;
    int caret = 0;
    int anchor = 0;  // The other end of the selection.
    bool focused = false;
    bool canceled = false;
    float caretMovedAt = 0;
    Vec2 scroll{};
    Ref<CaretGraphic> caretGraphic;
};

}  // namespace tsr::engine
