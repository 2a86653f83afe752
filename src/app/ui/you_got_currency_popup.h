#pragma once

#include <cstdint>
#include <string_view>

#include "core/dictionary/serializable_dictionary.h"

namespace tsr {

enum class CurrencyType;

// The notice of currency that the player received without asking, such as for a costume owned already.
class UIYouGotCurrencyPopup {
public:
    // Shows what duplicate costumes were sold for, when the settings allow it and some wait; true when it did.
    static bool TryTransitionToDuplicateCostume();
    // Shows what the duplicate supports of a batch were broken down into, and takes the screens on from there.
    static void TransitionToDuplicateSupport(const SerializableDictionary<CurrencyType, int64_t>& currencies);
    // Reports the comics that were sold by themselves, because they expired or the rewards cache was full, and fires
    // `ksTransition`; true when it did. The count and reason are reset whether or not there was something to tell.
    static bool TryTransitionToExpiredComicRewards(std::string_view ksTransition);
};

}  // namespace tsr
