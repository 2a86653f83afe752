/*
 * Registers a chapter map's pin places, name label, art and scroll flags as reflected fields, and
 * adds no behaviour of its own.
 */
#include "screens/missions/map/current_chapter.h"

#include "core/clips/simple_animator.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace tsr {

TSR_TYPE(CurrentChapter, OssaBehaviour) {
    TSR_FIELDS(animator, mcPinLocations, mcMissionPinLoc, txtChapterName, mcMapImageContainer, mcMapImageSwapTarget,
               scrollHorizontal, scrollVertical);
}

}  // namespace tsr
