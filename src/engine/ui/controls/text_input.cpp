/*
 * Turns pointer, key and typed-text events into edits of one string, with the caret and anchor
 * held as code point positions and turned into byte offsets where the string is cut. Typing,
 * pasting, cutting and erasing pass through Insert, which tries the characters against the
 * validator and the limits, stores the result and then tells the listeners. The label does the
 * measuring: clicks, line moves, the line limit and scrolling read its layout. BeginEditing and
 * Deactivate bracket an edit; in between, AfterLayout scrolls the text and hands the selection to
 * CaretGraphic.
 */
#include "engine/ui/controls/text_input.h"

#include <algorithm>
#include <cmath>

#include "engine/device/device.h"
#include "engine/scene/scene_object.h"
#include "engine/text/scripts.h"
#include "engine/text/utf16.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_tree.h"
#include "engine/ui/canvas/rectangles.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/input/event_system.h"
#include "engine/ui/input/sdl_input.h"

namespace tsr::engine {
namespace {

constexpr float kCaretWidth = 4;
// A whole cycle: the caret is lit for the first 0.53 seconds and dark for the rest.
constexpr float kBlinkSeconds = 1.06f;
constexpr float kSelectionAlpha = 0.3f;

// The byte at which a code point starts.
size_t ByteOffset(std::string_view text, int position) {
    // Walks from the start, so a position past the end gives the text's size, and zero or less
    // gives 0. In UTF-8 "aéb", position 2 is byte 3.
    size_t offset = 0;
    for (; position > 0 && offset < text.size(); --position) {
        NextCodePoint(text, offset);
    }
    return offset;
}

int CodePointCount(std::string_view text) {
    int count = 0;
    for (size_t offset = 0; offset < text.size(); ++count) {
        NextCodePoint(text, offset);
    }
    return count;
}

}  // namespace

// Draws the caret, or the selection, over a field's label.
class CaretGraphic : public MeshGraphic {
public:
    Ref<Label> label;

    // Puts the ends in order, as the caret may stand before the anchor: 5 and 2 give the range 2
    // to 5.
    void Show(int from, int to) { AssignForMesh(range, {std::min(from, to), std::max(from, to)}); }

private:
    void BuildMesh(Mesh& mesh, const Rect&) override {
        if (!label) {
            return;
        }
        const TextLayout& layout = label->Arranged();
        const Color ink = label->GetColor();
        if (range.first == range.second) {
            Rect bar = layout.CaretRect(range.first);
            bar.width = kCaretWidth;
            mesh.AddSprite(nullptr, bar, {.paint = ink, .fill = {}});
        }
        // ShowText can have this mesh rebuilt before Show brings the new range, so the loop also
        // stops at the last character laid out.
        for (int i = range.first; i < std::min(range.second, Count(layout.Characters())); ++i) {
            mesh.AddSprite(nullptr, layout.Characters()[i].box, {.paint = ink.WithAlpha(kSelectionAlpha), .fill = {}});
        }
    }

