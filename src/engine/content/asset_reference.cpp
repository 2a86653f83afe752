/*
 * Ties AssetReference to the type tables as a single text, its key, so reading a reference loads
 * nothing.
 */
#include "engine/content/asset_reference.h"

#include "engine/reflect/scalar.h"

namespace tsr::engine {
namespace {

struct KeyForm {
    // Null and an empty string both give an unset reference.
    static AssetReference Read(const Json& json) { return AssetReference(json.IsNull() ? "" : json.Text()); }
    static void Write(JsonWriter& writer, const AssetReference& reference) { writer.Text(reference.Key()); }
};

}  // namespace

TSR_SCALAR(AssetReference, KeyForm);

const ValueType& AssetReference::Description() {
    return RequireType(typeid(AssetReference));
}

}  // namespace tsr::engine
