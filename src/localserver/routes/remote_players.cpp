// What one player sees of another: their name, alliance, level, heroes and supports. A real player's heroes are those
// of the save they last uploaded; a made-up player's are written in `alliances.json`, as are the alliances that the
// server makes up. An event's rivals have profiles too, since the event's standings name them beside real players, and
// so do the members of the war's made-up opponents, whose standings name them.
#include "engine/crypto/digest.h"
#include "engine/text/encoding.h"
#include "localserver/routes/alliances.h"
#include "localserver/routes/events.h"
#include "localserver/routes/players.h"
#include "localserver/routes/saves.h"
#include "localserver/routes/war_opponents.h"

namespace tsr::server {
namespace {

// Marks a database in which the made-up alliances have been written.
const Table kMadeUpWritten("CREATE TABLE IF NOT EXISTS made_up_alliances_written (done INTEGER PRIMARY KEY)",
                           {.whole = {Table::Flag("done")}});

const Json& MadeUpAlliances(Call& call) {
    return call.content.File("alliances").At("alliances");
}

// The made-up player of that guid, or null.
const Json* MadeUpPlayer(Call& call, std::string_view guid) {
    for (const Json& alliance : MadeUpAlliances(call).Items()) {
        for (const Json& member : alliance.At("members").Items()) {
            if (member.At("guid").Text() == guid) {
                return &member;
            }
        }
    }
    return nullptr;
}

Json ArrayOr(const Json& value) {
    return value.IsArray() ? value : Json::Array();
}

// A hero of the save as the game's remote roster reads it.
Json RosterEntry(const Json& comic, const Json& progress) {
    return Json::Object({{"character_identifier", progress["Identifier"]},
                         {"effective_level", WholeOr(progress["EffectiveLevel"], 1)},
                         {"ability_levels", ArrayOr(progress["AbilitySlotUpgradeLevels"])},
                         {"is_champion", progress["IsChampion"].IsBool() && progress["IsChampion"].AsBool()},
                         {"instance_id", comic["InstanceID"].AsInt64()},
                         {"costume", progress["CostumeID"].IsText() ? progress["CostumeID"] : Json("")},
                         {"is_ascended", progress["isAscended"].IsBool() && progress["isAscended"].AsBool()}});
}

// The level, heroes and supports of the player's last uploaded save; empty lists when there is none. A member of the
// record of another kind than the game writes there is taken as missing.
void ReadSavedProfile(Call& call, std::string_view guid, Json& profile) {
    static const std::vector<JsonMember> kNoMembers;
    Json roster = Json::Array();
    Json supports = Json::Array();
    const std::optional<Json> record =
        StoredRecordMembers(call, guid, {"PlayerXPState", "ComicProgressData", "SupportProgressData"});
    if (record && record->IsObject()) {
        const Json& xp = (*record)["PlayerXPState"];
        profile.Set("player_level", WholeOr(xp["PlayerLevel"], 1));
        profile.Set("player_xp_total", WholeOr(xp["PlayerXPTotal"], 0));
        const Json& comics = (*record)["ComicProgressData"];
        for (const JsonMember& comic : comics.IsObject() ? comics.Members() : kNoMembers) {
            const Json& progress = comic.value["CharacterProgress"];
            if (comic.value["Type"] == Json("ComicProgressData_Character") && progress.IsObject() &&
                progress["Identifier"].IsText() && progress["Recruited"].IsBool() && progress["Recruited"].AsBool() &&
                comic.value["InstanceID"].IsInteger()) {
                roster.Add(RosterEntry(comic.value, progress));
            }
        }
        const Json& supported = (*record)["SupportProgressData"];
        for (const JsonMember& support : supported.IsObject() ? supported.Members() : kNoMembers) {
            const Json& value = support.value;
            supports.Add(Json::Object(
                {{"recruit_group", value["RecruitGroup"].IsText() ? value["RecruitGroup"] : Json(support.key)},
                 {"level", WholeOr(value["Level"], 1)},
                 {"rank", WholeOr(value["Rank"], 1)},
                 {"char_instance_id",
                  value["SupportedCharacter"].IsInteger() ? value["SupportedCharacter"].AsInt64() : int64_t{0}}}));
        }
    }
    profile.Set("roster", roster);
    profile.Set("roster_sup", supports);
}

// The events whose standings a player may be looking at: each running one and, for an event with a calendar, the run
// that has just ended too.
std::vector<Json> ShownLeaderboards(const Call& call) {
    std::vector<Json> shown = Leaderboards(call);
    for (const Json& event : call.content.File("events").At("leaderboards").Items()) {
        if (const std::optional<Json> current =
                event.Has("calendar") ? CurrentLeaderboard(call, event.At("guid").Text()) : std::nullopt) {
            const std::string& guid = current->At("guid").Text();
            const int64_t run = std::stoll(guid.substr(guid.rfind('-') + 1));
            if (const std::optional<Json> previous =
                    run > 1 ? FindLeaderboard(call, fmt::format("{}-{}", event.At("guid").Text(), run - 1))
                            : std::nullopt) {
                shown.push_back(*previous);
            }
        }
    }
    return shown;
}

// A versus rival's fighters, as a roster: the team that the event gives it.
Json TeamRoster(const Json& team) {
    Json roster = Json::Array();
    for (const Json& fighter : team.Items()) {
        roster.Add(Json::Object({{"character_identifier", fighter.At("id").AsText()},
                                 {"effective_level", fighter["eff_lvl"].IsNumber() ? fighter["eff_lvl"] : Json(1)},
                                 {"ability_levels", ArrayOr(fighter["abil_lvls"])},
                                 {"is_champion", false},
                                 {"instance_id", static_cast<int64_t>(roster.Size()) + 1},
                                 {"costume", ""},
                                 {"is_ascended", false}}));
    }
    return roster;
}

// The profile of an event's rival of that guid; none when no event shown now has it. A rival has no alliance; its
// level, heroes and supports are those of a made-up player, the same one each time, and a versus rival shows the team
// that it fights with instead.
std::optional<Json> RivalProfile(Call& call, std::string_view guid) {
    for (const Json& leaderboard : ShownLeaderboards(call)) {
        const std::vector<Rival> rivals = Rivals(leaderboard);
        for (size_t i = 0; i < rivals.size(); ++i) {
            if (rivals[i].guid != guid) {
                continue;
            }
            std::vector<const Json*> madeUp;
            for (const Json& alliance : MadeUpAlliances(call).Items()) {
                for (const Json& member : alliance.At("members").Items()) {
                    madeUp.push_back(&member);
                }
            }
            if (madeUp.empty()) {
                return std::nullopt;
            }
            const Json& like = *madeUp[Crc32(AsBytes(guid)) % madeUp.size()];
            const Json& teams = leaderboard["rival_teams"];
            const bool fights = teams.IsArray() && i < teams.Size() && teams.At(i).IsArray() && teams.At(i).Size() > 0;
            return Json::Object({{"player_name", rivals[i].name},
                                 {"guid", rivals[i].guid},
                                 {"alliance_name", ""},
                                 {"alliance_guid", ""},
                                 {"alliance_role", "Applicant"},
                                 {"player_level", like["player_level"].AsInt()},
                                 {"player_xp_total", like["player_xp_total"].AsInt()},
                                 {"roster", fights ? TeamRoster(teams.At(i)) : ArrayOr(like["roster"])},
                                 {"roster_sup", fights ? Json::Array() : ArrayOr(like["roster_sup"])}});
        }
    }
    return std::nullopt;
}

// Another player's profile. Anyone may read it: it holds nothing that the player keeps to themself.
const Route kRemotePlayer("GET", "/v3/remote_player_data/{}/", [](Call& call) -> Reply {
    Caller(call);
    WriteMadeUpAlliances(call);
    const Json row =
        call.db.QueryOne("SELECT guid, coalesce(name, '') AS name FROM players WHERE guid = ?", {call.Segment(0)});
    if (row.IsNull()) {
        if (std::optional<Json> rival = RivalProfile(call, call.Segment(0))) {
            return std::move(*rival);
        }
        if (std::optional<Json> opponent = WarOpponentMember(call, call.Segment(0))) {
            return std::move(*opponent);
        }
        throw Refusal(kNotFound, "There is no such player.");
    }
    return ProfileOfPlayer(call, row["guid"].Text(), row["name"].Text());
});

// The made-up alliance of that guid, or null.
const Json* MadeUpAlliance(Call& call, const Json& guid) {
    for (const Json& alliance : MadeUpAlliances(call).Items()) {
        if (guid.IsText() && alliance.At("guid").Text() == guid.Text()) {
            return &alliance;
        }
    }
    return nullptr;
}

}  // namespace

Json ProfileOfPlayer(Call& call, const std::string& guid, const std::string& name) {
    const Json membership = call.db.QueryOne(
        "SELECT a.guid AS guid, a.name AS name, m.role AS role FROM alliance_members m JOIN alliances a ON a.guid = "
        "m.alliance WHERE m.player = ?",
        {guid});
    Json profile = Json::Object({{"player_name", name},
                                 {"guid", guid},
                                 {"alliance_name", membership.IsNull() ? Json("") : membership["name"]},
                                 {"alliance_guid", membership.IsNull() ? Json("") : membership["guid"]},
                                 {"alliance_role", membership.IsNull() ? Json("Applicant") : membership["role"]}});
    if (const Json* madeUp = MadeUpPlayer(call, guid)) {
        profile.Set("player_level", (*madeUp)["player_level"].AsInt());
        profile.Set("player_xp_total", (*madeUp)["player_xp_total"].AsInt());
        profile.Set("roster", ArrayOr((*madeUp)["roster"]));
        profile.Set("roster_sup", ArrayOr((*madeUp)["roster_sup"]));
    } else {
        ReadSavedProfile(call, guid, profile);
    }
    return profile;
}

void RestoreMadeUpAlliance(Call& call, const Json& guid) {
    if (const Json* alliance = MadeUpAlliance(call, guid)) {
        call.db.Execute("INSERT OR IGNORE INTO alliances VALUES (?, ?, ?, 'PurchasesPrivate')",
                        {guid, alliance->At("name"), alliance->At("type")});
    }
}

void RestoreMadeUpPlayer(Call& call, const Json& guid) {
    if (const Json* member = guid.IsText() ? MadeUpPlayer(call, guid.Text()) : nullptr) {
        call.db.Execute("INSERT OR IGNORE INTO players (guid, name) VALUES (?, ?)", {guid, member->At("name")});
    }
}

// Nobody changes a made-up alliance's name or types, nor a made-up player's name: what was written stands.
void RebuildMadeUpAlliance(Call& call, const Json& rowid) {
    const Json row = call.db.QueryOne("SELECT guid FROM alliances WHERE rowid = ?", {rowid});
    if (const Json* alliance = row.IsNull() ? nullptr : MadeUpAlliance(call, row["guid"])) {
        call.db.Execute(
            "UPDATE OR IGNORE alliances SET name = ?, type = ?, purchase_type = 'PurchasesPrivate' WHERE rowid = ?",
            {alliance->At("name"), alliance->At("type"), rowid});
    }
}

void RebuildMadeUpPlayer(Call& call, const Json& rowid) {
    const Json row = call.db.QueryOne("SELECT guid FROM players WHERE rowid = ? AND typeof(guid) = 'text'", {rowid});
    if (const Json* member = row.IsNull() ? nullptr : MadeUpPlayer(call, row["guid"].Text())) {
        call.db.Execute("UPDATE OR IGNORE players SET name = ? WHERE rowid = ?", {member->At("name"), rowid});
    }
}

void RebuildMadeUpEntry(Call& call, const Json& rowid) {
    const Json row = call.db.QueryOne(
        "SELECT player, leaderboard FROM event_entries WHERE rowid = ? AND typeof(player) = 'text' AND "
        "typeof(leaderboard) = 'text'",
        {rowid});
    const Json* member = row.IsNull() ? nullptr : MadeUpPlayer(call, row["player"].Text());
    if (member == nullptr || !(*member)["scores"][row["leaderboard"].Text()].IsInteger()) {
        return;
    }
    const Json& score = (*member)["scores"][row["leaderboard"].Text()];
    call.db.Execute(
        "UPDATE OR IGNORE event_entries SET score = CASE WHEN typeof(score) = 'integer' THEN score ELSE ? END, wins = "
        "CASE WHEN typeof(wins) = 'integer' THEN wins ELSE 0 END, tier = CASE WHEN typeof(tier) = 'integer' THEN tier "
        "ELSE -1 END WHERE rowid = ?",
        {score.AsInt64(), rowid});
}

void WriteMadeUpAlliances(Call& call) {
    if (!call.db.QueryOne("SELECT 1 FROM made_up_alliances_written").IsNull()) {
        return;
    }
    const int64_t now = call.now.ToUnixMilliseconds();
    for (const Json& alliance : MadeUpAlliances(call).Items()) {
        const std::string& guid = alliance.At("guid").Text();
        if (!call.db
                 .QueryOne("SELECT 1 FROM alliances WHERE casefold(name) = casefold(?) AND guid != ?",
                           {alliance.At("name"), guid})
                 .IsNull()) {
            continue;  // A real player founded one of that name first.
        }
        call.db.Execute("INSERT OR IGNORE INTO alliances VALUES (?, ?, ?, 'PurchasesPrivate')",
                        {guid, alliance.At("name"), alliance.At("type")});
        bool first = true;
        int64_t joined = now - 40 * 86'400'000LL;
        std::string asker;
        for (const Json& member : alliance.At("members").Items()) {
            const std::string& player = member.At("guid").Text();
            call.db.Execute(
                "INSERT OR IGNORE INTO players (guid, name) SELECT ?1, ?2 WHERE NOT EXISTS (SELECT 1 FROM "
                "players WHERE casefold(name) = casefold(?2) AND guid <> ?1)",
                {player, member.At("name")});
            if (call.db.QueryOne("SELECT 1 FROM players WHERE guid = ?", {player}).IsNull()) {
                continue;  // A real player has that name.
            }
            call.db.Execute("INSERT OR IGNORE INTO alliance_members VALUES (?, ?, ?, ?)",
                            {player, guid, first ? "Admin" : "Member", joined});
            for (const JsonMember& score : member["scores"].Members()) {
                call.db.Execute("INSERT OR IGNORE INTO event_entries VALUES (?, ?, ?, 0, -1)",
                                {player, score.key, score.value.AsInt()});
            }
            first = false;
            joined += 3 * 86'400'000LL;
            asker = player;
        }
        // The youngest made-up member asked for team-ups an hour ago, so that the alliance's chat holds a request to
        // answer.
        if (!asker.empty()) {
            call.db.Execute("INSERT OR IGNORE INTO team_up_requests VALUES (?, ?, ?, '[]')",
                            {asker, guid, now - 3'600'000});
        }
    }
    call.db.Execute("INSERT INTO made_up_alliances_written VALUES (1)");
}

}  // namespace tsr::server
