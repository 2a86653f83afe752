#pragma once

#include <utility>

#include "engine/base/event.h"
#include "engine/base/ordered_set.h"

namespace tsr {

// The listeners of a reactive holder: each is held once, and they are called in the order in which they came. An
// exception from one skips the rest and reaches whoever made the change.
template <class... Args>
class ReactiveListeners {
public:
    using Listener = Delegate<void(Args...)>;

    void RemoveListener(const Listener& callback) { listeners.Remove(callback); }

protected:
    void Subscribe(const Listener& callback, bool callNow, Args... current) {
        if (!listeners.Contains(callback)) {
            listeners.Add(callback);
        }
        if (callNow) {
            callback(current...);
        }
    }

    void TriggerChangedEvent(Args... current) const { listeners.CallUnguarded(current...); }

private:
    Event<Args...> listeners;
};

// An event without arguments that remembers whether it has ever fired.
class ReactiveEvent : public ReactiveListeners<> {
public:
    void AddListener(const Listener& callback, bool triggerCallbackImmediately = false) {
        Subscribe(callback, triggerCallbackImmediately);
    }

    void Invoke() {
        hasInvoked = true;
        TriggerChangedEvent();
    }

    bool HasInvoked() const { return hasInvoked; }

private:
    bool hasInvoked = false;
};

// A value that tells its listeners when it changes, or at every write if it is made to repeat. When a listener writes
// it again, those after it get the newest value.
template <class T>
class ReactiveVar : public ReactiveListeners<const T&> {
public:
    explicit ReactiveVar(T initialValue = T{}, bool triggerCallbackForRepeatValues = false)
        : value(std::move(initialValue)), triggerCallbackForRepeatValues(triggerCallbackForRepeatValues) {}

    const T& Value() const { return value; }

    void SetValue(T newValue) {
        if (triggerCallbackForRepeatValues || !(value == newValue)) {
            value = std::move(newValue);
            this->TriggerChangedEvent(value);
        }
    }

    void AddListener(const Delegate<void(const T&)>& callback, bool triggerCallbackImmediately = false) {
        this->Subscribe(callback, triggerCallbackImmediately, value);
    }

private:
    T value;
    bool triggerCallbackForRepeatValues;
};

// A set that tells its listeners whenever its content really changes.
template <class T>
class ReactiveHashSet : public ReactiveListeners<const OrderedSet<T>&> {
public:
    ReactiveHashSet() = default;
    explicit ReactiveHashSet(OrderedSet<T> initialValue) : value(std::move(initialValue)) {}

    void Add(const T& item) { NotifyIf(value.Add(item)); }
    void Remove(const T& item) { NotifyIf(value.Remove(item)); }
    void Clear() { NotifyIf(!std::exchange(value, {}).empty()); }

    int Count() const { return value.Count(); }
    bool IsEmpty() const { return value.empty(); }
    bool Contains(const T& item) const { return value.Contains(item); }

    // Changes made through this notify nobody.
    OrderedSet<T>& GetValues() { return value; }
    const OrderedSet<T>& GetValues() const { return value; }

    void AddListener(const Delegate<void(const OrderedSet<T>&)>& callback, bool triggerCallbackImmediately = false) {
        this->Subscribe(callback, triggerCallbackImmediately, value);
    }

private:
    void NotifyIf(bool changed) const {
        if (changed) {
            this->TriggerChangedEvent(value);
        }
    }

    OrderedSet<T> value;
};

}  // namespace tsr
