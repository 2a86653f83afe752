/*
 * Forwards to `Scenes`, with shorter forms that fix the load mode to single or additive.
 */
#pragma once

#include <string_view>

#include "engine/scene/scenes.h"

// Loads scenes by name or by their index in the build.
namespace tsr::SceneUtil {

inline void LoadSceneByName(std::string_view sceneName, SceneLoadMode mode) {
    Scenes::Load(sceneName, mode);
}
inline void LoadSceneByIndex(int index, SceneLoadMode mode) {
    Scenes::Load(index, mode);
}
// Hands on the future from `Scenes`, so that the caller can wait for the load.
inline Future<> LoadSceneByIndexAsync(int index, SceneLoadMode mode) {
    return Scenes::LoadAsync(index, mode);
}

inline void LoadSingleScene(std::string_view name) {
    LoadSceneByName(name, SceneLoadMode::Single);
}
inline void LoadAdditiveScene(std::string_view name) {
    LoadSceneByName(name, SceneLoadMode::Additive);
}
inline void LoadSingleSceneByIndex(int index) {
    LoadSceneByIndex(index, SceneLoadMode::Single);
}
inline Future<> LoadSingleSceneByIndexAsync(int index) {
    return LoadSceneByIndexAsync(index, SceneLoadMode::Single);
}

// A negative index is answered here and never reaches `Scenes`.
inline bool DoesSceneExist(int sceneIndex) {
    return sceneIndex >= 0 && Scenes::Exists(sceneIndex);
}
// An empty name counts as no scene, again without asking `Scenes`.
inline bool DoesSceneExist(std::string_view sceneName) {
    return !sceneName.empty() && Scenes::Exists(sceneName);
}

}  // namespace tsr::SceneUtil
