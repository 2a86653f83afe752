#include <optional>
#include <vector>

#include "content/dynamic_content.h"
#include "core/ids/hstring.h"
#include "engine/reflect/describe.h"
#include "triggers/event_comparator_manager.h"
#include "triggers/feature.h"
#include "triggers/ftue_settings_position_override.h"
#include "triggers/game_condition.h"
#include "triggers/old_ftue_records.h"
#include "triggers/persisted_count.h"
#include "triggers/sequence.h"
#include "unbuilt/unbuilt.h"

namespace tsr {

Step* Sequence::GetCurrentStep() const {
    TSR_UNBUILT();
    return {};
}

bool Step::IsBlockingInput() const {
    TSR_UNBUILT();
    return {};
}

TSR_TYPE(Feature) {
    TSR_UNBUILT();
}

TSR_TYPE(GameCondition) {
    TSR_UNBUILT();
}

bool GameCondition::PolymorphicCopyFrom(const GameCondition&) {
    TSR_UNBUILT();
    return {};
}

TSR_TYPE(PersistedCount) {
    TSR_UNBUILT();
}

TSR_TYPE(Sequence) {
    TSR_UNBUILT();
}

void Sequence::GetContent(std::vector<AssetDefinition>&, std::optional<HString>) const {
    TSR_UNBUILT();
}

TSR_TYPE(FTUESettingsPositionOverride) {
    TSR_UNBUILT();
}

TSR_TYPE(MissionFTUE) {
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

}  // namespace tsr
