// The alliance war's routes: the caller and its offensive, the schedule, enrolment, fronts and objectives, defenders,
// attacks and their reservations, standings, rewards, the log, morale and resolve, and blessings. Every call carries
// the war token. The rules they play by are in war_rules.cpp and docs/server.md.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/base/sort.h"
#include "engine/text/guid.h"
#include "engine/text/regex.h"
#include "engine/text/strings.h"
#include "localserver/routes/events.h"
#include "localserver/routes/hero_limits.h"
#include "localserver/routes/players.h"
#include "localserver/routes/spends.h"
#include "localserver/routes/war_rules.h"
#include "localserver/war_schedule.h"

namespace tsr::server::war::detail {
namespace {

// --- The caller.

// A last segment after the route's own names the operation, which must be the one under way or "global".
void RequireOperation(const Call& call, const Context& context, size_t routeSegments) {
    // routeSegments counts the route's own placeholders, so a surplus segment means that the path
    // ends with an operation. A route of 3 placeholders called with 4 segments has its fourth
    // checked; called with 3, it names no operation and nothing is compared.
    if (call.segments.size() > routeSegments) {
        const std::string& operation = call.segments.back();
        if (operation != "global" && operation != context.step.OperationId()) {
            Refuse("AVA_INVALID_OPERATION");
        }
    }
}

// The token, the player that the path names, and the calendar played out, whatever operation the path names.
Context BeginInAnyOperation(Call& call, bool namesPlayer = true) {
    // The token is checked before the player is looked up or the calendar is moved on, so a call
    // without a valid one changes nothing.
    CheckWarToken(call);
    Context context{namesPlayer ? CallerNamed(call, call.Segment(0)) : Caller(call), std::nullopt, {}, {}, {}};
    context.step = Progress(call);
    // The war's time is read once and kept in the context, so that the holds, morale and log of
    // one call are all measured from the same moment.
    context.now = WarNow(call);
    context.membership = FullMembership(call, context.player.guid);
    // A match is looked up only during an offensive and for a member of an alliance. Hence a
    // context with a match also has a membership, which handlers rely on when they read the
    // member's role after RequireMatch.
    if (context.membership && context.step.phase == war::kOffensive) {
        context.match = FindMatch(call, context.step.OffensiveId(), context.membership->alliance);
        // A player who is not on the match's roster is treated as having no match at all. The
        // schedule route calls FindMatch again to tell this case from an alliance that was not
        // matched.
        if (context.match && !context.match->HasPlayer(context.player.guid)) {
            context.match.reset();
        }
    }
    return context;
}

// Every war call starts here: the caller, in the operation that its path names.
Context Begin(Call& call, size_t routeSegments, bool namesPlayer = true) {
    Context context = BeginInAnyOperation(call, namesPlayer);
    // The operation is compared after the calendar has been played out, so a path naming an
    // operation that has just ended is refused even if this very call ended it.
    RequireOperation(call, context, routeSegments);
    return context;
}

// The caller's alliance's latest offensive of the operation; the caller must be in an alliance.
std::optional<Match> LatestMatchOfMember(Call& call, const Context& context) {
    // Refuse throws, so the membership can be dereferenced below without another check.
    if (!context.membership) {
        Refuse("AVA_NOT_IN_ALLIANCE");
    }
    return LatestMatch(call, context.step, context.membership->alliance);
}

// The reference points into the context, which must outlive it: handlers keep the context in a
// local variable for the whole call. Use this for what needs a running offensive and a place on
// its roster; LatestMatchOfMember serves what may also be read between offensives.
const Match& RequireMatch(const Context& context) {
    if (!context.match) {
        Refuse("AVA_NOT_IN_OFFENSIVE");
    }
    return *context.match;
}

Json Body(const Call& call) {
    // Text that does not parse and JSON of another kind, such as an array, are refused alike, so
    // callers can look up keys at once.
    std::optional<Json> body = Json::TryParse(call.request.body);
    if (!body || !body->IsObject()) {
        throw Refusal(kBadRequest, "The body must be a JSON object.");
    }
    return *body;
}

int IntOf(const Json& body, std::string_view key) {
    const Json& value = body[key];
    // A missing key fails here like a value of the wrong kind. The range is tested on the 64-bit
    // value before it is narrowed: 2147483648 is refused rather than wrapped to a negative number.
    if (!value.IsInteger() || !std::in_range<int>(value.AsInt64())) {
        throw Refusal(kBadRequest, fmt::format("The {} must be a whole number of 32 bits.", key));
    }
    return value.AsInt();
}

std::string TextOf(const Json& body, std::string_view key) {
    const Json& value = body[key];
    // An empty text passes: a caller to whom it matters must test for it, or look the value up and
    // refuse what it does not find.
    if (!value.IsText()) {
        throw Refusal(kBadRequest, fmt::format("The {} must be a text.", key));
    }
    return value.Text();
}

// The result is a reference into the caller's vector, so the vector must be a named variable that
// outlives it, not the temporary that FrontsOf returns.
const Front& FrontAt(const std::vector<Front>& fronts, std::string_view segment) {
    const std::optional<int> index = ParseInt(segment);
    // The segment is a position in the list, counted from 0: with 6 fronts, "0" to "5" are
    // accepted, while "6", "-1" and text that is no number are refused.
    if (!index || *index < 0 || *index >= static_cast<int>(fronts.size())) {
        Refuse("AVA_INVALID_FRONT_INDEX");
    }
    return fronts[static_cast<size_t>(*index)];
}

int ObjectiveAt(std::string_view segment) {
    const std::optional<int> index = ParseInt(segment);
    // Objectives are numbered from 0 within their front, so kObjectivesPerFront itself is already
    // out of range.
    if (!index || *index < 0 || *index >= kObjectivesPerFront) {
        Refuse("AVA_INVALID_OJECTIVE_INDEX");
    }
    return *index;
}

// --- The schedule.

Json ScheduleBody(Call& call, const Context& context) {
    const Step& step = context.step;
    // The membership is dereferenced unchecked: the caller must have dealt with a player without
    // an alliance first, as the schedule route does.
    const Membership& membership = *context.membership;
    // This takes the latest match rather than the context's, so that the opponent is still shown
    // between offensives and to a member who is not on the roster.
    const std::optional<Match> match = LatestMatch(call, step, membership.alliance);
    const Blessing blessing = BlessingOf(call, step);
    const war::Timings timings = TimingsOf(call);
    Json body = Json::Object({{"id", step.OperationId()},
                              {"operation_id", step.OperationId()},
                              {"current_phase", step.phase},
                              {"ends_at", Iso(step.phaseEnd)},
                              {"offensive_count", step.OffensivesFought()},
                              {"opponent", match ? match->opponent : ""},
                              {"opponent_name", match ? match->opponentName : ""},
                              {"buff", blessing.buff},
                              {"affiliation", blessing.affiliation},
                              {"current_offensive", nullptr},
                              {"total_offensives", timings.offensives},
                              {"total_engagements", timings.engagements},

                              {"offensive_rank", nullptr},
                              {"operation_rank", nullptr},
                              {"opt_in_state", EnrolmentOf(call, membership.alliance).State()}});
    // Outside an offensive current_offensive stays null, as set above. Inside one, the two ends
    // differ: the outer ends_at is the phase's, and this one is the end of the stage within it.
    if (step.phase == war::kOffensive) {
        body.Set("current_offensive", Json::Object({{"current_phase", step.stage},
                                                    {"ends_at", Iso(step.end)},
                                                    {"engagement_count", step.EngagementsFought()}}));
    }
    // The game lists these as the war's prizes in every phase; what was reached comes with the player's rewards.
    auto [players, alliances] = PrizeTables(call, step.OperationId());
    body.Set("player_rewards", players);
    body.Set("alliance_rewards", alliances);
    if (match) {
        // The last argument chooses the span of the standings: false for the match's offensive
        // alone, true for the whole operation. Without a match both ranks stay null.
        body.Set("offensive_rank", Leaderboard(call, *match, false)["alliance_rank"]);
        body.Set("operation_rank", Leaderboard(call, *match, true)["alliance_rank"]);
    }
    return body;
}

// --- Routes. Each is also reached with the operation's id as one more segment.

struct WarRoute {
    // One handler serves both patterns. It tells them apart by the number of segments, which is
    // why it passes its own count to Begin.
    WarRoute(std::string_view method, std::string_view pattern, Route::Handler handler)
        : plain(method, pattern, kOk, handler), withOperation(method, Extended(pattern), kOk, handler) {}

