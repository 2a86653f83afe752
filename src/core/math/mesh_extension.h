#pragma once

#include "engine/render/mesh.h"

namespace tsr::MeshExtension {

// The square from (0, 0) to (1, 1), covered by the whole sprite, or plain without one.
inline Mesh Quad(const SpritePtr& sprite = {}) {
    const MeshVertex corners[] = {{{0, 0}, {0, 0}}, {{0, 1}, {0, 1}}, {{1, 1}, {1, 1}}, {{1, 0}, {1, 0}}};
    Mesh mesh;
    mesh.AddQuads(sprite, corners);
    return mesh;
}

}  // namespace tsr::MeshExtension
