/*
 * Pairs a payload with its weight and makes deep copies of it. `Clone` keeps the numbers and sends
 * the payload through `ClonePayload`, which picks a way to copy at compile time. The type trait
 * lists the fields for reflection, under one name whatever `T` is.
 */
#pragma once

#include <memory>
#include <utility>

#include "core/values/clone_extensions.h"
#include "engine/reflect/describe.h"

namespace tsr {

// One candidate of a weighted choice, with two further numbers that a chooser may use.
template <class T>
struct WeightedData {
    WeightedData() = default;
    WeightedData(T data, float weight, float pullValue = 1, float maxPulls = -1)
        : Weight(weight), PullValue(pullValue), MaxPulls(maxPulls), Data(std::move(data)) {}

    // A copy with a payload of its own, made by the payload's `Clone` where it has one.
    WeightedData Clone() const { return {ClonePayload(Data), Weight, PullValue, MaxPulls}; }

    float Weight = 0;
    float PullValue = 1;
    float MaxPulls = -1;
    T Data{};

private:
    template <class U>
    static auto ClonePayload(const U& payload) {
        // The payload's own `Clone` comes first; the reflective copy is the fallback.
        if constexpr (requires { payload.Clone(); }) {
            return payload.Clone();
        } else if constexpr (std::has_virtual_destructor_v<U>) {
            // The object may be of a class derived from `U`, so its record is looked up from the
            // instance.
            return CloneExtensions::Clone(payload, Deref(Instance::Of(&payload).Record()));
        } else {
            return CloneExtensions::Clone(payload);
        }
    }

    template <class U>
    static std::shared_ptr<U> ClonePayload(const std::shared_ptr<U>& payload) {
        // A null pointer stays null, and nothing is cloned.
        if (!payload) {
            return nullptr;
        }
        // Where cloning the pointee already yields a fitting shared pointer, that is returned as
        // it is. Otherwise the result is a plain value and needs a new owner.
        if constexpr (std::is_convertible_v<decltype(ClonePayload(*payload)), std::shared_ptr<U>>) {
            return ClonePayload(*payload);
        } else {
            return std::make_shared<U>(ClonePayload(*payload));
        }
    }
};

template <class T>
struct engine::TypeTrait<WeightedData<T>> {
    static void Describe(TypeBuilder<WeightedData<T>>& type) {
        TSR_FIELD(Weight);
        TSR_FIELD(PullValue);
        TSR_FIELD(MaxPulls);
        TSR_FIELD(Data);
    }

    static const ValueType& Get() {
        static const RecordType table(RecordFacts<WeightedData<T>, Describe>("WeightedData"));
        return table;
    }
};

}  // namespace tsr
