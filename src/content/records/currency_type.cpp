/*
 * Registers the currency names and supplies a converter that uses other names for three of them.
 */
#include "content/records/currency_type.h"

#include "engine/json/converter.h"
#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(CurrencyType, None, Orix, HeroPoints, CommandPoints, VIP, SupportPoints, EventReplayTickets, Free,
         SeasonPassXP);

EnumConverter CurrencyNameConverter() {
    // The lists pair by position: Soft, second on the left, is Orix, second on the right.
    return {"Hard/Soft/Command", "HeroPoints/Orix/CommandPoints"};
}

}  // namespace tsr
