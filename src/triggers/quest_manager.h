#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace tsr {

// The player's quests.
class QuestManager : public Component {
public:
    static void RecheckQuestConditionsForEvent(std::string_view eventId);
    static void RecheckQuestCompletionForEvent(std::string_view eventId);
};

}  // namespace tsr