    std::pair<int, int> range;
};

TextInput::TextInput() {
    pressedTint = Color::White();
    pressedScale = 1;
}

void TextInput::SetText(std::string_view value) {
    const std::string before = text;
    SetTextWithoutNotify(value);
    // Compares what was stored, not what was given: "a\nb" set on a single-line field that holds
    // "ab" changes nothing and sends no event.
    if (text != before) {
        onValueChanged(std::string(text));
    }
}

void TextInput::SetTextWithoutNotify(std::string_view value) {
    if (text == value) {
        return;
    }
    text = value;
    if (lineType == LineType::SingleLine) {
        std::erase(text, '\n');
    }
    caret = anchor = std::min(caret, CodePointCount(text));
    ShowText();
}

// Select may already begin the edit through OnSelect; the second call serves a field that was
// selected before, and otherwise returns at once.
void TextInput::Activate() {
    Select();
    BeginEditing();
}

void TextInput::Deactivate() {
    // The flag is cleared first, so when Return, Escape, deselection and disabling follow one
    // another, only the first ends the edit and sends onEndEdit.
    if (!std::exchange(focused, false)) {
        return;
    }
    ShowScreenKeyboard(false);
    DestroyImmediate(caretGraphic);
    anchor = caret;
    ScrollTo({});
    onEndEdit(std::string(text));
}

void TextInput::SelectAll() {
    MoveCaret(0, false);
    MoveCaret(CodePointCount(text), true);
}

std::string TextInput::SelectedText() const {
    const size_t from = ByteOffset(text, std::min(caret, anchor));
    return text.substr(from, ByteOffset(text, std::max(caret, anchor)) - from);
}

void TextInput::Insert(std::string_view typed) {
    if (readOnly) {
        return;
    }
    // The selection is left out of both head and tail, so inserting an empty string deletes it.
    // The head grows by what is accepted, and position stays its length in code points.
    int position = std::min(caret, anchor);
    std::string head = text.substr(0, ByteOffset(text, position));
    const std::string tail = text.substr(ByteOffset(text, std::max(caret, anchor)));
    // The grapheme whose first character the validator refused: what joins it goes with it.
    std::string refused;
    bool full = false;
    for (size_t offset = 0; offset < typed.size();) {
        char32_t character = NextCodePoint(typed, offset);
        const bool isControl = character < U' ' || character == 0x7F;
        if (isControl && (character != U'\n' || lineType == LineType::SingleLine)) {
            continue;
        }
        // Without this, a combining acute typed after a refused "e" would land on the letter
        // already in the head and turn "a" into "á".
        if (!refused.empty() && !StartsGrapheme(refused, character)) {
            AppendCodePoint(refused, character);
            continue;
        }
        refused.clear();
        std::string longer = head;
        int added = 1;
        const bool startsGrapheme = StartsGrapheme(head, character);
        if (startsGrapheme) {
            // The validator sees the text without the selection or the new character, and may
            // answer with another character to insert instead.
            const char32_t kept = validator ? validator(head + tail, position, character) : character;
            if (kept == 0) {
                AppendCodePoint(refused, character);
                continue;
            }
            character = kept;
            AppendCodePoint(longer, character);
        } else if (!JoinLastGrapheme(longer, position, tail, character, added)) {
            continue;
        }
        if (!IsWithinLimits(longer + tail)) {
            // A letter or a picture that does not fit whole is left out whole: half a flag or a family would show as
            // another picture, or a stray letter.
            if (!startsGrapheme) {
                // With a limit of 3 units, the first half of a flag fits with 2 and the second
                // would make 4, so the half already in the head is taken out again.
                position = PreviousGrapheme(head, position);
                head.resize(ByteOffset(head, position));
            }
            full = true;
            break;
        }
        head = std::move(longer);
        position += added;
    }
    const std::string before = text;
    SetTextWithoutNotify(head + tail);
    // Measuring lines leaves the last candidate in the label, and SetTextWithoutNotify returns
    // early when the text is unchanged, so the label is set again here.
    ShowText();
    MoveCaret(position, false);
    if (text != before) {
        onValueChanged(std::string(text));
    }
    if (full) {
        onFull(std::string(text));
    }
}

// A field keeps every character of a grapheme that it has taken: a joiner, a mark or a modifier of skin tone joins the
// letter or the picture before it as typed. A mark that composes with it into one letter (an "e" and a combining acute
// into "é") makes that letter, which the validator then reads as if it had been typed whole. False when the validator
// refuses the composed letter.
bool TextInput::JoinLastGrapheme(std::string& head, int position, const std::string& tail, char32_t character,
                                 int& added) const {
    const int start = PreviousGrapheme(head, position);
    const size_t startByte = ByteOffset(head, start);
    std::string joined = head.substr(startByte);
    AppendCodePoint(joined, character);
    const std::string composed = ToNfc(joined);
    size_t first = 0;
    size_t composedFirst = 0;
    const char32_t was = NextCodePoint(joined, first);
    const char32_t becomes = NextCodePoint(composed, composedFirst);
    // A mark that leaves the first code point as it was, such as a skin tone after a hand, is not
    // put to the validator. For a composed letter its answer only accepts or refuses; the letter
    // itself is kept.
    if (becomes != was && validator) {
        const std::string rest = head.substr(0, startByte) + tail;
        if (validator(rest, start, becomes) == 0) {
            return false;
        }
    }
    head.resize(startByte);
    head += composed;
    // The growth in code points: "e" and an acute become one "é", so 0; a hand and a skin tone
    // stay two, so 1.
    added = CodePointCount(composed) - (position - start);
    return true;
}

void TextInput::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!event.IsPrimary() || !IsUsable()) {
        return;
    }
    // Starting an edit puts the caret at the end, so this must come before the click places it.
    BeginEditing();
    if (event.clickCount > 1) {
        SelectAll();
    } else {
        MoveCaret(CaretAt(event.position), Input::Modifiers().shift);
    }
}

bool TextInput::WantsDrag(const PointerEvent& event) const {
    const Vec2 way = event.position - event.pressPosition;
    // A single-line field declines a drag that is mostly vertical: a move of (10, 4) selects text,
    // one of (4, 10) does not.
    return focused && (lineType != LineType::SingleLine || std::abs(way.x) > std::abs(way.y));
}