    static std::string_view Extended(std::string_view pattern) {
        // The list is a static inside the function, so it is built on first use and is ready when
        // the route constants of this namespace are initialised at start-up.
        static std::vector<std::unique_ptr<std::string>> kept;
        // The callers receive views of these strings, so each lives in its own heap allocation:
        // when the vector grows, it moves the pointers and not the characters. Strings held
        // directly in the vector could move and leave earlier views dangling. "/war/score/get/{}/"
        // becomes "/war/score/get/{}/{}/".
        kept.push_back(std::make_unique<std::string>(std::string(pattern) + "{}/"));
        return *kept.back();
    }

    Route plain;
    Route withOperation;
};

const WarRoute kIsOptedIn("GET", "/war/alliances/is_opted_in/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    // A player without an alliance gets a plain "no" to all three questions rather than a refusal.
    if (!context.membership) {
        return Ok(Json::Object({{"isOptedIn", false}, {"pendingDeactivation", false}, {"onMembershipList", false}}));
    }
    const Enrolment enrolment = EnrolmentOf(call, context.membership->alliance);
    // A pending change counts differently each way. An alliance waiting to enter already reads as
    // opted in; one waiting to leave still reads as opted in, with pendingDeactivation set beside
    // it. onMembershipList is true only during an offensive, for a player on its roster.
    return Ok(Json::Object({{"isOptedIn", enrolment.optedIn || enrolment.pending == "in"},
                            {"pendingDeactivation", enrolment.pending == "out"},
                            {"onMembershipList", context.match.has_value()}}));
});

// An alliance's admin opts it in or out: at once outside an offensive, else from the next one.
Reply ChangeEnrolment(Call& call, bool optIn) {
    const Context context = Begin(call, 1);
    if (!context.membership) {
        Refuse("AVA_NOT_IN_ALLIANCE");
    }
    // The role is compared by its exact text. It is tested before the enrolment is read, so that a
    // plain member learns nothing of the change and makes none.
    if (context.membership->role != "Admin") {
        Refuse("AVA_NOT_ALLIANCE_ADMIN");
    }
    const std::string& alliance = context.membership->alliance;
    Enrolment enrolment = EnrolmentOf(call, alliance);
    // What counts is where the alliance is heading, not where it stands. Opting in is already done
    // when it is in with no exit pending, or out with an entry pending. An alliance that is in
    // with "out" pending may therefore opt in again, which cancels the exit; opting out mirrors
    // this.
    const bool already = optIn ? (enrolment.optedIn ? enrolment.pending != "out" : enrolment.pending == "in")
                               : (enrolment.optedIn ? enrolment.pending == "out" : enrolment.pending != "in");
    if (already) {
        // This is answered rather than refused, because the reply also carries the enrolment's
        // state.
        return Json::Object({{"success", false},
                             {"message", optIn ? "AVA_ALLIANCE_ALREADY_OPTED_IN" : "AVA_ALLIANCE_ALREADY_OPTED_OUT"},
                             {"opt_in_state", enrolment.State()}});
    }
    // Only a real change waits for the offensive to end. If the alliance already stands where it
    // is asked to be, the request merely withdraws the pending change, and the branch below clears
    // it at once, even during an offensive.
    if (context.step.phase == war::kOffensive && enrolment.optedIn != optIn) {
        enrolment.pending = optIn ? "in" : "out";
    } else {
        enrolment = {optIn, ""};
    }
    // The row is replaced as a whole, so the enrolment must be complete here: its standing and its
    // pending change are written together.
    call.db.Execute("INSERT OR REPLACE INTO war_alliances VALUES (?, ?, ?)",
                    {alliance, enrolment.optedIn ? 1 : 0, enrolment.pending});
    return Ok(Json::Object({{"opt_in_state", enrolment.State()}}));
}

const WarRoute kOptIn("POST", "/war/alliances/opt_in/{}/", [](Call& call) { return ChangeEnrolment(call, true); });
const WarRoute kOptOut("POST", "/war/alliances/opt_out/{}/", [](Call& call) { return ChangeEnrolment(call, false); });

const WarRoute kSchedule("GET", "/war/schedule/get_player_operation/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    // Without an alliance there is no schedule to show: the answer is a success with a null body.
    // This also meets ScheduleBody's need for a membership.
    if (!context.membership) {
        return Ok(Json::Object({{"body", nullptr}}));
    }
    Json reply = Ok(Json::Object({{"body", ScheduleBody(call, context)}}));
    // A member who joined after the alliance was matched sits this offensive out.
    if (context.step.phase == war::kOffensive && !context.match &&
        FindMatch(call, context.step.OffensiveId(), context.membership->alliance)) {
        // The schedule still goes out in the body; only the success flag and the message are
        // changed on the finished reply.
        reply.Set("success", false);
        reply.Set("message", "AVA_ALLIANCE_MEMBERSHIP_MISMATCH");
    }
    return reply;
});

const WarRoute kScore("GET", "/war/score/get/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    const std::optional<Match> match = LatestMatchOfMember(call, context);
    if (!match) {
        // An alliance with no match yet in this operation gets zeros in the usual shape, not an
        // error.
        return Ok(
            Json::Object({{"score", Json::Object({{"score", 0}, {"total_score", 0}, {"score_eligible", false}})}}));
    }
    // Scores are stored per offensive, so the join gathers those of the whole operation. The
    // alliance's guid is bound twice: once for whose record of the war a row belongs to, once for
    // the side that scored. The opponent's points lie in the same record under the other side. The
    // coalesce turns the null sum of no rows into 0.
    const Json own = call.db.QueryOne(
        "SELECT coalesce(sum(s.score), 0) AS s FROM war_scores s JOIN war_offensives w ON w.offensive = s.offensive "
        "AND w.alliance = s.alliance WHERE w.operation = ? AND s.alliance = ? AND s.side = ? AND s.player = ?",
        {match->operation, match->alliance, match->alliance, context.player.guid});
    int total = 0;
    // The sides are asked for over the whole operation, to match the span of the player's own sum
    // above, and only the caller's side is added up.
    for (const Side& side : Sides(call, *match, true)) {
        total += side.guid == match->alliance ? side.score : 0;
    }
    return Ok(Json::Object({{"score", Json::Object({{"score", own["s"]},
                                                    {"total_score", total},
                                                    {"score_eligible", match->HasPlayer(context.player.guid)}})}}));
});

const WarRoute kDomain("GET", "/war/operations/domain/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    // The domain belongs to a match under way, so outside an offensive, or off its roster, this
    // refuses instead of falling back to the latest match.
    return Ok(Json::Object({{"domain_id", RequireMatch(context).domain}}));
});

const WarRoute kAllFronts("GET", "/war/operations/fronts/get/{}/all/", [](Call& call) -> Reply {
    // The count covers the placeholders and not the literal "all": only the player's segment is
    // the route's own here, and a second one names the operation.
    const Context context = Begin(call, 1);
    const Match& match = RequireMatch(context);
    Json fronts = Json::Array();
    for (const Front& front : FrontsOf(call, match)) {
        fronts.Add(FrontJson(call, match, front, context.now));
    }
    return Ok(Json::Object({{"fronts", fronts}}));
});

const WarRoute kFront("GET", "/war/operations/fronts/get/{}/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 2);
    const Match& match = RequireMatch(context);
    // The list is kept in a variable because FrontAt returns a reference into it.
    const std::vector<Front> fronts = FrontsOf(call, match);
    return Ok(Json::Object({{"front", FrontJson(call, match, FrontAt(fronts, call.Segment(1)), context.now)}}));
});

