#pragma once

namespace tsr {

// The notice of currency that the player received without asking, such as for a costume owned already.
class UIYouGotCurrencyPopup {
public:
    // Shows what duplicate costumes were sold for, when the settings allow it and some wait; true when it did.
    static bool TryTransitionToDuplicateCostume();
};

}  // namespace tsr
