#include "triggers/mission_dialogue_manager.h"

#include <utility>

#include "content/holders/mission_holders.h"
#include "core/ids/hstring.h"
#include "engine/reflect/describe.h"
#include "missions/map_dialog.h"

namespace tsr {

TSR_TYPE(MissionDialogueManager, Component) {}

MapDialog* MissionDialogueManager::GetDialogue(std::string_view dialogueId) const {
    if (!data) {
        return nullptr;
    }
    std::shared_ptr<MapDialog> dialogue;
    return data->dialogueTable.TryGetValue(HString(dialogueId), dialogue) ? dialogue.get() : nullptr;
}

void MissionDialogueManager::OnCompleted(std::shared_ptr<DialogueData> asset) {
    data = std::move(asset);
    isLoaded = true;
}

}  // namespace tsr
