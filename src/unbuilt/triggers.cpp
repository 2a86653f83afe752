#include <optional>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/hstring.h"
#include "engine/base/delegate.h"
#include "engine/reflect/describe.h"
#include "triggers/event_comparator_manager.h"
#include "triggers/event_instance_game_condition.h"
#include "triggers/feature.h"
#include "triggers/ftue_settings_manager.h"
#include "triggers/ftue_settings_position_override.h"
#include "triggers/game_condition.h"
#include "triggers/game_condition_manager.h"
#include "triggers/help_popup_manager.h"
#include "triggers/match_lost_tip_manager.h"
#include "triggers/mission_dialogue_manager.h"
#include "triggers/old_ftue_manager.h"
#include "triggers/old_ftue_records.h"
#include "triggers/persisted_count.h"
#include "triggers/quest_manager.h"
#include "triggers/sequence.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

TSR_TYPE(FTUESettingsPositionOverride) {
    TSR_UNBUILT();
}

TSR_TYPE(MissionFTUEInfo) {
    TSR_UNBUILT();
}

TSR_TYPE(MissionFTUETurn) {
    TSR_UNBUILT();
}

TSR_TYPE(OutsideFTUEEvent) {
    TSR_UNBUILT();
}

TSR_TYPE(OutsideFTUETask) {
    TSR_UNBUILT();
}

void HelpPopupManager::NotifyPlayerTurnStarted(int, int) {
    TSR_UNBUILT();
}

void OldFTUEManager::OnPlayerDataLoaded() {
    TSR_UNBUILT();
}

void OldFTUEManager::OnChapterOneCompleted() {
    TSR_UNBUILT();
}

bool OldFTUEManager::HasCompleted2014FTUEMissions() const {
    TSR_UNBUILT();
    return {};
}

bool OldFTUEManager::HasCompletedFirstMission() const {
    TSR_UNBUILT();
    return {};
}

void OldFTUEManager::SaveMigrationFrom2014SkipFTUE() {
    TSR_UNBUILT();
}

}  // namespace tsr
