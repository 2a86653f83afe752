/*
 * Copies Gumbo's parse tree of a fragment into a tree of `HtmlNode`, keeping tags and text as
 * written beside the decoded values. `ReadElement` and `ReadChildren` call each other down the
 * tree, starting at depth 1. The copy owns its strings, so it outlives the parser's memory and the
 * input. Going back to HTML only joins the kept source pieces, so nothing is escaped again.
 */
#include "engine/markup/html.h"

#include <gumbo.h>

#include <memory_resource>
#include <span>

namespace tsr::engine {
namespace {

template <class T>
std::span<T* const> Items(const GumboVector& vector) {
    return {reinterpret_cast<T* const*>(vector.data), vector.length};
}

std::string ToText(const GumboStringPiece& piece) {
    return piece.length == 0 ? std::string() : std::string(piece.data, piece.length);
}

std::string NameOf(const GumboElement& element) {
    if (element.tag != GUMBO_TAG_UNKNOWN || element.original_tag.length == 0) {
        return gumbo_normalized_tagname(element.tag);
    }
    // An unknown tag has no name in the parser's table, so it is cut from the source: `<My-Tag
    // a=1>` gives `My-Tag`, then `my-tag`. The cut changes the piece in place, hence the copy.
    GumboStringPiece tag = element.original_tag;
    gumbo_tag_from_original_text(&tag);
    std::string name = ToText(tag);
    for (char& c : name) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return name;
}

void ReadChildren(const GumboElement& from, HtmlNode& parent, int depth);

void ReadElement(const GumboElement& element, HtmlNode& node, int depth) {
    node.kind = HtmlNode::Kind::Element;
    node.name = NameOf(element);
    node.startTag = ToText(element.original_tag);
    node.endTag = ToText(element.original_end_tag);
    for (const GumboAttribute* attribute : Items<GumboAttribute>(element.attributes)) {
        node.attributes.entries.emplace_back(attribute->name, attribute->value);
    }
    // An element at depth 256 keeps its tags and attributes but loses its content, text included.
    if (depth < kMaxMarkupDepth) {
        ReadChildren(element, node, depth + 1);
    }
}

void ReadChildren(const GumboElement& from, HtmlNode& parent, int depth) {
    for (const GumboNode* child : Items<GumboNode>(from.children)) {
        // This reference holds only until the parent gains another child; the recursion below adds
        // to `node` alone.
        HtmlNode& node = parent.children.emplace_back();
        if (child->type == GUMBO_NODE_ELEMENT || child->type == GUMBO_NODE_TEMPLATE) {
            ReadElement(child->v.element, node, depth);
            continue;
        }
        const bool isComment = child->type == GUMBO_NODE_COMMENT;
        node.kind = isComment ? HtmlNode::Kind::Comment : HtmlNode::Kind::Text;
        node.name = isComment ? "#comment" : "#text";
        node.text = child->v.text.text;
        node.rawText = ToText(child->v.text.original_text);
    }
}

}  // namespace

std::string HtmlNode::InnerHtml() const {
    std::string html = rawText;
    for (const HtmlNode& child : children) {
        html += child.OuterHtml();
    }
    return html;
}

std::string HtmlNode::OuterHtml() const {
    // A tag that was left out is empty here, so `<p>a` comes back without `</p>`.
    return startTag + InnerHtml() + endTag;
}

HtmlNode ParseHtml(std::string_view html) {
    // The parser's own clean-up recurses as deep as the document nests. An arena needs none.
    std::pmr::monotonic_buffer_resource arena;
    GumboOptions options = kGumboDefaultOptions;
    options.userdata = &arena;
    options.allocator = [](void* memory, size_t size) {
        return static_cast<std::pmr::monotonic_buffer_resource*>(memory)->allocate(size + 1);
    };
    options.deallocator = [](void*, void*) {};
    options.max_errors = 0;
    options.fragment_context = GUMBO_TAG_DIV;
    const GumboOutput* output = gumbo_parse_with_options(&options, html.empty() ? "" : html.data(), html.size());

    HtmlNode document;
    document.name = "#document";
    // The root is an html element that the parser adds, so only its children are copied, before
    // the arena frees them.
    ReadChildren(output->root->v.element, document, 1);
    return document;
}

}  // namespace tsr::engine
