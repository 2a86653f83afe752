#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/json/json.h"
#include "engine/json/tree_builder.h"

namespace tsr::engine {
namespace {

// The parser's events carry no position, so its input iterator reports how far it has read.
struct ReportingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char& operator*() const { return *at; }
    ReportingIterator& operator++() {
        *reached = at++;
        return *this;
    }
    bool operator==(const ReportingIterator& other) const { return at == other.at; }

    const char* at;
    const char** reached;
};

// Receives the library's events, under the names that it asks for.
class Parser {
public:
    explicit Parser(std::string_view text) : text(text), reached(text.data()), counted(text.data()) {}

    Json Run() {
        const ReportingIterator begin{text.data(), &reached};
        const ReportingIterator end{text.data() + text.size(), &reached};
        nlohmann::json::sax_parse(begin, end, this, nlohmann::json::input_format_t::json, /*strict=*/true,
                                  /*ignore_comments=*/true);
        return tree.TakeRoot();
    }

    bool null() { return Value(Json()); }
    bool boolean(bool value) { return Value(value); }
    bool number_integer(std::int64_t value) { return Value(value); }
    bool number_unsigned(std::uint64_t value) { return Value(value); }
    bool number_float(double value, const std::string&) { return Value(value); }
    bool string(const std::string& value) { return Value(value); }
    bool binary(const nlohmann::json::binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(Json::Kind::Object); }
    bool start_array(std::size_t) { return Open(Json::Kind::Array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(const std::string& name) {
        tree.Key(name);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const std::exception& cause) {
        const std::string_view read(text.data(), reached);
        const auto column = static_cast<int>(read.size() - (read.rfind('\n') + 1)) + 1;
        JsonError error(ReasonOf(cause.what()), Line(), column);
        tree.Locate(error);
        throw error;
    }

private:
    // Drops the library's own prefix, and its echo of the input, which may hold a token or a player's data.
    static std::string ReasonOf(std::string_view message) {
        const std::size_t dash = message.find(" - ");
        message.remove_prefix(dash != message.npos ? dash + 3 : message.find(' ') + 1);
        return "Malformed JSON: " + std::string(message.substr(0, message.find("; last read"))) + ".";
    }

    // The last character read is left out: after a number it is a look-ahead, perhaps the line's end.
    int Line() {
        line += static_cast<int>(std::count(counted, reached, '\n'));
        counted = reached;
        return line;
    }

    bool Value(Json value) {
        tree.Value(std::move(value), Line());
        return true;
    }

    bool Open(Json::Kind kind) {
        tree.Open(kind, Line());
        return true;
    }

    bool Close() {
        tree.Close();
        return true;
    }

    std::string_view text;
    const char* reached;
    const char* counted;
    int line = 1;
    TreeBuilder tree;
};

}  // namespace

Json Json::Parse(std::string_view text, std::string_view file) {
    try {
        return Parser(text).Run();
    } catch (JsonError& error) {
        error.InsideFile(file);
        throw;
    }
}

std::optional<Json> Json::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

}  // namespace tsr::engine
