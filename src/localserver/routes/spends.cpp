#include "localserver/routes/spends.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "localserver/routes/saves.h"

namespace tsr::server {
namespace {

std::vector<const HeldSpend*>& HeldSpends() {
    static std::vector<const HeldSpend*> kinds;
    return kinds;
}

// A spend that the player's last uploaded save holds as waiting, under its own id, whose answer the server keeps no
// more, is answered again as its kind shows it carried out; one that the server cannot tell of stays to be carried out
// when it is sent again.
int PutBackSpends(Call& call) {
    int count = 0;
    for (const Json& held : call.db.Query(SchemaSql{fmt::format(
             "SELECT player, request FROM ({}) h WHERE json_type(request, '$.ID') = 'text' AND json_type(request, "
             "'$.Type') = 'text' AND EXISTS (SELECT 1 FROM players p WHERE p.guid = h.player) AND NOT EXISTS (SELECT 1 "
             "FROM spend_requests q WHERE q.guid = json_extract(h.request, '$.ID'))",
             kHeldRequests)})) {
        const std::optional<Json> pending = Json::TryParse(held["request"].AsText());
        if (!pending || (*pending)["ID"].Text().size() > kLongestSpendId) {
            continue;
        }
        const auto kind = std::ranges::find(HeldSpends(), (*pending)["Type"].Text(), &HeldSpend::type);
        if (kind == HeldSpends().end() ||
            ((*kind)->idInForm && (*pending)["PostData"]["request_guid"] != (*pending)["ID"])) {
            continue;
        }
        if (const std::optional<Json> answer = (*kind)->answer(call, held["player"], *pending)) {
            call.db.Execute("INSERT OR IGNORE INTO spend_requests VALUES (?, ?, ?, 200, ?)",
                            {(*pending)["ID"], held["player"], std::string((*kind)->route), answer->Dump()});
            count += call.db.QueryOne("SELECT changes() AS n")["n"].AsInt();
        }
    }
    return count;
}

// held_spend_route(type): the route of a spend that a save holds as waiting under that `Type`; null for another.
const ContentFunction kHeldSpendRoute("held_spend_route", 1, [](const Call&, const std::vector<Json>& values) -> Json {
    if (!values[0].IsText()) {
        return nullptr;
    }
    const auto kind = std::ranges::find(HeldSpends(), values[0].Text(), &HeldSpend::type);
    return kind == HeldSpends().end() ? Json() : Json(std::string((*kind)->route));
});

// The route that a spend's kept reply shows it of, as SQL over the row, where its keys are one route's alone: a
// shield's, a founding's or an enlargement's; else the route of the spend that a save holds as waiting under its id;
// else null. A reply rebuilt with every route's keys shows none.
const std::string kRouteShown = fmt::format(
    "CASE WHEN typeof(reply) <> 'text' OR NOT json_valid(reply) THEN NULL "
    "WHEN json_type(reply, '$.on_cooldown') IS NOT NULL AND json_type(reply, '$.result_type') IS NULL THEN "
    "'pvp_shield/buy' "
    "WHEN json_type(reply, '$.on_cooldown') IS NULL AND json_type(reply, '$.founder_joined_at') IS NOT NULL THEN "
    "'alliance/create' "
    "WHEN json_type(reply, '$.on_cooldown') IS NULL AND json_type(reply, '$.alliance_guid') IS NULL AND "
    "json_type(reply, '$.new_max_size') IS NOT NULL THEN 'alliance/upgrade' "
    "ELSE (SELECT held_spend_route(json_extract(h.request, '$.Type')) FROM ({0}) h WHERE json_extract(h.request, "
    "'$.ID') = spend_requests.guid AND held_spend_route(json_extract(h.request, '$.Type')) IS NOT NULL LIMIT 1) END",
    kHeldRequests);

// A time that a kept answer names, in the ISO form in which the server wrote it, as SQL: the Unix milliseconds of the
// JSON text at `path` in the row's reply; null where it is none.
#define TSR_ANSWERED_MS(path) \
    "CAST(round((julianday(json_extract(spend_requests.reply, '" path "')) - 2440587.5) * 86400000.0) AS INTEGER)"

// The player whom what the server holds shows a spend of, as SQL over the row, where it shows another than the row's:
// the one whose save holds it as waiting under its id, when the row's player's save does not; else the one player who
// holds the very shield that its answer bought (its offer, end and cooldown to the millisecond), when the row's player
// holds no shield of that offer at all and that shield's purchase is named by no other answer of its holder's. Null
// where it shows none. A shield row keeps the offer's last purchase alone: a player who bought it again, and another
// player whose shield of it ends in the same millisecond, are honest play, and show nobody else.
// A founding's player is also the founder kept beside it (`alliance_founders`), where that founder's member row is the
// one that joined at the founding that the answer names.
const std::string kPlayerShown = fmt::format(
    "coalesce((SELECT w.player FROM (SELECT CASE WHEN spend_requests.route = 'alliance/create' AND "
    "typeof(spend_requests.reply) = 'text' AND json_valid(spend_requests.reply) THEN spend_requests.reply END AS "
    "reply) f JOIN alliance_founders w ON w.alliance = json_extract(f.reply, '$.alliance_guid') JOIN "
    "alliance_members m ON m.player = w.player AND m.alliance = w.alliance AND m.joined_at = json_extract(f.reply, "
    "'$.founder_joined_at') WHERE w.player IS NOT spend_requests.player AND EXISTS (SELECT 1 FROM players p WHERE "
    "p.guid = w.player)), "
    "(SELECT h.player FROM ({0}) h WHERE json_extract(h.request, '$.ID') = spend_requests.guid AND "
    "h.player IS NOT spend_requests.player AND EXISTS (SELECT 1 FROM players p WHERE p.guid = h.player) AND NOT "
    "EXISTS (SELECT 1 FROM ({0}) o WHERE json_extract(o.request, '$.ID') = spend_requests.guid AND o.player IS "
    "spend_requests.player) LIMIT 1), "
    "CASE WHEN typeof(spend_requests.reply) = 'text' AND json_valid(spend_requests.reply) AND "
    "json_type(spend_requests.reply, '$.shield.expires_at') = 'text' AND json_type(spend_requests.reply, "
    "'$.shield.cooldown_until') = 'text' AND NOT EXISTS (SELECT 1 FROM shields o WHERE o.player IS "
    "spend_requests.player AND o.leaderboard = json_extract(spend_requests.reply, '$.shield.leaderboard_guid') AND "
    "o.offer = json_extract(spend_requests.reply, '$.shield.offer_guid')) THEN (SELECT min(h.player) FROM shields h "
    "WHERE h.leaderboard = json_extract(spend_requests.reply, '$.shield.leaderboard_guid') AND h.offer = "
    "json_extract(spend_requests.reply, '$.shield.offer_guid') AND h.expires_at = " TSR_ANSWERED_MS(
        "$.shield.expires_at") " AND h.cooldown_until = " TSR_ANSWERED_MS("$.shield.cooldown_until") " AND h.player IS "
    "NOT spend_requests.player AND NOT EXISTS (SELECT 1 FROM shield_buyers w WHERE w.player IS spend_requests.player "
    "AND w.leaderboard = h.leaderboard AND w.offer = h.offer AND w.expires_at = h.expires_at) AND NOT EXISTS (SELECT 1 "
    "FROM spend_requests k WHERE k.player IS h.player AND k.guid "
    "IS NOT spend_requests.guid AND typeof(k.reply) = 'text' AND json_valid(k.reply) AND json_extract(k.reply, "
    "'$.shield.leaderboard_guid') = h.leaderboard AND json_extract(k.reply, '$.shield.offer_guid') = h.offer AND "
    "json_extract(k.reply, '$.shield.expires_at') = json_extract(spend_requests.reply, '$.shield.expires_at')) "
    "HAVING count(DISTINCT h.player) = 1) END)",
    kHeldRequests);
#undef TSR_ANSWERED_MS
const std::string kRouteSound = fmt::format("coalesce(({}) = route, 1)", kRouteShown);
const std::string kPlayerSound = fmt::format("({}) IS NULL", kPlayerShown);

// A spend whose route or player is damaged, or is another than what the server shows (`kRouteShown`,
// `kPlayerShown`), takes that one, so that its id is answered again to the player who paid for it, as what it did.
void RebuildSpend(Call& call, const Json& rowid) {
    call.db.Execute(SchemaSql{fmt::format("UPDATE OR IGNORE spend_requests SET route = coalesce(({0}), route) WHERE "
                                          "rowid = ? AND NOT (typeof(route) = 'text' AND {1})",
                                          kRouteShown, kRouteSound)},
                    {rowid});
    call.db.Execute(SchemaSql{fmt::format("UPDATE OR IGNORE spend_requests SET player = coalesce(({0}), player) WHERE "
                                          "rowid = ?",
                                          kPlayerShown)},
                    {rowid});
}

// Each spend that the server answered, by its id. A row in doubt is an id answered: never one not yet carried out. A
// damaged reply is of a spend carried out, with its route's keys alone: a shield bought (the one of the player's that
// no other answer names, where the server can tell it: `shield_answered`), an alliance founded or enlarged to its
// size as the player's alliance stands now, a war's placement made; one of a damaged route has every route's keys, a
// damaged status that of a reply of 200, and a damaged route or player the one that the reply, the shields and the
// saves show (`RebuildSpend`). A row that is gone is put back from the save that holds its spend as waiting
// (`HeldSpend`).
const Table kSpends(
    "CREATE TABLE IF NOT EXISTS spend_requests (guid TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES players, route "
    "TEXT NOT NULL, status INTEGER NOT NULL, reply TEXT NOT NULL)",
    {.json = {{"reply", Table::Shape::Object}},
     .known = {{"route", kRouteSound.c_str()}, {"player", kPlayerSound.c_str()}},
     .whole = {{"status", 200, 599, 200}},
     .rebuild =
         "UPDATE OR IGNORE spend_requests SET reply = CASE route "
         "WHEN 'pvp_shield/buy' THEN coalesce((SELECT CASE WHEN count(*) = 1 THEN max(a.answer) END FROM (SELECT "
         "shield_answered(spend_requests.player, h.leaderboard, h.offer) AS answer FROM shields h WHERE h.player = "
         "spend_requests.player) a WHERE a.answer IS NOT NULL), json_object('on_cooldown', json('false'))) "
         "WHEN 'war/objectives/post' THEN json_object('success', json('true'), 'message', '') "
         "ELSE (SELECT CASE spend_requests.route "
         "WHEN 'alliance/create' THEN json_patch('{}', json_object('result_type', 'Success', 'alliance_name', a.name, "
         "'alliance_guid', a.guid, 'alliance_max_size', coalesce(z.max_size, 30), 'alliance_type', a.type)) "
         "WHEN 'alliance/upgrade' THEN json_object('result_type', 'Success', 'new_max_size', coalesce(z.max_size, "
         "30)) "
         "ELSE json_patch('{}', json_object('result_type', 'Success', 'on_cooldown', json('false'), 'success', "
         "json('true'), 'alliance_name', a.name, 'alliance_guid', a.guid, 'alliance_max_size', coalesce(z.max_size, "
         "30), 'new_max_size', coalesce(z.max_size, 30), 'alliance_type', a.type)) END FROM "
         "(SELECT 1) LEFT JOIN alliance_members m ON m.player = spend_requests.player LEFT JOIN alliances a ON "
         "a.guid = m.alliance LEFT JOIN alliance_sizes z ON z.alliance = a.guid AND typeof(z.max_size) = "
         "'integer') END WHERE rowid = ? AND NOT (typeof(reply) = 'text' AND json_valid(reply) AND json_type(reply) = "
         "'object')",
     .rebuildInCode = RebuildSpend,
     .putBack = PutBackSpends,
     .told = true,
     .indexes = {"player, route"}});

}  // namespace

HeldSpend::HeldSpend(std::string_view type, std::string_view route, Answer answer, bool idInForm)
    : type(type), route(route), answer(answer), idInForm(idInForm) {
    HeldSpends().push_back(this);
}

std::optional<std::string> SpendIdOf(const Call& call) {
    if (call.request.fields.count("request_guid") == 0) {
        return std::nullopt;
    }
    const std::string& id = call.Field("request_guid");
    if (id.empty() || id.size() > kLongestSpendId) {
        throw Refusal(kBadRequest, fmt::format("A request_guid holds 1 to {} characters.", kLongestSpendId));
    }
    return id;
}

Reply AnswerSpend(Call& call, std::string_view player, std::string_view route, const std::optional<std::string>& id,
                  const std::function<Reply()>& carryOut) {
    // A spend that is new to the server is carried out only for a record that goes on from the account's copy: the
    // price was paid in a record that another device of the account has left behind, which the saves' route refuses,
    // and the device gives it back. An answer kept for the id is the account's, whichever record asks for it.
    const Json kept =
        id ? call.db.QueryOne("SELECT player, route, status, reply FROM spend_requests WHERE guid = ?", {*id}) : Json();
    if (kept.IsNull() && !CallGoesOnFromStoredSave(call, player)) {
        return PlayedElsewhereRefusal();
    }
    if (!id) {
        return carryOut();
    }
    if (!kept.IsNull()) {
        if (kept["player"].Text() != player || kept["route"].Text() != route) {
            throw Refusal(kConflict, "That request id is another spend's.");
        }
        Reply reply(nullptr, kept["status"].AsInt());
        reply.body = kept["reply"].Text();
        return reply;
    }
    Reply reply = carryOut();
    if (!reply.held) {
        call.db.Execute("INSERT INTO spend_requests VALUES (?, ?, ?, ?, ?)",
                        {*id, player, route, reply.status, reply.body});
    }
    return reply;
}

}  // namespace tsr::server
