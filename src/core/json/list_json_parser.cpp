/*
 * Writes lists for requests and picks the items back out of a list's text. Write turns enums and
 * scalars into quoted texts and leaves other items to WriteValue. Scan chooses by item type
 * between collecting quoted texts and collecting whole brace groups, and ToList then converts each
 * result.
 */
#include "core/json/list_json_parser.h"

#include <utility>

#include "engine/json/json_writer.h"
#include "engine/text/encoding.h"

namespace tsr {
namespace {

bool IsPlainValue(const ValueType& type) {
    return type.Kind() == TypeKind::Scalar || type.Kind() == TypeKind::Enum;
}

std::vector<Json> ToListValue(std::string_view jsonText) {
    std::vector<Json> values;
    std::string value;
    bool insideQuotes = false;
    for (const char c : jsonText) {
        if (c == '"') {
            insideQuotes = !insideQuotes;
        } else if (insideQuotes) {
            value += c;
        } else if (!value.empty()) {
            // A value is stored at the first character after its closing quote. In ["a","b"] the
            // comma stores a and the bracket stores b.
            values.emplace_back(std::exchange(value, {}));
        }
    }
    return values;
}

std::vector<Json> ToListReference(std::string_view jsonText) {
    std::vector<Json> records;
    std::string record;
    int depth = 0;
    for (const char c : jsonText) {
        if (c == '{' || c == '}' || depth != 0) {
            // Depth returns to 0 at a record's last brace, and the next character stores it.
            // {"a":{"b":1}} goes through 1, 2, 1, 0 and stays one record.
            depth += (c == '{') - (c == '}');
            record += c;
        } else if (!record.empty()) {
            records.push_back(Json::Parse(std::exchange(record, {})));
        }
    }
    // Without a single brace group, the text is scanned for quoted values instead.
    return records.empty() ? ToListValue(jsonText) : records;
}

}  // namespace

std::string ListJsonParser::Write(const ListType& type, const void* list) {
    const ValueType& itemType = type.Item();
    JsonWriter writer;
    writer.BeginArray();
    type.ForEach(list, [&](const void* item) {
        if (const EnumType* names = itemType.To<EnumType>()) {
            writer.Text(names->Format(names->Get(item)));
        } else if (const ScalarType* scalar = itemType.To<ScalarType>()) {
            // Numbers are quoted as well, so a list of 1 and 2 becomes ["1","2"].
            writer.Text(scalar->KeyText(item));
        } else if (const BoxType* box = itemType.To<BoxType>(); box && !box->Get(item)) {
            throw Misuse("A list for the server holds a null");
        } else {
            WriteValue(writer, itemType, item);
        }
    });
    writer.EndArray();
    return writer.TakeText();
}

std::string ListJsonParser::Encode(std::string_view json) {
    return PercentEncode(json);
}

std::vector<Json> ListJsonParser::Scan(std::string_view jsonText, const ValueType& itemType) {
    return IsPlainValue(itemType) ? ToListValue(jsonText) : ToListReference(jsonText);
}

}  // namespace tsr