const WarRoute kAllObjectives("GET", "/war/operations/objectives/get/{}/{}/all/", [](Call& call) -> Reply {
    const Context context = Begin(call, 2);
    const Match& match = RequireMatch(context);
    const std::vector<Front> fronts = FrontsOf(call, match);
    const Front& front = FrontAt(fronts, call.Segment(1));
    // The objectives go out as an object keyed by their number as text, "0", "1" and so on, not as
    // an array.
    Json objectives = Json::Object();
    for (int i = 0; i < kObjectivesPerFront; ++i) {
        objectives.Set(std::to_string(i), ObjectiveJson(call, match, front.index, i, context.now));
    }
    return Ok(Json::Object({{"objectives", objectives}}));
});

const WarRoute kObjective("GET", "/war/operations/objectives/get/{}/{}/{}/", [](Call& call) -> Reply {
    // The three segments are the player, the front and the objective, at positions 0, 1 and 2. A
    // fourth would be the operation.
    const Context context = Begin(call, 3);
    const Match& match = RequireMatch(context);
    const std::vector<Front> fronts = FrontsOf(call, match);
    const Front& front = FrontAt(fronts, call.Segment(1));
    return Ok(Json::Object(
        {{"objective", ObjectiveJson(call, match, front.index, ObjectiveAt(call.Segment(2)), context.now)}}));
});

// Defenders are placed on a front that the alliance holds: its own during mobilisation, and one that it has captured
// during an engagement too.
void RequireMobilising(const Context& context, const Match& match, const Front& front) {
    // Holding is tested before the stage, so a front held by the other side gives the same refusal
    // in every stage.
    if (!front.HeldBy(match, match.alliance)) {
        Refuse("AVA_FRONT_NOT_HELD");
    }
    const std::string& stage = context.step.stage;
    const bool mobilising = stage == war::kInitialMobilization || stage == war::kMobilization;
    // During an engagement the front's captured flag decides: a captured front that the alliance
    // holds still takes defenders, while its untouched home front is refused until the next
    // mobilisation.
    if (!mobilising && !(front.captured && stage == war::kEngagement)) {
        Refuse("AVA_NOT_MOBILIZATION_PHASE");
    }
}

// Refuses a hero that the game does not have, or one with more stars than the front allows.
void RequireHeroFor(Call& call, const Front& front, std::string_view id) {
    const std::optional<int> stars = HeroStars(call, id);
    if (!stars) {
        Refuse("AVA_CHARACTER_INVALID_ID");
    }
    // The limit itself is allowed: on a front with a limit of 4, a hero of 4 stars passes and one
    // of 5 is refused. Defenders and attackers go through this same test.
    if (*stars > front.starLimit) {
        Refuse("AVA_FRONT_STAR_TOO_HIGH");
    }
}

// A defender's record holds no level beyond what the game gives its hero, as a versus team's does: the attackers'
// games fight it at those levels. A member of another kind is taken as the game's default, as before.
void RequireLevelsOfTheGame(Call& call, std::string_view character, const Json& body) {
    const std::optional<HeroLimits> limits = LimitsOfHero(call, character);
    // Without known limits there is nothing to compare with, and the levels pass unchecked.
    if (!limits) {
        return;
    }
    // A value that is not an integer passes, since PlaceDefender stores its default in place of
    // such a level. The lower bound of -1 used below is that default, so a body that spells it out
    // is accepted too.
    const auto within = [](const Json& value, int64_t lowest, int64_t highest) {
        return !value.IsInteger() || (value.AsInt64() >= lowest && value.AsInt64() <= highest);
    };
    const auto abilitiesWithin = [&](const Json& values) {
        // An array may be shorter than the hero's abilities but not longer, and its integers must
        // lie from 0 to the highest ability level. Something other than an array passes, as it is
        // stored as an empty one.
        return !values.IsArray() ||
               (values.Size() <= limits->abilities && std::ranges::all_of(values.Items(), [&](const Json& value) {
                    return within(value, 0, kHighestAbilityLevel);
                }));
    };
    // The supporter is held to shared bounds: its level to the effective levels of the hero that
    // it supports, its rank to the highest ability level.
    if (!within(body["eff_lvl"], -1, limits->effectiveLevels) ||
        !within(body["sup_level"], -1, limits->effectiveLevels) ||
        !within(body["sup_rank"], -1, kHighestAbilityLevel) || !abilitiesWithin(body["abil_lvls"]) ||
        !abilitiesWithin(body["abil_sets"])) {
        throw Refusal(kBadRequest, "A defender's levels are beyond what the game gives its hero.");
    }
}

// The spend's id of a placement, `request_guid` in its body: none for a body without one (an older game's).
std::optional<std::string> SpendIdIn(const Json& body) {
    const Json& id = body["request_guid"];
    // A missing id and one that is null are the same: the placement has no id to be recognised by.
    if (id.IsNull()) {
        return std::nullopt;
    }
    // An id that is present but unusable is refused rather than ignored. Ignoring it would carry
    // out the placement without a record, and the same request sent again could not be matched to
    // it.
    if (!id.IsText() || id.Text().empty() || id.Text().size() > kLongestSpendId) {
        throw Refusal(kBadRequest, fmt::format("A request_guid is a text of 1 to {} characters.", kLongestSpendId));
    }
    return id.Text();
}

