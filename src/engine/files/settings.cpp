#include "engine/files/settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/crypto/cipher.h"
#include "engine/files/files.h"
#include "engine/json/json.h"
#include "engine/text/encoding.h"

namespace tsr::engine {
namespace {

struct Layers {
    Json shipped;
    Json player;
};

std::optional<Layers> loaded;
std::vector<KeyedFiles> keyedFiles;

Path PlayerFile() {
    return Folders::PlayerData() / "settings.json";
}

Json ReadLayer(const Path& path) {
    if (!std::filesystem::exists(std::filesystem::symlink_status(path))) {
        return Json::Object();
    }
    // A link that leads nowhere is refused as a pipe or a folder is, and not taken for a missing file.
    if (Files::IsSomethingElse(path)) {
        throw std::runtime_error(fmt::format(
            "'{}' is not a file. The game keeps its settings there, and writes nothing while something else is in its "
            "place.",
            path.string()));
    }
    const Result<std::string> text = Files::ReadText(path);
    if (!text) {
        throw std::runtime_error(text.Error());
    }
    // Some editors start a file with a byte-order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const std::string_view json = std::string_view(*text).starts_with(kByteOrderMark)
                                      ? std::string_view(*text).substr(kByteOrderMark.size())
                                      : std::string_view(*text);
    try {
        if (Json layer = Json::Parse(json); layer.IsObject()) {
            return layer;
        }
    } catch (const JsonError& error) {
        // The parser's own words may quote the text around the fault, which here can be a key.
        throw std::runtime_error(
            fmt::format("'{}' is not valid JSON at line {}, column {}", path.string(), error.Line(), error.Column()));
    }
    throw std::runtime_error(fmt::format("'{}' must hold one JSON object", path.string()));
}

Layers& GetLayers() {
    if (!loaded) {
        loaded = Layers{ReadLayer(Folders::ShippedData() / "settings.json"), ReadLayer(PlayerFile())};
    }
    return *loaded;
}

bool IsKey(std::string_view name) {
    return std::ranges::any_of(keyedFiles, [name](const KeyedFiles& keyed) { return keyed.key == name; });
}

// A setting is one value: a list or a record would throw wherever the game reads it, which may be deep in its start.
// A key is read whole at the load, which makes it anew or names what it opens.
void RefuseSettingsOfNoValue(const Json& layer, const Path& path) {
    for (const JsonMember& member : layer.Members()) {
        if ((member.value.IsArray() || member.value.IsObject()) && !IsKey(member.key)) {
            throw std::runtime_error(fmt::format("The setting \"{}\" in '{}' must be a text, a number or a truth value",
                                                 member.key, path.string()));
        }
    }
}

// Neither missing nor `size` bytes as hex digits.
bool IsDamagedKey(std::string_view name, size_t size) {
    const Json* value = Settings::Find(name);
    if (!value || value->IsNull() || *value == "") {
        return false;
    }
    if (value->IsText()) {
        if (const auto key = FromHex(value->Text()); key && key->size() == size) {
            return false;
        }
    }
    return true;
}

// Something is there, even a file that cannot be read: it may be all that is left of a save.
std::optional<Path> FirstKeyedFile(std::string_view name) {
    for (const KeyedFiles& keyed : keyedFiles) {
        if (keyed.key != name) {
            continue;
        }
        for (const Path& file : keyed.files) {
            std::error_code error;
            if (std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::not_found) {
                return file;
            }
        }
    }
    return std::nullopt;
}

// A key is handed out only once it is on disk: whatever it enciphers would be lost with it.
void StoreKey(std::string_view name, ByteView key) {
    Json player = GetLayers().player;
    player.Set(name, ToHex(key));
    if (const Result<> written = Files::WriteText(PlayerFile(), player.Dump(true) + "\n"); !written) {
        throw std::runtime_error(written.Error());
    }
    GetLayers().player = std::move(player);
}

// Another installation's settings, or an edited key, would have the game take its own files for damaged ones.
void RefuseFilesOfAnotherKey(const KeyedFiles& keyed, ByteView key) {
    if (!keyed.isSealedWithAnotherKey) {
        return;
    }
    for (const Path& file : keyed.files) {
        if (!Files::Exists(file)) {
            continue;
        }
        Result<Bytes> content = Files::Read(file);
        if (content && keyed.isSealedWithAnotherKey(file, std::move(*content), key)) {
            throw std::runtime_error(fmt::format(
                "'{}' does not open with its key, the setting \"{}\" in '{}', which is another. Put back the "
                "settings.json that belongs to it; nothing has been changed.",
                file.string(), keyed.key, PlayerFile().string()));
        }
    }
}

}  // namespace

void Settings::Load(std::vector<KeyedFiles> keyed) {
    loaded.reset();
    keyedFiles = std::move(keyed);
    RefuseSettingsOfNoValue(GetLayers().shipped, Folders::ShippedData() / "settings.json");
    RefuseSettingsOfNoValue(GetLayers().player, PlayerFile());
    for (const KeyedFiles& guarded : keyedFiles) {
        for (const Path& file : guarded.files) {
            if (Files::IsSomethingElse(file)) {
                throw std::runtime_error(fmt::format(
                    "'{}' is not a file. The game keeps its data there, and writes nothing while something else is "
                    "in its place.",
                    file.string()));
            }
        }
        if (guarded.whenDamaged == DamagedKey::MakeAnew && IsDamagedKey(guarded.key, guarded.size)) {
            Log::Warning("The setting \"{}\" in '{}' was not {} hex digits; a new one is stored in its place.",
                         guarded.key, PlayerFile().string(), guarded.size * 2);
            StoreKey(guarded.key, SecureRandomBytes(guarded.size));
        }
        const Bytes key = Key(guarded.key, guarded.size);
        RefuseFilesOfAnotherKey(guarded, key);
    }
    SaveKey();
}

const Json* Settings::Find(std::string_view name) {
    const Json* chosen = GetLayers().player.Find(name);
    return chosen ? chosen : GetLayers().shipped.Find(name);
}

std::string Settings::GetString(std::string_view name, std::string_view fallback) {
    const Json* value = Find(name);
    return value && !value->IsNull() ? value->AsText() : std::string(fallback);
}

Bytes Settings::Key(std::string_view name, size_t size) {
    const Json* value = Find(name);
    if (!value || value->IsNull() || *value == "") {
        if (const std::optional<Path> file = FirstKeyedFile(name)) {
            throw std::runtime_error(fmt::format(
                "'{}' cannot be read without its key, the setting \"{}\" in '{}', which is missing. Put back the "
                "settings.json that belongs to it; nothing has been changed.",
                file->string(), name, PlayerFile().string()));
        }
        Bytes key = SecureRandomBytes(size);
        StoreKey(name, key);
        return key;
    }
    if (value->IsText()) {
        if (const auto key = FromHex(value->Text()); key && key->size() == size) {
            return *key;
        }
    }
    // The files that it enciphered are named, as for a missing key: they are what a new key would lose.
    if (const std::optional<Path> file = FirstKeyedFile(name)) {
        throw std::runtime_error(fmt::format(
            "'{}' cannot be read without its key, the setting \"{}\" in '{}', which must be {} hex digits. Put back "
            "the settings.json that belongs to it; nothing has been changed.",
            file->string(), name, PlayerFile().string(), size * 2));
    }
    throw std::runtime_error(
        fmt::format("The setting \"{}\" in '{}' must be {} hex digits", name, PlayerFile().string(), size * 2));
}

}  // namespace tsr::engine
