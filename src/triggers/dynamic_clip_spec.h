#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/dictionary/serializable_dictionary.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/fwd.h"
#include "triggers/screen_specific_movie_clip.h"

namespace tsr {

class GameBoardTileSpec;

// The overlay's clip templates, by name.
using ClipDictionary = SerializableDictionary<std::string, Ref<SceneObject>>;

// Places one of the tutorial overlay's clips (a pointer, a ring) at an element of another window or at a board tile.
class DynamicMovieClipSpec {
public:
    // What placing a clip came to.
    class DynamicClipData {
    public:
        std::string name;
        Transform* clip = nullptr;
        // The anchor that a copy follows; null for a placed template.
        SceneObject* parent = nullptr;
        SceneObject* positionObject = nullptr;
    };

    DynamicMovieClipSpec() = default;
    DynamicMovieClipSpec(std::string name, ScreenSpecificMovieClip anchor)
        : movieClipName(std::move(name)), anchor(std::move(anchor)) {}

    bool GetAddToAnchored() const { return addToAnchor; }
    // Null when the template, the anchor or the board tile is missing.
    std::optional<DynamicClipData> SetupDynamicMovieClip(SceneObject& mcTargetRoot,
                                                         const ClipDictionary& tDynamicMovieClips) const;

    std::string movieClipName;
    ScreenSpecificMovieClip anchor;
    std::shared_ptr<GameBoardTileSpec> gameBoardPositioning;
    std::pair<int, int> offset{};
    std::pair<float, float> scale{};
    bool addToAnchor = false;
};

// The battle screen's part in placing a clip on a tile: it registers itself while it is open.
class IFTUEBoardPlacement {
public:
    // Null while the battle screen is closed.
    static IFTUEBoardPlacement* Live();
    static void SetLive(IFTUEBoardPlacement* board);

    // The centre in the world of the first tile that `spec` describes; none without one.
    virtual std::optional<Vec2> FindTileWorldCentre(const GameBoardTileSpec& spec) const = 0;

protected:
    ~IFTUEBoardPlacement() = default;
};

// Spawns an effect at an element of another window.
class DynamicFXSpec {
public:
    bool SetupDynamicFX(SceneObject& mcTargetRoot) const;

    std::string FXName;
    std::optional<ScreenSpecificMovieClip> anchor;
    std::pair<int, int> offset{};
};

}  // namespace tsr
