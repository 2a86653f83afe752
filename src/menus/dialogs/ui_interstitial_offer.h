#pragma once

namespace tsr {

// An offer that the store puts between two screens.
class UIInterstitialOffer {
public:
    // True when an offer was opened.
    static bool TryShowInterstitialOffer();
};

}  // namespace tsr
