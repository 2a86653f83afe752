#pragma once

#include <string_view>

#include "core/dictionary/serializable_dictionary.h"
#include "core/ids/file_path.h"
#include "engine/content/asset_reference.h"

namespace tsr {

// The sprite behind every FilePath. Reading content fills it. Main thread only.
class GlobalTextureCacher {
public:
    // The cache that every FilePath reads; the global settings point at it.
    static GlobalTextureCacher& Instance();

    // Replaces the key's sprite. Does nothing for an empty key.
    void Add(FilePath key, SpriteReference sprite);
    void Remove(FilePath key) { textureCache.Remove(key); }
    void Remove(HString path, TextureType type) { Remove(FilePath(path, type)); }
    void Remove(std::string_view path, TextureType type) { Remove(HString::Create(path), type); }

    // Not set when the key has no sprite.
    const SpriteReference& Get(FilePath key) const { return textureCache[key]; }

    SerializableDictionary<FilePath, SpriteReference> textureCache;
};

}  // namespace tsr
