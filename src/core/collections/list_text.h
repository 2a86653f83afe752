#pragma once

#include <ranges>
#include <string>
#include <string_view>
#include <utility>

#include "core/collections/lists.h"
#include "core/ids/text_form.h"

namespace tsr::ListExtension {

// The texts of the elements, with the separator between them and outside their quotes.
std::string ToStringList(const std::ranges::range auto& list, std::string_view seperator,
                         bool surroundWithQuotes = false) {
    const std::string_view quote = surroundWithQuotes ? "\"" : "";
    std::string text;
    std::string_view lead;
    for (const auto& element : list) {
        text.append(std::exchange(lead, seperator)).append(quote).append(TextForm(element)).append(quote);
    }
    return text;
}

}  // namespace tsr::ListExtension
