/*
 * Resolves tokens through the localization manager and keeps the result in the object.
 */
#include "app/common/token_or_string.h"

#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(TokenOrString) {
    TSR_FIELD(tokenValue);
    TSR_FIELD(stringValue);
}

void TokenOrString::SetToken(std::string_view token) {
    // The old text has to go, or ResolveLoc would return it in place of the new token's.
    tokenValue = token;
    stringValue.clear();
}

const std::string& TokenOrString::ResolveLoc() {
    // A finished text wins over the token. A resolved one is kept, so a later change of language
    // does not reach it until SetToken clears it.
    if (stringValue.empty() && !tokenValue.empty()) {
        stringValue = TokenOrStringExtension::ResolveLoc(tokenValue);
    }
    return stringValue;
}

std::string TokenOrStringExtension::ResolveLoc(std::string_view token) {
    return LocalizationManager::Localize(token);
}

std::string TokenOrStringExtension::ResolveLoc(std::string_view token, std::string_view oldText,
                                               std::string_view newText) {
    return LocalizationManager::LocalizeAndReplace(token, oldText, newText);
}

std::string LongExtension::Localize(int64_t value) {
    return LocalizationManager::FormatNumber(value);
}

}  // namespace tsr
