#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace tsr {

// The vaults that are on offer.
class VaultManager : public Component {
public:
    static VaultManager* GetInstance();
    bool IsOfferVisible(std::string_view offerId) const;
};

}  // namespace tsr
