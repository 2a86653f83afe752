#pragma once

#include <string>

#include "engine/time/date_time.h"

namespace tsr {

// The server's notice of when it is down for maintenance.
struct KelmMaintenanceStatus {
    static constexpr char kLocKeyReplaceStartTime[] = "${start_time}";
    static constexpr char kLocKeyReplaceEndTime[] = "${end_time}";

    // With both times as the device's clock shows them. Empty without a message.
    std::string LocalizeMessage() const;
    bool operator==(const KelmMaintenanceStatus&) const = default;

    DateTime StartTime;
    DateTime EndTime;
    std::string Message;  // A token.
};

}  // namespace tsr
