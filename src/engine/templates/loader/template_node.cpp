/*
 * Finds the nodes of a template by name or path, and adds a node's place to errors raised while
 * working on it. A path is followed step by step, and each named step runs a nearest-match search
 * below the nodes reached so far. The strict lookups build on that and turn a missing or ambiguous
 * match into an error at the value that asked. The search reads a node's cached facts once
 * `Settle` has filled them in, and its raw keys before that, so keys must not change after
 * settling.
 */
#include "engine/templates/loader/template_node.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/templates/template_source.h"
#include "engine/text/strings.h"

namespace tsr::engine {
namespace {

// With `numbered`, "item" fits "item" and "item12" but not "item1a": everything after the wanted
// name must be digits, and there may be none.
bool Fits(std::string_view name, std::string_view wanted, bool numbered) {
    return name == wanted || (numbered && name.starts_with(wanted) &&
                              name.find_first_not_of("0123456789", wanted.size()) == std::string_view::npos);
}

bool Bears(const TemplateNode& node, std::string_view wanted, bool numbered) {
    if (Fits(node.name, wanted, numbered)) {
        return true;
    }
    if (node.settled) {
        return std::ranges::any_of(node.settled->also,
                                   [&](const std::string& name) { return Fits(name, wanted, numbered); });
    }
    const Json& also = node.keys["also"];
    return also.IsArray() &&
           std::ranges::any_of(also.Items(), [&](const Json& name) { return Fits(name.AsText(), wanted, numbered); });
}

bool StartsComponent(const TemplateNode& node) {
    return node.settled ? node.settled->component : node.Has("component");
}

// Finds the matches that are the least far from a scope. Entering another component's part of the tree counts for
// more than any depth.
class NearestSearch {
public:
    NearestSearch(const TemplateNode& scope, std::string_view wanted, bool numbered)
        : scope(scope), wanted(wanted), numbered(numbered) {
        Search(scope, 0);
    }

    std::vector<TemplateNode*> matches;

private:
    // Larger than any depth a tree is expected to have, so that one crossing outweighs all the
    // plain levels on the way: a match 5 levels down beats one just inside a component, at 1000.
    static constexpr int kIntoComponent = 1000;

    // `distance` belongs to the children of `from`, so the direct children of the scope are at 0,
    // even if the scope itself is a component. The search goes on below matches and below hidden
    // nodes alike.
    void Search(const TemplateNode& from, int distance) {
        for (const auto& child : from.children) {
            // A node that a `use` brought in counts only if the scope lies inside that `use`. For
            // a numbered search, distances 3 and 5 both become 0 and tie, while 1002 becomes 1 and
            // loses.
            if (Bears(*child, wanted, numbered) && (!child->usedBy || scope.IsWithin(*child->usedBy))) {
                // The items of a list may lie at different depths.
                Offer(*child, numbered ? distance / kIntoComponent : distance);
            }
            if (!child->children.empty()) {
                Search(*child, distance + (StartsComponent(*child) ? kIntoComponent : 1));
            }
        }
    }

    // Ties are kept in tree order and a nearer match drops the earlier ones: distances 2, 1, 1
    // leave the last two. `best` means nothing while `matches` is empty.
    void Offer(TemplateNode& node, int distance) {
        if (matches.empty() || distance < best) {
            matches.clear();
            best = distance;
        }
        if (distance == best) {
            matches.push_back(&node);
        }
    }

    const TemplateNode& scope;
    std::string_view wanted;
    bool numbered;
    int best = 0;
};

}  // namespace

bool TemplateNode::IsWithin(const TemplateNode& ancestor) const {
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

void TemplateNode::Settle() {
    Walk([](TemplateNode& node) {
        Settled facts{.component = node.Has("component")};
        if (const Json& also = node.keys["also"]; also.IsArray()) {
            for (const Json& name : also.Items()) {
                facts.also.push_back(name.AsText());
            }
        }
        node.settled = std::move(facts);
    });
}

std::vector<TemplateNode*> TemplateNode::FindAll(std::string_view wanted, bool numbered) const {
    return NearestSearch(*this, wanted, numbered).matches;
}

std::vector<TemplateNode*> TemplateNode::Follow(std::string_view path) {
    // Climbs until a node has no parent; there the leading slash has no more effect, since empty
    // pieces are dropped. "/" alone skips the used template's own turn, because the rest would be
    // an empty path and stop at that node.
    if (path.starts_with('/') && parent) {
        // A used template finds its own nodes first, wherever it is used.
        const std::vector<TemplateNode*> own =
            isUsed && path != "/" ? Follow(path.substr(1)) : std::vector<TemplateNode*>();
        return own.empty() ? parent->Follow(path) : own;
    }
    std::vector<TemplateNode*> reached{this};
    for (const std::string& step : Split(path, '/', EmptyPieces::Drop)) {
        std::vector<TemplateNode*> next;
        for (TemplateNode* node : reached) {
            if (step == ".") {
                next.push_back(node);
            } else if (step == "*") {
                std::ranges::transform(node->children, std::back_inserter(next),
                                       [](auto& child) { return child.get(); });
            } else {
                // Each reached node is searched on its own, so "a/b" yields the nearest b of every
                // a, even when these lie at different depths.
                std::ranges::copy(node->FindAll(step), std::back_inserter(next));
            }
        }
        reached = std::move(next);
    }
    return reached;
}

std::vector<TemplateNode*> TemplateNode::RequireAll(std::string_view path, const Json& where) {
    std::vector<TemplateNode*> found = Follow(path);
    if (found.empty()) {
        std::vector<std::string> names;
        Walk([&](const TemplateNode& node) {
            // The suggestion has to be a path that works from here: an "icon" that "button"
            // brought in is listed as "button/icon".
            const bool hidden = node.usedBy && !IsWithin(*node.usedBy);
            names.push_back(hidden ? node.usedBy->name + "/" + node.name : node.name);
        });
        TemplateSource::FailUnknown(where, "node", path, names);
    }
    return found;
}

TemplateNode& TemplateNode::Require(std::string_view path, const Json& where) {
    const std::vector<TemplateNode*> found = RequireAll(path, where);
    if (found.size() > 1) {
        where.Fail(fmt::format("{} nodes are named \"{}\"; give a path to one of them.", found.size(), path));
    }
    // `RequireAll` has thrown if there was no match, so there is a first one.
    return *found.front();
}

void TemplateNode::InContext(const std::function<void()>& work) const {
    const std::string_view shownName = name.empty() ? std::string_view("(node)") : name;
    try {
        work();
    } catch (JsonError& error) {
        error.InsideKey(shownName, line);
        throw;
    } catch (const std::exception& other) {
        // Any other exception has no place of its own, so it becomes a JsonError at this node's
        // line and loses its type.
        JsonError error(other.what(), line);
        error.InsideKey(shownName);
        throw error;
    }
}

}  // namespace tsr::engine
