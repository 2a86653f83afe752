/*
 * Parses reply bodies and streams into JSON trees, reads them into typed values, and walks types
 * ahead of their first use. The templates of the class need only a type description and an untyped
 * pointer from here, so this code is not repeated for each result type.
 */
#include "core/json/json_utility_custom.h"

#include <istream>
#include <iterator>
#include <unordered_set>

#include "engine/base/log.h"
#include "engine/net/http.h"
#include "engine/reflect/record_type.h"

namespace tsr {
namespace {

void Prewarm(const ValueType& type, std::unordered_set<const ValueType*>& seen) {
    // A type met before ends the walk, so records that contain themselves, directly or through a
    // list or pointer, do not recurse forever.
    if (!seen.insert(&type).second) {
        return;
    }
    if (const RecordType* record = type.To<RecordType>()) {
        for (const Member& member : record->Members()) {
            // Members that are not read are passed over, along with the types reachable only
            // through them.
            if (member.isRead) {
                Prewarm(member.Type(), seen);
            }
        }
    } else if (const ListType* list = type.To<ListType>()) {
        Prewarm(list->Item(), seen);
    } else if (const MapType* map = type.To<MapType>()) {
        Prewarm(map->Value(), seen);
    } else if (const BoxType* box = type.To<BoxType>()) {
        Prewarm(box->Inner(), seen);
    }
}

}  // namespace

void JsonUtilityCustom::PrewarmClass(const ValueType& type) {
    std::unordered_set<const ValueType*> seen;
    Prewarm(type, seen);
}

Json JsonUtilityCustom::ParseBody(const HttpExchange& exchange) {
    return Json::Parse({reinterpret_cast<const char*>(exchange.Body().data()), exchange.Body().size()});
}

Json JsonUtilityCustom::ParseStream(std::istream& stream) {
    return Json::Parse(std::string(std::istreambuf_iterator<char>(stream), {}));
}

void JsonUtilityCustom::ReadLoggingFailure(const HttpExchange& request, const ValueType& type, void* value) {
    try {
        if (!request.IsDone()) {
            throw Misuse("The request has no reply yet");
        }
        ReadValue(ParseBody(request), type, value, kDefaultJsonSerializerSettings);
    } catch (const JsonError& error) {
        Log::Error("Failed to convert Json with a JSON specific exception: {0}", error.what());
        // Both handlers throw again, so DeserializeResponseAs never returns a value that was read
        // only in part.
        throw;
    } catch (const std::exception& error) {
        Log::Error("Failed to convert Json with a Generic exception: {0}", error.what());
        throw;
    }
}

}  // namespace tsr
