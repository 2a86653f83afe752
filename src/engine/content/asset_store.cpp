/*
 * Turns catalogue entries into live assets, each kept in a slot under its key. Load uses the slot
 * if there is one; otherwise a registered loader makes the asset, or a JSON record is read through
 * its type table. While a record is read, its Resolver calls Load again for each key it meets, so
 * reads nest. `unsettled` and `awaitingHook` follow that nesting, so that Settle can finish a
 * circle of records together and Abandon can take back a failed read.
 */
#include "engine/content/asset_store.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/content/download.h"
#include "engine/files/files.h"
#include "engine/json/serializer.h"
#include "engine/reflect/record_type.h"

namespace tsr::engine {
namespace {

std::string ReadContentFile(const AssetFile& file) {
    Result<std::string> text = Files::ReadText(file.path);
    if (!text) {
        throw std::runtime_error(text.Error());
    }
    return std::move(*text);
}

// Runs during static initialization. AssetStore::Get builds the store on first use, so it does not
// matter which source file registers first.
const bool textRegistered = [] {
    for (const char* extension : {".txt", ".html", ".xml"}) {
        RegisterAssetLoader({extension, "", &typeid(TextAsset), [](const AssetFile& file) {
                                 return std::make_shared<TextAsset>(TextAsset{ReadContentFile(file)});
                             }});
    }
    return true;
}();

bool IsRecordFile(const CatalogEntry& entry) {
    return entry.name.ends_with(".json");
}

bool HasTypeMember(const RecordType& type) {
    const Member* member = type.FindKey(kTypeKey);
    return member && member->key == kTypeKey;
}

// The class under "Type", which may be no `wanted` at all, or else the one wanted. Null when that has no table.
const RecordType* ClassOf(const Json& document, const std::type_info& wanted) {
    const RecordType* base = RecordType::Find(wanted);
    const Json* name = document.Find(kTypeKey);
    // If the wanted type has a "Type" member of its own and does not require the class name, that
    // text is ordinary data and must not choose a class.
    if (!name || (base && HasTypeMember(*base) && !base->RequiresTypeKey())) {
        return base;
    }
    // The fallback searches all tables, so the class found may be unrelated to `wanted`. Fits
    // checks that with IsA, and Load with As.
    const RecordType* named = base ? base->FindSubclass(name->Text()) : nullptr;
    named = named ? named : RecordType::Find(name->Text());
    if (!named) {
        throw TypeNotFoundException(ReadableName(wanted), name->Text(), name->Line());
    }
    return named;
}

// Runs `step`, and puts the file's name on a fault in the document.
template <class Step>
auto InFile(const CatalogEntry& entry, const Step& step) {
    // The bare throw passes on the same exception object, so its exact type survives with the file
    // name added.
    try {
        return step();
    } catch (JsonError& error) {
        error.InsideFile(entry.name);
        throw;
    }
}

}  // namespace

// Reads the references of one record as keys.
class AssetStore::Resolver final : public ReferenceResolver {
public:
    Resolver(AssetStore& store, Instance record) : store(store), record(record) {}

    Instance Resolve(const Json& name, const std::type_info& target) override {
        if (name.Text().empty()) {
            return {};
        }
        const CatalogEntry& listed = Catalog::Get().Require(name.Text());
        // As in Content::Get: only a load needs its own copy of the entry.
        if (store.IsLoaded(listed.key)) {
            // An unsettled slot belongs to a record still being read or waiting for its hook, so
            // this reference closes a circle. If A names B and B names A, B finds A unsettled
            // here; back in A, the check after the load finds B unsettled, and both wait.
            leadsIntoCircle |= !store.slots.at(listed.key).isSettled;
            return store.Load(listed, target);
        }
        // Loading runs loaders and hooks. If one of them changed the catalogue, `listed` could
        // dangle.
        const CatalogEntry entry = listed;
        const Instance asset = store.Load(entry, target);
        leadsIntoCircle |= !store.slots.at(entry.key).isSettled;
        return asset;
    }

