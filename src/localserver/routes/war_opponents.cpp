/*
 * Builds the answers for made-up alliances and their members straight from the `war` content,
 * without reading or writing the database. Members have no stored identity: their guid is composed
 * from the alliance's guid and their index in its `members` list, and a profile is found by
 * composing those guids again and comparing. The alliance answer and the profile share the same
 * guid and role rules, so what a player sees in the list can be opened as a profile. Reordering
 * `members` in the content therefore changes who a guid means.
 */
#include "localserver/routes/war_opponents.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace tsr::server {
namespace {

// As many as a players' alliance holds.
constexpr int kOpponentSize = 30;

// Each member's guid is the alliance's with their place after it.
std::string MemberGuid(const Json& opponent, size_t place) {
    // The place counts from 0, so the third member of alliance "a1" is "a1-member-2".
    return fmt::format("{}-member-{}", opponent.At("guid").Text(), place);
}

// The pointer leads into the content's own tree, not to a copy.
const Json* OpponentNamed(Call& call, std::string_view guid) {
    for (const Json& opponent : call.content.File("war").At("opponents").Items()) {
        if (opponent.At("guid").Text() == guid) {
            return &opponent;
        }
    }
    return nullptr;
}

std::string RoleAt(size_t place) {
    return place == 0 ? "Admin" : "Member";
}

}  // namespace

std::optional<Json> WarOpponentAlliance(Call& call, std::string_view guid) {
    const Json* opponent = OpponentNamed(call, guid);
    if (!opponent) {
        return std::nullopt;
    }
    Json members = Json::Array();
    const Json& names = opponent->At("members");
    for (size_t place = 0; place < names.Size(); ++place) {
        // Every member shows the time of this call as their last play.
        members.Add(Json::Object({{"name", names.At(place)},
                                  {"guid", MemberGuid(*opponent, place)},
                                  {"role", RoleAt(place)},
                                  {"last_played", call.now.ToIsoString()}}));
    }
    return Json::Object({{"alliance_name", opponent->At("name")},
                         {"alliance_guid", opponent->At("guid")},
                         {"alliance_max_size", kOpponentSize},
                         {"alliance_members", members},
                         {"alliance_applicants", Json::Array()},
                         {"alliance_type", "Private"},
                         {"alliance_purchase_type", "PurchasesPrivate"}});
}

std::optional<Json> WarOpponentMember(Call& call, std::string_view guid) {
    for (const Json& opponent : call.content.File("war").At("opponents").Items()) {
        const Json& names = opponent.At("members");
        for (size_t place = 0; place < names.Size(); ++place) {
            // The guid is compared whole rather than taken apart, so an alliance guid that itself
            // contains "-member-" causes no confusion.
            if (MemberGuid(opponent, place) != guid) {
                continue;
            }
            Json roster = Json::Array();
            // The player's level is that of their highest hero: heroes of 12, 40 and 25 give 40.
            // Without heroes it stays 1.
            int level = 1;
            for (const Json& hero : opponent.At("heroes").Items()) {
                level = std::max(level, hero.At("level").AsInt());
                // The roster's size before the hero is added gives instance ids that count from 1.
                roster.Add(Json::Object({{"character_identifier", hero.At("id")},
                                         {"effective_level", hero.At("level")},
                                         {"ability_levels", hero.At("ability_levels")},
                                         {"is_champion", false},
                                         {"instance_id", static_cast<int64_t>(roster.Size()) + 1},
                                         {"costume", ""},
                                         {"is_ascended", false}}));
            }
            return Json::Object({{"player_name", names.At(place)},
                                 {"guid", std::string(guid)},
                                 {"alliance_name", opponent.At("name")},
                                 {"alliance_guid", opponent.At("guid")},
                                 {"alliance_role", RoleAt(place)},
                                 {"player_level", level},
                                 {"player_xp_total", 0},
                                 {"roster", roster},
                                 {"roster_sup", Json::Array()}});
        }
    }
    return std::nullopt;
}

}  // namespace tsr::server
