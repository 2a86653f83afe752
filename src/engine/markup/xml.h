#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/markup/attributes.h"

namespace tsr::engine {

// One element of an XML document, with everything inside it.
struct XmlElement {
    std::string name;
    MarkupAttributes attributes;
    std::string text;  // The character data directly inside, joined.
    std::vector<XmlElement> children;

    // The first child of that name, or null.
    const XmlElement* Child(std::string_view childName) const;
    std::vector<const XmlElement*> Children(std::string_view childName) const;

    bool operator==(const XmlElement&) const = default;
};

// The root element. Malformed or over-deep text throws, naming the line. External entities are never fetched.
XmlElement ParseXml(std::string_view text);
std::string WriteXml(const XmlElement& root);

}  // namespace tsr::engine
