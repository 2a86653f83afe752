#pragma once

#include "engine/base/build.h"

// Forward declarations for headers that only name the scene's and the routines' types.
namespace tsr::engine {

class Component;
class CopyMap;
class Curve;
class RoutineHandle;
class SceneItem;
class SceneObject;
class Transform;

template <class T = void>
class Task;
template <class T = void>
class Future;
template <class T = void>
class Promise;
using Routine = Task<void>;

}  // namespace tsr::engine
