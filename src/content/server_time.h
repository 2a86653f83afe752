#pragma once

#include "engine/time/date_time.h"

// The time on the server's clock, for the modules below the game client that keeps it. They own this, so that they
// include nothing of the client above them; the game client answers it with its own reading of the server's time, and
// sets itself up as the answer as the program starts. A reading with nobody to answer it is a fault, and throws.
namespace tsr::server_time {

DateTime Now();
void SetAnswer(DateTime (*now)());

// The server's time on the device's calendar: the device's clock plus the offset of the server's last answer, which a
// moved calendar moves at once. What counts down to a time of the server's reads this.
DateTime OnDeviceCalendar();
void SetCalendarAnswer(DateTime (*now)());

}  // namespace tsr::server_time
