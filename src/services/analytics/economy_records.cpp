/*
 * Lists the enumerators of SpentOn and ShardOrigin for reflection, so that their values have
 * names.
 */
#include "services/analytics/economy_records.h"

#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(SpentOn, Unlock, Ability_level_up, Champion_level, Respec, Bank, AscensionLevel, SupportRank);
TSR_ENUM(ShardOrigin, Character, Wildcard, Bonus, Jackpot, JackpotPityCounter, DuplicateBreakdown,
         MaxSupportConversion);

}  // namespace tsr
