#pragma once

#include <string_view>

namespace tsr {

// The notice of currency that the player received without asking, such as for a costume owned already.
class UIYouGotCurrencyPopup {
public:
    // Shows what duplicate costumes were sold for, when the settings allow it and some wait; true when it did.
    static bool TryTransitionToDuplicateCostume();
    // Reports the comics that were sold by themselves, because they expired or the rewards cache was full, and fires
    // `ksTransition`; true when it did. The count and reason are reset whether or not there was something to tell.
    static bool TryTransitionToExpiredComicRewards(std::string_view ksTransition);
};

}  // namespace tsr
