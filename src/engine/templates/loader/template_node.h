#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json.h"
#include "engine/scene/fwd.h"

namespace tsr::engine {

// One node of a template with everything that it extends, uses, repeats and is styled by worked in.
struct TemplateNode {
    std::string name;
    Json keys = Json::Object();
    int line = 0;

    TemplateNode* parent = nullptr;
    std::vector<std::unique_ptr<TemplateNode>> children;
    // The `use` that brought this node in. Such a node is found only from inside it, or by a path through it.
    const TemplateNode* usedBy = nullptr;
    bool isUsed = false;  // It is the root of a used template.

    SceneObject* object = nullptr;  // Once it is built.

    // What the search for nodes reads of each node it passes: the names that `also` gives it, and whether it starts
    // another component's part of the tree. Until `Settle` takes them from `keys`, the search reads `keys` itself.
    struct Settled {
        std::vector<std::string> also;
        bool component = false;
    };
    std::optional<Settled> settled;

    bool Has(std::string_view key) const { return !keys[key].IsNull(); }
    bool IsWithin(const TemplateNode& ancestor) const;

    // The nearest nodes below that bear the name; with `numbered`, also those that bear it with a number after it.
    std::vector<TemplateNode*> FindAll(std::string_view wanted, bool numbered = false) const;
    // "." is this node, "a/b" is b somewhere below a, "a/*" are a's children, and "/a" starts at the template's root.
    std::vector<TemplateNode*> Follow(std::string_view path);
    // As Follow, but it fails at `where` unless there is a match; the second, unless there is exactly one.
    std::vector<TemplateNode*> RequireAll(std::string_view path, const Json& where);
    TemplateNode& Require(std::string_view path, const Json& where);

    // Takes the facts above from the keys of this node and all below, once the tree is whole and its keys stay as
    // they are: every search after that passes each node without looking through its keys.
    void Settle();

    // Runs `work`, and adds this node's name, and its line if need be, to whatever that fails with.
    void InContext(const std::function<void()>& work) const;

    // Parents before their children.
    template <class Visit>
    void Walk(const Visit& visit) {
        visit(*this);
        for (const auto& child : children) {
            child->Walk(visit);
        }
    }
};

// Reads one node's YAML, and all that it refers to, into a tree for one orientation.
std::unique_ptr<TemplateNode> ExpandTemplate(const Json& document, bool landscape);

}  // namespace tsr::engine
