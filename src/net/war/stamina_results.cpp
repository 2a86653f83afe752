/*
 * Describes the morale and resolve replies and gives the morale times in local time. A default
 * DateTime stands for a time that wasn't sent, and both the getters and the printed text go
 * through one helper that checks for it.
 */
#include "net/war/stamina_results.h"

#include <fmt/format.h>

#include "engine/reflect/describe.h"
#include "engine/text/format.h"

namespace tsr {
namespace {

// The check comes before the conversion, because a zero moved to the local zone could no longer be
// told from a real time.
std::optional<DateTime> LocalUnlessZero(DateTime utc) {
    return utc == DateTime() ? std::nullopt : std::optional(utc.ToLocalTime());
}

// For a time that wasn't sent, the local part is left empty while the UTC part still prints the
// default date.
std::string InBothZones(DateTime utc) {
    const std::optional<DateTime> local = LocalUnlessZero(utc);
    return fmt::format("{} (UTC) / {} (local)", utc.ToString(), local ? local->ToString() : "");
}

}  // namespace

TSR_TYPE(PlayerStaminaResult, AvARequestResult) {
    TSR_FIELD(staminaRemaining).Key("stamina");
    TSR_FIELD(nextRefreshTimeUTC).Key("next_refresh_time");
    TSR_FIELD(maxStaminaTimeUTC).Key("max_stamina_time");
    TSR_FIELD(atMax).Key("at_max");
}

TSR_TYPE(CharacterStaminaResult, AvARequestResult) {
    TSR_FIELD(staminaRemaining).Key("stamina");
    TSR_FIELD(staminaPurchaseCount).Key("stamina_purchase_count");
}

// Uses the same keys as the single reply, but "stamina" is here a map by character; the purchase
// count remains one number.
TSR_TYPE(CharacterStaminaMultipleResult, AvARequestResult) {
    TSR_FIELD(staminaRemaining).Key("stamina");
    TSR_FIELD(staminaPurchaseCount).Key("stamina_purchase_count");
}

std::optional<DateTime> PlayerStaminaResult::nextRefreshTimeLocal() const {
    return LocalUnlessZero(nextRefreshTimeUTC);
}

std::optional<DateTime> PlayerStaminaResult::maxStaminaTimeLocal() const {
    return LocalUnlessZero(maxStaminaTimeUTC);
}

std::string PlayerStaminaResult::ToString() const {
    return fmt::format("{{ morale remaining: {}; next refresh time: {}; max morale time: {}; at max: {} }}",
                       staminaRemaining, InBothZones(nextRefreshTimeUTC), InBothZones(maxStaminaTimeUTC),
                       ToText(atMax));
}

}  // namespace tsr
