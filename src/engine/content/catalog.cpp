/*
 * Maps keys to content files, in one map for files found under local roots and one for files
 * listed by a remote catalogue. Lookups try the remote map first, so a remote file stands in for a
 * local one with the same key. Select turns keys, folders and labels into entries; Dependencies
 * widens these to all files of the remote groups they need, and MissingDependencies leaves those
 * not yet on disk.
 */
#include "engine/content/catalog.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/crypto/digest.h"
#include "engine/files/files.h"
#include "engine/json/json.h"
#include "engine/text/encoding.h"

namespace tsr::engine {
namespace {

constexpr std::string_view kRulesFile = "catalog.json";

// Only the last extension goes: "art/coin.svg" gives "art/coin", and "a.b.json" gives "a.b".
std::string KeyOf(const std::string& fileName) {
    return Path(fileName).replace_extension().generic_string();
}

std::vector<std::string> ReadTexts(const Json& list) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < list.Size(); ++i) {
        texts.push_back(list.At(i).Text());
    }
    return texts;
}

CatalogEntry ReadRemoteFile(const Json& file, const std::string& group, const std::string& baseUrl) {
    CatalogEntry entry;
    entry.name = file.At("name").Text();
    entry.key = KeyOf(entry.name);
    entry.group = group;
    entry.hash = file.At("hash").Text();
    entry.size = file.At("size").AsInt64();
    // The hash becomes a folder name and a part of the URL, so nothing but 64 lowercase hex digits
    // may pass.
    const bool isHash =
        entry.hash.size() == 64 && entry.hash.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (!isHash || entry.size < 0 || entry.size > INT32_MAX || group.empty() ||
        !PathInside(Catalog::CacheFolder(), entry.name)) {
        file.Fail(fmt::format("The entry for '{}' is not valid.", entry.name));
    }
    entry.url = baseUrl + "/files/" + entry.hash;
    // With the hash in the path, changed content gets a new place and an old download is never
    // taken for it. Entries with equal hash and file name share one path.
    entry.path = Catalog::CacheFolder() / entry.hash / Path(entry.name).filename();
    return entry;
}

void CollectKeys(const Catalog::Entries& entries, std::string_view keyOrFolder, std::set<std::string>& keys) {
    if (entries.contains(keyOrFolder)) {
        keys.emplace(keyOrFolder);
    }
    const std::string prefix = std::string(keyOrFolder) + "/";
    // Keys are sorted, so those in a folder lie side by side from the first one not below the
    // prefix. The slash keeps "art" from taking in "artwork/coin".
    for (auto at = entries.lower_bound(prefix); at != entries.end() && at->first.starts_with(prefix); ++at) {
        keys.insert(at->first);
    }
}

[[noreturn]] void ThrowUnknownKey(std::string_view key) {
    throw std::runtime_error(fmt::format("No content has the key or label '{}'", key));
}

}  // namespace

std::string ContentHash(std::string_view content) {
    return ToHex(Sha256(AsBytes(content)));
}

Catalog& Catalog::Get() {
    static Catalog catalog = [] {
        Catalog shipped;
        shipped.AddRoot(Folders::ShippedData());
        return shipped;
    }();
    return catalog;
}

Path Catalog::CacheFolder() {
    return Folders::PlayerData() / "content/files";
}

Catalog::Entries Catalog::Scan(const Path& root) {
    Entries entries;
    // Joining an empty path makes the root end in one separator, which is counted as well. For
    // "/data" the length is 6, and "/data/art/coin.svg" leaves "art/coin.svg".
    const size_t rootLength = (root / "").native().size();
    for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
        CatalogEntry entry;
        entry.name = file.path().native().substr(rootLength);
        // A link could lead out of the root.
        if (file.is_symlink() || !file.is_regular_file() || file.path().filename().native().starts_with('.') ||
            entry.name == kRulesFile || entry.name == "settings.json") {
            continue;
        }
        entry.key = KeyOf(entry.name);
        entry.path = file.path();
        // The file met first keeps the key; the other is logged and left out.
        if (const auto [other, isNew] = entries.try_emplace(entry.key, entry); !isNew) {
            Log::Error("The content files '{}' and '{}' have the same key", other->second.name, entry.name);
        }
    }
    return entries;
}

Json Catalog::ReadRules(const Path& root) {
    const Path file = root / kRulesFile;
    return Files::Exists(file) ? Json::Parse(*Files::ReadText(file), file.string()) : Json();
}