Reply PlaceDefender(Call& call, const Context& context, const Json& body) {
    // The order below matters. All checks come before the first write, since the assign route
    // turns a refusal by the war's rules into a stored answer and counts on nothing having
    // changed. A new check belongs above the resolve being spent.
    const Match& match = RequireMatch(context);
    // A debug placement needs developer mode; it then skips the test of the stage and spends
    // neither resolve nor a purchase. The other rules, such as stars, levels, health and free
    // slot, still hold for it.
    const bool debug = body["debug"].IsBool() && body["debug"].AsBool();
    if (debug) {
        RequireDeveloperMode(call);
    }
    const std::string character = TextOf(body, "id");
    // A hero placed already is told so first, whatever the step now is: a placement sent again after its answer was
    // lost finds itself.
    if (!call.db
             .QueryOne("SELECT 1 FROM war_defenders WHERE offensive = ? AND alliance = ? AND assigned_by = ? AND "
                       "character = ?",
                       {match.offensive, match.alliance, context.player.guid, character})
             .IsNull()) {
        // The match is on the player as well as the hero: two members may place the same hero, but
        // one member may place it only once in an offensive. Removing the defender deletes the row
        // and lifts this.
        Refuse("AVA_CHARACTER_ALREADY_ASSIGNED");
    }
    const std::vector<Front> fronts = FrontsOf(call, match);
    const Front& front = FrontAt(fronts, call.Segment(1));
    const int objective = ObjectiveAt(call.Segment(2));
    if (!debug) {
        RequireMobilising(context, match, front);
    }
    // An objective that has been lost takes no new defenders while its front still stands. Once
    // the whole front is captured, the objective's own mark no longer counts, and the holder may
    // fill it.
    if (!ObjectiveRow(call, match, front.index, objective)["captured_by"].Text().empty() && !front.captured) {
        Refuse("AVA_OBJECTIVE_TAKEN");
    }
    RequireHeroFor(call, front, character);
    RequireLevelsOfTheGame(call, character, body);
    const int slot = IntOf(body, "slot_id");
    // Slots count from 0: with 5 to an objective, 0 to 4 are accepted.
    if (slot < 0 || slot >= SlotsPerObjective(call)) {
        Refuse("AVA_INVALID_SLOT");
    }
    const int maximumHealth = IntOf(body, "maximum_health");
    // Elsewhere a defender counts as standing only while its health is above 0, so one placed at 0
    // would fill a slot without defending anything.
    if (maximumHealth <= 0) {
        throw Refusal(kBadRequest, "The maximum_health must be above 0.");
    }
    // The attackers' games fight the defender at this health: no more than play gives its hero, with its support.
    const std::optional<int64_t> highestHealth =
        HighestDefenderHealth(call, character, body["sup_id"].IsText() ? body["sup_id"].Text() : "");
    // Where no highest health is known for the hero, the figure given is taken as it is.
    if (highestHealth && maximumHealth > *highestHealth) {
        throw Refusal(kBadRequest, "A defender's health is beyond what the game gives its hero.");
    }
    if (!call.db
             .QueryOne("SELECT 1 FROM war_defenders WHERE offensive = ? AND alliance = ? AND front = ? AND objective "
                       "= ? AND slot = ?",
                       {match.offensive, match.alliance, front.index, objective, slot})
             .IsNull()) {
        Refuse("AVA_SLOT_TAKEN");
    }
    // A placement is bought only when the hero has no resolve of its own to spend: only such a placement gives its
    // purchase back when it is removed.
    const bool purchase = body["purchase"].IsBool() && body["purchase"].AsBool();
    bool bought = false;
    if (!debug) {
        // The hero's own resolve goes first, even when the body asks for a purchase. The row
        // counts what was used, so the first placement creates it with 1 and later ones add to it.
        if (ResolveLeft(call, match, context.player.guid, character) > 0) {
            call.db.Execute(
                "INSERT INTO war_resolve VALUES (?, ?, ?, 1) ON CONFLICT (offensive, player, character) DO UPDATE SET "
                "used = used + 1",
                {match.offensive, context.player.guid, character});
        } else if (purchase) {
            // A purchase is counted for the player and leaves the hero's used resolve alone. The
            // flag set here ends up in the stored placement.
            AddPurchases(call, match, context.player.guid, 1);
            bought = true;
        } else {
            // Neither resolve nor a purchase is available, and nothing has been written yet, so
            // the refusal leaves the war unchanged.
            Refuse("AVA_CHARACTER_NO_RESOLVE");
        }
    }
    // Each field of the wrong kind is replaced by a neutral default, so readers find a fixed
    // shape. The purchase field records what really happened and not what the body asked for:
    // removal and the check of held spends both read it back.
    const Json placement =
        Json::Object({{"instance_id", body["instance_id"].IsInteger() ? body["instance_id"] : 0},
                      {"eff_lvl", body["eff_lvl"].IsInteger() ? body["eff_lvl"] : -1},
                      {"abil_lvls", body["abil_lvls"].IsArray() ? body["abil_lvls"] : Json::Array()},
                      {"abil_sets", body["abil_sets"].IsArray() ? body["abil_sets"] : Json::Array()},
                      {"is_champion", body["is_champion"].IsBool() && body["is_champion"].AsBool()},
                      {"sup_id", body["sup_id"].IsText() ? body["sup_id"] : ""},
                      {"sup_level", body["sup_level"].IsInteger() ? body["sup_level"] : -1},
                      {"sup_rank", body["sup_rank"].IsInteger() ? body["sup_rank"] : -1},
                      {"costume", body["costume"].IsText() ? body["costume"] : ""},
                      {"purchase", bought},
                      {"purchase_count", body["purchase_count"].IsInteger() ? body["purchase_count"] : 0}});
    // The values follow the order of the table's columns. The health is given twice because a new
    // defender starts with its current health equal to its maximum.
    call.db.Execute("INSERT INTO war_defenders VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {match.offensive, match.alliance, front.index, objective, slot, character, context.player.guid,
                     context.player.name, maximumHealth, maximumHealth, placement.Dump()});
    Log(call, match, context.now, "DEFENDER_ASSIGNED", context.player.name, match.alliance,
        Json::Object({{"front", front.index}, {"objective", objective}, {"slot", slot}, {"character", character}}));
    return Ok();
}

// A bought placement that a save holds as waiting was carried out when its hero stands where it names, placed by its
// player as a purchase: its answer is the placement's success, so that the price kept is the one that the war kept.
const HeldSpend kHeldResolve(
    "ResolvePurchaseRequest", "war/objectives/post",
    [](Call& call, const Json& player, const Json& pending) -> std::optional<Json> {
        // "operations/objectives/post/GUID/FRONT/OBJECTIVE/", with the operation's id after it or not.
        constexpr std::string_view kPost = "operations/objectives/post/";
        // A save may hold something else here, so a path that is not text becomes an empty view,
        // which fails the prefix test below.
        const std::string_view path = pending["Path"].IsText() ? pending["Path"].Text() : std::string_view();
        const std::optional<Json> body =
            pending["Body"].IsText() ? Json::TryParse(pending["Body"].Text()) : std::nullopt;
        if (!path.starts_with(kPost) || !body || !body->IsObject()) {
            return std::nullopt;
        }
        // After the prefix, "GUID/2/4/" splits into the player, front 2 and objective 4. Segments
        // beyond the third, such as an operation, are ignored.
        const std::vector<std::string> segments = Split(path.substr(kPost.size()), '/');
        const std::optional<int> front = segments.size() >= 3 ? ParseInt(segments[1]) : std::nullopt;
        const std::optional<int> objective = segments.size() >= 3 ? ParseInt(segments[2]) : std::nullopt;
        const Json& character = (*body)["id"];
        const Json& slot = (*body)["slot_id"];
        const Json& instance = (*body)["instance_id"];
        // The instance must be an integer because the query compares it with the stored one.
        // Without a full description the spend cannot be matched to a defender, and the answer is
        // none.
        if (!front || !objective || !character.IsText() || !slot.IsInteger() || !instance.IsInteger()) {
            return std::nullopt;
        }
        // The search is by player, place and hero and not by offensive, since the held request
        // names none. The json_valid test stands before the other JSON functions because SQLite
        // raises an error when those read malformed text. json_type gives the text 'true' for a
        // JSON true, so a placement paid with resolve does not match.
        const Json standing = call.db.QueryOne(
            "SELECT 1 FROM war_defenders WHERE assigned_by = ? AND character = ? AND front = ? AND objective = ? AND "
            "slot = ? AND json_valid(placement) AND json_type(placement, '$.purchase') = 'true' AND "
            "json_extract(placement, '$.instance_id') = ?",
            {player, character, *front, *objective, slot, instance});
        if (standing.IsNull()) {
            return std::nullopt;
        }
        return Ok();
    },
    false);

// A placement that carries an id is a spend: sent again, it is answered with what it did, whatever the operation or
// the step now is; only a placement new to the server must name the operation under way. A refusal by the war's rules
// is what it did too, and is kept: the game gave its price back, and the same id sent again is refused again rather
// than carried out once the slot or the objective is free.
const WarRoute kAssign("POST", "/war/operations/objectives/post/{}/{}/{}/", [](Call& call) -> Reply {
    // The operation is deliberately left unchecked here. Begin would refuse a repeated request
    // whose operation has ended before its stored answer could be found.
    const Context context = BeginInAnyOperation(call);
    const Json body = Body(call);
    return AnswerSpend(call, context.player.guid, "war/objectives/post", SpendIdIn(body), [&]() -> Reply {
        try {
            // This runs inside the callback, so it applies to a placement being carried out and
            // not to one that is answered from its record.
            RequireOperation(call, context, 3);
            return PlaceDefender(call, context, body);
        } catch (const Refusal& refusal) {
            // The rules refuse before the placement changes anything.
            if (refusal.status != kOk) {
                throw;
            }
            return Reply::Error(kOk, refusal.what());
        }
    });
});

