#include <fmt/format.h>
#include <yaml.h>

#include <map>
#include <set>

#include "engine/json/json.h"
#include "engine/json/tree_builder.h"
#include "engine/text/strings.h"

namespace tsr::engine {
namespace {

// Aliases of aliases multiply, so a small file could otherwise fill the memory.
constexpr std::size_t kMaxAliasedNodes = 100'000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Words such as "inf" and padded digits such as "007" stay text.
bool LooksNumeric(std::string_view text) {
    if (text.starts_with('-')) {
        text.remove_prefix(1);
    }
    const bool padded = text.size() > 1 && text[0] == '0' && IsDigit(text[1]);
    return !text.empty() && !padded && (IsDigit(text[0]) || text[0] == '.');
}

Json PlainScalar(std::string_view text) {
    if (text.empty() || text == "~" || text == "null") {
        return {};
    }
    if (text == "true" || text == "false") {
        return text == "true";
    }
    if (LooksNumeric(text)) {
        if (const auto value = ParseInt64(text)) {
            return *value;
        }
        if (const auto value = ParseUInt64(text)) {
            return *value;
        }
        if (const auto value = ParseDouble(text)) {
            return *value;
        }
    }
    return text;
}

std::string AnchorName(const yaml_char_t* anchor) {
    return anchor ? reinterpret_cast<const char*>(anchor) : "";
}

// Turns the events of one YAML document into a tree.
class YamlParser {
public:
    explicit YamlParser(std::string_view text) {
        if (!yaml_parser_initialize(&parser)) {
            throw std::bad_alloc();
        }
        const char* start = text.empty() ? "" : text.data();
        yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(start), text.size());
    }

    YamlParser(const YamlParser&) = delete;
    YamlParser& operator=(const YamlParser&) = delete;

    ~YamlParser() {
        yaml_event_delete(&event);
        yaml_parser_delete(&parser);
    }

    Json Run() {
        for (int documents = 0; Next() != YAML_STREAM_END_EVENT;) {
            if (event.type == YAML_DOCUMENT_START_EVENT) {
                if (++documents > 1) {
                    Fail("Expected one document, found a second.");
                }
                Next();
                Node();
            }
        }
        return tree.TakeRoot();
    }

private:
    yaml_event_type_t Next() {
        yaml_event_delete(&event);
        if (!yaml_parser_parse(&parser, &event)) {
            Fail(fmt::format("Malformed YAML: {}.", parser.problem ? parser.problem : "out of memory"),
                 parser.problem_mark);
        }
        return event.type;
    }

    void Node() {
        switch (event.type) {
            case YAML_SCALAR_EVENT: Scalar(); break;
            case YAML_SEQUENCE_START_EVENT: Sequence(); break;
            case YAML_MAPPING_START_EVENT: Mapping(); break;
            default: Alias();
        }
    }

    void Scalar() {
        Json value = event.data.scalar.plain_implicit ? PlainScalar(ScalarText()) : Json(ScalarText());
        Remember(AnchorName(event.data.scalar.anchor), value);
        tree.Value(std::move(value), Line());
    }

    void Sequence() {
        const std::string anchor = AnchorName(event.data.sequence_start.anchor);
        Open(Json::Kind::Array);
        while (Next() != YAML_SEQUENCE_END_EVENT) {
            Node();
        }
        Close(anchor);
    }

    void Mapping() {
        const std::string anchor = AnchorName(event.data.mapping_start.anchor);
        Open(Json::Kind::Object);
        std::set<std::string> keys;
        while (Next() != YAML_MAPPING_END_EVENT) {
            if (event.type != YAML_SCALAR_EVENT) {
                Fail("Expected a plain key.");
            }
            if (!keys.emplace(ScalarText()).second) {
                Fail(fmt::format("The key \"{}\" is given twice.", ScalarText()));
            }
            tree.Key(std::string(ScalarText()));
            Next();
            Node();
        }
        Close(anchor);
    }

    void Alias() {
        const std::string name = AnchorName(event.data.alias.anchor);
        const auto found = anchors.find(name);
        if (found == anchors.end()) {
            Fail(fmt::format("No anchor \"{}\".", name));
        }
        CountAliased(found->second, depth);
        tree.Value(found->second, Line());
    }

    void CountAliased(const Json& node, int level) {
        if (++aliasedNodes > kMaxAliasedNodes || level > Json::kMaxDepth) {
            Fail("Aliases make the document too large.");
        }
        for (std::size_t i = 0; i < node.Size(); ++i) {
            CountAliased(node.IsArray() ? node.At(i) : node.Members()[i].value, level + 1);
        }
    }

    void Open(Json::Kind kind) {
        tree.Open(kind, Line());
        ++depth;
    }

    void Close(const std::string& anchor) {
        --depth;
        Remember(anchor, tree.Close());
    }

    void Remember(const std::string& anchor, const Json& value) {
        if (!anchor.empty()) {
            anchors[anchor] = value;
        }
    }

    std::string_view ScalarText() const {
        return {reinterpret_cast<const char*>(event.data.scalar.value), event.data.scalar.length};
    }

    int Line() const { return static_cast<int>(event.start_mark.line) + 1; }

    [[noreturn]] void Fail(std::string reason) const { Fail(std::move(reason), event.start_mark); }

    [[noreturn]] void Fail(std::string reason, const yaml_mark_t& mark) const {
        JsonError error(std::move(reason), static_cast<int>(mark.line) + 1, static_cast<int>(mark.column) + 1);
        tree.Locate(error);
        throw error;
    }

    yaml_parser_t parser{};
    yaml_event_t event{};
    TreeBuilder tree;
    std::map<std::string, Json> anchors;
    std::size_t aliasedNodes = 0;
    int depth = 0;
};

}  // namespace

Json Json::ParseYaml(std::string_view text, std::string_view file) {
    try {
        return YamlParser(text).Run();
    } catch (JsonError& error) {
        error.InsideFile(file);
        throw;
    }
}

}  // namespace tsr::engine
