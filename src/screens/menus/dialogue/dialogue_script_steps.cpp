#include "engine/host/script.h"
#include "engine/scene/scene_object.h"
#include "screens/menus/dialogue/map_dialogue.h"

// The steps with which a script reads a story as the player does.
namespace tsr {
namespace {

std::string WhyLineIncomplete() {
    for (SceneObject* root : SceneObject::Roots()) {
        for (const MapDialogue* dialogue : root->GetComponentsInChildren<MapDialogue>()) {
            if (dialogue->IsActiveAndEnabled() && !dialogue->HasStartedEndDialog()) {
                return dialogue->IsLineComplete() ? "" : "The story's line is still being shown.";
            }
        }
    }
    return "No story is open.";
}

// What a fixed wait before a tap on a story's line would guess at: a tap that comes sooner only shows the line whole.
const ScriptStep kWaitLine("wait-line", [](ScriptLine) -> Routine { co_await Script::Await(WhyLineIncomplete); });

}  // namespace
}  // namespace tsr