const WarRoute kRemove("POST", "/war/operations/objectives/remove/{}/{}/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 3);
    const Match& match = RequireMatch(context);
    const Json body = Body(call);
    const std::vector<Front> fronts = FrontsOf(call, match);
    const Front& front = FrontAt(fronts, call.Segment(1));
    const int objective = ObjectiveAt(call.Segment(2));
    const int slot = IntOf(body, "slot_id");
    const std::string character = TextOf(body, "id");
    // The hero is part of the search, so a request that names the right slot but another hero
    // finds nothing, and cannot remove whoever has been placed there since.
    const Json row = call.db.QueryOne(
        "SELECT * FROM war_defenders WHERE offensive = ? AND alliance = ? AND front = ? AND objective = ? AND slot = ? "
        "AND character = ?",
        {match.offensive, match.alliance, front.index, objective, slot, character});
    if (row.IsNull()) {
        Refuse("AVA_CHARACTER_INVALID_ID");
    }
    const bool own = row["assigned_by"].Text() == context.player.guid;
    // A defender recorded as assigned by the opponent belongs to the other side, although it lies
    // in the same record of the war. An admin may clear the places of fellow members but not
    // those.
    const bool byAdmin = !own && context.membership->role == "Admin" && row["assigned_by"].Text() != match.opponent;
    if (!own && !byAdmin) {
        Refuse("AVA_DEFENDER_NOT_OWNED");
    }
    // Removal is bound to the same fronts and stages as placement: a defender cannot be withdrawn
    // from a home front once the engagement has begun.
    RequireMobilising(context, match, front);
    call.db.Execute(
        "DELETE FROM war_defenders WHERE offensive = ? AND alliance = ? AND front = ? AND objective = ? AND slot = ?",
        {match.offensive, match.alliance, front.index, objective, slot});
    // A placement that was taken back because it could not be paid for gives its purchase back.
    if (own && body["remove_purchased_resolve"].IsBool() && body["remove_purchased_resolve"].AsBool() &&
        Json::Parse(row["placement"].Text())["purchase"].IsBool() &&
        Json::Parse(row["placement"].Text())["purchase"].AsBool()) {
        // This needs three things: the player's own defender, a request that asks for it, and a
        // placement recorded as bought. A removal by an admin returns no purchase, and resolve
        // that the hero spent is not restored here in either case.
        AddPurchases(call, match, context.player.guid, -1);
    }
    Log(call, match, context.now, "DEFENDER_REMOVED", context.player.name, match.alliance,
        Json::Object({{"front", front.index},
                      {"objective", objective},
                      {"slot", slot},
                      {"character", character},
                      {"originally_assigned_by_name", row["assigned_by_name"]},
                      {"removed_by_admin", byAdmin}}));
    return Ok();
});

// The defenders are read at the time of the call, so they show the present health and not that at
// the start of the battle. Whether the front fell is passed in, as only the caller that captured
// it knows.
Json CombatJson(Call& call, const Match& match, const Json& battle, bool frontCaptured) {
    const int front = battle["front"].AsInt();
    const int objective = battle["objective"].AsInt();
    return Json::Object({{"guid", battle["guid"]},
                         {"front_index", front},
                         {"objective_id", objective},
                         {"attacker", battle["attacker"]},
                         {"attack_started", Iso(FromMs(battle["started_ms"].AsInt64()))},
                         {"defenders", DefendersJson(call, match, front, objective)},
                         {"resolved", battle["state"].Text() == "resolved"},
                         {"front_captured", frontCaptured}});
}

void RequireEngagement(const Context& context) {
    if (context.step.stage != war::kEngagement) {
        Refuse("AVA_NOT_ENGAGEMENT_PHASE");
    }
}

const WarRoute kTryAttack("POST", "/war/operations/objectives/try_attack/{}/{}/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 3);
    const Match& match = RequireMatch(context);
    RequireEngagement(context);
    const std::vector<Front> fronts = FrontsOf(call, match);
    const Front& front = FrontAt(fronts, call.Segment(1));
    const int objective = ObjectiveAt(call.Segment(2));
    // Attacks go against fronts that the other side holds, including a home front of the caller's
    // alliance that it has lost.
    if (front.HeldBy(match, match.alliance)) {
        Refuse("AVA_FONT_ALREADY_OWNED");
    }
    if (!ObjectiveRow(call, match, front.index, objective)["captured_by"].Text().empty()) {
        Refuse("AVA_OBJECTIVE_TAKEN");
    }
    // A battle stamped past the clock was reserved or begun with the clock ahead of this one: it counts as begun now,
    // so that it holds its objective and its attacker for its own length from now at the most. The refusals after it
    // are answered rather than thrown, so that this is kept.
    const int64_t now = context.now.ToUnixMilliseconds();
    // The numbered parameters let the same time serve as both the new value and the limit. With
    // the clock at 1000, a battle stamped 1600 becomes 1000 and one stamped 900 stays. It covers
    // the battles of all attackers in the offensive; the typeof test leaves alone a stamp that is
    // not an integer.
    call.db.Execute(
        "UPDATE war_battles SET started_ms = ?2 WHERE offensive = ?1 AND typeof(started_ms) = 'integer' AND "
        "started_ms > ?2",
        {match.offensive, now});
    const Json holder = OpenBattleOn(call, match, front.index, objective, context.now);
    if (!holder.IsNull()) {
        return Reply::Error(kOk, "AVA_OBJECTIVE_ALREADY_ATTACKED");
    }
    if (!call.db
             .QueryOne("SELECT 1 FROM war_battles WHERE offensive = ? AND attacker = ? AND ((state = 'reserved' AND "
                       "started_ms > ?) OR (state = 'fighting' AND started_ms > ?))",
                       {match.offensive, context.player.guid, OpenSinceMs(context.now, "reserved"),
                        OpenSinceMs(context.now, "fighting")})
             .IsNull()) {
        // One player may hold one open battle at a time. Reservations and fights have separate
        // cut-offs, and a battle stamped exactly at its cut-off has lapsed.
        return Reply::Error(kOk, "AVA_COMBAT_ALREADY_IN_PROGRESS");
    }
    const Morale morale = MoraleOf(call, match, context.player.guid, context.now);
    if (morale.value <= 0) {
        Refuse("AVA_PLAYER_NO_MORALE");
    }
    // Defenders at 0 health keep their rows, so the health is part of the test: an objective whose
    // defenders are all down counts as undefended.
    const bool defended = !call.db
                               .QueryOne(
                                   "SELECT 1 FROM war_defenders WHERE offensive = ? AND alliance = ? AND front = "
                                   "? AND objective = ? AND health > 0",
                                   {match.offensive, match.alliance, front.index, objective})
                               .IsNull();
    const std::string guid = Guid::New().ToString();
    // A reservation costs no morale. It is tested above so that a player without any cannot block
    // an objective, and the point is taken by BeginBattle.
    if (defended) {
        call.db.Execute("INSERT INTO war_battles VALUES (?, ?, ?, ?, ?, ?, ?, 'reserved', '{}')",
                        {guid, match.offensive, match.alliance, front.index, objective, context.player.guid, now});
        const Json battle = call.db.QueryOne("SELECT * FROM war_battles WHERE guid = ?", {guid});
        return Ok(Json::Object({{"combat_state", CombatJson(call, match, battle, false)}}));
    }
    // Nobody defends it: it is taken at once, for a point of morale.
    StoreMorale(call, match, context.player.guid, morale.value - 1, context.now);
    // The battle is stored although nobody fought, already resolved, so that the reply can
    // describe it like any other and it holds nothing open.
    call.db.Execute("INSERT INTO war_battles VALUES (?, ?, ?, ?, ?, ?, ?, 'resolved', '{}')",
                    {guid, match.offensive, match.alliance, front.index, objective, context.player.guid, now});
    const bool frontCaptured = Capture(call, match, front.index, objective, match.alliance, match.allianceName);
    // Capture reports whether this objective completed its front, and the points add up: at 50 and
    // 200, the objective that brings the front down is worth 250.
    const int score =
        Points(call, "objective_captured", 50) + (frontCaptured ? Points(call, "front_captured", 200) : 0);
    AddScore(call, match, match.alliance, context.player.guid, score);
    Log(call, match, context.now, "ATTACK_RESOLVED", context.player.name, match.alliance,
        Json::Object({{"front", front.index},
                      {"objective", objective},
                      {"defenders_downed", Json::Array()},
                      {"attackers_score", score},
                      {"defenders_score", 0},
                      {"auto_resolved", true},
                      {"objective_captured", true},
                      {"front_captured", frontCaptured}}));
    const Json battle = call.db.QueryOne("SELECT * FROM war_battles WHERE guid = ?", {guid});
    Json reply = Ok(Json::Object({{"combat_state", CombatJson(call, match, battle, frontCaptured)}}));
    // The reply has the shape of a reservation's; this message tells the game that the objective
    // is already taken and there is no battle to begin.
    reply.Set("message", "AVA_BATTLE_AUTO_RESOLVED");
    return reply;
});

