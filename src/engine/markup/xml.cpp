/*
 * Converts between XML text and `XmlElement` trees, with pugixml doing the parsing and the
 * formatting. `ReadElement` copies a parsed document into a tree that owns its strings, and
 * `AppendElement` builds a document from such a tree for saving. Text is kept apart from child
 * elements, so their order is not: `<a>x<b/>y</a>` is read as the text `xy` and a child `b`, and
 * written with `xy` first.
 */
#include "engine/markup/xml.h"

#include <fmt/core.h>

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

namespace tsr::engine {
namespace {

[[noreturn]] void Refuse(std::string_view text, ptrdiff_t offset, std::string_view reason) {
    const auto line = 1 + std::ranges::count(text.substr(0, static_cast<size_t>(offset)), '\n');
    throw std::runtime_error(fmt::format("Invalid XML at line {}: {}", line, reason));
}

XmlElement ReadElement(pugi::xml_node node, std::string_view source, int depth) {
    // The root is at depth 1, so 256 levels pass and the next one throws.
    if (depth > kMaxMarkupDepth) {
        Refuse(source, node.offset_debug(), "elements are nested too deeply");
    }
    XmlElement element;
    element.name = node.name();
    for (pugi::xml_attribute attribute : node.attributes()) {
        element.attributes.entries.emplace_back(attribute.name(), attribute.value());
    }
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) {
            element.children.push_back(ReadElement(child, source, depth + 1));
        } else {
            // Character data and CDATA sections both end up here; the default parse options drop
            // comments and whitespace-only text.
            element.text += child.value();
        }
    }
    return element;
}

void AppendElement(pugi::xml_node parent, const XmlElement& element) {
    pugi::xml_node node = parent.append_child(element.name.c_str());
    for (const auto& [name, value] : element.attributes.entries) {
        node.append_attribute(name.c_str()) = value.c_str();
    }
    if (!element.text.empty()) {
        node.text() = element.text.c_str();
    }
    for (const XmlElement& child : element.children) {
        AppendElement(node, child);
    }
}

}  // namespace

const XmlElement* XmlElement::Child(std::string_view childName) const {
    const auto found = std::ranges::find(children, childName, &XmlElement::name);
    // Points into `children`, so it is good only while that vector stays unchanged.
    return found == children.end() ? nullptr : &*found;
}

std::vector<const XmlElement*> XmlElement::Children(std::string_view childName) const {
    std::vector<const XmlElement*> named;
    for (const XmlElement& child : children) {
        if (child.name == childName) {
            named.push_back(&child);
        }
    }
    return named;
}

XmlElement ParseXml(std::string_view text) {
    pugi::xml_document document;
    const auto result = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        Refuse(text, result.offset, result.description());
    }
    // A text with no root element has already failed to load, so there is one here.
    return ReadElement(document.document_element(), text, 1);
}

std::string WriteXml(const XmlElement& root) {
    pugi::xml_document document;
    AppendElement(document, root);
    std::ostringstream text;
    document.save(text, "  ");
    return std::move(text).str();
}

}  // namespace tsr::engine
