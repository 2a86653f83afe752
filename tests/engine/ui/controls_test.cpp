/*
 * Drives buttons, toggles, sliders, dropdowns and text inputs with simulated taps, drags, keys and
 * typing, and checks the states, values and callbacks that result. The text input tests share a
 * fixture that gathers submit and end-of-edit calls into one string, so their order is checked
 * too. Within a test the steps build on one another: text, caret, selection and focus carry over,
 * so a step put in between can change what later ones expect.
 */
#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/text/utf16.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"
#include "support/engine/test_screen.h"

namespace tsr {
namespace {

class Controls : public testing::Test, public TestScreen {};

TEST_F(Controls, AButtonGoesThroughItsFiveStates) {
    using enum SelectionState;
    struct Recording : Button {
        void DoStateTransition(SelectionState state, bool) override {
            // A state told twice in a row is kept once, so the test compares the path taken and
            // not the number of calls.
            if (states.empty() || states.back() != state) {
                states.push_back(state);
            }
        }
        std::vector<SelectionState> states;
    };
    auto& button = Add<Recording>("button", {100, 100});
    Press({0, 0});
    EXPECT_TRUE(button.IsHeld());
    Release({0, 0});
    Tap({400, 0});
    button.SetInteractable(false);
    EXPECT_EQ(button.states, (std::vector{Normal, Highlighted, Pressed, Selected, Normal, Disabled}));
}

TEST_F(Controls, AButtonClicksOnlyWhileEnabledAndInteractable) {
    auto& outer = Add<Button>("outer", {300, 300});
    auto& group = Add<CanvasGroup>("group", {}, {}, &outer.GetTransform());
    auto& inner = Add<Button>("inner", {100, 100}, {}, &group.GetTransform());
    std::string clicks;
    outer.onClick += [&] { clicks += "outer "; };
    inner.onClick += [&] { clicks += "inner "; };

    Tap({0, 0});
    group.SetInteractable(false);
    // inner's own flag is untouched; it is the group above it that makes it Disabled.
    EXPECT_EQ(inner.CurrentState(), SelectionState::Disabled);
    Tap({0, 0});
    inner.SetEnabled(false);
    Tap({0, 0});
    // Three taps give two clicks: inner answers the first alone, and outer is clicked once, not
    // once for each tap that inner cannot take.
    EXPECT_EQ(clicks, "inner outer ");
}

TEST_F(Controls, AToggleTellsOfChangesOnly) {
    auto& toggle = Add<Toggle>("toggle", {100, 100});
    toggle.onMark = &Box("tick", {}).Object();
    std::vector<bool> told;
    toggle.onValueChanged += [&](bool on) { told.push_back(on); };
    Tap({0, 0});
    toggle.SetOn(true);
    // The keys press a control that they or the code chose, not one that a tap left selected.
    toggle.Select();
    Key(KeyCode::Space);
    EXPECT_FALSE(toggle.onMark->ActiveSelf());
    toggle.SetOnWithoutNotify(true);
    EXPECT_TRUE(toggle.onMark->ActiveSelf());
    // True comes from the tap and false from Space. SetOn(true) found the toggle already on, and
    // SetOnWithoutNotify moved the mark without telling.
    EXPECT_EQ(told, (std::vector{true, false}));
}

TEST_F(Controls, ASliderFollowsTapsDragsAndKeysInEachDirection) {
    const struct {
        SlideDirection direction;
        Vec2 forward;
        KeyCode more;
    } cases[] = {
        {SlideDirection::LeftToRight, {1, 0}, KeyCode::RightArrow},
        {SlideDirection::RightToLeft, {-1, 0}, KeyCode::LeftArrow},
        {SlideDirection::BottomToTop, {0, 1}, KeyCode::UpArrow},
        {SlideDirection::TopToBottom, {0, -1}, KeyCode::DownArrow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        auto& slider = Add<Slider>("slider", {400, 400});
        slider.direction = c.direction;
        slider.maxValue = 20;
        slider.wholeNumbers = true;
        slider.handleRect = &Box("handle", {100, 100}, {}, &slider.GetTransform());
        slider.fillRect = &Box("fill", {}, {}, &slider.GetTransform());

        // The track is 400 long, so 104 from the middle is (104 + 200) / 400 = 0.76 of the way, or
        // 15.2 of 20, rounded to 15. Handle and fill follow the rounded value: 0.75 of 400 is 300,
        // which puts the handle at 300 - 200 = 100.
        Tap(c.forward * 104.0f);
        EXPECT_EQ(slider.Value(), 15);
        EXPECT_EQ(Vec2(slider.handleRect->Position()), c.forward * 100.0f);
        EXPECT_EQ(slider.fillRect->Size()[slider.Axis()], 300);
        // Taken by its edge, the handle does not jump.
        Drag(c.forward * 140.0f, c.forward * 40.0f);
        // The handle was held 40 from its centre at 100, so it moves to 0, half way, for a value
        // of 10. Without that offset the pointer at 40 would give 12.
        EXPECT_EQ(slider.Value(), 10);
        Release(c.forward * -900.0f);
        EXPECT_EQ(slider.Value(), 0);
        slider.Select();
        Key(c.more);
        EXPECT_EQ(slider.Value(), 1);
        DestroyImmediate(&slider.Object());
    }
}

TEST_F(Controls, ADropdownOpensOverAClipChoosesAndClosesOnATapOutside) {
    // The frame is just as large as the dropdown, so the open list lies outside the clip and must
    // still take taps there.
    Transform& frame = Add<Clip>("frame", {300, 100}).GetTransform();
    auto& dropdown = Add<Dropdown>("dropdown", {300, 100}, {}, &frame);
    dropdown.caption = &Add<Label>("caption", {}, {}, &dropdown.GetTransform());
    Transform& list = Add<LayoutGroup>("list", {300, 0}, {}, &dropdown.GetTransform()).GetTransform();
    list.SetAnchors({0.5f, 0}, {0.5f, 0});
    list.SetPivot({0.5f, 1});
    list.Object().SetActive(false);
    dropdown.list = &list.Object();
    dropdown.item = &Add<Toggle>("item", {0, 100}, {}, &list);
    Add<Label>("text", {}, {}, &dropdown.item->GetTransform());
    dropdown.SetOptions({"Red", "Green", "Blue"});
    std::vector<int> told;
    dropdown.onValueChanged += [&](int index) { told.push_back(index); };
    auto& beneath = Add<Toggle>("beneath", {1000, 600}, {0, -400});

    Tap({0, 0});
    // The list hangs from the dropdown's lower edge at -50 with rows 100 high, so Blue, the third,
    // runs from -250 to -350.
    Tap({0, -300});
    EXPECT_EQ(dropdown.caption->Text(), "Blue");
    Tap({0, 0});
    // x 400 is beside the list but over beneath, which must stay off: the tap that closes the list
    // does nothing else.
    Tap({400, -300});
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_FALSE(beneath.IsOn());
    Key(KeyCode::Return);
    EXPECT_TRUE(dropdown.IsOpen());
    // Escape closes the list alone: the window that holds it does not hear it as its back.
    Input::PostKeyDown(KeyCode::Escape);
    Step();
    EXPECT_FALSE(Input::CancelWentDown());
    Input::PostKeyUp(KeyCode::Escape);
    Step();
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(list.ChildCount(), 1);

    frame.SetAnchoredPosition({0, -880});
    Tap({0, -880});
    // Opened downward, the list would reach from -930 to -1230; it opens upward instead, from the
    // dropdown's top at -880 + 50 = -830.
    EXPECT_EQ(list.WorldRect(), (Rect{-150, -830, 300, 300}));
    Key(KeyCode::UpArrow);
    Key(KeyCode::Return);
    EXPECT_EQ(told, (std::vector{2, 1}));

    Tap({0, -880});
    DestroyImmediate(&frame.Object());
    // The frame was destroyed with its list open, and nothing of that may remain to take this tap
    // from beneath.
    Tap({400, -300});
    EXPECT_TRUE(beneath.IsOn());
}

class Field : public testing::Test, public TestScreen {
protected:
    Field() {
        // Off while the label and placeholder are handed over, so that the field is enabled with
        // both in place.
        field.SetEnabled(false);
        field.textLabel = &Add<Label>("text", {400, 100}, {}, &field.GetTransform());
        field.placeholder = &Add<Label>("hint", {400, 100}, {}, &field.GetTransform());
        field.SetEnabled(true);
        field.onSubmit += [this](const std::string& text) { told += "submit:" + text + " "; };
        field.onEndEdit += [this](const std::string& text) { told += "end:" + text + " "; };
    }

    // told is destroyed before the TestScreen base, so an edit that ended during the base's
    // teardown would write to a dead string through this handler.
    ~Field() override { field.onEndEdit.Clear(); }

    TextInput& field = Add<TextInput>("field", {400, 100});
    std::string told;
};

TEST_F(Field, EditsAtTheCaretByWholeCharacters) {
    Type("ignored");
    Tap({0, 0});
    Type("né<b>😀");
    EXPECT_FALSE(field.placeholder->IsEnabled());
    // The bold tag shows as three plain characters instead of acting as markup, and the emoji is
    // one: 2 + 3 + 1.
    EXPECT_EQ(field.textLabel->CharacterCount(), 6);
    Key(KeyCode::Backspace);
    Key(KeyCode::Home);
    Key(KeyCode::Delete);
    Key(KeyCode::RightArrow, KeyCode::LeftShift);
    Key(KeyCode::X, KeyCode::LeftControl);
    // Backspace took the emoji and Delete the n, so Shift+Right from the start selects é alone.
    EXPECT_EQ(Device::Get().Clipboard(), "é");
    Key(KeyCode::End);
    Key(KeyCode::V, KeyCode::LeftControl);
    Key(KeyCode::Return);
    EXPECT_EQ(told, "submit:<b>é end:<b>é ");

    RunFor(1);
    Tap({-199, 0});
    Type("x");
    EXPECT_EQ(field.Text(), "x<b>é");
    Key(KeyCode::Escape);
    EXPECT_EQ(field.Text(), "<b>é");
    EXPECT_TRUE(field.WasCanceled());
}

TEST_F(Field, KeepsToItsValidatorAndLimits) {
    field.characterLimit = 4;
    field.validator = [](const std::string&, int, char32_t c) { return c == U'!' ? U'\0' : c == U'a' ? U'A' : c; };
    field.Activate();
    Type("a!\nb😀c");
    // The validator drops the exclamation mark and turns a into A, and a single line takes no
    // newline. The emoji counts as two UTF-16 units, so it fills the limit of 4 together with A
    // and b, and c is left out.
    EXPECT_EQ(field.Text(), "Ab😀");
    Key(KeyCode::A, KeyCode::RightControl);
    Type("z");
    Tap({0, 500});
    EXPECT_EQ(told, "end:z ");

    field.characterLimit = 0;
    field.lineType = LineType::MultiLineNewline;
    field.lineLimit = 2;
    field.Activate();
    Key(KeyCode::Return);
    Type("y\nx");
    // Return has begun the second line, so the typed newline would make a third; it and the x
    // behind it are left out.
    EXPECT_EQ(field.Text(), "z\ny");
}

TEST_F(Field, LeavesOutWholeAGraphemeThatDoesNotFitAndSaysItIsFull) {
    // Five code points but eight UTF-16 units: three emoji of two and two joiners of one. The
    // limits below count units, so after the seven letters of Famille it needs 15, and at 14 the
    // whole family is dropped.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    const std::string letters(193, 'a');
    const struct {
        const char* why;
        int limit;
        std::string before, typed, after;
        bool full;
    } cases[] = {
        {"a flag's second half", 14, "", "Zo\u00E9 \u2019Lyon\u2019 \U0001F1EB\U0001F1F7", "Zo\u00E9 \u2019Lyon\u2019 ",
         true},
        {"a family's last member", 14, "", "Famille" + family, "Famille", true},
        {"a family's first joiner", 16, "", "Tidefair crew " + family, "Tidefair crew ", true},
        {"a family after a long message", 200, "", letters + family, letters, true},
        {"the part of a family typed before", 14, "Famille\U0001F468\u200D\U0001F469\u200D", "\U0001F467", "Famille",
         true},
        {"a family that fits exactly", 15, "", "Famille" + family, "Famille" + family, false},
        {"what comes after the limit", 3, "", "abcd", "abc", true},
        {"a Thai consonant without its vowel", 4, "", "ที่นี่", "ที่", true},
        {"a Devanagari consonant without its vowel sign", 3, "", "सुनीता", "सु", true},
        {"a Devanagari conjunct's second half", 4, "", "नमस्ते", "नम", true},
        {"a Khmer consonant without its sign below", 3, "", "សួស្តី", "សួ", true},
        {"a Myanmar syllable's last mark", 3, "", "မင်္ဂလာ", "မ", true},
        {"a Sinhala letter's joiner", 2, "", "ශ්\u200Dරී", "", true},
        {"a Tamil letter's dead vowel", 2, "", "வணக்கம்", "வண", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        field.characterLimit = c.limit;
        field.SetText(c.before);
        field.Activate();
        std::string toldFull;
        // The handler refers to toldFull, which lives for one pass, so the last pass's handler
        // must go before anything is typed in this one.
        field.onFull.Clear();
        field.onFull += [&toldFull](const std::string& text) { toldFull = "full:" + text; };
        Type(c.typed);
        EXPECT_EQ(field.Text(), c.after);
        int end = 0;
        // The caret counts code points, not units: Famille with a whole family has 12 of them,
        // though it fills 15 units.
        for (size_t at = 0; at < c.after.size(); ++end) {
            NextCodePoint(c.after, at);
        }
        EXPECT_EQ(field.CaretPosition(), end);
        EXPECT_EQ(toldFull, c.full ? "full:" + c.after : "");
        field.Deactivate();
    }
    field.onFull.Clear();
}

// A validator that takes only Latin letters, as a name's does, and refuses emoji and joiners alike.
char32_t LatinOnly(const std::string&, int, char32_t c) {
    // Zero refuses a character. The é is taken as the single code point U+00E9; a bare accent mark
    // is refused.
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'\u00E9' ? c : U'\0';
}

TEST_F(Field, KeepsWholeGraphemesAndMovesByThem) {
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    // Refuses the joiner on its own, yet the joiners inside a family must survive, or it would
    // fall apart into three pictures.
    field.validator = [](const std::string&, int, char32_t c) { return c == 0x200D ? U'\0' : c; };
    field.Activate();
    // Typed one character at a time, as a keyboard sends them, or pasted at once.
    for (size_t at = 0; at < family.size();) {
        std::string one;
        AppendCodePoint(one, NextCodePoint(family, at));
        Type(one);
    }
    Type("a" + family);
    EXPECT_EQ(field.Text(), family + "a" + family);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field.Text(), family + "a");
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(field.CaretPosition(), 0);
    Key(KeyCode::RightArrow);
    EXPECT_EQ(field.CaretPosition(), 5);
    Key(KeyCode::Delete);
    EXPECT_EQ(field.Text(), family);
    // Position 2 is inside the family, so the caret goes back to its start.
    field.SetCaretPosition(2);
    EXPECT_EQ(field.CaretPosition(), 0);
}

// Backspace, Delete and the arrows step over a consonant with its signs as one letter, so that no sign is left alone.
TEST_F(Field, ErasesAndMovesOverWholeLettersInEveryScript) {
    field.Activate();
    Type("कि सुनीता ที่");
    Key(KeyCode::Backspace);
    EXPECT_EQ(field.Text(), "कि सुनीता ");
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field.Text(), "कि सुनी");
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(field.CaretPosition(), 5);
    Key(KeyCode::Home);
    Key(KeyCode::Delete);
    EXPECT_EQ(field.Text(), " सुनी");
    // Position 4 falls between a consonant and its vowel sign, so the caret goes back before that
    // letter, to 3.
    field.SetCaretPosition(4);
    EXPECT_EQ(field.CaretPosition(), 3);
}

TEST_F(Field, ComposesAnAccentTypedAsAMarkBeforeTheValidatorReadsIt) {
    field.validator = &LatinOnly;
    field.Activate();
    Type("Zoe");
    Type("\u0301");
    // The mark came apart from its letter, but joins the e already in the field before LatinOnly,
    // which would refuse it alone, is asked.
    EXPECT_EQ(field.Text(), "Zo\u00E9");
    // A mark that makes no letter the validator takes goes, and so does whatever joins a refused picture.
    Type("a\u0303\U0001F468\u200D\U0001F469b");
    EXPECT_EQ(field.Text(), "Zo\u00E9ab");
    EXPECT_EQ(field.CaretPosition(), 5);
}

TEST_F(Field, ShiftReturnBreaksTheLineOfAFieldThatSubmitsOnReturn) {
    const struct {
        LineType lineType;
        const char *text, *told;
    } cases[] = {
        {LineType::MultiLineSubmit, "a\nb", "submit:a\nb end:a\nb "},
        {LineType::SingleLine, "a", "submit:a end:a "},
    };
    // On a single line Shift+Return submits as Return does and ends the edit, so the b and the
    // second Return no longer reach the field.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        told.clear();
        field.SetText("");
        field.lineType = c.lineType;
        field.Activate();
        Type("a");
        Key(KeyCode::Return, KeyCode::LeftShift);
        Type("b");
        Key(KeyCode::Return);
        EXPECT_EQ(told, c.told);
    }
}

TEST_F(Field, ItsKeysDoNotAlsoWorkTheWindowAroundIt) {
    field.Activate();
    // The first Escape ends the edit and is kept from the window; by the second the field has lost
    // focus, so the same key counts as a cancel.
    for (const bool focused : {true, false}) {
        Input::PostKeyDown(KeyCode::Escape);
        Input::PostKeyUp(KeyCode::Escape);
        Step();
        EXPECT_EQ(Input::CancelWentDown(), !focused);
    }
}

TEST_F(Field, ScrollsALongTextToKeepTheCaretInView) {
    const auto caretX = [&] { return field.textLabel->Arranged().CaretRect(field.CaretPosition()).x; };
    field.Activate();
    Type(std::string(60, 'm'));
    EXPECT_NEAR(caretX(), 200, 5);
    Key(KeyCode::Backspace);
    // The text is still wider than the field, which runs from -200 to 200, so it shifts right as a
    // letter goes and the caret stays at the edge.
    EXPECT_NEAR(caretX(), 200, 5);
    Key(KeyCode::Home);
    EXPECT_NEAR(caretX(), -200, 0.1f);
}

}  // namespace
}  // namespace tsr