// The caller's own battle of this offensive; another's is refused, whoever's alliance it is.
Json OwnBattle(Call& call, const Context& context, const Match& match, std::string_view guid) {
    const Json battle = call.db.QueryOne("SELECT * FROM war_battles WHERE guid = ?", {guid});
    // A battle of an earlier offensive counts as not found, even if it was the caller's own.
    if (battle.IsNull() || battle["offensive"].Text() != match.offensive) {
        Refuse("AVA_BATTLE_NOT_FOUND");
    }
    if (battle["attacker"].Text() != context.player.guid || battle["alliance"].Text() != match.alliance) {
        Refuse("AVA_RESERVATION_NOT_OWNED");
    }
    return battle;
}

// The reserved battle begins: it costs a point of morale.
Reply BeginBattle(Call& call, std::optional<std::pair<int, int>> place) {
    // The older route carries the front and the objective in its path, so it has 3 segments of its
    // own where the newer has 1. A wrong count would take the objective for an operation.
    const Context context = Begin(call, place ? 3 : 1);
    const Match& match = RequireMatch(context);
    RequireEngagement(context);
    const Json body = Body(call);
    const Json battle = OwnBattle(call, context, match, TextOf(body, "id"));
    // When the path names a place, it must be the one reserved: the battle's row decides where the
    // fight is, and the path cannot move it.
    if (place && (battle["front"].AsInt() != place->first || battle["objective"].AsInt() != place->second)) {
        Refuse("AVA_BATTLE_NOT_FOUND");
    }
    // A reservation is used once, since beginning it changes its state. The time is compared as in
    // the attack route, so one stamped exactly at the cut-off has expired here too.
    if (battle["state"].Text() != "reserved" ||
        battle["started_ms"].AsInt64() <= OpenSinceMs(context.now, "reserved")) {
        Refuse("AVA_RESERVATION_EXPIRED");
    }
    const Morale morale = MoraleOf(call, match, context.player.guid, context.now);
    if (morale.value <= 0) {
        Refuse("AVA_PLAYER_NO_MORALE");
    }
    const Json& characters = body["characters"];
    // At least one attacker is needed: the list kept here is what later decides whose losses
    // count.
    if (!characters.IsObject() || characters.Size() == 0) {
        throw Refusal(kBadRequest, "The characters must be an object of health by character.");
    }
    const std::vector<Front> fronts = FrontsOf(call, match);
    // A battle on a front that the offensive no longer holds, as a damaged row leaves it, is not there to begin.
    const auto front = std::ranges::find(fronts, battle["front"].AsInt(), &Front::index);
    if (front == fronts.end()) {
        Refuse("AVA_BATTLE_NOT_FOUND");
    }
    // All attackers are checked against the front's star limit before the morale is taken, so that
    // a refused team costs nothing.
    for (const JsonMember& attacker : characters.Members()) {
        RequireHeroFor(call, *front, attacker.key);
    }
    StoreMorale(call, match, context.player.guid, morale.value - 1, context.now);
    // The stamp is set anew, so the fight has its full length from now, however long the
    // reservation had waited. The attackers are kept as sent, for the resolve route to tell the
    // battle's own heroes from others.
    call.db.Execute("UPDATE war_battles SET state = 'fighting', started_ms = ?, attackers = ? WHERE guid = ?",
                    {context.now.ToUnixMilliseconds(), characters.Dump(), battle["guid"]});
    // The row read earlier still shows the reservation, so it is read again for the reply.
    const Json begun = call.db.QueryOne("SELECT * FROM war_battles WHERE guid = ?", {battle["guid"]});
    return Ok(Json::Object({{"combat_state", CombatJson(call, match, begun, false)}}));
}

const WarRoute kAttack("POST", "/war/operations/objectives/attack/{}/",
                       [](Call& call) { return BeginBattle(call, {}); });
const WarRoute kAttackOld("POST", "/war/operations/objectives/attack/{}/{}/{}/", [](Call& call) {
    return BeginBattle(call,
                       std::pair(Call::Number(call.Segment(1), "front"), Call::Number(call.Segment(2), "objective")));
});

const WarRoute kResolve("POST", "/war/operations/objectives/resolve_attack/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    const Match& match = RequireMatch(context);
    const Json body = Body(call);
    const Json battle = OwnBattle(call, context, match, TextOf(body, "id"));
    // A battle is resolved while it holds its objective, within the engagement that it began in: past its hold, or
    // once the engagement is over, it is over, as a new attack on the objective takes it.
    const int64_t started = battle["started_ms"].AsInt64();
    // The four conditions are a fight under way, inside its hold, during an engagement, and begun
    // in this engagement. The last one stops a battle begun in an earlier engagement from being
    // settled in a later one.
    if (battle["state"].Text() != "fighting" || started <= OpenSinceMs(context.now, "fighting") ||
        context.step.stage != war::kEngagement || started < context.step.start.ToUnixMilliseconds()) {
        Refuse("AVA_BATTLE_NOT_IN_PROGRESS");
    }
    const int front = battle["front"].AsInt();
    const int objective = battle["objective"].AsInt();
    // Another battle took the objective meanwhile: this one finds nothing left to take.
    if (!ObjectiveRow(call, match, front, objective)["captured_by"].Text().empty()) {
        Refuse("AVA_OBJECTIVE_TAKEN");
    }
    // A battle left before any move harms nobody.
    const bool actionTaken = body["action_taken"].IsBool() && body["action_taken"].AsBool();
    // Neither health object is required: one that is missing or of another kind harms nobody on
    // its side.
    const Json& defenderHealth = body["defender_health"];
    const Json& attackerHealth = body["attacker_health"];
    // A defender is harmed only in a battle that was fought: no sooner after the battle began than a battle can be
    // played, as a versus result's win comes. The battle goes on until its result could have come.
    const bool harms =
        actionTaken && defenderHealth.IsObject() &&
        std::ranges::any_of(DefenderRows(call, match, front, objective), [&](const Json& row) {
            // A defender counts as harmed when it is reported below its stored health and was
            // still standing. A result that harms none may therefore come at any time, as when the
            // player gives up.
            const Json* left = defenderHealth.Find(row["character"].Text());
            return left && left->IsInteger() && left->AsInt64() < row["health"].AsInt64() && row["health"].AsInt() > 0;
        });
    if (harms && context.now.ToUnixMilliseconds() - battle["started_ms"].AsInt64() < kShortestBattleMs) {
        // This is thrown before the battle's state is changed, so the battle stays open and its
        // result can be sent again later.
        throw Refusal(kBadRequest, "No battle is won that soon.");
    }
    call.db.Execute("UPDATE war_battles SET state = 'resolved' WHERE guid = ?", {battle["guid"]});
    Json downed = Json::Array();
    if (actionTaken && defenderHealth.IsObject()) {
        for (const Json& row : DefenderRows(call, match, front, objective)) {
            const Json* left = defenderHealth.Find(row["character"].Text());
            // A defender that is not reported keeps its health. One that was already down is
            // skipped, so that it is not scored a second time.
            if (!left || !left->IsInteger() || row["health"].AsInt() <= 0) {
                continue;
            }
            // The report can lower health but not raise it: with 300 stored, a report of 450 stays
            // 300, one of 120 is kept, and one of -20 becomes 0.
            const int health = static_cast<int>(std::clamp<int64_t>(left->AsInt64(), 0, row["health"].AsInt()));
            call.db.Execute(
                "UPDATE war_defenders SET health = ? WHERE offensive = ? AND alliance = ? AND front = ? AND "
                "objective = ? AND slot = ?",
                {health, match.offensive, match.alliance, front, objective, row["slot"]});
            if (health == 0) {
                downed.Add(row["character"]);
            }
        }
    }
    // Only the battle's own attackers, as it began with them, are downed in it.
    int attackersDowned = 0;
    if (actionTaken && attackerHealth.IsObject()) {
        // If the stored attackers cannot be read, no attacker counts as downed and the rest of the
        // result still goes through.
        const std::optional<Json> attackers = Json::TryParse(battle["attackers"].Text());
        for (const JsonMember& member : attackerHealth.Members()) {
            const bool own = attackers && attackers->IsObject() && attackers->Find(member.key) != nullptr;
            // The conditional takes in the whole chain before it, so 1 is added only when the hero
            // belongs to the battle and its health is an integer of 0 or less.
            attackersDowned += own && member.value.IsInteger() && member.value.AsInt64() <= 0 ? 1 : 0;
        }
    }
    // The defenders are queried again after the updates above, so this sees the health that the
    // battle left.
    const bool standing = !call.db
                               .QueryOne(
                                   "SELECT 1 FROM war_defenders WHERE offensive = ? AND alliance = ? AND front = "
                                   "? AND objective = ? AND health > 0",
                                   {match.offensive, match.alliance, front, objective})
                               .IsNull();
    // The action is required as well: leaving a battle unfought must not take an objective, even
    // if no defender is standing.
    const bool objectiveCaptured = actionTaken && !standing;
    // Capture changes the war, and the && keeps it from running unless the objective was won.
    const bool frontCaptured =
        objectiveCaptured && Capture(call, match, front, objective, match.alliance, match.allianceName);
    // With 10, 50 and 200 points, two defenders downed and the objective taken give 2 * 10 + 50 =
    // 70; if the front falls with it, 270.
    const int score = static_cast<int>(downed.Size()) * Points(call, "defender_downed", 10) +
                      (objectiveCaptured ? Points(call, "objective_captured", 50) : 0) +
                      (frontCaptured ? Points(call, "front_captured", 200) : 0);
    // The defending side earns points for the attackers it brought down, say 3 * 5 = 15. They go
    // to the opponent under an empty player, since no single member earned them.
    const int defendersScore = attackersDowned * Points(call, "attacker_downed", 5);
    AddScore(call, match, match.alliance, context.player.guid, score);
    AddScore(call, match, match.opponent, "", defendersScore);
    Log(call, match, context.now, "ATTACK_RESOLVED", context.player.name, match.alliance,
        Json::Object({{"front", front},
                      {"objective", objective},
                      {"defenders_downed", downed},
                      {"attackers_score", score},
                      {"defenders_score", defendersScore},
                      {"auto_resolved", false},
                      {"objective_captured", objectiveCaptured},
                      {"front_captured", frontCaptured}}));
    int total = 0;
    // The total is added up after both scores were stored, so it already includes this battle.
    for (const Side& side : Sides(call, match, true)) {
        total += side.guid == match.alliance ? side.score : 0;
    }
    return Ok(
        Json::Object({{"score", Json::Object({{"score", score}, {"total_score", total}, {"score_eligible", true}})},
                      {"objective_captured", objectiveCaptured},
                      {"front_captured", frontCaptured}}));
});

