#pragma once

#include <iosfwd>

#include "engine/json/serializer.h"

namespace tsr {
namespace engine {
class HttpExchange;
}

// Turns a whole reply into a record. Ask for an optional or a pointer where the reply may be null. The status is the
// caller's to check. Main thread only, since reading fills the string cache: a worker may only parse to a Json tree.
class JsonUtilityCustom {
public:
    // How replies are read.
    static constexpr ReadOptions kDefaultJsonSerializerSettings = {};

    // A failure is logged and thrown again.
    template <class T>
    static T DeserializeResponseAs(const HttpExchange& request) {
        T value{};
        ReadLoggingFailure(request, TypeOf<T>(), &value);
        return value;
    }

    // The same, but a failure is only thrown.
    template <class T>
    static T Deserialize(const HttpExchange& response) {
        return FromJson<T>(ParseBody(response), kDefaultJsonSerializerSettings);
    }

    // Reads to the stream's end; no stream gives the empty value. A failure is only thrown.
    template <class T>
    static T DeserializeStreamResponseAs(std::istream* stream) {
        return stream ? FromJson<T>(ParseStream(*stream), kDefaultJsonSerializerSettings) : T();
    }

    // Builds the tables of a type and of all that it holds, which its first read would otherwise do.
    static void PrewarmClass(const ValueType& type);

private:
    static Json ParseBody(const HttpExchange& exchange);
    static Json ParseStream(std::istream& stream);
    static void ReadLoggingFailure(const HttpExchange& request, const ValueType& type, void* value);
};

}  // namespace tsr
