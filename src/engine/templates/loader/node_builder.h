#pragma once

#include "engine/reflect/fwd.h"
#include "engine/scene/fwd.h"

namespace tsr::engine {

struct TemplateNode;

// Makes the objects of an expanded template, as a prototype: their places, layouts, graphics and components.
// States, fields and handlers, which refer to other nodes, come afterwards.
void BuildNodes(TemplateNode& root);

// Lets pointers stop at a node that has a component which listens for them.
void MakeListenerHittable(TemplateNode& node);

// The object's component of that class or a subclass, or null.
Component* FindComponent(const SceneObject& object, const RecordType& type);
// Adds the class, or the one that the theme puts in its place. A label starts in the theme's "text" style.
Component& AddComponent(SceneObject& object, const RecordType& type);

}  // namespace tsr::engine
