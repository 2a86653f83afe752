#include "missions/rich_text_names.h"

#include "engine/typography/rich_text.h"

namespace tsr {

std::string RichTextName(std::string_view name) {
    std::string safe;
    for (const char c : RichText::Escape(name)) {
        // A literal dollar breaks "${" apart without changing what is shown.
        if (c == '$') {
            safe += "<noparse>$</noparse>";
        } else {
            safe += c;
        }
    }
    return safe;
}

}  // namespace tsr
