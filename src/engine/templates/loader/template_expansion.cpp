#include <fmt/format.h>

#include <algorithm>
#include <span>
#include <type_traits>

#include "engine/content/asset_loader.h"
#include "engine/content/content.h"
#include "engine/templates/loader/template_node.h"
#include "engine/templates/template_source.h"
#include "engine/templates/theme.h"

namespace tsr::engine {
namespace {

using namespace TemplateSource;

constexpr std::string_view kLayoutKeys[] = {"row", "column", "grid", "stack"};
// These gather what each layer adds.
constexpr std::string_view kListKeys[] = {"component", "unused", "also"};
// These shape the tree, and are not kept among a node's keys.
constexpr std::string_view kStructureKeys[] = {"extends", "use",    "params", "name",    "children", "content",
                                               "set",     "repeat", "if",     "partial", "stateSets"};
// These are worked in by `Flatten`, and are not kept among a node's keys either.
constexpr std::string_view kFlattenedKeys[] = {"style", "portrait", "landscape"};

// `box: panel` is short for `box: {color: panel}`.
struct Shorthand {
    std::string_view key, inner;
};
constexpr Shorthand kShorthands[] = {{"box", "color"},  {"image", "sprite"}, {"row", "gap"},
                                     {"column", "gap"}, {"grid", "columns"}, {"stack", "padding"}};

bool IsAmong(std::string_view key, std::span<const std::string_view> keys) {
    return std::ranges::count(keys, key) > 0;
}

bool IsTrue(const Json& value) {
    return !value.IsNull() && value != Json(false);
}

// The value itself, or its long form made in `spelled`.
const Json& Spelled(std::string_view key, const Json& value, Json& spelled) {
    const auto shorthand = std::ranges::find(kShorthands, key, &Shorthand::key);
    if (shorthand == std::end(kShorthands) || value.IsNull() || value.IsObject()) {
        return value;
    }
    spelled = Json::Object({{std::string(shorthand->inner), value}});
    spelled.SetLine(value.Line());
    return spelled;
}

// Lays one node's keys over another's, all but those that `skipped` names. Keys that another takes over are moved
// out of a map that is handed over, and only those.
template <class Over>
void Overlay(Json& keys, Over&& over, std::span<const std::string_view> skipped = {}) {
    constexpr bool kHandedOver = !std::is_reference_v<Over> && !std::is_const_v<Over>;
    for (auto& [key, value] : over.Members()) {
        if (IsAmong(key, skipped)) {
            continue;
        }
        if (key == "size" && !value.IsNull()) {
            // A size laid over a node stands in for both of its dimensions.
            keys.Remove("width");
            keys.Remove("height");
        }
        if (IsAmong(key, kLayoutKeys) && !value.IsNull()) {
            // A row that becomes a column keeps its gap and padding.
            for (const std::string_view other : kLayoutKeys) {
                if (other != key && !keys[other].IsNull()) {
                    keys.Set(key, Json(keys[other]));
                    keys.Remove(other);
                }
            }
        }
        if (IsAmong(key, kListKeys) && !value.IsNull()) {
            const std::span<const Json> before = Listed(keys[key]);
            const std::span<const Json> added = Listed(value);
            std::vector<Json> items;
            items.reserve(before.size() + added.size());
            std::ranges::copy(before, std::back_inserter(items));
            std::ranges::copy(added, std::back_inserter(items));
            Json all = Json::Array(std::move(items));
            all.SetLine(value.Line());
            keys.Set(key, std::move(all));
        } else if (Json spelled; Json* old = keys.Find(key)) {
            Merge(*old, Spelled(key, value, spelled));
        } else if (const Json& written = Spelled(key, value, spelled); kHandedOver) {
            keys.Set(key, &written == &spelled ? std::move(spelled) : std::move(value));
        } else {
            keys.Set(key, written);
        }
    }
}

// The document with its parameters filled in, or null when it has none. Those that `site` gives are taken out of it.
Json WithParameters(const Json& document, Json& site) {
    Json parameters = document["params"];
    if (parameters.IsNull()) {
        return Json();
    }
    for (auto& [name, value] : parameters.Members()) {
        if (const Json* given = site.Find(name)) {
            value = *given;
            site.Remove(name);
        }
    }
    return Substitute(document, parameters);
}

// Turns the YAML of nodes into a tree.
class Expander {
public:
    explicit Expander(bool landscape) : orientation(landscape ? "landscape" : "portrait") {}

    std::unique_ptr<TemplateNode> Expand(const Json& source) { return ExpandFlat(Flatten(source)); }

    // A document without parameters is read in place.
    std::unique_ptr<TemplateNode> ExpandWithParameters(const Json& document, Json& site) {
        const Json filled = WithParameters(document, site);
        return Expand(filled.IsNull() ? document : filled);
    }

private:
    static constexpr int kMaxNesting = 64;

