#pragma once

#include "engine/reflect/type_of.h"

namespace tsr {

// An optional field of a content record. Unlike std::optional, an unset one may be read: it holds zero.
template <class T>
struct NullableValue {
    NullableValue() = default;
    NullableValue(T value, bool hasValue = true) : HasValue(hasValue), Value(value) {}

    bool operator==(const NullableValue&) const = default;

    bool HasValue = false;
    T Value{};
};

// To the type tables it is an optional: in JSON the bare value, or null.
class NullableValueType : public BoxType {
public:
    // Leaves `Value` as it is.
    virtual void SetHasValue(void* nullable, bool hasValue) const = 0;

protected:
    using BoxType::BoxType;
    ~NullableValueType() = default;
};

// The same for one type of value.
template <class T>
class NullableValueTypeOf final : public NullableValueType {
public:
    constexpr NullableValueTypeOf() : NullableValueType(typeid(NullableValue<T>), kTypeGetter<T>) {}

    Instance Get(const void* box) const override {
        const auto& nullable = *static_cast<const NullableValue<T>*>(box);
        return Instance::Of<T>(nullable.HasValue ? &nullable.Value : nullptr);
    }
    void Clear(void* box) const override { Of(box) = {}; }
    void* Emplace(void* box) const override { return &(Of(box) = NullableValue<T>(T(), true)).Value; }
    void SetHasValue(void* box, bool hasValue) const override { Of(box).HasValue = hasValue; }

private:
    static NullableValue<T>& Of(void* box) { return *static_cast<NullableValue<T>*>(box); }
};

template <class T>
struct engine::TypeTrait<NullableValue<T>> : DescribedBy<NullableValueTypeOf<T>> {};

}  // namespace tsr
