/*
 * Makes a server database by playing on it: a real server runs in this process on the folder, and
 * simulated devices register, found alliances, save, chat, fight and buy over HTTP. Time is one
 * clock shared by the whole process, which the play moves by hand and the server reads through its
 * options. A finished folder is marked and used again by later runs, so a caller asks for the
 * folder first, which also sets the clock, and starts its own server after that.
 */
#include "played_database.h"

#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/crypto/digest.h"
#include "engine/files/compression.h"
#include "engine/files/folders.h"
#include "engine/json/json.h"
#include "engine/text/encoding.h"
#include "localserver/routes/saves.h"

namespace tsr {
namespace {

// The fixture's own version: a change of what it plays makes its databases again.
constexpr int kPlayedVersion = 5;

// An hour into the Iron Ring's first run, and the Tidefair's.
constexpr int64_t kPlayedFrom = 1772326800000;
// Each round of play is this far apart: a battle's time, and more than a chat message's.
constexpr int64_t kPlayedRoundMs = 20'000;
// Rounds of play, each with an upload of every player: about 13,000 uploads at 300 players.
constexpr int kPlayedRounds = 43;

// One new player each 40 seconds is 90 an hour, below the hundred that the server takes.
constexpr int64_t kNewPlayerMs = 40'000;

// Atomic, as the server may read it from its own threads while the play moves it.
std::atomic<int64_t> playedClock = kPlayedFrom;

// The heroes that every player holds: they fill the first five comics of a save.
const char* const kHeroes[] = {"Brannoch", "Brannoch_2", "Ilyra", "Pim", "Kessa"};
constexpr const char* kTeam = R"([{"id": "Brannoch", "lvl": 4, "eff_lvl": 4, "abil_lvls": [2, 1]}])";

// One device of a player, as its game speaks to the server.
class Device {
public:
    // The index is padded to four digits, as in "played-device-0007". The benchmarks build the
    // same names to speak as players that the database already knows.
    Device(const std::string& origin, int index) : client(origin), id(fmt::format("played-device-{:04}", index)) {
        client.set_read_timeout(120);
        client.set_write_timeout(120);
    }

    // With a save, the deflated bytes are posted whatever `method` says, with their counter and
    // digest in the headers; without one, "POST" sends the form and any other method is a GET. An
    // answer other than 200 throws, as does no answer, which is told as status 0, so a play never
    // goes on after a refused request.
    Json Send(const std::string& method, const std::string& path, const std::string& form = {},
              const Bytes* save = nullptr, int counter = 0) {
        httplib::Headers headers{{"X-Halvix-Device-Id", id}};
        if (save) {
            headers.emplace("X-Halvix-Save-Counter", std::to_string(counter));
            // The digest is of the deflated bytes, as they are sent, not of the JSON within.
            headers.emplace("X-Halvix-Save-MD5", ToHex(Md5(*save)));
        }
        const httplib::Result result = save ? client.Post(path, headers, reinterpret_cast<const char*>(save->data()),
                                                          save->size(), "application/zlib")
                                       : method == "POST"
                                           ? client.Post(path, headers, form, "application/x-www-form-urlencoded")
                                           : client.Get(path, headers);
        if (!result || result->status != 200) {
            throw std::runtime_error(fmt::format("{} {} was answered {}: {}", method, path, result ? result->status : 0,
                                                 result ? result->body : "nothing"));
        }
        return Json::Parse(result->body);
    }

