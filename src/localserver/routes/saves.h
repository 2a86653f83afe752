#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "localserver/route.h"

namespace tsr::server {

// Whether the record that a call comes from goes on from the player's copy stored here, as the call names the record's
// line of saves (`X-Halvix-Save-Lineage`, `-From`, `-From-Counter`) and the saves' route tells an upload: another
// device of the account may have gone on from the copy that the record began from, and what the record pays for is
// then not the account's. A call that names no line (an older game's), and a player with no stored copy, go on.
bool CallGoesOnFromStoredSave(Call& call, std::string_view player);
// The refusal of what such a record asks to be paid or given: 409, with `remote_login` as the upload of that record is
// answered, so that the device takes the account's copy at once.
Reply PlayedElsewhereRefusal();

// The members of the player's stored copy that are named, as an object of those alone; none when there is no copy, or
// it is no JSON object. The database reads them out of the copy where it lies: a copy of many orders is close to a
// megabyte, and is never parsed whole for a few of its members.
std::optional<Json> StoredRecordMembers(Call& call, std::string_view player, std::initializer_list<const char*> keys);

// How many player records, uploaded or stored, the server has parsed whole since it started.
uint64_t RecordsParsed();

// The requests that each player's last uploaded save holds as waiting to be sent, a row each, as SQL: `player`, and
// `request`, the record's JSON of it. A record that does not parse holds none.
inline constexpr char kHeldRequests[] =
    "SELECT s.player AS player, r.value AS request FROM saves s, json_each(CASE WHEN typeof(s.record) = 'text' AND "
    "json_valid(s.record) AND json_type(s.record, '$.PendingRequests') = 'object' THEN json_extract(s.record, "
    "'$.PendingRequests') ELSE '{}' END) r WHERE r.type = 'object' AND typeof(s.player) = 'text'";

}  // namespace tsr::server
