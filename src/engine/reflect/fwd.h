#pragma once

#include "engine/base/build.h"

namespace tsr::engine {

class Arg;
class Json;
class JsonWriter;
class RecordType;
class ValueType;
struct Member;

template <class T>
class TypeBuilder;

// Specialised for a class template that may be a member's type; see type_of.h.
template <class T>
struct TypeTrait;

}  // namespace tsr::engine

// Inside a class: lets its TSR_TYPE, written in the same namespace, list private members.
#define TSR_REFLECTED(Class) friend void DescribeType(::tsr::engine::TypeBuilder<Class>&)
