#pragma once

#include "engine/base/event.h"

namespace tsr {

namespace UiEventListenerExtensions {

// Registers the listener exactly once, however often a screen sets itself up.
template <class... Args>
void AddListenerOnce(Event<Args...>& event, const typename Event<Args...>::Handler& listener) {
    event.Remove(listener);
    event.Add(listener);
}

}  // namespace UiEventListenerExtensions

}  // namespace tsr
