#include "core/ids/global_texture_cacher.h"

#include <utility>

namespace tsr {

GlobalTextureCacher& GlobalTextureCacher::Instance() {
    // Never destroyed: its references may hold loads, which must not be touched once the content is gone.
    static GlobalTextureCacher& cache = *new GlobalTextureCacher;
    return cache;
}

void GlobalTextureCacher::Add(FilePath key, SpriteReference sprite) {
    // Content names one picture many times; the reference that is there may remember a load.
    const SpriteReference* known = textureCache.Lookup(key);
    if (!key.IsEmpty() && !(known && *known == sprite)) {
        textureCache.Overwrite(key, std::move(sprite));
    }
}

}  // namespace tsr
