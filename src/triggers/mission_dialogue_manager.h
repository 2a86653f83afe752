#pragma once

#include <memory>
#include <string_view>

#include "core/components/manager_behaviour.h"

namespace tsr {

class DialogueData;
class MapDialog;

// The story dialogues that missions show before and after a battle and on the map.
class MissionDialogueManager : public ManagerBehaviour<MissionDialogueManager> {
public:
    // Null for an id that names no dialogue, and until the table has arrived.
    MapDialog* GetDialogue(std::string_view dialogueId) const;
    // The table has arrived.
    void OnCompleted(std::shared_ptr<DialogueData> asset);
    bool IsLoaded() const { return isLoaded; }

private:
    std::shared_ptr<DialogueData> data;
    bool isLoaded = false;
};

}  // namespace tsr