void TextInput::OnDrag(PointerEvent& event) {
    if (focused && event.IsPrimary()) {
        MoveCaret(CaretAt(event.position), true);
    }
}

void TextInput::OnSelect() {
    Selectable::OnSelect();
    BeginEditing();
}

void TextInput::OnDeselect() {
    Selectable::OnDeselect();
    Deactivate();
}

bool TextInput::OnKeyboard(const InputEvent& event) {
    if (!focused || !IsInteractable()) {
        return false;
    }
    if (event.kind == InputEvent::Kind::Text) {
        Insert(event.text);
    } else if (event.modifiers.control) {
        PressShortcut(event.key);
    } else if (lineType == LineType::SingleLine && (event.key == KeyCode::UpArrow || event.key == KeyCode::DownArrow)) {
        // Up and Down have no use on one line, so they are reported as not handled.
        return false;
    } else {
        PressKey(event.key, event.modifiers);
    }
    return true;
}

void TextInput::OnEnable() {
    Selectable::OnEnable();
    if (textLabel) {
        // Typed tags must show as they are, and long text must run past the edge, where Clip hides
        // it, instead of shrinking. Wrapping follows lineType as it is now; a later change waits
        // for the next enabling.
        textLabel->SetRichText(false);
        textLabel->SetShrinkToFit(false);
        textLabel->SetWrap(lineType != LineType::SingleLine);
        textLabel->Object().GetOrAddComponent<Clip>();
    }
    ShowText();
}

void TextInput::OnDisable() {
    Deactivate();
    Selectable::OnDisable();
}

void TextInput::Join(CanvasNode& node) {
    Selectable::Join(node);
    node.follower = this;
}

void TextInput::AfterLayout() {
    if (!caretGraphic) {
        return;
    }
    ScrollToCaret();
    caretGraphic->Show(anchor, caret);
    // Time counts from the last caret move, so the caret is lit right after one: at 0.4 seconds it
    // is lit, at 0.7 dark, at 1.2 lit again. A selection does not blink. Only the tint changes,
    // which needs no new mesh.
    const bool lit =
        caret != anchor || std::fmod(Clock::UnscaledTime() - caretMovedAt, kBlinkSeconds) < kBlinkSeconds / 2;
    caretGraphic->SetTint(lit ? Color::White() : Color::Clear());
}

void TextInput::BeginEditing() {
    if (focused || !IsUsable()) {
        return;
    }
    focused = true;
    canceled = false;
    textBeforeEdit = text;
    if (textLabel) {
        // On the label's own object the caret shares the coordinates of the label's layout and is
        // drawn after the label.
        caretGraphic = &textLabel->Object().AddComponent<CaretGraphic>();
        caretGraphic->label = textLabel;
    }
    MoveCaret(CodePointCount(text), false);
    ShowScreenKeyboard(!readOnly);
    onFocus(std::string(text));
}

void TextInput::PressKey(KeyCode key, KeyModifiers modifiers) {
    // A plain arrow key leaves a selection by its near end instead of moving on: with 2 to 5
    // selected, Left goes to 2 and Right to 5.
    const bool collapses = caret != anchor && !modifiers.shift;
    switch (key) {
        case KeyCode::Backspace: return Erase(-1);
        case KeyCode::Delete: return Erase(1);
        case KeyCode::LeftArrow:
            return MoveCaret(collapses ? std::min(caret, anchor) : PreviousGrapheme(text, caret), modifiers.shift);
        case KeyCode::RightArrow:
            return MoveCaret(collapses ? std::max(caret, anchor) : NextGrapheme(text, caret), modifiers.shift);
        case KeyCode::UpArrow: return MoveCaret(CaretOnLine(-1), modifiers.shift);
        case KeyCode::DownArrow: return MoveCaret(CaretOnLine(1), modifiers.shift);
        case KeyCode::Home: return MoveCaret(0, modifiers.shift);
        case KeyCode::End: return MoveCaret(CodePointCount(text), modifiers.shift);
        case KeyCode::Return:
        case KeyCode::KeypadEnter: return PressReturn(modifiers.shift);
        case KeyCode::Escape:
            // Set before Deactivate, so that listeners to onEndEdit can already ask WasCanceled.
            // The earlier text returns without passing the validator or the limits.
            canceled = true;
            SetText(std::string(textBeforeEdit));
            return Deactivate();
        default: return;
    }
}

void TextInput::PressShortcut(KeyCode key) {
    if (key == KeyCode::A) {
        SelectAll();
    } else if (key == KeyCode::V) {
        Insert(Device::Get().Clipboard());
    } else if ((key == KeyCode::C || key == KeyCode::X) && caret != anchor) {
        Device::Get().SetClipboard(SelectedText());
        if (key == KeyCode::X) {
            // Removes the selection, except in a read-only field, where cutting only copies.
            Insert("");
        }
    }
}

