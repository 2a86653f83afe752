/*
 * Builds the table of a record class on first use and answers questions about it: members by name
 * or JSON key, methods, hooks, aliases and subclasses. Build copies the base's finished table,
 * shifts its offsets, lets the class's describe function add to it, then publishes the result
 * through an atomic pointer. Queries reach that table through Built. The family and the starting
 * defaults need more than the table, so each is worked out once, behind its own once_flag. Offsets
 * in a table count from the start of the class that owns the table.
 */
#include "engine/reflect/record_type.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "engine/base/checked.h"
#include "engine/reflect/type_of.h"

namespace tsr::engine {
namespace {

// Folds only A to Z and leaves other bytes alone, so the result does not depend on the locale.
char FoldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Hashes and compares keys ignoring case. Declared keys are ASCII.
struct CaseBlind {
    // Keys that compare equal must hash alike, so both operators fold with FoldCase. "Hp" and "hp"
    // both give 104 * 31 + 112 = 3336.
    std::size_t operator()(std::string_view key) const {
        std::size_t hash = 0;
        for (const char c : key) {
            hash = hash * 31 + static_cast<unsigned char>(FoldCase(c));
        }
        return hash;
    }

    bool operator()(std::string_view a, std::string_view b) const {
        return a == b || std::ranges::equal(a, b, {}, FoldCase, FoldCase);
    }
};

// The result points into the entries themselves, so it lasts only as long as they stay where they
// are.
template <class Entry>
const Entry* FindNamed(std::span<const Entry> entries, std::string_view name) {
    const auto found = std::ranges::find(entries, name, &Entry::name);
    return found == entries.end() ? nullptr : &*found;
}

// A replacement keeps the old entry's place in the order but none of its settings. The returned
// reference is good only until the next addition, which may move the vector's storage.
template <class Entry>
Entry& AddOrReplace(std::vector<Entry>& entries, Entry entry) {
    const auto found = std::ranges::find(entries, entry.name, &Entry::name);
    return found == entries.end() ? entries.emplace_back(std::move(entry)) : *found = std::move(entry);
}

// Turns a copy of a base's table into the start of a subclass's.
void Inherit(RecordTable& table, std::ptrdiff_t baseOffset) {
    // With the base 16 bytes into the subclass, a base field at 8 moves to 24. A property or
    // method declared by the base goes from 0 to 16, so it still receives the base part as its
    // owner.
    const auto shift = [&](auto& entries) {
        for (auto& entry : entries) {
            entry.offset += baseOffset;
        }
    };
    shift(table.members);
    shift(table.methods);
    shift(table.beforeRead);
    shift(table.afterRead);
    // An alias names one class, so a subclass must not answer to its base's. The isPolymorphic
    // flag is left as copied and so passes down.
    table.aliases.clear();
}

// Each hook receives the part of the record that belongs to the class declaring it, not the start
// of the whole record.
void RunHooks(const std::vector<RecordTable::Hook>& hooks, void* record) {
    for (const RecordTable::Hook& hook : hooks) {
        hook.run(static_cast<char*>(record) + hook.offset);
    }
}

}  // namespace

Member& Member::Key(std::string_view jsonKey) {
    key = jsonKey;
    return *this;
}

Member& Member::With(const Converter& jsonConverter) {
    converter = jsonConverter;
    return *this;
}

Member& Member::NotStored() {
    return NeverRead().NeverWritten().NotHashed();
}

Member& Member::NotHashed() {
    isHashed = false;
    return *this;
}

Member& Member::AlwaysWritten() {
    isAlwaysWritten = true;
    return *this;
}

Member& Member::Default(double value) {
    declaredDefault = value;
    hasDeclaredDefault = true;
    return *this;
}

Member& Member::NeverRead() {
    isRead = false;
    return *this;
}

Member& Member::NeverWritten() {
    isWritten = false;
    return *this;
}

Member& Member::Clips(std::string_view names) {
    awaitedClips = names;
    return *this;
}

// Both flags are needed: one stops the match by name, the other lets the member stay unbound when
// nothing is given for it.
Member& Member::OnlyWhenGiven() {
    isFoundByName = false;
    return Optional();
}

Member& Member::Optional() {
    isOptional = true;
    return *this;
}

// The value reaches the caller only through the callback, so a getter's result need not outlive
// the call. For a property, Address gives the object of the declaring class, which the getter
// takes as its owner.
void Member::Inspect(const void* record, Callback<const void*> look) const {
    if (!CanGet()) {
        throw Misuse(fmt::format("The member {} has no getter", name));
    }
    getter ? getter(Address(record), look) : look(Address(record));
}

void Member::Modify(void* record, Callback<void*> change) const {
    if (!CanSet()) {
        throw Misuse(fmt::format("The member {} has no setter", name));
    }
    setter ? setter(Address(record), change) : change(Address(record));
}

void Method::Invoke(void* record, std::span<const Arg> arguments) const {
    // The call receives a bare pointer without a count, so this is where a short list is stopped.
    // With two parameters, one argument throws and three go through.
    if (arguments.size() < parameterCount) {
        throw Misuse(fmt::format("{} takes {} arguments, not {}", name, parameterCount, arguments.size()));
    }
    call(static_cast<char*>(record) + offset, arguments.data());
}

Member& RecordTable::AddField(std::string_view name, std::size_t offset, TypeGetter type) {
    Member member;
    // The views are stored without copying the text, so the characters behind a name must live as
    // long as the table.
    member.name = member.key = name;
    member.type = type;
    member.offset = static_cast<std::ptrdiff_t>(offset);
    return AddOrReplace(members, std::move(member));
}

Member& RecordTable::AddProperty(std::string_view name, TypeGetter type, decltype(Member::getter) getter,
                                 decltype(Member::setter) setter) {
    // The offset starts at 0, the declaring class itself, and grows only when a subclass inherits
    // the entry.
    Member& member = AddField(name, 0, type);
    member.getter = getter;
    member.setter = setter;
    // A property without a getter has no value to write or hash, and one without a setter cannot
    // take one from JSON. These are starting values that later calls in the chain may still
    // change.
    member.isWritten = member.isHashed = getter != nullptr;
    member.isRead = setter != nullptr;
    return member;
}

void RecordTable::AddMethod(const Method& method) {
    AddOrReplace(methods, method);
}

// The joined form goes in first and is therefore the one written; the bare suffix is also
// accepted. "Effect" and "Burn" give "EffectBurn", then "Burn". If either part is empty there is
// just one alias.
void RecordTable::AddAlias(std::string_view prefix, std::string_view suffix) {
    aliases.push_back(fmt::format("{}{}", prefix, suffix));
    if (!prefix.empty() && !suffix.empty()) {
        aliases.emplace_back(suffix);
    }
}

// The indexes behind a table. The family and the defaults involve other tables, so each waits for its first use.
struct RecordType::Lookups {
    // The mapped pointers lead into the table's member vector, and the keys view text held
    // elsewhere. The table must not change once these are filled.
    std::unordered_map<std::string_view, const Member*> byKey;
    std::unordered_map<std::string_view, const Member*, CaseBlind, CaseBlind> byAnyCaseKey;

