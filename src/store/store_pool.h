#pragma once

namespace tsr {

// Bundles from which the store draws its offers.
class StorePool {};

}  // namespace tsr
