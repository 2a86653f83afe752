#pragma once

#include <vector>

#include "core/components/ossa_behaviour.h"

namespace tsr::engine {
class Image;
class Label;
}  // namespace tsr::engine

namespace tsr {

class SimpleAnimator;

// One chapter's map under the map view: its art, the places where its pins stand and the ways it scrolls. The map
// finds it by the text of its name label, which is the chapter's map id.
class CurrentChapter : public OssaBehaviour {
public:
    Ref<SimpleAnimator> animator;
    // The parent of every pin.
    Ref<Transform> mcPinLocations;
    // One for each pin location.
    std::vector<Ref<SceneObject>> mcMissionPinLoc;
    Ref<Label> txtChapterName;
    Ref<SceneObject> mcMapImageContainer;
    Ref<Image> mcMapImageSwapTarget;
    bool scrollHorizontal = false;
    bool scrollVertical = true;

private:
    TSR_REFLECTED(CurrentChapter);
};

}  // namespace tsr
