#include "core/text/input_field_utils.h"

#include <string>
#include <string_view>

#include "engine/text/format.h"
#include "engine/text/regex.h"
#include "engine/text/scripts.h"
#include "engine/text/strings.h"
#include "engine/text/utf16.h"

namespace tsr {

InputValidator InputFieldUtils::MakeAllowedInputValidator(std::string_view allowedCharSet) {
    return MakeIllegalInputValidator(allowedCharSet.empty() ? "" : Format("[^{0}]", allowedCharSet));
}

InputValidator InputFieldUtils::MakeIllegalInputValidator(std::string_view illegalCharSet) {
    if (illegalCharSet.empty()) {
        return {};
    }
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

}  // namespace tsr
