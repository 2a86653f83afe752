#pragma once

#include <string>
#include <vector>

#include "core/ids/file_path.h"
#include "engine/base/ordered_map.h"
#include "engine/content/asset_reference.h"

namespace tsr::engine {
class Image;
}

namespace tsr {

// The UI manager's sprites by name, and the images that show them.
class TextureReplacements {
public:
    void LoadPlaceholder();
    // Forgets destroyed images, fifteen times a second.
    void Tick(float seconds);

    // A waiting image is also shown or hidden, by whether the reference is set.
    void Update(std::string_view name, const SpriteReference& sprite);
    void Remove(std::string_view name) { textureReplacements.Remove(name); }
    SpriteReference Get(std::string_view name);
    // One image for each name, which is refreshed but never hidden.
    void Register(std::string_view name, Image* image);
    // An image waits for one name at a time.
    void WaitFor(std::string_view name, Image& image);

private:
    // Destroyed images go too.
    void StopWaiting(const Image* image);

    OrderedMap<std::string, SpriteReference> textureReplacements;
    OrderedMap<std::string, Ref<Image>> textureReplacementCallback;
    OrderedMap<std::string, std::vector<Ref<Image>>> imagesWaitingForTexture;
    SpriteReference placeholderTransparentSpriteRef{"art/transparent"};
    float timeSinceLastUpdate = 0;
};

}  // namespace tsr
