#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "localserver/route.h"
#include "localserver/routes/players.h"

namespace tsr::server {

// No battle is won sooner, after its offer or after the player's last result: a win that comes before is of a battle
// that was not fought. Versus results and event missions are both held to it.
constexpr int64_t kShortestBattleMs = 15'000;

// The events of `events.json` as they stand now: one that has a calendar is its run under way (or its first, before
// that begins), with that run's guid and times.
std::vector<Json> Leaderboards(const Call& call);
// The event that the file lists under that guid, as it stands now; none when the file lists no such event.
std::optional<Json> CurrentLeaderboard(const Call& call, std::string_view fileGuid);
// The event of that guid, running or ended: a run of an event with a calendar, once that run has begun; none when
// there is no such event.
std::optional<Json> FindLeaderboard(const Call& call, std::string_view guid);
// The event of that guid that a stored row may name: one that has begun, by now or by the latest time that the server's
// clock has stood at (`ClockReached`), as a run played before the clock was moved back; none otherwise.
std::optional<Json> StoredEvent(const Call& call, std::string_view guid);
// The latest time, at least, that the server's clock has stood at for a call or a start: no earlier than now, and the
// largest time when the server's mark of it is damaged.
DateTime ClockReached(const Call& call);
// Refuses an event that is not running now.
Json RunningLeaderboard(const Call& call, std::string_view guid);
bool IsRunning(const Call& call, const Json& leaderboard);

// What a player's score starts from on entering the event: its `starting_score`, else a versus event's starting rating
// or nothing. The rivals stand above it too, so that their scores and the players' are of one scale.
constexpr int kStartingRating = 1000;
int StartingScore(const Json& leaderboard);

// The player's score (a rating, in versus events) and wins, made on first use with the event's starting score.
struct Entry {
    int score = 0;
    int wins = 0;
    int tier = -1;
};
Entry JoinedEntry(Call& call, const Player& player, const Json& leaderboard);
void StoreEntry(Call& call, const Player& player, const Json& leaderboard, const Entry& entry);

// Someone to be ranked against: the same few for every player of an event, so that standings mean something. A
// versus event may give them teams ("rival_teams"), and then they are opponents too.
struct Rival {
    std::string name;
    std::string guid;
    int score = 0;
};
std::vector<Rival> Rivals(const Json& leaderboard);
// The event's rivals, each at the rating that the answer to the latest battle offered against it gave it, once one is
// answered: one rating per rival, which its next battles, its offers and the standings take up. The game fights the
// battles of its offers in the order offered.
std::vector<Rival> RatedRivals(Call& call, const Json& leaderboard);

// The player's line on the event, with a standing among the players and the event's rivals.
Json PlayerLine(Call& call, const Player& player, const Json& leaderboard);

// A reward of the event's `spec`, for a score or a place, as it is granted and sent, under its own guid.
Json ThresholdReward(const Json& spec, const Json& leaderboard, const Json& guid);

// Grants, once each, the event's score rewards whose threshold lies in (before, after]; answers them as sent.
Json GrantThresholdRewards(Call& call, const Player& player, const Json& leaderboard, int before, int after);

// Defining one at namespace scope tells where a kind of reward that the server grants keeps its specs: a row of the
// player's rewards under `leaderboard` whose reward is damaged is granted again by `again`, under the row's own guid,
// from the reward spec that the row names; none when the server holds that spec no more. A row under any other
// leaderboard is an event's score reward, granted again from that event's rewards.
// A kind may also tell, by `granted`, whether its own tables show the reward of that spec granted to the player: a row
// that is gone of a reward that the player's save holds, sealed, is then put back.
struct RewardKind {
    using Again = std::optional<Json> (*)(Call&, std::string_view spec, const Json& guid);
    using Granted = bool (*)(Call&, std::string_view player, std::string_view spec);

    RewardKind(std::string_view leaderboard, Again again, Granted granted = nullptr);

    std::string_view leaderboard;
    Again again;
    Granted granted;
};

// A reward that the server granted under `guid` from its reward spec of that name, as its kind grants it again; none
// when the server holds that spec no more.
std::optional<Json> RewardAgain(Call& call, std::string_view leaderboard, std::string_view spec, const Json& guid);
// Whether the tables of the reward's kind show it granted to the player (`RewardKind::granted`).
bool RewardGranted(Call& call, std::string_view leaderboard, std::string_view player, std::string_view spec);

// A reply that has been sent for a request id, so that a resent request is answered alike and counted once. One that a
// start rebuilt, having lost what it said, is answered with what the player holds now.
std::optional<Json> AnsweredBefore(Call& call, const Player& player, std::string_view requestGuid);
void RememberAnswer(Call& call, const Player& player, std::string_view requestGuid, const Json& reply);

// The developer commands are refused unless the server runs in developer mode.
void RequireDeveloperMode(const Call& call);

}  // namespace tsr::server