    std::once_flag familyFound;
    std::unordered_map<std::string_view, const RecordType*> family;
    bool hasSubclasses = false;
    bool requiresTypeKey = false;

    std::once_flag defaultsFound;
    std::vector<bool> startsAtDefault;
};

const RecordType::Description& RecordType::Built() const {
    // The acquire pairs with the release in Build, so a thread that sees the pointer also sees the
    // finished table behind it.
    const Description* built = description.load(std::memory_order_acquire);
    return built ? *built : Build();
}

const RecordType::Description& RecordType::Build() const {
    auto built = std::make_unique<Description>();
    if (facts.base) {
        built->base = &Deref(RequireType(*facts.base).To<RecordType>());
        // Building the base first recurses up to the root, so the copy already holds what every
        // ancestor declared. An exception here or in describe publishes nothing, and the next use
        // tries again.
        built->table = built->base->Built().table;
        Inherit(built->table, facts.baseOffset());
    }
    facts.describe(built->table, facts.data);

    auto lookups = std::make_unique<Lookups>();
    for (const Member& member : built->table.members) {
        if (member.isRead) {
            // Two members with one key: the later wins the exact index. In the other index the
            // first of those differing only in case stays. With "id" and then "ID", each is found
            // exactly, while "Id" finds the first.
            lookups->byKey.insert_or_assign(member.key, &member);
            lookups->byAnyCaseKey.emplace(member.key, &member);
        }
    }
    built->lookups = lookups.get();

    // Two threads may have built equal tables; the first to arrive is kept, for good. Once published, the table is
    // only read: another thread may be reading it already.
    const Description* first = nullptr;
    // On failure `first` receives the winner's table, and the two unique_ptrs free this thread's
    // copy. On success both are released, since references to the table are handed out freely.
    if (!description.compare_exchange_strong(first, built.get(), std::memory_order_acq_rel)) {
        return *first;
    }
    static_cast<void>(lookups.release());
    return *built.release();
}

std::string_view RecordType::Name() const {
    // Without a colon rfind gives npos, and adding 1 wraps to 0, which keeps the whole name. In
    // "tsr::Hero" the last colon is at 4, so the name starts at 5.
    return facts.name.substr(facts.name.rfind(':') + 1);
}

// A class counts as its own kind. The walk uses only facts, so it builds no tables, and it ends
// with false at a base that Find does not know.
bool RecordType::IsA(const RecordType& other) const {
    const RecordType* type = this;
    while (type && type != &other) {
        type = type->facts.base ? Find(*type->facts.base) : nullptr;
    }
    return type != nullptr;
}

Instance RecordType::Create() const {
    if (!CanCreate()) {
        throw Misuse(fmt::format("{} is abstract, or has no public default constructor", Name()));
    }
    return InstanceAt(facts.create());
}

void* RecordType::CreateAs(const std::type_info& base) const {
    // A described base can be ruled out before anything is constructed. For a type without a table
    // only the cast on a real object can tell, and the object is destroyed if that fails.
    if (const RecordType* described = Find(base); described && !IsA(*described)) {
        return nullptr;
    }
    const Instance made = Create();
    void* converted = made.As(base);
    if (!converted) {
        Destroy(made.address);
    }
    return converted;
}

const Member* RecordType::FindMember(std::string_view name) const {
    return FindNamed(Members(), name);
}

const Method* RecordType::FindMethod(std::string_view name) const {
    return FindNamed(Methods(), name);
}

const Member* RecordType::FindKey(std::string_view key) const {
    const Lookups& lookups = *Built().lookups;
    if (const auto exact = lookups.byKey.find(key); exact != lookups.byKey.end()) {
        return exact->second;
    }
    const auto found = lookups.byAnyCaseKey.find(key);
    return found == lookups.byAnyCaseKey.end() ? nullptr : found->second;
}

void RecordType::RunBeforeRead(void* record) const {
    RunHooks(Built().table.beforeRead, record);
}

void RecordType::RunAfterRead(void* record) const {
    RunHooks(Built().table.afterRead, record);
}

std::string_view RecordType::Alias() const {
    return Aliases().empty() ? Name() : std::string_view(Aliases().front());
}

const RecordType::Lookups& RecordType::Family() const {
    Lookups& lookups = *Built().lookups;
    std::call_once(lookups.familyFound, [&] {
        std::vector<const RecordType*> classes = All();
        // IsA holds for the class itself, so it stays in the list and a size above 1 means real
        // subclasses. The result is kept, so classes registered after the first call are not seen.
        std::erase_if(classes, [&](const RecordType* type) { return !type->IsA(*this); });
        for (const RecordType* type : classes) {
            for (const std::string& alias : type->Aliases()) {
                // Aliases of the whole family go in before any name, and emplace keeps the first
                // entry. An alias therefore beats another class's equal name.
                lookups.family.emplace(alias, type);
            }
        }
        lookups.hasSubclasses = classes.size() > 1;
        // This must come before the names are added: until then a family that is not empty means
        // that some class in it has an alias.
        lookups.requiresTypeKey =
            Built().table.isPolymorphic || !lookups.family.empty() || (facts.isPolymorphic && !CanCreate());
        for (const RecordType* type : classes) {
            lookups.family.emplace(type->Name(), type);
        }
    });
    return lookups;
}

const RecordType* RecordType::FindSubclass(std::string_view aliasOrName) const {
    const auto& family = Family().family;
    const auto found = family.find(aliasOrName);
    return found == family.end() ? nullptr : found->second;
}

bool RecordType::HasSubclasses() const {
    return Family().hasSubclasses;
}

bool RecordType::RequiresTypeKey() const {
    return Family().requiresTypeKey;
}

bool RecordType::StartsAtDefault(const Member& member) const {
    Lookups& lookups = *Built().lookups;
    std::call_once(lookups.defaultsFound, [&] {
        // A class that cannot be made is never read back, so nothing is lost by leaving its zeros out.
        const std::unique_ptr<void, void (*)(void*)> fresh(CanCreate() ? facts.create() : nullptr, facts.destroy);
        std::vector<bool> found;
        // One entry is pushed for each member, even those not examined, so that positions match
        // Members(). Anything but a stored scalar counts as starting at default. A constructor
        // that sets 5 gives false, because a zero left out would come back as 5.
        for (const Member& each : Members()) {
            bool isDefault = true;
            if (fresh && each.isRead && each.isWritten) {
                if (const ScalarType* scalar = each.Type().To<ScalarType>()) {
                    each.Inspect(fresh.get(), [&](const void* value) { isDefault = scalar->IsDefault(value); });
                }
            }
            found.push_back(isDefault);
        }
        lookups.startsAtDefault = std::move(found);
    });
    // The index is the member's distance from the start of this table, so the member must come
    // from this very class's Members(). The base's copy of an inherited member will not do.
    return lookups.startsAtDefault.at(static_cast<std::size_t>(&member - Members().data()));
}

// False means only that no method was found; too few arguments for one that exists still throw.
bool InvokeByName(Instance object, std::string_view method, std::span<const Arg> arguments) {
    const RecordType* record = object.Record();
    const Method* found = record ? record->FindMethod(method) : nullptr;
    if (found) {
        found->Invoke(object.address, arguments);
    }
    return found != nullptr;
}

const ValueType& MakePairType(const std::type_info& id, TypeGetter first, TypeGetter second, std::size_t secondOffset) {
    struct Layout {
        TypeGetter first;
        TypeGetter second;
        std::size_t secondOffset;
    };
    // The lambda captures nothing, so that it converts to the plain function pointer in Facts.
    // What differs between pairs travels through `data`.
    const auto describe = [](RecordTable& table, const void* data) {
        const Layout& layout = *static_cast<const Layout*>(data);
        table.AddField("first", 0, layout.first).Key("Key");
        table.AddField("second", layout.secondOffset, layout.second).Key("Value");
    };
    // Both allocations are kept for the rest of the program, because callers hold on to the
    // reference. No create function is given, so CanCreate is false for a pair.
    return *new RecordType(
        {.id = id, .name = "Pair", .describe = describe, .data = new Layout{first, second, secondOffset}});
}

}  // namespace tsr::engine
