/*
 * Maps the replay rules to their content keys and defines the constructors, which need the full
 * CurrencyType that the header only forward-declares.
 */
#include "content/records/chapter_event_replay_config.h"

#include "content/records/currency_type.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(ChapterEventReplayConfig) {
    TSR_FIELD(playthroughCap).Key("PlaythroughCap");
    TSR_FIELD(replayCosts).Key("ReplayCosts");
    TSR_FIELD(replayCurrency).Key("ReplayCurrency").With(EnumConverter());
}

ChapterEventReplayConfig::ChapterEventReplayConfig() : replayCurrency(CurrencyType::None) {}

// Leaves replayCosts empty, so any prices have to be filled in separately.
ChapterEventReplayConfig::ChapterEventReplayConfig(int cap)
    : playthroughCap(cap), replayCurrency(CurrencyType::EventReplayTickets) {}

}  // namespace tsr
