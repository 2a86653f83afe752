/*
 * Names the purposes of spends and the origins of shards, and writes a spend's purpose into an
 * analytics record.
 */
#include "content/records/spend_records.h"

#include "content/records/generic_analytics_source.h"
#include "engine/reflect/enum.h"

namespace tsr {

TSR_ENUM(SpentOn, Unlock, Ability_level_up, Champion_level, Respec, Bank, AscensionLevel, SupportRank);
TSR_ENUM(ShardOrigin, Character, Wildcard, Bonus, Jackpot, JackpotPityCounter, DuplicateBreakdown,
         MaxSupportConversion);

// The event name is ignored, so every event gets the same keys. The purpose goes out under its
// enumerator's name, so renaming an enumerator changes the reported text. Without details the
// second key is left out rather than sent empty: a default SpentOnData adds just "spent_on" with
// "Unlock".
void SpentOnData::ExportForEvent(std::string_view, GenericAnalyticsSource& record) const {
    record.stringData.Add("spent_on", EnumName(eSpentOn));
    if (!sDetails.empty()) {
        record.stringData.Add("spent_on_details", sDetails);
    }
}

}  // namespace tsr
