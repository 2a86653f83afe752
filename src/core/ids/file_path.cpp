/*
 * Builds picture keys and ties each to its sprite. Create caches the path's text, looks the sprite
 * up by path alone and hands it to the GlobalTextureCacher, where Get later finds it. JSON carries
 * only the path, so a key read from it starts with type None.
 */
#include "core/ids/file_path.h"

#include "core/ids/asset_finder.h"
#include "core/ids/global_texture_cacher.h"
#include "engine/reflect/enum.h"
#include "engine/reflect/scalar.h"

namespace tsr {
namespace {

struct FilePathForm {
    static FilePath Read(const Json& json) {
        return json.IsNull() ? FilePath() : FilePath::Create(json.Text(), TextureType::None);
    }
    static void Write(JsonWriter& writer, FilePath key) { writer.Text(key.path.ToString()); }
    static uint64_t Hash(FilePath key) { return key.Packed(); }
};

}  // namespace

TSR_ENUM(TextureType, None, GameSettings, Vault, StoreBundle, Chapter, DailyBundle, EventIcon, MOTD, Boost, StoreWall,
         Season, Mission, Character, Comic, Environment, Dialog, FTUE, GameBoard, ComicPack, Ability, OrixMultiplier,
         FX);
TSR_SCALAR(FilePath, FilePathForm);

FilePath FilePath::Create(std::string_view path, TextureType type) {
    const FilePath key(HString::Create(path), type);
    // A path without a sprite still gives a usable key; nothing is added for it, so an earlier
    // entry stays.
    if (SpriteReference sprite = AssetFinder::FindAsset<Sprite>(path); sprite.IsSet()) {
        GlobalTextureCacher::Instance().Add(key, std::move(sprite));
    }
    return key;
}

const SpriteReference& FilePath::Get() const {
    return GlobalTextureCacher::Instance().Get(*this);
}

}  // namespace tsr
