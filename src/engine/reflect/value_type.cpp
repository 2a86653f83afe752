/*
 * Holds the steps that work for a type known only at run time: casting an address to a base,
 * giving scalars a default key text and hash, and filling boxes and references through their
 * subclasses' virtual calls.
 */
#include "engine/reflect/value_type.h"

#include <functional>

#include "engine/base/checked.h"
#include "engine/json/json.h"
#include "engine/json/json_writer.h"
#include "engine/reflect/record_type.h"

namespace tsr::engine {

void* Instance::As(const std::type_info& target) const {
    if (!address || *type == target) {
        return address;
    }
    // No cast takes classes that are known only at run time, but matching a catch clause asks the same question.
    void* adjusted = address;
    // A match needs `target` to be a public, unambiguous base of `type`, and moves `adjusted` to
    // that base's part of the object.
    return target.__do_catch(type, &adjusted, 1) ? adjusted : nullptr;
}

const RecordType* Instance::Record() const {
    return type ? RecordType::Find(*type) : nullptr;
}

std::string ScalarType::KeyText(const void* value) const {
    JsonWriter writer;
    Write(writer, value);
    std::string text = writer.TakeText();
    // Parsing, unlike cutting off the quotes, also resolves escapes. A number such as 5 stays as
    // written.
    return text.starts_with('"') ? Json::Parse(text).Text() : text;
}

std::uint64_t ScalarType::Hash(const void* value) const {
    return std::hash<std::string>()(KeyText(value));
}

BoxType::Content BoxType::Open(const void* box) const {
    const Instance held = Get(box);
    if (!held) {
        return {};
    }
    // An undeclared subclass makes RequireType throw.
    const bool isSubclass = held.isPolymorphic && *held.type != Inner().Id();
    return {held.address, isSubclass ? &RequireType(*held.type) : &Inner()};
}

void* BoxType::EmplaceAs(void* box, const ValueType& subclass) const {
    const RecordType* record = subclass.To<RecordType>();
    const RecordType* base = Inner().To<RecordType>();
    if (&subclass == &Inner()) {
        if (void* made = Emplace(box)) {
            return made;
        }
    } else if (HoldsSubclasses() && record && base && record->IsA(*base)) {
        const Instance made = record->Create();
        // The box takes the base's address, which can differ from that of the whole object, the
        // one that suits the subclass's own table.
        Adopt(box, made.As(base->Id()));
        return made.address;
    }
    throw Misuse("A " + ReadableName(subclass.Id()) + " cannot be made in a " + ReadableName(Id()));
}

bool ReferenceType::Set(void* reference, Instance object) const {
    void* converted = object.As(target);
    // An empty instance converts to null too, and goes on to clear the reference.
    if (object && !converted) {
        return false;
    }
    Assign(reference, converted);
    return true;
}

}  // namespace tsr::engine