const WarRoute kInterrupt("POST", "/war/operations/objectives/attack/interrupt/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    const Match& match = RequireMatch(context);
    const Json battle = OwnBattle(call, context, match, TextOf(Body(call), "id"));
    // A battle that is already resolved or interrupted is left as it is, and the answer is still a
    // success, so a repeated request does no harm. Morale spent on beginning the battle is not
    // returned.
    if (battle["state"].Text() == "reserved" || battle["state"].Text() == "fighting") {
        call.db.Execute("UPDATE war_battles SET state = 'interrupted' WHERE guid = ?", {battle["guid"]});
    }
    return Ok();
});

const WarRoute kClearReservations("POST", "/war/operations/objectives/clear_reservations/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    // This covers the player's open battles in all offensives and asks for no match, so it also
    // works once the offensive is over.
    call.db.Execute(
        "UPDATE war_battles SET state = 'interrupted' WHERE attacker = ? AND state IN ('reserved', "
        "'fighting')",
        {context.player.guid});
    return Ok();
});

Reply Standings(Call& call, bool wholeOperation) {
    const Context context = Begin(call, 1);
    const std::optional<Match> match = LatestMatchOfMember(call, context);
    if (!match) {
        // Before the alliance's first match the board is empty and the rank null, in the same
        // shape as a real one.
        return Ok(
            Json::Object({{"leaderboard", Json::Object({{"rankings", Json::Array()}, {"alliance_rank", nullptr}})}}));
    }
    return Ok(Json::Object({{"leaderboard", Leaderboard(call, *match, wholeOperation)}}));
}

const WarRoute kOperationBoard("GET", "/war/leaderboards/operation/{}/",
                               [](Call& call) { return Standings(call, true); });
const WarRoute kOffensiveBoard("GET", "/war/leaderboards/offensive/{}/",
                               [](Call& call) { return Standings(call, false); });

const WarRoute kRewards("GET", "/war/rewards/view/", [](Call& call) -> Reply {
    // The path names no player, so the count is 0 and the caller is not taken from a segment.
    const Context context = Begin(call, 0, false);
    auto [players, alliances] = PrizeTables(call, context.step.OperationId());
    return Ok(Json::Object({{"player_rewards", players}, {"alliance_rewards", alliances}}));
});

// As the game writes it: "yyyyMMddTHHmmss", in UTC.
DateTime LogTime(std::string_view text) {
    static const Regex kTime("^(\\d{4})(\\d{2})(\\d{2})T(\\d{2})(\\d{2})(\\d{2})$");
    // The positions follow the written form: year at 0, month at 4, day at 6, the letter T at 8,
    // then hours at 9, minutes at 11 and seconds at 13.
    const auto part = [text](size_t at, size_t length) { return ParseInt(text.substr(at, length)).value_or(0); };
    // The pattern is tested first: it guarantees the 15 characters that the substrings need. The
    // month is tested before it is used to look up the length of the month, which then refuses a
    // 30 February.
    if (!kTime.IsMatch(text) || part(4, 2) < 1 || part(4, 2) > 12 || part(6, 2) < 1 ||
        part(6, 2) > DateTime::DaysInMonth(part(0, 4), part(4, 2)) || part(9, 2) > 23 || part(11, 2) > 59 ||
        part(13, 2) > 59 || part(0, 4) < 1) {
        throw Refusal(kBadRequest, "The time must be written yyyyMMddTHHmmss.");
    }
    return DateTime(part(0, 4), part(4, 2), part(6, 2), part(9, 2), part(11, 2), part(13, 2), DateTimeKind::Utc);
}

const WarRoute kLog("GET", "/war/events/get/{}/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 2);
    // The time is parsed before the membership is looked at, so a badly written one is refused
    // even for a player who would get an empty list.
    const int64_t fromMs = LogTime(call.Segment(1)).ToUnixMilliseconds();
    Json entries = Json::Array();
    if (context.membership) {
        if (const std::optional<Match> match = LatestMatch(call, context.step, context.membership->alliance)) {
            // The start is inclusive, so an entry at exactly that moment is sent again. Entries of
            // the same millisecond keep the order in which they were written, by rowid.
            for (const Json& row : call.db.Query(
                     "SELECT entry FROM war_log WHERE offensive = ? AND alliance = ? AND occurred_ms >= ? ORDER BY "
                     "occurred_ms, rowid",
                     {match->offensive, match->alliance, fromMs})) {
                entries.Add(Json::Parse(row["entry"].Text()));
            }
        }
    }
    return Ok(Json::Object({{"event_data", entries}}));
});

const WarRoute kAllResolve("GET", "/war/stamina/resolve/get/{}/all/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    const Match& match = RequireMatch(context);
    Json stamina = Json::Object();
    // Rows exist for heroes whose resolve was spent in this offensive, so the answer lists those
    // and leaves out heroes not yet used.
    for (const Json& row : call.db.Query("SELECT character FROM war_resolve WHERE offensive = ? AND player = ?",
                                         {match.offensive, context.player.guid})) {
        stamina.Set(row["character"].Text(), ResolveLeft(call, match, context.player.guid, row["character"].Text()));
    }
    return Ok(
        Json::Object({{"stamina", stamina}, {"stamina_purchase_count", Purchases(call, match, context.player.guid)}}));
});

