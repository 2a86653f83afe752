#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/base/delegate.h"

namespace tsr {

namespace engine {
class TextInput;
}

// Given a field's text, the position and a typed character, answers the character to insert, or 0 for none.
using InputValidator = Delegate<char32_t(const std::string& text, int position, char32_t character)>;

// Validators for text fields. An empty set or pattern gives none.
namespace InputFieldUtils {

// The set is the body of a pattern's character class, such as "a-z0-9".
InputValidator MakeAllowedInputValidator(std::string_view allowedCharSet);
// Drops each character that the pattern matches.
InputValidator MakeIllegalInputValidator(std::string_view illegalCharSet);
// The same validator, which also tells `onTyped` of each character typed and whether it refused it, so that a field
// can say at once what it cannot hold. None refuses nothing.
InputValidator Reporting(InputValidator allowed, Delegate<void(char32_t character, bool refused)> onTyped);
// A name's validator: drops a space typed beside another, as where a refused character stood between two, and asks
// `validator` of every other character. The space dropped is not refused: a name holds spaces, one at a time.
InputValidator SingleSpaced(InputValidator validator);

}  // namespace InputFieldUtils

// What a name field has refused since it opened, each character once and in the order typed, so that what it says
// keeps every one of them until the field closes rather than only the last.
class RefusedCharacters {
public:
    // False when it was refused before.
    bool Add(char32_t character);
    void Clear() { characters.clear(); }
    bool Empty() const { return characters.empty(); }
    // Each put in `quoted` for "${Character}" (the language's quotes), kept in its own direction, joined by ", ".
    std::string Join(std::string_view quoted) const;

private:
    std::u32string characters;
};

// What a name field says below it while it is open: every character that it refused, and that what was typed last did
// not all fit. Emptying the field takes both back.
class NameFieldNotice {
public:
    // Each true when what the notice says has changed.
    bool Refuse(char32_t character) { return refused.Add(character); }
    bool SetFull(bool value) { return std::exchange(full, value) != value; }
    // The field's text changed, and so did not overflow: emptied, it says nothing more.
    bool TextChanged(std::string_view text);
    void Clear();
    bool Empty() const { return refused.Empty() && !full; }
    // In the language's words: `refusedSentence` with "${Characters}", each put in `quoted`, then `fullSentence`.
    std::string Text(std::string_view refusedSentence, std::string_view quoted, std::string_view fullSentence) const;

private:
    RefusedCharacters refused;
    bool full = false;
};

// Keeps `notice` to what `field` does, changed, emptied or full, and calls `say` whenever what the notice says changes.
// `say` is skipped, and the notice left alone, once its target, which holds the notice, is gone.
void WatchNameField(engine::TextInput& field, NameFieldNotice& notice, Delegate<void()> say);

}  // namespace tsr
