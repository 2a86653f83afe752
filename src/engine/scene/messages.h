#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/reflect/arg.h"
#include "engine/scene/fwd.h"

namespace tsr::engine {

// A message calls the method of that name (a TSR_METHOD) on each component that has one, enabled or not, on active
// objects only. What a receiver throws is logged. The answer is how many received it.

// To the components of one object.
int SendMessage(const SceneItem& target, std::string_view method, std::initializer_list<Arg> arguments = {});
// To the object, then to each object above it.
int SendMessageUpward(const SceneItem& target, std::string_view method, std::initializer_list<Arg> arguments = {});
// To the object and everything below it, in hierarchy order.
int BroadcastMessage(const SceneItem& target, std::string_view method, std::initializer_list<Arg> arguments = {});

// The type table of the component's class or, when that has none, of its nearest base that has.
const RecordType& NearestTable(const Component& component);

}  // namespace tsr::engine
