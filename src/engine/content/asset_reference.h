#pragma once

#include <string>
#include <utility>

#include "engine/content/content.h"

namespace tsr::engine {

// Names an asset without loading it, and remembers the one load that was started through it.
// In content it is written as the asset's key.
class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string key) : key(std::move(key)) {}

    const std::string& Key() const { return key; }
    bool IsSet() const { return !key.empty(); }

    // Starts a load, which the caller releases: through its handle, or with `ReleaseAsset` while it is the latest.
    template <class T>
    AssetHandle<T> Load() const {
        operation = Content::Load<T>(key);
        return AssetHandle<T>(operation);
    }

    InstanceHandle Instantiate(Transform* parent = nullptr, bool keepWorldPlace = false) const {
        return Content::Instantiate(key, parent, keepWorldPlace);
    }

    const ContentHandle& Operation() const { return operation; }
    bool IsValid() const { return operation.IsValid(); }
    bool IsDone() const { return operation.IsDone(); }
    Instance LoadedAsset() const { return operation.ResultAsset(); }

    void ReleaseAsset() const { std::exchange(operation, {}).Release(); }

    bool operator==(const AssetReference& other) const { return key == other.key; }

    // Its entry among the type tables.
    static const ValueType& Description();

private:
    std::string key;
    mutable ContentHandle operation;
};

// A reference to an asset of a known type.
template <class T>
class AssetReferenceOf : public AssetReference {
public:
    using AssetReference::AssetReference;

    AssetHandle<T> Load() const { return AssetReference::Load<T>(); }
};

template <class T>
struct TypeTrait<AssetReferenceOf<T>> {
    static const ValueType& Get() { return AssetReference::Description(); }
};

}  // namespace tsr::engine
