/*
 * Builds the validators that check a text field one typed character at a time, and keeps the
 * notice shown below a name field. Validators wrap one another: each takes the text, the position
 * and the character and answers the character or 0, so reporting and space handling can be laid
 * over a pattern check. The notice's methods answer whether its content changed, and the field's
 * two events use that answer to decide whether to call `say`.
 */
#include "core/text/input_field_utils.h"

#include <string>
#include <string_view>

#include "engine/text/format.h"
#include "engine/text/regex.h"
#include "engine/text/scripts.h"
#include "engine/text/strings.h"
#include "engine/text/utf16.h"
#include "engine/ui/controls/text_input.h"

namespace tsr {

InputValidator InputFieldUtils::MakeAllowedInputValidator(std::string_view allowedCharSet) {
    // The set becomes its complement: "a-z" gives the illegal pattern "[^a-z]". It goes in
    // unescaped, so "]" or a backslash keeps its pattern meaning. An empty set passes on as an
    // empty pattern, which gives no validator.
    return MakeIllegalInputValidator(allowedCharSet.empty() ? "" : Format("[^{0}]", allowedCharSet));
}

InputValidator InputFieldUtils::MakeIllegalInputValidator(std::string_view illegalCharSet) {
    if (illegalCharSet.empty()) {
        return {};
    }
    // The pattern is compiled once and kept in the closure, not rebuilt for each key. It sees the
    // typed character alone, so a pattern that needs two characters matches nothing.
    return [illegal = Regex(illegalCharSet)](const std::string&, int, char32_t character) {
        std::string typed;
        AppendCodePoint(typed, character);
        return illegal.IsMatch(typed) ? U'\0' : character;
    };
}

InputValidator InputFieldUtils::Reporting(InputValidator allowed,
                                          Delegate<void(char32_t character, bool refused)> onTyped) {
    return [allowed = std::move(allowed), onTyped = std::move(onTyped)](const std::string& text, int position,
                                                                        char32_t character) {
        const char32_t kept = allowed ? allowed(text, position, character) : character;
        onTyped(character, kept == U'\0');
        return kept;
    };
}

InputValidator InputFieldUtils::SingleSpaced(InputValidator validator) {
    return [validator = std::move(validator)](const std::string& text, int position, char32_t character) {
        if (character == U' ') {
            char32_t before = U'\0';
            char32_t after = U'\0';
            int index = 0;
            // Positions count code points while `offset` counts bytes, so the text is walked from
            // its start. In "a b" at position 2, `before` ends as the space and `after` as "b", so
            // another space is dropped. At either end of the text the missing neighbour stays 0.
            for (size_t offset = 0; offset < text.size() && index <= position; ++index) {
                const char32_t one = NextCodePoint(text, offset);
                (index < position ? before : after) = one;
            }
            if (before == U' ' || after == U' ') {
                return U'\0';
            }
        }
        return validator ? validator(text, position, character) : character;
    };
}

bool RefusedCharacters::Add(char32_t character) {
    if (characters.find(character) != std::u32string::npos) {
        return false;
    }
    characters += character;
    return true;
}

std::string RefusedCharacters::Join(std::string_view quoted) const {
    std::string joined;
    for (const char32_t character : characters) {
        std::string one;
        AppendCodePoint(one, character);
        joined += joined.empty() ? "" : ", ";
        joined += engine::ReplaceAll(quoted, "${Character}", engine::Isolate(one));
    }
    return joined;
}

bool NameFieldNotice::TextChanged(std::string_view text) {
    // Text that is not empty takes back only the full flag; the refused characters stay listed.
    if (!text.empty()) {
        return SetFull(false);
    }
    // Read before Clear, which would make the answer false every time.
    const bool said = !Empty();
    Clear();
    return said;
}

void NameFieldNotice::Clear() {
    refused.Clear();
    full = false;
}

std::string NameFieldNotice::Text(std::string_view refusedSentence, std::string_view quoted,
                                  std::string_view fullSentence) const {
    std::string text =
        refused.Empty() ? "" : engine::ReplaceAll(refusedSentence, "${Characters}", refused.Join(quoted));
    if (full) {
        text += text.empty() ? "" : " ";
        text += fullSentence;
    }
    return text;
}

void WatchNameField(engine::TextInput& field, NameFieldNotice& notice, Delegate<void()> say) {
    // `say` is tested first because the notice is held by reference and goes with the target of
    // `say`; the short circuit keeps a notice that is gone from being touched.
    field.onValueChanged.Add({&field, [&notice, say](const std::string& text) {
                                  if (say && notice.TextChanged(text)) {
                                      say();
                                  }
                              }});
    field.onFull.Add({&field, [&notice, say](const std::string& /*text*/) {
                          if (say && notice.SetFull(true)) {
                              say();
                          }
                      }});
}

}  // namespace tsr