void TextInput::PressReturn(bool shift) {
    // Shift+Return breaks the line of a field that submits on Return, as chat boxes do.
    if (lineType == LineType::MultiLineNewline || (lineType == LineType::MultiLineSubmit && shift)) {
        Insert("\n");
        return;
    }
    onSubmit(std::string(text));
    Deactivate();
}

void TextInput::Erase(int step) {
    // With nothing selected, the neighbouring grapheme is selected first, so both cases end in the
    // same deletion.
    if (!readOnly && caret == anchor) {
        MoveCaret(step < 0 ? PreviousGrapheme(text, caret) : NextGrapheme(text, caret), true);
    }
    Insert("");
}

// Counts lines by putting the candidate into the label, so the caller must show the real text
// afterwards. Without a label the line limit is not applied.
bool TextInput::IsWithinLimits(const std::string& candidate) const {
    if (characterLimit > 0 && Utf16Length(candidate) > characterLimit) {
        return false;
    }
    if (lineLimit <= 0 || !textLabel) {
        return true;
    }
    textLabel->SetText(candidate);
    return textLabel->LineCount() <= lineLimit;
}

// The caret never stands inside a grapheme, wherever a touch or a line above puts it.
void TextInput::MoveCaret(int position, bool extend) {
    caret = GraphemeStart(text, Clamp(position, 0, CodePointCount(text)));
    anchor = extend ? anchor : caret;
    caretMovedAt = Clock::UnscaledTime();
}

int TextInput::CaretOnLine(int linesDown) const {
    if (!textLabel) {
        return caret;
    }
    const TextLayout& layout = textLabel->Arranged();
    const Rect now = layout.CaretRect(caret);
    // Aims one caret height away from the caret's centre. Up is positive: from a centre at 50 with
    // a height of 20, one line down looks at 30.
    return layout.CaretAt(now.Center() - Vec2(0, now.height * static_cast<float>(linesDown)));
}

int TextInput::CaretAt(Vec2 screenPoint) const {
    return textLabel ? textLabel->Arranged().CaretAt(ScreenToLocalPoint(textLabel->GetTransform(), screenPoint))
                     : caret;
}

void TextInput::ShowText() {
    if (textLabel) {
        textLabel->SetText(text);
    }
    if (placeholder) {
        placeholder->SetEnabled(text.empty());
    }
    if (caretGraphic) {
        caretGraphic->InvalidateMesh();
    }
}

void TextInput::ScrollToCaret() {
    const Rect view = textLabel->GetTransform().LocalRect();
    const TextLayout& layout = textLabel->Arranged();
    const Rect bar = layout.CaretRect(caret);
    // Shows how much room is free after the text. With a view from 0 to 100, a scroll of -24 and
    // the end at 86, 10 are free before the caret's 4, so the scroll returns to -14.
    const Rect last = layout.CaretRect(CodePointCount(text));
    // Never further than the end of the text needs, so that erasing brings the start back.
    Vec2 step{std::min(std::max(view.Max().x - kCaretWidth - last.x, 0.0f), -scroll.x),
              std::max(std::min(view.y - last.y, 0.0f), -scroll.y)};
    // Then moves just far enough to show the caret, counting the step already taken: in an
    // unscrolled view from 0 to 100, a caret at 120 gives -24 and lands at 96.
    step.x += std::max(view.x - bar.x - step.x, 0.0f) + std::min(view.Max().x - kCaretWidth - bar.x - step.x, 0.0f);
    step.y += std::max(view.y - bar.y - step.y, 0.0f) + std::min(view.Max().y - bar.Max().y - step.y, 0.0f);
    step *= lineType == LineType::SingleLine ? Vec2(1, 0) : Vec2(0, 1);
    // Skips steps that are mere rounding, which would otherwise set the margins again after a
    // layout.
    if (Length(step) > 0.01f) {
        ScrollTo(scroll + step);
    }
}

// The label's margins shift its text without changing its size.
void TextInput::ScrollTo(Vec2 offset) {
    // Margins change by the difference from the last scroll, so the label's own margins survive
    // and come back at zero. A step of -24 takes 24 from the left and adds it to the right.
    const Vec2 step = offset - std::exchange(scroll, offset);
    if (textLabel) {
        const Insets margin = textLabel->Margin();
        textLabel->SetMargin(
            {margin.top - step.y, margin.right - step.x, margin.bottom + step.y, margin.left + step.x});
    }
    ShowText();
}

}  // namespace tsr::engine
