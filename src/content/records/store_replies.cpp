/*
 * Maps the server's keys for currency sales and received gifts onto their records.
 */
#include "content/records/store_replies.h"

#include "core/json/converters.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_TYPE(CurrencySale) {
    TSR_FIELD(storeBundleID).Key("item_name");
    TSR_FIELD(currencyAwardIncrease).Key("additional_currency");
    // Both times use the default conversion of DateTime, not the Unix millisecond converter that
    // server messages name for these same two keys. The two formats are not interchangeable.
    TSR_FIELD(endTime).Key("ends_at");
    TSR_FIELD(startTime).Key("starts_at");
    TSR_FIELD(playerDaysMin).Key("player_days_min");
    TSR_FIELD(playerDaysMax).Key("player_days_max");
}

TSR_TYPE(ReceivedFacebookGift) {
    TSR_FIELD(requestID).Key("request_id");
    TSR_FIELD(senderID).Key("from_facebook_id");
    TSR_FIELD(data);
    TSR_FIELD(senderGUID).Key("from_player_guid");
    TSR_FIELD(senderPlayerName).Key("from_player_name");
    TSR_FIELD(senderAllianceName).Key("from_player_alliance_name");
    TSR_FIELD(senderAllianceGuid).Key("from_player_alliance_guid");
    // The role is read by name; a gift record starts out as Applicant.
    TSR_FIELD(senderAllianceRole).Key("from_player_alliance_role").With(EnumConverter());
}

}  // namespace tsr
