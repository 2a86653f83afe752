#pragma once

#include <cstdint>
#include <string_view>

#include "app/ui/generic_window.h"
#include "core/dictionary/serializable_dictionary.h"

namespace tsr {

enum class CurrencyType;
class YouGotCurrencyPopup;

// The notice of currency that the player received without asking, such as for a costume owned already. Whoever opens
// it writes the currencies, the title and the subtitle into `GameStateData` and fires its trigger.
class UIYouGotCurrencyPopup : public GenericWindow<YouGotCurrencyPopup, UIYouGotCurrencyPopup> {
public:
    // Takes out every currency of 0 or less.
    static void RemoveZeroValues(SerializableDictionary<CurrencyType, int64_t>& currencies);
    // Shows what duplicate costumes were sold for, when the settings allow it and some wait; true when it did.
    static bool TryTransitionToDuplicateCostume();
    // Shows what the duplicate supports of a batch were broken down into, and takes the screens on from there.
    static void TransitionToDuplicateSupport(const SerializableDictionary<CurrencyType, int64_t>& currencies);
    // Writes what the start paid for the cards that an earlier session left open, for the popup that tells it, and
    // forgets it: it is told once. With nothing paid, the popup closes as it opens.
    static void PrepareMissedRewards();
    // Over a screen that the start opens other than the menu (the chapter map): tells what the start paid for the
    // cards left open and fires `ksTransition`; true when it did.
    static bool TryTellMissedRewards(std::string_view ksTransition);
    // Reports the comics that were sold by themselves, because they expired or the rewards cache was full, and fires
    // `ksTransition`; true when it did. The count and reason are reset whether or not there was something to tell.
    static bool TryTransitionToExpiredComicRewards(std::string_view ksTransition);

    void OnLoad() override;
    // Once its state has closed: an account-link prompt held back for a purchase's summary may come now.
    void OnReleasedToPool() override;
    void Close();

private:
    TSR_REFLECTED(UIYouGotCurrencyPopup);
};

}  // namespace tsr
