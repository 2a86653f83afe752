#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/converter.h"
#include "engine/reflect/arg.h"
#include "engine/reflect/value_type.h"

namespace tsr::engine {

// One field or property of a record. The capitalised calls are for its line in a TSR_TYPE.
struct Member {
    // Its JSON key, when that is not its name. Reading tries the exact key first, then ignores case.
    Member& Key(std::string_view jsonKey);
    Member& With(const Converter& jsonConverter);
    // Neither read, written nor hashed; still bound by templates and copied.
    Member& NotStored();
    Member& NotHashed();
    // Written even when nulls or defaults are left out.
    Member& AlwaysWritten();
    // Left out at this value instead of at zero. The constructor must set the same.
    Member& Default(double value);
    Member& NeverRead();
    Member& NeverWritten();
    // A template may leave it unbound.
    Member& Optional();
    // Optional, and never bound to a node that merely bears its name.
    Member& OnlyWhenGiven();
    // The clips, parted by spaces, that the code waits on: a template must give them to the node that it binds here.
    Member& Clips(std::string_view names);

    const ValueType& Type() const { return type(); }
    bool IsField() const { return !getter && !setter; }
    bool CanGet() const { return IsField() || getter; }
    bool CanSet() const { return IsField() || setter; }

    // `record` is always the address of the record whose table lists this member. Address is for fields only;
    // the other two also serve properties.
    void* Address(void* record) const { return static_cast<char*>(record) + offset; }
    const void* Address(const void* record) const { return static_cast<const char*>(record) + offset; }
    void Inspect(const void* record, Callback<const void*> look) const;
    void Modify(void* record, Callback<void*> change) const;

    std::string_view name;
    std::string_view key;
    std::string_view awaitedClips;
    TypeGetter type = nullptr;
    std::ptrdiff_t offset = 0;  // Of the field; for a property, of the class that declares it.
    void (*getter)(const void* owner, Callback<const void*> look) = nullptr;
    void (*setter)(void* owner, Callback<void*> change) = nullptr;
    Converter converter;
    double declaredDefault = 0;
    bool hasDeclaredDefault = false;
    bool isRead = true;
    bool isWritten = true;
    bool isHashed = true;
    bool isAlwaysWritten = false;
    bool isOptional = false;
    bool isFoundByName = true;
};

// A method that can be called by name. Surplus arguments are ignored, and so is its result.
struct Method {
    void Invoke(void* record, std::span<const Arg> arguments = {}) const;

    std::string_view name;
    std::size_t parameterCount = 0;
    void (*call)(void* owner, const Arg* arguments) = nullptr;
    std::ptrdiff_t offset = 0;  // Of the class that declares it.
};

// What a TSR_TYPE's body fills in. It starts as a copy of the base's.
struct RecordTable {
    struct Hook {
        std::function<void(void*)> run;
        std::ptrdiff_t offset = 0;
    };

    // A member or method named like an inherited one takes its place.
    Member& AddField(std::string_view name, std::size_t offset, TypeGetter type);
    Member& AddProperty(std::string_view name, TypeGetter type, decltype(Member::getter) getter,
                        decltype(Member::setter) setter);
    void AddMethod(const Method& method);
    void AddAlias(std::string_view prefix, std::string_view suffix);

    std::vector<Member> members;
    std::vector<Method> methods;
    std::vector<Hook> beforeRead;
    std::vector<Hook> afterRead;
    std::vector<std::string> aliases;  // Its own; the first is the one written.
    bool isPolymorphic = false;
};

// The table of a class: its members and methods with the inherited ones first, and how to make one. It is built on
// first use, and may be used from any thread.
class RecordType : public ValueType {
public:
    static constexpr TypeKind kKind = TypeKind::Record;

    // What the compiler knows of the class.
    struct Facts {
        const std::type_info& id;
        std::string_view name;
        const std::type_info* base = nullptr;
        std::ptrdiff_t (*baseOffset)() = nullptr;
        void* (*create)() = nullptr;
        void (*destroy)(void*) = nullptr;
        void (*describe)(RecordTable&, const void* data) = nullptr;
        const void* data = nullptr;
        bool isPolymorphic = false;
    };

    constexpr explicit RecordType(const Facts& facts) : ValueType(kKind, facts.id), facts(facts) {}

    // By simple class name; of several with one name, the first declared.
    static const RecordType* Find(std::string_view name);
    static const RecordType* Find(const std::type_info& id);
    static std::vector<const RecordType*> All();

    std::string_view Name() const;  // Without namespace or outer class.
    const RecordType* Base() const { return Built().base; }
    bool IsA(const RecordType& other) const;

    // A new object on the heap, which the caller owns. Throws for a class with no public default constructor.
    Instance Create() const;
    bool CanCreate() const { return facts.create != nullptr; }
    void Destroy(void* record) const { facts.destroy(record); }
    // Null, with nothing made, when this class is not a T.
    template <class T>
    std::unique_ptr<T> CreateAs() const {
        static_assert(std::has_virtual_destructor_v<T>);
        return std::unique_ptr<T>(static_cast<T*>(CreateAs(typeid(T))));
    }
    Instance InstanceAt(void* record) const { return {record, &Id(), facts.isPolymorphic}; }

    std::span<const Member> Members() const { return Built().table.members; }
    std::span<const Method> Methods() const { return Built().table.methods; }
    const Member* FindMember(std::string_view name) const;
    const Method* FindMethod(std::string_view name) const;
    // Among the members that are read: by exact key, or else ignoring case.
    const Member* FindKey(std::string_view key) const;

    void RunBeforeRead(void* record) const;
    void RunAfterRead(void* record) const;

    // What it is called under "Type": its first alias, or its name.
    std::string_view Alias() const;
    std::span<const std::string> Aliases() const { return Built().table.aliases; }
    // This class or a subclass, by alias or else by name. Never a class outside the family.
    const RecordType* FindSubclass(std::string_view aliasOrName) const;
    bool HasSubclasses() const;
    // Whether a stored pointer to it must name a class under "Type": it says Polymorphic(), is abstract, or has an
    // alias in its family.
    bool RequiresTypeKey() const;

    // Whether a new record has the zero value in this member, so that leaving out a zero loses nothing.
    bool StartsAtDefault(const Member& member) const;

private:
    struct Lookups;
    struct Description {
        RecordTable table;
        const RecordType* base = nullptr;
        Lookups* lookups = nullptr;
    };

    const Description& Built() const;
    const Description& Build() const;
    const Lookups& Family() const;
    void* CreateAs(const std::type_info& base) const;

    Facts facts;
    mutable std::atomic<const Description*> description = nullptr;
};

// Calls a method of the object's class by name. False when it has none of that name.
bool InvokeByName(Instance object, std::string_view method, std::span<const Arg> arguments = {});

}  // namespace tsr::engine
