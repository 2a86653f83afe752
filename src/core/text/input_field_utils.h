#pragma once

#include <string>
#include <string_view>

#include "engine/base/delegate.h"

namespace tsr {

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

}  // namespace tsr
