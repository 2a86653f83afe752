#pragma once

namespace tsr {

class GlobalCacheManagerData;

// The global settings asset, for the floors below the app that read the settings it holds. They own this, so that
// they include nothing of the cache manager above them; the cache manager answers it with its own `Data` and whether
// it has loaded, and sets itself up as the answer as the program starts. A reading with nobody to answer it is a
// fault, and throws.
namespace global_cache {

// Loaded on the spot when start-up has not done so yet.
GlobalCacheManagerData& Data();
// Whether start-up has loaded the asset; false before the cache manager is in the scene.
bool IsLoaded();

struct Answers {
    GlobalCacheManagerData& (*data)() = nullptr;
    bool (*isLoaded)() = nullptr;
};
void SetAnswers(const Answers& answers);

}  // namespace global_cache
}  // namespace tsr
