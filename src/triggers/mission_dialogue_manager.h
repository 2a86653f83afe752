#pragma once

#include <string_view>

#include "core/components/manager_behaviour.h"

namespace tsr {

class MapDialog;

// The story dialogues that missions show before and after a battle and on the map.
class MissionDialogueManager : public ManagerBehaviour<MissionDialogueManager> {
public:
    // Null for an id that names no dialogue.
    MapDialog* GetDialogue(std::string_view dialogueId) const;
};

}  // namespace tsr