    // Holds back the hook of the record itself, not those of values inside it. The type is
    // compared too, because a first member can have the same address as its record.
    bool PutsOffAfterRead(const RecordType& type, void* address) override {
        return leadsIntoCircle && address == record.address && type.Id() == *record.type;
    }

    bool leadsIntoCircle = false;

private:
    AssetStore& store;
    Instance record;
};

bool RegisterAssetLoader(AssetLoader loader) {
    AssetStore::Get().AddLoader(std::move(loader));
    return true;
}

AssetStore& AssetStore::Get() {
    static AssetStore& store = *new AssetStore;  // Pointers to assets stay good while other statics are destroyed.
    return store;
}

void AssetStore::AddLoader(AssetLoader loader) {
    loaders.push_back(std::move(loader));
}

const AssetLoader* AssetStore::LoaderOf(const CatalogEntry& entry) const {
    const AssetLoader* best = nullptr;
    for (const AssetLoader& loader : loaders) {
        // The added slash keeps a folder "art" from fitting the key "artwork/coin". Among fitting
        // loaders "art/icons" beats "art", and on a tie the one registered first stays.
        const bool fits = entry.name.ends_with(loader.extension) &&
                          (loader.folder.empty() || entry.key.starts_with(loader.folder + "/"));
        if (fits && (!best || loader.folder.size() > best->folder.size())) {
            best = &loader;
        }
    }
    return best;
}

// Fits may parse a file only to learn its class; keeping the document saves ReadRecord from
// parsing it again. The reference holds until ReadRecord erases the entry.
Json& AssetStore::Document(const CatalogEntry& entry) {
    if (!documents.contains(entry.path)) {
        MakeAvailable(entry);
        documents.emplace(entry.path, Json::Parse(ReadContentFile(entry), entry.name));
    }
    return documents.at(entry.path);
}

bool AssetStore::Fits(const CatalogEntry& entry, const std::type_info& wanted) {
    const bool takesAny = wanted == typeid(void);
    if (const auto slot = slots.find(entry.key); slot != slots.end()) {
        return takesAny || slot->second.asset.As(wanted);
    }
    if (const AssetLoader* loader = LoaderOf(entry)) {
        return takesAny || *loader->type == wanted;
    }
    const RecordType* base = RecordType::Find(wanted);
    if (!IsRecordFile(entry) || !base) {
        return takesAny;
    }
    // `base` is set here, so ClassOf gives a class or throws, and never null. This step may
    // download and parse the file.
    return InFile(entry, [&] { return ClassOf(Document(entry), wanted)->IsA(*base); });
}

Instance AssetStore::Load(const CatalogEntry& entry, const std::type_info& wanted) {
    const bool takesAny = wanted == typeid(void);
    if (!IsLoaded(entry.key)) {
        if (const AssetLoader* loader = LoaderOf(entry)) {
            RunLoader(entry, *loader);
        } else if (takesAny) {
            return {};
        } else if (IsRecordFile(entry)) {
            InFile(entry, [&] { ReadRecord(entry, wanted); });
        } else {
            throw std::runtime_error(fmt::format("Nothing can load a file like '{}'", entry.name));
        }
    }
    const Instance asset = slots.at(entry.key).asset;
    // The slot of a loader that is still running has no asset, so a load that comes round to its
    // own key ends here.
    if (!asset) {
        throw std::runtime_error(fmt::format("'{}' needs itself in order to load", entry.name));
    }
    if (!takesAny && !asset.As(wanted)) {
        throw std::runtime_error(
            fmt::format("'{}' is a {}, not a {}", entry.name, ReadableName(*asset.type), ReadableName(wanted)));
    }
    return asset;
}

// Takes the loader by value: `load` could register another one, and the growing list would move
// the element that LoaderOf pointed to. The slot is made before `load` runs, so that a nested load
// of the same key is noticed, and is erased on failure, so that a later load can try again.
void AssetStore::RunLoader(const CatalogEntry& entry, AssetLoader loader) {
    MakeAvailable(entry);
    Slot& slot = slots[entry.key];
    try {
        slot.owner = loader.load(entry);
        slot.asset = {slot.owner.get(), loader.type};
        slot.onUnused = std::move(loader.onUnused);
        slot.isSettled = true;
    } catch (...) {
        slots.erase(entry.key);
        throw;
    }
}

void AssetStore::ReadRecord(const CatalogEntry& entry, const std::type_info& wanted) {
    Json document = std::move(Document(entry));
    documents.erase(entry.path);
    if (!document.IsObject()) {
        document.FailExpecting("an object");
    }
    const RecordType* type = ClassOf(document, wanted);
    if (!type || !type->CanCreate()) {
        document.Fail(fmt::format("\"Type\" must say which kind of {} this is.", ReadableName(wanted)));
    }
    // Unknown keys are refused below, so a "Type" that only named the class has to go first.
    if (!HasTypeMember(*type)) {
        document.Remove(kTypeKey);
    }

    const Instance record = type->Create();
    // The slot gets its address before any member is read. That is what lets a record further in
    // refer back to this one.
    Slot& slot = slots[entry.key];
    slot.asset = record;
    slot.owner = {record.address, [type](void* address) { type->Destroy(address); }};
    const size_t place = unsettled.size();
    unsettled.push_back(entry.key);
    try {
        Resolver resolver(*this, record);
        ReadValue(document, *type, record.address,
                  {.file = entry.name, .resolver = &resolver, .refuseUnknownKeys = true});
        if (resolver.leadsIntoCircle) {
            awaitingHook.push_back(entry.key);
        }
        // A record outside any circle settles at once. One that leads into a circle waits for the
        // outermost read, at place 0, since records further out may still be incomplete.
        if (!resolver.leadsIntoCircle || place == 0) {
            Settle(place);
        }
    } catch (...) {
        Abandon(place);
        throw;
    }
}

// Hooks run only when the outermost record settles, innermost first: for A and B naming each
// other, B's and then A's. The slots stay unsettled meanwhile, so a record loaded by a hook that
// refers to one of them joins the list, and the outer loop goes round again. Taking the list out
// first keeps such additions from disturbing the iteration.
void AssetStore::Settle(size_t from) {
    // A hook may load more, and that may join the wait.
    while (from == 0 && !awaitingHook.empty()) {
        for (const std::string& key : std::exchange(awaitingHook, {})) {
            const Instance record = slots.at(key).asset;
            record.Record()->RunAfterRead(record.address);
        }
    }
    for (; unsettled.size() > from; unsettled.pop_back()) {
        slots.at(unsettled.back()).isSettled = true;
    }
}

// Drops the failed record and all that came after it in `unsettled`, since those may point to it.
// If A fails after B, which names A, was read, both slots go and a later load reads both anew.
void AssetStore::Abandon(size_t from) {
    for (; unsettled.size() > from; unsettled.pop_back()) {
        abandoned.push_back(slots.extract(unsettled.back()).mapped().owner);
        std::erase(awaitingHook, unsettled.back());
    }
}

void AssetStore::Hold(const std::string& key) {
    ++slots.at(key).holds;
}

void AssetStore::Release(const std::string& key) {
    if (const auto found = slots.find(key); found != slots.end()) {
        // Only the loader's callback runs when the last hold goes. The slot and the asset stay, so
        // a later Load finds them.
        if (Slot& slot = found->second; --slot.holds == 0 && slot.onUnused) {
            slot.onUnused(slot.asset.address);
        }
    }
}

int AssetStore::HoldCount(const std::string& key) const {
    return IsLoaded(key) ? slots.at(key).holds : 0;
}

}  // namespace tsr::engine
