/*
 * Turns a raw recall cost into its price: 11.2 rounds to 11, remainder 1, and becomes 15.
 */
#include "core/math/math_utils.h"
#include "screens/comics/teamups/team_up_recall_popup.h"

namespace tsr {

int UITeamUpRecallPopup::RecallPriceForCost(float recallCost) {
    const int rounded = MathUtils::RoundToInt(recallCost);
    const int remainder = rounded % 5;
    return remainder > 0 ? rounded + (5 - remainder) : rounded;
}

}  // namespace tsr
