#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/markup/attributes.h"

namespace tsr::engine {

// One node of a piece of HTML, with everything inside it.
struct HtmlNode {
    enum class Kind { Document, Element, Comment, Text };

    Kind kind = Kind::Document;
    std::string name;  // An element's name in lower case; else "#document", "#comment" or "#text".
    MarkupAttributes attributes;
    std::vector<HtmlNode> children;
    std::string text;  // Of a text or comment node, with entities decoded.

    // The tags as written. The end tag is empty when the author left it out.
    std::string startTag;
    std::string endTag;
    std::string rawText;  // `text` as written.

    std::string InnerHtml() const;
    std::string OuterHtml() const;
};

// Reads a fragment as a browser would, so it never fails. No html, head or body element is added around it.
// Whatever is nested deeper than `kMaxMarkupDepth` is left out.
HtmlNode ParseHtml(std::string_view html);

}  // namespace tsr::engine
