#pragma once

#include <functional>
#include <string_view>

namespace tsr::engine {

class Label;

// The way from a template's "@token" texts to the game's localisation, which sets both functions as the program
// starts. Without them a token is shown as it stands.
struct TextTokens {
    static TextTokens& Get();

    // Makes the label show the token's text. It is called on prototypes too, so what it adds must survive copying.
    std::function<void(Label&, std::string_view token)> show;
    // Asked when a template is loaded; leave it unset, or answer true, while the texts cannot be known.
    std::function<bool(std::string_view token)> exists;
    // Asked of every other text when a template is loaded, where a false answer fails the load; leave it unset to allow
    // any.
    std::function<bool(std::string_view text)> allowsLiteral;

    void Show(Label& label, std::string_view token) const;
};

}  // namespace tsr::engine
