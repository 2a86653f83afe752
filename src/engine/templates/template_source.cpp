/*
 * Reads YAML files into documents that are kept for good, and offers the operations that templates
 * are worked out with: merging, substituting variables, unrolling repeats and checking keys. While
 * reading, a file's number is packed into the line of every value, so that merged trees still know
 * where each part came from. `Locate` unpacks it again when an error is reported. Both rely on the
 * one list of file names, whose order must not change.
 */
#include "engine/templates/template_source.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <numeric>
#include <sstream>

#include "engine/base/checked.h"
#include "engine/files/files.h"

namespace tsr::engine::TemplateSource {
namespace {

constexpr int kLinesPerFile = 100'000;

std::vector<std::string>& FileNames() {
    static std::vector<std::string> names;
    return names;
}

void ShiftLines(Json& value, int shift) {
    value.SetLine(value.Line() + shift);
    if (value.IsArray()) {
        for (Json& item : value.Items()) {
            ShiftLines(item, shift);
        }
    } else if (value.IsObject()) {
        for (JsonMember& member : value.Members()) {
            ShiftLines(member.value, shift);
        }
    }
}

// Returns `from` itself if no letter, digit or underscore stands there. The cast is needed because
// `std::isalnum` is undefined for negative values.
size_t NameEnd(std::string_view text, size_t from) {
    while (from < text.size() && (std::isalnum(static_cast<unsigned char>(text[from])) || text[from] == '_')) {
        ++from;
    }
    return from;
}

// With size = "L", both "btn_{size}" and "btn_$size" become "btn_L". "$size_x" asks for "size_x",
// as a name runs as far as it can; braces set its end. Names that are not known stay as written,
// so a later pass can still fill them in.
std::string SubstituteInText(std::string_view text, const Json& variables) {
    if (text.find_first_of("${") == std::string_view::npos) {
        return std::string(text);
    }
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t end = NameEnd(text, i + 1);
        const bool braced = text[i] == '{' && end < text.size() && text[end] == '}';
        const Json* value = text[i] == '$' || braced ? variables.Find(text.substr(i + 1, end - i - 1)) : nullptr;
        if (value) {
            result += value->IsNull() ? "" : value->AsText();
            // Stops on the last character used up, the brace or the end of the name, because the
            // loop steps on by one. The inserted text is not searched again.
            i = braced ? end : end - 1;
        } else {
            result += text[i];
        }
    }
    return result;
}

// An inner repeat has an `i` and an `n` of its own. The variables are copied only then, into `hidden`.
const Json& VisibleInside(const Json& value, const Json& variables, Json& hidden) {
    // The result refers to `variables` or to `hidden`, so both have to outlive it.
    if (!value.Has("repeat")) {
        return variables;
    }
    hidden = variables;
    hidden.Remove("i");
    hidden.Remove("n");
    return hidden;
}

// Counts the insertions, deletions and replacements that turn one text into the other, with a
// single row of the usual table. Two swapped letters cost 2, as in "lable" and "label".
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (size_t i = 0; i < a.size(); ++i) {
        size_t diagonal = std::exchange(row[0], i + 1);
        for (size_t j = 0; j < b.size(); ++j) {
            const size_t replaced = diagonal + (a[i] == b[j] ? 0 : 1);
            // `row[j + 1]` still holds the value of the row above until it is exchanged; that old
            // value is the diagonal of the next column.
            diagonal = std::exchange(row[j + 1], std::min({row[j] + 1, row[j + 1] + 1, replaced}));
        }
    }
    return row.back();
}

}  // namespace

const Json& Read(const std::filesystem::path& file, const std::string& name) {
    // A map does not move its entries, so the references given out stay valid as more files are
    // read. A file that fails to read or parse is not kept, and is tried again next time.
    static std::map<std::filesystem::path, Json> documents;
    if (const auto known = documents.find(file); known != documents.end()) {
        return known->second;
    }
    const Result<std::string> text = Files::ReadText(file);
    if (!text) {
        throw JsonError(fmt::format("{} cannot be read.", name));
    }
    Json document = Json::ParseYaml(*text, name);
    // The name goes in before the count is taken, so file numbers start at 1 and 0 is left for
    // values that came from no file read here.
    FileNames().push_back(name);
    ShiftLines(document, Count(FileNames()) * kLinesPerFile);
    return documents.emplace(file, std::move(document)).first->second;
}

JsonError Locate(const JsonError& error, std::string_view fallbackFile) {
    const int file = error.Line() / kLinesPerFile;
    // The error already names its file and carries no file number, so there is nothing to unpack.
    if (file == 0 && !error.File().empty()) {
        return error;
    }
    const std::string_view name = file > 0 ? At(FileNames(), file - 1) : fallbackFile;
    // If the fault lies in a file other than the one being built, the message names both.
    const std::string context = name == fallbackFile ? "" : fmt::format(" (in {})", fallbackFile);
    JsonError located(error.Reason() + context, error.Line() % kLinesPerFile);
    if (!error.Path().empty()) {
        located.InsideKey(error.Path());
    }
    located.InsideFile(name);
    return located;
}

void Merge(Json& base, const Json& over) {
    // Lists are replaced whole, not joined. Merging {a: {x: 3}} over {a: {x: 1, y: 2}} gives {a:
    // {x: 3, y: 2}}, and a null in `over` replaces too, which takes the key out in effect.
    if (!base.IsObject() || !over.IsObject()) {
        base = over;
        return;
    }
    for (const auto& [key, value] : over.Members()) {
        if (Json* old = base.Find(key)) {
            Merge(*old, value);
        } else {
            base.Set(key, value);
        }
    }
}

