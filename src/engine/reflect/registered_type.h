#pragma once

#include "engine/reflect/describe.h"

namespace tsr::engine {

// The type of a member that its record's file knows only by name, such as a box of a class of a higher module that
// the file declares but cannot include. The class's own file registers it with TSR_REGISTER_TYPE; it is found at run
// time, and asking for it throws while nothing has registered it.
template <class T>
const ValueType& RegisteredTypeOf() {
    static const ValueType& type = RequireType(typeid(T));
    return type;
}

}  // namespace tsr::engine

// Lists a member whose type another file registers, because this one only declares the class that the member holds,
// in a TSR_TYPE as TSR_FIELD does.
// clang-format off
#define TSR_REGISTERED_FIELD(field)                                                         \
    _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Winvalid-offsetof\"") \
    type.table.AddField(#field, __builtin_offsetof(typename TSR_SELF, field),               \
                        &::tsr::engine::RegisteredTypeOf<decltype(TSR_SELF::field)>)        \
    _Pragma("clang diagnostic pop")
// clang-format on

// Registers the type of a box or a list of a class described in this file, for the TSR_REGISTERED_FIELD of a record
// that only declares the class: TSR_REGISTER_TYPE(std::shared_ptr<Hero>);
#define TSR_REGISTER_TYPE(...)                                            \
    static const ::tsr::engine::TypeRegistration TSR_JOIN(registeredType, \
                                                          __COUNTER__)(::tsr::engine::TypeOf<__VA_ARGS__>())