    httplib::Client client;
    std::string id;
    // This and the chat key come from the answer to the device's first refresh; the requests after
    // it need them.
    std::string guid;
    std::string chatKey;
    std::string alliance;
    // The number of the latest save. It is raised before a record is made, as the record and the
    // upload's header both carry it.
    int counter = 0;
    Json battle;  // Offered, to be fought.
};

// A player's save as the game uploads it: their heroes, a few weeks' progress, about 20 kB.
std::string RecordOf(const Device& device) {
    Json comics = Json::Object();
    for (int comic = 0; comic < 120; ++comic) {
        // Comics 0 to 4 are held and take their names from the list; 5 to 119 are unrecruited and
        // named by number, "hero_5" to "hero_119".
        const bool held = comic < static_cast<int>(std::size(kHeroes));
        comics.Set(fmt::format("id{}", comic),
                   Json::Object({{"Type", "ComicProgressData_Character"},
                                 {"InstanceID", comic},
                                 {"CharacterProgress",
                                  Json::Object({{"Identifier", held ? kHeroes[comic] : fmt::format("hero_{}", comic)},
                                                {"Recruited", held},
                                                {"XPLevel", held ? 40 : 1},
                                                {"EffectiveLevel", held ? 40 : 0},
                                                {"AbilitySlotUpgradeLevels", Json::Array({3, 2, 1})}})}}));
    }
    return Json::Object({{"PublicGUID", device.guid},
                         {"SaveCounter", device.counter},
                         {"SaveLineage", device.id + "-line"},
                         {"SaveLineageFrom", ""},
                         {"SaveLineageFromCounter", -1},
                         {"ComicProgressData", comics}})
        .Dump();
}

// The record must have been made with the device's present counter, which is sent beside it.
void Upload(Device& device, const std::string& record) {
    const Bytes zipped = Deflate(AsBytes(record));
    device.Send("POST", "/v3/save/slot_0/", {}, &zipped, device.counter);
}

// The versus event that runs: the Iron Ring's run.
std::string RunningVersus(Device& device) {
    const Json batch = device.Send("GET", "/v3/leaderboard/batch/");
    for (const Json& event : batch["active_leaderboards"].Items()) {
        // The type is tested first, so an event whose flag is missing or is no boolean is passed
        // over.
        if (event["is_pvp"].IsBool() && event["is_pvp"].AsBool()) {
            return event["guid"].Text();
        }
    }
    throw std::runtime_error("No versus event runs at the fixture's time.");
}

void Chat(Device& device, int round) {
    const Json message = Json::Object({{"message", fmt::format("Round {} went well, on to the next!", round)},
                                       {"player_guid", device.guid},
                                       {"alliance_guid", device.alliance},
                                       {"timestamp", "0"},
                                       {"localized", false}});
    // The message is part of the path, so its JSON is percent-encoded whole.
    device.Send("GET", fmt::format("/chat/publish/pub/sub/0/Local_Alliance_{}/0/{}?uuid={}&auth={}", device.alliance,
                                   PercentEncode(message.Dump()), device.guid, device.chatKey));
}

// Asks for opponents; the first is fought by the next round.
void Offered(Device& device, const std::string& run) {
    const Json battles = device.Send("POST", fmt::format("/v3/battles/{}/?limit=5", run))["battles"];
    // No opponents leave a null, on which the next fight does nothing. The zero is typed so that
    // it is taken as an index and not as a null pointer.
    device.battle = battles.Size() == 0 ? Json() : battles.At(size_t{0});
}

// Fights the offered battle once. The counter is the round plus 2, so the outcome alternates from
// one fight to the next: round 4 has counter 6 and is won, round 9 has 11 and is lost.
void Fight(Device& device, const std::string& run) {
    if (device.battle.IsNull()) {
        return;
    }
    const Json battle = std::move(device.battle);
    // Set to null explicitly, as a moved-from value need not be null and the battle would be
    // fought again.
    device.battle = Json();
    device.Send("POST", "/v3/result/",
                fmt::format("battle_id={}&defender_guid={}&leaderboard_guid={}&attacker_won={}&num_attacker_losses=0&"
                            "team={}",
                            battle["battle_id"].Text(), battle["guid"].Text(), run,
                            device.counter % 2 == 0 ? "true" : "false", PercentEncode(kTeam)));
}

// Called in rounds 5, 11, 17 and so on to 41: the first buys the short ward, the second the day's,
// and the other five the long one. The round in the request's guid makes each purchase a new one.
void BuyShield(Device& device, const std::string& run, int round) {
    // The long ward has no cooldown; the others are bought once, and refused while they cool down.
    const char* offer = round < 6    ? "ironring-shield-short"
                        : round < 12 ? "ironring-shield-day"
                                     : "ironring-shield-long";
    device.Send(
        "POST", "/v3/pvp_shield/buy/",
        fmt::format("leaderboard_guid={}&offer_guid={}&request_guid={}-shield-{}", run, offer, device.id, round));
}

// Needs at least one player, as the first device is asked for the running event. The server lives
// only within this call, so it has stopped by the time the folder is marked as done.
void Play(const std::filesystem::path& folder, const Played& played) {
    // Set before the server is made, since the server takes its time from this clock from the
    // start.
    SetPlayedClock(kPlayedFrom);
    const server::LocalServer server(PlayedServerOptions(folder));
    std::vector<Device> devices;
    // Room for all at once, so that adding a player does not move the clients already made.
    devices.reserve(static_cast<size_t>(played.players));
    for (int index = 0; index < played.players; ++index) {
        // The server takes a hundred new players an hour.
        SetPlayedClock(PlayedClock() + kNewPlayerMs);
        Device& device = devices.emplace_back(server.Origin(), index);
        const Json activity = device.Send("GET", "/v3/activity/refresh/");
        device.guid = activity["player_guid"].Text();
        device.chatKey = activity["chat_auth_key"].Text();
        device.Send("POST", "/v3/register/", fmt::format("name=Player{:04}", index));
        device.counter = 1;
        Upload(device, RecordOf(device));
        // Ten to an alliance, as many as a new one holds, founded by its first.
        if (index % 10 == 0) {
            const Json founded =
                device.Send("POST", "/v3/alliance/create/",
                            fmt::format("alliance_name=Band+{:04}&alliance_type=Public&request_guid={}-founding", index,
                                        device.id));
            if (founded["result_type"] != Json("Success")) {
                throw std::runtime_error("A founding was refused: " + founded.Dump());
            }
            device.alliance = founded["alliance_guid"].Text();
        } else {
            // The founder is the first of the ten and has already played its turn: player 17 joins
            // the alliance of player 10.
            device.alliance = devices[static_cast<size_t>(index - index % 10)].alliance;
            const Json joined = device.Send("POST", fmt::format("/v3/alliance/{}/join/", device.alliance));
            if (joined["result_type"] != Json("Success")) {
                throw std::runtime_error("A join was refused: " + joined.Dump());
            }
        }
    }
    const std::string run = RunningVersus(devices.front());
    for (int round = 0; round < kPlayedRounds; ++round) {
        // Rounds are counted from the clock as the last one left it, so it must stand at that
        // round's start.
        const int64_t roundStarts = PlayedClock() + kPlayedRoundMs;
        // Each player at a moment of their own within the round, as players do not act in the same millisecond.
        for (size_t index = 0; index < devices.size(); ++index) {
            Device& device = devices[index];
            // The players spread over the first half of the round: with 20 of them they act 500 ms
            // apart, the last one 9.5 seconds in.
            SetPlayedClock(roundStarts +
                           static_cast<int64_t>(index) * (kPlayedRoundMs / 2) / static_cast<int64_t>(devices.size()));
            ++device.counter;
            Upload(device, RecordOf(device));
            if (round % 7 < 4) {
                Chat(device, round);
            }
            // An offer in round 3 is fought in round 4, one in round 8 in round 9. The last offer
            // is in round 38, so none is left unfought after round 42.
            if (round % 5 == 3) {
                Offered(device, run);
            } else if (round % 5 == 4) {
                Fight(device, run);
            }
            if (round % 6 == 5) {
                BuyShield(device, run, round);
            }
        }
        // Back to the round's start, so that the next begins exactly 20 seconds after it, however
        // many players there are.
        SetPlayedClock(roundStarts);
    }
    // Last of all, so that no ordinary upload replaces these. The rounds end at counter 44, so
    // these saves carry 45.
    for (int index = 0; index < played.largestSaves && index < played.players; ++index) {
        Device& device = devices[static_cast<size_t>(index)];
        const Bytes save = LargestSave(device.guid, device.id + "-line", ++device.counter);
        const Json reply = device.Send("POST", "/v3/save/slot_0/", {}, &save, device.counter);
        // A status of 200 is not enough: the answer must name this very counter and hold no
        // boolean `remote_login`.
        if (reply["saved_save_counter"] != Json(device.counter) || reply["remote_login"].IsBool()) {
            throw std::runtime_error("The largest save was not stored: " + reply.Dump());
        }
    }
}

}  // namespace

// The keys are fixed rather than random, so that a server started later on a copy of the folder
// has the same ones as the server that was played on.
server::ServerOptions PlayedServerOptions(const std::filesystem::path& dataFolder) {
    const auto key = [](uint8_t fill) { return Bytes(32, fill); };
    return {.dataFolder = dataFolder,
            .contentRoot = Folders::ShippedData(),
            .utcNow = [] { return DateTime::FromUnixMilliseconds(PlayedClock()); },
            .signInKey = key(1),
            .socialSignInKey = key(2),
            .deleteAccountSalt = Bytes(10, 3),
            .warToken = "played-war-token",
            .sealKey = key(4),
            .handsOutKeys = true};
}

void SetPlayedClock(int64_t unixMilliseconds) {
    playedClock = unixMilliseconds;
}

int64_t PlayedClock() {
    return playedClock;
}

std::filesystem::path PlayedFolder(const Played& played) {
    // Everything that shapes the content is in the name, as in "tessoran-played-v5-20-0", so
    // different plays never share a folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        fmt::format("tessoran-played-v{}-{}-{}", kPlayedVersion, played.players, played.largestSaves);
    if (std::filesystem::exists(folder / "done")) {
        // Nothing is played here, so the clock is set by sum, to one round after the last round's
        // start, later than every request of the play. For 20 players that is 800 seconds of
        // joining and 880 of rounds after the beginning.
        SetPlayedClock(kPlayedFrom + played.players * kNewPlayerMs + (kPlayedRounds + 1) * kPlayedRoundMs);
        return folder;
    }
    // A folder without the mark is from a play that did not finish, and is made again from
    // nothing.
    std::filesystem::remove_all(folder);
    Play(folder, played);
    // Written only after the play has returned, so a play that throws leaves no mark.
    std::ofstream(folder / "done") << "played\n";
    return folder;
}

// The same arguments give the same bytes, as the counter seeds the random numbers; another counter
// gives another history.
Bytes LargestSave(const std::string& player, const std::string& lineage, int counter) {
    // Entries whose seeds deflate about as a real record's text does, about an eighth.
    std::mt19937 random(static_cast<uint32_t>(counter));
    std::string history;
    // The 64 KiB left over hold the fields around the history and the last entry, which may run
    // past `room` because the size is tested before each entry is added.
    const size_t room = server::kLargestRecordBytes - (64 << 10);
    for (int64_t entry = 0; history.size() < room; ++entry) {
        history += fmt::format(R"({}{{"Mission": "E1_Tidefair_Ringtoss", "At": {}, "Seed": "{:08x}", "Won": true}})",
                               entry == 0 ? "" : ", ", 1772326800000 + entry * 1000, random());
    }
    std::string record =
        fmt::format(R"({{"PublicGUID": "{}", "SaveCounter": {}, "SaveLineage": "{}", "SaveLineageFrom": "", )"
                    R"("SaveLineageFromCounter": -1, "BattleHistory": [{}]}})",
                    player, counter, lineage, history);
    Bytes zipped = Deflate(AsBytes(record));
    // The record and its deflated form have separate limits, and either may be the one that is
    // passed.
    if (record.size() > server::kLargestRecordBytes || zipped.size() > server::kLargestUploadBytes) {
        throw std::runtime_error(fmt::format("The largest save is {} bytes, {} deflated: more than an upload takes.",
                                             record.size(), zipped.size()));
    }
    return zipped;
}

}  // namespace tsr