Json Substitute(const Json& value, const Json& variables) {
    if (value.IsText()) {
        const std::string& text = value.Text();
        Json result;
        // The value keeps its type here: "$count" becomes the number 3, not the text "3". "$a$b"
        // finds no variable named "a$b" and is filled in as text.
        if (const Json* whole = text.starts_with('$') ? variables.Find(std::string_view(text).substr(1)) : nullptr) {
            result = *whole;
        } else {
            result = SubstituteInText(text, variables);
        }
        // Values made in code, such as the `i` of a round, have no line; they take that of the
        // text they replace, so errors still point somewhere.
        if (result.Line() == 0) {
            result.SetLine(value.Line());
        }
        return result;
    }
    if (value.IsArray()) {
        std::vector<Json> items;
        items.reserve(value.Size());
        for (const Json& item : value.Items()) {
            items.push_back(Substitute(item, variables));
        }
        Json result = Json::Array(std::move(items));
        result.SetLine(value.Line());
        return result;
    }
    if (value.IsObject()) {
        Json hiddenOutside;
        const Json& inside = VisibleInside(value, variables, hiddenOutside);
        std::vector<JsonMember> members;
        members.reserve(value.Size());
        for (const auto& [key, member] : value.Members()) {
            Json hiddenInside;
            // The key of a member that repeats belongs to that inner repeat, so a "{n}" in it is
            // left for the inner rounds.
            std::string substituted = SubstituteInText(key, VisibleInside(member, inside, hiddenInside));
            // The `repeat` value itself is still the outer round's business: in a nested "repeat:
            // $n", the n is the outer one.
            Json result = Substitute(member, substituted == "repeat" ? variables : inside);
            members.push_back({std::move(substituted), std::move(result)});
        }
        Json result = Json::Object(std::move(members));
        result.SetLine(value.Line());
        return result;
    }
    return value;
}

// 3 gives i = 0, 1, 2 with n = 1, 2, 3, and [a, b] gives n = a, b. A map adds its keys to `i` and
// `n` and may override them. A count of zero or less gives no rounds.
std::vector<Json> Rounds(const Json& repeat) {
    std::vector<Json> rounds;
    const int count = repeat.IsArray() ? Count(repeat.Items()) : repeat.AsInt();
    for (int i = 0; i < count; ++i) {
        Json variables = Json::Object({{"i", i}, {"n", i + 1}});
        if (repeat.IsArray() && repeat.At(i).IsObject()) {
            Merge(variables, repeat.At(i));
        } else if (repeat.IsArray()) {
            variables.Set("n", repeat.At(i));
        }
        rounds.push_back(std::move(variables));
    }
    return rounds;
}

std::vector<Json> AsList(const Json& value) {
    if (value.IsArray()) {
        return value.Items();
    }
    return value.IsNull() ? std::vector<Json>() : std::vector<Json>(1, value);
}

// The span points into `value`, which must outlive it and stay unchanged.
std::span<const Json> Listed(const Json& value) {
    if (value.IsArray()) {
        return value.Items();
    }
    return value.IsNull() ? std::span<const Json>() : std::span<const Json>(&value, 1);
}

std::string Suggestion(std::string_view wrong, const std::vector<std::string>& names) {
    const auto distance = [wrong](const std::string& name) { return EditDistance(wrong, name); };
    const auto best = std::ranges::min_element(names, {}, distance);
    // Longer words may be further off: "lable" has 5 letters, so 1 + 5 / 4 allows 2 edits and
    // finds "label". A word under 4 letters is allowed one.
    if (best == names.end() || distance(*best) > 1 + wrong.size() / 4) {
        return {};
    }
    return fmt::format(" Did you mean \"{}\"?", *best);
}

void FailUnknown(const Json& where, std::string_view kind, std::string_view name,
                 const std::vector<std::string>& known) {
    where.Fail(fmt::format("Unknown {} \"{}\".{}", kind, name, Suggestion(name, known)));
}

namespace {

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Whether `key` is one of the words of `words`, found in place.
bool IsWordOf(std::string_view key, std::string_view words) {
    // A key with a space in it could otherwise match across two neighbouring words.
    if (key.empty() || std::ranges::any_of(key, IsSpace)) {
        return false;
    }
    // A hit inside a longer word does not end the search: in "backcolor color", the one at 4 is
    // passed over and the one at 10 counts.
    for (size_t at = words.find(key); at != std::string_view::npos; at = words.find(key, at + 1)) {
        const size_t end = at + key.size();
        if ((at == 0 || IsSpace(words[at - 1])) && (end == words.size() || IsSpace(words[end]))) {
            return true;
        }
    }
    return false;
}

}  // namespace

void AllowKeys(const Json& map, std::string_view keys) {
    for (const auto& [key, value] : map.Members()) {
        if (!IsWordOf(key, keys)) {
            // The words are split up only once a key has failed, for the suggestion.
            std::istringstream words{std::string(keys)};
            const std::vector<std::string> known(std::istream_iterator<std::string>(words), {});
            FailUnknown(value, "key", key, known);
        }
    }
}

std::vector<std::string> KeysOf(const Json& map) {
    std::vector<std::string> keys;
    if (map.IsObject()) {
        for (const JsonMember& member : map.Members()) {
            keys.push_back(member.key);
        }
    }
    return keys;
}

}  // namespace tsr::engine::TemplateSource
