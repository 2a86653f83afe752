#pragma once

namespace tsr {

// The player's data-protection consent, kept on this device.
namespace GDPRComplianceProvider {

bool GetGDPRAccepted();
void SetGDPRAccepted(bool accepted);

}  // namespace GDPRComplianceProvider

}  // namespace tsr