    // Counts how deep templates and styles lie inside one another, to stop one that includes itself.
    struct Nesting {
        Nesting(int& depth, const Json& where) : depth(depth) {
            if (++depth > kMaxNesting) {
                where.Fail(fmt::format("\"{}\" includes itself.", where.AsText()));
            }
        }
        ~Nesting() { --depth; }
        int& depth;
    };

    // A node's styles, then its own keys, then those for the orientation.
    Json Flatten(const Json& source) {
        if (!source.IsObject()) {
            source.FailExpecting("a node, which is a map");
        }
        Json flat = Json::Object();
        flat.SetLine(source.Line());
        flat.Members().reserve(source.Size());
        for (const Json& style : Listed(source["style"])) {
            const Nesting nesting(depth, style);
            Overlay(flat, Flatten(Theme::Style(style)));
        }
        Overlay(flat, source, kFlattenedKeys);
        if (const Json& oriented = source[orientation]; !oriented.IsNull()) {
            Overlay(flat, Flatten(oriented));
        }
        return flat;
    }

    std::unique_ptr<TemplateNode> ExpandFlat(Json flat) {
        std::unique_ptr<TemplateNode> node;
        if (const Json used = flat["use"]; !used.IsNull()) {
            node = Include(used, flat);
            node->isUsed = true;
            node->Walk([&](TemplateNode& inner) {
                if (&inner != node.get() && !inner.usedBy) {
                    inner.usedBy = node.get();
                }
            });
        } else if (const Json base = flat["extends"]; !base.IsNull()) {
            node = Include(base, flat);
        } else {
            node = std::make_unique<TemplateNode>();
        }
        node->line = flat.Line();
        Apply(*node, std::move(flat));
        return node;
    }

    std::unique_ptr<TemplateNode> Include(const Json& path, Json& site) {
        const Nesting nesting(depth, path);
        const std::string key = "ui/" + path.AsText();
        if (!Content::Contains(key)) {
            FailUnknown(path, "template", key, Content::Keys("ui"));
        }
        const AssetFile file = LocateAssetFile(key);
        return ExpandWithParameters(Read(file.path, file.name), site);
    }

    // The keys that shape the tree are read from `flat` after the others have been taken from it.
    void Apply(TemplateNode& node, Json&& flat) {
        Overlay(node.keys, std::move(flat), kStructureKeys);
        if (!flat["name"].IsNull()) {
            node.name = flat["name"].AsText();
        }

        const std::vector<TemplateNode*> slots = node.FindAll("content");
        TemplateNode& slot = slots.empty() ? node : *slots.front();
        if (const Json& content = flat["content"]; !content.IsNull()) {
            if (slots.empty()) {
                content.Fail("Nothing that this node extends or uses has a node named \"content\".");
            }
            Apply(slot, Flatten(content));
        }
        const bool isIncluded = flat.Has("use") || flat.Has("extends");
        AddChildren(isIncluded && !flat.Has("content") ? slot : node, flat["children"]);

        if (const Json& overrides = flat["set"]; !overrides.IsNull()) {
            for (const auto& [path, keys] : overrides.Members()) {
                Override(node, path, keys);
            }
        }
    }

    void Override(TemplateNode& scope, std::string_view path, const Json& keys) {
        for (TemplateNode* target : scope.RequireAll(path, keys)) {
            if (!keys.IsNull()) {
                Apply(*target, Flatten(keys));
                // A node that is given a name from outside can be found from there.
                if (keys.Has("name") || keys.Has("also")) {
                    target->usedBy = scope.usedBy;
                }
            } else if (target != &scope) {
                std::erase_if(target->parent->children, [target](const auto& child) { return child.get() == target; });
            }
        }
    }

    void AddChildren(TemplateNode& parent, const Json& children) {
        for (const Json& child : Listed(children)) {
            if (!child.Has("repeat")) {
                AddChild(parent, child);
                continue;
            }
            Json pattern = child;
            pattern.Remove("repeat");
            for (const Json& variables : Rounds(child["repeat"])) {
                AddChild(parent, Substitute(pattern, variables));
            }
        }
    }

    void AddChild(TemplateNode& parent, const Json& source) {
        Json flat = Flatten(source);
        if (!flat.Has("if") || IsTrue(flat["if"])) {
            parent.children.push_back(ExpandFlat(std::move(flat)));
            parent.children.back()->parent = &parent;
        }
    }

    std::string_view orientation;
    int depth = 0;
};

}  // namespace

std::unique_ptr<TemplateNode> ExpandTemplate(const Json& document, bool landscape) {
    Json noArguments;
    return Expander(landscape).ExpandWithParameters(document, noArguments);
}

}  // namespace tsr::engine
