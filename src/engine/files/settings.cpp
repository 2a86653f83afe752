#include "engine/files/settings.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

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

Path PlayerFile() {
    return Folders::PlayerData() / "settings.json";
}

Json ReadLayer(const Path& path) {
    if (!std::filesystem::exists(std::filesystem::symlink_status(path))) {
        return Json::Object();
    }
    const Result<std::string> text = Files::ReadText(path);
    if (!text) {
        throw std::runtime_error(text.Error());
    }
    try {
        if (Json layer = Json::Parse(*text); layer.IsObject()) {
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

// A key is handed out only once it is on disk: whatever it enciphers would be lost with it.
void StoreKey(std::string_view name, ByteView key) {
    Json player = GetLayers().player;
    player.Set(name, ToHex(key));
    if (const Result<> written = Files::WriteText(PlayerFile(), player.Dump(true) + "\n"); !written) {
        throw std::runtime_error(written.Error());
    }
    GetLayers().player = std::move(player);
}

}  // namespace

void Settings::Load() {
    loaded.reset();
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
        Bytes key = SecureRandomBytes(size);
        StoreKey(name, key);
        return key;
    }
    if (value->IsText()) {
        if (const auto key = FromHex(value->Text()); key && key->size() == size) {
            return *key;
        }
    }
    throw std::runtime_error(
        fmt::format("The setting \"{}\" in '{}' must be {} hex digits", name, PlayerFile().string(), size * 2));
}

}  // namespace tsr::engine