const WarRoute kResolveOf("GET", "/war/stamina/resolve/get/{}/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 2);
    const Match& match = RequireMatch(context);
    // The hero's id is passed on as written; this route does not check that the game has such a
    // hero.
    return Ok(Json::Object({{"stamina", ResolveLeft(call, match, context.player.guid, call.Segment(1))},
                            {"stamina_purchase_count", Purchases(call, match, context.player.guid)}}));
});

const WarRoute kMorale("GET", "/war/stamina/morale/get/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    const Match& match = RequireMatch(context);
    const Morale morale = MoraleOf(call, match, context.player.guid, context.now);
    Json reply =
        Json::Object({{"stamina", morale.value}, {"max_stamina_time", Iso(morale.full)}, {"at_max", morale.atMax}});
    // Full morale has no next refill: a time given for it would be due at once, and the game would ask again and again.
    if (!morale.atMax) {
        reply.Set("next_refresh_time", Iso(morale.nextRefresh));
    }
    return Ok(reply);
});

// Morale that the game has paid for: never past the maximum.
const WarRoute kGiveMorale("POST", "/war/stamina/morale/give/{}/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 2);
    const Match& match = RequireMatch(context);
    const int amount = Call::Number(call.Segment(1), "amount");
    if (amount == 0 || amount > kMaxGiftedMorale) {
        throw Refusal(kBadRequest, "The amount must be from 1 to 10.");
    }
    const Morale morale = MoraleOf(call, match, context.player.guid, context.now);
    // What goes beyond the maximum is lost: with a maximum of 5 and 4 left, a gift of 3 stores 5.
    StoreMorale(call, match, context.player.guid, std::min(morale.value + amount, MaxMorale(call)), context.now);
    return Ok();
});

const WarRoute kBuff("GET", "/war/buffs/get/", [](Call& call) -> Reply {
    const Context context = Begin(call, 0, false);
    const Blessing blessing = BlessingOf(call, context.step);
    return Ok(Json::Object({{"buff", blessing.buff}, {"affiliation", blessing.affiliation}}));
});

int IndexIn(const Json& list, std::string_view value) {
    for (size_t i = 0; i < list.Size(); ++i) {
        if (list.At(i).Text() == value) {
            return static_cast<int>(i);
        }
    }
    // No match gives -1, which the options route sends to the game as "nothing selected" and the
    // choosing route takes as invalid.
    return -1;
}

const WarRoute kBuffOptions("GET", "/war/buffs/selection/get/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    const Json& blessings = Content(call).At("blessings");
    // The choice is kept for the next operation, not the one under way. A stored blessing that the
    // content no longer lists comes out as -1, like no choice at all.
    const Json chosen =
        call.db.QueryOne("SELECT * FROM war_blessings WHERE operation = ?", {NextOperationId(context.step)});
    return Ok(
        Json::Object({{"can_select", CanChooseBlessing(call, context)},
                      {"buffs", blessings.At("buffs")},
                      {"affiliations", blessings.At("affiliations")},
                      {"selected_buff", chosen.IsNull() ? -1 : IndexIn(blessings.At("buffs"), chosen["buff"].Text())},
                      {"selected_affiliation",
                       chosen.IsNull() ? -1 : IndexIn(blessings.At("affiliations"), chosen["affiliation"].Text())}}));
});

const WarRoute kChooseBuff("POST", "/war/buffs/selection/post/{}/", [](Call& call) -> Reply {
    const Context context = Begin(call, 1);
    if (!CanChooseBlessing(call, context)) {
        Refuse("AVA_CANNOT_SELECT_BUFF");
    }
    const Json body = Body(call);
    const Json& blessings = Content(call).At("blessings");
    const std::string buff = TextOf(body, "buff");
    const std::string affiliation = TextOf(body, "affiliation");
    // Both texts must be on the lists of the content, and one wrong one refuses the pair, so half
    // a choice is never stored.
    if (IndexIn(blessings.At("buffs"), buff) < 0 || IndexIn(blessings.At("affiliations"), affiliation) < 0) {
        Refuse("AVA_INVALID_BUFF");
    }
    // The row is written under the next operation's id together with the player who chose, and
    // replaces an earlier row of the same key.
    call.db.Execute("INSERT OR REPLACE INTO war_blessings VALUES (?, ?, ?, ?)",
                    {NextOperationId(context.step), buff, affiliation, context.player.guid});
    return Ok(Json::Object({{"buff", buff}, {"affiliation", affiliation}}));
});

// --- The developer's clock.

// Moves the war's clock on by `minutes`, or, without them, to the start of the next step; answers the step reached.
const Route kAdvance("POST", "/war/cheat/advance/", [](Call& call) -> Reply {
    CheckWarToken(call);
    // Developer mode is required before the calendar is read or moved. This is a plain Route, so
    // its path takes no operation.
    RequireDeveloperMode(call);
    const Calendar calendar = LoadCalendar(call);
    // The war's time is the server's time plus the stored offset, worked out here by hand because
    // the step must be found before the calendar moves on.
    const DateTime now = call.now.AddMilliseconds(static_cast<double>(calendar.offsetMs));
    int64_t by = 0;
    // Minutes become milliseconds, 90 giving 5,400,000. The number is widened before it is
    // multiplied, since from 35,792 minutes on the product no longer fits in 32 bits.
    if (call.request.fields.count("minutes") == 1) {
        by = static_cast<int64_t>(Call::Number(call.Field("minutes"), "minutes")) * 60'000;
    } else {
        // The distance is measured to the end of the current step, so the clock lands exactly on
        // that moment.
        const Step step = war::StepAt(TimingsOf(call), calendar.start, now);
        by = step.end.ToUnixMilliseconds() - now.ToUnixMilliseconds();
    }
    // The offset is added to rather than replaced, so repeated calls move the clock further each
    // time.
    call.db.Execute("UPDATE war_calendar SET offset_ms = offset_ms + ? WHERE id = 1", {by});
    // Progress runs after the offset has changed, so that the steps passed over are played out and
    // the answer shows where the war now stands.
    const Step step = Progress(call);
    return Ok(Json::Object({{"phase", step.phase}, {"stage", step.stage}, {"ends_at", Iso(step.end)}}));
});

// Sets the caller's own score in their alliance's latest offensive of the operation to `score`, or with
// `side=opponent` the score of the opponent of that offensive; answers the standings that follow. A lone player
// cannot outscore the opponent's strikes, so this is how a developer sees an operation won.
const Route kSetScore("POST", "/war/cheat/score/", [](Call& call) -> Reply {
    // These two checks come before Begin, which plays the calendar out, so that a caller outside
    // developer mode does not cause that.
    CheckWarToken(call);
    RequireDeveloperMode(call);
    const Context context = Begin(call, 0, false);
    const std::optional<Match> match = LatestMatchOfMember(call, context);
    if (!match) {
        Refuse("AVA_NOT_IN_OFFENSIVE");
    }
    const int score = Call::Number(call.Field("score"), "score");
    const std::string side = call.request.fields.count("side") == 1 ? call.Field("side") : "alliance";
    if (side != "alliance" && side != "opponent") {
        throw Refusal(kBadRequest, "The side must be alliance or opponent.");
    }
    const bool own = side == "alliance";
    // The old score is deleted first because AddScore adds to what is there; together they set it.
    // The opponent's score lies under an empty player, so setting it also clears what that side
    // earned from downed attackers. Scores of the alliance's other members stay.
    call.db.Execute(
        "DELETE FROM war_scores WHERE offensive = ? AND alliance = ? AND side = ? AND player = ?",
        {match->offensive, match->alliance, own ? match->alliance : match->opponent, own ? context.player.guid : ""});
    AddScore(call, *match, own ? match->alliance : match->opponent, own ? context.player.guid : "", score);
    return Ok(Json::Object(
        {{"offensive", Leaderboard(call, *match, false)}, {"operation", Leaderboard(call, *match, true)}}));
});

}  // namespace
}  // namespace tsr::server::war::detail
