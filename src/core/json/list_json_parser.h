#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json/serializer.h"
#include "engine/reflect/arg.h"

namespace tsr {

// Lists as the server takes them in a request: a JSON array of records, or of values that are all written as texts.
class ListJsonParser {
public:
    template <class T>
    static std::string ToJson(const std::vector<T>& list) {
        return Write(*TypeOf<std::vector<T>>().template To<ListType>(), &list);
    }

    // The same, percent-encoded to stand in a URL.
    template <class T>
    static std::string ToQueryValue(const std::vector<T>& list) {
        return Encode(ToJson(list));
    }

    // Scans for braces or quotes rather than parse: it skips bare values and empty texts, and knows no escapes.
    template <class T>
    static std::vector<T> ToList(std::string_view jsonText) {
        std::vector<T> list;
        for (const Json& item : Scan(jsonText, TypeOf<T>())) {
            list.push_back(FromJson<T>(item));
        }
        return list;
    }

    // Throws unless the argument is a list of nothing but T.
    template <class T, std::same_as<Arg> Untyped>
    static std::vector<T> ToList(const Untyped& list) {
        if (!list.template Is<std::vector<T>>()) {
            ThrowBadCast(typeid(std::vector<T>), std::source_location::current());
        }
        return list.template Get<std::vector<T>>();
    }

private:
    static std::string Write(const ListType& type, const void* list);
    static std::string Encode(std::string_view json);
    static std::vector<Json> Scan(std::string_view jsonText, const ValueType& itemType);
};

}  // namespace tsr
