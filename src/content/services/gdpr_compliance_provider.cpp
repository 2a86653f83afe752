/*
 * Keeps the player's consent in the device's preferences as a text of one digit.
 */
#include "content/services/gdpr_compliance_provider.h"

#include <string_view>

#include "engine/files/preferences.h"

namespace tsr {

namespace {

constexpr std::string_view kKey = "GDPRAccepted";

}  // namespace

bool GDPRComplianceProvider::GetGDPRAccepted() {
    // Anything other than exactly "1" counts as not accepted.
    return Preferences::GetString(kKey) == "1";
}

void GDPRComplianceProvider::SetGDPRAccepted(bool accepted) {
    Preferences::SetString(kKey, accepted ? "1" : "0");
    // Saved at once, so that the choice does not wait for a later save.
    Preferences::Save();
}

}  // namespace tsr
