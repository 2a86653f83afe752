#pragma once

namespace tsr {

// The order of the store's offers.
class CombinedStoreSettings {};

}  // namespace tsr
