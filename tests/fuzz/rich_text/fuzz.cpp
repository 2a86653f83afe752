// Rich text and the markup that becomes it: the labels' tags, the HTML of event descriptions, and the escape that must
// show a player's words exactly as they are.
#include <exception>
#include <string>

#include "core/display/html_to_rich_text_parser.h"
#include "core/display/ui_utils.h"
#include "engine/scene/engine.h"
#include "engine/text/utf16.h"
#include "engine/typography/rich_text.h"
#include "engine/typography/text_style.h"
#include "fuzz/fuzz_support.h"

using namespace tsr::engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tsr::fuzz::SetUp();
    Engine::Start({.virtualClock = true, .seed = 1});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tsr::fuzz::Choice input(data, size);
    const std::string_view text = input.rest;
    switch (input.which % 4) {
        case 0: RichText::Parse(text, TextStyle{}); break;
        case 1: {
            // Escaped, any text shows as itself: one character for each of its code points.
            const StyledText shown = RichText::Parse(RichText::Escape(text), TextStyle{});
            std::u32string points;
            for (size_t position = 0; position < text.size();) {
                points.push_back(NextCodePoint(text, position));
            }
            if (shown.characters.size() != points.size()) {
                __builtin_trap();
            }
            for (size_t i = 0; i < points.size(); ++i) {
                if (shown.characters[i].code != points[i]) {
                    __builtin_trap();
                }
            }
            break;
        }
        case 2: {
            const std::string rich = tsr::UIUtils::HtmlToRichTextParser::Default().ParseHTML(text);
            RichText::Parse(rich, TextStyle{});
            break;
        }
        default: try { RichText::Parse(tsr::UIUtils::ParseHTML(text), TextStyle{});
            } catch (const std::exception&) {
                // A font size that is no number is refused.
            }
    }
    return 0;
}
