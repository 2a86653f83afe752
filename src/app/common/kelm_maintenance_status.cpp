/*
 * Maps a maintenance notice to its JSON keys and builds the localized text that announces it.
 */
#include "app/common/kelm_maintenance_status.h"

#include "content/localization/localization_manager.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(KelmMaintenanceStatus) {
    TSR_FIELD(StartTime).Key("start_time");
    TSR_FIELD(EndTime).Key("end_time");
    TSR_FIELD(Message).Key("message");
}

std::string KelmMaintenanceStatus::LocalizeMessage() const {
    if (Message.empty()) {
        return {};
    }
    // Both times go through this one format, month first and on a 24-hour clock, so half past two
    // in the afternoon ends in "14:30".
    const auto shown = [](DateTime time) { return time.ToLocalTime().ToString("MM/dd/yyyy HH:mm"); };
    return LocalizationManager::LocalizeAndReplace(Message, kLocKeyReplaceStartTime, shown(StartTime),
                                                   kLocKeyReplaceEndTime, shown(EndTime));
}

}  // namespace tsr
