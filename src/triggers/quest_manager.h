#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace tsr {

struct QuestSettings;

// The player's quests.
class QuestManager : public Component {
public:
    // Null until they have loaded.
    static const QuestSettings* GetQuestSettings();
    static void RecheckQuestConditionsForEvent(std::string_view eventId);
    static void RecheckQuestCompletionForEvent(std::string_view eventId);
};

}  // namespace tsr
