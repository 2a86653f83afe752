#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ordered_map.h"
#include "store/combined/combined_store_offers.h"
#include "store/store_bundle.h"

namespace tsr {

// The store that sells currencies, packs and bundles in one.
class UICombinedStore {
public:
    // The bundles that the storefront offers now, up to the count, with their snapshots by offer id.
    static void GatherBundleOfferData(std::string_view storefront,
                                      std::vector<std::optional<CombinedStoreBundleOffer>>& offers,
                                      OrderedMap<std::string, std::optional<StoreBundle::Snapshot>>& snapshots,
                                      int maxCount);
};

}  // namespace tsr
