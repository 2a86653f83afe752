#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "localserver/route.h"

namespace tsr::server {

// The largest save that an upload takes: its JSON, five times the record of a session of a thousand purchases (which
// is under 800 kB), so that its storing holds the other calls up for no more than a few tens of milliseconds; and the
// deflated request that carries it, which no other request outgrows.
inline constexpr size_t kLargestRecordBytes = 4 << 20;
inline constexpr size_t kLargestUploadBytes = 4 << 20;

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

// The requests that each player's last uploaded save holds as waiting to be sent, a row each, as SQL for the checks
// of a start (a `CheckedView`): `player`, and `request`, the record's JSON of it. A record that does not parse holds
// none.
inline constexpr char kHeldRequests[] = "SELECT player, request FROM held_requests";
// What each save's record names, for the checks of a start, as `CheckedView`s: `save_devices`, of each record that
// parses, its `player`, the `digest` of the device that its `PlayerID` names (`device_digest`) and whether that is a
// text (`id_is_text`); `save_orders`, its `player` with each `transaction_id` that its `GrantedOrders` holds.

}  // namespace tsr::server
