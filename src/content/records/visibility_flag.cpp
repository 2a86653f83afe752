/*
 * Reads and writes a flag's time window, whose two ends travel as Unix times in milliseconds under
 * snake-case keys.
 */
#include "content/records/visibility_flag.h"

#include "core/json/converters.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(VisibilityFlag) {
    TSR_FIELD(flag);
    TSR_FIELD(endTime).Key("ends_at").With(UnixMillisecondsConverter());
    TSR_FIELD(startTime).Key("starts_at").With(UnixMillisecondsConverter());
}

}  // namespace tsr