void Catalog::AddRoot(const Path& root) {
    Entries added = Scan(root);
    // Merging moves over only the keys that `added` lacks, so a root added later wins over earlier
    // ones. Labels are different: the lists of all roots are joined.
    added.merge(local);
    local = std::move(added);

    const Json rules = ReadRules(root);
    if (const Json* named = rules.Find("labels")) {
        for (const JsonMember& label : named->Members()) {
            std::ranges::move(ReadTexts(label.value), std::back_inserter(labels[label.key]));
        }
    }
}

void Catalog::SetRemote(std::string_view text, const std::string& baseUrl) {
    Entries entries;
    Lists needs;
    const Json catalog = Json::Parse(text, "the remote catalogue");
    for (const auto& [name, group] : catalog.At("groups").Members()) {
        needs[name] = ReadTexts(group["needs"]);
        for (const Json& file : group.At("files").Items()) {
            const CatalogEntry entry = ReadRemoteFile(file, name, baseUrl);
            entries[entry.key] = entry;
        }
    }
    // Replaces the old catalogue only after the whole text was read. A fault in it throws earlier
    // and leaves the previous one in place.
    remote = std::move(entries);
    groupNeeds = std::move(needs);
}

void Catalog::ClearRemote() {
    remote.clear();
    groupNeeds.clear();
}

// The pointer leads into the maps. SetRemote and ClearRemote end it for remote entries, and
// AddRoot for a local entry it replaces.
const CatalogEntry* Catalog::Find(std::string_view key) const {
    for (const Entries* entries : {&remote, &local}) {
        if (const auto found = entries->find(key); found != entries->end()) {
            return &found->second;
        }
    }
    return nullptr;
}

const CatalogEntry& Catalog::Require(std::string_view key) const {
    const CatalogEntry* entry = Find(key);
    // A label can stand for a key only when it lists exactly one text, and that text must itself
    // be a key, not a folder.
    if (const auto label = labels.find(key); !entry && label != labels.end() && label->second.size() == 1) {
        entry = Find(label->second.front());
    }
    if (!entry) {
        ThrowUnknownKey(key);
    }
    return *entry;
}

// One name may be a key, a folder and a label at once, and all their keys are joined. What a label
// lists is taken as keys or folders, not as further labels. The set makes the result sorted and
// free of duplicates.
std::vector<std::string> Catalog::Keys(std::string_view keyOrLabel) const {
    std::vector<std::string> places{std::string(keyOrLabel)};
    if (const auto label = labels.find(keyOrLabel); label != labels.end()) {
        std::ranges::copy(label->second, std::back_inserter(places));
    }
    std::set<std::string> keys;
    for (const std::string& place : places) {
        CollectKeys(local, place, keys);
        CollectKeys(remote, place, keys);
    }
    return {keys.begin(), keys.end()};
}

std::vector<CatalogEntry> Catalog::Select(const std::vector<std::string>& keysOrLabels) const {
    std::set<std::string> keys;
    for (const std::string& keyOrLabel : keysOrLabels) {
        const std::vector<std::string> found = Keys(keyOrLabel);
        if (found.empty()) {
            ThrowUnknownKey(keyOrLabel);
        }
        keys.insert(found.begin(), found.end());
    }
    std::vector<CatalogEntry> assets;
    for (const std::string& key : keys) {
        // Find cannot give null here, because Keys took these keys from the same two maps.
        assets.push_back(*Find(key));
    }
    return assets;
}

std::vector<CatalogEntry> Catalog::Dependencies(const std::vector<CatalogEntry>& assets) const {
    std::vector<std::string> unvisited;
    for (const CatalogEntry& asset : assets) {
        if (asset.IsRemote()) {
            unvisited.push_back(asset.group);
        }
    }
    if (unvisited.empty()) {
        return {};
    }

    std::set<std::string> groups;
    while (!unvisited.empty()) {
        const auto [group, isNew] = groups.insert(unvisited.back());
        unvisited.pop_back();
        // The needs of a group are followed only on its first visit, so groups that need each
        // other still come to an end.
        if (const auto needs = groupNeeds.find(*group); isNew && needs != groupNeeds.end()) {
            std::ranges::copy(needs->second, std::back_inserter(unvisited));
        }
    }

    std::vector<CatalogEntry> files;
    std::set<Path> places;
    for (const auto& [key, entry] : remote) {
        // Files that share a cache path are listed once, so the same content is not fetched twice.
        if (groups.contains(entry.group) && places.insert(entry.path).second) {
            files.push_back(entry);
        }
    }
    return files;
}

std::vector<CatalogEntry> Catalog::MissingDependencies(const std::vector<CatalogEntry>& assets) const {
    std::vector<CatalogEntry> files = Dependencies(assets);
    // Being present is the whole test, as the path already names the content's hash.
    std::erase_if(files, [](const CatalogEntry& file) { return Files::Exists(file.path); });
    return files;
}

}  // namespace tsr::engine
