#pragma once

#include <utility>

#include "engine/base/event.h"

namespace tsr {

// The in-house library's observed value. Unlike ReactiveVar it can be set silently, and it hands every listener the
// value that was written.
template <class T>
class TrackedValue {
public:
    using Listener = Delegate<void(const T&)>;

    const T& Value() const { return value; }

    void SetValue(T newValue) {
        if (!(value == newValue)) {
            value = newValue;
            OnValueChanged(newValue);
        }
    }

    void SetValueWithoutNotify(T newValue) { value = std::move(newValue); }

    void Subscribe(Listener onValueChanged) { OnValueChanged += std::move(onValueChanged); }
    void Unsubscribe(const Listener& onValueChanged) { OnValueChanged -= onValueChanged; }

private:
    T value{};
    Event<const T&> OnValueChanged;
};

}  // namespace tsr
