/*
 * Gives a label its token's text through the game's `show` function, or the bare token when none
 * is set.
 */
#include "engine/templates/text_tokens.h"

#include "engine/ui/graphics/label.h"

namespace tsr::engine {

TextTokens& TextTokens::Get() {
    static TextTokens tokens;
    return tokens;
}

void TextTokens::Show(Label& label, std::string_view token) const {
    if (show) {
        show(label, token);
    } else {
        label.SetText(token);
    }
}

}  // namespace tsr::engine
