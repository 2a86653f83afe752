/*
 * Describes the team-up records to the reflection layer, so that JSON from the server can fill
 * them and they can be written back as JSON. Key gives the wire name where it differs from the
 * member's, and With puts a converter between the wire value and the member. The server's error
 * words become enum values through paired lists in the two result types.
 */
#include "net/replies/team_up_records.h"

#include "core/json/converters.h"
#include "engine/reflect/describe.h"

namespace tsr {

TSR_ENUM(TeamUpRequestError, None, TooManyRequests, Failed);

TSR_ENUM(TeamUpGiftError, None, RequestNotFound, RequestAlreadySatisfied, TooManyDonations, Failed, AlreadyLent);

TSR_TYPE(TeamUpDescription) {
    TSR_FIELD(character);
    TSR_FIELD(abilityIndex).Key("ability_index");
    TSR_FIELD(abilityLevel).Key("ability_level");
    TSR_FIELD(characterEffectiveLevel).Key("character_effective_level");
    TSR_FIELD(isChampion).Key("is_champion");
    TSR_FIELD(isAscended).Key("is_ascended");
}

// Shares its wire keys with TeamUpDescription although two members are named differently;
// isCharacterEffectiveLevel is a number, not a flag.
TSR_TYPE(TeamUpDataDescription) {
    TSR_FIELD(character);
    TSR_FIELD(abilityIndex).Key("ability_index");
    TSR_FIELD(abilityLevel).Key("ability_level");
    TSR_FIELD(isCharacterEffectiveLevel).Key("character_effective_level");
    TSR_FIELD(isChampion).Key("is_champion");
    TSR_FIELD(isAscendant).Key("is_ascended");
}

TSR_TYPE(TeamUpRequest) {
    TSR_FIELD(playerName).Key("player_name");
    TSR_FIELD(playerGuid).Key("player_guid");
    TSR_FIELD(donationCount).Key("donation_count");
    // The wire holds a count of milliseconds since 1970 in UTC: 1000 is one second past midnight
    // on 1 January 1970.
    TSR_FIELD(createdAtTimeStamp).Key("created_at").With(UnixMillisecondsConverter());
}

TSR_TYPE(TeamUpGift) {
    TSR_FIELD(guid);
    TSR_FIELD(giverName).Key("giver_name");
    TSR_FIELD(giverGuid).Key("giver_guid");
    TSR_FIELD(teamUp).Key("team_up_data");
    TSR_FIELD(createdAt).Key("created_at");
}

TSR_TYPE(TeamUpRequestResult) {
    // The lists pair by position, so the third word, "error", becomes Failed. Both must keep the
    // same length and order.
    TSR_FIELD(error).With(EnumConverter("none/too_many_requests/error", "None/TooManyRequests/Failed"));
    TSR_FIELD(teamUpRequests).Key("team_up_requests");
    TSR_FIELD(nextRequestAt).Key("next_request_at").With(UnixMillisecondsConverter());
}

TSR_TYPE(TeamUpGiftResult) {
    // Here "error" is the fifth word and pairs with Failed, and "already_lent" follows it. A new
    // refusal needs an entry at the same place in both lists.
    TSR_FIELD(error).With(
        EnumConverter("none/request_not_found/request_already_satisfied/too_many_donations/error/already_lent",
                      "None/RequestNotFound/RequestAlreadySatisfied/TooManyDonations/Failed/AlreadyLent"));
    TSR_FIELD(remainingSlots).Key("remaining_slots");
    TSR_FIELD(teamUpRequests).Key("team_up_requests");
    TSR_FIELD(lentAlready).Key("lent_already");
}

}  // namespace tsr
