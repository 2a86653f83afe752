#pragma once

#include <initializer_list>
#include <span>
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

// The first component on the object, or else on the nearest one above it, that lists the method; active or not.
Component* FindReceiver(const SceneObject& object, std::string_view method);
// False when the component does not list the method. What the method throws is the caller's.
bool CallMethod(Component& receiver, std::string_view method, std::span<const Arg> arguments = {});

// For an object that is used anew: runs OnCreate, and then perhaps OnStart, again on everything active in it.
void RepeatCreation(SceneObject& object, bool andStart);

// The type table of the component's class or, when that has none, of its nearest base that has.
const RecordType& NearestTable(const Component& component);

}  // namespace tsr::engine
