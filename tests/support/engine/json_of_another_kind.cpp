/*
 * Rebuilds a JSON value recursively, copying objects and arrays down to the asked depth and
 * swapping the kind of what lies there.
 */
#include "support/engine/json_of_another_kind.h"

namespace tsr {

Json OfAnotherKind(const Json& value, int depth) {
    if (depth > 0 && value.IsObject()) {
        Json changed = Json::Object();
        for (const JsonMember& member : value.Members()) {
            changed.Set(member.key, OfAnotherKind(member.value, depth - 1));
        }
        return changed;
    }
    if (depth > 0 && value.IsArray()) {
        Json changed = Json::Array();
        for (const Json& item : value.Items()) {
            changed.Add(OfAnotherKind(item, depth - 1));
        }
        return changed;
    }
    // A scalar above that depth has nothing inside to change: {"a": 1} at depth 2 comes back
    // equal.
    if (depth > 0) {
        return value;
    }
    return value.IsText() ? Json(5) : value.IsObject() ? Json::Array() : value.IsArray() ? Json::Object() : Json("x");
}

}  // namespace tsr
