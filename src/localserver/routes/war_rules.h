// What the war's routes share with its rules: the sides of an offensive, its fronts, morale, standings and
// blessings, and the calendar played out. Internal to the local server's war.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "localserver/route.h"
#include "localserver/routes/players.h"
#include "localserver/war_schedule.h"

namespace tsr::server::war::detail {

inline constexpr int kObjectivesPerFront = 5;
inline constexpr int kMaxGiftedMorale = 10;

struct Calendar {
    DateTime start;
    int64_t offsetMs = 0;
    int64_t processedMs = 0;
};

struct Membership {
    std::string alliance;
    std::string name;
    std::string role;
};

struct Enrolment {
    bool optedIn = false;
    std::string pending;

    std::string State() const {
        if (pending == "in") {
            return "PendingOptIn";
        }
        if (pending == "out") {
            return "PendingOptOut";
        }
        return optedIn ? "OptedIn" : "OptedOut";
    }
};

// An alliance's offensive and the other side of it.
struct Match {
    std::string offensive;
    std::string operation;
    std::string alliance;
    std::string allianceName;
    std::string opponent;
    std::string opponentName;
    std::string domain;
    Json players;

    bool HasPlayer(std::string_view guid) const {
        return std::ranges::any_of(players.Items(), [guid](const Json& p) { return p.Text() == guid; });
    }
};

struct Front {
    int index = 0;
    int starLimit = 0;
    std::string controlledBy;
    bool captured = false;

    // Who may place defenders on it: its owner until it is captured, then the one who captured it.
    bool HeldBy(const Match& match, std::string_view side) const {
        const std::string other = controlledBy == match.alliance ? match.opponent : match.alliance;
        return (captured ? other : controlledBy) == side;
    }
};

struct Morale {
    int value = 0;
    DateTime nextRefresh;
    DateTime full;
    bool atMax = false;
};

struct Side {
    std::string guid;
    std::string name;
    int score = 0;
};

struct Blessing {
    std::string buff;
    std::string affiliation;
};

struct Context {
    Player player;
    std::optional<Membership> membership;
    Step step;
    DateTime now;
    std::optional<Match> match;  // The alliance's offensive under way, when the player fights in it.
};

// A refusal by the war's rules: the game reads its message, which is a token of its texts.
[[noreturn]] void Refuse(std::string_view token);

Json Ok(Json reply = Json::Object());

std::string Iso(DateTime time);

DateTime FromMs(int64_t ms);

void CheckWarToken(const Call& call);

const Json& Content(Call& call);

// The stars of a hero of the game, by its war identifier; none for one that the game does not have.
std::optional<int> HeroStars(Call& call, std::string_view id);

war::Timings TimingsOf(Call& call);

Calendar LoadCalendar(Call& call);

DateTime WarNow(Call& call);

std::optional<Membership> FullMembership(Call& call, std::string_view player);

Enrolment EnrolmentOf(Call& call, std::string_view alliance);

std::optional<Match> FindMatch(Call& call, std::string_view offensive, std::string_view alliance);

// The alliance's latest offensive of the step's operation: the one running, or the last one fought.
std::optional<Match> LatestMatch(Call& call, const Step& step, std::string_view alliance);

int SlotsPerObjective(Call& call);

void AddScore(Call& call, const Match& match, std::string_view side, std::string_view player, int points);

void Log(Call& call, const Match& match, DateTime when, std::string_view eventType, std::string_view playerName,
         std::string_view side, Json details);

std::vector<Front> FrontsOf(Call& call, const Match& match);

int64_t OpenSinceMs(DateTime now, std::string_view state);

// The battle that holds the objective now, if any.
Json OpenBattleOn(Call& call, const Match& match, int front, int objective, DateTime now);

std::vector<Json> DefenderRows(Call& call, const Match& match, int front, int objective);

Json DefendersJson(Call& call, const Match& match, int front, int objective);

Json ObjectiveRow(Call& call, const Match& match, int front, int objective);

Json ObjectiveJson(Call& call, const Match& match, int front, int objective, DateTime now);

Json FrontJson(Call& call, const Match& match, const Front& front, DateTime now);

// Takes the objective for `side`, and the front with it when that was its last one; answers whether it did.
bool Capture(Call& call, const Match& match, int front, int objective, std::string_view side, std::string_view name);

int Points(Call& call, std::string_view key, int fallback);

Json RewardSpec(const Json& tier, std::string_view operation);

// Every tier of the operation's prizes, the player's and the alliance's, as the game lists them.
std::pair<Json, Json> PrizeTables(Call& call, std::string_view operation);

// The tiers that the player and the alliance reached in the operation.
std::pair<Json, Json> ReachedRewards(Call& call, std::string_view operation, std::string_view alliance,
                                     std::string_view player);

// Plays out every change of step since the last call, in order, and answers the step under way.
Step Progress(Call& call);

int MaxMorale(Call& call);

// Morale comes back one point each refresh after it was last spent, up to the maximum.
Morale MoraleOf(Call& call, const Match& match, std::string_view player, DateTime now);

void StoreMorale(Call& call, const Match& match, std::string_view player, int value, DateTime now);

int ResolveLeft(Call& call, const Match& match, std::string_view player, std::string_view character);

int Purchases(Call& call, const Match& match, std::string_view player);

void AddPurchases(Call& call, const Match& match, std::string_view player, int change);

// The alliance and its opponents, by score, over one offensive of the operation or, without one, over all of it.
std::vector<Side> SidesOf(Call& call, std::string_view operation, std::string_view alliance,
                          std::string_view offensive);
// The alliance and its opponents, by score, over one offensive or over the operation.
std::vector<Side> Sides(Call& call, const Match& match, bool wholeOperation);

Json Leaderboard(Call& call, const Match& match, bool wholeOperation);

Blessing BlessingOf(Call& call, const Step& step);

// The admin of an alliance that won the operation chooses the next one's blessing during the reward phase.
bool CanChooseBlessing(Call& call, const Context& context);

std::string NextOperationId(const Step& step);

}  // namespace tsr::server::war::detail
