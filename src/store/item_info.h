#pragma once

namespace tsr {

// What a real-money product gives.
class ItemInfo {};

// What the platform's store says of a product.
class SkuDetails {};

}  // namespace tsr
