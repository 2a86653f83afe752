/*
 * Ties the members of the three Orix income records to the keys they are stored under. The expiry
 * dates pass through UnixMillisecondsConverter, while the tracker's two timestamps are plain
 * integers in Unix seconds, so the two units must not be mixed.
 */
#include "content/records/orix_records.h"

#include "core/json/converters.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(CurrencyTracker) {
    TSR_FIELD(amount).Key("Amount");
    TSR_FIELD(initialTimestamp).Key("InitialTimestamp");
    TSR_FIELD(lastTimestamp).Key("LastTimestamp");
}

TSR_TYPE(OrixMultiplierInfo) {
    TSR_FIELD(multiplierID).Key("MultiplierID");
    TSR_FIELD(contents).Key("Contents");
    TSR_FIELD(expirationDate).Key("ExpirationDate").With(UnixMillisecondsConverter());
}

TSR_TYPE(OrixCanisterInfo) {
    TSR_FIELD(canisterID).Key("CanisterID");
    TSR_FIELD(contents).Key("Contents");
    TSR_FIELD(capacity).Key("Capacity");
    TSR_FIELD(purchased).Key("Purchased");
    TSR_FIELD(multiplier).Key("Multiplier");
    TSR_FIELD(opened).Key("Opened");
    TSR_FIELD(expirationDate).Key("ExpirationDate").With(UnixMillisecondsConverter());
}

}  // namespace tsr
